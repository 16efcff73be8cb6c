/*
 * Holds the user help as fixed Italian text and joins it into a single string on request. The text
 * lives in one table of lines, kept in reading order; the method walks it once, decoding the UTF-8
 * literals into a QString and closing the lines as it goes. Nothing is read from disk and no
 * shared state changes, so repeated calls give equal text.
 */
#include "cu/GuidaCU.h"

namespace zp {

// Builds a fresh string at each call and keeps no copy of it. The text names the window's commands
// by their captions, such as Inserisci, Varia dati, Elimina riga, Carica dati, Apri, Salva and
// Sfoglia, so a caption changed in the window has to be changed here too.
QString TestoGuidaCU()
{
    // One entry is one line of the help. The breaks are made by hand: a sentence may run over
    // several entries, so a longer wording means moving words between them. An empty entry gives a
    // blank line, because the loop still adds its line end. The commas matter: C++ joins adjacent
    // literals, so a comma left out merges two lines without any error.
    static const char* const righe[] = {
        "NOTE IMPORTANTI PER IL CARICAMENTO DATI DALLE REGISTRAZIONI DELLE RITENUTE D'ACCONTO DEL 2014 GIA'",
        "EFFETTUATE CON LA PRECEDENTE PROCEDURA:",
        "Il programma carica i dati dalle registrazioni effettuate con la precedente procedura (voce di menù ",
        "'(precedente) Registrazione' e NON quelle effettuate con la nuova procedura inserita. Dalla prossima ",
        "Certificazione Unica saranno caricate solo le registrazioni effettuate con la nuova procedura.",
        "Non essendo precedentemente previsto il codice 'Causale' richiesto, tutte le registrazioni vengono",
        "assegnate alla 'Causale' selezionata dalla lista delle causali. Si consiglia di selezionare il codice ",
        "causale più utilizzato.",
        "Nel caso di fornitore 'Persona fisica' devono essere integrati i dati necessari (nome, cognome, sesso, luogo",
        "e data di nascita) nella scheda del fornitore con la funzione 'Variazione fornitore'.",
        "Tutti i dati devono essere verificati ed eventualmente modificati/integrati.",
        "------------------------------------------------------------------------------------------------------------",
        "",
        "Il programma genera il file per la trasmissione telematica e la stampa della Certificazione Unica 2015 ",
        "secondo le specifiche tecniche rilasciate dall'agenzia delle entrate.",
        "Per la corretta compilazione della comunicazione l'utente deve fare riferimento alle istruzioni, circolari,",
        "comunicazioni rilasciate dall'Agenzia delle entrate (presenti e future).",
        "",
        "La procedura da seguire è la seguente:",
        "1) Compilare la scheda con i dati del contribuente",
        "2) Compilare la scheda con i dati delle certificazioni caricando i dati dalle registrazioni oppure inserendoli",
        "   manualmente",
        "3) Generare il file per la trasmissione telematica",
        "4) Stampare, eventualmente, la comunicazione",
        "",
        "I dati inseriti della certificazione possono essere salvati con il pulsante Salva. Il nome della comunicazione ",
        "salvata corrisponde al codice fiscale del contribuente. Per esempio si può compilare parzialmente, salvare i dati",
        "e poi riprenderli. Il salvataggio dei dati NON corrisponde alla generazione del file telematico.",
        "Con il pulsante Apri si può richiamare una certificazione precedentemente salvata.",
        "",
        "INSERIMENTO DATI MANUALE:",
        "Inserire i dati richiesti nei rispettivi campi, quindi premere il pulsante Inserisci.",
        "",
        "VARIAZIONE DATI INSERITI:",
        "Selezionare il rigo da variare, i dati saranno riportati nei rispettivi campi, variare i campi, quindi",
        "premere il pulsante Varia dati.",
        "",
        "CANCELLAZIONE RIGA DATI:",
        "Selezionare la riga da cancellare, quindi premere il pulsante Elimina riga.",
        "",
        "IMPORTAZIONE DATI REGISTRATI:",
        "Premere il pulsante Carica dati",
        "",
        "GENERAZIONE FILE:",
        "Per generare il file telematico selezionare il relativo pulsante. Il file viene salvato nel percorso ",
        "specificato. Il nome del file corrisponde al codice fiscale del contribuente. ",
        "Il file telematico NON corrisponde al salvataggio dei dati inseriti che deve essere effettuato con il ",
        "pulsante Salva.",
        "Il file deve essere sottoposto alla procedura di controllo tramite il software fornito dall'Agenzia ",
        "delle entrate e poi successivamente trasmesso secondo le procedure stabilite.",
        "",
        "STAMPA:",
        "Dopo aver generato il file telematico, la comunicazione può essere stampata. E' possibile stampare anche",
        "una comunicazione selezionando direttamente il file, con il pulsante Sfoglia, senza doverla prima aprire.",
        "La stampa direttamente dal file è possibile solo da un file generato da questo programma.",
        "E' possibile generare un file PDF della stampa, in tal caso deve essere selezionata l'opzione di Anteprima",
        "di stampa e successivamente di generazione del file.",
        "Per stampare solo alcune pagine: generare il file PDF e poi stampare le singole pagine direttamente dal PDF.",
        "",
        "ANNULLAMENTO CERTIFICAZIONE:",
        "In caso di annullamento deve essere inserito un solo mominativo corrispondente alla certificazione",
        "da annullare. Deve essere generato un file per ogni certificazione da annullare.",
    };
    // Accented letters, as in "menù" or "può", take two bytes in UTF-8, so a line is decoded as a
    // whole; this needs the source to be both saved and compiled as UTF-8. The last line gets its
    // line end as well: the entries "STAMPA:" and "" would add "STAMPA:", CR LF, CR LF.
    QString testo;
    for (const char* riga : righe)
        testo += QString::fromUtf8(riga) + QStringLiteral("\r\n");
    return testo;
}

} // namespace zp
