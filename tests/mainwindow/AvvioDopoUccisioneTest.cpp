// The program started after a workstation died in the middle of an
// operation on many archives: the start-up finds the operation's leftover,
// completes it (killed after the point of no return) or removes it (killed
// before), writes it in the log, and the choice then opens a condominium
// and its period as always.
#include <gtest/gtest.h>

#include "closing/AperturaGestione.h"
#include "closing/Consolidamento.h"
#include "condominium/CreaCondominio.h"
#include "maintenance/Manutenzione.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/SCELTA.h"
#include "output/Modali.h"
#include "platform/UccisioneOperazione.h"
#include "storage/Archivi.h"
#include "storage/FileRR.h"
#include "storage/Oggi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiGestione.h"
#include "support/CopiaCartella.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <csignal>
#include <functional>
#include <grp.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using zp::test::AlProssimoModale;

zp::DatiNuovoCondominio NuovoCondominioAvvio(const QString& descrizione)
{
    zp::DatiNuovoCondominio d;
    d.descrizione = descrizione;
    d.indirizzo = QStringLiteral("Via Roma 12");
    d.unita = 4;
    d.descrizione_gestione = QStringLiteral("Gestione 2025");
    d.data_inizio = QStringLiteral("01/01/2025");
    d.data_fine = QStringLiteral("31/12/2025");
    d.piano.numero_rate = 1;
    d.piano.date_rate = zp::DateRate(QStringLiteral("31/01/2025"), 1, 12);
    d.piano.percentuali_rate[1] = 100;
    return d;
}

// Name -> hash of the archives (and other files) of the folder, without the
// store's journals, the log and the files that operations lock by what they
// work on and that hold the periods.
std::map<QString, QByteArray> ArchiviDellaCartella(const QString& cartella)
{
    return zp::test::ImprontaFile(cartella, [](const QString& n) {
        return !n.contains(QLatin1String("-journal")) && n != QLatin1String(vmx::kFileRegistroOperazioni) &&
               n != QLatin1String(vmx::kFileAmbitiOperazioni) && n != QLatin1String(vmx::kFileGestioni);
    });
}

void ChiudiTutto()
{
    zp::ChiudiArchivio(zp::arch_pr);
    zp::ChiudiArchivio(zp::arch_condo);
    zp::arch_pr = zp::arch_condo = 0;
}

