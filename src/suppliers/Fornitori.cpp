#include "suppliers/Fornitori.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ArchiviGruppo.h"
#include "storage/Contatori.h"
#include "storage/Date.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiRitenuta.h"
#include "storage/records/DatiRitenutaCU.h"
#include "storage/ErroreArchivi.h"
#include "storage/Formato.h"
#include "storage/QRB1.h"

namespace zp {

namespace fornitori_registro {


QString QReg(const std::string& s)
{
    return QString::fromStdString(s);
}

// The fields the registration and change windows fill.
void CampiFinestra(const DatiFornitore& dati, DatiFornitore& w)
{
    w.nominativo = QReg(dati.nominativo).trimmed().toStdString();
    w.indirizzo = dati.indirizzo;
    w.citta = dati.citta;
    w.provincia = dati.provincia;
    w.cap = dati.cap;
    w.codice_fiscale = dati.codice_fiscale;
    w.telefono = dati.telefono;
    w.email = dati.email;
    w.fax = dati.fax;
    w.note = dati.note;
    w.saldo_precedente = dati.saldo_precedente;
    w.data_nascita = dati.data_nascita;
    w.comune_nascita = dati.comune_nascita;
    w.provincia_nascita = dati.provincia_nascita;
    w.sesso = dati.sesso;
    w.cognome = dati.cognome;
    w.nome = dati.nome;
    w.persona_fisica = dati.persona_fisica;
}

} // namespace fornitori_registro

using fornitori_registro::QReg;

std::vector<VoceFornitore> ElencoFornitori()
{
    std::vector<VoceFornitore> voci;
    Apri_ff();
    if (stato_archivi != 0) return voci;
    Inizio(arch_ff, 1);
    DatiFornitore f;
    QString codice;
    while (LeggiSuccessivo(arch_ff, 1, f, &codice) == 0)
        voci.push_back({codice, QReg(f.nominativo)});
    Chiudi_ff();
    return voci;
}

QString CodiceFornitore(const QString& nome)
{
    const QString chiave = nome.trimmed();
    if (chiave.isEmpty()) return QString();
    QString codice;
    DatiFornitore f;
    if (Leggi(arch_ff, 1, 1, chiave, f, &codice) != 0) return QString();
    // The name index is cut to its length: only an equal name counts.
    if (QReg(f.nominativo) != chiave) return QString();
    rec_ff = f;
    return codice;
}

QString CercaFornitore(const QString& nome)
{
    Apri_ff();
    if (stato_archivi != 0) return QString();
    const QString codice = CodiceFornitore(nome);
    Chiudi_ff();
    return codice;
}

bool LeggiFornitore(const QString& codice, DatiFornitore& fornitore)
{
    if (codice.isEmpty()) return false;
    Apri_ff();
    if (stato_archivi != 0) return false;
    const bool letto = Leggi(arch_ff, 0, 1, codice, fornitore) == 0;
    Chiudi_ff();
    return letto;
}

RisultatoFornitore RegistraFornitore(const DatiFornitore& dati)
{
    RisultatoFornitore esito;
    if (QReg(dati.nominativo).trimmed().isEmpty()) {
        esito.esito = EsitoFornitore::NomeVuoto;
        return esito;
    }
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoFf)) return esito;
    recw_ff = DatiFornitore{};
    fornitori_registro::CampiFinestra(dati, recw_ff);
    recw_ff.saldo = recw_ff.saldo_precedente;
    const QString nome = QReg(recw_ff.nominativo);
    switch (RegistraNuovoCodice(
        archivi, [&nome] { return !CodiceFornitore(nome).isEmpty(); },
        [](const QString& codice) { return Scrivi(arch_ff, codice, recw_ff, 1); }, kArchivioFornitori, esito.codice)) {
    case EsitoNuovoCodice::Registrato: esito.esito = EsitoFornitore::Registrato; break;
    case EsitoNuovoCodice::NomeDoppio: esito.esito = EsitoFornitore::NomeDoppio; break;
    case EsitoNuovoCodice::ErroreArchivio: esito.esito = EsitoFornitore::ErroreArchivio; break;
    }
    return esito;
}

