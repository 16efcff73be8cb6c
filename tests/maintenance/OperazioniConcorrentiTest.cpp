// Two workstations running commands on many archives of one condominium: the
// deletion of its only period and the opening of its next period, started
// together in both orders (the first one halted half-way while the other
// runs), and each run after the other had been done since its window read
// what it relies on. Afterwards the condominium is whole (in the registry,
// every archive of each of its periods there, no file of a period it does
// not have) or gone (out of the registry, no file of it left), the other
// condominium is untouched, and the command refused says which command of
// the other workstation was in the way.
#include "maintenance/CondominioDiProva.h"
#include "closing/AperturaGestione.h"
#include "condominium/CreaCondominio.h"
#include "maintenance/Manutenzione.h"
#include "maintenance/cancella.h"
#include "platform/UccisioneOperazione.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/GruppoScritture.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioneNota.h"
#include "support/CopiaCartella.h"
#include "support/ClicFinestra.h"
#include "support/FineComando.h"
#include "support/GestioneSuccessiva.h"
#include "support/MessaggiRegistrati.h"
#include "support/PostazioneFiglia.h"
#include "support/ScadenzaDiProva.h"
#include "support/TestSupport.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiProgressivo.h"
#include "treasury/Tesoreria.h"
#include "dues/Incassi.h"
#include "expenses/Registrazione.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "support/SpeseDiProva.h"
#include "platform/vmx/VmxOperazione.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

namespace zp::test {
namespace {

// Name -> hash of the files of the folder whose name begins with `inizio`.
std::map<QString, QByteArray> FileConcorrenti(const QString& cartella, const QString& inizio)
{
    return ImprontaFile(cartella, [&inizio](const QString& n) { return n.startsWith(inizio, Qt::CaseInsensitive); });
}

bool ArchivioSiApre(const QString& nome)
{
    int32_t h = 0;
    if (ApriArchivio(nome, h) != 0)
        return false;
    ChiudiArchivio(h);
    return true;
}

std::string NomeHost()
{
    char b[256] = {};
    ::gethostname(b, sizeof b - 1);
    return b;
}

// Aurora (001, period 01) and Borgo (002) in the data folder; the commands
// run on Aurora.
class OperazioniConcorrenti : public ::testing::Test {
protected:
    TempDir dir, modello;
    MessaggiRegistrati messaggi;
    QString dati = QString::fromStdString(dir.path());

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(dati));
        QString codice;
        ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Borgo")), &codice));
        ASSERT_EQ(codice, QStringLiteral("002"));
        ChiudiTutto();
        for (const QString& n : QDir(dati).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(QDir(dati).filePath(n), QDir(QString::fromStdString(modello.path())).filePath(n)));
    }
    void TearDown() override { ChiudiTutto(); }

    // Nothing of the store open: a process forked now shares no connection.
    static void ChiudiTutto() { ChiudiArchiviDiProva(); }
    void Riprepara()
    {
        ChiudiTutto();
        const QDir d(dati);
        for (const QString& n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            QFileInfo(d.filePath(n)).isDir() ? (void)QDir(d.filePath(n)).removeRecursively()
                                             : (void)QFile::remove(d.filePath(n));
        const QDir m(QString::fromStdString(modello.path()));
        for (const QString& n : m.entryList(QDir::Files | QDir::Hidden))
            QFile::copy(m.filePath(n), d.filePath(n));
    }

    // The workstation choosing Aurora's period 01: what it finds is what it
    // knows of the period, as after the choice.
    static void InAurora() { InAuroraDiProva(); }
    // The two commands as the windows run them: true when done.
    static bool Apertura()
    {
        InAurora();
        return ApriGestione2026();
    }
    static bool Cancellazione()
    {
        codice_condominio = QStringLiteral("002");
        Apri_condo();
        return CancellaArchivi(QStringLiteral("001"), QStringLiteral("01")).isEmpty();
    }

    // Aurora as the folder holds it: "gone", "whole" and its periods, or
    // what is wrong.
    std::string Aurora() const
    {
        const QStringList file = QDir(dati).entryList({QStringLiteral("001*")}, QDir::Files | QDir::Hidden);
        for (const QString& n : QDir(dati).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            if (n.startsWith(QLatin1String(".zpop-")))
                return "an operation's folder left: " + n.toStdString();
        if (!CondominioRegistrato(QStringLiteral("001")))
            return file.isEmpty() ? "gone" : "out of the registry, files left: " + file.join(' ').toStdString();
        std::string stato = "whole";
        QStringList periodi;
        for (const char* p : {"01", "02", "03"}) {
            const QString gestione = QLatin1String(p);
            const bool presente = ArchivioSiApre(NomeArchivio(QStringLiteral("ges"), QStringLiteral("001"), gestione));
            if (!presente) {
                for (const QString& n : file)
                    if (n.startsWith(QStringLiteral("001") + gestione))
                        return "a file of a period it does not have: " + n.toStdString();
                continue;
            }
            periodi << gestione;
            for (const char* b : ArchiviGestioneDaCancellare())
                if (!ArchivioSiApre(NomeArchivio(QLatin1String(b), QStringLiteral("001"), gestione)))
                    return "period " + gestione.toStdString() + " without its archive " + b;
        }
        for (const char* b : ArchiviCondominioDaDuplicare())
            if (!ArchivioSiApre(NomeArchivio(QLatin1String(b), QStringLiteral("001"), QString())))
                return std::string("without its archive ") + b;
        return periodi.isEmpty() ? "in the registry without a period" : stato + " " + periodi.join(' ').toStdString();
    }
};

// Started together: the first command halted at one of its syncs (stopped
// by the store's hook, holding what it holds) while the second runs in
// another process; then the first goes on.
TEST_F(OperazioniConcorrenti, LaCancellazioneEdAperturaDiUnoStessoCondominioSiEscludono)
{
    const std::string host = NomeHost();
    const auto borgo = FileConcorrenti(dati, QStringLiteral("002"));
    auto testo_rifiuto = [&](const char* comando, const char* in_corso) {
        return QStringLiteral("Impossibile eseguire ora %1: sulla postazione \"%2\" è in corso %3 del condominio 001 "
                              "\"Aurora\". Riprovare quando l'altra postazione avrà terminato.")
            .arg(QLatin1String(comando), QString::fromStdString(host), QString::fromUtf8(in_corso));
    };
    const int sync_apertura = uccisione::NumeroSync([this] { Riprepara(); }, [] { Apertura(); });
    const int sync_cancellazione = uccisione::NumeroSync([this] { Riprepara(); }, [] { Cancellazione(); });
    ASSERT_GT(sync_apertura, 1);
    ASSERT_GT(sync_cancellazione, 1);

    struct Caso {
        const char* nome;
        bool apertura_prima; // the opening is the one halted
        int fermo;           // the sync it is halted at
        QString rifiuto;     // what the second command is told
        std::string esito;   // Aurora afterwards
    };
    const QString ad_apertura =
        testo_rifiuto("la cancellazione degli archivi", "l'apertura della gestione 02");
    const QString a_cancellazione =
        testo_rifiuto("l'apertura della gestione successiva", "la cancellazione della gestione 01");
    const Caso casi[] = {
        {"the opening at its first sync, then the deletion", true, 1, ad_apertura, "whole 01 02"},
        {"the opening at its last sync, then the deletion", true, sync_apertura, ad_apertura, "whole 01 02"},
        {"the deletion at its first sync, then the opening", false, 1, a_cancellazione, "gone"},
        {"the deletion at its last sync, then the opening", false, sync_cancellazione, a_cancellazione, "gone"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Riprepara();
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            vmx::detail::crashAtSync(c.fermo, true);
            ::_exit((c.apertura_prima ? Apertura() : Cancellazione()) ? 0 : 1);
        }
        int stato = 0;
        ASSERT_EQ(::waitpid(pid, &stato, WUNTRACED), pid);
        ASSERT_TRUE(WIFSTOPPED(stato)) << "the first command ended before its sync " << c.fermo;

        messaggi.azzera();
        EXPECT_FALSE(c.apertura_prima ? Cancellazione() : Apertura());
        EXPECT_EQ(messaggi.testi(), QStringList{c.rifiuto});
        ChiudiTutto();

        ::kill(pid, SIGCONT);
        ASSERT_EQ(::waitpid(pid, &stato, 0), pid);
        ASSERT_TRUE(WIFEXITED(stato));
        EXPECT_EQ(WEXITSTATUS(stato), 0) << "the first command did not end well";
        EXPECT_EQ(Aurora(), c.esito);
        EXPECT_EQ(FileConcorrenti(dati, QStringLiteral("002")), borgo);
    }
}

// Aurora's only period broken by another user ("00101mc.ISM" removed,
// "00101sd.ISM" renamed "00101sd_vecchio.ISM"), deleted by two
// workstations at once: the first halted at its first sync, the second is
// refused naming it; then the first deletes what the program made of
// Aurora, and the file renamed by hand is left.
TEST_F(OperazioniConcorrenti, UnaGestioneRottaCancellataDaDuePostazioniInsieme)
{
    Riprepara();
    const QDir d(dati);
    ASSERT_TRUE(QFile::remove(d.filePath(QStringLiteral("00101mc.ISM"))));
    ASSERT_TRUE(QFile::rename(d.filePath(QStringLiteral("00101sd.ISM")), d.filePath(QStringLiteral("00101sd_vecchio.ISM"))));
    const auto borgo = FileConcorrenti(dati, QStringLiteral("002"));
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        vmx::detail::crashAtSync(1, true);
        ::_exit(Cancellazione() ? 0 : 1);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(pid, &stato, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(stato)) << "the first deletion ended before its first sync";

    messaggi.azzera();
    EXPECT_FALSE(Cancellazione());
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("Impossibile eseguire ora la cancellazione degli archivi: sulla postazione "
                                         "\"%1\" è in corso la cancellazione della gestione 01 del condominio 001 "
                                         "\"Aurora\". Riprovare quando l'altra postazione avrà terminato.")
                              .arg(QString::fromStdString(NomeHost()))});
    ChiudiTutto();

