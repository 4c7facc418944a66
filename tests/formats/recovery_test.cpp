// The crash-recovery file: written and removed by its process, offered once after that process died,
// never while it runs.
#include "formats/recoveryfile.h"
#include "fsfixture.h"
#include "printers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>

namespace qm {
namespace {

using testing::readFile;
namespace fs = std::filesystem;

const std::vector<Point> kSketch = {{1, 2}, {3, 4}, {5, 6}};

class Recovery : public testing::ScratchFolder {
  protected:
    std::string folder() const { return path("state/quillmere"); }

    // A process that writes kSketch as its recovery file, tells us, then waits to be killed.
    pid_t startWriter() {
        int ready[2];
        if (::pipe(ready) != 0) return -1;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            RecoveryFile file(folder());
            const char ok = file.write(kSketch).ok() ? 1 : 0;
            if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char ok = 0;
        const bool told = child > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
        return told ? child : -1;
    }
    static void kill(pid_t child) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
};

TEST_F(Recovery, WrittenOnDemandAndRemovedOnANormalEnd) {
    std::string sketch;
    {
        RecoveryFile file(folder());
        EXPECT_FALSE(fs::exists(folder())); // nothing made before the first write
        ASSERT_TRUE(file.write(kSketch).ok());
        sketch = file.sketchPath();
        EXPECT_EQ(fs::path(sketch).parent_path(), fs::path(folder()));
        EXPECT_EQ(readFile(sketch), formatParams(kSketch));
        file.clear();
        EXPECT_FALSE(fs::exists(sketch));
        ASSERT_TRUE(file.write(kSketch).ok());
        EXPECT_EQ(file.sketchPath(), sketch);
    }
    EXPECT_TRUE(fs::is_empty(folder()));
}

TEST_F(Recovery, OfferedOnlyOnceItsProcessIsGoneAndOnlyOnce) {
    const pid_t writer = startWriter();
    ASSERT_GT(writer, 0);
    RecoveryFile first(folder());
    EXPECT_EQ(first.claimAbandoned(), std::nullopt) << "the writer is still running";
    kill(writer);

    const auto claimed = first.claimAbandoned();
    ASSERT_TRUE(claimed);
    EXPECT_NE(claimed->find(std::to_string(writer)), std::string::npos);
    const auto read = loadParams(*claimed);
    ASSERT_TRUE(read.ok() && read.value());
    EXPECT_EQ(*read.value(), kSketch);

    RecoveryFile second(folder()); // another window starting meanwhile
    EXPECT_EQ(second.claimAbandoned(), std::nullopt) << "claimed by the first";
    first.discardClaimed();
    EXPECT_EQ(second.claimAbandoned(), std::nullopt) << "offered once";
    EXPECT_TRUE(fs::is_empty(folder()));
}

TEST_F(Recovery, WindowsRunningAtOnceNeverShareAFile) {
    RecoveryFile a(folder()), b(folder());
    ASSERT_TRUE(a.write(kSketch).ok());
    ASSERT_TRUE(b.write(std::vector<Point>{{7, 8}, {9, 10}, {11, 12}}).ok());
    EXPECT_NE(a.sketchPath(), b.sketchPath());
    EXPECT_EQ(readFile(a.sketchPath()), formatParams(kSketch));
    EXPECT_EQ(a.claimAbandoned(), std::nullopt);
    EXPECT_EQ(b.claimAbandoned(), std::nullopt);
}

// A process number is reused in time: a sketch left under this process's own number is not overwritten
// by it, and is still offered.
TEST_F(Recovery, SketchLeftUnderThisProcessNumberIsKept) {
    fs::create_directories(folder());
    const std::string stale = folder() + "/sketch-" + std::to_string(::getpid()) + ".txt";
    testing::writeFile(stale, formatParams(kSketch));
    RecoveryFile file(folder());
    ASSERT_TRUE(file.write(std::vector<Point>{{0, 0}, {1, 1}, {2, 2}}).ok());
    EXPECT_NE(file.sketchPath(), stale);
    EXPECT_EQ(file.claimAbandoned(), stale);
    EXPECT_EQ(readFile(stale), formatParams(kSketch));
}

} // namespace
} // namespace qm
