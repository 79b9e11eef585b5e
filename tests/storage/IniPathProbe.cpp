// Prints where the settings file of this program lies, for the test that starts it by a link.
#include <cstdio>

#include "SettingsFile.h"

int main() {
    std::puts(kelvadro::SettingsFile::OfThisProgram().Choose().read.c_str());
    return 0;
}
