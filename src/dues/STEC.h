// STEC "Stampa estratto conto": the statement of a person, or of a unit's
// owner side or tenant side, up to a date: every row with its amount due
// ("Dare") or paid ("Avere") and the balance.
#pragma once

#include "dues/FinestraRigaManuale.h"
#include "treasury/RigheTesoreria.h"
#include "units/EstrattoConto.h"

#include <QCheckBox>
#include <QRadioButton>

namespace zp {

// The rows and the balance of a statement.
struct EstrattoScadenze {
    QStringList righe;
    TotaleEstratto totale;
};

// The statement of a person up to `fino_a` ("yyyymmdd"): the person's rows
// by date up to the first one after the date, kinds below 9, each with its
// unit's staircase, floor and interior.
EstrattoScadenze EstrattoPersonaScadenze(const QString& codice_nominativo, const QString& fino_a);
// The statement of a unit's owner side (payer 1 or 3) or tenant side (2 or
// 4) up to `fino_a`: the unit's rows by date, kinds below 9.
EstrattoScadenze EstrattoUnitaScadenze(const QString& codice_unita, bool inquilino, const QString& fino_a);

// A row: date, description (40), "Dare" and "Avere" right-aligned in 12
// each (blank when 0, never cut); with `unita`, two blanks, staircase (6),
// floor (6) and interior.
QString RigaEstrattoScadenza(const DatiScadenza& riga, const DatiUnita* unita);

// The print: the administrator's heading when asked for, the condominium,
// the title lines, the column heading, the rows (52 on the first page of 60
// lines, 59 on the next, no heading on them), an empty line and the total.
Documento DocumentoEstrattoScadenze(const QStringList& titolo, const QString& colonne, const EstrattoScadenze& e);

class STEC : public FinestraTesoreria {
    Q_OBJECT

public:
    STEC();
    QRadioButton* Option1 = nullptr; // "Nominativo"
    QRadioButton* option2 = nullptr; // "Unità immobiliare"
    QRadioButton* Option3 = nullptr; // "Proprietario"
    QRadioButton* option4 = nullptr; // "Inquilino"
    QLabel* Label1 = nullptr;
    QComboBox* combo1 = nullptr;
    QComboBox* Combo100 = nullptr;
    QLabel* Label13 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo200 = nullptr;
    CampoData* text2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Option_Click();
    void text2_LostFocus();
    void command1_Click();
    // The document "OK" would print now (empty when there is nothing to
    // print).
    Documento Estratto() const;
};

} // namespace zp
