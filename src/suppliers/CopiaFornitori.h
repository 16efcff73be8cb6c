// The copy of the current period's suppliers into every period of the other
// condominiums ("Copia dati") and the update of the suppliers of the same
// name there ("Aggiorna").
#pragma once

#include "storage/CondominiNonLetti.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace zp {

// The other condominiums of the registry in the order of its name index:
// each entry the name padded to 40 characters followed by the 3-digit code.
QStringList CondominiPerCopia();
// The periods "01" to "99" of a condominium whose period record can be
// read: each entry the description padded to 25 characters followed by the
// 2-digit code. Only the periods the program made there: one whose period
// record is only at another spelling of its name (a copy by hand, or from
// elsewhere, in capitals), or carries the mark of another condominium
// (DatiGestione::contrassegno: a copy of another condominium's period made
// by hand under this code), is none of its own and is left out, never
// written.
QStringList GestioniPerCopia(const QString& condominio);

enum class ModoCopia { Copia, Aggiorna };

// The periods the copy or the update goes into, and every archive it reads
// or writes looked at before anything is written.
struct DestinazioniCopia {
    // Each condominium entry of the list, with the entries of its periods
    // (GestioniPerCopia; none for a condominium without periods).
    std::vector<std::pair<QString, QStringList>> condomini;
    // The message that refuses the command, nothing written anywhere: every
    // period of a condominium chosen that the lists offer and that does not
    // stand (GestioniCartella::Elencate), each named with what is wrong with
    // it and what to do; else the first archive that cannot be read (the
    // registry, the current period's suppliers, an archive of a period gone
    // into, of a condominium whose periods are there but none can be read),
    // or whose database the command would write (the suppliers, for a copy
    // the counters) is not at the name the program gives it but only at
    // that name in other letters (a file the program did not make, never
    // written). Empty when all can be.
    QString rifiuto;
};
DestinazioniCopia DestinazioniCopiaFornitori(const QStringList& condomini, ModoCopia modo);

// Into one period of another condominium, for each name of `nomi` (the
// current period's suppliers): "Copia" inserts a supplier missing there
// under the next number of that period's counter "conto" (the numbers of
// all of them taken as one block first), with the current record's data
// and no amounts (a copied supplier starts with no balance); "Aggiorna"
// rewrites a supplier of the same name with the current data, keeping its
// own name, amounts and code. What is written into the period is one group
// of writes: all of it, or after a failure or a crash nothing. A name whose
// look-up in the target fails (anything but found or not found) is left
// out. Returns the log lines ("Registrato: ..." or "Aggiornato: ..." for what was written,
// "Non registrato: ..." or "Non aggiornato: ..." with the status for a
// failed look-up). When the target period's suppliers (or, for "Copia",
// its counters) cannot be opened, nothing more is done there and
// `non_aperto` says why (CondominiNonLetti::MotivoArchivioNonAperto); it is
// left empty otherwise. When a write there failed (reported through
// Errore_archivi; nothing of the period written) `fallita` is set.
QStringList CopiaFornitoriInGestione(const QString& condominio, const QString& gestione, const QStringList& nomi,
                                     ModoCopia modo, CondominiNonLetti::Motivo* non_aperto = nullptr,
                                     bool* fallita = nullptr);

} // namespace zp
