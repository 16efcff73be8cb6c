// The water tariff as the water window keeps it, and its stored record
// (archive "param2", key "1"): bands, minimum, fixed quota, extra charges,
// VAT, the two descriptions and the note lines of the bills.
#pragma once

#include "storage/records/DatiTariffaAcqua.h"
#include "water/CalcoloBolletta.h"

#include <QString>

#include <array>
#include <optional>

namespace zp {

struct ImpostazioniAcqua {
    TariffaBolletta tariffa;
    double quotaFissa = 0;
    int modoQuota = 1;            // 1 to every unit, 2 divided
    bool quotaSoloConConsumo = false;
    QString descrizione1, descrizione2;
    std::array<QString, 5> note;
};

ImpostazioniAcqua ImpostazioniDaRecord(const DatiTariffaAcqua& r);
// The record of the settings, built from empty: every field the window does
// not show (7, 12, 44 to 53, 61 to 65) is 0 or empty, whatever the stored
// record held.
DatiTariffaAcqua RecordDaImpostazioni(const ImpostazioniAcqua& i);

// The stored tariff, or nothing when there is none yet (the archive is
// created when missing).
std::optional<DatiTariffaAcqua> LeggiTariffaAcqua();
// Writes the tariff; false on failure (reported).
bool SalvaTariffaAcqua(const DatiTariffaAcqua& r);

} // namespace zp
