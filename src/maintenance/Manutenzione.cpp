#include "maintenance/Manutenzione.h"

#include "platform/ScritturaFile.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>
#include <map>
#include <memory>
#include <unistd.h>
#include <zip.h>

namespace zp {

namespace manutenzione_interna {

// How the store's marker file of an archive (".ISF") begins.
constexpr char kMarcatoreArchivio[] = "ZEPLANO VMX ARCHIVE ";

bool FileArchivio(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[^/\\\\:]+\\.IS[MDF]$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(nome).hasMatch();
}

bool FileDataBackupNome(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[^/\\\\:]+BK\\.DAT$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(nome).hasMatch();
}

// The file of `nome` in `cartella`, found without regard to case; empty
// when there is none.
QString TrovaSenzaMaiuscole(const QString& cartella, const QString& nome)
{
    const QStringList tutti = QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& f : tutti)
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return f;
    return QString();
}

// While it lives and stato() is 0, the store's database files it was given
// are held for reading all together, as of one moment: no write of another
// connection or workstation is half-done in any of them, and a commit that a
// crash left half-done has been rolled back first, by the store. When the
// store could not hold them all (another workstation kept one written for
// longer than the store waits) none is held, and errore() says why.
class LettureCoerenti {
public:
    explicit LettureCoerenti(const QStringList& files)
    {
        std::vector<std::string> database;
        for (const QString& f : files)
            if (f.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive))
                database.push_back(QFile::encodeName(f).toStdString());
        stato_ = tenute_.take(database);
    }
    LettureCoerenti(const LettureCoerenti&) = delete;
    LettureCoerenti& operator=(const LettureCoerenti&) = delete;

    int16_t stato() const { return stato_; }
    QString errore() const
    {
        const QString file = QFileInfo(QFile::decodeName(QByteArray::fromStdString(tenute_.failed()))).fileName();
        if (stato_ == vmx::kBusy)
            return QStringLiteral("L'archivio ") + file +
                   QStringLiteral(" è rimasto in scrittura da un'altra postazione per più di 10 secondi: nessun "
                                  "archivio è stato copiato. Ripetere il backup quando l'altra postazione ha finito.");
        return QStringLiteral("Impossibile leggere l'archivio ") + file + QStringLiteral(" (errore ") +
               QString::number(stato_) + QStringLiteral("): nessun archivio è stato copiato.");
    }

private:
    vmx::VmxReadHold tenute_;
    int16_t stato_ = vmx::kOk;
};

void ProgressoZip(zip_t*, double quota, void* ud)
{
    const auto* a = static_cast<const Avanzamento*>(ud);
    if (a && *a)
        (*a)(static_cast<int>(quota * 100.0 + 0.5));
}

QString TestoErroreZip(int codice)
{
    zip_error_t e;
    zip_error_init_with_code(&e, codice);
    const QString t = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return t;
}

bool CopiaSostituendo(const QString& da, const QString& a, QString* errore = nullptr)
{
    QFile sorgente(da);
    if (!sorgente.open(QIODevice::ReadOnly)) {
        if (errore)
            *errore = QStringLiteral("Impossibile leggere il file ") + da + QChar(13) + sorgente.errorString();
        return false;
    }
    // A symbolic link in the copy's place (put in the data folder by anyone)
    // would make the copy write wherever it points: it is refused.
    ScritturaFile dest(a);
    dest.CollegamentoRifiutato();
    char buf[1 << 16];
    bool scritto = dest.apri();
    while (scritto) {
        const qint64 n = sorgente.read(buf, sizeof buf);
        if (n < 0) {
            if (errore)
                *errore = QStringLiteral("Impossibile leggere il file ") + da + QChar(13) + sorgente.errorString();
            return false; // the copy unfinished leaves `a` as it was
        }
        if (n == 0) {
            scritto = dest.concludi();
            break;
        }
        scritto = dest.scrivi(buf, n);
    }
    if (!scritto && errore)
        *errore = QStringLiteral("Impossibile scrivere il file ") + a + QChar(13) + dest.errore();
    return scritto;
}

// Whether a file extracted from a backup is an archive file of the program:
// a database opens as an archive of the store, a marker file holds the
// store's marker; a lock file and a backup date are taken as they are.
bool ArchivioDelProgramma(const QString& file)
{
    if (file.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive))
        return vmx::VmxIsArchive(QFile::encodeName(file).toStdString()) == vmx::kOk;
    if (file.endsWith(QLatin1String(".ISF"), Qt::CaseInsensitive)) {
        QFile marcatore(file);
        return marcatore.open(QIODevice::ReadOnly) && marcatore.read(64).startsWith(kMarcatoreArchivio);
    }
    return true;
}

