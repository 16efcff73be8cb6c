#include "treasury/Tesoreria.h"

#include "storage/Archivi.h"
#include "storage/ArchiviGruppo.h"
#include "storage/CodiceIntestatario.h"
#include "storage/Contatori.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiMovimentoFondo.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/QRB1.h"

namespace zp {

namespace {

bool TesStessoTesto(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString TesQ(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string TesS(const QString& s)
{
    return s.toStdString();
}

// Whose balance a movement moves: the cash totals, an account or a fund.
enum class TesSaldo { Cassa, Conto, Fondo };

// The archives of a movement: its rows and its balance records.
struct TesArchiviMovimento {
    ArchiviGruppo::Archivio righe;
    ArchiviGruppo::Archivio saldi;
    const char* contatore;
    TesSaldo saldo;
};

// Writes a movement row (its date, description and sides given here) and
// moves the balance record `chiave_saldo` by dare - avere, in one group. The
// cash total must be there before anything is held (reported at its read);
// both archives are taken before the balance is read again, so that a
// movement registered meanwhile by another workstation is never lost, and
// the number is taken only then (unless the caller took it under its own
// hold). A key found taken moves the counter 1000 above it and the insert is
// tried once more. On success `chiave_scritta` receives the key. An account
// or a fund (named `nome` when the caller knows its name) is read once,
// under the hold, before the number (an account without a name is read also
// before, for the words to name it): one deleted meanwhile at another
// workstation writes nothing, takes no number and is said once, in words. A
// caller that took the number under its own hold has read the account
// there already: it is not read again.
template <class Riga, class Saldo>
EsitoMovimento TesRegistraRiga(const TesArchiviMovimento& a, int32_t numero, Riga riga, const QString& chiave_saldo,
                               const QString& data, const QString& descrizione, Currency dare, Currency avere,
                               const PosizioniMovimento& p, QString* chiave_scritta, const QString& nome = QString())
{
    riga.data = TesS(data);
    riga.descrizione = TesS(descrizione);
    riga.dare = dare.toDouble();
    riga.avere = avere.toDouble();
    // Said, when gone, after the archives are let go.
    IntestatariRegistrazione intestatari(p.lettura_saldo);
    if (numero <= 0) {
        if (a.saldo == TesSaldo::Conto) intestatari.Conto(chiave_saldo, nome);
        if (a.saldo == TesSaldo::Fondo) intestatari.Fondo(chiave_saldo);
    }
    if (!intestatari.Nomina()) return EsitoMovimento::ErroreArchivio;
    ArchiviGruppo archivi;
    if (!archivi.Apri(a.righe) || !archivi.Apri(a.saldi)) return EsitoMovimento::ErroreArchivio;
    Saldo saldo;
    // The cash total, which is no one's code, is read before anything is
    // held; an account or a fund is read under the hold only.
    if (a.saldo == TesSaldo::Cassa) {
        Leggi(*a.saldi.handle, 0, 1, chiave_saldo, saldo);
        Errore_archivi(5, a.saldi.nome, p.lettura_saldo);
        if (stato_archivi != 0) return EsitoMovimento::ErroreArchivio;
    }

    GruppoScritture gruppo;
    if (archivi.Prendi(gruppo, p.riga) != 0) return EsitoMovimento::ErroreArchivio;
    if (!intestatari.Presenti()) return EsitoMovimento::ErroreArchivio; // nothing written
    // The number only now that the account or fund is there: a refusal
    // above costs none. The counter's lock is held only while it is taken;
    // the group, holding its archives already, waits for none meanwhile.
    const QString contatore = QLatin1String(a.contatore);
    if (numero <= 0) numero = PrendiNumero(arch_pr, contatore, p.lettura_contatore, p.scrittura_contatore);
    if (numero < 0) return EsitoMovimento::ErroreArchivio;
    const QString chiave =
        InserisciNumerato(*a.righe.handle, contatore, numero, riga, a.righe.nome, p.riga, p.scrittura_contatore);
    if (chiave.isEmpty()) return EsitoMovimento::ErroreArchivio; // no row, no change of balance
    Leggi(*a.saldi.handle, 0, 1, chiave_saldo, saldo);
    Errore_archivi(5, a.saldi.nome, p.lettura_saldo);
    if (stato_archivi != 0) return EsitoMovimento::ErroreArchivio;
    // Every other field is written back as read.
    saldo.saldo_movimenti = (Currency(saldo.saldo_movimenti) + dare - avere).toDouble();
    Scrivi(*a.saldi.handle, chiave_saldo, saldo, 2);
    Errore_archivi(4, a.saldi.nome, p.scrittura_saldo);
    if (stato_archivi != 0) return EsitoMovimento::ErroreArchivio;
    if (gruppo.Conferma() != 0) {
        Errore_archivi(4, a.saldi.nome, p.scrittura_saldo);
        return EsitoMovimento::ErroreArchivio;
    }
    if (chiave_scritta) *chiave_scritta = chiave;
    return EsitoMovimento::Fatto;
}

} // namespace

// --- Lists -------------------------------------------------------------------------

std::vector<VoceConto> ElencoConti()
{
    std::vector<VoceConto> elenco;
    Apri_cc();
    if (stato_archivi == 0) {
        Inizio(arch_cc, 1);
        DatiContoCorrente conto;
        QString codice;
        while (LeggiSuccessivo(arch_cc, 1, conto, &codice) == 0)
            elenco.push_back({codice, TesQ(conto.descrizione)});
        Chiudi_cc();
    }
    return elenco;
}

std::vector<QString> ElencoFondi()
{
    std::vector<QString> elenco;
    Apri_fon();
    if (stato_archivi == 0) {
        Inizio(arch_fon, 1);
        DatiFondo fondo;
        while (LeggiSuccessivo(arch_fon, 1, fondo) == 0)
            elenco.push_back(TesQ(fondo.descrizione));
        Chiudi_fon();
    }
    return elenco;
}

// --- Accounts ----------------------------------------------------------------------

bool DescrizioneContoUsata(const QString& descrizione, const QString& escluso)
{
    for (const VoceConto& v : ElencoConti())
        if (v.codice != escluso && TesStessoTesto(v.descrizione, descrizione)) return true;
    return false;
}

bool LeggiConto(const QString& codice, DatiContoCorrente& conto)
{
    if (codice.isEmpty()) return false;
    Apri_cc();
    if (stato_archivi != 0) return false;
    const bool trovato = Leggi(arch_cc, 0, 1, codice, conto) == 0;
    Chiudi_cc();
    return trovato;
}

EsitoConto RegistraConto(DatiContoCorrente dati, QString* codice)
{
    const QString descrizione = TesQ(dati.descrizione).trimmed();
    if (descrizione.isEmpty()) return EsitoConto::DescrizioneVuota;
    dati.descrizione = TesS(descrizione);
    dati.saldo_movimenti = 0;

    // The description is looked at again with the accounts held, just
    // before the insert: two workstations registering one description at
    // once never make two accounts of it.
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoCc)) return EsitoConto::ErroreArchivio;
    auto usata = [&descrizione] {
        const int32_t handle_cc = arch_cc; // the list opens and closes an archive handle of its own
        const bool doppia = DescrizioneContoUsata(descrizione);
        arch_cc = handle_cc;
        return doppia;
    };
    QString chiave;
    switch (RegistraNuovoCodice(
        archivi, usata, [&dati](const QString& k) { return Scrivi(arch_cc, k, dati, 1); }, kArchivioConti, chiave)) {
    case EsitoNuovoCodice::Registrato: break;
    case EsitoNuovoCodice::NomeDoppio: return EsitoConto::DescrizioneDuplicata;
    case EsitoNuovoCodice::ErroreArchivio: return EsitoConto::ErroreArchivio;
    }
    if (codice) *codice = chiave;
    return EsitoConto::Fatto;
}

EsitoConto VariaConto(const QString& codice, DatiContoCorrente dati, const DatiContoCorrente* mostrato)
{
    const QString descrizione = TesQ(dati.descrizione).trimmed();
    if (descrizione.isEmpty()) return EsitoConto::DescrizioneVuota;
    DatiContoCorrente attuale;
    if (!LeggiConto(codice, attuale)) return EsitoConto::NonRegistrato;
    if (DescrizioneContoUsata(descrizione, codice)) return EsitoConto::DescrizioneDuplicata;
    dati.descrizione = TesS(descrizione);

    // The movement balance as it stands now, not as it was when the account
    // was chosen: read under the archive's write lock, so that a movement
    // registered meanwhile, here or at another workstation, keeps its effect.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoCc) || archivi.Prendi(gruppo, 1153) != 0) return EsitoConto::ErroreArchivio;
    if (Leggi(arch_cc, 0, 1, codice, rec_cc) != 0) return EsitoConto::NonRegistrato;
    if (mostrato) {
        // Changed, or deleted and registered again under the code, since the
        // window read it: the window's data would overwrite what it never
        // showed.
        DatiContoCorrente visto = *mostrato;
        visto.saldo_movimenti = rec_cc.saldo_movimenti;
        if (!StessoRecord(visto, rec_cc)) return EsitoConto::Cambiato;
    }
    // The description checked again under the lock: another workstation
    // may have given it to another account since.
    const int32_t handle_cc = arch_cc; // the list opens and closes an archive handle of its own
    const bool doppia = DescrizioneContoUsata(descrizione, codice);
    arch_cc = handle_cc;
    if (doppia) return EsitoConto::DescrizioneDuplicata;
    dati.saldo_movimenti = rec_cc.saldo_movimenti;
    recw_cc = dati;
    Scrivi(arch_cc, codice, recw_cc, 2);
    if (stato_archivi == 0) gruppo.Conferma();
    const int16_t stato = stato_archivi;
    Errore_archivi(4, kArchivioConti, 1153);
    return stato == 0 ? EsitoConto::Fatto : EsitoConto::ErroreArchivio;
}

bool ContoHaMovimenti(const QString& codice)
{
    Apri_mcc();
    if (stato_archivi != 0) return true; // unknown: the account is kept
    DatiMovimentoConto riga;
    bool trovato = Leggi(arch_mcc, 1, 1, codice, riga) == 0;
    if (!trovato) {
        // Positioned at the first key not below the code.
        trovato = LeggiSuccessivo(arch_mcc, 1, riga) == 0 && TesQ(riga.codice_conto) == codice;
    }
    Chiudi_mcc();
    return trovato;
}

EsitoConto ControllaCancellazioneConto(const QString& codice)
{
    DatiContoCorrente conto;
    if (!LeggiConto(codice, conto)) return EsitoConto::NonRegistrato;
    if (ContoHaMovimenti(codice)) return EsitoConto::Movimentato;
    if (conto.saldo_precedente != 0 || conto.saldo_movimenti != 0) return EsitoConto::ConSaldo;
    return EsitoConto::Fatto;
}

EsitoConto CancellaConto(const QString& codice, const QString& descrizione)
{
    const EsitoConto controllo = ControllaCancellazioneConto(codice);
    if (controllo != EsitoConto::Fatto) return controllo;
    // Checked again with the account and its movements held: a movement
    // registered meanwhile at another workstation keeps the account (its
    // row and balance are never left without it).
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoCc) || !archivi.Apri(kGruppoMcc) || archivi.Prendi(gruppo, 1154) != 0)
        return EsitoConto::ErroreArchivio;
    if (const EsitoConto ancora = ControllaCancellazioneConto(codice); ancora != EsitoConto::Fatto) return ancora;
    // The account listed, not another one registered under its code since
    // (after a restore).
    DatiContoCorrente ora;
    if (!descrizione.isEmpty() && (!LeggiConto(codice, ora) || TesQ(ora.descrizione) != descrizione))
        return EsitoConto::Cambiato;
    Apri_cc();
    if (stato_archivi != 0) return EsitoConto::ErroreArchivio;
    Cancella(arch_cc, codice);
    if (stato_archivi == 0) gruppo.Conferma();
    const int16_t stato = stato_archivi;
    Errore_archivi(6, kArchivioConti, 1154);
    Chiudi_cc();
    return stato == 0 ? EsitoConto::Fatto : EsitoConto::ErroreArchivio;
}

