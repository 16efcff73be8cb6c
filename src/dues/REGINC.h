// REGINC "Registrazione incassi": the receipt of one due, typed by its
// number.
#pragma once

#include "treasury/FinestraTesoreria.h"

#include <QLabel>

namespace zp {

class REGINC : public FinestraTesoreria {
    Q_OBJECT

public:
    REGINC();
    CampoData* Text1 = nullptr;   // date of the receipt
    CampoCifre* Text2 = nullptr;  // number of the due
    QLabel* Label3 = nullptr;     // name
    QLabel* Label5 = nullptr;     // staircase, floor, interior
    QLabel* Label7 = nullptr;     // "Edificio"
    QLabel* Label8 = nullptr;     // building
    QLabel* Label9 = nullptr;     // description
    QLabel* Label12 = nullptr;    // amount still open
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo400 = nullptr; // hidden: the account codes
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Text1_LostFocus();
    void Text2_GotFocus();
    void Text2_LostFocus();
    void Command1_Click();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QString Chiave() const;
    void Svuota();
};

// The unit line: staircase and floor padded to six characters, then the
// interior.
QString RigaUnita(const std::string& scala, const std::string& piano, const std::string& interno);

} // namespace zp
