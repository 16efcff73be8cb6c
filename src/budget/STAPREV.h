// STAPREV "Stampa bilancio preventivo": the ordinary budget of the current
// period printed, or loaded into the spreadsheet, grouped by expense
// category and item or by allocation table, with subtotals and a total.
#pragma once

#include "budget/FinestraBilancio.h"
#include "output/PagineReport.h"

#include <QCheckBox>
#include <QRadioButton>
#include <functional>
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

// The lines of a printed report paged by righe_pagina with a count of its
// own: each line counts as the report counts it (0 for a line it does not
// count) plus the lines it takes beyond its first where the print settings
// wrap it; a wrapped line, or a block holding one, that would not end on its
// page begins the next one (ContaRighePagina).
class RigheReportContate {
public:
    // `seguente` appends the heading of a page after a break (Intestazione)
    // and returns the lines it counts.
    explicit RigheReportContate(std::function<int(RigheReportContate&)> seguente);

    // A line of a heading: counted by FineIntestazione.
    void Intestazione(const QString& testo, bool grassetto = false);
    // The administrator's lines when the settings ask for them, then a
    // blank line.
    void IntestazioneAmministratore();
    // The condominium's name, address and town, then a blank line.
    void IntestazioneCondominio();
    // The heading of the page ends: it counts `conta` lines and those its
    // lines take beyond one each.
    void FineIntestazione(int conta);
    // A line of the body counted as `conta`.
    void Riga(const QString& testo, int conta, bool grassetto = false);
    // Lines kept on one page, counted together as `conta`.
    void Blocco(const std::vector<RigaReport>& righe, int conta);
    // A new page with the heading when the count is past righe_pagina.
    void ProvaPagina();

    std::vector<RigaReport> righe;

private:
    void NuovaPagina();

    std::function<int(RigheReportContate&)> seguente_;
    ContaRighePagina conta_;
    std::size_t inizio_pagina_ = 0;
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
