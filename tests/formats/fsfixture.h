#pragma once
// Small helpers for the file tests: a scratch folder per test, whole-file reads and writes, and ways
// to make the system refuse an operation that hold for root too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qm::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class ScratchFolder : public ::testing::Test {
  protected:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-files-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir = pattern;
    }
    ~ScratchFolder() override {
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }
    void SetUp() override { ASSERT_FALSE(dir.empty()) << "no scratch folder"; }

  public:
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // The names in the folder, sorted: a failed save must leave no temporary file behind.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            result.push_back(e.path().filename());
        std::sort(result.begin(), result.end());
        return result;
    }

    std::filesystem::path dir;
};

inline void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// While it lives, the given powers of root (a mask of 1 << CAP_...) are taken out of this process's
// effective set, and put back afterwards; an ordinary user has none of them to begin with.
class WithoutPowers {
  public:
    explicit WithoutPowers(std::uint32_t powers) {
        if (::geteuid() != 0) return;
        if (!get(saved_)) {
            dropped_ = false;
            return;
        }
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~powers;
        dropped_ = set(reduced);
        restore_ = dropped_;
    }
    ~WithoutPowers() {
        if (restore_) set(saved_);
    }
    bool ok() const { return dropped_; }

  private:
    static bool get(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool set(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    __user_cap_data_struct saved_[2] = {};
    bool dropped_ = true;
    bool restore_ = false;
};

// File permissions bind this process even when it runs as root: the powers to read, write and search
// past them are gone while it lives.
class WithoutFileOverrides : public WithoutPowers {
  public:
    WithoutFileOverrides() : WithoutPowers((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH)) {}
};

// Lowers a resource limit of this process while it lives.
class LoweredLimit {
  public:
    LoweredLimit(int resource, rlim_t soft) : resource_(resource) {
        ok_ = ::getrlimit(resource, &saved_) == 0;
        rlimit lowered = saved_;
        lowered.rlim_cur = soft;
        ok_ = ok_ && ::setrlimit(resource, &lowered) == 0;
    }
    ~LoweredLimit() {
        if (ok_) ::setrlimit(resource_, &saved_);
    }
    bool ok() const { return ok_; }

  private:
    int resource_;
    rlimit saved_{};
    bool ok_ = false;
};

// The lowest descriptor number free now: a limit of this many open files lets the next open fail.
inline rlim_t lowestFreeDescriptor() {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    return rlim_t(fd < 0 ? 0 : fd);
}

} // namespace qm::testing
