#include "condominium/CreaCondominio.h"
#include "maintenance/CondominioDiProva.h"
#include "support/ContenutoZip.h"
#include "support/ArchivioGrezzo.h"
#include "support/ClicFinestra.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"
#include "maintenance/BACK1.h"
#include "maintenance/BACK2.h"
#include "maintenance/DUPLICA.h"
#include "maintenance/VALL2.h"
#include "maintenance/cancella.h"
#include "maintenance/Manutenzione.h"
#include "shell/RegistroFinestre.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiMovimento.h"
#include "platform/BloccoFile.h"
#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"
#include "support/LimiteFile.h"
#include "support/MessaggiRegistrati.h"
#include "support/PostazioneFiglia.h"
#include "support/ProcessiInsieme.h"
#include "support/RipristinoDallaFinestra.h"
#include "support/CopiaCartella.h"
#include "support/ScritturaDuranteComando.h"
#include "support/TestSupport.h"
#include "support/Utente.h"
#include "support/CopiaCartella.h"
#include "closing/AperturaGestione.h"
#include "mainwindow/SCELTA.h"
#include "storage/FileRR.h"
#include "storage/GestioneNota.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiTabella.h"
#include "treasury/Tesoreria.h"
#include "units/Unita.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <functional>
#include <map>
#include <memory>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace zp::test {
namespace {

DatiNuovoCondominio NuovoCondominio(const QString& descrizione)
{
    DatiNuovoCondominio d;
    d.descrizione = descrizione;
    d.indirizzo = QStringLiteral("Via Roma 12");
    d.citta = QStringLiteral("Bergamo");
    d.unita = 6;
    d.descrizione_gestione = QStringLiteral("Gestione ordinaria dell'anno 2025");
    d.data_inizio = QStringLiteral("01/01/2025");
    d.data_fine = QStringLiteral("31/12/2025");
    d.piano.numero_rate = 1;
    d.piano.date_rate = DateRate(QStringLiteral("31/01/2025"), 1, 12);
    d.piano.percentuali_rate[1] = 100;
    return d;
}

QByteArray LeggiFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Name -> hash of the archive files of the folder (the registry's set-aside
// copy and the store's journals left out).
std::map<QString, QByteArray> ImprontaArchivi(const QString& cartella)
{
    std::map<QString, QByteArray> m;
    for (const QString& n : QDir(cartella).entryList(QDir::Files)) {
        if (n.startsWith(QLatin1String("tmpcondo"), Qt::CaseInsensitive) || n.contains(QLatin1String("-journal")) ||
            n == QLatin1String("zeplano-vmx.id"))
            continue;
        m[n] = QCryptographicHash::hash(LeggiFile(QDir(cartella).filePath(n)), QCryptographicHash::Sha256);
    }
    return m;
}

QStringList VociZip(const QString& zip)
{
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n"
                            "print('\\n'.join(sorted(z.namelist())))"),
             zip});
    p.waitForFinished(60000);
    if (p.exitCode() != 0)
        return {QStringLiteral("<zip non valido>")};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
}

// A data folder with two condominiums, "Aurora" (001, in use, period 01
// with its counters open) and "Borgo" (002), and the registry open.
class Archivi : public ::testing::Test {
protected:
    TempDir dir;
    TempDir uscita;
    MessaggiRegistrati messaggi;
    QString dati = QString::fromStdString(dir.path());
    QString dest = QString::fromStdString(uscita.path());

    void SetUp() override
    {
        cartella_dati = dati;
        rec_param = Parametri{};
        data_oggi = QStringLiteral("12/12/2026");
        ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
        Apri_condo();
        ASSERT_EQ(stato_archivi, 0);
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        QString codice;
        ASSERT_TRUE(Crea_condominio(NuovoCondominio(QStringLiteral("Aurora")), &codice));
        ASSERT_EQ(codice, QStringLiteral("001"));
        ASSERT_TRUE(Crea_condominio(NuovoCondominio(QStringLiteral("Borgo")), &codice));
        ASSERT_EQ(codice, QStringLiteral("002"));
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr"), codice_condominio, codice_gestione), arch_pr), 0);
        ASSERT_EQ(Leggi(arch_condo, 0, 1, codice_condominio, rec_condo), 0);
        messaggi.azzera();
    }
    void TearDown() override
    {
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
    }

    // condo and pr are open again and rec_condo holds the condominium in use.
    void VerificaRiaperti()
    {
        DatiCondominio r{};
        EXPECT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("002"), r), 0);
        EXPECT_EQ(Inizio(arch_pr, 0), 0);
        EXPECT_EQ(QString::fromStdString(rec_condo.descrizione), QStringLiteral("Aurora"));
    }
};

TEST_F(Archivi, BackupDelCondominioInUso)
{
    auto w = std::make_unique<BACK1>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Backup archivi"));
    EXPECT_EQ(w->Combo1()->currentText(), QStringLiteral("Aurora"));
    EXPECT_EQ(w->Combo1()->count(), 2);
    EXPECT_EQ(w->Combo2()->currentText(), QStringLiteral("Gestione ordinaria dell'anno 2025"));
    EXPECT_EQ(w->Combo100()->itemText(0), QStringLiteral("01"));
    // The period's description is cut to 20 characters and trimmed.
    EXPECT_EQ(w->Text1()->text(), QStringLiteral("Backup Aurora Gestione ordinaria d"));
    MostraPerClic(w.get());
    Clicca(w->Check3());
    EXPECT_EQ(w->Text1()->text(), QStringLiteral("Backup archivi directory Zeplano"));
    Clicca(w->Check3());
    EXPECT_EQ(w->Text1()->text(), QStringLiteral("Backup Aurora Gestione ordinaria dell'anno 2025"));

    w->Text1()->setText(QStringLiteral("Copia Aurora"));
    w->Dir1()->setText(dest);
    Clicca(w->Command1());
    EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{{QStringLiteral("Operazione effettuata"), 64, QString()}}));
    const QStringList voci = VociZip(dest + QStringLiteral("Copia Aurora.zip"));
    EXPECT_TRUE(voci.contains(QStringLiteral("00101ges.ISM")));
    EXPECT_TRUE(voci.contains(QStringLiteral("00101pr.ISM")));
    EXPECT_TRUE(voci.contains(QStringLiteral("001ted.ISM")));
    EXPECT_FALSE(voci.contains(QStringLiteral("condo.ISM")));
    EXPECT_FALSE(voci.contains(QStringLiteral("00201ges.ISM")));
    for (const QString& v : voci)
        EXPECT_TRUE(v.startsWith(QLatin1String("001"))) << v.toStdString();
    EXPECT_EQ(LeggiFile(dati + QStringLiteral("00101BK.DAT")), QByteArray("12/12/2026\r\n"));
    VerificaRiaperti();

    // A second backup holds the backup-date file too; the whole folder
    // holds the registry.
    Clicca(w->Check3());
    Clicca(w->Command1());
    const QStringList tutte = VociZip(dest + QStringLiteral("Backup archivi directory Zeplano.zip"));
    EXPECT_TRUE(tutte.contains(QStringLiteral("condo.ISM")));
    EXPECT_TRUE(tutte.contains(QStringLiteral("00201ges.ISM")));
    EXPECT_FALSE(tutte.contains(QStringLiteral("00101BK.DAT")));
    VerificaRiaperti();
}

TEST_F(Archivi, BackupDiUnAltroCondominioDataNelCondominioInUso)
{
    auto w = std::make_unique<BACK1>();
    w->Combo1()->setCurrentText(QStringLiteral("Borgo"));
    EXPECT_EQ(w->Text1()->text(), QStringLiteral("Backup Borgo Gestione ordinaria d"));
    // The choice reads no other condominium into rec_condo.
    EXPECT_EQ(QString::fromStdString(rec_condo.descrizione), QStringLiteral("Aurora"));
    w->Dir1()->setText(dest);
    MostraPerClic(w.get());
    Clicca(w->Command1());
    const QStringList voci = VociZip(dest + QStringLiteral("Backup Borgo Gestione ordinaria d.zip"));
    EXPECT_TRUE(voci.contains(QStringLiteral("00201ges.ISM")));
    EXPECT_EQ(LeggiFile(dati + QStringLiteral("00101BK.DAT")), QByteArray("12/12/2026\r\n"));
    EXPECT_FALSE(QFile::exists(dati + QStringLiteral("00201BK.DAT")));
    VerificaRiaperti();
}

TEST_F(Archivi, BackupRifiutatiEFalliti)
{
    auto w = std::make_unique<BACK1>();
    w->Dir1()->setText(dest);
    MostraPerClic(w.get());
    // Empty name: a beep, nothing written.
    w->Text1()->setText(QString());
    Clicca(w->Command1());
    EXPECT_TRUE(messaggi.messaggi().empty());
    EXPECT_EQ(messaggi.beep(), 1);
    // A full stop in the name.
    messaggi.azzera();
    w->Text1()->setText(QStringLiteral("Copia.zip"));
    Clicca(w->Command1());
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Nel nome del file di backup non è possibile utilizzare i seguenti caratteri:  . * ? < > / | \""),
                   48, QStringLiteral("Errore")}}));
    EXPECT_TRUE(QDir(dest).entryList(QDir::Files).isEmpty());
    // A folder that does not exist: the backup fails, no date is written,
    // the archives are open again.
    messaggi.azzera();
    w->Text1()->setText(QStringLiteral("Copia"));
    w->Dir1()->setText(dest + QStringLiteral("non/esiste"));
    Clicca(w->Command1());
    ASSERT_EQ(messaggi.messaggi().size(), 1u);
    EXPECT_TRUE(messaggi.messaggi()[0].testo.startsWith(QStringLiteral("Il backup non è stato effettuato")));
    EXPECT_EQ(messaggi.messaggi()[0].stile, 48);
    EXPECT_FALSE(QFile::exists(dati + QStringLiteral("00101BK.DAT")));
    VerificaRiaperti();
}

// A backup made with a folder, or a named pipe, at the name of the date
// file of the period in use: one message says that the backup was made and
// that its date was not noted, naming what stands there, whether the date
// file is one of the files backed up (the period in use: a pipe at its
// name is not copied either) or not (the whole folder).
TEST_F(Archivi, UnaCartellaAlPostoDellaDataDelBackupInUnSoloMessaggio)
{
    const QString bk = dati + QStringLiteral("00101BK.DAT");
    const QString scritto = QStringLiteral("Operazione effettuata\r\rIl backup è stato scritto, ma la sua data non è "
                                           "stata registrata: ");
    struct Caso {
        const char* nome;
        bool pipe, tutti;
        QString testo;
    };
    const Caso casi[] = {
        {"a folder, the period in use", false, false, scritto + TestoNonFile(bk, Voce::Cartella)},
        {"a folder, the whole folder", false, true, scritto + TestoNonFile(bk, Voce::Cartella)},
        {"a pipe, the period in use", true, false,
         QStringLiteral("Operazione effettuata\r\r") + TestoNonFile(bk, Voce::Pipe) +
             QStringLiteral(" Non è stato copiato nel backup, e la data del backup non vi è stata registrata.")},
        {"a pipe, the whole folder", true, true, scritto + TestoNonFile(bk, Voce::Pipe)},
    };
    auto w = std::make_unique<BACK1>();
    w->Dir1()->setText(dest);
    MostraPerClic(w.get());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QDir(bk).removeRecursively();
        QFile::remove(bk);
        ASSERT_TRUE(c.pipe ? ::mkfifo(QFile::encodeName(bk).constData(), 0666) == 0
                           : QDir().mkpath(bk + QStringLiteral("/dentro")));
        if (w->Check3()->isChecked() != c.tutti)
            Clicca(w->Check3());
        messaggi.azzera();
        Clicca(w->Command1());
        EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{{c.testo, 48, QString()}}));
        EXPECT_TRUE(VociZip(dest + w->Text1()->text() + QStringLiteral(".zip")).contains(QStringLiteral("00101ges.ISM")));
        EXPECT_EQ(VoceAlNome(QFile::encodeName(bk).toStdString()), c.pipe ? Voce::Pipe : Voce::Cartella);
        VerificaRiaperti();
    }
}

