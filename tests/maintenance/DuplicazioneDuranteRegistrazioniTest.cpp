// The duplication of a condominium while another workstation registers in
// the period copied, one registration after the other (cash, account and
// fund movements, a new supplier with his expense paid from cash through an
// account, a due received into the account) from before the first copy
// until after the last one: every copy is the period as it stood at one
// moment, its books adding up (totals against rows, no row under a code
// the copy lacks, no counter behind its keys), and so is the period
// copied; so is every backup of the period made meanwhile. And a
// duplication of a period that another workstation deleted since this one
// chose it says so in one box, nothing made.
#include "CondominioDiProva.h"
#include "SpeseAurora.h"

#include "dues/Incassi.h"
#include "expenses/Registrazione.h"
#include "maintenance/Backup.h"
#include "maintenance/DUPLICA.h"
#include "maintenance/Manutenzione.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/GestioneNota.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiVoceSpesa.h"
#include "suppliers/Fornitori.h"
#include "support/ContenutoZip.h"
#include "support/ClicFinestra.h"
#include "support/CopiaCartella.h"
#include "support/FineComando.h"
#include "support/GestioneSuccessiva.h"
#include "support/LibriInteri.h"
#include "support/MessaggiRegistrati.h"
#include "support/PostazioneFiglia.h"
#include "support/TestSupport.h"
#include "support/Utente.h"
#include "treasury/Tesoreria.h"

#include <QDir>
#include <zip.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

namespace zp::test {
namespace {

// The copies made while the other workstation registers.
constexpr int kCopieDuranteRegistrazioni = 80;

// Aurora (001, period 01 in use) with an account, a fund, an owner of its
// unit 01001 and an expense item, made as a user makes them.
class DuplicazioneDuranteRegistrazioni : public ::testing::Test {
protected:
    TempDir dir;
    MessaggiRegistrati messaggi;
    QString dati = QString::fromStdString(dir.path());
    QString conto;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(dati));
        InAuroraDiProva();
        DatiContoCorrente banca;
        banca.descrizione = "Banca";
        ASSERT_EQ(RegistraConto(banca, &conto), EsitoConto::Fatto);
        ASSERT_EQ(RegistraFondo(QStringLiteral("Fondo lavori"), 0), EsitoFondo::Fatto);
        int32_t h = 0;
        DatiNominativo proprietario;
        proprietario.nominativo = "Rossi Mario";
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pp")), h), 0);
        ASSERT_EQ(Scrivi(h, QStringLiteral("00001"), proprietario, 1), 0);
        ChiudiArchivio(h);
        ASSERT_NO_FATAL_FAILURE(VocePuliziaDiProva());
        messaggi.azzera();
    }
    void TearDown() override { ChiudiArchiviDiProva(); }

    // One round of the other workstation's registrations, the `n`-th.
    static void Registrazioni(int n, const QString& conto)
    {
        const QString data = QStringLiteral("20250615");
        RegistraMovimentoCassa(data, QStringLiteral("Versamento %1").arg(n), Currency(1), Currency());
        RegistraMovimentoConto(conto, data, QStringLiteral("Prelievo %1").arg(n), Currency(), Currency(2));
        RegistraMovimentoFondo(QStringLiteral("Fondo lavori"), data, QStringLiteral("Accantonamento %1").arg(n),
                               Currency(3), Currency());
        DatiFornitore f{};
        f.nominativo = QStringLiteral("Fornitore %1").arg(n).toStdString();
        const RisultatoFornitore fornitore = RegistraFornitore(f);
        if (fornitore.esito == EsitoFornitore::Registrato)
            SpesaPulizieDiProva(data, QStringLiteral("Pulizia %1").arg(n), fornitore.codice, Currency(1.25),
                                QStringLiteral("Pagamento pulizia %1").arg(n), conto);
        QString rata;
        if (RegistraScadenzaManuale(data, QStringLiteral("00001"), QStringLiteral("01001"),
                                    QStringLiteral("Rata %1").arg(n), TipoScadenza_Manuale, TipoPagante_Proprietario,
                                    Currency(0.75), &rata) == EsitoScadenzaManuale::Fatto)
            RegistraIncasso(rata, data, conto, Currency(), QStringLiteral("Incasso %1").arg(n), TipoMovimento_Incasso);
    }

