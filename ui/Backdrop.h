#pragma once

#include <QWidget>
#include <functional>

namespace kelvadro {

// The window's black inner area: a press where no control takes it shows a hidden board.
class Backdrop : public QWidget {
  public:
    explicit Backdrop(std::function<void()> onPress);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::function<void()> onPress_;
};

}  // namespace kelvadro