QString TestoEsitoConto(EsitoConto esito)
{
    switch (esito) {
    case EsitoConto::DescrizioneVuota: return msg_tesoreria::DescrizioneMancante;
    case EsitoConto::DescrizioneDuplicata: return msg_tesoreria::ContoGiaRegistrato;
    case EsitoConto::NonRegistrato: return msg_tesoreria::ContoNonRegistrato;
    case EsitoConto::Movimentato: return msg_tesoreria::ContoMovimentato;
    case EsitoConto::ConSaldo: return msg_tesoreria::ContoConSaldo;
    case EsitoConto::Cambiato: return msg_tesoreria::ContoCambiato;
    case EsitoConto::Fatto:
    case EsitoConto::ErroreArchivio: break;
    }
    return {};
}

// --- Funds -------------------------------------------------------------------------

bool LeggiFondo(const QString& descrizione, DatiFondo& fondo)
{
    if (descrizione.isEmpty()) return false;
    Apri_fon();
    if (stato_archivi != 0) return false;
    const bool trovato = Leggi(arch_fon, 0, 1, descrizione, fondo) == 0;
    Chiudi_fon();
    return trovato;
}

bool DescrizioneFondoUsata(const QString& descrizione)
{
    for (const QString& f : ElencoFondi())
        if (TesStessoTesto(f, descrizione)) return true;
    return false;
}

