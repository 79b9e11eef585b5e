/*
 * Checks that what a screen reader gets from the menus, the boxes and the version dialog can be
 * spoken by a Japanese voice. Read asks the toolkit's accessibility interface for a text, and
 * Unspeakable searches that text for a character the voice cannot say. CollectItems flattens the
 * menus so that one loop can compare each item with a table. Box texts go through SpokenText
 * directly, while the names of the boxes are read from real ones, opened and answered by a queued
 * timer.
 */
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <functional>

#include "HighScores.h"
#include "Modal.h"
#include "Pictures.h"
#include "RulesMessage.h"
#include "Texts.h"
#include "Version.h"
#include "WindowFixture.h"
#include "frm_Version.h"

namespace kelvadro::test {
namespace {

// The first character Debian's Japanese voice cannot say: a kanji ("Chinese letter"), or a
// full-width digit or "×", which it skips. Null when it can say everything.
QChar Unspeakable(const QString& text) {
    // The text is walked in UTF-16 units, so a character outside the basic plane arrives as two
    // surrogates, which match none of the ranges.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool kanji = (u >= 0x3400 && u <= 0x9fff) || (u >= 0xf900 && u <= 0xfaff);
        // "５×５" gives back its first ５, while "10×10" gives back the ×, because ASCII digits are
        // accepted.
        const bool skipped = (u >= 0xff10 && u <= 0xff19) || u == 0x00d7;
        if (kanji || skipped) {
            return c;
        }
    }
    // A default QChar is the null character, which callers test with isNull(). An empty text also
    // ends here.
    return {};
}

// An object without an accessible interface reads as an empty string, the same as one with an
// empty name.
QString Read(QObject* object, QAccessible::Text kind = QAccessible::Name) {
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(object);
    return read != nullptr ? read->text(kind) : QString();
}

// Every item of the menu bar and of the popup, the hidden ones too, with the menu it is in.
void CollectItems(QWidget& menu, std::vector<std::pair<QWidget*, QAction*>>& items) {
    // Depth first: an item that opens a submenu is listed before the submenu's own items. Each
    // pair holds the menu that directly contains the item, which the parent and index checks rely
    // on.
    for (QAction* item : menu.actions()) {
        items.emplace_back(&menu, item);
        if (item->menu() != nullptr) {
            CollectItems(*item->menu(), items);
        }
    }
}

TEST_F(WindowTest, EveryMenuItemIsReadInWordsTheVoiceSaysAndDrawnAsBefore) {
    frmMain& window = Window();
    // The mnemonic is the letter after the & in the drawn text, read as an Alt combination; items
    // without an & must report an empty one.
    const struct {
        const char* name;
        const char* drawn;
        const char* mnemonic;
    } items[] = {
        {"mmenu", "ゲーム(&G)", "Alt+G"},
        {"mnew", "開始(&S)", "Alt+S"},
        {"gup", "あきらめる(&E)", "Alt+E"},
        {"xy", "サイズ変更(&C)", "Alt+C"},
        {"xyz(0)", "初級(５×５)", ""},
        {"xyz(1)", "中級(７×７)", ""},
        {"xyz(2)", "上級(10×10)", ""},
        {"mslow", "ゆっくりモード(&L)", "Alt+L"},
        {"mtime", "Time", ""},
        {"tinit", "Init", ""},
        {"itime(0)", "５", ""},
        {"itime(1)", "10", ""},
        {"itime(2)", "20", ""},
        {"itime(3)", "30", ""},
        {"tbonus", "Bonus", ""},
        {"bonus(0)", "１", ""},
        {"bonus(1)", "２", ""},
        {"bonus(2)", "３", ""},
        {"bonus(3)", "５", ""},
        {"mhiscore", "最高得点(&T)", "Alt+T"},
        {"hdisp", "表示", ""},
        {"hclear", "クリア", ""},
        {"mend", "Kelvadroの終了(&X)", "Alt+X"},
        {"mhelp", "ヘルプ(&H)", "Alt+H"},
        {"hGame", "Kelvadroについて(&K)", "Alt+K"},
        {"hversion", "バージョン情報(&A)", "Alt+A"},
        {"mgiveup", "あきらめる", ""},
        {"mnewgame", "やりなおす", ""},
        {"pnew", "開始", ""},
        {"mcontinue", "つづける", ""},
        {"pend", "Kelvadroの終了", ""},
    };
    std::vector<std::pair<QWidget*, QAction*>> shown;
    CollectItems(*window.menuBar(), shown);
    CollectItems(*window.menus().mpop, shown);
    // Separators are counted apart because they have no entry in the table, though they still take
    // up a position in their menu.
    std::size_t separators = 0;
    for (const auto& [menu, item] : shown) {
        if (item->isSeparator()) {
            ++separators;
            continue;
        }
        // The item that opens a submenu may have no object name of its own; the submenu's name
        // then stands for it.
        const QString name =
            item->objectName().isEmpty() ? item->menu()->objectName() : item->objectName();
        SCOPED_TRACE(name.toStdString());
        const auto* want = std::find_if(std::begin(items), std::end(items), [&](const auto& i) {
            return name == QLatin1String(i.name);
        });
        // An item missing from the table stops the test here, before the end pointer would be
        // dereferenced.
        ASSERT_NE(want, std::end(items));
        EXPECT_EQ(item->text(), QString::fromUtf8(want->drawn));
        const QString spoken = Read(item);
        // An empty string contains nothing unspeakable and would pass the next check, so it is
        // ruled out first.
        EXPECT_FALSE(spoken.isEmpty());
        EXPECT_TRUE(Unspeakable(spoken).isNull()) << spoken.toStdString();
        EXPECT_EQ(Read(item, QAccessible::Accelerator), QString::fromUtf8(want->mnemonic));
        // The item sits in the tree where the toolkit's own item would.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(item);
        ASSERT_NE(read->parent(), nullptr);
        EXPECT_EQ(read->parent()->object(), menu);
        // The child index must equal the position among the menu's actions, separators included,
        // or a reader would announce the wrong place.
        EXPECT_EQ(read->parent()->indexOfChild(read), menu->actions().indexOf(item));
        EXPECT_EQ(read->role(), QAccessible::MenuItem);
        EXPECT_EQ(read->state().checked, item->isChecked());
        EXPECT_EQ(read->state().disabled, !item->isEnabled());
        if (item->menu() != nullptr) {
            // The submenu hangs below its item as the first child, so a reader can step from the
            // item into it.
            EXPECT_EQ(read->child(0)->object(), item->menu());
        }
    }
    // Each item found has matched an entry, so the totals show whether entries are left over: 35
    // actions less 4 separators make the 31 of the table.
    EXPECT_EQ(shown.size() - separators, std::size(items));
    EXPECT_EQ(separators, 4U);
}

// The voice skips full-width digits and ×, so 初級(５×５) and its neighbours need the count in words,
// as in 5かける5.
TEST_F(WindowTest, TheThreeSizesAreReadApartWithTheirCellCounts) {
    const auto& sizes = Window().menus().xyz;
    const QString cells[] = {QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("10")};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const QString spoken = Read(sizes[i]);
        EXPECT_TRUE(spoken.contains(cells[i] + QStringLiteral("かける") + cells[i]))
            << spoken.toStdString();
        // Each size is compared with the ones before it, which covers the pairs 1-0, 2-0 and 2-1.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(spoken, Read(sizes[j]));
        }
    }
}