// The archives among `files` (".ISM", ".ISD", ".ISF") that are damaged, by
// the names of their files: a database that is not an archive of the store
// or does not read whole (emptied, overwritten, cut short, a page or a
// record changed on the disk), a marker file that is not the store's, an
// archive lacking its database or its marker.
QStringList ArchiviDanneggiati(const QStringList& files)
{
    std::map<QString, QStringList> archivi; // name without extension, case ignored -> its files
    for (const QString& f : files)
        if (FileArchivio(QFileInfo(f).fileName()))
            archivi[f.left(f.size() - 4).toUpper()] << f;
    QStringList danneggiati;
    for (const auto& [nome, suoi] : archivi) {
        QString ism, isf;
        for (const QString& f : suoi) {
            if (f.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive))
                ism = f;
            else if (f.endsWith(QLatin1String(".ISF"), Qt::CaseInsensitive))
                isf = f;
        }
        bool sano = !ism.isEmpty() && !isf.isEmpty() && ArchivioDelProgramma(isf);
        if (sano) {
            std::string risposta;
            sano = vmx::VmxCheck(QFile::encodeName(ism).toStdString(), risposta) == vmx::kOk && risposta == "ok";
        }
        if (!sano)
            danneggiati << QFileInfo(ism.isEmpty() ? suoi.front() : ism).fileName();
    }
    return danneggiati;
}

} // namespace manutenzione_interna

using namespace manutenzione_interna;

bool CopiaFileCoerente(const QString& da, const QString& a, QString* errore)
{
    LettureCoerenti coerente({da});
    if (coerente.stato() != vmx::kOk) {
        if (errore)
            *errore = coerente.errore();
        return false;
    }
    return CopiaSostituendo(da, a, errore);
}

QStringList SelezioneBackup(const QString& cartella, const QString& condominio, const QString& gestione,
                            bool tutti)
{
    QStringList scelti;
    const QStringList nomi = QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& n : nomi) {
        bool preso;
        if (tutti) {
            preso = FileArchivio(n);
        } else {
            const QString cp = condominio + gestione;
            const bool del_periodo = n.startsWith(cp, Qt::CaseInsensitive) &&
                                     (FileArchivio(n) || FileDataBackupNome(n));
            // C, a three-letter short name, ".IS?".
            const bool del_condominio = n.size() == condominio.size() + 7 &&
                                        n.startsWith(condominio, Qt::CaseInsensitive) && FileArchivio(n);
            preso = del_periodo || del_condominio;
        }
        if (preso)
            scelti << QDir(cartella).filePath(n);
    }
    return scelti;
}

QString PercorsoZip(const QString& cartella, const QString& nome)
{
    QString p = cartella;
    if (!p.endsWith(QLatin1Char('/')) && !p.endsWith(QLatin1Char('\\')))
        p += QLatin1Char('/');
    return p + nome + QStringLiteral(".zip");
}

bool NomeBackupValido(const QString& nome)
{
    for (QChar c : QStringLiteral(".\"*?<>/|"))
        if (nome.contains(c))
            return false;
    return true;
}

