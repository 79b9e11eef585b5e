/*
 * Gives Qt fallback faces for the game's fonts and Japanese texts for its own widgets.
 */
#include "Japanese.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "Fonts.h"

namespace kelvadro {

void SubstituteJapaneseFonts() {
    // Qt turns to these, in list order, only when the family itself is not installed.
    QFont::insertSubstitutions(QString::fromUtf8(fonts::kMincho),
                               {QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho"),
                                QStringLiteral("Noto Serif CJK JP")});
    QFont::insertSubstitutions(QString::fromUtf8(fonts::kProportionalMincho),
                               {QStringLiteral("IPAPMincho"), QStringLiteral("IPAexMincho"),
                                QStringLiteral("Noto Serif CJK JP")});
}

bool LoadJapaneseToolkitTexts(QTranslator& translator) {
    if (!translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    // Installing does not take ownership, so the caller must keep the translator alive while the
    // application uses it.
    return QCoreApplication::installTranslator(&translator);
}

}  // namespace kelvadro
