// Prints where the settings file of this program lies, for the test that starts it by a link.
#include <cstdio>

#include "modSubroutine.h"

int main() {
    std::puts(kelvadro::IniPath().c_str());
    return 0;
}
