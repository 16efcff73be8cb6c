// The restore of a backup: its entries read and checked, extracted into
// the operation's folder and checked again, the registry of the folder
// kept or taken from the backup, and everything put in place at once.
#include "maintenance/Ripristino.h"
#include "maintenance/Manutenzione.h"
#include "maintenance/ManutenzioneInterna.h"
#include "maintenance/RegistroRipristino.h"

#include "condominium/CreaCondominio.h"
#include "platform/ErroriZip.h"
#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"
#include "platform/ScrittureInParallelo.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxControlli.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioneNota.h"
#include "storage/GestioniCartella.h"
#include "storage/records/DatiCondominio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QHash>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace zp {

using namespace manutenzione_interna;

namespace ripristino_interno {

// What a backup the zip library cannot open is told: the library's reason
// (`codice`, with the system's `sistema` when it failed to open it), in
// words, and that the data folder is as it was.
QString TestoBackupIlleggibile(int codice, int sistema = 0)
{
    return QStringLiteral("Il file di backup non si può leggere: ") + TestoErroreZip(codice, sistema)
        + QStringLiteral(". Nessun file della cartella dati è stato cambiato");
}

// The periods of which `voci` (file names) hold archives: condominium and
// period codes (five digits) -> the condominium.
std::map<QString, QString> GestioniDelleVoci(const QStringList& voci)
{
    std::map<QString, QString> gestioni;
    for (const QString& v : voci) {
        // An archive of a period, by the rule of the lists.
        NomeDiArchivio letto;
        if (LeggiNomeArchivio(v, &letto) && !letto.gestione.isEmpty())
            gestioni[letto.condominio + letto.gestione] = letto.condominio;
    }
    return gestioni;
}

// What a period of the backup that does not stand in it lacks there, as
// a line of a message: "condominio 002, gestione 01: mancano gli archivi
// 00201mc, 00201sd", and the files damaged.
QString RigaGestioneNonIntera(const GestioneNonIntera& g)
{
    QStringList cosa;
    if (!g.mancanti.isEmpty())
        cosa << QStringLiteral("mancano gli archivi ") +
                    g.mancanti.join(QStringLiteral(", "));
    if (!g.danneggiati.isEmpty())
        cosa << (g.danneggiati.size() == 1 ? QStringLiteral("è danneggiato il file ")
                                           : QStringLiteral("sono danneggiati i file ")) +
                    g.danneggiati.join(QStringLiteral(", "));
    if (cosa.isEmpty())
        cosa << QStringLiteral("l'archivio %1%2ges è danneggiato").arg(g.codice, g.gestione);
    return QStringLiteral("condominio %1, gestione %2: ").arg(g.codice, g.gestione) + cosa.join(QStringLiteral("; "));
}

// Whether the codes that the entry `nome` of a backup carries before an
// archive's short name (or before "BK.DAT") are ones the program makes, by
// the rule of the lists (LeggiNomeArchivio): a condominium 001-999, a
// period 01-99, in ASCII digits. A prefix holding a digit of any script
// that is not such a code (000, 0a1, a period 00, 100 or AB, a code 1000,
// full-width digits) names a condominium or period no list offers.
bool CodiciDellaVoce(const QString& nome)
{
    if (FileDataBackupNome(nome)) {
        const QString prefisso = nome.chopped(6);
        return std::none_of(prefisso.begin(), prefisso.end(), [](QChar c) { return c.isDigit(); }) ||
               LeggiNomeArchivio(prefisso + QStringLiteral("ges.ISM"));
    }
    return !NomeConCodiciFuoriElenco(nome);
}

// Whether an entry of a zip is stored as a symbolic link (made on a system
// that keeps the file's kind in the entry).
bool VoceCollegamento(zip_t* z, zip_uint64_t i)
{
    zip_uint8_t sistema = 0;
    zip_uint32_t attributi = 0;
    if (zip_file_get_external_attributes(z, i, 0, &sistema, &attributi) != 0)
        return false;
    return sistema == ZIP_OPSYS_UNIX && S_ISLNK(static_cast<mode_t>(attributi >> 16));
}

// The largest an entry of a backup may expand to before it is written. The
// program's archives grow slowly (one condominium's period holds a few
// thousand records: a few megabytes), so a backup's entry is never far beyond
// the archives the data folder already holds: the limit is eight times the
// largest archive file of the folder, and never less than 256 MB, so that a
// folder with small archives, or an empty one on a new computer, still
// receives any real backup. An entry beyond it (a small zip that expands to
// gigabytes) is no backup of the program and would fill the disk.
constexpr qint64 kMinimoLimiteVoce = qint64(256) << 20;
qint64 LimiteVoceRipristino(const QString& cartella)
{
    qint64 massimo = 0;
    const QFileInfoList files = QDir(cartella).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : files)
        if (!f.isSymLink() && FileArchivio(f.fileName()))
            massimo = std::max(massimo, f.size());
    return std::max<qint64>(kMinimoLimiteVoce, massimo * 8);
}

QString Megabyte(qint64 byte)
{
    return QString::number((byte + (1 << 20) - 1) >> 20);
}

// The description of an archive (key length, flags, layout), as the store
// keeps it.
struct DescrizioneArchivio {
    int chiave = 0;
    int flags = 0;
    std::string layout;
};

// The archives of the program among the files extracted into `cartella`
// (names in `nomi`) that are not sound, by the names of their files: a
// database that the store's check does not find whole (random bytes, a file
// cut short, a page changed), a marker file that is not the store's. The
// description of each database the check opened as an archive of the store
// goes into `descrizioni`, by its name. A check that could not be made (too
// many files open, no memory) tells nothing of the archive: its status goes
// into `non_controllato`.
QStringList ArchiviNonValidi(const QDir& cartella, const QStringList& nomi,
                             std::map<QString, DescrizioneArchivio>& descrizioni, int16_t& non_controllato,
                             vmx::ControlliArchivi* anticipati = nullptr)
{
    // The databases checked on a few threads side by side (each check reads
    // a whole archive: thousands of them take seconds one after another),
    // and the marker files read there too.
    struct Controllo {
        QString nome;
        bool database = false;
        int16_t stato = vmx::kOk;
        std::string risposta;
        DescrizioneArchivio descrizione;
        bool sano = true;
    };
    std::vector<Controllo> controlli;
    for (const QString& nome : nomi) {
        const bool database = nome.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive);
        const bool marcatore = nome.endsWith(QLatin1String(".ISF"), Qt::CaseInsensitive);
        if ((database || marcatore) && NomeArchivioDelProgramma(nome)) {
            Controllo& c = controlli.emplace_back();
            c.nome = nome;
            c.database = database;
        }
    }
    std::atomic<size_t> prossimo{0};
    auto controlla = [&] {
        for (size_t i = prossimo++; i < controlli.size(); i = prossimo++) {
            Controllo& c = controlli[i];
            if (!c.database) {
                // A marker that could not be opened for want of files or
                // memory is not found unsound: it was not read at all.
                int non_aperto = 0;
                c.sano = ArchivioDelProgramma(cartella.filePath(c.nome), &non_aperto);
                if (non_aperto == EMFILE || non_aperto == ENFILE || non_aperto == ENOMEM) {
                    c.stato = non_aperto == ENOMEM ? vmx::kOutOfMemory : vmx::kTooManyFiles;
                    c.sano = true;
                }
                continue;
            }
            const std::string ism = QFile::encodeName(cartella.filePath(c.nome)).toStdString();
            // Those begun as they were written (`anticipati`) are found made.
            if (!anticipati || !anticipati->Esito(ism, c.stato, c.risposta, c.descrizione.chiave,
                                                  c.descrizione.flags, c.descrizione.layout))
                c.stato = vmx::VmxCheck(ism, c.risposta, c.descrizione.chiave, c.descrizione.flags,
                                        c.descrizione.layout);
            c.sano = c.stato == vmx::kOk && c.risposta == "ok";
        }
    };
    {
        std::vector<std::thread> altri;
        for (size_t t = 1; t < std::min<size_t>(3, controlli.size()); ++t)
            altri.emplace_back(controlla);
        controlla();
        for (std::thread& t : altri)
            t.join();
    }
    non_controllato = vmx::kOk;
    QStringList non_validi;
    for (const Controllo& c : controlli) {
        if (c.database && c.stato == vmx::kOk)
            descrizioni[c.nome] = c.descrizione;
        if (c.stato == vmx::kTooManyFiles || c.stato == vmx::kOutOfMemory)
            non_controllato = c.stato;
        if (!c.sano)
            non_validi << c.nome;
    }
    return non_validi;
}

