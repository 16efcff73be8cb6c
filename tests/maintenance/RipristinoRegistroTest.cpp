// The restore and the registry of condominiums: a restore of every archive
// with the registry of the backup keeps in the choice list the condominiums
// made since (the next creation takes another code); a condominium
// registered again keeps the buildings its free record still holds; a
// hand-made backup whose entries no list offers is refused before anything
// is written; the restore tells, in its one message, a period in use that
// another workstation deleted.
#include "maintenance/RipristinoDiProva.h"
#include "maintenance/BACK2.h"
#include "maintenance/Manutenzione.h"
#include "maintenance/RegistroRipristino.h"
#include "platform/vmx/VmxDetail.h"
#include "platform/vmx/VmxOperazione.h"
#include "mainwindow/SCELTA.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioneNota.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiUnita.h"
#include "support/ClicFinestra.h"
#include "support/CopiaCartella.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "support/Utente.h"
#include "treasury/Tesoreria.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace zp::test {
namespace {

// Name -> hash of the archive files of the folder (the registry's set-aside
// copy, the store's journals and lock files left out).
std::map<QString, QByteArray> ArchiviRipristinabili(const QString& cartella)
{
    return ImprontaFile(cartella, [](const QString& n) {
        return !n.startsWith(QLatin1String("tmpcondo"), Qt::CaseInsensitive) &&
               !n.contains(QLatin1String("-journal")) && !n.endsWith(QLatin1String(".lck")) &&
               n != QLatin1String("zeplano-vmx.id");
    });
}

// A data folder with "Aurora" (001, in use, period 01) and "Borgo" (002).
class RipristinoRegistro : public RipristinoDiProva {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RipristinoDiProva::SetUp());
        QString codice;
        ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Borgo")), &codice));
        ASSERT_EQ(codice, QStringLiteral("002"));
        Scegli(QStringLiteral("001"));
        messaggi.azzera();
    }
};

