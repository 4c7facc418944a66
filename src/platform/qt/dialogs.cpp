/*
 * Shows file, item and message dialogs through Qt. Each has a test hook, a function held in a
 * function-local static: when one is set it answers in place of the dialog, and nothing is shown.
 * FileDialog::Execute stores a chosen path in FileName, ChooseItem returns the picked index, and
 * ShowMessage and ShowError both pass through showBox.
 */
#include "platform/qt/dialogs.h"

#include "platform/qt/itempicker.h"

#include <QFileDialog>
#include <QMessageBox>

namespace qm {
namespace {

// Created on first call and empty until setTestAnswer fills it; while it is empty, Execute shows a
// real dialog.
FileDialog::Answer& testAnswer() {
    static FileDialog::Answer answer;
    return answer;
}

std::function<void(MessageKind, const QString&)>& messageSink() {
    static std::function<void(MessageKind, const QString&)> sink;
    return sink;
}

std::function<std::optional<int>(const QStringList&)>& testChoice() {
    static std::function<std::optional<int>(const QStringList&)> choose;
    return choose;
}

void showBox(QWidget* parent, MessageKind kind, const QString& text) {
    // A set sink receives the kind and the text in place of the box, so no window opens.
    if (messageSink()) return messageSink()(kind, text);
    // Only Error gets the critical icon; a plain message has none.
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon, kAppTitle, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

FileDialog::FileDialog(Kind k, QString filter, bool overwritePrompt)
    : kind(k), Filter(std::move(filter)), OverwritePrompt(overwritePrompt) {}

bool FileDialog::Execute(QWidget* parent) {
    std::optional<QString> chosen;
    if (testAnswer()) {
        chosen = testAnswer()(*this);
    } else {
        QFileDialog dialog(parent, Title, FileName, Filter);
        dialog.setAcceptMode(kind == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile); // the open dialog does not insist on an existing file
        // The overwrite question is asked only when OverwritePrompt is true.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !OverwritePrompt);
        if (!FileName.isEmpty()) dialog.selectFile(FileName);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    // A cancelled dialog or an empty answer returns false and leaves FileName as it was.
    if (!chosen || chosen->isEmpty()) return false;
    FileName = *chosen;
    return true;
}

void FileDialog::setTestAnswer(Answer answer) {
    testAnswer() = std::move(answer);
}

std::optional<int> ChooseItem(QWidget* parent, const QString& label, const QStringList& items) {
    if (testChoice()) return testChoice()(items);
    ItemPicker picker(parent, label, items);
    picker.setWindowTitle(kAppTitle);
    // Closing or cancelling the picker gives no index at all, which differs from a choice of 0.
    if (picker.exec() != QDialog::Accepted) return std::nullopt;
    return picker.chosenIndex();
}

void setTestChoice(std::function<std::optional<int>(const QStringList&)> choose) {
    testChoice() = std::move(choose);
}

void ShowMessage(QWidget* parent, const QString& text) {
    showBox(parent, MessageKind::Plain, text);
}
void ShowError(QWidget* parent, const QString& text) {
    showBox(parent, MessageKind::Error, text);
}
void setTestMessageSink(std::function<void(MessageKind, const QString&)> sink) {
    messageSink() = std::move(sink);
}

} // namespace qm
