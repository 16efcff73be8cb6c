// What the two lists of defaulters have in common (SITMOR, this
// condominium; SITMOR2, every condominium in its last period): the cut-off
// date, the list of the persons in arrears with its heading and total, "OK",
// "&Stampa" (straight to the printer) and "&Annulla".
#pragma once

#include "platform/Currency.h"
#include "treasury/FinestraTesoreria.h"
#include "treasury/RigheTesoreria.h"

#include <QLabel>
#include <QListWidget>

namespace zp {

// An amount of arrears as the lists show it, "#,##0.00" whatever the
// period's currency, right-aligned in 11 characters (never cut).
QString ImportoMorosi(Currency importo);

// The print of a list of defaulters: the administrator's heading and the
// condominium's lines when `intestazione` (this condominium's list), then an
// empty line, the title with the date, an empty line, the column heading,
// the lines, an empty line and "Totale: " with the total.
Documento DocumentoMorosi(bool intestazione, const QString& data, const QString& colonne,
                          const QStringList& righe, const QString& totale);

class FinestraMorosi : public FinestraTesoreria {
    Q_OBJECT

public:
    CampoData* Text1 = nullptr;       // "Fino alla data:"
    QComboBox* Combo1 = nullptr;      // the persons (or condominiums), each with its code at the end
    QLabel* Label11 = nullptr;        // column heading
    QListWidget* List1 = nullptr;     // the persons in arrears
    QLabel* Label20 = nullptr;        // the total
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "&Stampa"
    QPushButton* Command3 = nullptr;  // "&Annulla"

    virtual void Command1_Click() = 0;
    void Command2_Click();
    void Text1_LostFocus();

protected:
    // `intestazione`: the print carries the administrator's heading and the
    // condominium (this condominium's list only).
    FinestraMorosi(const char* nome, const QString& titolo, const QString& colonne, bool intestazione);
    // The lines and the total of a computation.
    void Mostra(const QStringList& righe, Currency totale);

private:
    bool intestazione_;
};

} // namespace zp