int ScriviZip(const QString& percorso, const QStringList& files, const Avanzamento& avanzamento, QString* errore,
              QStringList* danneggiati)
{
    if (danneggiati)
        danneggiati->clear();
    auto fallito = [&](int codice, const QString& testo) {
        if (errore)
            *errore = testo;
        return codice;
    };

    QString temporaneo;
    {
        QTemporaryFile t(percorso + QStringLiteral(".XXXXXX.tmp"));
        t.setAutoRemove(false);
        if (!t.open())
            return fallito(-1, QStringLiteral("Impossibile creare il file ") + percorso);
        temporaneo = t.fileName();
    }
    struct Rimuovi {
        QString f;
        bool attivo = true;
        ~Rimuovi()
        {
            if (attivo)
                QFile::remove(f);
        }
    } rimuovi{temporaneo};

    // Every archive held as of one moment from before its size is taken
    // until the zip is written, or none copied at all.
    LettureCoerenti coerenti(files);
    if (coerenti.stato() != vmx::kOk)
        return fallito(-1, coerenti.errore());

    // Every archive is checked as it is held, and a damaged one is named;
    // its files are copied as they are all the same, so that nothing that
    // might still be saved from them is lost.
    if (danneggiati)
        *danneggiati = ArchiviDanneggiati(files);

    int codice = 0;
    zip_t* z = zip_open(QFile::encodeName(temporaneo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codice);
    if (!z)
        return fallito(codice ? codice : -1, TestoErroreZip(codice));

    for (const QString& f : files) {
        if (!QFileInfo(f).isReadable()) {
            zip_discard(z);
            return fallito(-1, QStringLiteral("Impossibile leggere il file ") + f);
        }
        zip_source_t* s = zip_source_file(z, QFile::encodeName(f).constData(), 0, -1);
        if (!s) {
            const int c = zip_error_code_zip(zip_get_error(z));
            zip_discard(z);
            return fallito(c ? c : -1, QStringLiteral("Impossibile leggere il file ") + f);
        }
        const QByteArray nome = QFileInfo(f).fileName().toUtf8();
        const zip_int64_t i = zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (i < 0) {
            zip_source_free(s);
            const int c = zip_error_code_zip(zip_get_error(z));
            zip_discard(z);
            return fallito(c ? c : -1, TestoErroreZip(c));
        }
        // Stored, not compressed: the archives are written as they are, so a
        // backup takes about as long as copying them and any zip tool opens it.
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    if (avanzamento)
        zip_register_progress_callback_with_state(z, 0.01, ProgressoZip, nullptr,
                                                  const_cast<Avanzamento*>(&avanzamento));

    // The files are read while the zip is written, at its close.
    if (zip_close(z) != 0) {
        const int c = zip_error_code_zip(zip_get_error(z));
        const QString t = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        return fallito(c ? c : -1, t);
    }
    if (std::rename(QFile::encodeName(temporaneo).constData(), QFile::encodeName(percorso).constData()) != 0)
        return fallito(-1, QStringLiteral("Impossibile scrivere il file ") + percorso);
    rimuovi.attivo = false;
    if (avanzamento)
        avanzamento(100);
    return 0;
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

int LeggiPianoRipristino(const QString& percorso, QStringList& voci, QString* errore)
{
    voci.clear();
    int codice = 0;
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codice);
    if (!z) {
        if (errore)
            *errore = TestoErroreZip(codice);
        return codice ? codice : -1;
    }
    const zip_int64_t n = zip_get_num_entries(z, 0);
    int esito = 0;
    for (zip_int64_t i = 0; i < n && esito == 0; ++i) {
        const char* c = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        const QString nome = c ? QString::fromUtf8(c) : QString();
        if (!VoceRipristinabile(nome)) {
            esito = -2;
            if (errore)
                *errore = QStringLiteral("Il file di backup contiene un elemento non ammesso: ") + nome;
        } else {
            for (const QString& v : voci)
                if (v.compare(nome, Qt::CaseInsensitive) == 0) {
                    esito = -3;
                    if (errore)
                        *errore = QStringLiteral("Il file di backup contiene due volte il file ") + nome;
                }
            voci << nome;
        }
    }
    zip_discard(z);
    if (esito != 0)
        voci.clear();
    return esito;
}

int Ripristina(const QString& percorso, const QString& cartella, bool con_registro, const Avanzamento& avanzamento,
               QString* errore, QStringList* esclusi)
{
    if (esclusi)
        esclusi->clear();
    auto fallito = [&](int codice, const QString& testo) {
        if (errore)
            *errore = testo;
        return codice;
    };
    const QDir dir(cartella);

    // The restore is one operation (see VmxOperazione.h): the entries are
    // extracted into its own folder and put in place all together, also
    // across a crash; an earlier restore that a crash interrupted is
    // completed or removed first.
    // It holds the whole folder: no operation on a condominium runs on any
    // workstation meanwhile.
    vmx::Operazione operazione;
    if (const int16_t st = operazione.Inizia(QFile::encodeName(cartella).toStdString(), "ripristino",
                                             {vmx::kTuttaLaCartella}, "il ripristino di un backup");
        st != 0) {
        if (st != vmx::kBusy) {
            // A file of the folder found as a link, a folder this user cannot
            // write: the reason, when the store knows it.
            const QString spiegazione = st == vmx::kDiskError ? Spiegazione_errore_disco() : QString();
            return fallito(-1, spiegazione.isEmpty()
                                   ? QStringLiteral("Impossibile creare la cartella di appoggio in ") + cartella
                                   : spiegazione);
        }
        const vmx::OperazioneInCorso& chi = operazione.InCorso();
        return fallito(-1, chi.descrizione.empty()
                               ? QStringLiteral("Su un'altra postazione è in corso un'altra operazione sugli archivi: "
                                                "riprovare quando avrà terminato")
                               : QStringLiteral("Sulla postazione \"%1\" è in corso %2: riprovare quando avrà terminato")
                                     .arg(QString::fromStdString(chi.postazione),
                                          QString::fromStdString(chi.descrizione)));
    }
    const QDir dapp(QFile::decodeName(QByteArray::fromStdString(operazione.Appoggio())));

    // The registry as it was, set aside.
    for (const char* est : {"ISM", "ISD", "ISF"}) {
        const QString da = TrovaSenzaMaiuscole(cartella, QStringLiteral("condo.") + QLatin1String(est));
        if (da.isEmpty())
            continue;
        QString a = TrovaSenzaMaiuscole(cartella, QStringLiteral("tmpcondo.") + QLatin1String(est));
        if (a.isEmpty())
            a = QStringLiteral("tmpcondo.") + QLatin1String(est);
        // Without its safety copy the registry is not put at risk: a copy
        // that fails (a full disk) stops the restore before anything is
        // replaced, the earlier copy left as it was.
        QString motivo;
        if (!CopiaSostituendo(dir.filePath(da), dir.filePath(a), &motivo))
            return fallito(-1, motivo);
    }

    QStringList voci;
    if (int c = LeggiPianoRipristino(percorso, voci, errore); c != 0)
        return c;

    int codice = 0;
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY, &codice);
    if (!z)
        return fallito(codice ? codice : -1, TestoErroreZip(codice));
    std::unique_ptr<zip_t, void (*)(zip_t*)> chiudi(z, [](zip_t* p) { zip_discard(p); });

    // Every entry to be restored, extracted whole and checked first.
    QStringList da_sostituire;
    zip_uint64_t totale = 0, fatto = 0;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            totale += st.size;
    }
    for (zip_int64_t i = 0; i < static_cast<zip_int64_t>(voci.size()); ++i) {
        const QString& nome = voci[static_cast<int>(i)];
        const bool registro = nome.startsWith(QLatin1String("condo."), Qt::CaseInsensitive);
        const bool copia_registro = nome.startsWith(QLatin1String("tmpcondo."), Qt::CaseInsensitive);
        if ((registro && !con_registro) || copia_registro)
            continue;
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!f)
            return fallito(zip_error_code_zip(zip_get_error(z)) ? zip_error_code_zip(zip_get_error(z)) : -1,
                           QStringLiteral("Impossibile leggere ") + nome);
        // Written unbuffered and synced to the disk before it may replace
        // anything: a write cut short shows at once, with its reason.
        const QString estratto = dapp.filePath(nome);
        ScritturaFile out(estratto);
        out.CollegamentoRifiutato();
        auto non_scritto = [&] {
            return fallito(-1, QStringLiteral("Impossibile scrivere ") + estratto + QChar(13) + out.errore());
        };
        if (!out.apri()) {
            zip_fclose(f);
            return non_scritto();
        }
        char buf[1 << 16];
        for (;;) {
            const zip_int64_t n = zip_fread(f, buf, sizeof buf);
            if (n < 0) {
                const int c = zip_error_code_zip(zip_file_get_error(f));
                zip_fclose(f);
                return fallito(c ? c : -1, QStringLiteral("Il file ") + nome + QStringLiteral(" nel backup è danneggiato"));
            }
            if (n == 0)
                break;
            if (!out.scrivi(buf, n)) {
                zip_fclose(f);
                return non_scritto();
            }
            fatto += static_cast<zip_uint64_t>(n);
            if (avanzamento && totale > 0)
                avanzamento(static_cast<int>(fatto * 90 / totale));
        }
        if (zip_fclose(f) != 0)
            return fallito(-1, QStringLiteral("Il file ") + nome + QStringLiteral(" nel backup è danneggiato"));
        if (!out.concludi())
            return non_scritto();
        da_sostituire << nome;
    }

    // Only archives of the program take the place of the data folder's
    // files: each database opens as an archive of the store (its marker and
    // layout its own) and each marker file is the store's. A file of the
    // backup that is not one (a file damaged when the backup was taken) is
    // left out and named: the file of the data folder stays as it is.
    for (const QString& nome : da_sostituire) {
        if (ArchivioDelProgramma(dapp.filePath(nome)))
            operazione.Metti(QFile::encodeName(nome).toStdString());
        else if (esclusi)
            *esclusi << nome;
    }
    bool completare = false;
    const int16_t st = operazione.Conferma(&completare);
    if (st != 0 && completare) {
        // Done, not yet all in place: the recovery goes on with it.
        vmx::VmxRecuperaOperazioni(QFile::encodeName(cartella).toStdString(), "ripristino");
        if (QDir(cartella).entryList({QStringLiteral(".zpop-ripristino")}, QDir::Dirs | QDir::Hidden).isEmpty()) {
            if (avanzamento)
                avanzamento(100);
            return 0;
        }
        return fallito(-1, QStringLiteral("I file del backup non sono stati ancora tutti ripristinati (errore ") +
                               QString::number(st) +
                               QStringLiteral("): il ripristino sarà completato al prossimo avvio del programma"));
    }
    if (st != 0)
        return fallito(-1, QStringLiteral("Impossibile sostituire i file della cartella ") + cartella +
                               QStringLiteral(" (errore ") + QString::number(st) +
                               QStringLiteral("): nessun file è stato sostituito"));
    if (avanzamento)
        avanzamento(100);
    return 0;
}

