/*
 * Checks the windows that list the balances of the accounts and of the funds. Accounts and funds
 * are written to the archives first, then the window is built and its list is compared row by row
 * as whole strings, so names, order, padding and total are checked together. The last test clicks
 * the print button and follows the document through the window's signal and on to the recorded
 * printer.
 */
#include "FixtureTesoreria.h"

#include "treasury/SITCC.h"
#include "treasury/SITFON.h"

#include "support/ClicFinestra.h"

namespace zp::test {
namespace {

using SituazioniTest = TesoreriaTest;

// Copies the rows in the order shown, so comparing the result with an expected vector also checks
// the sorting and the number of rows.
std::vector<QString> Linee(const QListWidget* lista)
{
    std::vector<QString> linee;
    for (int i = 0; i < lista->count(); ++i)
        linee.push_back(lista->item(i)->text());
    return linee;
}

QString Voce(const QString& nome, const QString& importo)
{
    // A row is 43 characters: the name filled to 31, the amount pushed right in 12. "Banca" gets
    // 26 blanks after it and "750" gets 9 before it. Neither call cuts a longer text; the row just
    // grows.
    return nome.leftJustified(31, u' ') + importo.rightJustified(12, u' ');
}

// The dashes stand under the amounts only; the 31 columns of the names stay blank.
const QString kSituazioniSeparatore = QString(31, u' ') + QString(12, u'-');

TEST_F(SituazioniTest, SitccElencaOgniContoConIlSaldoEIlTotale)
{
    // Set before the window is built, because the list is read right after construction. With 0
    // the amounts carry no decimals.
    gestione_euro = 0;
    Conto(QStringLiteral("00051"), "Banca", 1000, -250);
    Conto(QStringLiteral("00052"), "Cassa contante", 0, 40);
    Conto(QStringLiteral("00053"), "Abbonamenti", -10, 0);
    Conto(QStringLiteral("00054"), "Conto di trenta caratteri esat", 0, 5);
    SITCC w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Situazione conti correnti/Cassa contante"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Conto corrente                        Saldo"));
    // The rows come by name, not by code: "Abbonamenti" has code 00053 and is first. Each balance
    // is the previous balance plus the second amount, so 1000 - 250 = 750, and the total is -10 +
    // 750 + 40 + 5 = 785. The 30-character name still keeps one blank before the amount column.
    EXPECT_EQ(Linee(w.List1), (std::vector<QString>{
                                  Voce(QStringLiteral("Abbonamenti"), QStringLiteral("-10")),
                                  Voce(QStringLiteral("Banca"), QStringLiteral("750")),
                                  Voce(QStringLiteral("Cassa contante"), QStringLiteral("40")),
                                  QStringLiteral("Conto di trenta caratteri esat ") + QString(11, u' ') + u'5',
                                  kSituazioniSeparatore,
                                  QString(31, u' ') + QStringLiteral("785").rightJustified(12, u' '),
                              }));
}

TEST_F(SituazioniTest, SenzaVociRestanoSeparatoreETotaleZero)
{
    // With no fund registered the separator and the total stay, and the zero fills the 12 columns
    // in both currencies: "0,00" after 8 blanks, "0" after 11.
    for (int euro : {0, 1}) {
        gestione_euro = euro;
        SITFON w;
        EXPECT_EQ(Linee(w.List1), (std::vector<QString>{kSituazioniSeparatore,
                                                        QString(31, u' ') + (euro ? QStringLiteral("        0,00")
                                                                                  : QStringLiteral("           0"))}));
    }
}

TEST_F(SituazioniTest, SitfonMostraLeCifreInteroAncheOltreLaColonna)
{
    Fondo("Riserva", 1234567890, 0);
    Fondo("Lavori", 10.5, 2);
    SITFON w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Situazione fondi"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Fondo") + QString(33, u' ') + QStringLiteral("Saldo"));
    EXPECT_EQ(Linee(w.List1), (std::vector<QString>{
                                  Voce(QStringLiteral("Lavori"), QStringLiteral("12,50")),
                                  QStringLiteral("Riserva").leftJustified(31, u' ') + QStringLiteral("1.234.567.890,00"),
                                  kSituazioniSeparatore,
                                  QString(31, u' ') + QStringLiteral("1.234.567.902,50"),
                              }));
}

TEST_F(SituazioniTest, LaStampaHaIntestazioneEPoiLeRigheDellaLista)
{
    rec_condo.descrizione = "Condominio Aurora";
    rec_condo.indirizzo = "Via Roma 1";
    rec_condo.citta = "Milano";
    rec_param.intestazione_stampe = 1;
    rec_param.intestazione1 = "Studio Rossi";
    Conto(QStringLiteral("00051"), "Banca", 100, 0);
    SITCC w;
    MostraPerClic(&w);
    Documento stampato;
    // Starts as true so that the check for false below proves that the signal brought the value.
    bool anteprima = true;
    int volte = 0;
    QObject::connect(&w, &FinestraSituazione::documentoPronto, [&](const Documento& d, bool a) {
        // Copied, because the reference is only sure to be valid during the signal.
        stampato = d;
        anteprima = a;
        ++volte;
    });
    Clicca(w.Command1);
    ASSERT_EQ(volte, 1);
    EXPECT_FALSE(anteprima);
    // Without preview the situation goes straight to the printer, whole.
    ASSERT_EQ(stampe.stampe().size(), 1u);
    ASSERT_FALSE(stampe.stampe()[0].pagine.empty());
    std::vector<QString> testi;
    for (const ElementoDocumento& e : stampato) {
        EXPECT_FALSE(e.nuova_pagina);
        testi.push_back(e.testo);
    }
    // Twelve lines of heading come before the list. The period and the date are those the fixture
    // sets up.
    std::vector<QString> attesi = {QStringLiteral("Studio Rossi"),
                                   QString(),
                                   QStringLiteral("Condominio Aurora"),
                                   QStringLiteral("Via Roma 1"),
                                   QStringLiteral("Milano"),
                                   QString(),
                                   QStringLiteral("Gestione dal 01/01/2024 al 31/12/2024"),
                                   QString(),
                                   QString(),
                                   QStringLiteral("Data: 15/03/2024"),
                                   QString(),
                                   QString()};
    // Taken from the window itself: this test asks that the print repeats the list, while the
    // tests above check what the list says.
    for (const QString& l : Linee(w.List1))
        attesi.push_back(l);
    EXPECT_EQ(testi, attesi);
}

} // namespace
} // namespace zp::test
