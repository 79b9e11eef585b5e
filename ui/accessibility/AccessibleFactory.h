#pragma once

namespace kelvadro {

// What a screen reader reads of the window: the board as a table of named cells, and the inner
// area without its decorations. Installed once, before the window's controls are made; free
// while no assistive technology asks.
void InstallAccessibility();

}  // namespace kelvadro
