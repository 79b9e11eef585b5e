/*
 * Lets a screen reader say a menu item in other words than its visible caption. SetSpokenName
 * stores the words on the action as a property; when Qt wants an accessible object for an action
 * that has it, Factory answers with a SpokenMenuItem, and for other objects it declines. The item
 * keeps no copy of anything: each answer is read afresh from the action and from the menu or bar
 * that shows it, so changes of caption, mark or words need no notice here.
 */
#include "SpokenMenuItem.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

namespace kelvadro {
namespace {

constexpr char kSpokenNameProperty[] = "kelvadroSpokenName";

// The menu or menu bar that shows `item`: each of the game's items is in one of them alone.
QWidget* Owner(const QAction& item) {
    for (QObject* shown : item.associatedObjects()) {
        if (qobject_cast<QMenu*>(shown) != nullptr || qobject_cast<QMenuBar*>(shown) != nullptr) {
            return static_cast<QWidget*>(shown);
        }
    }
    // Reached by an action not added to any menu or bar, such as the popup's own menu action.
    return nullptr;
}

class SpokenMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    explicit SpokenMenuItem(QAction* item) : item_(item) {}

    // An assistive tool may hold this object after its action is gone; the guarded pointer is then
    // null. Methods such as text() and role() dereference it untested, so they may be called only
    // while this is true.
    [[nodiscard]] bool isValid() const override { return item_ != nullptr && owner() != nullptr; }
    [[nodiscard]] QObject* object() const override { return item_; }

    [[nodiscard]] QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner());
    }
    // A submenu is the item's one child, at index 0; an item without one has none.
    [[nodiscard]] QAccessibleInterface* child(int index) const override {
        return index == 0 && item_->menu() != nullptr
                   ? QAccessible::queryAccessibleInterface(item_->menu())
                   : nullptr;
    }
    [[nodiscard]] int childCount() const override { return item_->menu() != nullptr ? 1 : 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && item_->menu() != nullptr && child->object() == item_->menu()
                   ? 0
                   : -1;
    }
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* submenu = child(0);
        return submenu != nullptr && submenu->rect().contains(x, y) ? submenu : nullptr;
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return item_->property(kSpokenNameProperty).toString();
        }
        if (kind == QAccessible::Accelerator) {
            // Taken from the visible caption, not the spoken words: a caption with "&G" gives
            // Alt+G.
            return QKeySequence::mnemonic(item_->text()).toString(QKeySequence::NativeText);
        }
        return {};
    }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}

    [[nodiscard]] QRect rect() const override {
        QWidget* shownIn = owner();
        QRect place;
        if (auto* bar = qobject_cast<QMenuBar*>(shownIn)) {
            place = bar->actionGeometry(item_);
        } else if (auto* menu = qobject_cast<QMenu*>(shownIn)) {
            place = menu->actionGeometry(item_);
        }
        // actionGeometry counts from the menu's own corner, while accessibility wants screen
        // coordinates: an item at (0, 22) in a menu at (300, 100) is reported at (300, 122).
        return shownIn != nullptr ? place.translated(shownIn->mapToGlobal(QPoint(0, 0))) : place;
    }

    [[nodiscard]] QAccessible::Role role() const override {
        return item_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state;
        QWidget* shownIn = owner();
        if (shownIn == nullptr) {
            return state;
        }
        // An item of a closed menu is invisible even though its action is itself marked visible.
        state.invisible = !shownIn->testAttribute(Qt::WA_WState_Visible) || !item_->isVisible();
        if (auto* menu = qobject_cast<QMenu*>(shownIn)) {
            // Menu items never hold keyboard focus themselves; the highlighted one is reported as
            // focused.
            state.focused = menu->activeAction() == item_;
        } else if (auto* bar = qobject_cast<QMenuBar*>(shownIn)) {
            state.focused = bar->activeAction() == item_;
        }
        state.hotTracked =
            shownIn->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, shownIn) != 0;
        state.disabled = item_->isSeparator() || !item_->isEnabled();
        state.checkable = item_->isCheckable();
        state.checked = item_->isChecked();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters because the result is a bare void pointer: the action interface is the
        // second base, and its address differs from that of `this`.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    [[nodiscard]] QStringList actionNames() const override {
        if (item_->isSeparator()) {
            return {};
        }
        // The name offered here is the one doAction expects back: show-menu for an item with a
        // submenu, press for a plain one.
        return {item_->menu() != nullptr ? showMenuAction() : pressAction()};
    }

    // What the toolkit's own item does: a press runs the command, a submenu opens or closes.
    void doAction(const QString& name) override {
        if (!item_->isEnabled()) {
            return;
        }
        if (name == pressAction()) {
            item_->trigger();
            return;
        }
        if (name != showMenuAction() || item_->menu() == nullptr) {
            return;
        }
        // One action both opens and closes: asked again while the submenu is open, it hides it.
        if (item_->menu()->isVisible()) {
            item_->menu()->hide();
        } else if (auto* bar = qobject_cast<QMenuBar*>(owner())) {
            bar->setActiveAction(item_);
        } else if (auto* menu = qobject_cast<QMenu*>(owner())) {
            menu->setActiveAction(item_);
        }
    }

    [[nodiscard]] QStringList keyBindingsForAction(const QString& /*name*/) const override {
        // No key is listed here; the mnemonic is given by text() as the accelerator.
        return {};
    }

  private:
    [[nodiscard]] QWidget* owner() const { return item_ != nullptr ? Owner(*item_) : nullptr; }

    QPointer<QAction> item_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    auto* item = qobject_cast<QAction*>(object);
    // Null passes the object on, so actions without spoken words keep Qt's usual item.
    if (className != QLatin1String("QAction") || item == nullptr ||
        !item->property(kSpokenNameProperty).isValid()) {
        return nullptr;
    }
    // Qt takes ownership of the new object and keeps it for later queries of the same action.
    return new SpokenMenuItem(item);
}

}  // namespace

void SetSpokenName(QAction& item, const QString& spoken) {
    // The initialiser runs on the first call alone, so the factory is installed once however many
    // items are named.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
    // Set this before the item is first queried: an accessible object Qt already keeps for it is
    // not made anew. Later changes of the words do show, as text() reads the property each time.
    item.setProperty(kSpokenNameProperty, spoken);
}

}  // namespace kelvadro
