/*
 * Drives the windows that print the movements of an account, of a fund and of the cash journal,
 * and checks what each one hands over. The fixtures write the archives, a window gets its choice
 * and dates, and "OK" yields either a document, caught from a signal and compared line by line, or
 * a filled sheet, read back from its model. Running balances, page breaks, rejected dates and the
 * two check boxes are covered. Since the sheet is one shared instance, it is deleted after each
 * test.
 */
#include "FixtureTesoreria.h"
#include "support/ClicFinestra.h"

#include "output/Foglio.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "treasury/STAMOVCA.h"
#include "treasury/STAMOVCC.h"
#include "treasury/STAMOVFO.h"
#include "storage/ParametriApplica.h"

#include <QApplication>
#include <functional>

namespace zp::test {
namespace {

// Common ground for the three windows: fixed heading data, and helpers that press "OK" and keep
// the document handed out. Tests read the three fields at the end after calling Premi.
class StampeMovimentiTest : public TesoreriaTest {
protected:
    void SetUp() override
    {
        // The base goes first, so that the values set below are the ones that remain.
        TesoreriaTest::SetUp();
        // Amounts without decimals: a thousand is expected as "1.000".
        gestione_euro = 0;
        // These three lines open the heading of a page, and Corpo counts on them when it skips
        // seven elements.
        rec_condo.descrizione = "Condominio Aurora";
        rec_condo.indirizzo = "Via Roma 1";
        rec_condo.citta = "Milano";
    }
    void TearDown() override
    {
        // The sheet does not belong to the window that filled it and would still be there for the
        // next test. When no sheet was opened the pointer is null and delete does nothing.
        delete Foglio::Istanza();
        TesoreriaTest::TearDown();
    }

    // Clicks "OK" (the window shown first), or does what `azione` does, and
    // keeps what the window handed to the printer.
    void Premi(FinestraStampaMovimenti& w, const std::function<void()>& azione = {})
    {
        // A test may press "OK" several times on the same window, so it is shown only the first
        // time.
        if (!w.isVisible()) MostraPerClic(&w);
        // Counted afresh for each press, so 0 means that this press printed nothing. The document
        // and the preview flag are not reset and still hold those of an earlier press: check the
        // count before reading them.
        documenti = 0;
        // The connection is kept so that it can be removed below. Left in place, a second press on
        // the same window would be counted twice.
        const QMetaObject::Connection c = QObject::connect(
            &w, &FinestraStampaMovimenti::documentoPronto, [this](const Documento& d, bool a) {
                documento = d;
                anteprima = a;
                ++documenti;
            });
        if (azione) azione();
        else Clicca(w.command1);
        QObject::disconnect(c);
    }
    // Clicks one of the window's check boxes (the window shown first).
    void Spunta(FinestraStampaMovimenti& w, QCheckBox* casella)
    {
        if (!w.isVisible()) MostraPerClic(&w);
        Clicca(casella);
    }
    // The lines of the document after the heading of the first page (the
    // condominium's three lines, a blank, the title, a blank, the columns).
    std::vector<QString> Corpo() const
    {
        std::vector<QString> righe;
        // Seven elements are skipped whatever they hold, which fits only a heading without the
        // administrator's lines: with them on, the first page's title and columns stand further
        // down. A break shows as "<pagina>", and the heading repeated after it is kept as plain
        // lines. A document of seven elements or fewer gives an empty body.
        for (std::size_t i = 7; i < documento.size(); ++i)
            righe.push_back(documento[i].nuova_pagina ? QStringLiteral("<pagina>") : documento[i].testo);
        return righe;
    }

