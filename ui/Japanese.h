#pragma once

#include <string_view>

class QTranslator;

namespace kelvadro {

// The game's fonts come from Japanese Windows; map them to the closest mincho faces here.
void SubstituteJapaneseFonts();
// The toolkit's own buttons in Japanese too (キャンセル and the like), whatever the locale.
bool LoadJapaneseToolkitTexts(QTranslator& translator);

// How a screen reader says the menu item or submenu of the game's name `objectName` ("mnew",
// "xyz(0)", ...); null for a name that has no word. Debian's speech engine reads every kanji as
// "Chinese letter", full-width digits and "×" not at all, and the game's name letter by letter:
// each caption is said in kana and digits, its mnemonic letter last, as the key that chooses it.
const char* SpokenMenuName(std::string_view objectName);

}  // namespace kelvadro
