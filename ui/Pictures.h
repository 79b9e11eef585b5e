#pragma once

#include <QIcon>
#include <QPixmap>

namespace kelvadro {

// The primary screen's device pixel ratio; 1 without a screen.
[[nodiscard]] qreal ScreenPixelRatio();
// The title for the screen's pixel ratio `ratio`.
[[nodiscard]] QPixmap TitlePicture(qreal ratio);
// The game's icon, the red dome, with each of its drawings from 16 to 256 pixels, so a task
// switcher or dock of any size gets one drawn for it.
[[nodiscard]] QIcon WindowIcon();

}  // namespace kelvadro
