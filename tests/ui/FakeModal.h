#pragma once

#include <QPoint>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Modal.h"

namespace kelvadro::test {

// Answers every box at once and remembers what the player would have seen.
class FakeModal : public Modal {
  public:
    struct Log {
        std::vector<std::string> messages;
        std::vector<std::string> spoken;  // how a screen reader reads each message
        std::vector<std::string> prompts;
        std::vector<QStringList> popups;  // the visible items of each popup shown
        std::vector<QPoint> popupPlaces;  // where each popup opened, in global coordinates
        int dialogs = 0;
        int tables = 0;  // messages shown as a table
        // Names typed into the prompt, in order; nullopt cancels. Empty queue: cancel.
        std::deque<std::optional<std::string>> names;
        // The caption of the popup item to choose, if any, one per popup.
        std::deque<QString> popupChoices;
        // Runs while a message box would be open.
        std::function<void(const std::string&)> onMessage;
    };

    explicit FakeModal(Log& log) : log_(log) {}
    void Message(const std::string& text) override;
    void SpokenMessage(const std::string& text, const std::string& spoken) override;
    void Table(const std::string& text, const std::string& spoken) override;
    std::optional<std::string> AskName(const std::string& prompt,
                                       const std::string& defaultName) override;
    void RunDialog(QDialog& dialog) override;
    void Popup(QMenu& menu, QPoint at) override;

  private:
    Log& log_;
};

}  // namespace kelvadro::test
