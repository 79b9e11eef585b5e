#pragma once

class QAccessibleInterface;
class QWidget;

namespace kelvadro {

// Keeps `decoration` (a picture that says nothing, like the board's frame) out of the tree: its
// parent reads as its other children alone, whatever class the parent is.
void HideFromAccessibility(QWidget& decoration);

// How `widget` reads if it holds a decoration: as the toolkit reads it, less the decorations;
// null for a widget without any, which the toolkit reads itself.
QAccessibleInterface* WithoutDecorations(QWidget& widget);

}  // namespace kelvadro
