#pragma once

#include <QPoint>
#include <optional>
#include <string>

class QDialog;
class QMenu;
class QString;
class QWidget;

namespace kelvadro {

// Every box that holds the handler which opened it goes through here, so tests can answer them
// without blocking while the game shows real Qt dialogs.
class Modal {
  public:
    virtual ~Modal() = default;
    // A message with the caption "kelvadro", an OK button alone and no icon.
    virtual void Message(const std::string& text) = 0;
    // The same box, which a screen reader reads as `spoken`.
    virtual void SpokenMessage(const std::string& text, const std::string& spoken) = 0;
    // The same box for text laid out in character places, so its columns line up; a screen
    // reader says `spoken` instead.
    virtual void Table(const std::string& text, const std::string& spoken) = 0;
    // The name prompt: OK and Cancel; nullopt when cancelled.
    virtual std::optional<std::string> AskName(const std::string& prompt,
                                               const std::string& defaultName) = 0;
    // A modal dialog window; returns once it is closed.
    virtual void RunDialog(QDialog& dialog) = 0;
    // The board's popup menu at `at` (global coordinates); its chosen item's command runs before
    // it returns.
    virtual void Popup(QMenu& menu, QPoint at) = 0;
};

// The real boxes, owned by `parent`.
class QtModal : public Modal {
  public:
    explicit QtModal(QWidget* parent) : parent_(parent) {}
    void Message(const std::string& text) override;
    void SpokenMessage(const std::string& text, const std::string& spoken) override;
    void Table(const std::string& text, const std::string& spoken) override;
    std::optional<std::string> AskName(const std::string& prompt,
                                       const std::string& defaultName) override;
    void RunDialog(QDialog& dialog) override;
    void Popup(QMenu& menu, QPoint at) override;

  private:
    QWidget* parent_;
};

// The game's texts break lines with a carriage return alone (or CR LF); the toolkit wants LF.
QString DisplayText(const std::string& text);
// `shown` as a screen reader should say it: Debian's speech engine reads kanji as "Chinese
// letter", so the boxes' words in kanji are given in kana.
QString SpokenText(const std::string& shown);

// The least width at which the window manager's title bar (on a Wayland desktop, the toolkit's
// own, which centres the caption) shows `box`'s caption whole, beside the window's icon and its
// three buttons. The real boxes are at least this wide.
int CaptionWidth(const QWidget& box);

}  // namespace kelvadro
