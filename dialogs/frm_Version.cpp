/*
 * Builds a small fixed-size dialog from design coordinates in twips and centres it on its screen.
 * The constructor turns every control's rectangle into pixels through Place, while paintEvent
 * converts the height of the etched rule itself, both using the same twips_. OK, or Enter through
 * the default button, ends it with accept(). The two local helpers choose the fonts and shrink the
 * bottom label to the height that the dialog leaves visible.
 */
#include "frm_Version.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "BoldLabel.h"
#include "Fonts.h"
#include "Texts.h"
#include "Version.h"

namespace kelvadro {
namespace {

QFont DialogFont(const char* family, double points) {
    QFont font(QString::fromUtf8(family));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// The label is one line high in the dialog's design and reaches past its lower edge; the
// desktop's default face may be taller than the part that shows.
void FitOneLine(QLabel& label, int visibleHeight) {
    // The size drops half a point at a time until the line fits or is no longer above 6 points. A
    // font sized in pixels reports -1 points, so the loop leaves it as it is.
    QFont font = label.font();
    while (QFontMetrics(font).height() > visibleHeight && font.pointSizeF() > 6.0) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label.setFont(font);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace

frm_Version::frm_Version(double twipsPerPixel, const QIcon& gameIcon, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      twips_{twipsPerPixel},
      Command1(new QPushButton(QString::fromUtf8(texts::kOk), this)),
      Label3(new BoldLabel(QString::fromUtf8(texts::kVersionName), this)),
      Label2(
          new QLabel(QString::fromUtf8(texts::kVersionPrefix) + QString::fromUtf8(kVersion), this)),
      Label1(new QLabel(QString::fromUtf8(texts::kCopyright), this)),
      Image1(new QLabel(this)) {
    // Closing only hides the dialog, so the pointer from okButton() outlives a close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QString::fromUtf8(texts::kVersionCaption));
    setAccessibleName(QString::fromUtf8(texts::kSpokenVersionCaption));
    Label3->setAccessibleName(QString::fromUtf8(texts::kSpokenName));
    Label2->setAccessibleName(
        QString::fromUtf8(texts::kSpokenVersion).arg(QString::fromUtf8(kVersion)));
    Label1->setAccessibleName(QString::fromUtf8(texts::kSpokenCopyright));
    setWindowIcon(QIcon(QStringLiteral(":/assets/version-icon.png")));
    setFixedSize(Pixels(3945), Pixels(1125));

    Command1->setGeometry(Place(3075, 120, 795, 345));
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    Label3->setGeometry(Place(750, 180, 2055, 285));
    Label3->setFont(DialogFont(fonts::kProportionalMincho, 11.25));
    Label2->setGeometry(Place(1515, 525, 1515, 285));
    Label2->setFont(DialogFont(fonts::kVersionNumber, 9.75));
    Label1->setGeometry(Place(780, 930, 2775, 225));
    // Needs the dialog's size and the label's geometry set first. At 15 twips per pixel the label
    // starts at 62 and is 15 high in a 75-pixel dialog, so 13 pixels show.
    FitOneLine(*Label1, std::min(Label1->height(), height() - Label1->y()));

    Image1->setGeometry(Place(180, 210, 480, 480));
    // The drawing made for the screen's pixels: 32 at 1x, 48 at 1.5x, 64 at 2x.
    Image1->setPixmap(gameIcon.pixmap(Image1->size(), devicePixelRatioF()));
    Command1->setFocus();
}

int frm_Version::Pixels(double twips) const { return twips_.ToWholePixels(twips); }

QRect frm_Version::Place(double left, double top, double width, double height) const {
    return twips_.ToWholePixels(QRectF(left, top, width, height));
}

void frm_Version::keyPressEvent(QKeyEvent* event) {
    // The dialog has no cancel button, so Escape leaves it open.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handler would call reject() on Escape, so the key must not reach it.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frm_Version::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // A white line and, right below it, a double-width line in the text colour: an etched rule.
    QPainter painter(this);
    const double ruleTop = twips_.ToPixels(870.0);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(QPointF(0, ruleTop), QPointF(width(), ruleTop));
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    // The extra pixel centres the two-pixel pen: at 15 twips per pixel the white line is on row 58
    // and this one, at 60, fills rows 59 and 60.
    const double lowerRule = twips_.ToPixels(885.0) + 1.0;
    painter.drawLine(QPointF(0, lowerRule), QPointF(width(), lowerRule));
}

void frm_Version::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QScreen* screen =
        this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    const QSize outer = frameGeometry().size();
    // The screen's own origin is added because a second screen need not start at zero. This runs
    // on each show, so a dialog moved earlier is centred again.
    move(area.x() + (area.width() - outer.width()) / 2,
         area.y() + (area.height() - outer.height()) / 2);
}

}  // namespace kelvadro
