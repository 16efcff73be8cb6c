// Another workstation deletes the period in use (the condominium keeps
// another), or the condominium in use with its only period, while this one
// works in it with its windows open: the backup with and without "Backup di
// tutti gli archivi", a registration (before and after the backups) and
// the consolidation each tell the user, in one message, what was deleted
// and to choose another with "Scelta condominio"; the backups are made, and
// nothing of what was deleted is written again.
#include "maintenance/CondominioDiProva.h"

#include "closing/CONSOL.h"
#include "maintenance/BACK1.h"
#include "maintenance/Manutenzione.h"
#include "storage/GestioneNota.h"
#include "support/ClicFinestra.h"
#include "support/CopiaCartella.h"
#include "support/FineComando.h"
#include "support/GestioneSuccessiva.h"
#include "support/MessaggiRegistrati.h"
#include "support/PostazioneFiglia.h"
#include "support/TestSupport.h"
#include "treasury/VARCASSA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <memory>

namespace zp::test {
namespace {

// The names of the entries of the zip `percorso`; "<illeggibile>" when it
// cannot be read.
QStringList VociDelBackupEliminato(const QString& percorso)
{
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY, &errore);
    if (!z)
        return {QStringLiteral("<illeggibile>")};
    QStringList voci;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        voci << QString::fromUtf8(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
    zip_discard(z);
    return voci;
}

struct CasoEliminato {
    const char* nome;
    const char* condominio; // in use, and deleted (its period 01)
    // What every message says of it, and how the period is left to
    // choose: "scegliere un'altra gestione" or "un altro condominio".
    const char* detto;
    const char* altro;
    // The backup without "Backup di tutti gli archivi": of the condominium
    // the list shows (Aurora's period 02), or refused as none is shown.
    bool backup_del_condominio;
};

const CasoEliminato kCasiEliminato[] = {
    {"the period in use, Aurora keeping its period 02", "001",
     "La gestione in uso (condominio 001, gestione 01) non è più nella cartella dati: è stata eliminata da un'altra "
     "postazione.",
     "un'altra gestione", true},
    {"the condominium in use, Borgo with its only period", "002",
     "Il condominio in uso (condominio 002) non è più in archivio: è stato cancellato da un'altra postazione, con la "
     "sua gestione 01.",
     "un altro condominio", false},
};

// "Aurora" (001) with its periods 01 and 02, and "Borgo" (002) with its
// period 01, made as a user makes them.
class EliminatoAltrove : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(dati));
        ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Borgo"))));
        InAuroraDiProva();
        ASSERT_TRUE(ApriGestione2026());
        ChiudiArchiviDiProva();
    }
    void TearDown() override { ChiudiArchiviDiProva(); }

    TempDir dir, uscita;
    const QString dati = QString::fromStdString(dir.path());
    const QString dest = QString::fromStdString(uscita.path());
};