    ::kill(pid, SIGCONT);
    ASSERT_EQ(::waitpid(pid, &stato, 0), pid);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0) << "the first deletion did not end well";
    EXPECT_EQ(Aurora(), "out of the registry, files left: 00101sd_vecchio.ISM");
    EXPECT_EQ(FileConcorrenti(dati, QStringLiteral("002")), borgo);
}

// What is no file, put at the name of an archive of the period after the
// window looked at it, is found again under the deletion's hold: nothing is
// deleted, and the user is told what to take away.
TEST_F(OperazioniConcorrenti, CioCheNonEFileAlNomeDiUnArchivioERitrovatoSottoLaPresa)
{
    Riprepara();
    const QDir d(dati);
    ASSERT_TRUE(QFile::remove(d.filePath(QStringLiteral("00101sf.ISM"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(d.filePath(QStringLiteral("00101sf.ISM"))).constData(), 0660), 0);
    const auto aurora = FileConcorrenti(dati, QStringLiteral("001"));
    codice_condominio = QStringLiteral("002");
    Apri_condo();
    bool avvisato = true;
    QString motivo;
    EXPECT_FALSE(CancellaArchivi(QStringLiteral("001"), QStringLiteral("01"), &avvisato, &motivo).isEmpty());
    EXPECT_FALSE(avvisato);
    EXPECT_EQ(motivo, QStringLiteral("Al posto di un archivio della gestione c'è qualcosa che non è un file: al posto "
                                     "del file \"00101sf.ISM\" (archivio \"scadenze fornitori\") c'è una pipe con nome "
                                     "(FIFO), messa lì da un altro utente o da un altro programma. Farlo eliminare o "
                                     "rinominare da chi l'ha messo, poi ripetere la cancellazione."));
    ChiudiTutto();
    EXPECT_EQ(FileConcorrenti(dati, QStringLiteral("001")), aurora);
    EXPECT_TRUE(CondominioRegistrato(QStringLiteral("001")));
    struct stat sb {};
    ASSERT_EQ(::lstat(QFile::encodeName(d.filePath(QStringLiteral("00101sf.ISM"))).constData(), &sb), 0);
    EXPECT_TRUE(S_ISFIFO(sb.st_mode));
}

// One after the other, each on what the other's window had read: the
// deletion whose window listed Aurora's only period, after another
// workstation opened the next one, deletes that period alone; the opening
// chosen in Aurora, after another workstation deleted Aurora, is refused
// with nothing written.
TEST_F(OperazioniConcorrenti, CiascunComandoRicontrollaCioCheLAltroHaCambiato)
{
    const auto borgo = FileConcorrenti(dati, QStringLiteral("002"));
    // Another workstation runs `comando` now, to its end.
    auto altra_postazione = [](const std::function<bool()>& comando) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(comando() ? 0 : 1);
        int stato = 0;
        EXPECT_EQ(::waitpid(pid, &stato, 0), pid);
        EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
    };

    {
        SCOPED_TRACE("the deletion's window open, the next period opened elsewhere");
        Riprepara();
        codice_condominio = QStringLiteral("002");
        Apri_condo();
        auto w = std::make_unique<cancella>();
        MostraPerClic(w.get());
        w->Combo1()->setFocus();
        QTest::keyClicks(w->Combo1(), QStringLiteral("Aurora"));
        QTest::keyClick(w->Combo1(), Qt::Key_Tab); // leaving the list lists the periods again
        ASSERT_EQ(w->Combo1()->currentText(), QStringLiteral("Aurora"));
        ASSERT_EQ(w->Combo2()->count(), 1);
        ASSERT_TRUE(w->Combo2()->hasFocus());
        ChiudiTutto();
        altra_postazione([] { return Apertura(); });
        Apri_condo();

        messaggi.azzera();
        messaggi.rispondi({6, 6});
        Clicca(w->Command1());
        EXPECT_EQ(messaggi.testi(), (QStringList{QStringLiteral("Cancellare gli archivi?"),
                                                 QStringLiteral("Riconfernare la cancellazione degli archivi?")}));
        EXPECT_FALSE(w->isVisible());
        w.reset();
        EXPECT_EQ(Aurora(), "whole 02");
        EXPECT_EQ(FileConcorrenti(dati, QStringLiteral("002")), borgo);
    }
    {
        SCOPED_TRACE("the opening chosen, the condominium deleted elsewhere");
        Riprepara();
        InAurora();
        ChiudiTutto();
        altra_postazione([] { return Cancellazione(); });
        messaggi.azzera();
        EXPECT_FALSE(Apertura());
        EXPECT_EQ(messaggi.testi(),
                  QStringList{QStringLiteral("Il condominio non è più in archivio: è stato cancellato da un'altra "
                                             "postazione. La gestione successiva non è stata aperta.")});
        EXPECT_EQ(Aurora(), "gone");
        EXPECT_EQ(FileConcorrenti(dati, QStringLiteral("002")), borgo);
    }
}

// The duplication whose window found the description free, after another
// workstation created a condominium of that description: refused with
// nothing written, one condominium of that description.
TEST_F(OperazioniConcorrenti, LaDuplicazioneRicontrollaLaDescrizioneSottoLaSuaPresa)
{
    Riprepara();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        codice_condominio = QStringLiteral("002");
        Apri_condo();
        QString codice;
        ::_exit(Crea_condominio(CondominioDiProva(QStringLiteral("Cedro")), &codice) &&
                        codice == QStringLiteral("003")
                    ? 0
                    : 1);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(pid, &stato, 0), pid);
    ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);

    InAurora();
    messaggi.azzera();
    QString codice;
    EXPECT_EQ(DuplicaCondominio(QStringLiteral("Cedro"), &codice), 4);
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("Descrizione già registrata: un altro condominio con questa descrizione è "
                                         "stato appena registrato da un'altra postazione. La duplicazione non è "
                                         "stata effettuata.")});
    EXPECT_TRUE(codice.isEmpty());
    EXPECT_FALSE(CondominioRegistrato(QStringLiteral("004")));
    EXPECT_TRUE(QDir(dati).entryList({QStringLiteral("004*")}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(Aurora(), "whole 01");
}


// What a workstation that chose Aurora's period is told at its registration
// once another workstation has restored the period's archives.
const QString kArchiviSostituiti =
    QStringLiteral("Gli archivi della gestione \"Gestione 2025\" sono stati sostituiti su un'altra postazione (ad "
                   "esempio con il ripristino di un backup) dopo che questa postazione ha scelto la gestione: la "
                   "registrazione non è stata eseguita e nessun dato è stato scritto. Le finestre aperte possono "
                   "mostrare dati che negli archivi non ci sono più, come quanto era stato registrato dopo il backup "
                   "ripristinato: chiuderle, controllare i dati e ripetere la registrazione.");

// The messages a workstation of these tests was shown, for the test's log.
std::string Detti(const MessaggiRegistrati& m)
{
    std::string t;
    for (const QString& testo : m.testi()) t += "\n  [" + testo.toStdString() + "]";
    return t.empty() ? " none" : t;
}

// A restore of Aurora's period while another workstation registers in it.
class RipristinoConcorrente : public OperazioniConcorrenti {
protected:
    TempDir copie;
    QString zip = QString::fromStdString(copie.path()) + QStringLiteral("aurora.zip");

    void SetUp() override
    {
        OperazioniConcorrenti::SetUp();
        // The backup holds Aurora with one cash movement of 7.
        Riprepara();
        InAurora();
        ASSERT_TRUE(Versamento(7));
        ChiudiTutto();
        ASSERT_EQ(ScriviZip(zip, SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), false)), 0);
        // Afterwards the folder has a second one, of 2.
        InAurora();
        ASSERT_TRUE(Versamento(2));
        ChiudiTutto();
        for (const QString& n : QDir(dati).entryList(QDir::Files | QDir::Hidden)) {
            QFile::remove(QDir(QString::fromStdString(modello.path())).filePath(n));
            ASSERT_TRUE(QFile::copy(QDir(dati).filePath(n), QDir(QString::fromStdString(modello.path())).filePath(n)));
        }
        messaggi.azzera();
    }

    static bool Versamento(double importo)
    {
        return RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(importo),
                                      Currency()) == EsitoMovimento::Fatto;
    }

    // Aurora's cash: "rows N total T" when the total is the sum of its
    // rows, or what is wrong.
    static std::string Cassa() { return CassaDiProva(QStringLiteral("001")); }

    // Aurora's counter of the cash movements against the highest key of its
    // cash journal: empty when it is not behind it, else what is wrong.
    static std::string ContatoreCassa()
    {
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr"), QStringLiteral("001"), QStringLiteral("01")), h) != 0)
            return "no counters";
        DatiProgressivo p{};
        const int16_t letto = Leggi(h, 0, 1, QStringLiteral("mca"), p);
        ChiudiArchivio(h);
        if (letto != 0) return "no counter of the cash movements";
        if (ApriArchivio(NomeArchivio(QStringLiteral("mca"), QStringLiteral("001"), QStringLiteral("01")), h) != 0)
            return "no cash journal";
        int massimo = 0;
        DatiMovimentoCassa m{};
        QString chiave;
        while (LeggiSuccessivo(h, 0, m, &chiave) == 0) massimo = std::max(massimo, chiave.toInt());
        ChiudiArchivio(h);
        if (p.valore >= massimo) return {};
        return "counter " + std::to_string(p.valore) + " behind the key " + std::to_string(massimo);
    }

    // The restore of the backup (or of the zip `da`) in a forked
    // workstation, halted at its sync `fermo` (0: never): its pid.
    pid_t Ripristino(int fermo, const QString& da = QString())
    {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (fermo > 0)
                vmx::detail::crashAtSync(fermo, true);
            QString errore;
            ::_exit(Ripristina(da.isEmpty() ? zip : da, dati, false, {}, &errore) == 0 ? 0 : 1);
        }
        return pid;
    }

    // A copy of the backup at `copia`, its entries named as `nome` names
    // them (an empty name leaves the entry out).
    void CopiaDelBackup(const QString& copia, const std::function<QString(const QString&)>& nome)
    {
        QFile::remove(copia);
        ASSERT_TRUE(QFile::copy(zip, copia));
        int errore = 0;
        zip_t* z = zip_open(QFile::encodeName(copia).constData(), 0, &errore);
        ASSERT_NE(z, nullptr) << errore;
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
            const auto voce = static_cast<zip_uint64_t>(i);
            const QString vecchio = QString::fromUtf8(zip_get_name(z, voce, 0));
            const QString nuovo = nome(vecchio);
            if (nuovo.isEmpty())
                ASSERT_EQ(zip_delete(z, voce), 0);
            else if (nuovo != vecchio)
                ASSERT_EQ(zip_file_rename(z, voce, nuovo.toUtf8().constData(), ZIP_FL_ENC_UTF_8), 0) << vecchio.toStdString();
        }
        ASSERT_EQ(zip_close(z), 0);
    }
    static int Fine(pid_t pid)
    {
        int stato = 0;
        if (::waitpid(pid, &stato, 0) != pid) return -1;
        return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    }
    static bool Fermo(pid_t pid)
    {
        int stato = 0;
        return ::waitpid(pid, &stato, WUNTRACED) == pid && WIFSTOPPED(stato);
    }
};

