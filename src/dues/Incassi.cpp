#include "dues/Incassi.h"

#include "storage/Archivi.h"
#include "storage/ArchiviGruppo.h"
#include "storage/CodiceIntestatario.h"
#include "storage/Contatori.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/QRB1.h"
#include "storage/records/DatiNominativo.h"
#include "treasury/Tesoreria.h"

#include <cmath>
#include <functional>
#include <tuple>

namespace zp {

namespace incassi_interni {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string S(const QString& s)
{
    return s.toStdString();
}

// What a receipt takes of the due `chiave` as it stands now: refused
// (NonTrovata, GiaPagata, ImportoNullo), or Fatto with the due read and the
// sum to receive.
EsitoIncasso ControllaIncasso(const QString& chiave, bool acconto, Currency importo, DatiScadenza& due,
                              Currency& somma, const DatiScadenza* listata)
{
    const std::optional<Currency> aperto = ApertoScadenza(chiave, &due);
    // An archive of dues that did not open was reported (and, when the
    // period is gone, told so): that, not the due, is what is missing.
    if (!aperto) return stato_archivi != 0 ? EsitoIncasso::ErroreArchivio : EsitoIncasso::NonTrovata;
    if (due.saldata != 0 || due.tipo == TipoScadenza_Pagamento) return EsitoIncasso::GiaPagata;
    if (listata && !StessoRecord(*listata, due)) return EsitoIncasso::Cambiata;
    // A full receipt needs something still open; a down payment is taken as
    // typed (also beyond what is open), but never of 0 or less.
    if (!acconto && *aperto <= Currency()) return EsitoIncasso::GiaPagata;
    if (acconto && importo <= Currency()) return EsitoIncasso::ImportoNullo;
    // A full receipt takes what is still open, not the whole charge: the
    // down payments already made are money received before.
    somma = acconto ? importo : *aperto;
    return EsitoIncasso::Fatto;
}

} // namespace incassi_interni

using namespace incassi_interni;

// --- Open amount of a due -------------------------------------------------------------

std::vector<RigaScadenza> RighePersona(const QString& codice_nominativo)
{
    std::vector<RigaScadenza> righe;
    if (codice_nominativo.isEmpty()) return righe;
    const std::string persona = S(codice_nominativo);
    Apri_sd2();
    if (stato_archivi != 0) return righe;
    // Each row is read straight into its place in the list: no copy of it.
    // Room for a person's whole period at once: growing the list row by row
    // would move every row read so far (pages not used are never touched).
    righe.reserve(4096);
    righe.emplace_back();
    bool letta = Leggi(arch_sd2, 3, 1, codice_nominativo, righe.back().dati, &righe.back().chiave) == 0;
    if (!letta) letta = LeggiSuccessivo(arch_sd2, 3, righe.back().dati, &righe.back().chiave) == 0;
    while (letta && righe.back().dati.codice_nominativo == persona) {
        righe.emplace_back();
        letta = LeggiSuccessivo(arch_sd2, 3, righe.back().dati, &righe.back().chiave) == 0;
    }
    // The last place holds a row of another person, or nothing.
    righe.pop_back();
    Chiudi_sd2();
    return righe;
}

bool RigaDiPagamento(const DatiScadenza& riga)
{
    return riga.tipo == TipoScadenza_Pagamento && riga.accredito > 0;
}

std::map<QString, Currency> PagatoPerScadenza(const std::vector<RigaScadenza>& righe,
                                              const QString& codice_nominativo)
{
    std::map<QString, Currency> pagato;
    const std::string persona = S(codice_nominativo);
    for (const RigaScadenza& r : righe) {
        const DatiScadenza& d = r.dati;
        if (d.codice_nominativo != persona || !RigaDiPagamento(d)) continue;
        pagato[Q(d.numero_rata_pagata)] += Currency(d.accredito);
    }
    return pagato;
}

Currency ImportoAperto(Currency addebito, Currency pagato)
{
    return addebito - pagato;
}

Currency ImportoAperto(const DatiScadenza& scadenza, const std::map<QString, Currency>& pagato,
                       const QString& chiave)
{
    const auto it = pagato.find(chiave);
    return ImportoAperto(Currency(scadenza.addebito), it != pagato.end() ? it->second : Currency());
}

std::vector<ScadenzaAperta> ScadenzeAperte(const QString& codice_nominativo, const QString& fino_a)
{
    std::vector<ScadenzaAperta> aperte;
    std::vector<RigaScadenza> righe = RighePersona(codice_nominativo);
    const std::map<QString, Currency> pagato = PagatoPerScadenza(righe, codice_nominativo);
    const std::string limite = S(fino_a);
    aperte.reserve(righe.size());
    for (RigaScadenza& r : righe) {
        const DatiScadenza& d = r.dati;
        if (d.tipo > TipoScadenza_SaldoPrecedenteInquilino || d.saldata != 0 || d.addebito == 0) continue;
        if (!limite.empty() && d.data > limite) continue;
        const Currency aperto = ImportoAperto(d, pagato, r.chiave);
        if (aperto.isZero()) continue;
        const Currency addebito(d.addebito);
        aperte.push_back({std::move(r.chiave), std::move(r.dati), addebito, aperto});
    }
    return aperte;
}

std::optional<Currency> ApertoScadenza(const QString& chiave, DatiScadenza* letta)
{
    Apri_sd2();
    if (stato_archivi != 0) return std::nullopt;
    DatiScadenza due;
    const bool trovata = Leggi(arch_sd2, 0, 1, chiave, due) == 0;
    Chiudi_sd2();
    if (!trovata) return std::nullopt;
    if (letta) *letta = due;
    const QString persona = Q(due.codice_nominativo);
    return ImportoAperto(due, PagatoPerScadenza(RighePersona(persona), persona), chiave);
}

// --- Receipt of a due -------------------------------------------------------------------

EsitoIncasso RegistraIncasso(const QString& chiave, const QString& data, const QString& codice_conto,
                             Currency importo, const QString& descrizione, TipoMovimento tipo,
                             RisultatoIncasso* risultato, const DatiScadenza* listata, const NomiIncasso& nomi)
{
    const bool acconto = tipo == TipoMovimento_IncassoAcconto;

    // The due as it stands now: one settled or emptied meanwhile (by another
    // window or workstation) is not received twice. A refusal costs no
    // number.
    DatiScadenza due;
    RisultatoIncasso r;
    if (const EsitoIncasso e = ControllaIncasso(chiave, acconto, importo, due, r.importo, listata);
        e != EsitoIncasso::Fatto)
        return e;
    // The payment row takes the due's person: a due kept under no person
    // would give a receipt of nobody's (the user told).
    if (SenzaNominativo(due.codice_nominativo)) return EsitoIncasso::ErroreArchivio;
    if (CodiceMancante(codice_conto)) {
        Rifiuto_spiegato(msg_incassi::ContoMancante);
        return EsitoIncasso::ErroreArchivio;
    }
    // The person and the account must be there before anything is written
    // for them: each is read once, under the hold (before it only one whose
    // name the window did not give, for the words to name it); one gone
    // (deleted meanwhile at another workstation) is said when this ends,
    // after the archives are let go.
    IntestatariRegistrazione intestatari(8201);
    intestatari.Nominativo(Q(due.codice_nominativo), nomi.nominativo);
    intestatari.Conto(codice_conto, nomi.conto);
    if (!intestatari.Nomina()) return EsitoIncasso::ErroreArchivio;

    // Every archive the receipt writes, taken before the due and the
    // balances are read: all of it is written, or none.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    const bool aperti = archivi.Apri(kGruppoSd) && archivi.Apri(kGruppoMca) && archivi.Apri(kGruppoCas) &&
                        archivi.Apri(kGruppoMcc) && archivi.Apri(kGruppoCc) && archivi.Apri(kGruppoMc);
    if (!aperti || archivi.Prendi(gruppo, 8201) != 0) return EsitoIncasso::ErroreArchivio;
    // Under the locks, again: a receipt of the same due that another
    // workstation finished meanwhile is seen now (it costs no number).
    if (const EsitoIncasso e = ControllaIncasso(chiave, acconto, importo, due, r.importo, listata);
        e != EsitoIncasso::Fatto) {
        gruppo.Conferma(); // nothing written
        return e;
    }
    intestatari.Nominativo(Q(due.codice_nominativo));
    if (!intestatari.Presenti()) return EsitoIncasso::ErroreArchivio; // nothing written

    // Then every number, only now that nothing named is gone: a refusal
    // above costs none. The payment row, the cash row, the account's
    // movement and the registration, each under its counter's lock held only
    // while they are taken; the group, holding its archives already, waits
    // for none meanwhile.
    const std::vector<int32_t> n = PrendiNumeri(arch_pr, {{QStringLiteral("sd"), 1, 8109, 8110},
                                                         {QStringLiteral("mca"), 1, 8105, 8106},
                                                         {QStringLiteral("mcc"), 1, 8008, 8009},
                                                         {QStringLiteral("mc"), 1, 8101, 8102}});
    if (n.size() != 4) return EsitoIncasso::ErroreArchivio;
    const int32_t n_sd = n[0], n_mca = n[1], n_mcc = n[2], n_mc = n[3];
    const Currency somma = r.importo;

    // The due: settled by a full receipt, untouched by a down payment.
    if (!acconto) {
        Leggi(arch_sd, 0, 1, chiave, rec_sd);
        Errore_archivi(5, kArchivioScadenze, 8200);
        if (stato_archivi != 0) return EsitoIncasso::ErroreArchivio;
        rec_sd.saldata = 1;
        Copia_record_sd();
        Scrivi(arch_sd, chiave, recw_sd, 2);
        Errore_archivi(4, kArchivioScadenze, 8201);
        if (stato_archivi != 0) return EsitoIncasso::ErroreArchivio;
    }

    // The payment row naming the due.
    DatiScadenza pagamento;
    pagamento.data = S(data);
    pagamento.codice_nominativo = due.codice_nominativo;
    pagamento.nominativo_data = due.codice_nominativo + pagamento.data;
    pagamento.codice_unita = due.codice_unita;
    pagamento.unita_data = due.codice_unita + pagamento.data;
    pagamento.descrizione = acconto ? S(descrizione) : due.descrizione;
    pagamento.tipo = TipoScadenza_Pagamento;
    pagamento.soggetto = due.soggetto;
    pagamento.addebito = 0;
    pagamento.accredito = somma.toDouble();
    pagamento.data_pagamento = pagamento.data;
    pagamento.saldata = 1;
    pagamento.numero_rata_pagata = S(chiave);
    pagamento.acconto = acconto ? 1.0 : 0.0;
    recw_sd = pagamento;
    r.chiave_pagamento =
        InserisciNumerato(arch_sd, QStringLiteral("sd"), n_sd, recw_sd, kArchivioScadenze, 8120, 8110, kTentativiChiave);
    if (r.chiave_pagamento.isEmpty()) return EsitoIncasso::ErroreArchivio;

    // The cash journal, with the cash total; the account's movement, with its
    // balance (both inside this group, the account read above already).
    static constexpr PosizioniMovimento kCassaIncasso{8105, 8106, 8114, 8115, 8116};
    static constexpr PosizioniMovimento kContoIncasso{8008, 8009, 8015, 8017, 8018};
    if (RegistraMovimentoCassa(data, descrizione, somma, Currency(), &r.chiave_cassa, n_mca, &kCassaIncasso) !=
        EsitoMovimento::Fatto)
        return EsitoIncasso::ErroreArchivio;
    if (RegistraMovimentoConto(codice_conto, data, descrizione, somma, Currency(), &r.chiave_conto, n_mcc,
                               &kContoIncasso, nomi.conto) != EsitoMovimento::Fatto)
        return EsitoIncasso::ErroreArchivio;

    // The registration, naming the rows written with it.
    DatiMovimento mov;
    mov.data = S(data);
    mov.voce_data = mov.voce_spesa + mov.data;
    mov.codice_nominativo = due.codice_nominativo;
    mov.codice_unita = due.codice_unita;
    mov.descrizione = S(descrizione);
    mov.tipo = tipo;
    mov.pagata = 0;
    mov.soggetto = due.soggetto;
    mov.dare = somma.toDouble();
    mov.avere = 0;
    mov.numero_scadenza = S(r.chiave_pagamento);
    mov.numero_movimento_conto = S(r.chiave_conto);
    mov.numero_movimento_cassa = S(r.chiave_cassa);
    recw_mc = mov;
    r.chiave_movimento = InserisciNumerato(arch_mc, QStringLiteral("mc"), n_mc, recw_mc, kArchivioMovimentiSpese, 8112,
                                           8102, kTentativiChiave);
    if (r.chiave_movimento.isEmpty()) return EsitoIncasso::ErroreArchivio;

    if (gruppo.Conferma() != 0) {
        Errore_archivi(4, kArchivioMovimentiSpese, 8112);
        return EsitoIncasso::ErroreArchivio;
    }
    if (risultato) *risultato = r;
    return EsitoIncasso::Fatto;
}

QString TestoEsitoIncasso(EsitoIncasso esito)
{
    switch (esito) {
    case EsitoIncasso::GiaPagata: return msg_incassi::GiaPagata;
    case EsitoIncasso::NonTrovata: return msg_incassi::ScadenzaIllegibile;
    case EsitoIncasso::ImportoNullo: return QStringLiteral("Non è stato inserito l'importo");
    case EsitoIncasso::Cambiata:
        return QStringLiteral("L'incasso non è stato registrato: nel frattempo la scadenza è stata cambiata o "
                              "sostituita da un'altra postazione e non è più quella elencata. Nulla è stato "
                              "registrato");
    case EsitoIncasso::Fatto:
    case EsitoIncasso::ErroreArchivio: break;
    }
    return {};
}

// --- Dues and balances entered by hand ----------------------------------------------------

EsitoScadenzaManuale RegistraScadenzaManuale(const QString& data, const QString& codice_nominativo,
                                             const QString& codice_unita, const QString& descrizione, int16_t tipo,
                                             int16_t soggetto, Currency importo, QString* chiave,
                                             const QString* nome_mostrato)
{
    if (codice_nominativo.trimmed().isEmpty()) return EsitoScadenzaManuale::PersonaMancante;
    if (importo.isZero()) return EsitoScadenzaManuale::ImportoNullo;
    DatiScadenza riga;
    riga.data = S(data);
    riga.codice_nominativo = S(codice_nominativo);
    riga.nominativo_data = riga.codice_nominativo + riga.data;
    riga.codice_unita = S(codice_unita);
    riga.unita_data = riga.codice_unita + riga.data;
    riga.descrizione = S(descrizione);
    riga.tipo = tipo;
    riga.soggetto = soggetto;
    riga.addebito = importo > Currency() ? importo.toDouble() : 0.0;
    riga.accredito = importo < Currency() ? importo.abs().toDouble() : 0.0;
    riga.data_scadenza = riga.data;
    // The ledger with the persons, and the person read under their locks:
    // a deletion of the person at another workstation either comes first
    // (nothing written here) or finds this row and keeps him. (Units are
    // never deleted.)
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoSd) || !archivi.Apri({Apri_pp, Chiudi_pp, &arch_pp, kArchivioNominativi}))
        return EsitoScadenzaManuale::ErroreArchivio;
    GruppoScritture gruppo;
    if (archivi.Prendi(gruppo, 8120) != 0) return EsitoScadenzaManuale::ErroreArchivio;
    DatiNominativo persona;
    if (Leggi(arch_pp, 0, 1, codice_nominativo, persona) != 0 ||
        (nome_mostrato && Q(persona.nominativo) != *nome_mostrato)) {
        gruppo.Annulla(); // nothing written
        return EsitoScadenzaManuale::PersonaCambiata;
    }
    // The number only then: a person gone costs none. The counter's lock is
    // held only while it is taken; the group, holding its archives already,
    // waits for none meanwhile.
    const int32_t numero = PrendiNumero(arch_pr, QStringLiteral("sd"), 8109, 8110);
    if (numero < 0) return EsitoScadenzaManuale::ErroreArchivio;
    recw_sd = riga;
    const QString k =
        InserisciNumerato(arch_sd, QStringLiteral("sd"), numero, recw_sd, kArchivioScadenze, 8120, 8110, kTentativiChiave);
    if (k.isEmpty()) return EsitoScadenzaManuale::ErroreArchivio;
    if (gruppo.Conferma() != 0) {
        Errore_archivi(4, kArchivioScadenze, 8120);
        return EsitoScadenzaManuale::ErroreArchivio;
    }
    if (chiave) *chiave = k;
    return EsitoScadenzaManuale::Fatto;
}

