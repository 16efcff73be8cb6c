// The spin buttons of the program's windows: an up and a down arrow,
// without a text of their own.
#pragma once

#include <QWidget>

class QToolButton;

namespace zp {

// A spin button: an up and a down arrow, without a text of its own. With a
// range it also keeps a value that the arrows move by one.
//
// As the system's spin control it is a stop of Tab, and while it has the
// focus the keys press its arrows: Up the up arrow and Down the down arrow,
// Page Up and Page Down their arrow ten times over (the value then moves
// ten steps, as far as its range goes). A click on an arrow leaves the
// focus where it was, so that the user goes on typing in the field beside.
class PulsanteSpin : public QWidget {
    Q_OBJECT

public:
    explicit PulsanteSpin(QWidget* parent = nullptr);

    int valore() const { return valore_; }
    void impostaValore(int valore);
    void impostaMassimo(int massimo);
    int massimo() const { return massimo_; }

    QToolButton* Su() const { return su_; }
    QToolButton* Giu() const { return giu_; }

signals:
    void su();
    void giu();
    // The value changed by an arrow.
    void cambiato(int valore);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Freccia(bool in_su);

    QToolButton* su_;
    QToolButton* giu_;
    int valore_ = 1;
    int minimo_ = 1;
    int massimo_ = 1;
};

} // namespace zp
