// STACONS1 "Stampa ripartizione bilancio consuntivo": the final balance of
// the period per unit and per person (owner, tenant, and the previous
// holders of a changed unit), printed or loaded into the spreadsheet. The
// totals are recomputed first (closing/Consuntivo.h).
#pragma once

#include "budget/FinestraBilancio.h"
#include "budget/STAPREV.h"
#include "closing/Consuntivo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <map>
#include <vector>

namespace zp {

class FoglioModello;

// The names of the persons of "pp" by code.
std::map<QString, QString> NomiPersone();

// The rows of a unit the statements write: the tenant row is left out when
// the unit names no tenant and the row is all zero.
std::vector<RigaTitolare> RigheProspettoConsuntivo(const UnitaConsuntivo& u, bool dividi_subentri);

// The printed statement: headings, one block per unit (never split across
// pages), the totals line. Amounts are printed whole whatever their length.
std::vector<RigaReport> ReportConsuntivo(const EsitoConsuntivo& esito, bool dividi_subentri, const QString& titolo,
                                         const std::map<QString, QString>& nomi);

// The statement on a sheet; returns the row of "Totali".
int FoglioConsuntivo(FoglioModello& f, const EsitoConsuntivo& esito, bool dividi_subentri, const QString& titolo,
                     const std::map<QString, QString>& nomi);

class STACONS1 : public FinestraBilancio {
    Q_OBJECT

public:
    STACONS1();
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* Check1 = nullptr;  // split a changed unit between the holders
    QCheckBox* Check10 = nullptr; // "Anteprima di stampa"
    QCheckBox* Check3 = nullptr;  // "Carica dati nel foglio elettronico"
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Command1_Click();
};

// The warning of the windows of the final balance.
QString AvvisoTempoConsuntivo();

// Pieces the statements of the final balance share (STACONS1, STACONS2).
namespace stacons1_detail {
// The name of person `codice` in `nomi`; "" for an empty or unknown code.
QString Nome(const std::map<QString, QString>& nomi, const QString& codice);
// The mark after a holder's name: short on paper, with the date of the
// change in the sheet.
QString Segno(const RigaTitolare& r, const UnitaBilancio& u, bool dividi, bool foglio);
// Bold ARIAL 10 over a block of the sheet.
void Grassetto(FoglioModello& f, int r1, int c1, int r2, int c2);
// A rule over the cells of a row.
void RigaSopra(FoglioModello& f, int riga, int c1, int c2);
// The name of building `codice` ("01".."99"); "" for a code out of range.
QString NomeEdificio(const QString& codice);
// A unit's line of the sheet: description, stair, floor and flat.
void CelleUnita(FoglioModello& f, int riga, const UnitaBilancio& u);
} // namespace stacons1_detail

} // namespace zp
