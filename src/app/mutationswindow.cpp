/*
 * Shows a grid of preview buttons for variants of the current sketch and applies the one clicked.
 * Each round gets its own job, seed and round number, and runs on its own worker thread. The
 * worker generates mutants, draws them, and emits previewDrawn and roundDone through queued
 * connections. Handlers drop signals whose round no longer matches round_. Cancelling only sets
 * the job's flag. Workers are joined once their job reports finished, at the next round or in the
 * destructor.
 */
#include "app/mutationswindow.h"

#include "app/mutantpreview.h"
#include "picturefile/picturepng.h"
#include "platform/random.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qm {
namespace {

QString describe(const Mutant& m) {
    // Map indices are 0-based in Mutant and shown 1-based in the tooltips.
    const int map = m.map + 1;
    switch (m.kind) {
    case MutationKind::MoveHandles:
        return QStringLiteral("Handles of map %1 moved").arg(map);
    case MutationKind::FlipMap:
        return QStringLiteral("Map %1 flipped").arg(map);
    case MutationKind::TurnMap:
        return QStringLiteral("Map %1 turned").arg(map);
    case MutationKind::AddMap:
        return QStringLiteral("A copy of map %1 added").arg(map);
    case MutationKind::RemoveMap:
        return QStringLiteral("Map %1 removed").arg(map);
    }
    return {};
}

// The seed preview `index` of a round is drawn from: apart from the mutants' own seed.
std::uint64_t drawingSeed(std::uint64_t roundSeed, int index) {
    // XORing with a fixed constant keeps the drawing seeds apart from the generator's use of
    // roundSeed. Preview i gets the (i+1)-th splitmix64 output, so index 2 discards two values and
    // returns the third.
    std::uint64_t state = roundSeed ^ 0x6D75746174696F6Eull;
    for (int k = 0; k < index; ++k)
        splitmix64(state);
    return splitmix64(state);
}

} // namespace

MutationsWindow::MutationsWindow(QWidget* owner, Editor& editor, EditSession& session)
    : QWidget(owner, Qt::Tool), owner_(owner), editor_(editor), session_(session),
      nextSeed_(Random::program().next()) {
    // Registration lets MutantPreview travel through the queued connection below.
    qRegisterMetaType<MutantPreview>();
    setWindowTitle(QStringLiteral("Mutations"));
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    for (int i = 0; i < kPreviews; ++i) {
        auto* button = new QToolButton(this);
        button->setEnabled(false);
        connect(button, &QToolButton::clicked, this, [this, i] { adopt(i); });
        // Three columns: preview 4 sits at row 1, column 1.
        grid->addWidget(button, i / 3, i % 3);
        buttons_[std::size_t(i)] = button;
    }
    moreButton_ = new QPushButton(QStringLiteral("More"), this);
    moreButton_->setToolTip(QStringLiteral("Nine new variants of the sketch"));
    connect(moreButton_, &QPushButton::clicked, this, &MutationsWindow::more);
    statusLabel_ = new QLabel(this);
    auto* row = new QHBoxLayout;
    row->addWidget(statusLabel_, 1);
    row->addWidget(moreButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(grid);
    layout->addLayout(row);
    setPreviewSide(kPreviewSide);
    // Queued: the signal comes from a worker, the preview is shown on the window's thread.
    connect(this, &MutationsWindow::previewDrawn, this, &MutationsWindow::showPreview, Qt::QueuedConnection);
    connect(
        this, &MutationsWindow::roundDone, this,
        [this](quint64 round) {
            // A roundDone from a round that has since been replaced is ignored.
            if (round != round_) return;
            roundDone_ = true;
            showStatus();
        },
        Qt::QueuedConnection);
    followTimer_.setSingleShot(true);
    followTimer_.setInterval(kFollowDelay);
    connect(&followTimer_, &QTimer::timeout, this, [this] {
        // A finished round for an unchanged sketch is kept rather than redrawn.
        if (isVisible() && (!job_ || roundSketch_ != currentSketch())) startRound();
    });
}

MutationsWindow::~MutationsWindow() {
    // Cancelling first makes each worker stop within one drawing round. Joining every worker then
    // keeps `this` valid for their emits.
    cancelRound();
    for (Worker& w : workers_)
        w.thread.join();
}

SketchState MutationsWindow::currentSketch() const {
    return {editor_.livePoints(), session_.maps()};
}

const Mutant* MutationsWindow::mutantAt(int index) const {
    const auto& m = mutants_[std::size_t(index)];
    return m ? &*m : nullptr;
}

void MutationsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!job_ || roundSketch_ != currentSketch()) startRound();
}

void MutationsWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    followTimer_.stop();
    // Only an unfinished round is abandoned; finished previews stay for the next show.
    if (job_ && !job_->finished) {
        cancelRound();
        roundSketch_ = {}; // unfinished: drawn afresh when shown again
    }
}

void MutationsWindow::tableChanged() {
    // Each change restarts the single-shot timer. A run of edits therefore starts one round,
    // kFollowDelay after the last edit.
    if (!isVisible() || roundSketch_ == currentSketch()) return;
    cancelRound();
    for (QToolButton* button : buttons_)
        button->setEnabled(false);
    followTimer_.start();
}

void MutationsWindow::more() {
    startRound();
}

void MutationsWindow::cancelRound() {
    // The worker holds its own shared_ptr, so the job outlives this reset and still sees the flag.
    if (job_) job_->cancelled = true;
    job_.reset();
}

void MutationsWindow::joinFinishedWorkers() {
    std::erase_if(workers_, [](Worker& w) {
        // A cancelled worker that is still drawing stays in the list until a later call or the
        // destructor.
        if (!w.job->finished) return false;
        w.thread.join();
        return true;
    });
}

