#include "expenses/Registrazione.h"

#include "storage/Archivi.h"
#include "storage/ArchiviGruppo.h"
#include "storage/CodiceIntestatario.h"
#include "storage/Contatori.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiMovimentoFondo.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/records/DatiVoceSpesa.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace zp {

namespace registrazione_interni {

const QString kRegCassaChiave = QStringLiteral("1");

std::string RegS(const QString& s)
{
    return s.toStdString();
}

// Reports a failed step (keeping its status in stato_archivi).
void RegSegnala(int16_t operazione, int16_t archivio, int16_t posizione)
{
    const int16_t stato = stato_archivi;
    Errore_archivi(operazione, archivio, posizione);
    stato_archivi = stato;
}

// The cash totals the registration will move, read before anything is
// taken or written. False (reported) when they cannot be read. (The account
// and the fund are read with the codes the registration writes under.)
bool RegLeggiSaldi(const Registrazione& r)
{
    if (!r.cassa) return true;
    Apri_cas();
    if (stato_archivi != 0) return false;
    DatiCassa c;
    Leggi(arch_cas, 0, 1, kRegCassaChiave, c);
    if (stato_archivi != 0) RegSegnala(5, kArchivioCassa, r.posizioni.cas_lettura);
    const bool ok = stato_archivi == 0;
    Chiudi_cas();
    return ok;
}

// The numbers of one registration: 0 where none is taken.
struct NumeriRegistrazione {
    int32_t mc = 0, sf = 0, mca = 0, mcc = 0, sd = 0, mfo = 0;
};

// Takes every number of the registration before anything is written, all
// at once (each counter's lock only while the numbers are taken). False when
// one failed (reported; no counter is raised then).
bool RegPrendiNumeri(const Registrazione& r, NumeriRegistrazione& n)
{
    const PosizioniRegistrazione& p = r.posizioni;
    std::vector<NumeroRichiesto> numeri{{&n.mc, {QStringLiteral("mc"), 1, p.mc_lettura, p.mc_scrittura}}};
    if (!r.fornitore.isEmpty()) numeri.push_back({&n.sf, {QStringLiteral("sf"), 2, p.sf_lettura, p.sf_scrittura}});
    if (r.cassa) numeri.push_back({&n.mca, {QStringLiteral("mca"), 1, p.mca_lettura, p.mca_scrittura}});
    if (!r.conto.isEmpty()) numeri.push_back({&n.mcc, {QStringLiteral("mcc"), 1, p.mcc_lettura, p.mcc_scrittura}});
    if (r.scadenze) numeri.push_back({&n.sd, {QStringLiteral("sd"), 2, p.sd_lettura, p.sd_scrittura}});
    if (!r.fondo.isEmpty()) numeri.push_back({&n.mfo, {QStringLiteral("mfo"), 1, p.mfo_lettura, p.mfo_scrittura}});
    return PrendiNumeriIn(numeri);
}

// Inserts a row numbered by `contatore` under `numero`, a key found taken
// giving way to the next one free (InserisciNumerato, up to kTentativiChiave
// keys): `numero` then holds the number the row got, and `chiave` its key.
// `seguenti` counts the numbers of the same block still to be used after it.
// False when it failed (reported).
template <class R>
bool RegInserisciNumerato(int32_t handle, const char* contatore, int32_t& numero, const R& rec, int16_t archivio,
                          int16_t posizione, int16_t posizione_contatore, int32_t seguenti, std::string& chiave)
{
    const QString usata = InserisciNumerato(handle, QLatin1String(contatore), numero, rec, archivio, posizione,
                                            posizione_contatore, kTentativiChiave, seguenti, &numero);
    if (usata.isEmpty()) return false;
    chiave = RegS(usata);
    return true;
}

// Opens every archive the registration writes and takes their write locks
// for the group, before any balance is read. False when one could not be
// opened or taken (reported; the group is then rolled back).
bool RegPrendiArchivi(const Registrazione& r, ArchiviGruppo& archivi, GruppoScritture& gruppo)
{
    bool ok = archivi.Apri(kGruppoMc);
    if (ok && !r.fornitore.isEmpty()) ok = archivi.Apri(kGruppoSf);
    if (ok && r.cassa) ok = archivi.Apri(kGruppoMca) && archivi.Apri(kGruppoCas);
    if (ok && !r.conto.isEmpty()) ok = archivi.Apri(kGruppoMcc) && archivi.Apri(kGruppoCc);
    if (ok && r.scadenze && (r.proprietario || r.inquilino)) ok = archivi.Apri(kGruppoSd);
    if (ok && !r.fondo.isEmpty()) ok = archivi.Apri(kGruppoMfo) && archivi.Apri(kGruppoFon);
    return ok && archivi.Prendi(gruppo, r.posizioni.registrazione) == 0;
}

// How many numbers of each counter the registrations written after this one
// take from the same blocks.
struct SeguentiRegistrazione {
    int32_t mc = 0, sf = 0, mca = 0, mcc = 0, sd = 0, mfo = 0;
};

// Writes every row, the archives open and taken (RegPrendiArchivi); false at
// the first failure (reported), the caller then abandons the group. A key
// found taken moves its counter 1000 on, past the numbers the registrations
// after this one take too (`seguenti`): the registration's own key and the
// fund movement's once (a second key taken is a failure), the supplier's
// rows, the cash and account movements and the ledger's charges again and
// again, up to kTentativiChiave keys. `n` then holds the numbers the rows got, for the registrations
// after it to go on from, and the registration names the keys its rows were
// stored under.
bool RegScriviRighe(const Registrazione& r, NumeriRegistrazione& n, EsitoRegistrazione& esito,
                    const SeguentiRegistrazione& seguenti)
{
    const PosizioniRegistrazione& p = r.posizioni;
    DatiMovimento& mov = esito.movimento;
    const std::string data = mov.data;

    // The registration first, under its number or the number + 1000.
    esito.chiave = InserisciNumerato(arch_mc, QStringLiteral("mc"), n.mc, mov, kArchivioMovimentiSpese,
                                     p.registrazione, p.mc_scrittura, 2, seguenti.mc, &n.mc);
    if (esito.chiave.isEmpty()) return false;
    // The keys of its rows as written with it: a row stored under another
    // key makes it be written again, naming that one.
    const DatiMovimento come_scritta = mov;

    if (!r.fornitore.isEmpty()) {
        DatiScadenzaFornitore f;
        f.data = data;
        f.codice_fornitore = RegS(r.fornitore);
        f.fornitore_data = f.codice_fornitore + data;
        f.descrizione = mov.descrizione;
        f.importo_dovuto = r.importo.toDouble();
        f.pagata = r.pagata ? 1 : 0;
        f.data_pagamento = r.pagata ? data : std::string();
        f.tipo = TipoScadenzaFornitore_Fattura;
        // The invoice under the first of its two numbers, the payment under
        // the one after the invoice's (taken also when it is not paid).
        int32_t fattura = n.sf - 1;
        if (!RegInserisciNumerato(arch_sf, "sf", fattura, f, kArchivioScadenzeFornitori, p.fattura, p.sf_scrittura,
                                  1 + seguenti.sf, mov.numero_fattura))
            return false;
        n.sf = fattura + 1;
        if (r.pagata) {
            DatiScadenzaFornitore pag = f;
            pag.descrizione = "Pagamento " + mov.descrizione;
            pag.importo_dovuto = 0;
            pag.importo_pagato = r.importo.toDouble();
            if (!RegInserisciNumerato(arch_sf, "sf", n.sf, pag, kArchivioScadenzeFornitori, p.pagamento,
                                      p.sf_scrittura, seguenti.sf, mov.numero_pagamento))
                return false;
        }
    }

    if (r.cassa) {
        DatiMovimentoCassa c;
        c.data = data;
        c.descrizione = RegS(r.descrizione_cassa);
        c.dare = r.cassa_dare.toDouble();
        c.avere = r.cassa_avere.toDouble();
        if (!RegInserisciNumerato(arch_mca, "mca", n.mca, c, kArchivioMovimentiCassa, p.cassa, p.mca_scrittura,
                                  seguenti.mca, mov.numero_movimento_cassa))
            return false;
        Leggi(arch_cas, 0, 1, kRegCassaChiave, rec_cas);
        bool scritto = false;
        if (stato_archivi != 0) {
            RegSegnala(5, kArchivioCassa, p.cas_lettura);
        } else {
            recw_cas = rec_cas;
            recw_cas.saldo_movimenti =
                (Currency(rec_cas.saldo_movimenti) + r.cassa_dare - r.cassa_avere).toDouble();
            Scrivi(arch_cas, kRegCassaChiave, recw_cas, 2);
            if (stato_archivi != 0) RegSegnala(4, kArchivioCassa, p.cas_scrittura);
            scritto = stato_archivi == 0;
        }
        if (!scritto) return false;
    }

    if (!r.conto.isEmpty()) {
        DatiMovimentoConto m;
        m.codice_conto = RegS(r.conto);
        m.data = data;
        m.conto_data = DatiMovimentoConto::contoData(m.codice_conto, data);
        m.descrizione = RegS(r.descrizione_conto);
        m.avere = r.importo.toDouble();
        if (!RegInserisciNumerato(arch_mcc, "mcc", n.mcc, m, kArchivioMovimentiConti, p.conto, p.mcc_scrittura,
                                  seguenti.mcc, mov.numero_movimento_conto))
            return false;
        Leggi(arch_cc, 0, 1, r.conto, rec_cc);
        bool scritto = false;
        if (stato_archivi != 0) {
            RegSegnala(5, kArchivioConti, p.cc_lettura);
        } else {
            Copia_record_cc();
            recw_cc.saldo_movimenti = (Currency(rec_cc.saldo_movimenti) - r.importo).toDouble();
            Scrivi(arch_cc, r.conto, recw_cc, 2);
            if (stato_archivi != 0) RegSegnala(4, kArchivioConti, p.cc_scrittura);
            scritto = stato_archivi == 0;
        }
        if (!scritto) return false;
    }

    if (r.scadenze && (r.proprietario || r.inquilino)) {
        // The owner's charge under the first of the two numbers, the
        // tenant's under the one after the owner's (both taken whatever the
        // shares).
        int32_t proprietario = n.sd - 1;
        if (r.proprietario) {
            DatiScadenza s = *r.proprietario;
            s.numero_movimento = RegS(esito.chiave);
            if (!RegInserisciNumerato(arch_sd, "sd", proprietario, s, kArchivioScadenze, p.scadenza_proprietario,
                                      p.sd_scrittura, 1 + seguenti.sd, mov.numero_scadenza))
                return false;
            n.sd = proprietario + 1;
        }
        if (r.inquilino) {
            DatiScadenza s = *r.inquilino;
            s.numero_movimento = RegS(esito.chiave);
            if (!RegInserisciNumerato(arch_sd, "sd", n.sd, s, kArchivioScadenze, p.scadenza_inquilino,
                                      p.sd_scrittura, seguenti.sd, mov.numero_scadenza_bis))
                return false;
        }
    }

    if (!r.fondo.isEmpty()) {
        DatiMovimentoFondo m;
        m.descrizione_fondo = RegS(r.fondo);
        m.data = data;
        m.fondo_data = DatiMovimentoFondo::fondoData(m.descrizione_fondo, data);
        m.descrizione = mov.descrizione;
        m.avere = r.importo.toDouble();
        const QString chiave = InserisciNumerato(arch_mfo, QStringLiteral("mfo"), n.mfo, m, kArchivioMovimentiFondi,
                                                 p.fondo, p.mfo_scrittura, 2, seguenti.mfo, &n.mfo);
        if (chiave.isEmpty()) return false;
        mov.numero_movimento_fondo = RegS(chiave);
        Leggi(arch_fon, 0, 1, r.fondo, rec_fon);
        bool scritto = false;
        if (stato_archivi != 0) {
            RegSegnala(5, kArchivioFondi, p.fon_lettura);
        } else {
            recw_fon = rec_fon;
            recw_fon.saldo_movimenti = (Currency(rec_fon.saldo_movimenti) - r.importo).toDouble();
            Scrivi(arch_fon, r.fondo, recw_fon, 2);
            if (stato_archivi != 0) RegSegnala(4, kArchivioFondi, p.fon_scrittura);
            scritto = stato_archivi == 0;
        }
        if (!scritto) return false;
    }

    // The registration names the keys its rows were finally stored under:
    // one moved past a taken key rewrites it (inside the group).
    const auto chiavi = [](const DatiMovimento& m) {
        return std::tie(m.numero_fattura, m.numero_pagamento, m.numero_movimento_cassa, m.numero_movimento_conto,
                        m.numero_scadenza, m.numero_scadenza_bis, m.numero_movimento_fondo);
    };
    if (chiavi(mov) != chiavi(come_scritta)) {
        Scrivi(arch_mc, esito.chiave, mov, 2);
        if (stato_archivi != 0) {
            RegSegnala(4, kArchivioMovimentiSpese, p.registrazione);
            return false;
        }
    }
    return true;
}

} // namespace registrazione_interni

