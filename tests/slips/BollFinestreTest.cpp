// The windows of the slips opened from the menu "Bollettini", their checks
// before printing and what they print.
#include "FixtureBollettini.h"

#include "platform/widgets/CampoData.h"
#include "slips/BOLL1.h"
#include "slips/BOLL2.h"
#include "slips/BOLL3.h"
#include "output/Modali.h"
#include "output/ServerStampaProva.h"
#include "platform/StampaSceltaStampante.h"
#include "slips/StampaBollettini.h"
#include "storage/GruppoScritture.h"
#include "storage/records/DatiStraordinario.h"
#include "support/ClicFinestra.h"
#include "support/SpiaAvanzamento.h"
#include "support/Utente.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

namespace zp::test {
namespace {

class BollFinestreTest : public FixtureBollettini {
protected:
    void SetUp() override
    {
        FixtureBollettini::SetUp();
        if (HasFatalFailure()) return;
        VerdiEBianchi();
        Scadenza(2, "00001", "01001", "20150701", TipoScadenza_RataPreventivo, 110.5, "Rata 2", "", 1);
        Scadenza(5, "00001", "01001", "20150501", TipoScadenza_Pagamento, 0);
        ModuloTestoProva("Semplice", 40, {"[01]                          |", "N. [16]   [18]      "});
        ModuloTestoProva("Riepilogo", 60, {"[01]                          ", "[50]", "Totale [51]      "});
        ModuloVisualeProva("Visuale");
        DatiStraordinario b;
        b.descrizione = "Tetto";
        Metti("bs", QStringLiteral("Tetto"), b);
        messaggi.azzera();
    }

    template <class F> F* Apri(const char* chiave, const char* nome)
    {
        Esegui_comando(QLatin1String(chiave));
        auto* f = qobject_cast<F*>(Finestra(QLatin1String(nome)));
        EXPECT_NE(f, nullptr) << nome;
        return f;
    }
};

TEST_F(BollFinestreTest, IlMenuApreLeFinestreNonModali)
{
    ControllaFinestreMenu({{"g1", "BOLL1", "Stampa bollettini"},
                           {"g2", "BOLL2", "Stampa bollettini (singola scadenza selezionata)"},
                           {"g3", "BOLL3", "Stampa ricevuta incasso"}});
}

TEST_F(BollFinestreTest, Boll1Caricamento)
{
    auto* f = Apri<BOLL1>("g1", "BOLL1");
    ASSERT_NE(f, nullptr);
    MostraPerClic(f);
    EXPECT_EQ(f->combo2->count(), 3);
    EXPECT_EQ(f->combo2->itemText(0), QStringLiteral("_Visuale"));
    EXPECT_EQ(f->combo2->itemText(1), QStringLiteral("Riepilogo"));
    EXPECT_EQ(f->combo2->currentIndex(), -1);
    EXPECT_EQ(f->Combo3->count(), 9);
    EXPECT_EQ(f->Combo3->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f->text6->Testo(), QStringLiteral("15/03/2015"));
    EXPECT_EQ(f->combo1->itemText(0), QStringLiteral("Tetto"));
    ASSERT_EQ(f->Combo4->count(), 2);
    EXPECT_EQ(f->Combo4->itemText(0), QStringLiteral("Bianchi Luca") + QString(30, ' ') + QStringLiteral("00002"));
    EXPECT_TRUE(f->option1->isChecked());
    EXPECT_TRUE(f->Option6->isChecked());
    EXPECT_TRUE(f->text1->isEnabled());
    EXPECT_FALSE(f->combo1->isEnabled());
    f->option3->setChecked(true);
    EXPECT_FALSE(f->text1->isEnabled());
    EXPECT_TRUE(f->text3->isEnabled());
    EXPECT_TRUE(f->Label2->isEnabled());
    // Ticking the postal slip clears the form.
    f->combo2->setCurrentIndex(1);
    Clicca(f->Check95);
    EXPECT_EQ(f->combo2->currentIndex(), -1);
}

TEST_F(BollFinestreTest, Boll1ControlliInOrdine)
{
    auto* f = Apri<BOLL1>("g1", "BOLL1");
    ASSERT_NE(f, nullptr);
    MostraPerClic(f);
    struct Passo {
        std::function<void()> prepara;
        const char* messaggio;
        const char* titolo;
    };
    const Passo passi[] = {
        {[] {}, "Non è stata inserita la data", "Errore"},
        {[f] { f->option2->setChecked(true); }, "Non è stata inserita la data", "Errore"},
        {[f] { f->option8->isChecked() ? f->option7->setChecked(true) : void(); }, "Non è stato inserito il bilancio straordinario", "Errore"},
        {[f] { f->option3->setChecked(true); f->text4->ImpostaTesto(QStringLiteral("20/03/2015")); },
         "Non è stata inserita la descrizione", "Errore"},
        {[f] { f->text3->setText(QStringLiteral("Pulizia")); }, "Non è stato scelto il modulo", "Errore"},
        {[f] { f->combo2->setCurrentIndex(2); f->Check2->setChecked(true); },
         "Il modulo di stampa selezionato non include il codice [50] indispensabile per la stampa di più scadenze "
         "dello stesso nominativo",
         ""},
    };
    for (const Passo& p : passi) {
        messaggi.azzera();
        p.prepara();
        Clicca(f->command1);
        ASSERT_EQ(messaggi.conta(), 1) << p.messaggio;
        EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QString::fromUtf8(p.messaggio), 48, QString::fromUtf8(p.titolo)}));
        EXPECT_GE(messaggi.beep(), 2);
    }
    EXPECT_EQ(stampe.conta(), 0);
}