    // The last document received, its preview flag, and how many arrived during the last press.
    Documento documento;
    bool anteprima = false;
    int documenti = 0;
};

QString Riga14(const char* data, const QString& descrizione, const char* dare, const char* avere, const char* saldo)
{
    // The full row has 94 columns: 10 for the date, 1 blank, 41 for the description and three
    // amounts of 14.
    auto campo = [](const char* t) { return QString::fromUtf8(t).rightJustified(14, u' '); };
    QString r = QString::fromUtf8(data) + u' ' + descrizione.leftJustified(41, u' ') + campo(dare) + campo(avere);
    // An empty balance adds no blanks, so the row ends at column 80. This is how a balance of zero
    // is expected in print.
    if (*saldo) r += campo(saldo);
    return r;
}

void Scegli(QComboBox* lista, const QString& testo)
{
    // The default search wants the whole text in the same case, so "Banca" does not find "Altra
    // banca", nor "Lavori" the fund "Lavori tetto".
    const int i = lista->findText(testo);
    // A failed ASSERT leaves only this function, which must return void for it; the calling test
    // goes on.
    ASSERT_GE(i, 0) << testo.toStdString();
    lista->setCurrentIndex(i);
}

// Two accounts, with movements before, inside and after the ranges the tests ask for, and one that
// belongs to the other account.
class StamovccTest : public StampeMovimentiTest {
protected:
    void SetUp() override
    {
        StampeMovimentiTest::SetUp();
        // From this previous balance of 1000 the rows of "Banca" lead to 1500 on 01/01, 0 on 01/02
        // and -1500 on 01/03. The expected balances below come from this sequence, so changing an
        // amount here changes them all.
        Conto(QStringLiteral("00051"), "Banca", 1000);
        Conto(QStringLiteral("00052"), "Altra banca", 0);
        RigaConto(QStringLiteral("00000001"), "00051", "20240101", "Apertura", 500, 0);
        RigaConto(QStringLiteral("00000002"), "00051", "20240201", "Bonifico", 0, 1500);
        RigaConto(QStringLiteral("00000003"), "00051", "20240301", "Rimborso", 0, 1500);
        RigaConto(QStringLiteral("00000004"), "00051", "20240401", "Fuori dal periodo scelto", 9, 0);
        RigaConto(QStringLiteral("00000005"), "00052", "20240115", "Di un altro conto", 7, 0);
    }
};

TEST_F(StamovccTest, IlDocumentoStampaLeRigheDellIntervalloColSaldoDaInizioGestione)
{
    // One pair of dates and the body it must give. In the second case "Bonifico" shows no balance
    // because 1000 + 500 - 1500 is zero, which also proves that the "Apertura" row, outside the
    // range, was counted.
    struct Caso {
        const char* dal;
        const char* al;
        std::vector<QString> corpo;
    } casi[] = {
        {"01/01/2024", "01/03/2024",
         {Riga14("01/01/2024", QStringLiteral("Saldo precedente gestione"), "1.000", "", "1.000"),
          Riga14("01/01/2024", QStringLiteral("Apertura"), "500", "", "1.500"),
          Riga14("01/02/2024", QStringLiteral("Bonifico"), "", "1.500", ""),
          Riga14("01/03/2024", QStringLiteral("Rimborso"), "", "1.500", "-1.500")}},
        // From the next day: no previous-balance line, yet the balance
        // holds it and the rows before the range.
        {"02/01/2024", "01/03/2024",
         {Riga14("01/02/2024", QStringLiteral("Bonifico"), "", "1.500", ""),
          Riga14("01/03/2024", QStringLiteral("Rimborso"), "", "1.500", "-1.500")}},
        {"01/02/2024", "01/02/2024", {Riga14("01/02/2024", QStringLiteral("Bonifico"), "", "1.500", "")}},
        // A start after the end gives the heading, with the previous
        // balance when the start is the period's first day.
        {"01/01/2024", "31/12/2023",
         {Riga14("01/01/2024", QStringLiteral("Saldo precedente gestione"), "1.000", "", "1.000")}},
        {"05/05/2024", "01/01/2024", {}},
    };
    // One window serves all the cases, so a body left over from the case before would show up as a
    // failure.
    STAMOVCC w;
    EXPECT_EQ(w.Combo1->count(), 2);
    Scegli(w.Combo1, QStringLiteral("Banca"));
    for (const Caso& c : casi) {
        w.text1->setText(QString::fromUtf8(c.dal));
        w.text2->setText(QString::fromUtf8(c.al));
        Premi(w);
        ASSERT_EQ(documenti, 1) << c.dal;
        EXPECT_FALSE(anteprima);
        // Elements 0 to 2 are the condominium, 3 is blank, 4 the title, 5 blank and 6 the column
        // headings.
        EXPECT_EQ(documento[4].testo, QStringLiteral("MOVIMENTI CONTO CORRENTE: Banca"));
        EXPECT_EQ(documento[6].testo,
                  QStringLiteral("Data       Descrizione                                        Dare         Avere"
                                 "         Saldo"));
        EXPECT_EQ(Corpo(), c.corpo) << c.dal << " " << c.al;
    }
}

// A fresh installation's print settings (font, size, margins, portrait)
// print the 94 columns of the account movements one line for each row on
// an A4 sheet: nothing wraps, so the balance stays in its column.
TEST_F(StamovccTest, ConLeImpostazioniDellInstallazioneLaRigaDi94ColonneNonVaACapo)
{
    Parametri iniziali;
    ImpostaParametriIniziali(iniziali);
    // The settings go both into the global record and through the call that applies them, before
    // the window is built.
    rec_param = iniziali;
    Applica_parametri_stampa(iniziali);
    // This local name hides the recorder the other tests reach as "stampe"; the checks below read
    // this one.
    StampeRegistrate stampe;

    STAMOVCC w;
    Scegli(w.Combo1, QStringLiteral("Banca"));
    w.text1->setText(QStringLiteral("01/01/2024"));
    w.text2->setText(QStringLiteral("01/03/2024"));
    ASSERT_FALSE(w.Check1->isChecked()); // straight to the printer
    MostraPerClic(&w);
    // Clicked directly, not through Premi: here the printed page counts, not the document in the
    // signal.
    Clicca(w.command1);

    ASSERT_EQ(stampe.conta(), 1);
    ASSERT_EQ(stampe.ultima().pagine.size(), 1u);
    // A reference into the recorder, good while no other print is recorded.
    const PaginaStampa& pagina = stampe.ultima().pagine.front();
    // A4 upright, in millimetres.
    EXPECT_EQ(pagina.dimensione, QSizeF(210, 297));
    const QStringList righe = pagina.righe();
    // A page mixes several kinds of element; only the text ones have a font to check.
    for (const auto& e : pagina.elementi)
        if (const auto* t = std::get_if<TestoStampa>(&e))
            EXPECT_EQ(t->carattere.dimensione, 9.0);
    const QString intestazione = QStringLiteral(
        "Data       Descrizione                                        Dare         Avere         Saldo");
    const QString piena = Riga14("01/01/2024", QStringLiteral("Apertura"), "500", "", "1.500");
    const QString saldo_negativo = Riga14("01/03/2024", QStringLiteral("Rimborso"), "", "1.500", "-1.500");
    // Checks the expected strings themselves: 10 + 1 + 41 + 3 × 14 = 94. A shorter sample would
    // prove nothing about wrapping.
    ASSERT_EQ(intestazione.size(), 94);
    ASSERT_EQ(piena.size(), 94);
    EXPECT_TRUE(righe.contains(intestazione)) << righe.join(u'|').toStdString();
    EXPECT_TRUE(righe.contains(piena)) << righe.join(u'|').toStdString();
    EXPECT_TRUE(righe.contains(saldo_negativo)) << righe.join(u'|').toStdString();
    // Every line drawn is a line of the document: none was broken in two.
    for (const QString& r : righe)
        EXPECT_FALSE(r.trimmed() == QStringLiteral("1.500") || r.trimmed() == QStringLiteral("Saldo")) << r.toStdString();
}

TEST_F(StamovccTest, SenzaContoNullaEConDataErrataIlMessaggio)
{
    STAMOVCC w;
    // Both dates are valid, so the silence that follows comes from the missing account alone.
    w.text1->setText(QStringLiteral("01/01/2024"));
    w.text2->setText(QStringLiteral("31/12/2024"));
    Premi(w);
    EXPECT_EQ(documenti, 0);
    EXPECT_TRUE(messaggi.vuoto());
    // A text that is not in the list counts as no choice, just like an empty one.
    w.Combo1->setEditText(QStringLiteral("Conto che non c'è"));
    Premi(w);
    EXPECT_EQ(documenti, 0);
    EXPECT_TRUE(messaggi.vuoto());

    Scegli(w.Combo1, QStringLiteral("Banca"));
    // One date at a time is wrong while the other stays valid, so each field is proved to be
    // checked on its own.
    for (CampoData* campo : {w.text1, w.text2}) {
        const QString prima = campo->text();
        // A complete date that does not exist: February 2024 has 29 days.
        campo->setText(QStringLiteral("31/02/2024"));
        messaggi.azzera();
        Premi(w);
        EXPECT_EQ(documenti, 0);
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(messaggi.ultimo(),
                  (MessaggioRegistrato{QStringLiteral("La data inserita non è valida"), 48, QStringLiteral("Errore")}));
        // Put back, or the second round would find the first field still wrong and prove nothing
        // about the second.
        campo->setText(prima);
    }
    w.text1->clear(); // never entered: "__/__/____"
    messaggi.azzera();
    Premi(w);
    EXPECT_EQ(documenti, 0);
    EXPECT_EQ(messaggi.conta(), 1);
}

TEST_F(StampeMovimentiTest, LePagineSiRomponoARighePaginaERipetonoLIntestazione)
{
    // The rows on a page are six fewer than this number: 40 gives 34 here, and 8 gives 2 in the
    // cash journal test. The administrator's lines do not lower the count on the first page, which
    // also takes 34.
    righe_pagina = 40;
    rec_param.intestazione_stampe = 1;
    rec_param.intestazione1 = "Studio Rossi";
    // A previous balance of zero prints no line for it. With 100 the line takes one of the 34
    // places, and since only "Riga" rows are counted the first page shows 33.
    struct Caso {
        double precedente;
        int righe;
        std::vector<int> per_pagina; // rows printed on each page
    } casi[] = {
        {0, 34, {34, 0}}, // the last row fills the page: a page with the heading alone follows
        {0, 35, {34, 1}},
        {0, 69, {34, 34, 1}},
        {100, 34, {33, 1}}, // the previous-balance line takes a place on the first page
    };
    for (const Caso& c : casi) {
        // Each case gets a folder of its own with new archives, because the same account code and
        // row keys are written again. The folder is declared before the window, so it outlives it.
        TempDir cartella;
        cartella_dati = QString::fromStdString(cartella.path());
        for (const char* b : {"cc", "mcc"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QString::fromLatin1(b)), QString::fromLatin1(b)), 0);
        Conto(QStringLiteral("00051"), "Banca", c.precedente);
        // Keys are filled with zeros to eight digits: 1 becomes "00000001".
        for (int i = 1; i <= c.righe; ++i)
            RigaConto(QStringLiteral("%1").arg(i, 8, 10, QChar(u'0')), "00051", "20240110", "Riga", 1, 0);
        STAMOVCC w;
        Scegli(w.Combo1, QStringLiteral("Banca"));
        w.text1->setText(QStringLiteral("01/01/2024"));
        w.text2->setText(QStringLiteral("31/12/2024"));
        Spunta(w, w.Check1);
        Premi(w);
        ASSERT_EQ(documenti, 1);
        EXPECT_TRUE(anteprima);
        EXPECT_EQ(documento[0].testo, QStringLiteral("Studio Rossi"));
        // Starts with the first page, and each break adds another at zero. A last page with only
        // the heading therefore stays in the result as 0.
        std::vector<int> per_pagina{0};
        for (std::size_t i = 0; i < documento.size(); ++i) {
            const ElementoDocumento& e = documento[i];
            if (e.nuova_pagina) {
                per_pagina.push_back(0);
                // The heading again, without the administrator's lines.
                ASSERT_LT(i + 7, documento.size());
                // The break is an element of its own at i. The three condominium lines follow at i
                // + 1 to i + 3, a blank, the title at i + 5, a blank and the columns at i + 7,
                // hence the bound asserted above.
                EXPECT_EQ(documento[i + 1].testo, QStringLiteral("Condominio Aurora"));
                EXPECT_EQ(documento[i + 5].testo, QStringLiteral("MOVIMENTI CONTO CORRENTE: Banca"));
            } else if (e.testo.startsWith(QStringLiteral("10/01/2024 Riga"))) {
                // Rows are known by their date and description, so headings and the
                // previous-balance line are left out of the count.
                ++per_pagina.back();
            }
        }
        EXPECT_EQ(per_pagina, c.per_pagina) << c.precedente << " " << c.righe;
    }
}

TEST_F(StamovccTest, IlFoglioHaTitoloIntestazioniERigheConGliZeri)
{
    STAMOVCC w;
    Scegli(w.Combo1, QStringLiteral("Banca"));
    w.text1->setText(QStringLiteral("01/01/2024"));
    w.text2->setText(QStringLiteral("01/02/2024"));
    // With this box ticked "OK" fills the sheet and sends no document, as the zero count below
    // confirms.
    Spunta(w, w.check3);
    Premi(w);
    EXPECT_EQ(documenti, 0);
    ASSERT_NE(Foglio::Istanza(), nullptr);
    const FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("MOVIMENTI CONTO CORRENTE: Banca"));
    const QStringList titoli = {"Data", "Descrizione", "Dare", "Avere", "Saldo"};
    // The sheet has its title in row 1, the column headings in row 3 and the data from row 4.
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(f.Testo(3, c), titoli[c - 1]);
        EXPECT_TRUE(f.Stile(3, c).carattere.grassetto);
    }
    EXPECT_EQ(f.Stile(3, 4).orizzontale, 4);
    EXPECT_EQ(f.Stile(3, 2).orizzontale, 1);
    // The amounts are compared as numbers. The balance after "Bonifico" is a real 0 here, where
    // the print leaves it blank.
    struct Attesa {
        const char* data;
        const char* descrizione;
        double dare, avere, saldo;
    } righe[] = {
        {"01/01/2024", "Saldo precedente gestione", 1000, 0, 1000},
        {"01/01/2024", "Apertura", 500, 0, 1500},
        {"01/02/2024", "Bonifico", 0, 1500, 0},
    };
    int r = 4;
    for (const Attesa& a : righe) {
        EXPECT_EQ(f.Testo(r, 1), QString::fromUtf8(a.data));
        EXPECT_EQ(f.Testo(r, 2), QString::fromUtf8(a.descrizione));
        if (r > 4) { // the previous-balance row leaves its empty side empty
            EXPECT_EQ(f.Contenuto(r, 3), FoglioContenuto::Numero);
            EXPECT_EQ(f.Contenuto(r, 4), FoglioContenuto::Numero);
        }
        EXPECT_EQ(f.Numero(r, 3), a.dare) << r;
        EXPECT_EQ(f.Numero(r, 4), a.avere) << r;
        EXPECT_EQ(f.Numero(r, 5), a.saldo) << r;
        EXPECT_EQ(f.Stile(r, 3).formato, QStringLiteral("#.##0"));
        ++r;
    }
    // Three rows from row 4 end at row 6: the "Rimborso" of 01/03 lies after the end date and is
    // not there.
    EXPECT_EQ(f.UltimaRiga(), 6);
    EXPECT_EQ(f.RigaAttiva(), 1);
    EXPECT_EQ(f.ColonnaAttiva(), 1);
    // The title does not widen the first column.
    const QFontMetrics m(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    // The column width is in units of 1440 to the inch; times 96 / 1440 it becomes pixels at 96 to
    // the inch, comparable with the width of the title in its bold font.
    EXPECT_LT(f.LarghezzaColonna(1) * 96 / 1440, m.horizontalAdvance(f.Testo(1, 1)));
}

