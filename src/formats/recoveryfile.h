#pragma once
// The sketch kept for crash recovery. While the window runs with unsaved changes, its table is written
// (with the safe writer) to a parameter file of its own in a recovery folder, "sketch-<pid>.txt", beside
// a lock file "sketch-<pid>.lock" that the process holds with flock(2) for as long as it lives. The
// kernel drops the lock when the process ends in whatever way, so a sketch whose lock is free was left
// by a process that stopped without cleaning up: that one is offered at the next start. Two processes
// never share a name: a name whose lock is held, or whose sketch is still there, is passed over.
//
// A sketch that is a flame is kept whole, as a flame file under the same name: whoever reads the
// sketch back tells the two by their content (a parameter file begins "Fractal params:", a flame file
// with an XML element).

#include "flame/flame.h"
#include "formats/paramfile.h"

#include <optional>
#include <span>
#include <string>

namespace qm {

class RecoveryFile {
  public:
    // `folder` is created, with its parents, on the first write; nothing is touched before.
    explicit RecoveryFile(std::string folder);
    // A normal end: this process's sketch and lock go, and so does an abandoned sketch still claimed.
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    // Writes `points` as this process's sketch, taking a name first if it has none yet.
    Result<void> write(std::span<const Point> points);
    // Writes `flame` (its pre-transforms those of the sketch's triangles) as this process's sketch.
    Result<void> write(const flame::Flame& flame);
    // Nothing unsaved any more: this process's sketch goes, its name and lock stay.
    void clear();
    // This process's sketch, once it has a name; empty before.
    const std::string& sketchPath() const { return sketchPath_; }

    // Finds a sketch left by a process that is no longer running and locks it, so that no other start
    // offers it too. Its path, or nothing when there is none. At most one is claimed at a time.
    std::optional<std::string> claimAbandoned();
    // Deletes the claimed sketch and its lock: it has been offered once, whatever the answer was.
    void discardClaimed();

    const std::string& folder() const { return folder_; }

  private:
    // A held lock on `stem`.lock; -1 when another process holds it or it cannot be made.
    static int lockStem(const std::string& stem);
    static void removeStem(const std::string& stem, int lockFd);
    bool takeName();

    std::string folder_;
    std::string ownStem_; // folder/sketch-<pid>[-n], once named
    std::string sketchPath_;
    int ownLock_ = -1;
    std::string claimedStem_;
    int claimedLock_ = -1;
};

} // namespace qm