// A folder put at the zip's name while the zip is being written: the
// backup is not made, and its one message names what stands there.
TEST_F(Archivi, UnaCartellaAlPostoDelBackupMentreLoScriveNominata)
{
    auto w = std::make_unique<BACK1>();
    w->Dir1()->setText(dest);
    w->Text1()->setText(QStringLiteral("bk"));
    MostraPerClic(w.get());
    const QString zip = dest + QStringLiteral("bk.zip");
    // Made as the zip is being written (the progress moves only then).
    QObject::connect(w->ProgressBar1(), &QProgressBar::valueChanged, w.get(), [&zip](int) {
        if (!QFileInfo::exists(zip))
            QDir().mkpath(zip + QStringLiteral("/di-un-altro"));
    });
    Clicca(w->Command1());
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Il backup non è stato effettuato\rImpossibile scrivere il file di backup: ") +
                       TestoNonFile(zip, Voce::Cartella),
                   48, QString()}}));
    EXPECT_TRUE(QFileInfo(zip + QStringLiteral("/di-un-altro")).isDir());
    // Nothing of the backup left beside it, and no date noted.
    EXPECT_EQ(QDir(dest).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("bk.zip")});
    EXPECT_FALSE(QFileInfo::exists(dati + QStringLiteral("00101BK.DAT")));
    VerificaRiaperti();
}

// A backup of every archive lists the files, then holds their periods: a
// period another workstation deleted in between (here Borgo's only one,
// and Borgo's own archives with it) is left out and said so, and the rest
// is backed up.
TEST_F(Archivi, BackupDiTuttoSenzaLaGestioneCancellataDopoLElenco)
{
    const QStringList elenco = SelezioneBackup(dati, QString(), QString(), true);
    ASSERT_TRUE(elenco.contains(dati + QStringLiteral("00201ges.ISM")));
    ASSERT_TRUE(CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty());
    QString errore;
    QStringList cancellati;
    {
        ArchiviChiusi chiusi;
        EXPECT_EQ(ScriviZip(dest + QStringLiteral("tutto.zip"), elenco, {}, &errore, &cancellati), 0)
            << errore.toStdString();
    }
    EXPECT_EQ(cancellati,
              QStringList({QStringLiteral("archivi del condominio 002"), QStringLiteral("gestione 01 del condominio 002")}));
    const QStringList voci = VociZip(dest + QStringLiteral("tutto.zip"));
    EXPECT_TRUE(voci.contains(QStringLiteral("00101ges.ISM")));
    EXPECT_TRUE(voci.contains(QStringLiteral("condo.ISM")));
    for (const QString& v : voci)
        EXPECT_FALSE(v.startsWith(QLatin1String("002"))) << v.toStdString();
    VerificaRiaperti();
}

// Another workstation deletes Borgo's only period as a backup of every
// archive begins (halted with the period's files moved away, Borgo's own
// not yet, holding both): the backup lists Borgo's own archives, waits for
// the deletion, and once it holds them finds them gone. Its one message
// says the backup was made and what it left out.
TEST_F(Archivi, BackupDiTuttoMentreUnAltraPostazioneCancellaUnaGestione)
{
    ChiudiArchivio(arch_pr);
    ChiudiArchivio(arch_condo);
    arch_pr = arch_condo = 0;
    TempDir copia;
    const QString modello = QString::fromStdString(copia.path());
    SvuotaECopia(dati, modello);
    auto cancellazione = [](PostazioneFiglia&) {
        return CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty() ? 0 : 1;
    };
    // The sync the deletion halts at, found by halting it at each in turn.
    int fermo = 0;
    for (int n = 1; n < 200 && fermo == 0; ++n) {
        PostazioneFiglia prova;
        prova.Avvia(cancellazione, n);
        ASSERT_TRUE(prova.Fermo()) << "the deletion ended before it had moved the period's files alone";
        if (!QFileInfo::exists(dati + QStringLiteral("00201ges.ISM")) && QFileInfo::exists(dati + QStringLiteral("002ted.ISM")))
            fermo = n;
        ::kill(prova.pid, SIGKILL);
        prova.Fine();
        SvuotaECopia(modello, dati);
    }
    ASSERT_GT(fermo, 0);
    PostazioneFiglia altra;
    altra.Avvia(cancellazione, fermo);
    ASSERT_TRUE(altra.Fermo());
    Apri_condo();
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr"), codice_condominio, codice_gestione), arch_pr), 0);

    auto w = std::make_unique<BACK1>();
    w->Dir1()->setText(dest);
    MostraPerClic(w.get());
    Clicca(w->Check3());
    SvegliaQuandoAttende([&altra] { ::kill(altra.pid, SIGCONT); }, [&w] { Clicca(w->Command1()); });
    EXPECT_EQ(altra.Fine(), 0);
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Operazione effettuata\r\rQuesti archivi sono stati cancellati da un'altra "
                                  "postazione prima che il backup li copiasse, e non sono nel backup:\rarchivi del "
                                  "condominio 002"),
                   48, QString()}}));
    const QStringList voci = VociZip(dest + QStringLiteral("Backup archivi directory Zeplano.zip"));
    EXPECT_TRUE(voci.contains(QStringLiteral("00101ges.ISM")));
    for (const QString& v : voci)
        EXPECT_FALSE(v.startsWith(QLatin1String("002"))) << v.toStdString();
    VerificaRiaperti();
}

// Another workstation deletes the condominium in use (Aurora's only
// period): the backup window opens with no condominium chosen, and "OK"
// refuses to back up nothing (nothing written), saying why; with "Backup di
// tutti gli archivi" ticked it backs up every archive, in one message that
// tells the condominium gone, and notes no backup date for it.
TEST_F(Archivi, BackupDiTuttoDopoLaCancellazioneDelCondominioInUso)
{
    ChiudiArchivio(arch_pr);
    ChiudiArchivio(arch_condo);
    arch_pr = arch_condo = 0;
    PostazioneFiglia altra;
    altra.Avvia([](PostazioneFiglia&) {
        codice_condominio = QStringLiteral("002");
        Apri_condo();
        return CancellaArchivi(QStringLiteral("001"), QStringLiteral("01")).isEmpty() ? 0 : 1;
    });
    ASSERT_EQ(altra.Fine(), 0);
    Apri_condo();
    ASSERT_FALSE(CondominioRegistrato(QStringLiteral("001")));

    auto w = std::make_unique<BACK1>();
    EXPECT_EQ(w->Combo1()->currentText(), QString());
    EXPECT_EQ(w->Combo1()->count(), 1);
    MostraPerClic(w.get());
    ScriviNelCampo(w->Dir1(), dest);
    Clicca(w->Command1());
    const QString cancellato = QStringLiteral("Il condominio in uso (condominio 001) non è più in archivio: è stato "
                                              "cancellato da un'altra postazione, con la sua gestione 01. ");
    EXPECT_EQ(messaggi.testi(),
              QStringList{cancellato + QStringLiteral("Il backup non è stato effettuato: scegliere nell'elenco il "
                                                      "condominio di cui fare il backup, oppure spuntare \"Backup di "
                                                      "tutti gli archivi\". Prima di registrare, scegliere un altro "
                                                      "condominio con \"Scelta condominio\" (menu Archivi).")});
    EXPECT_GE(messaggi.beep(), 1);
    EXPECT_TRUE(QDir(dest).entryList(QDir::Files).isEmpty());

    messaggi.azzera();
    Clicca(w->Check3());
    EXPECT_EQ(w->Text1()->text(), QStringLiteral("Backup archivi directory Zeplano"));
    Clicca(w->Command1());
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Operazione effettuata\r\r") + cancellato +
                       QStringLiteral("Prima di registrare, scegliere un altro condominio con \"Scelta condominio\" "
                                      "(menu Archivi)."),
                   48, QString()}}));
    const QStringList voci = VociZip(dest + QStringLiteral("Backup archivi directory Zeplano.zip"));
    EXPECT_TRUE(voci.contains(QStringLiteral("condo.ISM")));
    EXPECT_TRUE(voci.contains(QStringLiteral("00201ges.ISM")));
    for (const QString& v : voci)
        EXPECT_FALSE(v.startsWith(QLatin1String("001"))) << v.toStdString();
    EXPECT_EQ(QDir(dati).entryList({QStringLiteral("001*")}, QDir::Files), QStringList());
}

// A restore with a folder at the name of an archive it replaces: nothing
// is replaced, and its one message names the file and what stands there.
TEST_F(Archivi, RipristinoConUnaCartellaAlPostoDiUnArchivioNominata)
{
    {
        ArchiviChiusi chiusi;
        ASSERT_EQ(ScriviZip(dest + QStringLiteral("aurora.zip"),
                            SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), false)),
                  0);
        ASSERT_TRUE(QFile::remove(dati + QStringLiteral("00101bs.ISM")));
        ASSERT_TRUE(QDir().mkpath(dati + QStringLiteral("00101bs.ISM/di-un-altro")));
    }
    const auto prima = ImprontaArchivi(dati);
    auto w = std::make_unique<BACK2>();
    w->Text1()->setText(dest + QStringLiteral("aurora.zip"));
    MostraPerClic(w.get());
    Clicca(w->Command2());
    const QString cartella = QDir::toNativeSeparators(QDir::cleanPath(dati));
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Il ripristino non è stato effettuato\rAl posto del file \"00101bs.ISM\" della "
                                  "cartella dei dati \"") +
                       cartella +
                       QStringLiteral("\" c'è una cartella: il programma non può usarla come file, e l'operazione "
                                      "non è stata eseguita. Spostare altrove (o rinominare) la cartella "
                                      "\"00101bs.ISM\" e ripetere l'operazione."),
                   48, QString()}}));
    VerificaRiaperti();
    EXPECT_EQ(ImprontaArchivi(dati), prima);
    EXPECT_TRUE(QFileInfo(dati + QStringLiteral("00101bs.ISM/di-un-altro")).isDir());
    for (const QString& n : QDir(dati).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        EXPECT_FALSE(n.startsWith(QLatin1String(".zpop-")) || n.startsWith(QLatin1String("zeplano-lasciati")))
            << n.toStdString();
}