// The archives of the program among the databases extracted into
// `cartella` (names in `nomi`) that do not hold the description (key
// length, flags, layout) of the archive of the catalogue their name says:
// another archive's bytes under its name, or a description the program
// never gives that archive. The store opens an archive with the description
// it was created with and converts none on opening (its records written by
// earlier versions, without their checksum, are read as they are, and an
// archive made before the archives kept their folder's identity takes it
// when opened: neither changes the description), so the description of the
// catalogue is the only one a backup of the program's own holds. Each is
// named with what it holds: the short name of another archive, or that it
// is not the archive its name says. `descrizioni`: those ArchiviNonValidi
// read.
QStringList ArchiviDiAltroTipo(const QStringList& nomi, const std::map<QString, DescrizioneArchivio>& descrizioni)
{
    QStringList altri;
    for (const QString& nome : nomi) {
        if (!nome.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive))
            continue;
        const auto letta = descrizioni.find(nome);
        if (letta == descrizioni.end())
            continue; // not sound: told as such
        const auto& [chiave, flags, layout] = letta->second;
        if (const QString altrui = DescrizioneAltrui(nome, chiave, flags, layout); !altrui.isEmpty())
            altri << nome + QStringLiteral(" (") + altrui + QLatin1Char(')');
    }
    return altri;
}

// What a failed step of the restore returns: `codice`, with `testo` as the
// description.
int RipristinoFallito(QString* errore, int codice, const QString& testo)
{
    if (errore)
        *errore = testo;
    return codice;
}

// Begins the restore's operation (see VmxOperazione.h): the entries are
// extracted into its own folder and put in place all together, also across
// a crash; an earlier restore that a crash interrupted is completed or
// removed first. It holds the whole folder: no operation on a condominium
// runs on any workstation meanwhile. Returns 0, or -1 with the reason.
int IniziaRipristino(vmx::Operazione& operazione, const QString& cartella, QString* errore)
{
    const int16_t st = operazione.Inizia(QFile::encodeName(cartella).toStdString(), "ripristino",
                                         {vmx::kTuttaLaCartella}, "il ripristino di un backup");
    if (st == 0)
        return 0;
    if (st != vmx::kBusy) {
        // A file of the folder found as a link, a folder this user cannot
        // write, a full disk: the reason, when the store knows it.
        const QString spiegazione = MotivoOperazioneFallita(st, QStringLiteral("il ripristino"));
        return RipristinoFallito(errore, -1,
                                 spiegazione.isEmpty()
                                     ? QStringLiteral("Impossibile creare la cartella di appoggio in ") + cartella
                                     : spiegazione);
    }
    const vmx::OperazioneInCorso& chi = operazione.InCorso();
    return RipristinoFallito(
        errore, -1,
        chi.descrizione.empty()
            ? QStringLiteral("Su un'altra postazione è in corso un'altra operazione sugli archivi: "
                             "riprovare quando avrà terminato")
            : QStringLiteral("Sulla postazione \"%1\" è in corso %2: riprovare quando avrà terminato")
                  .arg(QString::fromStdString(chi.postazione), QString::fromStdString(chi.descrizione)));
}

// The entries of the open backup `z`, checked (LeggiPianoRipristino), into
// `voci`; entries whose codes no list offers (CodiciDellaVoce) are
// refused (-12, named).
int LeggiPianoDelBackup(zip_t* z, QStringList& voci, QString* errore);

int PianoDelRipristino(zip_t* z, QStringList& voci, QString* errore)
{
    if (const int c = LeggiPianoDelBackup(z, voci, errore); c != 0)
        return c;
    QStringList fuori;
    for (const QString& v : voci)
        if (!CodiciDellaVoce(v))
            fuori << v;
    if (!fuori.isEmpty())
        return RipristinoFallito(errore, -12,
                                 QStringLiteral("Il file di backup contiene file di condomìni o gestioni con codici "
                                                "che il programma non usa (i condomìni vanno da 001 a 999, le "
                                                "gestioni da 01 a 99):") +
                                     QChar(13) + fuori.join(QChar(13)) + QChar(13) +
                                     QStringLiteral("Nessun elenco li offrirebbe: nessun file della cartella dati è "
                                                    "stato cambiato. Ripristinare un backup fatto dal programma con "
                                                    "\"Backup archivi\"."));
    return 0;
}

int RifiutoArchiviDanneggiati(QString* errore, const QStringList& nomi);

// The refusal (-10) of a backup that leaves nothing to restore but
// periods that do not stand in it (`non_intere`), each named with the
// archives it lacks.
int RifiutoGestioniIncomplete(QString* errore, const std::vector<GestioneNonIntera>& non_intere)
{
    // Damaged files are what the user is told first: a backup whose
    // archives are all there does not stand for them alone.
    QStringList danneggiati;
    for (const GestioneNonIntera& g : non_intere)
        danneggiati << g.danneggiati;
    if (!danneggiati.isEmpty())
        return RifiutoArchiviDanneggiati(errore, danneggiati);
    QStringList righe;
    for (const GestioneNonIntera& g : non_intere)
        righe << RigaGestioneNonIntera(g);
    return RipristinoFallito(errore, -10,
                             QStringLiteral("Il file di backup contiene solo una parte degli archivi di queste "
                                            "gestioni:") +
                                 QChar(13) + righe.join(QChar(13)) + QChar(13) +
                                 QStringLiteral("Gli archivi di una gestione si ripristinano tutti insieme, con "
                                                "quelli del suo condominio: nessun file della cartella dati è "
                                                "stato cambiato. Ripristinare un backup completo, fatto dal "
                                                "programma con \"Backup archivi\"."));
}

// An entry of the zip to be restored: its index, its name and the size it
// expands to.
struct VoceDaEstrarre {
    zip_uint64_t indice;
    QString nome;
    zip_uint64_t dimensione;
};

