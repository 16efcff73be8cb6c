/*
 * Stores letter texts as files, lays a letter out as a list of paragraphs, and runs that list over
 * the chosen recipients. Stampa_lettere and Invia_lettere_pdf share one path: read the person by
 * code, compose the page on the document of the ANTEP window, then print it or convert it into a
 * PDF for the mail program. Invia_email reads people the same way but composes no page. The three
 * runs open the people's archive with Apri_pp before the loop and leave the loop with break, so
 * that Chiudi_pp is reached after an early stop too.
 */
#include "documents/Lettere.h"

#include "documents/DocumentoZwd.h"
#include "output/ANTEP.h"
#include "output/Allegati.h"
#include "output/FoglioServizio.h"
#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "units/Email.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace zp {

namespace {

// The hourglass for the length of a run.
class ClessidraLettere {
public:
    // Override cursors are stacked by Qt, so this call needs its matching restore; the destructor
    // gives it on whichever way the run is left.
    ClessidraLettere() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ClessidraLettere() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time, taking away an override that belongs to
    // someone else.
    ClessidraLettere(const ClessidraLettere&) = delete;
    ClessidraLettere& operator=(const ClessidraLettere&) = delete;
};

// Reads a recipient by code; a failed read is reported (read of "nominativi"
// at 7801) and the recipient is passed over, so that nobody receives the
// page or the e-mail meant for the person read before.
bool Leggi_destinatario(const QString& codice, DatiNominativo& persona)
{
    // The read goes into a local record, and the caller's one is written only on success. The
    // status is taken straight after the read, before the reporting call, so that the result
    // speaks of this read.
    DatiNominativo letto;
    Leggi(arch_pp, 0, 1, codice, letto);
    const bool trovato = stato_archivi == 0;
    Errore_archivi(5, kArchivioNominativi, 7801);
    if (trovato)
        persona = letto;
    return trovato;
}

// Blanks put before the lines of the address block move it to the right of the page; the
// paragraphs themselves stay left aligned.
const QString kSpaziIndirizzo(120, QLatin1Char(' '));

} // namespace

// ---- Letter texts ---------------------------------------------------------------

QString Cartella_lettere()
{
    // Where file names are case sensitive, "LETTERE" and "Lettere" are two folders, so an existing
    // one is looked for first and the fixed spelling is the fallback. The folder name is joined
    // directly, so cartella_dati must already end with a separator. The path returned may name a
    // folder that does not exist yet.
    const QDir dati(cartella_dati);
    const QStringList cartelle = dati.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& c : cartelle)
        if (c.compare(QLatin1String("lettere"), Qt::CaseInsensitive) == 0)
            return cartella_dati + c;
    return cartella_dati + QStringLiteral("Lettere");
}

