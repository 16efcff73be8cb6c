#include "closing/Consolidamento.h"

#include "closing/ScansioneArchivio.h"
#include "condominium/CreaCondominio.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Archivi.h"
#include "storage/ArchiviDaLeggere.h"
#include "storage/Contatori.h"
#include "storage/Conversioni.h"
#include "storage/ErroreArchivi.h"
#include "storage/Formato.h"
#include "storage/GestioneNota.h"
#include "storage/GruppoScritture.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiScadenzaFornitore.h"

#include <map>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace zp {

namespace {
namespace consolida_interna {

// The run as the other workstations are told of it.
std::string Descrizione()
{
    return QStringLiteral("il consolidamento della gestione %1 del condominio %2")
        .arg(codice_gestione, NomeCondominioOperazione(codice_condominio))
        .toStdString();
}

QString NomeSuccessivo(const char* breve)
{
    return NomeArchivio(QLatin1String(breve), codice_condominio, CodiceGestioneSuccessiva(codice_gestione));
}

// An archive of the next period open for the length of a step.
class ArchivioSuccessivo {
public:
    ArchivioSuccessivo(const char* breve, int16_t archivio, int16_t posizione)
    {
        ApriArchivio(NomeSuccessivo(breve), h_);
        Errore_archivi(2, archivio, posizione);
        if (stato_archivi != 0)
            h_ = 0;
    }
    ~ArchivioSuccessivo()
    {
        if (h_)
            ChiudiArchivio(h_);
    }
    ArchivioSuccessivo(const ArchivioSuccessivo&) = delete;
    ArchivioSuccessivo& operator=(const ArchivioSuccessivo&) = delete;
    int32_t h() const { return h_; }
    bool aperto() const { return h_ != 0; }

private:
    int32_t h_ = 0;
};

// Archives open for the length of a group, each with its number in the
// archive error report; closed at the end, after the group.
class ArchiviScritti {
public:
    ArchiviScritti() = default;
    ~ArchiviScritti()
    {
        for (auto it = aperti_.rbegin(); it != aperti_.rend(); ++it)
            ChiudiArchivio(it->archivio);
    }
    ArchiviScritti(const ArchiviScritti&) = delete;
    ArchiviScritti& operator=(const ArchiviScritti&) = delete;
    // Opens the archive `nome`; false when it could not (reported).
    bool Apri(const QString& nome, int16_t archivio, int16_t posizione)
    {
        int32_t h = 0;
        ApriArchivio(nome, h);
        Errore_archivi(2, archivio, posizione);
        if (stato_archivi != 0)
            return false;
        aperti_.push_back({h, archivio});
        return true;
    }
    const std::vector<ArchivioGruppo>& Elenco() const { return aperti_; }

private:
    std::vector<ArchivioGruppo> aperti_;
};

// The next period's counters open (arch_pr_succ) for the length of a run.
class ContatoriSuccessivi {
public:
    ContatoriSuccessivi()
    {
        Apri_pr_succ();
        aperti_ = stato_archivi == 0;
    }
    ~ContatoriSuccessivi()
    {
        if (aperti_)
            Chiudi_pr_succ();
    }
    ContatoriSuccessivi(const ContatoriSuccessivi&) = delete;
    ContatoriSuccessivi& operator=(const ContatoriSuccessivi&) = delete;
    bool aperti() const { return aperti_; }

private:
    bool aperti_ = false;
};

// Record "1" of an archive of the next period read, changed by `cambia` and
// written back in mode `modo`; the open and the read are reported at
// `posizione`, the write at `posizione_scrittura`.
template <class R, class F>
bool AggiornaRecordSuccessivo(const char* breve, int16_t archivio, int16_t posizione, int16_t posizione_scrittura,
                              int modo, F cambia)
{
    ArchivioSuccessivo a(breve, archivio, posizione);
    if (!a.aperto())
        return false;
    R r{};
    Leggi(a.h(), 0, 1, QStringLiteral("1"), r);
    Errore_archivi(5, archivio, posizione);
    if (stato_archivi != 0)
        return false;
    cambia(r);
    Scrivi(a.h(), QStringLiteral("1"), r, modo);
    Errore_archivi(4, archivio, posizione_scrittura);
    return stato_archivi == 0;
}

// The progress bar: a maximum and steps that never pass it.
class Barra {
public:
    explicit Barra(const OpzioniConsolidamento& o) : o_(o) {}
    void Inizio(int massimo)
    {
        massimo_ = massimo;
        if (o_.inizio)
            o_.inizio(massimo);
    }
    void Passo()
    {
        if (valore_ < massimo_ && o_.avanzamento) {
            ++valore_;
            o_.avanzamento();
        }
    }

private:
    const OpzioniConsolidamento& o_;
    int massimo_ = 0;
    int valore_ = 0;
};

int32_t ValoreContatore(const char* nome)
{
    DatiProgressivo p{};
    if (Leggi(arch_pr, 0, 1, QLatin1String(nome), p) != 0)
        return 0;
    return p.valore;
}

class Consolidamento {
public:
    Consolidamento(const OpzioniConsolidamento& o, const GestioneSuccessivaConsolida& s)
        : o_(o), succ_(s), barra_(o)
    {
        // Lire carried into a euro period are always converted.
        converti_ = o.converti || (gestione_euro == 0 && s.euro == 1);
    }

