/*
 * Keeps one note per day and user in an archive, and searches those notes by text. Reading, saving
 * and searching build the same key from day and user, and the search takes the day back out of
 * each key it meets. Saving goes through the shared record recw_gg and reports its outcome in
 * stato_archivi, while reading and searching fill local records.
 */
#include "agenda/Agenda.h"

#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiNotaAgenda.h"

namespace zp {

QString Chiave_nota_agenda(int32_t giorno, const QString& utente)
{
    return QString::fromStdString(DatiNotaAgenda::chiave(giorno, utente.toStdString()));
}

int32_t Giorno_chiave_agenda(const QString& chiave)
{
    // A key shorter than eight characters comes back whole from left(), so the size test rejects
    // it.
    const QString cifre = chiave.left(8);
    if (cifre.size() != 8)
        return 0;
    // toInt() alone would also accept a sign or leading blanks, as in "+0042005"; only plain
    // digits may pass.
    for (const QChar c : cifre)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    const int32_t giorno = cifre.toInt();
    return giorno >= kPrimoGiornoAgenda && giorno <= kUltimoGiornoAgenda ? giorno : 0;
}

NotaAgenda Leggi_nota_agenda(int32_t handle, int32_t giorno, const QString& utente)
{
    NotaAgenda nota;
    DatiNotaAgenda letta;
    if (Leggi(handle, 0, 1, Chiave_nota_agenda(giorno, utente), letta) == 0) {
        nota.presente = true;
        nota.testo = QString::fromStdString(letta.testo);
        nota.testo_rtf = QString::fromStdString(letta.testo_rtf);
    }
    return nota;
}

int16_t Salva_nota_agenda(int32_t handle, int32_t giorno, const QString& utente, const QString& testo,
                          const QString& testo_rtf)
{
    const QString chiave = Chiave_nota_agenda(giorno, utente);
    if (testo.isEmpty()) {
        // An emptied note leaves no record behind.
        if (Cancella(handle, chiave) == 1)
            stato_archivi = 0;
        Errore_archivi(6, kArchivioAgenda, 1290);
        return stato_archivi;
    }
    recw_gg.testo = testo.toStdString();
    recw_gg.testo_rtf = testo_rtf.toStdString();
    Scrivi(handle, chiave, recw_gg, 0);
    Errore_archivi(4, kArchivioAgenda, 1289);
    return stato_archivi;
}

EsitoRicercaAgenda Cerca_nota_agenda(int32_t handle, int32_t giorno, const QString& utente, const QString& cercato,
                                     bool avanti)
{
    EsitoRicercaAgenda esito;
    if (cercato.isEmpty())
        return esito;
    // The exact read places the scan at the day's key, found or not.
    DatiNotaAgenda nota;
    Leggi(handle, 0, 1, Chiave_nota_agenda(giorno, utente), nota);
    // The user part is compared on at most 22 characters, the same length cut from each key below.
    const QString proprio = utente.left(22);
    for (;;) {
        QString chiave;
        const int16_t stato = Leggi(handle, 0, avanti ? 2 : 4, QString(), nota, &chiave);
        if (stato == 1) {
            esito.stato = EsitoRicercaAgenda::Stato::Fine;
            return esito;
        }
        if (stato != 0) {
            Errore_archivi(5, kArchivioAgenda, 1292);
            esito.stato = EsitoRicercaAgenda::Stato::Errore;
            return esito;
        }
        // The scan crosses the notes of all users, so each key's owner is tested before its text.
        if (chiave.mid(8, 22) != proprio)
            continue;
        const int32_t giorno_nota = Giorno_chiave_agenda(chiave);
        if (giorno_nota == 0)
            continue;
        const QString testo = QString::fromStdString(nota.testo);
        const qsizetype dove = testo.indexOf(cercato, 0, Qt::CaseInsensitive);
        if (dove < 0)
            continue;
        esito.stato = EsitoRicercaAgenda::Stato::Trovato;
        esito.giorno = giorno_nota;
        esito.posizione = static_cast<int>(dove);
        esito.testo_rtf = QString::fromStdString(nota.testo_rtf);
        return esito;
    }
}

} // namespace zp
