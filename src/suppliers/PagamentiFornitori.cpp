#include "suppliers/PagamentiFornitori.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ArchiviGruppo.h"
#include "storage/CodiceIntestatario.h"
#include "storage/Contatori.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiMovimentoFondo.h"
#include "storage/ErroreArchivi.h"
#include "storage/Formato.h"
#include "storage/GruppoScritture.h"
#include "storage/QRB1.h"

#include <functional>
#include <map>

namespace zp {

namespace fornitori_pagamenti {

std::string SPag(const QString& s)
{
    return s.toStdString();
}

QString QPag(const std::string& s)
{
    return QString::fromStdString(s);
}

// A store operation followed by its report; true when it succeeded.
bool Riuscita(int16_t operazione, int16_t archivio, int16_t posizione)
{
    const int16_t stato = stato_archivi;
    Errore_archivi(operazione, archivio, posizione);
    return stato == 0;
}

// The cash totals lowered by `importo` (double arithmetic, as the journal
// keeps them).
bool AbbassaCassa(double importo)
{
    Leggi(arch_cas, 0, 1, QStringLiteral("1"), rec_cas);
    if (!Riuscita(5, kArchivioCassa, 8115)) return false;
    recw_cas = rec_cas;
    recw_cas.saldo_movimenti = rec_cas.saldo_movimenti - importo;
    Scrivi(arch_cas, QStringLiteral("1"), recw_cas, 2);
    return Riuscita(4, kArchivioCassa, 8116);
}

// One cash-journal row of money out under the number `numero` of "mca"
// (taken under the group's hold), and the cash totals; the key written.
QString RigaCassa(int32_t numero, const QString& data, const QString& descrizione, Currency importo)
{
    recw_mca = DatiMovimentoCassa{};
    recw_mca.data = SPag(data);
    recw_mca.descrizione = SPag(descrizione);
    recw_mca.dare = 0;
    recw_mca.avere = importo.toDouble();
    const QString chiave =
        InserisciNumerato(arch_mca, QStringLiteral("mca"), numero, recw_mca, kArchivioMovimentiCassa, 8114, 8106, 1);
    if (chiave.isEmpty()) return QString();
    if (!AbbassaCassa(importo.toDouble())) return QString();
    return chiave;
}

// The account movement of money out under the number `numero` of "mcc"
// (taken under the group's hold), and the account.
bool MovimentoConto(int32_t numero, const QString& conto, const QString& data, const QString& descrizione,
                    Currency importo)
{
    recw_mcc = DatiMovimentoConto{};
    recw_mcc.codice_conto = SPag(conto);
    recw_mcc.data = SPag(data);
    recw_mcc.conto_data = DatiMovimentoConto::contoData(recw_mcc.codice_conto, recw_mcc.data);
    recw_mcc.descrizione = SPag(descrizione.trimmed());
    recw_mcc.dare = 0;
    recw_mcc.avere = importo.toDouble();
    if (InserisciNumerato(arch_mcc, QStringLiteral("mcc"), numero, recw_mcc, kArchivioMovimentiConti, 8015, 8009, 1)
            .isEmpty())
        return false;
    Leggi(arch_cc, 0, 1, conto, rec_cc);
    if (!Riuscita(5, kArchivioConti, 8017)) return false;
    Copia_record_cc();
    recw_cc.saldo_movimenti = rec_cc.saldo_movimenti - recw_mcc.avere;
    Scrivi(arch_cc, conto, recw_cc, 2);
    return Riuscita(4, kArchivioConti, 8018);
}

// The fund movement of money out under the number `numero` of "mfo" (taken
// under the group's hold), retried once at the key plus 1000 when its key is
// taken, and the fund.
bool MovimentoFondo(int32_t numero, const QString& fondo, const QString& data, const QString& descrizione,
                    Currency importo, bool saldo_in_valuta)
{
    recw_mfo = DatiMovimentoFondo{};
    recw_mfo.descrizione_fondo = SPag(fondo);
    recw_mfo.data = SPag(data);
    recw_mfo.fondo_data = DatiMovimentoFondo::fondoData(recw_mfo.descrizione_fondo, recw_mfo.data);
    recw_mfo.descrizione = SPag(descrizione);
    recw_mfo.dare = 0;
    recw_mfo.avere = importo.toDouble();
    if (InserisciNumerato(arch_mfo, QStringLiteral("mfo"), numero, recw_mfo, kArchivioMovimentiFondi, 2507, 1138)
            .isEmpty())
        return false;
    Leggi(arch_fon, 0, 1, fondo, rec_fon);
    if (!Riuscita(5, kArchivioFondi, 2519)) return false;
    recw_fon = rec_fon;
    recw_fon.saldo_movimenti = saldo_in_valuta ? (Currency(rec_fon.saldo_movimenti) - importo).toDouble()
                                               : rec_fon.saldo_movimenti - importo.toDouble();
    Scrivi(arch_fon, fondo, recw_fon, 2);
    return Riuscita(4, kArchivioFondi, 2509);
}

// Whom a payment names: its supplier, and its account or fund.
void IntestatariPagamento(const DatiPagamento& p, IntestatariRegistrazione& intestatari)
{
    intestatari.Fornitore(p.fornitore, p.nome_fornitore);
    if (p.fonte == FontePagamento::Conto)
        intestatari.Conto(p.conto, p.nome_conto);
    else
        intestatari.Fondo(p.fondo);
}

// Opens the archives a payment writes.
bool ApriArchiviPagamento(ArchiviGruppo& archivi, FontePagamento fonte)
{
    if (!archivi.Apri(kGruppoCas) || !archivi.Apri(kGruppoMca) || !archivi.Apri(kGruppoSf) ||
        !archivi.Apri(kGruppoMcc) || !archivi.Apri(kGruppoCc))
        return false;
    if (fonte == FontePagamento::Fondo) return archivi.Apri(kGruppoMfo) && archivi.Apri(kGruppoFon);
    return true;
}

// The numbers of a payment, taken under its hold before anything is
// written: `righe` numbers of the ledger ("sf") and, from an account, as
// many of the cash journal and one account movement, or one fund movement.
// False when one could not be taken (reported).
struct NumeriPagamento {
    int32_t sf = 0, mca = 0, mcc = 0, mfo = 0; // the first of each
};
bool PrendiNumeriPagamento(FontePagamento fonte, int righe, NumeriPagamento& n)
{
    std::vector<NumeroRichiesto> numeri{{&n.sf, {QStringLiteral("sf"), righe, 8109, 8110}}};
    if (fonte == FontePagamento::Conto) {
        numeri.push_back({&n.mca, {QStringLiteral("mca"), righe, 8105, 8106}});
        numeri.push_back({&n.mcc, {QStringLiteral("mcc"), 1, 8008, 8009}});
    } else {
        numeri.push_back({&n.mfo, {QStringLiteral("mfo"), 1, 1137, 1138}});
    }
    if (!PrendiNumeriIn(numeri)) return false;
    // The first of each block.
    n.sf -= righe - 1;
    if (fonte == FontePagamento::Conto) n.mca -= righe - 1;
    return true;
}

QString DescrizioneSaltata(const QString& chiave, const DatiScadenzaFornitore* riga)
{
    if (riga == nullptr) return chiave;
    return DataFornitori(riga->data) + QLatin1Char(' ') + QPag(riga->descrizione).trimmed();
}

bool Conferma(GruppoScritture& gruppo)
{
    if (gruppo.Conferma() == 0) return true;
    Errore_archivi(4, kArchivioScadenzeFornitori, 8120);
    return false;
}

// A new row of the ledger under the number `numero` of "sf" (0: the next
// one, taken now); its key.
QString NuovaRigaLedger(const DatiScadenzaFornitore& riga, int32_t numero = 0)
{
    if (numero <= 0) numero = PrendiNumero(arch_pr, QStringLiteral("sf"), 8109, 8110);
    if (numero < 0) return QString();
    recw_sf = riga;
    return InserisciNumerato(arch_sf, QStringLiteral("sf"), numero, recw_sf, kArchivioScadenzeFornitori, 8120, 8110, 1);
}

// What the cancellation of the payment on account `chiave` (its row
// `pagamento`) does to the item it paid. Works on arch_sf, under the hold of
// the cancellation's group.
struct RiaperturaPartita {
    enum Esito { Nulla, Riaprire, Rifiutata } esito = Nulla;
    QString chiave;             // the item's key
    DatiScadenzaFornitore riga; // the item as read
    QString voce;               // its date and description
};
RiaperturaPartita RiaperturaDopoAcconto(const QString& chiave, const DatiScadenzaFornitore& pagamento)
{
    RiaperturaPartita r;
    if (!EPagamentoDiPartita(pagamento)) return r;
    r.chiave = Format(pagamento.numero_fattura_pagata, QStringLiteral("00000000"));
    // An item gone, open, or of another supplier: nothing to reopen.
    if (Leggi(arch_sf, 0, 1, r.chiave, r.riga) != 0 || r.riga.pagata == 0 ||
        r.riga.codice_fornitore != pagamento.codice_fornitore || r.riga.importo_dovuto == 0)
        return r;
    // Every payment of the item, with and without the one cancelled.
    PagamentiPartite prima, dopo;
    for (const RigaLedger& l : RigheFornitoreAperto(arch_sf, QPag(pagamento.codice_fornitore))) {
        prima.Aggiungi(l.riga);
        if (l.chiave != chiave) dopo.Aggiungi(l.riga);
    }
    if (dopo.Conto(r.chiave, r.riga).Residuo().isZero()) return r; // still covered
    if (!prima.Conto(r.chiave, r.riga).Residuo().isZero()) {
        r.esito = RiaperturaPartita::Rifiutata;
        r.voce = DescrizioneSaltata(r.chiave, &r.riga);
        return r;
    }
    r.esito = RiaperturaPartita::Riaprire;
    return r;
}

// What each item of the ledger open on arch_sf has received so far (on
// account, or final payments of an item a cancellation reopened), from one
// reading of the ledger of each supplier met.
class PagamentiLetti {
public:
    const PagamentiPartite& Di(const std::string& fornitore)
    {
        auto it = pagamenti_.find(fornitore);
        if (it == pagamenti_.end()) {
            PagamentiPartite a;
            for (const RigaLedger& r : RigheFornitoreAperto(arch_sf, QPag(fornitore)))
                a.Aggiungi(r.riga);
            it = pagamenti_.emplace(fornitore, std::move(a)).first;
        }
        return it->second;
    }

private:
    std::map<std::string, PagamentiPartite> pagamenti_;
};

// The item `vista` as it stands now in arch_sf, with what is left to pay on
// it: true when it is still open and owed what the window listed; else
// false, with why in `saltata`.
bool PartitaComeVista(const PartitaVista& vista, PagamentiLetti& pagamenti, DatiScadenzaFornitore& voce,
                      Currency& residuo, ScadenzaSaltata& saltata)
{
    saltata = ScadenzaSaltata{};
    saltata.chiave = vista.chiave;
    if (Leggi(arch_sf, 0, 1, vista.chiave, voce) != 0) {
        saltata.descrizione = DescrizioneSaltata(vista.chiave, nullptr);
        saltata.motivo = MotivoSaltata::Sparita;
        return false;
    }
    saltata.descrizione = DescrizioneSaltata(vista.chiave, &voce);
    if (voce.pagata != 0) {
        saltata.motivo = MotivoSaltata::Pagata;
        return false;
    }
    // Another row under its key (or the row changed): named as it was listed.
    if (vista.riga && !StessoRecord(*vista.riga, voce)) {
        saltata.descrizione = DescrizioneSaltata(vista.chiave, &*vista.riga);
        saltata.motivo = MotivoSaltata::Sostituita;
        return false;
    }
    residuo = pagamenti.Di(voce.codice_fornitore).Conto(vista.chiave, voce).Residuo();
    if (residuo != vista.residuo) {
        saltata.motivo = MotivoSaltata::Cambiata;
        saltata.listato = vista.residuo;
        saltata.residuo = residuo;
        return false;
    }
    return true;
}

} // namespace fornitori_pagamenti

using namespace fornitori_pagamenti;

EsitoPagamento PagaScadenze(const DatiPagamento& p, const std::vector<PartitaVista>& partite)
{
    EsitoPagamento esito;
    if (partite.empty()) return esito;
    // A payment under no supplier would be nobody's: refused (told).
    if (SenzaFornitore(p.fornitore)) return esito;
    // The supplier, account or fund, each read once, under the hold (before
    // it only one whose name was not given, for the words to name it); one
    // gone is said when this ends, after the archives are let go.
    IntestatariRegistrazione intestatari(8201);
    IntestatariPagamento(p, intestatari);
    if (!intestatari.Nomina()) return esito;
    ArchiviGruppo archivi;
    if (!ApriArchiviPagamento(archivi, p.fonte)) return esito;
    const bool da_conto = p.fonte == FontePagamento::Conto;

    // Every archive is taken before the items, the cash and the balances are
    // read.
    GruppoScritture gruppo;
    if (archivi.Prendi(gruppo, 8201) != 0) return esito;

    // Every item as the window listed it, read again under the hold: one
    // changed since refuses the whole payment.
    PagamentiLetti pagamenti;
    std::vector<std::pair<DatiScadenzaFornitore, Currency>> voci;
    for (const PartitaVista& vista : partite) {
        DatiScadenzaFornitore voce;
        Currency residuo;
        ScadenzaSaltata saltata;
        if (PartitaComeVista(vista, pagamenti, voce, residuo, saltata))
            voci.emplace_back(voce, residuo);
        else
            esito.saltate.push_back(saltata);
    }
    if (!esito.saltate.empty()) {
        gruppo.Annulla(); // nothing written
        return esito;
    }
    if (!intestatari.Presenti()) {
        gruppo.Annulla(); // nothing written
        return esito;
    }
    // Each payment row takes its item's supplier: an item kept under no
    // supplier would give a payment of nobody's. The hold is let go before
    // the user is told.
    for (const auto& voce : voci)
        if (CodiceMancante(voce.first.codice_fornitore)) {
            gruppo.Annulla(); // nothing written
            archivi.Chiudi();
            SenzaFornitore(voce.first.codice_fornitore);
            return esito;
        }

    // Then the numbers, only now that the payment is not refused: a refusal
    // above costs none. One of each row for every item chosen, each
    // counter's lock held only while they are taken; the group, holding its
    // archives already, waits for none meanwhile.
    NumeriPagamento n;
    if (!PrendiNumeriPagamento(p.fonte, static_cast<int>(partite.size()), n)) return esito;

    int32_t pagate = 0; // the items with something left to pay, so far
    for (size_t i = 0; i < partite.size(); ++i) {
        const QString& chiave = partite[i].chiave;
        const DatiScadenzaFornitore& voce = voci[i].first;
        const Currency residuo = voci[i].second;

        recw_sf = voce;
        recw_sf.pagata = 1;
        Scrivi(arch_sf, chiave, recw_sf, 2);
        if (!Riuscita(4, kArchivioScadenzeFornitori, 8201)) return EsitoPagamento{};
        esito.pagate << chiave;
        // Covered by its payments: closed, with no money moved.
        if (residuo.isZero()) continue;

        DatiScadenzaFornitore riga;
        riga.data = SPag(p.data);
        riga.codice_fornitore = voce.codice_fornitore;
        riga.fornitore_data = voce.fornitore_data;
        riga.descrizione = SPag((QStringLiteral("Pagamento ") + QPag(voce.descrizione)).left(40));
        riga.importo_pagato = residuo.toDouble();
        riga.importo_dovuto = 0;
        riga.data_pagamento = SPag(p.data);
        riga.pagata = 1;
        riga.tipo = TipoScadenzaFornitore_Pagamento;
        riga.acconto = 0;
        riga.numero_fattura_pagata = chiave.toDouble();
        if (NuovaRigaLedger(riga, n.sf + pagate).isEmpty()) return EsitoPagamento{};

        if (da_conto && RigaCassa(n.mca + pagate, p.data, p.descrizione, residuo).isEmpty()) return EsitoPagamento{};
        ++pagate;
        esito.totale += residuo;
    }

    // Items that were only closed move no money: no account or fund movement
    // (its number stays unused).
    const bool con_importo = pagate > 0;
    if (con_importo && da_conto) {
        if (!MovimentoConto(n.mcc, p.conto, p.data, p.descrizione, esito.totale))
            return EsitoPagamento{};
    } else if (con_importo && !MovimentoFondo(n.mfo, p.fondo, p.data, p.descrizione, esito.totale, true)) {
        return EsitoPagamento{};
    }
    if (!Conferma(gruppo)) return EsitoPagamento{};
    esito.fatto = true;
    return esito;
}

EsitoPagamento PagaAcconto(const DatiPagamento& p, const PartitaVista& partita, Currency importo)
{
    EsitoPagamento esito;
    // The payment row is the supplier's: under no supplier it would be
    // nobody's, shown nowhere and never cancelled. Refused (told).
    if (SenzaFornitore(p.fornitore)) return esito;
    // The supplier, account or fund, each read once, under the hold (before
    // it only one whose name was not given, for the words to name it).
    IntestatariRegistrazione intestatari(8120);
    IntestatariPagamento(p, intestatari);
    if (!intestatari.Nomina()) return esito;
    ArchiviGruppo archivi;
    if (!ApriArchiviPagamento(archivi, p.fonte)) return esito;
    // An item already changed is refused before anything is held.
    {
        PagamentiLetti pagamenti;
        DatiScadenzaFornitore voce;
        Currency residuo;
        ScadenzaSaltata saltata;
        if (!PartitaComeVista(partita, pagamenti, voce, residuo, saltata)) {
            esito.saltate.push_back(saltata);
            return esito;
        }
    }

    // Every archive, before the item, the cash and the balances are read.
    const bool da_conto = p.fonte == FontePagamento::Conto;
    GruppoScritture gruppo;
    if (archivi.Prendi(gruppo, 8120) != 0) return esito;
    // The item and what is left to pay on it, read again under the hold: a
    // payment of it that another workstation made meanwhile is seen here.
    {
        PagamentiLetti pagamenti;
        DatiScadenzaFornitore voce;
        Currency residuo;
        ScadenzaSaltata saltata;
        if (!PartitaComeVista(partita, pagamenti, voce, residuo, saltata)) {
            gruppo.Annulla(); // nothing written
            esito.saltate.push_back(saltata);
            return esito;
        }
    }
    if (!intestatari.Presenti()) return esito; // nothing written

    // Then the numbers, only now that the payment is not refused: a refusal
    // above costs none. The same three whatever the source of the money (and
    // the fund movement's when it comes from a fund), each counter's lock
    // held only while they are taken; the group, holding its archives
    // already, waits for none meanwhile.
    int32_t numero_mca = 0, numero_mcc = 0, numero_sf = 0, n_mfo = 0;
    std::vector<NumeroRichiesto> numeri{{&numero_mca, {QStringLiteral("mca"), 1, 8105, 8106}},
                                        {&numero_mcc, {QStringLiteral("mcc"), 1, 8008, 8009}},
                                        {&numero_sf, {QStringLiteral("sf"), 1, 8109, 8110}}};
    if (!da_conto) numeri.push_back({&n_mfo, {QStringLiteral("mfo"), 1, 1137, 1138}});
    if (!PrendiNumeriIn(numeri)) return esito;
    const QString n_mca = ChiaveContatore(QStringLiteral("mca"), numero_mca);
    const QString n_mcc = ChiaveContatore(QStringLiteral("mcc"), numero_mcc);
    const QString n_sf = ChiaveContatore(QStringLiteral("sf"), numero_sf);

    const QString& scadenza = partita.chiave;
    recw_sf = DatiScadenzaFornitore{};
    recw_sf.data = SPag(p.data);
    recw_sf.codice_fornitore = SPag(p.fornitore);
    recw_sf.fornitore_data = SPag(p.fornitore + p.data);
    recw_sf.descrizione = SPag(p.descrizione);
    recw_sf.importo_pagato = importo.toDouble();
    recw_sf.importo_dovuto = 0;
    recw_sf.data_pagamento = SPag(p.data);
    recw_sf.pagata = 1;
    recw_sf.tipo = TipoScadenzaFornitore_Pagamento;
    recw_sf.numero_movimento_cassa = da_conto ? SPag(n_mca) : std::string();
    recw_sf.numero_movimento_conto = da_conto ? SPag(n_mcc) : std::string();
    recw_sf.acconto = 1.0;
    recw_sf.numero_fattura_pagata = scadenza.toDouble();
    if (InserisciNumerato(arch_sf, QStringLiteral("sf"), numero_sf, recw_sf, kArchivioScadenzeFornitori, 8120, 8110, 1)
            .isEmpty())
        return esito;

    if (da_conto) {
        recw_mca = DatiMovimentoCassa{};
        recw_mca.data = SPag(p.data);
        recw_mca.descrizione = SPag(p.descrizione);
        recw_mca.avere = importo.toDouble();
        if (InserisciNumerato(arch_mca, QStringLiteral("mca"), numero_mca, recw_mca, kArchivioMovimentiCassa, 8114,
                              8106, 1)
                .isEmpty())
            return esito;
        if (!AbbassaCassa(importo.toDouble())) return esito;
        if (!MovimentoConto(numero_mcc, p.conto, p.data, p.descrizione, importo)) return esito;
    } else if (!MovimentoFondo(n_mfo, p.fondo, p.data, p.descrizione, importo, false)) {
        return esito;
    }
    if (!Conferma(gruppo)) return esito;
    esito.fatto = true;
    esito.totale = importo;
    esito.pagate << scadenza;
    esito.chiave_pagamento = n_sf;
    if (da_conto) {
        esito.chiave_cassa = n_mca;
        esito.chiave_conto = n_mcc;
    }
    return esito;
}

// ---- Cancellations ------------------------------------------------------------------------------

bool EPagamentoAnnullabile(const DatiScadenzaFornitore& r)
{
    return r.importo_pagato != 0 && r.acconto == 0 && r.tipo == TipoScadenzaFornitore_Pagamento &&
           r.numero_fattura_pagata > 0;
}

bool EAccontoAnnullabile(const DatiScadenzaFornitore& r)
{
    return r.importo_pagato != 0 && r.acconto == 1.0;
}

bool EScadenzaAnnullabile(const DatiScadenzaFornitore& r)
{
    if (r.pagata != 0) return false;
    return r.importo_dovuto != 0 || (r.tipo == TipoScadenzaFornitore_SaldoPrecedente && r.importo_pagato != 0);
}

EsitoAnnullaPagamento AnnullaPagamento(const QString& chiave, const DatiScadenzaFornitore* listata)
{
    EsitoAnnullaPagamento esito;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoSf)) return esito;
    GruppoScritture gruppo;
    if (archivi.Prendi(gruppo, 8291) != 0) return esito;
    // The payment and its item read under the hold of the ledger: one
    // cancelled meanwhile by another workstation is not cancelled twice, nor
    // is another row registered under its key since the window listed it.
    DatiScadenzaFornitore pagamento;
    if (Leggi(arch_sf, 0, 1, chiave, pagamento) != 0 || !EPagamentoAnnullabile(pagamento) ||
        (listata && !StessoRecord(*listata, pagamento))) {
        gruppo.Annulla(); // nothing written
        esito.sparito = true;
        return esito;
    }
    if (Cancella(arch_sf, chiave) != 0) return esito;
    const QString voce = Format(pagamento.numero_fattura_pagata, QStringLiteral("00000000"));
    if (Leggi(arch_sf, 0, 1, voce, rec_sf) == 0) {
        Copia_record_sf();
        recw_sf.pagata = 0;
        Scrivi(arch_sf, voce, recw_sf, 2);
        if (!Riuscita(4, kArchivioScadenzeFornitori, 8291)) return esito;
    }
    esito.fatto = Conferma(gruppo);
    return esito;
}

