// An office of more archives than the process may hold files open: the
// backup of every archive and its restore are made under that limit, with
// the periods held alone or (this user not allowed to write the folder's
// file of the holds) read a period at a time, and the restored folder holds
// every condominium's books as they were. With the files open all but a few,
// the backup and the restore fail saying so in words, and the data folder is
// as before or as the backup, whole.
#include "closing/AperturaGestione.h"
#include "closing/Consolidamento.h"
#include "maintenance/CondominioDiProva.h"
#include "maintenance/Manutenzione.h"
#include "platform/UccisioneOperazione.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Archivi.h"
#include "storage/GruppoScritture.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "support/CopiaCartella.h"
#include "support/GestioneSuccessiva.h"
#include "support/LimiteFile.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "treasury/Tesoreria.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zp::test {
namespace {

// The files the commands may open beside those the process holds open
// already: far fewer than the archives.
constexpr rlim_t kFileInPiu = 64;

QString Codice(int c)
{
    return QStringLiteral("%1").arg(c, 3, 10, QLatin1Char('0'));
}

// The condominium `c` chosen in its period 01, as the start leaves it.
void Scegli(int c)
{
    ChiudiArchivio(arch_pr);
    arch_pr = 0;
    codice_condominio = Codice(c);
    codice_gestione = QStringLiteral("01");
    inizio_gestione = QStringLiteral("20250101");
    fine_gestione = QStringLiteral("20251231");
    gestione_euro = 1;
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
}

// Name -> hash of the archive files of the folder.
std::map<QString, QByteArray> ImprontaUfficio(const QString& cartella)
{
    QSet<QString> scelti;
    for (const QString& f : SelezioneBackup(cartella, QString(), QString(), true))
        scelti.insert(QFileInfo(f).fileName());
    return ImprontaFile(cartella, [&scelti](const QString& n) {
        return scelti.contains(n) && !n.startsWith(QLatin1String("tmpcondo"), Qt::CaseInsensitive);
    });
}

// Aurora (001) made by the program, copied as condominiums 002, 003 and on
// (their files under their codes, their records in the registry) until the
// office holds more than twice as many archives as the files the process
// may hold open, then a payment into each one's cash of as many euros as
// its number.
class Ufficio : public ::testing::Test {
protected:
    TempDir dir, uscita, nuova, modello;
    MessaggiRegistrati messaggi;
    QString dati = QString::fromStdString(dir.path());
    QString zip = PercorsoZip(QString::fromStdString(uscita.path()), QStringLiteral("ufficio"));

