#include "platform/fileio.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

// Calls `call` again while a signal interrupts it before it has done anything (-1 with EINTR).
template <class Call> auto retryInterrupted(Call call) {
    decltype(call()) result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

// Writes all of `text`, resuming after interruptions and short writes. 0 or the errno of the failure;
// a write that takes nothing is a device fault (EIO), not a reason to spin.
int writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        text.remove_prefix(std::size_t(n));
    }
    return 0;
}

// Closes `fd`; 0 or the errno of the failure. On Linux an interrupted close has still closed the file,
// and what it held has already been written or flushed by the caller.
int closeChecked(int fd) {
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

// A device, a pipe or a link to nowhere: written where it is, as the user named it. Opening does not
// wait for a pipe's reader; with none the save fails at once.
int writeInPlace(const std::string& path, std::string_view text) {
    const int fd = retryInterrupted([&] {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    });
    if (fd < 0) return errno;
    int err = 0;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) err = errno;
    if (!err) err = writeAll(fd, text);
    const int closeErr = closeChecked(fd);
    return err ? err : closeErr;
}

// An existing regular file that cannot be replaced by a rename: truncated and written through its own
// inode, then flushed. Not atomic: a failure part-way leaves the file cut short, which is why it is only
// used where a replacement would fail or would break the file's links or owner.
int rewriteInPlace(const std::string& path, std::string_view text) {
    const int fd =
        retryInterrupted([&] { return ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY); });
    if (fd < 0) return errno;
    int err = writeAll(fd, text);
    if (!err && retryInterrupted([&] { return ::fsync(fd); }) != 0) err = errno;
    const int closeErr = closeChecked(fd);
    return err ? err : closeErr;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a new, empty file beside `target` with a name nobody uses, readable and writable as the umask
// allows. Returns its descriptor and fills `name`, or -1 with errno set.
int createTemporary(const std::string& target, std::string& name) {
    static unsigned counter = 0;
    const std::string stem = folderOf(target) + "/.quillmere-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto tick = unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
        const unsigned tag = tick * 2654435761u + unsigned(::getpid()) * 40503u + ++counter;
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x.tmp", tag);
        name = stem + suffix;
        const int fd = retryInterrupted(
            [&] { return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666); });
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes the new file look like the one it replaces: owner and group, then the permission bits (after
// the owner, which may clear set-id bits). False when the owner or group could not be given to it (only
// root may give a file away), so that a rename would change who owns the file.
bool copyAttributes(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) { /* checked below, by what the file now has */
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) { /* a file system without permission bits */
    }
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid;
}

// replaceFile's answer when the target has to be rewritten where it is instead.
constexpr int kRewriteInPlace = -1;

// Flushes the folder's entry for a renamed file. Best effort: the file is already in place.
void syncFolder(const std::string& file) {
    const int fd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0) { /* some file systems cannot sync a folder */
    }
    ::close(fd);
}

// A regular file, or none yet: write a temporary file beside it, flush it to disk and rename it over the
// target only when all of that succeeded. On failure the temporary file goes and the target is as it was.
// For an existing target (`old`), kRewriteInPlace when its folder takes no new file or its owner could
// not be kept; nothing has changed then.
int replaceFile(const std::string& target, std::string_view text, const struct stat* old) {
    std::string temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) return old && (errno == EACCES || errno == EPERM) ? kRewriteInPlace : errno;
    if (old && !copyAttributes(fd, *old)) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return kRewriteInPlace;
    }
    int err = writeAll(fd, text);
    if (!err && retryInterrupted([&] { return ::fsync(fd); }) != 0) err = errno;
    const int closeErr = closeChecked(fd);
    if (!err) err = closeErr;
    if (!err && ::rename(temporary.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(temporary.c_str());
        return err;
    }
    syncFolder(target);
    return 0;
}

// The file a symbolic link leads to, so that saving through a link replaces the file, not the link.
std::string resolved(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string result(real);
    std::free(real);
    return result;
}

} // namespace

Result<std::string> readFile(const std::string& path, std::size_t limit) {
    const int fd = retryInterrupted([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0) return Error::fromErrno(errno, path, Error::Direction::Read);
    std::string text;
    char buffer[1 << 16];
    int failure = 0;
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failure = errno;
        if (n <= 0) break;
        if (text.size() + std::size_t(n) > limit) {
            failure = EFBIG;
            break;
        }
        text.append(buffer, std::size_t(n));
    }
    ::close(fd);
    if (failure) return Error::fromErrno(failure, path, Error::Direction::Read);
    return text;
}

Result<void> writeFile(const std::string& path, std::string_view text) {
    int err = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            err = writeInPlace(path, text); // never rename over a device or a pipe
        } else if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
            // A file the user may not write stays refused, though its folder would allow a rename.
            err = errno;
        } else {
            // Renaming over a file with several names would leave the others with the old text.
            const std::string target = resolved(path);
            err = st.st_nlink > 1 ? kRewriteInPlace : replaceFile(target, text, &st);
            if (err == kRewriteInPlace) err = rewriteInPlace(target, text);
        }
    } else if (errno != ENOENT) {
        err = errno;
    } else {
        struct stat link {};
        const bool danglingLink = ::lstat(path.c_str(), &link) == 0;
        err = danglingLink ? writeInPlace(path, text) : replaceFile(path, text, nullptr);
    }
    if (!err) return {};
    return Error::fromErrno(err, path, Error::Direction::Write);
}

} // namespace qm
