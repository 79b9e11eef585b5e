#pragma once

class QTranslator;

namespace kelvadro {

// The game's fonts come from Japanese Windows; map them to the closest mincho faces here.
void SubstituteJapaneseFonts();
// The toolkit's own buttons in Japanese too (キャンセル and the like), whatever the locale.
bool LoadJapaneseToolkitTexts(QTranslator& translator);

}  // namespace kelvadro
