// Whose a backup of a period is: the condominium's mark, which every
// condominium the program makes gets and each of its periods carries. A
// backup of a period of the condominium 001 of another data folder (an
// office's, restored on a second computer where another 001 was made) is
// refused and leaves this folder's books as they were; the condominium's
// own backups restore as ever, its mark kept through the opening of the
// next period, the consolidation and a restore of every archive, a copy of
// it getting a mark of its own.
#include "maintenance/CondominioDiProva.h"
#include "maintenance/BACK2.h"
#include "maintenance/Backup.h"
#include "maintenance/Manutenzione.h"
#include "maintenance/Ripristino.h"
#include "storage/Archivi.h"
#include "storage/GestioneNota.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "support/CopiaCartella.h"
#include "support/GestioneSuccessiva.h"
#include "support/MessaggiRegistrati.h"
#include "support/RipristinoDallaFinestra.h"
#include "support/TestSupport.h"
#include "treasury/Tesoreria.h"

#include <QDir>

#include <gtest/gtest.h>

namespace zp::test {
namespace {

class ContrassegnoCondominio : public ::testing::Test {
protected:
    TempDir uscita;
    const QString dest = QString::fromStdString(uscita.path());
    MessaggiRegistrati messaggi;

    void TearDown() override { ChiudiArchiviDiProva(); }

    // The workstation of the folder `cartella` choosing `codice`'s period
    // `gestione` (of 2025, or 2026 for "02"), as the choice leaves it.
    static void Scegli(const QString& cartella, const QString& codice, const QString& gestione = QStringLiteral("01"))
    {
        ChiudiArchiviDiProva();
        cartella_dati = cartella;
        codice_condominio = codice;
        codice_gestione = gestione;
        const QString anno = gestione == QLatin1String("01") ? QStringLiteral("2025") : QStringLiteral("2026");
        inizio_gestione = anno + QStringLiteral("0101");
        fine_gestione = anno + QStringLiteral("1231");
        gestione_euro = 1;
        Apri_condo();
        ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
        Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
        GestioneScelta(false);
    }

    // The backup `nome` of the period `gestione` of `codice` in the folder
    // in use, as the backup writes it.
    QString BackupGestione(const QString& nome, const QString& codice, const QString& gestione)
    {
        const QString zip = dest + nome;
        ArchiviChiusi chiusi;
        EXPECT_EQ(ScriviZip(zip, SelezioneBackup(cartella_dati, codice, gestione, false)), 0);
        return zip;
    }

    static double Registrato(const QString& codice)
    {
        DatiCondominio r{};
        EXPECT_EQ(Leggi(arch_condo, 0, 1, codice, r), 0);
        return r.contrassegno;
    }

    // The mark the record of the period `gestione` of `codice` carries.
    static double DellaGestione(const QString& codice, const QString& gestione)
    {
        int32_t h = 0;
        DatiGestione g{};
        EXPECT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ges"), codice, gestione), h), 0);
        EXPECT_EQ(Leggi(h, 0, 1, QStringLiteral("1"), g), 0);
        ChiudiArchivio(h);
        return g.contrassegno;
    }

    // Aurora (001) of the folder in use as made before marks were kept: its
    // record and its period's with the mark 0.
    static void SenzaContrassegno()
    {
        DatiCondominio r{};
        ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), r), 0);
        r.contrassegno = 0.0;
        ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("001"), r, 2), 0);
        int32_t h = 0;
        DatiGestione g{};
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ges"), QStringLiteral("001"), QStringLiteral("01")), h), 0);
        ASSERT_EQ(Leggi(h, 0, 1, QStringLiteral("1"), g), 0);
        g.contrassegno = 0.0;
        ASSERT_EQ(Scrivi(h, QStringLiteral("1"), g, 2), 0);
        ChiudiArchivio(h);
    }

    // Name -> hash of the archive files of `cartella` (the registry's
    // set-aside copy, the store's journals and lock files left out), with
    // nothing of the store open meanwhile.
    static std::map<QString, QByteArray> ArchiviDellaCartella(const QString& cartella)
    {
        ChiudiArchiviDiProva();
        return ImprontaFile(cartella, [](const QString& n) {
            return !n.startsWith(QLatin1String("tmpcondo"), Qt::CaseInsensitive) &&
                   !n.contains(QLatin1String("-journal")) && !n.endsWith(QLatin1String(".lck")) &&
                   n != QLatin1String("zeplano-vmx.id");
        });
    }
};