EsitoFondo RegistraFondo(const QString& testo, double saldo_precedente)
{
    const QString descrizione = testo.trimmed();
    if (descrizione.isEmpty()) return EsitoFondo::DescrizioneVuota;
    if (DescrizioneFondoUsata(descrizione)) return EsitoFondo::DescrizioneDuplicata;
    // Looked at again with the funds held, just before the insert: two
    // workstations registering one description at once (in any letter case)
    // never make two funds of it.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoFon) || archivi.Prendi(gruppo, 2601) != 0) return EsitoFondo::ErroreArchivio;
    const int32_t handle_fon = arch_fon; // the list opens and closes an archive handle of its own
    const bool doppia = DescrizioneFondoUsata(descrizione);
    arch_fon = handle_fon;
    if (doppia) {
        gruppo.Conferma(); // nothing written
        return EsitoFondo::DescrizioneDuplicata;
    }
    recw_fon = DatiFondo{};
    recw_fon.descrizione = TesS(descrizione);
    recw_fon.saldo_movimenti = 0;
    recw_fon.saldo_precedente = saldo_precedente;
    Scrivi(arch_fon, descrizione, recw_fon, 1);
    if (stato_archivi == 0) gruppo.Conferma();
    const int16_t stato = stato_archivi;
    Errore_archivi(4, kArchivioFondi, 2601);
    return stato == 0 ? EsitoFondo::Fatto : EsitoFondo::ErroreArchivio;
}

