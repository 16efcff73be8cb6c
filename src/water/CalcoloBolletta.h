// Water bill computation: the consumption charge by six tariff bands or a
// minimum consumption, the two extra charges, the fixed quota, VAT and the
// column totals of the readings grid; and the amount of a meter reading
// priced at one meter step. Plain functions over rows, so the windows only
// move values between their controls and these structures.
#pragma once

#include "platform/Currency.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zp {

// One extra charge ("spese accessorie") of the tariff.
struct SpesaAccessoria {
    bool usa = false;
    int modo = 1;                // 1 percentage of the consumption at a unit price, 2 percentage of the charge
    double percentuale = 0;      // A: percentage of the consumption
    double importo = 0;          // B: unit price
    double percentualeImporto = 0; // R: percentage of the consumption charge
    bool usaMinimo = false;
    double minimo = 0;           // N
    bool usaAggiunta = false;
    double aggiunta = 0;         // D

    bool operator==(const SpesaAccessoria&) const = default;
};

// The tariff as the window shows it.
struct TariffaBolletta {
    double limite1 = 0;          // L1: band 1 from 0 up to this limit
    double prezzo1 = 0;          // P1
    std::array<double, 4> da{};  // O2..O5 (0 = band not in use)
    std::array<double, 4> a{};   // U2..U5
    std::array<double, 4> prezzo{}; // P2..P5
    double da6 = 0;              // O6, open upwards (0 = not in use)
    double prezzo6 = 0;          // P6
    bool usaMinimo = false;
    double consumoMinimo = 0;    // M
    std::array<SpesaAccessoria, 2> spese{};
    bool usaIva = false;
    double aliquotaIva = 0;      // T, percent

    bool operator==(const TariffaBolletta&) const = default;
};

// One unit's row of the readings grid: consumption and amounts.
struct RigaBolletta {
    QString descrizione;         // how the unit is named in messages
    Currency consumo;            // column 8
    Currency importo;            // column 11: consumption charge
    Currency quota;              // column 12: fixed quota
    Currency spesa1;             // column 13
    Currency spesa2;             // column 14
    Currency totale;             // column 15
    Currency iva;                // column 16
    Currency totaleIva;          // column 17
};

// The tariff's table and fields, checked in the order the administrator
// reads them; the text of the first fault, or nothing when all is sound.
std::optional<QString> ControllaTariffa(const TariffaBolletta& t);

// Consumption charge by the bands (the highest-numbered matching band
// decides) and the minimum consumption; nothing when no band covers it.
std::optional<Currency> ImportoConsumo(const TariffaBolletta& t, Currency consumo);

// One extra charge on a consumption and its charge.
Currency ImportoSpesaAccessoria(const SpesaAccessoria& s, Currency consumo, Currency importo);

// VAT rounded upwards by the period's currency: lire Int(V + 0.9), euro
// Int((V + 0.009) * 100) / 100.
Currency ArrotondaIva(Currency iva, bool euro);

// Row completion: total of the amounts, VAT, the unit's total.
void CompletaRiga(RigaBolletta& r, const TariffaBolletta& t, bool euro);

// The computation of every row with a consumption. A row without one gets
// no consumption charge and no extra charge (0, whatever an earlier
// computation left there from another reading) and is completed with its
// fixed quota, so that no row keeps an amount of readings it no longer
// shows. An extra charge switched off is 0 in every row. A consumption
// that no band covers is refused, naming the unit, before any row is
// changed. Returns the message of a refusal, nothing on success.
std::optional<QString> CalcolaBollette(std::vector<RigaBolletta>& righe, const TariffaBolletta& t, bool euro);

// The fixed quota F per unit (singolo) or divided among the units, only
// among units with a consumption above 0 when soloConConsumo; every row is
// then completed. F = 0 changes nothing.
void InserisciQuotaFissa(std::vector<RigaBolletta>& righe, double quotaFissa, bool singolo,
                         bool soloConConsumo, const TariffaBolletta& t, bool euro);

// The settings of the fixed quota: F, charged to each unit or divided, only
// among units with a consumption above 0 or among all.
struct QuotaFissaBollette {
    double quota = 0;
    bool singolo = true;
    bool soloConConsumo = false;
};

// Whether the amounts of the grid are those the consumptions, the tariff and
// the fixed quota shown give, so that the registration writes no other: the
// consumption charge and the extra charges of each row are those of its
// consumption by the tariff (none without consumption, whatever the bands;
// no consumption charge by a tariff whose band table is empty, so that a
// bill of the fixed quota alone registers whatever the readings), the fixed
// quota is in the amounts once "Inserisci" put one there and is then the
// one the quota shown gives, and every row is completed with the VAT shown.
// Where they differ, the refusal names the steps that make them so:
// "Calcola" for the consumption charges, "Inserisci" for the quota, and for
// a quota inserted and since set to 0 (which "Inserisci" does not insert)
// the quota to indicate again. It never names "Calcola" where "Calcola"
// would refuse the tariff or a reading: it then says why and what to
// change first.
class OrigineBollette {
public:
    // A fixed quota F (not 0) inserted into the amounts.
    void QuotaInserita(double quota) { inserita_ = quota; }

    // Nothing when the amounts of `righe` are those of their consumptions,
    // this tariff and this fixed quota, or when the rows hold no amount to
    // register; otherwise the message of the refusal.
    std::optional<QString> Rifiuto(const std::vector<RigaBolletta>& righe, const TariffaBolletta& tariffa,
                                   const QuotaFissaBollette& quota, bool euro) const;

private:
    std::optional<double> inserita_; // the last quota inserted
};

// Sums of the amount columns 11 to 17, in that order.
std::array<Currency, 7> TotaliBollette(const std::vector<RigaBolletta>& righe);

// Footer text of an amount column: "###,##0" in lire, "###,##0.00" in euro.
QString PiedeImporto(Currency totale, bool euro);

// Footer of the consumption column: the total consumption of every row,
// whole ("###,##0") in either currency.
QString PiedeConsumo(const std::vector<RigaBolletta>& righe);

// Footers of the amount columns 11 to 17: each column's total over every
// row, in the period's amount format.
std::array<QString, 7> PiediImporti(const std::vector<RigaBolletta>& righe, bool euro);

// A meter reading priced at one step: (current - previous) x price, to four
// decimals; a unit not yet read (current 0) costs nothing.
Currency ImportoLettura(Currency precedente, Currency attuale, double prezzo);

} // namespace zp
