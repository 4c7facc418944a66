#include "ui/idlehook.h"

#include "ui/dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

namespace qm {

IdleHook::IdleHook(QObject* parent) : QObject(parent) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &IdleHook::idle);
}

IdleHook::~IdleHook() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void IdleHook::install(Handler handler) {
    handler_ = std::move(handler);
    QCoreApplication::instance()->installEventFilter(this);
    timer_.start();
}

void IdleHook::idle() {
    // A modal dialog runs its own event loop: the handler must not run under it. Look again a little
    // later instead of spinning, until the dialog has closed.
    if (ModalOpen() || QApplication::activeModalWidget()) {
        timer_.start(kModalRecheck);
        return;
    }
    timer_.setInterval(0);
    bool done = true;
    if (handler_) handler_(done);
    if (done) timer_.stop();
}

bool IdleHook::eventFilter(QObject* watched, QEvent* event) {
    // Any event but our own timer's ends the sleep: the handler runs again once the queue is empty.
    if (!timer_.isActive() && !(watched == &timer_ && event->type() == QEvent::Timer)) timer_.start();
    return QObject::eventFilter(watched, event);
}

} // namespace qm