bool SaldoPrecedenteRegistrato(const QString& codice_unita, int16_t tipo)
{
    // Along the unit-and-date index: only the unit's rows are read.
    const std::string unita = S(codice_unita);
    Apri_sd2();
    if (stato_archivi != 0) return false;
    DatiScadenza r;
    bool trovato = false;
    bool letta = Leggi(arch_sd2, 5, 1, codice_unita, r) == 0;
    if (!letta) letta = LeggiSuccessivo(arch_sd2, 5, r) == 0;
    for (; letta && !trovato; letta = LeggiSuccessivo(arch_sd2, 5, r) == 0) {
        if (r.codice_unita != unita) break;
        trovato = r.tipo == tipo;
    }
    Chiudi_sd2();
    return trovato;
}

// --- Change and deletion of a due ---------------------------------------------------------

std::vector<VoceScadenza> ScadenzeVariabili(const QString& codice_nominativo)
{
    std::vector<VoceScadenza> elenco;
    for (const RigaScadenza& r : RighePersona(codice_nominativo)) {
        const DatiScadenza& d = r.dati;
        if (d.tipo >= 9) continue; // netted credits (17, 18) and beyond
        if (d.saldata != 0) continue;
        if (d.addebito != 0) elenco.push_back({r.chiave, d, Currency(d.addebito)});
        const bool con_credito = d.tipo == TipoScadenza_Manuale || d.tipo == TipoScadenza_SaldoPrecedenteProprietario ||
                                 d.tipo == TipoScadenza_SaldoPrecedenteInquilino;
        if (d.accredito != 0 && con_credito) elenco.push_back({r.chiave, d, -Currency(d.accredito)});
    }
    return elenco;
}

