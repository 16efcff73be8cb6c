// The duplication of a condominium one of whose archives another user has
// damaged (its database cut to 0 bytes, overwritten with random bytes,
// replaced by an empty database) or moved away: it makes nothing (no new
// condominium, no file), says in one box which file of which condominium
// and period and what to do, and Aurora's books still add up; once the
// file is put back the duplication is made and the copy's books add up.
#include "CondominioDiProva.h"
#include "SpeseAurora.h"

#include "expenses/Registrazione.h"
#include "maintenance/DUPLICA.h"
#include "maintenance/Manutenzione.h"
#include "storage/records/DatiVoceSpesa.h"
#include "suppliers/Fornitori.h"
#include "support/ArchivioGuasto.h"
#include "support/ClicFinestra.h"
#include "support/CopiaCartella.h"
#include "support/FineComando.h"
#include "support/LibriInteri.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "support/Utente.h"
#include "treasury/Tesoreria.h"

#include <QDir>

#include <memory>

namespace zp::test {
namespace {

// Aurora (001, period 01 in use) with an item, a cash movement, an account
// and a fund with their movements, and a supplier whose expense is paid
// from cash: every archive copied holds something.
class DuplicaArchiviGuasti : public ::testing::Test {
protected:
    TempDir dir;
    MessaggiRegistrati messaggi;
    QString dati = QString::fromStdString(dir.path());

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(dati));
        InAuroraDiProva();
        const QString data = QStringLiteral("20250615");
        QString conto;
        DatiContoCorrente banca;
        banca.descrizione = "Banca";
        ASSERT_EQ(RegistraConto(banca, &conto), EsitoConto::Fatto);
        ASSERT_EQ(RegistraFondo(QStringLiteral("Fondo lavori"), 0), EsitoFondo::Fatto);
        RegistraMovimentoCassa(data, QStringLiteral("Versamento"), Currency(100), Currency());
        RegistraMovimentoConto(conto, data, QStringLiteral("Prelievo"), Currency(), Currency(2));
        RegistraMovimentoFondo(QStringLiteral("Fondo lavori"), data, QStringLiteral("Accantonamento"), Currency(3),
                               Currency());
        ASSERT_NO_FATAL_FAILURE(VocePuliziaDiProva());
        DatiFornitore f{};
        f.nominativo = "Pulizie Srl";
        const RisultatoFornitore fornitore = RegistraFornitore(f);
        ASSERT_EQ(fornitore.esito, EsitoFornitore::Registrato);
        SpesaPulizieDiProva(data, QStringLiteral("Pulizia giugno"), fornitore.codice, Currency(12.5),
                            QStringLiteral("Pagamento pulizia"));
        ASSERT_EQ(LibriInteri(QStringLiteral("001"), QStringLiteral("01")), "");
        messaggi.azzera();
    }
    void TearDown() override { ChiudiArchiviDiProva(); }

    // The archive files of the data folder, each with its bytes.
    std::map<QString, QByteArray> Archivi() const
    {
        return ImprontaFile(dati, [](const QString& n) {
            return n.endsWith(QLatin1String(".ism"), Qt::CaseInsensitive) ||
                   n.endsWith(QLatin1String(".isd"), Qt::CaseInsensitive) ||
                   n.endsWith(QLatin1String(".isf"), Qt::CaseInsensitive);
        });
    }
    // Nothing of a new condominium: Aurora the only one registered, no
    // file of another code.
    void NessunaCopia() const
    {
        for (int c = 2; c <= 9; ++c) {
            const QString k = QStringLiteral("%1").arg(c, 3, 10, QLatin1Char('0'));
            EXPECT_FALSE(CondominioRegistrato(k)) << k.toStdString();
            EXPECT_TRUE(QDir(dati).entryList({k + QLatin1Char('*')}, QDir::AllEntries).isEmpty()) << k.toStdString();
        }
    }
};

// The archives of the condominium and of the period, as the duplication
// copies them.
QString ArchivioDiAurora(const char* breve)
{
    const bool proprio = QByteArray(breve) == "spe" || QByteArray(breve) == "tab" || QByteArray(breve) == "mra" ||
                         QByteArray(breve) == "ted";
    return NomeArchivio(QLatin1String(breve), QStringLiteral("001"), proprio ? QString() : QStringLiteral("01"));
}

TEST_F(DuplicaArchiviGuasti, NothingIsMadeAndOneBoxNamesTheFileUntilItIsPutBack)
{
    const char* archivi[] = {"spe", "tab", "mra", "ted", "edi", "pp", "ff", "sf", "mc", "sd",
                             "cc", "mcc", "cas", "mca", "fon", "mfo", "pr"};
    int copia = 0;
    for (const FormaGuasto forma : kFormeGuasto) {
        for (const char* breve : archivi) {
            SCOPED_TRACE(std::string(breve) + ", " + NomeFormaGuasto(forma));
            ArchivioGuasto guasto;
            ASSERT_NO_FATAL_FAILURE(guasto.Guasta(ArchivioDiAurora(breve), forma));
            const auto prima = Archivi();
            messaggi.azzera();
            QString codice;
            EXPECT_NE(DuplicaCondominio(QStringLiteral("Copia"), &codice), 0);
            // One box naming the file; a period archive moved away is told
            // as the period in use not whole.
            ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join('|').toStdString();
            const QString detto = messaggi.ultimo().testo;
            EXPECT_TRUE(detto.contains(QLatin1Char('"') + guasto.Database() + QLatin1Char('"'))) << detto.toStdString();
            EXPECT_TRUE(detto.contains(QStringLiteral("\"Ripristino archivi\" (menu Varie)"))) << detto.toStdString();
            EXPECT_FALSE(detto.contains(QStringLiteral("Operazione effettuata")));
            NessunaCopia();
            EXPECT_EQ(Archivi(), prima);
            FineComando();

            // Put back, it is copied, and the copy's books add up.
            guasto.Rimetti();
            InAuroraDiProva();
            messaggi.azzera();
            ASSERT_EQ(DuplicaCondominio(QStringLiteral("Copia %1").arg(++copia), &codice), 0)
                << messaggi.testi().join('|').toStdString();
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
            EXPECT_EQ(LibriInteri(codice, QStringLiteral("01")), "");
            EXPECT_EQ(LibriInteri(QStringLiteral("001"), QStringLiteral("01")), "");
            // The copy goes, for the next case.
            ASSERT_TRUE(CancellaArchivi(codice, QStringLiteral("01")).isEmpty());
            FineComando();
        }
    }
}