EsitoFondo VariaFondo(const QString& descrizione, double saldo_precedente, const double* mostrato)
{
    // Read under the archive's write lock: a movement of the fund registered
    // meanwhile keeps its effect.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoFon) || archivi.Prendi(gruppo, 2602) != 0) return EsitoFondo::ErroreArchivio;
    if (Leggi(arch_fon, 0, 1, descrizione, rec_fon) != 0) return EsitoFondo::NonRegistrato;
    if (mostrato && rec_fon.saldo_precedente != *mostrato) return EsitoFondo::Cambiato;
    recw_fon = rec_fon;
    recw_fon.saldo_precedente = saldo_precedente;
    Scrivi(arch_fon, descrizione, recw_fon, 2);
    if (stato_archivi == 0) gruppo.Conferma();
    const int16_t stato = stato_archivi;
    Errore_archivi(4, kArchivioFondi, 2602);
    return stato == 0 ? EsitoFondo::Fatto : EsitoFondo::ErroreArchivio;
}

bool FondoHaMovimenti(const QString& descrizione)
{
    Apri_mfo();
    if (stato_archivi != 0) return true; // unknown: the fund is kept
    DatiMovimentoFondo riga;
    bool trovato = Leggi(arch_mfo, 1, 1, descrizione, riga) == 0;
    if (!trovato)
        trovato = LeggiSuccessivo(arch_mfo, 1, riga) == 0 && TesQ(riga.descrizione_fondo) == descrizione;
    Chiudi_mfo();
    return trovato;
}

EsitoFondo ControllaCancellazioneFondo(const QString& descrizione)
{
    DatiFondo fondo;
    if (!LeggiFondo(descrizione, fondo)) return EsitoFondo::NonRegistrato;
    if (FondoHaMovimenti(descrizione)) return EsitoFondo::Movimentato;
    if (fondo.saldo_precedente != 0 || fondo.saldo_movimenti != 0) return EsitoFondo::ConSaldo;
    return EsitoFondo::Fatto;
}