    // Why the run was refused before anything was read, to be told once
    // nothing is held; empty when it was not.
    const QString& Rifiuto() const { return rifiuto_; }

    // The result stays in the object: the caller moves it out.
    EsitoConsolidamento& Esegui()
    {
        // The period carried is held alone from its first read to the
        // commit, and so are the condominium's own archives that the final
        // balance reads with it (its items, tables and buildings): the
        // registrations of other workstations under way are waited for
        // (what they acknowledged is carried), and none is written in them
        // meanwhile (they wait, or are told this command holds them). What
        // the window listed is read again under the hold.
        vmx::TenutaGestioni tenuta;
        if (!TieniGestione(tenuta))
            return esito_;
        // Every archive read or written, looked at under the hold before
        // the first read: one another user damaged, emptied or moved away
        // refuses the run in one message, told once nothing is held.
        for (const bool successiva : {false, true}) {
            rifiuto_ = ArchiviConsolidamentoNonLeggibili(o_.genera_scadenze, successiva);
            if (!rifiuto_.isEmpty())
                return esito_;
        }
        {
            // What is carried is read and computed first, each archive
            // under one read lock, and the next period's numbers are taken
            // as one block per counter, all in one commit of the counters,
            // before the group's first write:
            // the group then writes its thousands of rows without a
            // counter's lock or commit between them.
            const vmx::VmxScan scansione;
            elenchi_ = LeggiElenchiConsolidamento();
            if (!elenchi_.completi)
                return esito_; // reported while reading
            barra_.Inizio(ValoreContatore("mc") + ValoreContatore("sd") + ValoreContatore("sf"));
            if (!SaldiFornitori())
                return esito_;
            if (o_.genera_scadenze && !PreparaScadenze())
                return esito_;
        }
        ContatoriSuccessivi contatori;
        if (!contatori.aperti())
            return esito_;
        NumerazioneBlocco numeri_sf(arch_pr_succ, QStringLiteral("sf"), kArchivioScadenzeFornitori, 8120);
        NumerazioneBlocco numeri_sd(arch_pr_succ, QStringLiteral("sd"), kArchivioScadenze, 1139);
        if (!NumerazioneBlocco::PrendiInsieme(
                {{&numeri_sf, static_cast<int>(saldi_fornitori_.size())}, {&numeri_sd, righe_apertura_}}))
            return esito_;

        // Every archive the group writes is taken at once, in the store's
        // one order, before its first write: another workstation registering
        // in the next period meanwhile is waited for (and waits) as between
        // any two registrations, never caught half-way with some archives
        // taken and others not.
        ArchiviScritti scritti;
        if (!ApriScritti(scritti))
            return esito_;
        // Held alone, the period is checked again below by the run itself
        // (a consolidation of another workstation meanwhile included).
        GruppoScritture gruppo;
        gruppo.GestioneGiaControllata();
        if (gruppo.Prendi(scritti.Elenco(), 7330) != 0)
            return esito_;
        if (!Ricontrolla())
            return esito_;
        if (!Fornitori(numeri_sf) || !Cassa() || !Conti() || !Fondi())
            return esito_;
        if (o_.genera_scadenze && !Scadenze(numeri_sd))
            return esito_;
        if (!Segna())
            return esito_;
        // Carried only while the period was held all along: its holds'
        // file deleted or replaced meanwhile let other workstations write
        // it unseen (the hold is taken again on the new file).
        stato_archivi = tenuta.TenuteSempre();
        Errore_archivi(4, kArchivioGestione, 7894);
        if (stato_archivi != 0)
            return esito_;
        gruppo.Conferma();
        Errore_archivi(4, kArchivioGestione, 7895);
        esito_.riuscito = stato_archivi == 0;
        return esito_;
    }

private:
    bool TieniGestione(vmx::TenutaGestioni& tenuta) const
    {
        stato_archivi = tenuta.Prendi({NomeArchivio(QStringLiteral("mc")).toStdString(),
                                       NomeArchivio(QStringLiteral("spe"), codice_condominio, QString()).toStdString()},
                                      Descrizione());
        // Refused while another workstation works on the period: which
        // command and where, when it is known.
        if (stato_archivi == vmx::kBusy)
            Rifiuto_spiegato(Testo_gestione_occupata(QStringLiteral("il consolidamento")),
                             QStringLiteral("Archivio in uso"));
        else
            Errore_archivi(4, kArchivioGestione, 7329);
        return stato_archivi == 0;
    }

