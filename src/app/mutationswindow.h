#pragma once
// "Mutations": a window beside the main window with a 3 × 3 grid of variants of the current sketch
// (editor/mutations.h), each shown once its picture is drawn at full quality. Clicking one puts it in
// place of the sketch as one undo step; "More" draws nine new ones. Whenever the sketch changes while
// the window is open (an adopted mutant included), nine mutants of the new sketch replace the old.
//
// Threads. One round of mutants (made, then drawn one by one) runs on a worker thread of its own and
// hands each finished preview back as a value by a queued signal. A new round cancels the one before:
// its worker stops between two drawing rounds, and whatever it still sends is dropped by its round
// number. The destructor waits for every worker it started.

#include "editor/editor.h"
#include "editor/editsession.h"
#include "editor/mutations.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace qm {

// One mutant with its picture, from a worker to the window.
struct MutantPreview {
    std::uint64_t round = 0; // the round it belongs to
    int index = 0;           // its place in the grid, 0 to 8, row by row
    Mutant mutant;
    QImage image; // the picture scaled to the grid's size
};

class MutationsWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPreviews = 9;
    // Screen pixels a preview's longer side takes: kPreviewSide where the screen has room beside the
    // owner, less where it has not, down to kMinPreviewSide.
    static constexpr int kPreviewSide = 200;
    static constexpr int kMinPreviewSide = 64;

    // A tool window of `owner`'s; its first round starts when it is shown.
    MutationsWindow(QWidget* owner, Editor& editor, EditSession& session);
    ~MutationsWindow() override;

    // Called after a click put a mutant in place of the sketch: the window shows it.
    std::function<void()> OnAdopted;

    // The sketch may have changed: when it has and the window is open, the previews of the old sketch
    // can no longer be chosen, and a new round starts once the sketch has rested for kFollowDelay (a
    // drag does not start a round at every step).
    void tableChanged();
    static constexpr int kFollowDelay = 150; // milliseconds
    // Right of the owner, left of it or below it, wherever the previews can be largest, never over it;
    // the previews shrink to fit the room (on a small screen with the owner in the middle). Before a
    // round starts: its pictures are made at the size the grid has then.
    void placeBesideOwner();
    int previewSide() const;
    // Nine new mutants of the sketch as it is.
    void more();
    // The seed of the next round; each round takes the next number.
    void setSeed(std::uint64_t seed) { nextSeed_ = seed; }

    QToolButton* previewButton(int index) const { return buttons_[std::size_t(index)]; }
    QPushButton* moreButton() const { return moreButton_; }
    // The sketch the current round varies.
    const SketchState& variedSketch() const { return roundSketch_; }
    // The previews of the current round shown so far.
    int shownPreviews() const { return shown_; }
    // The mutant shown at `index`, or null while it is being drawn.
    const Mutant* mutantAt(int index) const;

  signals:
    // From a worker: one preview of round `preview.round` is ready.
    void previewDrawn(const qm::MutantPreview& preview);
    // From a worker: round `round` has sent every preview it could make (a flame that cannot be drawn,
    // or a sketch that allows fewer changes, gives fewer than nine).
    void roundDone(quint64 round);

  protected:
    void showEvent(QShowEvent* event) override; // starts a round unless the one shown is current
    void hideEvent(QHideEvent* event) override; // stops drawing

  private:
    struct Job {
        std::atomic<bool> cancelled{false};
        std::atomic<bool> finished{false};
    };
    SketchState currentSketch() const;
    void setPreviewSide(int side);
    void startRound();
    void cancelRound();
    void showPreview(const MutantPreview& preview);
    void showStatus(); // what the grid holds, below it
    void adopt(int index);
    void joinFinishedWorkers();

    QWidget* owner_;
    Editor& editor_;
    EditSession& session_;
    std::array<QToolButton*, kPreviews> buttons_{};
    std::array<std::optional<Mutant>, kPreviews> mutants_;
    QPushButton* moreButton_;
    QLabel* statusLabel_;
    int shown_ = 0;
    bool roundDone_ = false; // the current round's worker has sent everything
    QTimer followTimer_;

    SketchState roundSketch_; // the sketch the current round mutates
    std::uint64_t round_ = 0; // grows by one a round; previews of older rounds are dropped
    std::uint64_t nextSeed_;
    std::shared_ptr<Job> job_;
    struct Worker {
        std::thread thread;
        std::shared_ptr<Job> job;
    };
    std::vector<Worker> workers_; // joined once finished, and all by the destructor
};

} // namespace qm

Q_DECLARE_METATYPE(qm::MutantPreview)