// The backup of every archive made, then "Cedro" made as a copy of Aurora
// or created, and a payment registered into it; the backup restored with
// "Ripristina dati elenco condomìni" ticked: Cedro stays in the choice,
// with the record it had (or, when the folder held none live for it,
// registered again), its payment there, named in the restore's one message;
// the next creation takes another code and leaves Cedro's archives as they
// are.
TEST_F(RipristinoRegistro, UnCondominioFattoDopoIlBackupRestaNellElencoEUnaCreazioneNonNePrendeIlCodice)
{
    const QString tutto = Zip(QStringLiteral("tutto.zip"), SelezioneBackup(dati, QString(), QString(), true));
    TempDir modello;
    const QString cartella_modello = QString::fromStdString(modello.path());
    ChiudiArchiviDiProva();
    SvuotaECopia(dati, cartella_modello);

    const struct {
        const char* nome;
        bool duplica;        // Cedro made as a copy of Aurora, else created
        bool senza_registro; // the folder's record of Cedro freed by hand before the restore
        const char* descrizione;
        const char* detto;
    } casi[] = {
        {"duplicated", true, false, "Cedro",
         "Il condominio 003 (\"Cedro\") non era nell'elenco dei condomìni del backup, ma i suoi archivi sono nella "
         "cartella dati: è rimasto nell'elenco con i dati che aveva prima del ripristino."},
        {"created", false, false, "Cedro",
         "Il condominio 003 (\"Cedro\") non era nell'elenco dei condomìni del backup, ma i suoi archivi sono nella "
         "cartella dati: è rimasto nell'elenco con i dati che aveva prima del ripristino."},
        {"created, its record freed", false, true, "Condominio 003",
         "Il condominio 003 non era nell'elenco dei condomìni del backup, ma i suoi archivi sono nella cartella "
         "dati: è stato registrato con la descrizione \"Condominio 003\". Sceglierlo con \"Scelta condominio\" "
         "(menu Archivi) e completarne i dati (descrizione, indirizzo, codice fiscale, edifici) con \"Variazione "
         "dati condominio\" (menu Condominio)."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        SvuotaECopia(cartella_modello, dati);
        Apri_condo();
        Scegli(QStringLiteral("001"));
        QString codice;
        if (c.duplica)
            ASSERT_EQ(DuplicaCondominio(QStringLiteral("Cedro"), &codice), 0);
        else
            ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Cedro")), &codice));
        ASSERT_EQ(codice, QStringLiteral("003"));
        Scegli(codice);
        ASSERT_EQ(RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(7),
                                         Currency()),
                  EsitoMovimento::Fatto);
        const std::string cassa = CassaDiProva(codice);
        const DatiCondominio prima = Registro(codice);
        Scegli(QStringLiteral("001"));
        if (c.senza_registro) {
            DatiCondominio libero{};
            libero.codice_usato = 1;
            ASSERT_EQ(Scrivi(arch_condo, codice, libero, 2), 0);
        }

        messaggi.azzera();
        DallaFinestra(tutto);
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{
                      {QStringLiteral("Ripristino effettuato\r\r") + QString::fromUtf8(c.detto), 64, QString()}}));
        EXPECT_EQ(QString::fromStdString(rec_condo.descrizione), QStringLiteral("Aurora"));

        // Offered in the choice, with its record.
        const QString descrizione = QString::fromUtf8(c.descrizione);
        EXPECT_EQ(ElencoDellaScelta(), (QStringList{QStringLiteral("Aurora"), QStringLiteral("Borgo"), descrizione}));
        const DatiCondominio r = Registro(codice);
        EXPECT_EQ(r.attivo, 1);
        EXPECT_EQ(QString::fromStdString(r.descrizione), descrizione);
        if (!c.senza_registro) {
            EXPECT_EQ(r.indirizzo, prima.indirizzo);
            EXPECT_EQ(r.contrassegno, prima.contrassegno);
        }
        if (!c.senza_registro) {
            EXPECT_EQ(r.numero_edifici, prima.numero_edifici);
            EXPECT_EQ(r.unita_per_edificio[1], prima.unita_per_edificio[1]);
        } else {
            // From its archives: one building.
            EXPECT_EQ(r.numero_edifici, 1);
        }
        EXPECT_EQ(CassaDiProva(codice), cassa);

        // The next creation takes the next code, Cedro's archives untouched.
        ChiudiArchivio(arch_pr);
        const auto cedro = ImprontaFile(dati, [](const QString& n) {
            return n.startsWith(QLatin1String("003")) && !n.contains(QLatin1String("-journal"));
        });
        ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
        QString nuovo;
        ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Dora")), &nuovo));
        EXPECT_EQ(nuovo, QStringLiteral("004"));
        EXPECT_EQ(ImprontaFile(dati, [](const QString& n) {
                      return n.startsWith(QLatin1String("003")) && !n.contains(QLatin1String("-journal"));
                  }),
                  cedro);
        EXPECT_EQ(QString::fromStdString(Registro(codice).descrizione), descrizione);
        ChiudiArchiviDiProva();
    }
    Apri_condo();
    Scegli(QStringLiteral("001"));
}

