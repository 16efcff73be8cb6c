#include "extraordinary/GeneraStraordinario.h"

#include "budget/GENPREV.h"
#include "storage/Archivi.h"
#include "storage/ArchiviGruppo.h"
#include "storage/ArchiviDaLeggere.h"
#include "storage/Contatori.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/records/DatiCondominio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace zp {

CalcoloStraordinario RipartisciStraordinario(const DatiStraordinario& bilancio, ArchiviRipartizione& archivi,
                                             const std::map<QString, DatiVoceSpesa>& voci)
{
    CalcoloStraordinario c;
    for (auto& [chiave, u] : archivi.unita) {
        u.straordinario_proprietario = 0.0;
        u.straordinario_inquilino = 0.0;
    }
    const SorgenteRipartizione sorgente = archivi.Sorgente();
    for (size_t i = 0; i < bilancio.importi.size(); ++i) {
        if (bilancio.importi[i] == 0.0) continue;
        const QString voce_spesa = QString::fromStdString(bilancio.voci_spesa[i]);
        const auto voce = voci.find(voce_spesa);
        QString edificio = QString::fromStdString(bilancio.edifici[i]);
        if (rec_condo.supercondominio != 1) edificio = QStringLiteral("01");
        // A missing item: the engine names it and allocates nothing.
        const EsitoRipartizione esito = RipartisciRiga(ValutaDa(bilancio.importi[i]), edificio,
                                                       voce == voci.end() ? nullptr : &voce->second, voce_spesa, sorgente);
        c.avvisi << esito.avvisi;
        c.non_registrati = c.non_registrati || esito.non_registrati;
        for (const QuotaUnita& q : esito.quote) {
            auto u = archivi.unita.find(q.chiave_unita);
            if (u != archivi.unita.end())
                AggiungiQuota(u->second.straordinario_proprietario, u->second.straordinario_inquilino, q);
        }
    }
    return c;
}

void CalcolaTotaliStraordinario(const DatiStraordinario& bilancio, ArchiviRipartizione& archivi)
{
    std::map<QString, DatiVoceSpesa> voci;
    Apri_spe();
    if (stato_archivi == 0) {
        for (size_t i = 0; i < bilancio.importi.size(); ++i) {
            const QString voce_spesa = QString::fromStdString(bilancio.voci_spesa[i]);
            DatiVoceSpesa voce;
            if (bilancio.importi[i] != 0.0 && Leggi(arch_spe, 0, 1, voce_spesa, voce) == 0) voci[voce_spesa] = voce;
        }
    }
    Chiudi_spe();
    stato_archivi = 0;
    for (const QString& avviso : RipartisciStraordinario(bilancio, archivi, voci).avvisi) {
        Beep();
        Messaggio(avviso, 48, QStringLiteral("Errore"));
    }
}

std::vector<RataStraordinario> RateStraordinarioUnita(const DatiUnita& unita, const PianoGenerazione& piano)
{
    std::vector<RataStraordinario> rate;
    if (unita.straordinario_proprietario == 0.0 && unita.straordinario_inquilino == 0.0) return rate;
    const int n = std::clamp(piano.numero_rate, 0, 12);
    struct Posto {
        Currency importo;
        QString data;
    };
    std::array<std::array<Posto, 13>, 4> s{}; // owner, tenant, new owner, new tenant
    for (int i = 1; i <= n; ++i) {
        const size_t k = static_cast<size_t>(i);
        const double parte = piano.rate_manuali ? piano.percentuali[k] / 100.0 : 1.0 / n;
        const double prop = piano.rate_manuali ? unita.straordinario_proprietario * parte
                                               : unita.straordinario_proprietario / n;
        const double inq = piano.rate_manuali ? unita.straordinario_inquilino * parte
                                              : unita.straordinario_inquilino / n;
        s[0][k] = {ValutaDa(prop), piano.date[k]};
        s[1][k] = {ValutaDa(inq), piano.date[k]};
    }
    // An instalment due on or after the day of a change goes to the successor.
    auto subentro = [&](size_t da, size_t a, int16_t flag, const std::string& data_subentro) {
        if (flag != 1) return;
        const QString d = QString::fromStdString(data_subentro);
        for (int i = 1; i <= n; ++i) {
            Posto& p = s[da][static_cast<size_t>(i)];
            if (p.data >= d) {
                s[a][static_cast<size_t>(i)] = p;
                p = Posto{};
            }
        }
    };
    subentro(0, 2, unita.subentro_proprietario, unita.data_subentro_proprietario);
    subentro(1, 3, unita.subentro_inquilino, unita.data_subentro_inquilino);
    const std::array<const std::string*, 4> paganti{&unita.codice_proprietario, &unita.codice_inquilino,
                                                    &unita.codice_nuovo_proprietario, &unita.codice_nuovo_inquilino};
    for (size_t j = 0; j < 4; ++j)
        for (int i = 1; i <= n; ++i) {
            const Posto& p = s[j][static_cast<size_t>(i)];
            const Currency importo = ArrotondaRata(p.importo, piano.euro, piano.arrotonda);
            if (importo.isZero()) continue;
            rate.push_back({i, p.data, *paganti[j], static_cast<int16_t>(j + 1), importo});
        }
    return rate;
}

