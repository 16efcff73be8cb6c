/*
 * Decides whether the data of an expense item may be registered, turns it into a record, and
 * writes or deletes that record. ControllaVoce and ComponiVoce work on the form alone, apart from
 * the table's type, which ControllaVoce asks of the function it is given. ScriviVoceSpesa and
 * CancellaVoceSpesa take their archives first and look the item up again before changing it,
 * because what the window read may be out of date. Results pass through the shared stato_archivi,
 * so the order of the calls around it matters.
 */
#include "budget/VociSpesa.h"

#include "storage/Archivi.h"
#include "storage/ArchiviGruppo.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiTabella.h"

#include <QtGlobal>

namespace zp {

int16_t TipoVoceDa(bool individuale, bool accredito)
{
    return static_cast<int16_t>((individuale ? 1 : 0) + (accredito ? 2 : 0));
}

EsitoControlloVoce ControllaVoce(const ModuloVoce& m, const TipoTabellaDa& tipo_tabella, bool con_descrizione)
{
    EsitoControlloVoce e;
    if (con_descrizione && m.descrizione.isEmpty()) {
        e.controllo = 1;
        return e;
    }
    const bool tabella_scelta = !m.testo_tabella.isEmpty();
    // Run only when the tests before it leave the matter open. An empty key, a missing lookup
    // function or a type that cannot be read counts as not a meter table, so an individual item
    // with such a table fails check 3.
    auto contatori = [&] {
        if (m.codice_tabella.isEmpty() || !tipo_tabella) return false;
        const auto tipo = tipo_tabella(m.codice_tabella);
        return tipo && *tipo == TipoTabella_Contatori;
    };
    if (!m.individuale && tabella_scelta && contatori()) {
        e.controllo = 2;
        e.messaggio = QStringLiteral("La spesa deve essere individuale per la tabella contatore selezionata");
        return e;
    }
    if (m.individuale && tabella_scelta && !contatori()) {
        e.controllo = 3;
        e.messaggio = QStringLiteral(
            "Una spesa individuale non può avere una tabella associata (ad eccezione di una tabella contatore)");
        e.svuota_tabella = true;
        return e;
    }
    // Compared as whole hundredths, since a sum of doubles may miss 100 by a trifle: 33.33 and
    // 66.67 become 3333 and 6667, which make exactly 10000.
    const qint64 p = qRound64(m.percentuale_proprietario * 100.0);
    const qint64 q = qRound64(m.percentuale_inquilino * 100.0);
    // One full share is enough here: 100 and 50 pass this check and are stopped by check 7, where
    // the sum is 15000.
    if (m.individuale && p != 10000 && q != 10000) {
        e.controllo = 4;
        e.messaggio = QStringLiteral("Una spesa individuale deve essere solo per il proprietario o solo per l'inquilino");
        return e;
    }
    if (m.categoria.isEmpty()) {
        e.controllo = 5;
        e.messaggio = QStringLiteral("Non è stata inserita la categoria");
        e.titolo = QStringLiteral("Errore");
        e.fuoco = CampoVoce::Categoria;
        return e;
    }
    if (!m.individuale && !tabella_scelta) {
        e.controllo = 6;
        e.messaggio = QStringLiteral("Non è stata inserita la tabella");
        e.titolo = QStringLiteral("Errore");
        e.fuoco = CampoVoce::Tabella;
        return e;
    }
    if (p + q != 10000) {
        e.controllo = 7;
        e.messaggio = QStringLiteral("La ripartizione fra proprietario ed inquilino è errata");
        e.titolo = QStringLiteral("Errore");
        return e;
    }
    return e;
}

DatiVoceSpesa ComponiVoce(const ModuloVoce& m, bool condominio_super)
{
    DatiVoceSpesa v;
    // The cut to 30 characters comes before the combined field is built, so both hold the same
    // description; ScriviVoceSpesa then takes its key from this cut text.
    v.descrizione = m.descrizione.left(30).toStdString();
    v.categoria = m.categoria.toStdString();
    v.categoria_descrizione = CategoriaDescrizioneVoce(v.categoria, v.descrizione);
    v.supercondominio = (condominio_super && m.supercondominio) ? 1 : 0;
    // The key "007" becomes 7, and an empty key becomes 0.
    v.numero_tabella = static_cast<int16_t>(m.codice_tabella.toInt());
    v.tipo_voce = TipoVoceDa(m.individuale, m.accredito);
    v.percentuale_proprietario = m.percentuale_proprietario;
    v.percentuale_inquilino = m.percentuale_inquilino;
    v.criterio_subentro = m.secondo_data ? 1.0 : 0.0;
    return v;
}

// The table's name is left out for an individual credit, so in the list by table such items share
// one text and stand as one group.
QString TestoTabellaVoce(int16_t tipo_voce, const QString& descrizione_tabella)
{
    switch (tipo_voce) {
    case TipoVoce_SpesaIndividuale:
        return QStringLiteral("(Spesa individuale) ") + descrizione_tabella;
    case TipoVoce_AccreditoDaRipartire:
        return QStringLiteral("(Accredito) ") + descrizione_tabella;
    case TipoVoce_AccreditoIndividuale:
        return QStringLiteral("(Accredito individuale)");
    default:
        return descrizione_tabella;
    }
}

std::optional<int16_t> LeggiTipoTabella(const QString& codice)
{
    Apri_tab();
    DatiTabella t;
    const bool ok = Leggi(arch_tab, 0, 1, codice, t) == 0;
    Chiudi_tab();
    if (!ok) return std::nullopt;
    return t.tipo;
}

EsitoCancellazioneVoce CancellaVoceSpesa(const QString& descrizione, const DatiVoceSpesa* mostrata)
{
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoMc) || !archivi.Apri({Apri_spe, Chiudi_spe, &arch_spe, kArchivioSpese}) ||
        archivi.Prendi(gruppo, 787) != 0)
        return EsitoCancellazioneVoce::Errore;
    DatiMovimento mov;
    if (Leggi(arch_mc, 2, 1, descrizione, mov) == 0) return EsitoCancellazioneVoce::Usata;
    if (mostrata) {
        DatiVoceSpesa ora;
        // An item that is no longer found counts as changed, like one whose fields differ.
        if (Leggi(arch_spe, 0, 1, descrizione, ora) != 0 || !StessoRecord(ora, *mostrata))
            return EsitoCancellazioneVoce::Cambiata;
    }
    Cancella(arch_spe, descrizione);
    // Conferma runs only after a successful deletion, and the status is read again after it, so a
    // failure it leaves there is also reported and returned as Errore.
    if (stato_archivi == 0) gruppo.Conferma();
    Errore_archivi(6, kArchivioSpese, 787);
    return stato_archivi == 0 ? EsitoCancellazioneVoce::Cancellata : EsitoCancellazioneVoce::Errore;
}

