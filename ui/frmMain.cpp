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

#include "Backdrop.h"
#include "BoardAccessible.h"
#include "BoardSurface.h"
#include "Clock.h"
#include "Fonts.h"
#include "FrameOutline.h"
#include "HighScores.h"
#include "NewGame.h"
#include "OneRefresh.h"
#include "Pictures.h"
#include "RulesMessage.h"
#include "Settings.h"
#include "Texts.h"
#include "TimeLabel.h"
#include "frm_Version.h"

namespace kelvadro {

namespace {

constexpr std::array<std::int16_t, kSlotCount> kSizeCells = {5, 7, 10};
constexpr std::array<std::int16_t, 4> kStartSeconds = {5, 10, 20, 30};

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
    setWindowTitle(QString::fromUtf8(texts::kWindowCaption));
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
    Image1->setAccessibleName(QString::fromUtf8(texts::kWindowCaption));

    waku = new FrameOutline(backdrop_);
    HideFromAccessibility(*waku);
    Picbase = new BoardSurface(sprites_, state_, backdrop_);
    ConnectAnnouncements(*Picbase);
    Picbase->Place(twips_.ToWholePixels(kBoardDesignTwips));
    connect(Picbase, &BoardSurface::pressed, this,
            [this](Qt::MouseButton button, int x, int y) { BoardPress(button, x, y); });
    connect(Picbase, &BoardSurface::popupAsked, this, &frmMain::BoardPopup);