RisultatoFornitore VariaFornitore(const QString& nome_scelto, const DatiFornitore& dati,
                                  const FornitoreMostrato* mostrato)
{
    RisultatoFornitore esito;
    const QString nuovo = QReg(dati.nominativo).trimmed();
    if (nuovo.isEmpty()) {
        esito.esito = EsitoFornitore::NomeVuoto;
        return esito;
    }
    // The supplier is read under the archive's write lock: what another
    // workstation changes meanwhile is not overwritten with an older copy.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoFf) || archivi.Prendi(gruppo, 1152) != 0) return esito;
    const QString codice = CodiceFornitore(nome_scelto);
    if (codice.isEmpty()) {
        esito.esito = EsitoFornitore::NonRegistrato;
        return esito;
    }
    const DatiFornitore memorizzato = rec_ff;
    // The supplier shown: the same code under the name, the fields shown
    // as stored (another supplier registered under a deleted one's name, or
    // a change made meanwhile, is not overwritten with what the window had).
    if (mostrato) {
        DatiFornitore come_mostrato = memorizzato;
        fornitori_registro::CampiFinestra(mostrato->dati, come_mostrato);
        if (codice != mostrato->codice || !StessoRecord(come_mostrato, memorizzato)) {
            esito.esito = EsitoFornitore::Cambiato;
            return esito;
        }
    }
    const QString altro = CodiceFornitore(nuovo);
    if (!altro.isEmpty() && altro != codice) {
        esito.esito = EsitoFornitore::NomeDoppio;
        return esito;
    }
    recw_ff = memorizzato;
    fornitori_registro::CampiFinestra(dati, recw_ff);
    recw_ff.saldo = (Currency(recw_ff.saldo_precedente) + Currency(memorizzato.aumento_saldo) -
                     Currency(memorizzato.diminuzione_saldo))
                        .toDouble();
    Scrivi(arch_ff, codice, recw_ff, 2);
    if (stato_archivi == 0) gruppo.Conferma();
    Errore_archivi(4, kArchivioFornitori, 1152);
    if (stato_archivi == 0) {
        esito.esito = EsitoFornitore::Registrato;
        esito.codice = codice;
    }
    return esito;
}

namespace {

// Whether a withholding of the archive `breve` ("mra" of the previous
// procedure, "Kra" of the current one, each shared by every period of the
// condominium) names the supplier: his certificates are made from them,
// also in a later period. An archive the condominium does not have (yet)
// names nobody; one that cannot be read sets `errore` (reported).
template <class R> bool RitenutaDelFornitore(const char* breve, const QString& codice, bool& errore)
{
    int32_t h = 0;
    const int16_t aperto = ApriArchivio(NomeArchivio(QLatin1String(breve)), h);
    if (aperto == vmx::kMissing) {
        stato_archivi = 0;
        return false;
    }
    if (aperto != 0) {
        Errore_archivi(2, kArchivioRitenute, 1152);
        errore = true;
        return false;
    }
    R rec;
    const int16_t letto = Leggi(h, 2, 1, codice, rec);
    ChiudiArchivio(h);
    if (letto != 0 && letto != vmx::kNotFound) {
        stato_archivi = letto;
        Errore_archivi(5, kArchivioRitenute, 1152);
        errore = true;
    }
    return letto == 0;
}

// Whether a row of the ledger (arch_sf), a registration (arch_mc), both
// open, or a withholding of the condominium names the supplier:
// Movimentato; Cancellabile when none does; ArchivioChiuso when the
// withholdings could not be read (reported).
EsitoCancellazioneFornitore UsoFornitore(const QString& codice)
{
    DatiScadenzaFornitore riga;
    if (Leggi(arch_sf, 2, 1, codice, riga) == 0) return EsitoCancellazioneFornitore::Movimentato;
    DatiMovimento mov;
    if (Leggi(arch_mc, 5, 1, codice, mov) == 0) return EsitoCancellazioneFornitore::Movimentato;
    bool errore = false;
    if (RitenutaDelFornitore<DatiRitenuta>("mra", codice, errore) ||
        RitenutaDelFornitore<DatiRitenutaCU>("Kra", codice, errore))
        return EsitoCancellazioneFornitore::Movimentato;
    return errore ? EsitoCancellazioneFornitore::ArchivioChiuso : EsitoCancellazioneFornitore::Cancellabile;
}

} // namespace