// The entries of `voci` (those of the zip `z`, in order) to be restored,
// into `da_estrarre`, with the size they expand to in all (`totale`): the
// registry's files only with `con_registro`, the registry's set-aside copy
// never. Every one within the limit of an archive of the folder `cartella`
// (-6; a file named as no archive of the program beyond it is left out,
// unread, into `lasciate`), all of them together within the free space of
// its disk (-6), and at least one (-8), before anything is written.
int ControllaDimensioni(zip_t* z, const QStringList& voci, const QString& cartella, bool con_registro,
                        std::vector<VoceDaEstrarre>& da_estrarre, zip_uint64_t& totale, QStringList& lasciate,
                        QString* errore)
{
    // Looked for only past its floor, which most backups never reach.
    qint64 limite = -1;
    totale = 0;
    for (zip_int64_t i = 0; i < static_cast<zip_int64_t>(voci.size()); ++i) {
        const QString& nome = voci[static_cast<int>(i)];
        const bool registro = nome.startsWith(QLatin1String("condo."), Qt::CaseInsensitive);
        const bool copia_registro = nome.startsWith(QLatin1String("tmpcondo."), Qt::CaseInsensitive);
        if ((registro && !con_registro) || copia_registro)
            continue;
        zip_stat_t st;
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return RipristinoFallito(errore, -1,
                                     QStringLiteral("Il file ") + nome + QStringLiteral(" nel backup è danneggiato"));
        if (st.size > static_cast<zip_uint64_t>(kMinimoLimiteVoce) && limite < 0)
            limite = LimiteVoceRipristino(cartella);
        if (limite >= 0 && st.size > static_cast<zip_uint64_t>(limite) && !NomeArchivioDelProgramma(nome)) {
            lasciate << nome;
            continue;
        }
        if (limite >= 0 && st.size > static_cast<zip_uint64_t>(limite))
            return RipristinoFallito(errore, -6,
                                     QStringLiteral("Nel file di backup l'elemento ") + nome +
                                         QStringLiteral(" si espande a %1 MB, molto più di qualsiasi archivio della "
                                                        "cartella dati (al massimo %2 MB): non è un archivio del "
                                                        "programma. Nessun file della cartella dati è stato cambiato. "
                                                        "Ripristinare un backup fatto dal programma con \"Backup "
                                                        "archivi\".")
                                             .arg(Megabyte(static_cast<qint64>(st.size)), Megabyte(limite)));
        totale += st.size;
        da_estrarre.push_back({static_cast<zip_uint64_t>(i), nome, st.size});
    }
    if (da_estrarre.empty())
        return RipristinoFallito(errore, -8,
                                 QStringLiteral("Il file di backup non contiene archivi da ripristinare") +
                                     (con_registro ? QString() : QStringLiteral(" oltre all'elenco dei condomìni")) +
                                     QStringLiteral(": nessun file della cartella dati è stato cambiato."));
    if (const qint64 libero = QStorageInfo(cartella).bytesAvailable();
        libero >= 0 && totale > static_cast<zip_uint64_t>(libero))
        return RipristinoFallito(errore, -6,
                                 QStringLiteral("Per ripristinare il backup servono %1 liberi sul disco della "
                                                "cartella dati e ce ne sono %2: liberare spazio e ripetere il "
                                                "ripristino. Nessun file della cartella dati è stato cambiato.")
                                     .arg(Dimensione(static_cast<qint64>(totale), true), Dimensione(libero, false)));
    return 0;
}

// The refusal (-7) of a backup whose archives `nomi` are damaged or cut
// short, each named with its condominium.
int RifiutoArchiviDanneggiati(QString* errore, const QStringList& nomi)
{
    QStringList righe;
    for (const QString& nome : nomi) {
        QString condominio;
        NomeArchivioDelProgramma(nome, &condominio);
        righe << (condominio.isEmpty() ? nome : nome + QStringLiteral(" (condominio ") + condominio +
                                                    QLatin1Char(')'));
    }
    return RipristinoFallito(errore, -7,
                             QStringLiteral("Nel file di backup questi archivi sono danneggiati o incompleti:") +
                                 QChar(13) + righe.join(QChar(13)) + QChar(13) +
                                 QStringLiteral("Gli archivi di un condominio si ripristinano tutti insieme: "
                                                "nessun file della cartella dati è stato cambiato. Ripristinare "
                                                "un altro backup (ad esempio uno precedente) in cui questi "
                                                "archivi siano integri."));
}

// Extracts every entry of `da_estrarre` from the zip `z` whole into the
// operation's folder `dapp` as new files (a write cut short shows at once,
// with its reason); an entry that holds more than it said is damaged. Each
// is written by a few threads as soon as it is read (a large one here, as it
// is read), and each archive's check is begun in `controlli` as soon as its
// database is written. The files reach the disk with all the others before
// anything is replaced: the operation makes them durable together. The work
// done (up to 90 of `totale`) goes to `avanzamento`. The names extracted go
// into `da_sostituire`. An entry whose first bytes show it is no archive
// file of the store (InizioDiArchivio: a backup of gigabytes of zeros at
// archives' names) is not written on: it is left out, into `lasciate`
// (judged with the other archives, SceltaGestioniNonIntere, when it is
// named as an archive of the program).
int EstraiInAppoggio(zip_t* z, const std::vector<VoceDaEstrarre>& da_estrarre, zip_uint64_t totale,
                     const QDir& dapp, const Avanzamento& avanzamento, vmx::ControlliArchivi& controlli,
                     QStringList& da_sostituire, QStringList& lasciate, QString* errore)
{
    auto controlla = [&](const QString& estratto) {
        if (estratto.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive))
            controlli.Aggiungi(QFile::encodeName(estratto).toStdString());
    };
    ScrittureInParallelo scritture(
        [&](int i) { controlla(dapp.filePath(da_estrarre[static_cast<std::size_t>(i)].nome)); });
    auto non_scritto = [&](const QString& nome, const QString& motivo, bool pieno) {
        // The space check passed, and the disk filled up meanwhile.
        if (pieno)
            return RipristinoFallito(errore, -6, TestoDiscoPieno(QStringLiteral("il ripristino"), nome));
        return RipristinoFallito(errore, -1,
                                 QStringLiteral("Impossibile scrivere ") + dapp.filePath(nome) + QChar(13) + motivo);
    };
    // A failure met here is told unless an entry before it failed first.
    auto dopo_le_precedenti = [&](const std::function<int()>& esito) {
        int i = 0;
        QString motivo;
        bool pieno = false;
        if (!scritture.Attendi(&i, &motivo, &pieno))
            return non_scritto(da_estrarre[static_cast<std::size_t>(i)].nome, motivo, pieno);
        return esito();
    };
    zip_uint64_t fatto = 0;
    for (std::size_t i = 0; i < da_estrarre.size() && !scritture.Fallita(); ++i) {
        const VoceDaEstrarre& v = da_estrarre[i];
        const QString& nome = v.nome;
        auto danneggiato = [&](int c) {
            return dopo_le_precedenti([&] {
                return RipristinoFallito(errore, c ? c : -1,
                                         QStringLiteral("Il file ") + nome +
                                             QStringLiteral(" nel backup è danneggiato"));
            });
        };
        zip_file_t* f = zip_fopen_index(z, v.indice, 0);
        if (!f)
            return dopo_le_precedenti([&] {
                return RipristinoFallito(
                    errore, zip_error_code_zip(zip_get_error(z)) ? zip_error_code_zip(zip_get_error(z)) : -1,
                    QStringLiteral("Impossibile leggere ") + nome);
            });
        const QString estratto = dapp.filePath(nome);
        constexpr zip_uint64_t kInMemoria = zip_uint64_t(8) << 20;
        std::optional<ScritturaFile> out; // a large entry, written here
        QByteArray dati;                  // a small one, for the threads
        auto non_scritto_qui = [&] {
            return dopo_le_precedenti([&] { return non_scritto(nome, out->errore(), out->DiscoPieno()); });
        };
        // The file of a large entry, made new (never through a link).
        auto apri = [&] {
            out.emplace(estratto);
            out->CollegamentoRifiutato();
            out->FileNuovo();
            return out->apri();
        };
        if (v.dimensione <= kInMemoria)
            dati.reserve(static_cast<qsizetype>(v.dimensione));
        char buf[1 << 16];
        zip_uint64_t scritti = 0;
        bool lasciata = false;
        for (;;) {
            const zip_int64_t n = zip_fread(f, buf, sizeof buf);
            if (n < 0) {
                const int c = zip_error_code_zip(zip_file_get_error(f));
                zip_fclose(f);
                return danneggiato(c);
            }
            if (n == 0)
                break;
            // Never more than the entry said it holds, whatever its data do.
            const bool prima_parte = scritti == 0;
            scritti += static_cast<zip_uint64_t>(n);
            if (scritti > v.dimensione) {
                zip_fclose(f);
                return danneggiato(-1);
            }
            // What its first bytes show is no archive file of the store is
            // not written on: an archive of the program by its name stops
            // the restore, another file is left out.
            if (prima_parte &&
                !InizioDiArchivio(nome, QByteArrayView(buf, static_cast<qsizetype>(n)),
                                  static_cast<qint64>(v.dimensione))) {
                lasciata = true;
                break;
            }
            if (prima_parte && v.dimensione > kInMemoria && !apri()) {
                zip_fclose(f);
                return non_scritto_qui();
            }
            if (!out)
                dati.append(buf, static_cast<qsizetype>(n));
            else if (!out->scrivi(buf, n)) {
                zip_fclose(f);
                return non_scritto_qui();
            }
            fatto += static_cast<zip_uint64_t>(n);
            if (avanzamento && totale > 0)
                avanzamento(static_cast<int>(fatto * 90 / totale));
        }
        if (zip_fclose(f) != 0 && !lasciata)
            return danneggiato(-1);
        if (lasciata) {
            lasciate << nome;
            continue;
        }
        // Said to be large, it held nothing.
        if (v.dimensione > kInMemoria && !out && !apri())
            return non_scritto_qui();
        if (out && !out->concludi())
            return non_scritto_qui();
        if (out)
            controlla(estratto);
        else
            scritture.Scrivi(static_cast<int>(i), estratto, std::move(dati));
        da_sostituire << nome;
    }
    // Every entry written, or the first that failed.
    return dopo_le_precedenti([] { return 0; });
}

