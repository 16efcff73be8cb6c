// The duplication of a condominium while another workstation registers in
// the period copied, one registration after the other (cash, account and
// fund movements, a new supplier with his expense paid from cash through an
// account, a due received into the account) from before the first copy
// until after the last one: every copy is the period as it stood at one
// moment, its books adding up (totals against rows, no row under a code
// the copy lacks, no counter behind its keys), and so is the period
// copied. And a duplication of a period that another workstation deleted
// since this one chose it says so in one box, nothing made.
#include "CondominioDiProva.h"

#include "dues/Incassi.h"
#include "expenses/Registrazione.h"
#include "maintenance/DUPLICA.h"
#include "maintenance/Manutenzione.h"
#include "storage/GestioneNota.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiVoceSpesa.h"
#include "suppliers/Fornitori.h"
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
#include <poll.h>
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
        DatiVoceSpesa pulizia{};
        pulizia.descrizione = "Pulizia scale";
        pulizia.numero_tabella = 1;
        pulizia.percentuale_proprietario = 100;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("spe"), QStringLiteral("001"), QString()), h), 0);
        ASSERT_EQ(Scrivi(h, QStringLiteral("Pulizia scale"), pulizia, 1), 0);
        ChiudiArchivio(h);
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
        if (fornitore.esito == EsitoFornitore::Registrato) {
            Registrazione r;
            r.posizioni = PosizioniTabellari();
            r.importo = Currency(1.25);
            DatiMovimento& m = r.movimento;
            m.data = data.toStdString();
            m.voce_spesa = "Pulizia scale";
            m.voce_data = m.voce_spesa + m.data;
            m.descrizione = QStringLiteral("Pulizia %1").arg(n).toStdString();
            m.tipo = TipoMovimento_SpesaDaRipartire;
            m.avere = 1.25;
            m.codice_fornitore = fornitore.codice.toStdString();
            m.pagata = 1;
            r.fornitore = fornitore.codice;
            r.pagata = true;
            r.cassa = true;
            r.descrizione_cassa = QStringLiteral("Pagamento pulizia %1").arg(n);
            r.cassa_avere = Currency(1.25);
            r.conto = conto;
            r.descrizione_conto = r.descrizione_cassa;
            Registra(r);
        }
        QString rata;
        if (RegistraScadenzaManuale(data, QStringLiteral("00001"), QStringLiteral("01001"),
                                    QStringLiteral("Rata %1").arg(n), TipoScadenza_Manuale, TipoPagante_Proprietario,
                                    Currency(0.75), &rata) == EsitoScadenzaManuale::Fatto)
            RegistraIncasso(rata, data, conto, Currency(), QStringLiteral("Incasso %1").arg(n), TipoMovimento_Incasso);
    }
};

TEST_F(DuplicazioneDuranteRegistrazioni, EveryCopyIsThePeriodAtOneMomentItsBooksAddingUp)
{
    ChiudiArchiviDiProva();
    PostazioneFiglia altra;
    const QString banca = conto;
    altra.Avvia([&banca](PostazioneFiglia& f) -> int {
        InAuroraDiProva();
        int32_t giri = 0;
        for (;;) {
            Registrazioni(giri, banca);
            if (++giri == 1)
                f.Dice();
            // Until the last copy is made.
            pollfd fine{f.al_figlio[0], POLLIN, 0};
            if (::poll(&fine, 1, 0) > 0)
                break;
        }
        (void)!::write(f.dal_figlio[1], &giri, sizeof giri);
        return 0;
    });
    ASSERT_TRUE(altra.Ascolta());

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

    altra.Via();
    int32_t giri = 0;
    ASSERT_EQ(::read(altra.dal_figlio[0], &giri, sizeof giri), static_cast<ssize_t>(sizeof giri));
    EXPECT_EQ(altra.Fine(), 0);
    std::printf("rounds of registrations meanwhile: %d\n", giri);
    InAuroraDiProva();
    EXPECT_EQ(LibriInteri(QStringLiteral("001"), QStringLiteral("01")), "") << "the period copied";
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

} // namespace
} // namespace zp::test
