// Saving and loading parameter files on disk: round trips, the safe save, and every failure with the
// message the user sees.
#include "formats/paramfile.h"
#include "fsfixture.h"
#include "outcome.h"
#include "printers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>

namespace qm {
namespace {

using testing::LoadOutcome;
using Status = LoadOutcome::Status;
using testing::readFile;
using testing::writeFile;
namespace fs = std::filesystem;

const std::vector<Point> kDefaults = {{138, 316}, {65, 212}, {284, 136}, {54, 230}, {17, 16}, {303, 7}};
const std::string kDefaultText =
    "Fractal params:\r\n138 316\r\n65 212\r\n284 136\r\n54 230\r\n17 16\r\n303 7\r\n";
const std::string kOldText = "Fractal params:\r\n1 1\r\n2 2\r\n3 3\r\n"; // a file the user had before

std::string pointsText(int n) {
    std::string text = "Fractal params:\r\n";
    for (int i = 1; i <= n; ++i)
        text += std::to_string(i) + " " + std::to_string(-i) + "\r\n";
    return text;
}

std::string saveMessage(const std::string& path, std::span<const Point> points) {
    const auto saved = saveParams(path, points);
    if (saved.ok()) return "saved";
    std::string message = saved.error().sentence();
    message.pop_back(); // the full stop
    return message;
}

std::string loadMessage(const std::string& path) {
    const LoadOutcome out = LoadOutcome(loadParams(path));
    return out.status == Status::IoFailed ? out.message : "no error";
}

ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class ParamFile : public testing::ScratchFolder {};

TEST_F(ParamFile, SavedTablesLoadBack) {
    const std::vector<Point> tables[] = {{}, kDefaults, {{-2147483647 - 1, 2147483647}, {0, -1}, {7, -7}}};
    for (const auto& table : tables) {
        const std::string file = path("round.txt");
        ASSERT_TRUE(saveParams(file, table).ok());
        const LoadOutcome back = LoadOutcome(loadParams(file));
        ASSERT_EQ(back.status, Status::Loaded);
        EXPECT_EQ(back.points, table);
    }
    EXPECT_EQ(names(), std::vector<std::string>{"round.txt"}); // no temporary file left behind
}

TEST_F(ParamFile, SaveWritesExactlyTheText) {
    ASSERT_TRUE(saveParams(path("p.txt"), kDefaults).ok());
    EXPECT_EQ(readFile(path("p.txt")), kDefaultText);
    writeFile(path("p.txt"), kOldText + std::string(1000, 'x')); // a longer old file is replaced whole
    ASSERT_TRUE(saveParams(path("p.txt"), kDefaults).ok());
    EXPECT_EQ(readFile(path("p.txt")), kDefaultText);
}

TEST_F(ParamFile, EmptyFileChangesNothing) {
    writeFile(path("empty.txt"), "");
    EXPECT_EQ(LoadOutcome(loadParams(path("empty.txt"))).status, Status::Unchanged);
}

// Numbers and line ends that straddle the reader's 64 KiB chunks are read whole: a long first line
// moves the points across the boundary byte by byte.
TEST_F(ParamFile, FileReadsLikeTheSameBytesInMemory) {
    for (std::size_t header = 65520; header <= 65540; ++header) {
        const std::string text = std::string(header, 'h') + "\r\n-2147483648 $1F\r\n12 34\r\n\t5\r\n6\r\n";
        writeFile(path("long.txt"), text);
        const LoadOutcome fromFile = LoadOutcome(loadParams(path("long.txt")));
        ASSERT_EQ(fromFile.status, Status::Loaded) << header;
        EXPECT_EQ(fromFile.points, (std::vector<Point>{{-2147483647 - 1, 31}, {12, 34}, {5, 6}})) << header;
    }
}

TEST_F(ParamFile, TooManyPointsStopsAtTheFirstPastTheRoom) {
    writeFile(path("big.txt"), pointsText(kMaxPoints + 3));
    const LoadOutcome out = LoadOutcome(loadParams(path("big.txt")));
    EXPECT_EQ(out.status, Status::BadCount);
    EXPECT_EQ(out.count, kMaxPoints + 1);
}

// The reader streams: a source that goes on past the 3001st point is not read to its end. Here the
// source is a pipe whose writer never closes, so reading to the end would never return.
TEST_F(ParamFile, ReadingStopsWithoutWaitingForTheEnd) {
    const std::string fifo = path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC); // keeps the pipe open
    ASSERT_GE(writer, 0);
    const std::string text = pointsText(kMaxPoints + 5);
    ASSERT_EQ(::write(writer, text.data(), text.size()), ssize_t(text.size()));

