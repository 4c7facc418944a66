#include "ui/dialogs.h"

#include "ui/itempicker.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace qm {
namespace {

// Hooks live in function-local statics, so they exist on first use; an empty std::function means
// the real dialog runs.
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

std::function<std::optional<std::uint32_t>(std::uint32_t)>& testColour() {
    static std::function<std::optional<std::uint32_t>(std::uint32_t)> choose;
    return choose;
}

std::function<Reply(const QString&, const std::vector<Reply>&)>& testReply() {
    static std::function<Reply(const QString&, const std::vector<Reply>&)> reply;
    return reply;
}

int openModals = 0; // dialogs and boxes running now, nested ones included

// Counts one open dialog or box for as long as it lives.
class ModalScope {
  public:
    ModalScope() { ++openModals; }
    ~ModalScope() { --openModals; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

void showBox(QWidget* parent, MessageKind kind, const QString& text) {
    const ModalScope open;
    // With a sink set, the message goes to it and no box is shown, though the scope still counts
    // it as open.
    if (messageSink()) return messageSink()(kind, text);
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon, kAppTitle, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

QSettings userSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quillmere"),
                     QStringLiteral("quillmere"));
}

FileDialog::FileDialog(Kind k, QString filter, bool overwritePrompt)
    : kind(k), Filter(std::move(filter)), OverwritePrompt(overwritePrompt) {}

// Takes the first "*.ext" pattern: "Pictures (*.PNG *.bmp)" gives ".png", and "All files (*)"
// gives an empty string.
QString FileDialog::extensionOf(const QString& nameFilter) {
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch m = firstPattern.match(nameFilter);
    return m.hasMatch() ? "." + m.captured(1).toLower() : QString();
}

QString FileDialog::typeExtension() const {
    // With no chosen type, the first entry of a ";;"-separated filter counts: "PNG (*.png);;BMP
    // (*.bmp)" gives ".png".
    return extensionOf(SelectedFilter.isEmpty() ? Filter.section(QStringLiteral(";;"), 0, 0)
                                                : SelectedFilter);
}

QString FileDialog::startPath() const {
    const QFileInfo last(FileName);
    // The stored folder wins; FileName's folder is used only when none is stored. Folder "/pics"
    // with ProposedName "a.png" gives "/pics/a.png"; with no folder only the name comes back,
    // possibly empty.
    QString folder = SettingsKey.isEmpty()
                         ? QString()
                         : userSettings().value(QStringLiteral("folders/") + SettingsKey).toString();
    if (folder.isEmpty() && !FileName.isEmpty()) folder = last.absolutePath();
    const QString name = kind == Kind::Save && !ProposedName.isEmpty() ? ProposedName : last.fileName();
    if (folder.isEmpty()) return name;
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

bool FileDialog::Execute(QWidget* parent) {
    const ModalScope open;
    std::optional<QString> chosen;
    if (testAnswer()) {
        chosen = testAnswer()(*this);
    } else {
        QFileDialog dialog(parent, Title, QString(), Filter);
        dialog.setAcceptMode(kind == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile); // the open dialog does not insist on an existing file
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !OverwritePrompt);
        if (!SelectedFilter.isEmpty()) dialog.selectNameFilter(SelectedFilter);
        // The dialog adds the chosen type's extension itself, so that it asks before replacing that file.
        if (kind == Kind::Save && AddsExtension) {
            // mid(1) drops the leading dot, since the default suffix is given without it; the
            // connection keeps the suffix in step when the user switches type.
            dialog.setDefaultSuffix(typeExtension().mid(1));
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& type) {
                dialog.setDefaultSuffix(extensionOf(type).mid(1));
            });
        }
        const QString start = startPath();
        const QFileInfo startInfo(start);
        // A folder opens as it is; a file path opens its folder with that file preselected.
        if (startInfo.isDir()) {
            dialog.setDirectory(start);
        } else if (!start.isEmpty()) {
            dialog.setDirectory(startInfo.absolutePath());
            dialog.selectFile(startInfo.fileName());
        }
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            chosen = dialog.selectedFiles().constFirst();
            SelectedFilter = dialog.selectedNameFilter();
        }
    }
    // Cancelling, or an empty answer, returns before FileName or the remembered folder is touched.
    if (!chosen || chosen->isEmpty()) return false;
    // Repeated here so that a test's answer, which never passes through QFileDialog, gets the
    // extension too: "pic" under a PNG filter becomes "pic.png", while "a.b" already has a suffix
    // and stays as it is.
    if (kind == Kind::Save && AddsExtension && QFileInfo(*chosen).suffix().isEmpty())
        *chosen += typeExtension();
    FileName = *chosen;
    // The chosen file's folder is stored, so the next startPath of any dialog with the same key
    // opens there.
    if (!SettingsKey.isEmpty())
        userSettings().setValue(QStringLiteral("folders/") + SettingsKey, QFileInfo(FileName).absolutePath());
    return true;
}

