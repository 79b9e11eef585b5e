#pragma once

#include <array>
#include <cstdint>

namespace kelvadro {

// A cell value is also the number of the sprite that draws it.
enum CellValue : std::int16_t {
    kEmpty = 0,
    kBlock = 1,
    kBlue = 2,
    kYellow = 3,
    kGreen = 4,
    kRed = 5,
    kCyan = 6,  // a fifth kind that is never dealt; its count stays 0
};

// The kinds a deal or a refill gives: kBlue to kRed.
inline constexpr int kPieceKinds = 4;

inline constexpr int kBoardEntries = 101;
inline constexpr int kSpiralEntries = 112;
inline constexpr int kCellValueCount = 7;
inline constexpr int kCellPixels = 32;

// A cell of the board.
struct Position {
    int col;
    int row;
    bool operator==(const Position&) const = default;
};

// Every variable of the game. One instance lives as long as the main window, which owns it.
struct GameState {
    std::int32_t jiggleFrame = 0;
    std::int32_t jiggleCol = 0;
    std::int32_t jiggleRow = 0;
    std::int32_t lastJiggleCol = 0;
    std::int32_t lastJiggleRow = 0;
    bool erased = false;
    std::int16_t eraseCount = 0;
    std::int16_t clockStarted = 0;
    std::int16_t timeLeft = 0;
    std::int16_t boardWidth = 0;
    std::int16_t boardHeight = 0;
    bool playing = false;
    bool moved = false;
    std::array<std::int16_t, kBoardEntries> board{};
    std::array<std::int16_t, kSpiralEntries> spiralOrder{};
    std::array<std::int16_t, kCellValueCount> kindCount{};
    float cellWidth = 0.0F;   // twips
    float cellHeight = 0.0F;  // twips
    std::int16_t waitTicks = 0;

    [[nodiscard]] int Index(int col, int row) const { return row * boardWidth + col; }
    [[nodiscard]] std::int16_t Cell(int col, int row) const;
    void SetCell(int col, int row, std::int16_t value);
    // Pieces of all kinds still on the board, by the counts.
    [[nodiscard]] int PiecesLeft() const;
};

}  // namespace kelvadro
