// The program started after a workstation died in the middle of an
// operation on many archives: the start-up finds the operation's leftover,
// completes it (killed after the point of no return) or removes it (killed
// before), writes it in the log, and the choice then opens a condominium
// and its period as always.
#include <gtest/gtest.h>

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
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <map>
#include <memory>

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
    std::map<QString, QByteArray> m;
    for (const QString& n : QDir(cartella).entryList(QDir::Files | QDir::Hidden)) {
        if (n.contains(QLatin1String("-journal")) || n == QLatin1String(vmx::kFileRegistroOperazioni) ||
            n == QLatin1String(vmx::kFileAmbitiOperazioni) || n == QLatin1String(vmx::kFileGestioni))
            continue;
        QFile f(QDir(cartella).filePath(n));
        m[n] = f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray("?");
    }
    return m;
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
    };
    const Caso casi[] = {
        {ultima_senza_elenco, prima, "Operazione interrotta \"cancellazione-002-01\" annullata", "Borgo"},
        {prima_con_elenco, dopo, "Operazione interrotta \"cancellazione-002-01\" completata.", "Aurora"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sync);
        RimettiCartella(modello_cartella, programma);
        ASSERT_TRUE(uccisione::UccisaAlSync(c.sync, cancella));
        ASSERT_TRUE(QFileInfo(programma + voce).isDir());

        // The start-up, as main() runs it.
        ASSERT_TRUE(zp::Carica_MDIForm1(programma));
        EXPECT_TRUE(fine.empty());
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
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
            s->command1->click();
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

} // namespace