    // The archives the group writes: those of the next period that take the
    // balances and the carried rows, the units of the current period (their
    // final balance totals) and its period record (the mark).
    bool ApriScritti(ArchiviScritti& a) const
    {
        if (!saldi_fornitori_.empty() && !a.Apri(NomeSuccessivo("sf"), kArchivioScadenzeFornitori, 1318))
            return false;
        if (!a.Apri(NomeSuccessivo("cas"), kArchivioCassa, 7338) || !a.Apri(NomeSuccessivo("cc"), kArchivioConti, 7438)
            || !a.Apri(NomeSuccessivo("fon"), kArchivioFondi, 7538))
            return false;
        if (o_.genera_scadenze
            && (!a.Apri(NomeArchivio(QStringLiteral("edi")), kArchivioEdificio, 7330)
                || !a.Apri(NomeSuccessivo("sd"), kArchivioScadenze, 1139)
                || !a.Apri(NomeSuccessivo("ges"), kArchivioGestione, 7885)))
            return false;
        return a.Apri(NomeArchivio(QStringLiteral("ges")), kArchivioGestione, 85);
    }

    // What the window checked and the run relies on, read again now that
    // the group holds its archives: another consolidation of the period
    // holds them too until it has committed, so one that ran since the
    // window looked is seen whole here, and none can begin until this one
    // ends. False (nothing written) when the run must not go on.
    bool Ricontrolla()
    {
        const GestioneSuccessivaConsolida s = LeggiGestioneSuccessiva();
        if (!s.aperta || s.euro != succ_.euro || s.inizio != succ_.inizio) {
            esito_.successiva_cambiata = true;
            return false;
        }
        if (!o_.ripeti && GestioneConsolidata()) {
            esito_.gia_riportati = true;
            return false;
        }
        const std::optional<bool> riportati = SaldiGiaRiportati();
        if (!riportati)
            return false; // the archive error was reported
        esito_.gia_riportati = *riportati;
        return !*riportati;
    }

    Currency Riportato(Currency importo) const
    {
        if (converti_)
            Converti_lire_euro(importo);
        return importo;
    }

    // Each supplier's balance to carry, in the order of the list.
    bool SaldiFornitori()
    {
        // Paid and due per supplier, from one scan of the ledger.
        std::map<std::string, std::pair<Currency, Currency>> totali;
        Apri_sf();
        if (stato_archivi != 0)
            return false;
        static const PianoLettura<DatiScadenzaFornitore> piano(&DatiScadenzaFornitore::codice_fornitore,
                                                                &DatiScadenzaFornitore::importo_pagato,
                                                                &DatiScadenzaFornitore::importo_dovuto);
        const bool letti = ScorriArchivio<DatiScadenzaFornitore>(
            arch_sf, 0, kArchivioScadenzeFornitori, 8120, [&](const DatiScadenzaFornitore& r) {
                auto& t = totali[r.codice_fornitore];
                t.first += Currency(r.importo_pagato);
                t.second += Currency(r.importo_dovuto);
                barra_.Passo();
                return true;
            },
            SIZE_MAX, &piano);
        Chiudi_sf();
        if (!letti)
            return false;
        for (const QString& codice : elenchi_.fornitori) {
            const auto it = totali.find(codice.toStdString());
            if (it == totali.end())
                continue;
            const Currency saldo = Riportato(it->second.first - it->second.second);
            if (!saldo.isZero())
                saldi_fornitori_.emplace_back(codice, saldo);
        }
        return true;
    }

