#pragma once
// The one QApplication a widget test needs, made on first use (the offscreen platform, set by ctest).

#include <QApplication>

namespace qm::testing {

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "quillmere-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = QApplication::instance()
                                   ? qobject_cast<QApplication*>(QApplication::instance())
                                   : new QApplication(argc, argv);
    return *app;
}

} // namespace qm::testing
