#pragma once

#include <QIcon>
#include <QPixmap>

namespace kelvadro {

// The primary screen's device pixel ratio; 1 without a screen.
[[nodiscard]] qreal ScreenPixelRatio();
// The title for the screen's pixel ratio `ratio`.
[[nodiscard]] QPixmap TitlePicture(qreal ratio);
[[nodiscard]] QIcon WindowIcon();

}  // namespace kelvadro