// The workstation that registered before the restore, its counters kept
// open across it, registers again after it: it is told once, in words,
// that the period's archives were replaced, and nothing is written (no
// disk error either); its next command's registration is made in the
// restored books, which add up. So whatever the letter case of the names
// of the period's archives: a restore puts the backup's entries in place
// under their own names where the folder does not hold the period, and
// under the folder's names where it does. A backup holding part of the
// period (without its "ges", or its cash journal and counters alone) is
// refused, the folder left byte for byte as it was: the registration is
// made in the books as they were.
TEST_F(RipristinoConcorrente, AfterARestoreTheOtherWorkstationIsToldOnceThenRegistersAgain)
{
    // The entries of the period's archives renamed by `come`.
    const auto del_periodo = [](QString (*come)(const QString&)) {
        return [come](const QString& voce) {
            return voce.startsWith(QLatin1String("00101")) && !voce.contains(QLatin1String("BK."))
                       ? voce.left(5) + come(voce.mid(5))
                       : voce;
        };
    };
    struct Caso {
        const char* nome;
        std::function<QString(const QString&)> voce; // the entry's name in the zip restored
        bool ripristinato;
    };
    const Caso casi[] = {
        {"as the backup names them", [](const QString& v) { return v; }, true},
        {"named 00101Mca.ISM",
         del_periodo([](const QString& a) { return a.left(1).toUpper() + a.mid(1); }), true},
        {"named 00101MCA.ISM", del_periodo([](const QString& a) { return a.toUpper(); }), true},
        {"named 00101mca.ism", del_periodo([](const QString& a) { return a.toLower(); }), true},
        {"without ges",
         [](const QString& v) { return v.startsWith(QLatin1String("00101ges.")) ? QString() : v; }, false},
        {"only mca and pr",
         [](const QString& v) {
             return v.startsWith(QLatin1String("00101mca.")) || v.startsWith(QLatin1String("00101pr.")) ? v
                                                                                                       : QString();
         },
         false},
    };
    const QString copia = QString::fromStdString(copie.path()) + QStringLiteral("copia.zip");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(CopiaDelBackup(copia, c.voce));
        Riprepara();
        if (c.ripristinato) {
            // The period as a restore of that backup leaves it in a folder
            // without the period: its archives named as the entries are.
            for (const QString& n : QDir(dati).entryList({QStringLiteral("00101*")}, QDir::Files | QDir::Hidden))
                ASSERT_TRUE(QFile::remove(QDir(dati).filePath(n)));
            ASSERT_EQ(Fine(Ripristino(0, copia)), 0);
            ASSERT_EQ(QDir(dati).entryList({QStringLiteral("00101ges.ism")}, QDir::Files),
                      QStringList{c.voce(QStringLiteral("00101ges.ISM"))});
        }
        InAurora();
        ASSERT_TRUE(Versamento(1));
        const auto prima = FileConcorrenti(dati, QString());
        EXPECT_EQ(Fine(Ripristino(0, copia)), c.ripristinato ? 0 : 1);
        messaggi.azzera();
        if (c.ripristinato) {
            EXPECT_EQ(Cassa(), "rows 1 total 7.000000");
            EXPECT_FALSE(Versamento(1));
            EXPECT_EQ(messaggi.testi(), QStringList{kArchiviSostituiti});
            EXPECT_EQ(Cassa(), "rows 1 total 7.000000");
            FineComando();
            messaggi.azzera();
            EXPECT_TRUE(Versamento(1));
            EXPECT_TRUE(messaggi.messaggi().empty()) << Detti(messaggi);
            EXPECT_EQ(Cassa(), "rows 2 total 8.000000");
        } else {
            EXPECT_TRUE(FileConcorrenti(dati, QString()) == prima);
            EXPECT_TRUE(Versamento(1));
            EXPECT_TRUE(messaggi.messaggi().empty()) << Detti(messaggi);
            EXPECT_EQ(Cassa(), "rows 4 total 11.000000");
        }
        EXPECT_EQ(ContatoreCassa(), "");
        FineComando();
        ChiudiTutto();
    }
}