using namespace registrazione_interni;

PosizioniRegistrazione PosizioniTabellari()
{
    PosizioniRegistrazione p;
    p.mc_lettura = 8019;
    p.mc_scrittura = 8002;
    p.sf_lettura = 8003;
    p.sf_scrittura = 8004;
    p.mca_lettura = 8005;
    p.mca_scrittura = 8006;
    p.mcc_lettura = 8008;
    p.mcc_scrittura = 8009;
    p.sd_lettura = 8109;
    p.sd_scrittura = 8110;
    p.mfo_lettura = 8008;
    p.mfo_scrittura = 8009;
    p.registrazione = 8000;
    p.fattura = 8011;
    p.pagamento = 8052;
    p.cassa = 8012;
    p.cas_lettura = 8013;
    p.cas_scrittura = 8014;
    p.conto = 8015;
    p.cc_lettura = 8017;
    p.cc_scrittura = 8018;
    p.scadenza_proprietario = 8120;
    p.scadenza_inquilino = 8121;
    p.fondo = 2507;
    p.fon_lettura = 2519;
    p.fon_scrittura = 2509;
    return p;
}

PosizioniRegistrazione PosizioniIndividuali()
{
    PosizioniRegistrazione p = PosizioniTabellari();
    p.mc_lettura = 8101;
    p.mc_scrittura = 8102;
    p.sf_lettura = 8103;
    p.sf_scrittura = 8104;
    p.mca_lettura = 8105;
    p.mca_scrittura = 8106;
    p.mcc_lettura = 8107;
    p.mcc_scrittura = 8108;
    p.sd_lettura = 8109;
    p.sd_scrittura = 8110;
    p.registrazione = 8112;
    p.fattura = 8113;
    p.pagamento = 8152;
    p.cassa = 8114;
    p.cas_lettura = 8115;
    p.cas_scrittura = 8116;
    p.conto = 8117;
    p.cc_lettura = 8118;
    p.cc_scrittura = 8119;
    p.scadenza_proprietario = 8120;
    p.scadenza_inquilino = 8121;
    return p;
}