// An archive of the program damaged on the disk, whatever the damage, and
// whether one period or every archive is backed up: the backup stops at it
// (a zip holding it would not restore) in one message that names the file,
// its condominium and period and what to do; no zip is left (an earlier one
// of that name stays as it was), nothing beside it, no backup date noted.
// Once the file is sound again the backup is made.
TEST_F(Archivi, BackupConUnArchivioDanneggiatoSiFermaNominandolo)
{
    // Enough expenses in the period for the archive to span many pages.
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("mc"), QStringLiteral("001"), QStringLiteral("01")), h), 0);
        GruppoScritture gruppo;
        for (int i = 1; i <= 300; ++i) {
            DatiMovimento m{};
            m.data = "20250310";
            m.descrizione = QStringLiteral("Spesa numero %1 di una lunga serie").arg(i).toStdString();
            m.avere = i;
            ASSERT_EQ(Scrivi(h, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), m, 1), 0);
        }
        ASSERT_EQ(gruppo.Conferma(), 0);
        ChiudiArchivio(h);
    }
    const QString mc = dati + QStringLiteral("00101mc.ISM");
    const QString ted = dati + QStringLiteral("001ted.ISM");
    const QByteArray mc_sano = LeggiFile(mc), ted_sano = LeggiFile(ted);
    const QByteArray isf_sano = LeggiFile(dati + QStringLiteral("00101mc.ISF"));
    ASSERT_GT(mc_sano.size(), 20 * 4096);
    auto sostituisci = [](const QString& file, const QByteArray& contenuto) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(contenuto), contenuto.size());
    };
    auto pagina_azzerata = [](QByteArray b) {
        b.replace(4096 * (b.size() / 4096 / 2), 4096, QByteArray(4096, '\0'));
        return b;
    };
    auto sovrascritto = [](const QByteArray& b) {
        QByteArray g;
        while (g.size() < b.size())
            g += "dati estranei ";
        return g.left(b.size());
    };
    const QString non_archivio = QStringLiteral("non è più un archivio del programma (è stato svuotato, sovrascritto "
                                                "o sostituito da un altro utente o da un altro programma)");

    struct Caso {
        const char* nome;
        QByteArray mc, ted, isf;     // the files as damaged
        const char* file;            // the one named
        QString motivo;              // why, when it is sure
    };
    const Caso casi[] = {
        {"truncated", mc_sano.left(mc_sano.size() / 2 + 100), ted_sano, isf_sano, "00101mc.ISM", {}},
        {"zero length", QByteArray(), ted_sano, isf_sano, "00101mc.ISM", non_archivio},
        {"overwritten", sovrascritto(mc_sano), ted_sano, isf_sano, "00101mc.ISM", non_archivio},
        {"a page zeroed", pagina_azzerata(mc_sano), ted_sano, isf_sano, "00101mc.ISM", {}},
        {"another archive's bytes", ted_sano, ted_sano, isf_sano, "00101mc.ISM",
         QStringLiteral("contiene l'archivio \"ted\"")},
        {"its marker file", mc_sano, ted_sano, QByteArrayLiteral("ALTRO PROGRAMMA\n"), "00101mc.ISF",
         QStringLiteral("non è il file di contrassegno di un archivio del programma (è stato sostituito o "
                        "danneggiato da un altro utente o da un altro programma)")},
        {"two archives: the first is named", pagina_azzerata(mc_sano), QByteArray(), isf_sano, "00101mc.ISM", {}},
        {"the condominium's own", mc_sano, QByteArray(), isf_sano, "001ted.ISM", non_archivio},
    };
    auto w = std::make_unique<BACK1>();
    MostraPerClic(w.get());
    ScriviNelCampo(w->Dir1(), dest);
    for (const bool tutti : {false, true}) {
        if (tutti)
            Clicca(w->Check3());
        ASSERT_EQ(w->Check3()->isChecked(), tutti);
        ScriviNelCampo(w->Text1(), QStringLiteral("Copia"));
        const QString zip = dest + QStringLiteral("Copia.zip");
        sostituisci(zip, QByteArrayLiteral("un backup di prima"));
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (tutti ? " (every archive)" : " (one period)"));
            sostituisci(mc, c.mc);
            sostituisci(ted, c.ted);
            sostituisci(dati + QStringLiteral("00101mc.ISF"), c.isf);
            QFile::remove(dati + QStringLiteral("00101BK.DAT"));
            messaggi.azzera();
            Clicca(w->Command1());

            const QString file = QLatin1String(c.file);
            const QString dove = file.startsWith(QLatin1String("00101")) ? QStringLiteral(" del condominio 001, gestione 01")
                                                                         : QStringLiteral(" del condominio 001");
            ASSERT_EQ(messaggi.conta(), 1);
            const MessaggioRegistrato m = messaggi.messaggi()[0];
            const QString inizio = QStringLiteral("Il backup non è stato effettuato\rImpossibile copiare il file ") +
                                   file + ArchivioDelFile(file) + dove + QStringLiteral(": ");
            EXPECT_TRUE(m.testo.startsWith(inizio + c.motivo)) << m.testo.toStdString();
            EXPECT_TRUE(m.testo.endsWith(
                QStringLiteral(". Nessun archivio è stato copiato e il file di backup non è stato scritto. Per fare il "
                               "backup, ripristinare con \"Ripristino archivi\" (menu Varie) un backup precedente "
                               "in cui l'archivio è integro e ripetere il backup; se non se ne ha uno, spostare il "
                               "file \"") +
                file +
                QStringLiteral("\" fuori dalla cartella dei dati e ripetere il backup con \"Backup di tutti gli "
                               "archivi\" spuntato: gli altri file restano come sono, e il backup li copia.")))
                << m.testo.toStdString();
            EXPECT_EQ(m.stile, 48);
            EXPECT_EQ(LeggiFile(zip), QByteArray("un backup di prima"));
            EXPECT_EQ(QDir(dest).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("Copia.zip")});
            EXPECT_FALSE(QFileInfo::exists(dati + QStringLiteral("00101BK.DAT")));
            VerificaRiaperti();
        }
        // Sound again: the backup is made, and restores.
        sostituisci(mc, mc_sano);
        sostituisci(ted, ted_sano);
        sostituisci(dati + QStringLiteral("00101mc.ISF"), isf_sano);
        messaggi.azzera();
        Clicca(w->Command1());
        EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Operazione effettuata")});
        const auto zip_fatto = ContenutoZip(zip);
        EXPECT_TRUE(zip_fatto.count(QStringLiteral("00101mc.ISM")) && zip_fatto.at(QStringLiteral("00101mc.ISM")) == mc_sano);
        EXPECT_EQ(LeggiFile(dati + QStringLiteral("00101BK.DAT")), QByteArray("12/12/2026\r\n"));
        QStringList voci;
        EXPECT_EQ(LeggiPianoRipristino(zip, voci), 0);
    }
}

TEST_F(Archivi, RipristinoRiportaGliArchiviDelBackup)
{
    // A backup of the whole folder, then changes to the registry and to a
    // period's archive.
    const auto prima = ImprontaArchivi(dati);
    {
        ArchiviChiusi chiusi;
        ASSERT_EQ(ScriviZip(dest + QStringLiteral("tutto.zip"), SelezioneBackup(dati, QString(), QString(), true)), 0);
    }
    DatiCondominio r = rec_condo;
    r.indirizzo = "Via Nuova 1";
    ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("001"), r, 0), 0);
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ges"), QStringLiteral("002"), QStringLiteral("01")), h), 0);
    DatiGestione g{};
    ASSERT_EQ(Leggi(h, 0, 1, QStringLiteral("1"), g), 0);
    g.descrizione = "Cambiata";
    ASSERT_EQ(Scrivi(h, QStringLiteral("1"), g, 0), 0);
    ChiudiArchivio(h);
    ASSERT_NE(ImprontaArchivi(dati), prima);

    auto w = std::make_unique<BACK2>();
    EXPECT_TRUE(w->Check1()->isChecked());
    w->Text1()->setText(dest + QStringLiteral("tutto.zip"));
    MostraPerClic(w.get());
    Clicca(w->Command2());
    EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{{QStringLiteral("Ripristino effettuato"), 64, QString()}}));
    EXPECT_FALSE(w->isVisible());
    VerificaRiaperti();
    EXPECT_EQ(rec_condo.indirizzo, "Via Roma 12");
    ChiudiArchivio(arch_pr);
    ChiudiArchivio(arch_condo);
    EXPECT_EQ(ImprontaArchivi(dati), prima);
    Apri_condo();
    ApriArchivio(NomeArchivio(QStringLiteral("pr"), codice_condominio, codice_gestione), arch_pr);
}

// A file damaged in the data folder when the backup was taken: the backup
// still restores, the closing message names the file left out.
TEST_F(Archivi, RipristinoConUnFileCheNonEUnArchivio)
{
    QFile danneggiato(dati + QStringLiteral("00101zz.ISM"));
    ASSERT_TRUE(danneggiato.open(QIODevice::WriteOnly));
    danneggiato.write("pagine perse");
    danneggiato.close();
    const auto prima = ImprontaArchivi(dati);
    {
        // The backup of every archive leaves it out: a zip made by hand
        // holds it beside them.
        ArchiviChiusi chiusi;
        ASSERT_EQ(ScriviZip(dest + QStringLiteral("tutto.zip"),
                            SelezioneBackup(dati, QString(), QString(), true) << danneggiato.fileName()),
                  0);
    }
    DatiCondominio r = rec_condo;
    r.indirizzo = "Via Nuova 1";
    ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("001"), r, 0), 0);

    auto w = std::make_unique<BACK2>();
    w->Text1()->setText(dest + QStringLiteral("tutto.zip"));
    MostraPerClic(w.get());
    Clicca(w->Command2());
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Ripristino effettuato\r\rQuesti file del backup non sono archivi del programma e "
                                  "non sono stati ripristinati (restano quelli della cartella dati):\r00101zz.ISM"),
                   64, QString()}}));
    VerificaRiaperti();
    EXPECT_EQ(rec_condo.indirizzo, "Via Roma 12");
    ChiudiArchivio(arch_pr);
    ChiudiArchivio(arch_condo);
    EXPECT_EQ(ImprontaArchivi(dati), prima);
    Apri_condo();
    ApriArchivio(NomeArchivio(QStringLiteral("pr"), codice_condominio, codice_gestione), arch_pr);
}

// Every file of the folder (hidden ones and the registry's set-aside copy
// included) with its bytes.
std::map<QString, QByteArray> TuttiIFile(const QString& cartella)
{
    std::map<QString, QByteArray> m;
    for (const QString& n : QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System))
        m[n] = LeggiFile(QDir(cartella).filePath(n));
    return m;
}

// One entry of a zip made by the test: its bytes, or a file of the disk
// (compressed), or a symbolic link holding its target.
struct VoceDiProva {
    QString nome;
    QByteArray dati;
    QString file;
    bool collegamento = false;
};

