// The cancellation windows of the two procedures.
#include "FixtureRitenute.h"

#include "withholding/ANNRA.h"
#include "withholding/ANNRAK.h"
#include "withholding/Ritenute.h"

#include "support/AltraPostazione.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <memory>

namespace zp::test {
namespace {

using AnnullamentoRitenute = RitenuteTest;

QStringList Righe(const QListWidget* lista)
{
    QStringList righe;
    for (int i = 0; i < lista->count(); ++i)
        righe << lista->item(i)->text();
    return righe;
}

QStringList Chiavi(const QListWidget* lista)
{
    QStringList chiavi;
    for (const QString& r : Righe(lista))
        chiavi << r.right(8);
    return chiavi;
}

// The date typed over (DigitaData), then Tab to the list.
void DataDa(FinestraAnnullaRitenute& w, const QString& cifre)
{
    DigitaData(w.text1, cifre);
    QTest::keyClick(w.text1, Qt::Key_Tab);
}

// The date shown left as it is: a click in the field and Tab.
void DataDa(FinestraAnnullaRitenute& w)
{
    utente::Clic(w.text1);
    QTest::keyClick(w.text1, Qt::Key_Tab);
}

TEST_F(AnnullamentoRitenute, TheListRunsFromTheDateToTheLastRegistrationInDateOrder)
{
    Fornitore("00001", "Studio Rossi");
    RAK("00000005", "00001", "20240310", "A", 1000, 1000, 200);
    RAK("00000002", "00001", "20240305", "B", 500, 500, 100);
    RAK("00000003", "00007", "20240305", "A", 100, 100, 20); // supplier no longer in ff
    RAK("00000001", "00001", "20231231", "A", 100, 100, 20);
    RAK("00000009", "00001", "20250102", "A", 1234567.5, 1234567.5, 246913.5);
    ANNRAK w;
    EXPECT_EQ(w.text1->Testo(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_EQ(w.Label2->text(), IntestazioneAnnullamentoCU());
    MostraPerClic(&w);

    // The preset first day of the year: that year's and every later one.
    DataDa(w);
    EXPECT_EQ(Chiavi(w.List1), (QStringList{"00000002", "00000003", "00000005", "00000009"}));
    const QStringList righe = Righe(w.List1);
    EXPECT_EQ(righe[0], QStringLiteral("05/03/2024 ") + QStringLiteral("Studio Rossi").leftJustified(30)
                            + QStringLiteral("500,00").rightJustified(13) + QStringLiteral("100,00").rightJustified(13)
                            + QString(30, u' ') + QStringLiteral("00000002"));
    EXPECT_EQ(righe[1].mid(11, 30), QString(30, u' ')); // blank name
    EXPECT_EQ(righe[3].mid(41, 26), QStringLiteral(" 1.234.567,50   246.913,50"));

    // A date with registrations lists them first; a date with none the
    // later ones.
    DataDa(w, QStringLiteral("10032024"));
    EXPECT_EQ(Chiavi(w.List1), (QStringList{"00000005", "00000009"}));
    DataDa(w, QStringLiteral("06032024"));
    EXPECT_EQ(Chiavi(w.List1), (QStringList{"00000005", "00000009"}));

    // An empty date becomes today's; an invalid one is refused and the list stays.
    DataDa(w, QString());
    EXPECT_EQ(w.text1->Testo(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(Chiavi(w.List1), (QStringList{"00000009"}));
    DataDa(w, QStringLiteral("31022024"));
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(Chiavi(w.List1), (QStringList{"00000009"}));
}

TEST_F(AnnullamentoRitenute, EliminaDeletesTheSelectedRegistrationAfterYes)
{
    Fornitore("00001", "Studio Rossi");
    RAK("00000002", "00001", "20240305", "B", 500, 500, 100);
    RAK("00000003", "00007", "20240306", "A", 100, 100, 20);
    ImpostaContatore(arch_pr, QStringLiteral("mra"), 3);
    ANNRAK w;
    MostraPerClic(&w);
    DataDa(w);
    ASSERT_EQ(w.List1->count(), 2);

    // Nothing selected, or No: nothing changes.
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto());
    ClicRiga(w.List1, 1);
    messaggi.rispondi(7);
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Cancellare la registrazione selezionata?"), 292,
                                                      QStringLiteral("Attenzione")}));
    EXPECT_EQ(Tutti<DatiRitenutaCU>(QStringLiteral("Kra")).size(), 2u);

    // Yes: the registration of a supplier no longer in ff can go too.
    ClicRiga(w.List1, 1);
    Clicca(w.command1);
    const auto kra = Tutti<DatiRitenutaCU>(QStringLiteral("Kra"));
    ASSERT_EQ(kra.size(), 1u);
    EXPECT_EQ(kra[0].first, QStringLiteral("00000002"));
    EXPECT_EQ(Chiavi(w.List1), QStringList{"00000002"});
    EXPECT_EQ(Contatore(), 3); // the counter does not move back

    // A registration deleted meanwhile: nothing to delete, and the user is told.
    ClicRiga(w.List1, 0);
    {
        Apri_Kra();
        Cancella(arch_Kra, QStringLiteral("00000002"));
        Chiudi_Kra();
    }
    messaggi.azzera();
    Clicca(w.command1);
    ASSERT_EQ(messaggi.conta(), 2);
    EXPECT_TRUE(messaggi.ultimo().testo.endsWith(QStringLiteral("nulla è stato eliminato. L'elenco ora mostra le "
                                                                "registrazioni come sono registrate.")));
    EXPECT_EQ(w.List1->count(), 0);
}

// Another workstation registers another withholding under the number of
// the one listed (as after a restore of an older backup) while the user is
// asked to confirm: Yes deletes nothing, and the window says so.
TEST_F(AnnullamentoRitenute, ARegistrationReplacedUnderItsNumberIsNotDeleted)
{
    Fornitore("00001", "Studio Rossi");
    Fornitore("00002", "Idraulica Bianchi");
    for (const bool cu : {true, false}) {
        SCOPED_TRACE(cu ? "ANNRAK" : "ANNRA");
        if (cu)
            RAK("00000007", "00001", "20240305", "A", 100, 100, 20);
        else
            RA("00000007", "00001", "20240305", 100, 20, 20);
        std::unique_ptr<FinestraAnnullaRitenute> w(cu ? static_cast<FinestraAnnullaRitenute*>(new ANNRAK)
                                                      : new ANNRA);
        test::MostraPerClic(w.get());
        DataDa(*w);
        ASSERT_EQ(w->List1->count(), 1);
        test::ClicRiga(w->List1, 0);
        test::AltraPostazioneAllaDomanda altra([this, cu] {
            if (cu)
                RAK("00000007", "00002", "20240310", "A", 900, 900, 180);
            else
                RA("00000007", "00002", "20240310", 900, 20, 180);
            return 0;
        });
        test::Clicca(w->command1);
        EXPECT_EQ(altra.esiti, std::vector<int>{0});
        ASSERT_EQ(altra.detti.size(), 2u);
        EXPECT_TRUE(altra.detti[1].testo.startsWith(QStringLiteral("La registrazione selezionata (05/03/2024 Studio Rossi ")))
            << altra.detti[1].testo.toStdString();
        EXPECT_EQ(altra.detti[1].stile, 48);
        if (cu) {
            const auto kra = Tutti<DatiRitenutaCU>(QStringLiteral("Kra"));
            ASSERT_EQ(kra.size(), 1u);
            EXPECT_EQ(kra[0].second.codice_fornitore, "00002");
        } else {
            const auto mra = Tutti<DatiRitenuta>(QStringLiteral("mra"));
            ASSERT_EQ(mra.size(), 1u);
            EXPECT_EQ(mra[0].second.codice_fornitore, "00002");
        }
        // The list shows the registration as it is now.
        ASSERT_EQ(w->List1->count(), 1);
        EXPECT_TRUE(w->List1->item(0)->text().contains(QStringLiteral("Idraulica Bianchi")));
    }
}

TEST_F(AnnullamentoRitenute, AnnraListsThePreviousProcedureInThePeriodsCurrency)
{
    Fornitore("00001", "Studio Rossi");
    RA("00000004", "00001", "20240305", 10000, 20, 2000);
    RA("00000006", "00001", "20240401", 12347, 20, 2469);
    {
        gestione_euro = 0;
        ANNRA w;
        EXPECT_EQ(w.Label2->text(), IntestazioneAnnullamento());
        MostraPerClic(&w);
        DataDa(w);
        const QStringList righe = Righe(w.List1);
        ASSERT_EQ(righe.size(), 2);
        EXPECT_EQ(righe[1], QStringLiteral("01/04/2024 ") + QStringLiteral("Studio Rossi").leftJustified(30)
                                + QStringLiteral("2.469").rightJustified(13)
                                + QString(30, u' ') + QStringLiteral("00000006"));
        EXPECT_EQ(righe[1].size(), 92);
        ClicRiga(w.List1, 0);
        Clicca(w.command1);
        EXPECT_EQ(Chiavi(w.List1), QStringList{"00000006"});
        EXPECT_EQ(w.List1->count(), 1);
    }
    gestione_euro = 1;
    ANNRA w;
    MostraPerClic(&w);
    DataDa(w);
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_EQ(w.List1->item(0)->text().mid(41, 13), QStringLiteral("     2.469,00"));
    const auto mra = Tutti<DatiRitenuta>(QStringLiteral("mra"));
    ASSERT_EQ(mra.size(), 1u);
    EXPECT_EQ(mra[0].first, QStringLiteral("00000006"));
}

} // namespace
} // namespace zp::test
