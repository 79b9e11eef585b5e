#pragma once

#include "BoardCanvas.h"

namespace kelvadro::test_support {

// A board that draws nothing, for the rules' work alone.
class NullCanvas : public BoardCanvas {
  public:
    void DrawCell(int /*col*/, int /*row*/, int /*sprite*/) override {}
    void Refresh() override {}
};

}  // namespace kelvadro::test_support