// Writes a zip with these entries; with none, the bare end record of an
// empty zip (which libzip does not write).
void ScriviZipDiProva(const QString& percorso, const std::vector<VoceDiProva>& voci)
{
    QFile::remove(percorso);
    if (voci.empty()) {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        return;
    }
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
    ASSERT_NE(z, nullptr);
    for (const VoceDiProva& v : voci) {
        zip_source_t* s =
            v.file.isEmpty()
                ? zip_source_buffer(z, v.dati.constData(), static_cast<zip_uint64_t>(v.dati.size()), 0)
                : zip_source_file(z, QFile::encodeName(v.file).constData(), 0, -1);
        ASSERT_NE(s, nullptr);
        const zip_int64_t i = zip_file_add(z, v.nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0);
        if (!v.file.isEmpty())
            zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 1);
        if (v.collegamento)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// The archives of one condominium are restored together or not at all: a
// backup of the condominium and its period in which the expenses archive
// is damaged, stored as a link, or expands far beyond any archive, one that
// holds part of the period only, and a zip with no entries, are refused
// with nothing of the folder changed and a message that names the entry
// (the period and the archives it lacks) and says what to do; the backup
// itself still restores.
TEST_F(Archivi, RipristinoRifiutatoSenzaCambiareNullaSeUnArchivioNonEValido)
{
    {
        ArchiviChiusi chiusi;
        ASSERT_EQ(ScriviZip(dest + QStringLiteral("Copia.zip"),
                            SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), false)),
                  0);
    }
    const auto backup = ContenutoZip(dest + QStringLiteral("Copia.zip"));
    ASSERT_TRUE(backup.count(QStringLiteral("00101mc.ISM")));
    const QByteArray mc = backup.at(QStringLiteral("00101mc.ISM"));
    ASSERT_GT(mc.size(), 0);
    QByteArray casuale(mc.size(), '\0');
    QRandomGenerator genera(59);
    for (char& c : casuale)
        c = static_cast<char>(genera.bounded(256));
    // A file of zeros far beyond the archives (sparse on the disk: cheap to
    // make), which deflates to a small entry.
    const QString zeri = dest + QStringLiteral("zeri.bin");
    {
        QFile f(zeri);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(300) << 20));
    }

    // Then the folder moves on after the backup: the restore would bring
    // it back.
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("mc"), QStringLiteral("001"), QStringLiteral("01")), h), 0);
        DatiMovimento m{};
        m.data = "20250310";
        m.descrizione = "Spesa dopo il backup";
        m.avere = 7;
        GruppoScritture gruppo;
        ASSERT_EQ(Scrivi(h, QStringLiteral("00000001"), m, 1), 0);
        ASSERT_EQ(gruppo.Conferma(), 0);
        ChiudiArchivio(h);
    }

    struct Caso {
        const char* nome;
        const char* voce;            // the entry named, in the zip of the backup
        VoceDiProva sostituta;       // what it holds instead (none: left as it is)
        bool vuoto;                  // a zip without entries
        int codice;                  // the restore's code, which the message does not show
        QString spiegazione;         // part of the message that says why
        std::function<bool(const QString&)> tolta = {}; // the entries left out of the backup
    };
    const QString parte = QStringLiteral("Il file di backup contiene solo una parte degli archivi di queste gestioni:"
                                         "\rcondominio 001, gestione 01: mancano gli archivi ");
    const Caso casi[] = {
        {"random bytes", "00101mc.ISM", {QStringLiteral("00101mc.ISM"), casuale}, false, -7,
         QStringLiteral("questi archivi sono danneggiati o incompleti:\r00101mc.ISM (condominio 001)\r")},
        {"cut in half", "00101mc.ISM", {QStringLiteral("00101mc.ISM"), mc.left(mc.size() / 2)}, false, -7,
         QStringLiteral("questi archivi sono danneggiati o incompleti:\r00101mc.ISM (condominio 001)\r")},
        {"link", "00101mc.ISM", {QStringLiteral("00101mc.ISM"), QByteArray("/etc/passwd"), QString(), true}, false,
         -5, QStringLiteral("l'elemento 00101mc.ISM è un collegamento simbolico")},
        {"oversized", "00101mc.ISM", {QStringLiteral("00101mc.ISM"), QByteArray(), zeri}, false, -6,
         QStringLiteral("l'elemento 00101mc.ISM si espande a 300 MB, molto più di qualsiasi archivio")},
        {"no entries", nullptr, {}, true, -4, QStringLiteral("Il file di backup è vuoto")},
        {"every archive but ges", nullptr, {}, false, -10, parte + QStringLiteral("00101ges\r"),
         [](const QString& voce) { return voce.startsWith(QLatin1String("00101ges.")); }},
        {"only mca and pr", nullptr, {}, false, -10,
         parte + QStringLiteral("001tab, 001spe, 001ted, 00101ges, 00101edi, 00101pp, 00101ff, 00101bp, 00101bs, "
                                "00101mc, 00101sd, 00101sf, 00101cc, 00101mcc, 00101cas, 00101fon, 00101mfo\r"),
         [](const QString& voce) {
             return !voce.startsWith(QLatin1String("00101mca.")) && !voce.startsWith(QLatin1String("00101pr."));
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<VoceDiProva> voci;
        if (!c.vuoto)
            for (const auto& [nome, dati_voce] : backup)
                if (!c.tolta || !c.tolta(nome))
                    voci.push_back(c.voce && nome == QLatin1String(c.voce) ? c.sostituta : VoceDiProva{nome, dati_voce});
        const QString zip = dest + QStringLiteral("Prova.zip");
        ASSERT_NO_FATAL_FAILURE(ScriviZipDiProva(zip, voci));
        const auto prima = TuttiIFile(dati);
        messaggi.azzera();

        auto w = std::make_unique<BACK2>();
        MostraPerClic(w.get());
        ScriviNelCampo(w->Text1(), zip);
        Clicca(w->Command2());

        ASSERT_EQ(messaggi.conta(), 1);
        const MessaggioRegistrato m = messaggi.messaggi()[0];
        EXPECT_TRUE(m.testo.startsWith(QStringLiteral("Il ripristino non è stato effettuato\r"))) << m.testo.toStdString();
        EXPECT_FALSE(m.testo.contains(QString::number(c.codice))) << m.testo.toStdString();
        EXPECT_TRUE(m.testo.contains(c.spiegazione)) << m.testo.toStdString();
        EXPECT_TRUE(m.testo.contains(QStringLiteral("nessun file della cartella dati è stato cambiato"), Qt::CaseInsensitive))
            << m.testo.toStdString();
        EXPECT_TRUE(m.testo.contains(QStringLiteral("Ripristinare")) || m.testo.contains(QStringLiteral("Scegliere")))
            << m.testo.toStdString();
        EXPECT_EQ(m.stile, 48);
        EXPECT_FALSE(w->isVisible());
        VerificaRiaperti();
        EXPECT_TRUE(TuttiIFile(dati) == prima);
    }

    // The backup as it was restores, the expense written after it gone.
    auto w = std::make_unique<BACK2>();
    MostraPerClic(w.get());
    ScriviNelCampo(w->Text1(), dest + QStringLiteral("Copia.zip"));
    messaggi.azzera();
    Clicca(w->Command2());
    EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{{QStringLiteral("Ripristino effettuato"), 64, QString()}}));
    VerificaRiaperti();
    EXPECT_EQ(LeggiFile(dati + QStringLiteral("00101mc.ISM")), mc);
}

TEST_F(Archivi, RipristinoSenzaRegistroOConFileNonValido)
{
    {
        ArchiviChiusi chiusi;
        ASSERT_EQ(ScriviZip(dest + QStringLiteral("tutto.zip"), SelezioneBackup(dati, QString(), QString(), true)), 0);
    }
    DatiCondominio r = rec_condo;
    r.indirizzo = "Via Nuova 1";
    ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("001"), r, 0), 0);

    auto w = std::make_unique<BACK2>();
    MostraPerClic(w.get());
    Clicca(w->Check1());
    w->Text1()->setText(dest + QStringLiteral("tutto.zip"));
    Clicca(w->Command2());
    EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{{QStringLiteral("Ripristino effettuato"), 64, QString()}}));
    VerificaRiaperti();
    EXPECT_EQ(rec_condo.indirizzo, "Via Nuova 1");

    // Not a zip: said in words, nothing replaced.
    messaggi.azzera();
    QFile finto(dest + QStringLiteral("finto.zip"));
    ASSERT_TRUE(finto.open(QIODevice::WriteOnly));
    finto.write("non sono uno zip");
    finto.close();
    ChiudiArchivio(arch_pr);
    ChiudiArchivio(arch_condo);
    const auto prima = ImprontaArchivi(dati);
    Apri_condo();
    ApriArchivio(NomeArchivio(QStringLiteral("pr"), codice_condominio, codice_gestione), arch_pr);
    w = std::make_unique<BACK2>();
    w->Text1()->setText(dest + QStringLiteral("finto.zip"));
    MostraPerClic(w.get());
    Clicca(w->Command2());
    ASSERT_EQ(messaggi.messaggi().size(), 1u);
    EXPECT_TRUE(messaggi.messaggi()[0].testo.startsWith(QStringLiteral("Il ripristino non è stato effettuato\r")))
        << messaggi.messaggi()[0].testo.toStdString();
    EXPECT_EQ(messaggi.messaggi()[0].stile, 48);
    EXPECT_EQ(messaggi.beep(), 2); // its own, and the message's
    VerificaRiaperti();
    ChiudiArchivio(arch_pr);
    ChiudiArchivio(arch_condo);
    EXPECT_EQ(ImprontaArchivi(dati), prima);
    Apri_condo();
    ApriArchivio(NomeArchivio(QStringLiteral("pr"), codice_condominio, codice_gestione), arch_pr);
}

// A file of another user (its own only, when the test may give it away)
// put at `percorso`.
void FileDiAltroUtente(const QString& percorso)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("di un altro utente");
    f.close();
    const QByteArray p = QFile::encodeName(percorso);
    ASSERT_EQ(::chmod(p.constData(), 0600), 0);
    if (::geteuid() == 0)
        ASSERT_EQ(::chown(p.constData(), 12345, 12345), 0);
}

// A restore that cannot be made says why in one Italian message naming
// what is in the way: a file another user put where the restore prepares
// its files, a backup file that is no zip or is cut short. Nothing of the
// data folder changes, and the file in the way is left as it is.
TEST_F(Archivi, RipristinoNonEseguitoDiceIlPerche)
{
    {
        ArchiviChiusi chiusi;
        ASSERT_EQ(ScriviZip(dest + QStringLiteral("tutto.zip"), SelezioneBackup(dati, QString(), QString(), true)), 0);
    }
    const QByteArray backup = LeggiFile(dest + QStringLiteral("tutto.zip"));
    auto scrivi = [](const QString& percorso, const QByteArray& dati) {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
    };
    scrivi(dest + QStringLiteral("finto.zip"), "non sono uno zip");
    scrivi(dest + QStringLiteral("troncato.zip"), backup.left(backup.size() / 2));
    const QString cartella = QDir::toNativeSeparators(dati.chopped(1));
    const QString appoggio = dati + QStringLiteral(".zpop-ripristino");
    const QString illeggibile = QStringLiteral("Il file di backup non si può leggere: il file non è un file zip (o è "
                                               "danneggiato). Nessun file della cartella dati è stato cambiato: "
                                               "scegliere il file di un backup fatto con \"Backup archivi\".");
    struct Caso {
        const char* nome;
        const char* zip;
        std::function<void()> guasta;
        QString motivo;
    };
    const Caso casi[] = {
        {"another user's file where the restore prepares its files", "tutto.zip",
         [&] { FileDiAltroUtente(appoggio); },
         QStringLiteral("Al posto della cartella \".zpop-ripristino\" della cartella dei dati \"") + cartella
             + QStringLiteral("\" c'è un file: il programma non può usarlo come cartella, e l'operazione non è stata "
                              "eseguita. Spostare altrove (o rinominare) il file \".zpop-ripristino\" e ripetere "
                              "l'operazione.")},
        {"a link there", "tutto.zip",
         [&] { ASSERT_TRUE(QFile::link(dest + QStringLiteral("altrove"), appoggio)); },
         Testo_collegamenti(cartella, {QStringLiteral(".zpop-ripristino")})},
        {"no zip", "finto.zip", [] {}, illeggibile},
        {"a zip cut short", "troncato.zip", [] {}, illeggibile},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        const auto prima = ImprontaArchivi(dati);
        Apri_condo();
        ApriArchivio(NomeArchivio(QStringLiteral("pr"), codice_condominio, codice_gestione), arch_pr);
        c.guasta();
        const QByteArray piantato = LeggiFile(appoggio);
        auto w = std::make_unique<BACK2>();
        w->Text1()->setText(dest + QLatin1String(c.zip));
        MostraPerClic(w.get());
        messaggi.azzera();
        Clicca(w->Command2());
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{
                      {QStringLiteral("Il ripristino non è stato effettuato") + QChar(13) + c.motivo, 48, QString()}}));
        VerificaRiaperti();
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        EXPECT_EQ(ImprontaArchivi(dati), prima);
        // What was in the way is as it was put there.
        EXPECT_EQ(LeggiFile(appoggio), piantato);
        QFile::remove(appoggio);
        EXPECT_TRUE(QDir(dati).entryList({QStringLiteral(".zpop-*")}, QDir::AllEntries | QDir::Hidden | QDir::System).isEmpty());
        Apri_condo();
        ApriArchivio(NomeArchivio(QStringLiteral("pr"), codice_condominio, codice_gestione), arch_pr);
    }
}

TEST_F(Archivi, RipristinoSenzaNomeNonChiudeNulla)
{
    auto w = std::make_unique<BACK2>();
    MostraPerClic(w.get());
    Clicca(w->Command2());
    EXPECT_EQ(messaggi.beep(), 1);
    EXPECT_TRUE(messaggi.messaggi().empty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(QFile::exists(dati + QStringLiteral("tmpcondo.ISM")));
}

TEST_F(Archivi, IComandiApronoLeFinestreModali)
{
    RegistraTutteLeFinestre();
    const std::map<QString, QString> finestre = {{QStringLiteral("v11"), QStringLiteral("BACK1")},
                                                 {QStringLiteral("v12"), QStringLiteral("BACK2")},
                                                 {QStringLiteral("v8"), QStringLiteral("cancella")},
                                                 {QStringLiteral("v9"), QStringLiteral("DUPLICA")},
                                                 {QStringLiteral("v13"), QStringLiteral("VALL2")}};
    for (const auto& [c, nome] : finestre) {
        bool modale = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* f = Finestra(nome)) {
                modale = f->isModal() || f->windowModality() != Qt::NonModal;
                f->close();
            }
        });
        Esegui_comando(c);
        EXPECT_TRUE(modale) << c.toStdString();
        EXPECT_EQ(Finestra(nome), nullptr) << c.toStdString();
    }
}

bool EsisteArchivio(const QString& cartella, const QString& nome)
{
    return QFile::exists(cartella + nome + QStringLiteral(".ISM"));
}

