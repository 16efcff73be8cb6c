// The deletion of a condominium's archives, of one of its two periods, of a
// period another user broke by hand (an archive removed, another renamed),
// the duplication of the
// condominium in use, the restore of a backup and that of a deleted
// condominium's period (which registers it again), each killed at every sync
// it makes: after the start-up's recovery the data folder is byte for byte
// as before the command or as after a run that was never interrupted (the
// copy's mark drawn the same in every run), and the command run again
// brings it to the latter.
#include "maintenance/CondominioDiProva.h"
#include "condominium/CreaCondominio.h"
#include "maintenance/Manutenzione.h"
#include "platform/UccisioneOperazione.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "support/CopiaCartella.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace zp::test {
namespace {

// Name -> hash of every file of the folder but the store's journals, the
// registry's set-aside copy, the log of recovered operations and the files
// that operations lock by what they work on and that hold the periods.
std::map<QString, QByteArray> ImprontaCartella(const QString& cartella)
{
    return ImprontaFile(cartella, [](const QString& n) {
        return !n.contains(QLatin1String("-journal")) && !n.startsWith(QLatin1String("tmpcondo"), Qt::CaseInsensitive) &&
               n != QLatin1String(vmx::kFileRegistroOperazioni) && n != QLatin1String(vmx::kFileAmbitiOperazioni) &&
               n != QLatin1String(vmx::kFileGestioni);
    });
}

// Aurora (001, in use, period 01) and Borgo (002), a backup of the whole
// folder and one of Borgo's period, then changes made after them;
// `modello_due` is the same folder with a second period of Borgo (02, a
// copy of its 01), `modello_senza_borgo` the same with Borgo deleted,
// `modello_rotto` the same with Borgo's period broken by another user
// ("00201mc.ISM" removed, "00201sd.ISM" renamed "00201sd_vecchio.ISM").
class OperazioniUccise : public ::testing::Test {
protected:
    TempDir dir, modello, modello_due, modello_senza_borgo, modello_rotto, uscita;
    MessaggiRegistrati messaggi;
    QString dati = QString::fromStdString(dir.path());
    QString zip = QString::fromStdString(uscita.path()) + QStringLiteral("tutto.zip");
    QString zip_borgo = QString::fromStdString(uscita.path()) + QStringLiteral("borgo.zip");

    void SetUp() override
    {
        cartella_dati = dati;
        rec_param = Parametri{};
        ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
        Apri_condo();
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Aurora"))));
        ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Borgo"))));
        ChiudiArchivio(arch_condo);
        ASSERT_EQ(ScriviZip(zip, SelezioneBackup(dati, QString(), QString(), true)), 0);
        ASSERT_EQ(ScriviZip(zip_borgo, SelezioneBackup(dati, QStringLiteral("002"), QStringLiteral("01"), false)), 0);
        Apri_condo();
        DatiCondominio r{};
        ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), r), 0);
        r.indirizzo = "Via Nuova 1";
        ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("001"), r, 0), 0);
        ChiudiArchivio(arch_condo);
        SvuotaECopia(dati, QString::fromStdString(modello.path()));
        const QString rotto = QString::fromStdString(modello_rotto.path());
        SvuotaECopia(dati, rotto);
        ASSERT_TRUE(QFile::remove(QDir(rotto).filePath(QStringLiteral("00201mc.ISM"))));
        ASSERT_TRUE(QFile::rename(QDir(rotto).filePath(QStringLiteral("00201sd.ISM")),
                                  QDir(rotto).filePath(QStringLiteral("00201sd_vecchio.ISM"))));
        const QString due = QString::fromStdString(modello_due.path());
        SvuotaECopia(dati, due);
        for (const QString& n : QDir(due).entryList({QStringLiteral("00201*")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(QDir(due).filePath(n), QDir(due).filePath(QStringLiteral("00202") + n.mid(5))));
        Apri_condo();
        ASSERT_TRUE(CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty());
        ChiudiArchivio(arch_condo);
        SvuotaECopia(dati, QString::fromStdString(modello_senza_borgo.path()));
    }

    // The folder as the setting up left it (with Borgo's second period,
    // without Borgo, or with Borgo's period broken, when asked), nothing
    // open.
    void Riprepara(bool due_gestioni = false, bool senza_borgo = false, bool borgo_rotto = false)
    {
        // The copy's mark, the same in every run.
        ImpostaSemeContrassegni(1);
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        arch_pr = arch_condo = 0;
        SvuotaECopia(QString::fromStdString((borgo_rotto   ? modello_rotto
                                             : senza_borgo ? modello_senza_borgo
                                             : due_gestioni ? modello_due
                                                            : modello)
                                                .path()),
                     dati);
    }
    void TearDown() override { ImpostaSemeContrassegni(0); }
    void ApriInUso()
    {
        Apri_condo();
        ApriArchivio(NomeArchivio(QStringLiteral("pr"), codice_condominio, codice_gestione), arch_pr);
        Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    }
};

