/*
 * Turns a failed archive operation, known from stato_archivi and the store's last failure record,
 * into a message saying what happened and what to do. Errore_archivi is the dispatcher: it stays
 * silent when the fault was already told, asks Spiegazione_errore_disco for words on a disk error,
 * and otherwise shows a four-line report of numbers and names. The Testo_ functions only build
 * text, reading the folder or the last failure, so they must run before another store call
 * replaces that record. AvvisoCartelleLasciate and Coda_rifiuto draw on one pending list of
 * left-behind folders, so that each is told once.
 */
#include "storage/ErroreArchivi.h"
#include "platform/ErroriZip.h"

#include "storage/Archivi.h"
#include "storage/FileNonLeggibili.h"
#include "storage/GestioneNota.h"
#include "storage/GestioniCartella.h"
#include "storage/GestioniIncomplete.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "platform/FileSpeciali.h"
#include "platform/TestoErrore.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxOperazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>

namespace zp {

namespace {

// Indexed by the `operazione` number given to Errore_archivi, so the order is part of the
// interface and a new name goes at the end. Entry 0 is a filler that keeps the numbers starting
// from 1: operation 4 reads "registrazione dati".
const char* const kOperazioni[] = {
    "",
    "creazione archivi",
    "apertura file",
    "chiusura file",
    "registrazione dati",
    "lettura dati",
    "cancellazione dati",
    "cancellazione archivi",
};

// Numbers 30 to 36 have no name.
const char* const kArchivi[] = {
    "",
    "piano conti",
    "ct",
    "condominio",
    "progressivi",
    "gestione",
    "tabella",
    "nominativi",
    "edificio",
    "ripartizione edifici",
    "fornitori",
    "spese",
    "preventivo",
    "straordinario",
    "scadenze",
    "conti correnti",
    "mov. conti correnti",
    "cassa contante",
    "mov. cassa",
    "fondi",
    "mov. fondi",
    "agenda",
    "parametri",
    "modulo",
    "scelta modulo",
    "tt",
    "scadenze fornitori",
    "movimenti spese",
    "ritenute acconto",
    "parametri 2",
    "", "", "", "", "", "", "",
    "modulo",
    "modulo campi",
    "modulo righe",
    "impegni",
    "interventi",
};

// N is deduced from the array passed, so the bound follows the table when entries are added and
// the same function serves both kOperazioni and kArchivi.
template <std::size_t N>
QString Nome(const char* const (&tabella)[N], int numero)
{
    // A number outside the table gives an empty name, so a wrong number from a caller leaves a
    // blank in the message instead of a read past the array.
    if (numero < 1 || numero >= static_cast<int>(N))
        return QString();
    return QString::fromUtf8(tabella[numero]);
}

// A number in decimal with a blank in place of the sign when it is not
// negative.
QString NumeroConSegno(int n)
{
    // 14 becomes " 14" and -1 stays "-1", so the digits of both start in the same column.
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// A path of the store as the user reads it.
QString Percorso(const std::string& percorso)
{
    // The store keeps paths as bytes, which decodeName turns into text with the file system's
    // encoding. On a system whose separator is "/" the native form is the same path, which is why
    // the result is also given to QFileInfo further down.
    return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(percorso)));
}

} // namespace

QString Testo_collegamenti(const QString& cartella, const QStringList& file)
{
    QStringList nomi;
    for (const QString& f : file)
        nomi << QLatin1Char('"') + f + QLatin1Char('"');
    const bool uno = file.size() == 1;
    return (uno ? QStringLiteral("Il file ") : QStringLiteral("I file ")) + nomi.join(QStringLiteral(", "))
        + QStringLiteral(" della cartella dei dati \"") + cartella
        + (uno ? QStringLiteral("\" è un collegamento simbolico") : QStringLiteral("\" sono collegamenti simbolici"))
        + QStringLiteral(" ad altri file: il programma non apre i suoi file attraverso un collegamento, per non "
                         "leggere né scrivere fuori della cartella, e le operazioni che ne hanno bisogno non sono "
                         "eseguite. Eliminare ")
        + (uno ? QStringLiteral("il collegamento") : QStringLiteral("i collegamenti"))
        + QStringLiteral(" (o sostituirl") + (uno ? QStringLiteral("o") : QStringLiteral("i"))
        + QStringLiteral(" con il file vero, ad esempio da una copia della cartella) e ripetere l'operazione.");
}

