// Test helper: a command of the user has ended. The program's event loop
// waits for the user again, and does what it does at that moment (see
// storage/GestioneNota.h).
#pragma once

#include <QEventLoop>
#include <QTimer>

namespace zp::test {

inline void FineComando()
{
    QEventLoop ciclo;
    // The user's next action, at once.
    QTimer prossima;
    prossima.setSingleShot(true);
    QObject::connect(&prossima, &QTimer::timeout, &ciclo, &QEventLoop::quit);
    prossima.start(0);
    ciclo.exec();
}

} // namespace zp::test