    bool Fornitori(NumerazioneBlocco& numeri)
    {
        if (saldi_fornitori_.empty())
            return true;
        ArchivioSuccessivo sf("sf", kArchivioScadenzeFornitori, 1318);
        bool ok = sf.aperto();
        for (auto s = saldi_fornitori_.cbegin(); ok && s != saldi_fornitori_.cend(); ++s) {
            const auto& [codice, saldo] = *s;
            DatiScadenzaFornitore r{};
            r.data = succ_.inizio.toStdString();
            r.codice_fornitore = codice.toStdString();
            r.fornitore_data = r.codice_fornitore + r.data;
            r.descrizione = "Saldo precedente gestione";
            r.importo_pagato = saldo.isNegative() ? 0.0 : saldo.toDouble();
            r.importo_dovuto = saldo.isNegative() ? saldo.abs().toDouble() : 0.0;
            r.tipo = TipoScadenzaFornitore_SaldoPrecedente;
            r.riserva14 = 1.0; // carried, not entered by hand
            const int32_t h = sf.h();
            ok = !numeri.Inserisci([&](const QString& k) { return Scrivi(h, k, r, 1); }).isEmpty();
            if (ok)
                ++esito_.righe_fornitori;
        }
        return ok;
    }

    bool Cassa()
    {
        double dare = 0, avere = 0;
        Apri_mca();
        if (stato_archivi != 0)
            return false;
        static const PianoLettura<DatiMovimentoCassa> piano(&DatiMovimentoCassa::dare, &DatiMovimentoCassa::avere);
        const bool letti = ScorriArchivio<DatiMovimentoCassa>(
            arch_mca, 1, kArchivioMovimentiCassa, 7337,
            [&](const DatiMovimentoCassa& m) {
                dare += m.dare;
                avere += m.avere;
                return true;
            },
            SIZE_MAX, &piano);
        Chiudi_mca();
        if (!letti)
            return false;
        DatiCassa corrente{};
        if (!LeggiRecordUnico(Apri_cas, Chiudi_cas, arch_cas, corrente, kArchivioCassa, 7337))
            return false;
        const Currency saldo = Riportato(Currency(corrente.saldo_precedente + dare - avere));
        return AggiornaRecordSuccessivo<DatiCassa>("cas", kArchivioCassa, 7338, 7339, 0, [&](DatiCassa& nuova) {
            nuova.saldo_precedente = saldo.toDouble();
        });
    }

    // Accounts and funds: the same key in the next period takes the balance
    // as its previous-period balance; one the next period lacks is listed.
    template <class R>
    bool Saldi(const QStringList& chiavi, void (*apri)(), void (*chiudi)(), int32_t& corrente, const char* breve,
               int16_t archivio, int16_t base, const QString& etichetta)
    {
        ArchivioSuccessivo succ(breve, archivio, base);
        if (!succ.aperto())
            return false;
        apri();
        if (stato_archivi != 0)
            return false;
        bool ok = true;
        for (const QString& chiave : chiavi) {
            R r{};
            Leggi(corrente, 0, 1, chiave, r);
            Errore_archivi(5, archivio, base + 1);
            if (stato_archivi != 0) {
                ok = false;
                break;
            }
            const Currency saldo = Riportato(Currency(r.saldo_precedente + r.saldo_movimenti));
            R n{};
            Leggi(succ.h(), 0, 1, chiave, n);
            if (stato_archivi == vmx::kNotFound) {
                esito_.mancanti << etichetta + QString::fromStdString(r.descrizione);
                continue;
            }
            Errore_archivi(5, archivio, base + 2);
            if (stato_archivi != 0) {
                ok = false;
                break;
            }
            n.saldo_precedente = saldo.toDouble();
            Scrivi(succ.h(), chiave, n, 2);
            Errore_archivi(4, archivio, base + 3);
            if (stato_archivi != 0) {
                ok = false;
                break;
            }
        }
        chiudi();
        return ok;
    }

