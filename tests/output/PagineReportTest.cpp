// The pages of a list paged by righe_pagina when some of its lines are
// wider than the sheet: each counts the lines it takes, and stays whole.
#include "output/PagineReport.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <gtest/gtest.h>

using namespace zp;

namespace {

// A sheet where a '|' in a text marks where the surface wraps it: "a|b"
// takes two lines. It keeps what was written: "H" for a page heading, "/"
// for a new page, each text otherwise.
class UscitaSegnata : public PagineReport::Uscita {
public:
    void Paragrafo(const QString& testo) override { scritto << testo; }
    void NuovaPagina() override { scritto << QStringLiteral("/"); }
    void Intestazione(const QStringList&) override { scritto << QStringLiteral("H"); }
    int Righe(const QString& testo) override { return 1 + static_cast<int>(testo.count(QLatin1Char('|'))); }
    QStringList scritto;
};

TEST(PagineReportRighe, AWrappedLineCountsItsLinesAndBeginsTheNextPageWhenItWouldNotEndOnThisOne)
{
    const int16_t righe_prima = righe_pagina;
    const int16_t intestazione_prima = rec_param.intestazione_stampe;
    righe_pagina = 10;
    rec_param.intestazione_stampe = 0;
    // The page heading takes 7 lines (8 with a column heading that wraps);
    // a page holds righe_pagina + 1 = 11.
    const struct {
        const char* caso;
        const char* colonne;
        QStringList righe;
        const char* pagine;
    } casi[] = {
        {"single lines: four after the heading, as ever", "c", {"a", "b", "c", "d", "e"}, "H a b c d / H e"},
        {"a wrapped line that ends on the page's last line", "c", {"a", "b", "x|y"}, "H a b x|y / H"},
        {"a wrapped line that would pass it begins the next page", "c", {"a", "b", "c", "x|y"},
         "H a b c / H x|y"},
        {"a wrapped line longer than a page after the heading alone", "c", {"1|2|3|4|5|6", "a"},
         "H 1|2|3|4|5|6 / H a"},
        {"a column heading that wraps counts two", "c|d", {"a", "b", "c", "d"}, "H a b c / H d"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        UscitaSegnata uscita;
        PagineReport pagine(uscita, QStringLiteral("TITOLO"), {QString::fromLatin1(c.colonne)});
        for (const QString& r : c.righe)
            pagine.Riga(r);
        EXPECT_EQ(uscita.scritto.join(QLatin1Char(' ')), QString::fromLatin1(c.pagine));
    }
    righe_pagina = righe_prima;
    rec_param.intestazione_stampe = intestazione_prima;
}

} // namespace
