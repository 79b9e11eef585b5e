#pragma once

class QAction;
class QString;

namespace kelvadro {

// A menu item read by a screen reader as `spoken` rather than its caption: the toolkit reads an
// item only by its caption, and Debian's speech engine reads a caption's kanji as "Chinese letter"
// and its full-width digits not at all. Everything else reads as the toolkit's own item does: the
// role, the states, the place, the submenu, the mnemonic as the key binding, and the press.
void SetSpokenName(QAction& item, const QString& spoken);

}  // namespace kelvadro