    bool Conti()
    {
        return Saldi<DatiContoCorrente>(elenchi_.conti, Apri_cc, Chiudi_cc, arch_cc, "cc", kArchivioConti, 7438,
                                        QStringLiteral("Conto corrente: "));
    }

    bool Fondi()
    {
        return Saldi<DatiFondo>(elenchi_.fondi, Apri_fon, Chiudi_fon, arch_fon, "fon", kArchivioFondi, 7538,
                                QStringLiteral("Fondo: "));
    }

    // The final balance computed (not written yet) and the rows of the
    // opening dues it gives.
    bool PreparaScadenze()
    {
        OpzioniConsuntivo oc;
        oc.dividi_subentri = o_.dividi_subentri;
        oc.avanzamento = [this] { barra_.Passo(); };
        consuntivo_ = std::make_unique<Consuntivo>(oc);
        consuntivo_->Carica();
        consuntivo_->Calcola();
        if (!consuntivo_->Caricato())
            return false; // reported while reading
        // The rows are counted now and made again as they are written: none
        // is held in between.
        precedenti_.clear();
        righe_apertura_ = ContaRigheApertura(consuntivo_->Esito().unita, o_.piano, succ_.euro == 1, converti_,
                                             &precedenti_, [this] { barra_.Passo(); });
        return true;
    }

    bool Scadenze(NumerazioneBlocco& numeri)
    {
        if (!consuntivo_->Scrivi())
            return false;
        esito_.consuntivo = consuntivo_->RilasciaEsito();
        esito_.scadenze.precedenti = std::move(precedenti_);
        Apri_sd_succ();
        if (stato_archivi != 0)
            return false;
        ScritturaRigheApertura scrittura(numeri, arch_sd_succ, esito_.scadenze, [this] { barra_.Passo(); });
        const bool scritte = PerOgniRigaApertura(
            esito_.consuntivo.unita, o_.piano, succ_.euro == 1, converti_, succ_.inizio, nullptr, {},
            [&scrittura](const DatiScadenza& r) { return scrittura.Scrivi(r); });
        Chiudi_sd_succ();
        if (!scritte)
            return false;

        // The total carried, into the next period's record.
        esito_.scadenze.totale = TotaleSaldoPrecedente(esito_.consuntivo.unita, converti_);
        return AggiornaRecordSuccessivo<DatiGestione>("ges", kArchivioGestione, 7885, 7889, 2, [&](DatiGestione& g) {
            g.saldo_precedente = esito_.scadenze.totale.toDouble();
        });
    }

    bool Segna()
    {
        Apri_ges();
        if (stato_archivi != 0)
            return false;
        DatiGestione g{};
        Leggi(arch_ges, 0, 1, QStringLiteral("1"), g);
        Errore_archivi(5, kArchivioGestione, 85);
        bool ok = stato_archivi == 0;
        if (ok) {
            g.consolidata = 1.0;
            // This workstation knows: its next registrations are not told.
            ConsolidazioneDetta();
            Scrivi(arch_ges, QStringLiteral("1"), g, 2);
            Errore_archivi(4, kArchivioGestione, 7895);
            ok = stato_archivi == 0;
        }
        Chiudi_ges();
        return ok;
    }

    const OpzioniConsolidamento& o_;
    GestioneSuccessivaConsolida succ_;
    Barra barra_;
    bool converti_ = false;
    EsitoConsolidamento esito_;
    QString rifiuto_;
    ElenchiConsolidamento elenchi_; // the suppliers, accounts and funds, read under the hold
    std::vector<std::pair<QString, Currency>> saldi_fornitori_;
    std::unique_ptr<Consuntivo> consuntivo_;
    int righe_apertura_ = 0; // the rows of the opening dues, counted
    std::vector<SaldoTitolarePrecedente> precedenti_;
};

} // namespace consolida_interna
} // namespace

