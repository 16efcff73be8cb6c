// The expense statement as a print document of the preview window.
#include "output/ANTEP.h"
#include "platform/StampaDocumento.h"
#include "reports/RendicontoSpese.h"
#include "reports/RigheStampa.h"
#include "storage/Formato.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"

#include <vector>

namespace zp {

namespace stamparendiconto_detail {

// The summary documents: group names and the blank lines around them do
// not count towards the page; item lines count 1, separator and subtotal 2.
void StampaRiepilogo(const QString& intestazione, bool anteprima, const std::vector<RigaRendiconto>& righe,
                     bool per_tabella)
{
    // With gestione_euro equal to 1 the figures carry two decimals, otherwise they are printed as
    // whole units.
    const QString modello = gestione_euro == 1 ? QStringLiteral("####,##0.00") : QStringLiteral("###,###,##0");
    StampaReport stampa(anteprima, RigaTitolo(intestazione), QStringList{});
    // The two sevens are the heading's line count on the first page and on the following ones, in
    // the same order as in the analytic print.
    RigheContateReport conta(stampa, 7, 7);
    double totale_gruppo = 0.0;
    double totale_generale = 0.0;
    const QString vuoto;
    for (size_t i = 0; i < righe.size(); ++i) {
        // Each row is compared with its neighbours to find where a group starts and ends, so rows
        // of one group must be adjacent: a group split in two would get two names and two
        // subtotals. The local string stands in for the neighbour missing before the first row and
        // after the last.
        const QString& prima = i == 0 ? vuoto : righe[i - 1].gruppo;
        const QString& dopo = i + 1 < righe.size() ? righe[i + 1].gruppo : vuoto;
        if (righe[i].gruppo != prima) {
            // By table the blank line comes before the group's name, by category it comes after
            // the subtotal, so the two layouts never print both.
            if (per_tabella) conta.Riga(QString(), 0);
            stampa.Grassetto(true);
            conta.Riga(righe[i].gruppo, 0);
            stampa.Grassetto(false);
        }
        // An item at zero prints no line, but it still takes part in the group tests, so the
        // group's name appears even when its items are zero.
        if (righe[i].importo != 0) {
            conta.Riga(ColonnaTesto(righe[i].voce, 31) + ImportoInColonna(righe[i].importo, modello, 12), 1);
            totale_generale += righe[i].importo;
            totale_gruppo += righe[i].importo;
        }
        // A group whose sum is zero gets no subtotal, and its sum needs no reset because it is
        // already zero.
        if (righe[i].gruppo != dopo && totale_gruppo != 0) {
            conta.Riga(QString(32, QLatin1Char(' ')) + QString(12, QLatin1Char('-')), 1);
            conta.Riga(QString(31, QLatin1Char(' ')) + ImportoInColonna(totale_gruppo, modello, 12), 1);
            if (!per_tabella) conta.Riga(QString(), 0);
            totale_gruppo = 0;
        }
        // The page test comes after the subtotal, so the last item of a group and its subtotal are
        // both written before it.
        conta.ProvaPagina();
    }
    conta.Riga(QString(), 0);
    stampa.Grassetto(true);
    conta.Riga(QStringLiteral("Totale") + QString(25, QLatin1Char(' ')) +
                   ImportoInColonna(totale_generale, modello, 12), 0);
    stampa.Grassetto(false);
    stampa.Fine();
}

// The titles start where the row's columns do: Data at 32, after the description, and Fornitore at
// 44, after ten columns of date and two spaces.
const QString kColonneAnalitico =
    QStringLiteral("Voce di spesa/Descrizione       Data        Fornitore                          Importo");

} // namespace stamparendiconto_detail

// The loader must deliver the rows already ordered by group, because StampaRiepilogo does not sort
// them.
void StampaRendicontoVoci(const QString& intestazione, bool anteprima)
{
    const auto righe = CaricaVociPerCategoria();
    stamparendiconto_detail::StampaRiepilogo(intestazione, anteprima, righe, false);
}

void StampaRendicontoTabelle(const QString& intestazione, bool anteprima)
{
    const auto righe = CaricaVociPerTabella();
    stamparendiconto_detail::StampaRiepilogo(intestazione, anteprima, righe, true);
}

// The archive scan drives this print: ScansioneAnalitica calls the functions stored in the event
// structure, and they write the lines. They capture the locals by reference, so they are usable
// only until this method returns.
void StampaRendicontoAnalitico(const QString& intestazione, bool anteprima)
{
    using namespace stamparendiconto_detail;
    const QString modello = QStringLiteral("###,##0.00");
    const QString modello_totale = QStringLiteral("####,##0.00");
    StampaReport stampa(anteprima, RigaTitolo(intestazione), QStringList{kColonneAnalitico, QString()});
    // The first page's heading counts 9 lines, a following one's 8; a
    // group's name counts 1 on the first group and 2 after (for the blank
    // after the subtotal before it); the subtotal's lines are not counted.
    RigheContateReport conta(stampa, 9, 8);
    bool primo = true;
    auto chiudi_gruppo = [&](Currency subtotale) {
        // 76 spaces and 10 dashes end at column 86, the right edge of the amounts.
        conta.Riga(QString(76, QLatin1Char(' ')) + QString(10, QLatin1Char('-')), 0);
        stampa.Grassetto(true);
        conta.Riga(ImportoInColonna(subtotale.toDouble(), modello, 86), 0);
        stampa.Grassetto(false);
        conta.Riga(QString(), 0);
    };
    EventiAnalitico e;
    e.inizio_gruppo = [&](const QString& voce) {
        stampa.Grassetto(true);
        conta.Riga(voce, primo ? 1 : 2);
        stampa.Grassetto(false);
        primo = false;
    };
    e.registrazione = [&](const QString& descrizione, const QString& data, const QString& fornitore, double importo) {
        // The widths add up to 32 + 10 + 2 + 30 + 12 = 86, the column passed for the subtotal;
        // changing one means changing the titles, the dashes and both totals.
        conta.Riga(ColonnaTesto(descrizione, 32) + ColonnaTesto(data, 10) + QStringLiteral("  ") +
                       ColonnaTesto(fornitore, 30) + ImportoInColonna(importo, modello, 12),
                   1);
        conta.ProvaPagina();
    };
    e.fine_gruppo = chiudi_gruppo;
    e.fine = [&](double totale) {
        stampa.Grassetto(true);
        // "Totale" and 68 spaces fill 74 columns, so the 12 of the amount end at 86 too.
        conta.Riga(QStringLiteral("Totale") + QString(68, QLatin1Char(' ')) +
                       ImportoInColonna(totale, modello_totale, 12),
                   0);
        stampa.Grassetto(false);
    };
    // The handlers must be in place before the scan starts, and the document is closed only after
    // it has delivered its last event.
    ScansioneAnalitica(e);
    stampa.Fine();
}

} // namespace zp