TEST(SpokenText, EveryBoxIsReadInWordsTheVoiceSays) {
    // One slot is filled and the others stay empty, so the score table is spoken with both kinds
    // of row.
    HiscoreSlots table{};
    table.score[0] = "37";
    table.name[0] = "ABC";
    const struct {
        const char* name;
        std::string shown;
    } boxes[] = {
        {"time-up", texts::kTimeUp},
        {"give-up", texts::kGaveUp},
        {"lone piece", texts::kLonePiece},
        {"cleared", texts::kCleared},
        {"scores cleared", texts::kHiscoresCleared},
        {"rules", RulesText()},
        {"name prompt, beginner", RecordPromptText(0)},
        {"name prompt, advanced", RecordPromptText(2)},
        {"score table", HiscoreSpokenText(table)},
    };
    // No box is opened here; the texts go straight through SpokenText, and the name of the box
    // tells which one failed.
    for (const auto& box : boxes) {
        const QString spoken = SpokenText(box.shown);
        EXPECT_TRUE(Unspeakable(spoken).isNull()) << box.name << ": " << spoken.toStdString();
    }
    // The exact reading is pinned as well, since a text can be free of kanji and still have wrong
    // words or word gaps.
    EXPECT_EQ(
        SpokenText(texts::kLonePiece),
        QString::fromUtf8("ひとつしか ない キャラクタが あります\nあきらめてください..........."));
}

