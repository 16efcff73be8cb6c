// Test helper: whether the books of a period add up, as a copy of them must
// (a duplication, a backup restored, a period carried): the cash total is
// the sum of the cash journal's rows, each account's and each fund's
// movement balance the sum of its movements, no row names a supplier, an
// account, a fund or a row the period lacks, and no counter is behind the
// keys it gave.
#pragma once

#include "platform/Currency.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiMovimentoFondo.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiScadenzaFornitore.h"

#include <QString>

#include <algorithm>
#include <map>
#include <string>

namespace zp::test {

// Every record of the archive `breve` of the period `gestione` of
// `condominio`, by key; `letto` false when it cannot be opened.
template <class R>
std::map<QString, R> RecordLibri(const QString& condominio, const QString& gestione, const char* breve, bool& letto)
{
    std::map<QString, R> righe;
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QLatin1String(breve), condominio, gestione), h) != 0) {
        // The flag is cleared here and never set back to true, so one variable can be passed
        // through a whole run of calls and tested once at the end.
        letto = false;
        return righe;
    }
    R r{};
    QString chiave;
    // The first non-zero result ends the walk. Rows are stored under the text of their key, so
    // later lookups must give that same text.
    while (LeggiSuccessivo(h, 0, r, &chiave) == 0)
        righe.emplace(chiave, r);
    ChiudiArchivio(h);
    return righe;
}

// Two decimals, for the wording of a fault only: the checks compare the Currency values
// themselves.
inline std::string TestoLibri(Currency c)
{
    return QString::number(c.toDouble(), 'f', 2).toStdString();
}

