// Test helper: acts on a modal window once it is shown, from within the
// event loop that its exec() runs.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zp::test {

// Runs `azione` on the next modal window of class T that becomes the
// active modal widget (other than `tranne`).
template <class T> void AlProssimoModale(std::function<void(T*)> azione, QWidget* tranne = nullptr)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, azione, tranne] {
        T* finestra = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!finestra || finestra == tranne || !finestra->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        azione(finestra);
    });
    timer->start();
}

// While it lives, every modal window of class T that opens is handed to
// `azione`, which must close it, and counted, however many open: a window
// the test did not expect is answered too, and the count shows it.
template <class T> class AlOgniModale {
public:
    explicit AlOgniModale(std::function<void(T*)> azione) : azione_(std::move(azione))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            T* finestra = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!finestra || !finestra->isVisible())
                return;
            ++aperti_;
            azione_(finestra);
        });
        timer_.start();
    }
    int aperti() const { return aperti_; }

private:
    std::function<void(T*)> azione_;
    QTimer timer_;
    int aperti_ = 0;
};

} // namespace zp::test
