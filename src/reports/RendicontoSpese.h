// The statement of the period's expenses ("rendiconto spese"): the rows of
// the statements by item and by table, the scan of the registrations that the
// analytic statement follows, and the three sheets that carry them into the
// spreadsheet window.
#pragma once

#include "platform/Currency.h"

#include <QString>
#include <functional>
#include <vector>

namespace zp {

struct DatiMovimento;

// One row of a summary statement: an expense item with the total of its
// registrations and the group it is shown under.
struct RigaRendiconto {
    QString voce;
    double importo = 0.0;
    QString gruppo;
    QString chiave;
};

inline const QString kGruppoSpeseIndividuali = QStringLiteral("Spese individuali");

// A registration counts for the statement when it is an expense (kinds 1 to
// 4) and its amount is not 0.
bool MovimentoContaRendiconto(const DatiMovimento& mc);

// Rows of the statement by item: every item of kind 0 or 1 in the order of
// category and description, grouped by its category, with the total of its
// counting registrations.
std::vector<RigaRendiconto> CaricaVociPerCategoria();
// Rows of the statement by table, sorted by group and then item: the group
// is the description of the item's table (empty when the table does not
// exist), or "Spese individuali" for the individual items.
std::vector<RigaRendiconto> CaricaVociPerTabella();
// Stable sort by group and then item description, compared code by code;
// a row without a group sorts by its description among the groups.
// Grouping by the whole group first keeps the rows of a table whose name
// begins another table's name from mixing with that table's rows.
void OrdinaRigheRendiconto(std::vector<RigaRendiconto>& righe);

// The events of the analytic statement, in the order of item and date.
struct EventiAnalitico {
    std::function<void(const QString& voce)> inizio_gruppo;
    std::function<void(const QString& descrizione, const QString& data, const QString& fornitore,
                       double importo)> registrazione;
    std::function<void(Currency subtotale)> fine_gruppo;
    std::function<void(double totale)> fine;
};
void ScansioneAnalitica(const EventiAnalitico& eventi);

// The three sheets; `intestazione` goes to A1.
void CaricaFoglioVoci(const QString& intestazione);
void CaricaFoglioTabelle(const QString& intestazione);
void CaricaFoglioAnalitico(const QString& intestazione);

} // namespace zp

namespace zp {

// The three print documents; with `anteprima` the document is shown in the
// preview, otherwise it goes to the printer.
void StampaRendicontoVoci(const QString& intestazione, bool anteprima);
void StampaRendicontoTabelle(const QString& intestazione, bool anteprima);
void StampaRendicontoAnalitico(const QString& intestazione, bool anteprima);

} // namespace zp
