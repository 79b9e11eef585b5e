/*
 * Starts the program: command-line options that need no window are answered first; otherwise Qt is
 * set up and the main window runs until the event loop ends.
 */
#include <QApplication>
#include <QTranslator>
#include <cstdio>
#include <optional>

#include "CommandLine.h"
#include "Japanese.h"
#include "frmMain.h"

int main(int argc, char* argv[]) {
    // --help and --version answer without a display, and cost the game nothing.
    if (const std::optional<int> status = kelvadro::AnswerCommandLine(argc, argv, stdout, stderr)) {
        return *status;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvadro"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.kelvadro.Kelvadro"));
    kelvadro::SubstituteJapaneseFonts();
    // Declared before the window, so it is destroyed after it.
    QTranslator translator;
    kelvadro::LoadJapaneseToolkitTexts(translator);

    kelvadro::frmMain window;
    window.show();
    return QApplication::exec();
}
