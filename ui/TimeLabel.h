#pragma once

#include <QLabel>
#include <cstdint>

namespace kelvadro {

enum class LabelColour;

// `dtime`: the time left, centred under the board. The layout puts the label's top a tenth of a
// cell above the frame's lower edge, and the face's ascent is taller than any digit, so text set
// from the label's top covers the frame. The digits are set by their ink instead: centred in the
// part of the label below `frame`, a pixel clear of the frame and of the label's lower edge.
// Where the face's digits are too tall for that part (the mincho face that stands in for the
// game's has digits of 0.83 em, 30 pixels at 27 points), they are drawn in the largest
// half-point size that fits, so they stay whole.
class TimeLabel : public QLabel {
  public:
    TimeLabel(const QWidget& frame, QWidget* parent);

    void ShowSeconds(std::int16_t seconds);  // as the clock counts them: "0030"
    void ShowNoTime();                       // after a give-up or a lone piece: "****"
    void ShowColour(LabelColour colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QWidget& frame_;
};

}  // namespace kelvadro
