// The allocation engine of budgets: how one amount charged to an expense
// item is spread over the units that bear it, by the item's allocation table
// (first among the buildings through the building split when the item is
// of the whole supercondominium), and how each unit's share is split
// between owner and tenant.
//
// The engine is a pure function: it reads the item, the tables, the
// building split and the units through a source and returns each unit's
// owner and tenant share. The caller adds the shares into its own work
// totals (the budget totals of the generation and of the per-unit print,
// the `ripartite_*` fields of the print by table and of the virtual
// allocator, the extraordinary budgets), as AggiungiQuota does:
//
//     proprietario += quota.proprietario;                    // unrounded
//     inquilino = Currency(inquilino) + quota.inquilino;     // four decimals
//
// Shares are not corrected to add up to the amount: the residues of the
// roundings stay unallocated or over-allocated.
#pragma once

#include "platform/Currency.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

namespace zp {

// What the engine reads of a condominium, its tables, its building split
// and its units. A missing record is nullptr.
struct SorgenteRipartizione {
    const DatiCondominio* condominio = nullptr; // numero_edifici, unita_per_edificio, supercondominio
    std::function<const DatiTabella*(int numero)> tabella;
    std::function<const DatiRipartizioneEdificio*(int edificio)> edificio;
    std::function<const DatiUnita*(const QString& chiave)> unita;
};

// One unit's share of an amount.
struct QuotaUnita {
    QString chiave_unita;  // "edi" key: building code and unit number
    double proprietario = 0.0; // owner's part, unrounded
    Currency inquilino;        // tenant's part, to four decimals
};

struct EsitoRipartizione {
    // Every unit of every building concerned, in unit order, also those
    // whose share is 0 (a meters table, a building without value).
    std::vector<QuotaUnita> quote;
    // Messages for the user: a missing table, a base total or a building
    // split that totals 0 (each naming the item). The caller shows them.
    QStringList avvisi;
    // The item, or its table, is not registered: the line (or a building's
    // part of it) was not allocated at all.
    bool non_registrati = false;
};

// The weight of a unit in a table (its value at the table's number, its
// persons, or its value in the base table of a mixed table); 0 for a
// meters table or an index outside the values.
double PesoUnita(const DatiUnita& unita, const DatiTabella& tabella, int numero_tabella);

// The same weight with the unit's values given by `valore(indice)`, called
// only for an index from 0 to 900, and its persons: for a computation that
// keeps a unit's values apart from its record.
template <class Valore>
double PesoTabella(const DatiTabella& tabella, int numero_tabella, double numero_persone, Valore valore)
{
    auto in_tabella = [&](int indice) { return indice < 0 || indice > 900 ? 0.0 : valore(indice); };
    switch (tabella.tipo) {
    case TipoTabella_Millesimale:
    case TipoTabella_Percentuale:
    case TipoTabella_MetriQuadrati:
        return in_tabella(numero_tabella);
    case TipoTabella_Persone:
        return numero_persone;
    case TipoTabella_Mista:
        return in_tabella(QString::fromStdString(tabella.tabella_base).toInt());
    default:
        return 0.0;
    }
}

// Allocates `importo` among the units of one building (`edificio` "01".."99")
// by table `numero_tabella` of the item. `voce_spesa` names the item in the
// messages.
EsitoRipartizione RipartisciEdificio(Currency importo, const QString& edificio, const DatiVoceSpesa& voce,
                                     const QString& voce_spesa, const SorgenteRipartizione& sorgente);

// Splits `importo` among all the buildings by the building split of the
// item's table, then allocates each building's part among its units.
EsitoRipartizione RipartisciSupercondominio(Currency importo, const DatiVoceSpesa& voce, const QString& voce_spesa,
                                            const SorgenteRipartizione& sorgente);

// One budget line: an item of the whole supercondominium goes through the
// building split; any other goes to the line's building, or to "01" outside
// a supercondominium. `voce` nullptr (the item is no longer registered):
// nothing is allocated and the message names the item.
EsitoRipartizione RipartisciRiga(Currency importo, const QString& edificio_riga, const DatiVoceSpesa* voce,
                                 const QString& voce_spesa, const SorgenteRipartizione& sorgente);

// Adds a share into a pair of work totals: the owner's unrounded, the
// tenant's after bringing the stored total to four decimals.
void AggiungiQuota(double& proprietario, double& inquilino, const QuotaUnita& quota);

// The units, tables and building split of the current condominium and
// period held in memory while a computation runs, with the source the
// engine reads them through. Units are kept in key order.
struct ArchivioNonLeggibile;

class ArchiviRipartizione {
public:
    // Reads tab, ted and edi (opened and closed here), what each holds up
    // to its first failure. True when all three were read whole and every
    // unit the condominium counts (its `unita_per_edificio`) is in edi;
    // otherwise false, with the first archive that could not be read, or
    // the first unit missing, in `non_letto` when given.
    bool Carica(ArchivioNonLeggibile* non_letto = nullptr);
    SorgenteRipartizione Sorgente() const;

    std::map<QString, DatiUnita> unita;
    std::map<int, DatiTabella> tabelle;
    std::map<int, DatiRipartizioneEdificio> edifici;
};

// A work field of the units: a total an engine computes afresh for every
// unit (the budget totals, the extraordinary totals, the ripartite_*,
// individuali_*, accrediti_* and pagato_* fields of the prints).
using CampoUnita = double DatiUnita::*;

// Writes the work fields `campi` of every unit of `archivi` into "edi" (open
// under arch_edi), inside the caller's group of writes: only those values of
// each stored unit are put in place, in the record as it is stored now, so
// that what another workstation changed in a unit after it was loaded (a
// change of owner, a reading, a table value) is kept; a unit deleted
// meanwhile is passed over. False at the first failure (reported at
// `posizione`; the group then fails).
bool ScriviCampiUnita(const ArchiviRipartizione& archivi, std::initializer_list<CampoUnita> campi,
                      int16_t posizione);

// Message texts of the engine.
QString MessaggioTabellaMancante(const QString& voce_spesa);
QString MessaggioSpesaMancante(const QString& voce_spesa);

// What a definitive generation that could not allocate every line (an
// item or a table not registered) says: the engine's messages `avvisi`,
// then `esito` (what was not done), then what to do.
QString TestoRigheNonRipartite(const QStringList& avvisi, const QString& esito);

} // namespace zp
