/*
 * Keeps a crash-recovery sketch for this process in a folder, under a stem named from the process
 * id, and finds sketches left by processes that are gone. Each stem pairs a .txt sketch with a
 * .lock file held under an exclusive flock while its owner runs, so a stem whose lock can be taken
 * belongs to no running process. takeName picks and locks this process's stem before either write
 * saves to it, and clear deletes only the sketch. claimAbandoned locks one other stem whose sketch
 * is still there, and discardClaimed or the destructor deletes it.
 */
#include "formats/recoveryfile.h"

#include "formats/flam3.h"
#include "platform/fileio.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

constexpr char kPrefix[] = "sketch-";
constexpr char kSketchSuffix[] = ".txt";
constexpr char kLockSuffix[] = ".lock";

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

RecoveryFile::RecoveryFile(std::string folder) : folder_(std::move(folder)) {}

RecoveryFile::~RecoveryFile() {
    if (ownLock_ >= 0) removeStem(ownStem_, ownLock_);
    discardClaimed();
}

int RecoveryFile::lockStem(const std::string& stem) {
    const std::string lock = stem + kLockSuffix;
    // O_NOFOLLOW makes a symbolic link at the lock path fail the open. The lock lives with the
    // descriptor and ends when it is closed or its process exits.
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    // Because of LOCK_NB, a lock held elsewhere fails at once instead of waiting.
    if (locked != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The sketch goes before the lock is released: whoever takes the lock next finds no sketch to offer.
void RecoveryFile::removeStem(const std::string& stem, int lockFd) {
    ::unlink((stem + kSketchSuffix).c_str());
    ::unlink((stem + kLockSuffix).c_str());
    ::close(lockFd);
}

bool RecoveryFile::takeName() {
    if (ownLock_ >= 0) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::string base = folder_ + "/" + kPrefix + std::to_string(::getpid());
    // Another process of the same number (another pid namespace sharing the folder) holds its lock, or
    // one of a number reused since left a sketch that is still to be offered: take the next name.
    for (int n = 0; n < 100; ++n) {
        // With process id 42, the stems tried are sketch-42, then sketch-42-1, up to sketch-42-99
        // in the folder.
        const std::string stem = n == 0 ? base : base + "-" + std::to_string(n);
        const int fd = lockStem(stem);
        if (fd < 0) continue;
        // A sketch already under this stem is kept for claimAbandoned rather than overwritten.
        if (exists(stem + kSketchSuffix)) {
            ::close(fd);
            continue;
        }
        ownStem_ = stem;
        ownLock_ = fd;
        sketchPath_ = stem + kSketchSuffix;
        return true;
    }
    return false;
}

Result<void> RecoveryFile::write(std::span<const Point> points) {
    // EEXIST is reported when errno holds no code.
    if (!takeName()) return Error::fromErrno(errno ? errno : EEXIST, folder_, Error::Direction::Write);
    return saveParams(sketchPath_, points);
}

Result<void> RecoveryFile::write(const flame::Flame& flame) {
    if (!takeName()) return Error::fromErrno(errno ? errno : EEXIST, folder_, Error::Direction::Write);
    Flam3Flame whole;
    whole.flame = flame;
    return writeFile(sketchPath_, formatFlam3({whole}));
}

void RecoveryFile::clear() {
    // The lock and the name stay held, so the next write goes to the same path.
    if (ownLock_ >= 0) ::unlink(sketchPath_.c_str());
}

std::optional<std::string> RecoveryFile::claimAbandoned() {
    // A claim already held is returned again without scanning.
    if (claimedLock_ >= 0) return claimedStem_ + kSketchSuffix;
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir) return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.rfind(kPrefix, 0) != 0 || !endsWith(name, kSketchSuffix)) continue;
        // sizeof counts the terminating NUL, so "sketch-42.txt" gives the stem folder/sketch-42.
        const std::string stem = folder_ + "/" + name.substr(0, name.size() - (sizeof kSketchSuffix - 1));
        if (stem == ownStem_) continue;
        const int fd = lockStem(stem);
        if (fd < 0) continue;                // its process is running
        if (!exists(stem + kSketchSuffix)) { // discarded by another start just now
            ::close(fd);
            continue;
        }
        claimedStem_ = stem;
        claimedLock_ = fd;
        found = stem + kSketchSuffix;
        break;
    }
    ::closedir(dir);
    return found;
}

void RecoveryFile::discardClaimed() {
    if (claimedLock_ < 0) return;
    removeStem(claimedStem_, claimedLock_);
    claimedLock_ = -1;
    claimedStem_.clear();
}

} // namespace qm
