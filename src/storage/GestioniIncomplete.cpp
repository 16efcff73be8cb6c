/*
 * Turns the list of faults found in a period into Italian text: a full account, a short one for
 * lists, the steps to take, and the messages that combine them. The faults are sorted by kind with
 * DiTipo, each kind gives its own clause, and small helpers settle lists, articles and gender.
 * Testo_gestione_non_usabile joins the account of the faults to the steps of
 * Passi_gestione_incompleta, and Testo_cancellazione_non_file joins it to the phrase of
 * TogliereNonFile. The clauses fit together by their punctuation and small initials, so a change
 * to one must be read inside the sentences that use it.
 */
#include "storage/GestioniIncomplete.h"

#include "platform/FileSpeciali.h"
#include "storage/ErroreArchivi.h"
#include "storage/FileNonLeggibili.h"
#include "storage/QRB1.h"

#include <QDir>

#include <algorithm>

namespace zp {

namespace gestioni_incomplete {

using Tipo = DifettoGestione::Tipo;

QString TraVirgolette(const QString& nome)
{
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

// "a", "a e b", "a, b e c".
QString InElenco(const QStringList& voci)
{
    // value(0) answers an empty string for an empty list, so neither that case nor a single entry
    // reaches back() below.
    if (voci.size() < 2)
        return voci.value(0);
    return voci.mid(0, voci.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + voci.back();
}

// The faults chosen are copies in the order of `difetti`, so the messages name the files in the
// order the caller gave them.
std::vector<DifettoGestione> DiTipo(const std::vector<DifettoGestione>& difetti, Tipo tipo)
{
    std::vector<DifettoGestione> scelti;
    std::copy_if(difetti.begin(), difetti.end(), std::back_inserter(scelti),
                 [tipo](const DifettoGestione& d) { return d.tipo == tipo; });
    return scelti;
}

// Whether what stands in place of a file is named as a feminine noun ("la
// cartella", "la pipe").
bool Femminile(Voce voce)
{
    // The gender is read from the article that PronomeVoce gives, so participles and pronouns
    // agree with the noun used elsewhere for the same thing.
    return PronomeVoce(voce) == QLatin1String("la");
}

// What stands at the name of a file that is no file, as a message names it
// when it tells where it is: "una cartella", "un collegamento simbolico".
QString Trovato(Voce voce)
{
    // These two kinds get a generic phrase. It is masculine, so Femminile has to answer false for
    // them if "messo lì" is to agree.
    return voce == Voce::Nessuna || voce == Voce::Altro ? QStringLiteral("qualcosa che non è un file")
                                                        : DescrizioneVoce(voce);
}

// The thing at `d`'s name as the steps name it, with its owner: "la
// cartella "00101sf.ISM" (è dell'utente "rossi")".
QString CosaDaTogliere(const DifettoGestione& d, const QString& cartella)
{
    // The kind comes from the mode stored in the fault, while the owner is asked for by path here,
    // which is why the folder is needed.
    return NomeVoce(VoceDaModo(d.modo)) + QLatin1Char(' ') + TraVirgolette(d.file) + QStringLiteral(" (è ")
        + ProprietarioDelFile(QDir(cartella).filePath(d.file)) + QLatin1Char(')');
}

// "far eliminare o rinominare da chi l'ha messa la cartella ... (è ...)".
QString TogliereNonFile(const std::vector<DifettoGestione>& non_file, const QString& cartella)
{
    QStringList cose;
    for (const DifettoGestione& d : non_file)
        cose << CosaDaTogliere(d, cartella);
    // front() is read only when there is exactly one entry; two or more take the masculine plural,
    // whatever their gender. An empty list would give the phrase with nothing named after it, so
    // Passi_gestione_incompleta tests for that before calling.
    const bool una = non_file.size() == 1;
    const QString messo = una ? (Femminile(VoceDaModo(non_file.front().modo)) ? QStringLiteral("l'ha messa")
                                                                  : QStringLiteral("l'ha messo"))
                              : QStringLiteral("li ha messi");
    return QStringLiteral("far eliminare o rinominare da chi ") + messo + QLatin1Char(' ') + InElenco(cose);
}

} // namespace gestioni_incomplete

using namespace gestioni_incomplete;

QString Testo_togliere_non_file(const std::vector<DifettoGestione>& difetti)
{
    return TogliereNonFile(NonFile(difetti), cartella_dati);
}

std::vector<DifettoGestione> NonFile(const std::vector<DifettoGestione>& difetti)
{
    return DiTipo(difetti, Tipo::NonFile);
}

// The missing files come first, gathered in one clause that gives the cause once; the other faults
// follow, one clause each, in their own order. The result has no capital and no full stop, because
// the callers set it inside a sentence of their own, and it is empty when there are no faults.
QString Testo_difetti_gestione(const std::vector<DifettoGestione>& difetti, const QString& cartella)
{
    QStringList parti;
    QStringList mancanti;
    for (const DifettoGestione& d : DiTipo(difetti, Tipo::Manca))
        mancanti << TraVirgolette(d.file) + ArchivioDelFile(d.file);
    if (mancanti.size() == 1)
        parti << QStringLiteral("manca il file ") + mancanti.front()
                + QStringLiteral(", eliminato o spostato da un altro utente o da un altro programma");
    else if (!mancanti.isEmpty())
        parti << QStringLiteral("mancano i file ") + InElenco(mancanti)
                + QStringLiteral(", eliminati o spostati da un altro utente o da un altro programma");
    for (const DifettoGestione& d : difetti) {
        // Begins with "il" so that it can open a clause as it is. The NonFile case drops those two
        // letters with mid(2) and keeps the space: "il file "00201mc.ISM"" becomes "al posto del"
        // + " file "00201mc.ISM"". Changing the opening words here means changing that 2 as well.
        const QString file = QStringLiteral("il file ") + TraVirgolette(d.file) + ArchivioDelFile(d.file);
        switch (d.tipo) {
        // Already told in the clause built before the loop; a clause here would name the file
        // twice.
        case Tipo::Manca: break;
        case Tipo::NonFile:
            parti << QStringLiteral("al posto del") + file.mid(2) + QStringLiteral(" c'è ") + Trovato(VoceDaModo(d.modo))
                    + (Femminile(VoceDaModo(d.modo)) ? QStringLiteral(", messa lì") : QStringLiteral(", messo lì"))
                    + QStringLiteral(" da un altro utente o da un altro programma");
            break;
        case Tipo::NonLeggibile:
            parti << TestoLetturaNegata(QDir(cartella).filePath(d.file), ArchivioDelFile(d.file));
            break;
        case Tipo::NonArchivio:
            parti << file
                    + QStringLiteral(" non è più un archivio del programma: è stato sostituito o danneggiato da un "
                                     "altro utente o da un altro programma");
            break;
        }
    }
    // Semicolons, because the clauses have commas of their own.
    return parti.join(QStringLiteral("; "));
}

QString Testo_difetti_breve(const std::vector<DifettoGestione>& difetti)
{
    QStringList parti;
    QStringList mancanti;
    for (const DifettoGestione& d : DiTipo(difetti, Tipo::Manca))
        mancanti << TraVirgolette(d.file);
    if (!mancanti.isEmpty())
        parti << (mancanti.size() == 1 ? QStringLiteral("manca ") : QStringLiteral("mancano ")) + InElenco(mancanti);
    for (const DifettoGestione& d : difetti) {
        switch (d.tipo) {
        case Tipo::Manca: break;
        case Tipo::NonFile:
            parti << QStringLiteral("al posto di ") + TraVirgolette(d.file) + QStringLiteral(" c'è ") + Trovato(VoceDaModo(d.modo));
            break;
        case Tipo::NonLeggibile:
            parti << TraVirgolette(d.file) + QStringLiteral(" non si può leggere");
            break;
        case Tipo::NonArchivio:
            parti << TraVirgolette(d.file) + QStringLiteral(" non è un archivio del programma");
            break;
        }
    }
    // The prefix is written even without faults, so this is for a period that has some;
    // Voce_gestione calls it only when the period does not stand.
    return QStringLiteral("incompleta: ") + parti.join(QStringLiteral("; "));
}

QString Voce_gestione(const GestioneNellaCartella& g)
{
    // Without a record that was read there is no description to show, and the period's code takes
    // its place.
    const QString descrizione = g.letta ? QString::fromStdString(g.record.descrizione)
                                        : QStringLiteral("gestione ") + g.codice;
    if (g.in_piedi)
        return descrizione;
    // Trimmed so that blanks at the end of the description do not open a gap before the bracket. A
    // period that stands keeps its description untouched.
    return descrizione.trimmed() + QStringLiteral(" (") + Testo_difetti_breve(g.difetti) + QLatin1Char(')');
}

// Needs at least one fault: with none, the early return below would have no step to put before its
// full stop. The faults are split by what cures them, then the sentence is put together from
// `prima` (what must come first), `com_era` (the period brought back) and `eliminazione` (the
// period given up).
QString Passi_gestione_incompleta(const std::vector<DifettoGestione>& difetti, DoveIncompleta dove,
                                  const SituazioneIncompleta& situazione)
{
    const std::vector<DifettoGestione> non_file = DiTipo(difetti, Tipo::NonFile);
    const std::vector<DifettoGestione> non_leggibili = DiTipo(difetti, Tipo::NonLeggibile);
    std::vector<DifettoGestione> rinominati;
    const bool non_archivi = !DiTipo(difetti, Tipo::NonArchivio).empty();
    // Missing files are of two sorts: those with a candidate in `rinominato`, which can be given
    // their name back, and the others, for which a copy is needed.
    bool altri_mancanti = false;
    for (const DifettoGestione& d : DiTipo(difetti, Tipo::Manca)) {
        if (d.rinominato.isEmpty())
            altri_mancanti = true;
        else
            rinominati.push_back(d);
    }

    // What the other steps need first: what stands at an archive's name
    // taken away, the files made readable.
    QStringList prima;
    // Things that are no file come before the permissions, and both go before the restore, which
    // they would stop or hinder.
    if (!non_file.empty())
        prima << TogliereNonFile(non_file, cartella_dati);
    // One piece of advice covers all the unreadable files, so it is added once and not for each.
    if (!non_leggibili.empty())
        prima << ConsiglioLetturaNegata();
    // Only files this user may not read: once he may, the period stands.
    if (non_file.empty() && rinominati.empty() && !altri_mancanti && !non_archivi) {
        QString passi = prima.join(QStringLiteral(" e "));
        // Only someone working in the period is offered another one as a way out; in the other
        // places he is not held in it.
        if (dove == DoveIncompleta::InUso)
            passi += QStringLiteral(", oppure scegliere un'altra gestione con \"Scelta condominio\" (menu Archivi)");
        return passi + QLatin1Char('.');
    }

    // The period as it was: its files back, or its backup restored (what
    // stood at an archive's name took that archive's place).
    QString ripristino = QStringLiteral("ripristinare il backup della gestione con \"Ripristino archivi\" (menu Varie)");
    // From the choice of period the restore is reached only after something else has been chosen
    // or registered, so that condition is added. For InUso and Elenco the command is named alone.
    if (dove == DoveIncompleta::Scelta)
        ripristino += situazione.altra
            ? QStringLiteral(", dopo aver scelto un'altra gestione")
            : QStringLiteral(", dopo aver registrato un nuovo condominio nella finestra che segue e averlo scelto (o "
                             "direttamente da quella finestra, con \"Ripristina un backup\")");
    QString com_era;
    // With `rinominato` "vecchio.ISM" and `file` "00201mc.ISM" this gives: ridare al file
    // "vecchio.ISM" il nome "00201mc.ISM" (se è quel file rinominato), oppure ripristinare il
    // backup... The "se" stays because the match is only a supposition. When neither branch
    // applies, `com_era` is the restore alone.
    if (!rinominati.empty()) {
        QStringList nomi;
        for (const DifettoGestione& d : rinominati)
            nomi << QStringLiteral("al file ") + TraVirgolette(d.rinominato) + QStringLiteral(" il nome ")
                    + TraVirgolette(d.file);
        com_era = QStringLiteral("ridare ") + InElenco(nomi)
            + (rinominati.size() == 1 ? QStringLiteral(" (se è quel file rinominato)")
                                      : QStringLiteral(" (se sono quei file rinominati)"));
        com_era += altri_mancanti ? QStringLiteral(" e rimettere al loro posto gli altri file mancanti, se se ne ha una "
                                                   "copia, oppure ")
                                  : QStringLiteral(", oppure ");
    } else if (altri_mancanti && non_file.empty()) {
        com_era = QStringLiteral("rimettere al loro posto i file mancanti, se se ne ha una copia, oppure ");
    }
    com_era += ripristino;

    // Without a backup: the period deleted, from another period.
    QString eliminazione = QStringLiteral("se non c'è un backup e la gestione non serve più, eliminarla con "
                                          "\"Cancellazione archivi\" (menu Varie)");
    // For Elenco nothing is added, as the period reported is not tied to the one in use.
    if (dove == DoveIncompleta::InUso)
        eliminazione += situazione.altra
            ? QStringLiteral(" dopo aver scelto un'altra gestione con \"Scelta condominio\" (menu Archivi)")
            : QStringLiteral(" dopo aver registrato un nuovo condominio con \"Nuovo condominio\" (menu Archivi) e "
                             "averlo scelto con \"Scelta condominio\" (menu Archivi)");
    else if (dove == DoveIncompleta::Scelta)
        eliminazione += situazione.altra ? QStringLiteral(" dopo aver scelto un'altra gestione")
                                         : QStringLiteral(" dopo aver registrato un nuovo condominio nella finestra che "
                                                          "segue e averlo scelto");
    // The bracket opened here is closed in either branch; `unica` adds the warning that the
    // condominium goes too.
    eliminazione += QStringLiteral(" (i dati che ne restano saranno cancellati")
        + (situazione.unica ? QStringLiteral(", e con essa il condominio, che non ha altre gestioni)")
                            : QStringLiteral(")"));

    // With something in `prima` the sentence reads "per prima cosa X e Y; poi ...", otherwise it
    // starts straight from `com_era`. The deletion comes last, as the resort when there is no
    // backup.
    QString passi = prima.isEmpty() ? com_era
                                    : QStringLiteral("per prima cosa ") + prima.join(QStringLiteral(" e "))
                                          + QStringLiteral("; poi ") + com_era;
    return passi + QStringLiteral("; ") + eliminazione + QLatin1Char('.');
}

namespace {

// "La gestione "Gestione 2025" del condominio "Beta" (codice 002, gestione
// 01)".
QString LaGestione(const QString& condominio, const QString& descrizione, const GestioneNellaCartella& g)
{
    // A record not read and a description made of blanks both end as an empty string, and the
    // sentence then goes without the quoted name instead of showing empty quotes.
    const QString d = g.letta ? QString::fromStdString(g.record.descrizione).trimmed() : QString();
    // arg() applies to the last literal alone and fills both places in one pass, so a percent sign
    // in a description or a code is left as it is.
    return (d.isEmpty() ? QStringLiteral("La gestione") : QStringLiteral("La gestione ") + TraVirgolette(d))
        + QStringLiteral(" del condominio ") + TraVirgolette(descrizione.trimmed())
        + QStringLiteral(" (codice %1, gestione %2)").arg(condominio, g.codice);
}

} // namespace

QString Testo_gestione_non_usabile(const QString& condominio, const QString& descrizione,
                                   const GestioneNellaCartella& g, const SituazioneIncompleta& situazione,
                                   DoveIncompleta dove)
{
    // The extra sentence about the window that follows appears under the same condition (Scelta,
    // no other period) in which the steps speak of that window; the two must change together. The
    // steps supply the final full stop.
    return LaGestione(condominio, descrizione, g)
        + QStringLiteral(" non si può usare: ") + Testo_difetti_gestione(g.difetti, cartella_dati)
        + QStringLiteral(". Il programma non la apre finché non è completa.")
        + (situazione.altra || dove != DoveIncompleta::Scelta
               ? QString()
               : QStringLiteral(" Nessun'altra gestione della cartella dei dati si può scegliere ora: nella finestra "
                                "che segue si può registrare un nuovo condominio o ripristinare un backup."))
        + QStringLiteral(" Per rimediare, ") + Passi_gestione_incompleta(g.difetti, dove, situazione);
}

QString Testo_cancellazione_non_file(const QString& condominio, const QString& descrizione,
                                     const GestioneNellaCartella& g, const std::vector<DifettoGestione>& difetti)
{
    // Filtered again, so a caller may pass all the faults of the period; at least one must be of
    // kind NonFile, or the message would have no cause to give.
    const std::vector<DifettoGestione> non_file = NonFile(difetti);
    const bool una = non_file.size() == 1;
    // The endings are joined on to agree with the thing found: a folder gives "non l'ha creata e
    // non la cancella", a link "non l'ha creato e non lo cancella". Near the end, replace() puts a
    // capital F over the first letter of "far eliminare...", since the phrase opens a sentence
    // here; it relies on TogliereNonFile beginning with that word.
    return LaGestione(condominio, descrizione, g) + QStringLiteral(" non si può cancellare ora: ")
        + Testo_difetti_gestione(non_file, cartella_dati)
        + (una ? QStringLiteral(". Il programma non l'ha creat") + (Femminile(VoceDaModo(non_file.front().modo))
                                                                     ? QStringLiteral("a")
                                                                     : QStringLiteral("o"))
                     + QStringLiteral(" e non l")
                     + (Femminile(VoceDaModo(non_file.front().modo)) ? QStringLiteral("a") : QStringLiteral("o"))
                     + QStringLiteral(" cancella")
               : QStringLiteral(". Il programma non li ha creati e non li cancella"))
        + QStringLiteral(": nessun archivio è stato cancellato. ")
        + QString(TogliereNonFile(non_file, cartella_dati)).replace(0, 1, QStringLiteral("F"))
        + QStringLiteral(", poi ripetere la cancellazione.");
}

} // namespace zp