// A registration halted at each of its syncs (holding what it writes) while
// a restore begins, then let go: the restore waits for it and replaces the
// books whole with the backup's, which add up.
TEST_F(RipristinoConcorrente, ARegistrationHaltedAtItsSyncsDuringARestoreEndsBeforeIt)
{
    for (int sync = 1;; ++sync) {
        SCOPED_TRACE(sync);
        Riprepara();
        std::fflush(nullptr);
        const pid_t r = ::fork();
        if (r == 0) {
            vmx::detail::crashAtSync(sync, true);
            InAurora();
            ::_exit(Versamento(1) ? 0 : 1);
        }
        if (!Fermo(r)) {
            EXPECT_GT(sync, 2);
            break;
        }
        const pid_t k = Ripristino(0);
        ::kill(r, SIGCONT);
        EXPECT_EQ(Fine(r), 0);
        EXPECT_EQ(Fine(k), 0);
        EXPECT_EQ(Cassa(), "rows 1 total 7.000000");
    }
}

// A restore halted while it holds Aurora's period: a registration of
// another workstation waits, then is refused, told that a restore is
// running and where; nothing of it is written. The restore then ends.
TEST_F(RipristinoConcorrente, ARegistrationDuringARestoreIsToldWhyItCannotBeMade)
{
    const QString atteso = QStringLiteral("Impossibile registrare ora: sulla postazione \"%1\" è in corso il "
                                          "ripristino di un backup. L'operazione non è stata eseguita: riprovare "
                                          "quando avrà terminato.")
                               .arg(QString::fromStdString(NomeHost()));
    bool provato = false;
    for (int sync = 1; !provato; ++sync) {
        SCOPED_TRACE(sync);
        Riprepara();
        const pid_t k = Ripristino(sync);
        ASSERT_TRUE(Fermo(k)) << "the restore never held the period";
        // Whether the restore holds the period at this sync.
        {
            vmx::TenutaGestioni t;
            provato = t.Prendi({NomeArchivio(QStringLiteral("mca"), QStringLiteral("001"), QStringLiteral("01"))
                                    .toStdString()},
                               "prova", 0) == vmx::kBusy;
        }
        if (provato) {
            std::fflush(nullptr);
            const pid_t r = ::fork();
            if (r == 0) {
                InAurora();
                const bool fatta = Versamento(1);
                const auto m = messaggi.messaggi();
                ::_exit(!fatta && !m.empty() && m.front().testo == atteso ? 0 : 1);
            }
            EXPECT_EQ(Fine(r), 0);
        }
        ::kill(k, SIGCONT);
        EXPECT_EQ(Fine(k), 0);
        EXPECT_EQ(Cassa(), "rows 1 total 7.000000");
    }
}

// A workstation that chose Aurora (its counters open) registers a cash
// movement while a restore, or the deletion of the period, of another
// workstation is halted at each of its syncs; once the registration is seen
// waiting (or has ended) the command goes on. The registration is made
// before the command, or waits for it: then it writes nothing into the
// archives the restore put in place and is told so once, in words, or is
// told that the period was deleted; never a disk error. The books are the
// backup's and add up, and the counter is not behind the rows.
TEST_F(RipristinoConcorrente, ARegistrationWithItsCountersOpenWaitsForACommandMovingThePeriod)
{
    // Aurora's only period: the condominium goes with it.
    const QString cancellato = QStringLiteral("Il condominio in uso (condominio 001) non è più in archivio: è stato "
                                              "cancellato da un'altra postazione, con la sua gestione 01.");
    for (bool ripristino : {true, false}) {
        SCOPED_TRACE(ripristino ? "restore" : "deletion of the period");
        int attese = 0, rifiutate = 0;
        for (int sync = 1;; ++sync) {
            SCOPED_TRACE(sync);
            Riprepara();
            PostazioneFiglia registra(3);
            registra.Avvia([&](PostazioneFiglia& io) {
                InAurora();
                io.Dice();
                io.Aspetta();
                const bool fatta = Versamento(1);
                const QStringList m = messaggi.testi();
                if (fatta) return m.empty() ? 0 : 2;
                if (ripristino) return m == QStringList{kArchiviSostituiti} ? 1 : 2;
                return m.size() == 1 && m.front().startsWith(cancellato) ? 1 : 2;
            });
            ASSERT_TRUE(registra.Ascolta());
            std::fflush(nullptr);
            const pid_t k = ::fork();
            if (k == 0) {
                vmx::detail::crashAtSync(sync, true);
                QString errore;
                ::_exit((ripristino ? Ripristina(zip, dati, false, {}, &errore) == 0 : Cancellazione()) ? 0 : 1);
            }
            const bool fermo = Fermo(k);
            registra.Via();
            if (fermo) {
                attese += registra.AttendeOFinisce();
                ::kill(k, SIGCONT);
                EXPECT_EQ(Fine(k), 0);
            }
            const int registrazione = registra.Fine();
            EXPECT_TRUE(registrazione == 0 || registrazione == 1) << registrazione;
            rifiutate += registrazione == 1;
            if (ripristino) {
                EXPECT_EQ(Cassa(), "rows 1 total 7.000000");
                EXPECT_EQ(ContatoreCassa(), "");
            } else {
                EXPECT_TRUE(QDir(dati).entryList({QStringLiteral("00101*")}, QDir::Files | QDir::Hidden).isEmpty());
            }
            if (!fermo) break;
        }
        EXPECT_GT(attese, 0);
        EXPECT_GT(rifiutate, 0);
    }
}