QString MessaggioRegistrazioneNonEseguita()
{
    return QStringLiteral("La registrazione non è stata eseguita: nessun dato è stato scritto");
}

namespace {

// The keys of the rows of a registration, as its "mc" record names them.
void RegChiavi(const Registrazione& r, const NumeriRegistrazione& n, DatiMovimento& mov)
{
    mov = r.movimento;
    mov.numero_fattura = mov.numero_pagamento = mov.numero_movimento_cassa = mov.numero_movimento_conto =
        mov.numero_scadenza = mov.numero_scadenza_bis = mov.numero_movimento_fondo = std::string();
    if (n.sf > 0) {
        mov.numero_fattura = RegS(ChiaveContatore(QStringLiteral("sf"), n.sf - 1));
        if (r.pagata) mov.numero_pagamento = RegS(ChiaveContatore(QStringLiteral("sf"), n.sf));
    }
    if (n.mca > 0) mov.numero_movimento_cassa = RegS(ChiaveContatore(QStringLiteral("mca"), n.mca));
    if (n.mcc > 0) mov.numero_movimento_conto = RegS(ChiaveContatore(QStringLiteral("mcc"), n.mcc));
    if (n.sd > 0) {
        if (r.proprietario) mov.numero_scadenza = RegS(ChiaveContatore(QStringLiteral("sd"), n.sd - 1));
        if (r.inquilino) mov.numero_scadenza_bis = RegS(ChiaveContatore(QStringLiteral("sd"), n.sd));
    }
    if (n.mfo > 0) mov.numero_movimento_fondo = RegS(ChiaveContatore(QStringLiteral("mfo"), n.mfo));
}

// Every number of every registration, taken in one go: a block per counter,
// handed out to the registrations in their order (NumeriRegistrazione as
// RegPrendiNumeri gives them for one). False when it failed (reported).
bool RegPrendiNumeriDi(const std::vector<Registrazione>& rr, std::vector<NumeriRegistrazione>& nn)
{
    nn.assign(rr.size(), NumeriRegistrazione{});
    if (rr.size() == 1) return RegPrendiNumeri(rr[0], nn[0]);
    struct Blocco {
        int32_t NumeriRegistrazione::*campo;
        const char* contatore;
        int per; // numbers each registration takes
        std::function<bool(const Registrazione&)> vuole;
        int16_t PosizioniRegistrazione::*lettura;
        int16_t PosizioniRegistrazione::*scrittura;
        int32_t ultimo = 0;
        int quanti = 0;
    };
    std::vector<Blocco> blocchi = {
        {&NumeriRegistrazione::mc, "mc", 1, [](const Registrazione&) { return true; },
         &PosizioniRegistrazione::mc_lettura, &PosizioniRegistrazione::mc_scrittura},
        {&NumeriRegistrazione::sf, "sf", 2, [](const Registrazione& r) { return !r.fornitore.isEmpty(); },
         &PosizioniRegistrazione::sf_lettura, &PosizioniRegistrazione::sf_scrittura},
        {&NumeriRegistrazione::mca, "mca", 1, [](const Registrazione& r) { return r.cassa; },
         &PosizioniRegistrazione::mca_lettura, &PosizioniRegistrazione::mca_scrittura},
        {&NumeriRegistrazione::mcc, "mcc", 1, [](const Registrazione& r) { return !r.conto.isEmpty(); },
         &PosizioniRegistrazione::mcc_lettura, &PosizioniRegistrazione::mcc_scrittura},
        {&NumeriRegistrazione::sd, "sd", 2, [](const Registrazione& r) { return r.scadenze; },
         &PosizioniRegistrazione::sd_lettura, &PosizioniRegistrazione::sd_scrittura},
        {&NumeriRegistrazione::mfo, "mfo", 1, [](const Registrazione& r) { return !r.fondo.isEmpty(); },
         &PosizioniRegistrazione::mfo_lettura, &PosizioniRegistrazione::mfo_scrittura},
    };
    const PosizioniRegistrazione& p = rr.front().posizioni;
    std::vector<NumeroRichiesto> numeri;
    for (Blocco& b : blocchi) {
        for (const Registrazione& r : rr)
            if (b.vuole(r)) b.quanti += b.per;
        if (b.quanti > 0)
            numeri.push_back({&b.ultimo, {QString::fromLatin1(b.contatore), b.quanti, p.*b.lettura, p.*b.scrittura}});
    }
    if (!PrendiNumeriIn(numeri)) return false;
    for (Blocco& b : blocchi) {
        int32_t prossimo = b.ultimo - b.quanti + b.per; // the last number of the first registration's share
        for (std::size_t i = 0; i < rr.size(); ++i)
            if (b.vuole(rr[i])) {
                nn[i].*b.campo = prossimo;
                prossimo += b.per;
            }
    }
    return true;
}

// Opens and takes every archive that any of the registrations writes.
bool RegPrendiArchiviDi(const std::vector<Registrazione>& rr, ArchiviGruppo& archivi, GruppoScritture& gruppo)
{
    auto qualcuna = [&](const std::function<bool(const Registrazione&)>& f) {
        return std::any_of(rr.begin(), rr.end(), f);
    };
    bool ok = archivi.Apri(kGruppoMc);
    if (ok && qualcuna([](const Registrazione& r) { return !r.fornitore.isEmpty(); }))
        ok = archivi.Apri(kGruppoSf) && archivi.Apri(kGruppoFf);
    if (ok && qualcuna([](const Registrazione& r) { return r.cassa; }))
        ok = archivi.Apri(kGruppoMca) && archivi.Apri(kGruppoCas);
    if (ok && qualcuna([](const Registrazione& r) { return !r.conto.isEmpty(); }))
        ok = archivi.Apri(kGruppoMcc) && archivi.Apri(kGruppoCc);
    if (ok && qualcuna([](const Registrazione& r) { return r.scadenze && (r.proprietario || r.inquilino); }))
        ok = archivi.Apri(kGruppoSd);
    if (ok && qualcuna([](const Registrazione& r) { return !r.fondo.isEmpty(); }))
        ok = archivi.Apri(kGruppoMfo) && archivi.Apri(kGruppoFon);
    return ok && archivi.Prendi(gruppo, rr.front().posizioni.registrazione) == 0;
}

// The expense item a registration names without writing it, looked up
// again once its archives are held: the deletion of an item holds the
// registrations' archive as well, so one deleted before is seen gone here,
// and none can be deleted until the registration ends. False (said, or
// reported) when it is gone. The text of what is gone is left in `detto`,
// to be said once the hold is let go: no archive stays held while the user
// reads it.
bool RegVocePresente(const Registrazione& r, QString& detto)
{
    const QString voce = QString::fromStdString(r.movimento.voce_spesa);
    if (voce.isEmpty()) return true;
    ArchiviGruppo lettura; // read only: its write lock is not taken
    if (!lettura.Apri({Apri_spe, Chiudi_spe, &arch_spe, kArchivioSpese})) return false; // reported by the open
    DatiVoceSpesa rec;
    const int16_t letto = Leggi(arch_spe, 0, 1, voce, rec);
    if (letto == 1) {
        detto = QStringLiteral("La voce di spesa \"") + voce +
                QStringLiteral("\" non risulta più registrata: nel frattempo è stata cancellata da un'altra "
                               "postazione, oppure gli archivi della gestione sono stati sostituiti (ad esempio con "
                               "il ripristino di un backup). Nulla è stato registrato.");
        return false;
    }
    if (letto != 0) RegSegnala(5, kArchivioSpese, r.posizioni.registrazione);
    return letto == 0;
}

// The suppliers, persons, accounts and funds the registrations write under.
void RegIntestatari(const std::vector<Registrazione>& rr, IntestatariRegistrazione& intestatari)
{
    for (const Registrazione& r : rr) {
        intestatari.Fornitore(r.fornitore, r.nome_fornitore);
        intestatari.Conto(r.conto, r.nome_conto);
        intestatari.Fondo(r.fondo);
        if (!r.scadenze) continue;
        if (r.proprietario)
            intestatari.Nominativo(QString::fromStdString(r.proprietario->codice_nominativo), r.nome_proprietario);
        if (r.inquilino)
            intestatari.Nominativo(QString::fromStdString(r.inquilino->codice_nominativo), r.nome_inquilino);
    }
}

} // namespace

