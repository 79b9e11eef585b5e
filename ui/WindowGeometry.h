#pragma once

#include <QObject>
#include <QSizeF>
#include <functional>

#include "Layouts.h"

class QMainWindow;

namespace kelvadro {

// The main window's size: the layouts give its outer size in twips, and the window system's
// frame, where there is one, is its own. The window system tells the frame's size only once
// the window is up, and may change it on a move, so the size is fitted again then and
// `relayout` re-centres what depends on the inner size.
class WindowGeometry : public QObject {
  public:
    WindowGeometry(QMainWindow& window, const Twips& twips, std::function<void()> relayout);

    // The outer size a layout gives; the window takes it at once.
    void SetOuterTwips(QSizeF outer);
    // Until the first layout the window keeps the inner area it was created with.
    void Fit();

    [[nodiscard]] QSizeF OuterTwips() const;
    [[nodiscard]] QSizeF InnerTwips() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QMainWindow& window_;
    const Twips& twips_;
    std::function<void()> relayout_;
    QSizeF outerTwips_;
    bool createdSize_ = true;  // no layout has sized the window yet
};

}  // namespace kelvadro