// Whether the name `nome` is that of a file of the condominium `codice`
// (with `gestione`, of that period of it), by its codes: the condominium's
// three digits followed by no digit, or by the two of a period and no
// digit ("002tab.ISM", "00201mc.ISM", "00201BK.DAT", "00201sd_vecchio.ISM").
bool NomeDelCondominio(const QString& nome, const QString& codice, const QString& gestione = QString())
{
    if (!nome.startsWith(codice))
        return false;
    const QString resto = nome.mid(codice.size());
    auto cifra = [&resto](int i) { return i < resto.size() && resto.at(i).isDigit(); };
    if (!gestione.isEmpty())
        return resto.startsWith(gestione) && !cifra(2);
    return !cifra(0) || (cifra(1) && !cifra(2));
}

// The names among `nomi` that are files of the condominium `codice`
// (NomeDelCondominio).
QStringList FileDelCondominio(const QStringList& nomi, const QString& codice)
{
    QStringList suoi;
    for (const QString& n : nomi)
        if (NomeDelCondominio(n, codice))
            suoi << n;
    return suoi;
}

// The archives of the condominium `codice` whose database the data folder
// `cartella` holds (letters without case), by their codes and short name in
// capitals ("00201MC", "002TAB"), from the store's listing of the folder.
QSet<QString> ArchiviNellaCartella(const QString& cartella, const QString& codice)
{
    QSet<QString> archivi;
    std::vector<std::string> nomi;
    vmx::VmxFolderNames(QFile::encodeName(cartella).toStdString(), QFile::encodeName(codice).toStdString() + "*", nomi);
    for (const std::string& n : nomi) {
        const QString nome = QFile::decodeName(QByteArray::fromStdString(n));
        NomeDiArchivio letto;
        if (nome.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive) && LeggiNomeArchivio(nome, &letto) &&
            letto.condominio == codice)
            archivi.insert(nome.chopped(4).toUpper());
    }
    return archivi;
}

// Of the periods of the backup that do not stand in it (`non_intere`, of
// condominiums whose periods standing in the backup are `in_piedi` and of
// which `con_contrassegno` tells whether a period's "ges" is sound there),
// those that would stand beside files of the data folder `cartella` are
// left out with all of their condominium (CondominioNellaCartella), its
// files taken out of `estratti`: a period the data folder holds an archive
// of that the backup's lacks (restored, the backup's would not add up with
// the folder's), or one of a condominium of which the folder holds
// archives when nothing in the backup tells whose it is. The others come
// back as they were (Ripristinata), but for the registry's word
// (RegistroDellaCartella).
void SceltaGestioniNonIntere(const QString& cartella, const std::map<QString, bool>& con_contrassegno,
                             std::vector<GestioneNonIntera>& non_intere, QStringList& estratti)
{
    std::map<QString, QSet<QString>> nella_cartella; // by condominium
    QSet<QString> tolti;
    for (const GestioneNonIntera& g : non_intere) {
        if (!nella_cartella.count(g.codice))
            nella_cartella[g.codice] = ArchiviNellaCartella(cartella, g.codice);
        const QSet<QString>& nella = nella_cartella[g.codice];
        QStringList manca = g.mancanti;
        for (const QString& n : g.danneggiati)
            manca << n.chopped(4);
        const bool misto = std::any_of(manca.begin(), manca.end(),
                                       [&](const QString& a) { return nella.contains(a.toUpper()); });
        const auto c = con_contrassegno.find(g.codice);
        const bool ignoto = (c == con_contrassegno.end() || !c->second) && !nella.isEmpty();
        if (misto || ignoto)
            tolti.insert(g.codice);
    }
    for (GestioneNonIntera& g : non_intere)
        if (tolti.contains(g.codice))
            g.esito = GestioneNonIntera::Esito::CondominioNellaCartella;
    for (const QString& codice : tolti)
        for (const QString& n : FileDelCondominio(estratti, codice))
            estratti.removeAll(n);
}

// Checks the archives of the program among the files extracted into `dapp`
// (`estratti`), and those left out as they were extracted for their first
// bytes (`guasti`), and decides what comes back of the periods that do not
// stand in the backup (SceltaGestioniNonIntere). The archives of a
// condominium are restored together or not at all: an archive of the
// program in the backup that is not sound (random bytes, a file cut short,
// a page changed) stops the whole restore (-7, or -1 when the check could
// not be made) when it is one of the whole folder, of a period standing in
// the backup or of its condominium, since the archives restored beside it
// would then not match the one left in the data folder. Each such archive
// holds what its name says: the bytes of another archive under its name
// would open and read no row of its own (-9).
int ControllaArchiviEstratti(const QString& cartella, const QDir& dapp, QStringList& estratti,
                             const QStringList& guasti, vmx::ControlliArchivi* anticipati,
                             std::vector<GestioneNonIntera>& non_intere, QStringList& lasciati, QString* errore)
{
    std::map<QString, DescrizioneArchivio> descrizioni;
    int16_t non_controllato = vmx::kOk;
    const QStringList non_validi = ArchiviNonValidi(dapp, estratti, descrizioni, non_controllato, anticipati);
    if (non_controllato != vmx::kOk)
        return RipristinoFallito(errore, -1,
                                 QStringLiteral("Non è stato possibile controllare gli archivi del backup (") +
                                     Testo_stato(non_controllato) +
                                     QStringLiteral("): nessun file della cartella dati è stato cambiato."));
    const QStringList altri = ArchiviDiAltroTipo(estratti, descrizioni);
    // The files damaged, by name in lower case.
    QSet<QString> danneggiati;
    for (const QString& n : non_validi + guasti)
        danneggiati.insert(n.toLower());
    for (const QString& riga : altri)
        danneggiati.insert(riga.section(QStringLiteral(" ("), 0, 0).toLower());
    const QStringList tutte = estratti + guasti;
    QHash<QString, QString> presenti; // in lower case -> as the entry spells it
    for (const QString& n : tutte)
        presenti.insert(n.toLower(), n);

    // The periods of the backup, standing or not, by condominium.
    std::map<QString, QStringList> in_piedi;
    std::map<QString, bool> con_contrassegno; // a period's "ges" sound: it tells whose the condominium is
    for (const auto& [cp, condominio] : GestioniDelleVoci(tutte)) {
        const QString ges = (cp + QStringLiteral("ges.ISM")).toLower();
        const bool ges_sano = presenti.contains(ges) && !danneggiati.contains(ges);
        con_contrassegno[condominio] = con_contrassegno[condominio] || ges_sano;
        GestioneNonIntera g{condominio, cp.mid(3), {}, {}};
        for (const QString& archivio : ArchiviGestioneIntera(condominio, g.gestione)) {
            if (!presenti.contains((archivio + QStringLiteral(".ISM")).toLower()))
                g.mancanti << archivio;
            for (const char* est : {".ism", ".isd", ".isf"})
                if (const QString n = (archivio + QLatin1String(est)).toLower(); danneggiati.contains(n))
                    g.danneggiati << presenti.value(n);
        }
        if (g.mancanti.isEmpty() && ges_sano)
            in_piedi[condominio] << g.gestione;
        else
            non_intere.push_back(g);
    }
    // A damaged archive of the whole folder, of a period standing in the
    // backup or of its condominium stops the restore.
    auto necessario = [&](const QString& nome) {
        NomeDiArchivio letto;
        if (!LeggiNomeArchivio(nome, &letto) || letto.condominio.isEmpty())
            return true;
        const auto c = in_piedi.find(letto.condominio);
        return c != in_piedi.end() && (letto.gestione.isEmpty() || c->second.contains(letto.gestione));
    };
    QStringList rifiutati;
    for (const QString& n : non_validi + guasti)
        if (necessario(n))
            rifiutati << n;
    if (!rifiutati.isEmpty())
        return RifiutoArchiviDanneggiati(errore, rifiutati);
    QStringList righe;
    for (const QString& riga : altri)
        if (necessario(riga.section(QStringLiteral(" ("), 0, 0)))
            righe << riga;
    if (!righe.isEmpty())
        return RipristinoFallito(errore, -9,
                                 QStringLiteral("Nel file di backup questi archivi non contengono i dati indicati dal "
                                                "loro nome:") +
                                     QChar(13) + righe.join(QChar(13)) + QChar(13) +
                                     QStringLiteral("Nessun file della cartella dati è stato cambiato. Ripristinare "
                                                    "un backup fatto dal programma con \"Backup archivi\"."));
    SceltaGestioniNonIntere(cartella, con_contrassegno, non_intere, estratti);
    // The other damaged files are not restored: those of the periods that
    // come back are named with them, any other in `lasciati`.
    QSet<QString> detti;
    for (const GestioneNonIntera& g : non_intere)
        for (const QString& n : g.danneggiati)
            detti.insert(n.toLower());
    QStringList restano;
    for (const QString& n : estratti) {
        if (!danneggiati.contains(n.toLower()))
            restano << n;
        else if (!detti.contains(n.toLower()))
            lasciati << n;
    }
    estratti = restano;
    for (const QString& n : guasti)
        if (!detti.contains(n.toLower()))
            lasciati << n;
    // Nothing of the program's left to restore but what does not stand.
    if (!non_intere.empty() &&
        std::none_of(estratti.begin(), estratti.end(), [](const QString& n) { return NomeArchivioDelProgramma(n); }))
        return RifiutoGestioniIncomplete(errore, non_intere);
    return 0;
}

