// The entry picker: typing filters the list, and the pick is the index in the full list.
#include "qt_app.h"
#include "ui/itempicker.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace qm {
namespace {

// Filler entries 0 to 2999 put "Fern (3D)" at index 3000 and "fern" at 3001. Typing "FERN" keeps
// both, so matching ignores case, and the choice is the first shown entry counted in the full
// list.
TEST(ItemPicker, TypingFiltersTheListAndThePickIndexesTheFullList) {
    testing::qtApp();
    QStringList names;
    for (int k = 0; k < 3000; ++k)
        names << QStringLiteral("entry%1").arg(k);
    names << QStringLiteral("Fern (3D)") << QStringLiteral("fern");
    ItemPicker picker(nullptr, QStringLiteral("Fractal to import:"), names);
    EXPECT_EQ(picker.chosenIndex(), 0);
    QTest::keyClicks(picker.filter(), QStringLiteral("FERN"));
    EXPECT_EQ(picker.shownItems(), (QStringList{"Fern (3D)", "fern"}));
    EXPECT_EQ(picker.chosenIndex(), 3000);
    // "FERNx" matches nothing, so there is no choice.
    QTest::keyClicks(picker.filter(), QStringLiteral("x"));
    EXPECT_TRUE(picker.shownItems().isEmpty());
    EXPECT_EQ(picker.chosenIndex(), std::nullopt);
}

// A non-empty reason is shown after the name with a dash. The null one leaves "flat" bare.
TEST(ItemPicker, EntriesThatCannotBeDrawnSayWhyBeforeOneIsChosen) {
    testing::qtApp();
    ItemPicker picker(nullptr, QStringLiteral("Fractal to import:"), {"flat", "tilted"},
                      {QString(), QStringLiteral("3D camera (cam_pitch)")});
    EXPECT_EQ(picker.shownItems(),
              (QStringList{"flat", QStringLiteral("tilted \u2014 3D camera (cam_pitch)")}));
    QTest::keyClicks(picker.filter(), QStringLiteral("3D"));
    // Typing "3D" leaves only "tilted", and it stays chosen.
    EXPECT_EQ(picker.chosenIndex(), 1) << "still chosen, for the window to say why in full";
}

} // namespace
} // namespace qm