TEST_F(Archivi, CancellazioneDellUnicaGestioneLiberaIlCondominio)
{
    // The condominium in use is left out by its code, even when the
    // registry's buffer holds another one.
    DatiCondominio borgo{};
    ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("002"), borgo), 0);
    rec_condo = borgo;
    auto w = std::make_unique<cancella>();
    ASSERT_EQ(w->Combo1()->count(), 1);
    EXPECT_EQ(w->Combo1()->itemText(0), QStringLiteral("Borgo"));
    MostraPerClic(w.get());

    // Nothing chosen.
    Clicca(w->Command1());
    EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{
                                       {QStringLiteral("Non è stata selezionato il condominio"), 48, QStringLiteral("Errore")}}));

    w->Combo1()->setCurrentIndex(0);
    EXPECT_EQ(w->Combo3()->itemText(w->Combo2()->currentIndex()), QStringLiteral("01"));
    // No to the second question: nothing deleted.
    messaggi.azzera();
    messaggi.rispondi({6, 7});
    Clicca(w->Command1());
    EXPECT_EQ(messaggi.messaggi().size(), 2u);
    EXPECT_TRUE(EsisteArchivio(dati, QStringLiteral("00201ges")));

    Scrivi(arch_condo, QStringLiteral("002"), borgo, 2);
    QFile kra(dati + QStringLiteral("002Kra.ISM"));
    ASSERT_TRUE(kra.open(QIODevice::WriteOnly));
    kra.close();
    messaggi.azzera();
    messaggi.rispondi({6, 6});
    Clicca(w->Command1());
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{{QStringLiteral("Cancellare gli archivi?"), 292, QStringLiteral("Attenzione")},
                                                {QStringLiteral("Riconfernare la cancellazione degli archivi?"), 292,
                                                 QStringLiteral("Attenzione")}}));
    EXPECT_FALSE(w->isVisible());
    for (const char* n : {"00201ges", "00201pr", "00201cas", "002ted", "002tab", "002spe", "002mra", "002Kra"})
        EXPECT_FALSE(EsisteArchivio(dati, QLatin1String(n))) << n;
    EXPECT_TRUE(EsisteArchivio(dati, QStringLiteral("00101ges")));
    DatiCondominio liberato{};
    ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("002"), liberato), 0);
    EXPECT_EQ(liberato.descrizione, "");
    EXPECT_EQ(liberato.indirizzo, "");
    EXPECT_EQ(liberato.numero_edifici, 0);
    EXPECT_EQ(liberato.unita_per_edificio[1], 0);
    EXPECT_EQ(liberato.codice_usato, 1);
    EXPECT_EQ(liberato.attivo, 0);
    // The window's closing read the condominium in use back.
    EXPECT_EQ(QString::fromStdString(rec_condo.descrizione), QStringLiteral("Aurora"));
}

TEST_F(Archivi, CancellazioneDiUnaDiDueGestioni)
{
    for (const char* b : ArchiviGestioneDaCancellare())
        ASSERT_TRUE(CopiaArchivio(NomeArchivio(QLatin1String(b), QStringLiteral("002"), QStringLiteral("01")),
                                  NomeArchivio(QLatin1String(b), QStringLiteral("002"), QStringLiteral("02"))));
    auto w = std::make_unique<cancella>();
    MostraPerClic(w.get());
    ScegliDallElenco(w->Combo1(), w->Combo1()->itemText(0));
    ASSERT_EQ(w->Combo2()->count(), 2);
    // Leaving the condominium list (Tab) shows each period with twenty
    // blanks and its code; the choice still deletes the period it names.
    const QString descrizione = w->Combo2()->itemText(0);
    ASSERT_TRUE(w->Combo1()->hasFocus());
    QTest::keyClick(w->Combo1(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(w->Combo1()->hasFocus());
    ASSERT_EQ(w->Combo2()->count(), 2);
    EXPECT_EQ(w->Combo2()->itemText(0), descrizione + QString(20, QLatin1Char(' ')) + QStringLiteral("01"));
    EXPECT_EQ(w->Combo2()->itemText(1), descrizione + QString(20, QLatin1Char(' ')) + QStringLiteral("02"));
    ScegliDallElenco(w->Combo2(), w->Combo2()->itemText(0));
    messaggi.rispondi({6, 6});
    Clicca(w->Command1());
    EXPECT_FALSE(EsisteArchivio(dati, QStringLiteral("00201ges")));
    EXPECT_TRUE(EsisteArchivio(dati, QStringLiteral("00202ges")));
    EXPECT_TRUE(EsisteArchivio(dati, QStringLiteral("002ted")));
    DatiCondominio r{};
    ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("002"), r), 0);
    EXPECT_EQ(r.descrizione, "Borgo");
    EXPECT_EQ(r.attivo, 1);
}

TEST_F(Archivi, DuplicazioneDelCondominioInUso)
{
    auto w = std::make_unique<DUPLICA>();
    EXPECT_EQ(w->Text1()->text(), QStringLiteral("COPIA"));
    w->Text1()->setText(QStringLiteral("  Aurora bis  "));
    MostraPerClic(w.get());
    Clicca(w->Command1());
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{{QStringLiteral("Confermare l'operazione ?"), 292, QString()},
                                                {QStringLiteral("Operazione effettuata"), 64, QString()}}));
    DatiCondominio r{};
    ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("003"), r), 0);
    EXPECT_EQ(r.descrizione, "Aurora bis");
    EXPECT_EQ(r.indirizzo, "Via Roma 12");
    EXPECT_EQ(r.codice_usato, 1);
    EXPECT_EQ(r.attivo, 1);
    for (const char* b : ArchiviGestioneDaDuplicare())
        EXPECT_TRUE(EsisteArchivio(dati, QStringLiteral("00301") + QLatin1String(b))) << b;
    for (const char* b : ArchiviCondominioDaDuplicare())
        EXPECT_TRUE(EsisteArchivio(dati, QStringLiteral("003") + QLatin1String(b))) << b;
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ges"), QStringLiteral("003"), QStringLiteral("01")), h), 0);
    DatiGestione g{};
    EXPECT_EQ(Leggi(h, 0, 1, QStringLiteral("1"), g), 0);
    EXPECT_EQ(g.descrizione, "Gestione ordinaria dell'anno 2025");
    ChiudiArchivio(h);
    VerificaRiaperti();
}

// Another condominium named in the backup's list, or typed as the copy's
// description (refused: it is registered), then "&Annulla": the record of
// the condominium in use stays the one the exit writes into "www".
TEST_F(Archivi, AnnullaLeavesTheCondominiumInUseForTheExit)
{
    const struct {
        const char* finestra;
        std::function<std::unique_ptr<QWidget>()> apri;
        std::function<void(QWidget*)> nomina;  // "Borgo", as the user names it
        std::function<QPushButton*(QWidget*)> annulla;
        QStringList detto;
    } casi[] = {
        {"BACK1", [] { return std::unique_ptr<QWidget>(new BACK1); },
         [](QWidget* w) { ScegliDallElenco(static_cast<BACK1*>(w)->Combo1(), QStringLiteral("Borgo")); },
         [](QWidget* w) { return static_cast<BACK1*>(w)->Command2(); },
         {}},
        {"DUPLICA", [] { return std::unique_ptr<QWidget>(new DUPLICA); },
         [](QWidget* w) {
             QLineEdit* testo = static_cast<DUPLICA*>(w)->Text1();
             utente::Sostituisci(testo, QStringLiteral("Borgo"));
             utente::Premi(Qt::Key_Tab);
         },
         [](QWidget* w) { return static_cast<DUPLICA*>(w)->Command2(); },
         {QStringLiteral("Descrizione già registrata")}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        messaggi.azzera();
        std::unique_ptr<QWidget> w = c.apri();
        MostraPerClic(w.get());
        c.nomina(w.get());
        Clicca(c.annulla(w.get()));
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(QString::fromStdString(rec_condo.descrizione), QStringLiteral("Aurora"));
        EXPECT_EQ(messaggi.testi(), c.detto);
    }
}

TEST_F(Archivi, DuplicazioneRifiutataOFallita)
{
    auto w = std::make_unique<DUPLICA>();
    w->Text1()->setText(QString());
    MostraPerClic(w.get());
    Clicca(w->Command1());
    EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{
                                       {QStringLiteral("Non è stata inserita la descrizione"), 48, QStringLiteral("Errore")}}));
    // A description already registered is refused by "OK" too.
    messaggi.azzera();
    w->Text1()->setText(QStringLiteral("Borgo"));
    Clicca(w->Command1());
    EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{
                                       {QStringLiteral("Descrizione già registrata"), 48, QStringLiteral("Errore")}}));
    // A copy that fails leaves neither copies nor a new condominium.
    QFile::remove(dati + QStringLiteral("00101mfo.ISF"));
    messaggi.azzera();
    w->Text1()->setText(QStringLiteral("Nuovo"));
    Clicca(w->Command1());
    ASSERT_EQ(messaggi.messaggi().size(), 2u);
    EXPECT_TRUE(messaggi.messaggi()[1].testo.startsWith(QStringLiteral("La duplicazione non è stata effettuata")));
    DatiCondominio r{};
    ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("003"), r), 0);
    EXPECT_EQ(r.codice_usato, 0);
    EXPECT_EQ(r.descrizione, "");
    EXPECT_TRUE(QDir(dati).entryList({QStringLiteral("003*")}, QDir::Files).isEmpty());
    VerificaRiaperti();
}

TEST_F(Archivi, RicostruzioneIndiciDegliArchiviInUso)
{
    auto w = std::make_unique<VALL2>();
    MostraPerClic(w.get());
    Clicca(w->Command1());
    EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{
                                       {QStringLiteral("La ricostruzione degli indici è stata effettuata"), 64, QString()}}));
    ASSERT_EQ(w->List1()->count(), 23);
    EXPECT_EQ(w->List1()->item(0)->text(), QStringLiteral("OK archivio ") + dati + QStringLiteral("00101ges.isd"));
    EXPECT_EQ(w->List1()->item(22)->text(), QStringLiteral("OK archivio ") + dati + QStringLiteral("condo.isd"));
    EXPECT_TRUE(w->isVisible());
    VerificaRiaperti();

    // A damaged archive: its own line, the error message.
    QFile f(dati + QStringLiteral("00101edi.ISM"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'z'));
    f.close();
    messaggi.azzera();
    Clicca(w->Command1());
    ASSERT_EQ(messaggi.messaggi().size(), 1u);
    EXPECT_EQ(messaggi.messaggi()[0].titolo, QStringLiteral("Attenzione"));
    EXPECT_TRUE(messaggi.messaggi()[0].testo.endsWith(QStringLiteral("Verificare anche la registrazione dati edificio.")));
    EXPECT_EQ(w->List1()->item(2)->text(), RigaErroreStato(14, dati + QStringLiteral("00101edi.isd")));
    VerificaRiaperti();
}

TEST_F(Archivi, RicostruzioneSenzaErroriChiudeLaFinestraConLaVersioneDelProgramma)
{
    // The program sets the version "Vista" at start: a rebuild without
    // errors, asked from the menu, closes its window; one with errors
    // leaves it open with its list.
    const QString versione = versione_windows;
    versione_windows = QStringLiteral("Vista");
    RegistraTutteLeFinestre();
    for (const bool danneggiato : {false, true}) {
        if (danneggiato) {
            QFile f(dati + QStringLiteral("00101edi.ISM"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'z'));
        }
        messaggi.azzera();
        bool aperta_dopo = false;
        int righe = 0;
        QTimer::singleShot(0, [&] {
            QWidget* f = Finestra(QStringLiteral("VALL2"));
            ASSERT_NE(f, nullptr);
            Clicca(f->findChild<QPushButton*>(QStringLiteral("command1")));
            aperta_dopo = f->isVisible();
            righe = f->findChild<QListWidget*>(QStringLiteral("List1"))->count();
            if (aperta_dopo) f->close();
        });
        Esegui_comando(QStringLiteral("v13"));
        ASSERT_EQ(messaggi.messaggi().size(), 1u) << danneggiato;
        EXPECT_EQ(messaggi.messaggi()[0].titolo, danneggiato ? QStringLiteral("Attenzione") : QString());
        EXPECT_EQ(aperta_dopo, danneggiato);
        EXPECT_EQ(righe, danneggiato ? 24 : 23); // a bad status shows its line twice
        EXPECT_EQ(Finestra(QStringLiteral("VALL2")), nullptr);
        VerificaRiaperti();
    }
    versione_windows = versione;
}