// Tells three situations: a hold file this user cannot write, something that is not of the kind
// expected at a name, and, for whatever other cause is passed, a hold file removed or replaced
// during the command. A new cause routed here without its own case would be told as that last one.
QString Testo_file_blocchi(vmx::VmxCause causa, const QString& file)
{
    // The full path is split once here: the leaf name and the folder go into different places of
    // each sentence.
    const QFileInfo fi(file);
    const QString nome = QLatin1Char('"') + fi.fileName() + QLatin1Char('"');
    const QString cartella = QStringLiteral(" della cartella dei dati \"") + QDir::toNativeSeparators(fi.absolutePath())
        + QLatin1Char('"');
    switch (causa) {
    case vmx::VmxCause::LockNotWritable:
        return QStringLiteral("Il file ") + nome + cartella
            + QStringLiteral(" appartiene a un altro utente e questo utente non ha il permesso di scriverlo: con esso "
                             "il programma riserva le gestioni ai comandi che devono usarle da soli (consolidamento, "
                             "ripristino, cancellazione), e senza poterlo scrivere non può farlo. L'operazione non è "
                             "stata eseguita. Far concedere a tutti gli utenti il permesso di scrittura sul file "
                             "(oppure eliminarlo quando nessuna postazione usa il programma: sarà creato di nuovo, "
                             "scrivibile da tutti) e ripetere l'operazione.");
    // The disk is looked at again now, since the failure says only that the kind was wrong, not
    // what was found. The words therefore describe what stands there when the message is built.
    case vmx::VmxCause::NotAFile: {
        // What stands at the name (a folder, a named pipe, a socket, a
        // device), as it is then named.
        const Voce voce = VoceAlNome(QFile::encodeName(file).toStdString());
        // These three kinds take their words from DescrizioneVoce and NomeVoce; folders and plain
        // files are recognised through QFileInfo and worded here.
        const bool speciale = voce == Voce::Pipe || voce == Voce::Socket || voce == Voce::Dispositivo;
        // An archive, or its journal, or the folder where an operation
        // prepares its files: nothing of the holds.
        if (fi.fileName() != QLatin1String(vmx::kFileGestioni)
            && fi.fileName() != QLatin1String(vmx::kFileAmbitiOperazioni)) {
            // What should have been there is judged from the name: one beginning with
            // kPrefissoOperazione was to be a folder, every other one a file. The choice then
            // fixes the articles and the noun for the rest of the sentence.
            const bool cartellaAttesa = fi.fileName().startsWith(QLatin1String(vmx::kPrefissoOperazione));
            const QString atteso = cartellaAttesa ? QStringLiteral("cartella") : QStringLiteral("file");
            QString trovato, elemento;
            // `trovato` follows "c'è" and carries the indefinite article, `elemento` follows
            // "spostare" and carries the definite one with a final blank, so the quoted name can
            // be joined directly.
            if (fi.isDir()) {
                trovato = QStringLiteral("una cartella");
                elemento = QStringLiteral("la cartella ");
            } else if (cartellaAttesa && fi.isFile()) {
                // A plain file is an obstacle only where a folder was expected, hence the double
                // condition of this branch.
                trovato = QStringLiteral("un file");
                elemento = QStringLiteral("il file ");
            } else if (speciale) {
                trovato = DescrizioneVoce(voce);
                elemento = NomeVoce(voce) + QLatin1Char(' ');
            } else {
                // Reached also when the obstacle has gone or changed since the failure, so the
                // wording commits to nothing more than "not a file" or "not a folder".
                trovato = QStringLiteral("qualcosa che non è ") + (cartellaAttesa ? QStringLiteral("una ") : QStringLiteral("un ")) + atteso;
                elemento = QStringLiteral("l'elemento ");
            }
            // The ending of "usarl" agrees with what was found: "la" for a folder or a pipe, which
            // are feminine in Italian, "lo" for the rest.
            return QStringLiteral("Al posto ") + (cartellaAttesa ? QStringLiteral("della ") : QStringLiteral("del ")) + atteso
                + QLatin1Char(' ') + nome + cartella + QStringLiteral(" c'è ") + trovato
                + QStringLiteral(": il programma non può usarl")
                + (fi.isDir() || voce == Voce::Pipe ? QStringLiteral("a") : QStringLiteral("o"))
                + QStringLiteral(" come ") + atteso
                + QStringLiteral(", e l'operazione non è stata eseguita. Spostare altrove (o rinominare) ") + elemento + nome
                + QStringLiteral(" e ripetere l'operazione.");
        }
        // For the two hold files the consequence is wider, as without them no period can be
        // reserved and nothing is registered. The advice differs too: the obstacle may be deleted,
        // because the program makes the hold file again by itself.
        return QStringLiteral("Al posto del file ") + nome + cartella
            + (fi.isDir()   ? QStringLiteral(" c'è una cartella")
               : speciale ? QStringLiteral(" c'è ") + DescrizioneVoce(voce)
                          : QStringLiteral(" c'è qualcosa che non è un file"))
            + QStringLiteral(": senza quel file il programma non può riservare le gestioni, e nessuna registrazione né "
                             "operazione sugli archivi viene eseguita. L'operazione non è stata eseguita. Eliminare "
                             "(o rinominare) ")
            + (fi.isDir()   ? QStringLiteral("la cartella ")
               : speciale ? NomeVoce(voce) + QLatin1Char(' ')
                          : QStringLiteral("l'elemento "))
            + nome + QStringLiteral(" e ripetere l'operazione: il file sarà creato di nuovo.");
    }
    // HoldLost arrives here from Spiegazione_errore_disco. The command is refused even though the
    // file may exist again, because during the gap another workstation could have taken the period
    // without being seen.
    default:
        return QStringLiteral("Il file ") + nome + cartella
            + QStringLiteral(" è stato eliminato o sostituito mentre il comando era in corso: un'altra postazione può "
                             "avere registrato nella gestione nel frattempo, senza che il comando lo vedesse. Il "
                             "comando non è stato eseguito: ripeterlo. I file \"zeplano-gestioni.lck\" e "
                             "\"zeplano-operazioni.lck\" non vanno eliminati né spostati mentre il programma è in uso.");
    }
}

// Covers two situations at one name: the folder of the running operations exists but this user
// cannot write in it, or something that is not a folder stands in its place. Both refuse the same
// group of operations and promise that no data was changed.
QString Testo_cartella_in_corso(vmx::VmxCause causa, const QString& percorso)
{
    const QFileInfo fi(percorso);
    const QString nome = QLatin1Char('"') + fi.fileName() + QLatin1Char('"');
    // Ends with a comma and a blank so that either branch can continue the sentence, with "è" plus
    // the owner or with "c'è" plus what was found.
    const QString inizio = QStringLiteral(" della cartella dei dati \"") + QDir::toNativeSeparators(fi.absolutePath())
        + QStringLiteral("\", dove il programma segna le operazioni sugli archivi in corso (apertura di una gestione, "
                         "cancellazione, duplicazione, ripristino, creazione di un condominio), ");
    const QString ripeti = QStringLiteral(" e ripetere l'operazione: la cartella sarà creata di nuovo.");
    const QByteArray locale = QFile::encodeName(percorso);
    struct stat sb {};
    // lstat looks at the name itself: stat would follow a symbolic link and describe its target,
    // and the link wording below could never be chosen. If the name cannot be examined, `visto` is
    // false and the kind becomes Voce::Nessuna.
    const bool visto = ::lstat(locale.constData(), &sb) == 0;
    if (causa == vmx::VmxCause::FolderNotWritable) {
        return QStringLiteral("La cartella ") + nome + inizio + QStringLiteral("è ") + ProprietarioDelFile(percorso)
            + QStringLiteral(" e questo utente non ha il permesso di scriverci: senza poterla scrivere il programma "
                             "non esegue nessuna di quelle operazioni. L'operazione non è stata eseguita: nessun dato "
                             "è stato modificato. Far concedere a tutti gli utenti della cartella dei dati il permesso "
                             "di scrittura sulla cartella ")
            + nome
            + QStringLiteral(" (oppure, quando nessuna postazione usa il programma, farla eliminare dal suo "
                             "proprietario: sarà creata di nuovo, scrivibile da tutti) e ripetere l'operazione.");
    }
    // Something that is no folder, named for what it is.
    const Voce voce = visto ? VoceDaModo(sb.st_mode) : Voce::Nessuna;
    // Three forms of the same thing, for three places in the sentence: after "c'è", after
    // "spostare altrove", and as the pronoun before the verbs. They must come from the same `voce`
    // or the genders would disagree.
    const QString trovato = DescrizioneVoce(voce);
    const QString elemento = NomeVoce(voce);
    const QString pronome = PronomeVoce(voce);
    // A link is something the program does not follow, anything else something it does not open,
    // so the verb changes with the kind.
    return QStringLiteral("Al posto della cartella ") + nome + inizio + QStringLiteral("c'è ") + trovato
        + QStringLiteral(": il programma non ") + pronome
        + (voce == Voce::Collegamento ? QStringLiteral(" segue") : QStringLiteral(" apre"))
        + QStringLiteral(" e non ") + pronome
        + QStringLiteral(" modifica, e senza quella cartella non esegue nessuna di quelle operazioni. L'operazione "
                         "non è stata eseguita: nessun dato è stato modificato. Spostare altrove (o rinominare) ")
        + elemento + QLatin1Char(' ') + nome + ripeti;
}