EsitoFondo CancellaFondo(const QString& descrizione)
{
    const EsitoFondo controllo = ControllaCancellazioneFondo(descrizione);
    if (controllo != EsitoFondo::Fatto) return controllo;
    // Checked again with the fund and its movements held (see CancellaConto).
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoFon) || !archivi.Apri(kGruppoMfo) || archivi.Prendi(gruppo, 2603) != 0)
        return EsitoFondo::ErroreArchivio;
    if (const EsitoFondo ancora = ControllaCancellazioneFondo(descrizione); ancora != EsitoFondo::Fatto) return ancora;
    Apri_fon();
    if (stato_archivi != 0) return EsitoFondo::ErroreArchivio;
    Cancella(arch_fon, descrizione);
    if (stato_archivi == 0) gruppo.Conferma();
    const int16_t stato = stato_archivi;
    Errore_archivi(6, kArchivioFondi, 2603);
    Chiudi_fon();
    return stato == 0 ? EsitoFondo::Fatto : EsitoFondo::ErroreArchivio;
}

QString TestoEsitoFondo(EsitoFondo esito)
{
    switch (esito) {
    case EsitoFondo::DescrizioneVuota: return msg_tesoreria::DescrizioneMancante;
    case EsitoFondo::DescrizioneDuplicata: return msg_tesoreria::FondoGiaRegistrato;
    case EsitoFondo::NonRegistrato: return msg_tesoreria::FondoNonRegistrato;
    case EsitoFondo::Movimentato: return msg_tesoreria::FondoMovimentato;
    case EsitoFondo::ConSaldo: return msg_tesoreria::FondoConSaldo;
    case EsitoFondo::Cambiato: return msg_tesoreria::FondoCambiato;
    case EsitoFondo::Fatto:
    case EsitoFondo::ErroreArchivio: break;
    }
    return {};
}

// --- Manual movements ----------------------------------------------------------------

EsitoMovimento ControllaMovimento(bool scelto, const QString& descrizione, Currency dare, Currency avere)
{
    if (!scelto) return EsitoMovimento::NessunConto;
    if (descrizione.isEmpty()) return EsitoMovimento::NessunaDescrizione;
    if (dare.isZero() && avere.isZero()) return EsitoMovimento::NessunImporto;
    if (!dare.isZero() && !avere.isZero()) return EsitoMovimento::DareEAvere;
    return EsitoMovimento::Fatto;
}

QString TestoEsitoMovimento(EsitoMovimento esito, bool fondo)
{
    switch (esito) {
    case EsitoMovimento::NessunConto: return fondo ? msg_tesoreria::NessunFondo : msg_tesoreria::NessunConto;
    case EsitoMovimento::NessunaDescrizione: return msg_tesoreria::NessunaDescrizione;
    case EsitoMovimento::NessunImporto: return msg_tesoreria::NessunImporto;
    case EsitoMovimento::DareEAvere: return msg_tesoreria::DareEAvere;
    case EsitoMovimento::Fatto:
    case EsitoMovimento::ErroreArchivio: break;
    }
    return {};
}

EsitoMovimento RegistraMovimentoConto(const QString& codice_conto, const QString& data, const QString& descrizione,
                                      Currency dare, Currency avere, QString* chiave_scritta, int32_t numero,
                                      const PosizioniMovimento* posizioni, const QString& nome_conto)
{
    DatiMovimentoConto riga;
    riga.codice_conto = TesS(codice_conto);
    riga.conto_data = DatiMovimentoConto::contoData(riga.codice_conto, TesS(data));
    static constexpr PosizioniMovimento kConto{1137, 1138, 1148, 1147, 1152};
    return TesRegistraRiga<DatiMovimentoConto, DatiContoCorrente>(
        {kGruppoMcc, kGruppoCc, "mcc", TesSaldo::Conto}, numero, riga, codice_conto, data, descrizione, dare, avere,
        posizioni ? *posizioni : kConto, chiave_scritta, nome_conto);
}

EsitoMovimento RegistraMovimentoCassa(const QString& data, const QString& descrizione, Currency dare, Currency avere,
                                      QString* chiave_scritta, int32_t numero, const PosizioniMovimento* posizioni)
{
    static constexpr PosizioniMovimento kCassa{1137, 1138, 8114, 8115, 8116};
    return TesRegistraRiga<DatiMovimentoCassa, DatiCassa>({kGruppoMca, kGruppoCas, "mca", TesSaldo::Cassa}, numero,
                                                          DatiMovimentoCassa{}, QStringLiteral("1"), data,
                                                          descrizione, dare, avere, posizioni ? *posizioni : kCassa,
                                                          chiave_scritta);
}

