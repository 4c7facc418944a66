#pragma once
// The one QApplication a widget test needs, made on first use (the offscreen platform, set by ctest),
// with the user's state folder moved to a temporary one.

#include <QApplication>
#include <QTemporaryDir>

namespace qm::testing {

inline QApplication& qtApp() {
    // A private state folder, so that no window of a test reads or writes the user's recovery files.
    static QTemporaryDir stateHome;
    if (qEnvironmentVariable("XDG_STATE_HOME") != stateHome.path())
        qputenv("XDG_STATE_HOME", stateHome.path().toUtf8());
    static int argc = 1;
    static char name[] = "quillmere-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = QApplication::instance()
                                   ? qobject_cast<QApplication*>(QApplication::instance())
                                   : new QApplication(argc, argv);
    return *app;
}

} // namespace qm::testing
