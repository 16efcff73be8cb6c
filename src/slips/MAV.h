// MAV "Emissione MAV": the instalments of one kind (the ordinary budget's,
// one extraordinary budget's or the previous-period balances), all or those
// of one due date, written to the bank's MAV collection file with the bank
// data typed, and the list "DISTINTA MAV" printed when asked.
#pragma once

#include "budget/FinestraBilancio.h"
#include "slips/EmissioneMav.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

namespace zp {

class CampoData;

class MAV : public FinestraBilancio {
    Q_OBJECT

public:
    MAV();

    QRadioButton* option1 = nullptr; // "Bilancio preventivo"
    QRadioButton* Option5 = nullptr;
    QRadioButton* Option6 = nullptr;
    CampoData* text1 = nullptr;
    QRadioButton* option2 = nullptr; // "Bilancio straordinario"
    QComboBox* combo1 = nullptr;
    QRadioButton* option7 = nullptr;
    QRadioButton* option8 = nullptr;
    CampoData* text2 = nullptr;
    QRadioButton* option4 = nullptr; // "Saldo precedente gestione"
    QRadioButton* option9 = nullptr;
    QRadioButton* option10 = nullptr;
    CampoData* text5 = nullptr;
    QLineEdit* text4 = nullptr;   // "Codice SIA:"
    QLineEdit* text55 = nullptr;  // "Codice ABI:"
    QLineEdit* text6 = nullptr;   // "Codice CAB:"
    QLineEdit* text7 = nullptr;   // "Nome supporto:"
    QLineEdit* text100 = nullptr; // "Unità e nome file:"
    QCheckBox* Check1 = nullptr;  // "Stampa distinta"
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    // Enables the controls of the group chosen and disables the others.
    void Abilita();
    // "OK": the checks, then selection, order, file and list.
    void command1_Click();

    // The list of the last emission, in the order of the file.
    const std::vector<RataMav>& Lista() const { return lista_; }
    int numero_mav() const { return static_cast<int>(lista_.size()); }
    // The contents of the last file.
    const ContenutoFileMav& File() const { return file_; }

private:
    CampoData* CampoDataMav(const char* nome);
    // The date field of the group chosen with "Solo la rata del:", or null.
    CampoData* DataRichiesta() const;
    CriteriSelezione Scelta() const;
    void Scrivi_file_mav();

    std::vector<RataMav> lista_;
    ContenutoFileMav file_;
    RateMavPagate pagate_; // paid instalments the last emission left out
};

} // namespace zp
