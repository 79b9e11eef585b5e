// The game's boxes under a real X server: a window that, at the first Return, opens what a
// winning move opens (the congratulation, the name prompt, the table) and prints one line as
// each closes, so a script holding Return through XTEST can tell which a held key closed.
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "Modal.h"

namespace {

class Board : public QWidget {
  public:
    Board() : modal_(this) {
        setWindowTitle(QStringLiteral("held-key-probe"));
        setFocusPolicy(Qt::StrongFocus);
        resize(300, 200);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Return || opened_) {
            return;
        }
        opened_ = true;
        Say("pressed");
        modal_.Message("congratulation");
        Say("message closed");
        const std::optional<std::string> name = modal_.AskName("prompt", "default");
        Say(("name " + name.value_or("(cancelled)")).c_str());
        modal_.Table("table", "table");
        Say("table closed");
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

  private:
    static void Say(const char* line) {
        std::printf("%s\n", line);
        std::fflush(stdout);
    }

    kelvadro::QtModal modal_;
    bool opened_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Board board;
    board.show();
    return QApplication::exec();
}