namespace incassi_interni {

// The row `chiave` of arch_sd, read under the archive's write lock, as a
// change or a deletion finds it: gone, settled, or not the row listed.
EsitoVariazione ScadenzaComeElencata(const QString& chiave, const DatiScadenza* listata, DatiScadenza& riga)
{
    if (Leggi(arch_sd, 0, 1, chiave, riga) != 0) return EsitoVariazione::NonTrovata;
    if (riga.saldata != 0) return EsitoVariazione::Saldata;
    if (listata && !StessoRecord(*listata, riga)) return EsitoVariazione::Cambiata;
    return EsitoVariazione::Fatto;
}

} // namespace incassi_interni

EsitoVariazione VariaScadenza(const QString& chiave, const QString& data_scadenza, const QString& descrizione,
                              Currency importo, const DatiScadenza* listata)
{
    // Read again right before the rewrite, under the archive's write lock:
    // a row deleted meanwhile leaves nothing to do, and the fields not
    // changed here keep their values (a receipt registered meanwhile at
    // another workstation keeps the row settled).
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoSd) || archivi.Prendi(gruppo, 8120) != 0) return EsitoVariazione::ErroreArchivio;
    // A due settled meanwhile keeps the amount it was settled for; another
    // due under the key the list showed is not changed in its place.
    if (const EsitoVariazione e = incassi_interni::ScadenzaComeElencata(chiave, listata, rec_sd);
        e != EsitoVariazione::Fatto)
        return e;
    Copia_record_sd();
    recw_sd.data_scadenza = S(data_scadenza);
    recw_sd.descrizione = S(descrizione);
    recw_sd.addebito = importo > Currency() ? importo.toDouble() : 0.0;
    recw_sd.accredito = importo < Currency() ? importo.abs().toDouble() : 0.0;
    Scrivi(arch_sd, chiave, recw_sd, 2);
    if (stato_archivi == 0) gruppo.Conferma();
    Errore_archivi(4, kArchivioScadenze, 8120);
    return stato_archivi == 0 ? EsitoVariazione::Fatto : EsitoVariazione::ErroreArchivio;
}

