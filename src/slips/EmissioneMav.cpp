#include "slips/EmissioneMav.h"

#include "output/ANTEP.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/Formato.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiNominativo.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace zp {

namespace {

// Persons read one by one before the whole of "pp" is read at once.
constexpr size_t kPersoneLetteUnaAUna = 32;

const QString kIntestazioneDistintaMav = QStringLiteral("N.  Nominativo                         Importo");

// An amount of the file (cents or lire) as an amount of the period.
Currency ImportoPeriodoMav(int64_t importo, bool euro)
{
    return euro ? Currency::fromRaw(importo * (Currency::kScala / 100)) : Currency(importo);
}

// The next instalment of "sd" along its unit-and-date index into the
// place of the list, with its key. Its own function with the typed read
// made inline: it runs once for every row of the ledger.
[[gnu::flatten]] int16_t LeggiRataSuccessiva(RataMav& r)
{
    return LeggiSuccessivo(arch_sd, 5, r.scadenza, &r.chiave);
}

} // namespace

std::optional<std::vector<RataMav>> RateMavOrdinate(const CriteriSelezione& criteri, int* saldate)
{
    int gia_saldate = 0;
    struct Persona {
        bool trovata = false;
        std::shared_ptr<const DatiNominativo> dati;
        QString nome; // empty when not found
    };
    const auto Trovata = [](DatiNominativo& letta) {
        Persona p;
        p.trovata = true;
        p.nome = QString::fromStdString(letta.nominativo);
        p.dati = std::make_shared<const DatiNominativo>(std::move(letta));
        return p;
    };
    bool pp_letto = false;
    // Each person is read (and a failure told) once: many instalments name
    // the same person.
    std::unordered_map<std::string, Persona> persone;
    const Persona* ultima = nullptr; // the person of the row before
    std::string codice_ultima;
    // Room for one more than a file takes: the scan stops there. Only the
    // places used are ever written.
    std::vector<RataMav> rate;
    rate.reserve(static_cast<size_t>(kMassimoRateMav) + 1);
    // The ordering keys (name, then date), all in one buffer.
    ChiaviOrdinamento chiavi;
    const FiltroScadenze selezionata(criteri);
    bool troppe = false;
    Apri_sd();
    Apri_pp();
    Inizio(arch_sd, 5);
    // Each row is read straight into the place of the list it may keep:
    // a row left out leaves that place to the next one.
    RataMav* r = &rate.emplace_back(); // never moves: the room is reserved
    while (LeggiRataSuccessiva(*r) == 0) {
        const DatiScadenza& s = r->scadenza;
        if (!selezionata(s)) continue;
        if (s.saldata != 0) {
            ++gia_saldate;
            continue;
        }
        if (static_cast<int>(rate.size()) > kMassimoRateMav) {
            troppe = true;
            break;
        }
        if (!ultima || s.codice_nominativo != codice_ultima) {
            auto p = persone.find(s.codice_nominativo);
            if (p == persone.end() && !pp_letto && persone.size() >= kPersoneLetteUnaAUna) {
                // Many persons: one pass over "pp" reads them all at less
                // cost than one look-up each.
                Inizio(arch_pp, 0);
                DatiNominativo letta;
                QString codice;
                while (LeggiSuccessivo(arch_pp, 0, letta, &codice) == 0)
                    persone.try_emplace(codice.toStdString(), Trovata(letta));
                stato_archivi = 0;
                pp_letto = true;
                p = persone.find(s.codice_nominativo);
            }
            if (p == persone.end()) {
                // Read by its key, so that a person that cannot be read is
                // told with the status of its own read.
                DatiNominativo letta;
                const bool trovata =
                    Leggi(arch_pp, 0, 1, QString::fromStdString(s.codice_nominativo), letta) == 0;
                Errore_archivi(5, kArchivioNominativi, 7801);
                p = persone.emplace(s.codice_nominativo, trovata ? Trovata(letta) : Persona{}).first;
            }
            ultima = &p->second; // elements of the map stay where they are
            codice_ultima = s.codice_nominativo;
        }
        chiavi.Aggiungi(ultima->nome, s.data);
        r->persona = ultima->dati;
        r->persona_trovata = ultima->trovata;
        r = &rate.emplace_back();
    }
    rate.pop_back(); // the place of the row after the last kept
    stato_archivi = 0;
    Chiudi_pp();
    Chiudi_sd();
    if (saldate) *saldate = gia_saldate;
    if (troppe) return std::nullopt;
    // The slips' order: by key, equal keys in the order of the scan.
    const std::vector<uint32_t> ordine = chiavi.Ordine();
    // The list put in that order where it stands: each row moves once,
    // following the cycles of the order.
    std::vector<bool> al_posto(ordine.size(), false);
    for (size_t inizio = 0; inizio < ordine.size(); ++inizio) {
        if (al_posto[inizio] || ordine[inizio] == inizio) continue;
        RataMav prima = std::move(rate[inizio]);
        size_t k = inizio;
        while (ordine[k] != inizio) {
            rate[k] = std::move(rate[ordine[k]]);
            al_posto[k] = true;
            k = ordine[k];
        }
        rate[k] = std::move(prima);
        al_posto[k] = true;
    }
    // A short list gives back the room it did not use.
    if (rate.size() < rate.capacity() / 4) rate.shrink_to_fit();
    return rate;
}