namespace {

// The ledger row of an instalment put into `r`, whose other fields stay as
// they are: one record is filled again for every row of a generation, its
// texts keeping their room. `descrizione` and `riferimento` are the row's
// description and the budget's key, made once per generation.
void CompilaRigaRata(DatiScadenza& r, const std::string& chiave_unita, const RataStraordinario& rata,
                     const std::string& descrizione, const std::string& riferimento)
{
    const QByteArray data = rata.data.toUtf8();
    r.data.assign(data.constData(), static_cast<size_t>(data.size()));
    r.codice_nominativo = rata.codice_nominativo;
    r.nominativo_data = rata.codice_nominativo;
    r.nominativo_data += r.data;
    r.codice_unita = chiave_unita;
    r.unita_data = chiave_unita;
    r.unita_data += r.data;
    r.descrizione = descrizione;
    r.tipo = TipoScadenza_RataStraordinario;
    r.soggetto = rata.soggetto;
    r.addebito = rata.importo.toDouble();
    r.accredito = 0.0;
    r.data_scadenza = r.data;
    r.riferimento_straordinario = riferimento;
}

// A budget deleted at another workstation after it was chosen.
QString BilancioCancellato()
{
    return QStringLiteral("Il bilancio straordinario non è stato generato: nel frattempo è stato cancellato da "
                          "un'altra postazione");
}

std::string DescrizioneRata(const QString& bilancio, int numero_rate, int numero)
{
    return (numero_rate <= 1 ? bilancio : bilancio + QStringLiteral(" %1° rata").arg(numero)).toStdString();
}

} // namespace

DatiScadenza RigaRataStraordinario(const QString& chiave_unita, const RataStraordinario& rata,
                                   const QString& bilancio, int numero_rate)
{
    DatiScadenza r;
    CompilaRigaRata(r, chiave_unita.toStdString(), rata, DescrizioneRata(bilancio, numero_rate, rata.numero),
                    bilancio.toStdString());
    return r;
}

