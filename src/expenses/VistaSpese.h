// What the two views of the registrations and the cancellation window read
// from "mc": the expenses of the period with their item's table and their
// supplier, and the registrations from a date on with their kind.
#pragma once

#include "platform/Currency.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zp {

class FoglioModello;

// --- Expenses view ------------------------------------------------------------------

struct RigaVistaSpese {
    QString data;        // "yyyymmdd"
    QString descrizione;
    double avere = 0;
    QString voce;        // the expense item
    QString tabella;     // the item's table, or "(Spesa individuale)"
    QString fornitore;   // the supplier's name; empty without one
};

struct ElencoVistaSpese {
    std::vector<RigaVistaSpese> righe;
    Currency totale;
};

// Every expense of the period (kind below 5, amount not 0) in date order.
// The item's table and the supplier are read once per item, table and
// supplier; a lookup that finds nothing leaves its cell empty.
ElencoVistaSpese SpeseRegistrate();

// The expenses' detail in the spreadsheet: title, headings, one row per
// expense from row 4, the total under them; formats and widths.
void CompilaFoglioSpese(FoglioModello& foglio, const ElencoVistaSpese& elenco);

// --- Registrations from a date ------------------------------------------------------

struct RigaElencoRegistrazioni {
    QString chiave;      // 8 digits
    QString data;        // "yyyymmdd"
    QString descrizione;
    double dare = 0;
    double avere = 0;
    int16_t tipo = 0;
};

// The registrations of "mc" in date order, from the first whose date is
// `data` ("yyyymmdd") or, when none has it, from the first after it.
std::vector<RigaElencoRegistrazioni> RegistrazioniDalla(const QString& data);

// An amount of the views: "###,###,###" in lire, "###,##0.00" in euro;
// empty when 0 in lire.
QString ImportoVista(double importo);

// The line of the cancellation list: date, a blank, the description in 41
// characters, dare and avere right-aligned in 12 each (blanks when 0, a
// wider figure kept whole), a blank, the kind's name, 30 blanks and the key,
// which the last eight characters of the line always are.
QString RigaAnnullamentoRegistrazione(const RigaElencoRegistrazioni& riga);
// The heading of the columns of that list.
QString IntestazioneAnnullamentoRegistrazioni();

} // namespace zp
