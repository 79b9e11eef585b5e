/*
 * Builds the menu bar and the popup, gives the items their spoken words, and then switches what is
 * enabled, shown and checked as the game changes state. The check marks themselves hold the chosen
 * size and start time: reading one finds the marked index and looks it up in a table below, so
 * tables and items must keep the same order. Build comes first, since the other non-static methods
 * dereference the pointers it fills. PrepareAtStartUp follows, because Build leaves every array
 * item checked.
 */
#include "Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "Japanese.h"
#include "SpokenMenuItem.h"
#include "Texts.h"

namespace kelvadro {
namespace {

// What the size items and the start-time items stand for.
constexpr std::array<std::int16_t, 3> kSides = {5, 7, 10};
constexpr std::array<std::int16_t, 4> kStartSeconds = {5, 10, 20, 30};

QString Caption(const char* text) { return QString::fromUtf8(text); }

QAction* AddItem(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(Caption(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction* AddCheckable(QMenu* menu, const QString& name, const char* caption) {
    QAction* action = menu->addAction(Caption(caption));
    action->setObjectName(name);
    action->setCheckable(true);
    // The window definition marks every item of the arrays; start-up replaces the marks.
    action->setChecked(true);
    return action;
}

QMenu* AddMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* menu = parent->addMenu(Caption(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

void AddSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

// N is deduced from both the items and the captions, so arrays of different lengths do not
// compile.
template <std::size_t N>
void AddArray(QMenu* menu, std::array<QAction*, N>& items, const char* name,
              const char* const (&captions)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        // Item 2 of "xyz" is named "xyz(2)", the very form SpokenMenuName looks up.
        items[i] = AddCheckable(menu, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i),
                                captions[i]);
    }
}

// Every item in `menu` and its submenus, the hidden ones too, is read by the word the voice says
// for it; an item of the menu bar goes by its menu's name.
void NameForSpeech(const QWidget& menu) {
    for (QAction* item : menu.actions()) {
        // AddMenu names both the menu and its action, but the menus Build adds straight to the bar
        // name only the menu; their action's name is empty and the menu's is used.
        const QString name = !item->objectName().isEmpty() ? item->objectName()
                             : item->menu() != nullptr     ? item->menu()->objectName()
                                                           : QString();
        // The temporary string is gone after this test, but the word found is a literal and stays
        // valid. Separators have no word and are left as they are.
        if (const char* spoken = SpokenMenuName(name.toStdString())) {
            SetSpokenName(*item, QString::fromUtf8(spoken));
        }
        if (item->menu() != nullptr) {
            NameForSpeech(*item->menu());
        }
    }
}

// The array is tested in index order, so a later mark wins; -1 when none is marked.
int LastChecked(std::span<QAction* const> items) {
    // With items 0 and 2 marked the result is 2.
    int checked = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked()) {
            checked = static_cast<int>(i);
        }
    }
    return checked;
}

}  // namespace

void Menus::Build(QMenuBar& bar, QWidget* owner) {
    QMenu* mmenu = bar.addMenu(Caption(texts::kGameMenu));
    mmenu->setObjectName(QStringLiteral("mmenu"));
    mnew = AddItem(mmenu, "mnew", texts::kStart);
    gup = AddItem(mmenu, "gup", texts::kGiveUp);
    AddSeparator(mmenu, "sep");
    xy = AddMenu(mmenu, "xy", texts::kSizeMenu);
    AddArray(xy, xyz, "xyz", texts::kSizes);
    mslow = AddItem(mmenu, "mslow", texts::kSlowClockItem);
    // Not made by AddCheckable, which would start it checked; a new checkable action starts
    // unchecked.
    mslow->setCheckable(true);
    mtime = AddMenu(mmenu, "mtime", texts::kTimeMenu);
    AddArray(AddMenu(mtime, "tinit", texts::kInitMenu), itime, "itime", texts::kStartTimes);
    AddArray(AddMenu(mtime, "tbonus", texts::kBonusMenu), bonus, "bonus", texts::kBonuses);
    AddSeparator(mmenu, "sep2");
    mhiscore = AddMenu(mmenu, "mhiscore", texts::kHiscoreMenu);
    hdisp = AddItem(mhiscore, "hdisp", texts::kHiscoreShow);
    hclear = AddItem(mhiscore, "hclear", texts::kHiscoreClear);
    AddSeparator(mmenu, "sep3");
    mend = AddItem(mmenu, "mend", texts::kQuit);

    mhelp = bar.addMenu(Caption(texts::kHelpMenu));
    mhelp->setObjectName(QStringLiteral("mhelp"));
    hGame = AddItem(mhelp, "hGame", texts::kAbout);
    AddSeparator(mhelp, "sepp");
    hversion = AddItem(mhelp, "hversion", texts::kVersion);

    // Never in the menu bar: it is the board's right-click popup.
    mpop = new QMenu(Caption(texts::kPopup), owner);
    mpop->setObjectName(QStringLiteral("mpop"));
    mgiveup = AddItem(mpop, "mgiveup", texts::kPopupGiveUp);
    mnewgame = AddItem(mpop, "mnewgame", texts::kPopupRetry);
    mnewgame->setVisible(false);
    pnew = AddItem(mpop, "pnew", texts::kPopupStart);
    mcontinue = AddItem(mpop, "mcontinue", texts::kPopupContinue);
    pend = AddItem(mpop, "pend", texts::kPopupQuit);

    // Runs last because it walks the actions that exist now: an item added later gets no spoken
    // word. The popup hangs on no bar, so it needs a walk of its own.
    NameForSpeech(bar);
    NameForSpeech(*mpop);
}

void Menus::PrepareAtStartUp() {
    // One index serves both arrays only because each holds four items.
    for (std::size_t i = 0; i < itime.size(); ++i) {
        itime[i]->setChecked(false);
        bonus[i]->setChecked(false);
    }
    itime[3]->setChecked(true);
    bonus[3]->setChecked(true);
    // The submenu is hidden through its action, yet its marks still count: item 3 makes
    // CheckedStartSeconds return 30.
    mtime->menuAction()->setVisible(false);
    for (QAction* size : xyz) {
        size->setChecked(false);
    }
}

void Menus::Enter(CommandState state) {
    const bool playing = state == CommandState::kPlaying;
    mnew->setEnabled(!playing);
    gup->setEnabled(playing);
    // Turning off a submenu's action bars the way to everything inside it, so the inner items keep
    // their own enabled state.
    xy->menuAction()->setEnabled(!playing);
    mhiscore->menuAction()->setEnabled(!playing);
    mhelp->menuAction()->setEnabled(!playing);
    // After kPlaying, kIdle swaps give-up and continue for start in the popup, while kMenuBarIdle
    // leaves those two showing.
    if (state != CommandState::kMenuBarIdle) {
        mgiveup->setVisible(playing);
        mcontinue->setVisible(playing);
        pnew->setVisible(!playing);
    }
}

void Menus::EnterPlayingFirstHalf() {
    mnew->setEnabled(false);
    mhiscore->menuAction()->setEnabled(false);
    xy->menuAction()->setEnabled(false);
    mhelp->menuAction()->setEnabled(false);
    mgiveup->setVisible(true);
    mcontinue->setVisible(true);
    pnew->setVisible(false);
}

void Menus::ApplyRadioRule(std::span<QAction* const> items, std::size_t index) {
    QAction* clicked = items[index];
    // Returning here leaves the other marks alone too, even if several are set, so the rule keeps
    // a single mark only if there was at most one before. `index` must be within `items`; it is
    // not checked.
    if (clicked->isChecked()) {
        return;
    }
    for (std::size_t j = 0; j < items.size(); ++j) {
        if (j != index) {
            items[j]->setChecked(false);
        }
    }
    // The clicked item is known to be unchecked here, so the inversion always checks it.
    // setChecked emits toggled but not triggered, so no command connected to triggered runs from
    // these writes.
    clicked->setChecked(!clicked->isChecked());
}

int Menus::CheckedSize() const { return LastChecked(xyz); }

// An index past 2 throws std::out_of_range.
std::int16_t Menus::SideOf(std::size_t index) { return kSides.at(index); }

std::optional<std::int16_t> Menus::CheckedSide() const {
    const int checked = CheckedSize();
    // The -1 for no mark must be caught before the cast, which would turn it into a huge index.
    return checked < 0 ? std::nullopt : std::optional(kSides[static_cast<std::size_t>(checked)]);
}

std::int16_t Menus::SideToPlay() {
    if (CheckedSize() < 0) {
        xyz[0]->setChecked(true);
    }
    // A mark is certain by now, so the optional holds a value: with none set before, item 0 was
    // just checked and the side is 5.
    return *CheckedSide();
}

std::optional<std::int16_t> Menus::CheckedStartSeconds() const {
    const int checked = LastChecked(itime);
    return checked < 0 ? std::nullopt
                       : std::optional(kStartSeconds[static_cast<std::size_t>(checked)]);
}

}  // namespace kelvadro
