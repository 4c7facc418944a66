#pragma once
// The file dialogs and message boxes of the window, as thin wrappers over Qt's. Tests answer the
// dialogs and collect the messages through the hooks below instead of a user.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QSettings>

class QWidget;

namespace qm {

inline constexpr char kAppTitle[] = "Quillmere"; // the caption of every message box

// The program's settings in the user's settings file (INI format): the window's zoom, the dialogs'
// folders. Returned as a fresh object each time; Qt keeps the file itself in step.
QSettings userSettings();

class FileDialog {
  public:
    enum class Kind { Open, Save };
    FileDialog(Kind kind, QString filter, bool overwritePrompt);

    // Shows the dialog at startPath(); true, with FileName set to the chosen file's full path, when the
    // user chose one. Cancelling leaves FileName as it was. With AddsExtension, a save dialog adds the
    // chosen type's extension to a name chosen without any, before the overwrite question. The chosen
    // file's folder is remembered under SettingsKey.
    bool Execute(QWidget* parent);

    Kind kind;
    QString Filter; // Qt's filter syntax; empty for none
    bool OverwritePrompt;
    QString FileName;
    QString Title;          // the dialog's caption; empty: the system's own
    QString SettingsKey;    // names the dialog in the settings where its folder is remembered; empty: none
    QString ProposedName;   // the file name a save dialog offers; empty: FileName's
    QString SelectedFilter; // the type chosen last; empty: the filter's first
    bool AddsExtension = false; // a save dialog's name without an extension gets the chosen type's

    // The remembered folder (else FileName's) with ProposedName (else FileName's name) in it.
    QString startPath() const;
    // ".ext" of the chosen type (its first pattern, in lower case); empty when it names none.
    QString typeExtension() const;
    static QString extensionOf(const QString& nameFilter);

    // A test's stand-in for the user: returns the chosen path, or nothing to cancel. It may choose a
    // type by setting SelectedFilter.
    using Answer = std::function<std::optional<QString>(FileDialog&)>;
    static void setTestAnswer(Answer answer);
};

// A list to pick one item from; the index picked, or nothing when the user cancels.
std::optional<int> ChooseItem(QWidget* parent, const QString& label, const QStringList& items);
// A test's stand-in for the user's pick.
void setTestChoice(std::function<std::optional<int>(const QStringList&)> choose);

// The colour chooser, opened on `initial` (0xRRGGBB); the colour chosen, or nothing when the user
// cancels.
std::optional<std::uint32_t> ChooseColour(QWidget* parent, const QString& title, std::uint32_t initial);
// A test's stand-in for the user's choice; it is given the initial colour.
void setTestColour(std::function<std::optional<std::uint32_t>(std::uint32_t initial)> choose);

enum class MessageKind { Plain, Error };
// The plain box (no icon, one OK button) and the error box, both modal and captioned kAppTitle.
void ShowMessage(QWidget* parent, const QString& text);
void ShowError(QWidget* parent, const QString& text);
// A test's collector of the messages that would have been shown.
void setTestMessageSink(std::function<void(MessageKind, const QString&)> sink);

// The buttons of a question box.
enum class Reply {
    Yes,
    No,
    Save,
    Discard,
    Cancel,
    SaveTrianglesOnly, // "Save triangles only"
    ExportFlame,       // "Export as flame…"
};
// A modal question captioned kAppTitle with one button per reply, the first the default; closing the
// box or pressing Escape gives the last. Returns the reply chosen.
Reply Ask(QWidget* parent, const QString& text, const std::vector<Reply>& replies);
// A test's stand-in for the user's reply.
void setTestReply(std::function<Reply(const QString& text, const std::vector<Reply>& replies)> reply);

// True while any of the dialogs and boxes above is open (or a test's stand-in for one is answering):
// the window's idle work waits until it is closed.
bool ModalOpen();

} // namespace qm
