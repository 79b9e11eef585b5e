#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "BoardSurface.h"
#include "Clock.h"
#include "FakeModal.h"
#include "GameFixtures.h"
#include "IniFolder.h"
#include "frmMain.h"

namespace kelvadro::test {

// A window with its boxes answered by FakeModal, its settings file in a folder of its own and a
// game that deals the same board every run.
class WindowTest : public ::testing::Test {
  protected:
    void TearDown() override { window_.reset(); }

    frmMain& Window() {
        if (!window_) {
            window_ = std::make_unique<frmMain>(
                realBoxes_ ? nullptr : std::make_unique<FakeModal>(log_),
                std::make_unique<Random>([] { return std::uint64_t{20261220}; }),
                folder_.settings(), quit_);
        }
        return *window_;
    }

    // Starts a game, then lays out `rows` (one digit a cell) as its board and redraws it.
    void PlayOn(std::initializer_list<const char*> rows) {
        frmMain& window = Window();
        const int size = static_cast<int>(rows.size());
        const int sizeItem = size == 5 ? 0 : size == 7 ? 1 : 2;
        if (!window.menus().xyz[static_cast<std::size_t>(sizeItem)]->isChecked()) {
            window.SizeCommand(sizeItem);
        }
        window.NewGame();
        GameState& state = window.state();
        LayOutBoard(state, {rows.begin(), rows.end()});
        for (int row = 0; row < size; ++row) {
            for (int col = 0; col < size; ++col) {
                Picbase().DrawCell(col, row, state.Cell(col, row));
            }
        }
    }

    // The window's controls and timers, found by their names.
    template <typename T>
    T& Control(const char* name) {
        T* found = Window().findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) {
            ADD_FAILURE() << "no control " << name;
            std::abort();
        }
        return *found;
    }
    BoardSurface& Picbase() { return Control<BoardSurface>("Picbase"); }
    QLabel& dtime() { return Control<QLabel>("dtime"); }
    QLabel& Image1() { return Control<QLabel>("Image1"); }
    QWidget& waku() { return Control<QWidget>("waku"); }
    // The black inner area under the menu bar.
    QWidget& Inner() { return Control<QWidget>("Backdrop"); }
    QTimer& Timer1() { return Control<QTimer>("Timer1"); }
    QTimer& purupuruKickTimer() { return Control<QTimer>("purupuruKickTimer"); }
    QTimer& purupuruProcTimer() { return Control<QTimer>("purupuruProcTimer"); }

    // A play press in the middle of cell (col, row).
    void Press(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
        Window().BoardPress(button, col * 32 + 16, row * 32 + 16);
    }

    [[nodiscard]] std::string IniText() const { return folder_.Read().value_or(std::string()); }
    [[nodiscard]] bool IniExists() const { return folder_.Read().has_value(); }
    void WriteIni(const std::string& bytes) const { folder_.Write(bytes); }

    FakeModal::Log log_;
    // Set before the window is made: the toolkit's own boxes instead of FakeModal's answers.
    bool realBoxes_ = false;
    test_support::IniFolder folder_;
    std::unique_ptr<frmMain> window_;
    int quits_ = 0;
    // What the window's quit command does; null before the window is made ends the process.
    frmMain::QuitFunction quit_ = [this] { ++quits_; };
};

}  // namespace kelvadro::test