void MutationsWindow::startRound() {
    followTimer_.stop();
    cancelRound();
    joinFinishedWorkers();
    // The new number makes any signal still queued from the previous round stale.
    ++round_;
    roundSketch_ = currentSketch();
    shown_ = 0;
    for (int i = 0; i < kPreviews; ++i) {
        mutants_[std::size_t(i)].reset();
        buttons_[std::size_t(i)]->setIcon(QIcon());
        buttons_[std::size_t(i)]->setToolTip({});
        buttons_[std::size_t(i)]->setEnabled(false);
    }
    roundDone_ = false;
    showStatus();
    job_ = std::make_shared<Job>();
    const std::uint64_t seed = nextSeed_++;
    // The worker cannot read widgets, so the icon size is captured by value.
    const QSize iconSize = buttons_[0]->iconSize();
    // The worker sees only its own copies and its job; `this` only to emit, which the destructor's join
    // keeps valid.
    auto work = [this, job = job_, sketch = roundSketch_, seed, round = round_, iconSize] {
        MutantGenerator generator(sketch, seed);
        for (int i = 0; i < kPreviews && !job->cancelled; ++i) {
            std::optional<Mutant> mutant = generator.next();
            // The generator can run out, which leaves later buttons disabled.
            if (!mutant) break;
            const std::optional<Surface> picture =
                drawMutantPreview(mutant->state, drawingSeed(seed, i), &job->cancelled);
            // A skipped slot is not counted in shown_.
            if (!picture) continue; // cancelled, or a flame that cannot be drawn
            QImage image =
                surfaceImage(*picture).scaled(iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            emit previewDrawn({round, i, std::move(*mutant), std::move(image)});
        }
        if (!job->cancelled) emit roundDone(round);
        // finished is set last, after any emit, so joining a finished worker never waits long.
        job->finished = true;
    };
    workers_.push_back({std::thread(std::move(work)), job_});
}

void MutationsWindow::showPreview(const MutantPreview& preview) {
    if (preview.round != round_) return; // a cancelled round's
    const std::size_t i = std::size_t(preview.index);
    mutants_[i] = preview.mutant;
    buttons_[i]->setIcon(QIcon(QPixmap::fromImage(preview.image)));
    buttons_[i]->setToolTip(describe(preview.mutant));
    buttons_[i]->setEnabled(true);
    ++shown_;
    showStatus();
}

void MutationsWindow::showStatus() {
    // For example, a round that is done with shown_ at 0 reports that no variant could be drawn. A
    // round that is done with any preview shown invites a click.
    if (roundSketch_.points.empty())
        statusLabel_->setText(QStringLiteral("No triangle to vary."));
    else if (shown_ == kPreviews || (roundDone_ && shown_ > 0))
        statusLabel_->setText(QStringLiteral("Click a variant to use it."));
    else if (roundDone_)
        statusLabel_->setText(QStringLiteral("No variant could be drawn."));
    else
        statusLabel_->setText(QStringLiteral("Drawing…"));
}

void MutationsWindow::adopt(int index) {
    const Mutant* m = mutantAt(index);
    if (!m) return;
    const SketchState chosen = m->state; // the round that follows replaces the grid
    session_.replace(chosen.points, chosen.maps);
    // session_.replace has already changed the sketch; OnAdopted lets the owner react.
    if (OnAdopted) OnAdopted();
}

void MutationsWindow::setPreviewSide(int side) {
    // The button height follows the surface's aspect ratio.
    const QSize iconSize(side, side * kSurfaceHeight / kSurfaceWidth);
    for (QToolButton* button : buttons_) {
        button->setIconSize(iconSize);
        button->setFixedSize(iconSize + QSize(8, 8));
    }
    // Activating the layout first makes sizeHint reflect the new button sizes before the size is
    // fixed.
    layout()->activate();
    setFixedSize(sizeHint());
}

int MutationsWindow::previewSide() const {
    return buttons_[0]->iconSize().width();
}

void MutationsWindow::placeBesideOwner() {
    const QRect frame = owner_->frameGeometry();
    const QScreen* screen = owner_->screen() ? owner_->screen() : QGuiApplication::primaryScreen();
    // Without any screen, a very large area lets the first side fit.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    const int gap = 8;
    // The free rectangles beside the owner, in order of preference.
    const QRect sides[] = {
        QRect(QPoint(frame.right() + 1 + gap, room.top()), room.bottomRight()),
        QRect(room.topLeft(), QPoint(frame.left() - 1 - gap, room.bottom())),
        QRect(QPoint(room.left(), frame.bottom() + 1 + gap), room.bottomRight()),
    };
    // The previews shrink 4 pixels at a time until the window fits one side. If none fits, they
    // stay at the smallest side tried.
    for (int side = kPreviewSide; side >= kMinPreviewSide; side -= 4) {
        setPreviewSide(side);
        for (const QRect& free : sides) {
            if (free.width() < width() || free.height() < height()) continue;
            // Level with the owner's top where the room allows, else as near it as it does.
            const int x = &free == &sides[1] ? free.right() + 1 - width() : free.left();
            // The size check above keeps the clamp's upper bound at or above its lower one. With
            // the owner's top at 900, an area spanning 0..1079 and a height of 300, y becomes 780.
            const int y = std::clamp(frame.top(), free.top(), free.bottom() + 1 - height());
            // Below the owner the window goes straight under it, at the free area's top.
            move(x, &free == &sides[2] ? free.top() : y);
            return;
        }
    }
    move(frame.right() + 1 + gap, frame.top()); // no room anywhere: beside it, partly off the screen
}
} // namespace qm
