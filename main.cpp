#include <QApplication>
#include <QTranslator>

#include "Japanese.h"
#include "frmMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvadro"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.kelvadro.Kelvadro"));
    kelvadro::SubstituteJapaneseFonts();
    QTranslator translator;
    kelvadro::LoadJapaneseToolkitTexts(translator);

    kelvadro::frmMain window;
    window.show();
    return QApplication::exec();
}