TEST(SpokenText, TheRulesAreReadWholeLineByLine) {
    // A blank line separates the rules, so each piece of the split is one rule, and piece i is
    // checked against entry i of the list below.
    const QStringList spoken = SpokenText(RulesText()).split(QStringLiteral("\n\n"));
    // What each rule must say for a player to learn the game by ear.
    const std::vector<QStringList> rules = {
        {QStringLiteral("いっていじかんないに"), QStringLiteral("いどう"),
         QStringLiteral("ふたつ いじょう"), QStringLiteral("となりあった"),
         QStringLiteral("けしてください")},
        {QStringLiteral("けした"), QStringLiteral("ばしょ"), QStringLiteral("けせない")},
        {QStringLiteral("けすと"), QStringLiteral("ボーナスタイム")},
        {QStringLiteral("すべての"), QStringLiteral("おわりです")},
        {QStringLiteral("スコア"), QStringLiteral("じてんの"), QStringLiteral("のこりじかん")},
    };
    // Asserted, because the loop indexes the spoken pieces by the number of expected rules and
    // would run past the end if there were fewer.
    ASSERT_EQ(spoken.size(), static_cast<qsizetype>(rules.size()));
    for (std::size_t i = 0; i < rules.size(); ++i) {
        // The words may come in any order and with other words between them; their presence in the
        // right rule is what counts.
        for (const QString& words : rules[i]) {
            EXPECT_TRUE(spoken[static_cast<qsizetype>(i)].contains(words))
                << i << ": " << words.toStdString();
        }
    }
}

// Each real box is named by the game's name as the voice says it, not spelt letter by letter.
TEST(QtModalNames, EveryBoxIsNamedInKana) {
    QWidget owner;
    QtModal modal(&owner);
    const std::function<void()> boxes[] = {
        [&modal] { modal.Message("あきらめました...."); },
        [&modal] { modal.Table("1", "1"); },
        [&modal] { modal.AskName("名前", ""); },
    };
    for (const auto& open : boxes) {
        // Declared inside the loop, so each box starts with an empty name and cannot pass on the
        // name read from the one before.
        QString name;
        // Queued before the box opens, since open() returns only after this lambda has accepted
        // it.
        QTimer::singleShot(0, [&name] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            name = Read(box);
            dynamic_cast<QDialog&>(*box).accept();
        });
        open();
        EXPECT_EQ(name, QString::fromUtf8(texts::kSpokenName));
    }
}

TEST(Version, TheNumberIsReadInWordsOrcaSpeaksForADialog) {
    // The dialog is never shown; its accessible texts can be read without that.
    frm_Version dialog(15.0, WindowIcon(), nullptr);
    EXPECT_TRUE(Unspeakable(Read(&dialog)).isNull()) << Read(&dialog).toStdString();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("バージョン情報"));
    // One label has to satisfy both conditions at once: it holds the version number and splits
    // into three parts or more, which takes at least two spaces. Other labels may be shorter.
    bool numberRead = false;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        const QString spoken = Read(label);
        EXPECT_TRUE(Unspeakable(spoken).isNull()) << spoken.toStdString();
        // Orca reads a dialog's label only when it has three words or more.
        numberRead = numberRead || (spoken.contains(QString::fromUtf8(kVersion)) &&
                                    spoken.split(QLatin1Char(' ')).size() >= 3);
    }
    EXPECT_TRUE(numberRead);
}

}  // namespace
}  // namespace kelvadro::test