EsitoMovimento RegistraMovimentoFondo(const QString& fondo, const QString& data, const QString& descrizione,
                                      Currency dare, Currency avere, QString* chiave_scritta)
{
    DatiMovimentoFondo riga;
    riga.descrizione_fondo = TesS(fondo);
    riga.fondo_data = DatiMovimentoFondo::fondoData(riga.descrizione_fondo, TesS(data));
    return TesRegistraRiga<DatiMovimentoFondo, DatiFondo>({kGruppoMfo, kGruppoFon, "mfo", TesSaldo::Fondo}, 0, riga,
                                                          fondo, data, descrizione, dare, avere,
                                                          {1137, 1138, 2507, 2519, 2509}, chiave_scritta);
}

// --- Cancellations ----------------------------------------------------------------------

namespace {

void TesRiporta(int16_t operazione, int16_t archivio, int16_t posizione)
{
    if (posizione != 0) Errore_archivi(operazione, archivio, posizione);
}

// Deletes the row `chiave` of `righe` and, once it is gone, takes its
// amounts (dare - avere) back out of the balance record that `chiave_saldo`
// names in `saldi`. The row and the balance go together or not at all; both
// archives are taken before the row and the balance are read, so that a
// movement registered meanwhile by another workstation is never lost.
template <class Riga, class Saldo, class ChiaveSaldo>
EsitoAnnullamento TesAnnullaRiga(const ArchiviGruppo::Archivio& righe, const ArchiviGruppo::Archivio& saldi,
                                 const QString& chiave, ChiaveSaldo chiave_saldo, const PosizioniAnnullamento& p)
{
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(righe)) {
        gruppo.Conferma(); // nothing written: reported by the open
        return EsitoAnnullamento::NonCancellato;
    }
    // Without its balance archive (reported by the open) the row goes all
    // the same.
    const bool con_saldi = archivi.Apri(saldi);
    if (archivi.Prendi(gruppo, p.cancellazione) != 0) return EsitoAnnullamento::NonCancellato;
    Riga riga;
    Leggi(*righe.handle, 0, 1, chiave, riga);
    // A row its registration (or a list) names that is gone: deleted by
    // another workstation, or by a restore of the period.
    if (stato_archivi == 1 && p.lettura_riga != 0) Errore_dato_scomparso(righe.nome, chiave);
    else TesRiporta(5, righe.nome, p.lettura_riga);
    if (stato_archivi != 0) {
        const bool mancante = stato_archivi == 1;
        gruppo.Conferma(); // nothing written
        return mancante ? EsitoAnnullamento::Mancante : EsitoAnnullamento::NonCancellato;
    }
    Cancella(*righe.handle, chiave);
    const int16_t cancellazione = stato_archivi;
    TesRiporta(6, righe.nome, p.cancellazione);
    if (cancellazione != 0) return EsitoAnnullamento::NonCancellato; // the group is rolled back

    bool scritto = true;
    if (con_saldi) {
        const QString k = chiave_saldo(riga);
        Saldo saldo;
        Leggi(*saldi.handle, 0, 1, k, saldo);
        TesRiporta(5, saldi.nome, p.lettura_saldo);
        if (stato_archivi == 0) {
            // Every other field is written back as read.
            saldo.saldo_movimenti =
                (Currency(saldo.saldo_movimenti) - Currency(riga.dare) + Currency(riga.avere)).toDouble();
            Scrivi(*saldi.handle, k, saldo, 2);
            scritto = stato_archivi == 0;
            TesRiporta(4, saldi.nome, p.scrittura_saldo);
        }
    }
    if (gruppo.Conferma() != 0) {
        if (scritto) TesRiporta(4, saldi.nome, p.scrittura_saldo);
        return EsitoAnnullamento::NonCancellato;
    }
    return EsitoAnnullamento::Annullato;
}

} // namespace

EsitoAnnullamento AnnullaMovimentoConto(const QString& chiave, const PosizioniAnnullamento& posizioni)
{
    return TesAnnullaRiga<DatiMovimentoConto, DatiContoCorrente>(
        kGruppoMcc, kGruppoCc, chiave,
        [](const DatiMovimentoConto& r) { return TesQ(r.codice_conto); }, posizioni);
}

EsitoAnnullamento AnnullaMovimentoFondo(const QString& chiave, const PosizioniAnnullamento& posizioni)
{
    return TesAnnullaRiga<DatiMovimentoFondo, DatiFondo>(
        kGruppoMfo, kGruppoFon, chiave,
        [](const DatiMovimentoFondo& r) { return TesQ(r.descrizione_fondo); }, posizioni);
}

