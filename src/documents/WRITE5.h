// The window "Selezione" of the word processor's "Invia a": the recipient
// selection whose ticked lines each receive one copy of the circular letter.
#pragma once

#include <QDialog>

class QPushButton;

namespace zp {

class SelezioneDestinatari;

class WRITE5 : public QDialog {
    Q_OBJECT

public:
    explicit WRITE5(QWidget* parent = nullptr);

    SelezioneDestinatari* Selezione() const { return selezione_; }
    QPushButton* command1() const { return ok_; }
    QPushButton* Command2() const { return annulla_; }

    // "OK": one copy of the circular letter for every ticked line of the
    // list on screen, top to bottom; then the window closes.
    void Invia();

private:
    SelezioneDestinatari* selezione_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

} // namespace zp