EsitoAnnullaAcconto AnnullaAcconto(const QString& chiave, const DatiScadenzaFornitore* listata)
{
    EsitoAnnullaAcconto esito;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoSf)) return esito;
    DatiScadenzaFornitore pagamento;
    if (Leggi(arch_sf, 0, 1, chiave, pagamento) != 0) {
        esito.sparito = true;
        return esito;
    }
    if (!archivi.Apri(kGruppoCc) || !archivi.Apri(kGruppoMcc) || !archivi.Apri(kGruppoMca) || !archivi.Apri(kGruppoCas))
        return esito;

    // Every archive is taken before the rows and the balances are read.
    GruppoScritture gruppo;
    if (archivi.Prendi(gruppo, 8503) != 0) return esito;
    // Read again under the hold: cancelled meanwhile by another workstation,
    // it is not cancelled twice (its money would go back twice); another row
    // under its key is not the payment the window listed.
    if (Leggi(arch_sf, 0, 1, chiave, pagamento) != 0 || !EAccontoAnnullabile(pagamento) ||
        (listata && !StessoRecord(*listata, pagamento))) {
        gruppo.Annulla(); // nothing written
        esito.sparito = true;
        return esito;
    }
    // The item it paid, when it was closed: reopened when the cancellation
    // leaves something owed on it, or the cancellation refused.
    const RiaperturaPartita riapertura = RiaperturaDopoAcconto(chiave, pagamento);
    if (riapertura.esito == RiaperturaPartita::Rifiutata) {
        gruppo.Conferma(); // nothing written
        esito.rifiutato = true;
        esito.voce = riapertura.voce;
        return esito;
    }
    if (Cancella(arch_sf, chiave) != 0) return esito;
    if (riapertura.esito == RiaperturaPartita::Riaprire) {
        DatiScadenzaFornitore voce = riapertura.riga;
        voce.pagata = 0;
        Scrivi(arch_sf, riapertura.chiave, voce, 2);
        if (!Riuscita(4, kArchivioScadenzeFornitori, 8291)) return esito;
    }
    const QString cassa = QPag(pagamento.numero_movimento_cassa).trimmed();
    const QString conto = QPag(pagamento.numero_movimento_conto).trimmed();
    if (!cassa.isEmpty()) {
        DatiMovimentoCassa riga;
        Leggi(arch_mca, 0, 1, cassa, riga);
        if (Riuscita(5, kArchivioMovimentiCassa, 8502)) {
            if (Cancella(arch_mca, cassa) != 0) return esito;
            Leggi(arch_cas, 0, 1, QStringLiteral("1"), rec_cas);
            if (!Riuscita(5, kArchivioCassa, 8503)) return esito;
            recw_cas = rec_cas;
            recw_cas.saldo_movimenti = rec_cas.saldo_movimenti - riga.dare + riga.avere;
            Scrivi(arch_cas, QStringLiteral("1"), recw_cas, 2);
            if (!Riuscita(4, kArchivioCassa, 8504)) return esito;
        }
    }
    if (!conto.isEmpty()) {
        DatiMovimentoConto mov;
        Leggi(arch_mcc, 0, 1, conto, mov);
        if (Riuscita(5, kArchivioMovimentiConti, 8505)) {
            if (Cancella(arch_mcc, conto) != 0) return esito;
            Leggi(arch_cc, 0, 1, QPag(mov.codice_conto), rec_cc);
            if (!Riuscita(5, kArchivioConti, 8506)) return esito;
            Copia_record_cc();
            recw_cc.saldo_movimenti = rec_cc.saldo_movimenti - mov.dare + mov.avere;
            Scrivi(arch_cc, QPag(mov.codice_conto), recw_cc, 2);
            if (!Riuscita(4, kArchivioConti, 8507)) return esito;
        }
    }
    if (!Conferma(gruppo)) return esito;
    esito.fatto = true;
    esito.da_fondo = cassa.isEmpty() && conto.isEmpty();
    esito.riaperta = riapertura.esito == RiaperturaPartita::Riaprire;
    return esito;
}