EsitoAnnullamento AnnullaMovimentoCassa(const QString& chiave, const PosizioniAnnullamento& posizioni)
{
    return TesAnnullaRiga<DatiMovimentoCassa, DatiCassa>(
        kGruppoMca, kGruppoCas, chiave,
        [](const DatiMovimentoCassa&) { return QStringLiteral("1"); }, posizioni);
}

namespace {

// Whether the row read is still the one listed: its account or fund (none
// for the cash journal: `proprietario` empty), date, description and sides.
template <class Riga>
bool TesComeElencata(const Riga& r, const QString& owner_letto, const RigaMovimento& elencata,
                     const QString& proprietario)
{
    return owner_letto == proprietario && TesQ(r.data) == elencata.data && TesQ(r.descrizione) == elencata.descrizione &&
           r.dare == elencata.dare && r.avere == elencata.avere;
}

template <class Riga, class Saldo, class ChiaveSaldo>
EsitoAnnullamentiElencati TesAnnullaElencate(const ArchiviGruppo::Archivio& righe, const ArchiviGruppo::Archivio& saldi,
                                             const QString& proprietario, const std::vector<RigaMovimento>& elencate,
                                             ChiaveSaldo chiave_saldo, const PosizioniAnnullamento& p)
{
    EsitoAnnullamentiElencati esito;
    if (elencate.empty()) {
        esito.fatto = true;
        return esito;
    }
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(righe)) return esito; // reported by the open
    archivi.Apri(saldi);                    // without it the rows go all the same (as each cancellation)
    if (archivi.Prendi(gruppo, p.cancellazione) != 0) return esito;
    for (const RigaMovimento& e : elencate) {
        Riga r;
        const int16_t letta = Leggi(*righe.handle, 0, 1, e.chiave, r);
        if (letta != 0 && letta != 1) {
            Errore_archivi(5, righe.nome, p.cancellazione);
            return esito;
        }
        if (letta == 1 || !TesComeElencata(r, proprietario.isEmpty() ? QString() : chiave_saldo(r), e, proprietario))
            esito.cambiate.push_back(e);
    }
    if (!esito.cambiate.empty()) {
        gruppo.Conferma(); // nothing written
        return esito;
    }
    for (const RigaMovimento& e : elencate)
        if (TesAnnullaRiga<Riga, Saldo>(righe, saldi, e.chiave, chiave_saldo, p) != EsitoAnnullamento::Annullato)
            return esito; // reported; the whole group is rolled back
    if (gruppo.Conferma() != 0) {
        Errore_archivi(6, righe.nome, p.cancellazione);
        return esito;
    }
    esito.fatto = true;
    return esito;
}

} // namespace

EsitoAnnullamentiElencati AnnullaMovimentiContoElencati(const QString& codice, const std::vector<RigaMovimento>& righe)
{
    return TesAnnullaElencate<DatiMovimentoConto, DatiContoCorrente>(
        kGruppoMcc, kGruppoCc, codice, righe, [](const DatiMovimentoConto& r) { return TesQ(r.codice_conto); },
        {0, 1149, 0, 1155});
}

EsitoAnnullamentiElencati AnnullaMovimentiFondoElencati(const QString& fondo, const std::vector<RigaMovimento>& righe)
{
    return TesAnnullaElencate<DatiMovimentoFondo, DatiFondo>(
        kGruppoMfo, kGruppoFon, fondo, righe, [](const DatiMovimentoFondo& r) { return TesQ(r.descrizione_fondo); },
        {0, 2508, 0, 2510});
}

EsitoAnnullamentiElencati AnnullaMovimentiCassaElencati(const std::vector<RigaMovimento>& righe)
{
    return TesAnnullaElencate<DatiMovimentoCassa, DatiCassa>(
        kGruppoMca, kGruppoCas, QString(), righe, [](const DatiMovimentoCassa&) { return QStringLiteral("1"); },
        {8502, 8505, 8503, 8504});
}

bool AnnullaMovimentoConto(const QString& chiave)
{
    return AnnullaMovimentoConto(chiave, {0, 1149, 0, 1155}) == EsitoAnnullamento::Annullato;
}

bool AnnullaMovimentoFondo(const QString& chiave)
{
    return AnnullaMovimentoFondo(chiave, {0, 2508, 0, 2510}) == EsitoAnnullamento::Annullato;
}

bool AnnullaMovimentoCassa(const QString& chiave)
{
    return AnnullaMovimentoCassa(chiave, {8502, 8505, 8503, 8504}) == EsitoAnnullamento::Annullato;
}

