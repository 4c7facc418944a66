// Reading a parameter file from disk, a chunk at a time.
#include "formats/paramfile.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

constexpr std::size_t kChunk = 64 * 1024;
// A device or pipe may never end (/dev/zero would keep the window busy for good): past this many
// bytes it counts as too large. Regular files are read to their end by the format's rules.
constexpr std::uint64_t kMaxStreamBytes = 256u << 20;

// Opens without waiting for a writer (a pipe), then reads in the ordinary blocking way.
int openForReading(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fd;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

} // namespace

Result<ParamsRead> loadParams(const std::string& path) {
    const int fd = openForReading(path);
    if (fd < 0) return Error::fromErrno(errno, path, Error::Direction::Read);

    struct stat st {};
    const bool bounded = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::uint64_t total = 0;
    std::vector<unsigned char> buffer(kChunk);
    ByteStream in([&](std::optional<Error>& error) -> std::span<const unsigned char> {
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = Error::fromErrno(errno, path, Error::Direction::Read);
                return {};
            }
            total += std::uint64_t(n);
            if (!bounded && total > kMaxStreamBytes) {
                error = Error::fromErrno(EFBIG, path, Error::Direction::Read);
                return {};
            }
            return {buffer.data(), std::size_t(n)};
        }
    });
    Result<ParamsRead> out = readParams(in);

    // Closed on every path. A close interrupted by a signal has still released the file on Linux.
    if (::close(fd) != 0 && errno != EINTR && (out.ok() || out.error().kind() != Error::Kind::Io))
        return Error::fromErrno(errno, path, Error::Direction::Read);
    return out;
}

} // namespace qm
