/*
 * Checks that SketchMaps, which holds either a flame's xforms or per-triangle styles beside the
 * triangle table, keeps each xform's xaos row and the rows' columns lined up when maps are erased,
 * appended or copied. It then drives an EditSession to check that triangle deletes, adds,
 * duplicates, table replacements and setMaps carry the maps along as single undo steps.
 * threeMapFlame supplies xforms that differ in every field a slip could confuse. The FlameSession
 * fixture loads three triangles with that flame and marks them saved, so modified() reports any
 * later difference from it.
 */
#include "editor/editsession.h"
#include "editor/sketchmaps.h"
#include "printers.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using flame::VariationId;

// Three xforms told apart by their variations and colours, with a full xaos matrix whose entry
// (row r, column c) is r + c/10, so that a misplaced row or column shows.
flame::Flame threeMapFlame() {
    flame::Flame f;
    const VariationId ids[] = {VariationId::Spherical, VariationId::Julian, VariationId::Sinusoidal};
    for (int r = 0; r < 3; ++r) {
        flame::Xform x;
        // Each xform gets a different variation and term weight, so a test can tell which xform
        // landed where by its first variation's id.
        x.variations = {flame::makeTerm(ids[r], 0.5 + r)};
        x.color = 0.25 * r;
        // The weights are 1, 2 and 3; a flame's weights(3) is later expected to return exactly
        // these.
        x.weight = 1 + r;
        for (int c = 0; c < 3; ++c)
            x.xaos.push_back(r + c / 10.0);
        f.xforms.push_back(x);
    }
    // Only xform 1 has a post affine, so the copy test can check that the post comes along with
    // the variations.
    f.xforms[1].post = flame::Affine{0.9, 0, 0.1, 0, 0.9, 0};
    // The final xform and camera scale are set so the erase test can check that removing a map
    // leaves them alone.
    f.finalXform = flame::Xform{};
    f.camera.scale = 80;
    return f;
}

// Turns a brace list into a vector<double>, so EXPECT_EQ can compare it with an xaos row.
std::vector<double> row(std::initializer_list<double> values) {
    return values;
}

// Erasing xform 1 drops row 1 and column 1 of every remaining row: {0, 0.1, 0.2} becomes {0, 0.2}
// and {2, 2.1, 2.2} becomes {2, 2.2}.
TEST(SketchMaps, EraseTakesTheXformAndItsXaosColumn) {
    SketchMaps maps(threeMapFlame());
    maps.eraseMap(1);
    const flame::Flame& f = *maps.flame();
    ASSERT_EQ(f.xforms.size(), 2u);
    EXPECT_EQ(f.xforms[0].variations[0].id, VariationId::Spherical);
    EXPECT_EQ(f.xforms[1].variations[0].id, VariationId::Sinusoidal);
    EXPECT_EQ(f.xforms[0].xaos, row({0, 0.2}));
    EXPECT_EQ(f.xforms[1].xaos, row({2, 2.2}));
    EXPECT_TRUE(f.finalXform);
    EXPECT_EQ(f.camera.scale, 80);
}

// Every old row gains a trailing 1 for the new xform, as row 1 shows, while the new xform's own
// row stays empty.
TEST(SketchMaps, AppendedLinearMapIsReachedAndReachesWithOne) {
    SketchMaps maps(threeMapFlame());
    maps.appendLinear();
    const flame::Flame& f = *maps.flame();
    ASSERT_EQ(f.xforms.size(), 4u);
    const flame::Xform& added = f.xforms[3];
    ASSERT_EQ(added.variations.size(), 1u);
    EXPECT_EQ(added.variations[0].id, VariationId::Linear);
    EXPECT_EQ(added.variations[0].weight, 1);
    EXPECT_EQ(added.weight, 1);
    EXPECT_FALSE(added.post);
    EXPECT_TRUE(added.xaos.empty()); // all 1
    EXPECT_EQ(f.xforms[1].xaos, row({1, 1.1, 1.2, 1}));
}

// The copy's column repeats its original's column in every row, so row 0 gains 0.1. The copy's row
// is row 1 plus that column's own entry, giving {1, 1.1, 1.2, 1.1}.
TEST(SketchMaps, CopyIsReachedAsItsOriginal) {
    SketchMaps maps(threeMapFlame());
    maps.appendCopyOf(1);
    const flame::Flame& f = *maps.flame();
    ASSERT_EQ(f.xforms.size(), 4u);
    EXPECT_EQ(f.xforms[3].variations, f.xforms[1].variations);
    EXPECT_EQ(f.xforms[3].post, f.xforms[1].post);
    EXPECT_EQ(f.xforms[0].xaos, row({0, 0.1, 0.2, 0.1}));
    EXPECT_EQ(f.xforms[3].xaos, row({1, 1.1, 1.2, 1.1}));
}