// Copies the files of `da` over the folder `a`, emptied first (its
// sub-folders kept).
void RimettiCartella(const QString& da, const QString& a)
{
    for (const QString& n : QDir(a).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString p = QDir(a).filePath(n);
        if (n.startsWith(QLatin1String(".zpop-")))
            QDir(p).removeRecursively();
        else if (!QFileInfo(p).isDir())
            QFile::remove(p);
    }
    for (const QString& n : QDir(da).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(QDir(da).filePath(n), QDir(a).filePath(n));
}

// The working context of the period 01 of the condominium `codice`, as the
// choice of the condominium sets it.
void ContestoPeriodoAvvio(const QString& codice)
{
    zp::codice_condominio = codice;
    zp::codice_gestione = QStringLiteral("01");
    zp::Apri_condo();
    zp::Leggi(zp::arch_condo, 0, 1, codice, zp::rec_condo);
    zp::Apri_ges();
    zp::Leggi(zp::arch_ges, 0, 1, QStringLiteral("1"), zp::rec_ges);
    zp::Chiudi_ges();
    zp::gestione_euro = static_cast<int16_t>(zp::rec_ges.importi_euro);
    zp::inizio_gestione = QString::fromStdString(zp::rec_ges.data_inizio);
    zp::fine_gestione = QString::fromStdString(zp::rec_ges.data_fine);
    zp::ApriArchivio(zp::NomeArchivio(QStringLiteral("pr")), zp::arch_pr);
}

bool ApriGestione2026Avvio()
{
    zp::DatiAperturaGestione d;
    d.descrizione = QStringLiteral("Gestione 2026");
    d.data_inizio = QStringLiteral("01/01/2026");
    d.data_fine = QStringLiteral("31/12/2026");
    return zp::Apri_gestione_successiva(d);
}

// The record of a period, or an empty one when it cannot be read.
zp::DatiGestione GestioneAvvio(const char* condominio, const char* gestione)
{
    zp::DatiGestione g{};
    int32_t h = 0;
    if (zp::ApriArchivio(zp::NomeArchivio(QStringLiteral("ges"), QLatin1String(condominio), QLatin1String(gestione)),
                         h) == 0) {
        zp::Leggi(h, 0, 1, QStringLiteral("1"), g);
        zp::ChiudiArchivio(h);
    }
    return g;
}

// The names of the operations' folders left in the data folder.
QStringList OperazioniRimaste(const QString& cartella)
{
    return QDir(cartella).entryList({QStringLiteral(".zpop-*")}, QDir::Dirs | QDir::Hidden);
}

// A program folder (the data folder too) with Aurora (001) and Borgo (002),
// each with its period 01, loaded as the program loads it.
class AvvioDopoUccisione : public ::testing::Test {
protected:
    void SetUp() override
    {
        zp::Imposta_fine_programma([this](int codice) { fine.push_back(codice); });
        zp::ImpostaOggi(QDate(2025, 3, 9));
        zp::rec_param = zp::Parametri{};
        zp::arch_condo = zp::arch_pr = 0;
        principale = std::make_unique<zp::MDIForm1>();
        ASSERT_TRUE(zp::Carica_MDIForm1(programma));
        zp::codice_condominio = QStringLiteral("001");
        zp::codice_gestione = QStringLiteral("01");
        ASSERT_TRUE(zp::Crea_condominio(NuovoCondominioAvvio(QStringLiteral("Aurora"))));
        ASSERT_TRUE(zp::Crea_condominio(NuovoCondominioAvvio(QStringLiteral("Borgo"))));
        ChiudiTutto();
        // The notice of the new version was read already; Aurora was the last chosen.
        ASSERT_TRUE(zp::ScriviPrimoValore(programma + QStringLiteral("sugg9.dat"), QStringLiteral("n")));
        ASSERT_TRUE(zp::ScriviPrimoValore(programma + QStringLiteral("www"), QStringLiteral("Aurora")));
        RimettiCartella(programma, modello_cartella);
        messaggi.azzera();
    }
    void TearDown() override
    {
        zp::Imposta_fine_programma(nullptr);
        zp::ImpostaOggi(QDate());
        ChiudiTutto();
        principale.reset();
    }

    zp::test::TempDir dir, modello;
    const QString programma = QString::fromStdString(dir.path());
    const QString modello_cartella = QString::fromStdString(modello.path());
    std::unique_ptr<zp::MDIForm1> principale;
    zp::test::MessaggiRegistrati messaggi;
    std::vector<int> fine;
};

// The deletion of Borgo, the registry's record freed as its last step, is
// killed just before the sync that makes its list durable and at the first
// sync after it; the program is then started as main() starts it.
TEST_F(AvvioDopoUccisione, TheStartUpCompletesOrUndoesAnInterruptedOperationAndThePeriodOpens)
{
    const QString voce = QStringLiteral(".zpop-cancellazione-002-01");
    auto cancella = [] {
        zp::Apri_condo();
        zp::CancellaArchivi(QStringLiteral("002"), QStringLiteral("01"));
    };
    const auto prima = ArchiviDellaCartella(programma);
    cancella();
    ChiudiTutto();
    const auto dopo = ArchiviDellaCartella(programma);
    ASSERT_NE(prima, dopo);

    // The kill points on either side of the point of no return, by the
    // store's sync count: the last kill that leaves no list, the first that
    // leaves one.
    int ultima_senza_elenco = 0, prima_con_elenco = 0;
    for (int n = 1; n < 500 && prima_con_elenco == 0; ++n) {
        RimettiCartella(modello_cartella, programma);
        ASSERT_TRUE(uccisione::UccisaAlSync(n, cancella)) << "the deletion ended before its list was written";
        if (QFile::exists(programma + voce + QStringLiteral("/operazione")))
            prima_con_elenco = n;
        else
            ultima_senza_elenco = n;
    }
    ASSERT_GT(ultima_senza_elenco, 0);
    ASSERT_EQ(prima_con_elenco, ultima_senza_elenco + 1);
    std::printf("deletion of a condominium: list made durable between syncs %d and %d\n", ultima_senza_elenco,
                prima_con_elenco);

    struct Caso {
        int sync;
        const std::map<QString, QByteArray>& atteso;
        const char* riga;    // the log's line
        const char* scelto;  // the condominium then chosen, with its period
        QString detto;       // what the start tells the user
    };
    const Caso casi[] = {
        {ultima_senza_elenco, prima, "Operazione interrotta \"cancellazione-002-01\" annullata", "Borgo",
         QStringLiteral("Comando interrotto: la cancellazione della gestione 01 del condominio 002 \"Borgo\". Il "
                        "comando è stato annullato: gli archivi sono come prima e il comando deve essere eseguito "
                        "di nuovo.")},
        {prima_con_elenco, dopo, "Operazione interrotta \"cancellazione-002-01\" completata.", "Aurora",
         QStringLiteral("Comando interrotto: la cancellazione della gestione 01 del condominio 002. Il comando è "
                        "stato completato: gli archivi sono come al suo termine.")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sync);
        RimettiCartella(modello_cartella, programma);
        ASSERT_TRUE(uccisione::UccisaAlSync(c.sync, cancella));
        ASSERT_TRUE(QFileInfo(programma + voce).isDir());

        // The start-up, as main() runs it: the user is told.
        messaggi.azzera();
        ASSERT_TRUE(zp::Carica_MDIForm1(programma));
        EXPECT_TRUE(fine.empty());
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<zp::test::MessaggioRegistrato>{{c.detto, 48, QStringLiteral("Attenzione")}}));
        messaggi.azzera();
        EXPECT_FALSE(QFileInfo::exists(programma + voce));
        EXPECT_TRUE(ArchiviDellaCartella(programma) == c.atteso);
        QFile log(programma + QLatin1String(vmx::kFileRegistroOperazioni));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(log.readAll().contains(c.riga)) << c.riga;

        // The choice lists what the folder holds and opens the period.
        QStringList elencati;
        AlProssimoModale<zp::SCELTA>([&](zp::SCELTA* s) {
            for (int i = 0; i < s->combo1->count(); ++i)
                elencati << s->combo1->itemText(i);
            s->combo1->setCurrentIndex(s->combo1->findText(QString::fromLatin1(c.scelto)));
            zp::test::Clicca(s->command1);
        });
        EXPECT_TRUE(zp::Avvia_lavoro());
        EXPECT_EQ(elencati.contains(QStringLiteral("Borgo")), &c.atteso == &prima) << elencati.join(',').toStdString();
        EXPECT_TRUE(elencati.contains(QStringLiteral("Aurora")));
        EXPECT_EQ(zp::codice_condominio, QString::fromLatin1(&c.atteso == &prima ? "002" : "001"));
        EXPECT_EQ(zp::codice_gestione, QStringLiteral("01"));
        EXPECT_EQ(zp::rec_ges.descrizione, "Gestione 2025");
        EXPECT_NE(zp::arch_pr, 0);
        EXPECT_TRUE(fine.empty());
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != principale.get() && w->isVisible())
                w->close();
        ChiudiTutto();
    }
}