QString FileDataBackup(const QString& cartella, const QString& condominio, const QString& gestione)
{
    return cartella + condominio + gestione + QStringLiteral("BK.DAT");
}

bool ScriviDataBackup(const QString& percorso, const QString& data, QString* errore)
{
    return ScriviFileIntero(percorso, data.toLatin1() + "\r\n", errore);
}

const std::vector<ArchivioManutenzione>& ArchiviRicostruzione()
{
    using A = AmbitoArchivio;
    static const std::vector<ArchivioManutenzione> elenco = {
        {"ges", A::Gestione},   {"ted", A::Condominio}, {"edi", A::Gestione},   {"tab", A::Condominio},
        {"spe", A::Condominio}, {"pp", A::Gestione},    {"ff", A::Gestione},    {"bp", A::Gestione},
        {"bs", A::Gestione},    {"mc", A::Gestione},    {"sd", A::Gestione},    {"sf", A::Gestione},
        {"mra", A::Condominio}, {"cc", A::Gestione},    {"mcc", A::Gestione},   {"cas", A::Gestione},
        {"mca", A::Gestione},   {"fon", A::Gestione},   {"mfo", A::Gestione},   {"pr", A::Gestione},
        {"param", A::Globale},  {"gg", A::Globale},     {"condo", A::Globale},
    };
    return elenco;
}