GestioneSuccessivaConsolida LeggiGestioneSuccessiva()
{
    GestioneSuccessivaConsolida s;
    int32_t h = 0;
    if (ApriArchivio(consolida_interna::NomeSuccessivo("ges"), h) != 0)
        return s;
    DatiGestione g{};
    Leggi(h, 0, 1, QStringLiteral("1"), g);
    Errore_archivi(5, kArchivioGestione, 7885);
    const bool letto = stato_archivi == 0;
    ChiudiArchivio(h);
    if (!letto)
        return s;
    s.aperta = true;
    s.euro = static_cast<int16_t>(g.importi_euro + 0.5);
    s.inizio = QString::fromStdString(g.data_inizio);
    return s;
}

std::optional<bool> SaldiGiaRiportati()
{
    // Each archive read until a carried row shows; stopped by that row, a
    // scan's false is an answer, otherwise a read that failed.
    bool trovati = false;
    {
        consolida_interna::ArchivioSuccessivo sf("sf", kArchivioScadenzeFornitori, 1318);
        if (!sf.aperto()) return std::nullopt;
        static const PianoLettura<DatiScadenzaFornitore> piano(&DatiScadenzaFornitore::tipo,
                                                                &DatiScadenzaFornitore::riserva14);
        const bool finito = ScorriArchivio<DatiScadenzaFornitore>(
            sf.h(), 0, kArchivioScadenzeFornitori, 1318,
            [&](const DatiScadenzaFornitore& r) {
                trovati = r.tipo == TipoScadenzaFornitore_SaldoPrecedente && r.riserva14 == 1.0;
                return !trovati;
            },
            SIZE_MAX, &piano);
        if (!finito && !trovati) return std::nullopt;
    }
    if (trovati) return true;
    consolida_interna::ArchivioSuccessivo sd("sd", kArchivioScadenze, 1318);
    if (!sd.aperto()) return std::nullopt;
    static const PianoLettura<DatiScadenza> piano(&DatiScadenza::tipo, &DatiScadenza::riserva22);
    const bool finito = ScorriArchivio<DatiScadenza>(
        sd.h(), 0, kArchivioScadenze, 1318,
        [&](const DatiScadenza& r) {
            const int16_t tipo = r.tipo > TipoScadenza_Compensata ? r.tipo - TipoScadenza_Compensata : r.tipo;
            const bool saldo =
                tipo == TipoScadenza_SaldoPrecedenteProprietario || tipo == TipoScadenza_SaldoPrecedenteInquilino;
            trovati = saldo && r.riserva22 == 1.0;
            return !trovati;
        },
        SIZE_MAX, &piano);
    if (!finito && !trovati) return std::nullopt;
    return trovati;
}

bool GestioneConsolidata()
{
    DatiGestione g{};
    LeggiRecordUnico(Apri_ges, Chiudi_ges, arch_ges, g, kArchivioGestione, 85);
    return g.consolidata == 1.0;
}

ElenchiConsolidamento LeggiElenchiConsolidamento()
{
    ElenchiConsolidamento e;
    auto scorri = [&e]<class R>(R, void (*apri)(), void (*chiudi)(), int32_t& h, int16_t archivio,
                                int16_t posizione, QStringList& chiavi) {
        apri();
        if (stato_archivi != 0) {
            e.completi = false;
            return;
        }
        if (!ScorriArchivio<R>(h, 1, archivio, posizione, [&](const R&, const QString& chiave) {
                chiavi << chiave;
                return true;
            }))
            e.completi = false;
        chiudi();
    };
    scorri(DatiFornitore{}, Apri_ff, Chiudi_ff, arch_ff, kArchivioFornitori, 7301, e.fornitori);
    scorri(DatiContoCorrente{}, Apri_cc, Chiudi_cc, arch_cc, kArchivioConti, 7302, e.conti);
    scorri(DatiFondo{}, Apri_fon, Chiudi_fon, arch_fon, kArchivioFondi, 7303, e.fondi);
    return e;
}