    void SetUp() override
    {
        // A folder for every user (the backup is also made by another).
        ::chmod(dir.path().c_str(), 0777);
        ::chmod(uscita.path().c_str(), 0777);
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(dati));
        const QDir d(dati);
        const QStringList aurora = d.entryList({QStringLiteral("001*")}, QDir::Files);
        aperti = FileApertiOra() + kFileInPiu;
        int archivi = 0;
        for (const QString& f : aurora)
            archivi += f.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive);
        condomini = static_cast<int>(2 * aperti) / archivi + 1;
        ASSERT_LT(condomini, 1000);
        ASSERT_NO_FATAL_FAILURE(CopieDiAurora(dati, aurora, condomini));
        for (int c = 1; c <= condomini; ++c) {
            Scegli(c);
            ASSERT_EQ(RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(c),
                                             Currency()),
                      EsitoMovimento::Fatto);
        }
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        arch_pr = arch_condo = 0;
        archivi = 0;
        for (const QString& f : SelezioneBackup(dati, QString(), QString(), true))
            archivi += f.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive);
        ASSERT_GT(archivi, static_cast<int>(2 * aperti));
    }

    // The open files the process may hold: fewer than the archives.
    rlim_t aperti = 0;
    int condomini = 0;

    // The books of every condominium in `cartella`: "<description>: rows R
    // cash T" when the cash total is the sum of its rows, or what is wrong.
    // After the backup, another payment into Aurora's cash; nothing left
    // open.
    void VersamentoDopoIlBackup()
    {
        cartella_dati = dati;
        Apri_condo();
        Scegli(1);
        ASSERT_EQ(RegistraMovimentoCassa(QStringLiteral("20250620"), QStringLiteral("Versamento"), Currency(100),
                                         Currency()),
                  EsitoMovimento::Fatto);
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        arch_pr = arch_condo = 0;
    }

    std::vector<std::string> Conti(const QString& cartella) const
    {
        const QString viva = cartella_dati;
        cartella_dati = cartella;
        std::vector<std::string> conti;
        int32_t condo = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("condo")), condo) != 0)
            conti.push_back("no registry");
        for (int c = 1; c <= condomini && condo != 0; ++c) {
            DatiCondominio r{};
            std::string riga = Leggi(condo, 0, 1, Codice(c), r) == 0 ? r.descrizione : "missing " + Codice(c).toStdString();
            int32_t h = 0;
            int righe = 0;
            Currency somma;
            if (ApriArchivio(NomeArchivio(QStringLiteral("mca"), Codice(c), QStringLiteral("01")), h) == 0) {
                DatiMovimentoCassa m{};
                while (LeggiSuccessivo(h, 0, m) == 0) {
                    ++righe;
                    somma += Currency(m.dare) - Currency(m.avere);
                }
                ChiudiArchivio(h);
            }
            DatiCassa cassa{};
            if (ApriArchivio(NomeArchivio(QStringLiteral("cas"), Codice(c), QStringLiteral("01")), h) == 0) {
                Leggi(h, 0, 1, QStringLiteral("1"), cassa);
                ChiudiArchivio(h);
            }
            riga += Currency(cassa.saldo_movimenti) == somma
                        ? ": rows " + std::to_string(righe) + " cash " + somma.toString().toStdString()
                        : ": cash " + std::to_string(cassa.saldo_movimenti) + " but rows sum " +
                              somma.toString().toStdString();
            conti.push_back(riga);
        }
        if (condo != 0)
            ChiudiArchivio(condo);
        cartella_dati = viva;
        return conti;
    }

    // The books every condominium has after its payment.
    std::vector<std::string> ContiAttesi() const
    {
        std::vector<std::string> attesi;
        for (int c = 1; c <= condomini; ++c)
            attesi.push_back((c == 1 ? std::string("Aurora") : "Condominio " + Codice(c).toStdString()) +
                             ": rows 1 cash " + Currency(c).toString().toStdString());
        return attesi;
    }
};

// Waits for the child `pid`: its exit status (-1 when it did not exit).
int FineFiglio(pid_t pid)
{
    int stato = 0;
    if (::waitpid(pid, &stato, 0) != pid || !WIFEXITED(stato))
        return -1;
    return WEXITSTATUS(stato);
}

