/*
 * Ends the process through a replaceable function; the setter returns the old one so a caller can
 * put it back.
 */
#include "Quit.h"

#include <cstdio>
#include <cstdlib>

namespace kelvadro {
namespace {

void EndProcess() {
    // _Exit may drop buffered output, so all open output streams are flushed first.
    std::fflush(nullptr);
    std::_Exit(0);
}

QuitFunction currentQuit = EndProcess;

}  // namespace

void Quit() { currentQuit(); }

QuitFunction SetQuitFunction(QuitFunction quit) {
    QuitFunction previous = currentQuit;
    currentQuit = quit;
    return previous;
}

}  // namespace kelvadro