TEST_F(EliminatoAltrove, EachCommandTellsItInOneMessageAndWritesNothingOfWhatIsGone)
{
    for (const CasoEliminato& c : kCasiEliminato) {
        SCOPED_TRACE(c.nome);
        const QString codice = QLatin1String(c.condominio);
        const QString altro = codice == QLatin1String("001") ? QStringLiteral("002") : QStringLiteral("001");
        const QString prefisso = codice + QStringLiteral("01");
        // The other workstation, started with nothing of the store open; it
        // deletes the period once this one works in it.
        PostazioneFiglia altra;
        altra.Avvia([codice, altro](PostazioneFiglia& io) {
            io.Aspetta();
            codice_condominio = altro;
            codice_gestione = QStringLiteral("01");
            Apri_condo();
            return CancellaArchivi(codice, QStringLiteral("01")).isEmpty() ? 0 : 1;
        });

        // This workstation in the period, its windows open.
        InAuroraDiProva();
        ChiudiArchivio(arch_pr);
        codice_condominio = codice;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
        GestioneScelta(false);
        MessaggiRegistrati messaggi;
        auto cassa = std::make_unique<VARCASSA>();
        MostraPerClic(cassa.get());
        auto consol = std::make_unique<CONSOL>();
        MostraPerClic(consol.get());
        ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();

        altra.Via();
        ASSERT_EQ(altra.Fine(), 0);
        ASSERT_TRUE(QDir(dati).entryList({prefisso + QLatin1Char('*')}, QDir::Files).isEmpty());
        const auto intatto = ImprontaFile(dati, [&altro](const QString& n) { return n.startsWith(altro); });

        const QString rifiuto = QString::fromUtf8(c.detto) +
            QStringLiteral(" L'operazione non è stata eseguita: scegliere %1 con \"Scelta condominio\" (menu "
                           "Archivi).")
                .arg(QLatin1String(c.altro));
        const QString fatto = QStringLiteral("Operazione effettuata\r\r") + QString::fromUtf8(c.detto) +
            QStringLiteral(" Prima di registrare, scegliere %1 con \"Scelta condominio\" (menu Archivi).")
                .arg(QLatin1String(c.altro));
        const MessaggioRegistrato registrazione{rifiuto, 48, QStringLiteral("Errore")};

        struct Comando {
            const char* nome;
            std::function<void()> esegui;
            MessaggioRegistrato atteso;
        };
        std::unique_ptr<BACK1> back1;
        const QString zip_condominio = dest + QStringLiteral("condominio.zip");
        const QString zip_tutti = dest + QStringLiteral("tutti.zip");
        const Comando comandi[] = {
            {"a registration in the window opened before",
             [&] {
                 ScriviNelCampo(cassa->Text1, QStringLiteral("12"));
                 Clicca(cassa->Command1);
             },
             registrazione},
            {"the backup without \"Backup di tutti gli archivi\"",
             [&] {
                 back1 = std::make_unique<BACK1>();
                 MostraPerClic(back1.get());
                 ScriviNelCampo(back1->Dir1(), dest);
                 ScriviNelCampo(back1->Text1(), QStringLiteral("condominio"));
                 Clicca(back1->Command1());
             },
             c.backup_del_condominio
                 ? MessaggioRegistrato{fatto, 48, QString()}
                 : MessaggioRegistrato{QString::fromUtf8(c.detto) +
                                           QStringLiteral(" Il backup non è stato effettuato: scegliere nell'elenco il "
                                                          "condominio di cui fare il backup, oppure spuntare \"Backup "
                                                          "di tutti gli archivi\". Prima di registrare, scegliere un "
                                                          "altro condominio con \"Scelta condominio\" (menu Archivi)."),
                                       48, QStringLiteral("Attenzione")}},
            {"the backup of every archive",
             [&] {
                 Clicca(back1->Check3());
                 ScriviNelCampo(back1->Text1(), QStringLiteral("tutti"));
                 Clicca(back1->Command1());
             },
             {fatto, 48, QString()}},
            {"a registration after the backups",
             [&] {
                 cassa = std::make_unique<VARCASSA>();
                 MostraPerClic(cassa.get());
                 FineComando();
                 messaggi.azzera();
                 ScriviNelCampo(cassa->Text1, QStringLiteral("12"));
                 Clicca(cassa->Command1);
             },
             registrazione},
            {"the consolidation in the window opened before", [&] { Clicca(consol->Command1); },
             {rifiuto, 48, QStringLiteral("Errore")}},
            {"the consolidation's window opened now",
             [&] {
                 consol = std::make_unique<CONSOL>();
                 MostraPerClic(consol.get());
             },
             {rifiuto, 48, QStringLiteral("Errore")}},
            {"its consolidation", [&] { Clicca(consol->Command1); }, {rifiuto, 48, QStringLiteral("Errore")}},
        };
        for (const Comando& k : comandi) {
            SCOPED_TRACE(k.nome);
            FineComando();
            messaggi.azzera();
            k.esegui();
            EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{k.atteso});
        }
        FineComando();

        // The backups made: of Aurora's period 02, and of every archive but
        // those deleted.
        const QRegularExpression eliminati(QLatin1Char('^') + prefisso);
        if (c.backup_del_condominio) {
            const QStringList voci = VociDelBackupEliminato(zip_condominio);
            EXPECT_TRUE(voci.contains(QStringLiteral("00102ges.ISM"))) << voci.join(' ').toStdString();
            EXPECT_TRUE(voci.filter(eliminati).isEmpty()) << voci.join(' ').toStdString();
        } else {
            EXPECT_FALSE(QFile::exists(zip_condominio));
        }
        const QStringList tutti = VociDelBackupEliminato(zip_tutti);
        EXPECT_TRUE(tutti.contains(QStringLiteral("condo.ISM"))) << tutti.join(' ').toStdString();
        EXPECT_TRUE(tutti.filter(eliminati).isEmpty()) << tutti.join(' ').toStdString();
        // Nothing written of what is gone (no archive made again, no date of
        // a backup), nor of the other condominium.
        EXPECT_EQ(QDir(dati).entryList({prefisso + QLatin1Char('*')}, QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(ImprontaFile(dati, [&altro](const QString& n) { return n.startsWith(altro); }), intatto);

        back1.reset();
        cassa.reset();
        consol.reset();
        ChiudiArchiviDiProva();
        for (const QString& n : QDir(dest).entryList(QDir::Files))
            QFile::remove(QDir(dest).filePath(n));
    }
}

} // namespace
} // namespace zp::test