TEST_F(BollFinestreTest, Boll1ModuloVisualeCancellato)
{
    auto* f = Apri<BOLL1>("g1", "BOLL1");
    ASSERT_NE(f, nullptr);
    MostraPerClic(f);
    f->text1->ImpostaTesto(QStringLiteral("01/04/2015"));
    f->combo2->setCurrentIndex(0);
    f->Check95->setChecked(true); // the visual form must exist all the same
    Apri_modulo2();
    Cancella(arch_modulo2, QStringLiteral("Visuale"));
    Chiudi_modulo2();
    Clicca(f->command1);
    EXPECT_EQ(messaggi.testi(), QStringList{kModuloNonRegistrato});
    EXPECT_EQ(stampe.conta(), 0);
}

TEST_F(BollFinestreTest, Boll1StampaPerScadenzaInOrdineDiNome)
{
    auto* f = Apri<BOLL1>("g1", "BOLL1");
    ASSERT_NE(f, nullptr);
    MostraPerClic(f);
    f->Option5->setChecked(true);
    f->combo2->setCurrentIndex(2); // "Semplice"
    Clicca(f->command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    ASSERT_EQ(stampe.conta(), 1);
    const auto& pagine = stampe.ultima().pagine;
    ASSERT_EQ(pagine.size(), 4u);
    // Bianchi first, then Verdi's three by date (the paid one too).
    EXPECT_EQ(pagine[0].righe().at(1), QStringLiteral("N. 3        1.234,50"));
    EXPECT_EQ(pagine[1].righe().at(1), QStringLiteral("N. 1          100,00"));
    EXPECT_EQ(pagine[2].righe().at(1), QStringLiteral("N. 2          110,50"));
    EXPECT_EQ(pagine[3].righe().at(1), QStringLiteral("N. 4        1.000,00"));
    // By unit: unit, then date.
    f->option12->setChecked(true);
    Clicca(f->command1);
    ASSERT_EQ(stampe.conta(), 2);
    QStringList numeri;
    for (const auto& p : stampe.ultima().pagine)
        numeri << p.righe().at(1).mid(3, 1);
    EXPECT_EQ(numeri, (QStringList{"1", "2", "3", "4"}));
}

// On a visual form each slip is a print of its own: the first one the
// printer does not take is reported and ends the run, instead of a message
// for every slip.
TEST_F(BollFinestreTest, Boll1ModuloVisualeSiFermaAllaPrimaStampaNonRiuscita)
{
    auto* f = Apri<BOLL1>("g1", "BOLL1");
    ASSERT_NE(f, nullptr);
    MostraPerClic(f);
    f->Option5->setChecked(true);
    f->combo2->setCurrentIndex(0); // "_Visuale"
    stampe.riuscita(false);
    Clicca(f->command1);
    EXPECT_EQ(stampe.conta(), 1);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("La stampa non è riuscita")});
    messaggi.azzera();
    stampe.riuscita(true);
    Clicca(f->command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    EXPECT_EQ(stampe.conta(), 5);
}

