/*
 * Checks the texts behind the help commands, the version dialog, the window icon and the Japanese
 * set-up of the toolkit. Tests on WindowTest trigger menu actions or read the window, and what
 * would have opened a box is found in log_. The others call the text functions or build a
 * frm_Version of their own at 15 twips per pixel. Expected values come partly from outside the
 * code: the icon files, and the release list of the metadata.
 */
#include "Fonts.h"
#include "IconSizes.h"
#include "Japanese.h"
#include "Modal.h"
#include "Pictures.h"
#include "RulesMessage.h"
#include "Version.h"
#include "WindowFixture.h"
#include "frm_Version.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>

namespace kelvadro::test {
namespace {

// Five lines of text with four empty ones between make nine. In the raw text each of the four gaps
// is two carriage returns, hence the eight counted below, and no line feed occurs until
// DisplayText turns the breaks into '\n'.
TEST(RulesMessage, FiveLinesWithAnEmptyLineBetweenEach) {
    const std::string rules = RulesText();
    EXPECT_EQ(rules.rfind("・一定時間内に", 0), 0U);
    const QStringList lines = DisplayText(rules).split(QLatin1Char('\n'));
    // Asserted, since the loop and the last check index up to lines[8].
    ASSERT_EQ(lines.size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(lines[i].isEmpty(), i % 2 == 1) << i;
    }
    EXPECT_EQ(lines[8], QString::fromUtf8("・スコアはすべてのｷｬﾗｸﾀを消した時点の残り時間です"));
    EXPECT_EQ(std::count(rules.begin(), rules.end(), '\r'), 8);
    EXPECT_EQ(rules.find('\n'), std::string::npos);
}

// A lone carriage return and a CR LF pair each give one break; two carriage returns in a row keep
// the empty line between them.
TEST(DisplayText, CarriageReturnsBreakLines) {
    EXPECT_EQ(DisplayText("a\rb\r\rc\r\nd"), QStringLiteral("a\nb\n\nc\nd"));
}

TEST_F(WindowTest, HelpCommandsOpenTheirBoxes) {
    Window().menus().hGame->trigger();
    Window().menus().hversion->trigger();
    ASSERT_EQ(log_.messages.size(), 1U);
    // The message is logged as handed over, still with carriage returns, so it equals RulesText()
    // and not its DisplayText form.
    EXPECT_EQ(log_.messages[0], RulesText());
    EXPECT_EQ(log_.dialogs, 1);
}

TEST_F(WindowTest, VersionDialogClosesOnEnterButNotOnEscape) {
    frm_Version dialog(15.0, WindowIcon(), nullptr);
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(263, 75));
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("バージョン情報"));
    EXPECT_TRUE(dialog.okButton()->isDefault());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so visibility can be checked at once. A plain
    // QDialog rejects itself on Escape; this one has to stay open.
    QCoreApplication::sendEvent(&dialog, &escape);
    EXPECT_TRUE(dialog.isVisible());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &enter);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(WindowTest, WindowIconHoldsEachSizeAsDrawnForIt) {
    const QIcon icon = Window().windowIcon();
    // The count catches a missing size, which QIcon would otherwise supply by scaling another one.
    EXPECT_EQ(icon.availableSizes().size(), static_cast<qsizetype>(kIconSizes.size()));
    for (const int pixels : kIconSizes) {
        // Compared as the screen gets them, premultiplied: the shadow's edge is translucent.
        const auto format = QImage::Format_ARGB32_Premultiplied;
        // Both images go through the same format, because QImage counts images of different
        // formats as unequal.
        const QImage shown = icon.pixmap(pixels, pixels).toImage().convertToFormat(format);
        const QImage drawn(QStringLiteral(":/assets/icons/%1.png").arg(pixels));
        EXPECT_EQ(shown, drawn.convertToFormat(format)) << pixels;
    }
}

TEST(Version, TheDialogAndTheNewestReleaseOfTheMetadataShowTheProjectsVersion) {
    frm_Version dialog(15.0, WindowIcon(), nullptr);
    const QString shown = QStringLiteral("Version ") + QString::fromUtf8(kVersion);
    bool found = false;
    // The labels are searched by text, so the check does not depend on where the version stands in
    // the dialog.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        found = found || label->text() == shown;
    }
    EXPECT_TRUE(found) << shown.toStdString();

    QFile metainfo(QStringLiteral(KELVADRO_METAINFO));
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    // match() stops at the first release element, so the newest release has to be listed first in
    // the metadata.
    const QRegularExpressionMatch newest =
        QRegularExpression(QStringLiteral("<release version=\"([^\"]*)\""))
            .match(QString::fromUtf8(metainfo.readAll()));
    ASSERT_TRUE(newest.hasMatch());
    EXPECT_EQ(newest.captured(1), QString::fromUtf8(kVersion));
}

// How much ink `label` leaves on white at `ratio` device pixels to the pixel.
double Ink(QLabel& label, qreal ratio) {
    // The image is sized in device pixels; setting its ratio then lets the label draw in its own
    // logical pixels and still fill it.
    QImage image(label.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    label.render(&image);
    double ink = 0.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // A white pixel adds 0 and a black one 255; smoothed edges add something between.
            ink += 255 - qGray(image.pixel(x, y));
        }
    }
    // At 2x each logical pixel is four device pixels, so dividing by 4 brings the sum back to the
    // scale of 1x.
    return ink / (ratio * ratio);
}

TEST(Version, TheGamesNameIsBoldAtEveryScale) {
    SubstituteJapaneseFonts();
    frm_Version dialog(15.0, WindowIcon(), nullptr);
    QLabel* name = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        name = label->text() == QStringLiteral("Kelvadro") ? label : name;
    }
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->font().bold());
    // The comparison label has the same text, font and size and differs in weight alone, so the
    // ratio of ink measures the boldness.
    QLabel regular(name->text());
    QFont regularFont = name->font();
    regularFont.setBold(false);
    regular.setFont(regularFont);
    regular.resize(name->size());
    // Bold letters take about a third more ink than the regular ones, at every scale; the
    // toolkit's own emboldening of a face without bold falls to a sixth at 2x.
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        // The factor 1.25 lies between the gain of a true bold face, about 1.33, and that of
        // emboldening at 2x, about 1.17.
        EXPECT_GT(Ink(*name, ratio), 1.25 * Ink(regular, ratio)) << ratio << "x";
    }
}

TEST(Japanese, ToolkitButtonsAndFontsAreJapanese) {
    QTranslator translator;
    ASSERT_TRUE(LoadJapaneseToolkitTexts(translator));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
              QString::fromUtf8("キャンセル"));
    // Taken out again so that later tests in the process do not get its translations.
    QCoreApplication::removeTranslator(&translator);
    SubstituteJapaneseFonts();
    // QFontInfo tells the family the font resolved to, where QFont::family() would just repeat the
    // one asked for.
    EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(fonts::kMincho))).family(),
              QStringLiteral("IPAMincho"));
}

}  // namespace
}  // namespace kelvadro::test