// The beginning is common and the ending depends on what the missing file means: at start-up the
// program has to close, an archive has to come back from its backup, and another file is simply
// made again. `avvio` is tested first, so with it set `archivio` has no effect.
QString Testo_file_altrui(const QString& cartella, const QString& nome, bool avvio, bool archivio)
{
    const QString inizio = QStringLiteral("Al posto del file \"") + nome + QStringLiteral("\" della cartella dei dati \"")
        + cartella
        + QStringLiteral("\" c'è un file che il programma non ha creato (un altro nome di un file che si trova "
                         "anche altrove, oppure un file messo lì da altri): il programma non lo scrive e non ne "
                         "cambia il proprietario né i permessi, per non modificare un file che non è suo. ");
    if (avvio)
        return inizio + QStringLiteral("Finché è lì il programma non può preparare i suoi archivi iniziali, e sarà "
                                       "chiuso. Eliminare \"")
            + nome + QStringLiteral("\" dalla cartella dei dati (o spostarlo altrove) e avviare di nuovo il programma: "
                                    "gli archivi iniziali saranno creati.");
    // An archive's database is not made again: what it held is in the
    // backup.
    // Without a backup, a period's archive is not brought back: the period
    // then no longer stands, and is deleted from another one.
    if (archivio) {
        // The name is split to see whether the archive belongs to a period. Only a name with a
        // gestione part gets the second advice, to delete the period when no backup exists; the
        // others end after the restore advice.
        NomeDiArchivio letto;
        const bool del_periodo = LeggiNomeArchivio(nome, &letto) && !letto.gestione.isEmpty();
        return inizio + QStringLiteral("Quei dati non sono un archivio del programma, e l'archivio che era a quel nome "
                                       "non c'è più. L'operazione non è stata eseguita. Eliminare \"")
            + nome
            + QStringLiteral("\" dalla cartella dei dati (solo quel nome: il file resta al suo altro nome), poi "
                             "ripristinare l'archivio dal suo backup con \"Ripristino archivi\" (menu Varie) e "
                             "ripetere l'operazione")
            + (del_periodo ? QStringLiteral("; se non c'è un backup e la gestione non serve più, eliminarla con "
                                            "\"Cancellazione archivi\" (menu Varie) dopo aver scelto un'altra gestione "
                                            "con \"Scelta condominio\" (menu Archivi).")
                           : QStringLiteral("."));
    }
    return inizio + QStringLiteral("L'operazione non è stata eseguita. Eliminare \"") + nome
        + QStringLiteral("\" dalla cartella dei dati (il programma lo creerà di nuovo) e ripetere l'operazione.");
}

// Gives a fragment such as ` (archivio "spese")`, with its leading blank, or the empty text, so
// callers can append it without testing it.
QString ArchivioDelFile(const QString& nome)
{
    NomeDiArchivio letto;
    // The order matters: the name must be read before letto.voce means anything, and the pointer
    // must be set before its number is used. An archive whose number has no name in kArchivi is
    // left out too, rather than shown as empty quotes.
    if (!LeggiNomeArchivio(nome, &letto) || !letto.voce || Nome(kArchivi, letto.voce->numero).isEmpty())
        return QString();
    return QStringLiteral(" (archivio \"") + Nome(kArchivi, letto.voce->numero) + QStringLiteral("\")");
}