TEST_F(StampeMovimentiTest, AnteprimaEFoglioSiEscludonoAVicenda)
{
    Conto(QStringLiteral("00051"), "Banca");
    STAMOVCC w;
    // Each step is one click and the state expected after it. The steps build on one another, so
    // their order matters: a box must be cleared before the other can be clicked.
    struct Passo {
        QCheckBox* FinestraStampaMovimenti::*casella;
        bool anteprima, foglio, anteprima_attiva, foglio_attivo;
    } passi[] = {
        {&FinestraStampaMovimenti::Check1, true, false, true, false},
        {&FinestraStampaMovimenti::Check1, false, false, true, true},
        {&FinestraStampaMovimenti::check3, false, true, false, true},
        {&FinestraStampaMovimenti::check3, false, false, true, true},
    };
    for (const Passo& p : passi) {
        // The pointer to member is joined to this window here, so one table can name both boxes.
        Spunta(w, w.*p.casella);
        EXPECT_EQ(w.Check1->isChecked(), p.anteprima);
        EXPECT_EQ(w.check3->isChecked(), p.foglio);
        EXPECT_EQ(w.Check1->isEnabled(), p.anteprima_attiva);
        EXPECT_EQ(w.check3->isEnabled(), p.foglio_attivo);
    }
}