// The opening of the next period, a restore and a consolidation, each
// killed at its syncs, then the program started: whenever a
// crash left the command half-way, the start tells the user which command
// it was and whether it was completed or undone (to be run again), and the
// folder is as the message says.
TEST_F(AvvioDopoUccisione, TheStartTellsWhichInterruptedCommandWasCompletedOrUndone)
{
    // Borgo with its next period (to be consolidated), a backup of Aurora's
    // period, then Aurora's period described otherwise (the restore brings
    // back the description saved).
    ContestoPeriodoAvvio(QStringLiteral("002"));
    ASSERT_TRUE(ApriGestione2026Avvio());
    ChiudiTutto();
    zp::test::TempDir copie, modello_comandi;
    const QString zip = zp::PercorsoZip(QString::fromStdString(copie.path()), QStringLiteral("aurora"));
    ASSERT_EQ(zp::ScriviZip(zip, zp::SelezioneBackup(programma, QStringLiteral("001"), QStringLiteral("01"), false)), 0);
    {
        zp::DatiGestione g = GestioneAvvio("001", "01");
        g.descrizione = "Gestione cambiata";
        int32_t h = 0;
        ASSERT_EQ(zp::ApriArchivio(zp::NomeArchivio(QStringLiteral("ges"), QStringLiteral("001"), QStringLiteral("01")),
                                   h),
                  0);
        ASSERT_EQ(zp::Scrivi(h, QStringLiteral("1"), g, 0), 0);
        zp::ChiudiArchivio(h);
    }
    const QString modello_c = QString::fromStdString(modello_comandi.path());
    RimettiCartella(programma, modello_c);

    struct Caso {
        const char* nome;
        int passo;                       // the syncs it is killed at: 1, 1 + passo, ...
        std::function<void()> comando;   // run in a process of its own
        std::function<bool()> eseguito;  // the folder as after the command (else as before)
        QString detto;                   // the command, as the start names it
    };
    const Caso casi[] = {
        {"opening of the next period", 13,
         [] {
             ContestoPeriodoAvvio(QStringLiteral("001"));
             ApriGestione2026Avvio();
         },
         [] { return GestioneAvvio("001", "02").descrizione == "Gestione 2026"; },
         QStringLiteral("l'apertura della gestione 02 del condominio 001 \"Aurora\"")},
        {"restore", 1,
         [this, zip] { zp::Ripristina(zip, programma, false); },
         [] { return GestioneAvvio("001", "01").descrizione == "Gestione 2025"; },
         QStringLiteral("il ripristino di una copia di backup")},
        {"consolidation", 1,
         [] {
             ContestoPeriodoAvvio(QStringLiteral("002"));
             zp::OpzioniConsolidamento o;
             o.genera_scadenze = false;
             o.elenchi = zp::LeggiElenchiConsolidamento();
             zp::Consolida(o);
         },
         [] { return GestioneAvvio("002", "01").consolidata == 1.0; },
         QStringLiteral("il consolidamento della gestione 01 del condominio 002 \"Borgo\"")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The kills fall on both sides of the point from which it is done
        // (the opening makes some three hundred syncs, the consolidation
        // some ten, the restore a few: its list, and the data folder once
        // each period is moved).
        int detti = 0, completati = 0, annullati = 0;
        for (int n = 1;; n += c.passo) {
            SCOPED_TRACE(n);
            ASSERT_LT(n, 1000) << "the command never ended";
            RimettiCartella(modello_c, programma);
            const bool ucciso = uccisione::UccisaAlSync(n, c.comando);
            const bool interrotto = !OperazioniRimaste(programma).isEmpty();
            messaggi.azzera();
            ASSERT_TRUE(zp::Carica_MDIForm1(programma));
            EXPECT_TRUE(fine.empty());
            const bool eseguito = c.eseguito();
            if (!interrotto) {
                EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
            } else {
                ++detti;
                (eseguito ? completati : annullati) += 1;
                const QString atteso =
                    QStringLiteral("Comando interrotto: ") + c.detto +
                    (eseguito ? QStringLiteral(". Il comando è stato completato: gli archivi sono come al suo termine.")
                              : QStringLiteral(". Il comando è stato annullato: gli archivi sono come prima e il "
                                               "comando deve essere eseguito di nuovo."));
                EXPECT_EQ(messaggi.messaggi(), (std::vector<zp::test::MessaggioRegistrato>{
                                                   {atteso, 48, QStringLiteral("Attenzione")}}));
            }
            EXPECT_TRUE(OperazioniRimaste(programma).isEmpty());
            ChiudiTutto();
            if (!ucciso) {
                EXPECT_TRUE(eseguito);
                break;
            }
        }
        std::printf("%s: %d starts told, %d completed, %d undone\n", c.nome, detti, completati, annullati);
        EXPECT_GT(annullati, 0);
        if (c.nome != std::string("consolidation")) EXPECT_GT(completati, 0);
    }
}

// The opening of the next period killed once its list is durable, on a
// data folder this workstation cannot write: the start cannot complete it
// nor undo it, says so naming the folder and the command, opens nothing and
// the program ends, as when the registry cannot be opened. The folder keeps
// the operation for a start that can write there.
TEST_F(AvvioDopoUccisione, AnInterruptedCommandThatCannotBeCompletedStopsTheStart)
{
    const QString voce = QStringLiteral(".zpop-apertura-001-02");
    auto apertura = [] {
        ContestoPeriodoAvvio(QStringLiteral("001"));
        ApriGestione2026Avvio();
    };
    // Its list is there from the point of no return to its last moves:
    // looked for back from its last sync.
    const int ultima = uccisione::NumeroSync([this] { RimettiCartella(modello_cartella, programma); }, apertura);
    ASSERT_GT(ultima, 1);
    for (int n = ultima - 1;; --n) {
        ASSERT_GT(n, 0) << "the opening never made its list durable";
        RimettiCartella(modello_cartella, programma);
        ASSERT_TRUE(uccisione::UccisaAlSync(n, apertura));
        if (QFile::exists(programma + voce + QStringLiteral("/operazione"))) break;
    }
    const auto prima = ArchiviDellaCartella(programma);

    // The folder and its files can be read by everyone and written by no
    // one but their owner: the start runs as the user nobody (or, not run
    // by the superuser, as this user with the rights taken away).
    const bool root = ::geteuid() == 0;
    QStringList cartelle{programma, programma + voce};
    for (const QString& d : cartelle) {
        for (const QString& f : QDir(d).entryList(QDir::Files | QDir::Hidden))
            ::chmod(QFile::encodeName(QDir(d).filePath(f)).constData(), root ? 0644 : 0444);
        ::chmod(QFile::encodeName(d).constData(), root ? 0755 : 0555);
    }
    const QString atteso =
        QStringLiteral("La cartella dei dati \"%1\" contiene un comando interrotto che non è stato possibile né "
                       "completare né annullare: l'apertura della gestione 02 del condominio 001 \"Aurora\". Gli "
                       "archivi potrebbero non essere coerenti e non vengono aperti. Verificare che da questa "
                       "postazione si possa scrivere nella cartella dei dati (non in sola lettura) e avviare di nuovo "
                       "il programma.")
            .arg(QDir::toNativeSeparators(QDir::cleanPath(programma)));
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        if (zp::Carica_MDIForm1(programma)) ::_exit(11);
        if (fine != std::vector<int>{1}) ::_exit(12);
        if (messaggi.messaggi() != std::vector<zp::test::MessaggioRegistrato>{{atteso, 16, QString()}}) {
            std::fprintf(stderr, "%s\n", messaggi.testi().join(QStringLiteral(" | ")).toStdString().c_str());
            ::_exit(13);
        }
        if (zp::arch_condo != 0) ::_exit(14); // the registry was not opened
        ::_exit(0);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(pid, &stato, 0), pid);
    for (const QString& d : cartelle)
        ::chmod(QFile::encodeName(d).constData(), 0755);
    for (const QString& d : cartelle)
        for (const QString& f : QDir(d).entryList(QDir::Files | QDir::Hidden))
            ::chmod(QFile::encodeName(QDir(d).filePath(f)).constData(), 0644);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0) << "10: not nobody, 11: started, 12: not ended, 13: the message, 14: opened";
    // Nothing was changed: the operation is there for the next start.
    EXPECT_TRUE(QFile::exists(programma + voce + QStringLiteral("/operazione")));
    EXPECT_TRUE(ArchiviDellaCartella(programma) == prima);

    // A start that can write there completes it, and says so.
    ASSERT_TRUE(zp::Carica_MDIForm1(programma));
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("Comando interrotto: l'apertura della gestione 02 del condominio 001 "
                                         "\"Aurora\". Il comando è stato completato: gli archivi sono come al suo "
                                         "termine.")});
    EXPECT_EQ(GestioneAvvio("001", "02").descrizione, "Gestione 2026");
}

} // namespace