// Appending pads a short row with 1 before adding the new column. Erasing 3 and then 0 turns row
// 1's {1, 1.1, 1.2, 1} into {1.1, 1.2}, which then sits at index 0.
TEST(SketchMaps, ShortXaosRowsMeanOneForTheRest) {
    flame::Flame f = threeMapFlame();
    f.xforms[0].xaos = {0.5}; // to xform 1 only; xforms 2 and 3 at 1
    SketchMaps maps(f);
    maps.appendLinear();
    EXPECT_EQ(maps.flame()->xforms[0].xaos, row({0.5, 1, 1, 1}));
    maps.eraseMap(3);
    maps.eraseMap(0);
    EXPECT_EQ(maps.flame()->xforms[0].xaos, row({1.1, 1.2}));
}

// Without a flame or styles, map edits store nothing, so the result still equals a default
// SketchMaps.
TEST(SketchMaps, TrianglesAloneHoldNothingAndIgnoreTableChanges) {
    SketchMaps maps;
    maps.appendLinear();
    maps.appendCopyOf(0);
    maps.eraseMap(0);
    EXPECT_FALSE(maps.isFlame());
    EXPECT_FALSE(maps.hasVariations());
    EXPECT_EQ(maps, SketchMaps());
}

// Linear terms with no post are all that triangles can express. A post affine on any xform counts
// as a variation.
TEST(SketchMaps, VariationsAreWhatTrianglesCannotSay) {
    EXPECT_TRUE(SketchMaps(threeMapFlame()).hasVariations());
    flame::Flame linear;
    linear.xforms.resize(2);
    for (flame::Xform& x : linear.xforms)
        x.variations = {flame::makeTerm(VariationId::Linear, 1)};
    EXPECT_FALSE(SketchMaps(linear).hasVariations());
    linear.xforms[1].post = flame::Affine{2, 0, 0, 0, 2, 0};
    EXPECT_TRUE(SketchMaps(linear).hasVariations());
}

// The edit session keeps the maps in step with the triangles through every change and undo step.
class FlameSession : public ::testing::Test {
  protected:
    // The nine points are three triangles whose first six points match the editor's defaults.
    // Marking saved after the replace makes the flame the unmodified state.
    FlameSession() {
        editor.startWithDefaults();
        table = {{138, 316}, {65, 212},  {284, 136}, {54, 230}, {17, 16},
                 {303, 7},   {200, 300}, {150, 250}, {300, 250}};
        session.replace(table, SketchMaps(threeMapFlame()));
        session.markSaved();
    }
    // An xform with no variations is reported as Linear, so the lists compare by first variation
    // id.
    std::vector<VariationId> ids() const {
        std::vector<VariationId> out;
        for (const flame::Xform& x : session.maps().flame()->xforms)
            out.push_back(x.variations.empty() ? VariationId::Linear : x.variations[0].id);
        return out;
    }
    // Hovering over the point selects it; the assert stops the test if another handle at the same
    // place won the hover.
    void select(int point) {
        const Point p = editor.Pts[point];
        session.mouseMove(0, p.x, p.y);
        ASSERT_EQ(editor.SelPt, point);
    }

    Editor editor;
    EditSession session{editor};
    Table table;
};

TEST_F(FlameSession, DeleteByKeyTakesTheMapAlongAndUndoBringsItBack) {
    // Point 5 lies in slots 4 to 6, the second triangle, so the Julian xform goes with it.
    select(5); // the O handle of the second triangle
    session.deleteSelected();
    EXPECT_EQ(editor.NumTri, 2);
    EXPECT_EQ(ids(), (std::vector{VariationId::Spherical, VariationId::Sinusoidal}));
    EXPECT_TRUE(session.modified());
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(editor.livePoints(), table);
    EXPECT_EQ(*session.maps().flame(), threeMapFlame());
    EXPECT_FALSE(session.modified());
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(ids(), (std::vector{VariationId::Spherical, VariationId::Sinusoidal}));
}

TEST_F(FlameSession, RightPressDeletesTheMapOfTheTriangleItHits) {
    // Point 8 lies in slots 7 to 9, the third triangle, so the right press removes the Sinusoidal
    // xform.
    select(8);
    session.mouseDown(MouseButton::Right, ssRight, editor.Pts[8].x, editor.Pts[8].y);
    EXPECT_EQ(editor.NumTri, 2);
    EXPECT_EQ(ids(), (std::vector{VariationId::Spherical, VariationId::Julian}));
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(*session.maps().flame(), threeMapFlame());
}

// Add appends a Linear xform, and duplicating the triangle of point 4 appends a copy of the Julian
// one. Each is its own undo step, so two undos restore the loaded flame.
TEST_F(FlameSession, AddAndDuplicateAppendMapsThatUndoTakesAway) {
    ASSERT_TRUE(session.add());
    select(4);
    ASSERT_TRUE(session.duplicateSelected());
    EXPECT_EQ(editor.NumTri, 5);
    EXPECT_EQ(ids(), (std::vector{VariationId::Spherical, VariationId::Julian, VariationId::Sinusoidal,
                                  VariationId::Linear, VariationId::Julian}));
    ASSERT_TRUE(session.undo());
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(*session.maps().flame(), threeMapFlame());
    EXPECT_FALSE(session.modified());
}

