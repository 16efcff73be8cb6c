// The window "Lettere convocazione/varie": a letter with up to ten heading
// lines and the address heading, its text saved and reloaded by name, the
// recipients chosen among the period's owners and tenants, printed one page
// per recipient or sent as a PDF attachment of one e-mail each.
#pragma once

#include "documents/Lettere.h"
#include "platform/widgets/TestoRicco.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zp {

class SelezioneDestinatari;

class LETTERE : public QWidget {
    Q_OBJECT

public:
    explicit LETTERE(QWidget* parent = nullptr);

    QTabWidget* TabPro1() const { return tab_; }
    QComboBox* Combo5() const { return combo5_; }
    TestoRicco* TextBox2() const { return textBox2_; }
    QCheckBox* Check3() const { return check3_; }
    QCheckBox* Check9() const { return check9_; }
    QLineEdit* text9() const { return text9_; }
    TestoRicco* TextBox1() const { return textBox1_; }
    QPushButton* XPButton201() const { return anteprima_; }
    SelezioneDestinatari* Selezione() const { return selezione_; }
    QLineEdit* Testo(int indice) const { return testo_.at(static_cast<size_t>(indice - 1)); }
    QLineEdit* text1() const { return text1_; }
    QPushButton* command1() const { return stampa_; }
    QPushButton* Command21() const { return registra_; }
    QPushButton* Command2() const { return annulla_; }

    // The letter as the window holds it.
    DatiLettera Lettera() const;
    // Combo5 left: loads the named letter text when its file exists.
    void Carica_testo();
    // "Registra testo".
    void Registra_testo();
    // "Stampa/Invia" and "Anteprima stampa".
    void Stampa_invia();
    void Anteprima();

private:
    QTabWidget* tab_;
    QComboBox* combo5_;
    TestoRicco* textBox2_;
    QCheckBox* check3_;
    QCheckBox* check9_;
    QLineEdit* text9_;
    TestoRicco* textBox1_;
    QPushButton* anteprima_;
    SelezioneDestinatari* selezione_;
    std::array<QLineEdit*, 10> testo_{};
    QLineEdit* text1_;
    QPushButton* stampa_;
    QPushButton* registra_;
    QPushButton* annulla_;
};

} // namespace zp