bool CancellaScadenza(const QString& chiave, bool* cambiata, const DatiScadenzaFornitore* listata)
{
    if (cambiata) *cambiata = false;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoSf)) return false;
    GruppoScritture gruppo;
    if (archivi.Prendi(gruppo, 8291) != 0) return false;
    DatiScadenzaFornitore riga;
    if (Leggi(arch_sf, 0, 1, chiave, riga) != 0 || !EScadenzaAnnullabile(riga) ||
        (listata && !StessoRecord(*listata, riga))) {
        gruppo.Annulla(); // nothing written
        if (cambiata) *cambiata = true;
        return false;
    }
    if (Cancella(arch_sf, chiave) != 0) return false;
    return Conferma(gruppo);
}

// ---- Due dates and balances -----------------------------------------------------------------------

namespace fornitori_pagamenti {

EsitoNuovaScadenza NuovaScadenza(const QString& fornitore, const QString& data, const QString& descrizione,
                                 double pagato, double dovuto, int16_t tipo, QString* chiave,
                                 const QString* nome_listato)
{
    if (SenzaFornitore(fornitore)) return EsitoNuovaScadenza::ErroreArchivio;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoSf) || !archivi.Apri(kGruppoFf)) return EsitoNuovaScadenza::ErroreArchivio;
    // The ledger with the suppliers, and the supplier read under their
    // locks: his deletion at another workstation either comes first
    // (nothing written here) or finds this row and keeps him.
    GruppoScritture gruppo;
    if (archivi.Prendi(gruppo, 8120) != 0) return EsitoNuovaScadenza::ErroreArchivio;
    DatiFornitore registrato;
    if (nome_listato ? !FornitoreComeElencato(fornitore, *nome_listato)
                     : Leggi(arch_ff, 0, 1, fornitore, registrato) != 0) {
        gruppo.Annulla(); // nothing written
        return EsitoNuovaScadenza::FornitoreCambiato;
    }
    // The row's number only then: a supplier gone costs none. The
    // counter's lock is held only while it is taken; the group, holding its
    // archives already, waits for none meanwhile.
    const int32_t numero = PrendiNumero(arch_pr, QStringLiteral("sf"), 8109, 8110);
    if (numero < 0) return EsitoNuovaScadenza::ErroreArchivio;
    DatiScadenzaFornitore riga;
    riga.data = SPag(data);
    riga.codice_fornitore = SPag(fornitore);
    riga.fornitore_data = SPag(fornitore + data);
    riga.descrizione = SPag(descrizione);
    riga.importo_pagato = pagato;
    riga.importo_dovuto = dovuto;
    riga.pagata = 0;
    riga.tipo = tipo;
    const QString scritta = NuovaRigaLedger(riga, numero);
    if (scritta.isEmpty() || !Conferma(gruppo)) return EsitoNuovaScadenza::ErroreArchivio;
    if (chiave) *chiave = scritta;
    return EsitoNuovaScadenza::Registrata;
}

} // namespace fornitori_pagamenti