EsitoVariazione EliminaScadenza(const QString& chiave, const DatiScadenza* listata)
{
    // Read again under the archive's write lock: a due settled meanwhile at
    // another workstation is not deleted from under the receipt that
    // settled it.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoSd) || archivi.Prendi(gruppo, 8121) != 0) return EsitoVariazione::ErroreArchivio;
    DatiScadenza riga;
    if (const EsitoVariazione e = incassi_interni::ScadenzaComeElencata(chiave, listata, riga);
        e != EsitoVariazione::Fatto)
        return e;
    Cancella(arch_sd, chiave);
    if (stato_archivi == 0) gruppo.Conferma();
    // A deletion that failed is said, not passed over as done.
    Errore_archivi(6, kArchivioScadenze, 8121);
    return stato_archivi == 0 ? EsitoVariazione::Fatto : EsitoVariazione::ErroreArchivio;
}

// --- Late-payment interest --------------------------------------------------------------

int GiorniMora(const QString& data_scadenza, const QString& fino_a)
{
    const QDate da = QDate::fromString(data_scadenza, QStringLiteral("yyyyMMdd"));
    const QDate a = QDate::fromString(fino_a, QStringLiteral("yyyyMMdd"));
    if (!da.isValid() || !a.isValid()) return 0;
    return static_cast<int>(da.daysTo(a));
}

