/*
 * Turns each unit's budget totals into ledger rows in two separate stages. PianoDaGestione and
 * RateUnita work in memory only: they split the totals by plan, move instalments to successors and
 * round them. PrendiNumeriRate and ScriviRatePreventivo then number and store the result in the
 * archive "sd". Numbers should be taken before the caller's group of writes begins, and arch_sd
 * must be open before the rows are written. Failures travel back as a negative number or a
 * non-zero status.
 */
#include "budget/GeneraRate.h"

#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"

#include <algorithm>
#include <cmath>

namespace zp {

QString MessaggioNumeroRate()
{
    return QStringLiteral("Il numero delle rate della gestione deve essere compreso fra 1 e 12: "
                          "correggere il piano rate nei dati della gestione");
}

bool NumeroRateValido(int numero_rate)
{
    return numero_rate >= 1 && numero_rate <= 12;
}

PianoGenerazione PianoDaGestione(const DatiGestione& gestione, bool euro, bool arrotonda)
{
    // All twelve slots are copied whatever the number of instalments, and slot 0 stays unused so
    // that indexes match instalment numbers. The count is not checked here; RateUnita clamps it.
    PianoGenerazione p;
    p.numero_rate = gestione.numero_rate;
    p.rate_manuali = gestione.rate_manuali == 1;
    for (int i = 1; i <= 12; ++i) {
        p.date[static_cast<size_t>(i)] = Data_aaaammgg(QString::fromStdString(gestione.date_rate[static_cast<size_t>(i)]));
        p.percentuali[static_cast<size_t>(i)] = gestione.percentuali_rate[static_cast<size_t>(i)];
    }
    p.euro = euro;
    p.arrotonda = arrotonda;
    return p;
}

Currency ArrotondaRata(Currency x, bool euro, bool arrotonda)
{
    if (arrotonda) {
        if (!euro) {
            // Adding 999 before the floor lifts any whole-lira excess to the next thousand and
            // leaves exact thousands alone: 1001 gives 2000, 1000 stays 1000.
            const Currency y = ValutaDa((x + Currency(999)).toDouble() / 1000.0).floor(0);
            return ValutaDa(y.toDouble() * 1000.0);
        }
        // Raw units are ten-thousandths, so this adds 0.99: 12.01 becomes 13, while 12.00 stays
        // 12.
        return (x + Currency::fromRaw(9900)).floor(0);
    }
    if (!euro) return x.floor(0);
    // The cents become the whole part and 0.5 is added before the floor: 33.335 gives 3334, then
    // 33.34.
    const Currency y = (x * 100 + Currency::fromRaw(5000)).floor(0);
    return ValutaDa(y.toDouble() / 100.0);
}

std::vector<RataPreventivo> RateUnita(const DatiUnita& unita, const PianoGenerazione& piano)
{
    std::vector<RataPreventivo> rate;
    if (unita.preventivo_proprietario == 0.0 && unita.preventivo_inquilino == 0.0) return rate;
    // The clamp keeps the indexes inside the 13-slot arrays; with 0 no loop runs, so the division
    // by n is never reached.
    const int n = std::clamp(piano.numero_rate, 0, 12);
    struct Voce {
        Currency importo;
        QString data;
    };
    std::array<std::array<Voce, 13>, 4> s{}; // owner, tenant, new owner, new tenant
    for (int i = 1; i <= n; ++i) {
        const size_t k = static_cast<size_t>(i);
        const QString& data = piano.date[k];
        if (!piano.rate_manuali) {
            // Shares stay unrounded until the last loop, and no remainder is carried over: 100.00
            // in three euro instalments without the rounding box gives 33.33 each, 99.99 in all.
            s[0][k] = {ValutaDa(unita.preventivo_proprietario / n), data};
            s[1][k] = {ValutaDa(unita.preventivo_inquilino / n), data};
        } else {
            s[0][k] = {ValutaDa(unita.preventivo_proprietario * piano.percentuali[k] / 100.0), data};
            s[1][k] = {ValutaDa(unita.preventivo_inquilino * piano.percentuali[k] / 100.0), data};
        }
    }
    // An instalment due on or after the day of a change goes to the successor.
    auto subentro = [&](size_t da, size_t a, int16_t flag, const std::string& data_subentro) {
        if (flag != 1) return;
        const QString d = QString::fromStdString(data_subentro);
        for (int i = 1; i <= n; ++i) {
            auto& v = s[da][static_cast<size_t>(i)];
            // Text comparison follows the calendar because year, month and day come in that order:
            // with a change on "20240401", "20240331" stays and "20240401" moves.
            if (v.data >= d) {
                s[a][static_cast<size_t>(i)] = v;
                v = Voce{};
            }
        }
    };
    subentro(0, 2, unita.subentro_proprietario, unita.data_subentro_proprietario);
    subentro(1, 3, unita.subentro_inquilino, unita.data_subentro_inquilino);

    const std::array<const std::string*, 4> paganti{&unita.codice_proprietario, &unita.codice_inquilino,
                                                    &unita.codice_nuovo_proprietario, &unita.codice_nuovo_inquilino};
    for (size_t j = 0; j < 4; ++j)
        for (int i = 1; i <= n; ++i) {
            const Voce& v = s[j][static_cast<size_t>(i)];
            const Currency importo = ArrotondaRata(v.importo, piano.euro, piano.arrotonda);
            // This also drops the slots emptied by a change of owner or tenant.
            if (importo.isZero()) continue;
            rate.push_back({v.data, *paganti[j], static_cast<int16_t>(j + 1), importo});
        }
    return rate;
}

DatiScadenza RigaRataPreventivo(const QString& chiave_unita, const RataPreventivo& rata)
{
    DatiScadenza r;
    const std::string data = rata.data.toStdString();
    r.data = data;
    r.codice_nominativo = rata.codice_nominativo;
    r.nominativo_data = rata.codice_nominativo + data;
    r.codice_unita = chiave_unita.toStdString();
    r.unita_data = r.codice_unita + data;
    r.descrizione = (QStringLiteral("Rata bilancio preventivo ") + Data_con_barre(Data_ggmmaaaa(rata.data))).toStdString();
    r.tipo = TipoScadenza_RataPreventivo;
    r.soggetto = rata.soggetto;
    r.addebito = rata.importo.toDouble();
    r.accredito = 0.0;
    r.data_scadenza = data;
    return r;
}

int32_t PrendiNumeriRate(const std::vector<std::pair<QString, std::vector<RataPreventivo>>>& rate)
{
    size_t totale = 0;
    for (const auto& u : rate)
        totale += u.second.size();
    if (totale == 0) return 0;
    // One block of numbers for every row, taken under the counter's lock so
    // that no other workstation issues them meanwhile.
    const int32_t ultimo = PrendiNumero(arch_pr, QStringLiteral("sd"), 1137, 1138, static_cast<int>(totale));
    // The counter returns the last number of the block: 5 rows ending at 120 start at 116.
    return ultimo < 0 ? -1 : ultimo - static_cast<int32_t>(totale) + 1;
}

int16_t ScriviRatePreventivo(const std::vector<std::pair<QString, std::vector<RataPreventivo>>>& rate,
                             int32_t primo)
{
    // A negative `primo` would also take a new block here, so the caller must stop on -1
    // beforehand.
    int32_t numero = primo > 0 ? primo : PrendiNumeriRate(rate);
    // The fallback 1 keeps a counter failure from being returned as success when stato_archivi is
    // 0.
    if (numero < 0) return stato_archivi != 0 ? stato_archivi : int16_t(1);
    for (const auto& [chiave_unita, righe] : rate) {
        for (const RataPreventivo& rata : righe) {
            const DatiScadenza r = RigaRataPreventivo(chiave_unita, rata);
            // A key already taken (a row written without the counter) is
            // looked for before the insert, so that no insert of the group
            // fails: the row goes under fresh numbers until one is free.
            QString chiave = ChiaveContatore(QStringLiteral("sd"), numero);
            DatiScadenza presente;
            while (Leggi(arch_sd, 0, 1, chiave, presente) == 0) {
                const int32_t nuovo = PrendiNumero(arch_pr, QStringLiteral("sd"), 1137, 1138);
                if (nuovo < 0) return stato_archivi != 0 ? stato_archivi : int16_t(1);
                chiave = ChiaveContatore(QStringLiteral("sd"), nuovo);
            }
            const int16_t esito = Scrivi(arch_sd, chiave, r, 1);
            if (esito != 0) {
                stato_archivi = esito;
                Errore_archivi(4, kArchivioScadenze, 1139);
                return esito;
            }
            // The block advances even when the row went under a fresh number: if 116 was taken,
            // the next row still tries 117.
            ++numero;
        }
    }
    return 0;
}

} // namespace zp