EsitoConsolidamento Consolida(const OpzioniConsolidamento& opzioni)
{
    // The trace of the run, its own for each run, is an operation on the
    // condominium: a restore, a deletion, an opening or a duplication of it
    // and another consolidation see it (and this one sees them) whatever
    // became of the folder's lock files, through the operations' folders;
    // the one that comes second is refused at once, nothing written.
    // What another user left in its operation's folder is told once it is over.
    AvvisoCartelleLasciate lasciate;
    EsitoConsolidamento esito;
    QString rifiuto;
    {
        vmx::Operazione traccia;
        stato_archivi = traccia.Inizia(
            cartella_dati.toStdString(),
            NomeTracciaConsolidamento(codice_condominio, codice_gestione) + std::to_string(::getpid()),
            {AmbitoCondominio(codice_condominio)},
            consolida_interna::Descrizione());
        if (stato_archivi == vmx::kBusy) {
            AvvisaOperazioneInCorso(traccia, QStringLiteral("il consolidamento"));
            return {};
        }
        Errore_archivi(1, kArchivioGestione, 7328);
        if (stato_archivi != 0)
            return {};
        const GestioneSuccessivaConsolida succ = LeggiGestioneSuccessiva();
        if (!succ.aperta)
            return {};
        consolida_interna::Consolidamento c(opzioni, succ);
        try {
            esito = std::move(c.Esegui());
        } catch (const std::exception&) {
            // An amount out of range: the group has taken everything back.
            return {};
        }
        rifiuto = c.Rifiuto();
    }
    // Told once the run's trace is gone: no other workstation's command on
    // the condominium waits on the user's reading.
    if (!rifiuto.isEmpty())
        Rifiuto_spiegato(rifiuto);
    return esito;
}

QStringList ArchiviConsolidamento(bool genera_scadenze, bool successiva)
{
    QStringList archivi;
    if (successiva) {
        const QString s = CodiceGestioneSuccessiva(codice_gestione);
        for (const char* b : {"ges", "pr", "sf", "sd", "cas", "cc", "fon"})
            archivi << NomeArchivio(QLatin1String(b), codice_condominio, s);
        return archivi;
    }
    for (const char* b : {"ges", "pr", "ff", "cc", "fon", "sf", "mca", "cas"})
        archivi << NomeArchivio(QLatin1String(b));
    if (genera_scadenze) {
        for (const char* b : {"edi", "pp", "mc", "sd"})
            archivi << NomeArchivio(QLatin1String(b));
        for (const char* b : {"spe", "tab", "ted"})
            archivi << NomeArchivio(QLatin1String(b), codice_condominio, QString());
    }
    return archivi;
}

QString ArchiviConsolidamentoNonLeggibili(bool genera_scadenze, bool successiva)
{
    const ArchivioNonLeggibile guasto =
        PrimoArchivioNonLeggibile(ArchiviConsolidamento(genera_scadenze, successiva), LetturaArchivi::Apertura);
    return guasto ? Testo_archivio_non_leggibile(
                        guasto, QStringLiteral("Il consolidamento non è stato effettuato: nessun dato è stato modificato."))
                  : QString();
}

std::string NomeTracciaConsolidamento(const QString& condominio, const QString& gestione)
{
    return QStringLiteral("consolidamento-%1-%2-").arg(condominio, gestione).toStdString();
}

QString TestoTitolariPrecedenti(const std::vector<SaldoTitolarePrecedente>& precedenti)
{
    if (precedenti.empty())
        return QString();
    Apri_pp();
    const bool aperto = stato_archivi == 0;
    QString testo = QStringLiteral(
        "Saldi dei precedenti proprietari e inquilini, compresi nel totale riportato ma non addebitati "
        "nella gestione successiva:");
    for (const SaldoTitolarePrecedente& p : precedenti) {
        QString nome = p.codice_nominativo;
        DatiNominativo n{};
        if (aperto && Leggi(arch_pp, 0, 1, p.codice_nominativo, n) == 0)
            nome = QString::fromStdString(n.nominativo);
        const QString chi = p.titolare == Titolare::PrecedenteProprietario ? QStringLiteral("precedente proprietario")
                                                                             : QStringLiteral("precedente inquilino");
        testo += QStringLiteral("\r\nUnità %1, %2 %3: %4")
                     .arg(p.unita, chi, nome, Format(p.saldo, QStringLiteral("#,###,##0.00")));
    }
    if (aperto)
        Chiudi_pp();
    return testo;
}

} // namespace zp