TEST_F(Ufficio, TheBackupOfEveryArchiveAndItsRestoreWithFewFilesOpenBringBackEveryCondominiumsBooks)
{
    ASSERT_EQ(Conti(dati), ContiAttesi());
    const std::string gestioni = dati.toStdString() + vmx::kFileGestioni;
    // The holds' file is the administrator's, and another user may only
    // read it: his backup cannot hold the periods alone.
    for (const bool altro_utente : {false, true}) {
        SCOPED_TRACE(altro_utente ? "the periods read one at a time" : "the periods held alone");
        QFile::remove(zip);
        QStringList danneggiati;
        if (!altro_utente) {
            LimiteDescrittori limite(aperti);
            ASSERT_TRUE(limite.ok());
            QString errore;
            EXPECT_EQ(ScriviZip(zip, SelezioneBackup(dati, QString(), QString(), true), {}, &errore, &danneggiati), 0)
                << errore.toStdString();
        } else {
            ASSERT_EQ(::chmod(gestioni.c_str(), 0644), 0);
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid == 0) {
                if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(2);
                LimiteDescrittori limite(aperti);
                QString errore;
                const int esito = ScriviZip(zip, SelezioneBackup(dati, QString(), QString(), true), {}, &errore);
                if (esito != 0)
                    std::fprintf(stderr, "%s\n", errore.toLocal8Bit().constData());
                ::_exit(limite.ok() && esito == 0 ? 0 : 1);
            }
            EXPECT_EQ(FineFiglio(pid), 0);
            ::chmod(gestioni.c_str(), 0666);
        }
        EXPECT_EQ(danneggiati, QStringList());
        // Every archive file of the folder is in the backup.
        QStringList voci;
        ASSERT_EQ(LeggiPianoRipristino(zip, voci), 0);
        EXPECT_EQ(voci.size(), SelezioneBackup(dati, QString(), QString(), true).size());

        // Restored on a new computer: an empty data folder.
        const QString vuota = QString::fromStdString(nuova.path()) + (altro_utente ? QStringLiteral("altro/")
                                                                                    : QStringLiteral("amministratore/"));
        ASSERT_TRUE(QDir().mkpath(vuota));
        {
            LimiteDescrittori limite(aperti);
            ASSERT_TRUE(limite.ok());
            QString errore;
            EXPECT_EQ(Ripristina(zip, vuota, true, {}, &errore), 0) << errore.toStdString();
        }
        EXPECT_EQ(Conti(vuota), ContiAttesi());
        EXPECT_EQ(ImprontaUfficio(vuota), ImprontaUfficio(dati));
    }
}

TEST_F(Ufficio, WithTheFilesOpenAllButAFewTheBackupAndTheRestoreSayItInWordsAndLeaveTheFolderWhole)
{
    ASSERT_EQ(ScriviZip(zip, SelezioneBackup(dati, QString(), QString(), true)), 0);
    const auto al_backup = ImprontaUfficio(dati);
    ASSERT_NO_FATAL_FAILURE(VersamentoDopoIlBackup());
    const auto dopo = ImprontaUfficio(dati);
    ASSERT_NE(dopo, al_backup);
    for (const QString& n : QDir(dati).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(QDir(dati).filePath(n), QDir(QString::fromStdString(modello.path())).filePath(n)));

    // Every descriptor the process may have taken but `liberi`, for each
    // command. A failure's message says in words that too many files are
    // open; the folder is left as after the payment or as the backup (a
    // restore stopped after it was confirmed completed by the next start),
    // never part of each.
    const QString altro_zip = PercorsoZip(QString::fromStdString(uscita.path()), QStringLiteral("altro"));
    int falliti = 0;
    for (const bool ripristino : {false, true})
        for (int liberi = 0; liberi <= 16; ++liberi) {
            SCOPED_TRACE((ripristino ? "restore, " : "backup, ") + std::to_string(liberi) + " free");
            std::vector<int> presi;
            for (int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC); fd >= 0;
                 fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC))
                presi.push_back(fd);
            for (int i = 0; i < liberi && !presi.empty(); ++i) {
                ::close(presi.back());
                presi.pop_back();
            }
            QString errore;
            const int esito = ripristino ? Ripristina(zip, dati, true, {}, &errore)
                                         : ScriviZip(altro_zip, SelezioneBackup(dati, QString(), QString(), true), {},
                                                     &errore);
            for (int fd : presi)
                ::close(fd);
            if (esito != 0) {
                EXPECT_TRUE(errore.contains(QStringLiteral("sono aperti troppi file"))) << errore.toStdString();
                ++falliti;
            }
            if (ripristino) {
                vmx::VmxRecuperaOperazioni(dati.toStdString());
                const auto ora = ImprontaUfficio(dati);
                EXPECT_TRUE(ora == dopo || ora == al_backup);
                // As after the payment again, for the next case.
                for (const QString& n : QDir(QString::fromStdString(modello.path())).entryList(QDir::Files | QDir::Hidden)) {
                    QFile::remove(QDir(dati).filePath(n));
                    QFile::copy(QDir(QString::fromStdString(modello.path())).filePath(n), QDir(dati).filePath(n));
                }
            } else {
                EXPECT_EQ(ImprontaUfficio(dati), dopo);
            }
        }
    // Too many files open were met.
    EXPECT_GT(falliti, 0);
}

