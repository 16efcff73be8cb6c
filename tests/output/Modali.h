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

} // namespace zp::test
