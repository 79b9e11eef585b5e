#pragma once

#include <QWidget>

namespace kelvadro {

// `waku(1)`: the grey outline, four pixels wide, around the board. It takes no presses.
class FrameOutline : public QWidget {
  public:
    explicit FrameOutline(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    static constexpr int kWidth = 4;
};

}  // namespace kelvadro
