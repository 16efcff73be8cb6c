#include "units/Successione.h"

#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/ErroreArchivi.h"
#include "storage/ArchiviGruppo.h"
#include "storage/CodiceIntestatario.h"
#include "storage/GruppoScritture.h"
#include "storage/Formato.h"
#include "storage/QRB1.h"
#include "units/Unita.h"

#include <set>

namespace zp {

namespace {

QString Testo_successione(const std::string& testo)
{
    return QString::fromStdString(testo);
}

// The keys of the instalments that a payment row names. Works on arch_sd,
// which the caller keeps open.
std::set<QString> Rate_pagate_successione()
{
    std::set<QString> pagate;
    Inizio(arch_sd, 0);
    DatiScadenza riga;
    while (LeggiSuccessivo(arch_sd, 0, riga) == 0)
        if (riga.tipo == TipoScadenza_Pagamento && riga.accredito != 0.0 && !riga.numero_rata_pagata.empty())
            pagate.insert(Testo_successione(riga.numero_rata_pagata));
    return pagate;
}

// The person's key of the side of the unit.
const std::string& Titolare_successione(const DatiUnita& unita, LatoSubentro lato)
{
    return lato == LatoSubentro::Proprietario ? unita.codice_proprietario : unita.codice_inquilino;
}

// Sets the three marks of the side of the unit.
void Marca_successione(DatiUnita& unita, LatoSubentro lato, int16_t registrato, const std::string& data,
                       const std::string& codice_nuovo)
{
    if (lato == LatoSubentro::Proprietario) {
        unita.subentro_proprietario = registrato;
        unita.data_subentro_proprietario = data;
        unita.codice_nuovo_proprietario = codice_nuovo;
    } else {
        unita.subentro_inquilino = registrato;
        unita.data_subentro_inquilino = data;
        unita.codice_nuovo_inquilino = codice_nuovo;
    }
}

} // namespace

QString Riga_unita_subentro(const DatiUnita& unita)
{
    return Riga_unita(unita);
}

std::vector<VoceSubentro> Unita_subentro(const QString& codice_edificio, int unita)
{
    std::vector<VoceSubentro> voci;
    Apri_edi();
    if (stato_archivi != 0)
        return voci;
    for (int u = 1; u <= unita; ++u) {
        const QString chiave = Chiave_unita(codice_edificio, u);
        DatiUnita letta;
        if (Leggi(arch_edi, 0, 1, chiave, letta) == 0)
            voci.push_back({chiave, Riga_unita_subentro(letta)});
    }
    Chiudi_edi();
    return voci;
}

std::vector<VoceSubentro> Persone_subentro()
{
    std::vector<VoceSubentro> voci;
    Apri_pp();
    if (stato_archivi != 0)
        return voci;
    Inizio(arch_pp, 1);
    DatiNominativo letto;
    QString chiave;
    while (LeggiSuccessivo(arch_pp, 1, letto, &chiave) == 0)
        voci.push_back({chiave, Testo_successione(letto.nominativo)});
    Chiudi_pp();
    return voci;
}

std::optional<MarcheSubentro> Leggi_subentro(const QString& chiave_unita, LatoSubentro lato)
{
    Apri_edi();
    if (stato_archivi != 0)
        return std::nullopt;
    std::optional<MarcheSubentro> marche;
    DatiUnita letta;
    if (!chiave_unita.isEmpty() && Leggi(arch_edi, 0, 1, chiave_unita, letta) == 0) {
        if (lato == LatoSubentro::Proprietario)
            marche = MarcheSubentro{letta.subentro_proprietario == 1,
                                    Testo_successione(letta.data_subentro_proprietario),
                                    Testo_successione(letta.codice_nuovo_proprietario), {}};
        else
            marche = MarcheSubentro{letta.subentro_inquilino == 1, Testo_successione(letta.data_subentro_inquilino),
                                    Testo_successione(letta.codice_nuovo_inquilino), {}};
        marche->codice_attuale = Testo_successione(Titolare_successione(letta, lato));
    }
    Chiudi_edi();
    return marche;
}

std::optional<QString> Registra_subentro(const QString& chiave_unita, const QString& codice_nuovo,
                                         const QString& data, LatoSubentro lato, const QString& nome_nuovo)
{
    // The successor read once, under the hold of the units, which his
    // deletion takes too (before it only when the window gave no name, for
    // the words to name him): a unit never names a person deleted meanwhile
    // at another workstation (said when this ends, once the hold is let go).
    IntestatariRegistrazione intestatari(789);
    intestatari.Nominativo(codice_nuovo, nome_nuovo);
    if (!intestatari.Nomina())
        return std::nullopt;
    // The unit is read under its archive's write lock: what another
    // workstation writes into it meanwhile is not overwritten.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoEdi) || archivi.Prendi(gruppo, 788) != 0)
        return std::nullopt;
    if (!intestatari.Presenti())
        return std::nullopt;
    std::optional<QString> precedente;
    Leggi(arch_edi, 0, 1, chiave_unita, rec_edi);
    Errore_archivi(5, kArchivioEdificio, 789);
    // A tenant's change needs a tenant to succeed; an owner is always there.
    const bool senza_titolare = lato == LatoSubentro::Inquilino && Titolare_successione(rec_edi, lato).empty();
    if (stato_archivi == 0 && !senza_titolare) {
        precedente = Testo_successione(Titolare_successione(rec_edi, lato));
        Marca_successione(rec_edi, lato, 1, data.toStdString(), codice_nuovo.toStdString());
        Copia_record_edi();
        Scrivi(arch_edi, chiave_unita, recw_edi, 2);
        if (stato_archivi == 0)
            gruppo.Conferma();
        Errore_archivi(4, kArchivioEdificio, 788);
        if (stato_archivi != 0)
            precedente.reset();
    }
    return precedente;
}

bool Cancella_subentro(const QString& chiave_unita, LatoSubentro lato)
{
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoEdi) || archivi.Prendi(gruppo, 788) != 0)
        return false;
    bool cancellato = false;
    Leggi(arch_edi, 0, 1, chiave_unita, rec_edi);
    Errore_archivi(5, kArchivioEdificio, 789);
    if (stato_archivi == 0) {
        Marca_successione(rec_edi, lato, 0, {}, {});
        Copia_record_edi();
        Scrivi(arch_edi, chiave_unita, recw_edi, 2);
        if (stato_archivi == 0)
            gruppo.Conferma();
        Errore_archivi(4, kArchivioEdificio, 788);
        cancellato = stato_archivi == 0;
    }
    return cancellato;
}

