// What another user of the data folder puts at a name the program reads,
// writes or removes in (a named pipe, a socket, a link to a folder or to a
// file elsewhere, a folder, or a file where a folder belongs): the command
// that meets it, driven as the user drives it by a workstation logged in as
// another user, never waits on it for good, names it and what it is in one
// message, and touches nothing outside the folder through it.
#include "NomiDelProgramma.h"
#include "condominium/CreaCondominio.h"
#include "condominium/PianoRate.h"
#include "maintenance/Manutenzione.h"
#include "platform/VmxTestUtil.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Archivi.h"
#include "storage/FileRR.h"
#include "storage/QRB1.h"
#include "storage/records/DatiNominativo.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <chrono>
#include <fcntl.h>
#include <map>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

namespace zp::test {
namespace {

// The user whose files lie outside the folder.
constexpr uid_t kUtenteDiFuori = 23012;
const QByteArray kContenutoDiFuori = "di un altro utente";

enum class Cosa { Pipe, Socket, CollegamentoCartella, CollegamentoFile, Cartella, File };

const char* NomeCosa(Cosa c)
{
    switch (c) {
    case Cosa::Pipe: return "a named pipe";
    case Cosa::Socket: return "a socket";
    case Cosa::CollegamentoCartella: return "a link to a folder outside";
    case Cosa::CollegamentoFile: return "a link to a file outside";
    case Cosa::Cartella: return "a folder";
    case Cosa::File: return "a file";
    }
    return "";
}

// How the message says what stands there (a pattern).
QString ParoleCosa(Cosa c)
{
    switch (c) {
    case Cosa::Pipe: return QStringLiteral("pipe con nome");
    case Cosa::Socket: return QStringLiteral("socket");
    case Cosa::CollegamentoCartella:
    case Cosa::CollegamentoFile: return QStringLiteral("collegament[oi] simbolic[oi]");
    case Cosa::Cartella: return QStringLiteral("una cartella");
    case Cosa::File: return QStringLiteral("un file");
    }
    return QString();
}

// The folders of a case: the data folder (the program's folder too), the
// folder backups go to, and a folder outside that the workstation's user
// may write, holding another user's files.
struct Ufficio {
    TempDir dati;
    TempDir backup;
    TempDir fuori;
    TempDir esito;
    QString Dati() const { return QString::fromStdString(dati.path()); }
    QString Backup() const { return QString::fromStdString(backup.path()); }
    QString Fuori() const { return QString::fromStdString(fuori.path()); }
};

void ScriviFileDiFuori(const QString& percorso, const QByteArray& contenuto)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << percorso.toStdString();
    f.write(contenuto);
}

// Another user's file or folder, that the workstation's user may write.
void DiUnAltro(const QString& percorso, bool cartella)
{
    const QByteArray p = QFile::encodeName(percorso);
    ASSERT_EQ(::chmod(p.constData(), cartella ? 0777 : 0666), 0);
    if (::geteuid() == 0)
        ASSERT_EQ(::lchown(p.constData(), kUtenteDiFuori, kUtenteDiFuori), 0);
}

// The folder outside: the attachments and the old attachments' folder of
// another sending, a reminder, a file a link may name.
void PreparaFuori(const Ufficio& u)
{
    for (const char* n : {"allegato 1.pdf", "allegato 2.pdf", "Sollecito pagamento.pdf", "bersaglio", "operazione"}) {
        ScriviFileDiFuori(u.Fuori() + QLatin1String(n), kContenutoDiFuori);
        DiUnAltro(u.Fuori() + QLatin1String(n), false);
    }
    const QString vecchia = u.Fuori() + QStringLiteral("Allegati-OLD111");
    ASSERT_TRUE(QDir().mkdir(vecchia));
    ScriviFileDiFuori(vecchia + QStringLiteral("/allegato 1.pdf"), kContenutoDiFuori);
    DiUnAltro(vecchia + QStringLiteral("/allegato 1.pdf"), false);
    DiUnAltro(vecchia, true);
    // Two days old: a sending's sweep would take it for an ended run's.
    const struct timespec ieri[2] = {{::time(nullptr) - 2 * 86400, 0}, {::time(nullptr) - 2 * 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(vecchia).constData(), ieri, AT_SYMLINK_NOFOLLOW), 0);
    DiUnAltro(u.Fuori(), true);
}

// Every file and folder under `cartella`, with its time and its content.
std::map<std::string, std::string> Impronta(const QString& cartella)
{
    std::map<std::string, std::string> voci;
    const QDir d(cartella);
    for (const QFileInfo& f : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat sb {};
        ::lstat(QFile::encodeName(f.absoluteFilePath()).constData(), &sb);
        const std::string nome = f.fileName().toStdString();
        const std::string riga = std::to_string(sb.st_mtime) + ' ';
        if (S_ISDIR(sb.st_mode)) {
            voci[nome + '/'] = riga;
            for (const auto& [n, v] : Impronta(f.absoluteFilePath()))
                voci[nome + '/' + n] = v;
            continue;
        }
        QFile file(f.absoluteFilePath());
        voci[nome] = riga + (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?")).toStdString();
    }
    return voci;
}

// Puts the thing at `percorso` (what the folder held there moved away).
void Metti(Cosa c, const QString& percorso, const Ufficio& u)
{
    const QByteArray p = QFile::encodeName(percorso);
    struct stat sb {};
    if (::lstat(p.constData(), &sb) == 0)
        ASSERT_EQ(::rename(p.constData(), (p + ".via").constData()), 0);
    switch (c) {
    case Cosa::Pipe: ASSERT_EQ(::mkfifo(p.constData(), 0644), 0); break;
    case Cosa::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        ASSERT_LT(static_cast<std::size_t>(p.size()), sizeof a.sun_path);
        std::copy(p.begin(), p.end(), a.sun_path);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ::close(fd);
        break;
    }
    case Cosa::CollegamentoCartella:
        ASSERT_EQ(::symlink(QFile::encodeName(u.Fuori()).constData(), p.constData()), 0);
        break;
    case Cosa::CollegamentoFile:
        ASSERT_EQ(::symlink(QFile::encodeName(u.Fuori() + QStringLiteral("bersaglio")).constData(), p.constData()), 0);
        break;
    case Cosa::Cartella: ASSERT_EQ(::mkdir(p.constData(), 0755), 0); break;
    case Cosa::File: ScriviFileDiFuori(percorso, kContenutoDiFuori); break;
    }
}

bool Ancora(Cosa c, const QString& percorso)
{
    struct stat sb {};
    if (::lstat(QFile::encodeName(percorso).constData(), &sb) != 0)
        return false;
    switch (c) {
    case Cosa::Pipe: return S_ISFIFO(sb.st_mode);
    case Cosa::Socket: return S_ISSOCK(sb.st_mode);
    case Cosa::CollegamentoCartella:
    case Cosa::CollegamentoFile: return S_ISLNK(sb.st_mode);
    case Cosa::Cartella: return S_ISDIR(sb.st_mode);
    case Cosa::File: return S_ISREG(sb.st_mode);
    }
    return false;
}

DatiNuovoCondominio Aurora()
{
    DatiNuovoCondominio d;
    d.descrizione = QStringLiteral("Aurora");
    d.indirizzo = QStringLiteral("Via Roma 12");
    d.citta = QStringLiteral("Bergamo");
    d.unita = 2;
    d.descrizione_gestione = QStringLiteral("Gestione 2026");
    d.data_inizio = QStringLiteral("01/01/2026");
    d.data_fine = QStringLiteral("31/12/2026");
    d.piano.numero_rate = 1;
    d.piano.date_rate = DateRate(QStringLiteral("31/01/2026"), 1, 12);
    d.piano.percentuali_rate[1] = 100;
    return d;
}

const QString kZip = QStringLiteral("Backup Aurora.zip");
const QString kCodiceFiscale = QStringLiteral("80012345676");

// A data folder in use: the initial archives, the condominium "Aurora"
// with its period, a person with an e-mail address, the last condominium
// and the last backup noted, the upgrade notice dismissed, a backup of the
// whole folder, and the folders of the tax forms and of the letters.
void PreparaDati(const Ufficio& u)
{
    cartella_dati = u.Dati();
    rec_param = Parametri{};
    data_oggi = QStringLiteral("12/12/2026");
    codice_condominio = QStringLiteral("001");
    codice_gestione = QStringLiteral("01");
    ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
    Apri_condo();
    QString codice;
    ASSERT_TRUE(Crea_condominio(Aurora(), &codice));
    ASSERT_EQ(codice, QStringLiteral("001"));
    int32_t pp = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pp")), pp), 0);
    DatiNominativo p;
    p.nominativo = "Rossi Mario";
    p.email = "rossi@example.com";
    ASSERT_EQ(Scrivi(pp, QStringLiteral("00001"), p, 0), 0);
    ChiudiArchivio(pp);
    ChiudiArchivio(arch_condo);
    arch_condo = 0;
    ASSERT_TRUE(ScriviPrimoValore(cartella_dati + QStringLiteral("www"), QStringLiteral("Aurora")));
    ASSERT_TRUE(ScriviPrimoValore(cartella_dati + QStringLiteral("sugg9.dat"), QStringLiteral("n")));
    ASSERT_TRUE(ScriviDataBackup(FileDataBackup(cartella_dati, codice_condominio, codice_gestione),
                                 QStringLiteral("01/12/2026")));
    ASSERT_EQ(ScriviZip(u.Backup() + kZip, SelezioneBackup(cartella_dati, QString(), QString(), true)), 0);
    for (const char* c : {"CU2015", "CU2015/Dati", "CU2015/Modello", "Lettere"}) {
        ASSERT_TRUE(QDir().mkdir(cartella_dati + QLatin1String(c)));
        ASSERT_EQ(::chmod(QFile::encodeName(cartella_dati + QLatin1String(c)).constData(), 0777), 0);
    }
}

struct EsitoComando {
    bool finito = false;
    int uscita = -1;
    QStringList messaggi;
};

// Runs the command in a process of its own (nomi_helper), as the
// workstation's user, every message recorded and answered as the user
// answers; one that has not ended after 30 s (a generous bound) is hung.
EsitoComando InUnAltroProcesso(Comando c, const Ufficio& u, const QString& programma)
{
    vmxtest::Child figlio({vmxtest::helper("nomi_helper"), std::to_string(static_cast<int>(c)), u.dati.path(),
                           u.backup.path(), QFile::encodeName(programma).toStdString()});
    EsitoComando e;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        const auto resta =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now()).count();
        const std::string riga = resta > 0 ? figlio.readLine(static_cast<int>(resta)) : std::string();
        if (riga == "fine") {
            e.finito = true;
            break;
        }
        if (riga.rfind("messaggio ", 0) == 0)
            e.messaggi << QString::fromStdString(riga.substr(10));
        else if (riga.empty() && std::chrono::steady_clock::now() >= limite)
            break;
        else if (riga.empty() && ::waitpid(figlio.pid(), nullptr, WNOHANG) == figlio.pid())
            return e; // ended without finishing its command
    }
    if (!e.finito)
        figlio.killHard();
    e.uscita = figlio.wait();
    return e;
}