// Files of the period planted as symbolic links in the data folder: the
// backup-date file pointing nowhere, an archive's lock file pointing to a
// file outside, its marker pointing nowhere. The backup is made all the
// same, none of them followed: the links are named once, no byte of the
// file outside is in the zip, and the date is not written through the link
// (named already); the file outside stays as it was.
TEST_F(Archivi, BackupNonSegueICollegamentiDellaCartellaDatiELiNomina)
{
    const QString fuori = dest + QStringLiteral("altrove/");
    ASSERT_TRUE(QDir().mkpath(fuori));
    ASSERT_TRUE(QFile::link(fuori + QStringLiteral("segreto"), dati + QStringLiteral("00101ab.ISD")));
    {
        QFile f(fuori + QStringLiteral("segreto"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("segreto di un altro");
    }
    ASSERT_TRUE(QFile::link(fuori + QStringLiteral("nessuno.ISF"), dati + QStringLiteral("00101ab.ISF")));
    ASSERT_TRUE(QFile::link(fuori + QStringLiteral("data"), dati + QStringLiteral("00101BK.DAT")));

    auto w = std::make_unique<BACK1>();
    MostraPerClic(w.get());
    ScriviNelCampo(w->Dir1(), dest);
    ScriviNelCampo(w->Text1(), QStringLiteral("Copia"));
    messaggi.azzera();
    Clicca(w->Command1());

    const QString bk = dati + QStringLiteral("00101BK.DAT");
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Operazione effettuata\r\rQuesti file della cartella dati sono collegamenti "
                                  "simbolici: il programma non li segue e non sono stati copiati nel backup:\r"
                                  "00101BK.DAT\r00101ab.ISD\r00101ab.ISF\r\rIl backup è stato scritto, ma la sua "
                                  "data non è stata registrata: ") +
                       TestoCollegamentoRifiutato(bk) + QLatin1Char('.'),
                   48, QString()}}));
    const auto zip = ContenutoZip(dest + QStringLiteral("Copia.zip"));
    EXPECT_TRUE(zip.count(QStringLiteral("00101mc.ISM")));
    for (const auto& [nome, contenuto] : zip) {
        EXPECT_FALSE(nome.startsWith(QStringLiteral("00101ab")) || nome == QStringLiteral("00101BK.DAT")) << nome.toStdString();
        EXPECT_FALSE(contenuto.contains("segreto di un altro")) << nome.toStdString();
    }
    EXPECT_EQ(QDir(fuori).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("segreto")});
    EXPECT_EQ(LeggiFile(fuori + QStringLiteral("segreto")), QByteArray("segreto di un altro"));
    EXPECT_TRUE(CollegamentoSimbolico(bk));
    VerificaRiaperti();
}

// The database file of an archive made in `cartella` with the description
// given, holding no record.
QByteArray ArchivioConDescrizione(const QString& cartella, int chiave, int flags, const char* layout)
{
    const std::string nome = (cartella + QStringLiteral("descritto")).toStdString();
    vmx::VmxKill(nome);
    if (vmx::VmxCreate(nome, chiave, flags, 0, 0, layout) != 0)
        return {};
    const QByteArray ism = LeggiFile(cartella + QStringLiteral("descritto.ISM"));
    vmx::VmxKill(nome);
    return ism;
}

// The records of the database `ism` rewritten as the earlier versions of
// the program wrote them: the values alone, without the checksum before
// them. The number of records rewritten goes into `riscritti`.
QByteArray ArchivioDiUnaVersionePrecedente(const QString& cartella, const QByteArray& ism, int* riscritti)
{
    const QString file = cartella + QStringLiteral("precedente.ISM");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(ism) != ism.size())
        return {};
    f.close();
    *riscritti = SqlSuArchivio(file, "UPDATE records SET data=X'01'||substr(data,6) WHERE substr(data,1,1)=X'02'");
    const QByteArray fatto = LeggiFile(file);
    QFile::remove(file);
    return *riscritti >= 0 ? fatto : QByteArray();
}

// A backup whose expenses archive does not hold the description (key
// length, flags, layout) the program gives it: the bytes of the dues
// archive under its name, a layout the program never gives it, its own
// layout with another key length. Each is refused before anything is
// replaced, the archive named with what it holds, the folder as it was.
// An archive of the right description whose records were written by an
// earlier version (the values without their checksum) is restored and read.
// The backup as made still restores.
TEST_F(Archivi, RipristinoRifiutaUnArchivioCheNonContieneQuelloCheDiceIlSuoNome)
{
    const VoceCatalogo* mc = CercaCatalogo(QStringLiteral("mc"));
    ASSERT_TRUE(mc);
    {
        // Three expenses, so that the records written by an earlier version
        // have something to read.
        vmx::Layout forma;
        ASSERT_TRUE(vmx::parseLayout(mc->layout, forma));
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("mc"), QStringLiteral("001"), QStringLiteral("01")), h), 0);
        for (const char* chiave : {"00000001", "00000002", "00000003"})
            ASSERT_EQ(vmx::VmxPut(h, chiave, vmx::emptyRecord(forma), 1), 0);
        ChiudiArchivio(h);
    }
    {
        ArchiviChiusi chiusi;
        ASSERT_EQ(ScriviZip(dest + QStringLiteral("Copia.zip"),
                            SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), false)),
                  0);
    }
    const auto backup = ContenutoZip(dest + QStringLiteral("Copia.zip"));
    ASSERT_TRUE(backup.count(QStringLiteral("00101sd.ISM")));
    ASSERT_TRUE(backup.count(QStringLiteral("00101mc.ISM")));
    const QString appoggio = dest + QStringLiteral("appoggio/");
    ASSERT_TRUE(QDir().mkpath(appoggio));
    int riscritti = 0;
    const QByteArray precedente =
        ArchivioDiUnaVersionePrecedente(appoggio, backup.at(QStringLiteral("00101mc.ISM")), &riscritti);
    ASSERT_FALSE(precedente.isEmpty());
    ASSERT_EQ(riscritti, 3);

    const QString non_suo = QStringLiteral("\r00101mc.ISM (non contiene l'archivio \"mc\": la sua descrizione non è "
                                           "quella del programma)\r");
    struct Caso {
        const char* nome;
        QByteArray archivio; // under the name "00101mc.ISM"
        int esito;
        QString riga;        // the line naming it
    };
    const std::vector<Caso> casi = {
        {"another archive's", backup.at(QStringLiteral("00101sd.ISM")), -9,
         QStringLiteral("\r00101mc.ISM (contiene l'archivio \"sd\")\r")},
        {"an unknown layout", ArchivioConDescrizione(appoggio, mc->lunghezza_chiave, mc->flags, "$,#"), -9, non_suo},
        {"another key length", ArchivioConDescrizione(appoggio, mc->lunghezza_chiave + 1, mc->flags, mc->layout), -9,
         non_suo},
        {"other flags", ArchivioConDescrizione(appoggio, mc->lunghezza_chiave, 8192, mc->layout), -9, non_suo},
        {"records of an earlier version", precedente, 0, QString()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_FALSE(c.archivio.isEmpty());
        std::vector<VoceDiProva> voci;
        for (const auto& [nome, contenuto] : backup)
            voci.push_back({nome, nome == QStringLiteral("00101mc.ISM") ? c.archivio : contenuto});
        const QString zip = dest + QStringLiteral("Provato.zip");
        QFile::remove(zip);
        ASSERT_NO_FATAL_FAILURE(ScriviZipDiProva(zip, voci));

        const auto prima = TuttiIFile(dati);
        QString errore;
        int esito = 0;
        {
            ArchiviChiusi chiusi;
            esito = Ripristina(zip, dati, false, {}, &errore);
        }
        EXPECT_EQ(esito, c.esito) << errore.toStdString();
        if (c.esito != 0) {
            EXPECT_TRUE(errore.contains(c.riga)) << errore.toStdString();
            EXPECT_TRUE(errore.contains(QStringLiteral("Nessun file della cartella dati è stato cambiato")));
            EXPECT_EQ(TuttiIFile(dati), prima);
        } else {
            // Every record of the expenses reads as before.
            int32_t h = 0;
            ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("mc"), QStringLiteral("001"), QStringLiteral("01")), h),
                      0);
            int letti = 0;
            Inizio(h, 0);
            DatiMovimento r{};
            while (Leggi(h, 0, 2, QString(), r) == 0)
                ++letti;
            EXPECT_EQ(stato_archivi, vmx::kNotFound);
            EXPECT_EQ(letti, riscritti);
            ChiudiArchivio(h);
        }
        VerificaRiaperti();
    }
    {
        QString errore;
        ArchiviChiusi chiusi;
        EXPECT_EQ(Ripristina(dest + QStringLiteral("Copia.zip"), dati, false, {}, &errore), 0) << errore.toStdString();
    }
    VerificaRiaperti();
}

// A backup killed on its way leaves its temporary files in the backup
// folder: in its first moments (before the zip library began) its held file
// only, while it writes the zip the zip library's as well. The next backup
// into that folder, of whatever name, removes them; it keeps those of a
// backup still running in another process (stopped while it writes its
// zip), which then ends with its zip whole; and files of other names.
TEST_F(Archivi, UnBackupInterrottoLasciaIFileProvvisoriCheIlSuccessivoToglie)
{
    // Nothing of the store open: the processes forked share no connection.
    ChiudiArchivio(arch_pr);
    ChiudiArchivio(arch_condo);
    arch_pr = arch_condo = 0;
    const QStringList tutti = SelezioneBackup(dati, QString(), QString(), true);
    const QString provvisorio = QStringLiteral("\\.zip\\.[A-Za-z0-9]{6}\\.tmp");
    // The backup killed in its first moments: while it waits for the
    // registry, which another workstation is writing (stopped at the first
    // sync of its commit); or while it writes its zip.
    auto uccisaAllInizio = [&] {
        PostazioneFiglia scrive(9);
        scrive.Avvia(
            [](PostazioneFiglia&) {
                Apri_condo();
                DatiCondominio r{};
                if (Leggi(arch_condo, 0, 1, QStringLiteral("002"), r) != 0)
                    return 2;
                return Scrivi(arch_condo, QStringLiteral("002"), r, 0) == 0 ? 0 : 3;
            },
            1);
        ASSERT_TRUE(scrive.Fermo());
        PostazioneFiglia backup(9);
        backup.Avvia([&](PostazioneFiglia&) { return ScriviZip(dest + QStringLiteral("Interrotto.zip"), tutti); });
        EXPECT_TRUE(backup.AttendeOFinisce()) << "the backup did not wait for the registry";
        ::kill(backup.pid, SIGKILL);
        EXPECT_EQ(backup.Fine(), -1);
        ::kill(scrive.pid, SIGCONT);
        EXPECT_EQ(scrive.Fine(), 0);
    };
    auto uccisaScrivendo = [&] {
        const std::vector<int> esiti = ProcessiInsieme({[&] {
            ScriviZip(dest + QStringLiteral("Interrotto.zip"), tutti, [](int p) {
                if (p > 0 && p < 100)
                    ::kill(::getpid(), SIGKILL);
            });
            return 0;
        }});
        EXPECT_EQ(esiti, std::vector<int>{-1});
    };
    struct Caso {
        const char* nome;
        std::function<void()> uccidi;
        int file_lasciati;
    };
    const Caso casi[] = {
        {"killed in its first moments", uccisaAllInizio, 1},
        {"killed while it writes the zip", uccisaScrivendo, 2},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        for (const QString& n : QDir(dest).entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(dest + n);
        const QStringList altri = {QStringLiteral("Copia.zip.vecchio"), QStringLiteral("Copia.zip.abc123.tmp.txt"),
                                   QStringLiteral("appunti.tmp")};
        for (const QString& n : altri) {
            QFile f(dest + n);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("di qualcuno");
        }
        caso.uccidi();
        const QStringList lasciati =
            QDir(dest).entryList({QStringLiteral("Interrotto.zip*")}, QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_EQ(lasciati.size(), caso.file_lasciati) << lasciati.join(' ').toStdString();
        EXPECT_EQ(lasciati.filter(QRegularExpression(QStringLiteral("^Interrotto") + provvisorio + QStringLiteral("$")))
                      .size(),
                  1)
            << lasciati.join(' ').toStdString();

        // Another backup, stopped while it writes its zip.
        PostazioneFiglia fermo(9);
        fermo.Avvia([&](PostazioneFiglia&) {
            bool fermato = false;
            return ScriviZip(dest + QStringLiteral("InCorso.zip"), tutti, [&](int p) {
                if (p > 0 && p < 100 && !fermato) {
                    fermato = true;
                    ::raise(SIGSTOP);
                }
            });
        });
        ASSERT_TRUE(fermo.Fermo());
        const QStringList in_corso =
            QDir(dest).entryList({QStringLiteral("InCorso.zip*")}, QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_EQ(in_corso.size(), 2) << in_corso.join(' ').toStdString();

        // The next backup, of another name.
        {
            ArchiviChiusi chiusi;
            ASSERT_EQ(ScriviZip(dest + QStringLiteral("Copia.zip"), tutti), 0);
        }
        QStringList attesi = altri + in_corso;
        attesi << QStringLiteral("Copia.zip");
        attesi.sort();
        EXPECT_EQ(QDir(dest).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), attesi);

        // The stopped backup goes on and ends whole, leaving nothing.
        ::kill(fermo.pid, SIGCONT);
        EXPECT_EQ(fermo.Fine(), 0);
        EXPECT_EQ(ContenutoZip(dest + QStringLiteral("InCorso.zip")), ContenutoZip(dest + QStringLiteral("Copia.zip")));
        attesi = altri;
        attesi << QStringLiteral("Copia.zip") << QStringLiteral("InCorso.zip");
        attesi.sort();
        EXPECT_EQ(QDir(dest).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), attesi);
    }

    // A backup that fails (its zip cut short by a full disk) leaves none of
    // its temporary files, and the earlier zip as it was.
    const QString zip = dest + QStringLiteral("Copia.zip");
    const QStringList prima = QDir(dest).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    const QByteArray zip_prima = LeggiFile(zip);
    int esito = 0;
    {
        ArchiviChiusi chiusi;
        LimiteFile limite(20000);
        ASSERT_TRUE(limite.ok());
        esito = ScriviZip(zip, tutti);
    }
    EXPECT_NE(esito, 0);
    EXPECT_EQ(QDir(dest).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), prima);
    EXPECT_EQ(LeggiFile(zip), zip_prima);
    Apri_condo();
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr"), codice_condominio, codice_gestione), arch_pr), 0);
    VerificaRiaperti();
}