// A restore killed at each of its syncs; then another workstation registers
// a cash movement in Aurora's period before any start of the program: while
// the restore's list is there the registration is refused, told to start the
// program again; otherwise it is made. After the start-up's recovery the
// books add up, are the backup's or the folder's whole, and keep every
// registration that was acknowledged.
TEST_F(RipristinoConcorrente, ARegistrationAfterARestoreKilledMidwayIsRefusedUntilItIsCompleted)
{
    const QString atteso = QStringLiteral("Impossibile registrare ora: un'operazione su questa gestione (un ripristino "
                                          "o un'eliminazione) è stata interrotta mentre spostava i suoi archivi e "
                                          "deve essere completata prima di ogni registrazione: riavviare il "
                                          "programma. L'operazione non è stata eseguita.");
    int rifiutate = 0;
    for (int sync = 1;; ++sync) {
        SCOPED_TRACE(sync);
        Riprepara();
        std::fflush(nullptr);
        const pid_t k = ::fork();
        if (k == 0) {
            vmx::detail::crashAtSync(sync);
            QString errore;
            ::_exit(Ripristina(zip, dati, false, {}, &errore) == 0 ? 0 : 1);
        }
        int stato = 0;
        ASSERT_EQ(::waitpid(k, &stato, 0), k);
        const bool uccisa = WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL;
        std::fflush(nullptr);
        const pid_t r = ::fork();
        if (r == 0) {
            InAurora();
            const bool fatta = Versamento(1);
            const auto m = messaggi.messaggi();
            if (fatta) ::_exit(m.empty() ? 0 : 2);
            ::_exit(!m.empty() && m.front().testo == atteso ? 1 : 2);
        }
        const int registrazione = Fine(r);
        ASSERT_NE(registrazione, 2);
        vmx::VmxRecuperaOperazioni(dati.toStdString());
        const std::string cassa = Cassa();
        if (registrazione == 0)
            EXPECT_TRUE(cassa == "rows 3 total 10.000000" || cassa == "rows 2 total 8.000000") << cassa;
        else
            EXPECT_EQ(cassa, "rows 1 total 7.000000");
        rifiutate += registrazione == 1;
        if (!uccisa) {
            EXPECT_EQ(cassa, "rows 2 total 8.000000");
            break;
        }
    }
    EXPECT_GT(rifiutate, 0);
}