QString MessaggioRateEscluse(const std::vector<RataMav>& rate, const ContenutoFileMav& file, bool euro,
                             int saldate)
{
    QString testo;
    if (saldate == 1)
        testo = QStringLiteral("1 rata già saldata non è stata inserita nel file MAV");
    else if (saldate > 1)
        testo = QStringLiteral("%1 rate già saldate non sono state inserite nel file MAV").arg(saldate);
    if (file.escluse.empty()) return testo;
    if (!testo.isEmpty()) testo += QChar(13);
    testo += QStringLiteral("Le seguenti rate non sono state inserite nel file MAV:");
    for (const RataEsclusa& e : file.escluse) {
        const RataMav& r = rate.at(static_cast<size_t>(e.posizione));
        const QString nome = r.persona_trovata ? QString::fromStdString(r.Persona().nominativo)
                                               : QStringLiteral("nominativo %1").arg(
                                                     QString::fromStdString(r.scadenza.codice_nominativo));
        testo += QChar(13) + nome + QStringLiteral(" - ")
            + Data_con_barre(Data_ggmmaaaa(QString::fromStdString(r.scadenza.data))) + QStringLiteral(" - ")
            + Format(r.scadenza.addebito, euro ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,##0"))
            + QStringLiteral(": ") + e.motivo;
    }
    return testo;
}

QStringList RigheDistintaMav(const QString& condominio, const QString& oggi, const std::vector<RataMav>& rate,
                             const ContenutoFileMav& file, bool euro, int righe)
{
    const QString formato = euro ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,###");
    QStringList linee{condominio, QString(), QStringLiteral("Data: ") + oggi + QString(10, u' ')
                                                 + QStringLiteral("DISTINTA MAV"),
                      QString(), kIntestazioneDistintaMav};
    int contatore = 5;
    Currency totale;
    for (size_t n = 0; n < file.scritte.size(); ++n) {
        const RataMav& r = rate.at(static_cast<size_t>(file.scritte[n]));
        const Currency importo = ImportoPeriodoMav(file.importi[n], euro);
        totale += importo;
        linee << Format(static_cast<double>(n + 1), QStringLiteral("####")).leftJustified(4)
                + ColonnaTesto(QString::fromStdString(r.Persona().nominativo), 30)
                + ColonnaCifra(Format(importo, formato), 12);
        if (++contatore > righe) {
            linee << kNuovaPaginaDistinta << QString() << kIntestazioneDistintaMav;
            contatore = 2;
        }
    }
    linee << QString()
          << QStringLiteral("Totale: ")
            + Format(totale, euro ? QStringLiteral("#,###,##0.00") : QStringLiteral("#,###,###,###"));
    return linee;
}

void Stampa_distinta_mav(const QStringList& righe)
{
    DocumentoStampa& d = ANTEP::Finestra().Documento();
    d.impostaMargineAlto(margine_alto);
    d.impostaMargineSinistro(margine_sinistro);
    d.impostaOrientamento(rec_param.orientamento);
    d.impostaAnteprima(false);
    d.iniziaDocumento();
    d.impostaCarattere(carattere_stampa);
    d.impostaDimensione(dimensione_carattere);
    for (const QString& riga : righe) {
        if (riga == kNuovaPaginaDistinta) d.nuovaPagina();
        else d.paragrafo(riga);
    }
    d.fineDocumento();
}

} // namespace zp