TEST(NomiDelProgramma, WhatStandsAtANameTheProgramReadsWritesOrRemovesInIsNamedOnceNeverWaitedOnNorFollowed)
{
    struct Nome {
        const char* nome; // below the data folder (the program's folder for the first start)
        Comando comando;
        bool cartella; // a folder the program removes in
    };
    const Nome nomi[] = {
        {"rr", Comando::PrimoAvvio, false},
        {"www", Comando::Scelta, false},
        {"sugg9.dat", Comando::Scelta, false},
        {"00101BK.DAT", Comando::Uscita, false},
        {"www", Comando::Uscita, false},
        {"00101BK.DAT", Comando::Backup, false},
        {"<zip>", Comando::Backup, false},
        {"tmpcondo.ISM", Comando::Ripristino, false},
        {vmx::kFileAmbitiOperazioni, Comando::Ripristino, false},
        {".zpop-ripristino", Comando::Ripristino, true},
        {vmx::kFileGestioni, Comando::Registrazione, false},
        {"Temp", Comando::Sollecito, true},
        {"CU2015/Dati", Comando::CU, true},
        {"CU2015/Dati/80012345676.cug", Comando::CU, false},
        {"CU2015/Modello/pagina1.jpg", Comando::StampaCU, false},
        {"Lettere/Link.txt", Comando::Lettera, false},
    };
    for (const Nome& n : nomi) {
        for (Cosa cosa : {Cosa::Pipe, Cosa::Socket, Cosa::CollegamentoCartella, Cosa::CollegamentoFile,
                          n.cartella ? Cosa::File : Cosa::Cartella}) {
            SCOPED_TRACE(std::string(NomeCosa(cosa)) + " at " + n.nome);
            Ufficio u;
            TempDir programma;
            // Shared with the workstation's user, whatever the umask.
            for (const std::string& c : {u.dati.path(), u.backup.path(), u.esito.path(), programma.path()})
                ASSERT_EQ(::chmod(c.c_str(), 0777), 0);
            PreparaFuori(u);
            if (n.comando != Comando::PrimoAvvio)
                PreparaDati(u);
            const QString dove = QString::fromLatin1(n.nome) == QLatin1String("<zip>") ? u.Backup() + kZip
                                 : n.comando == Comando::PrimoAvvio ? QString::fromStdString(programma.path()) + QLatin1String(n.nome)
                                                                    : u.Dati() + QLatin1String(n.nome);
            Metti(cosa, dove, u);
            const auto fuori = Impronta(u.Fuori());

            const EsitoComando e = InUnAltroProcesso(n.comando, u, QString::fromStdString(programma.path()));

            if (!e.finito) {
                ADD_FAILURE() << "hung";
                continue;
            }
            EXPECT_EQ(e.uscita, 0);
            // One message names it, and what it is, in words.
            const QString foglia = QFileInfo(dove).fileName();
            const QRegularExpression nominato(QStringLiteral("(^|[\"/ ])") + QRegularExpression::escape(foglia)
                                              + QStringLiteral("([\"/ .:,]|$)"));
            QStringList che_lo_nominano;
            for (const QString& m : e.messaggi)
                if (nominato.match(m).hasMatch())
                    che_lo_nominano << m;
            EXPECT_EQ(che_lo_nominano.size(), 1) << e.messaggi.join(QStringLiteral(" | ")).toStdString();
            const QString m = che_lo_nominano.value(0);
            EXPECT_TRUE(m.contains(QRegularExpression(ParoleCosa(cosa)))) << m.toStdString();
            for (const char* inglese : {"Existing file", "refers to", "not writable", "Errore: "})
                EXPECT_FALSE(m.contains(QLatin1String(inglese))) << m.toStdString();
            // Nothing outside the folder touched, the thing left as it was.
            EXPECT_EQ(Impronta(u.Fuori()), fuori);
            EXPECT_TRUE(Ancora(cosa, dove));
        }
    }
}

} // namespace
} // namespace zp::test