// Aurora's period deleted on another workstation while this one works in
// it (and the condominium with it): the next cash movement is refused,
// told so, never as a disk error (an archive
// opened anew is missing; one kept open was deleted elsewhere), and no
// archive of it is made again.
TEST_F(RipristinoConcorrente, ARegistrationInAPeriodDeletedElsewhereIsToldSo)
{
    Riprepara();
    InAurora();
    ASSERT_TRUE(Versamento(1));
    std::fflush(nullptr);
    const pid_t c = ::fork();
    if (c == 0) ::_exit(Cancellazione() ? 0 : 1);
    ASSERT_EQ(Fine(c), 0);
    messaggi.azzera();
    EXPECT_FALSE(Versamento(1));
    const auto m = messaggi.messaggi();
    ASSERT_FALSE(m.empty());
    EXPECT_TRUE(m.front().testo.startsWith(QStringLiteral("Il condominio in uso (condominio 001) non è più in "
                                                          "archivio: è stato cancellato da un'altra postazione")))
        << m.front().testo.toStdString();
    ChiudiTutto();
    EXPECT_TRUE(QDir(dati).entryList({QStringLiteral("00101*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// The registrations refused while another workstation's command holds the
// period: a cash movement and an expense (owed to no supplier, split by
// table; the refusal comes before what it names is looked up).
const std::pair<const char*, std::function<bool()>> kRegistrazioniRifiutate[] = {
    {"cash movement",
     [] {
         return RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(1),
                                       Currency()) == EsitoMovimento::Fatto;
     }},
    {"expense", [] { return Registra(SpesaTabellareDiProva(QStringLiteral("Scale"))).fatto; }},
};

// A cash movement and an expense refused while a restore of another
// workstation holds the period: each is told once, in words, which command
// is running and where; no bare report of the store's status follows, nor
// the registration's own "not done".
TEST_F(RipristinoConcorrente, ARegistrationRefusedDuringARestoreIsToldOnceInWords)
{
    const QString atteso = QStringLiteral("Impossibile registrare ora: sulla postazione \"%1\" è in corso il "
                                          "ripristino di un backup. L'operazione non è stata eseguita: riprovare "
                                          "quando avrà terminato.")
                               .arg(QString::fromStdString(NomeHost()));
    // The restore halted at its first sync where it holds Aurora's period.
    pid_t k = -1;
    for (int sync = 1; k < 0; ++sync) {
        SCOPED_TRACE(sync);
        Riprepara();
        const pid_t r = Ripristino(sync);
        ASSERT_TRUE(Fermo(r)) << "the restore never held the period";
        vmx::TenutaGestioni t;
        if (t.Prendi({NomeArchivio(QStringLiteral("mca"), QStringLiteral("001"), QStringLiteral("01")).toStdString()},
                     "prova", 0) == vmx::kBusy) {
            k = r;
        } else {
            ::kill(r, SIGCONT);
            ASSERT_EQ(Fine(r), 0);
        }
    }
    for (const auto& [nome, registra] : kRegistrazioniRifiutate) {
        SCOPED_TRACE(nome);
        PostazioneFiglia altra(3);
        altra.Avvia([&, registra = registra](PostazioneFiglia&) {
            InAurora();
            messaggi.azzera();
            if (registra()) return 2;
            if (messaggi.testi() == QStringList{atteso}) return 0;
            std::fprintf(stderr, "told:%s\n", Detti(messaggi).c_str());
            return 1;
        });
        EXPECT_EQ(altra.Fine(), 0);
    }
    ::kill(k, SIGCONT);
    EXPECT_EQ(Fine(k), 0);
    EXPECT_EQ(Cassa(), "rows 1 total 7.000000");
}

// A workstation working in Aurora's period 02 when another deleted it and
// is opening it anew: while the opening is building the period (halted at
// its first sync), a cash movement and an expense are each refused with
// one message naming the opening and its workstation; the opening then
// ends and the condominium is whole.
TEST_F(OperazioniConcorrenti, ARegistrationInAPeriodBeingOpenedIsToldOnceInWords)
{
    const QString atteso = QStringLiteral("Impossibile registrare ora: sulla postazione \"%1\" è in corso "
                                          "l'apertura della gestione 02 del condominio 001 \"Aurora\". L'operazione "
                                          "non è stata eseguita: riprovare quando avrà terminato.")
                               .arg(QString::fromStdString(NomeHost()));
    Riprepara();
    ASSERT_TRUE(Apertura());
    ChiudiTutto();
    PostazioneFiglia in02(3);
    in02.Avvia([&](PostazioneFiglia& io) {
        InAurora();
        ChiudiArchivio(arch_pr);
        codice_gestione = QStringLiteral("02");
        inizio_gestione = QStringLiteral("20260101");
        fine_gestione = QStringLiteral("20261231");
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return 4;
        io.Dice();
        io.Aspetta();
        for (const auto& [nome, registra] : kRegistrazioniRifiutate) {
            messaggi.azzera();
            if (registra()) return 2;
            if (messaggi.testi() != QStringList{atteso}) {
                std::fprintf(stderr, "%s told:%s\n", nome, Detti(messaggi).c_str());
                return 1;
            }
        }
        return 0;
    });
    ASSERT_TRUE(in02.Ascolta());
    codice_condominio = QStringLiteral("002");
    Apri_condo();
    ASSERT_TRUE(CancellaArchivi(QStringLiteral("001"), QStringLiteral("02")).isEmpty());
    ChiudiTutto();
    PostazioneFiglia apre(1);
    apre.Avvia([](PostazioneFiglia&) { return Apertura() ? 0 : 1; }, 1);
    ASSERT_TRUE(apre.Fermo());
    in02.Via();
    EXPECT_EQ(in02.Fine(), 0);
    ::kill(apre.pid, SIGCONT);
    EXPECT_EQ(apre.Fine(), 0);
    EXPECT_EQ(Aurora(), "whole 01 02");
}

// A process started after another workstation deleted Aurora's period,
// with nothing of it open: its cash movement, and an expense paid from the
// cash, are told once that the condominium was deleted with it (no "ERRORE
// DOS", no bare report), and no archive of the period is made again.
TEST_F(RipristinoConcorrente, ARegistrationInADeletedPeriodByAFreshProcessIsToldItWasDeleted)
{
    Riprepara();
    std::fflush(nullptr);
    const pid_t c = ::fork();
    if (c == 0) ::_exit(Cancellazione() ? 0 : 1);
    ASSERT_EQ(Fine(c), 0);
    struct Caso {
        const char* nome;
        std::function<bool()> registra;
    };
    const Caso casi[] = {
        {"cash movement", [] { return Versamento(1); }},
        {"expense paid from the cash",
         [] {
             Registrazione r = SpesaTabellareDiProva(QStringLiteral("Scale"));
             PagataDaCassaDiProva(r, QStringLiteral("Scale"));
             return Registra(r).fatto;
         }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        PostazioneFiglia nuova(3);
        nuova.Avvia([&](PostazioneFiglia&) {
            InAurora();
            const QString atteso =
                QStringLiteral("Il condominio in uso (condominio 001) non è più in archivio: è stato cancellato da "
                               "un'altra postazione, con la sua gestione 01. L'operazione non è stata eseguita: "
                               "scegliere un altro condominio con \"Scelta condominio\" (menu Archivi).");
            messaggi.azzera();
            if (caso.registra()) return 2;
            if (messaggi.testi() == QStringList{atteso}) return 0;
            std::fprintf(stderr, "told:%s\n", Detti(messaggi).c_str());
            return 1;
        });
        EXPECT_EQ(nuova.Fine(), 0);
    }
    EXPECT_TRUE(QDir(dati).entryList({QStringLiteral("00101*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// Rows this workstation relies on removed by another workstation's restore
// of an older backup: the cancellation of a cash movement by its key, and a
// receipt into an account made after the backup, each say in words that
// the row no longer exists (no bare "Errore: 1"); nothing is written.
TEST_F(RipristinoConcorrente, ARowARestoreRemovedIsToldInWords)
{
    Riprepara();
    InAurora();
    // The backup: a due of 50 of the owner 00001, and the cash of 7 + 2.
    const DatiScadenza rata = ScadenzaDiProva("00001", "00001", "20250301", "Rata 1", TipoScadenza_RataPreventivo,
                                              TipoPagante_Proprietario, 50);
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sd")), h), 0);
        ASSERT_EQ(Scrivi(h, QStringLiteral("00009001"), rata, 1), 0);
        ChiudiArchivio(h);
        DatiNominativo proprietario;
        proprietario.nominativo = "Rossi Mario";
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pp")), h), 0);
        ASSERT_EQ(Scrivi(h, QStringLiteral("00001"), proprietario, 1), 0);
        ChiudiArchivio(h);
    }
    ChiudiTutto();
    const QString vecchio = QString::fromStdString(copie.path()) + QStringLiteral("vecchio.zip");
    ASSERT_EQ(ScriviZip(vecchio, SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), false)), 0);
    // Afterwards: an account and a cash movement.
    InAurora();
    DatiContoCorrente nuovo;
    nuovo.descrizione = "Banca nuova";
    QString conto;
    ASSERT_EQ(RegistraConto(nuovo, &conto), EsitoConto::Fatto);
    QString movimento;
    ASSERT_EQ(RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(5),
                                     Currency(), &movimento),
              EsitoMovimento::Fatto);
    ChiudiTutto();
    std::fflush(nullptr);
    const pid_t k = ::fork();
    if (k == 0) {
        QString errore;
        ::_exit(Ripristina(vecchio, dati, false, {}, &errore) == 0 ? 0 : 1);
    }
    ASSERT_EQ(Fine(k), 0);

    InAurora();
    messaggi.azzera();
    EXPECT_FALSE(AnnullaMovimentoCassa(movimento));
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("Il dato \"%1\" dell'archivio \"mov. cassa\" non esiste più: è stato "
                                         "cancellato o cambiato da un'altra postazione, oppure gli archivi della "
                                         "gestione sono stati sostituiti (ad esempio con il ripristino di un backup).")
                              .arg(movimento)});
    messaggi.azzera();
    EXPECT_EQ(RegistraIncasso(QStringLiteral("00009001"), QStringLiteral("20250610"), conto, Currency(),
                              QStringLiteral("Incasso rata"), TipoMovimento_Incasso),
              EsitoIncasso::ErroreArchivio);
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("Il conto corrente scelto non risulta più registrato: nel frattempo è stato "
                                         "cancellato da un'altra postazione, oppure gli archivi della gestione sono "
                                         "stati sostituiti (ad esempio con il ripristino di un backup). Nulla è stato "
                                         "registrato.")});
    EXPECT_EQ(Cassa(), "rows 2 total 9.000000");
    ChiudiTutto();
}

// A duplication halted at each of its last syncs, a folder then put in the
// place of the file of the holds of the periods: stopped before its point
// of no return it is refused, nothing of it left; stopped after it, it says
// that it is done but not carried out to its end and what to do. Once the
// folder is removed, the start of the program completes it: the copy is
// in the registry with all its archives, and Aurora is whole.
TEST_F(OperazioniConcorrenti, ADuplicationStoppedAfterItsPointOfNoReturnSaysSoAndIsCompletedAtTheStart)
{
    const auto duplica = [] {
        InAurora();
        QString codice;
        return DuplicaCondominio(QStringLiteral("Cedro"), &codice);
    };
    const int syncs = uccisione::NumeroSync([this] { Riprepara(); }, [&] { duplica(); });
    ASSERT_GT(syncs, 2);
    const QString blocchi = QDir(dati).filePath(QString::fromLatin1(vmx::kFileGestioni));
    int dopo = 0;
    for (int sync = syncs; sync >= 1; --sync) {
        SCOPED_TRACE(sync);
        Riprepara();
        PostazioneFiglia d(9);
        d.Avvia(
            [&](PostazioneFiglia&) {
                messaggi.azzera();
                const int esito = duplica();
                const QStringList t = messaggi.testi();
                if (esito == 0) return 0;
                if (t.size() != 1) {
                    std::fprintf(stderr, "duplication %d, told:%s\n", esito, Detti(messaggi).c_str());
                    return 5;
                }
                return t.front().startsWith(QStringLiteral("La duplicazione del condominio è stata confermata, ma "
                                                           "non è stato possibile portarla a termine: al posto del "
                                                           "file \"zeplano-gestioni.lck\""))
                           ? 2
                           : 1;
            },
            sync);
        ASSERT_TRUE(d.Fermo());
        ASSERT_TRUE(QFile::remove(blocchi) || !QFileInfo::exists(blocchi));
        ASSERT_TRUE(QDir().mkdir(blocchi));
        ::kill(d.pid, SIGCONT);
        const int esito = d.Fine();
        EXPECT_TRUE(esito == 0 || esito == 1 || esito == 2) << esito;
        ASSERT_TRUE(QDir(blocchi).removeRecursively());
        vmx::VmxRecuperaOperazioni(dati.toStdString());
        EXPECT_EQ(Aurora(), "whole 01");
        if (esito == 1) {
            EXPECT_FALSE(CondominioRegistrato(QStringLiteral("003")));
            EXPECT_TRUE(QDir(dati).entryList({QStringLiteral("003*")}, QDir::Files | QDir::Hidden).isEmpty());
            break;
        }
        EXPECT_TRUE(CondominioRegistrato(QStringLiteral("003")));
        for (const char* b : ArchiviGestioneDaCancellare())
            EXPECT_TRUE(ArchivioSiApre(NomeArchivio(QLatin1String(b), QStringLiteral("003"), QStringLiteral("01"))))
                << b;
        dopo += esito == 2;
        ChiudiTutto();
    }
    EXPECT_GT(dopo, 0);
}

// A restore and a deletion of Aurora's period while another workstation is
// registering in it (its group holds the cash journal for longer than they
// wait): each is refused, says that another workstation is working on the
// period, and changes nothing.
TEST_F(RipristinoConcorrente, ARestoreOrADeletionKeptOutByARegistrationSaysAnotherWorkstationIsWorking)
{
    const auto atteso = [](const char* comando) {
        return QStringLiteral("Impossibile eseguire ora %1: un'altra postazione sta lavorando sulla gestione (vi "
                              "registra, o vi esegue un comando) e ne ha tenuto in uso gli archivi più a lungo di "
                              "quanto il programma attende. Nessun dato è stato modificato: riprovare quando l'altra "
                              "postazione avrà terminato.")
            .arg(QLatin1String(comando));
    };
    Riprepara();
    PostazioneFiglia registra(3);
    registra.Avvia([](PostazioneFiglia& io) {
        InAurora();
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("mca")), h) != 0) return 4;
        GruppoScritture gruppo;
        if (gruppo.Prendi({{h, kArchivioMovimentiCassa}}, 1) != 0) return 5;
        io.Dice();
        io.Aspetta();
        gruppo.Annulla();
        return 0;
    });
    ASSERT_TRUE(registra.Ascolta());
    QString errore;
    EXPECT_NE(Ripristina(zip, dati, false, {}, &errore), 0);
    EXPECT_EQ(errore, atteso("il ripristino"));
    codice_condominio = QStringLiteral("002");
    Apri_condo();
    bool avvisato = false;
    QString motivo;
    EXPECT_FALSE(CancellaArchivi(QStringLiteral("001"), QStringLiteral("01"), &avvisato, &motivo).isEmpty());
    EXPECT_EQ(motivo, atteso("la cancellazione"));
    ChiudiTutto();
    registra.Via();
    EXPECT_EQ(registra.Fine(), 0);
    EXPECT_EQ(Cassa(), "rows 2 total 9.000000");
    EXPECT_EQ(Aurora(), "whole 01");
}

