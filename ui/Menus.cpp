#include "Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "Japanese.h"
#include "SpokenMenuItem.h"
#include "Texts.h"

namespace kelvadro {
namespace {

QString Caption(const char* text) { return QString::fromUtf8(text); }

QAction* AddItem(QMenu* menu, const char* name, const char* caption, const char* spoken) {
    QAction* action = menu->addAction(Caption(caption));
    action->setObjectName(QString::fromLatin1(name));
    SetSpokenName(*action, QString::fromUtf8(spoken));
    return action;
}

QAction* AddCheckable(QMenu* menu, const QString& name, const char* caption, const char* spoken) {
    QAction* action = menu->addAction(Caption(caption));
    action->setObjectName(name);
    action->setCheckable(true);
    // The window definition marks every item of the arrays; start-up replaces the marks.
    action->setChecked(true);
    SetSpokenName(*action, QString::fromUtf8(spoken));
    return action;
}

QMenu* AddMenu(QMenu* parent, const char* name, const char* caption, const char* spoken) {
    QMenu* menu = parent->addMenu(Caption(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    SetSpokenName(*menu->menuAction(), QString::fromUtf8(spoken));
    return menu;
}

QMenu* AddBarMenu(QMenuBar& bar, const char* name, const char* caption, const char* spoken) {
    QMenu* menu = bar.addMenu(Caption(caption));
    menu->setObjectName(QString::fromLatin1(name));
    SetSpokenName(*menu->menuAction(), QString::fromUtf8(spoken));
    return menu;
}

QAction* AddSeparator(QMenu* menu, const char* name) {
    QAction* action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

template <std::size_t N>
void AddArray(QMenu* menu, std::array<QAction*, N>& items, const char* name,
              const char* const (&captions)[N], const char* const (&spoken)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        items[i] = AddCheckable(menu, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i),
                                captions[i], spoken[i]);
    }
}

// The array is tested in index order, so a later mark wins; -1 when none is marked.
int LastChecked(std::span<QAction* const> items) {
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
    mmenu = AddBarMenu(bar, "mmenu", texts::kGameMenu, spoken::kGameMenu);
    mnew = AddItem(mmenu, "mnew", texts::kStart, spoken::kStart);
    gup = AddItem(mmenu, "gup", texts::kGiveUp, spoken::kGiveUp);
    sep = AddSeparator(mmenu, "sep");
    xy = AddMenu(mmenu, "xy", texts::kSizeMenu, spoken::kSizeMenu);
    AddArray(xy, xyz, "xyz", texts::kSizes, spoken::kSizes);
    mtime = AddMenu(mmenu, "mtime", texts::kTimeMenu, spoken::kTimeMenu);
    tinit = AddMenu(mtime, "tinit", texts::kInitMenu, spoken::kInitMenu);
    AddArray(tinit, itime, "itime", texts::kStartTimes, spoken::kStartTimes);
    tbonus = AddMenu(mtime, "tbonus", texts::kBonusMenu, spoken::kBonusMenu);
    AddArray(tbonus, bonus, "bonus", texts::kBonuses, spoken::kBonuses);
    sep2 = AddSeparator(mmenu, "sep2");
    mhiscore = AddMenu(mmenu, "mhiscore", texts::kHiscoreMenu, spoken::kHiscoreMenu);
    hdisp = AddItem(mhiscore, "hdisp", texts::kHiscoreShow, spoken::kHiscoreShow);
    hclear = AddItem(mhiscore, "hclear", texts::kHiscoreClear, spoken::kHiscoreClear);
    sep3 = AddSeparator(mmenu, "sep3");
    mend = AddItem(mmenu, "mend", texts::kQuit, spoken::kQuit);

    mhelp = AddBarMenu(bar, "mhelp", texts::kHelpMenu, spoken::kHelpMenu);
    hGame = AddItem(mhelp, "hGame", texts::kAbout, spoken::kAbout);
    sepp = AddSeparator(mhelp, "sepp");
    hversion = AddItem(mhelp, "hversion", texts::kVersion, spoken::kVersion);

    // Never in the menu bar: it is the board's right-click popup.
    mpop = new QMenu(Caption(texts::kPopup), owner);
    mpop->setObjectName(QStringLiteral("mpop"));
    mgiveup = AddItem(mpop, "mgiveup", texts::kPopupGiveUp, spoken::kPopupGiveUp);
    mnewgame = AddItem(mpop, "mnewgame", texts::kPopupRetry, spoken::kPopupRetry);
    mnewgame->setVisible(false);
    pnew = AddItem(mpop, "pnew", texts::kPopupStart, spoken::kPopupStart);
    mcontinue = AddItem(mpop, "mcontinue", texts::kPopupContinue, spoken::kPopupContinue);
    pend = AddItem(mpop, "pend", texts::kPopupQuit, spoken::kPopupQuit);
}

void Menus::PrepareAtStartUp() {
    for (std::size_t i = 0; i < itime.size(); ++i) {
        itime[i]->setChecked(false);
        bonus[i]->setChecked(false);
    }
    itime[3]->setChecked(true);
    bonus[3]->setChecked(true);
    mtime->menuAction()->setVisible(false);
    for (QAction* size : xyz) {
        size->setChecked(false);
    }
}

void Menus::Enter(CommandState state) {
    const bool playing = state == CommandState::kPlaying;
    mnew->setEnabled(!playing);
    gup->setEnabled(playing);
    xy->menuAction()->setEnabled(!playing);
    mhiscore->menuAction()->setEnabled(!playing);
    mhelp->menuAction()->setEnabled(!playing);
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

void Menus::CompletePlayingState() {
    gup->setEnabled(true);
    mhiscore->menuAction()->setEnabled(false);
    xy->menuAction()->setEnabled(false);
    mhelp->menuAction()->setEnabled(false);
}

void Menus::ApplyRadioRule(std::span<QAction* const> items, std::size_t index) {
    QAction* clicked = items[index];
    if (clicked->isChecked()) {
        return;
    }
    for (std::size_t j = 0; j < items.size(); ++j) {
        if (j != index) {
            items[j]->setChecked(false);
        }
    }
    clicked->setChecked(!clicked->isChecked());
}

int Menus::CheckedSize() const { return LastChecked(xyz); }

int Menus::CheckedStartTime() const { return LastChecked(itime); }

}  // namespace kelvadro
