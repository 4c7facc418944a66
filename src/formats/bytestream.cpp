#include "formats/bytestream.h"

namespace qm {

bool ByteStream::nextChunk() {
    if (!refill_) return false;
    chunk_ = refill_(error_);
    pos_ = 0;
    if (!error_ && !chunk_.empty()) return true;
    // The end, or a failure: either way the stream stays at its end from now on.
    chunk_ = {};
    refill_ = nullptr;
    return false;
}

} // namespace qm