// The data folder open to every user (mode 0777), as an office with one
// user per workstation shares it; the administrator's commands run with
// the usual umask (022).
class CartellaDiTutti : public RipristinoConcorrente {
protected:
    CartellaDiTutti()
    {
        ::chmod(dir.path().c_str(), 0777);
        ::chmod(copie.path().c_str(), 0777);
    }

    // A workstation logged in as another user (nobody).
    static bool AltroUtente()
    {
        return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
    }

    // The workstation working in the period `gestione` of the condominium
    // `condominio`, from `inizio` to `fine`.
    static void InGestione(const QString& condominio, const QString& gestione, const QString& inizio,
                           const QString& fine)
    {
        codice_condominio = condominio;
        codice_gestione = gestione;
        inizio_gestione = inizio;
        fine_gestione = fine;
        gestione_euro = 1;
        Apri_condo();
        ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
        Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
        GestioneScelta(false);
    }

    // `comando` run by the administrator (root, umask 022) in a workstation
    // of its own: whether it was done.
    static bool DallAmministratore(const std::function<bool()>& comando)
    {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::umask(022);
            ::_exit(comando() ? 0 : 1);
        }
        return Fine(pid) == 0;
    }
};

// After a restore, the opening of the next period, the creation or the
// duplication of a condominium made by the administrator, another user
// registers a cash movement in the period it made (or restored): it is
// made, with no message.
TEST_F(CartellaDiTutti, AnotherUserRegistersInWhatTheAdministratorsCommandMade)
{
    struct Caso {
        const char* nome;
        std::function<bool()> comando;
        const char* condominio;
        const char* gestione;
        const char* data; // of the movement, inside the period
    };
    const QString zip_ = zip, dati_ = dati;
    const Caso casi[] = {
        {"restore",
         [&] {
             QString errore;
             return Ripristina(zip_, dati_, false, {}, &errore) == 0;
         },
         "001", "01", "20250615"},
        {"opening of the next period", [] { return Apertura(); }, "001", "02", "20260615"},
        {"creation",
         [] {
             codice_condominio = QStringLiteral("002");
             Apri_condo();
             QString codice;
             return Crea_condominio(CondominioDiProva(QStringLiteral("Cedro")), &codice) && codice == QStringLiteral("003");
         },
         "003", "01", "20250615"},
        {"duplication",
         [] {
             InAurora();
             QString codice;
             return DuplicaCondominio(QStringLiteral("Dado"), &codice) == 0 && codice == QStringLiteral("003");
         },
         "003", "01", "20250615"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Riprepara();
        ASSERT_TRUE(DallAmministratore(c.comando));
        std::fflush(nullptr);
        const pid_t altro = ::fork();
        if (altro == 0) {
            if (!AltroUtente()) ::_exit(7);
            const bool seconda = std::string(c.gestione) == "02";
            InGestione(QLatin1String(c.condominio), QLatin1String(c.gestione),
                       seconda ? QStringLiteral("20260101") : QStringLiteral("20250101"),
                       seconda ? QStringLiteral("20261231") : QStringLiteral("20251231"));
            const bool fatta = RegistraMovimentoCassa(QLatin1String(c.data), QStringLiteral("Versamento"), Currency(1),
                                                      Currency()) == EsitoMovimento::Fatto;
            for (const auto& m : messaggi.messaggi()) std::fprintf(stderr, "%s\n", m.testo.toStdString().c_str());
            ::_exit(fatta && messaggi.messaggi().empty() ? 0 : 1);
        }
        EXPECT_EQ(Fine(altro), 0) << "7: not another user, 1: not registered (its messages above)";
        ChiudiTutto();
    }
}

// A backup written with the usual umask can be restored by every user its
// folder lets in: it takes what the folder gives.
TEST_F(CartellaDiTutti, TheBackupTakesWhatItsFolderGivesItsUsers)
{
    const std::pair<mode_t, mode_t> casi[] = {{0777, 0666}, {0770, 0660}, {0755, 0644}};
    for (const auto& [cartella, atteso] : casi) {
        SCOPED_TRACE(cartella);
        const QString d = QString::fromStdString(copie.path()) + QString::number(cartella, 8);
        ASSERT_TRUE(QDir().mkdir(d));
        ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), cartella), 0);
        const mode_t prima = ::umask(022);
        const int scritto =
            ScriviZip(d + QStringLiteral("/copia.zip"), SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), false));
        ::umask(prima);
        ASSERT_EQ(scritto, 0);
        struct stat sb {};
        ASSERT_EQ(::stat(QFile::encodeName(d + QStringLiteral("/copia.zip")).constData(), &sb), 0);
        EXPECT_EQ(sb.st_mode & 07777, atteso);
    }
}