QString FileRicostruzione(const ArchivioManutenzione& a, const QString& cartella, const QString& condominio,
                          const QString& gestione)
{
    QString n = cartella;
    if (a.ambito != AmbitoArchivio::Globale)
        n += condominio;
    if (a.ambito == AmbitoArchivio::Gestione)
        n += gestione;
    return n + QLatin1String(a.breve) + QStringLiteral(".isd");
}

const std::vector<const char*>& ArchiviGestioneDaCancellare()
{
    static const std::vector<const char*> e = {"ges", "edi", "pp",  "ff",  "bp",  "bs",  "mc", "sd",
                                               "sf",  "cc",  "mcc", "mca", "fon", "mfo", "pr", "cas"};
    return e;
}

const std::vector<const char*>& ArchiviCondominioDaCancellare()
{
    static const std::vector<const char*> e = {"ted", "tab", "spe", "mra", "Kra"};
    return e;
}

const std::vector<const char*>& ArchiviCondominioDaDuplicare()
{
    static const std::vector<const char*> e = {"ted", "tab", "spe", "mra"};
    return e;
}

const std::vector<const char*>& ArchiviGestioneDaDuplicare()
{
    static const std::vector<const char*> e = {"ges", "edi", "pp",  "ff",  "bp",  "bs",  "mc", "sd",
                                               "sf",  "cc",  "mcc", "cas", "mca", "fon", "mfo", "pr"};
    return e;
}

ArchiviChiusi::ArchiviChiusi(bool chiudi_condo) : condo_(chiudi_condo)
{
    if (condo_) {
        stato_archivi = ChiudiArchivio(arch_condo);
        Errore_archivi(3, kArchivioCondominio, 85);
    }
    stato_archivi = ChiudiArchivio(arch_pr);
    Errore_archivi(3, kArchivioProgressivi, 89);
}

ArchiviChiusi::~ArchiviChiusi()
{
    ApriArchivio(NomeArchivio(QStringLiteral("pr"), codice_condominio, codice_gestione), arch_pr);
    Errore_archivi(2, kArchivioProgressivi, condo_ ? 1302 : 11);
    if (condo_)
        Apri_condo();
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    if (condo_)
        Errore_archivi(5, kArchivioCondominio, 1309);
}

} // namespace zp