double InteressiMora(double importo, double tasso, int giorni)
{
    return giorni * (tasso / 360.0 * importo / 100.0);
}

Currency ArrotondaInteressi(double interessi, bool euro)
{
    const Currency c(interessi);
    return euro ? c.floor(2) : c.floor(0);
}

EsitoInteressi RegistraInteressi(const QString& chiave, const QString& fino_a, Currency interessi,
                                 const QString& voce, const QString& descrizione_contabile,
                                 const QString& descrizione_scadenza, QString* chiave_scadenza,
                                 QString* chiave_movimento, const QString& nome_nominativo)
{
    DatiScadenza due;
    Apri_sd2();
    if (stato_archivi != 0) return EsitoInteressi::ErroreArchivio;
    const bool letta = Leggi(arch_sd2, 0, 1, chiave, due) == 0;
    Chiudi_sd2();
    if (!letta) return EsitoInteressi::NonTrovata;
    if (S(fino_a) < due.data) return EsitoInteressi::DataPrecedente;
    // The interest is charged to the due's person: a due kept under no
    // person would give a charge of nobody's (the user told).
    if (SenzaNominativo(due.codice_nominativo)) return EsitoInteressi::ErroreArchivio;
    // A rate of 0 gives an interest of 0, which is registered all the same; a
    // negative interest would be a credit booked as a charge.
    if (interessi < Currency()) return EsitoInteressi::ImportoNegativo;
    // The person read once, under the hold (before it only when the window
    // gave no name, for the words to name him); one gone is said when this
    // ends, after the archives are let go.
    IntestatariRegistrazione intestatari(8120);
    intestatari.Nominativo(Q(due.codice_nominativo), nome_nominativo);
    if (!intestatari.Nomina()) return EsitoInteressi::ErroreArchivio;

    // The two archives, in one group.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoSd) || !archivi.Apri(kGruppoMc) || archivi.Prendi(gruppo, 8120) != 0)
        return EsitoInteressi::ErroreArchivio;
    // The due as it stands now: one deleted meanwhile at another
    // workstation gets no interest (and costs no number).
    if (Leggi(arch_sd, 0, 1, chiave, due) != 0) return EsitoInteressi::NonTrovata;
    if (S(fino_a) < due.data) return EsitoInteressi::DataPrecedente;
    intestatari.Nominativo(Q(due.codice_nominativo));
    if (!intestatari.Presenti()) return EsitoInteressi::ErroreArchivio; // nothing written

    // Then the numbers, only now that nothing named is gone: a refusal
    // above costs none. Each counter's lock is held only while they are
    // taken; the group, holding its archives already, waits for none
    // meanwhile.
    const std::vector<int32_t> n =
        PrendiNumeri(arch_pr, {{QStringLiteral("sd"), 1, 8109, 8110}, {QStringLiteral("mc"), 1, 8101, 8102}});
    if (n.size() != 2) return EsitoInteressi::ErroreArchivio;
    const int32_t n_sd = n[0], n_mc = n[1];

    DatiScadenza nuova;
    nuova.data = S(fino_a);
    nuova.codice_nominativo = due.codice_nominativo;
    nuova.nominativo_data = nuova.codice_nominativo + nuova.data;
    nuova.codice_unita = due.codice_unita;
    nuova.unita_data = nuova.codice_unita + nuova.data;
    nuova.descrizione = S(descrizione_scadenza);
    nuova.tipo = TipoScadenza_Addebito;
    nuova.soggetto = due.soggetto;
    nuova.addebito = interessi.toDouble();
    nuova.data_scadenza = nuova.data;
    nuova.interessi_mora = 1;
    recw_sd = nuova;
    const QString k_sd =
        InserisciNumerato(arch_sd, QStringLiteral("sd"), n_sd, recw_sd, kArchivioScadenze, 8120, 8110, kTentativiChiave);
    // Without its interest due the registration would point to nothing.
    if (k_sd.isEmpty()) return EsitoInteressi::ErroreArchivio;

    DatiMovimento mov;
    mov.data = S(fino_a);
    mov.voce_spesa = S(voce);
    mov.voce_data = mov.voce_spesa + mov.data;
    mov.codice_nominativo = due.codice_nominativo;
    mov.codice_unita = due.codice_unita;
    mov.descrizione = S(descrizione_contabile);
    mov.tipo = TipoMovimento_SpesaIndividuale;
    mov.soggetto = due.soggetto;
    mov.avere = interessi.toDouble();
    mov.numero_scadenza = S(k_sd);
    recw_mc = mov;
    const QString k_mc = InserisciNumerato(arch_mc, QStringLiteral("mc"), n_mc, recw_mc, kArchivioMovimentiSpese, 8112,
                                           8102, kTentativiChiave);
    if (k_mc.isEmpty()) return EsitoInteressi::ErroreArchivio; // the interest due goes with it
    if (gruppo.Conferma() != 0) {
        Errore_archivi(4, kArchivioMovimentiSpese, 8112);
        return EsitoInteressi::ErroreArchivio;
    }
    if (chiave_scadenza) *chiave_scadenza = k_sd;
    if (chiave_movimento) *chiave_movimento = k_mc;
    return EsitoInteressi::Fatto;
}