// The holds' file of the folder made another user's, of mode 0000: a
// registration of this user is refused, told which file (not the folder,
// which this user may write) and what to do.
TEST_F(CartellaDiTutti, ALockFileThisUserCannotOpenIsNamed)
{
    Riprepara();
    InAurora();
    ASSERT_TRUE(Versamento(1)); // the holds' file is there
    ChiudiTutto();
    const std::string file = dati.toStdString() + vmx::kFileGestioni;
    ASSERT_EQ(::chown(file.c_str(), 12345, 12345), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    const QString atteso = QStringLiteral("Non è possibile scrivere il file \"zeplano-gestioni.lck\" della cartella dei "
                                          "dati \"%1\": i permessi del file non consentono a questo utente di "
                                          "scriverlo (è stato creato da un altro utente, solo per sé). L'operazione "
                                          "non è stata eseguita. Far concedere a tutti gli utenti della cartella il "
                                          "permesso di lettura e scrittura sul file e ripetere l'operazione.")
                               .arg(QDir::toNativeSeparators(dati.chopped(1)));
    std::fflush(nullptr);
    const pid_t altro = ::fork();
    if (altro == 0) {
        if (!AltroUtente()) ::_exit(7);
        InAurora();
        const bool fatta = Versamento(1);
        const auto m = messaggi.messaggi();
        if (m.empty() || m.front().testo != atteso)
            std::fprintf(stderr, "%s\n", messaggi.testi().join(QStringLiteral(" | ")).toStdString().c_str());
        ::_exit(!fatta && !m.empty() && m.front().testo == atteso ? 0 : 1);
    }
    EXPECT_EQ(Fine(altro), 0) << "7: not another user, 1: not told the file (its messages above)";
    ::chown(file.c_str(), 0, 0);
    EXPECT_EQ(Cassa(), "rows 3 total 10.000000");
}

// A restore halted at each of its syncs, then the folder's two lock files
// deleted (or renamed), and the deletion of Aurora's period by another
// workstation; and the other way round. The second command is refused, told which command
// of the other workstation is running; the first ends; Aurora afterwards
// is what the first made of it, its registry record and its files agreeing.
TEST_F(CartellaDiTutti, ARestoreAndADeletionWithTheLockFilesDeletedOrRenamedNeverRunTogether)
{
    const QString host = QString::fromStdString(NomeHost());
    const QString zip_ = zip, dati_ = dati;
    auto ripristino = [zip_, dati_](QString* errore) { return Ripristina(zip_, dati_, false, {}, errore) == 0; };
    // (lock files renamed rather than deleted, the restore halted first)
    const std::pair<bool, bool> casi[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (const auto& [rinominati, ripristino_primo] : casi) {
        SCOPED_TRACE(rinominati ? "lock files renamed" : "lock files deleted");
        SCOPED_TRACE(ripristino_primo ? "the restore halted, the deletion refused"
                                      : "the deletion halted, the restore refused");
        int provati = 0;
        for (int sync = 1;; ++sync) {
            SCOPED_TRACE(sync);
            Riprepara();
            std::fflush(nullptr);
            const pid_t primo = ::fork();
            if (primo == 0) {
                vmx::detail::crashAtSync(sync, true);
                ::_exit((ripristino_primo ? ripristino(nullptr) : Cancellazione()) ? 0 : 1);
            }
            if (!Fermo(primo)) break; // it ended before this sync
            // Halted once its work is done (its folder removed), it is no
            // longer in the way.
            if (QDir(dati).entryList({QStringLiteral(".zpop-*")}, QDir::Dirs | QDir::Hidden).isEmpty()) {
                ::kill(primo, SIGCONT);
                EXPECT_EQ(Fine(primo), 0);
                continue;
            }
            ++provati;
            for (const char* f : {vmx::kFileGestioni, vmx::kFileAmbitiOperazioni}) {
                const std::string file = dati.toStdString() + f;
                if (rinominati)
                    ::rename(file.c_str(), (file + ".vecchio").c_str());
                else
                    ::unlink(file.c_str());
            }
            messaggi.azzera();
            if (ripristino_primo) {
                EXPECT_FALSE(Cancellazione());
                EXPECT_EQ(messaggi.testi(),
                          QStringList{QStringLiteral("Impossibile eseguire ora la cancellazione degli archivi: sulla "
                                                     "postazione \"%1\" è in corso il ripristino di un backup. "
                                                     "Riprovare quando l'altra postazione avrà terminato.")
                                          .arg(host)});
            } else {
                QString errore;
                EXPECT_FALSE(ripristino(&errore));
                EXPECT_EQ(errore, QStringLiteral("Sulla postazione \"%1\" è in corso la cancellazione della "
                                                 "gestione 01 del condominio 001 \"Aurora\": riprovare quando "
                                                 "avrà terminato")
                                      .arg(host));
            }
            ChiudiTutto();
            ::kill(primo, SIGCONT);
            EXPECT_EQ(Fine(primo), 0);
            if (ripristino_primo) {
                EXPECT_EQ(Aurora(), "whole 01");
                EXPECT_EQ(Cassa(), "rows 1 total 7.000000");
            } else {
                EXPECT_EQ(Aurora(), "gone");
            }
            ChiudiTutto();
        }
        EXPECT_GT(provati, 1);
    }
}

// Aurora's only period deleted by the administrator, then the backup of
// that period made before restored by another user: Aurora is registered
// again (as "Condominio 001"), whole, its books as at the backup, and that
// user registers in it with no message.
TEST_F(CartellaDiTutti, AnotherUserBringsBackADeletedCondominiumFromItsPeriodsBackup)
{
    Riprepara();
    ASSERT_TRUE(DallAmministratore([] { return Cancellazione(); }));
    ASSERT_EQ(Aurora(), "gone");
    std::fflush(nullptr);
    const pid_t altro = ::fork();
    if (altro == 0) {
        if (!AltroUtente()) ::_exit(7);
        QString errore;
        std::vector<CondominioRiportato> riportati;
        if (Ripristina(zip, dati, false, {}, &errore, nullptr, &riportati) != 0) {
            std::fprintf(stderr, "%s\n", errore.toStdString().c_str());
            ::_exit(1);
        }
        if (riportati.size() != 1 || riportati[0].codice != QStringLiteral("001") ||
            riportati[0].descrizione != QStringLiteral("Condominio 001") || !riportati[0].cancellato)
            ::_exit(2);
        InAurora();
        const bool fatta = Versamento(1);
        for (const auto& m : messaggi.messaggi()) std::fprintf(stderr, "%s\n", m.testo.toStdString().c_str());
        ::_exit(fatta && messaggi.messaggi().empty() ? 0 : 3);
    }
    EXPECT_EQ(Fine(altro), 0) << "7: not another user, 1: not restored, 2: not told Aurora came back, 3: not "
                                 "registered (its messages above)";
    EXPECT_EQ(Aurora(), "whole 01");
    EXPECT_EQ(Cassa(), "rows 2 total 8.000000");
    Apri_condo();
    DatiCondominio r{};
    EXPECT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), r), 0);
    EXPECT_EQ(r.descrizione, "Condominio 001");
    EXPECT_EQ(r.attivo, 1);
    ChiudiTutto();
}

} // namespace
} // namespace zp::test
