#include "expenses/AnnullaRegistrazioni.h"

#include "storage/Archivi.h"
#include "storage/ArchiviGruppo.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiScadenza.h"
#include "treasury/Tesoreria.h"

namespace zp {

namespace annullaregistrazioni_detail {

// Where each step of a kind reports (0: the kind has no such step).
struct PosizioniTipo {
    int16_t fattura = 0, pagamento = 0;         // S
    PosizioniAnnullamento cassa;                // C
    PosizioniAnnullamento conto;                // B
    int16_t proprietario = 0, inquilino = 0;    // D
    int16_t incasso = 0;                        // R and A
};

// The fund movement of a fund use: its read (a missing movement included),
// its deletion, the fund's read and its rewrite.
constexpr PosizioniAnnullamento kAnrFondo{8540, 8541, 8542, 8543};
// The deletion of the registration itself.
constexpr int16_t kAnrRegistrazione = 8539;

// A found cash row or account movement whose deletion fails is reported at
// the position of its read.
constexpr PosizioniAnnullamento AnrPosizioni(int16_t riga, int16_t lettura_saldo, int16_t scrittura_saldo)
{
    return {riga, riga, lettura_saldo, scrittura_saldo};
}

PosizioniTipo AnrPosizioniTipo(int16_t tipo)
{
    PosizioniTipo p;
    const PosizioniAnnullamento conto = AnrPosizioni(8505, 8506, 8507);
    switch (tipo) {
    case TipoMovimento_SpesaDaRipartire:
    case TipoMovimento_UtilizzoFondo:
        p.fattura = 8500;
        p.pagamento = 8501;
        p.cassa = AnrPosizioni(8502, 8503, 8504);
        p.conto = conto;
        break;
    case TipoMovimento_SpesaIndividuale:
        p.fattura = 8508;
        p.pagamento = 8509;
        p.cassa = AnrPosizioni(8510, 8511, 8512);
        p.conto = AnrPosizioni(8513, 8514, 8515);
        p.proprietario = 8516;
        p.inquilino = 8517;
        break;
    case TipoMovimento_SpesaIndividualeCollettiva:
        p.cassa = AnrPosizioni(8518, 8519, 8520);
        p.proprietario = 8521;
        p.inquilino = 8522;
        break;
    case TipoMovimento_Incasso:
        p.cassa = AnrPosizioni(8523, 8524, 8525);
        p.conto = conto;
        p.incasso = 8526;
        break;
    case TipoMovimento_IncassoAcconto:
        p.cassa = AnrPosizioni(8527, 8528, 8529);
        p.conto = conto;
        p.incasso = 8530;
        break;
    case TipoMovimento_AccreditoDaRipartire:
        p.cassa = AnrPosizioni(8531, 8532, 8533);
        break;
    case TipoMovimento_AccreditoIndividuale:
        p.cassa = AnrPosizioni(8534, 8535, 8536);
        p.proprietario = 8537;
        p.inquilino = 8538;
        break;
    default:
        break;
    }
    return p;
}

QString AnrQ(const std::string& s)
{
    return QString::fromStdString(s);
}

// Deletes a row by its key (nothing for an empty key). A row that is not
// there is reported and passes; false when a row could not be deleted.
bool AnrCancellaRiga(int32_t handle, const std::string& chiave, int16_t archivio, int16_t posizione)
{
    if (chiave.empty()) return true;
    Cancella(handle, AnrQ(chiave));
    const int16_t stato = stato_archivi;
    // A row the registration names that is gone already (deleted by another
    // workstation, or by a restore): said in words; the rest goes on.
    if (stato == 1 && posizione != 0) Errore_dato_scomparso(archivio, AnrQ(chiave));
    else Errore_archivi(6, archivio, posizione);
    return stato == 0 || stato == 1;
}

bool AnrRigheFornitore(const DatiMovimento& mc, const PosizioniTipo& p)
{
    if (mc.numero_fattura.empty() && mc.numero_pagamento.empty()) return true;
    Apri_sf();
    if (stato_archivi != 0) return false;
    const bool ok = AnrCancellaRiga(arch_sf, mc.numero_fattura, kArchivioScadenzeFornitori, p.fattura) &&
                    AnrCancellaRiga(arch_sf, mc.numero_pagamento, kArchivioScadenzeFornitori, p.pagamento);
    Chiudi_sf();
    return ok;
}

bool AnrScadenze(const DatiMovimento& mc, int16_t proprietario, int16_t inquilino)
{
    if (mc.numero_scadenza.empty() && mc.numero_scadenza_bis.empty()) return true;
    Apri_sd();
    if (stato_archivi != 0) return false;
    const bool ok = AnrCancellaRiga(arch_sd, mc.numero_scadenza, kArchivioScadenze, proprietario) &&
                    AnrCancellaRiga(arch_sd, mc.numero_scadenza_bis, kArchivioScadenze, inquilino);
    Chiudi_sd();
    return ok;
}

// A receipt: its payment row goes and the instalment it paid is due again
// (only its "saldata" changes).
bool AnrIncasso(const DatiMovimento& mc, int16_t posizione)
{
    if (mc.numero_scadenza.empty()) return true;
    Apri_sd();
    if (stato_archivi != 0) return false;
    bool ok = true;
    DatiScadenza pagamento;
    if (Leggi(arch_sd, 0, 1, AnrQ(mc.numero_scadenza), pagamento) != 0) {
        // Not there (gone already: said in words), or unreadable.
        ok = stato_archivi == 1;
        if (ok && posizione != 0) Errore_dato_scomparso(kArchivioScadenze, AnrQ(mc.numero_scadenza));
        else Errore_archivi(6, kArchivioScadenze, posizione);
    } else {
        ok = AnrCancellaRiga(arch_sd, mc.numero_scadenza, kArchivioScadenze, posizione);
        DatiScadenza rata;
        if (ok && !pagamento.numero_rata_pagata.empty() &&
            Leggi(arch_sd, 0, 1, AnrQ(pagamento.numero_rata_pagata), rata) == 0) {
            rata.saldata = 0;
            ok = Scrivi(arch_sd, AnrQ(pagamento.numero_rata_pagata), rata, 2) == 0;
            Errore_archivi(4, kArchivioScadenze, posizione);
        }
    }
    Chiudi_sd();
    return ok;
}

bool AnrEsito(EsitoAnnullamento esito)
{
    return esito != EsitoAnnullamento::NonCancellato;
}

bool AnrPasso(PassoAnnullamento passo, const DatiMovimento& mc, const PosizioniTipo& p)
{
    switch (passo) {
    case PassoAnnullamento::Fornitore:
        return AnrRigheFornitore(mc, p);
    case PassoAnnullamento::Cassa:
        return mc.numero_movimento_cassa.empty() ||
               AnrEsito(AnnullaMovimentoCassa(AnrQ(mc.numero_movimento_cassa), p.cassa));
    case PassoAnnullamento::Conto:
        return mc.numero_movimento_conto.empty() ||
               AnrEsito(AnnullaMovimentoConto(AnrQ(mc.numero_movimento_conto), p.conto));
    case PassoAnnullamento::Scadenze:
        return AnrScadenze(mc, p.proprietario, p.inquilino);
    case PassoAnnullamento::Incasso:
        return AnrIncasso(mc, p.incasso);
    case PassoAnnullamento::Acconto:
        return AnrScadenze(mc, p.incasso, 0);
    case PassoAnnullamento::Fondo:
        return mc.numero_movimento_fondo.empty() ||
               AnrEsito(AnnullaMovimentoFondo(AnrQ(mc.numero_movimento_fondo), kAnrFondo));
    }
    return true;
}

// Opens the registration's archive and every archive its steps change (as
// far as it names rows there). False when one could not be opened (reported).
bool AnrApriArchivi(const DatiMovimento& mc, ArchiviGruppo& archivi)
{
    bool ok = archivi.Apri(kGruppoMc);
    for (PassoAnnullamento passo : PassiAnnullamento(mc.tipo)) {
        if (!ok) break;
        switch (passo) {
        case PassoAnnullamento::Fornitore:
            if (!mc.numero_fattura.empty() || !mc.numero_pagamento.empty()) ok = archivi.Apri(kGruppoSf);
            break;
        case PassoAnnullamento::Cassa:
            if (!mc.numero_movimento_cassa.empty()) ok = archivi.Apri(kGruppoMca) && archivi.Apri(kGruppoCas);
            break;
        case PassoAnnullamento::Conto:
            if (!mc.numero_movimento_conto.empty()) ok = archivi.Apri(kGruppoMcc) && archivi.Apri(kGruppoCc);
            break;
        case PassoAnnullamento::Scadenze:
        case PassoAnnullamento::Incasso:
        case PassoAnnullamento::Acconto:
            if (!mc.numero_scadenza.empty() || !mc.numero_scadenza_bis.empty()) ok = archivi.Apri(kGruppoSd);
            break;
        case PassoAnnullamento::Fondo:
            if (!mc.numero_movimento_fondo.empty()) ok = archivi.Apri(kGruppoMfo) && archivi.Apri(kGruppoFon);
            break;
        }
    }
    return ok;
}

} // namespace annullaregistrazioni_detail

std::vector<PassoAnnullamento> PassiAnnullamento(int16_t tipo)
{
    using P = PassoAnnullamento;
    switch (tipo) {
    case TipoMovimento_SpesaDaRipartire: return {P::Fornitore, P::Cassa, P::Conto};
    case TipoMovimento_SpesaIndividuale: return {P::Fornitore, P::Cassa, P::Conto, P::Scadenze};
    case TipoMovimento_SpesaIndividualeCollettiva: return {P::Cassa, P::Scadenze};
    case TipoMovimento_Incasso: return {P::Cassa, P::Conto, P::Incasso};
    case TipoMovimento_IncassoAcconto: return {P::Cassa, P::Conto, P::Acconto};
    case TipoMovimento_AccreditoDaRipartire: return {P::Cassa};
    case TipoMovimento_AccreditoIndividuale: return {P::Cassa, P::Scadenze};
    case TipoMovimento_UtilizzoFondo: return {P::Fornitore, P::Cassa, P::Conto, P::Fondo};
    default: return {};
    }
}

QString MessaggioRegistrazioneNonAnnullata()
{
    return QStringLiteral("Non è stato possibile cancellare tutte le righe collegate alla registrazione: "
                          "la registrazione non è stata cancellata e non è stato modificato nulla");
}

EsitoAnnullaRegistrazione AnnullaRegistrazione(const RigaElencoRegistrazioni& elencata)
{
    using namespace annullaregistrazioni_detail;
    const QString& chiave = elencata.chiave;
    auto come_elencata = [&elencata](const DatiMovimento& m) {
        return AnrQ(m.data) == elencata.data && AnrQ(m.descrizione) == elencata.descrizione &&
               m.dare == elencata.dare && m.avere == elencata.avere && m.tipo == elencata.tipo;
    };
    DatiMovimento mc;
    Apri_mc();
    if (stato_archivi != 0) return EsitoAnnullaRegistrazione::NonTrovata;
    const int16_t letta = Leggi(arch_mc, 0, 1, chiave, mc);
    Chiudi_mc();
    if (letta == 1) return EsitoAnnullaRegistrazione::Cambiata;
    if (letta != 0) return EsitoAnnullaRegistrazione::NonTrovata;
    if (!come_elencata(mc)) return EsitoAnnullaRegistrazione::Cambiata;
    const DatiMovimento prima = mc;
    const unsigned spiegati = Rifiuti_spiegati();
    bool ok = true;
    {
        // Every archive the cancellation changes is taken at once, in the
        // store's one order, before the registration, its rows and the
        // balances are read: a registration or a receipt of another
        // workstation waits meanwhile, and the two never wait for each other.
        GruppoScritture gruppo;
        ArchiviGruppo archivi;
        ok = AnrApriArchivi(mc, archivi) && archivi.Prendi(gruppo, kAnrRegistrazione) == 0;
        // The registration as it stands now: one cancelled meanwhile at
        // another workstation is not cancelled twice, and one registered
        // again under its key (after a restore) is not the one listed. Its
        // rows must be those the archives were taken for.
        if (ok && (Leggi(arch_mc, 0, 1, chiave, mc) != 0 || !StessoRecord(mc, prima))) {
            gruppo.Conferma(); // nothing written
            return EsitoAnnullaRegistrazione::Cambiata;
        }
        const PosizioniTipo posizioni = AnrPosizioniTipo(mc.tipo);
        for (PassoAnnullamento passo : PassiAnnullamento(mc.tipo)) {
            if (!ok) break;
            // A failure stops here: the group is rolled back, so every later
            // write would fail the same way.
            ok = AnrPasso(passo, mc, posizioni) && gruppo.Stato() == 0;
        }
        if (ok) {
            Cancella(arch_mc, chiave);
            ok = stato_archivi == 0 || stato_archivi == 1;
            Errore_archivi(6, kArchivioMovimentiSpese, kAnrRegistrazione);
        }
        if (ok && gruppo.Conferma() != 0) {
            Errore_archivi(6, kArchivioMovimentiSpese, kAnrRegistrazione);
            ok = false;
        }
    }
    if (!ok) {
        // A refusal told in words (an archive another workstation kept, a
        // period held by its command) said that nothing was done.
        if (Rifiuti_spiegati() == spiegati)
            Messaggio(MessaggioRegistrazioneNonAnnullata(), 48, QStringLiteral("Errore"));
        return EsitoAnnullaRegistrazione::NonAnnullata;
    }
    return EsitoAnnullaRegistrazione::Annullata;
}

} // namespace zp
