// The expense statements and the credits printed at a size where their
// lines are wider than the sheet: each line counts the lines it takes and
// the pages break by the lines they hold, each with its heading.
#include "output/ImpostazioniStampaProva.h"
#include "output/PagineAnteprima.h"
#include "reports/RendicontoSpese.h"
#include "reports/STAACCR.h"
#include "reports/STASPE.h"
#include "storage/Archivi.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <functional>
#include <memory>

namespace zp::test {
namespace {

class StampeReportPagine : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir_.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        gestione_euro = 1;
        for (const char* b : {"spe", "tab", "ff", "mc"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b)), QLatin1String(b)), 0) << b;
        DatiTabella t;
        t.descrizione = "Generale";
        Metti("tab", QStringLiteral("001"), t);
        // Items in two categories, each with an expense and a credit.
        for (int n = 1; n <= kVoci; ++n) {
            DatiVoceSpesa v;
            v.descrizione = Voce(n).toStdString();
            v.categoria = n <= kVoci / 2 ? "Manutenzione" : "Pulizie";
            v.categoria_descrizione = CategoriaDescrizioneVoce(v.categoria, v.descrizione);
            v.numero_tabella = 1;
            v.tipo_voce = 0;
            Metti("spe", Voce(n), v);
            DatiMovimento spesa;
            spesa.data = "20240110";
            spesa.voce_spesa = v.descrizione;
            spesa.voce_data = v.descrizione + spesa.data;
            spesa.tipo = 1;
            spesa.avere = 100 + n;
            spesa.descrizione = QStringLiteral("Spesa %1").arg(n, 3, 10, QLatin1Char('0')).toStdString();
            Metti("mc", QStringLiteral("%1").arg(2 * n, 8, 10, QLatin1Char('0')), spesa);
            DatiMovimento accredito;
            accredito.data = "20240111";
            accredito.voce_spesa = v.descrizione;
            accredito.tipo = 7;
            accredito.dare = n;
            Metti("mc", QStringLiteral("%1").arg(2 * n + 1, 8, 10, QLatin1Char('0')), accredito);
        }
    }
    void TearDown() override
    {
        ScaricaAnteprima();
    }

    static constexpr int kVoci = 40;
    static QString Voce(int n) { return QStringLiteral("Voce %1").arg(n, 3, 10, QLatin1Char('0')); }
    template <class R> static void Metti(const char* breve, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0) << breve;
        ASSERT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }

    ImpostazioniStampaProva impostazioni_;
    TempDir dir_;
};

// At 24 points an item's line (name and amount) and a registration's line
// of the analytic statement are wider than the sheet. Each page begins with
// the condominium and the title, holds no more lines than fit and keeps a
// line's pieces together; every item (or registration) is printed once, in
// order.
TEST_F(StampeReportPagine, WrappedLines_EachPageHoldsTheLinesThatFitWithItsHeading)
{
    const int entrano = FoglioPieno(24);
    struct Caso {
        const char* caso;
        std::function<QAbstractButton*(QWidget&)> prepara; // ticks the options, returns the print button
        bool accrediti;
        const char* prima;   // the first line of a row, its name captured
        const char* seconda; // the line after it
        const char* titolo;
    };
    const Caso casi[] = {
        {"statement by item", [](QWidget& w) { return static_cast<STASPE&>(w).Command1; }, false,
         "^(Voce \\d+)", "\\d,\\d\\d$", "RENDICONTO SPESE"},
        {"statement by table",
         [](QWidget& w) {
             auto& s = static_cast<STASPE&>(w);
             Clicca(s.Option2);
             EXPECT_TRUE(s.Option2->isChecked());
             return s.Command1;
         },
         false, "^(Voce \\d+)", "\\d,\\d\\d$", "RENDICONTO SPESE"},
        {"analytic statement",
         [](QWidget& w) {
             auto& s = static_cast<STASPE&>(w);
             Clicca(s.Check2);
             EXPECT_TRUE(s.Check2->isChecked());
             return s.Command1;
         },
         false, "^(Spesa \\d+)", "\\S", "RENDICONTO SPESE"},
        {"credits", [](QWidget& w) { return static_cast<STAACCR&>(w).Command1; }, true, "^(Voce \\d+)",
         "\\d,\\d\\d$", "ACCREDITI"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.caso);
        std::unique_ptr<QWidget> w;
        QCheckBox* anteprima = nullptr;
        if (c.accrediti) {
            auto* a = new STAACCR;
            anteprima = a->Check1;
            w.reset(a);
        } else {
            auto* s = new STASPE;
            anteprima = s->Check1;
            w.reset(s);
        }
        MostraPerClic(w.get());
        QAbstractButton* stampa = c.prepara(*w);
        Clicca(anteprima);
        ASSERT_TRUE(anteprima->isChecked());
        const std::vector<QStringList> pagine = PagineAnteprima(stampa);
        w.reset();

        ASSERT_GT(pagine.size(), 2u);
        const QStringList trovate = RigheInOrdine(pagine, entrano, QRegularExpression(QString::fromLatin1(c.prima)),
                                                  QRegularExpression(QString::fromLatin1(c.seconda)));
        const QString nome = QString::fromLatin1(c.prima).section(u'(', 1).section(u' ', 0, 0);
        QStringList attese;
        for (int n = 1; n <= kVoci; ++n)
            attese << QStringLiteral("%1 %2").arg(nome).arg(n, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(trovate, attese);
        for (std::size_t p = 0; p < pagine.size(); ++p) {
            EXPECT_EQ(pagine[p].value(0), QStringLiteral("Condominio Aurora")) << "page " << p + 1;
            // The centred title may wrap within a word: its letters follow on.
            EXPECT_TRUE(pagine[p].mid(0, 8).join(QString()).remove(u' ').contains(
                QString::fromLatin1(c.titolo).remove(u' ')))
                << "page " << p + 1;
        }
        EXPECT_TRUE(pagine.back().last().startsWith(QStringLiteral("Totale"))
                    || pagine.back().last().contains(QRegularExpression(QStringLiteral("\\d,\\d\\d$"))));
    }
}

} // namespace
} // namespace zp::test
