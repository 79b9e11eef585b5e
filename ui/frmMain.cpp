#include "frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "AccessibleFactory.h"
#include "Announcements.h"
#include "Backdrop.h"
#include "BoardSurface.h"
#include "Decorations.h"
#include "Fonts.h"
#include "FrameOutline.h"
#include "NewGame.h"
#include "OneRefresh.h"
#include "Pictures.h"
#include "RulesMessage.h"
#include "Settings.h"
#include "Texts.h"
#include "TimeLabel.h"
#include "Words.h"
#include "frm_Version.h"

namespace kelvadro {

namespace {

QFont TimeFont() {
    QFont font(QString::fromUtf8(fonts::kMincho));
    font.setPointSize(27);
    font.setBold(true);
    return font;
}

// The quit command leaves at once, but what the game wrote before is kept: changes that still
// wait for another copy's lock are written first, with no window left on the screen.
void EndProcess(const SettingsFile& settings) {
    if (!settings.WaitForWrites(std::chrono::milliseconds(0))) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            window->hide();
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        settings.WaitForWrites(SettingsFile::kLastWritesPatience);
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

// At 96 dots per inch this gives 1440 / 96 = 15 twips per pixel, at 144 it gives 10. No screen, or
// a density of zero or less, counts as 96, so the result stays positive and can be divided by.
double TwipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

}  // namespace

frmMain::frmMain(std::unique_ptr<Modal> modal, std::unique_ptr<Random> random,
                 SettingsFile settings, QuitFunction quit)
    : modal_(modal ? std::move(modal) : std::make_unique<QtModal>(this)),
      quit_(quit ? std::move(quit) : [this] { EndProcess(settings_); }),
      random_(random ? std::move(random) : std::make_unique<Random>()),
      settings_(std::move(settings)),
      timers_(*this, jiggle_, state_,
              {[this] { ClockTick(); }, [this] { KickTick(); }, [this] { FrameTick(); }}),
      twips_{TwipsPerPixel()},
      sprites_(ScreenPixelRatio()),
      geometry_(*this, twips_,
                [this] {
                    CentreTitle();
                    PlaceLabel(CurrentLayout());
                }),
      celebration_(state_) {
    setWindowIcon(WindowIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    BuildControls();
    menus_.Build(*menuBar(), this);
    ConnectMenus();
    // The end of the session closes the window as the close box does: its place is kept.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { SaveWindowPosition(); });
    StartUp();
}

frmMain::~frmMain() = default;

void frmMain::BuildControls() {
    InstallAccessibility();
    backdrop_ = new Backdrop([this] { BackgroundPress(); });
    setCentralWidget(backdrop_);

    Image1 = new QLabel(backdrop_);
    Image1->setPixmap(TitlePicture(sprites_.devicePixelRatio()));
    // The title takes its own presses and does nothing with them: a press on it would otherwise
    // be a background press and bring up the hidden board over the picture.
    Image1->setAttribute(Qt::WA_NoMousePropagation);
    Image1->resize(kTitlePixels, kTitlePixels);
    Image1->setAccessibleName(QString::fromUtf8(texts::kSpokenName));

    waku = new FrameOutline(backdrop_);
    HideFromAccessibility(*waku);
    Picbase = new BoardSurface(sprites_, state_, backdrop_);
    ConnectAnnouncements(*Picbase);
    Picbase->Place(twips_.ToWholePixels(kBoardDesignTwips));
    connect(Picbase, &BoardSurface::pressed, this,
            [this](Qt::MouseButton button, int x, int y) { BoardPress(button, x, y); });
    connect(Picbase, &BoardSurface::popupAsked, this, &frmMain::BoardPopup);
    connect(Picbase, &BoardSurface::timingAsked, this, &frmMain::SwitchTiming);

    dtime = new TimeLabel(*waku, backdrop_);
    dtime->setText(QString::fromUtf8(texts::kTimeBeforeAnyGame));
    dtime->setAttribute(Qt::WA_TransparentForMouseEvents);
    dtime->setFont(TimeFont());
    dtime->setAccessibleDescription(QString::fromUtf8(texts::kTimeDescription));
    dtime->resize(twips_.ToWholePixels(kLabelWidthTwips), twips_.ToWholePixels(kLabelHeightTwips));
    dtime->ShowColour(LabelColour::kWhite);

    // The game's names, so the controls can be found by them.
    setObjectName(QStringLiteral("frmMain"));
    backdrop_->setObjectName(QStringLiteral("Backdrop"));
    Image1->setObjectName(QStringLiteral("Image1"));
    waku->setObjectName(QStringLiteral("waku"));
    Picbase->setObjectName(QStringLiteral("Picbase"));
    dtime->setObjectName(QStringLiteral("dtime"));
}

void frmMain::ConnectMenus() {
    connect(menus_.mnew, &QAction::triggered, this, [this] { StartCommand(HeldCommand::kStart); });
    connect(menus_.pnew, &QAction::triggered, this,
            [this] { StartCommand(HeldCommand::kPopupStart); });
    connect(menus_.gup, &QAction::triggered, this, &frmMain::GiveUp);
    connect(menus_.mgiveup, &QAction::triggered, this, [this] {
        GiveUp();
        Picbase->show();
    });
    connect(menus_.mcontinue, &QAction::triggered, Picbase, &QWidget::show);
    for (std::size_t i = 0; i < menus_.xyz.size(); ++i) {
        connect(menus_.xyz[i], &QAction::triggered, this,
                [this, i](bool checked) { SizeItemClicked(static_cast<int>(i), checked); });
    }
    // The start-time and bonus items only keep one of their group checked.
    for (auto* group : {&menus_.itime, &menus_.bonus}) {
        for (std::size_t i = 0; i < group->size(); ++i) {
            QAction* item = (*group)[i];
            connect(item, &QAction::triggered, this, [group, item, i](bool checked) {
                item->setChecked(!checked);  // undo the toolkit's own toggle
                Menus::ApplyRadioRule(*group, i);
            });
        }
    }
    // The toolkit has moved the mark already.
    connect(menus_.mslow, &QAction::triggered, this, &frmMain::TimingSwitched);
    connect(menus_.hdisp, &QAction::triggered, this, &frmMain::ShowHiscoreTable);
    connect(menus_.hclear, &QAction::triggered, this, &frmMain::ClearHiscoreTable);
    connect(menus_.mend, &QAction::triggered, this, [this] { quit_(); });
    connect(menus_.pend, &QAction::triggered, this, [this] { quit_(); });
    connect(menus_.hGame, &QAction::triggered, this, &frmMain::ShowRules);
    connect(menus_.hversion, &QAction::triggered, this, &frmMain::ShowVersion);
}

void frmMain::StartUp() {
    state_.cellWidth = static_cast<float>(kCellPixels * twips_.perPixel);
    state_.cellHeight = state_.cellWidth;
    menus_.PrepareAtStartUp();
    geometry_.Fit();
    RestoreBoardSize();
    menus_.mslow->setChecked(ReadSlowClock(settings_));
    ShowTiming();
    RestoreWindowPosition();
    CentreTitle();
    waku->hide();
    dtime->hide();
    state_.playing = false;
    menus_.Enter(CommandState::kMenuBarIdle);
    jiggle_.StopAll();
    timers_.FollowJiggle();
}

// ---- Layouts ----

void frmMain::SetWindowOuterSize(int width, int height) {
    // Only the window part of the layout is used; the board, frame and label stay where they are.
    geometry_.SetOuterTwips(LayoutFor(width, height, state_.cellWidth, state_.cellHeight).window);
}

GameLayout frmMain::CurrentLayout() const {
    return LayoutFor(state_.boardWidth, state_.boardHeight, state_.cellWidth, state_.cellHeight);
}

// The title's side is fixed in pixels, so it is turned into twips to be centred within the inner
// area, and the result is turned back.
void frmMain::CentreTitle() {
    const QSizeF inner = geometry_.InnerTwips();
    const double side = twips_.FromPixels(kTitlePixels);
    Image1->move(twips_.ToWholePixels(CentredEdgeTwips(inner.width(), side)),
                 twips_.ToWholePixels(CentredEdgeTwips(inner.height(), side)));
}

// The left edge comes from the real inner width and not from the layout, so it has to be worked
// out again whenever the frame changes that width.
void frmMain::PlaceLabel(const GameLayout& layout) {
    const double left = CentredEdgeTwips(geometry_.InnerTwips().width(), kLabelWidthTwips);
    dtime->move(twips_.ToWholePixels(left), twips_.ToWholePixels(layout.labelTop));
}

void frmMain::ApplyTitleLayout() {
    waku->hide();
    Picbase->hide();
    dtime->hide();
    // The size is set before CentreTitle, which reads the resulting inner area.
    SetWindowOuterSize(state_.boardWidth, state_.boardHeight);
    CentreTitle();
    Image1->show();
}

void frmMain::ApplyGameLayout() {
    const GameLayout layout = CurrentLayout();
    geometry_.SetOuterTwips(layout.window);
    Picbase->Place(twips_.ToWholePixels(layout.board));
    // The frame is rounded outwards, unlike the board. At 15 twips per pixel, an edge at 100 with
    // a length of 100 covers pixels 6 to 14, a length of 8; plain rounding would give 7 and 7.
    waku->setGeometry(twips_.ToCoveringPixels(layout.frame));
    // This comes after SetOuterTwips because it centres the label in the new inner width.
    PlaceLabel(layout);
}

// ---- Settings ----

bool frmMain::PlatformPlacesWindows() {
    // Wayland does not let a program place its own top-level windows. The prefix also matches
    // platform names that extend it, such as wayland-egl.
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

void frmMain::RestoreBoardSize() {
    const std::optional<int> level = ReadLevel(settings_);
    if (!level) {
        return;
    }
    menus_.xyz[static_cast<std::size_t>(*level)]->setChecked(true);
    const std::int16_t side = *menus_.CheckedSide();
    SetWindowOuterSize(side, side);
}

// The window's place is a place on the screen, so it is kept in the screen's own pixels, 15 twips
// each at 96 dots per inch, whatever the scale the game is drawn at: a place saved at one scale
// comes back where the player left it at another. Its size and everything inside it are in the
// game's pixels, which the scale enlarges.
Twips frmMain::PlaceTwips() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return {twips_.perPixel * (screen != nullptr ? screen->devicePixelRatio() : 1.0)};
}

void frmMain::RestoreWindowPosition() {
    if (!PlatformPlacesWindows()) {
        return;
    }
    const Twips place = PlaceTwips();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect desktop = screen != nullptr ? screen->virtualGeometry() : area;
    const double scale = place.perPixel / twips_.perPixel;
    const QSizeF outer = geometry_.OuterTwips() * scale;
    const WindowPlace at =
        ReadWindowPlace(settings_, place.FromPixels(area.width()), place.FromPixels(area.height()),
                        {place.FromPixels(desktop.left()), place.FromPixels(desktop.top()),
                         place.FromPixels(desktop.width()), place.FromPixels(desktop.height())},
                        outer.width(), outer.height());
    move(place.ToWholePixels(at.left), place.ToWholePixels(at.top));
}

void frmMain::SaveWindowPosition() {
    if (!PlatformPlacesWindows()) {
        return;
    }
    const Twips place = PlaceTwips();
    const QPoint at = frameGeometry().topLeft();
    WriteWindowPlace(settings_, static_cast<float>(place.FromPixels(at.x())),
                     static_cast<float>(place.FromPixels(at.y())));
}

// Keys come here when no control has the focus: the title screen, and the board hidden by its
// popup during a game.
void frmMain::keyPressEvent(QKeyEvent* event) {
    const bool plain = event->modifiers() == Qt::NoModifier;
    const bool showKey = plain && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Space);
    if (showKey && Picbase->isHidden() && waku->isVisible()) {
        BackgroundPress();
        return;
    }
    if (plain && event->key() == Qt::Key_T && !event->isAutoRepeat()) {
        SwitchTiming();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    // A held close is ignored here and asked for again by GameCleared, so the position is saved
    // when the close really happens.
    if (celebration_.HoldClose()) {
        event->ignore();
        return;
    }
    SaveWindowPosition();
    event->accept();
}

// ---- Commands ----

void frmMain::StartCommand(HeldCommand from) {
    // A true result means the refill is running and has taken the command; RunHeldCommand gets it
    // later.
    if (celebration_.Hold(from)) {
        return;
    }
    NewGame();
    if (from == HeldCommand::kPopupStart) {
        Picbase->show();
    }
}

void frmMain::SizeItemClicked(int index, bool checkedNow) {
    // The toolkit toggled the mark already; the size command decides it by the mark before.
    menus_.xyz[static_cast<std::size_t>(index)]->setChecked(!checkedNow);
    AnnounceSize(*Picbase, Menus::SideOf(static_cast<std::size_t>(index)));
    if (celebration_.Hold(HeldSizeCommand(index))) {
        return;
    }
    SizeCommand(index);
}

// A held command runs only if the menus would still offer it: a start makes a later size
// unreachable.
void frmMain::RunHeldCommand(HeldCommand command) {
    if (command == HeldCommand::kStart || command == HeldCommand::kPopupStart) {
        if (menus_.mnew->isEnabled()) {
            StartCommand(command);
        }
    } else if (menus_.xy->menuAction()->isEnabled()) {
        // SizeItemClicked has already put the mark back, so the size command can run directly.
        SizeCommand(HeldSizeIndex(command));
    }
}

void frmMain::NewGame() {
    menus_.EnterPlayingFirstHalf();
    const std::int16_t size = menus_.SideToPlay();
    const std::int16_t startTime = menus_.CheckedStartSeconds().value_or(state_.timeLeft);
    state_.boardWidth = size;
    state_.boardHeight = size;
    ApplyGameLayout();
    Image1->hide();
    Picbase->hide();
    timers_.StopClock();
    BeginGame(state_, *random_, *Picbase, size, startTime);
    Picbase->NewBoard();
    dtime->ShowSeconds(state_.timeLeft);
    ShowTiming();
    menus_.Enter(CommandState::kPlaying);
    dtime->show();
    dtime->ShowColour(LabelColour::kWhite);
    waku->show();
    Picbase->show();
    jiggle_.StartKicks();
    timers_.FollowJiggle();
}

void frmMain::SizeCommand(int index) {
    const auto item = static_cast<std::size_t>(index);
    if (menus_.xyz[item]->isChecked()) {
        return;
    }
    WriteLevel(settings_, index);
    Menus::ApplyRadioRule(menus_.xyz, item);
    const std::int16_t side = *menus_.CheckedSide();
    state_.boardWidth = side;
    state_.boardHeight = side;
    ApplyTitleLayout();
}

void frmMain::BoardPress(Qt::MouseButton button, int x, int y) {
    if (button == Qt::RightButton) {
        BoardPopup(QCursor::pos());
        return;
    }
    OneRefresh click(*Picbase);
    const PressResult press = PlayPress(state_, jiggle_, click, x, y);
    click.Finish();
    AnnouncePlay(*Picbase, press);
    if (press.clockStarted) {
        clockTiming_ = ChosenTiming();
        timers_.StartClock(SecondMs(clockTiming_));
    }
    if (press.outcome == PlayOutcome::kCleared) {
        jiggle_.StopKicks();  // before the celebration, which lets the event loop run
    }
    timers_.FollowJiggle();
    if (press.outcome == PlayOutcome::kNoGame || press.outcome == PlayOutcome::kNothing ||
        press.outcome == PlayOutcome::kSlid) {
        return;
    }
    dtime->ShowSeconds(state_.timeLeft);  // with the erase's bonus
    if (press.outcome == PlayOutcome::kLonePiece) {
        LonePieceEnd();
    } else if (press.outcome == PlayOutcome::kCleared) {
        timers_.StopClock();
        GameCleared();
    }
}

void frmMain::BoardPopup(QPoint at) {
    // The board stays hidden if the menu closes without a choice. A background press, or Escape or
    // Space through keyPressEvent, brings it back.
    Picbase->hide();
    AnnouncePopup(*Picbase);
    modal_->Popup(*menus_.mpop, at);
}

void frmMain::BackgroundPress() {
    if (Picbase->isHidden()) {
        Picbase->show();
    }
}

// ---- Clock and ends ----

void frmMain::ClockTick() {
    const TickResult tick = CountDown(state_);
    if (!tick.counted) {
        return;
    }
    dtime->ShowSeconds(state_.timeLeft);
    dtime->ShowColour(tick.colour);
    AnnounceClock(*Picbase, tick.colour);
    if (tick.timeUp) {
        timers_.StopClock();
        ShowTiming();
        modal_->Message(texts::kTimeUp);
        menus_.Enter(CommandState::kMenuBarIdle);
    }
}

void frmMain::GiveUp() { EndWithoutScore(texts::kGaveUp); }

void frmMain::LonePieceEnd() { EndWithoutScore(texts::kLonePiece); }

// A give-up and a lone piece end alike: no time to show, the message, then the idle state.
void frmMain::EndWithoutScore(const char* message) {
    timers_.StopClock();
    dtime->ShowNoTime();
    state_.playing = false;
    ShowTiming();
    modal_->Message(message);
    menus_.Enter(CommandState::kIdle);
}

void frmMain::GameCleared() {
    const bool closeRequested = celebration_.Run(
        [this] {
            state_.playing = false;
            ShowTiming();
            modal_->SpokenMessage(texts::kCleared, std::string(texts::kCleared) + "、 " +
                                                       speech::ScoreWords(state_.timeLeft));
            menus_.Enter(CommandState::kIdle);
            celebration_.SpiralRefill(*random_, *Picbase);
            AnnounceRefilledBoard(*Picbase);
            HiscoreCheck();
        },
        [this](HeldCommand command) { RunHeldCommand(command); });
    if (closeRequested) {
        close();
    }
}

// ---- Animations ----

void frmMain::KickTick() {
    jiggle_.Kick(state_, *random_);
    timers_.FollowJiggle();
}

void frmMain::FrameTick() {
    jiggle_.Frame(state_, *Picbase);
    timers_.FollowJiggle();
}

// ---- High scores and help ----

void frmMain::HiscoreCheck() {
    std::array<bool, kSlotCount> checked{};
    for (std::size_t i = 0; i < checked.size(); ++i) {
        checked[i] = menus_.xyz[i]->isChecked();
    }
    const ScoreTable records = TableOf(clockTiming_);
    const HiscoreSlots table = RecordScore(
        settings_, state_.timeLeft, checked,
        [this](const std::string& prompt, const std::string& name) {
            return modal_->AskName(prompt, name);
        },
        records);
    modal_->Table(HiscoreTableText(table, records), HiscoreSpokenText(table, records));
}

// The show and clear commands work on the chosen timing's records.
void frmMain::ShowHiscoreTable() {
    const ScoreTable records = TableOf(ChosenTiming());
    const HiscoreSlots table = ReadHiscores(settings_, records);
    modal_->Table(HiscoreTableText(table, records), HiscoreSpokenText(table, records));
}

void frmMain::ClearHiscoreTable() {
    ClearHiscores(settings_, TableOf(ChosenTiming()));
    modal_->Message(texts::kHiscoresCleared);
}

// ---- The slow clock ----

Timing frmMain::ChosenTiming() const {
    return menus_.mslow->isChecked() ? Timing::kSlow : Timing::kStandard;
}

ScoreTable frmMain::TableOf(Timing timing) {
    return timing == Timing::kSlow ? ScoreTable::kSlowClock : ScoreTable::kStandard;
}

void frmMain::SwitchTiming() {
    menus_.mslow->setChecked(!menus_.mslow->isChecked());
    TimingSwitched();
}

void frmMain::TimingSwitched() {
    const bool slow = menus_.mslow->isChecked();
    WriteSlowClock(settings_, slow);
    ShowTiming();
    QString said = QString::fromUtf8(slow ? texts::kSaySlowClockOn : texts::kSaySlowClockOff);
    if (TimingFixedForThisGame(state_) && clockTiming_ != ChosenTiming()) {
        said += QString::fromUtf8(texts::kSayFromNextGame);
    }
    // Queued: a menu that closes gives the board its focus back first, and the cell the board
    // then says (itself queued) would be heard instead of the switch.
    QMetaObject::invokeMethod(
        this, [this, said] { AnnounceTiming(*Picbase, said); }, Qt::QueuedConnection);
}

// The caption names the chosen timing, and that it waits for the next game while this game's
// clock runs in the other; with the standard clock chosen and running it is the game's own.
void frmMain::ShowTiming() {
    const bool slow = ChosenTiming() == Timing::kSlow;
    QString caption = QString::fromUtf8(slow ? texts::kSlowClockCaption : texts::kWindowCaption);
    if (TimingFixedForThisGame(state_) && clockTiming_ != ChosenTiming()) {
        caption += QString::fromUtf8(texts::kCaptionFromNextGame);
    }
    setWindowTitle(caption);
    // Read with the game's name as the voice says it, not spelt letter by letter.
    setAccessibleName(caption.replace(QString::fromUtf8(texts::kWindowCaption),
                                      QString::fromUtf8(texts::kSpokenName)));
}

void frmMain::ShowRules() { modal_->Message(RulesText()); }

void frmMain::ShowVersion() {
    // The dialog lives on the stack, so RunDialog must be done with it before it returns.
    frm_Version dialog(twips_.perPixel, windowIcon(), this);
    modal_->RunDialog(dialog);
}

}  // namespace kelvadro