EsitoCancellazioneFornitore ControllaCancellazioneFornitore(const QString& codice)
{
    // Each guard is one exact look-up; an archive that cannot be opened
    // cannot vouch for the supplier, so the deletion is refused.
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoSf) || !archivi.Apri(kGruppoMc)) return EsitoCancellazioneFornitore::ArchivioChiuso;
    return UsoFornitore(codice);
}

bool FornitoreComeElencato(const QString& codice, const QString& nome_listato)
{
    DatiFornitore f;
    return Leggi(arch_ff, 0, 1, codice, f) == 0 && QReg(f.nominativo) == nome_listato;
}

EsitoCancellazioneFornitore CancellaFornitore(const QString& codice, const QString* nome_listato)
{
    // The ledger and the registrations are looked up again under their
    // write locks, taken with the suppliers' own: an invoice or a payment
    // registered for him meanwhile at another workstation keeps him, and
    // none can be registered until he is gone. The withholdings are
    // registered holding the suppliers as well: they are looked up under
    // that hold.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoMc) || !archivi.Apri(kGruppoSf) || !archivi.Apri(kGruppoFf) ||
        archivi.Prendi(gruppo, 1152) != 0)
        return EsitoCancellazioneFornitore::ArchivioChiuso;
    // Deleted meanwhile, or another supplier under the code the list showed.
    DatiFornitore f;
    if (nome_listato ? !FornitoreComeElencato(codice, *nome_listato) : Leggi(arch_ff, 0, 1, codice, f) != 0)
        return EsitoCancellazioneFornitore::Cambiato;
    if (const EsitoCancellazioneFornitore uso = UsoFornitore(codice); uso != EsitoCancellazioneFornitore::Cancellabile)
        return uso;
    Cancella(arch_ff, codice);
    if (stato_archivi == 0) gruppo.Conferma();
    Errore_archivi(6, kArchivioFornitori, 1152);
    return stato_archivi == 0 ? EsitoCancellazioneFornitore::Cancellato : EsitoCancellazioneFornitore::ArchivioChiuso;
}

// ---- The ledger -----------------------------------------------------------------------------

std::vector<RigaLedger> RigheFornitoreAperto(int32_t handle, const QString& codice)
{
    std::vector<RigaLedger> righe;
    if (codice.isEmpty()) return righe;
    const std::string cod = codice.toStdString();
    DatiScadenzaFornitore r;
    QString chiave;
    // The 5-digit code is shorter than the index's keys: the read finds
    // nothing and leaves the index before the supplier's first row.
    if (Leggi(handle, 3, 1, codice, r, &chiave) == 0 && r.codice_fornitore == cod) righe.push_back({chiave, r});
    while (LeggiSuccessivo(handle, 3, r, &chiave) == 0 && r.codice_fornitore == cod)
        righe.push_back({chiave, r});
    return righe;
}

std::vector<RigaLedger> RigheFornitore(const QString& codice)
{
    Apri_sf();
    if (stato_archivi != 0) return {};
    std::vector<RigaLedger> righe = RigheFornitoreAperto(arch_sf, codice);
    Chiudi_sf();
    return righe;
}

bool EAccontoDi(const DatiScadenzaFornitore& p, const QString& codice_fornitore, const QString& chiave)
{
    return p.importo_pagato > 0 && p.acconto == 1.0 && QReg(p.codice_fornitore) == codice_fornitore &&
           p.numero_fattura_pagata == chiave.toDouble();
}

