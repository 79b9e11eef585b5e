/*
 * Painting is left to QLabel unless the font asks for bold and the family it resolves to offers no
 * style of Bold weight or more.
 */
#include "BoldLabel.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <algorithm>

namespace kelvadro {
namespace {

// QFontInfo gives the family actually matched, which may differ from the one the font requests.
bool HasBoldWeight(const QFont& font) {
    const QString family = QFontInfo(font).family();
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&family](const QString& style) {
        return QFontDatabase::weight(family, style) >= QFont::Bold;
    });
}

}  // namespace

void BoldLabel::paintEvent(QPaintEvent* event) {
    if (!font().bold() || HasBoldWeight(font())) {
        QLabel::paintEvent(event);
        return;
    }
    QFont regular = font();
    // With bold left on, the toolkit's own emboldening would add to the doubled strokes.
    regular.setBold(false);
    QPainter painter(this);
    painter.setFont(regular);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRectF place = contentsRect();
    painter.drawText(place, static_cast<int>(alignment()), text());
    painter.drawText(place.translated(1.0, 0.0), static_cast<int>(alignment()), text());
}

}  // namespace kelvadro