namespace {

// Whether `nome` is a file of an archive of the program (a database, its
// lock or marker file: what it says into `letto`) or the journal of one.
bool FileDiArchivio(const QString& nome, NomeDiArchivio* letto)
{
    // A journal is judged by its database's name: the text is cut four characters after the match,
    // which keeps ".ISM" and drops "-journal". With "x.ISM-journal" the match is at 1 and left(5)
    // gives "x.ISM". A match at 0 has no archive name before it and is not cut. `letto` may be
    // null when only the answer matters.
    const qsizetype giornale = nome.indexOf(QLatin1String(".ISM-journal"), 0, Qt::CaseInsensitive);
    return LeggiNomeArchivio(giornale > 0 ? nome.left(giornale + 4) : nome, letto);
}

// For leaf names held as bytes, as the folder listings give them; the decoding matches that of
// Percorso, so a name looks the same wherever it appears.
QString Virgolette(const std::string& nome)
{
    return QLatin1Char('"') + QFile::decodeName(QByteArray::fromStdString(nome)) + QLatin1Char('"');
}

// "a", "a" e "b", "a", "b" e "c".
QString Elenco(const QStringList& voci)
{
    // value(0) returns an empty string for an empty list, so both zero and one entries are settled
    // here and the line below can rely on back().
    if (voci.size() < 2)
        return voci.value(0);
    return voci.mid(0, voci.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + voci.back();
}

} // namespace

// The archive is one file reachable under several names. The names found in the data folder can be
// listed for deletion by this user; a name outside it cannot be found from here, and the text asks
// that its creator remove it. Own names and those of the period's other files are collected first,
// then the sentence is assembled from what was found.
QString Testo_archivio_con_altri_nomi(const std::string& percorso)
{
    const QFileInfo fi(Percorso(percorso));
    // Kept as bytes with its final slash, the form handed to both folder lookups below.
    const std::string cartella = QFile::encodeName(fi.absolutePath()).toStdString() + '/';
    const std::string foglia = QFile::encodeName(fi.fileName()).toStdString();
    // The other files of its period (its archives and their journals) with
    // other names too, told at once: one removal then mends them all.
    std::vector<std::string> nomi{foglia};
    // Other files are searched only when the name has a gestione part: with that part empty the
    // pattern would be the condominio followed by "*", and would take in the files of its periods
    // as well.
    NomeDiArchivio letto;
    if (FileDiArchivio(fi.fileName(), &letto) && !letto.gestione.isEmpty()) {
        std::vector<std::string> del_periodo;
        vmx::VmxFolderNames(cartella, QFile::encodeName(letto.condominio + letto.gestione).toStdString() + "*",
                            del_periodo);
        // The pattern matches on the beginning of the name alone, so strangers are filtered out by
        // FileDiArchivio; `foglia` is skipped because it already opens the list.
        for (const std::string& n : del_periodo)
            if (n != foglia && FileDiArchivio(QFile::decodeName(QByteArray::fromStdString(n)), nullptr))
                nomi.push_back(n);
    }
    // The result is keyed by file name and may lack a file or hold an empty list for it, so each
    // lookup below handles both.
    const auto altri = AltriNomiNellaCartella(cartella, nomi);
    const auto suoi = altri.find(foglia);
    // Stays empty when the folder shows no second name for this file: the text then places the
    // other name outside it.
    QStringList propri;
    if (suoi != altri.end())
        for (const std::string& a : suoi->second)
            propri << Virgolette(a);
    // The file's own extra names come first, followed by those of the period's other files, so the
    // user gets one list to remove.
    QStringList da_eliminare = propri;
    int anche = 0; // the other files of the period with other names there
    for (const std::string& n : nomi) {
        const auto a = altri.find(n);
        if (n == foglia || a == altri.end() || a->second.empty())
            continue;
        // Counts files, not names: a file with two extra names adds 1 here and 2 to
        // `da_eliminare`. The sentences about files use this count, those about names use the
        // list's size.
        ++anche;
        for (const std::string& x : a->second)
            da_eliminare << Virgolette(x);
    }
    // The name that must stay. It is repeated in the advice so that the user does not delete the
    // archive instead of the extra name.
    const QString nome = Virgolette(foglia);
    const QString inizio = QStringLiteral("Il file ") + nome + ArchivioDelFile(fi.fileName())
        + QStringLiteral(" della cartella dei dati \"") + QDir::toNativeSeparators(fi.absolutePath())
        + QStringLiteral("\" ");
    const QString rifiuto = QStringLiteral(": è lo stesso file, e scrivendo nell'uno il programma cambierebbe anche "
                                           "l'altro, perciò non lo apre. L'operazione non è stata eseguita: nessun "
                                           "dato è stato scritto.");
    // Three wordings: no extra name in this folder, exactly one, or several joined by Elenco.
    QString testo = inizio
        + (propri.isEmpty()
               ? QStringLiteral("ha anche un altro nome, fuori da quella cartella (un collegamento fatto da un altro "
                                "utente o da un altro programma)")
               : (propri.size() == 1 ? QStringLiteral("ha anche un altro nome nella stessa cartella, ")
                                     : QStringLiteral("ha anche altri nomi nella stessa cartella, "))
                   + Elenco(propri)
                   + QStringLiteral(" (un collegamento fatto da un altro utente o da un altro programma)"))
        + rifiuto;
    // The number is put in with arg() on the literal alone, before it joins `testo`, so a "%1"
    // inside a file name is never taken for a placeholder.
    if (anche == 1)
        testo += QStringLiteral(" Ha un altro nome nella cartella anche un altro file della stessa gestione.");
    else if (anche > 1)
        testo += QStringLiteral(" Hanno un altro nome nella cartella anche altri %1 file della stessa gestione.")
                     .arg(anche);
    // Nothing in the data folder can be removed, so the whole remedy is left to whoever made the
    // outside name.
    if (da_eliminare.isEmpty())
        return testo + QStringLiteral(" Far eliminare quell'altro nome da chi lo ha creato (non ") + nome
            + QStringLiteral(", che resta con tutti i suoi dati) e ripetere l'operazione.");
    // The bracket reassures about what remains: this one archive when it is the only file
    // concerned, the files of the period when others are listed too.
    testo += QStringLiteral(" Eliminare dalla cartella dei dati ") + Elenco(da_eliminare)
        + (da_eliminare.size() == 1 ? QStringLiteral(" (solo quel nome: ") : QStringLiteral(" (solo quei nomi: "))
        + (anche == 0 ? nome + QStringLiteral(" resta con tutti i suoi dati)")
                           : QStringLiteral("i file della gestione restano con tutti i loro dati)"));
    // Mixed case: other files of the period have names to delete here, but this file's second name
    // is elsewhere. Both requests are needed, and the commas fit this one between the deletion and
    // "ripetere l'operazione".
    if (propri.isEmpty())
        testo += QStringLiteral(", far eliminare l'altro nome di ") + nome
            + QStringLiteral(" da chi lo ha creato,");
    return testo + QStringLiteral(" e ripetere l'operazione.");
}

// Translates the store's fault into a DifettoGestione and leaves the wording to
// Testo_difetti_gestione, with a list of one. A state without a fault gives the empty text.
QString Testo_gestione_incompleta(const vmx::VmxPeriodState& stato)
{
    // Said as every fault of a period that does not stand is said.
    const QFileInfo fi(QFile::decodeName(QByteArray::fromStdString(stato.file)));
    DifettoGestione d;
    d.file = fi.fileName();
    // There is no default case: a fault added to the store needs its own line here, or it would be
    // described with whatever type `d` starts with.
    switch (stato.fault) {
    case vmx::PeriodFault::Missing: d.tipo = DifettoGestione::Tipo::Manca; break;
    case vmx::PeriodFault::NotAFile: {
        d.tipo = DifettoGestione::Tipo::NonFile;
        // The mode lets the text name what stands in the archive's place. lstat keeps a link a
        // link, and if it fails `modo` is left as it was.
        struct stat sb {};
        if (::lstat(stato.file.c_str(), &sb) == 0) d.modo = sb.st_mode;
        break;
    }
    case vmx::PeriodFault::NotReadable: d.tipo = DifettoGestione::Tipo::NonLeggibile; break;
    case vmx::PeriodFault::NotArchive: d.tipo = DifettoGestione::Tipo::NonArchivio; break;
    case vmx::PeriodFault::None: return QString();
    }
    return Testo_difetti_gestione({d}, fi.absolutePath());
}

namespace {

// What another user left in the operation's folder `voce` of the data
// folder `cartella`; `rifiutata`: the operation was not run for it.
QString Testo_cartella_lasciata(const vmx::CartellaLasciata& l, bool rifiutata)
{
    // Each entry becomes its kind followed by its quoted name. The list may be empty, in which
    // case the colon before it is dropped as well.
    QStringList voci;
    for (const auto& [nome, voce] : l.voci)
        voci << DescrizioneVoce(voce) + QStringLiteral(" \"") + QFile::decodeName(QByteArray::fromStdString(nome))
                + QLatin1Char('"');
    const QString voce = QFile::decodeName(QByteArray::fromStdString(l.voce));
    // cleanPath removes a trailing slash from the folder, which would otherwise show just before
    // the closing quote.
    QString testo = QStringLiteral("Nella cartella \"") + voce + QStringLiteral("\" della cartella dei dati \"")
        + QDir::toNativeSeparators(QDir::cleanPath(Percorso(l.cartella)))
        + QStringLiteral("\", dove il programma prepara le sue operazioni sugli archivi, c'è quello che vi ha messo "
                         "un altro utente e che il programma non ha creato")
        + (voci.isEmpty() ? QString() : QStringLiteral(": ") + voci.join(QStringLiteral(", ")))
        + QStringLiteral(". Il programma non ha aperto né eliminato nulla di ciò: ");
    // A new name means the folder is already out of the way: the user only has to look at it, and
    // nothing is said of a refusal. Without one the obstacle is still there, and the text below
    // asks for it to be moved.
    if (!l.spostata.empty())
        return testo + QStringLiteral("la cartella è stata spostata, con quanto contiene, in \"")
            + QFile::decodeName(QByteArray::fromStdString(l.spostata))
            + QStringLiteral("\" nella cartella dei dati. Controllarne il contenuto, poi eliminarla o spostarla "
                             "altrove.");
    // An `errore` of 0 means no system reason is known, and the bracket is left out. `rifiutata`
    // adds that this operation was not run, which would be untrue in a notice shown after a
    // command that succeeded.
    return testo + QStringLiteral("non ha potuto spostare la cartella")
        + (l.errore != 0 ? QStringLiteral(" (") + TestoErroreSistema(l.errore) + QLatin1Char(')') : QString())
        + QStringLiteral(", e finché è lì le operazioni che la usano non possono essere eseguite")
        + (rifiutata ? QStringLiteral(": l'operazione non è stata eseguita") : QString())
        + QStringLiteral(". Spostare altrove (o eliminare) la cartella \"") + voce
        + QStringLiteral("\" e ripetere l'operazione.");
}

} // namespace

// Joins the texts with two carriage returns, which leaves an empty line between them. No folders
// gives the empty text, which callers use as the sign that there is nothing to tell.
QString Testo_cartelle_lasciate(const std::vector<vmx::CartellaLasciata>& lasciate)
{
    QStringList testi;
    for (const vmx::CartellaLasciata& l : lasciate)
        testi << Testo_cartella_lasciata(l, false);
    return testi.join(QString(2, QChar(13)));
}

namespace {
// The notices of the commands running on this thread, the outermost first.
thread_local int tAvvisiAperti = 0;
} // namespace

// The counter is raised after being read, so only the object that finds 0 becomes the outer one. A
// command that calls another command thus ends in one notice, shown by the outermost.
AvvisoCartelleLasciate::AvvisoCartelleLasciate(bool precedenti) : esterno_(tAvvisiAperti++ == 0)
{
    // Without `precedenti` the outer notice begins by discarding what was pending before it, so
    // that a command does not report folders met by an earlier one. An inner notice never
    // discards, as it would lose what the outer command has gathered.
    if (esterno_ && !precedenti)
        vmx::VmxCartelleLasciate();
}

AvvisoCartelleLasciate::~AvvisoCartelleLasciate()
{
    // Lowered for inner notices too and before anything is shown, so the depth is right again
    // whichever way the function leaves.
    --tAvvisiAperti;
    if (!esterno_)
        return;
    // Takes what is still pending. If a message of the command already carried it through Coda or
    // Coda_rifiuto, this is empty and no second box appears.
    const QString testo = Prendi();
    if (testo.isEmpty())
        return;
    // Saved around the box and put back, so the code after the command still reads the status of
    // its own operation.
    const int16_t stato = stato_archivi;
    Messaggio(testo, 48, QStringLiteral("Attenzione"));
    stato_archivi = stato;
}

// Reading the store's list also clears it, which is what keeps a folder from being told twice; a
// caller that takes the text must therefore show it.
QString AvvisoCartelleLasciate::Prendi()
{
    return Testo_cartelle_lasciate(vmx::VmxCartelleLasciate());
}

// The separator is part of the result, so it can be added to a message unconditionally: with
// nothing pending it adds nothing.
QString AvvisoCartelleLasciate::Coda()
{
    const QString testo = Prendi();
    return testo.isEmpty() ? testo : QString(2, QChar(13)) + testo;
}

// The form of Coda for code that has no notice object at hand, such as a refusal deep inside a
// command.
QString Coda_rifiuto()
{
    // With no notice open on this thread the list is left untouched instead of being taken, so it
    // stays available to a later notice created with `precedenti`.
    if (tAvvisiAperti == 0)
        return QString();
    const QString lasciate = Testo_cartelle_lasciate(vmx::VmxCartelleLasciate());
    return lasciate.isEmpty() ? lasciate : QString(2, QChar(13)) + lasciate;
}

void AvvisoCartelleLasciate::Dimentica()
{
    // The result is dropped on purpose: taking the list is what empties it.
    vmx::VmxCartelleLasciate();
}

// Distinguishes an archive deleted alone from a data folder that has disappeared as a whole, since
// the remedies differ: choose the condominium again, or put the folder back.
QString Testo_archivio_eliminato()
{
    // The name comes from the failure record, so no other store call may come between the failed
    // operation and this text.
    const vmx::VmxFailure guasto = vmx::VmxLastFailure();
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(guasto.file)));
    const QString archivio = file.fileName();
    // Not the period alone: the whole folder is gone from its place.
    if (!guasto.file.empty() && !QFileInfo(file.path()).isDir())
        return QStringLiteral("Impossibile registrare: la cartella dei dati \"") + QDir::toNativeSeparators(file.path())
            + QStringLiteral("\" non si trova più (è stata spostata, rinominata o eliminata, oppure il disco che la "
                             "contiene non è raggiungibile). L'operazione non è stata eseguita: rimettere la cartella "
                             "al suo posto e ripetere l'operazione.");
    return QStringLiteral("Impossibile registrare: l'archivio \"") + archivio
        + QStringLiteral("\" non esiste più, perché la gestione (o il condominio) è stata eliminata da un'altra "
                         "postazione. L'operazione non è stata eseguita: scegliere di nuovo il condominio e la "
                         "gestione.");
}