// Borgo's only period deleted, its free record still holding its buildings
// and their units (a deletion that emptied only its description, address
// and fiscal code): its period's backup brings it back with them, a
// supercondominium of three buildings, one of them without unit records.
// Without them in the free record, they come from the backup as before.
TEST_F(RipristinoRegistro, UnCondominioRegistratoDiNuovoTieneGliEdificiDelSuoRecordLibero)
{
    const QString zip = Zip(QStringLiteral("borgo.zip"),
                            SelezioneBackup(dati, QStringLiteral("002"), QStringLiteral("01"), false));
    for (const bool con_edifici : {true, false}) {
        SCOPED_TRACE(con_edifici ? "buildings in the free record" : "an empty free record");
        ASSERT_TRUE(CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty());
        DatiCondominio libero{};
        libero.codice_usato = 1;
        if (con_edifici) {
            libero.supercondominio = 1;
            libero.numero_edifici = 3;
            libero.nomi_edifici[1] = "Torre A";
            libero.nomi_edifici[2] = "Torre B";
            libero.nomi_edifici[3] = "Box";
            libero.unita_per_edificio[1] = 4;
            libero.unita_per_edificio[2] = 2;
            libero.unita_per_edificio[3] = 6;
        }
        ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("002"), libero, 2), 0);

        messaggi.azzera();
        DallaFinestra(zip, false);
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_TRUE(messaggi.testi()[0].startsWith(QStringLiteral("Ripristino effettuato\r\rIl condominio 002 del "
                                                                  "backup non era nell'elenco dei condomìni (in "
                                                                  "questa cartella dati il codice 002 era libero)")))
            << messaggi.testi()[0].toStdString();
        const DatiCondominio r = Registro(QStringLiteral("002"));
        EXPECT_EQ(r.attivo, 1);
        EXPECT_EQ(r.descrizione, "Condominio 002");
        if (con_edifici) {
            EXPECT_EQ(r.supercondominio, 1);
            EXPECT_EQ(r.numero_edifici, 3);
            EXPECT_EQ(r.nomi_edifici[1], "Torre A");
            EXPECT_EQ(r.nomi_edifici[3], "Box");
            EXPECT_EQ(r.unita_per_edificio[1], 4);
            EXPECT_EQ(r.unita_per_edificio[2], 2);
            EXPECT_EQ(r.unita_per_edificio[3], 6);
        } else {
            // Borgo's period holds no unit records: one building, none.
            EXPECT_EQ(r.supercondominio, 0);
            EXPECT_EQ(r.numero_edifici, 1);
            EXPECT_EQ(r.unita_per_edificio[1], 0);
        }
        DatiCondominio borgo = r;
        borgo.descrizione = "Borgo";
        ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("002"), borgo, 2), 0);
    }
}

