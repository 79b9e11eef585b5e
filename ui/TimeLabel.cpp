/*
 * Paints the clock's text below the board's frame in place of QLabel's own painting. The Show
 * methods only store text and colour in the label; paintEvent reads both back, finds the strip the
 * frame leaves free, shrinks a copy of the font to fit and centres the digits there. The frame is
 * held by reference, so it must outlive the label.
 */
#include "TimeLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "Clock.h"
#include "Texts.h"

namespace kelvadro {
namespace {

// The ink of every digit, so the baseline stays put whichever digits (or stars) are shown.
QRectF DigitInk(const QFont& font) {
    return QFontMetricsF(font).tightBoundingRect(QStringLiteral("0123456789"));
}

}  // namespace

TimeLabel::TimeLabel(const QWidget& frame, QWidget* parent) : QLabel(parent), frame_(frame) {}

void TimeLabel::ShowSeconds(std::int16_t seconds) {
    setText(QString::fromStdString(FormatTime(seconds)));
}

void TimeLabel::ShowNoTime() { setText(QString::fromUtf8(texts::kNoTime)); }

void TimeLabel::ShowColour(LabelColour colour) {
    QColor shown(255, 255, 255);
    if (colour == LabelColour::kYellow) {
        shown = QColor(255, 255, 0);
    } else if (colour == LabelColour::kRed) {
        shown = QColor(255, 0, 0);
    }
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, shown);
    setPalette(colours);
}

void TimeLabel::paintEvent(QPaintEvent* /*event*/) {
    const int frameBottom = frame_.geometry().bottom() + 1;  // in the parent's pixels, as y()
    // With the frame ending at 170 and the label starting at 167, clearTop is 4, and a 33-pixel
    // label has room for 28.
    const double clearTop = frameBottom > y() ? frameBottom - y() + 1.0 : 0.0;
    const double room = height() - clearTop - 1.0;  // and a pixel inside the label's lower edge
    QFont shown = font();
    while (DigitInk(shown).height() > room && shown.pointSizeF() > 6.0) {
        shown.setPointSizeF(shown.pointSizeF() - 0.5);
    }
    const QRectF ink = DigitInk(shown);
    const double inkTop = clearTop + std::max(0.0, (room - ink.height()) / 2.0);
    // ink.top() is negative, as digits rise above the baseline, so subtracting it moves down from
    // the ink's top.
    const double baseline = inkTop - ink.top();

    const QFontMetricsF metrics(shown);
    QPainter painter(this);
    painter.setFont(shown);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(0.0, baseline - metrics.ascent(), width(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, text());
}

}  // namespace kelvadro