// The space a restore needs and the space there is, told so that the two
// figures never read alike when one is more.
TEST(DimensioneBackup, LeCifreDelloSpazioSonoInKBOConUnDecimale)
{
    struct Caso {
        qint64 byte;
        bool eccesso;
        const char* testo;
    };
    const Caso casi[] = {
        {0, true, "0 KB"},
        {1, true, "1 KB"},
        {1023, false, "0 KB"},
        {500 * 1024 + 1, true, "501 KB"},
        {(qint64(1) << 20) + 1, true, "1,1 MB"},
        {(qint64(1) << 20) - 1, false, "1.023 KB"},
        {(qint64(1) << 20) + 1, false, "1,0 MB"},
        {qint64(1536) << 10, true, "1,5 MB"},
        {qint64(2000) << 20, false, "2.000,0 MB"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Dimensione(c.byte, c.eccesso), QString::fromUtf8(c.testo)) << c.byte;
}

} // namespace
} // namespace zp::test

namespace zp::test {
namespace {

// The archives of the folder (ImprontaArchivi), without its lock files.
std::map<QString, QByteArray> ImprontaSenzaBlocchi(const QString& cartella)
{
    auto m = ImprontaArchivi(cartella);
    std::erase_if(m, [](const auto& voce) { return voce.first.endsWith(QLatin1String(".lck")); });
    return m;
}

// A deletion that could not be done says why, besides the archives it
// could not delete: the folder's file of the operations found as a
// symbolic link (named), a folder in the place of the holds' file (named),
// the disk full while it prepared (nothing deleted).
TEST_F(Archivi, CancellazioneNonEseguitaDiceIlPerche)
{
    for (const char* b : ArchiviGestioneDaCancellare())
        ASSERT_TRUE(CopiaArchivio(NomeArchivio(QLatin1String(b), QStringLiteral("002"), QStringLiteral("01")),
                                  NomeArchivio(QLatin1String(b), QStringLiteral("002"), QStringLiteral("02"))));
    const QString cartella = QDir::toNativeSeparators(dati.chopped(1));
    const QString operazioni = dati + QStringLiteral("zeplano-operazioni.lck");
    const QString gestioni = dati + QStringLiteral("zeplano-gestioni.lck");
    struct Caso {
        const char* nome;
        std::function<void()> guasta, ripara;
        QString motivo;
    };
    std::unique_ptr<LimiteFile> limite;
    const Caso casi[] = {
        {"the operations' file a link",
         [&] {
             ASSERT_TRUE(QFile::remove(operazioni));
             ASSERT_TRUE(QFile::link(dest + QStringLiteral("altrove.lck"), operazioni));
         },
         [&] { QFile::remove(operazioni); },
         Testo_collegamenti(cartella, {QStringLiteral("zeplano-operazioni.lck")})},
        {"a folder in the holds' file's place",
         [&] {
             ASSERT_TRUE(QFile::remove(gestioni));
             ASSERT_TRUE(QDir().mkdir(gestioni));
         },
         [&] { QDir().rmdir(gestioni); },
         QStringLiteral("Al posto del file \"zeplano-gestioni.lck\" della cartella dei dati \"") + cartella
             + QStringLiteral("\" c'è una cartella: senza quel file il programma non può riservare le gestioni, e "
                              "nessuna registrazione né operazione sugli archivi viene eseguita. L'operazione non è "
                              "stata eseguita. Eliminare (o rinominare) la cartella \"zeplano-gestioni.lck\" e "
                              "ripetere l'operazione: il file sarà creato di nuovo.")},
        {"another user's file where the deletion prepares its files",
         [&] { FileDiAltroUtente(dati + QStringLiteral(".zpop-cancellazione-002-01")); },
         [&] { QFile::remove(dati + QStringLiteral(".zpop-cancellazione-002-01")); },
         QStringLiteral("Al posto della cartella \".zpop-cancellazione-002-01\" della cartella dei dati \"") + cartella
             + QStringLiteral("\" c'è un file: il programma non può usarlo come cartella, e l'operazione non è stata "
                              "eseguita. Spostare altrove (o rinominare) il file \".zpop-cancellazione-002-01\" e "
                              "ripetere l'operazione.")},
        {"the disk full",
         [&] {
             limite = std::make_unique<LimiteFile>(1024);
             ASSERT_TRUE(limite->ok());
         },
         [&] { limite.reset(); },
         QStringLiteral("DISCO PIENO: lo spazio sul disco della cartella dati è finito durante la cancellazione. "
                        "Nessun file della cartella dati è stato cambiato: liberare spazio e ripetere "
                        "l'operazione.")},
    };
    auto archivi = [this] { return ImprontaSenzaBlocchi(dati); };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto prima = archivi();
        auto w = std::make_unique<cancella>();
        w->Combo1()->setCurrentIndex(0);
        w->Combo2()->setCurrentIndex(0);
        MostraPerClic(w.get());
        c.guasta();
        messaggi.azzera();
        messaggi.rispondi({6, 6});
        Clicca(w->Command1());
        c.ripara();
        ASSERT_EQ(messaggi.messaggi().size(), 3u);
        const MessaggioRegistrato& detto = messaggi.messaggi()[2];
        EXPECT_TRUE(detto.testo.startsWith(QStringLiteral("Non è stato possibile cancellare i seguenti archivi:")));
        EXPECT_TRUE(detto.testo.endsWith(QChar(13) + c.motivo)) << detto.testo.toStdString();
        EXPECT_EQ(archivi(), prima);
        EXPECT_TRUE(QDir(dati).entryList({QStringLiteral(".zpop-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }
    // Put right, the deletion goes through.
    auto w = std::make_unique<cancella>();
    w->Combo1()->setCurrentIndex(0);
    w->Combo2()->setCurrentIndex(0);
    messaggi.azzera();
    messaggi.rispondi({6, 6});
    MostraPerClic(w.get());
    Clicca(w->Command1());
    EXPECT_EQ(messaggi.messaggi().size(), 2u);
    EXPECT_FALSE(EsisteArchivio(dati, QStringLiteral("00201ges")));
    EXPECT_TRUE(EsisteArchivio(dati, QStringLiteral("00202ges")));
}

// The condominium `codice` chosen in its period `gestione` (the year 2025,
// or 2026 for "02"), as the choice of condominium and period leaves it.
void Scegli(const QString& codice, const QString& gestione = QStringLiteral("01"))
{
    ChiudiArchivio(arch_pr);
    codice_condominio = codice;
    codice_gestione = gestione;
    const bool seconda = gestione == QLatin1String("02");
    inizio_gestione = seconda ? QStringLiteral("20260101") : QStringLiteral("20250101");
    fine_gestione = seconda ? QStringLiteral("20261231") : QStringLiteral("20251231");
    gestione_euro = 1;
    ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    GestioneScelta(false);
}

// A payment into the cash of the period in use.
bool Versamento(double importo)
{
    return RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(importo),
                                  Currency()) == EsitoMovimento::Fatto;
}

QStringList Voci(const QComboBox* combo)
{
    QStringList voci;
    for (int i = 0; i < combo->count(); ++i)
        voci << combo->itemText(i);
    return voci;
}

// Borgo's only period deleted (its registry record freed), then the backup
// of that period made before restored, with the registry box ticked and
// not: the restore says, in its one message, that Borgo is registered again
// as "Condominio 002"; the choice of condominium offers it, its period opens
// with its books as at the backup, its building and units as they were, and
// takes registrations. While Borgo is registered, the same restore goes on
// as ever.
TEST_F(Archivi, UnCondominioCancellatoTornaDalBackupDellaSuaGestione)
{
    // Borgo's books: its six units, a payment of 7 into its cash.
    Scegli(QStringLiteral("002"));
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("edi")), h), 0);
        for (int u = 1; u <= 6; ++u) {
            DatiUnita unita{};
            unita.codice_edificio = "01";
            unita.descrizione = "Appartamento " + std::to_string(u);
            ASSERT_EQ(Scrivi(h, QStringLiteral("01%1").arg(u, 3, 10, QLatin1Char('0')), unita, 0), 0);
        }
        ChiudiArchivio(h);
    }
    ASSERT_TRUE(Versamento(7));
    Scegli(QStringLiteral("001"));

    // The backup of Borgo's period, made by the user.
    {
        auto w = std::make_unique<BACK1>();
        MostraPerClic(w.get());
        ScegliDallElenco(w->Combo1(), QStringLiteral("Borgo"));
        w->Dir1()->setText(dest);
        Clicca(w->Command1());
        ASSERT_EQ(messaggi.testi(), QStringList{QStringLiteral("Operazione effettuata")});
    }
    const QString zip = dest + QStringLiteral("Backup Borgo Gestione ordinaria d.zip");

