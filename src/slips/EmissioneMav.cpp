#include "slips/EmissioneMav.h"

#include "dues/Morosita.h"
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

std::optional<std::vector<RataMav>> RateMavOrdinate(const CriteriSelezione& criteri, RateMavPagate* pagate)
{
    RateMavPagate lasciate;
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
    // Room for one more than a file takes; a choice of more grows the list
    // (its instalments paid by down payments are known only at the end of
    // the scan).
    std::vector<RataMav> rate;
    rate.reserve(static_cast<size_t>(kMassimoRateMav) + 1);
    // The ordering keys (name, then date), all in one buffer.
    ChiaviOrdinamento chiavi;
    // What the payment rows of the whole ledger pay on each instalment.
    PagatoScadenze pagato;
    const FiltroScadenze selezionata(criteri);
    Apri_sd();
    Apri_pp();
    Inizio(arch_sd, 5);
    // Each row is read straight into the place of the list it may keep:
    // a row left out leaves that place to the next one.
    rate.emplace_back();
    while (LeggiRataSuccessiva(rate.back()) == 0) {
        RataMav& r = rate.back();
        const DatiScadenza& s = r.scadenza;
        pagato.Conta(s);
        if (!selezionata(s)) continue;
        if (s.saldata != 0) {
            ++lasciate.saldate;
            continue;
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
        r.persona = ultima->dati;
        r.persona_trovata = ultima->trovata;
        rate.emplace_back();
    }
    rate.pop_back(); // the place of the row after the last kept
    stato_archivi = 0;
    Chiudi_pp();
    Chiudi_sd();
    // What each instalment still owes, now that every payment is known: one
    // whose payments reach its charge gets no MAV.
    std::vector<bool> tenuta(rate.size(), true);
    size_t tenute = 0;
    for (size_t i = 0; i < rate.size(); ++i) {
        RataMav& r = rate[i];
        try {
            const Currency addebito(r.scadenza.addebito);
            r.dovuto = pagato.Aperto(r.scadenza.codice_nominativo, addebito, r.chiave);
            if (addebito > Currency() && *r.dovuto <= Currency()) {
                tenuta[i] = false;
                ++lasciate.con_acconti;
                continue;
            }
        } catch (const std::exception&) {
            // A charge that is no amount: the file tells it.
            r.dovuto.reset();
        }
        ++tenute;
    }
    if (pagate) *pagate = lasciate;
    if (tenute > static_cast<size_t>(kMassimoRateMav)) return std::nullopt;
    // The slips' order: by key, equal keys in the order of the scan; each
    // instalment kept moves once into its place.
    std::vector<RataMav> ordinate;
    ordinate.reserve(tenute);
    for (const uint32_t i : chiavi.Ordine())
        if (tenuta[i]) ordinate.push_back(std::move(rate[i]));
    return ordinate;
}

QString MessaggioRateEscluse(const std::vector<RataMav>& rate, const ContenutoFileMav& file, bool euro,
                             const RateMavPagate& pagate)
{
    QStringList righe;
    if (pagate.saldate == 1)
        righe << QStringLiteral("1 rata già saldata non è stata inserita nel file MAV");
    else if (pagate.saldate > 1)
        righe << QStringLiteral("%1 rate già saldate non sono state inserite nel file MAV").arg(pagate.saldate);
    if (pagate.con_acconti == 1)
        righe << QStringLiteral("1 rata pagata con acconti non è stata inserita nel file MAV");
    else if (pagate.con_acconti > 1)
        righe << QStringLiteral("%1 rate pagate con acconti non sono state inserite nel file MAV")
                     .arg(pagate.con_acconti);
    QString testo = righe.join(QChar(13));
    if (file.escluse.empty()) return testo;
    if (!testo.isEmpty()) testo += QChar(13);
    testo += QStringLiteral("Le seguenti rate non sono state inserite nel file MAV:");
    const QString formato = euro ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,##0");
    for (const RataEsclusa& e : file.escluse) {
        const RataMav& r = rate.at(static_cast<size_t>(e.posizione));
        const QString nome = r.persona_trovata ? QString::fromStdString(r.Persona().nominativo)
                                               : QStringLiteral("nominativo %1").arg(
                                                     QString::fromStdString(r.scadenza.codice_nominativo));
        testo += QChar(13) + nome + QStringLiteral(" - ")
            + Data_con_barre(Data_ggmmaaaa(QString::fromStdString(r.scadenza.data))) + QStringLiteral(" - ")
            + (r.dovuto ? Format(*r.dovuto, formato) : Format(r.scadenza.addebito, formato))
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