// Every other command that holds many archives at once works in that
// office with the same few files open: the opening of the next period and
// its consolidation, the duplication of a condominium, the deletion of a
// period, the restore of one condominium's backup, and the start-up's
// recovery of a restore of the whole office killed while it moved the
// files in.
TEST_F(Ufficio, EveryCommandOnManyArchivesWorksWithFewFilesOpenInTheWholeOffice)
{
    const QString modello_dati = QString::fromStdString(modello.path());
    ChiudiArchivio(arch_pr);
    ChiudiArchivio(arch_condo);
    arch_pr = arch_condo = 0;
    SvuotaECopia(dati, modello_dati);
    ASSERT_EQ(ScriviZip(zip, SelezioneBackup(dati, QString(), QString(), true)), 0);
    const QString zip_uno = PercorsoZip(QString::fromStdString(uscita.path()), QStringLiteral("uno"));
    ASSERT_EQ(ScriviZip(zip_uno, SelezioneBackup(dati, Codice(3), QString(), true)), 0);
    const auto al_backup = ImprontaUfficio(dati);
    // The folder as the setting up left it, nothing open.
    auto riprepara = [&] {
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        arch_pr = arch_condo = 0;
        SvuotaECopia(modello_dati, dati);
        cartella_dati = dati;
        Apri_condo();
    };
    // The restore of the whole office is killed at its last sync but one:
    // the files are being moved in.
    const int sync = uccisione::NumeroSync(riprepara, [&] { Ripristina(zip, dati, true); });
    ASSERT_GT(sync, 1);

    struct Caso {
        const char* nome;
        std::function<void()> prepara; // beyond the folder set up again, with files open as it likes
        std::function<bool()> esegui;  // under the limit: true when done
        std::function<std::string()> verifica;
        int tolto = 0; // the condominium it deletes
    };
    const Caso casi[] = {
        {"opening of the next period", [] { Scegli(5); }, ApriGestione2026,
         [] {
             int32_t h = 0;
             const bool c = ApriArchivio(NomeArchivio(QStringLiteral("mca"), Codice(5), QStringLiteral("02")), h) == 0;
             if (c)
                 ChiudiArchivio(h);
             return std::string(c ? "" : "no next period");
         }},
        {"consolidation of the period",
         [&] {
             Scegli(6);
             ASSERT_TRUE(ApriGestione2026());
         },
         ConsolidaIn2026,
         [] { return std::string(GestioneConsolidata() ? "" : "not consolidated"); }},
        {"duplication of a condominium", [] { Scegli(7); },
         [] { return DuplicaCondominio(QStringLiteral("Copia")) == 0; }, [] { return std::string(); }},
        {"deletion of a period", [] {},
         [] { return CancellaArchivi(Codice(2), QStringLiteral("01")).isEmpty(); },
         [&] {
             return std::string(QDir(dati).entryList({Codice(2) + QStringLiteral("01*")}, QDir::Files).isEmpty()
                                    ? ""
                                    : "period left");
         },
         2},
        {"restore of one condominium", [] {}, [&] { return Ripristina(zip_uno, dati, true) == 0; },
         [] { return std::string(); }},
        {"recovery of the whole office's restore killed half-way",
         [&] { ASSERT_TRUE(uccisione::UccisaAlSync(sync - 1, [&] { Ripristina(zip, dati, true); })); },
         [&] {
             vmx::VmxRecuperaOperazioni(dati.toStdString());
             return QDir(dati)
                        .entryList({QLatin1String(vmx::kPrefissoOperazione) + QLatin1Char('*')},
                                   QDir::Dirs | QDir::Hidden)
                        .isEmpty() &&
                    ImprontaUfficio(dati) == al_backup;
         },
         [] { return std::string(); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        riprepara();
        ASSERT_NO_FATAL_FAILURE(c.prepara());
        bool fatto = false;
        {
            LimiteDescrittori limite(FileApertiOra() + kFileInPiu);
            ASSERT_TRUE(limite.ok());
            fatto = c.esegui();
        }
        EXPECT_TRUE(fatto) << messaggi.testi().join('|').toStdString();
        EXPECT_EQ(c.verifica(), "");
        // Every other condominium's books as they were.
        auto conti = Conti(dati), attesi = ContiAttesi();
        if (c.tolto > 0) {
            conti.erase(conti.begin() + c.tolto - 1);
            attesi.erase(attesi.begin() + c.tolto - 1);
        }
        EXPECT_EQ(conti, attesi);
        messaggi.azzera();
    }
}

// The restore of the whole office killed while the entries of its backup
// are written on their threads and checked, before its list is written:
// the next start removes what it wrote, the folder as it was, every
// condominium's books with it, whatever the number of files written when
// the process died. Killed later (the list written), it is completed: the
// folder as the backup.
TEST_F(Ufficio, ARestoreKilledWhileItsEntriesAreWrittenLeavesTheFolderAsItWas)
{
    ASSERT_EQ(ScriviZip(zip, SelezioneBackup(dati, QString(), QString(), true)), 0);
    const auto al_backup = ImprontaUfficio(dati);
    QStringList voci;
    ASSERT_EQ(LeggiPianoRipristino(zip, voci), 0);
    ASSERT_NO_FATAL_FAILURE(VersamentoDopoIlBackup());
    const auto prima = ImprontaUfficio(dati);
    ASSERT_NE(prima, al_backup);
    const auto conti_prima = Conti(dati);
    const QString modello_dati = QString::fromStdString(modello.path());
    SvuotaECopia(dati, modello_dati);

    const QString appoggio = dati + QLatin1String(vmx::kPrefissoOperazione) + QStringLiteral("ripristino/");
    // Killed once a quarter, then half, then all but a few of the entries
    // are in the operation's folder (or as soon as the restore is seen past
    // them: then again, until a kill comes before its list).
    int prima_dell_elenco = 0;
    for (const qsizetype scritti : {voci.size() / 4, voci.size() / 2, voci.size() - 8}) {
        for (int prova = 0, colto = 0; prova < 20 && !colto; ++prova) {
            SCOPED_TRACE(std::to_string(scritti) + " entries written");
            SvuotaECopia(modello_dati, dati);
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid == 0) {
                QString errore;
                ::_exit(Ripristina(zip, dati, true, {}, &errore) == 0 ? 0 : 1);
            }
            bool elenco = false;
            for (;;) {
                int stato = 0;
                if (::waitpid(pid, &stato, WNOHANG) == pid) {
                    elenco = true; // ended by itself: the restore done
                    break;
                }
                const QDir d(appoggio);
                if (d.exists(QStringLiteral("operazione")) ||
                    d.entryList(QDir::Files | QDir::Hidden).size() >= scritti) {
                    ::kill(pid, SIGKILL);
                    ::waitpid(pid, &stato, 0);
                    elenco = QFileInfo::exists(appoggio + QStringLiteral("operazione"));
                    break;
                }
                ::usleep(200);
            }
            vmx::VmxRecuperaOperazioni(dati.toStdString());
            EXPECT_TRUE(QDir(dati)
                            .entryList({QLatin1String(vmx::kPrefissoOperazione) + QLatin1Char('*')},
                                       QDir::Dirs | QDir::Hidden)
                            .isEmpty());
            if (elenco) {
                EXPECT_EQ(ImprontaUfficio(dati), al_backup);
            } else {
                ++prima_dell_elenco;
                colto = 1;
                EXPECT_EQ(ImprontaUfficio(dati), prima);
                EXPECT_EQ(Conti(dati), conti_prima);
            }
        }
    }
    // A kill came while the entries were written, at each count.
    EXPECT_EQ(prima_dell_elenco, 3);
}

} // namespace
} // namespace zp::test