EsitoNuovaScadenza RegistraScadenzaManuale(const QString& fornitore, const QString& data, const QString& descrizione,
                                           Currency importo, QString* chiave, const QString* nome_listato)
{
    return NuovaScadenza(fornitore, data, descrizione, 0, importo.toDouble(), TipoScadenzaFornitore_Manuale, chiave,
                         nome_listato);
}

bool HaSaldoPrecedente(const QString& fornitore)
{
    for (const RigaLedger& r : RigheFornitore(fornitore))
        if (r.riga.tipo == TipoScadenzaFornitore_SaldoPrecedente) return true;
    return false;
}

EsitoNuovaScadenza RegistraSaldoPrecedenteFornitore(const QString& fornitore, const QString& data,
                                                    const QString& descrizione, Currency importo, QString* chiave,
                                                    const QString* nome_listato)
{
    const double pagato = importo.isNegative() ? 0 : importo.toDouble();
    const double dovuto = importo.isNegative() ? importo.abs().toDouble() : 0;
    return NuovaScadenza(fornitore, data, descrizione, pagato, dovuto, TipoScadenzaFornitore_SaldoPrecedente, chiave,
                         nome_listato);
}

std::vector<SaldoDaConvertire> SaldiDaConvertire()
{
    std::vector<SaldoDaConvertire> saldi;
    Apri_ff();
    if (stato_archivi != 0) return saldi;
    Inizio(arch_ff, 1);
    DatiFornitore f;
    QString codice;
    while (LeggiSuccessivo(arch_ff, 1, f, &codice) == 0)
        if (f.saldo_precedente != 0) saldi.push_back({codice, QPag(f.nominativo), f.saldo_precedente});
    Chiudi_ff();
    return saldi;
}

