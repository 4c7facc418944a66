#pragma once
// The words of a picture canvas, which may take gigabytes: allocated at once but, when asked, cleared
// piece by piece, so that preparing a large canvas is work like the rest, counted in a render's
// progress and stopped between two pieces by a cancel. Allocating leaves the pages untouched (the
// system provides them as they are first written); clearing a piece touches it.
//
// Canvases and the hit queues beside them are read and written at random over hundreds of megabytes,
// so their storage asks the system for 2 MB pages: one page fault and one translation entry where 4 KB
// pages take 512 of each (a colour canvas at scale 13 spent a third of its render in page faults).

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace qm::picture {

// Uninitialised storage for `count` words, on 2 MB pages when the system gives them (a hint: without
// them it works the same, slower). Not copyable; movable.
template <class Word> class PageBuffer {
  public:
    static constexpr std::uint64_t kHugePage = std::uint64_t(2) << 20;

    explicit PageBuffer(std::uint64_t count) : size_(count) {
        if (count > (UINT64_MAX - kHugePage) / sizeof(Word)) throw std::bad_alloc();
        const std::uint64_t bytes = std::max<std::uint64_t>(count * sizeof(Word), 1);
        if (bytes < kHugePage) { // small: an ordinary allocation, no page of its own
            words_ = static_cast<Word*>(std::malloc(std::size_t(bytes)));
        } else {
            const std::uint64_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
            words_ = static_cast<Word*>(std::aligned_alloc(kHugePage, std::size_t(rounded)));
            if (words_) madvise(words_, std::size_t(rounded), MADV_HUGEPAGE);
        }
        if (!words_) throw std::bad_alloc();
    }
    PageBuffer(PageBuffer&& other) noexcept : words_(other.words_), size_(other.size_) {
        other.words_ = nullptr;
        other.size_ = 0;
    }
    PageBuffer& operator=(PageBuffer&& other) noexcept {
        std::swap(words_, other.words_);
        std::swap(size_, other.size_);
        return *this;
    }
    ~PageBuffer() { std::free(words_); }

    Word* data() { return words_; }
    const Word* data() const { return words_; }
    std::uint64_t size() const { return size_; }
    Word& operator[](std::uint64_t i) { return words_[i]; }
    const Word& operator[](std::uint64_t i) const { return words_[i]; }

  private:
    Word* words_ = nullptr;
    std::uint64_t size_ = 0;
};

// Storage for `count` words, all zero, that the system provides page by page as they are first
// touched: a canvas written at few of its cells costs only the pages those cells are on. On 4 KB pages,
// so that a sparse write faults in 4 KB, not 2 MB. Not copyable; movable.
template <class Word> class ZeroedPages {
  public:
    explicit ZeroedPages(std::uint64_t count) : size_(count) {
        if (count == 0) return;
        if (count > UINT64_MAX / sizeof(Word) || count * sizeof(Word) > SIZE_MAX) throw std::bad_alloc();
        void* pages = mmap(nullptr, std::size_t(count * sizeof(Word)), PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (pages == MAP_FAILED) throw std::bad_alloc();
        words_ = static_cast<Word*>(pages);
    }
    ZeroedPages(ZeroedPages&& other) noexcept : words_(other.words_), size_(other.size_) {
        other.words_ = nullptr;
        other.size_ = 0;
    }
    ZeroedPages& operator=(ZeroedPages&& other) noexcept {
        std::swap(words_, other.words_);
        std::swap(size_, other.size_);
        return *this;
    }
    ~ZeroedPages() {
        if (words_) munmap(words_, std::size_t(size_ * sizeof(Word)));
    }

    Word* data() { return words_; }
    const Word* data() const { return words_; }
    std::uint64_t size() const { return size_; }
    Word& operator[](std::uint64_t i) { return words_[i]; }
    const Word& operator[](std::uint64_t i) const { return words_[i]; }

  private:
    Word* words_ = nullptr;
    std::uint64_t size_ = 0;
};

// Whether a canvas starts cleared, or its owner clears it with clearChunk, every chunk, before use.
enum class Clearing { Now, InChunks };

template <class Word> class CanvasStorage {
  public:
    static constexpr std::uint64_t kChunkBytes = std::uint64_t(4) << 20; // a millisecond or two of clearing

    CanvasStorage(std::uint64_t words, Clearing clearing) : words_(words) {
        if (clearing == Clearing::Now)
            for (std::uint64_t c = 0; c < chunks(); ++c)
                clearChunk(c);
    }

    Word* data() { return words_.data(); }
    const Word* data() const { return words_.data(); }
    std::uint64_t size() const { return words_.size(); }
    std::uint64_t chunks() const { return (size() * sizeof(Word) + kChunkBytes - 1) / kChunkBytes; }
    std::uint64_t chunkBytes(std::uint64_t c) const {
        return std::min(kChunkBytes, size() * sizeof(Word) - c * kChunkBytes);
    }
    // Sets the words of chunk `c` (below chunks()) to zero; chunks may be cleared on several threads.
    void clearChunk(std::uint64_t c) {
        constexpr std::uint64_t kPerChunk = kChunkBytes / sizeof(Word);
        const std::uint64_t begin = c * kPerChunk, end = std::min(size(), begin + kPerChunk);
        std::fill(data() + begin, data() + end, Word(0));
    }

  private:
    PageBuffer<Word> words_;
};

} // namespace qm::picture