// --- Cash totals --------------------------------------------------------------------------

double SaldoCassaPrecedente()
{
    Apri_cas();
    if (stato_archivi != 0) return 0;
    DatiCassa cassa;
    const bool trovato = Leggi(arch_cas, 0, 1, QStringLiteral("1"), cassa) == 0;
    Chiudi_cas();
    return trovato ? cassa.saldo_precedente : 0;
}

bool RegistraSaldoCassaPrecedente(double valore)
{
    // Without the record, the movement total is the journal's own.
    Currency movimenti;
    bool letto = false;
    Apri_cas();
    if (stato_archivi != 0) return false;
    DatiCassa cassa;
    letto = Leggi(arch_cas, 0, 1, QStringLiteral("1"), cassa) == 0;
    Chiudi_cas();
    if (letto) {
        movimenti = Currency(cassa.saldo_movimenti);
    } else {
        for (const RigaMovimento& r : MovimentiCassa())
            movimenti += Currency(r.dare) - Currency(r.avere);
    }

    // Read again under the archive's write lock: a cash movement registered
    // meanwhile, here or at another workstation, is not lost.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoCas) || archivi.Prendi(gruppo, 2347) != 0) return false;
    if (Leggi(arch_cas, 0, 1, QStringLiteral("1"), rec_cas) == 0) {
        recw_cas = rec_cas;
    } else {
        recw_cas = DatiCassa{};
        recw_cas.saldo_movimenti = movimenti.toDouble();
    }
    recw_cas.saldo_precedente = valore;
    Scrivi(arch_cas, QStringLiteral("1"), recw_cas, 0);
    if (stato_archivi == 0) gruppo.Conferma();
    const int16_t stato = stato_archivi;
    Errore_archivi(4, kArchivioCassa, 2347);
    return stato == 0;
}

// --- Rows read for the views and prints ------------------------------------------------------

std::vector<RigaMovimento> MovimentiConto(const QString& codice)
{
    std::vector<RigaMovimento> righe;
    if (codice.isEmpty()) return righe;
    Apri_mcc();
    if (stato_archivi != 0) return righe;
    DatiMovimentoConto r;
    QString chiave;
    // The 5-digit code is shorter than the index's keys: the read finds
    // nothing and leaves the index at the account's first movement.
    if (Leggi(arch_mcc, 3, 1, codice, r, &chiave) == 0 && TesQ(r.codice_conto) == codice)
        righe.push_back({chiave, TesQ(r.data), TesQ(r.descrizione), r.dare, r.avere});
    while (LeggiSuccessivo(arch_mcc, 3, r, &chiave) == 0 && TesQ(r.codice_conto) == codice)
        righe.push_back({chiave, TesQ(r.data), TesQ(r.descrizione), r.dare, r.avere});
    Chiudi_mcc();
    return righe;
}

std::vector<RigaMovimento> MovimentiFondo(const QString& fondo)
{
    std::vector<RigaMovimento> righe;
    if (fondo.isEmpty()) return righe;
    Apri_mfo();
    if (stato_archivi != 0) return righe;
    DatiMovimentoFondo r;
    QString chiave;
    QString indice;
    auto prendi = [&] {
        if (TesQ(r.descrizione_fondo) == fondo)
            righe.push_back({chiave, TesQ(r.data), TesQ(r.descrizione), r.dare, r.avere});
    };
    // The rows of the fund all begin with its name; rows of funds whose name
    // merely begins the same way lie among them and are passed over.
    if (Leggi(arch_mfo, 3, 1, fondo, r, &chiave, &indice) == 0) prendi();
    while (LeggiSuccessivo(arch_mfo, 3, r, &chiave, &indice) == 0 && TesQ(r.fondo_data).startsWith(fondo))
        prendi();
    Chiudi_mfo();
    return righe;
}

std::vector<RigaMovimento> MovimentiCassa()
{
    std::vector<RigaMovimento> righe;
    Apri_mca();
    if (stato_archivi != 0) return righe;
    Inizio(arch_mca, 1);
    DatiMovimentoCassa r;
    QString chiave;
    while (LeggiSuccessivo(arch_mca, 1, r, &chiave) == 0)
        righe.push_back({chiave, TesQ(r.data), TesQ(r.descrizione), r.dare, r.avere});
    Chiudi_mca();
    return righe;
}

} // namespace zp