    dtime = new TimeLabel(*waku, backdrop_);
    dtime->setText(QString::fromUtf8(texts::kTimeBeforeAnyGame));
    dtime->setAttribute(Qt::WA_TransparentForMouseEvents);
    dtime->setAlignment(Qt::AlignCenter);
    dtime->setFont(TimeFont());
    dtime->setAccessibleDescription(QString::fromUtf8(texts::kTimeDescription));
    dtime->resize(twips_.ToWholePixels(kLabelWidthTwips), twips_.ToWholePixels(kLabelHeightTwips));
    SetTimeColour(LabelColour::kWhite);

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
    geometry_.SetOuterTwips(LayoutFor(width, height, state_.cellWidth, state_.cellHeight).window);
}

GameLayout frmMain::CurrentLayout() const {
    return LayoutFor(state_.boardWidth, state_.boardHeight, state_.cellWidth, state_.cellHeight);
}

void frmMain::CentreTitle() {
    const QSizeF inner = geometry_.InnerTwips();
    const double side = twips_.FromPixels(kTitlePixels);
    Image1->move(twips_.ToWholePixels(CentredEdgeTwips(inner.width(), side)),
                 twips_.ToWholePixels(CentredEdgeTwips(inner.height(), side)));
}

void frmMain::PlaceLabel(const GameLayout& layout) {
    const double left = CentredEdgeTwips(geometry_.InnerTwips().width(), kLabelWidthTwips);
    dtime->move(twips_.ToWholePixels(left), twips_.ToWholePixels(layout.labelTop));
}

void frmMain::ApplyTitleLayout() {
    waku->hide();
    Picbase->hide();
    dtime->hide();
    SetWindowOuterSize(state_.boardWidth, state_.boardHeight);
    CentreTitle();
    Image1->show();
}

void frmMain::ApplyGameLayout() {
    const GameLayout layout = CurrentLayout();
    geometry_.SetOuterTwips(layout.window);
    Picbase->Place(twips_.ToWholePixels(layout.board));
    waku->setGeometry(twips_.ToCoveringPixels(layout.frame));
    PlaceLabel(layout);
}

// ---- Settings ----

bool frmMain::PlatformPlacesWindows() {
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

void frmMain::RestoreBoardSize() {
    const std::optional<int> level = ReadLevel(settings_);
    if (!level) {
        return;
    }
    const auto index = static_cast<std::size_t>(*level);
    menus_.xyz[index]->setChecked(true);
    SetWindowOuterSize(kSizeCells[index], kSizeCells[index]);
}

void frmMain::RestoreWindowPosition() {
    if (!PlatformPlacesWindows()) {
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    const WindowPlace place = ReadWindowPlace(
        settings_, twips_.FromPixels(area.width()), twips_.FromPixels(area.height()),
        geometry_.OuterTwips().width(), geometry_.OuterTwips().height());
    move(twips_.ToWholePixels(place.left), twips_.ToWholePixels(place.top));
}

void frmMain::SaveWindowPosition() {
    if (!PlatformPlacesWindows()) {
        return;
    }
    const QPoint at = frameGeometry().topLeft();
    WriteWindowPlace(settings_, static_cast<float>(twips_.FromPixels(at.x())),
                     static_cast<float>(twips_.FromPixels(at.y())));
}

// Keys come here when no control has the focus: the board hidden by its popup during a game.
void frmMain::keyPressEvent(QKeyEvent* event) {
    const bool showKey = event->modifiers() == Qt::NoModifier &&
                         (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Space);
    if (showKey && Picbase->isHidden() && waku->isVisible()) {
        BackgroundPress();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (celebration_.HoldClose()) {
        event->ignore();
        return;
    }
    SaveWindowPosition();
    event->accept();
}

// ---- Commands ----

void frmMain::StartCommand(HeldCommand from) {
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
        SizeCommand(HeldSizeIndex(command));
    }
}

void frmMain::NewGame() {
    menus_.EnterPlayingFirstHalf();
    if (menus_.CheckedSize() < 0) {
        // A stored level outside the three sizes left no mark: play the size a missing level gives.
        menus_.xyz[0]->setChecked(true);
    }
    const auto size = kSizeCells[static_cast<std::size_t>(menus_.CheckedSize())];
    const int timeItem = menus_.CheckedStartTime();
    const std::int16_t startTime =
        timeItem < 0 ? state_.timeLeft : kStartSeconds[static_cast<std::size_t>(timeItem)];
    state_.boardWidth = size;
    state_.boardHeight = size;
    ApplyGameLayout();
    Image1->hide();
    Picbase->hide();
    timers_.StopClock();
    BeginGame(state_, *random_, *Picbase, size, startTime);
    Picbase->NewBoard();
    SetTime(FormatTime(state_.timeLeft));
    menus_.CompletePlayingState();
    dtime->show();
    SetTimeColour(LabelColour::kWhite);
    waku->show();
    Picbase->show();
    jiggle_.StartKicks();
    timers_.FollowNewGame();
}

void frmMain::SizeCommand(int index) {
    const auto item = static_cast<std::size_t>(index);
    if (menus_.xyz[item]->isChecked()) {
        return;
    }
    WriteLevel(settings_, index);
    Menus::ApplyRadioRule(menus_.xyz, item);
    for (std::size_t i = 0; i < menus_.xyz.size(); ++i) {
        if (menus_.xyz[i]->isChecked()) {
            state_.boardWidth = kSizeCells[i];
            state_.boardHeight = kSizeCells[i];
        }
    }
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
    AnnouncePlay(*Picbase, press.outcome);
    if (press.clockStarted) {
        timers_.StartClock();
    }
    timers_.FollowJiggle();
    switch (press.outcome) {
        case PlayOutcome::kNothing:
        case PlayOutcome::kSlid:
            return;
        case PlayOutcome::kErased:
            SetTime(FormatTime(state_.timeLeft));
            return;
        case PlayOutcome::kLonePiece:
            SetTime(FormatTime(state_.timeLeft));
            LonePieceEnd();
            return;
        case PlayOutcome::kCleared:
            SetTime(FormatTime(state_.timeLeft));
            jiggle_.StopKicks();
            timers_.FollowJiggle();
            timers_.StopClock();
            GameCleared();
            return;
    }
}

void frmMain::BoardPopup(QPoint at) {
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

void frmMain::SetTime(const std::string& text) { dtime->setText(QString::fromStdString(text)); }

void frmMain::SetTimeColour(LabelColour colour) {
    QColor shown(255, 255, 255);
    if (colour == LabelColour::kYellow) {
        shown = QColor(255, 255, 0);
    } else if (colour == LabelColour::kRed) {
        shown = QColor(255, 0, 0);
    }
    QPalette palette = dtime->palette();
    palette.setColor(QPalette::WindowText, shown);
    dtime->setPalette(palette);
}

void frmMain::ClockTick() {
    const TickResult tick = CountDown(state_);
    if (!tick.counted) {
        return;
    }
    SetTime(FormatTime(state_.timeLeft));
    SetTimeColour(tick.colour);
    AnnounceClock(*Picbase, tick.colour);
    if (tick.timeUp) {
        timers_.StopClock();
        modal_->Message(texts::kTimeUp);
        menus_.Enter(CommandState::kMenuBarIdle);
    }
}

void frmMain::GiveUp() { EndWithoutScore(texts::kGaveUp); }

void frmMain::LonePieceEnd() { EndWithoutScore(texts::kLonePiece); }

// A give-up and a lone piece end alike: no time to show, the message, then the idle state.
void frmMain::EndWithoutScore(const char* message) {
    timers_.StopClock();
    SetTime(texts::kNoTime);
    state_.playing = false;
    modal_->Message(message);
    menus_.Enter(CommandState::kIdle);
}

void frmMain::GameCleared() {
    const bool closeRequested = celebration_.Run(
        [this] {
            state_.playing = false;
            modal_->Message(texts::kCleared);
            menus_.Enter(CommandState::kIdle);
            celebration_.SpiralRefill(*random_, *Picbase);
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
    timers_.FollowKick();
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
    const HiscoreSlots table =
        RecordScore(settings_, state_.timeLeft, checked,
                    [this](const std::string& prompt, const std::string& name) {
                        return modal_->AskName(prompt, name);
                    });
    modal_->Table(HiscoreTableText(table), HiscoreSpokenText(table));
}

void frmMain::ShowHiscoreTable() {
    const HiscoreSlots table = ReadHiscores(settings_);
    modal_->Table(HiscoreTableText(table), HiscoreSpokenText(table));
}

void frmMain::ClearHiscoreTable() {
    ClearHiscores(settings_);
    modal_->Message(texts::kHiscoresCleared);
}

void frmMain::ShowRules() { modal_->Message(RulesText()); }

void frmMain::ShowVersion() {
    frm_Version dialog(twips_.perPixel, windowIcon(), this);
    modal_->RunDialog(dialog);
}

}  // namespace kelvadro
