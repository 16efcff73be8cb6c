// Letters and e-mails to the owners and tenants: the saved letter texts of
// the folder "Lettere", the heading lines of a letter, the letter page (one
// per recipient) printed or converted into a PDF attachment, and the
// sending of one e-mail per recipient through the e-mail hand-over.
#pragma once

#include "output/Allegati.h"
#include "platform/MisuraTesto.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zp {

class DocumentoStampa;

// The path of the file attached to the e-mail being handed over is
// allegato_email of storage/QRB1.h.

// ---- Letter texts ---------------------------------------------------------------

// The folder of the letter texts: cartella_dati & "Lettere" (the folder of
// that name in any letter case when one exists).
QString Cartella_lettere();
// The saved letters: every "*.txt" of the folder in name order, each without
// its last four characters.
QStringList Elenco_lettere();
// A letter name names one file of the folder: no path separator, no
// character a file name may not hold, not "." or "..".
bool Nome_lettera_valido(const QString& nome);
QString Percorso_lettera(const QString& nome);
// The text of a saved letter: every line followed by one line break. No
// value when the file does not exist, or when something else than a plain
// file stands at its name (a named pipe, a socket, a folder, a link: never
// waited on nor followed; the message naming it in `errore`), or when it is
// larger than any text the program shows (read no further; `giudizio`
// says so); a file that cannot be read gives no text.
std::optional<QString> Carica_lettera(const QString& nome, QString* errore = nullptr,
                                      GiudizioTesto* giudizio = nullptr);
// The refusal of the letter `nome`, read from `percorso`, that the box of
// the letter could not lay out at a user's pace (`chi` cannot).
QString Rifiuto_lettera(const QString& nome, const QString& percorso, const GiudizioTesto& giudizio,
                        const QString& chi);
// Writes the letter text and one line end (CR LF, code page 1252), all or
// nothing; false with the system's description of the failure in `errore`.
bool Salva_lettera(const QString& percorso, const QString& testo, QString* errore);

// ---- The letter page ----------------------------------------------------------------

// The ten heading lines at the opening of the window: the administrator's
// two lines (when the settings print them) and two empty lines, then the
// condominium's name, address and town.
std::array<QString, 10> Intestazione_lettera(const Parametri& parametri, const DatiCondominio& condominio);

struct DatiLettera {
    std::array<QString, 10> intestazione;   // Testo(1..10)
    QString intestazione_indirizzo = QStringLiteral("Spett."); // text1
    QString testo;                          // TextBox2
    QString oggetto;                        // text9
    QString testo_email;                    // TextBox1
    bool una_alla_volta = false;            // Check9
};

// The paragraphs of the page: an empty one, the heading up to its last
// non-empty line and empty ones to 17 in all, the address block (four
// lines after 120 blanks; for the preview, without recipient, the first
// and ten empty ones), seven empty ones, the letter text.
QStringList Paragrafi_lettera(const DatiLettera& lettera, const DatiNominativo* persona);

// Builds the page on a print surface: margins of the settings, portrait,
// Arial 10, the preview flag, the paragraphs.
void Componi_lettera(DocumentoStampa& documento, const DatiLettera& lettera, const DatiNominativo* persona,
                     bool anteprima);

// The attachment of the k-th recipient of a sending is Percorso_allegato(k)
// of output/Allegati.h: "temp\allegato k.pdf".

// ---- Runs ---------------------------------------------------------------------------

// One printed page per code. A person who can no longer be read is reported
// and skipped. The run stops at a print that fails or is cancelled.
void Stampa_lettere(const QStringList& codici, const DatiLettera& lettera);
// One page per code converted into "allegato k.pdf" and handed to the mail
// program as the attachment of one e-mail. A person who cannot be read is
// reported and skipped; a conversion that fails is reported and no e-mail
// is handed over for that person. A message the mail program does not take
// ends the run, said once with how many were not opened. Returns the files
// written.
QStringList Invia_lettere_pdf(const QStringList& codici, const DatiLettera& lettera);
// The page once, without a recipient, shown in the preview window.
void Anteprima_lettera(const DatiLettera& lettera);

// One e-mail per code (Invio Email): recipient the person's address,
// subject, text and attachment as given. An unreadable person is reported
// and skipped. With `una_alla_volta` the run waits after every e-mail. A
// message the mail program does not take ends the run, said once with how
// many were not opened.
void Invia_email(const QStringList& codici, const QString& oggetto, const QString& testo,
                 const QString& allegato, bool una_alla_volta);

} // namespace zp
