// REGCONT "Registrazione spese da contatore": each unit charged for its
// meter reading (consumption times the price of one step), registered on
// the unit's payer with the supplier's invoice and the payment; the
// readings are stored for the next time.
#pragma once

#include "expenses/FinestraRegistrazione.h"
#include "platform/widgets/CampoNumero.h"
#include "water/GrigliaAcqua.h"
#include "water/RegistrazioneAcqua.h"
#include "water/UnitaAcqua.h"

#include <vector>

class QPushButton;

namespace zp {

class REGCONT : public FinestraRegistrazione {
    Q_OBJECT

public:
    REGCONT();

    // The items a meter window offers: individual expenses whose table is
    // a meter table, in description order.
    static void RiempiVociContatore(QComboBox* lista);

    // The readings grid; the footer of column 8 holds the total amount.
    GrigliaAcqua* TDBGrid1 = nullptr;

    // Price of one step and the amount of every row with a current reading.
    void RicalcolaImporti();
    void Combo1_Click();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();

private:
    void MostraRiga(int r);
    void MostraTotale();
    // The background of a locked column (the button face) and of one that
    // takes typing (the window's colour).
    QColor SfondoBloccato() const;
    QColor SfondoAperto() const;

    CampoData* Text1 = nullptr;
    QComboBox* combo1 = nullptr;
    QLineEdit* Text2 = nullptr;
    CampoNumero* text3 = nullptr;
    QComboBox* combo3 = nullptr;
    QComboBox* Combo300 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label12 = nullptr;
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo400 = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;

    std::vector<UnitaAcqua> unita_;
    std::vector<Currency> precedenti_, attuali_, importi_;
    bool scelta_ = false;
    bool aggiornando_ = false;
};

} // namespace zp
