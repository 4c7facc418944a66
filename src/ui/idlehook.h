#pragma once
// The application's idle event: a handler called whenever the event queue is empty. It reports
// whether it is done; while it is not, it is called again as soon as the queue is empty, and once it
// is, the program sleeps until the next event arrives and then calls it again. While a modal dialog or
// message box is open the handler is not called.

#include <QObject>
#include <QTimer>

#include <functional>

namespace qm {

class IdleHook : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<void(bool& done)>; // `done` comes preset to true
    explicit IdleHook(QObject* parent = nullptr);
    ~IdleHook() override;

    void install(Handler handler);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void idle();

    static constexpr int kModalRecheck = 10; // ms between looks while a modal dialog is open

    Handler handler_;
    QTimer timer_; // zero interval: fires once the queue is empty
};

} // namespace qm