// Says who keeps the period, as precisely as the failure record allows. An interrupted operation
// comes first because waiting does not help there: the program has to be restarted to complete it.
QString Testo_periodo_occupato()
{
    const vmx::VmxFailure guasto = vmx::VmxLastFailure();
    if (guasto.cause == vmx::VmxCause::Interrupted)
        return QStringLiteral("Impossibile registrare ora: un'operazione su questa gestione (un ripristino o "
                              "un'eliminazione) è stata interrotta mentre spostava i suoi archivi e deve essere "
                              "completata prima di ogni registrazione: riavviare il programma. L'operazione non è "
                              "stata eseguita.");
    const QString chi = QString::fromStdString(guasto.description);
    const QString dove = QString::fromStdString(guasto.workstation);
    QString testo = QStringLiteral("Impossibile registrare ora: ");
    // Three degrees of detail: neither command nor workstation known, the command alone, or both.
    // With both it reads `sulla postazione "X" è in corso ...`.
    if (chi.isEmpty())
        testo += QStringLiteral("un'altra postazione sta usando gli archivi della gestione in modo esclusivo");
    else if (dove.isEmpty())
        testo += QStringLiteral("è in corso ") + chi;
    else
        testo += QStringLiteral("sulla postazione \"") + dove + QStringLiteral("\" è in corso ") + chi;
    return testo + QStringLiteral(". L'operazione non è stata eseguita: riprovare quando avrà terminato.");
}

