#include "BoardSurface.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "GameState.h"
#include "Sprites.h"
#include "Targets.h"

namespace kelvadro {

BoardSurface::BoardSurface(const Sprites& sprites, const GameState& state, QWidget* parent)
    : QWidget(parent), sprites_(sprites), state_(state) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

void BoardSurface::DrawCell(int col, int row, int sprite) {
    QPainter painter(&buffer_);
    painter.drawPixmap(QPointF(col * kCellPixels, row * kCellPixels), sprites_.Cell(sprite));
}

void BoardSurface::Refresh() {
    // On the screen before the caller goes on: the refill's last step shows before the name
    // prompt opens over the board.
    repaint();
}

void BoardSurface::Place(const QRect& geometry) {
    const qreal ratio = sprites_.devicePixelRatio();
    if (buffer_.isNull() || buffer_.deviceIndependentSize().toSize() != geometry.size()) {
        QPixmap grown(QSize(static_cast<int>(std::lround(geometry.width() * ratio)),
                            static_cast<int>(std::lround(geometry.height() * ratio))));
        grown.setDevicePixelRatio(ratio);
        grown.fill(palette().color(QPalette::Window));
        if (!buffer_.isNull()) {
            QPainter painter(&grown);
            painter.drawPixmap(0, 0, buffer_);
        }
        buffer_ = grown;
    }
    setGeometry(geometry);
}

void BoardSurface::NewBoard() {
    drawnColumns_ = state_.boardWidth;
    drawnRows_ = state_.boardHeight;
    for (int row = 0; row < state_.boardHeight; ++row) {
        for (int col = 0; col < state_.boardWidth; ++col) {
            if (state_.Cell(col, row) == kEmpty) {
                cursor_.Reset(col, row, state_.boardWidth, state_.boardHeight);
            }
        }
    }
    emit dealt();
}

void BoardSurface::Announce(QAccessibleEvent* event) const {
    if (listener_) {
        listener_(event);
    } else {
        QAccessible::updateAccessibility(event);
    }
}

void BoardSurface::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, buffer_);
    // Over the picture only: the back buffer stays the mouse player's board.
    if (cursor_.shown()) {
        PaintCursorOutline(painter, cursor_.CellRect(), sprites_.devicePixelRatio());
    }
}

void BoardSurface::mousePressEvent(QMouseEvent* event) {
    if (cursor_.shown()) {
        cursor_.Hide();
        update(cursor_.CellRect());
    }
    const QPointF at = event->position();
    emit pressed(event->button(), static_cast<int>(std::floor(at.x())),
                 static_cast<int>(std::floor(at.y())));
}

void BoardSurface::keyPressEvent(QKeyEvent* event) {
    const BoardKey key = BoardKeyFor(*event);
    // Where a press in the middle of the cursor cell would land.
    const QPoint centre = cursor_.CellRect().topLeft() + QPoint(kCellPixels / 2, kCellPixels / 2);
    switch (key) {
        case BoardKey::kNone:
            QWidget::keyPressEvent(event);
            return;
        case BoardKey::kPlay:
            // A held key plays once: its repeats would play on after a box it closed.
            if (!event->isAutoRepeat()) {
                emit pressed(Qt::LeftButton, centre.x(), centre.y());
            }
            return;
        case BoardKey::kPopup:
            emit popupAsked(mapToGlobal(centre));
            return;
        case BoardKey::kTime:
            emit timeAsked();
            return;
        case BoardKey::kPlace:
            emit placeAsked();
            return;
        case BoardKey::kOverview:
            emit overviewAsked();
            return;
        case BoardKey::kTiming:
            if (!event->isAutoRepeat()) {  // a held key switches once
                emit timingAsked();
            }
            return;
        default:
            if (IsJump(key)) {
                Jump(key);
            } else {
                MoveCursor(key);
            }
            return;
    }
}

void BoardSurface::MoveCursor(BoardKey key) {
    const QRect before = cursor_.CellRect();
    const bool wasShown = cursor_.shown();
    const int rowBefore = cursor_.row();
    const bool moved = cursor_.Move(key);
    if (cursor_.shown() != wasShown || moved) {
        update(before);
        update(cursor_.CellRect());
    }
    if (moved || cursor_.OnColumnOf(key)) {
        emit cursorMoved(cursor_.row() != rowBefore);
    } else {
        emit edgeReached();
    }
}

void BoardSurface::Jump(BoardKey key) {
    const std::optional<Position> target = JumpTarget(key);
    if (target) {
        update(cursor_.CellRect());
        cursor_.JumpTo(target->col, target->row);
        update(cursor_.CellRect());
    }
    emit jumped(key, target.has_value());
}

GameState BoardSurface::drawnState() const {
    GameState drawn = state_;
    drawn.boardWidth = static_cast<std::int16_t>(drawnColumns_);
    drawn.boardHeight = static_cast<std::int16_t>(drawnRows_);
    return drawn;
}

std::optional<Position> BoardSurface::JumpTarget(BoardKey key) const {
    const GameState drawn = drawnState();
    const Position from{cursor_.col(), cursor_.row()};
    const Direction way = key == BoardKey::kPreviousSliding || key == BoardKey::kPreviousGroup ||
                                  key == BoardKey::kPreviousOfKind
                              ? Direction::kBackward
                              : Direction::kForward;
    switch (key) {
        case BoardKey::kEmptyCell:
            return EmptyCell(drawn);
        case BoardKey::kNextSliding:
        case BoardKey::kPreviousSliding:
            return NextInReadingOrder(drawn, SlidingPieces(drawn), from, way);
        case BoardKey::kNextGroup:
        case BoardKey::kPreviousGroup: {
            const std::optional<ErasableGroup> group = NextGroup(drawn, from, way);
            return group ? std::optional<Position>(group->target) : std::nullopt;
        }
        case BoardKey::kNextOfKind:
        case BoardKey::kPreviousOfKind:
            return NextInReadingOrder(drawn, OthersOfKind(drawn, from), from, way);
        default:
            return std::nullopt;
    }
}

void BoardSurface::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // After the toolkit's own focus event for the whole board, which follows this handler: the
    // cell is what the player hears last. Once for focuses that come together, as a menu's
    // closing and the deal it started: the cell heard is the deal's, and a second one would cut
    // its size.
    if ((QAccessible::isActive() || HasAccessibleListener()) && !focusQueued_) {
        focusQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                focusQueued_ = false;
                emit cursorFocused();
            },
            Qt::QueuedConnection);
    }
}

void BoardSurface::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hidden, the board gives its focus to the window, which has the keys meanwhile: it is not
    // given back to the board (and heard as if shown) while it stays hidden, as when its popup
    // closes. Clearing the focus instead would have the board heard once more as it loses it.
    if (hasFocus()) {
        window()->setFocus(Qt::OtherFocusReason);
    }
}

void BoardSurface::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

}  // namespace kelvadro
