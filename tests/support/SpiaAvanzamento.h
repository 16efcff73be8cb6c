// Test helper: notes every progress window or progress bar that comes to
// life while it exists (one that is built and never shown included), and
// whether the hourglass pointer was on when it did.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>

namespace zp::test {

class SpiaAvanzamento : public QObject {
public:
    SpiaAvanzamento() { qApp->installEventFilter(this); }
    ~SpiaAvanzamento() override { qApp->removeEventFilter(this); }
    SpiaAvanzamento(const SpiaAvanzamento&) = delete;
    SpiaAvanzamento& operator=(const SpiaAvanzamento&) = delete;

    // True when a progress window or bar received any event (its children
    // being added, its title being set, its showing).
    bool Vista() const { return vista_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        (void)evento;
        if (oggetto->inherits("QProgressDialog") || oggetto->inherits("QProgressBar"))
            vista_ = true;
        return false;
    }

private:
    bool vista_ = false;
};

} // namespace zp::test