// `comando` follows "eseguire ora" directly, so it must be passed with its article.
QString Testo_gestione_occupata(const QString& comando)
{
    const vmx::VmxFailure guasto = vmx::VmxLastFailure();
    if (guasto.cause == vmx::VmxCause::Held || guasto.cause == vmx::VmxCause::Interrupted) {
        // The text for registrations is reused and only its beginning is swapped. The replacement
        // looks for the exact words "Impossibile registrare ora: "; if they are changed in
        // Testo_periodo_occupato they must be changed here too, or the command's name would
        // silently not appear.
        QString testo = Testo_periodo_occupato();
        // The store's words for a refused registration, said of the command.
        testo.replace(QStringLiteral("Impossibile registrare ora: "),
                      QStringLiteral("Impossibile eseguire ora ") + comando + QStringLiteral(": "));
        return testo;
    }
    // For other causes no holder is named: the period was in use for longer than the program
    // waits, and the text says only that.
    return QStringLiteral("Impossibile eseguire ora ") + comando
        + QStringLiteral(": un'altra postazione sta lavorando sulla gestione (vi registra, o vi esegue un comando) e "
                         "ne ha tenuto in uso gli archivi più a lungo di quanto il programma attende. Nessun dato è "
                         "stato modificato: riprovare quando l'altra postazione avrà terminato.");
}

// For too many open files the system's own reason for EMFILE is put before the number; other
// statuses give the number alone, as "errore 14".
QString Testo_stato(int16_t stato)
{
    if (stato == vmx::kTooManyFiles)
        return MotivoErroreSistema(EMFILE) + QStringLiteral(": errore ") + QString::number(stato);
    return QStringLiteral("errore ") + QString::number(stato);
}

// Chooses the words for a disk error from the cause in the last failure. An empty result means
// this function has no explanation to give, and Errore_archivi then falls back to its general box
// and report.
QString Spiegazione_errore_disco()
{
    // A copy is taken at once because some of the cases below question the store again, which may
    // replace its record.
    const vmx::VmxFailure guasto = vmx::VmxLastFailure();
    const QString cartella = Percorso(guasto.folder);
    // The folder of the operations' marks, named for what stands there.
    if ((guasto.cause == vmx::VmxCause::NotAFile || guasto.cause == vmx::VmxCause::Link
         || guasto.cause == vmx::VmxCause::FolderNotWritable)
        && QFileInfo(Percorso(guasto.file)).fileName() == QLatin1String(vmx::kCartellaInCorso))
        return Testo_cartella_in_corso(guasto.cause, Percorso(guasto.file));
    // NotAFile and Link were already answered above when they concern the folder of running
    // operations, so here those causes speak of other names.
    switch (guasto.cause) {
    case vmx::VmxCause::FolderNotWritable:
        return Testo_cartella_in_corso(guasto.cause, Percorso(guasto.file));
    // Here the folder refuses the user, while FileNotWritable is one file inside a folder that can
    // be written: the permission to ask for is a different one.
    case vmx::VmxCause::NotWritable:
        return QStringLiteral("Non è possibile scrivere nella cartella dei dati \"") + cartella
            + QStringLiteral("\": questo utente non ha il permesso di scriverci, oppure la cartella si trova su un "
                             "disco o una condivisione di rete in sola lettura. L'operazione non è stata eseguita. "
                             "Far concedere a questo utente il permesso di scrittura sulla cartella (o sulla "
                             "condivisione) e ripetere l'operazione.");
    case vmx::VmxCause::FileNotWritable:
        // The folder lets this user in: the file's own permissions are what
        // is wrong, and the file is named.
        return QStringLiteral("Non è possibile scrivere il file \"")
            + QFileInfo(Percorso(guasto.file)).fileName() + QStringLiteral("\" della cartella dei dati \"") + cartella
            + QStringLiteral("\": i permessi del file non consentono a questo utente di scriverlo (è stato creato da "
                             "un altro utente, solo per sé). L'operazione non è stata eseguita. Far concedere a tutti "
                             "gli utenti della cartella il permesso di lettura e scrittura sul file e ripetere "
                             "l'operazione.");
    case vmx::VmxCause::UnknownJournal: {
        const QString giornale = QFileInfo(QFile::decodeName(QByteArray::fromStdString(guasto.file))).fileName();
        // Removes the ending from the journal's name to get the archive it lies beside:
        // "x.ISM-journal" gives "x.ISM". The last occurrence is used, so the same letters earlier
        // in the name do no harm.
        const QString archivio = giornale.left(giornale.lastIndexOf(QLatin1String("-journal")));
        return QStringLiteral("L'archivio \"") + archivio + QStringLiteral("\" della cartella dei dati \"") + cartella
            + QStringLiteral("\" non è stato aperto: accanto ad esso c'è una scrittura rimasta a metà (il file \"")
            + giornale
            + QStringLiteral("\") che non si può riconoscere come sua, perché il file \"zeplano-vmx.id\" della "
                             "cartella manca, non si può leggere o è quello di un'altra cartella. Rimettere nella "
                             "cartella il file \"zeplano-vmx.id\" originale (ad esempio da una copia della cartella) "
                             "e riavviare il programma: la scrittura rimasta a metà sarà annullata. Se invece il "
                             "file \"")
            + giornale + QStringLiteral("\" è stato copiato da un'altra cartella, eliminarlo.");
    }
    case vmx::VmxCause::Link: return Testo_collegamenti(cartella, {QFileInfo(Percorso(guasto.file)).fileName()});
    case vmx::VmxCause::Foreign: {
        // A file of an archive with other names: the archive's own (its
        // database one of the store's), whose other names are to go; or
        // another file planted at an archive's name.
        const QString nome = QFileInfo(Percorso(guasto.file)).fileName();
        // A name that is not of an archive ends here, with the text saying that the program will
        // make the file again.
        NomeDiArchivio letto;
        if (!FileDiArchivio(nome, &letto))
            return Testo_file_altrui(cartella, nome);
        // Builds the path of the database this file belongs to, whether it is the database itself,
        // its journal or its lock. The folder part is the full path less the bytes of the leaf
        // name; the leaf is kept up to the end of letto.breve and ".ISM" is added. With breve
        // "pr", "xpr.ISM-journal" is cut at 1 + 2 = 3 and gives "xpr.ISM".
        const std::string database = guasto.file.substr(0, guasto.file.size() - nome.toUtf8().size())
            + QFile::encodeName(nome.left(nome.indexOf(letto.breve, 0, Qt::CaseInsensitive) + letto.breve.size()))
                  .toStdString()
            + ".ISM";
        // Only the content can tell the two cases apart: a real archive with an extra name must be
        // kept and the extra name removed, while a stranger at an archive's name must itself go.
        const bool dello_store = vmx::VmxIsArchive(database) == vmx::kOk;
        // The question to the store may have recorded a failure of its own. The one being told is
        // put back because Errore_archivi reads the cause again after this function returns.
        vmx::VmxRestoreLastFailure(guasto);
        if (dello_store)
            return Testo_archivio_con_altri_nomi(guasto.file);
        // The restore advice is given only for the database. A journal or lock file holds no
        // archive to bring back, so for those the ordinary text applies.
        return Testo_file_altrui(cartella, nome, false, nome.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive));
    }
    case vmx::VmxCause::LockNotWritable:
    case vmx::VmxCause::NotAFile:
    case vmx::VmxCause::HoldLost: return Testo_file_blocchi(guasto.cause, Percorso(guasto.file));
    case vmx::VmxCause::Replaced:
        return QStringLiteral("L'archivio \"") + QFileInfo(Percorso(guasto.file)).fileName()
            + QStringLiteral("\" della cartella dei dati \"") + cartella
            + QStringLiteral("\" è stato sostituito da un altro file (ad esempio con il ripristino di un backup) "
                             "mentre questa operazione lo scriveva. L'operazione non è stata eseguita: nessun dato è "
                             "stato modificato. Scegliere di nuovo il condominio e la gestione e ripetere "
                             "l'operazione.");
    case vmx::VmxCause::LeftBehind: {
        // The leaf name goes back to bytes, to be comparable with the name in the store's record.
        const std::string voce = QFile::encodeName(QFileInfo(Percorso(guasto.file)).fileName()).toStdString();
        // What another user left there and why it could not be moved, as
        // the operation found it.
        vmx::CartellaLasciata l = vmx::VmxCartellaRifiutata();
        // The store's record of the refused folder may concern a different one, so it is used only
        // if the names agree.
        if (l.voce != voce) {
            // Else what stands in the folder, none of it the program's any
            // longer.
            l = vmx::CartellaLasciata{};
            // Rebuilt from the folder as it is now. `spostata` and `errore` are left at their
            // initial values, since why the move failed is no longer known.
            l.cartella = guasto.folder;
            l.voce = voce;
            const CartellaAperta lasciata = CartellaAperta(guasto.folder, guasto.folder).Sotto(voce);
            for (const std::string& n : lasciata.Nomi())
                l.voci.emplace_back(n, lasciata.VoceDi(n));
            // A folder listing has no dependable order; sorting by name makes the same contents
            // give the same text each time.
            std::sort(l.voci.begin(), l.voci.end());
        }
        return Testo_cartella_lasciata(l, true);
    }
    // These causes get no disk explanation. Errore_archivi words Held and Interrupted under status
    // 85 and Deleted under status 13.
    case vmx::VmxCause::Held:
    case vmx::VmxCause::Interrupted:
    case vmx::VmxCause::Deleted:
    case vmx::VmxCause::Incomplete:
    case vmx::VmxCause::None: break;
    }
    return QString();
}

