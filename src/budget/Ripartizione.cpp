/*
 * Divides a budget line's amount among the units and, where a tenant is present, between owner and
 * tenant. RipartisciRiga picks the path from the item: one building directly, or first among the
 * buildings and then within each through the same RipartisciEdificio. The calculation reads its
 * data through a SorgenteRipartizione, which ArchiviRipartizione supplies from maps loaded by
 * Carica, so Carica must succeed before Sorgente is used. Problems are collected as texts in the
 * result instead of being shown, and ScriviCampiUnita writes chosen unit fields back.
 */
#include "budget/Ripartizione.h"

#include "storage/Archivi.h"
#include "storage/ArchiviDaLeggere.h"
#include "storage/ErroreArchivi.h"

#include <algorithm>
#include <cmath>

namespace zp {

namespace ripartizione_detail {

QString Edificio2(int b)
{
    return QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0'));
}

} // namespace ripartizione_detail

QString MessaggioTabellaMancante(const QString& voce_spesa)
{
    return voce_spesa + QStringLiteral(": La tabella corrispondente non risulta più registrata");
}

QString MessaggioSpesaMancante(const QString& voce_spesa)
{
    return QStringLiteral("La spesa ") + voce_spesa + QStringLiteral(" non risulta più registrata");
}

// Puts each notice on its own line, then `esito` and the fixed advice on the last one. The advice
// follows after a space, so `esito` should be a complete sentence.
QString TestoRigheNonRipartite(const QStringList& avvisi, const QString& esito)
{
    QString testo = QStringLiteral("Non tutte le righe del bilancio si possono ripartire:");
    for (const QString& a : avvisi)
        testo += QStringLiteral("\n- ") + a;
    return testo + QLatin1Char('\n') + esito
        + QStringLiteral(" Registrare di nuovo le voci di spesa o le tabelle mancanti, oppure correggere le righe del "
                         "bilancio (se voci o tabelle sono sparite senza che nessuno le abbia cancellate, ripristinare "
                         "l'ultimo backup del condominio con \"Ripristino archivi\" (menu Varie)), poi ripetere la "
                         "generazione.");
}

double PesoUnita(const DatiUnita& unita, const DatiTabella& tabella, int numero_tabella)
{
    // Stops the build if the number of table values in a unit's record changes, since the index
    // passed below is not checked at run time.
    static_assert(std::tuple_size_v<decltype(unita.valori_tabelle)> == 901);
    return PesoTabella(tabella, numero_tabella, unita.numero_persone,
                       [&](int indice) { return unita.valori_tabelle[static_cast<size_t>(indice)]; });
}

// Goes through the units twice: first to add up the weights, then to give each its share. With 600
// to divide and weights 1, 2 and 3, the total is 6 and the shares are 100, 200 and 300. Each unit
// found gets an entry, even when its share is 0.
EsitoRipartizione RipartisciEdificio(Currency importo, const QString& edificio, const DatiVoceSpesa& voce,
                                     const QString& voce_spesa, const SorgenteRipartizione& sorgente)
{
    EsitoRipartizione esito;
    const int t = voce.numero_tabella;
    const DatiTabella* tabella = sorgente.tabella ? sorgente.tabella(t) : nullptr;
    if (!tabella) {
        // Without its table the line is not allocated at all: no share is
        // guessed from a table read before.
        esito.avvisi << MessaggioTabellaMancante(voce_spesa);
        esito.non_registrati = true;
        return esito;
    }
    const int e = edificio.toInt();
    // An unknown building, or no condominium, counts as having no units, so the result is empty
    // and carries no notice. Index 0 is not a building.
    const int n = (sorgente.condominio && e >= 1 && e < static_cast<int>(sorgente.condominio->unita_per_edificio.size()))
                      ? sorgente.condominio->unita_per_edificio[static_cast<size_t>(e)]
                      : 0;

    std::vector<const DatiUnita*> unita;
    std::vector<QString> chiavi;
    unita.reserve(static_cast<size_t>(std::max(n, 0)));
    Currency totale;
    for (int u = 1; u <= n; ++u) {
        // A unit's key is its building's code and its number in three digits: unit 15 of building
        // "02" is "02015".
        const QString chiave = edificio + QStringLiteral("%1").arg(u, 3, 10, QLatin1Char('0'));
        const DatiUnita* d = sorgente.unita ? sorgente.unita(chiave) : nullptr;
        if (!d) continue;
        unita.push_back(d);
        chiavi.push_back(chiave);
        // Meter tables add no weight here, and their units fall to the default case below with a
        // share of 0.
        if (tabella->tipo != TipoTabella_Contatori) totale += ValutaDa(PesoUnita(*d, *tabella, t));
    }

    // The fixed part of a mixed table, in equal parts among all the units.
    Currency fissa, variabile = importo;
    bool variabile_ripartita = !totale.isZero();
    if (tabella->tipo == TipoTabella_Mista) {
        // With 1000, a fixed share of 30 and 4 units, 300 is fixed and 700 variable; each unit
        // gets 75, and one weighing 1 out of 10 adds 70, for 145. The variable part is found by
        // subtraction, so the two parts always make up the amount. The fixed part is divided by
        // the units the condominium counts, not by those found.
        fissa = ValutaDa(importo.toDouble() * tabella->quota_fissa / 100.0);
        variabile = importo - fissa;
        fissa = n > 0 ? ValutaDa(fissa.toDouble() / n) : Currency();
        if (totale.isZero() && !variabile.isZero() && !unita.empty())
            esito.avvisi << voce_spesa + QStringLiteral(": la tabella di base non ha valori nell'edificio ") + edificio
                                + QStringLiteral("; la parte non fissa dell'importo non è stata ripartita");
    }

    esito.quote.reserve(unita.size());
    for (size_t i = 0; i < unita.size(); ++i) {
        const DatiUnita& d = *unita[i];
        double s = 0.0;
        switch (tabella->tipo) {
        case TipoTabella_Millesimale:
        case TipoTabella_Percentuale:
        case TipoTabella_MetriQuadrati:
        case TipoTabella_Persone:
            // A building whose weights add up to 0 allocates nothing.
            if (variabile_ripartita) s = importo.toDouble() / totale.toDouble() * PesoUnita(d, *tabella, t);
            break;
        case TipoTabella_Mista:
            s = fissa.toDouble();
            if (variabile_ripartita) s += variabile.toDouble() / totale.toDouble() * PesoUnita(d, *tabella, t);
            break;
        default:
            s = 0.0;
            break;
        }
        QuotaUnita q;
        q.chiave_unita = chiavi[i];
        // Without a tenant the owner bears the whole share, whatever the item's percentages. With
        // one, a share of 100 at 40 and 60 gives 40 to the owner and 60 to the tenant; only the
        // tenant's part is turned into Currency.
        if (d.codice_inquilino.empty()) {
            q.proprietario = s;
        } else {
            q.proprietario = s * voce.percentuale_proprietario / 100.0;
            q.inquilino = ValutaDa(s * voce.percentuale_inquilino / 100.0);
        }
        esito.quote.push_back(std::move(q));
    }
    return esito;
}

// Divides twice: among the buildings by their values for the item's table, then within each
// building by its units' weights. With 900 and two buildings valued 1 and 2, they receive 300 and
// 600.
EsitoRipartizione RipartisciSupercondominio(Currency importo, const DatiVoceSpesa& voce, const QString& voce_spesa,
                                            const SorgenteRipartizione& sorgente)
{
    EsitoRipartizione esito;
    const int t = voce.numero_tabella;
    const int edifici = sorgente.condominio ? sorgente.condominio->numero_edifici : 0;
    auto valore = [&](int b) {
        const DatiRipartizioneEdificio* r = sorgente.edificio ? sorgente.edificio(b) : nullptr;
        // A building without a record, or a table number outside its values, weighs 0, so it takes
        // no part of the amount and does not stop the others.
        if (!r || t < 0 || t >= static_cast<int>(r->valori_tabelle.size())) return 0.0;
        return r->valori_tabelle[static_cast<size_t>(t)];
    };
    Currency totale;
    for (int b = 1; b <= edifici; ++b)
        totale += ValutaDa(valore(b));
    if (totale.isZero()) {
        // No building has a value for the table: nothing is allocated, rather
        // than the whole amount on every building.
        esito.avvisi << voce_spesa
                            + QStringLiteral(": nessun edificio ha valori nella tabella per la ripartizione fra "
                                             "edifici; l'importo non è stato ripartito");
        return esito;
    }
    for (int b = 1; b <= edifici; ++b) {
        const Currency parte = ValutaDa(importo.toDouble() / totale.toDouble() * valore(b));
        EsitoRipartizione e =
            RipartisciEdificio(parte, ripartizione_detail::Edificio2(b), voce, voce_spesa, sorgente);
        for (auto& q : e.quote)
            esito.quote.push_back(std::move(q));
        // Each building's allocation says its own: a missing table once per
        // building.
        esito.avvisi << e.avvisi;
        // One building that could not be allocated marks the whole line, even if the others have
        // their shares.
        esito.non_registrati = esito.non_registrati || e.non_registrati;
    }
    return esito;
}

// The item's scope decides the path: 1 ignores the line's building, 0 uses it, and any other value
// gives an empty result without a notice. A null item is reported and marked as not registered.
EsitoRipartizione RipartisciRiga(Currency importo, const QString& edificio_riga, const DatiVoceSpesa* voce,
                                 const QString& voce_spesa, const SorgenteRipartizione& sorgente)
{
    if (!voce) {
        EsitoRipartizione esito;
        esito.avvisi << MessaggioSpesaMancante(voce_spesa);
        esito.non_registrati = true;
        return esito;
    }
    if (voce->supercondominio == 1) return RipartisciSupercondominio(importo, *voce, voce_spesa, sorgente);
    if (voce->supercondominio != 0) return {};
    QString edificio = edificio_riga;
    // Outside a supercondominium the line's building code is normally empty, so the only building,
    // "01", is used whatever the line says.
    if (!sorgente.condominio || sorgente.condominio->supercondominio == 0) edificio = QStringLiteral("01");
    return RipartisciEdificio(importo, edificio, *voce, voce_spesa, sorgente);
}

// The tenant's total goes through Currency at each addition, the owner's stays a double, as the
// two parts are kept in QuotaUnita.
void AggiungiQuota(double& proprietario, double& inquilino, const QuotaUnita& quota)
{
    proprietario += quota.proprietario;
    inquilino = (ValutaDa(inquilino) + quota.inquilino).toDouble();
}

// Tries all three archives even after a failure, but reports the first one. After a false return
// the maps may be partly filled and must not be used for an allocation.
bool ArchiviRipartizione::Carica(ArchivioNonLeggibile* non_letto)
{
    unita.clear();
    tabelle.clear();
    edifici.clear();
    ArchivioNonLeggibile primo, questo;
    auto nota = [&](bool letto) {
        if (!letto && !primo) primo = questo;
    };
    nota(LeggiArchivioIntero<DatiTabella>(
        QStringLiteral("tab"), [&](const QString& chiave, const DatiTabella& t) { tabelle[chiave.toInt()] = t; }, questo));
    nota(LeggiArchivioIntero<DatiRipartizioneEdificio>(
        QStringLiteral("ted"),
        [&](const QString& chiave, const DatiRipartizioneEdificio& r) { edifici[chiave.toInt()] = r; }, questo));
    const bool edi = LeggiArchivioIntero<DatiUnita>(
        QStringLiteral("edi"), [&](const QString& chiave, const DatiUnita& u) { unita.emplace(chiave, u); }, questo);
    nota(edi);
    // Units are never deleted: one that the condominium counts and edi
    // does not hold was lost with the archive (emptied or replaced).
    if (edi && !primo) {
        // The vector is indexed from 1, so its last usable building is its size minus one; this
        // bound also covers an empty vector.
        const int n_edifici = std::min<int>(rec_condo.numero_edifici, static_cast<int>(rec_condo.unita_per_edificio.size()) - 1);
        for (int b = 1; b <= n_edifici && !primo; ++b)
            for (int u = 1; u <= rec_condo.unita_per_edificio[static_cast<size_t>(b)]; ++u) {
                const QString chiave = ripartizione_detail::Edificio2(b) + QStringLiteral("%1").arg(u, 3, 10, QLatin1Char('0'));
                if (unita.count(chiave) == 0) {
                    NotaRecordMancante(QStringLiteral("edi"), QStringLiteral("l'unità \"") + chiave + QLatin1Char('"'), primo);
                    break;
                }
            }
    }
    // The outcome is carried by the return value and `non_letto`, so no leftover status reaches
    // the caller.
    stato_archivi = 0;
    if (non_letto) *non_letto = primo;
    return !primo;
}

// Writes only the named fields of each loaded unit, leaving the rest of the stored record as it
// is. The caller must have edi open. A unit no longer stored is skipped; another failure is
// reported and stops the loop, and nothing here undoes the units already written.
bool ScriviCampiUnita(const ArchiviRipartizione& archivi, std::initializer_list<CampoUnita> campi,
                      int16_t posizione)
{
    const DatiUnita modello;
    std::vector<std::pair<int, vmx::Value>> valori;
    for (const auto& [chiave, u] : archivi.unita) {
        valori.clear();
        // The field's position is found on an empty model record through the member pointer, while
        // the value comes from the unit itself.
        for (CampoUnita campo : campi)
            valori.emplace_back(static_cast<int>(fieldPosition(modello, &(modello.*campo))), u.*campo);
        stato_archivi = vmx::VmxPutFields(arch_edi, chiave.toStdString(), valori);
        if (stato_archivi == vmx::kNotFound) continue;
        if (stato_archivi != 0) {
            Errore_archivi(4, kArchivioEdificio, posizione);
            return false;
        }
    }
    stato_archivi = 0;
    return true;
}

// The functions returned hold `this` and give pointers into its maps. They are valid only while
// this object exists, and calling Carica again invalidates pointers already obtained. A key not
// found gives null, which the allocation handles.
SorgenteRipartizione ArchiviRipartizione::Sorgente() const
{
    SorgenteRipartizione s;
    s.condominio = &rec_condo;
    s.tabella = [this](int n) -> const DatiTabella* {
        auto it = tabelle.find(n);
        return it == tabelle.end() ? nullptr : &it->second;
    };
    s.edificio = [this](int b) -> const DatiRipartizioneEdificio* {
        auto it = edifici.find(b);
        return it == edifici.end() ? nullptr : &it->second;
    };
    s.unita = [this](const QString& k) -> const DatiUnita* {
        auto it = unita.find(k);
        return it == unita.end() ? nullptr : &it->second;
    };
    return s;
}

} // namespace zp
