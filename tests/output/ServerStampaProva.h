// Test helper: a print server of its own for the tests, a CUPS scheduler
// started in a temporary folder (its configuration, spool, cache, state,
// logs and listening socket all there) and stopped with it. While it runs
// the test process prints through it (CUPS_SERVER names its socket); the
// system's own print service, if any, is never touched.
//
// Its queues are set up with the system's administration commands
// (lpadmin, cupsdisable, cupsreject): a queue on a "file:" device writes
// each job into a file of the folder.
#pragma once

#include "platform/StampaSceltaStampante.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <optional>
#include <sys/prctl.h>

#include <cups/cups.h>

namespace zp::test {

class ServerStampaProva {
public:
    // How long the scheduler and its jobs may take; a wait that ends
    // sooner goes on at once, so only a broken server waits this long.
    static constexpr int kAttesaMassimaMs = 60000;

    ServerStampaProva() : cartella_(CartellaBase() + QStringLiteral("/zpcups.XXXXXX"))
    {
        if (!cartella_.isValid()) {
            errore_ = QStringLiteral("cartella temporanea non creata");
            return;
        }
        const QString base = cartella_.path();
        socket_ = base + QStringLiteral("/cups.sock");
        // The scheduler runs its filters as an unprivileged user, which must
        // reach the spool and temp folders.
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        for (const char* sotto : {"spool", "cache", "state", "tmp", "log", "uscita"}) {
            QDir(base).mkdir(QString::fromLatin1(sotto));
            QFile::setPermissions(base + QLatin1Char('/') + QString::fromLatin1(sotto),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        }
        Scrivi(QStringLiteral("cupsd.conf"), QStringLiteral("Listen %1\n"
                                                             "LogLevel info\n"
                                                             "Browsing No\n"
                                                             "WebInterface No\n"
                                                             "DefaultAuthType None\n")
                                                  .arg(socket_));
        const QString file = QStringLiteral("ServerRoot %1\n"
                                      "RequestRoot %1/spool\n"
                                      "CacheDir %1/cache\n"
                                      "StateDir %1/state\n"
                                      "TempDir %1/tmp\n"
                                      "ErrorLog %1/log/error_log\n"
                                      "AccessLog %1/log/access_log\n"
                                      "PageLog %1/log/page_log\n"
                                      "FileDevice Yes\n")
                           .arg(base);
        Scrivi(QStringLiteral("cups-files.conf"), file);
        // A PostScript printer's description whose only filter passes a PDF
        // on as it is: the file of a "file:" queue receives the job itself.
        Scrivi(QStringLiteral("archivio.ppd"), QStringLiteral(R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ARCHIVIO.PPD"
*Manufacturer: "Prova"
*Product: "(Archivio)"
*ModelName: "Archivio PDF"
*ShortNickName: "Archivio PDF"
*NickName: "Archivio PDF"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 gziptoany"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Page Region: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)PPD"));

        scheduler_.setProgram(Programma(QStringLiteral("cupsd")));
        scheduler_.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), base + QStringLiteral("/cupsd.conf"),
                                 QStringLiteral("-s"), base + QStringLiteral("/cups-files.conf")});
        scheduler_.setProcessChannelMode(QProcess::MergedChannels);
        // A test program that dies leaves no scheduler behind.
        scheduler_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        scheduler_.start();
        if (!scheduler_.waitForStarted(kAttesaMassimaMs)) {
            errore_ = QStringLiteral("cupsd non avviato: ") + scheduler_.errorString();
            return;
        }
        // Ready once it answers a request on its socket.
        QDeadlineTimer scadenza(kAttesaMassimaMs);
        while (!Risponde()) {
            if (scheduler_.state() != QProcess::Running || scadenza.hasExpired()) {
                errore_ = QStringLiteral("cupsd non risponde: ") + QString::fromLocal8Bit(scheduler_.readAll()) +
                          Log();
                Ferma();
                return;
            }
            QThread::msleep(20);
        }
        avviato_ = true;
    }

    ~ServerStampaProva() { Ferma(); }
    ServerStampaProva(const ServerStampaProva&) = delete;
    ServerStampaProva& operator=(const ServerStampaProva&) = delete;

    bool avviato() const { return avviato_; }
    // Why the server did not start, with its log.
    QString errore() const { return errore_; }
    QString socket() const { return socket_; }
    QString cartella() const { return cartella_.path(); }

    // Stops the scheduler: from now on its socket does not answer.
    void Ferma()
    {
        if (scheduler_.state() == QProcess::NotRunning)
            return;
        scheduler_.terminate();
        if (!scheduler_.waitForFinished(kAttesaMassimaMs)) {
            scheduler_.kill();
            scheduler_.waitForFinished(kAttesaMassimaMs);
        }
    }

    // Runs an administration command (lpadmin, cupsdisable, lpstat...) on
    // this server; true when it succeeded. Its output goes into `uscita`.
    bool Comando(const QString& programma, const QStringList& argomenti, QString* uscita = nullptr) const
    {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("CUPS_SERVER"), socket_);
        p.setProcessEnvironment(ambiente);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(Programma(programma), argomenti);
        const bool finito = p.waitForFinished(kAttesaMassimaMs);
        const QString testo = QString::fromLocal8Bit(p.readAll());
        if (uscita)
            *uscita = testo;
        ultimo_comando_ = programma + QLatin1Char(' ') + argomenti.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                          testo;
        return finito && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QString UltimoComando() const { return ultimo_comando_; }

    // A queue that writes each job into `file` of the folder (the PDF as
    // sent), ready and taking jobs.
    bool CodaSuFile(const QString& coda, const QString& file)
    {
        return Comando(QStringLiteral("lpadmin"),
                       {QStringLiteral("-p"), coda, QStringLiteral("-v"),
                        QStringLiteral("file://") + cartella() + QStringLiteral("/uscita/") + file,
                        QStringLiteral("-P"), cartella() + QStringLiteral("/archivio.ppd"), QStringLiteral("-E")});
    }

    // A queue that throws its jobs away, with its further options.
    bool CodaNulla(const QString& coda, const QStringList& opzioni = {})
    {
        QStringList argomenti{QStringLiteral("-p"), coda, QStringLiteral("-v"), QStringLiteral("file:///dev/null"),
                              QStringLiteral("-E")};
        for (const QString& o : opzioni)
            argomenti << QStringLiteral("-o") << o;
        return Comando(QStringLiteral("lpadmin"), argomenti);
    }

    // The path of a file of the "file:" queues.
    QString Uscita(const QString& file) const { return cartella() + QStringLiteral("/uscita/") + file; }

    // The jobs of a queue not yet completed (lpstat -o), one a line.
    QStringList LavoriInSospeso(const QString& coda) const
    {
        QString uscita;
        Comando(QStringLiteral("lpstat"), {QStringLiteral("-o"), coda}, &uscita);
        return uscita.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The jobs a queue has completed.
    QStringList LavoriCompletati(const QString& coda) const
    {
        QString uscita;
        Comando(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), coda},
                &uscita);
        return uscita.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits until the queue has completed `numero` jobs; false when that
    // does not happen in time.
    bool AttendiCompletati(const QString& coda, int numero) const
    {
        QDeadlineTimer scadenza(kAttesaMassimaMs);
        while (LavoriCompletati(coda).size() < numero) {
            if (scadenza.hasExpired())
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    QString Log() const
    {
        QFile log(cartella() + QStringLiteral("/log/error_log"));
        if (!log.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLocal8Bit(log.readAll().right(4000));
    }

private:
    // The socket's path must stay short (a Unix socket's name is at most 107
    // bytes): the folder goes straight into the temp folder, or into /tmp
    // when that one's path is long.
    static QString CartellaBase()
    {
        const QString temp = QDir::tempPath();
        return temp.size() <= 60 ? temp : QStringLiteral("/tmp");
    }

    // The scheduler and the commands live in sbin, which a test's PATH may
    // not hold.
    static QString Programma(const QString& nome)
    {
        for (const char* cartella : {"/usr/sbin/", "/usr/bin/", "/sbin/", "/bin/"}) {
            const QString percorso = QString::fromLatin1(cartella) + nome;
            if (QFileInfo(percorso).isExecutable())
                return percorso;
        }
        return nome;
    }

    void Scrivi(const QString& nome, const QString& testo)
    {
        QFile f(cartella_.path() + QLatin1Char('/') + nome);
        if (f.open(QIODevice::WriteOnly))
            f.write(testo.toUtf8());
    }

    // One request on the socket: lpstat -r says whether the scheduler runs.
    bool Risponde() const
    {
        if (!QFileInfo::exists(socket_))
            return false;
        QString uscita;
        return Comando(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &uscita) &&
               uscita.contains(QStringLiteral("is running"));
    }

    QTemporaryDir cartella_;
    QString socket_;
    QProcess scheduler_;
    bool avviato_ = false;
    QString errore_;
    mutable QString ultimo_comando_;
};

// While it lives, the test process prints through the given server (or
// through a socket nobody answers, to find the server down), with no
// printer of the user's own settings as the default and no answer of the
// user to the printer question remembered; afterwards the print layer looks
// for the print service again as at start.
class ServizioStampaDiProva {
public:
    explicit ServizioStampaDiProva(const QString& socket)
        : cups_server_(Variabile("CUPS_SERVER")), lpdest_(Variabile("LPDEST")), printer_(Variabile("PRINTER"))
    {
        qputenv("CUPS_SERVER", socket.toLocal8Bit());
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        // The CUPS library keeps the server it found first: it is told anew.
        cupsSetServer(nullptr);
        Dimentica_stampante_scelta();
    }
    ~ServizioStampaDiProva()
    {
        Ripristina("CUPS_SERVER", cups_server_);
        Ripristina("LPDEST", lpdest_);
        Ripristina("PRINTER", printer_);
        cupsSetServer(nullptr);
        Dimentica_stampante_scelta();
    }
    ServizioStampaDiProva(const ServizioStampaDiProva&) = delete;
    ServizioStampaDiProva& operator=(const ServizioStampaDiProva&) = delete;

private:
    static std::optional<QByteArray> Variabile(const char* nome)
    {
        if (!qEnvironmentVariableIsSet(nome))
            return std::nullopt;
        return qgetenv(nome);
    }
    static void Ripristina(const char* nome, const std::optional<QByteArray>& valore)
    {
        if (valore)
            qputenv(nome, *valore);
        else
            qunsetenv(nome);
    }

    std::optional<QByteArray> cups_server_, lpdest_, printer_;
};

} // namespace zp::test