TEST_F(FlameSession, ADragChangesTheTriangleOnlyAndUndoRestoresBoth) {
    select(2);
    // Point 2 sits at (65, 212), where the press lands; the drag moves only that point and leaves
    // the flame as loaded.
    session.mouseDown(MouseButton::Left, ssLeft, 65, 212);
    session.mouseMove(ssLeft, 90, 190);
    session.mouseUp(MouseButton::Left);
    EXPECT_EQ(editor.Pts[2], (Point{90, 190}));
    EXPECT_EQ(*session.maps().flame(), threeMapFlame());
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(editor.livePoints(), table);
    EXPECT_EQ(*session.maps().flame(), threeMapFlame());
}

TEST_F(FlameSession, ATableOfTrianglesAloneDropsTheFlameUntilUndone) {
    // Replacing with the points alone drops the flame, even though the triangles are identical.
    session.replace(table);
    EXPECT_FALSE(session.maps().isFlame());
    EXPECT_TRUE(session.modified()); // the flame's variations are gone: that is a change
    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(session.maps().isFlame());
    EXPECT_FALSE(session.modified());
}

// A sketch of triangles alone: no styles until one is set, then one per triangle, kept in step by the
// same edits that keep a flame's xforms in step.
TEST(SketchMapsStyles, SetOnceThenKeptInStepWithTheTriangles) {
    SketchMaps maps;
    // An empty weights list stands for equal weights.
    EXPECT_TRUE(maps.weights(3).empty()) << "every map equally likely";
    EXPECT_EQ(maps.style(2, 3), defaultStyle(2, 3));
    EXPECT_EQ(defaultStyle(1, 3).color, 0.5);
    maps.setStyle(1, 3, {4, 0.2, 0.1});
    EXPECT_TRUE(maps.hasStyles());
    EXPECT_EQ(maps.weights(3), row({1, 4, 1}));
    EXPECT_EQ(maps.style(2, 3).color, 1.0) << "the others keep the colours they showed";
    // A copied map takes its original's style, so weight 4 appears twice.
    maps.appendCopyOf(1);
    EXPECT_EQ(maps.weights(4), row({1, 4, 1, 4}));
    maps.appendLinear();
    EXPECT_EQ(maps.style(4, 5), MapStyle{});
    // Erasing map 0 shifts the styles down, and the appended default map's weight of 1 ends the
    // list.
    maps.eraseMap(0);
    EXPECT_EQ(maps.weights(4), row({4, 1, 4, 1}));
    // An empty weight list yields the default maps, with no styles held.
    EXPECT_EQ(SketchMaps::ofWeights({0.7, 0.3}).weights(2), row({0.7, 0.3}));
    EXPECT_EQ(SketchMaps::ofWeights({}), SketchMaps()) << "a parameter file's sketch";
}

TEST(SketchMapsStyles, AFlamesStylesAreItsXformsAndExportTakesATrianglesStyles) {
    SketchMaps flameMaps(threeMapFlame());
    // A flame's weights are read from its xforms. Setting a style writes into the xform itself, so
    // no separate styles are held.
    EXPECT_EQ(flameMaps.weights(3), row({1, 2, 3}));
    flameMaps.setStyle(2, 3, {0.5, 0.75, 0.25});
    const flame::Xform& x = flameMaps.flame()->xforms[2];
    EXPECT_EQ((MapStyle{x.weight, x.color, x.colorSpeed}), (MapStyle{0.5, 0.75, 0.25}));
    EXPECT_FALSE(flameMaps.hasStyles());

    SketchMaps triangles;
    triangles.setStyle(0, 2, {3, 0.1, 0.9});
    flame::Flame exported;
    exported.xforms.resize(2);
    // applyStyles writes the held style into xform 0. Xform 1, never set, gets its default colour
    // of 1.0.
    triangles.applyStyles(exported);
    EXPECT_EQ(exported.xforms[0].weight, 3);
    EXPECT_EQ(exported.xforms[0].color, 0.1);
    EXPECT_EQ(exported.xforms[0].colorSpeed, 0.9);
    EXPECT_EQ(exported.xforms[1].color, 1.0);
}

TEST_F(FlameSession, SetMapsIsOneUndoStepAndNothingWhenUnchanged) {
    // setMaps with equal maps returns false and records no step.
    EXPECT_FALSE(session.setMaps(session.maps()));
    const std::size_t steps = session.history().undoSteps();
    SketchMaps changed = session.maps();
    changed.editableFlame().xforms[0].variations.push_back(flame::makeTerm(VariationId::Swirl, 1));
    ASSERT_TRUE(session.setMaps(changed));
    EXPECT_EQ(session.history().undoSteps(), steps + 1);
    EXPECT_EQ(editor.livePoints(), table) << "the triangles stay";
    EXPECT_TRUE(session.modified());
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.maps(), SketchMaps(threeMapFlame()));
    EXPECT_FALSE(session.modified());
}

} // namespace
} // namespace qm
