// The window "Etichette": address labels on sheets of labels, from free
// text, from the period's owners and tenants or from its suppliers; the
// layout of the sheet is entered on the first tab and saved in ".eti"
// files; the "Anteprima" tab shows one sheet of free-text labels.
#pragma once

#include "documents/Etichette.h"
#include "platform/widgets/CampoNumero.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zp {

class SelezioneDestinatari;

class ETIC : public QWidget {
    Q_OBJECT

public:
    explicit ETIC(QWidget* parent = nullptr);

    QTabWidget* TabPro1() const { return tab_; }
    QRadioButton* Option8() const { return foglio_[0]; }
    QRadioButton* Option9() const { return foglio_[1]; }
    QRadioButton* Option10() const { return foglio_[2]; }
    QRadioButton* Option11() const { return foglio_[3]; }
    QLineEdit* text25() const { return text25_; }
    // text1 .. text6: columns, rows, width, height, left and top margin.
    QLineEdit* Campo(int n) const { return campi_.at(static_cast<size_t>(n - 1)); }
    QLineEdit* testo(int n) const { return libere_.at(static_cast<size_t>(n - 1)); }
    QComboBox* Combo1() const { return combo1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label13() const { return label13_; }
    QRadioButton* Option1() const { return option1_; }
    QRadioButton* Option2() const { return option2_; }
    QRadioButton* option12() const { return option12_; }
    QRadioButton* Option6() const { return option6_; }
    QRadioButton* Option7() const { return option7_; }
    QLineEdit* text7() const { return text7_; }
    SelezioneDestinatari* Selezione() const { return selezione_; }
    QListWidget* List3() const { return list3_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }
    QPushButton* Command3() const { return command3_; }
    QPushButton* Command4() const { return command4_; }
    QPushButton* Command5() const { return command5_; }
    QLabel* VSPrinter1() const { return vsPrinter1_; }

    // The layout as the first tab holds it, and back.
    LayoutEtichette Layout() const;
    void Imposta_layout(const LayoutEtichette& layout);
    int Numero() const; // text7

    void Scegli_foglio(int tipo);
    void Scegli_manuale();
    void Scegli_condomini();
    void Scegli_fornitori();
    void Carica_fornitori();
    void Scegli_carattere();
    void Salva();
    void Apri();
    // "&Stampa": the checks, then the print from the chosen source.
    void Stampa();
    // The preview sheet, laid when the tab "Anteprima" becomes active.
    void Anteprima();
    const FogliEtichette& Fogli_anteprima() const { return anteprima_; }

private:
    void Aggiorna_label2();
    // The field a refusal names, on the first tab, with the focus.
    void Mostra_campo(CampoEtichette campo);
    // Every measure's text as its field takes it; else the field's own
    // refusal, with the focus in it.
    bool Misure_valide();

    QTabWidget* tab_;
    std::array<QRadioButton*, 4> foglio_{};
    CampoNumero* text25_;
    std::array<CampoNumero*, 6> campi_{};
    std::array<QLineEdit*, 5> libere_{};
    QComboBox* combo1_;
    QLabel* label2_;
    QLabel* label13_;
    QRadioButton* option1_;
    QRadioButton* option2_;
    QRadioButton* option12_;
    QRadioButton* option6_;
    QRadioButton* option7_;
    QLineEdit* text7_;
    SelezioneDestinatari* selezione_;
    QListWidget* list3_;
    QPushButton* command1_;
    QPushButton* command2_;
    QPushButton* command3_;
    QPushButton* command4_;
    QPushButton* command5_;
    QLabel* vsPrinter1_;
    CarattereEtichette carattere_;
    FogliEtichette anteprima_;
};

} // namespace zp