QString TestoEsitoVariazione(EsitoVariazione esito, bool cancellazione)
{
    const QString che = cancellazione ? QStringLiteral("cancellata") : QStringLiteral("variata");
    switch (esito) {
    case EsitoVariazione::NonTrovata:
        return QStringLiteral("La scadenza non è stata ") + che +
               QStringLiteral(": nel frattempo è stata cancellata da un'altra postazione. Scegliere di nuovo il "
                              "nominativo per vedere le scadenze come sono ora.");
    case EsitoVariazione::Saldata:
        return QStringLiteral("La scadenza non è stata ") + che +
               QStringLiteral(": nel frattempo è stata incassata da un'altra postazione. Scegliere di nuovo il "
                              "nominativo per vedere le scadenze come sono ora.");
    case EsitoVariazione::Cambiata:
        return QStringLiteral("La scadenza non è stata ") + che +
               QStringLiteral(": nel frattempo è stata cambiata o sostituita da un'altra postazione e non è più "
                              "quella elencata. Nulla è stato modificato. Scegliere di nuovo il nominativo per "
                              "vedere le scadenze come sono ora.");
    case EsitoVariazione::Fatto:
    case EsitoVariazione::ErroreArchivio: break;
    }
    return {};
}

QString TestoEsitoInteressi(EsitoInteressi esito)
{
    switch (esito) {
    case EsitoInteressi::NonTrovata: return msg_incassi::ScadenzaIllegibile;
    case EsitoInteressi::DataPrecedente:
        return QStringLiteral("La data degli interessi è precedente alla data della scadenza");
    case EsitoInteressi::ImportoNegativo: return QStringLiteral("L'importo degli interessi non può essere negativo");
    case EsitoInteressi::Fatto:
    case EsitoInteressi::ErroreArchivio: break;
    }
    return {};
}

// --- Netting of a previous-period credit ------------------------------------------------

