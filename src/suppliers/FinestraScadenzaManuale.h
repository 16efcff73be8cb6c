// What the manual due date and the previous-period balance windows share:
// the supplier, the date, the description and the amount of one new row of
// the ledger.
#pragma once

#include "suppliers/FinestraFornitori.h"
#include "suppliers/PagamentiFornitori.h"

namespace zp {

class FinestraScadenzaManuale : public FinestraTesoreria {
    Q_OBJECT

public:
    FinestraScadenzaManuale(const char* nome, const QString& titolo, double minimo);

    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr;
    CampoData* Text1 = nullptr;    // date
    QLineEdit* Text2 = nullptr;    // description
    CampoImporto* text3 = nullptr; // amount
    QPushButton* Command1 = nullptr; // "&Registra"
    QPushButton* Command2 = nullptr; // "&Annulla"

    virtual void Text1_LostFocus() = 0;
    virtual void Command1_Click() = 0;

protected:
    // The date field's text with the bare mask or the preset replaced by
    // today's date.
    QString DataOggiSeVuota();
    // After a registration: description and amount emptied, the focus on
    // the supplier.
    void Pronta();
    // The name of the supplier chosen, as the list shows it.
    QString NomeScelto() const;
    // After the write of the row: the window made ready for the next
    // (a failure was reported), or, the supplier changed or deleted
    // meanwhile at another workstation, the user told, the list of
    // suppliers made again and the date, description and amount kept.
    void DopoRegistrazione(EsitoNuovaScadenza esito, const QString& nome);
};

} // namespace zp
