#include "platform/fileio.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace qm {

std::variant<std::string, IoError> readFile(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return IoError::fromErrno(errno, path);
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
    if (failure) return IoError::fromErrno(failure, path);
    return text;
}

} // namespace qm
