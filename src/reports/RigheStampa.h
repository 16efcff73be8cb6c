// Fixed-width lines of the text reports: the centred title and the columns
// of texts and amounts built with blanks for the fixed-pitch print font.
#pragma once

#include "output/PagineReport.h"

#include <QString>

namespace zp {

class StampaReport;

// The lines of a report printed through StampaReport that counts its lines
// in a way of its own: each line counts as the report counts it (0 for a
// line it does not count) plus the lines it takes beyond one where the sheet
// wraps it; a wrapped line that would not end on its page begins the next
// one (ContaRighePagina). Each page heading counts as the report says, plus
// the lines its own lines take beyond one each.
class RigheContateReport {
public:
    // The first page's heading counts `prima`, the following ones `seguente`.
    RigheContateReport(StampaReport& stampa, int prima, int seguente);
    // Writes a line counted as `conta`.
    void Riga(const QString& testo, int conta);
    // A new page with its heading when the count is past righe_pagina.
    void ProvaPagina();
    // A new page with its heading, its count starting at `conta`.
    void NuovaPagina(int conta);

private:
    StampaReport& stampa_;
    int seguente_;
    ContaRighePagina conta_;
};

// The title line: the heading as typed, after 40 - L/2 blanks (L the length
// of the heading without its outer blanks; a half goes to the even count).
// A heading too long for the page gets no blanks before it.
QString RigaTitolo(const QString& intestazione);

// An amount in a pattern ("####,##0.00"), right-aligned in `larghezza`
// characters; a figure longer than its field widens it, never losing digits.
QString ImportoInColonna(double importo, const QString& modello, int larghezza);

} // namespace zp