// Hand-made backups whose entries no list offers: a period's archives under
// the code 000, 0a1 or 1000, in full-width digits, or the period 00, 100 or
// AB, a deleted condominium's own
// archives without any of its periods, a period 00 after the deletion of
// its condominium. Each is refused in one message naming the entries,
// nothing of the data folder changed; Borgo's own archives while Borgo is
// registered restore as ever.
TEST_F(RipristinoRegistro, UnBackupFattoAManoConVociCheNessunElencoOffreERifiutato)
{
    // Borgo's files, under names made by hand.
    const QStringList borgo = SelezioneBackup(dati, QStringLiteral("002"), QStringLiteral("01"), false);
    TempDir mano;
    const QString m = QString::fromStdString(mano.path());
    auto rinominati = [&](const QString& nome, const QString& codice, bool propri, bool periodo) {
        const QString cartella = m + nome + QLatin1Char('/');
        EXPECT_TRUE(QDir().mkpath(cartella));
        QStringList files;
        for (const QString& f : borgo) {
            const QString foglia = QFileInfo(f).fileName();
            const bool del_periodo = foglia.size() > 5 && foglia.at(3).isDigit() && foglia.at(4).isDigit();
            if ((del_periodo && !periodo) || (!del_periodo && !propri))
                continue;
            const QString a = cartella + codice + foglia.mid(del_periodo ? 5 : 3);
            EXPECT_TRUE(QFile::copy(f, a)) << a.toStdString();
            files << a;
        }
        return files;
    };
    ChiudiArchiviDiProva();
    struct Caso {
        const char* nome;
        QString zip;
        bool cancellato; // Borgo deleted first
        QString nominato; // an entry the refusal names
    };
    std::vector<Caso> casi;
    auto zip = [&](const char* nome, const QString& codice, bool propri, bool periodo) {
        const QString z = dest + QLatin1String(nome) + QStringLiteral(".zip");
        EXPECT_EQ(ScriviZip(z, rinominati(QLatin1String(nome), codice, propri, periodo)), 0);
        return z;
    };
    casi.push_back({"code 000", zip("c000", QStringLiteral("00001"), true, true), false, QStringLiteral("00001ges.ISM")});
    casi.push_back({"code 0a1", zip("c0a1", QStringLiteral("0a101"), true, true), false, QStringLiteral("0a101ges.ISM")});
    casi.push_back({"period 00", zip("p00", QStringLiteral("00200"), true, true), false, QStringLiteral("00200ges.ISM")});
    casi.push_back({"period AB", zip("pab", QStringLiteral("002AB"), true, true), false, QStringLiteral("002ABges.ISM")});
    casi.push_back({"full-width digits", zip("largo", QString::fromUtf8("\uFF10\uFF10\uFF1101"), true, true), false,
                    QString::fromUtf8("\uFF10\uFF10\uFF1101ges.ISM")});
    casi.push_back({"period 100", zip("p100", QStringLiteral("001100"), true, true), false,
                    QStringLiteral("001100ges.ISM")});
    casi.push_back({"code 1000", zip("c1000", QStringLiteral("100001"), true, true), false,
                    QStringLiteral("100001ges.ISM")});
    casi.push_back({"own archives only, deleted", zip("propri", QStringLiteral("002"), true, false), true,
                    QStringLiteral("002tab.ISM")});
    casi.push_back({"period 00 after the deletion", zip("p00c", QStringLiteral("00200"), false, true), true,
                    QStringLiteral("00200ges.ISM")});
    Apri_condo();
    Scegli(QStringLiteral("001"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.cancellato && CondominioRegistrato(QStringLiteral("002")))
            ASSERT_TRUE(CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty());
        ChiudiArchiviDiProva();
        const auto prima = ArchiviRipristinabili(dati);
        Apri_condo();
        Scegli(QStringLiteral("001"));
        messaggi.azzera();
        DallaFinestra(c.zip, false);
        ASSERT_EQ(messaggi.conta(), 1);
        const QString detto = messaggi.testi()[0];
        EXPECT_TRUE(detto.startsWith(QStringLiteral("Il ripristino non è stato effettuato\r"))) << detto.toStdString();
        EXPECT_TRUE(detto.contains(QChar(13) + c.nominato + QChar(13))) << detto.toStdString();
        EXPECT_TRUE(detto.contains(QStringLiteral("nessun file della cartella dati è stato cambiato")))
            << detto.toStdString();
        ChiudiArchiviDiProva();
        EXPECT_EQ(ArchiviRipristinabili(dati), prima);
        EXPECT_TRUE(QDir(dati).entryList({QStringLiteral(".zpop-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
        Apri_condo();
        Scegli(QStringLiteral("001"));
    }
}

// Borgo's own archives alone, while Borgo is registered, restore as ever.
TEST_F(RipristinoRegistro, GliArchiviPropriDiUnCondominioRegistratoSiRipristinano)
{
    QStringList propri;
    for (const char* b : {"tab", "spe", "ted", "mra"})
        for (const char* e : {".ISM", ".ISD", ".ISF"})
            if (QFile::exists(dati + QStringLiteral("002") + QLatin1String(b) + QLatin1String(e)))
                propri << dati + QStringLiteral("002") + QLatin1String(b) + QLatin1String(e);
    ASSERT_FALSE(propri.isEmpty());
    const QString zip = Zip(QStringLiteral("propri.zip"), propri);
    DallaFinestra(zip, false);
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{{QStringLiteral("Ripristino effettuato"), 64, QString()}}));
}

// Beside Aurora's period, a deleted Borgo's own archives without any of
// its periods: Aurora's are restored, Borgo's left out and named in the
// restore's one message, none of them written into the folder.
TEST_F(RipristinoRegistro, GliArchiviPropriDiUnCondominioCancellatoAccantoAdAltriSonoLasciatiFuoriENominati)
{
    QStringList files = SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), false);
    QStringList borgo;
    for (const QString& f : SelezioneBackup(dati, QStringLiteral("002"), QStringLiteral("01"), false))
        if (!QFileInfo(f).fileName().startsWith(QLatin1String("00201")))
            borgo << f;
    ASSERT_FALSE(borgo.isEmpty());
    const QString zip = Zip(QStringLiteral("misto.zip"), files + borgo);
    ASSERT_TRUE(CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty());
    QStringList nomi;
    for (const QString& f : borgo)
        nomi << QFileInfo(f).fileName();
    DallaFinestra(zip, false);
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Ripristino effettuato\r\rQuesti archivi del backup sono di condomìni che non sono "
                                  "nell'elenco dei condomìni, senza alcuna loro gestione: nessun elenco li offrirebbe "
                                  "e non sono stati ripristinati (restano quelli della cartella dati):\r") +
                       nomi.join(QChar(13)),
                   64, QString()}}));
    EXPECT_TRUE(QDir(dati).entryList({QStringLiteral("002*")}, QDir::Files).isEmpty());
    EXPECT_FALSE(CondominioRegistrato(QStringLiteral("002")));
}