DecisioneCompensazione DecidiCompensazione(Currency credito, std::optional<Currency> prima,
                                           std::optional<Currency> seconda)
{
    DecisioneCompensazione d;
    if (!prima) {
        d.caso = CasoCompensazione::A;
        return d;
    }
    const Currency p1 = *prima;
    if (credito < p1) {
        d.caso = CasoCompensazione::B;
        d.nuova_prima = p1 - credito;
        return d;
    }
    if (credito == p1) {
        d.caso = CasoCompensazione::C;
        return d;
    }
    if (!seconda) {
        d.caso = CasoCompensazione::D;
        return d;
    }
    const Currency resto = (p1 - credito).abs();
    const Currency nuova = *seconda - resto;
    if (nuova > Currency()) {
        d.caso = CasoCompensazione::E;
        d.nuova_seconda = nuova;
    } else if (nuova.isZero()) {
        d.caso = CasoCompensazione::F;
    } else {
        d.caso = CasoCompensazione::G;
    }
    return d;
}

namespace {

struct RataCompensabile {
    QString chiave;
    DatiScadenza dati;
    bool cancellata = false;
};

// The person's name, read on "pp" (open for the whole run); empty when the
// person is no longer registered.
QString NomeCondomino(const std::string& codice)
{
    DatiNominativo p;
    return Leggi(arch_pp, 0, 1, Q(codice), p) == 0 ? Q(p.nominativo) : QString();
}

} // namespace

