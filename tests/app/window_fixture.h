#pragma once
// A fresh main window for each test, with its message boxes collected instead of shown and its dialogs
// answered by the test.

#include "app/tform1.h"
#include "qt_app.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace qm::testing {

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() {
        qtApp();
        setTestMessageSink([this](MessageKind kind, const QString& text) {
            messages.push_back({kind, text});
        });
        form = std::make_unique<TForm1>();
    }
    ~WindowTest() override {
        setTestMessageSink({});
        FileDialog::setTestAnswer({});
        setTestChoice({});
    }

    std::vector<std::pair<MessageKind, QString>> messages;
    std::unique_ptr<TForm1> form;
};

} // namespace qm::testing