// Empty when the books of the period add up; otherwise each fault found,
// one a line.
inline std::string LibriInteri(const QString& condominio, const QString& gestione)
{
    bool letto = true;
    const auto mca = RecordLibri<DatiMovimentoCassa>(condominio, gestione, "mca", letto);
    const auto cas = RecordLibri<DatiCassa>(condominio, gestione, "cas", letto);
    const auto cc = RecordLibri<DatiContoCorrente>(condominio, gestione, "cc", letto);
    const auto mcc = RecordLibri<DatiMovimentoConto>(condominio, gestione, "mcc", letto);
    const auto fon = RecordLibri<DatiFondo>(condominio, gestione, "fon", letto);
    const auto mfo = RecordLibri<DatiMovimentoFondo>(condominio, gestione, "mfo", letto);
    const auto ff = RecordLibri<DatiFornitore>(condominio, gestione, "ff", letto);
    const auto sf = RecordLibri<DatiScadenzaFornitore>(condominio, gestione, "sf", letto);
    const auto mc = RecordLibri<DatiMovimento>(condominio, gestione, "mc", letto);
    const auto sd = RecordLibri<DatiScadenza>(condominio, gestione, "sd", letto);
    const auto pr = RecordLibri<DatiProgressivo>(condominio, gestione, "pr", letto);
    // Checked before any comparison: an archive that did not open leaves an empty map, and every
    // reference into it would be reported as a missing row.
    if (!letto)
        return "an archive of the period cannot be opened";
    std::string guasti;
    // A fault is appended and the checks go on, so one run shows them all.
    auto guasto = [&guasti](const std::string& testo) { guasti += testo + "\n"; };

    // The balance is dare less avere over all rows: a row with dare 100 and one with avere 30 give
    // 70, which saldo_movimenti must equal.
    Currency cassa;
    for (const auto& [k, r] : mca)
        cassa += Currency(r.dare) - Currency(r.avere);
    // The total is the record under key "1". Its absence is a fault of its own, even when the
    // journal has no rows.
    const auto totale = cas.find(QStringLiteral("1"));
    if (totale == cas.end())
        guasto("no cash total");
    else if (Currency(totale->second.saldo_movimenti) != cassa)
        guasto("cash total " + TestoLibri(Currency(totale->second.saldo_movimenti)) + ", rows " + TestoLibri(cassa));

    std::map<QString, Currency> conti;
    for (const auto& [k, r] : mcc) {
        const QString conto = QString::fromStdString(r.codice_conto);
        // This is the only place where a movement of an unknown account shows up: its amount is
        // still summed below, but the totals are then compared only for accounts found in cc.
        if (!cc.count(conto))
            guasto("account movement " + k.toStdString() + " of the account " + r.codice_conto + " the period lacks");
        conti[conto] += Currency(r.dare) - Currency(r.avere);
    }
    // For an account without movements conti[k] creates a zero sum, so its saldo_movimenti must be
    // zero as well.
    for (const auto& [k, r] : cc)
        if (Currency(r.saldo_movimenti) != conti[k])
            guasto("account " + k.toStdString() + " total " + TestoLibri(Currency(r.saldo_movimenti)) + ", rows " +
                   TestoLibri(conti[k]));

    std::map<QString, Currency> fondi;
    // Movements refer to their fund by description, not by key. Both sides are trimmed, so padding
    // around the text does not split a fund in two.
    for (const auto& [k, r] : mfo)
        fondi[QString::fromStdString(r.descrizione_fondo).trimmed()] += Currency(r.dare) - Currency(r.avere);
    // The sums hold each name once, so an unknown fund is reported once however many movements it
    // has.
    for (const auto& [nome, somma] : fondi)
        if (std::none_of(fon.begin(), fon.end(), [&nome](const auto& f) {
                return QString::fromStdString(f.second.descrizione).trimmed() == nome;
            }))
            guasto("fund movements of the fund " + nome.toStdString() + " the period lacks");
    for (const auto& [k, r] : fon) {
        const Currency somma = fondi[QString::fromStdString(r.descrizione).trimmed()];
        if (Currency(r.saldo_movimenti) != somma)
            guasto("fund " + r.descrizione + " total " + TestoLibri(Currency(r.saldo_movimenti)) + ", rows " +
                   TestoLibri(somma));
    }

    // The supplier is required here: an empty code is looked up like any other, while the
    // references of a registration may be empty.
    for (const auto& [k, r] : sf)
        if (!ff.count(QString::fromStdString(r.codice_fornitore)))
            guasto("supplier row " + k.toStdString() + " of the supplier " + r.codice_fornitore + " the period lacks");
    // An empty reference means that the registration has no such row, which is no fault; only a
    // number that is given must be found.
    auto manca = [](const auto& archivio, const std::string& chiave) {
        return !chiave.empty() && !archivio.count(QString::fromStdString(chiave));
    };
    for (const auto& [k, m] : mc) {
        const std::string r = "registration " + k.toStdString();
        if (manca(ff, m.codice_fornitore))
            guasto(r + " of the supplier " + m.codice_fornitore + " the period lacks");
        if (manca(mca, m.numero_movimento_cassa))
            guasto(r + " without its cash row " + m.numero_movimento_cassa);
        if (manca(mcc, m.numero_movimento_conto))
            guasto(r + " without its account movement " + m.numero_movimento_conto);
        if (manca(mfo, m.numero_movimento_fondo))
            guasto(r + " without its fund movement " + m.numero_movimento_fondo);
        // Invoice and payment are both rows of sf, so the two numbers are looked up in the same
        // map.
        if (manca(sf, m.numero_fattura))
            guasto(r + " without its invoice row " + m.numero_fattura);
        if (manca(sf, m.numero_pagamento))
            guasto(r + " without its payment row " + m.numero_pagamento);
        if (manca(sd, m.numero_scadenza))
            guasto(r + " without its due row " + m.numero_scadenza);
    }

    // Each counter against the highest key it gave ("conto" numbers the
    // suppliers and the accounts).
    auto massimo = [](const auto& archivio) {
        // The map is ordered by text, where "10" comes before "9", so the last entry need not be
        // the highest and the keys are compared as numbers. An empty archive gives 0, and so does
        // a key that is not a number.
        int m = 0;
        for (const auto& voce : archivio)
            m = std::max(m, voce.first.toInt());
        return m;
    };
    // With suppliers up to 12 and accounts up to 15, "conto" must be at least 15.
    const std::pair<const char*, int> contatori[] = {
        {"mc", massimo(mc)},   {"mca", massimo(mca)}, {"mcc", massimo(mcc)},
        {"mfo", massimo(mfo)}, {"sf", massimo(sf)},   {"sd", massimo(sd)},
        {"conto", std::max(massimo(ff), massimo(cc))},
    };
    for (const auto& [nome, chiave] : contatori) {
        // A counter without a record counts as 0, which is enough while its archive has no rows.
        // Being ahead is accepted: with 5 as the highest key, 7 passes and 4 is reported.
        const auto p = pr.find(QLatin1String(nome));
        const int valore = p == pr.end() ? 0 : p->second.valore;
        if (valore < chiave)
            guasto(std::string("counter ") + nome + " " + std::to_string(valore) + " behind the key " +
                   std::to_string(chiave));
    }
    return guasti;
}

} // namespace zp::test
