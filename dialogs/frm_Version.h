#pragma once

#include <QDialog>

#include "Twips.h"

class QIcon;
class QLabel;
class QPushButton;

namespace kelvadro {

// The version dialog: the game's name, its version and a rule across the whole width. Enter
// and OK close it; Escape does not.
class frm_Version : public QDialog {
    Q_OBJECT

  public:
    // `twipsPerPixel` places the controls as the dialog was drawn; `gameIcon` is the main
    // window's icon, shown in the dialog; `parent` only keeps it off the task bar and over the
    // game.
    frm_Version(double twipsPerPixel, const QIcon& gameIcon, QWidget* parent);

    [[nodiscard]] QPushButton* okButton() const { return Command1; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    [[nodiscard]] QRect Place(double left, double top, double width, double height) const;
    [[nodiscard]] int Pixels(double twips) const;

    Twips twips_;
    QPushButton* Command1;
    QLabel* Label3;
    QLabel* Label2;
    QLabel* Label1;
    QLabel* Image1;
};

}  // namespace kelvadro
