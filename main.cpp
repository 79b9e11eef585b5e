#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "frmMain.h"

namespace {

// The game's fonts come from Japanese Windows; these are the closest mincho faces on Linux.
void SubstituteJapaneseFonts() {
    QFont::insertSubstitutions(QString::fromUtf8("ＭＳ 明朝"),
                               {QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho"),
                                QStringLiteral("Noto Serif CJK JP")});
    QFont::insertSubstitutions(QString::fromUtf8("ＭＳ Ｐ明朝"),
                               {QStringLiteral("IPAPMincho"), QStringLiteral("IPAexMincho"),
                                QStringLiteral("Noto Serif CJK JP")});
}

// The whole interface is Japanese, the toolkit's own buttons included, whatever the locale.
void LoadJapaneseToolkitTexts(QTranslator& translator) {
    if (translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&translator);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvadro"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.kelvadro.Kelvadro"));
    SubstituteJapaneseFonts();
    QTranslator translator;
    LoadJapaneseToolkitTexts(translator);

    kelvadro::frmMain window;
    window.show();
    return QApplication::exec();
}
