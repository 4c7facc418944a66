#pragma once
// The words of a picture canvas, which may take gigabytes: allocated at once but, when asked, cleared
// piece by piece, so that preparing a large canvas is work like the rest, counted in a render's
// progress and stopped between two pieces by a cancel. Allocating leaves the pages untouched (the
// system provides them as they are first written); clearing a piece touches it.

#include <algorithm>
#include <cstdint>
#include <memory>

namespace qm::picture {

// Whether a canvas starts cleared, or its owner clears it with clearChunk, every chunk, before use.
enum class Clearing { Now, InChunks };

template <class Word> class CanvasStorage {
  public:
    static constexpr std::uint64_t kChunkBytes = std::uint64_t(4) << 20; // a millisecond or two of clearing

    CanvasStorage(std::uint64_t words, Clearing clearing) : words_(new Word[words]), size_(words) {
        if (clearing == Clearing::Now)
            for (std::uint64_t c = 0; c < chunks(); ++c)
                clearChunk(c);
    }

    Word* data() { return words_.get(); }
    const Word* data() const { return words_.get(); }
    std::uint64_t size() const { return size_; }
    std::uint64_t chunks() const { return (size_ * sizeof(Word) + kChunkBytes - 1) / kChunkBytes; }
    std::uint64_t chunkBytes(std::uint64_t c) const {
        return std::min(kChunkBytes, size_ * sizeof(Word) - c * kChunkBytes);
    }
    // Sets the words of chunk `c` (below chunks()) to zero; chunks may be cleared on several threads.
    void clearChunk(std::uint64_t c) {
        constexpr std::uint64_t kPerChunk = kChunkBytes / sizeof(Word);
        const std::uint64_t begin = c * kPerChunk, end = std::min(size_, begin + kPerChunk);
        std::fill(words_.get() + begin, words_.get() + end, Word(0));
    }

  private:
    std::unique_ptr<Word[]> words_;
    std::uint64_t size_;
};

} // namespace qm::picture