std::vector<RataSubentro> Rate_subentro(const QString& chiave_unita, const QString& codice_precedente,
                                        const QString& data, LatoSubentro lato)
{
    std::vector<RataSubentro> rate;
    Apri_sd();
    if (stato_archivi != 0)
        return rate;
    const std::set<QString> pagate = Rate_pagate_successione();
    const std::string unita = chiave_unita.toStdString();
    const std::string precedente = codice_precedente.toStdString();
    const int16_t soggetto = lato == LatoSubentro::Proprietario ? TipoPagante_Proprietario : TipoPagante_Inquilino;
    const std::string dal = data.toStdString();
    Inizio(arch_sd, 1);
    DatiScadenza riga;
    QString chiave;
    while (LeggiSuccessivo(arch_sd, 1, riga, &chiave) == 0) {
        if (riga.tipo != TipoScadenza_RataPreventivo || riga.saldata != 0 || riga.codice_unita != unita
            || riga.codice_nominativo != precedente || riga.soggetto != soggetto
            || riga.data < dal)
            continue;
        rate.push_back({chiave, Testo_successione(riga.data), Currency(riga.addebito), pagate.count(chiave) > 0});
    }
    Chiudi_sd();
    return rate;
}

QString Riga_rata_subentro(const RataSubentro& rata)
{
    const QString modello = gestione_euro == 1 ? QStringLiteral("####,##0.00") : QStringLiteral("###,###,###");
    return Data_con_barre(Data_ggmmaaaa(rata.data)) + ColonnaCifra(Format(rata.addebito, modello), 12)
        + QString(5, u' ') + rata.chiave;
}

QString Chiave_riga_rata(const QString& riga)
{
    return riga.right(8);
}

QStringList Trasferisci_rate(const QStringList& chiavi, const QString& codice_nuovo, LatoSubentro lato,
                             const QString& nome_nuovo)
{
    QStringList trasferite;
    // Moved to no person, they would be nobody's: listed nowhere, received
    // by nobody. Refused (the user told), nothing moved.
    if (SenzaNominativo(codice_nuovo)) return trasferite;
    // Nor to a person deleted meanwhile at another workstation: he is read
    // once, under the hold of the ledger, which his deletion takes too
    // (before it only when the window gave no name, for the words to name
    // him; said when this ends, once the hold is let go).
    IntestatariRegistrazione intestatari(1142);
    intestatari.Nominativo(codice_nuovo, nome_nuovo);
    if (!intestatari.Nomina()) return trasferite;
    // The instalments chosen move together: a failed write leaves them all
    // with the previous holder. They and their payments are read under the
    // archive's write lock: one received meanwhile at another workstation
    // stays with its payer, settled.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoSd) || archivi.Prendi(gruppo, 1149) != 0)
        return trasferite;
    if (!intestatari.Presenti()) return trasferite;
    const std::set<QString> pagate = Rate_pagate_successione();
    for (const QString& chiave : chiavi) {
        if (gruppo.Stato() != 0)
            break; // already reported; nothing of the group is left
        Leggi(arch_sd, 0, 1, chiave, rec_sd);
        Errore_archivi(5, kArchivioScadenze, 1142);
        if (stato_archivi != 0 || rec_sd.saldata != 0 || pagate.count(chiave) > 0)
            continue;
        rec_sd.codice_nominativo = codice_nuovo.toStdString();
        rec_sd.nominativo_data = rec_sd.codice_nominativo + rec_sd.data;
        rec_sd.soggetto =
            lato == LatoSubentro::Proprietario ? TipoPagante_NuovoProprietario : TipoPagante_NuovoInquilino;
        Copia_record_sd();
        Scrivi(arch_sd, chiave, recw_sd, 2);
        Errore_archivi(4, kArchivioScadenze, 1149);
        if (stato_archivi == 0)
            trasferite << chiave;
    }
    if (gruppo.Stato() != 0) {
        trasferite.clear();
    } else if (gruppo.Conferma() != 0) {
        Errore_archivi(4, kArchivioScadenze, 1149);
        trasferite.clear();
    }
    return trasferite;
}

} // namespace zp
