// The opening of the next period: every period archive of the next period
// of the current condominium, its period record, cash totals and counters,
// and the registry of the current period copied into it (persons, units,
// suppliers, bank accounts, funds) with balances and work totals at zero and
// every registered change of owner or tenant applied.
//
// The next period is created whole or not at all, also across a crash: its
// archives, records and counters are built in an operation's own folder
// and put in place together (VmxOperazione.h), the period record last; a
// run that a crash interrupted is completed or removed at the program's
// next start and by the next check or run of the command.
#pragma once

#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace zp {

// What the window hands over once its checks have passed.
struct DatiAperturaGestione {
    QString descrizione;            // as typed
    QString data_inizio, data_fine; // "dd/mm/yyyy"
};

// The archives of the next period in the order they are created, with the
// position a failed creation is reported at.
struct ArchivioApertura {
    const char* breve;
    int16_t posizione;
};
const std::vector<ArchivioApertura>& ArchiviGestioneSuccessiva();

// The counters of the next period's "pr" in the order they are written,
// with the position a failed write is reported at.
const std::vector<std::pair<const char*, int16_t>>& ContatoriGestioneSuccessiva();

// An instalment date of the current period moved one year on: day and month
// kept, the year plus one; 29 February becomes 28 February when the next
// year has none. A date that is not a complete "dd/mm/yyyy" gives "".
QString DataRataAnnoSuccessivo(const QString& data);

// The records of the next period built from the current ones.
DatiGestione GestioneSuccessiva(const DatiGestione& corrente, const DatiAperturaGestione& dati);
DatiNominativo NominativoSuccessivo(const DatiNominativo& r);
DatiUnita UnitaSuccessiva(const DatiUnita& r);
DatiFornitore FornitoreSuccessivo(const DatiFornitore& r);
DatiContoCorrente ContoSuccessivo(const DatiContoCorrente& r);
DatiFondo FondoSuccessivo(const DatiFondo& r);

// How the next period stands before the command runs (an opening that a
// crash interrupted completed or removed first).
enum class StatoGestioneSuccessiva {
    DaAprire,      // its period record is missing: the opening may run
    GiaAperta,     // its period record exists
    Illeggibile,   // something is at its place but cannot be opened (reported)
    OltreUltima,   // the current period is the last one ("99")
};
StatoGestioneSuccessiva ControllaGestioneSuccessiva();

// Creates the next period of the current condominium and period, only when
// ControllaGestioneSuccessiva finds it still to be opened (checked again
// once the operation is this workstation's: another one running it now, or
// one that opened it since the window looked, is told to the user). The current period's counters must be open under
// arch_pr. True when the whole period was made; false after a failure,
// which was reported and after which nothing of the next period is left.
bool Apri_gestione_successiva(const DatiAperturaGestione& dati);

} // namespace zp