void FileDialog::setTestAnswer(Answer answer) {
    testAnswer() = std::move(answer);
}

std::optional<int> ChooseItem(QWidget* parent, const QString& label, const QStringList& items) {
    const ModalScope open;
    if (testChoice()) return testChoice()(items);
    ItemPicker picker(parent, label, items);
    picker.setWindowTitle(kAppTitle);
    if (picker.exec() != QDialog::Accepted) return std::nullopt;
    return picker.chosenIndex();
}

void setTestChoice(std::function<std::optional<int>(const QStringList&)> choose) {
    testChoice() = std::move(choose);
}

std::optional<std::uint32_t> ChooseColour(QWidget* parent, const QString& title, std::uint32_t initial) {
    const ModalScope open;
    if (testColour()) return testColour()(initial);
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(QRgb(initial)), parent, title);
    // An invalid colour is what the chooser returns when the user cancels.
    if (!chosen.isValid()) return std::nullopt;
    // The mask drops the alpha byte, so the result is 0xRRGGBB like `initial`.
    return std::uint32_t(chosen.rgb() & 0xFFFFFF);
}

void setTestColour(std::function<std::optional<std::uint32_t>(std::uint32_t)> choose) {
    testColour() = std::move(choose);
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

Reply Ask(QWidget* parent, const QString& text, const std::vector<Reply>& replies) {
    const ModalScope open;
    if (testReply()) return testReply()(text, replies);
    // SaveTrianglesOnly shares Save's standard button, and ExportFlame borrows Apply's; the loop
    // below gives both their own captions.
    const auto buttonOf = [](Reply r) {
        switch (r) {
        case Reply::Yes:
            return QMessageBox::Yes;
        case Reply::No:
            return QMessageBox::No;
        case Reply::Save:
            return QMessageBox::Save;
        case Reply::Discard:
            return QMessageBox::Discard;
        case Reply::SaveTrianglesOnly:
            return QMessageBox::Save;
        case Reply::ExportFlame:
            return QMessageBox::Apply;
        case Reply::Cancel:
            break;
        }
        return QMessageBox::Cancel;
    };
    QMessageBox box(QMessageBox::Question, kAppTitle, text, QMessageBox::NoButton, parent);
    for (Reply r : replies) {
        QPushButton* button = box.addButton(buttonOf(r));
        if (r == Reply::SaveTrianglesOnly) button->setText(QStringLiteral("Save triangles only"));
        if (r == Reply::ExportFlame) button->setText(QStringLiteral("Export as flame…"));
    }
    // replies must hold at least one entry, since front() and back() are read; the first becomes
    // the default and the last the Escape answer.
    box.setDefaultButton(buttonOf(replies.front()));
    box.setEscapeButton(buttonOf(replies.back()));
    box.exec();
    // The clicked button is matched back to the first reply mapped to it; when none matches, the
    // last reply is returned.
    for (Reply r : replies)
        if (box.clickedButton() == box.button(buttonOf(r))) return r;
    return replies.back();
}

void setTestReply(std::function<Reply(const QString& text, const std::vector<Reply>& replies)> reply) {
    testReply() = std::move(reply);
}

bool ModalOpen() {
    // A count rather than a flag, so a box opened from inside another keeps this true until the
    // outer one closes as well.
    return openModals > 0;
}

} // namespace qm