// The files extracted into `dapp` (`estratti`) that take the place of the
// data folder's, into `messi`: only archives of the program, each database
// opening as an archive of the store (its marker and layout its own) and
// each marker file the store's (those named as archives of the program were
// found sound by ControllaArchiviEstratti). Another file of the backup that
// is not one is left out and named in `esclusi`: the file of the data
// folder stays as it is. With none left: -8, and `esclusi` emptied.
int ArchiviDaMettere(const QDir& dapp, const QStringList& estratti, QStringList& messi, QStringList* esclusi,
                     QString* errore)
{
    for (const QString& nome : estratti) {
        if (NomeArchivioDelProgramma(nome) || ArchivioDelProgramma(dapp.filePath(nome)))
            messi << nome;
        else if (esclusi)
            *esclusi << nome;
    }
    if (messi.isEmpty()) {
        if (esclusi)
            esclusi->clear();
        return RipristinoFallito(errore, -8,
                                 QStringLiteral("Il file di backup non contiene archivi del programma da "
                                                "ripristinare: nessun file della cartella dati è stato cambiato."));
    }
    return 0;
}

// Writes the records `registri` into a registry archive `nome` (a full
// name without extension) made in the operation's folder beside the
// backup's registry, for the operation to write them into the registry once
// it is in place. False with the reason in `errore`.
bool ScriviRegistriTenuti(const QString& nome, const std::vector<std::pair<QString, DatiCondominio>>& registri,
                          QString* errore)
{
    const int16_t stato = stato_archivi;
    int32_t h = 0;
    int16_t st = CreaArchivio(nome, QStringLiteral("condo"));
    if (st == 0)
        st = ApriArchivio(nome, h);
    for (auto it = registri.begin(); st == 0 && it != registri.end(); ++it)
        st = Scrivi(h, it->first, it->second, 0);
    if (h)
        ChiudiArchivio(h);
    stato_archivi = stato;
    if (st != 0 && errore)
        *errore = QStringLiteral("Impossibile scrivere l'elenco dei condomìni nella cartella ") +
                  QDir::toNativeSeparators(QFileInfo(nome).path()) + QStringLiteral(" (") + Testo_stato(st) +
                  QStringLiteral(")");
    return st == 0;
}

