#pragma once

#include <string>

namespace kelvadro {

// The rules of the game: five lines, two carriage returns between each pair.
std::string RulesText();

}  // namespace kelvadro
