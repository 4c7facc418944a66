// Keys on the main window: they reach their handlers whichever control has the focus, and Space and
// Enter press the focused control as its own key.
#include "printers.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qm {
namespace {

using Keyboard = testing::KeyWindowTest;

TEST_F(Keyboard, FocusStartsOnTheShowBox) {
    EXPECT_EQ(QApplication::focusWidget(), inside().CheckBox1());
}

TEST_F(Keyboard, ArrowsMoveTheSelectedPointWhateverHasTheFocus) {
    select(17, 16); // point 5
    key(inside().Button1(), Qt::Key_Right);
    EXPECT_EQ(editor().Pts[5], (Point{18, 16}));
    key(inside().CheckBox1(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(editor().Pts[5], (Point{18, 26}));
    for (int k = 0; k < 3; ++k)
        key(inside().Button4(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(editor().Pts[5], (Point{18, 0})); // clamped as a drag is
    key(inside().Button2(), Qt::Key_Left);
    EXPECT_EQ(editor().Pts[5], (Point{17, 0}));
    EXPECT_EQ(editor().NumTri, 2); // the focused Add button was not pressed
}

// Space and Enter go to the focused control as on any desktop: they press a button, and Space ticks the
// focused check box. Each case starts from a fresh window.
TEST_F(Keyboard, SpaceAndEnterPressTheFocusedControl) {
    enum class Effect { None, ShowTicked, LiveTicked, Cleaned, Added, SaveAsked, OpenAsked };
    const struct {
        const char* name;
        const char* control; // by its caption
        Qt::Key key;
        Effect effect;
    } cases[] = {
        {"ShowSpace", "Show", Qt::Key_Space, Effect::ShowTicked},
        {"ShowEnter", "Show", Qt::Key_Return, Effect::None},
        {"CleanSpace", "Clean", Qt::Key_Space, Effect::Cleaned},
        {"CleanEnter", "Clean", Qt::Key_Return, Effect::Cleaned},
        {"AddSpace", "Add", Qt::Key_Space, Effect::Added},
        {"AddKeypadEnter", "Add", Qt::Key_Enter, Effect::Added},
        {"SaveSpace", "Save", Qt::Key_Space, Effect::SaveAsked},
        {"SaveEnter", "Save", Qt::Key_Return, Effect::SaveAsked},
        {"LoadSpace", "Load", Qt::Key_Space, Effect::OpenAsked},
        {"LoadEnter", "Load", Qt::Key_Return, Effect::OpenAsked},
        {"LiveSpace", "Live", Qt::Key_Space, Effect::LiveTicked},
    };
    constexpr Point kDot{160, 60}; // away from every handle
    for (const auto& c : cases) {
        form = std::make_unique<TForm1>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get())) << c.name;
        std::optional<FileDialog::Kind> asked;
        FileDialog::setTestAnswer([&](const FileDialog& d) -> std::optional<QString> {
            asked = d.kind;
            return std::nullopt;
        });
        editor().image().setPixel(kDot.x, kDot.y, kBlack);
        QAbstractButton* control = nullptr;
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
            if (b->text() == c.control) control = b;
        ASSERT_NE(control, nullptr) << c.name;
        key(control, c.key);

        Effect seen = Effect::None;
        if (editor().ShowFract) seen = Effect::ShowTicked;
        if (inside().LiveCheckBox()->isChecked()) seen = Effect::LiveTicked;
        if (editor().image().pixel(kDot.x, kDot.y) != kBlack) seen = Effect::Cleaned;
        if (editor().NumTri == 3) seen = Effect::Added;
        if (asked) seen = *asked == FileDialog::Kind::Save ? Effect::SaveAsked : Effect::OpenAsked;
        EXPECT_EQ(seen, c.effect) << c.name;
        EXPECT_EQ(inside().CheckBox1()->isChecked(), editor().ShowFract) << c.name;
    }
}

TEST_F(Keyboard, DeleteRemovesTheSelectedTriangleAndUndoBringsItBack) {
    select(303, 7);
    const auto before = editor().livePoints();
    key(inside().CheckBox1(), Qt::Key_Delete);
    EXPECT_EQ(editor().NumTri, 1);
    key(inside().CheckBox1(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor().livePoints(), before);
    key(inside().CheckBox1(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor().NumTri, 1);
    key(inside().CheckBox1(), Qt::Key_Z, Qt::ControlModifier);
    key(inside().CheckBox1(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor().NumTri, 1);
}

TEST_F(Keyboard, F1ShowsTheHelpBox) {
    key(inside().CheckBox1(), Qt::Key_F1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].second.contains("Ctrl+Z"));
    EXPECT_TRUE(messages[0].second.contains("probabilities"));
    EXPECT_TRUE(messages[0].second.contains("Live"));
    EXPECT_TRUE(messages[0].second.contains("Space, Enter"));
}

TEST_F(Keyboard, CtrlSAndCtrlOOpenTheirDialogs) {
    std::vector<FileDialog::Kind> asked;
    FileDialog::setTestAnswer([&](const FileDialog& d) -> std::optional<QString> {
        asked.push_back(d.kind);
        return std::nullopt; // cancel
    });
    key(inside().Button2(), Qt::Key_S, Qt::ControlModifier);
    key(inside().Button2(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(asked, (std::vector{FileDialog::Kind::Save, FileDialog::Kind::Open}));
    EXPECT_EQ(editor().NumTri, 2);
}

} // namespace
} // namespace qm