QStringList Elenco_lettere()
{
    QStringList nomi;
    const QDir cartella(Cartella_lettere());
    if (!cartella.exists())
        return nomi;
    QStringList file = cartella.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // The ending is compared without regard to case and is four characters long in either
    // spelling: "avviso.TXT" is listed as "avviso".
    for (const QString& f : file)
        if (f.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            nomi << f.left(f.size() - 4);
    return nomi;
}

bool Nome_lettera_valido(const QString& nome)
{
    // Trimming serves the test alone: a name of blanks is refused, while one with blanks around it
    // passes and is used as it stands.
    if (nome.trimmed().isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    for (const QChar c : nome) {
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

QString Percorso_lettera(const QString& nome)
{
    return Cartella_lettere() + QLatin1Char('/') + nome + QStringLiteral(".txt");
}

std::optional<QString> Carica_lettera(const QString& nome, QString* errore, GiudizioTesto* giudizio)
{
    // The verdict is cleared first, so that a caller using the same object twice does not see the
    // refusal of an earlier letter.
    if (giudizio)
        *giudizio = GiudizioTesto{};
    if (!Nome_lettera_valido(nome))
        return std::nullopt;
    const QString percorso = Percorso_lettera(nome);
    // A file larger than any text is not read at all.
    const QFileInfo info(percorso);
    // Links and things other than files are left to LeggiFileFino below, which tells them apart
    // and fills in the error.
    if (info.isFile() && !info.isSymLink() && info.size() > kMassimoDimensioneTesto) {
        if (giudizio)
            *giudizio = Giudica_dimensione(info.size());
        return std::nullopt;
    }
    QByteArray dati;
    bool intero = true;
    // The read has its own limit, because the file can grow after its size was checked above.
    const EsitoLettura letto = LeggiFileFino(percorso, kMassimoDimensioneTesto, dati, intero, errore);
    if (letto == EsitoLettura::Mancante || letto == EsitoLettura::NonFile)
        return std::nullopt;
    // An existing file that cannot be read gives an empty text, which callers can tell from no
    // value; the reason is in the error text.
    if (letto != EsitoLettura::Letto)
        return QString();
    if (!intero) {
        // The size is asked again and may by now be back under the limit; the maximum keeps the
        // verdict at one byte over it at least, in agreement with the refusal.
        if (giudizio)
            *giudizio = Giudica_dimensione(std::max<int64_t>(QFileInfo(percorso).size(), kMassimoDimensioneTesto + 1));
        return std::nullopt;
    }
    QString testo = Testo_da_byte(dati);
    // The pair must be replaced before the lone CR: the other way round, "a\r\nb" would become
    // "a\n\nb" with an empty line too many. In this order it gives "a\nb", and the step below
    // makes it "a\nb\n". An empty file stays empty.
    testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Every line read, the last one too, is followed by one line break.
    if (!dati.isEmpty() && !testo.endsWith(QLatin1Char('\n')))
        testo += QLatin1Char('\n');
    return testo;
}

QString Rifiuto_lettera(const QString& nome, const QString& percorso, const GiudizioTesto& giudizio,
                        const QString& chi)
{
    return QStringLiteral("Impossibile caricare la lettera \"") + nome + QStringLiteral("\": ")
        + QDir::toNativeSeparators(percorso) + QChar(13)
        + Spiegazione_non_impaginabile(giudizio, QStringLiteral("Il testo"), chi,
                                       QStringLiteral("Aprire il file con un programma di scrittura e dividerlo in "
                                                      "lettere più brevi, oppure scegliere un'altra lettera."));
}

bool Salva_lettera(const QString& percorso, const QString& testo, QString* errore)
{
    // The folder of the letters is never made or reached through a link.
    if (!CreaCartella(QFileInfo(percorso).absolutePath(), errore))
        return false;
    return ScriviFileIntero(percorso, Byte_da_testo(testo + QLatin1Char('\n')), errore);
}

// ---- The letter page ----------------------------------------------------------------

std::array<QString, 10> Intestazione_lettera(const Parametri& parametri, const DatiCondominio& condominio)
{
    std::array<QString, 10> righe;
    // Next free row. With both administrator lines, rows 0 and 1 are filled, 2 and 3 stay empty
    // and the condominium takes 4 to 6. With one line it takes 3 to 5, with the setting on but
    // both lines empty 2 to 4, with the setting off 0 to 2. The highest index is therefore 6,
    // inside the ten rows.
    size_t pos = 0;
    if (parametri.intestazione_stampe == 1) {
        if (!parametri.intestazione1.empty())
            righe[pos++] = QString::fromStdString(parametri.intestazione1);
        if (!parametri.intestazione2.empty())
            righe[pos++] = QString::fromStdString(parametri.intestazione2);
        pos += 2;
    }
    righe[pos++] = QString::fromStdString(condominio.descrizione);
    righe[pos++] = QString::fromStdString(condominio.indirizzo);
    righe[pos++] = QString::fromStdString(condominio.citta);
    return righe;
}

QStringList Paragrafi_lettera(const DatiLettera& lettera, const DatiNominativo* persona)
{
    QStringList p;
    p << QString();
    // n becomes the number of the last filled heading line, searched from the bottom, so that
    // empty lines between filled ones are kept. It stays 0 when all ten are empty.
    int n = 0;
    for (int i = 10; i >= 1; --i)
        if (!lettera.intestazione[static_cast<size_t>(i - 1)].isEmpty()) {
            n = i;
            break;
        }
    for (int i = 1; i <= n; ++i)
        p << lettera.intestazione[static_cast<size_t>(i - 1)];
    // Fills the heading up to 17 paragraphs whatever its length: with n = 7, ten empty ones
    // follow. The address block therefore starts at the 19th paragraph.
    for (int i = n; i < 17; ++i)
        p << QString();
    p << kSpaziIndirizzo + lettera.intestazione_indirizzo;
    if (persona != nullptr) {
        p << kSpaziIndirizzo + QString::fromStdString(persona->nominativo);
        p << kSpaziIndirizzo + QString::fromStdString(persona->indirizzo);
        p << kSpaziIndirizzo + QString::fromStdString(persona->cap) + QLatin1Char(' ')
                 + QString::fromStdString(persona->citta) + QStringLiteral("  ")
                 + QString::fromStdString(persona->provincia);
        // Three address lines and seven empty ones equal the ten empty ones of the other branch,
        // so the letter text is the 30th paragraph with or without a recipient. A change to one
        // branch must be matched in the other, or the preview no longer shows where the printed
        // text falls.
        for (int i = 0; i < 7; ++i)
            p << QString();
    } else {
        for (int i = 0; i < 10; ++i)
            p << QString();
    }
    p << lettera.testo;
    return p;
}

void Componi_lettera(DocumentoStampa& documento, const DatiLettera& lettera, const DatiNominativo* persona,
                     bool anteprima)
{
    // Margins come from the shared settings at the moment of composing, and are set before the
    // document begins, along with orientation and preview flag. A null person is passed on to
    // Paragrafi_lettera, which then leaves the recipient out.
    documento.impostaMargineAlto(margine_alto);
    documento.impostaMargineSinistro(margine_sinistro);
    documento.impostaOrientamento(0);
    documento.impostaAnteprima(anteprima);
    documento.iniziaDocumento();
    CarattereStampa carattere;
    carattere.nome = QStringLiteral("Arial");
    carattere.dimensione = 10;
    documento.impostaCarattere(carattere);
    documento.impostaAllineamento(AllineamentoStampa::Sinistra);
    for (const QString& paragrafo : Paragrafi_lettera(lettera, persona))
        documento.paragrafo(paragrafo);
    documento.fineDocumento();
}

// ---- Runs ---------------------------------------------------------------------------

void Stampa_lettere(const QStringList& codici, const DatiLettera& lettera)
{
    ClessidraLettere clessidra;
    Apri_pp();
    for (const QString& codice : codici) {
        DatiNominativo persona;
        if (!Leggi_destinatario(codice, persona))
            continue;
        ANTEP& antep = ANTEP::Finestra();
        // The preview flag is true here too: the page is composed on the preview window's own
        // document, and that window prints it.
        Componi_lettera(antep.Documento(), lettera, &persona, true);
        // Each recipient's page is a print job of its own.
        if (antep.StampaDocumento() != EsitoStampa::Stampato)
            break;
    }
    Chiudi_pp();
    // When no recipient could be read the loop has not asked for the window, hence the test before
    // unloading it.
    if (ANTEP::Caricata())
        ANTEP::Finestra().Scarica();
}

QStringList Invia_lettere_pdf(const QStringList& codici, const DatiLettera& lettera)
{
    QStringList scritti;
    // Both checks come before the hourglass, the archive and the deletion of old attachments, so a
    // run refused here has nothing to undo.
    if (!Email_disponibile())
        return scritti;
    // A link in the place of "Temp" is told, once, and nothing is sent
    // (no attachment could be written there); otherwise the attachments
    // of this run's earlier sendings and the folders of ended runs go.
    if (!PreparaCartellaTemp())
        return scritti;
    ClessidraLettere clessidra;
    int k = 0;
    Apri_pp();
    Cancella_allegati();
    // Holds the number of codes; recipients passed over are reported to it with Salta, so that its
    // count still agrees with the list.
    InvioEmail invio(codici.size());
    for (const QString& codice : codici) {
        DatiNominativo persona;
        if (!Leggi_destinatario(codice, persona)) {
            invio.Salta();
            continue;
        }
        ANTEP& antep = ANTEP::Finestra();
        Componi_lettera(antep.Documento(), lettera, &persona, true);
        // Counted after a successful read and before the conversion. An unreadable person takes no
        // number, a failed conversion uses one up: if the second of three conversions fails, files
        // 1 and 3 are written.
        ++k;
        // allegato_email is shared state, set anew for each person converted and still holding the
        // last path after the run.
        allegato_email = Percorso_allegato(k);
        QString errore;
        if (!antep.VSPDF()->ConvertiDocumento(antep.Documento(), allegato_email, &errore)) {
            // A file left by an earlier sending is never attached in its place.
            Messaggio(QStringLiteral("Impossibile creare l'allegato ") + QDir::toNativeSeparators(allegato_email)
                          + QStringLiteral(" per ") + QString::fromStdString(persona.nominativo)
                          + QStringLiteral(": ") + errore + QStringLiteral("\rL'email non è stata preparata."),
                      48, QString());
            invio.Salta();
            continue;
        }
        // Noted before the hand-over, so the returned list includes the file of a message that was
        // then not taken.
        scritti << allegato_email;
        // A message the mail program did not take ends the sending: no
        // further letter is converted.
        if (!invio.Consegna(QString::fromStdString(persona.email),
                            {lettera.oggetto, lettera.testo_email, allegato_email},
                            QString::fromStdString(persona.nominativo)))
            break;
        if (lettera.una_alla_volta)
            Messaggio(QStringLiteral("Premere OK per continuare"), 64, QString());
    }
    Chiudi_pp();
    if (ANTEP::Caricata())
        ANTEP::Finestra().Scarica();
    return scritti;
}

void Anteprima_lettera(const DatiLettera& lettera)
{
    // Unlike the runs, this leaves the window loaded, since the user is still looking at it. No
    // person is read, so the archive is not opened.
    ANTEP& antep = ANTEP::Finestra();
    Componi_lettera(antep.Documento(), lettera, nullptr, true);
    antep.Mostra();
}

void Invia_email(const QStringList& codici, const QString& oggetto, const QString& testo, const QString& allegato,
                 bool una_alla_volta)
{
    if (!Email_disponibile())
        return;
    ClessidraLettere clessidra;
    Apri_pp();
    // One subject, text and attachment path serve the whole run, so nothing is converted and the
    // temporary attachments are not touched.
    InvioEmail invio(codici.size());
    for (const QString& codice : codici) {
        DatiNominativo persona;
        if (!Leggi_destinatario(codice, persona)) {
            invio.Salta();
            continue;
        }
        if (!invio.Consegna(QString::fromStdString(persona.email), {oggetto, testo, allegato},
                            QString::fromStdString(persona.nominativo)))
            break;
        // Asked after a message that was taken, the last one included; a refused one has already
        // left the loop.
        if (una_alla_volta)
            Messaggio(QStringLiteral("Premere OK per continuare"), 64, QString());
    }
    Chiudi_pp();
}

} // namespace zp