    auto load = std::async(std::launch::async, [&] { return loadParams(fifo); });
    const bool returned = load.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    ::close(writer); // lets a reader that waited for the end go
    const LoadOutcome out(load.get());
    EXPECT_TRUE(returned) << "the reader waited for the end of the pipe";
    EXPECT_EQ(out.status, Status::BadCount);
    EXPECT_EQ(out.count, kMaxPoints + 1);
}

// A device that never ends is cut off instead of keeping the window busy for good.
TEST_F(ParamFile, EndlessDeviceIsCutOff) {
    EXPECT_EQ(loadMessage("/dev/zero"), "I/O error 27");
}

struct PathCase {
    const char* name;
    std::function<std::string(const testing::ScratchFolder&)> prepare; // returns the path to use
    const char* message;
};

std::string plainFileThenInside(const testing::ScratchFolder& f) {
    writeFile(f.path("plain"), "x");
    return f.path("plain/params.txt");
}

TEST_F(ParamFile, LoadFailuresGiveTheirMessages) {
    const PathCase cases[] = {
        {"MissingFile", [](auto& f) { return f.path("absent.txt"); }, "File not found"},
        {"MissingFolder", [](auto& f) { return f.path("absent/params.txt"); }, "Invalid filename"},
        {"FileUsedAsFolder", plainFileThenInside, "Invalid filename"},
        {"Folder", [](auto& f) { return f.dir.string(); }, "I/O error 21"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loadMessage(c.prepare(*this)), c.message) << c.name;
}

TEST_F(ParamFile, SaveFailuresGiveTheirMessages) {
    const PathCase cases[] = {
        {"MissingFolder", [](auto& f) { return f.path("absent/params.txt"); }, "Invalid filename"},
        {"FileUsedAsFolder", plainFileThenInside, "Invalid filename"},
        {"Folder", [](auto& f) { return f.dir.string(); }, "I/O error 21"},
        {"FullDisk", [](auto&) { return std::string("/dev/full"); }, "I/O error 28"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(saveMessage(c.prepare(*this), kDefaults), c.message) << c.name;
}

TEST_F(ParamFile, UnreadableFileIsAccessDenied) {
    writeFile(path("secret.txt"), kDefaultText);
    ASSERT_EQ(::chmod(path("secret.txt").c_str(), 0), 0);
    testing::WithoutFileOverrides bound;
    if (!bound.ok()) GTEST_SKIP() << "cannot give up root's power to read any file";
    EXPECT_EQ(loadMessage(path("secret.txt")), "File access denied");
}

TEST_F(ParamFile, TooManyOpenFilesOnLoad) {
    writeFile(path("p.txt"), kDefaultText);
    testing::LoweredLimit limit(RLIMIT_NOFILE, testing::lowestFreeDescriptor());
    ASSERT_TRUE(limit.ok());
    EXPECT_EQ(loadMessage(path("p.txt")), "Too many open files");
}

// Regression: a save that failed half-way left a truncated file where the user's good file was.
// The write runs into the file-size limit here, which binds root as well.
TEST_F(ParamFile, FailedWriteLeavesTheOldFileIntact) {
    writeFile(path("params.txt"), kOldText);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG
    {
        testing::LoweredLimit limit(RLIMIT_FSIZE, 20);
        ASSERT_TRUE(limit.ok());
        EXPECT_EQ(saveMessage(path("params.txt"), kDefaults), "I/O error 27");
    }
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(readFile(path("params.txt")), kOldText);
    EXPECT_EQ(names(), std::vector<std::string>{"params.txt"});
}

TEST_F(ParamFile, TemporaryFileRefusedLeavesTheOldFileIntact) {
    writeFile(path("params.txt"), kOldText);
    {
        testing::LoweredLimit limit(RLIMIT_NOFILE, testing::lowestFreeDescriptor());
        ASSERT_TRUE(limit.ok());
        EXPECT_EQ(saveMessage(path("params.txt"), kDefaults), "Too many open files");
    }
    EXPECT_EQ(readFile(path("params.txt")), kOldText);
    EXPECT_EQ(names(), std::vector<std::string>{"params.txt"});
}

// Regression: replacing the file through a rename would have let a save overwrite a file the user
// made read-only, since only its folder's permissions govern a rename.
TEST_F(ParamFile, ReadOnlyFileIsNotOverwritten) {
    writeFile(path("params.txt"), kOldText);
    ASSERT_EQ(::chmod(path("params.txt").c_str(), 0444), 0);
    testing::WithoutFileOverrides bound;
    if (!bound.ok()) GTEST_SKIP() << "cannot give up root's power to write any file";
    EXPECT_EQ(saveMessage(path("params.txt"), kDefaults), "File access denied");
    EXPECT_EQ(readFile(path("params.txt")), kOldText);
}

// A folder that takes no new file cannot hold the temporary file of a safe save: a file the user may
// write there is rewritten in place, keeping its inode; a new file stays refused.
TEST_F(ParamFile, ClosedFolderRewritesAWritableFileInPlace) {
    writeFile(path("params.txt"), kOldText);
    const auto inode = inodeOf(path("params.txt"));
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    testing::WithoutFileOverrides bound;
    if (!bound.ok()) GTEST_SKIP() << "cannot give up root's power to write any folder";
    EXPECT_EQ(saveMessage(path("params.txt"), kDefaults), "saved");
    EXPECT_EQ(readFile(path("params.txt")), kDefaultText);
    EXPECT_EQ(inodeOf(path("params.txt")), inode);
    EXPECT_EQ(saveMessage(path("new.txt"), kDefaults), "File access denied");
    EXPECT_EQ(names(), std::vector<std::string>{"params.txt"});
}

// Renaming a new file over one name of a file with several would leave the other names on the old text.
TEST_F(ParamFile, FileWithSeveralLinksIsRewrittenInPlace) {
    writeFile(path("params.txt"), kOldText);
    fs::create_hard_link(path("params.txt"), path("other-name.txt"));
    ASSERT_TRUE(saveParams(path("params.txt"), kDefaults).ok());
    EXPECT_EQ(readFile(path("other-name.txt")), kDefaultText);
    EXPECT_EQ(inodeOf(path("params.txt")), inodeOf(path("other-name.txt")));
    EXPECT_EQ(names(), (std::vector<std::string>{"other-name.txt", "params.txt"}));
}

// Only root may give a new file to another owner; without that power a rename would take the file from
// its owner, so it is rewritten in place and stays theirs.
TEST_F(ParamFile, FileOfAnotherOwnerKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another owner to write";
    constexpr uid_t kNobody = 65534;
    writeFile(path("params.txt"), kOldText);
    ASSERT_EQ(::chown(path("params.txt").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(path("params.txt").c_str(), 0666), 0);
    {
        testing::WithoutPowers cannotGiveAway(1u << CAP_CHOWN);
        ASSERT_TRUE(cannotGiveAway.ok());
        EXPECT_EQ(saveMessage(path("params.txt"), kDefaults), "saved");
    }
    struct stat st {};
    ASSERT_EQ(::stat(path("params.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(readFile(path("params.txt")), kDefaultText);
    EXPECT_EQ(names(), std::vector<std::string>{"params.txt"});
}

// Signals arriving while the reader waits on a slow pipe interrupt its calls (no SA_RESTART here); each
// interrupted call is made again, so the file reads whole instead of failing.
TEST_F(ParamFile, InterruptedReadsAreRetried) {
    const std::string fifo = path("slow-pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Held open so that the reader never sees the end before the writer has written.
    const int holder = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const int out = ::open(fifo.c_str(), O_WRONLY);
        const char go = 1;
        if (out < 0 || ::write(ready[1], &go, 1) != 1) ::_exit(1);
        ::usleep(300'000); // long enough for several ticks of the timer below
        const bool ok =
            ::write(out, kDefaultText.data(), kDefaultText.size()) == ssize_t(kDefaultText.size());
        ::_exit(ok ? 0 : 1);
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);

    struct sigaction tick {
    }, saved{};
    tick.sa_handler = [](int) {};
    ASSERT_EQ(::sigaction(SIGALRM, &tick, &saved), 0);
    const itimerval every20ms{{0, 20'000}, {0, 20'000}};
    ASSERT_EQ(::setitimer(ITIMER_REAL, &every20ms, nullptr), 0);
    const LoadOutcome out(loadParams(fifo));
    const itimerval off{};
    ::setitimer(ITIMER_REAL, &off, nullptr);
    ::sigaction(SIGALRM, &saved, nullptr);
    ::close(holder);
    int status = 0;
    ::waitpid(writer, &status, 0);

    EXPECT_EQ(out.status, Status::Loaded) << out.message;
    EXPECT_EQ(out.points, kDefaults);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(ParamFile, OverwriteKeepsThePermissionBits) {
    writeFile(path("params.txt"), kOldText);
    ASSERT_EQ(::chmod(path("params.txt").c_str(), 0640), 0);
    ASSERT_TRUE(saveParams(path("params.txt"), kDefaults).ok());
    struct stat st {};
    ASSERT_EQ(::stat(path("params.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ParamFile, NewFileGetsTheUsualPermissions) {
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(saveParams(path("new.txt"), kDefaults).ok());
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(path("new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u); // not the 0600 of a private temporary file
}

TEST_F(ParamFile, SaveThroughALinkReplacesTheFileItLeadsTo) {
    writeFile(path("real.txt"), kOldText);
    fs::create_symlink("real.txt", path("link.txt"));
    ASSERT_TRUE(saveParams(path("link.txt"), kDefaults).ok());
    EXPECT_TRUE(fs::is_symlink(path("link.txt")));
    EXPECT_EQ(readFile(path("real.txt")), kDefaultText);
}

// A pipe is written in place, never replaced by a regular file; with no reader the save fails at once
// rather than waiting for one.
TEST_F(ParamFile, PipeIsWrittenInPlace) {
    const std::string fifo = path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(saveMessage(fifo, kDefaults), "I/O error 6");

    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(saveParams(fifo, kDefaults).ok());
    std::string got(4096, '\0');
    const ssize_t n = ::read(reader, got.data(), got.size());
    ::close(reader);
    EXPECT_EQ(got.substr(0, std::size_t(std::max<ssize_t>(n, 0))), kDefaultText);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

} // namespace
} // namespace qm