namespace {
// How many refusals this thread has told in words (Rifiuti_spiegati).
thread_local unsigned gRifiutiSpiegati = 0;
} // namespace

// A running count that is never reset: a caller notes it before an operation and compares
// afterwards, and a difference means the user already has an explanation, so no further message is
// needed. It is kept per thread.
unsigned Rifiuti_spiegati()
{
    return gRifiutiSpiegati;
}

// The key is trimmed for display, since padding would show inside the quotes. An archive number
// without a name leaves that pair of quotes empty.
QString Testo_dato_scomparso(int16_t archivio, const QString& chiave)
{
    return QStringLiteral("Il dato \"") + chiave.trimmed() + QStringLiteral("\" dell'archivio \"") + Nome(kArchivi, archivio)
        + QStringLiteral("\" non esiste più: è stato cancellato o cambiato da un'altra postazione, oppure gli archivi "
                         "della gestione sono stati sostituiti (ad esempio con il ripristino di un backup).");
}

// Needs at least one key, because the plural branch calls back() on the list. The step of 1000
// mentioned in the text is the one AlzaContatore makes after a number is found taken: after 120
// the next tries are 1120 and 2120.
QString Testo_chiavi_occupate(int16_t archivio, const QStringList& chiavi)
{
    QStringList nomi;
    for (const QString& c : chiavi)
        nomi << QLatin1Char('"') + c.trimmed() + QLatin1Char('"');
    const bool uno = nomi.size() == 1;
    const QString elenco = uno ? nomi.value(0)
                               : nomi.mid(0, nomi.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ")
            + nomi.back();
    return QStringLiteral("Impossibile registrare: nell'archivio \"") + Nome(kArchivi, archivio)
        + (uno ? QStringLiteral("\" il numero ") + elenco
                     + QStringLiteral(" dato dal contatore è già usato da un altro dato, scritto oltre il contatore "
                                      "(a mano, o lasciato da una vecchia copia dell'archivio).")
               : QStringLiteral("\" i numeri ") + elenco
                     + QStringLiteral(" dati dal contatore (ognuno 1000 oltre il precedente) sono già usati da altri "
                                      "dati, scritti oltre il contatore (a mano, o lasciati da una vecchia copia "
                                      "dell'archivio)."))
        + QStringLiteral(" L'operazione non è stata eseguita: nessun dato è stato scritto. Ripetendola, il contatore "
                         "darà un numero successivo.");
}

// The way to refuse a command in words: it shows the text and raises the count read by
// Rifiuti_spiegati. The pending left-behind folders go into the same box, and being taken here
// they are not shown again when the command's notice closes.
void Rifiuto_spiegato(const QString& testo, const QString& titolo)
{
    // Beep and the box come before the caller looks at the status again, so it is kept and
    // restored.
    const int16_t stato = stato_archivi;
    Beep();
    // What another user left in the folders of the command refused, in the
    // same message.
    Messaggio(testo + Coda_rifiuto(), 48, titolo);
    ++gRifiutiSpiegati;
    stato_archivi = stato;
}

// `seguito` lets the caller add what the loss means for its command, joined with a blank. This box
// neither raises the count of Rifiuti_spiegati nor takes the left-behind folders.
void Errore_dato_scomparso(int16_t archivio, const QString& chiave, const QString& seguito)
{
    const int16_t stato = stato_archivi;
    QString testo = Testo_dato_scomparso(archivio, chiave);
    if (!seguito.isEmpty())
        testo += QLatin1Char(' ') + seguito;
    Beep();
    Messaggio(testo, 48, QStringLiteral("Errore"));
    stato_archivi = stato;
}

void Errore_archivi(int16_t operazione, int16_t archivio, int16_t posizione)
{
    // Every decision below is made on this copy, since the checks and boxes that follow may run
    // store operations. A status of 0 returns at once, so callers can call this after an operation
    // without testing it first.
    const int16_t stato = stato_archivi;
    if (stato == 0)
        return;
    // A registration refused as its period changed under this workstation:
    // the user was told in words when it was refused.
    if (stato == kGestioneCambiata) {
        // Nothing is shown, but the refusal still counts, so a caller watching Rifiuti_spiegati
        // knows that the user has been told.
        ++gRifiutiSpiegati;
        return;
    }
    // An archive of the period or condominium in use not found, or left
    // unopened (its handle refused), once another workstation deleted them:
    // that, in words, once in the command. An archive another workstation
    // deleted of another condominium is told as such below.
    // So is a file of the period in use that the store refused (a link, a
    // folder, something else in its place) once the period no longer
    // stands: what is wrong with the period is told, with what to do.
    if (stato == vmx::kMissing || stato == vmx::kBadArgument || stato == vmx::kDiskError) {
        const vmx::VmxFailure guasto = vmx::VmxLastFailure();
        const QString foglia = QFileInfo(QFile::decodeName(QByteArray::fromStdString(guasto.file))).fileName();
        // True when the deleted archive's name does not begin with the current condominium's code:
        // the loss then says nothing about the period in use, and status 13 words it further down.
        const bool altrui = stato == vmx::kMissing && guasto.cause == vmx::VmxCause::Deleted &&
            !foglia.startsWith(codice_condominio);
        // A missing archive or a refused handle passes at once. A disk error passes only if the
        // file belongs to the period in use and that period is incomplete at this moment;
        // otherwise the disk explanation describes it better. The codes are tested for emptiness
        // first, because every name begins with an empty prefix.
        const bool tenuto = stato != vmx::kDiskError ||
            (!codice_condominio.isEmpty() && !codice_gestione.isEmpty() &&
             foglia.startsWith(codice_condominio + codice_gestione) &&
             InUsoEliminatoOra() == InUsoEliminato::Incompleta);
        // The call stands last in the condition because it may show the message itself: it must
        // not run when the two tests before it have already excluded the case.
        if (!altrui && tenuto && Rifiuto_in_uso_eliminato(archivio)) {
            ++gRifiutiSpiegati; // told now, or before in the command
            return;
        }
    }
    // A file with other names is told once in a command, however many of
    // its opens meet it (a field that looks a name up as it is left, then
    // the registration).
    const QString spiegazione = stato == vmx::kDiskError ? Spiegazione_errore_disco() : QString();
    // The cause is read again from the store, which works because Spiegazione_errore_disco puts
    // the record back after its own question. Other causes are told each time they occur.
    if (!spiegazione.isEmpty() && vmx::VmxLastFailure().cause == vmx::VmxCause::Foreign &&
        Gia_detto_nel_comando(spiegazione)) {
        ++gRifiutiSpiegati;
        return;
    }
    Beep();
    // A status whose box says in words what happened and that nothing was
    // done is the whole answer: the four lines would only repeat it, bare.
    bool spiegato = false;

    const QChar cr(13);
    // With status 14, operation 4, archive 4 and position 3 the lines read "Errore:  14",
    // "Operazione: registrazione dati", "Archivio: progressivi" and "Posizione:  3".
    const QString rapporto = QStringLiteral("Errore: ") + NumeroConSegno(stato) + cr
        + QStringLiteral("Operazione: ") + Nome(kOperazioni, operazione) + cr
        + QStringLiteral("Archivio: ") + Nome(kArchivi, archivio) + cr
        + QStringLiteral("Posizione: ") + NumeroConSegno(posizione);

    const QString errore = QStringLiteral("Errore");
    // A case that leaves `spiegato` false shows its short box and then the four-line report as a
    // second one. A case that sets it makes its box the only one.
    switch (stato) {
    case 12: Messaggio(QStringLiteral("OUT OF MEMORY"), 16, QString()); break;
    case 11: Messaggio(QStringLiteral("DISCO PIENO"), 16, errore); break;
    // The status alone does not say why the archive is missing. Only the cause Deleted gets the
    // full explanation; the others leave the `if` and take the general words and the report.
    case 13:
        // An archive deleted by another workstation after it was opened.
        if (const vmx::VmxFailure guasto = vmx::VmxLastFailure(); guasto.cause == vmx::VmxCause::Deleted) {
            Messaggio(Testo_archivio_eliminato(), 48, errore);
            spiegato = true;
            break;
        }
        Messaggio(QStringLiteral("ERRORE DOS"), 16, errore);
        break;
    case 14: {
        // `spiegazione` was prepared before the beep; when it is empty the bare words are shown,
        // and the report then supplies the numbers.
        Messaggio(spiegazione.isEmpty() ? QStringLiteral("ERRORE DISCO") : spiegazione, 16, errore);
        spiegato = !spiegazione.isEmpty();
        break;
    }
    case 18: Messaggio(QStringLiteral("TROPPI FILE APERTI"), 16, errore); break;
    case 22:
        // The record store's answer for an archive whose path the system
        // cannot take (the data folder's path too long).
        Messaggio(QStringLiteral("Il percorso della cartella dei dati è troppo lungo per il sistema: spostare i dati "
                                 "in una cartella con un percorso più breve e indicarla nei parametri."),
                  16, errore);
        spiegato = true;
        break;
    // Two kinds of waiting share this status: a command that holds the whole period, which can be
    // named, and an archive merely busy, for which only its name from kArchivi is known.
    case 85:
        // A command of another workstation holds the period alone (a
        // consolidation reading it, a restore replacing its archives): the
        // user is told which and where.
        if (const vmx::VmxFailure guasto = vmx::VmxLastFailure();
            guasto.cause == vmx::VmxCause::Held || guasto.cause == vmx::VmxCause::Interrupted) {
            Messaggio(Testo_periodo_occupato(), 48, QStringLiteral("Archivio in uso"));
            spiegato = true;
            break;
        }
        // Another workstation kept the archive (or a counter of it) for
        // longer than the store waits: nothing of the operation was written.
        Messaggio(QStringLiteral("L'archivio \"") + Nome(kArchivi, archivio)
                      + QStringLiteral("\" è in uso da un'altra postazione di lavoro. L'operazione non è stata "
                                       "eseguita: riprovare tra qualche istante."),
                  48, QStringLiteral("Archivio in uso"));
        spiegato = true;
        break;
    // Statuses without a box of their own go straight to the report.
    default: break;
    }

    // The count is raised here once for all the explained cases of the switch, so a new case only
    // has to set `spiegato`.
    if (spiegato) {
        ++gRifiutiSpiegati;
        return;
    }
    // Status 4 gets no report: as it has no case above either, the user hears only the beep.
    if (stato != 4)
        Messaggio(rapporto, 48, QStringLiteral("Errore durante operazione sugli archivi"));
}

} // namespace zp