// Borgo's period in use deleted by another workstation; a restore of
// Aurora's period backup then says, in its one message, that the restore is
// done and that the period in use is gone; nothing else is told, and the
// registry is open again with the record in use read back.
TEST_F(RipristinoRegistro, UnRipristinoDopoLaCancellazioneDellaGestioneInUsoLoDiceInUnSoloMessaggio)
{
    const QString zip = Zip(QStringLiteral("aurora.zip"),
                            SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), false));
    Scegli(QStringLiteral("002"));
    std::fflush(nullptr);
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        arch_pr = arch_condo = 0;
        ::_exit(CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty() ? 0 : 1);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
    ASSERT_FALSE(QFile::exists(dati + QStringLiteral("00201pr.ISM")));

    messaggi.azzera();
    DallaFinestra(zip, false);
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Ripristino effettuato\r\rLa gestione in uso (condominio 002, gestione 01) non è "
                                  "più nella cartella dati: è stata eliminata da un'altra postazione e il backup non "
                                  "la contiene. Prima di registrare, scegliere di nuovo il condominio e la gestione "
                                  "con \"Scelta condominio\" (menu Archivi)."),
                   48, QString()}}));
    DatiCondominio aurora{};
    EXPECT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), aurora), 0);
    EXPECT_EQ(aurora.descrizione, "Aurora");
    Scegli(QStringLiteral("001"));
}

// The restore of every archive with the registry, killed at each of its
// syncs in turn while Cedro (made after the backup) is kept in the
// registry: whether the recovery at the next start completes it or finds
// nothing done, Cedro is registered with its record and its books, and so
// are Aurora and Borgo.
TEST_F(RipristinoRegistro, UnRipristinoUccisoAOgniSyncLasciaCedroNellElenco)
{
    const QString tutto = Zip(QStringLiteral("tutto.zip"), SelezioneBackup(dati, QString(), QString(), true));
    QString codice;
    ASSERT_EQ(DuplicaCondominio(QStringLiteral("Cedro"), &codice), 0);
    ASSERT_EQ(codice, QStringLiteral("003"));
    Scegli(codice);
    ASSERT_EQ(RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(7), Currency()),
              EsitoMovimento::Fatto);
    ChiudiArchiviDiProva();
    TempDir modello;
    const QString cartella_modello = QString::fromStdString(modello.path());
    SvuotaECopia(dati, cartella_modello);
    bool finito = false;
    int uccisi = 0;
    for (int sync = 1; !finito && sync < 200; ++sync) {
        SCOPED_TRACE(sync);
        SvuotaECopia(cartella_modello, dati);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            vmx::detail::crashAtSync(sync, true);
            QString errore;
            ::_exit(Ripristina(tutto, dati, true, {}, &errore) == 0 ? 0 : 1);
        }
        int stato = 0;
        ASSERT_EQ(::waitpid(pid, &stato, WUNTRACED), pid);
        if (WIFSTOPPED(stato)) {
            ::kill(pid, SIGKILL);
            ASSERT_EQ(::waitpid(pid, &stato, 0), pid);
            ++uccisi;
        } else {
            ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
            finito = true;
        }
        // The next start of the program.
        vmx::VmxRecuperaOperazioni(QFile::encodeName(dati).toStdString());
        Apri_condo();
        for (const char* c : {"001", "002", "003"})
            EXPECT_TRUE(CondominioAttivoNelRegistro(dati + QStringLiteral("condo"), QLatin1String(c))) << c;
        EXPECT_EQ(Registro(QStringLiteral("003")).descrizione, "Cedro");
        EXPECT_EQ(CassaDiProva(QStringLiteral("003")), "rows 1 total 7.000000");
        ChiudiArchiviDiProva();
    }
    EXPECT_TRUE(finito);
    EXPECT_GT(uccisi, 0);
    Apri_condo();
    Scegli(QStringLiteral("001"));
}

} // namespace
} // namespace zp::test

