#pragma once
// A fresh main window for each test, with its message boxes collected instead of shown and its dialogs
// answered by the test.

#include "app/testaccess.h"
#include "qt_app.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace qm::testing {

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() {
        qtApp();
        qputenv("XDG_STATE_HOME", stateHome.path().toUtf8()); // recovery files of this test only
        // Settings of this test only: the zoom the keys remember.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, stateHome.path() + "/config");
        setTestMessageSink([this](MessageKind kind, const QString& text) {
            messages.push_back({kind, text});
        });
        form = std::make_unique<TForm1>();
    }
    ~WindowTest() override {
        setTestMessageSink({});
        FileDialog::setTestAnswer({});
        setTestChoice({});
        setTestReply({});
        setTestColour({});
    }

    // The window's insides, through its test interface.
    TForm1::TestAccess inside() const { return {*form}; }
    Editor& editor() const { return inside().editor(); }

    // The folder where this test's window keeps its recovery sketch.
    QString recoveryFolder() const { return stateHome.path() + "/quillmere/recovery"; }

    QTemporaryDir stateHome;
    std::vector<std::pair<MessageKind, QString>> messages;
    std::unique_ptr<TForm1> form;
};

} // namespace qm::testing