EsitoScritturaVoce ScriviVoceSpesa(DatiVoceSpesa v, const QString& codice_tabella, bool nuova,
                                   const DatiVoceSpesa* mostrata)
{
    const int16_t posizione = nuova ? 789 : 787;
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri({Apri_spe, Chiudi_spe, &arch_spe, kArchivioSpese}) ||
        !archivi.Apri({Apri_tab, Chiudi_tab, &arch_tab, kArchivioTabella}) || archivi.Prendi(gruppo, posizione) != 0)
        return EsitoScritturaVoce::Errore;
    const QString chiave = QString::fromStdString(v.descrizione);
    DatiVoceSpesa letta;
    const int16_t trovata = Leggi(arch_spe, 0, 1, chiave, letta);
    // 0 means an item was found and 1 that none has this description; other results are failures.
    // A new item needs 1 and a change needs 0, which also ensures that letta is filled before it
    // is compared with what the window showed.
    if (trovata != 0 && trovata != 1) {
        Errore_archivi(5, kArchivioSpese, posizione);
        return EsitoScritturaVoce::Errore;
    }
    if (nuova && trovata == 0) return EsitoScritturaVoce::Esistente;
    if (!nuova && trovata == 1) return EsitoScritturaVoce::Mancante;
    // What the window showed is not what is stored now: its fields would
    // overwrite a change it never showed.
    if (!nuova && mostrata && !StessoRecord(letta, *mostrata)) return EsitoScritturaVoce::Cambiata;
    if (!codice_tabella.isEmpty()) {
        DatiTabella t;
        const int16_t tabella = Leggi(arch_tab, 0, 1, codice_tabella, t);
        if (tabella == 1) return EsitoScritturaVoce::SenzaTabella;
        if (tabella != 0) {
            Errore_archivi(5, kArchivioTabella, posizione);
            return EsitoScritturaVoce::Errore;
        }
    }
    // A change rewrites the whole record, so what the caller's v does not carry is taken from the
    // one just read, or it would be lost.
    if (!nuova) {
        // Fields no window shows nor sets.
        v.riserva10 = letta.riserva10;
        v.riserva11 = letta.riserva11;
        v.riserva12 = letta.riserva12;
    }
    if (Scrivi(arch_spe, chiave, v, nuova ? 1 : 2) == 0) gruppo.Conferma();
    Errore_archivi(4, kArchivioSpese, posizione);
    return stato_archivi == 0 ? EsitoScritturaVoce::Scritta : EsitoScritturaVoce::Errore;
}

// Scritta and Errore give an empty text, the second because the failure has already been reported.
// They are listed without a default label, so the compiler can warn when a new result is left out
// here.
AvvisoVoce AvvisoScritturaVoce(EsitoScritturaVoce esito)
{
    switch (esito) {
    case EsitoScritturaVoce::Esistente: return {QStringLiteral("Spesa già registrata"), QString()};
    case EsitoScritturaVoce::Mancante:
        return {QStringLiteral("La voce di spesa non è stata variata: nel frattempo è stata cancellata da un'altra "
                               "postazione"),
                QString()};
    case EsitoScritturaVoce::SenzaTabella:
        return {QStringLiteral("La voce di spesa non è stata registrata: nel frattempo la tabella scelta è stata "
                               "cancellata da un'altra postazione"),
                QStringLiteral("Errore")};
    case EsitoScritturaVoce::Cambiata:
        return {QStringLiteral("La voce di spesa non è stata variata: nel frattempo è stata cambiata da un'altra "
                               "postazione. Sceglierla di nuovo per vederla come è registrata ora."),
                QString()};
    case EsitoScritturaVoce::Scritta:
    case EsitoScritturaVoce::Errore: break;
    }
    return {};
}

} // namespace zp
