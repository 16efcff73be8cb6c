// The slip run: slips per due date and per person on text-grid forms
// (recorded pages, line by line), visual forms and the postal slip (the
// buffer and one print per copy), copies, the pause, a missing form and
// failed reads.
#include "FixtureBollettini.h"

#include "slips/StampaBollettini.h"
#include "slips/StampaModuloTesto.h"

#include <cmath>

namespace zp::test {
namespace {

class BollStampaTest : public FixtureBollettini {
protected:
    void SetUp() override
    {
        FixtureBollettini::SetUp();
        if (HasFatalFailure()) return;
        VerdiEBianchi();
        Scadenza(2, "00001", "01001", "20150701", TipoScadenza_RataPreventivo, 110.5);
        ModuloTestoProva("Semplice", 40, {"Bollettino n. [16]   del [15]", "[01]                          |",
                                          "Importo [18]      euro", "[28]"},
                         TipoCarta_FoglioSingolo, 0, {1});
        ModuloTestoProva("Riepilogo", 60, {"[01]                          ", "Totale [51]      ", "   x[50]y",
                                           "Totale [51]      "});
        messaggi.azzera();
    }

    SceltaBollettini Scelta(const char* modulo, int copie = 1)
    {
        SceltaBollettini s;
        s.modulo = QString::fromUtf8(modulo);
        s.copie = copie;
        s.data_emissione = QStringLiteral("20/03/2015");
        return s;
    }
};

TEST_F(BollStampaTest, PerScadenzaSuModuloTesto)
{
    StampaBollettini run(QStringLiteral("BOLL1"), Scelta("Semplice", 2));
    run.Stampa_per_scadenza({Chiave(3), Chiave(1)});
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    ASSERT_EQ(stampe.conta(), 1);
    const auto& pagine = stampe.ultima().pagine;
    // Two slips of two copies: four pages of one document.
    ASSERT_EQ(pagine.size(), 4u);
    // Each code covers its width from its "[": the template resumes after it.
    EXPECT_EQ(pagine[0].righe(), (QStringList{"Bollettino n. 3      del 01/04/2015",
                                              "Bianchi Luca                  |",
                                              "Importo   1.234,50euro",
                                              "milleduecentotrentaquattro,50"}));
    EXPECT_EQ(pagine[1].righe(), pagine[0].righe());
    EXPECT_EQ(pagine[2].righe().at(1), QStringLiteral("Verdi Anna                    |"));
    // Each line in its own size and bold.
    const auto& prima = std::get<TestoStampa>(pagine[0].elementi.at(0));
    const auto& seconda = std::get<TestoStampa>(pagine[0].elementi.at(1));
    EXPECT_TRUE(prima.carattere.grassetto);
    EXPECT_FALSE(seconda.carattere.grassetto);
    EXPECT_EQ(prima.carattere.nome, QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(seconda.carattere.dimensione, 10.0);
    EXPECT_GT(seconda.riquadro.top(), prima.riquadro.top());
    EXPECT_EQ(run.Stampati(), 2);
}

TEST_F(BollStampaTest, ModuloContinuoDiDodiciCentimetri)
{
    ModuloTestoProva("Continuo", 30, {"riga"}, TipoCarta_ModuloContinuo, 12);
    DatiModulo m;
    ASSERT_TRUE(LeggiModulo(QStringLiteral("Continuo"), m));
    StampanteModuloTesto p(m);
    EXPECT_EQ(p.altezzaTwips(), 6804);
    EXPECT_EQ(p.larghezzaTwips(), 20000);
    StampaBollettini run(QStringLiteral("BOLL1"), Scelta("Continuo"));
    run.Stampa_per_scadenza({Chiave(1)});
    ASSERT_EQ(stampe.conta(), 1);
    const QSizeF foglio = stampe.ultima().pagine.at(0).dimensione;
    EXPECT_NEAR(foglio.height() * 56.7, 6804, 0.01);
    EXPECT_NEAR(foglio.width() * 56.7, 20000, 0.01);
    EXPECT_EQ(AltezzaModuloContinuo(10.5), 5954); // 5953.5: a half to the even number
}

TEST_F(BollStampaTest, CopieDiUnBollettinoInUnDocumento)
{
    DatiModulo m;
    ASSERT_TRUE(LeggiModulo(QStringLiteral("Semplice"), m));
    DatiCampi dati;
    dati.persona = &rec_pp;
    rec_pp.nominativo = "Neri Carlo";
    dati.importo = 18;
    dati.chiave_scadenza = QStringLiteral("00000012");
    ASSERT_TRUE(StampaModuloTestoCopie(m, *CercaMembroCodici(QStringLiteral("BOLL1")), dati, 3));
    ASSERT_EQ(stampe.conta(), 1);
    ASSERT_EQ(stampe.ultima().pagine.size(), 3u); // no empty page after the last copy
    EXPECT_EQ(stampe.ultima().pagine[2].righe(),
              (QStringList{"Bollettino n. 12     del           ", "Neri Carlo                    |",
                           "Importo      18,00euro", "diciotto,00"}));
}

TEST_F(BollStampaTest, RigheOltreLaPaginaContinuano)
{
    // A continuous form of 2 cm holds a few lines of 10 points: the copy
    // goes on on the next page, every line whole.
    ModuloTestoProva("Corto", 20, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, TipoCarta_ModuloContinuo, 2);
    StampaBollettini run(QStringLiteral("BOLL1"), Scelta("Corto"));
    run.Stampa_per_scadenza({Chiave(1)});
    ASSERT_EQ(stampe.conta(), 1);
    const auto& pagine = stampe.ultima().pagine;
    ASSERT_GT(pagine.size(), 1u);
    QStringList tutte;
    for (const auto& p : pagine)
        tutte << p.righe();
    EXPECT_EQ(tutte, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

TEST_F(BollStampaTest, PausaPerOgniCopia)
{
    // Three copies with the pause: OK, then "Annulla" and No (printed
    // anyway), then OK. Each copy is a document of its own.
    messaggi.rispondi({6, 7, 7, 6});
    SceltaBollettini s = Scelta("Semplice", 3);
    s.pausa = true;
    StampaBollettini run(QStringLiteral("BOLL1"), s);
    run.Stampa_per_scadenza({Chiave(1)});
    EXPECT_EQ(messaggi.testi(), (QStringList{kPausaBollettini, kPausaBollettini, kAnnullareStampa, kPausaBollettini}));
    EXPECT_EQ(messaggi.messaggi().at(0).stile, 65);
    EXPECT_EQ(messaggi.messaggi().at(2).stile, 292);
    EXPECT_EQ(stampe.conta(), 3);
    EXPECT_FALSE(run.Interrotta());
}

TEST_F(BollStampaTest, PausaAnnullataFermaLaStampa)
{
    // Two copies: the first printed, then "Annulla" and Yes at the second.
    messaggi.rispondi({6, 7, 6});
    SceltaBollettini s = Scelta("Semplice", 2);
    s.pausa = true;
    StampaBollettini run(QStringLiteral("BOLL1"), s);
    run.Stampa_per_scadenza({Chiave(1), Chiave(3)});
    EXPECT_EQ(stampe.conta(), 1);
    EXPECT_EQ(messaggi.conta(), 3);
    EXPECT_TRUE(run.Interrotta());
}

TEST_F(BollStampaTest, ModuloMancante)
{
    for (const char* modulo : {"Nessuno", "_Nessuno"}) {
        messaggi.azzera();
        StampaBollettini run(QStringLiteral("BOLL1"), Scelta(modulo));
        run.Stampa_per_scadenza({Chiave(1)});
        EXPECT_EQ(messaggi.testi(), QStringList{kModuloNonRegistrato}) << modulo;
        EXPECT_EQ(messaggi.ultimo().stile, 48);
        EXPECT_GE(messaggi.beep(), 2);
    }
    EXPECT_EQ(stampe.conta(), 0);
}

TEST_F(BollStampaTest, LetturaFallitaSaltaIlBollettino)
{
    // Row 9 does not exist, row 5 names a missing unit: neither is printed,
    // the others are, each with its own data.
    Scadenza(5, "00002", "01009", "20150401", TipoScadenza_RataPreventivo, 10);
    StampaBollettini run(QStringLiteral("BOLL1"), Scelta("Semplice"));
    run.Stampa_per_scadenza({Chiave(1), Chiave(9), Chiave(5), Chiave(3)});
    EXPECT_EQ(run.Saltati(), (QStringList{Chiave(9), Chiave(5)}));
    ASSERT_EQ(stampe.conta(), 1);
    const auto& pagine = stampe.ultima().pagine;
    ASSERT_EQ(pagine.size(), 2u);
    EXPECT_TRUE(pagine[0].righe().at(1).startsWith(QStringLiteral("Verdi Anna")));
    EXPECT_TRUE(pagine[1].righe().at(1).startsWith(QStringLiteral("Bianchi Luca")));
    ASSERT_FALSE(messaggi.vuoto());
    EXPECT_TRUE(messaggi.ultimo().testo.contains(Chiave(9)));
    EXPECT_TRUE(messaggi.ultimo().testo.contains(Chiave(5)));
}

TEST_F(BollStampaTest, PerNominativoConRigaScadenzeETotale)
{
    CriteriSelezione k;
    k.tutte = true;
    StampaBollettini run(QStringLiteral("BOLL1"), Scelta("Riepilogo"));
    run.Stampa_per_nominativo(k, {QStringLiteral("00002"), QStringLiteral("00001"), QStringLiteral("00007")});
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    ASSERT_EQ(stampe.conta(), 1);
    const auto& pagine = stampe.ultima().pagine;
    ASSERT_EQ(pagine.size(), 2u);
    // Bianchi: one due date.
    EXPECT_EQ(pagine[0].righe().size(), 4);
    // Verdi: three due dates in date order, two lines more than the form;
    // "[51]" above the list already gives this slip's total.
    const QStringList r = pagine[1].righe();
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(r[0], QStringLiteral("Verdi Anna") + QString(20, ' '));
    EXPECT_EQ(r[1], QStringLiteral("Totale   1.210,50"));
    EXPECT_EQ(r[2].left(24), QStringLiteral("    01/04/2015    100,00"));
    EXPECT_EQ(r[3].left(24), QStringLiteral("    01/07/2015    110,50"));
    EXPECT_EQ(r[4].left(24), QStringLiteral("    01/10/2015  1.000,00"));
    EXPECT_EQ(r[4].mid(4 + 21, 41).trimmed(), QStringLiteral("Rata"));
    EXPECT_EQ(r[4].mid(4 + 62, 16).trimmed(), QStringLiteral("Negozio"));
    EXPECT_TRUE(r[4].endsWith(QStringLiteral("      4")));
    EXPECT_EQ(r[5], QStringLiteral("Totale   1.210,50"));
    EXPECT_EQ(run.Stampati(), 2);
}

TEST_F(BollStampaTest, VisualePerScadenzaRiempieIlBuffer)
{
    ModuloVisualeProva("Ricevuta");
    rec_condo.supercondominio = 1;
    rec_condo.nomi_edifici[1] = "Palazzina A";
    StampaBollettini run(QStringLiteral("BOLL1"), Scelta("_Ricevuta", 2));
    run.Stampa_per_scadenza({Chiave(1), Chiave(3)});
    EXPECT_EQ(stampe.conta(), 4); // one print for each copy of each slip
    EXPECT_EQ(boll_nome_modulo, QStringLiteral("Ricevuta"));
    // The buffer holds the last slip.
    EXPECT_EQ(boll_numero[1], 3);
    EXPECT_EQ(boll_importo[1], 1234.5);
    EXPECT_EQ(boll_totale, 1234.5);
    EXPECT_EQ(boll_edificio[1], QStringLiteral("Palazzina A"));
    EXPECT_EQ(boll_descrizione_unita[1], QStringLiteral("Negozio"));
    EXPECT_EQ(boll_scadenza[1], QStringLiteral("20150401"));
    EXPECT_EQ(boll_causale[1], QStringLiteral("Rata"));
    EXPECT_EQ(boll_data_emissione, QStringLiteral("20/03/2015"));
    EXPECT_EQ(boll_importo[2], 0);
    EXPECT_EQ(QString::fromStdString(rec_pp.nominativo), QStringLiteral("Bianchi Luca"));
}

TEST_F(BollStampaTest, PostaPerNominativoCentoRighe)
{
    for (int i = 0; i < 101; ++i)
        Scadenza(100 + i, "00002", "01002", "20151101", TipoScadenza_RataPreventivo, 1);
    CriteriSelezione k;
    k.tutte = true;
    SceltaBollettini s = Scelta("");
    s.posta = true;
    StampaBollettini run(QStringLiteral("BOLL1"), s);
    run.Stampa_per_nominativo(k, {QStringLiteral("00002")});
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Superato il numero di righe stampabili per il modulo tipo 2")});
    EXPECT_EQ(stampe.conta(), 1);
    // Row 3 (1234.5) and the first 99 of the 101 rows of one euro.
    EXPECT_EQ(boll_numero[1], 3);
    EXPECT_EQ(boll_numero[100], 198);
    EXPECT_DOUBLE_EQ(boll_totale, 1234.5 + 99);
    EXPECT_EQ(boll_edificio[1], QString()); // not a supercondominium
}

} // namespace
} // namespace zp::test