// The registry of the folder `cartella`, when the zip's does not replace it
// (without `con_registro`, or a zip without "condo.ISM" among `messi`):
// each condominium restored is one it offers, the same that holds its code
// (read here, under the restore's hold of the whole folder: no command
// registers, changes or deletes a condominium on any workstation
// meanwhile). The records of those it registers again (`tornati`) go into
// `registri`, written into the operation's folder `appoggio` for the
// operation to write after their archives (RegistroRipristino.h). With the
// backup's registry (`con_registro` and "condo.ISM" among `messi`) the
// condominiums whose periods stand in the folder and whose records it
// leaves free are kept within reach (RegistriTenuti). Whatever the
// registry, a code of the backup holding another condominium in the folder
// stops the restore (-11, CondominiAltrui: each one described as the
// backup's registry describes it, read from `registro_del_backup` when the
// zip's registry is not restored). The periods that are copies of another
// condominium's go into `copie`; those of the backup are left out of
// `messi`, with their condominium's own archives when it is left without a
// period and unregistered (a backup holding nothing else is refused: -13,
// the copies named). Either way a condominium's own archives restored
// without any of its periods, for a condominium the registry in place
// afterwards does not keep live, are left out of `messi` into
// `senza_condominio` (a backup holding nothing else is refused: -12, the
// entries named). The archive the records are written from goes into
// `sorgente_registri`. Returns 0, or the refusal's code (or -1 when the
// records could not be written) with its reason.
int RegistroDellaCartella(const QString& cartella, const QString& appoggio, bool con_registro,
                          QStringList& messi, std::vector<std::pair<QString, DatiCondominio>>& registri,
                          std::vector<CondominioRiportato>& tornati, QString& sorgente_registri,
                          QStringList& senza_condominio, std::vector<GestioneCopia>& copie,
                          std::vector<GestioneNonIntera>& non_intere,
                          const std::function<QString()>& registro_del_backup, QString* errore)
{
    // The periods restored that do not stand in the backup, by condominium:
    // they keep no condominium's own archives out (nor in) by themselves.
    std::map<QString, QStringList> rotte;
    for (const GestioneNonIntera& g : non_intere)
        if (g.esito == GestioneNonIntera::Esito::Ripristinata)
            rotte[g.codice] << g.gestione;
    // The periods standing in the backup.
    std::map<QString, QStringList> gestioni;
    for (const auto& [gestione, condominio] : GestioniDelleVoci(messi))
        if (!rotte[condominio].contains(gestione.mid(3)))
            gestioni[condominio] << gestione.mid(3);
    // The registry in place after the restore, as it is read now.
    const QString della_cartella = QDir(cartella).filePath(QStringLiteral("condo"));
    QString registro = della_cartella;
    sorgente_registri = QStringLiteral("condo");
    const int indice_registro = [&] {
        for (int i = 0; i < messi.size(); ++i)
            if (messi[i].compare(QStringLiteral("condo.ISM"), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }();
    const bool registro_sostituito = con_registro && indice_registro >= 0;
    const QString del_backup = registro_sostituito ? appoggio + messi[indice_registro].chopped(4) : QString();
    // A period left out for want of its condominium: its files too.
    auto senza_condominio_la = [&](GestioneNonIntera& g) {
        g.esito = GestioneNonIntera::Esito::SenzaCondominio;
        rotte[g.codice].removeAll(g.gestione);
        messi.erase(std::remove_if(messi.begin(), messi.end(),
                                   [&](const QString& nome) { return NomeDelCondominio(nome, g.codice, g.gestione); }),
                    messi.end());
    };
    // A period that does not stand comes back for a condominium that stays
    // live: one with a period standing in the backup, or one the registry
    // in place keeps live (or the folder's, which the backup's then keeps:
    // RegistriTenuti). With the folder's registry, one whose period record
    // ("ges", with its condominium's mark) is sound in the backup comes back
    // too, its condominium registered again as one with a period standing
    // (the backup of a broken period, its condominium deleted with it since,
    // or restored into a new folder). Else it is not restored.
    std::map<QString, QStringList> da_registrare; // by condominium
    for (GestioneNonIntera& g : non_intere) {
        if (g.esito != GestioneNonIntera::Esito::Ripristinata || gestioni.count(g.codice) ||
            (registro_sostituito && CondominioAttivoNelRegistro(del_backup, g.codice)) ||
            CondominioAttivoNelRegistro(della_cartella, g.codice))
            continue;
        const QString ges = g.codice + g.gestione + QStringLiteral("ges");
        const bool ges_sano =
            messi.contains(ges + QStringLiteral(".ISM"), Qt::CaseInsensitive) &&
            !g.mancanti.contains(ges, Qt::CaseInsensitive) &&
            std::none_of(g.danneggiati.begin(), g.danneggiati.end(),
                         [&ges](const QString& n) { return n.chopped(4).compare(ges, Qt::CaseInsensitive) == 0; });
        if (!registro_sostituito && ges_sano)
            da_registrare[g.codice] << g.gestione;
        else
            senza_condominio_la(g);
    }
    for (auto r = rotte.begin(); r != rotte.end();)
        r = r->second.isEmpty() ? rotte.erase(r) : std::next(r);
    if (!non_intere.empty() &&
        std::none_of(messi.begin(), messi.end(), [](const QString& n) { return NomeArchivioDelProgramma(n); }))
        return RifiutoGestioniIncomplete(errore, non_intere);
    // No condominium of the backup takes the place of another one, whatever
    // the registry: the periods restored are judged by their marks, those
    // that do not stand too when their "ges" tells it.
    {
        std::map<QString, QStringList> marcate = gestioni;
        for (const auto& [codice, periodi] : rotte)
            for (const QString& g : periodi)
                if (messi.contains(codice + g + QStringLiteral("ges.ISM"), Qt::CaseInsensitive))
                    marcate[codice] << g;
        std::vector<CondominioAltrui> altrui =
            CondominiAltrui(cartella, appoggio, marcate, del_backup, registro_sostituito);
        if (!altrui.empty() && !registro_sostituito && registro_del_backup) {
            // Described as the backup's registry describes them, when the
            // backup holds one.
            if (const QString letto = registro_del_backup(); !letto.isEmpty())
                altrui = CondominiAltrui(cartella, appoggio, marcate, letto, false);
        }
        if (!altrui.empty())
            return RipristinoFallito(errore, -11, TestoCondominiAltrui(altrui));
    }
    if (registro_sostituito) {
        // The backup's registry: every condominium whose periods stand in
        // the folder once restored stays one it offers.
        registro = del_backup;
        sorgente_registri = QStringLiteral("condotenuti");
        // Those with periods restored that do not stand, and those left as
        // they are in the folder, stay.
        QStringList con_rotte;
        for (const GestioneNonIntera& g : non_intere)
            if (g.esito != GestioneNonIntera::Esito::SenzaCondominio)
                con_rotte << g.codice;
        RegistriTenuti(cartella, appoggio, registro, gestioni, registri, tornati, copie, con_rotte);
    } else {
        std::map<QString, QStringList> da_riportare = gestioni;
        for (const auto& [codice, periodi] : da_registrare)
            da_riportare[codice] << periodi;
        RegistriDelRipristino(cartella, appoggio, da_riportare, registri, tornati, copie);
        // The broken periods whose condominium was not registered again (no
        // free record of its code, or its periods copies of another
        // condominium's): not restored. A copy is named as a copy alone.
        for (auto g = non_intere.begin(); g != non_intere.end();) {
            if (!da_registrare.count(g->codice) || !da_registrare[g->codice].contains(g->gestione)) {
                ++g;
                continue;
            }
            const bool copia = std::any_of(copie.begin(), copie.end(), [&](const GestioneCopia& c) {
                return c.dal_backup && c.codice == g->codice && c.gestione == g->gestione;
            });
            const bool registrato = std::any_of(registri.begin(), registri.end(),
                                                [&](const auto& r) { return r.first == g->codice; });
            if (copia) {
                rotte[g->codice].removeAll(g->gestione);
                g = non_intere.erase(g);
                continue;
            }
            if (!registrato)
                senza_condominio_la(*g);
            ++g;
        }
        for (auto r = rotte.begin(); r != rotte.end();)
            r = r->second.isEmpty() ? rotte.erase(r) : std::next(r);
        if (!non_intere.empty() &&
            std::none_of(messi.begin(), messi.end(), [](const QString& n) { return NomeArchivioDelProgramma(n); })) {
            registri.clear();
            tornati.clear();
            copie.clear();
            return RifiutoGestioniIncomplete(errore, non_intere);
        }
    }
    // The backup's copies are not restored: the folder's files at their
    // names stay as they are.
    bool copie_del_backup = false;
    for (const GestioneCopia& c : copie) {
        if (!c.dal_backup)
            continue;
        copie_del_backup = true;
        messi.erase(std::remove_if(messi.begin(), messi.end(),
                                   [&](const QString& nome) {
                                       NomeDiArchivio letto;
                                       if (LeggiNomeArchivio(nome, &letto))
                                           return letto.condominio == c.codice && letto.gestione == c.gestione;
                                       return FileDataBackupNome(nome) &&
                                              nome.chopped(6).compare(c.codice + c.gestione, Qt::CaseInsensitive) == 0;
                                   }),
                    messi.end());
        gestioni[c.codice].removeAll(c.gestione);
        if (gestioni[c.codice].isEmpty())
            gestioni.erase(c.codice);
    }
    // A condominium's own archives come with one of its periods, or for a
    // condominium the registry keeps live: else they would stand in the
    // folder for no condominium any list offers.
    QStringList soli;
    for (const QString& nome : messi) {
        QString condominio;
        if (!NomeArchivioDelProgramma(nome, &condominio) || condominio.isEmpty() || gestioni.count(condominio) ||
            rotte.count(condominio))
            continue;
        const bool registrato =
            std::any_of(registri.begin(), registri.end(), [&](const auto& r) { return r.first == condominio; }) ||
            CondominioAttivoNelRegistro(registro, condominio);
        if (!registrato)
            soli << nome;
    }
    if (copie_del_backup && soli.size() == messi.size()) {
        // Nothing but copies, and their condominiums' own archives.
        QStringList righe;
        for (const GestioneCopia& c : copie)
            if (c.dal_backup)
                righe << TestoGestioneCopia(c);
        registri.clear();
        tornati.clear();
        copie.clear();
        return RipristinoFallito(errore, -13,
                                 QStringLiteral("Il file di backup contiene solo copie di gestioni di condomìni che "
                                                "sono nell'elenco dei condomìni di questa cartella dati (ne portano il "
                                                "contrassegno):") +
                                     QChar(13) + righe.join(QChar(13)) + QChar(13) +
                                     QStringLiteral("Non sono condomìni a sé e non si ripristinano: nessun file "
                                                    "della cartella dati è stato cambiato."));
    }
    if (!soli.isEmpty() && soli.size() == messi.size()) {
        registri.clear();
        tornati.clear();
        // Left with its condominium's own archives alone by a period of it
        // that does not stand: that period is what the user is told of.
        if (std::any_of(non_intere.begin(), non_intere.end(), [](const GestioneNonIntera& g) {
                return g.esito == GestioneNonIntera::Esito::SenzaCondominio;
            }))
            return RifiutoGestioniIncomplete(errore, non_intere);
        return RipristinoFallito(errore, -12,
                                 QStringLiteral("Il file di backup contiene solo archivi di condomìni che non sono "
                                                "nell'elenco dei condomìni, senza alcuna loro gestione:") +
                                     QChar(13) + soli.join(QChar(13)) + QChar(13) +
                                     QStringLiteral("Nessun elenco li offrirebbe: nessun file della cartella dati è "
                                                    "stato cambiato. Ripristinare un backup fatto dal programma con "
                                                    "\"Backup archivi\", che contiene anche una gestione del "
                                                    "condominio."));
    }
    // Beside other archives they are left out, and named.
    for (const QString& nome : soli)
        messi.removeAll(nome);
    senza_condominio = soli;
    if (registri.empty())
        return 0;
    QString motivo;
    const bool scritto = sorgente_registri == QLatin1String("condo")
                             ? ScriviRegistroInAppoggio(appoggio, registri, &motivo)
                             : ScriviRegistriTenuti(appoggio + sorgente_registri, registri, &motivo);
    if (!scritto)
        return RipristinoFallito(errore, -1,
                                 motivo + QStringLiteral(": nessun file della cartella dati è stato cambiato."));
    return 0;
}

// The registry's files "condo.IS?" of `cartella` as they are, set aside as
// "tmpcondo.IS?" now that the restore will go on. Without its safety copy
// the registry is not put at risk: a copy that fails (a full disk: -6)
// stops the restore before anything is replaced, the earlier copy left as
// it was.
int MettiDaParteRegistro(const QString& cartella, QString* errore)
{
    const QDir dir(cartella);
    for (const char* est : {"ISM", "ISD", "ISF"}) {
        const QString da = TrovaSenzaMaiuscole(cartella, QStringLiteral("condo.") + QLatin1String(est));
        if (da.isEmpty())
            continue;
        QString a = TrovaSenzaMaiuscole(cartella, QStringLiteral("tmpcondo.") + QLatin1String(est));
        if (a.isEmpty())
            a = QStringLiteral("tmpcondo.") + QLatin1String(est);
        QString motivo;
        bool pieno = false;
        if (!CopiaSostituendo(dir.filePath(da), dir.filePath(a), &motivo, &pieno))
            return pieno ? RipristinoFallito(errore, -6, TestoDiscoPieno(QStringLiteral("il ripristino"), a))
                         : RipristinoFallito(errore, -1, motivo);
    }
    return 0;
}

// Puts every file of `messi` in its place in the data folder `cartella`,
// and then, from the operation's archive `registri` (none when empty), the
// records of the condominiums registered again or kept: all of them or none, also across a crash (the operation's
// Conferma). Done but not yet all in place, the recovery goes on with it
// at once; what it leaves is completed at the next start of the program.
// Returns 0, or a non-zero code with the reason.
int MettiAlPosto(vmx::Operazione& operazione, const QString& cartella, const QStringList& messi,
                 const QString& registri, QString* errore)
{
    for (const QString& nome : messi)
        operazione.Metti(QFile::encodeName(nome).toStdString());
    // The condominiums registered again, once their archives are in place.
    if (!registri.isEmpty())
        operazione.Scrivi(QFile::encodeName(registri).toStdString(), "condo");
    bool completare = false;
    const int16_t st = operazione.Conferma(&completare);
    if (st != 0 && completare) {
        // Done, not yet all in place: the recovery goes on with it.
        vmx::VmxRecuperaOperazioni(QFile::encodeName(cartella).toStdString(), "ripristino");
        if (QDir(cartella).entryList({QStringLiteral(".zpop-ripristino")}, QDir::Dirs | QDir::Hidden).isEmpty())
            return 0;
        return RipristinoFallito(errore, -1,
                                 QStringLiteral("I file del backup non sono stati ancora tutti ripristinati (") +
                                     Testo_stato(st) +
                                     QStringLiteral("): il ripristino sarà completato al prossimo avvio del "
                                                    "programma"));
    }
    if (st != 0) {
        const QString spiegazione = MotivoOperazioneFallita(st, QStringLiteral("il ripristino"));
        if (!spiegazione.isEmpty())
            return RipristinoFallito(errore, st == vmx::kDiskFull ? -6 : -1, spiegazione);
        return RipristinoFallito(errore, -1,
                                 QStringLiteral("Impossibile sostituire i file della cartella ") + cartella +
                                     QStringLiteral(" (") + Testo_stato(st) +
                                     QStringLiteral("): nessun file è stato sostituito"));
    }
    return 0;
}

} // namespace ripristino_interno

using namespace ripristino_interno;

QString Dimensione(qint64 byte, bool eccesso)
{
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    if (byte < (qint64(1) << 20)) {
        const qint64 kb = eccesso ? (byte + 1023) / 1024 : byte / 1024;
        return italiano.toString(kb) + QStringLiteral(" KB");
    }
    const qint64 decimi = eccesso ? (byte * 10 + (1 << 20) - 1) >> 20 : (byte * 10) >> 20;
    return italiano.toString(static_cast<double>(decimi) / 10.0, 'f', 1) + QStringLiteral(" MB");
}

QString TestoGestioneCopia(const GestioneCopia& c)
{
    return QStringLiteral("condominio %1, gestione %2 %3: copia di una gestione del condominio %4%5, %6")
        .arg(c.codice, c.gestione, c.dal_backup ? QStringLiteral("del backup") : QStringLiteral("della cartella dati"),
             c.di,
             c.descrizione_di.isEmpty() ? QString() : QStringLiteral(" (\"") + c.descrizione_di + QStringLiteral("\")"),
             c.dal_backup ? QStringLiteral("non ripristinata (restano i file che erano nella cartella dati)")
                          : QStringLiteral("lasciata com'è"));
}

QStringList TestoGestioniNonIntere(const std::vector<GestioneNonIntera>& non_intere)
{
    QStringList righe;
    for (const GestioneNonIntera& g : non_intere) {
        QString riga = ripristino_interno::RigaGestioneNonIntera(g);
        switch (g.esito) {
        case GestioneNonIntera::Esito::Ripristinata:
            riga += g.danneggiati.isEmpty()
                        ? QStringLiteral(". È stata ripristinata così com'era.")
                        : QStringLiteral(". È stata ripristinata così com'era, senza i file danneggiati.");
            break;
        case GestioneNonIntera::Esito::CondominioNellaCartella:
            riga += QStringLiteral(". Non è stata ripristinata, e con lei nessun archivio del condominio %1: nella "
                                   "cartella dati ci sono archivi del condominio che starebbero accanto a quelli "
                                   "del backup senza corrispondere, e restano come erano.")
                        .arg(g.codice);
            break;
        case GestioneNonIntera::Esito::SenzaCondominio:
            riga += QStringLiteral(". Non è stata ripristinata: il condominio %1 non è nell'elenco dei condomìni.")
                        .arg(g.codice);
            break;
        }
        righe << riga;
    }
    return righe;
}

bool VoceRipristinabile(const QString& nome)
{
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
        nome.contains(QLatin1Char(':')) || nome.contains(QStringLiteral("..")) || nome.startsWith(QLatin1Char('.')))
        return false;
    for (QChar c : nome)
        if (c.unicode() < 32)
            return false;
    return FileArchivio(nome) || FileDataBackupNome(nome);
}