// The registry, which the program keeps open, damaged or replaced by a new
// file: judged at its name, it is named in one box (never taken for the
// condominium deleted), nothing made; once it is back the copy is made.
TEST_F(DuplicaArchiviGuasti, TheRegistryAtItsNameIsJudgedNotTheFileKeptOpen)
{
    for (const FormaGuasto forma : {FormaGuasto::Sostituito, FormaGuasto::DatabaseVuoto, FormaGuasto::Troncato}) {
        SCOPED_TRACE(NomeFormaGuasto(forma));
        {
            ArchivioGuasto guasto;
            ASSERT_NO_FATAL_FAILURE(guasto.Guasta(cartella_dati + QStringLiteral("condo"), forma));
            messaggi.azzera();
            QString codice;
            EXPECT_NE(DuplicaCondominio(QStringLiteral("Copia"), &codice), 0);
            EXPECT_EQ(messaggi.testi(),
                      QStringList(QStringLiteral("La duplicazione non è stata effettuata: nessun dato è stato "
                                                 "modificato. Nella cartella dei dati il file \"condo.ISM\" (archivio "
                                                 "\"condominio\") non è più un archivio del programma: è stato "
                                                 "sostituito o danneggiato da un altro utente o da un altro programma. "
                                                 "Ripristinare un backup di tutti gli archivi con \"Ripristino "
                                                 "archivi\" (menu Varie) e ripetere l'operazione.")));
            FineComando();
        }
        NessunaCopia();
        messaggi.azzera();
        QString codice;
        ASSERT_EQ(DuplicaCondominio(QStringLiteral("Copia"), &codice), 0) << messaggi.testi().join('|').toStdString();
        EXPECT_EQ(LibriInteri(codice, QStringLiteral("01")), "");
        ASSERT_TRUE(CancellaArchivi(codice, QStringLiteral("01")).isEmpty());
        FineComando();
    }
}

// Through the window, each form on the cash journal: the question, then
// one box with the file, its condominium and period and what to do; the
// window stays for another try, which works once the file is back.
TEST_F(DuplicaArchiviGuasti, TheWindowSaysItOnceAndDuplicatesOnceTheFileIsBack)
{
    for (const FormaGuasto forma : {FormaGuasto::Troncato, FormaGuasto::Casuale, FormaGuasto::DatabaseVuoto}) {
        SCOPED_TRACE(NomeFormaGuasto(forma));
        ArchivioGuasto guasto;
        ASSERT_NO_FATAL_FAILURE(guasto.Guasta(ArchivioDiAurora("mca"), forma));
        auto w = std::make_unique<DUPLICA>();
        MostraPerClic(w.get());
        utente::Sostituisci(w->Text1(), QStringLiteral("Copia di Aurora"));
        messaggi.azzera();
        Clicca(w->Command1());
        EXPECT_EQ(messaggi.testi(),
                  (QStringList{QStringLiteral("Confermare l'operazione ?"),
                               QStringLiteral("La duplicazione non è stata effettuata: nessun dato è stato "
                                              "modificato. Nella gestione 01 del condominio Aurora (codice 001) il "
                                              "file \"00101mca.ISM\" (archivio \"mov. cassa\") non è più un archivio "
                                              "del programma: è stato sostituito o danneggiato da un altro utente o "
                                              "da un altro programma. Ripristinare il backup della gestione 01 del "
                                              "condominio Aurora (codice 001) con \"Ripristino archivi\" (menu Varie) "
                                              "e ripetere l'operazione.")}));
        EXPECT_EQ(messaggi.ultimo().titolo, QStringLiteral("Errore"));
        EXPECT_TRUE(w->isVisible());
        NessunaCopia();
        FineComando();

        guasto.Rimetti();
        messaggi.azzera();
        Clicca(w->Command1());
        EXPECT_EQ(messaggi.testi(),
                  (QStringList{QStringLiteral("Confermare l'operazione ?"), QStringLiteral("Operazione effettuata")}));
        EXPECT_FALSE(w->isVisible());
        // The copy, under the first code never used (a code freed by the
        // deletion of an earlier copy is taken only when none is left).
        QString codice;
        for (int c = 2; c <= 9 && codice.isEmpty(); ++c) {
            DatiCondominio r{};
            const QString k = QStringLiteral("%1").arg(c, 3, 10, QLatin1Char('0'));
            if (Leggi(arch_condo, 0, 1, k, r) == 0 && r.descrizione == "Copia di Aurora")
                codice = k;
        }
        ASSERT_FALSE(codice.isEmpty());
        EXPECT_EQ(LibriInteri(codice, QStringLiteral("01")), "");
        ASSERT_TRUE(CancellaArchivi(codice, QStringLiteral("01")).isEmpty());
        w.reset();
        FineComando();
    }
}

} // namespace
} // namespace zp::test
