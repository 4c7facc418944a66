// Fractint's own IFS files (tests/data/ifs, origins in its README), as the window opens them.
#include "document/document.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Builds the path of a sample file inside the folder that QM_IFS_SAMPLES_DIR names.
std::string sample(const char* name) {
    return std::string(QM_IFS_SAMPLES_DIR) + "/" + name;
}

// A file of bare rows opens as exactly one entry, named after the file without its extension. Its
// sketch has three points and one weight for each map.
TEST(IfsSamples, FractintsBareRowFilesAreOneEntryNamedAfterTheFile) {
    const struct {
        const char* file;
        const char* name;
        std::size_t maps;
    } cases[] = {{"fern.ifs", "fern", 4}, {"triangle.ifs", "triangle", 3}, {"binary.ifs", "binary", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto opened = openFile(sample(c.file));
        ASSERT_TRUE(opened.ok()) << opened.error().sentence();
        EXPECT_EQ(opened.value()->entryNames(), std::vector<std::string>{c.name});
        // Entry 0 is the only one, so its sketch stands for the whole file.
        const auto sketch = opened.value()->sketch(0);
        ASSERT_TRUE(sketch.ok()) << sketch.error().sentence();
        EXPECT_EQ(sketch.value().points.size(), 3 * c.maps);
        EXPECT_EQ(sketch.value().weights.size(), c.maps);
    }
}

// big.ifs lists 13 named entries, and every one must open.
TEST(IfsSamples, FractintsNamedEntriesAllOpen) {
    const auto opened = openFile(sample("big.ifs"));
    ASSERT_TRUE(opened.ok()) << opened.error().sentence();
    const std::vector<std::string> names = opened.value()->entryNames();
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names.front(), "binaryFIfile");
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // Each entry must report no problem and also yield a sketch.
        EXPECT_FALSE(opened.value()->entryProblem(i));
        EXPECT_TRUE(opened.value()->sketch(i).ok());
    }
}

} // namespace
} // namespace qm
