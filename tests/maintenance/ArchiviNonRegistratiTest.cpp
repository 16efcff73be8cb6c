// Archives of condominiums the registry does not know, standing in the data
// folder (left there by a restore, copied by hand): the creation of a
// condominium and the duplication of the one in use, run by two users of
// the office each in a process of its own, pass their codes over and take
// the next free one, and the archives stay as they were (the same files,
// byte for byte, with their owner and permissions). Archives put at the
// new code's names while a creation or a duplication runs (halted at its
// first sync, its code held) are never replaced: the command is not carried
// out, says so in one message and leaves nothing of its own; run again, it
// takes the next free code.
#include "maintenance/CondominioDiProva.h"
#include "maintenance/Manutenzione.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "support/CopiaCartella.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "support/UtentiUfficio.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zp::test {
namespace {

constexpr uid_t kUtenteC = 23043; // whoever left the archives there

// Aurora (001, period 01) in the office's data folder, A's; the archives of
// the condominium 002 (a copy of Aurora's under its code) and one archive
// of the period 02 of the condominium 004, all C's, the registry knowing of
// neither (their codes never used).
class ArchiviNonRegistrati : public ::testing::Test {
public:
    TempDir dir, modello;
    MessaggiRegistrati messaggi;
    QString dati = QString::fromStdString(dir.path());
    QStringList aurora; // Aurora's archive files
    std::map<QString, std::string> lasciati; // the files left there, as they stand

    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the commands run as two users: the test must be run by the administrator";
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(dati));
        ChiudiArchiviDiProva();
        aurora = QDir(dati).entryList({QStringLiteral("001*.IS?")}, QDir::Files);
        ASSERT_EQ(aurora.size(), 63);
        QStringList copie;
        for (const QString& f : aurora)
            copie << QStringLiteral("002") + f.mid(3);
        for (const char* e : {"ISM", "ISD", "ISF"})
            copie << QStringLiteral("00402pp.") + QLatin1String(e);
        ASSERT_NO_FATAL_FAILURE(Lascia(copie));
        SvuotaECopia(dati, QString::fromStdString(modello.path()));
        ASSERT_NO_FATAL_FAILURE(Riprepara());
    }
    void TearDown() override { ChiudiArchiviDiProva(); }

    // The data folder as the model, the office's, the files left there C's.
    void Riprepara()
    {
        ChiudiArchiviDiProva();
        SvuotaECopia(QString::fromStdString(modello.path()), dati);
        ASSERT_NO_FATAL_FAILURE(DaiAllUfficio(dir.path()));
        for (auto& [nome, stato] : lasciati) {
            const QByteArray p = QFile::encodeName(dati + nome);
            ASSERT_EQ(::chown(p.constData(), kUtenteC, kGruppoUfficio), 0);
            stato = StatoDelFile(dati + nome);
        }
        messaggi.azzera();
    }

    // Copies of Aurora's files in the data folder as the files `nomi` (each
    // Aurora's of the same short name and extension), left there by C: the
    // group may write them.
    void Lascia(const QStringList& nomi)
    {
        for (const QString& n : nomi) {
            const QString da = dati + QStringLiteral("001") + (n.mid(3, 2) == QLatin1String("02") ? QStringLiteral("01") + n.mid(5) : n.mid(3));
            ASSERT_TRUE(QFile::copy(da, dati + n)) << n.toStdString();
            const QByteArray p = QFile::encodeName(dati + n);
            ASSERT_EQ(::chown(p.constData(), kUtenteC, kGruppoUfficio), 0);
            ASSERT_EQ(::chmod(p.constData(), 0660), 0);
            lasciati[n] = StatoDelFile(dati + n);
        }
    }

    // The files left there that are no longer as they were, by name.
    QStringList Cambiati() const
    {
        QStringList cambiati;
        for (const auto& [nome, stato] : lasciati)
            if (StatoDelFile(dati + nome) != stato)
                cambiati << nome;
        return cambiati;
    }

    // The condominium `codice` as the folder holds it: "registered" with
    // its files when the registry has it live, else "free" with them.
    std::string Condominio(const QString& codice) const
    {
        Apri_condo();
        const bool registrato = CondominioRegistrato(codice);
        ChiudiArchiviDiProva();
        const QStringList file =
            QDir(dati).entryList({codice + QStringLiteral("*.IS?")}, QDir::Files | QDir::Hidden);
        return (registrato ? "registered, " : "free, ") + std::to_string(file.size()) + " files";
    }

    // Entries of the data folder left by an operation.
    QStringList Operazioni() const
    {
        return QDir(dati).entryList({QStringLiteral(".zpop-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
    }

    // The files of a condominium the duplication makes: its own archives
    // and those of its period, three files each.
    static std::string FileDellaCopia()
    {
        return std::to_string(3 * (ArchiviCondominioDaDuplicare().size() + ArchiviGestioneDaDuplicare().size())) +
               " files";
    }

    // The creation of "Cedro" as a user runs it: the code taken and its
    // messages.
    std::function<int(QStringList&)> Creazione() const
    {
        return [this](QStringList& testi) {
            codice_condominio = QStringLiteral("001");
            Apri_condo();
            FermaSeChiesto();
            QString codice;
            const bool fatta = Crea_condominio(CondominioDiProva(QStringLiteral("Cedro")), &codice);
            testi << codice << messaggi.testi();
            return fatta ? 0 : 1;
        };
    }
    // The duplication of Aurora, the condominium in use, as "Dado".
    std::function<int(QStringList&)> Duplicazione() const
    {
        return [this](QStringList& testi) {
            InAuroraDiProva();
            FermaSeChiesto();
            QString codice;
            const int esito = DuplicaCondominio(QStringLiteral("Dado"), &codice);
            testi << codice << messaggi.testi();
            return esito;
        };
    }
};

} // namespace

// A creates a condominium, then B duplicates Aurora: 002, whose archives
// are there, is passed over by the creation, which takes 003; 004, with
// one archive of its period 02 alone there (no period of it stands: no
// restore would keep it in the choice), is taken by the duplication, which
// makes its period 01 beside it. Every file left there is as it was; 002
// stays free, with its files alone.
TEST_F(ArchiviNonRegistrati, ACreationAndADuplicationTakeTheNextFreeCodeAndLeaveTheArchivesAsTheyWere)
{
    ComandoDi a(kUtenteA, Creazione());
    const EsitoFiglio creazione = a.Fine();
    EXPECT_EQ(creazione.stato, 0);
    EXPECT_EQ(creazione.testi, QStringList{QStringLiteral("003")});

    ComandoDi b(kUtenteB, Duplicazione());
    const EsitoFiglio duplicazione = b.Fine();
    EXPECT_EQ(duplicazione.stato, 0) << duplicazione.testi.join('\n').toStdString();
    EXPECT_EQ(duplicazione.testi, QStringList{QStringLiteral("004")});

    EXPECT_EQ(Cambiati(), QStringList());
    EXPECT_EQ(Condominio(QStringLiteral("002")), "free, 63 files");
    EXPECT_EQ(Condominio(QStringLiteral("003")), "registered, 63 files");
    EXPECT_EQ(Condominio(QStringLiteral("004")),
              "registered, " + std::to_string(3 * (ArchiviCondominioDaDuplicare().size() +
                                                   ArchiviGestioneDaDuplicare().size() + 1)) +
                  " files");
    EXPECT_EQ(Operazioni(), QStringList());
}

// While A's creation, or B's duplication, runs (halted at its first sync:
// its code, 003, held and checked free), C puts archives of 003 in the
// folder: the command is not carried out, says so in one message, and
// nothing of it is left; C's archives are as C put them. Run again, it
// takes 004, the next code no archive keeps (its period 02's archive "pp"
// alone does not).
TEST_F(ArchiviNonRegistrati, ArchivesPutAtTheNewCodeWhileTheCommandRunsAreNeverReplaced)
{
    struct Caso {
        const char* nome;
        uid_t utente;
        std::function<int(QStringList&)> (ArchiviNonRegistrati::*comando)() const;
        const char* cosa;
        int rifiutato; // its exit status when refused
    } casi[] = {
        {"A's creation", kUtenteA, &ArchiviNonRegistrati::Creazione, "La creazione del condominio", 1},
        {"B's duplication", kUtenteB, &ArchiviNonRegistrati::Duplicazione, "La duplicazione del condominio", 3},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(Riprepara());
        ComandoDi comando(c.utente, (this->*c.comando)(), true);
        ASSERT_TRUE(comando.Fermo()) << "the command ended before its first sync";
        ASSERT_EQ(Operazioni(), QStringList{QStringLiteral(".zpop-condominio-003")});
        QStringList messi;
        for (const QString& f : aurora)
            messi << QStringLiteral("003") + f.mid(3);
        ASSERT_NO_FATAL_FAILURE(Lascia(messi));
        comando.Continua();
        const EsitoFiglio esito = comando.Fine();
        EXPECT_EQ(esito.stato, c.rifiutato);
        ASSERT_EQ(esito.testi.size(), 2) << esito.testi.join('\n').toStdString();
        EXPECT_EQ(esito.testi[0], QString());
        EXPECT_TRUE(esito.testi[1].startsWith(
            QLatin1String(c.cosa) + QStringLiteral(" non è stata effettuata: mentre era in corso, nella cartella dei "
                                                    "dati sono stati messi archivi del condominio 003 (\"00301")))
            << esito.testi[1].toStdString();
        EXPECT_TRUE(esito.testi[1].endsWith(
            QStringLiteral(" e altri 60), che il programma non ha creato e non sostituisce. Nessun archivio è stato "
                           "cambiato. Ripetere l'operazione: sarà preso il primo codice libero.")))
            << esito.testi[1].toStdString();
        EXPECT_EQ(Cambiati(), QStringList());
        EXPECT_EQ(Condominio(QStringLiteral("003")), "free, 63 files");
        EXPECT_EQ(Operazioni(), QStringList());

        ComandoDi ancora(c.utente, (this->*c.comando)());
        const EsitoFiglio dopo = ancora.Fine();
        EXPECT_EQ(dopo.stato, 0);
        EXPECT_EQ(dopo.testi, QStringList{QStringLiteral("004")});
        EXPECT_EQ(Cambiati(), QStringList());
        EXPECT_EQ(Condominio(QStringLiteral("004")),
                  "registered, " + std::to_string((c.utente == kUtenteA ? 63 : 3 * (ArchiviCondominioDaDuplicare().size() +
                                                                              ArchiviGestioneDaDuplicare().size())) +
                                                  3) +
                      " files");
        for (const QString& f : messi)
            lasciati.erase(f);
    }
}

} // namespace zp::test
