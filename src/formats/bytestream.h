#pragma once
// A forward-only stream of bytes read a chunk at a time, for the parameter-file reader. The whole file
// never has to be in memory: the reader looks at one byte at a time and stops early on bad input.

#include "platform/error.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>

namespace qm {

class ByteStream {
  public:
    static constexpr int kEnd = -1; // what peek() gives once the bytes are used up

    // Gives the next chunk, or an empty span at the end. It may set `error` instead; the stream then
    // ends there. A chunk stays valid until the next call.
    using Refill = std::function<std::span<const unsigned char>(std::optional<Error>& error)>;

    // All of `bytes` at once.
    explicit ByteStream(std::span<const unsigned char> bytes) : chunk_(bytes) {}
    // Chunks as `refill` hands them out.
    explicit ByteStream(Refill refill) : refill_(std::move(refill)) {}

    // The next byte (0..255), or kEnd when none is left or reading failed.
    int peek() {
        if (pos_ == chunk_.size() && !nextChunk()) return kEnd;
        return chunk_[pos_];
    }
    // Consumes the byte that peek() gave; only after peek() did not give kEnd.
    void next() { ++pos_; }

    // The failure that ended the stream early, if any.
    const std::optional<Error>& error() const { return error_; }

  private:
    bool nextChunk();

    std::span<const unsigned char> chunk_;
    std::size_t pos_ = 0;
    Refill refill_;
    std::optional<Error> error_;
};

} // namespace qm