TEST_F(BollFinestreTest, Boll1StampaPerNominativo)
{
    auto* f = Apri<BOLL1>("g1", "BOLL1");
    ASSERT_NE(f, nullptr);
    MostraPerClic(f);
    f->text1->ImpostaTesto(QStringLiteral("01/04/2015"));
    f->combo2->setCurrentIndex(1); // "Riepilogo"
    f->Check2->setChecked(true);
    Clicca(f->command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    ASSERT_EQ(stampe.conta(), 1);
    ASSERT_EQ(stampe.ultima().pagine.size(), 2u);
    EXPECT_EQ(stampe.ultima().pagine[1].righe().at(2), QStringLiteral("Totale     100,00"));
}

TEST_F(BollFinestreTest, Boll1OltreDiecimilaScadenzeRifiutate)
{
    {
        GruppoScritture gruppo;
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sd")), h), 0);
        DatiScadenza s;
        s.codice_nominativo = "00001";
        s.codice_unita = "01001";
        s.data = "20151201";
        s.tipo = TipoScadenza_RataPreventivo;
        s.addebito = 1;
        for (int i = 0; i < kMassimoScadenze; ++i)
            Scrivi(h, Chiave(1000 + i), s, 1);
        ChiudiArchivio(h);
        ASSERT_EQ(gruppo.Conferma(), 0);
    }
    auto* f = Apri<BOLL1>("g1", "BOLL1");
    ASSERT_NE(f, nullptr);
    MostraPerClic(f);
    f->Option5->setChecked(true);
    f->Check95->setChecked(true);
    Clicca(f->command1);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_TRUE(messaggi.ultimo().testo.startsWith(QStringLiteral("Le scadenze selezionate sono 10004")));
    EXPECT_EQ(stampe.conta(), 0);
}

// A long run shows the hourglass only, no progress window.
TEST_F(BollFinestreTest, Boll1StampaLungaSenzaFinestraDiAvanzamento)
{
    for (int i = 0; i < 60; ++i)
        Scadenza(100 + i, "00002", "01002", "20151201", TipoScadenza_RataPreventivo, 5);
    auto* f = Apri<BOLL1>("g1", "BOLL1");
    ASSERT_NE(f, nullptr);
    MostraPerClic(f);
    f->text1->ImpostaTesto(QStringLiteral("01/12/2015"));
    f->Check95->setChecked(true);
    SpiaAvanzamento avanzamento;
    Clicca(f->command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    EXPECT_EQ(stampe.conta(), 60);
    EXPECT_FALSE(avanzamento.Vista());
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(BollFinestreTest, Boll1CampiData)
{
    auto* f = Apri<BOLL1>("g1", "BOLL1");
    ASSERT_NE(f, nullptr);
    MostraPerClic(f);
    // Entered, it shows the year's preset; left with nothing typed, it is
    // emptied.
    utente::Clic(f->text1);
    EXPECT_EQ(f->text1->Testo(), maschera_data);
    utente::Premi(Qt::Key_Tab);
    EXPECT_TRUE(f->text1->Data().isEmpty());
    ScriviNelCampo(f->text6, QString());
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(f->text6->Testo(), QStringLiteral("15/03/2015"));
    Clicca(f->option2);
    ScriviNelCampo(f->text2, QStringLiteral("31022015"));
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("La data inserita non è valida")});
    EXPECT_EQ(QApplication::focusWidget(), f->text2);
}

TEST_F(BollFinestreTest, Boll2ElencoEStampa)
{
    auto* f = Apri<BOLL2>("g2", "BOLL2");
    ASSERT_NE(f, nullptr);
    MostraPerClic(f);
    EXPECT_EQ(f->combo1->currentIndex(), -1);
    Clicca(f->command1);
    EXPECT_TRUE(messaggi.vuoto());
    ScegliDallElenco(f->combo1, f->combo1->itemText(1)); // Verdi Anna
    // Open due dates by date: the paid one and the payment are left out.
    ASSERT_EQ(f->List1->count(), 2);
    EXPECT_TRUE(f->List1->item(0)->text().startsWith(QStringLiteral("01/04/2015 Rata")));
    EXPECT_TRUE(f->List1->item(1)->text().endsWith(Chiave(4)));
    EXPECT_TRUE(f->List1->item(1)->text().mid(51, 11) == QStringLiteral("   1.000,00"));
    Clicca(f->command1);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Non è stata selezionata nessuna scadenza")});
    f->List1->setCurrentRow(1);
    messaggi.azzera();
    Clicca(f->command1);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Non è stato inserito il modulo di stampa")});
    // The postal slip: one print for each copy.
    messaggi.azzera();
    Clicca(f->Check95);
    f->Combo3->setCurrentIndex(2);
    Clicca(f->command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    EXPECT_EQ(stampe.conta(), 3);
    EXPECT_EQ(boll_numero[1], 4);
    EXPECT_EQ(boll_totale, 1000);
    // A text-grid form: three copies, three pages of one document.
    Clicca(f->Check95);
    f->Combo2->setCurrentIndex(2);
    Clicca(f->command1);
    ASSERT_EQ(stampe.conta(), 4);
    ASSERT_EQ(stampe.ultima().pagine.size(), 3u);
    EXPECT_EQ(stampe.ultima().pagine[2].righe().at(1), QStringLiteral("N. 4        1.000,00"));
}

// An amount wider than the list's column is listed whole, the line pushed
// on (cut to its first characters it would read as another figure), and
// the line's number is still read back from its end: the slip printed is
// that due date's, its amount whole.
TEST_F(BollFinestreTest, Boll2ImportoPiuLargoDellaColonnaElencatoIntero)
{
    Scadenza(7, "00001", "01001", "20150801", TipoScadenza_Manuale, 12345678.9, "Lavori");
    auto* f = Apri<BOLL2>("g2", "BOLL2");
    ASSERT_NE(f, nullptr);
    MostraPerClic(f);
    ScegliDallElenco(f->combo1, f->combo1->itemText(1)); // Verdi Anna
    ASSERT_EQ(f->List1->count(), 3);
    const QString riga = f->List1->item(1)->text();
    EXPECT_EQ(riga.mid(51, 13), QStringLiteral("12.345.678,90")) << riga.toStdString();
    EXPECT_TRUE(riga.endsWith(Chiave(7))) << riga.toStdString();
    f->List1->setCurrentRow(1);
    f->Combo2->setCurrentIndex(2);
    messaggi.azzera();
    Clicca(f->command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    ASSERT_EQ(stampe.conta(), 1);
    EXPECT_EQ(stampe.ultima().pagine[0].righe().at(1), QStringLiteral("N. 7      12.345.678,90"));
}

TEST_F(BollFinestreTest, Boll3RiferimentoEStampa)
{
    auto* f = Apri<BOLL3>("g3", "BOLL3");
    ASSERT_NE(f, nullptr);
    MostraPerClic(f);
    EXPECT_FALSE(f->Label8->isVisibleTo(f));
    utente::Sostituisci(f->text2, QStringLiteral("3"));
    EXPECT_EQ(f->NumeroScadenza(), QStringLiteral("00000003"));
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(f->Label3->text(), QStringLiteral("Bianchi Luca"));
    EXPECT_EQ(f->Label5->text(), QStringLiteral("A     1     2"));
    EXPECT_EQ(f->Label9->text(), QStringLiteral("Rata"));
    EXPECT_EQ(f->Label12->text(), QStringLiteral("1.234,50"));
    // A number that is no due date: a beep only, the focus back in the
    // field, the boxes empty.
    utente::Sostituisci(f->text2, QStringLiteral("77"));
    utente::Premi(Qt::Key_Tab);
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_GE(messaggi.beep(), 1);
    EXPECT_TRUE(f->Label3->text().isEmpty());
    EXPECT_EQ(utente::Fuoco(), f->text2);
    // Receipt on a text-grid form, the button clicked from the field; the
    // window is then ready for the next.
    utente::Sostituisci(f->text2, QStringLiteral("3"));
    Clicca(f->command1);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Non è stato inserito il modulo di stampa")});
    EXPECT_EQ(f->Label3->text(), QStringLiteral("Bianchi Luca"));
    messaggi.azzera();
    f->Combo2->setCurrentIndex(2);
    Clicca(f->command1);
    ASSERT_EQ(stampe.conta(), 1);
    EXPECT_EQ(stampe.ultima().pagine.at(0).righe().at(1), QStringLiteral("N. 3        1.234,50"));
    EXPECT_EQ(f->text2->text(), QStringLiteral("0"));
    // On a visual form everything stays on screen.
    utente::Sostituisci(f->text2, QStringLiteral("1"));
    f->Combo2->setCurrentIndex(0);
    Clicca(f->command1);
    EXPECT_EQ(stampe.conta(), 2);
    EXPECT_EQ(f->text2->text(), QStringLiteral("1"));
    EXPECT_EQ(f->Label3->text(), QStringLiteral("Verdi Anna"));
    EXPECT_EQ(boll_numero[1], 1);
}

// A receipt on a text-grid form goes straight to the printer: on a queue
// that refuses jobs that is reported and the window keeps the due date, so
// the receipt can be printed again; on a queue that takes it the receipt
// arrives there and the window is ready for the next.
TEST_F(BollFinestreTest, Boll3SuCodaCheRifiutaTieneLaScadenza)
{
    ServerStampaProva server;
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    const QString rifiuta = QStringLiteral("Rifiuta"), ufficio = QStringLiteral("Ufficio");
    ASSERT_TRUE(server.CodaSuFile(ufficio, QStringLiteral("ricevuta.pdf")) && server.CodaNulla(rifiuta) &&
                server.Comando(QStringLiteral("cupsreject"), {rifiuta}))
        << server.UltimoComando().toStdString();
    // The queues of the test's server in place of the recorded prints.
    ImpostaStampaDiProva(nullptr);
    Imposta_stampanti_di_prova(std::nullopt);
    ServizioStampaDiProva servizio(server.socket());
    QString coda = rifiuta;
    AlOgniModale<StampaSceltaStampante> domanda([&coda](StampaSceltaStampante* s) {
        s->Stampanti()->setCurrentText(coda);
        Clicca(s->Ok());
    });

    auto* f = Apri<BOLL3>("g3", "BOLL3");
    ASSERT_NE(f, nullptr);
    MostraPerClic(f);
    f->Combo2->setCurrentIndex(2);
    utente::Sostituisci(f->text2, QStringLiteral("3"));
    Clicca(f->command1);
    EXPECT_EQ(domanda.aperti(), 1) << "no default printer: the user is asked";
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("La stampa su Rifiuta non è riuscita")});
    EXPECT_EQ(f->text2->text(), QStringLiteral("3"));
    EXPECT_TRUE(server.LavoriInSospeso(rifiuta).isEmpty());

    messaggi.azzera();
    coda = ufficio;
    Clicca(f->command1);
    EXPECT_EQ(domanda.aperti(), 2) << "a printer that failed is asked for again";
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_EQ(f->text2->text(), QStringLiteral("0"));
    ASSERT_TRUE(server.AttendiCompletati(ufficio, 1)) << server.Log().toStdString();
    EXPECT_TRUE(TestoPdf(server.Uscita(QStringLiteral("ricevuta.pdf"))).contains(QStringLiteral("1.234,50")));
}

} // namespace
} // namespace zp::test
