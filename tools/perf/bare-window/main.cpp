// bare-window: the least a Qt Widgets program needs to look like the game's title screen.
// A main window titled "Bare" with the game's Japanese menu bar, a black central widget and a
// 256 x 256 picture in its middle, fixed at 288 x 320 pixels. The picture is the PNG given as the
// only argument, or, without one, a few coloured discs painted here.
//
//   bare-window [picture.png]

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRadialGradient>

namespace {

constexpr int kPicture = 256;
constexpr int kWindowWidth = 288;
constexpr int kWindowHeight = 320;

QPixmap PaintedPicture() {
    QPixmap pixmap(kPicture, kPicture);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {Qt::red, Qt::cyan, Qt::yellow, Qt::green, Qt::blue};
    int i = 0;
    for (const QColor& colour : colours) {
        const QPointF centre(40.0 + 44.0 * i, 90.0 + 18.0 * (i % 2));
        QRadialGradient gloss(centre - QPointF(7, 7), 24);
        gloss.setColorAt(0, Qt::white);
        gloss.setColorAt(0.3, colour);
        gloss.setColorAt(1, colour.darker(300));
        painter.setBrush(gloss);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(centre, 20, 20);
        ++i;
    }
    painter.setPen(Qt::red);
    painter.setFont(QFont(QString(), 28, QFont::Bold));
    painter.drawText(QRect(0, 170, kPicture, 60), Qt::AlignCenter, QStringLiteral("Bare"));
    return pixmap;
}

void BuildMenus(QMenuBar* bar) {
    QMenu* game = bar->addMenu(QString::fromUtf8("ゲーム(&G)"));
    game->addAction(QString::fromUtf8("開始(&S)"));
    game->addAction(QString::fromUtf8("あきらめる(&E)"))->setEnabled(false);
    game->addSeparator();
    QMenu* size = game->addMenu(QString::fromUtf8("サイズ変更(&C)"));
    for (const char* caption : {"初級(５×５)", "中級(７×７)", "上級(10×10)"}) {
        QAction* item = size->addAction(QString::fromUtf8(caption));
        item->setCheckable(true);
    }
    size->actions().constFirst()->setChecked(true);
    game->addSeparator();
    QMenu* best = game->addMenu(QString::fromUtf8("最高得点(&T)"));
    best->addAction(QString::fromUtf8("表示"));
    best->addAction(QString::fromUtf8("クリア"));
    game->addSeparator();
    QAction* quit = game->addAction(QString::fromUtf8("Kelvadroの終了(&X)"));
    QObject::connect(quit, &QAction::triggered, qApp, &QApplication::quit);

    QMenu* help = bar->addMenu(QString::fromUtf8("ヘルプ(&H)"));
    help->addAction(QString::fromUtf8("Kelvadroについて(&K)"));
    help->addSeparator();
    help->addAction(QString::fromUtf8("バージョン情報(&A)"));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    BuildMenus(window.menuBar());

    auto* central = new QWidget;
    central->setAutoFillBackground(true);
    QPalette black = central->palette();
    black.setColor(QPalette::Window, Qt::black);
    central->setPalette(black);
    window.setCentralWidget(central);

    QPixmap picture;
    if (argc > 1) {
        picture.load(QString::fromLocal8Bit(argv[1]));
    }
    if (picture.isNull()) {
        picture = PaintedPicture();
    }
    auto* label = new QLabel(central);
    label->setPixmap(picture);
    label->resize(kPicture, kPicture);

    window.setFixedSize(kWindowWidth, kWindowHeight);
    // Centred in the black area left under the menu bar, as the game centres its title.
    const int areaHeight = kWindowHeight - window.menuBar()->sizeHint().height();
    label->move((kWindowWidth - kPicture) / 2, (areaHeight - kPicture) / 2);

    window.show();
    return QApplication::exec();
}