    // Borgo registered: the restore takes its period back to the backup and
    // leaves the registry as it is.
    Scegli(QStringLiteral("002"));
    ASSERT_TRUE(Versamento(2));
    Scegli(QStringLiteral("001"));
    messaggi.azzera();
    RipristinoDallaFinestra(zip, true);
    EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{{QStringLiteral("Ripristino effettuato"), 64, QString()}}));
    EXPECT_EQ(CassaDiProva(QStringLiteral("002")), "rows 1 total 7.000000");
    DatiCondominio borgo{};
    ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("002"), borgo), 0);
    EXPECT_EQ(borgo.descrizione, "Borgo");
    EXPECT_EQ(borgo.indirizzo, "Via Roma 12");

    ASSERT_TRUE(ScriviPrimoValore(dati + QStringLiteral("www"), QStringLiteral("Aurora")));
    ASSERT_TRUE(ScriviPrimoValore(dati + QStringLiteral("sugg9.dat"), QStringLiteral("n")));
    const struct {
        bool con_registro;  // "Ripristina dati elenco condomìni" ticked
        const char* aurora; // the description of the condominium in use
        const char* data;   // the one Borgo is given
    } giri[] = {
        {true, "Aurora", "Condominio 002"},
        {false, "Aurora", "Condominio 002"},
        // Taken: Borgo's is made unique.
        {true, "Condominio 002", "Condominio 002 (2)"},
    };
    QString registrato = QStringLiteral("Borgo");
    for (const auto& giro : giri) {
        const bool con_registro = giro.con_registro;
        const QString aurora = QLatin1String(giro.aurora);
        const QString descrizione = QString::fromUtf8(giro.data);
        SCOPED_TRACE(descrizione.toStdString());
        SCOPED_TRACE(con_registro ? "registry box ticked" : "registry box unticked");
        // The deletion of its only period, by the user.
        {
            auto w = std::make_unique<cancella>();
            MostraPerClic(w.get());
            ScegliDallElenco(w->Combo1(), registrato);
            messaggi.azzera();
            messaggi.rispondi({6, 6});
            Clicca(w->Command1());
            ASSERT_EQ(messaggi.conta(), 2);
        }
        ASSERT_FALSE(CondominioRegistrato(QStringLiteral("002")));
        ASSERT_FALSE(EsisteArchivio(dati, QStringLiteral("00201ges")));
        // The condominium in use named as asked.
        DatiCondominio in_uso{};
        ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), in_uso), 0);
        in_uso.descrizione = aurora.toStdString();
        ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("001"), in_uso, 2), 0);
        rec_condo = in_uso;

        messaggi.azzera();
        RipristinoDallaFinestra(zip, con_registro);
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{
                      {QStringLiteral("Ripristino effettuato") + QChar(13) + QChar(13) +
                           QStringLiteral("Il condominio 002 del backup non era nell'elenco dei condomìni (in "
                                          "questa cartella dati il codice 002 era libero): è stato registrato con "
                                          "la descrizione \"%1\". "
                                          "Sceglierlo con \"Scelta condominio\" (menu Archivi) e completarne i dati "
                                          "(descrizione, indirizzo, codice fiscale, edifici) con \"Variazione dati "
                                          "condominio\" (menu Condominio).")
                               .arg(descrizione),
                       64, QString()}}));
        EXPECT_EQ(QString::fromStdString(rec_condo.descrizione), aurora);

        // Offered in the choice of condominium, its period opens.
        messaggi.azzera();
        {
            SCELTA scelta;
            EXPECT_EQ(Voci(scelta.combo1), (QStringList{aurora, descrizione}));
            MostraPerClic(&scelta);
            ScegliDallElenco(scelta.combo1, descrizione);
            EXPECT_EQ(Voci(scelta.combo2), QStringList{QStringLiteral("Gestione ordinaria dell'anno 2025")});
            Clicca(scelta.command1);
        }
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(codice_condominio, QStringLiteral("002"));
        EXPECT_EQ(codice_gestione, QStringLiteral("01"));
        ASSERT_EQ(Edifici_condominio().size(), 1u);
        EXPECT_EQ(Edifici_condominio()[0].nome, QStringLiteral("Edificio unico"));
        EXPECT_EQ(Edifici_condominio()[0].unita, 6);
        EXPECT_EQ(rec_condo.supercondominio, 0);
        // Its books as at the backup, adding up, and taking a payment.
        EXPECT_EQ(CassaDiProva(QStringLiteral("002")), "rows 1 total 7.000000");
        EXPECT_TRUE(Versamento(3));
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(CassaDiProva(QStringLiteral("002")), "rows 2 total 10.000000");
        registrato = descrizione;
        Scegli(QStringLiteral("001"));
    }
}

// After Borgo's deletion another condominium, "Cedro", takes its code 002
// (made by the program, or as a copy of the condominium in use) and opens
// its next period: the restore of Borgo's period backup is refused in one
// message naming the code and the remedy, nothing of the data folder
// changed; Cedro's own backup restores as ever.
TEST_F(Archivi, UnCodicePresoDaUnAltroCondominioFermaIlRipristinoDelCancellato)
{
    Scegli(QStringLiteral("002"));
    ASSERT_TRUE(Versamento(7));
    Scegli(QStringLiteral("001"));
    const QString zip = dest + QStringLiteral("borgo.zip");
    {
        ArchiviChiusi chiusi;
        ASSERT_EQ(ScriviZip(zip, SelezioneBackup(dati, QStringLiteral("002"), QStringLiteral("01"), false)), 0);
    }
    ASSERT_TRUE(CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty());
    // Every other code has held a condominium: 002 is the one a new
    // condominium takes.
    {
        GruppoScritture gruppo;
        for (int n = 3; n <= 999; ++n) {
            const QString codice = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
            DatiCondominio r{};
            ASSERT_EQ(Leggi(arch_condo, 0, 1, codice, r), 0);
            r.codice_usato = 1;
            ASSERT_EQ(Scrivi(arch_condo, codice, r, 2), 0);
        }
        ASSERT_EQ(gruppo.Conferma(), 0);
    }
    TempDir modello;
    const QString cartella_modello = QString::fromStdString(modello.path());
    ChiudiArchivio(arch_pr);
    ChiudiArchivio(arch_condo);
    SvuotaECopia(dati, cartella_modello);

    const struct {
        const char* nome;
        std::function<bool()> prende; // Cedro takes the code 002
    } casi[] = {
        {"creation",
         [] {
             QString codice;
             return Crea_condominio(NuovoCondominio(QStringLiteral("Cedro")), &codice) && codice == QStringLiteral("002");
         }},
        {"duplication",
         [] {
             QString codice;
             return DuplicaCondominio(QStringLiteral("Cedro"), &codice) == 0 && codice == QStringLiteral("002");
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        SvuotaECopia(cartella_modello, dati);
        Apri_condo();
        Scegli(QStringLiteral("001"));
        ASSERT_TRUE(c.prende());
        Scegli(QStringLiteral("002"));
        DatiAperturaGestione d;
        d.descrizione = QStringLiteral("Gestione 2026");
        d.data_inizio = QStringLiteral("01/01/2026");
        d.data_fine = QStringLiteral("31/12/2026");
        ASSERT_TRUE(Apri_gestione_successiva(d));
        Scegli(QStringLiteral("001"));
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        const auto prima = ImprontaSenzaBlocchi(dati);
        Apri_condo();
        Scegli(QStringLiteral("001"));

        for (const bool con_registro : {true, false}) {
            messaggi.azzera();
            RipristinoDallaFinestra(zip, con_registro);
            EXPECT_EQ(messaggi.messaggi(),
                      (std::vector<MessaggioRegistrato>{
                          {QStringLiteral("Il ripristino non è stato effettuato") + QChar(13) +
                               QStringLiteral("Il codice 002 del condominio di questo backup è, in questa cartella "
                                              "dati, di un altro condominio (\"Cedro\"): il condominio del backup "
                                              "può esservi stato cancellato (e il codice preso da un condominio "
                                              "creato dopo), oppure il backup è di un'altra cartella dati o di un "
                                              "altro studio. Il ripristino sostituirebbe gli archivi di quel "
                                              "condominio con quelli del backup. Nessun file della "
                                              "cartella dati è stato cambiato. Il backup non si ripristina in "
                                              "questa cartella dati, con la casella \"Ripristina dati elenco "
                                              "condomìni\" selezionata o no. Per riavere il condominio del backup "
                                              "senza toccare quelli di questa cartella dati, ripristinarlo nella "
                                              "cartella dati da cui viene, oppure ripristinare un backup di tutti "
                                              "gli archivi di quella cartella in una cartella dati a sé, vuota."),
                           48, QString()}}));
            VerificaRiaperti();
            ChiudiArchivio(arch_pr);
            ChiudiArchivio(arch_condo);
            EXPECT_TRUE(ImprontaSenzaBlocchi(dati) == prima);
            EXPECT_TRUE(QDir(dati).entryList({QStringLiteral(".zpop-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
            Apri_condo();
            Scegli(QStringLiteral("001"));
        }

        // Cedro's own backups, of either period, restore as ever.
        for (const char* gestione : {"01", "02"}) {
            const QString proprio = dest + QStringLiteral("cedro") + QLatin1String(gestione) + QStringLiteral(".zip");
            {
                ArchiviChiusi chiusi;
                ASSERT_EQ(ScriviZip(proprio, SelezioneBackup(dati, QStringLiteral("002"), QLatin1String(gestione), false)), 0);
            }
            messaggi.azzera();
            RipristinoDallaFinestra(proprio, false);
            EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Ripristino effettuato")}) << gestione;
        }
        DatiCondominio cedro{};
        ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("002"), cedro), 0);
        EXPECT_EQ(cedro.descrizione, "Cedro");
        EXPECT_EQ(cedro.attivo, 1);
        EXPECT_NE(cedro.contrassegno, 0.0);
    }
}

// A supercondominium deleted and restored from its period's backup comes
// back with its buildings and their units as its archives show them, and
// its tables go on from the last one it had.
TEST_F(Archivi, UnSupercondominioCancellatoTornaConISuoiEdifici)
{
    DatiNuovoCondominio d = NuovoCondominio(QStringLiteral("Cedro"));
    d.supercondominio = true;
    d.edifici = {{QStringLiteral("Torre A"), 3}, {QStringLiteral("Torre B"), 2}};
    QString codice;
    ASSERT_TRUE(Crea_condominio(d, &codice));
    ASSERT_EQ(codice, QStringLiteral("003"));
    DatiCondominio creato{};
    ASSERT_EQ(Leggi(arch_condo, 0, 1, codice, creato), 0);
    ASSERT_NE(creato.contrassegno, 0.0);
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("edi"), codice, QStringLiteral("01")), h), 0);
    for (const char* chiave : {"01001", "01002", "01003", "02001", "02002"}) {
        DatiUnita unita{};
        unita.codice_edificio = std::string(chiave, 2);
        ASSERT_EQ(Scrivi(h, QLatin1String(chiave), unita, 0), 0);
    }
    ChiudiArchivio(h);
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ted"), codice, QString()), h), 0);
    for (const char* chiave : {"01", "02"})
        ASSERT_EQ(Scrivi(h, QLatin1String(chiave), DatiRipartizioneEdificio{}, 0), 0);
    ChiudiArchivio(h);
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("tab"), codice, QString()), h), 0);
    for (const char* chiave : {"001", "004"}) {
        DatiTabella t{};
        t.descrizione = std::string("Tabella ") + chiave;
        t.tipo = TipoTabella_Millesimale;
        ASSERT_EQ(Scrivi(h, QLatin1String(chiave), t, 0), 0);
    }
    ChiudiArchivio(h);
    const QString zip = dest + QStringLiteral("cedro.zip");
    {
        ArchiviChiusi chiusi;
        ASSERT_EQ(ScriviZip(zip, SelezioneBackup(dati, codice, QStringLiteral("01"), false)), 0);
    }
    ASSERT_TRUE(CancellaArchivi(codice, QStringLiteral("01")).isEmpty());

    QString errore;
    std::vector<CondominioRiportato> riportati;
    {
        ArchiviChiusi chiusi;
        ASSERT_EQ(Ripristina(zip, dati, false, {}, &errore, nullptr, &riportati), 0) << errore.toStdString();
    }
    ASSERT_EQ(riportati.size(), 1u);
    EXPECT_EQ(riportati[0].codice, codice);
    EXPECT_EQ(riportati[0].descrizione, QStringLiteral("Condominio 003"));
    EXPECT_TRUE(riportati[0].cancellato);
    DatiCondominio r{};
    ASSERT_EQ(Leggi(arch_condo, 0, 1, codice, r), 0);
    EXPECT_EQ(r.descrizione, "Condominio 003");
    EXPECT_EQ(r.attivo, 1);
    EXPECT_EQ(r.codice_usato, 1);
    EXPECT_EQ(r.supercondominio, 1);
    EXPECT_EQ(r.numero_edifici, 2);
    EXPECT_EQ(r.nomi_edifici[1], "Edificio 1");
    EXPECT_EQ(r.nomi_edifici[2], "Edificio 2");
    EXPECT_EQ(r.unita_per_edificio[1], 3);
    EXPECT_EQ(r.unita_per_edificio[2], 2);
    EXPECT_EQ(r.unita_per_edificio[3], 0);
    EXPECT_EQ(r.ultima_tabella, 4);
    // The same condominium: its mark, which its period carried.
    EXPECT_EQ(r.contrassegno, creato.contrassegno);
    VerificaRiaperti();
}

} // namespace
} // namespace zp::test
