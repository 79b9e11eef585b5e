#pragma once

#include <QPixmap>
#include <array>

namespace kelvadro {

inline constexpr int kSpriteCount = 21;

// The 21 sprites of the sheet, each prepared once as the picture a cell shows: the sprite's
// first 31 x 31 pixels enlarged to the 32 x 32 cell, at the screen's device pixel ratio. All 21
// are prepared together when a cell is first asked for.
class Sprites {
  public:
    explicit Sprites(qreal devicePixelRatio);

    [[nodiscard]] const QPixmap& Cell(int sprite) const;
    [[nodiscard]] qreal devicePixelRatio() const { return devicePixelRatio_; }

  private:
    void Build() const;

    qreal devicePixelRatio_;
    mutable bool built_ = false;
    mutable std::array<QPixmap, kSpriteCount> Pic;  // the cells' pictures, by sprite number
};

}  // namespace kelvadro
