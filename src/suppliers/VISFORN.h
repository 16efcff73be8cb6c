// VISFORN "Scheda fornitore": a supplier's data, notes and ledger with its
// balance; a double click on the telephone or fax dials it, on the e-mail
// starts a message.
#pragma once

#include "platform/widgets/TestoRicco.h"
#include "suppliers/FinestraFornitori.h"

namespace zp {

class VISFORN : public FinestraTesoreria {
    Q_OBJECT

public:
    VISFORN();

    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr;
    QTabWidget* TabPro1 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr,
           *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr, *Label3 = nullptr,
           *Label21 = nullptr, *Label24 = nullptr, *Label27 = nullptr, *Label28 = nullptr;
    TestoRicco* RichTextBox1 = nullptr;
    QTableWidget* Grid1 = nullptr;
    QRadioButton* Option1 = nullptr; // "Tutte"
    QRadioButton* Option2 = nullptr; // "Fino ad oggi"
    QLabel* Label30 = nullptr; // caption of the balance
    QLabel* Label20 = nullptr; // the balance

    void Riempi_elenco();
    void Combo1_Click();
    void Mostra_movimenti(bool fino_ad_oggi);
    void Label17_DblClick();
    void Label19_DblClick();
    void Label18_DblClick();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

} // namespace zp
