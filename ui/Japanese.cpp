/*
 * Supplies the Japanese the user interface needs: substitute font families, kana words for menu
 * items, and Qt's own button texts. The functions share no state and need no order among
 * themselves. Menus.cpp looks the words up by object name, so a name changed there must change in
 * the table too.
 */
#include "Japanese.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <array>
#include <utility>

#include "Fonts.h"

namespace kelvadro {

void SubstituteJapaneseFonts() {
    // Qt tries these families in the order listed, and only when the family asked for is not
    // installed.
    QFont::insertSubstitutions(QString::fromUtf8(fonts::kMincho),
                               {QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho"),
                                QStringLiteral("Noto Serif CJK JP")});
    QFont::insertSubstitutions(QString::fromUtf8(fonts::kProportionalMincho),
                               {QStringLiteral("IPAPMincho"), QStringLiteral("IPAexMincho"),
                                QStringLiteral("Noto Serif CJK JP")});
}

const char* SpokenMenuName(std::string_view objectName) {
    static constexpr std::array<std::pair<std::string_view, const char*>, 31> kWords = {{
        {"mmenu", "ゲーム G"},
        {"mnew", "かいし S"},
        {"gup", "あきらめる E"},
        {"xy", "サイズへんこう C"},
        {"xyz(0)", "しょきゅう 5かける5"},
        {"xyz(1)", "ちゅうきゅう 7かける7"},
        {"xyz(2)", "じょうきゅう 10かける10"},
        {"mslow", "ゆっくりモード L"},
        {"mtime", "タイム"},
        {"tinit", "イニット"},
        {"itime(0)", "5びょう"},
        {"itime(1)", "10びょう"},
        {"itime(2)", "20びょう"},
        {"itime(3)", "30びょう"},
        {"tbonus", "ボーナス"},
        {"bonus(0)", "1"},
        {"bonus(1)", "2"},
        {"bonus(2)", "3"},
        {"bonus(3)", "5"},
        {"mhiscore", "さいこうとくてん T"},
        {"hdisp", "ひょうじ"},
        {"hclear", "クリア"},
        {"mend", "ケルバドロの しゅうりょう X"},
        {"mhelp", "ヘルプ H"},
        {"hGame", "ケルバドロに ついて K"},
        {"hversion", "バージョン じょうほう A"},
        {"mgiveup", "あきらめる"},
        {"mnewgame", "やりなおす"},
        {"pnew", "かいし"},
        {"mcontinue", "つづける"},
        {"pend", "ケルバドロの しゅうりょう"},
    }};
    // Names match whole: "xyz(1)" is found, "xyz" gives null. The result points at a literal, so
    // it outlives `objectName`.
    for (const auto& [name, spoken] : kWords) {
        if (name == objectName) {
            return spoken;
        }
    }
    return nullptr;
}

bool LoadJapaneseToolkitTexts(QTranslator& translator) {
    // With this locale Qt looks for qtbase_ja_JP before the shorter qtbase_ja.
    if (!translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    // The application keeps only a pointer, so the caller's translator must live as long as its
    // texts are wanted.
    return QCoreApplication::installTranslator(&translator);
}

}  // namespace kelvadro