// --- Funds -------------------------------------------------------------------------------

QString Riga12(const char* data, const QString& descrizione, const char* dare, const char* avere)
{
    // Amounts take 12 columns and there is no balance, so a row has 10 + 1 + 41 + 2 × 12 = 76
    // columns.
    auto campo = [](const char* t) { return QString::fromUtf8(t).rightJustified(12, u' '); };
    return QString::fromUtf8(data) + u' ' + descrizione.leftJustified(41, u' ') + campo(dare) + campo(avere);
}

TEST_F(StampeMovimentiTest, StamovfoChiudeColSaldoESaltaGliAltriFondi)
{
    // A negative previous balance is printed as 300 under "Avere", without a sign. The closing
    // balance is -300 - 100 + 1000 = 600.
    Fondo("Lavori", -300);
    Fondo("Lavori tetto", 0);
    Fondo("Vuoto", 0);
    RigaFondo(QStringLiteral("00000001"), "Lavori", "20240301", "Quota", 1000, 0);
    RigaFondo(QStringLiteral("00000002"), "Lavori tetto", "20240201", "Di un altro fondo", 50, 0);
    // Written last but dated first: the rows come out by date, not by key. The fund print is given
    // no dates, so a movement of 2023 is printed and counted too.
    RigaFondo(QStringLiteral("00000003"), "Lavori", "20230101", "Anche fuori dal periodo", 0, 100);
    STAMOVFO w;
    EXPECT_EQ(w.Combo1->count(), 3);
    Scegli(w.Combo1, QStringLiteral("Lavori"));
    Premi(w);
    ASSERT_EQ(documenti, 1);
    EXPECT_EQ(documento[4].testo, QStringLiteral("MOVIMENTI FONDO: Lavori"));
    EXPECT_EQ(documento[6].testo, QStringLiteral("Data       Descrizione                                      Dare       Avere"));
    EXPECT_EQ(Corpo(), (std::vector<QString>{
                           Riga12("01/01/2024", QStringLiteral("Saldo precedente gestione"), "", "300"),
                           Riga12("01/01/2023", QStringLiteral("Anche fuori dal periodo"), "", "100"),
                           Riga12("01/03/2024", QStringLiteral("Quota"), "1.000", ""),
                           QString(),
                           QStringLiteral("Saldo: 600"),
                       }));

    // No previous balance and no movement: the closing line alone.
    for (int euro : {0, 1}) {
        gestione_euro = euro;
        Scegli(w.Combo1, QStringLiteral("Vuoto"));
        Premi(w);
        ASSERT_EQ(documenti, 1);
        // The blank line before the closing one stays even without rows. A zero balance is written
        // "0,00" in euro and left out otherwise.
        EXPECT_EQ(Corpo(), (std::vector<QString>{QString(), euro ? QStringLiteral("Saldo: 0,00") : QStringLiteral("Saldo: ")}));
    }

    // With no fund named, "OK" prints nothing and shows no message, as for the accounts.
    w.Combo1->setEditText(QString());
    Premi(w);
    EXPECT_EQ(documenti, 0);
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(StampeMovimentiTest, IlFoglioDelFondoHaQuattroColonne)
{
    Fondo("Lavori", 250);
    RigaFondo(QStringLiteral("00000001"), "Lavori", "20240301", "Uso", 0, 40);
    STAMOVFO w;
    Scegli(w.Combo1, QStringLiteral("Lavori"));
    Spunta(w, w.check3);
    Premi(w);
    // The model is read after "OK", once the sheet has been filled.
    const FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("MOVIMENTI FONDO: Lavori"));
    EXPECT_EQ(f.Testo(3, 4), QStringLiteral("Avere"));
    EXPECT_EQ(f.Contenuto(3, 5), FoglioContenuto::Vuota);
    EXPECT_EQ(f.Testo(4, 2), QStringLiteral("Saldo precedente gestione"));
    // A positive previous balance goes under "Dare", the opposite side from the -300 of the
    // printed test.
    EXPECT_EQ(f.Numero(4, 3), 250);
    EXPECT_EQ(f.Testo(5, 2), QStringLiteral("Uso"));
    // In a movement's row the empty side holds the number 0.
    EXPECT_EQ(f.Numero(5, 3), 0);
    EXPECT_EQ(f.Numero(5, 4), 40);
    EXPECT_EQ(f.Contenuto(5, 5), FoglioContenuto::Vuota);
    // The previous balance and one movement end at row 5: the closing "Saldo:" line of the print
    // is not carried into the sheet.
    EXPECT_EQ(f.UltimaRiga(), 5);
    EXPECT_EQ(f.UltimaColonna(), 4);
}

