// How the closing commands read the current period's archives: a whole
// scan that stops at a read that fails, so that a total or a copy is never
// made of part of an archive without it being told, and the read of an
// archive's one record.
#pragma once

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/QRB1.h"
#include "storage/RecordIO.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace zp {

// What a scan that takes each record as stored (a vmx::RecordView, which
// it reads itself) answers for it.
enum class EsitoRiga {
    Avanti,      // the next record
    Ferma,       // stop the scan
    Danneggiato, // the record does not read: the scan fails as a read
};

// Reads every record of the open archive `h` in the order of index
// `indice` and hands each to `usa` with its primary key (a QString, or a
// std::string_view valid for the call when `usa` takes one; nothing when
// `usa` takes the record alone). `usa` answers false to stop the scan. A
// `usa` that takes the record as stored (a vmx::RecordView and the key)
// reads what it needs of it itself and answers with an EsitoRiga.
// True when the scan reached the end; false when `usa` stopped it or a read
// failed (reported as a read of `archivio` at `posizione`). With `iniziali`
// only the record's first values are read: `usa` then reads only those
// members; with `piano`, only the members it names. Each record is read
// straight from its stored bytes into the one buffer of the scan. The
// handle's position after a scan that `usa` stopped is past the record
// it stopped at (the last one read ahead). The archive's layout is checked
// against `piano` once for the records read ahead together (a layout that
// does not fit fails the scan as a read), so that a `usa` that takes the
// record as stored reads the plan's members with piano->LeggiAdatto.
template <class R, class F>
bool ScorriArchivio(int32_t h, int indice, int16_t archivio, int16_t posizione, F usa,
                    std::size_t iniziali = SIZE_MAX, const PianoLettura<R>* piano = nullptr)
{
    // The whole scan under one read lock of the archive.
    const vmx::VmxScan scansione;
    Inizio(h, indice);
    // One buffer for the whole scan: each read fills the members it gives.
    R r{};
    // The records come a read-ahead at a time, with their bytes: what `usa`
    // does meanwhile (with this handle too) does not move them.
    vmx::ScanRows righe;
    for (;;) {
        stato_archivi = vmx::VmxGetNextRows(h, indice, righe);
        if (stato_archivi == vmx::kNotFound)
            return true;
        if (stato_archivi != 0) {
            Errore_archivi(5, archivio, posizione);
            return false;
        }
        if (piano && !righe.rows.empty() && !piano->Adatto(*righe.layout)) {
            stato_archivi = vmx::kDiskError;
            Errore_archivi(5, archivio, posizione);
            return false;
        }
        for (const vmx::ScanRow& riga : righe.rows) {
            bool letta;
            EsitoRiga esito = EsitoRiga::Avanti;
            if constexpr (std::is_invocable_v<F&, const vmx::RecordView&, std::string_view>) {
                vmx::RecordView v;
                letta = vmx::VmxOpenRow(righe, riga, v);
                if (letta) esito = usa(std::as_const(v), riga.pk);
                letta = letta && esito != EsitoRiga::Danneggiato;
            } else {
                if (piano) {
                    vmx::RecordView v;
                    letta = vmx::VmxOpenRow(righe, riga, v) && piano->LeggiAdatto(v, r);
                } else {
                    letta = LeggiRiga(righe, riga, r, iniziali) == 0;
                }
            }
            if (!letta) {
                stato_archivi = vmx::kDiskError;
                Errore_archivi(5, archivio, posizione);
                return false;
            }
            bool avanti;
            if constexpr (std::is_invocable_v<F&, const vmx::RecordView&, std::string_view>)
                avanti = esito == EsitoRiga::Avanti;
            else if constexpr (std::is_invocable_v<F&, const R&>)
                avanti = usa(r);
            else if constexpr (std::is_invocable_v<F&, const R&, std::string_view>)
                avanti = usa(r, riga.pk);
            else
                avanti = usa(r, QString::fromUtf8(riga.pk.data(), static_cast<qsizetype>(riga.pk.size())));
            if (!avanti)
                return false;
        }
    }
}

// How many values of a record of type R lie up to its member `ultimo`
// (included): a scan that uses no member after it reads only those.
template <class R, class T> std::size_t ValoriFinoA(T R::*ultimo)
{
    static const R r{};
    return fieldPosition(r, &(r.*ultimo)) + 1;
}

// Reads record "1" of an archive of the current period, opened and closed
// again by `apri` and `chiudi` (the storage's Apri_ and Chiudi_ of
// `handle`). False when it could not be opened (reported by `apri`) or
// read (reported as a read of `archivio` at `posizione`).
template <class R>
bool LeggiRecordUnico(void (*apri)(), void (*chiudi)(), const int32_t& handle, R& rec, int16_t archivio,
                      int16_t posizione)
{
    apri();
    if (stato_archivi != 0)
        return false;
    Leggi(handle, 0, 1, QStringLiteral("1"), rec);
    Errore_archivi(5, archivio, posizione);
    const bool letto = stato_archivi == 0;
    chiudi();
    return letto;
}

} // namespace zp
