/*
 * Records each box in the shared log and takes answers from the queues there, so no box waits for
 * a player; Message and Table both end in SpokenMessage, which runs the onMessage hook.
 */
#include "FakeModal.h"

#include <QAction>
#include <QMenu>

namespace kelvadro::test {

void FakeModal::Message(const std::string& text) { SpokenMessage(text, text); }

void FakeModal::SpokenMessage(const std::string& text, const std::string& spoken) {
    log_.messages.push_back(text);
    log_.spoken.push_back(spoken);
    // The texts are logged first, so a hook that reads the log finds this message at its end.
    if (log_.onMessage) {
        log_.onMessage(text);
    }
}

void FakeModal::Table(const std::string& text, const std::string& /*spoken*/) {
    ++log_.tables;
    Message(text);
}

std::optional<std::string> FakeModal::AskName(const std::string& prompt,
                                              const std::string& /*defaultName*/) {
    log_.prompts.push_back(prompt);
    if (log_.names.empty()) {
        return std::nullopt;
    }
    // The entry may itself be nullopt, a cancel that still uses up its place in the queue.
    std::optional<std::string> name = log_.names.front();
    log_.names.pop_front();
    return name;
}

void FakeModal::RunDialog(QDialog& /*dialog*/) { ++log_.dialogs; }

void FakeModal::Popup(QMenu& menu, QPoint at) {
    log_.popupPlaces.push_back(at);
    QStringList visible;
    QAction* chosen = nullptr;
    const QString choice = log_.popupChoices.empty() ? QString() : log_.popupChoices.front();
    if (!log_.popupChoices.empty()) {
        log_.popupChoices.pop_front();
    }
    for (QAction* action : menu.actions()) {
        if (action->isVisible()) {
            visible << action->text();
            if (action->text() == choice) {
                chosen = action;
            }
        }
    }
    // Logged before the trigger, so a popup opened by the chosen item comes after this one.
    log_.popups.push_back(visible);
    if (chosen != nullptr) {
        chosen->trigger();
    }
}

}  // namespace kelvadro::test
