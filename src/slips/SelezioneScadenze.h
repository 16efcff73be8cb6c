// Which due dates of the owners' and tenants' ledger "sd" get a slip, and in
// which order.
//
// The user chooses one kind of due date: the ordinary budget's instalments
// (kind 1), the instalments of one extraordinary budget (kind 2, by the
// budget's key), the individual charges of one description and date (kind
// 3), or the previous period's balances (kinds 7 and 8); for all kinds but
// the charges either every due date or only those of one date. A row whose
// amount due is 0 never gets a slip; whether it is paid plays no part.
#pragma once

#include "storage/records/DatiScadenza.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zp {

// At most this many due dates are printed in one run.
inline constexpr int kMassimoScadenze = 10000;

enum class TipoSelezione {
    Preventivo = 1,      // ordinary-budget instalments
    Straordinario = 2,   // instalments of one extraordinary budget
    Addebiti = 3,        // individual charges
    SaldoPrecedente = 4, // previous-period balances of owners and tenants
};

struct CriteriSelezione {
    TipoSelezione tipo = TipoSelezione::Preventivo;
    bool tutte = false;     // every date ("Tutte le rate"); charges always need the date
    QString data;           // the one date, "dd/mm/yyyy" as typed
    QString straordinario;  // the extraordinary budget's key
    QString descrizione;    // the charges' description
};

// True when the ledger row gets a slip under the criteria.
bool ScadenzaSelezionata(const CriteriSelezione& criteri, const DatiScadenza& scadenza);

// The same test for a scan of many rows: the criteria's date and texts are
// converted once, not for every row. Keeps a reference to the criteria.
class FiltroScadenze {
public:
    explicit FiltroScadenze(const CriteriSelezione& criteri);
    bool operator()(const DatiScadenza& scadenza) const;

private:
    const CriteriSelezione& criteri_;
    std::string data_;
    std::string straordinario_;
    QString descrizione_;
};

// The ordering keys of many rows (the person's name followed by the date),
// compared as plain texts character by character by character code, a
// shorter text before a longer one that begins with it. The keys are kept
// one after the other in one buffer, each character as two bytes high byte
// first, so that comparing the bytes orders them as the texts.
class ChiaviOrdinamento {
public:
    // Appends the key of the next row: the texts one after the other.
    void Aggiungi(QStringView nome, std::string_view data_latin1 = {});
    // The rows' positions in ascending order of key; rows of equal keys
    // keep their order.
    std::vector<uint32_t> Ordine() const;

private:
    std::string byte_;
    std::vector<std::pair<uint32_t, uint32_t>> inizi_; // start and length in byte_
};

struct ScadenzaSelezionataPerSlip {
    QString chiave;       // "sd" key
    QString ordinamento;  // the person's name followed by the date "yyyymmdd"
};

// Seleziona_scadenze: every selected row of "sd" in the order of its
// unit-and-date index (by unit, then date), each with its ordering key; the
// person's name is empty when the person is missing. Opens and closes "sd"
// and "pp". Every selected row is returned: the caller refuses a run of
// more than kMassimoScadenze.
std::vector<ScadenzaSelezionataPerSlip> Seleziona_scadenze(const CriteriSelezione& criteri);

// ordinades: sorts by the ordering key, compared by character code; equal
// keys keep their order (unit, then date).
void ordinades(std::vector<ScadenzaSelezionataPerSlip>& scadenze);

// The rows of one person in the order of the person-and-date index of the
// open "sd" (by date), each handed to `riga` with its key.
using RigaNominativo = std::function<void(const QString& chiave, const DatiScadenza& riga)>;
void Scorri_scadenze_nominativo(const QString& codice_persona, const RigaNominativo& riga);

// Seleziona_scadenze_nominativo: the selected rows of one person in the
// order of the person-and-date index (by date), as "sd" keys. Works on the
// open "sd" when `sd_aperto` is true, else opens and closes it.
QStringList Seleziona_scadenze_nominativo(const CriteriSelezione& criteri, const QString& codice_persona,
                                          bool sd_aperto = false);

} // namespace zp