namespace ripristino_interno {

QString TestoVoceDoppia(const QString& nome);

// The backup `percorso` opened for reading, every entry's header checked
// against the directory: nullptr with the code and `errore` when it cannot.
zip_t* ApriBackup(const QString& percorso, int& esito, QString* errore)
{
    int codice = 0;
    QString non_file;
    zip_t* z = ApriZipDaLeggere(percorso, true, &codice, &non_file);
    if (!z && codice == ZIP_ER_EXISTS) {
        // Two entries of one name: which one, and that it is there twice.
        if (const QString doppia = VoceDoppia(percorso); !doppia.isEmpty()) {
            esito = -3;
            if (errore)
                *errore = TestoVoceDoppia(doppia);
            return nullptr;
        }
    }
    if (!z) {
        const int sistema = codice == ZIP_ER_OPEN ? errno : 0;
        if (errore)
            *errore = non_file.isEmpty() ? TestoBackupIlleggibile(codice, sistema)
                    + QStringLiteral(": scegliere il file di un backup fatto con \"Backup archivi\".")
                                         : non_file + QStringLiteral(" Nessun file della cartella dati è stato cambiato.");
        esito = codice ? codice : -1;
    }
    return z;
}

// What a backup holding the entry `nome` twice is told.
QString TestoVoceDoppia(const QString& nome)
{
    return QStringLiteral("Il file di backup contiene due volte l'elemento ") + nome +
           QStringLiteral(": non è un backup fatto dal programma e nessun file della cartella dati è stato cambiato. "
                          "Ripristinare un backup fatto dal programma con \"Backup archivi\".");
}

// The registry held by the open backup `z` (entries `voci`), written into
// the operation's folder `dapp` under the name "bkcondo" to be read only:
// its full name without extension, or empty when the backup holds none or
// it cannot be written (an entry larger than any registry is not read).
QString RegistroDelBackupDaLeggere(zip_t* z, const QStringList& voci, const QDir& dapp)
{
    bool database = false;
    for (int i = 0; i < voci.size(); ++i) {
        const QString& nome = voci[i];
        if (!nome.startsWith(QLatin1String("condo."), Qt::CaseInsensitive) || !FileArchivio(nome))
            continue;
        zip_stat_t st;
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            st.size > static_cast<zip_uint64_t>(kMinimoLimiteVoce))
            return QString();
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!f)
            return QString();
        QByteArray dati;
        char buf[1 << 16];
        zip_int64_t n = 0;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0 && static_cast<zip_uint64_t>(dati.size() + n) <= st.size)
            dati.append(buf, static_cast<qsizetype>(n));
        zip_fclose(f);
        if (n != 0 || !ScriviFileIntero(dapp.filePath(QStringLiteral("bkcondo") + nome.right(4).toUpper()), dati))
            return QString();
        database = database || nome.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive);
    }
    return database ? dapp.filePath(QStringLiteral("bkcondo")) : QString();
}