// The office's Aurora (001) and a second computer's Aurora, made there, on
// the same code; a payment of 7,77 into the second one's cash. The backup
// of the office's period restored on the second computer, with "Ripristina
// dati elenco condomìni" ticked and not: refused in one box, the second
// computer's archives byte for byte as they were, also when only the
// office's was made before marks were kept. Only when both were (nothing
// tells them apart) does the restore go on, the office's books taking the
// place of the second computer's.
TEST_F(ContrassegnoCondominio, UnBackupDiUnAltraCartellaNonSostituisceIlCondominioFattoQuiCollOStessoCodice)
{
    const QString rifiuto =
        QStringLiteral("Il ripristino non è stato effettuato") + QChar(13) +
        QStringLiteral("Il codice 001 del condominio di questo backup è, in questa cartella dati, di un altro "
                       "condominio (\"Aurora\"): il condominio del backup può esservi stato cancellato (e il codice "
                       "preso da un condominio creato dopo), oppure il backup è di un'altra cartella dati o di un "
                       "altro studio. Il ripristino sostituirebbe gli archivi di quel condominio con quelli del "
                       "backup. Nessun file della cartella dati è stato cambiato. Il backup non si ripristina in "
                       "questa cartella dati, con la casella \"Ripristina dati elenco condomìni\" selezionata o no. "
                       "Per riavere il condominio del backup senza toccare quelli di questa cartella dati, "
                       "ripristinarlo nella cartella dati da cui viene, oppure ripristinare un backup di tutti gli "
                       "archivi di quella cartella in una cartella dati a sé, vuota.");
    const struct {
        const char* nome;
        bool ufficio_senza; // the office's made before marks were kept
        bool seconda_senza; // the second computer's too
    } casi[] = {
        {"each made with its mark", false, false},
        {"the office's made before marks", true, false},
        {"both made before marks", true, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        TempDir dir_ufficio, dir_seconda;
        const QString ufficio = QString::fromStdString(dir_ufficio.path());
        const QString seconda = QString::fromStdString(dir_seconda.path());
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(ufficio));
        if (c.ufficio_senza)
            ASSERT_NO_FATAL_FAILURE(SenzaContrassegno());
        Scegli(ufficio, QStringLiteral("001"));
        const QString zip = BackupGestione(QStringLiteral("ufficio.zip"), QStringLiteral("001"), QStringLiteral("01"));

        ChiudiArchiviDiProva();
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(seconda));
        if (c.seconda_senza)
            ASSERT_NO_FATAL_FAILURE(SenzaContrassegno());
        Scegli(seconda, QStringLiteral("001"));
        ASSERT_EQ(RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(7.77),
                                         Currency()),
                  EsitoMovimento::Fatto);
        const auto prima = ArchiviDellaCartella(seconda);

        for (const bool con_registro : {true, false}) {
            SCOPED_TRACE(con_registro ? "with the registry" : "without the registry");
            Scegli(seconda, QStringLiteral("001"));
            messaggi.azzera();
            ASSERT_NO_FATAL_FAILURE(RipristinoDallaFinestra(zip, con_registro));
            if (c.seconda_senza) {
                EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{
                                                   {QStringLiteral("Ripristino effettuato"), 64, QString()}}));
                EXPECT_EQ(CassaDiProva(QStringLiteral("001")), "rows 0 total 0.000000");
                continue;
            }
            EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{{rifiuto, 48, QString()}}));
            EXPECT_EQ(CassaDiProva(QStringLiteral("001")), "rows 1 total 7.770000");
            EXPECT_TRUE(ArchiviDellaCartella(seconda) == prima);
            EXPECT_TRUE(QDir(seconda).entryList({QStringLiteral(".zpop-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
        }
        ChiudiArchiviDiProva();
    }
}

// Aurora's mark, carried by its period, by the next period opened and
// consolidated into; a copy of Aurora gets a mark of its own. Aurora's own
// backup restores here as ever; a new computer set up with the backup of
// every archive (the registry taken from it, or not) keeps each
// condominium's mark, and Aurora's backup of a period restores there too.
TEST_F(ContrassegnoCondominio, IlContrassegnoSegueIlCondominioNelleGestioniNelleCopieENeiRipristini)
{
    TempDir dir_ufficio;
    const QString ufficio = QString::fromStdString(dir_ufficio.path());
    ASSERT_NO_FATAL_FAILURE(CartellaConAurora(ufficio));
    Scegli(ufficio, QStringLiteral("001"));
    const double aurora = Registrato(QStringLiteral("001"));
    ASSERT_NE(aurora, 0.0);
    EXPECT_EQ(DellaGestione(QStringLiteral("001"), QStringLiteral("01")), aurora);

    ASSERT_TRUE(ApriGestione2026());
    EXPECT_EQ(DellaGestione(QStringLiteral("001"), QStringLiteral("02")), aurora);
    Scegli(ufficio, QStringLiteral("001"));
    ASSERT_TRUE(ConsolidaIn2026());
    EXPECT_EQ(DellaGestione(QStringLiteral("001"), QStringLiteral("01")), aurora);
    EXPECT_EQ(DellaGestione(QStringLiteral("001"), QStringLiteral("02")), aurora);

    QString copia;
    ASSERT_EQ(DuplicaCondominio(QStringLiteral("Borgo"), &copia), 0);
    ASSERT_EQ(copia, QStringLiteral("002"));
    const double borgo = Registrato(copia);
    EXPECT_NE(borgo, 0.0);
    EXPECT_NE(borgo, aurora);
    EXPECT_EQ(DellaGestione(copia, QStringLiteral("01")), borgo);
    EXPECT_EQ(Registrato(QStringLiteral("001")), aurora);

    // Aurora's own backup of its period 02, restored here.
    Scegli(ufficio, QStringLiteral("001"), QStringLiteral("02"));
    const QString zip02 = BackupGestione(QStringLiteral("aurora02.zip"), QStringLiteral("001"), QStringLiteral("02"));
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(RipristinoDallaFinestra(zip02, false));
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Ripristino effettuato")});
    EXPECT_EQ(Registrato(QStringLiteral("001")), aurora);

    const QString tutto = dest + QStringLiteral("tutto.zip");
    {
        ArchiviChiusi chiusi;
        ASSERT_EQ(ScriviZip(tutto, SelezioneBackup(ufficio, QString(), QString(), true)), 0);
    }
    for (const bool con_registro : {true, false}) {
        SCOPED_TRACE(con_registro ? "with the registry" : "without the registry");
        TempDir dir_nuova;
        const QString nuova = QString::fromStdString(dir_nuova.path());
        ChiudiArchiviDiProva();
        cartella_dati = nuova;
        codice_condominio.clear();
        codice_gestione.clear();
        ASSERT_TRUE(PreparaArchiviIniziali(nuova));
        Apri_condo();
        QString errore;
        {
            ArchiviChiusi chiusi;
            ASSERT_EQ(Ripristina(tutto, nuova, con_registro, {}, &errore), 0) << errore.toStdString();
        }
        EXPECT_EQ(Registrato(QStringLiteral("001")), aurora);
        EXPECT_EQ(Registrato(QStringLiteral("002")), borgo);
        EXPECT_EQ(DellaGestione(QStringLiteral("001"), QStringLiteral("02")), aurora);
        EXPECT_EQ(DellaGestione(QStringLiteral("002"), QStringLiteral("01")), borgo);

        Scegli(nuova, QStringLiteral("002"));
        messaggi.azzera();
        ASSERT_NO_FATAL_FAILURE(RipristinoDallaFinestra(zip02, false));
        EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Ripristino effettuato")});
        ChiudiArchiviDiProva();
    }
}

} // namespace
} // namespace zp::test
