#pragma once

#include <QLabel>

namespace kelvadro {

// A label whose bold text shows bold in any face. A face without a bold weight (the mincho that
// stands in for the dialog's) gets only a faint emboldening from the toolkit, lost entirely on a
// high-density screen; the label then draws the regular letters twice, one pixel apart, the way
// such a face is emboldened on screen.
class BoldLabel : public QLabel {
  public:
    BoldLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kelvadro