TEST_F(OperazioniUccise, OgniOperazioneUccisaAOgniSyncLasciaLaCartellaComePrimaOComeDopo)
{
    struct Caso {
        const char* nome;
        std::function<void()> esegui; // the command, the folder set up and open as it needs
        std::function<bool()> ripeti; // the command again, in this process: true when done
        std::function<bool()> senza_avvio; // the command again as the window runs it, no start-up before
        bool due_gestioni = false; // Borgo has a second period
        bool senza_borgo = false;  // Borgo deleted
        bool borgo_rotto = false;  // Borgo's period broken by another user
    };
    // Borgo's period 02 opens and reads as before: a deletion of its period
    // 01 never touches it.
    auto seconda_usabile = [] {
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("ges"), QStringLiteral("002"), QStringLiteral("02")), h) != 0)
            return false;
        DatiGestione g{};
        const bool letta = Leggi(h, 0, 1, QStringLiteral("1"), g) == 0 && g.descrizione == "Gestione 2025";
        ChiudiArchivio(h);
        return letta;
    };
    const Caso casi[] = {
        {"deletion of a condominium's last period",
         [] {
             Apri_condo();
             CancellaArchivi(QStringLiteral("002"), QStringLiteral("01"));
         },
         [] {
             Apri_condo();
             return CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty();
         },
         [] {
             Apri_condo();
             return CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty();
         }},
        {"deletion of one of a condominium's two periods",
         [] {
             Apri_condo();
             CancellaArchivi(QStringLiteral("002"), QStringLiteral("01"));
         },
         [] {
             Apri_condo();
             return CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty();
         },
         [] {
             Apri_condo();
             return CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty();
         },
         true},
        // What the program made of it goes, Borgo with it; the file renamed
        // by hand stays.
        {"deletion of a condominium's last period, broken by another user",
         [] {
             Apri_condo();
             CancellaArchivi(QStringLiteral("002"), QStringLiteral("01"));
         },
         [this] {
             Apri_condo();
             return CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty() &&
                    !CondominioRegistrato(QStringLiteral("002")) &&
                    QDir(dati).entryList({QStringLiteral("002*")}, QDir::AllEntries | QDir::System) ==
                        QStringList{QStringLiteral("00201sd_vecchio.ISM")};
         },
         [] {
             Apri_condo();
             return CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty();
         },
         false, false, true},
        {"duplication of the condominium in use",
         [this] {
             ApriInUso();
             DuplicaCondominio(QStringLiteral("Copia"));
         },
         [this] {
             ApriInUso();
             QString codice;
             return DuplicaCondominio(QStringLiteral("Copia"), &codice) == 0 && codice == QStringLiteral("003");
         },
         [this] {
             // The window refuses a description already registered.
             ApriInUso();
             QString codice;
             return DescrizioneCondominioUsata(QStringLiteral("Copia")) ||
                    (DuplicaCondominio(QStringLiteral("Copia"), &codice) == 0 && codice == QStringLiteral("003"));
         }},
        {"restore of the whole folder",
         [this] { Ripristina(zip, dati, true); },
         [this] { return Ripristina(zip, dati, true) == 0; },
         [this] { return Ripristina(zip, dati, true) == 0; }},
        // Its archives and its registry record come back together.
        {"restore of a deleted condominium's period",
         [this] { Ripristina(zip_borgo, dati, false); },
         [this] { return Ripristina(zip_borgo, dati, false) == 0 && CondominioRegistrato(QStringLiteral("002")); },
         [this] { return Ripristina(zip_borgo, dati, false) == 0 && CondominioRegistrato(QStringLiteral("002")); },
         false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The folder before, and after a run that nothing interrupted.
        Riprepara(c.due_gestioni, c.senza_borgo, c.borgo_rotto);
        const auto prima = ImprontaCartella(dati);
        ASSERT_TRUE(c.ripeti());
        Riprepara(c.due_gestioni, c.senza_borgo, c.borgo_rotto);
        c.ripeti();
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        arch_pr = arch_condo = 0;
        const auto dopo = ImprontaCartella(dati);
        ASSERT_NE(prima, dopo);

        auto stato = [&]() -> std::string {
            ChiudiArchivio(arch_pr);
            ChiudiArchivio(arch_condo);
            arch_pr = arch_condo = 0;
            const auto ora = ImprontaCartella(dati);
            if (c.due_gestioni && !seconda_usabile())
                return "the other period cannot be read";
            if (ora == prima) return "prima";
            if (ora == dopo) return "dopo";
            std::string d = "between:";
            for (const auto& [k, v] : ora) {
                auto a = prima.find(k), b = dopo.find(k);
                d += " " + k.toStdString() + (a == prima.end() ? "" : a->second == v ? "=P" : "!P") + (b == dopo.end() ? "" : b->second == v ? "=D" : "!D");
            }
            return d;
        };
        const uccisione::Conteggio n = uccisione::OgniSync(
            dati, [&] { Riprepara(c.due_gestioni, c.senza_borgo, c.borgo_rotto); }, c.esegui, stato,
            [&] {
                if (stato() == "prima")
                    EXPECT_TRUE(c.ripeti());
            },
            [&] { EXPECT_TRUE(c.senza_avvio()); });
        std::printf("%s: %d kill points (%d then the command without the start-up), %d before, %d after\n", c.nome,
                    n.uccisioni, n.senza_avvio, n.prima, n.dopo);
        EXPECT_GT(n.prima, 0);
        EXPECT_GT(n.dopo, 0);
    }
}

} // namespace
} // namespace zp::test
