/*
 * Turns the outer window size a layout gives in twips into a fixed pixel size, taking off the
 * window system's frame, and gives the central widget the height the menu bar leaves. An event
 * filter on the window repeats the fit after a show and on a move, and calls back so that centred
 * controls can be placed again.
 */
#include "WindowGeometry.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

namespace kelvadro {

WindowGeometry::WindowGeometry(QMainWindow& window, const Twips& twips,
                               std::function<void()> relayout)
    : window_(window), twips_(twips), relayout_(std::move(relayout)) {
    window_.installEventFilter(this);
}

void WindowGeometry::SetOuterTwips(QSizeF outer) {
    outerTwips_ = outer;
    createdSize_ = false;
    Fit();
}

void WindowGeometry::Fit() {
    const int menuHeight = window_.menuBar()->sizeHint().height();
    if (createdSize_) {
        const int width = twips_.ToWholePixels(kCreatedInnerWidthTwips);
        const int height = twips_.ToWholePixels(kCreatedInnerHeightTwips);
        window_.setFixedSize(width, height + menuHeight);
        window_.centralWidget()->resize(width, height);
        return;
    }
    // Without a native window the margins count as zero. An outer width of 3000 twips at 15 per
    // pixel is 200 pixels; frame margins of 4 on either side leave 192.
    const QWindow* handle = window_.windowHandle();
    const QMargins frameMargins = handle != nullptr ? handle->frameMargins() : QMargins();
    const int width =
        twips_.ToWholePixels(outerTwips_.width()) - frameMargins.left() - frameMargins.right();
    const int height =
        twips_.ToWholePixels(outerTwips_.height()) - frameMargins.top() - frameMargins.bottom();
    window_.setFixedSize(width, height);
    window_.centralWidget()->resize(width, height - menuHeight);
}

QSizeF WindowGeometry::OuterTwips() const {
    if (!createdSize_) {
        return outerTwips_;
    }
    const QSize outer = window_.frameGeometry().size();
    return {twips_.FromPixels(outer.width()), twips_.FromPixels(outer.height())};
}

QSizeF WindowGeometry::InnerTwips() const {
    const int menuHeight = window_.menuBar()->sizeHint().height();
    return {twips_.FromPixels(window_.width()), twips_.FromPixels(window_.height() - menuHeight)};
}

bool WindowGeometry::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return false;
    }
    if (event->type() == QEvent::Show) {
        // The zero timer puts the fit off until the event loop runs again, after this show event
        // has been handled.
        QTimer::singleShot(0, this, [this] {
            Fit();
            relayout_();
        });
    } else if (event->type() == QEvent::Move && window_.windowHandle() != nullptr) {
        const QSize before = window_.size();
        Fit();
        if (window_.size() != before) {
            relayout_();
        }
    }
    return false;
}

}  // namespace kelvadro