    // The other workstation registering, round after round, in Aurora's
    // period from when this returns until Ferma; nothing of the store is
    // open here meanwhile until the caller opens it again.
    void Avvia(PostazioneFiglia& altra)
    {
        ChiudiArchiviDiProva();
        const QString banca = conto;
        altra.Avvia([&banca](PostazioneFiglia& f) -> int {
            InAuroraDiProva();
            // Until the last copy is made.
            return f.GiraFinoAlVia([&banca](int32_t giro) { Registrazioni(giro, banca); });
        });
        ASSERT_TRUE(altra.Ascolta());
    }
    // Stops it, once its round ends; then Aurora's own books add up too.
    static void Ferma(PostazioneFiglia& altra)
    {
        const int32_t giri = altra.Giri();
        ASSERT_GE(giri, 1);
        EXPECT_EQ(altra.Fine(), 0);
        std::printf("rounds of registrations meanwhile: %d\n", giri);
        InAuroraDiProva();
        EXPECT_EQ(LibriInteri(QStringLiteral("001"), QStringLiteral("01")), "") << "the period copied";
    }
};

// The entries of the zip `zip` written into the folder `cartella`; false
// when one cannot be read whole.
bool EstraiBackupDiRegistrazioni(const QString& zip, const QString& cartella)
{
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errore);
    if (!z)
        return false;
    zip_discard(z);
    for (const auto& [nome, dati] : ContenutoZip(zip)) {
        QFile uscita(QDir(cartella).filePath(nome));
        if (dati == "?" || !uscita.open(QIODevice::WriteOnly) || uscita.write(dati) != dati.size())
            return false;
    }
    return true;
}

TEST_F(DuplicazioneDuranteRegistrazioni, EveryCopyIsThePeriodAtOneMomentItsBooksAddingUp)
{
    PostazioneFiglia altra;
    ASSERT_NO_FATAL_FAILURE(Avvia(altra));

    QStringList copie;
    for (int n = 1; n <= kCopieDuranteRegistrazioni; ++n) {
        SCOPED_TRACE("copy " + std::to_string(n));
        InAuroraDiProva();
        messaggi.azzera();
        QString codice, errore;
        const int esito = DuplicaCondominio(QStringLiteral("Copia %1").arg(n), &codice, &errore);
        ASSERT_EQ(esito, 0) << errore.toStdString() << " " << messaggi.testi().join('|').toStdString();
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        copie << codice;
        EXPECT_EQ(LibriInteri(codice, QStringLiteral("01")), "") << "the copy " << codice.toStdString();
    }

    Ferma(altra);
    EXPECT_EQ(copie.size(), kCopieDuranteRegistrazioni);
    copie.removeDuplicates();
    EXPECT_EQ(copie.size(), kCopieDuranteRegistrazioni);
}