std::vector<QString> CompensaCreditiPrecedenti(const QString& prima, const QString& seconda,
                                               const QString& descrizione,
                                               const AvanzamentoCompensazione& avanzamento)
{
    std::vector<QString> log;
    const std::string d1 = S(prima);
    const std::string d2 = S(seconda);

    // One pass in date order: the credits and the instalments of the two
    // dates.
    // The credits are kept with their rows: only their own netting changes
    // them during the run. Room is made at once, so that the lists never
    // move the rows read so far.
    std::vector<RigaScadenza> crediti;
    crediti.reserve(1024);
    std::vector<RataCompensabile> rate;
    rate.reserve(4096);
    // The whole run is written at once: every credit netted, or, when a write
    // fails, none (the first failure ends the run). The ledger is read under
    // its archive's write lock: an instalment received meanwhile at another
    // workstation is never rewritten from an older copy.
    GruppoScritture gruppo;
    Apri_sd();
    if (stato_archivi != 0) return log;
    if (gruppo.Prendi({{arch_sd, kArchivioScadenze}}, 5112) != 0) {
        Chiudi_sd();
        return log;
    }
    Inizio(arch_sd, 1);
    DatiScadenza r;
    QString k;
    while (LeggiSuccessivo(arch_sd, 1, r, &k) == 0) {
        if ((r.tipo == TipoScadenza_SaldoPrecedenteProprietario || r.tipo == TipoScadenza_SaldoPrecedenteInquilino) &&
            r.accredito > 0) {
            if (crediti.size() < 10000) crediti.push_back({k, r});
        } else if (r.tipo == TipoScadenza_RataPreventivo && r.addebito > 0 &&
                   (r.data == d1 || (!d2.empty() && r.data == d2))) {
            rate.push_back({k, r, false});
        }
    }
    Chiudi_sd();

    if (crediti.empty()) {
        log.push_back(QStringLiteral("Non risulta nessun saldo a credito della precedente gestione"));
        return log;
    }

    // The instalments by person, unit, payer and date, in date order.
    using ChiaveRata = std::tuple<std::string, std::string, int16_t, std::string>;
    std::map<ChiaveRata, std::vector<size_t>> rate_per_persona;
    for (size_t i = 0; i < rate.size(); ++i) {
        const DatiScadenza& d = rate[i].dati;
        rate_per_persona[{d.codice_nominativo, d.codice_unita, d.soggetto, d.data}].push_back(i);
    }
    auto trova = [&](const DatiScadenza& c, const std::string& data, const RataCompensabile* esclusa) {
        const auto it = rate_per_persona.find({c.codice_nominativo, c.codice_unita, c.soggetto, data});
        if (it == rate_per_persona.end()) return static_cast<RataCompensabile*>(nullptr);
        for (size_t i : it->second) {
            RataCompensabile& rata = rate[i];
            if (!rata.cancellata && &rata != esclusa && rata.dati.addebito > 0) return &rata;
        }
        return static_cast<RataCompensabile*>(nullptr);
    };

    Apri_sd();
    if (stato_archivi != 0) return log;
    Apri_pp();
    bool fallita = false;
    size_t fatti = 0;
    if (avanzamento) avanzamento(0, crediti.size());
    for (const RigaScadenza& riga_credito : crediti) {
        if (avanzamento && fatti > 0) avanzamento(fatti, crediti.size());
        ++fatti;
        const QString& chiave = riga_credito.chiave;
        const DatiScadenza& credito = riga_credito.dati;
        const QString nome = NomeCondomino(credito.codice_nominativo);
        RataCompensabile* p1 = trova(credito, d1, nullptr);
        RataCompensabile* p2 = d2.empty() ? nullptr : trova(credito, d2, p1);
        const DecisioneCompensazione dec = DecidiCompensazione(
            Currency(credito.accredito), p1 ? std::optional<Currency>(Currency(p1->dati.addebito)) : std::nullopt,
            p2 ? std::optional<Currency>(Currency(p2->dati.addebito)) : std::nullopt);

        // An instalment already paid, in full or in part, is reduced or
        // deleted all the same; the payments made on it stay as they are.
        switch (dec.caso) {
        case CasoCompensazione::A:
            log.push_back(QStringLiteral("Non è stata trovata la rata del bilancio preventivo del condomino: ") + nome +
                          QStringLiteral("."));
            continue;
        case CasoCompensazione::D:
            log.push_back(QStringLiteral("La rata del bilancio preventivo del condomino: ") + nome +
                          QStringLiteral(" risulta inferiore al credito prec. gestione e non verrà aggiornata (non "
                                         "esiste seconda rata preventivo)"));
            log.push_back(QStringLiteral("  "));
            continue;
        case CasoCompensazione::G:
            log.push_back(QStringLiteral("Il credito precedente del condomino: ") + nome +
                          QStringLiteral(" risulta maggiore della prima rata più la seconda rata del preventivo: "
                                         "l'operazione deve essere fatta manualmente."));
            log.push_back(QStringLiteral("  "));
            continue;
        default: break;
        }

        std::vector<QString> righe;
        bool ok = true;
        auto riscrivi = [&](RataCompensabile* rata, Currency importo, int16_t pos) {
            DatiScadenza nuova = rata->dati;
            nuova.addebito = importo.toDouble();
            nuova.descrizione = S(descrizione);
            Scrivi(arch_sd, rata->chiave, nuova, 2);
            Errore_archivi(4, kArchivioScadenze, pos);
            if (stato_archivi != 0) return false;
            rata->dati = nuova;
            return true;
        };
        auto cancella = [&](RataCompensabile* rata, int16_t pos) {
            Cancella(arch_sd, rata->chiave);
            Errore_archivi(6, kArchivioScadenze, pos);
            if (stato_archivi != 0) return false;
            rata->cancellata = true;
            return true;
        };
        const QString prima_t = QStringLiteral("La prima rata del bilancio preventivo del condomino: ") + nome;
        const QString seconda_t = QStringLiteral("La seconda rata del bilancio preventivo del condomino: ") + nome;
        switch (dec.caso) {
        case CasoCompensazione::B:
            ok = riscrivi(p1, dec.nuova_prima, 1111);
            if (ok) righe.push_back(prima_t + QStringLiteral(" è stata aggiornata detraendo il credito precedente."));
            break;
        case CasoCompensazione::C:
            ok = cancella(p1, 5191);
            if (ok) righe.push_back(prima_t + QStringLiteral(" è uguale al credito precedente: la rata è stata annullata."));
            break;
        case CasoCompensazione::E: {
            const QString perche = QStringLiteral(" (il credito precedente è maggiore della prima rata ed inferiore alla "
                                                  "prima più la seconda rata).");
            ok = cancella(p1, 5191);
            if (ok) righe.push_back(prima_t + QStringLiteral(" è stata annullata") + perche);
            ok = ok && riscrivi(p2, dec.nuova_seconda, 5511);
            if (ok) righe.push_back(seconda_t + QStringLiteral(" è stata aggiornata") + perche);
            break;
        }
        case CasoCompensazione::F: {
            const QString perche =
                QStringLiteral(" è stata annullata (il credito precedente è uguale alla prima più la seconda rata).");
            ok = cancella(p1, 5191);
            if (ok) righe.push_back(prima_t + perche);
            ok = ok && cancella(p2, 5195);
            if (ok) righe.push_back(seconda_t + perche);
            break;
        }
        default: break;
        }
        if (ok) {
            // The credit netted: its kind raised by 10 (a rewrite of a row
            // that has gone meanwhile fails and ends the run).
            DatiScadenza c2 = credito;
            const bool caso_b = dec.caso == CasoCompensazione::B;
            c2.tipo = int16_t(c2.tipo + TipoScadenza_Compensata);
            Scrivi(arch_sd, chiave, c2, 2);
            Errore_archivi(4, kArchivioScadenze, caso_b ? 1112 : 5112);
            ok = stato_archivi == 0;
        }
        if (!ok) {
            fallita = true;
            break;
        }
        for (const QString& l : righe) log.push_back(l);
        log.push_back(QStringLiteral("  "));
    }
    if (fallita) {
        gruppo.Annulla();
    } else if (gruppo.Conferma() != 0) {
        Errore_archivi(4, kArchivioScadenze, 5112);
        fallita = true;
    }
    Chiudi_pp();
    Chiudi_sd();
    if (avanzamento) avanzamento(crediti.size(), crediti.size());
    if (fallita) {
        // Nothing of the run stays: the log says so instead of the changes.
        log.clear();
        log.push_back(QStringLiteral("Errore nella registrazione: nessun credito è stato inserito nelle rate del "
                                     "bilancio preventivo"));
    }
    return log;
}

} // namespace zp
