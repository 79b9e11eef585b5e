#pragma once

#include "BoardCanvas.h"

namespace kelvadro {

// Passes the drawing on to `board` and keeps the refreshes for one at the end. A refresh puts
// the board on the screen then and there, and an erase refreshes after every cell of its
// group: one click reaches the screen as one paint.
class OneRefresh : public BoardCanvas {
  public:
    explicit OneRefresh(BoardCanvas& board) : board_(board) {}
    OneRefresh(const OneRefresh&) = delete;
    OneRefresh& operator=(const OneRefresh&) = delete;

    void DrawCell(int col, int row, int sprite) override { board_.DrawCell(col, row, sprite); }
    void Refresh() override { pending_ = true; }

    // The one refresh, if any was asked for.
    void Finish() {
        if (pending_) {
            pending_ = false;
            board_.Refresh();
        }
    }

  private:
    BoardCanvas& board_;
    bool pending_ = false;
};

}  // namespace kelvadro
