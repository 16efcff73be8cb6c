// The window "Invio Email": one e-mail text (subject, body, an optional
// attachment) handed to the mail program once for every ticked recipient.
#pragma once

#include "platform/widgets/TestoRicco.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zp {

class SelezioneDestinatari;

class POSTA1 : public QWidget {
    Q_OBJECT

public:
    explicit POSTA1(QWidget* parent = nullptr);

    QTabWidget* TabPro1() const { return tab_; }
    QLineEdit* text9() const { return text9_; }
    TestoRicco* TextBox1() const { return textBox1_; }
    QCheckBox* Check1() const { return check1_; }
    QLineEdit* text10() const { return text10_; }
    QPushButton* command6() const { return sfoglia_; }
    QCheckBox* Check9() const { return check9_; }
    SelezioneDestinatari* Selezione() const { return selezione_; }
    QPushButton* command1() const { return invia_; }
    QPushButton* Command2() const { return annulla_; }

    // "...": the attachment chosen in a file dialog (cancelled: none).
    void Scegli_allegato();
    // "Invia": one e-mail per ticked line of the list on screen.
    void Invia();

private:
    QTabWidget* tab_;
    QLineEdit* text9_;
    TestoRicco* textBox1_;
    QCheckBox* check1_;
    QLineEdit* text10_;
    QPushButton* sfoglia_;
    QCheckBox* check9_;
    SelezioneDestinatari* selezione_;
    QPushButton* invia_;
    QPushButton* annulla_;
};

} // namespace zp