QString RigaSaldoDaConvertire(const SaldoDaConvertire& s)
{
    const QString modello = gestione_euro == 1 ? QStringLiteral("#,###,##0.00") : QStringLiteral("###,###,###");
    return ColonnaTesto(s.nominativo, 31) + ColonnaCifra(Format(s.saldo_precedente, modello), 12) +
           QString(50, QLatin1Char(' ')) + s.codice;
}

EsitoConversione ConvertiSaldiPrecedenti(const QStringList& codici)
{
    EsitoConversione esito;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoSf) || !archivi.Apri(kGruppoFf)) {
        esito.saltati = codici;
        return esito;
    }
    for (const QString& codice : codici) {
        DatiFornitore f;
        if (Leggi(arch_ff, 0, 1, codice, f) != 0) {
            esito.saltati << codice;
            continue;
        }
        if (f.saldo_precedente == 0) continue; // converted meanwhile
        // Both archives, and the supplier read again under their locks; the
        // row's number only then (a supplier deleted or a conversion
        // finished meanwhile at another workstation costs none), the
        // counter's lock held only while it is taken.
        GruppoScritture gruppo;
        if (archivi.Prendi(gruppo, 1152) != 0 || Leggi(arch_ff, 0, 1, codice, f) != 0) {
            esito.saltati << codice;
            continue;
        }
        if (f.saldo_precedente == 0) {
            gruppo.Conferma(); // nothing written
            continue;
        }
        const int32_t numero = PrendiNumero(arch_pr, QStringLiteral("sf"), 8109, 8110);
        if (numero < 0) {
            esito.saltati << codice;
            continue;
        }
        DatiScadenzaFornitore riga;
        riga.data = SPag(inizio_gestione);
        riga.codice_fornitore = SPag(codice);
        riga.fornitore_data = SPag(codice + inizio_gestione);
        riga.descrizione = "Saldo precedente gestione";
        riga.importo_pagato = f.saldo_precedente > 0 ? f.saldo_precedente : 0;
        riga.importo_dovuto = f.saldo_precedente < 0 ? -f.saldo_precedente : 0;
        riga.tipo = TipoScadenzaFornitore_SaldoPrecedente;
        if (NuovaRigaLedger(riga, numero).isEmpty()) {
            esito.saltati << codice;
            continue;
        }
        // The balance leaves the record only once its row is written.
        recw_ff = f;
        recw_ff.saldo_precedente = 0;
        Scrivi(arch_ff, codice, recw_ff, 2);
        if (!Riuscita(4, kArchivioFornitori, 1152) || !Conferma(gruppo)) {
            esito.saltati << codice;
            continue;
        }
        ++esito.convertiti;
    }
    return esito;
}

} // namespace zp