namespace zp::test {
namespace {

// The command's end: the event loop waits for the user again.
void FineDelComando()
{
    QEventLoop attesa;
    QTimer::singleShot(20, &attesa, &QEventLoop::quit);
    attesa.exec();
}

// The data folder moved to another disk and put back unchanged while Aurora
// is chosen, after a payment registered in it (each file of its period
// another file now, of the same size and time of its last change): the
// next registration is told so in one message, not that the archives were
// replaced on another workstation; repeated, it is carried out and the
// books add up.
TEST_F(RipristinoRegistro, UnaCartellaSpostataERimessaComEraLoDiceSenzaParlareDiUnRipristino)
{
    ASSERT_EQ(RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(7), Currency()),
              EsitoMovimento::Fatto);
    FineDelComando();
    TempDir altrove;
    const QString a = QString::fromStdString(altrove.path());
    const QStringList periodo = QDir(dati).entryList({QStringLiteral("00101*")}, QDir::Files);
    ASSERT_FALSE(periodo.isEmpty());
    for (const QString& n : periodo) {
        // Copied as a move to another disk copies: the time of its last
        // change kept to the nanosecond.
        struct stat sb {};
        ASSERT_EQ(::stat(QFile::encodeName(dati + n).constData(), &sb), 0);
        ASSERT_TRUE(QFile::copy(dati + n, a + n));
        const timespec tempi[2] = {sb.st_atim, sb.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(a + n).constData(), tempi, 0), 0);
        ASSERT_TRUE(QFile::remove(dati + n));
        ASSERT_TRUE(QFile::rename(a + n, dati + n));
    }
    messaggi.azzera();
    EXPECT_NE(RegistraMovimentoCassa(QStringLiteral("20250616"), QStringLiteral("Versamento"), Currency(2), Currency()),
              EsitoMovimento::Fatto);
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("I file degli archivi della gestione \"Gestione 2025\" sono stati spostati o copiati "
                                  "dopo che questa postazione ha scelto la gestione (ad esempio la cartella dati "
                                  "spostata altrove e rimessa al suo posto): hanno lo stesso contenuto di prima, ma "
                                  "sono altri file. La registrazione non è stata eseguita e nessun dato è stato "
                                  "scritto: ripeterla, e sarà eseguita negli archivi come sono ora."),
                   48, QStringLiteral("ATTENZIONE")}}));
    FineDelComando();
    messaggi.azzera();
    EXPECT_EQ(RegistraMovimentoCassa(QStringLiteral("20250616"), QStringLiteral("Versamento"), Currency(2), Currency()),
              EsitoMovimento::Fatto);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(CassaDiProva(QStringLiteral("001")), "rows 2 total 9.000000");
}

// The data folder moved away (renamed) while Aurora is chosen: a
// registration is told that the folder is not where it was (not that
// another workstation deleted the period); put back as it was, the
// archives are the same ones: nothing is told and the registration is
// carried out, the books adding up.
TEST_F(RipristinoRegistro, UnaCartellaSpostataDiceCheNonSiTrovaEDopoNonDiceNulla)
{
    ASSERT_EQ(RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(7), Currency()),
              EsitoMovimento::Fatto);
    FineDelComando();
    TempDir altrove;
    const QString via = QString::fromStdString(altrove.path()) + QStringLiteral("spostata");
    ASSERT_TRUE(QDir().rename(dati.chopped(1), via));
    messaggi.azzera();
    EXPECT_NE(RegistraMovimentoCassa(QStringLiteral("20250616"), QStringLiteral("Versamento"), Currency(2), Currency()),
              EsitoMovimento::Fatto);
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("Impossibile registrare: la cartella dei dati \"") + dati.chopped(1) +
                          QStringLiteral("\" non si trova più (è stata spostata, rinominata o eliminata, oppure il "
                                         "disco che la contiene non è raggiungibile). L'operazione non è stata "
                                         "eseguita: rimettere la cartella al suo posto e ripetere l'operazione.")});
    FineDelComando();
    ASSERT_TRUE(QDir().rename(via, dati.chopped(1)));
    messaggi.azzera();
    EXPECT_EQ(RegistraMovimentoCassa(QStringLiteral("20250616"), QStringLiteral("Versamento"), Currency(2), Currency()),
              EsitoMovimento::Fatto);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(CassaDiProva(QStringLiteral("001")), "rows 2 total 9.000000");
}

} // namespace
} // namespace zp::test
