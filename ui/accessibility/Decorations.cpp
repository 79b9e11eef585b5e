/*
 * Takes flagged widgets out of what a screen reader finds, using two dynamic properties as the
 * only shared state. Hiding a widget marks both it and its parent; the parent's mark later decides
 * whether it gets the filtering interface, and the child's mark is what that interface filters on.
 */
#include "Decorations.h"

#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QMenu>
#include <QWidget>
#include <cstddef>
#include <vector>

namespace kelvadro {
namespace {

constexpr char kDecorationProperty[] = "kelvadroDecoration";
constexpr char kHoldsDecorationsProperty[] = "kelvadroHoldsDecorations";

// The helpers the toolkit itself keeps out of a widget's children.
bool IsToolkitDetail(const QWidget& child) {
    const QString name = child.objectName();
    return qobject_cast<const QFocusFrame*>(&child) != nullptr ||
           qobject_cast<const QMenu*>(&child) != nullptr ||
           name == QLatin1String("qt_rubberband") ||
           name == QLatin1String("qt_qmainwindow_extended_splitter") ||
           name == QLatin1String("qt_spinbox_lineedit");
}

// A plain container read as the toolkit reads it, less its children flagged as decorations.
class ContainerAccessible : public QAccessibleWidget {
  public:
    explicit ContainerAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    // Count, lookup and index all go through Children(), so they agree: with three children and
    // the middle one flagged, the count is 2 and the last has index 1.
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> children = Children();
        if (index < 0 || index >= static_cast<int>(children.size())) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
    }
    // Matched by the underlying widget, so an interface without an object gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QWidget*> children = Children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (child != nullptr && child->object() == children[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

  private:
    // Rebuilt on each call, so later additions and flags count at once. Hidden widgets stay in;
    // separate windows do not.
    [[nodiscard]] std::vector<QWidget*> Children() const {
        std::vector<QWidget*> shown;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child != nullptr && !child->isWindow() && !IsToolkitDetail(*child) &&
                !child->property(kDecorationProperty).toBool()) {
                shown.push_back(child);
            }
        }
        return shown;
    }
};

}  // namespace

void HideFromAccessibility(QWidget& decoration) {
    decoration.setProperty(kDecorationProperty, true);
    // The parent is marked only here, so the decoration must already be in its final parent.
    if (QWidget* parent = decoration.parentWidget()) {
        parent->setProperty(kHoldsDecorationsProperty, true);
    }
}

QAccessibleInterface* WithoutDecorations(QWidget& widget) {
    if (!widget.property(kHoldsDecorationsProperty).toBool()) {
        return nullptr;
    }
    // Nothing here keeps the new object; it passes to the caller.
    return new ContainerAccessible(&widget);
}

}  // namespace kelvadro