// --- The cash journal ---------------------------------------------------------------------

TEST_F(StampeMovimentiTest, StamovcaFiltraLeDateEDaUnTitoloAllaPrimaPaginaEUnoAlleAltre)
{
    righe_pagina = 8; // two rows a page
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("cas")), h), 0);
    DatiCassa cassa;
    // The cash has a single previous balance, kept in the record with key "1". The movements below
    // take it from 1000 to 800, 850, 0 and -1.
    cassa.saldo_precedente = 1000;
    Scrivi(h, QStringLiteral("1"), cassa, 0);
    // The handle is closed before the rows are added and the window is opened.
    ChiudiArchivio(h);
    RigaCassa(QStringLiteral("00000001"), "20240105", "Prima", 0, 200);
    RigaCassa(QStringLiteral("00000002"), "20240110", "Seconda", 50, 0);
    RigaCassa(QStringLiteral("00000003"), "20240210", "Terza", 0, 850);
    RigaCassa(QStringLiteral("00000004"), "20240220", "Quarta", 0, 1);
    RigaCassa(QStringLiteral("00000005"), "20240601", "Fuori", 5, 0);
    STAMOVCA w;
    MostraPerClic(&w);
    // Only the digits are typed; the field puts in the slashes. From 06/01 to 20/02 "Prima" and
    // "Fuori" are left out, yet the 200 of "Prima" is in the balance: the first printed row says
    // 850. The movement dated on the last day is included.
    ScriviNelCampo(w.text1, QStringLiteral("06012024"));
    ScriviNelCampo(w.text2, QStringLiteral("20022024"));
    Premi(w);
    ASSERT_EQ(documenti, 1);
    // The first page is titled as a journal, the later ones as cash movements, so the repeated
    // heading below differs from this one.
    EXPECT_EQ(documento[4].testo, QString(30, u' ') + QStringLiteral("    GIORNALE CASSA      "));
    EXPECT_EQ(Corpo(), (std::vector<QString>{
                           Riga14("10/01/2024", QStringLiteral("Seconda"), "50", "", "850"),
                           Riga14("10/02/2024", QStringLiteral("Terza"), "", "850", ""),
                           QStringLiteral("<pagina>"),
                           QStringLiteral("Condominio Aurora"),
                           QStringLiteral("Via Roma 1"),
                           QStringLiteral("Milano"),
                           QString(),
                           QString(20, u' ') + QStringLiteral("MOVIMENTI CASSA CONTANTE "),
                           QString(),
                           IntestazioneColonneStampa(TipoStampaMovimenti::Conto),
                           Riga14("20/02/2024", QStringLiteral("Quarta"), "", "1", "-1"),
                       }));

    // Starting on the first day of the period brings in the previous-balance row and "Prima", so
    // the sheet has five rows, from 4 to 8.
    ScriviNelCampo(w.text1, QStringLiteral("01012024"));
    Spunta(w, w.check3);
    Premi(w);
    EXPECT_EQ(documenti, 0);
    const FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("GIORNALE CASSA"));
    EXPECT_EQ(f.Testo(3, 5), QStringLiteral("Saldo"));
    EXPECT_EQ(f.Testo(4, 2), QStringLiteral("Saldo precedente gestione"));
    EXPECT_EQ(f.Numero(4, 5), 1000);
    EXPECT_EQ(f.Testo(8, 2), QStringLiteral("Quarta"));
    // The same final balance as in the print: the start date changes which rows are shown, not the
    // sum.
    EXPECT_EQ(f.Numero(8, 5), -1);
    EXPECT_EQ(f.UltimaRiga(), 8);
}

TEST_F(StampeMovimentiTest, StamovcaControllaLeDatePrimaDiTutto)
{
    STAMOVCA w;
    MostraPerClic(&w);
    // The second date is complete and valid, so the message can only come from the first.
    ScriviNelCampo(w.text2, QStringLiteral("31122024"));
    // Back in the first date, nothing typed there: Enter presses "OK"
    // without leaving it.
    QTest::mouseClick(w.text1, Qt::LeftButton);
    // Enter must reach the field that has the focus, otherwise the test would not take the path it
    // is about.
    ASSERT_EQ(QApplication::focusWidget(), w.text1);
    // The year alone is there, with day and month blank: the field is not empty, but it holds no
    // date.
    ASSERT_EQ(w.text1->Testo(), QStringLiteral("__/__/2024"));
    // Passed as the action in place of the click, which could move the focus out of the field
    // first. Premi still counts the documents, so the zero below is that of this key press.
    Premi(w, [&w] { QTest::keyClick(w.text1, Qt::Key_Return); });
    EXPECT_EQ(documenti, 0);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("La data inserita non è valida"));
}

} // namespace
} // namespace zp::test
