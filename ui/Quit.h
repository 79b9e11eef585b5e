#pragma once

namespace kelvadro {

// The quit command ends the process at once, from anywhere, even inside a modal box or the
// refill's wait: no close handler runs, so nothing is saved. Tests replace the ending.
using QuitFunction = void (*)();
void Quit();
QuitFunction SetQuitFunction(QuitFunction quit);

}  // namespace kelvadro
