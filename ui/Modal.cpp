#include "Modal.h"

#include <QDialog>
#include <QFont>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>

#include "Fonts.h"
#include "Texts.h"

namespace kelvadro {

QString DisplayText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void QtModal::Message(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(texts::kBoxCaption), DisplayText(text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

void QtModal::Table(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(texts::kBoxCaption), DisplayText(text),
                    QMessageBox::Ok, parent_);
    // A fixed-pitch Japanese face: a full-width character takes two places, a digit or a space one.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setFont(QFont(QString::fromUtf8(fonts::kTable)));
    }
    box.exec();
}

std::optional<std::string> QtModal::AskName(const std::string& prompt,
                                            const std::string& defaultName) {
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(QString::fromUtf8(texts::kBoxCaption));
    dialog.setLabelText(DisplayText(prompt));
    dialog.setTextValue(QString::fromStdString(defaultName));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue().toStdString();
}

void QtModal::RunDialog(QDialog& dialog) { dialog.exec(); }

void QtModal::Popup(QMenu& menu, QPoint at) { menu.exec(at); }

}  // namespace kelvadro