EsitoStraordinario GeneraStraordinario(const QString& chiave, const PianoGenerazione& piano, bool definitivo,
                                       int* rate_scritte)
{
    if (rate_scritte) *rate_scritte = 0;
    const QString non_generato = definitivo
        ? QStringLiteral("La generazione del bilancio straordinario non è stata effettuata: nessuna rata è stata "
                         "registrata e il bilancio non è stato segnato come generato in modo definitivo.")
        : QStringLiteral("La generazione del bilancio straordinario non è stata effettuata: nessun dato è stato "
                         "modificato.");
    ArchivioNonLeggibile non_letto;
    DatiStraordinario bilancio;
    const int16_t trovato = LeggiRecordDa(QStringLiteral("bs"), chiave, bilancio, non_letto);
    if (non_letto) {
        Rifiuto_archivio_non_leggibile(non_letto, non_generato);
        return EsitoStraordinario::Errore;
    }
    if (trovato == vmx::kNotFound) {
        // Chosen from the list, and deleted meanwhile at another workstation.
        Beep();
        Messaggio(BilancioCancellato(), 48, QStringLiteral("Attenzione"));
        return EsitoStraordinario::NonTrovato;
    }
    if (bilancio.definitivo == 1) {
        Beep();
        Messaggio(QStringLiteral("Il bilancio straordinario è stato già generato in modo definitivo"), 48,
                  QStringLiteral("Attenzione"));
        return EsitoStraordinario::GiaDefinitivo;
    }
    // Everything the generation reads, read whole before anything is
    // written: an archive that cannot be read (or lacks a unit the
    // condominium counts) stops it.
    ArchiviRipartizione archivi;
    std::map<QString, DatiVoceSpesa> voci;
    if (!archivi.Carica(&non_letto) ||
        !LeggiArchivioIntero<DatiVoceSpesa>(
            QStringLiteral("spe"), [&](const QString& k, const DatiVoceSpesa& v) { voci[k] = v; }, non_letto)) {
        Rifiuto_archivio_non_leggibile(non_letto, non_generato);
        return EsitoStraordinario::Errore;
    }
    const CalcoloStraordinario calcolo = RipartisciStraordinario(bilancio, archivi, voci);
    // A definitive generation is made only of every line: one whose item
    // or table is gone is said, and nothing is generated.
    if (definitivo && calcolo.non_registrati) {
        Rifiuto_spiegato(TestoRigheNonRipartite(calcolo.avvisi, non_generato));
        return EsitoStraordinario::NonRipartito;
    }
    for (const QString& avviso : calcolo.avvisi) {
        Beep();
        Messaggio(avviso, 48, QStringLiteral("Errore"));
    }
    // The instalments are kept small, each with its unit; its ledger row is
    // made when it is written, in one record filled again for each.
    struct RataDiUnita {
        const QString* chiave_unita;
        RataStraordinario rata;
    };
    std::vector<RataDiUnita> righe;
    if (definitivo) {
        righe.reserve(archivi.unita.size() * 2 * static_cast<size_t>(std::clamp(piano.numero_rate, 1, 12)));
        for (const auto& [chiave_unita, u] : archivi.unita)
            for (RataStraordinario& rata : RateStraordinarioUnita(u, piano))
                righe.push_back({&chiave_unita, std::move(rata)});
    }

    // The counters' archive, open while the period is in use, read before
    // anything is written: one that cannot be read is named like the others.
    if (!righe.empty() && !ContatoreLeggibile(QStringLiteral("sd"), non_letto)) {
        Rifiuto_archivio_non_leggibile(non_letto, non_generato);
        return EsitoStraordinario::Errore;
    }
    // The archives written, opened before the numbers are taken: one that
    // cannot be opened is told once, the others not tried, and no number
    // is spent.
    const bool edi = ApriPerLeggere(QStringLiteral("edi"), arch_edi, non_letto);
    const bool sd = edi && ApriPerLeggere(QStringLiteral("sd"), arch_sd, non_letto);
    const bool aperti = sd && ApriPerLeggere(QStringLiteral("bs"), arch_bs, non_letto);
    // One block of numbers for the instalments, taken under the counter's
    // short lock.
    int32_t numero = 0;
    if (aperti && !righe.empty()) {
        const int32_t ultimo =
            PrendiNumero(arch_pr, QStringLiteral("sd"), 1137, 1138, static_cast<int>(righe.size()));
        numero = ultimo < 0 ? -1 : ultimo - static_cast<int32_t>(righe.size()) + 1;
    }
    EsitoStraordinario esito = EsitoStraordinario::Fatta;
    {
        GruppoScritture gruppo;
        // The budget is read again under its archive's lock: a generation
        // finished meanwhile at another workstation is not made twice, and
        // one deleted there or whose lines were changed there (the
        // instalments were computed on the lines read before) is not
        // generated. The units get their extraordinary totals only (what
        // changed in them since they were loaded stays).
        bool ok = aperti && numero >= 0 &&
                  gruppo.Prendi({{arch_edi, kArchivioEdificio}, {arch_sd, kArchivioScadenze},
                                 {arch_bs, kArchivioStraordinario}},
                                1865) == 0;
        DatiStraordinario letto;
        if (ok) {
            const int16_t trovato_ora = Leggi(arch_bs, 0, 1, chiave, letto);
            if (trovato_ora != 0) {
                ok = false;
                if (trovato_ora == 1) {
                    Beep();
                    Messaggio(BilancioCancellato(), 48, QStringLiteral("Attenzione"));
                    esito = EsitoStraordinario::Cambiato;
                } else {
                    NotaLetturaFallita(QStringLiteral("bs"), non_letto);
                }
            }
        }
        if (ok && letto.definitivo == 1) {
            gruppo.Conferma(); // nothing written
            Beep();
            Messaggio(QStringLiteral("Il bilancio straordinario è stato già generato in modo definitivo"), 48,
                      QStringLiteral("Attenzione"));
            esito = EsitoStraordinario::GiaDefinitivo;
            ok = false;
        } else if (ok && (letto.voci_spesa != bilancio.voci_spesa || letto.importi != bilancio.importi ||
                          letto.edifici != bilancio.edifici)) {
            Beep();
            Messaggio(QStringLiteral("Il bilancio straordinario non è stato generato: nel frattempo le sue voci sono "
                                     "state variate da un'altra postazione. Ripetere la generazione."),
                      48, QStringLiteral("Attenzione"));
            esito = EsitoStraordinario::Cambiato;
            ok = false;
        }
        if (ok) bilancio = letto;
        ok = ok && ScriviCampiUnita(archivi,
                                    {&DatiUnita::straordinario_proprietario, &DatiUnita::straordinario_inquilino}, 1865);
        int scritte = 0;
        const std::string riferimento = chiave.toStdString();
        std::array<std::string, 13> descrizioni;
        for (int n = 1; n <= 12; ++n)
            descrizioni[static_cast<size_t>(n)] = DescrizioneRata(chiave, piano.numero_rate, n);
        DatiScadenza riga;
        std::string chiave_unita;
        const QString* ultima_unita = nullptr;
        for (size_t i = 0; ok && i < righe.size(); ++i, ++numero) {
            const RataStraordinario& rata = righe[i].rata;
            if (righe[i].chiave_unita != ultima_unita) {
                ultima_unita = righe[i].chiave_unita;
                chiave_unita = ultima_unita->toStdString();
            }
            // Numbered 1 to 12 (RateStraordinarioUnita).
            CompilaRigaRata(riga, chiave_unita, rata, descrizioni[static_cast<size_t>(rata.numero)], riferimento);
            // A key found taken raises the counter past it by 1000; the
            // rows still to write go on from the number this one got.
            const auto seguenti = static_cast<int32_t>(righe.size() - i - 1);
            if (InserisciNumerato(arch_sd, QStringLiteral("sd"), numero, riga, kArchivioScadenze, 1139, 1138, 2,
                                  seguenti, &numero)
                    .isEmpty())
                ok = false;
            else
                ++scritte;
        }
        if (ok) {
            bilancio.definitivo = definitivo ? 1 : 0;
            bilancio.numero_rate = static_cast<int16_t>(piano.numero_rate);
            bilancio.rate_uguali = piano.rate_manuali ? 0 : 1;
            bilancio.arrotondamento = piano.arrotonda ? 1 : 0;
            if (Scrivi(arch_bs, chiave, bilancio, 0) != 0) {
                Errore_archivi(4, kArchivioStraordinario, 1865);
                ok = false;
            }
        }
        if (ok && gruppo.Conferma() != 0) {
            Errore_archivi(4, kArchivioStraordinario, 1865);
            ok = false;
        }
        if (!ok && esito == EsitoStraordinario::Fatta) esito = EsitoStraordinario::Errore;
        else if (ok && rate_scritte) *rate_scritte = scritte;
    }
    if (edi) ChiudiArchivio(arch_edi);
    if (sd) ChiudiArchivio(arch_sd);
    if (aperti) ChiudiArchivio(arch_bs);
    arch_edi = arch_sd = arch_bs = 0;
    // An archive that could not be opened or read: which, and what to do.
    if (non_letto) Rifiuto_archivio_non_leggibile(non_letto, non_generato);
    return esito;
}

} // namespace zp
