#include "dues/Morosita.h"

#include "storage/Archivi.h"
#include "storage/QRB1.h"

#include <algorithm>

namespace zp {

bool ContaNelSaldo(const DatiScadenza& riga, const std::string& fino_a)
{
    return riga.tipo < 9 && (fino_a.empty() || riga.data_scadenza <= fino_a);
}

std::map<std::string, DovutoPersona> DovutoPersone(int32_t handle, const QString& fino_a)
{
    std::map<std::string, DovutoPersona> dovuto;
    const std::string limite = fino_a.toStdString();
    Inizio(handle, 0);
    DatiScadenza r;
    while (LeggiSuccessivo(handle, 0, r) == 0) {
        if (!ContaNelSaldo(r, limite)) continue;
        DovutoPersona& d = dovuto[r.codice_nominativo];
        d.da_pagare += Currency(r.addebito);
        d.pagato += Currency(r.accredito);
    }
    return dovuto;
}

std::map<QString, Currency> AccontiPerScadenza(const std::vector<RigaScadenza>& righe,
                                               const QString& codice_nominativo)
{
    std::map<QString, Currency> acconti;
    const std::string persona = codice_nominativo.toStdString();
    for (const RigaScadenza& r : righe) {
        if (r.dati.codice_nominativo != persona || r.dati.acconto != 1.0) continue;
        acconti[QString::fromStdString(r.dati.numero_rata_pagata)] += Currency(r.dati.accredito);
    }
    return acconti;
}

void PagatoScadenze::Conta(const DatiScadenza& riga)
{
    if (!RigaDiPagamento(riga)) return;
    pagato_[{riga.codice_nominativo, riga.numero_rata_pagata}] += Currency(riga.accredito);
}

Currency PagatoScadenze::Aperto(const std::string& persona, Currency addebito, const QString& chiave) const
{
    const auto it = pagato_.find({persona, chiave.toStdString()});
    return ImportoAperto(addebito, it != pagato_.end() ? it->second : Currency());
}

std::vector<ScadenzaInsoluta> ScadenzeInsolute(const QString& dal, const QString& al)
{
    std::vector<ScadenzaInsoluta> elenco;
    const std::string primo = dal.toStdString();
    const std::string ultimo = al.toStdString();
    // One scan: the candidates, and what every payment row pays.
    PagatoScadenze pagato;
    Apri_sd2();
    if (stato_archivi != 0) return elenco;
    // Room for a whole period's dues at once: growing the list would move
    // every due read so far (pages not used are never touched).
    elenco.reserve(8192);
    // Read in key order (the cheapest pass); the list is put in date order
    // afterwards, ties by key as the date index keeps them.
    Inizio(arch_sd2, 0);
    RigaScadenza r;
    while (LeggiSuccessivo(arch_sd2, 0, r.dati, &r.chiave) == 0) {
        const DatiScadenza& d = r.dati;
        pagato.Conta(d);
        if (d.data < primo || d.data > ultimo) continue;
        if (d.tipo > TipoScadenza_SaldoPrecedenteInquilino || d.addebito == 0 || d.saldata != 0) continue;
        elenco.push_back({r.chiave, d.data, d.codice_nominativo, d.codice_unita, d.descrizione, Currency(d.addebito)});
    }
    Chiudi_sd2();
    // The open amounts first (until now each due holds its charge): the dues
    // with nothing open go before the sort.
    for (ScadenzaInsoluta& s : elenco) s.aperto = pagato.Aperto(s.codice_nominativo, s.aperto, s.chiave);
    elenco.erase(std::remove_if(elenco.begin(), elenco.end(),
                                [](const ScadenzaInsoluta& s) { return s.aperto.isZero(); }),
                 elenco.end());
    // Date order, ties by key: the positions are sorted, each due is moved
    // once into its place.
    std::vector<uint32_t> ordine(elenco.size());
    for (uint32_t i = 0; i < ordine.size(); ++i) ordine[i] = i;
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&elenco](uint32_t a, uint32_t b) { return elenco[a].data < elenco[b].data; });
    std::vector<ScadenzaInsoluta> ordinato;
    ordinato.reserve(elenco.size());
    for (const uint32_t i : ordine) ordinato.push_back(std::move(elenco[i]));
    return ordinato;
}

std::vector<ScadenzaSollecito> ScadenzeSollecito(const QString& codice_nominativo, const QString& fino_a)
{
    std::vector<ScadenzaSollecito> elenco;
    const std::vector<RigaScadenza> righe = RighePersona(codice_nominativo);
    const std::map<QString, Currency> acconti = AccontiPerScadenza(righe, codice_nominativo);
    const std::string limite = fino_a.toStdString();
    for (const RigaScadenza& r : righe) {
        const DatiScadenza& d = r.dati;
        if (d.addebito == 0 || d.saldata != 0 || d.data > limite) continue;
        Currency dovuto(d.addebito);
        const auto it = acconti.find(r.chiave);
        if (it != acconti.end()) dovuto -= it->second;
        // A due the down payments have covered, not yet settled, is listed
        // with 0.
        elenco.push_back({r.chiave, d, dovuto});
    }
    // The letter lists the dues in date order; the person's rows come by
    // person and date already.
    return elenco;
}

} // namespace zp
