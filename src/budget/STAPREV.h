// STAPREV "Stampa bilancio preventivo": the ordinary budget of the current
// period printed, or loaded into the spreadsheet, grouped by expense
// category and item or by allocation table, with subtotals and a total.
#pragma once

#include "budget/FinestraBilancio.h"

#include <QCheckBox>
#include <QRadioButton>
#include <vector>

namespace zp {

class FoglioModello;

struct RigaStampaPreventivo {
    QString categoria;
    QString voce_spesa;
    QString descrizione;
    QString tabella;
    double importo = 0.0;
    QString chiave; // sort key
};

// The budget lines by consecutive keys from "00000" (no limit on their
// number), each with its item's category and its table; the key is
// category, item and description (`per_tabella` false) or table and
// description. A missing item or table gives its message and the line is
// listed without category or table.
std::vector<RigaStampaPreventivo> CaricaRighePreventivo(bool per_tabella);
// Stable sort by key, comparing character codes.
void Ordinades(std::vector<RigaStampaPreventivo>& righe);

// One line of a printed report.
struct RigaReport {
    QString testo;
    bool grassetto = false;
    bool nuova_pagina = false; // a page break (no text)
};

// The printed reports: heading, title, the rows with their headings and
// subtotals, the total; pages broken by righe_pagina. Amounts are printed
// whole whatever their length.
std::vector<RigaReport> ReportPerCategoria(const std::vector<RigaStampaPreventivo>& righe, const QString& titolo);
std::vector<RigaReport> ReportPerTabella(const std::vector<RigaStampaPreventivo>& righe, const QString& titolo);
// The spaces before a title: 40 less half its trimmed length, a half to the even.
int SpaziTitolo(const QString& titolo);

// The spreadsheet layouts on a sheet; return the row of "Totale".
int FoglioPerCategoria(FoglioModello& f, const std::vector<RigaStampaPreventivo>& righe, const QString& titolo);
int FoglioPerTabella(FoglioModello& f, const std::vector<RigaStampaPreventivo>& righe, const QString& titolo);

// Prints a report with the print settings, through the preview when asked.
bool StampaRigheReport(const std::vector<RigaReport>& righe, bool anteprima);

class STAPREV : public FinestraBilancio {
    Q_OBJECT

public:
    STAPREV();
    QLineEdit* text1 = nullptr;     // title
    QRadioButton* Option1 = nullptr; // by category
    QRadioButton* Option2 = nullptr; // by table
    QCheckBox* Check1 = nullptr;    // preview
    QCheckBox* check3 = nullptr;    // spreadsheet
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void command1_Click();
};

} // namespace zp
