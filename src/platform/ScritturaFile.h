// Replacing a file safely. The new content goes to a temporary file beside
// the old one, which takes the old one's place only once every byte is
// written and on the disk; any failure leaves the old file as it was and
// gives its reason.
//
// Once the new file is in place, the folder is synced too, so that the
// replacement survives a power cut.
//
// The temporary file is written unbuffered, so a write cut short (a full
// disk, the file size limit of the process) shows in the count of bytes
// written at once: a buffered file would find it only when flushed, where
// the failure is easily missed, and the commit would then replace the old
// file with the part written.
#pragma once

#include "platform/SincronizzazioniRinviate.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;

namespace zp {

// Writes `dati` as the whole content of the file `percorso`. On failure
// returns false, puts the reason in `errore` and leaves the earlier file of
// that name, if any, untouched (no temporary file stays behind). Something
// other than a plain file at the name (a folder, a named pipe, a socket, a
// device) is never written into nor replaced: the write fails, the reason
// naming what is there (TestoNonFile, FileSpeciali.h).
bool ScriviFileIntero(const QString& percorso, const QByteArray& dati, QString* errore = nullptr);

// How a file that could not be written is told: "Impossibile scrivere il
// file <percorso>" and the reason on the next line.
QString TestoFileNonScritto(const QString& percorso, const QString& motivo);

// Puts the folder's list of names on the disk (an fsync of the folder), so
// that the files just created, renamed or removed in it keep their names
// after a power cut. False, with the reason in `errore`, when the system
// reports a failure (a file system that cannot sync a folder has nothing to
// lose and answers true).
bool SincronizzaCartella(const QString& cartella, QString* errore = nullptr);

// True when `percorso` itself (not the folder it lies in) is a symbolic link.
bool CollegamentoSimbolico(const QString& percorso);

// The folder shared by the workstations (the data folder), given by the
// function `cartella` (nullptr: none). Inside it the program never reaches a
// file or folder through a symbolic link, whoever put the link there: every
// ScritturaFile (ScriviFileIntero) and CreaCartella of a path inside it
// checks each of the path's names below it, before writing and again before
// the new file takes its place, and refuses a link found (the folder itself
// may be a link: it is the user's choice where it lies).
void ImpostaCartellaProtetta(QString (*cartella)());

// The protected folder now, clean and without a final separator; empty
// when there is none.
QString CartellaProtettaAttuale();

// The first of the names of `percorso` below the protected folder (the
// folders in order, then the file itself) that is a symbolic link, dangling
// or not, as a full path; empty when none is, or when the path does not lie
// inside the protected folder.
QString CollegamentoNelPercorso(const QString& percorso);

// Whether a write of `percorso` is refused for what stands on its way: a
// link on its path inside the protected folder, or something other than a
// plain file at its name (see ScriviFileIntero): what the user is told of,
// where a failure of the disk would not be.
bool NomeRifiutato(const QString& percorso);

// How a link refused is told: "<percorso> è un collegamento simbolico: il
// programma non lo segue".
QString TestoCollegamentoRifiutato(const QString& percorso);

// Makes the folder `cartella` and the ones missing above it. Inside the
// protected folder no name is followed as a link: a link found (or a file
// in a folder's place) makes it fail, with the reason naming it in `errore`,
// and nothing is made through it. True when the folder is there.
bool CreaCartella(const QString& cartella, QString* errore = nullptr);

// The same, for content written in pieces (a copy, a stream):
//   ScritturaFile f(percorso);
//   if (!f.apri() || !f.scrivi(...) || ... || !f.concludi()) report f.errore();
// After the first failure every further call fails with the same reason;
// an object destroyed before concludi() leaves the old file as it was.
class ScritturaFile {
public:
    explicit ScritturaFile(const QString& percorso);
    ~ScritturaFile();
    ScritturaFile(const ScritturaFile&) = delete;
    ScritturaFile& operator=(const ScritturaFile&) = delete;

    // Where the folder takes no new file (no temporary file can be made
    // there), writes the file in place instead: then a failure may leave it
    // cut short. Only for files whose loss does no harm; before apri().
    void ScritturaSulPostoAmmessa();

    // The file must not be a symbolic link: a link found in its place, before
    // the write or put there while it runs, makes the write fail and is left
    // as it is, so that a link in a folder can never make the program write
    // wherever it points. The file is then never written in place. Before
    // apri().
    void CollegamentoRifiutato();

    // A new file in a folder the program made for its own work (an
    // operation's folder): made at its name, where nothing may be yet
    // (nothing found there is written through or replaced: the write
    // fails), written there with no temporary file and no sync of the
    // folder. It is synced on its own, and the folder is left for the
    // caller to sync once after all its new files, unless the folder's
    // files are made durable together (SincronizzazioniRinviate): then
    // neither is, and the one who made the folder syncs them all. A failure
    // leaves no file. Before apri(). A file written in such a folder where
    // nothing is yet is written so without asking.
    void FileNuovo();

    bool apri();
    bool scrivi(const char* dati, qint64 quanti);
    bool scrivi(const QByteArray& dati) { return scrivi(dati.constData(), dati.size()); }
    // Puts the new content on the disk and in the old file's place.
    bool concludi();

    const QString& errore() const { return errore_; }
    // Whether it failed because the disk (or the user's quota) was full.
    bool DiscoPieno() const { return disco_pieno_; }

private:
    bool fallito(const QString& motivo, int codice = 0);
    // False (failed) when the file has become a symbolic link it must not be.
    bool SenzaCollegamento();
    // False (failed) when something other than a plain file stands at the
    // name (a folder, a named pipe, a socket, a device): never replaced.
    bool SoloUnFile();

    QString percorso_;
    std::unique_ptr<QSaveFile> file_;
    int nuovo_ = -1; // the new file's descriptor (FileNuovo)
    bool file_nuovo_ = false;
    bool rinviata_ = false; // its folder's files made durable together
    bool sul_posto_ = false;
    bool senza_collegamento_ = false;
    bool fallita_ = false;
    bool disco_pieno_ = false;
    QString errore_;
};

} // namespace zp
