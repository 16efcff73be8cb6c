// What another user of the data folder puts at a name the program reads,
// writes or removes in (a named pipe, a socket, a link to a folder or to a
// file elsewhere, a folder, or a file where a folder belongs): the command
// that meets it, driven as the user drives it by a workstation logged in as
// another user, never waits on it for good, names it and what it is in one
// message, and touches nothing outside the folder through it.
#include "condominium/CreaCondominio.h"
#include "condominium/PianoRate.h"
#include "cu/CU2015.h"
#include "dues/FinestreScadenze.h"
#include "dues/SOLL.h"
#include "maintenance/BACK1.h"
#include "maintenance/BACK2.h"
#include "maintenance/Manutenzione.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/SCELTA.h"
#include "mainwindow/SUGGER9.h"
#include "mainwindow/Uscita.h"
#include "platform/vmx/VmxOperazione.h"
#include "shell/RegistroFinestre.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/FileRR.h"
#include "storage/Messaggio.h"
#include "storage/Oggi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiNominativo.h"
#include "support/ClicFinestra.h"
#include "support/PostazioneFiglia.h"
#include "support/TestSupport.h"
#include "units/Email.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <map>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>

namespace zp::test {
namespace {

// The workstation's user (the administrator running the tests works as
// another one), and the user whose files lie outside the folder.
constexpr uid_t kUtenteDellaPostazione = 23013;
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

void ScriviFile(const QString& percorso, const QByteArray& contenuto)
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
        ScriviFile(u.Fuori() + QLatin1String(n), kContenutoDiFuori);
        DiUnAltro(u.Fuori() + QLatin1String(n), false);
    }
    const QString vecchia = u.Fuori() + QStringLiteral("Allegati-OLD111");
    ASSERT_TRUE(QDir().mkdir(vecchia));
    ScriviFile(vecchia + QStringLiteral("/allegato 1.pdf"), kContenutoDiFuori);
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
    case Cosa::File: ScriviFile(percorso, kContenutoDiFuori); break;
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
// whole folder, and the folder of the tax forms.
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
    for (const char* c : {"CU2015", "CU2015/Dati"}) {
        ASSERT_TRUE(QDir().mkdir(cartella_dati + QLatin1String(c)));
        ASSERT_EQ(::chmod(QFile::encodeName(cartella_dati + QLatin1String(c)).constData(), 0777), 0);
    }
}

// In the child: the condominium and period in use, as the choice leaves
// them.
void InUso()
{
    codice_condominio = QStringLiteral("001");
    codice_gestione = QStringLiteral("01");
    Apri_condo();
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
}

// What the workstation does, starting from a window where the user starts.
enum class Comando { PrimoAvvio, Scelta, Uscita, Backup, Ripristino, Registrazione, Sollecito, CU };

void Esegui(Comando c, const Ufficio& u, const QString& programma)
{
    switch (c) {
    case Comando::PrimoAvvio:
        // The program started from its folder, on its first start.
        ImpostaOggi(QDate(2026, 12, 12));
        rec_param = Parametri{};
        arch_condo = 0;
        arch_pr = 0;
        Carica_MDIForm1(programma);
        return;
    case Comando::Scelta: {
        // The choice of condominium and period, and the upgrade notice it
        // shows (dismissed with its button when it comes as a window of
        // its own).
        codice_condominio.clear();
        codice_gestione.clear();
        auto* principale = new MDIForm1;
        principale->show();
        Apri_condo();
        QTimer notizia;
        QObject::connect(&notizia, &QTimer::timeout, [] {
            if (auto* s = qobject_cast<SUGGER9*>(QApplication::activeModalWidget()))
                QTest::mouseClick(s->command1, Qt::LeftButton);
        });
        notizia.start(20);
        SCELTA scelta;
        MostraPerClic(&scelta);
        if (scelta.combo1->currentText() != QStringLiteral("Aurora"))
            ScegliDallElenco(scelta.combo1, QStringLiteral("Aurora"));
        Clicca(scelta.command1);
        return;
    }
    case Comando::Uscita: {
        // The exit button of the main window: the backup reminder, then
        // the last condominium noted.
        InUso();
        rec_param.giorni_backup = 7;
        auto* principale = new MDIForm1;
        MostraPerClic(principale);
        Clicca(principale->Button(0));
        return;
    }
    case Comando::Backup: {
        InUso();
        BACK1 w;
        MostraPerClic(&w);
        ScriviNelCampo(w.Dir1(), u.Backup());
        ScriviNelCampo(w.Text1(), QStringLiteral("Backup Aurora"));
        Clicca(w.Command1());
        return;
    }
    case Comando::Ripristino: {
        InUso();
        BACK2 w;
        MostraPerClic(&w);
        ScriviNelCampo(w.Text1(), u.Backup() + kZip);
        Clicca(w.Command2());
        return;
    }
    case Comando::Registrazione:
        // A registration's number taken from the period's counters.
        InUso();
        PrendiNumero(arch_pr, QStringLiteral("mc"), 8001, 8002);
        return;
    case Comando::Sollecito: {
        // A reminder to one person, by e-mail.
        InUso();
        ImpostaApriCollegamento([](const QUrl&) { return true; });
        RegistraFinestreScadenze();
        auto* w = qobject_cast<SOLL*>(MostraFinestra(QStringLiteral("SOLL"), Apertura::FinestraPropria));
        MostraPerClic(w);
        ScegliDallElenco(w->combo1, QStringLiteral("Rossi Mario"));
        Clicca(w->Check3);
        Clicca(w->command1);
        return;
    }
    case Comando::CU: {
        // A tax form saved under the agent's fiscal code.
        InUso();
        CU2015 w;
        MostraPerClic(&w);
        ScriviNelCampo(w.Text1, kCodiceFiscale);
        Clicca(w.XPButton202);
        return;
    }
    }
}

struct Esito {
    bool finito = false;
    int uscita = -1;
    QStringList messaggi;
};

// Runs the command in a child process, as the workstation's user, every
// message recorded and answered as the user would (OK; No to a question),
// within a generous bound: one still running after 30 s is hung.
Esito InUnAltroProcesso(Comando c, const Ufficio& u, const QString& programma)
{
    const QString file = QString::fromStdString(u.esito.path()) + QStringLiteral("messaggi");
    PostazioneFiglia figlio;
    figlio.Avvia([&](PostazioneFiglia&) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kUtenteDellaPostazione) != 0 ||
                                 ::setuid(kUtenteDellaPostazione) != 0))
            return 3;
        QStringList testi;
        ImpostaRispostaMessaggio([&testi](const QString& testo, int16_t stile, const QString&) -> int16_t {
            testi << QString(testo).replace(QChar(13), QChar(' '));
            return stile == 4 || stile == 36 || stile == 292 || stile == 308 || stile == 65 ? 7 : 1;
        });
        Imposta_fine_programma([](int) {});
        Esegui(c, u, programma);
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return 2;
        for (const QString& t : testi)
            f.write((t + QLatin1Char('\n')).toUtf8());
        f.close();
        return 0;
    });
    Esito e;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(figlio.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == figlio.pid) {
            e.finito = true;
            break;
        }
        if (std::chrono::steady_clock::now() > limite) {
            ::kill(figlio.pid, SIGKILL);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    e.uscita = figlio.Fine();
    QFile f(file);
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& riga : f.readAll().split('\n'))
            if (!riga.isEmpty())
                e.messaggi << QString::fromUtf8(riga);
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

            const Esito e = InUnAltroProcesso(n.comando, u, QString::fromStdString(programma.path()));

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