namespace fornitori_registro {
std::string ChiaveAcconto(const std::string& fornitore, double numero)
{
    return fornitore + '|' + std::to_string(static_cast<long long>(numero));
}
} // namespace fornitori_registro

bool EPagamentoDiPartita(const DatiScadenzaFornitore& r)
{
    if (r.acconto == 1.0) return r.importo_pagato > 0;
    return r.acconto == 0 && r.importo_pagato != 0 && r.tipo == TipoScadenzaFornitore_Pagamento &&
           r.numero_fattura_pagata > 0;
}

void PagamentiPartite::Aggiungi(const DatiScadenzaFornitore& r)
{
    if (!EPagamentoDiPartita(r)) return;
    somme_[fornitori_registro::ChiaveAcconto(r.codice_fornitore, r.numero_fattura_pagata)] +=
        Currency(r.importo_pagato);
}

Currency PagamentiPartite::Di(const std::string& codice_fornitore, const QString& chiave) const
{
    bool ok = false;
    const double numero = chiave.toDouble(&ok);
    if (!ok) return Currency();
    const auto it = somme_.find(fornitori_registro::ChiaveAcconto(codice_fornitore, numero));
    return it == somme_.end() ? Currency() : it->second;
}

ContoPartita PagamentiPartite::Conto(const QString& chiave, const DatiScadenzaFornitore& voce) const
{
    return {Currency(voce.importo_dovuto), Di(voce.codice_fornitore, chiave)};
}

Currency ResiduoPartita(Currency dovuto, Currency pagato)
{
    const Currency residuo = dovuto - pagato;
    // A credit (a negative amount due) stays what it is.
    if (!dovuto.isNegative() && residuo.isNegative()) return Currency();
    return residuo;
}

std::vector<PartitaAperta> PartiteAperteDa(const std::vector<RigaLedger>& righe)
{
    PagamentiPartite pagamenti;
    for (const RigaLedger& r : righe)
        pagamenti.Aggiungi(r.riga);
    std::vector<PartitaAperta> partite;
    for (const RigaLedger& r : righe) {
        if (r.riga.pagata != 0 || r.riga.importo_dovuto == 0) continue;
        const ContoPartita conto = pagamenti.Conto(r.chiave, r.riga);
        PartitaAperta p;
        p.chiave = r.chiave;
        p.riga = r.riga;
        p.dovuto = conto.dovuto;
        p.pagato = conto.pagato;
        p.residuo = conto.Residuo();
        partite.push_back(std::move(p));
    }
    return partite;
}

std::vector<PartitaAperta> PartiteAperte(const QString& codice)
{
    return PartiteAperteDa(RigheFornitore(codice));
}

std::unordered_map<std::string, TotaliFornitore> TotaliPerFornitore(int32_t handle)
{
    std::unordered_map<std::string, TotaliFornitore> totali;
    Inizio(handle, 0);
    DatiScadenzaFornitore r;
    while (LeggiSuccessivo(handle, 0, r) == 0) {
        TotaliFornitore& t = totali[r.codice_fornitore];
        t.dovuto += Currency(r.importo_dovuto);
        t.pagato += Currency(r.importo_pagato);
    }
    return totali;
}

// ---- Texts ---------------------------------------------------------------------------------------

QString ModelloColonnaFornitori()
{
    return gestione_euro == 1 ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,###");
}

QString ModelloTotaleFornitori()
{
    return gestione_euro == 1 ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,##0");
}

QString DataFornitori(const std::string& data)
{
    return Data_con_barre(Data_ggmmaaaa(QReg(data)));
}

QString ImportoColonnaFornitori(double importo, int larghezza, const QString& modello)
{
    if (importo == 0) return QString(larghezza, QLatin1Char(' '));
    return ColonnaCifra(Format(importo, modello), larghezza);
}

QString ChiaveRigaFornitori(const QString& riga)
{
    return riga.right(8);
}

} // namespace zp
