/*
 * Chooses the accessible interface for each widget the toolkit asks about, and registers that
 * choice with the toolkit once, however often installation is called.
 */
#include "AccessibleFactory.h"

#include <QAccessible>
#include <QWidget>

#include "BoardAccessible.h"
#include "BoardSurface.h"
#include "Decorations.h"

namespace kelvadro {
namespace {

QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        // Null leaves objects that are not widgets to the toolkit's other factories.
        return nullptr;
    }
    if (auto* board = qobject_cast<BoardSurface*>(widget)) {
        return new BoardAccessible(board);
    }
    return WithoutDecorations(*widget);
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace kelvadro
