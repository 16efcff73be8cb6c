// What stands at a name of the program's, and how it is reached without
// ever waiting on it or going through a link.
//
// Anyone who writes the data folder may put anything at one of the
// program's names: a named pipe (opened to be read it waits for a writer
// for ever), a socket, a device, a folder, a symbolic link to a file or a
// folder elsewhere. The program reads its files only as plain files,
// opened without waiting and without following a link at their name, and
// removes what it removes only in folders it opened one name at a time
// from the data folder down, none of them followed as a link, removing
// each entry relative to the folder opened (never by a path, which another
// user could change meanwhile so that it leads out of the folder).
// Whatever else stands at the name is named, in words, and left as it is.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zp {

// What stands at a name, the name itself looked at (a link is a link).
enum class Voce { Nessuna, File, Cartella, Collegamento, Pipe, Socket, Dispositivo, Altro };

Voce VoceDaModo(mode_t modo);
// What stands at `percorso` (Nessuna when nothing, or when it cannot be
// looked at).
Voce VoceAlNome(const std::string& percorso);
// "una cartella", "una pipe con nome (FIFO)", "un socket", "un collegamento
// simbolico", "un dispositivo", "un file".
QString DescrizioneVoce(Voce voce);
// With the definite article: "la cartella", "la pipe", "il socket", "il
// collegamento", "il dispositivo", "il file"; and the pronoun that stands
// for it ("la", "lo").
QString NomeVoce(Voce voce);
QString PronomeVoce(Voce voce);

// How it is told that `voce` stands where the program keeps the file
// `percorso`: "Al posto del file "<nome>" nella cartella "<cartella>" c'è
// una pipe con nome (FIFO), non un file: il programma non la apre. ..."
QString TestoNonFile(const QString& percorso, Voce voce);
// The same where the program keeps the folder `percorso`.
QString TestoNonCartella(const QString& percorso, Voce voce);

// Opens the file `percorso` for reading as a plain file only: without
// waiting (a named pipe or a device is never waited on), without following
// a link at its name (unless `seguiCollegamento`, for a file the user chose),
// and looked at once open. The descriptor (reading blocks again, as for any
// file), or -1 with errno set and `voce` saying what stands there instead:
// Nessuna for nothing (ENOENT), File for a plain file that could not be
// opened (the system's reason in errno), anything else for what is there
// (errno EISDIR).
int ApriFileDaLeggere(const std::string& percorso, Voce* voce = nullptr, bool seguiCollegamento = false);

// The whole content of the file `percorso`, opened as ApriFileDaLeggere does.
enum class EsitoLettura { Letto, Mancante, NonFile, Errore };
EsitoLettura LeggiFileIntero(const QString& percorso, QByteArray& dati, QString* errore = nullptr,
                             bool seguiCollegamento = false);
// With the message: for NonFile, TestoNonFile; for Errore, "Impossibile
// leggere il file <percorso>" and the reason; empty for Mancante.
// The same, read no further than `massimo` bytes: `intero` false (and
// `dati` empty) when the file holds more, however it grows meanwhile.
EsitoLettura LeggiFileFino(const QString& percorso, int64_t massimo, QByteArray& dati, bool& intero,
                           QString* errore = nullptr, bool seguiCollegamento = false);

// A folder opened for what the program does inside it (removing, renaming,
// opening its files), reached without following a link at any name of its
// path below `radice`: the folder its files lie in (the data folder), which
// is opened as it is (where it lies, a link included, is the user's choice);
// each name below it is opened from the folder above (openat, O_NOFOLLOW,
// O_DIRECTORY). A link, or anything but a folder, at any of them stops it:
// Aperta() false, and Fermata()/Trovata() say where and what. With no
// `radice`, the protected folder (ScritturaFile.h); a folder that lies in
// neither (a folder of backups the user chose) is opened as it is, where it
// lies being the user's choice. Every entry is reached relative to the
// folder opened, never by a path that could be changed meanwhile.
class CartellaAperta {
public:
    CartellaAperta() = default;
    explicit CartellaAperta(const std::string& cartella, const std::string& radice = std::string());
    ~CartellaAperta();
    CartellaAperta(CartellaAperta&& altra) noexcept;
    CartellaAperta& operator=(CartellaAperta&& altra) noexcept;
    CartellaAperta(const CartellaAperta&) = delete;
    CartellaAperta& operator=(const CartellaAperta&) = delete;

    bool Aperta() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // The folder's path, without a final "/".
    const std::string& Percorso() const { return percorso_; }
    // Not opened: the name where it stopped (a full path) and what stands
    // there (Nessuna when it is missing, Cartella when the system refused a
    // folder: the reason in Errno()).
    const std::string& Fermata() const { return fermata_; }
    Voce Trovata() const { return trovata_; }
    int Errno() const { return errno_; }
    // In words, for the user: what stopped it (a link, something that is
    // not a folder, the system's reason).
    QString Motivo() const;

    // The folder `nome` inside this one, opened in the same way.
    CartellaAperta Sotto(const std::string& nome) const;
    // The names in the folder (without "." and "..").
    std::vector<std::string> Nomi() const;
    // What stands at `nome` inside it (never followed).
    Voce VoceDi(const std::string& nome) const;
    // Removes the entry `nome`: a file, or a link as a link (never what it
    // points to); a folder is not removed (EISDIR). True when it is gone
    // (or was not there).
    bool RimuoviFile(const std::string& nome) const;
    // Removes the folder `nome` and all it holds, each folder inside opened
    // from the one above without following a link; a link inside is removed
    // as a link. Anything but a folder at `nome` (a link to a folder
    // included) is left as it is: false, errno ENOTDIR. True when it is
    // gone (or was not there).
    bool RimuoviAlbero(const std::string& nome) const;
    // Renames the entry `da` of this folder to `a` in the folder `dove`
    // (renameat: neither name followed).
    bool Rinomina(const std::string& da, const CartellaAperta& dove, const std::string& a) const;
    // Opens the file `nome` inside it (openat with `flags`, O_NOFOLLOW and
    // O_CLOEXEC added, without waiting): only a plain file found there is
    // opened (errno EISDIR for anything else); a file made by O_CREAT takes
    // the folder's permissions (PermessiCartella.h). -1 with errno set.
    int Apri(const std::string& nome, int flags) const;
    // Puts its list of names on the disk (fsync of the folder).
    void Sincronizza() const;

private:
    int fd_ = -1;
    std::string percorso_;
    std::string fermata_;
    Voce trovata_ = Voce::Nessuna;
    int errno_ = 0;
};

// The other names, in the folder `cartella`, of those of its files `nomi`
// that have several names (another name made for one of them there), by
// name, each list in byte order: the folder is read once and each entry's
// number compared, nothing opened but the folder. A file whose other names
// all lie elsewhere is given with none; a file with one name, or not
// there, is not given. Empty when the folder cannot be read.
std::map<std::string, std::vector<std::string>> AltriNomiNellaCartella(const std::string& cartella,
                                                                      const std::vector<std::string>& nomi);

// Removes the file `percorso` (a link as a link), relative to its folder
// opened as CartellaAperta does. True when it is gone or was not there;
// false, with `errore` set, when its folder could not be reached that way
// or the file not removed.
bool RimuoviFileSenzaCollegamenti(const QString& percorso, QString* errore = nullptr);

} // namespace zp