// The entries of the open backup `z`, checked as LeggiPianoRipristino
// checks them.
int LeggiPianoDelBackup(zip_t* z, QStringList& voci, QString* errore)
{
    voci.clear();
    const zip_int64_t n = zip_get_num_entries(z, 0);
    int esito = 0;
    QSet<QString> visti;
    for (zip_int64_t i = 0; i < n && esito == 0; ++i) {
        const char* c = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        const QString nome = c ? QString::fromUtf8(c) : QString();
        if (!VoceRipristinabile(nome)) {
            esito = -2;
            if (errore)
                *errore = QStringLiteral("Il file di backup contiene un elemento non ammesso: ") + nome;
        } else if (VoceCollegamento(z, static_cast<zip_uint64_t>(i))) {
            // Extracted, it would be a file holding a path, or a link out of
            // the data folder: either way not the archive its name says.
            esito = -5;
            if (errore)
                *errore = QStringLiteral("Nel file di backup l'elemento ") + nome +
                          QStringLiteral(" è un collegamento simbolico e non un archivio: nessun file della cartella "
                                         "dati è stato cambiato. Ripristinare un backup fatto dal programma con "
                                         "\"Backup archivi\".");
        } else {
            // Letters compared without case, each name once.
            if (visti.contains(nome.toCaseFolded())) {
                esito = -3;
                if (errore)
                    *errore = TestoVoceDoppia(nome);
            }
            visti.insert(nome.toCaseFolded());
            voci << nome;
        }
    }
    if (esito == 0 && n <= 0) {
        esito = -4;
        if (errore)
            *errore = QStringLiteral("Il file di backup è vuoto (non contiene alcun file): nessun file della cartella "
                                     "dati è stato cambiato. Scegliere il file di un backup fatto con \"Backup "
                                     "archivi\".");
    }
    if (esito != 0)
        voci.clear();
    return esito;
}

} // namespace ripristino_interno

int LeggiPianoRipristino(const QString& percorso, QStringList& voci, QString* errore)
{
    voci.clear();
    int esito = 0;
    zip_t* z = ApriBackup(percorso, esito, errore);
    if (!z)
        return esito;
    esito = LeggiPianoDelBackup(z, voci, errore);
    zip_discard(z);
    return esito;
}

int Ripristina(const QString& percorso, const QString& cartella, bool con_registro, const Avanzamento& avanzamento,
               QString* errore, QStringList* esclusi, std::vector<CondominioRiportato>* riportati,
               QStringList* fuori_elenco, std::vector<GestioneCopia>* copie,
               std::vector<GestioneNonIntera>* non_intere)
{
    if (non_intere)
        non_intere->clear();
    if (copie)
        copie->clear();
    if (fuori_elenco)
        fuori_elenco->clear();
    if (esclusi)
        esclusi->clear();
    if (riportati)
        riportati->clear();

    vmx::Operazione operazione;
    if (const int c = IniziaRipristino(operazione, cartella, errore); c != 0)
        return c;
    const QString appoggio = QFile::decodeName(QByteArray::fromStdString(operazione.Appoggio()));
    const QDir dapp(appoggio);

    // Opened once: its entries checked, then read.
    int aperto = 0;
    zip_t* z = ApriBackup(percorso, aperto, errore);
    if (!z)
        return aperto;
    std::unique_ptr<zip_t, void (*)(zip_t*)> chiudi(z, [](zip_t* p) { zip_discard(p); });
    QStringList voci;
    if (const int c = PianoDelRipristino(z, voci, errore); c != 0)
        return c;

    std::vector<VoceDaEstrarre> da_estrarre;
    zip_uint64_t totale = 0;
    QStringList oltre;
    if (const int c = ControllaDimensioni(z, voci, cartella, con_registro, da_estrarre, totale, oltre, errore);
        c != 0)
        return c;
    QStringList estratti, lasciate;
    vmx::ControlliArchivi controlli;
    if (const int c =
            EstraiInAppoggio(z, da_estrarre, totale, dapp, avanzamento, controlli, estratti, lasciate, errore);
        c != 0)
        return c;
    // What is no archive file of the store by its first bytes: left out
    // when no archive of the program by its name, else judged with the
    // other archives.
    QStringList guasti, lasciati;
    for (const QString& n : lasciate)
        (NomeArchivioDelProgramma(n) ? guasti : lasciati) << n;
    // On their way to the disk while the archives are checked.
    operazione.Anticipa();
    std::vector<GestioneNonIntera> rotte;
    if (const int c = ControllaArchiviEstratti(cartella, dapp, estratti, guasti, &controlli, rotte, lasciati, errore);
        c != 0)
        return c;
    if (esclusi)
        *esclusi = oltre + lasciati;
    QStringList messi;
    if (const int c = ArchiviDaMettere(dapp, estratti, messi, esclusi, errore); c != 0)
        return c;

    // From here a refusal leaves out nothing: none is named.
    std::vector<std::pair<QString, DatiCondominio>> registri;
    std::vector<CondominioRiportato> tornati;
    QString sorgente_registri;
    QStringList senza_condominio;
    std::vector<GestioneCopia> copiate;
    if (const int c = RegistroDellaCartella(cartella, appoggio, con_registro, messi, registri, tornati,
                                            sorgente_registri, senza_condominio, copiate, rotte,
                                            [&] { return RegistroDelBackupDaLeggere(z, voci, dapp); }, errore);
        c != 0) {
        if (esclusi)
            esclusi->clear();
        return c;
    }
    if (const int c = MettiDaParteRegistro(cartella, errore); c != 0) {
        if (esclusi)
            esclusi->clear();
        return c;
    }
    if (const int c = MettiAlPosto(operazione, cartella, messi, registri.empty() ? QString() : sorgente_registri, errore); c != 0)
        return c;

    // Restored here: this workstation registers into them.
    if (riportati)
        *riportati = tornati;
    if (fuori_elenco)
        *fuori_elenco = senza_condominio;
    if (copie)
        *copie = copiate;
    if (non_intere)
        *non_intere = rotte;
    ArchiviGestioneRinnovati();
    if (avanzamento)
        avanzamento(100);
    return 0;
}

} // namespace zp