// The period in use deleted on another workstation after this one chose
// it (Aurora keeping its next period, or Aurora gone with it): the
// duplication confirmed in its window says so in one box, and nothing of
// a copy is made.
TEST_F(DuplicazioneDuranteRegistrazioni, APeriodDeletedElsewhereIsSaidSoAndNothingIsMade)
{
    const struct {
        const char* caso;
        bool con_successiva;
        InUsoEliminato eliminato;
    } casi[] = {
        {"the period deleted, the next one kept", true, InUsoEliminato::Gestione},
        {"the only period deleted, the condominium with it", false, InUsoEliminato::Condominio},
    };
    const TempDir modello;
    const QString iniziale = QString::fromStdString(modello.path());
    ChiudiArchiviDiProva();
    for (const QString& n : QDir(dati).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(QDir(dati).filePath(n), QDir(iniziale).filePath(n)));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ChiudiArchiviDiProva();
        const QDir d(dati);
        for (const QString& n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            QFileInfo(d.filePath(n)).isDir() ? (void)QDir(d.filePath(n)).removeRecursively()
                                             : (void)QFile::remove(d.filePath(n));
        for (const QString& n : QDir(iniziale).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(QDir(iniziale).filePath(n), d.filePath(n)));
        InAuroraDiProva();
        if (c.con_successiva)
            ASSERT_TRUE(ApriGestione2026());
        InAuroraDiProva();
        auto w = std::make_unique<DUPLICA>();
        MostraPerClic(w.get());
        utente::Sostituisci(w->Text1(), QStringLiteral("Copia di Aurora"));

        // Another workstation deletes the period 01.
        ChiudiArchiviDiProva();
        PostazioneFiglia altra;
        altra.Avvia([](PostazioneFiglia&) -> int {
            Apri_condo();
            return CancellaArchivi(QStringLiteral("001"), QStringLiteral("01")).isEmpty() ? 0 : 1;
        });
        ASSERT_EQ(altra.Fine(), 0);
        Apri_condo();
        ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
        const auto archivi = [](const QString& n) {
            return n.endsWith(QLatin1String(".ism"), Qt::CaseInsensitive) ||
                   n.endsWith(QLatin1String(".isd"), Qt::CaseInsensitive) ||
                   n.endsWith(QLatin1String(".isf"), Qt::CaseInsensitive);
        };
        const auto prima = ImprontaFile(dati, archivi);

        messaggi.azzera();
        messaggi.rispondi({6});
        Clicca(w->Command1());
        EXPECT_EQ(messaggi.testi(),
                  (QStringList{QStringLiteral("Confermare l'operazione ?"),
                               Testo_in_uso_eliminato(c.eliminato,
                                                      QStringLiteral("L'operazione non è stata eseguita: "))}));
        EXPECT_FALSE(CondominioRegistrato(QStringLiteral("002")));
        EXPECT_EQ(ImprontaFile(dati, archivi), prima);
        EXPECT_TRUE(QDir(dati).entryList({QStringLiteral(".zpop-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
        w.reset();
        FineComando();
    }
}

// The backups of Aurora's period, and of every archive, made while the
// other workstation registers there: each backup holds the period as it
// stood at one moment, its books adding up.
TEST_F(DuplicazioneDuranteRegistrazioni, EveryBackupIsThePeriodAtOneMomentItsBooksAddingUp)
{
    const TempDir uscita;
    const QString cartella = QString::fromStdString(uscita.path());
    PostazioneFiglia altra;
    ASSERT_NO_FATAL_FAILURE(Avvia(altra));
    for (int n = 1; n <= kCopieDuranteRegistrazioni / 4; ++n) {
        for (const bool tutti : {false, true}) {
            SCOPED_TRACE("backup " + std::to_string(n) + (tutti ? " of every archive" : " of the period"));
            const QString zip = cartella + QStringLiteral("backup.zip");
            QString errore;
            ASSERT_EQ(ScriviZip(zip, SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), tutti), {},
                                &errore),
                      0)
                << errore.toStdString();
            const TempDir estratto;
            const QString letti = QString::fromStdString(estratto.path());
            ASSERT_TRUE(EstraiBackupDiRegistrazioni(zip, letti));
            // The backup's archives read where they were written out.
            cartella_dati = letti;
            EXPECT_EQ(LibriInteri(QStringLiteral("001"), QStringLiteral("01")), "");
            cartella_dati = dati;
        }
    }
    Ferma(altra);
}

// Another workstation's command holding Aurora's period alone for longer
// than the program waits (a backup of every archive, say): the duplication
// says which command holds it and where, and makes nothing; once it has
// said so it holds nothing, and the duplication goes through when repeated
// after that command.
TEST_F(DuplicazioneDuranteRegistrazioni, APeriodHeldByAnotherCommandIsSaidSoAndNothingIsMade)
{
    ChiudiArchiviDiProva();
    PostazioneFiglia altra;
    altra.Avvia([](PostazioneFiglia& f) -> int {
        vmx::TenutaGestioni tenuta;
        if (tenuta.Prendi({QFile::encodeName(NomeArchivio(QStringLiteral("mca"), QStringLiteral("001"),
                                                          QStringLiteral("01")))
                               .toStdString()},
                          "il backup degli archivi") != 0)
            return 2;
        f.Dice();
        f.Aspetta();
        return 0;
    });
    ASSERT_TRUE(altra.Ascolta());
    InAuroraDiProva();
    messaggi.azzera();
    QString codice;
    EXPECT_EQ(DuplicaCondominio(QStringLiteral("Copia di Aurora"), &codice), 4);
    ASSERT_EQ(messaggi.testi().size(), 1);
    EXPECT_TRUE(messaggi.testi().front().startsWith(
        QStringLiteral("Impossibile eseguire ora la duplicazione del condominio: sulla postazione")))
        << messaggi.testi().front().toStdString();
    EXPECT_TRUE(messaggi.testi().front().contains(QStringLiteral("è in corso il backup degli archivi")))
        << messaggi.testi().front().toStdString();
    EXPECT_FALSE(CondominioRegistrato(QStringLiteral("002")));
    EXPECT_TRUE(QDir(dati).entryList({QStringLiteral("002*")}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QDir(dati).entryList({QStringLiteral(".zpop-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    altra.Via();
    EXPECT_EQ(altra.Fine(), 0);

    messaggi.azzera();
    EXPECT_EQ(DuplicaCondominio(QStringLiteral("Copia di Aurora"), &codice), 0) << messaggi.testi().join('|').toStdString();
    EXPECT_EQ(codice, QStringLiteral("002"));
    EXPECT_EQ(LibriInteri(codice, QStringLiteral("01")), "");
}

} // namespace
} // namespace zp::test