EsitoRegistrazioni RegistraInsieme(const std::vector<Registrazione>& rr)
{
    EsitoRegistrazioni esito;
    if (rr.empty()) {
        esito.fatto = true;
        return esito;
    }
    // A due charged to nobody (no person's code) would be listed nowhere:
    // nothing is written (the user told).
    for (const Registrazione& r : rr)
        if (r.scadenze && ((r.proprietario && SenzaNominativo(r.proprietario->codice_nominativo)) ||
                           (r.inquilino && SenzaNominativo(r.inquilino->codice_nominativo))))
            return esito;
    // Whom the rows name, each read once, under the hold; one gone is said
    // when this ends, after the archives are let go.
    IntestatariRegistrazione intestatari(rr.front().posizioni.registrazione);
    RegIntestatari(rr, intestatari);
    const auto scomparso = [&esito, &intestatari] {
        esito.fornitore_mancante = intestatari.FornitoreScomparso();
        return esito;
    };
    const auto cassa = std::find_if(rr.begin(), rr.end(), [](const Registrazione& r) { return r.cassa; });
    if (cassa != rr.end() && !RegLeggiSaldi(*cassa)) return esito;
    // Those whose names the window did not give are read now, so that the
    // words said of one found gone under the hold name it.
    if (!intestatari.Nomina()) return scomparso();

    // First the archives, all taken before the balances are read: a
    // movement another workstation registers meanwhile waits, and is never
    // lost.
    QString detto;
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    bool ok = RegPrendiArchiviDi(rr, archivi, gruppo);
    // What the registrations name read under the hold: a deletion at
    // another workstation either came first (nothing written here) or finds
    // these rows and keeps what they name. Registrations naming the same
    // item (a collective expense names it once for every unit) look it up
    // once, and so each supplier, person, account and fund.
    std::vector<std::string> voci;
    for (std::size_t i = 0; ok && i < rr.size(); ++i) {
        if (std::find(voci.begin(), voci.end(), rr[i].movimento.voce_spesa) != voci.end()) continue;
        ok = RegVocePresente(rr[i], detto);
        if (!ok) esito.fallita = static_cast<int>(i);
        voci.push_back(rr[i].movimento.voce_spesa);
    }
    if (ok && !intestatari.Presenti()) {
        gruppo.Annulla(); // nothing written
        return scomparso();
    }

    // Then every number, only now that nothing named is gone: a refusal
    // above costs none. Each counter's lock is held only while they are
    // taken (its writes commit at once, never with the group), and the
    // group, holding its archives already, waits for no archive meanwhile.
    std::vector<NumeriRegistrazione> nn;
    if (ok && RegPrendiNumeriDi(rr, nn)) {
        esito.esiti.resize(rr.size());
        for (std::size_t i = 0; i < rr.size(); ++i) RegChiavi(rr[i], nn[i], esito.esiti[i].movimento);
    } else {
        ok = false;
    }
    for (std::size_t i = 0; ok && i < rr.size(); ++i) {
        const NumeriRegistrazione presi = nn[i];
        SeguentiRegistrazione seguenti;
        for (std::size_t j = i + 1; j < rr.size(); ++j) {
            seguenti.mc += nn[j].mc > 0 ? 1 : 0;
            seguenti.sf += nn[j].sf > 0 ? 2 : 0;
            seguenti.mca += nn[j].mca > 0 ? 1 : 0;
            seguenti.mcc += nn[j].mcc > 0 ? 1 : 0;
            seguenti.sd += nn[j].sd > 0 ? 2 : 0;
            seguenti.mfo += nn[j].mfo > 0 ? 1 : 0;
        }
        ok = RegScriviRighe(rr[i], nn[i], esito.esiti[i], seguenti);
        if (!ok) {
            esito.fallita = static_cast<int>(i);
            continue;
        }
        // A key found taken moved its counter 1000 on: the registrations
        // still to write go on from the number it got, never back under it,
        // and name their rows by the numbers they now take.
        bool spostati = false;
        for (int32_t NumeriRegistrazione::*numero : {&NumeriRegistrazione::mc, &NumeriRegistrazione::sf,
                                                      &NumeriRegistrazione::mca, &NumeriRegistrazione::mcc,
                                                      &NumeriRegistrazione::sd, &NumeriRegistrazione::mfo}) {
            const int32_t scarto = nn[i].*numero - presi.*numero;
            if (scarto == 0) continue;
            spostati = true;
            for (std::size_t j = i + 1; j < rr.size(); ++j)
                if (nn[j].*numero > 0) nn[j].*numero += scarto;
        }
        if (spostati)
            for (std::size_t j = i + 1; j < rr.size(); ++j) RegChiavi(rr[j], nn[j], esito.esiti[j].movimento);
    }
    if (ok && gruppo.Conferma() != 0) {
        RegSegnala(4, kArchivioMovimentiSpese, rr.front().posizioni.registrazione);
        ok = false;
    }
    if (!ok) {
        gruppo.Annulla();
        const int16_t stato = stato_archivi;
        archivi.Chiudi();
        if (!detto.isEmpty()) Rifiuto_spiegato(detto);
        stato_archivi = stato;
        for (EsitoRegistrazione& e : esito.esiti) e.chiave.clear();
        return esito;
    }
    archivi.Chiudi();
    for (EsitoRegistrazione& e : esito.esiti) e.fatto = true;
    esito.fatto = true;
    return esito;
}

EsitoRegistrazione Registra(const Registrazione& r)
{
    const unsigned spiegati = Rifiuti_spiegati();
    EsitoRegistrazioni tutte = RegistraInsieme({r});
    if (!tutte.fatto) {
        const int16_t stato = stato_archivi;
        // A refusal already told in words (the period held by another
        // workstation's command, ...) said that nothing was done.
        if (Rifiuti_spiegati() == spiegati) {
            Beep();
            Messaggio(MessaggioRegistrazioneNonEseguita(), 48, QStringLiteral("Errore"));
        }
        stato_archivi = stato;
        EsitoRegistrazione esito;
        if (!tutte.esiti.empty()) esito.movimento = tutte.esiti.front().movimento;
        return esito;
    }
    return tutte.esiti.front();
}

} // namespace zp
