/*
 * Turns stored amounts and dates into the text of a ledger and lays that text out in a grid. A
 * caller prepares the grid with a list of columns, builds rows with Riga_estratto, adds the same
 * amounts to a TotaleEstratto and fills the grid with the rows and the same columns. The patterns
 * depend on the shared gestione_euro, read at each call, so the period must be set before rows or
 * totals are formatted. Cells and columns are matched by position alone.
 */
#include "units/EstrattoConto.h"

#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Oggi.h"
#include "storage/QRB1.h"
#include "units/ComuniUnita.h"
#include "units/Unita.h"

#include <QApplication>
#include <QDate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

namespace zp {

QString Modello_riga_estratto()
{
    return gestione_euro == 1 ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,###");
}

QString Modello_totale_estratto()
{
    // The last place is a 0 and not a #, so that a lira total of zero still shows a digit.
    return gestione_euro == 1 ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,##0");
}

QString Cella_importo_estratto(double importo)
{
    // The zero test is made on the converted value, the one that is also printed.
    const Currency valore(importo);
    if (valore.isZero())
        return QString();
    return Format(valore, Modello_riga_estratto());
}

QString Data_estratto(const std::string& data)
{
    return Data_con_barre(Data_ggmmaaaa(QString::fromStdString(data)));
}

QString Oggi_estratto()
{
    // Year first and fixed in width, so comparing the texts compares the dates: "20240131" stands
    // before "20240201".
    return Oggi().toString(QStringLiteral("yyyyMMdd"));
}

bool Scadenza_annullata_estratto(int16_t tipo)
{
    return tipo > 8;
}

void TotaleEstratto::Aggiungi(double addebito, double accredito)
{
    // A due of 100.50 and a payment of 120.75 leave -20.25, which Didascalia calls a credit and
    // Importo prints without its sign.
    totale_ += Currency(addebito);
    totale_ -= Currency(accredito);
}

QString TotaleEstratto::Didascalia() const
{
    return totale_.isNegative() ? QStringLiteral("Totale a credito:") : QStringLiteral("Totale a debito:");
}

QString TotaleEstratto::Importo() const
{
    return Format(totale_.abs(), Modello_totale_estratto());
}

QStringList RigaEstratto::Celle(int colonne) const
{
    // The order must stay that of the columns. A count outside the list is brought inside it: 4
    // stops at avere, 12 gives all nine cells, -1 gives none.
    const QStringList tutte{data, descrizione, dare, avere, unita, scala, piano, interno, edificio};
    return tutte.mid(0, std::clamp<int>(colonne, 0, static_cast<int>(tutte.size())));
}

RigaEstratto Riga_estratto(const std::string& data, const std::string& descrizione, double addebito,
                           double accredito)
{
    RigaEstratto riga;
    riga.data = Data_estratto(data);
    riga.descrizione = QString::fromStdString(descrizione);
    riga.dare = Cella_importo_estratto(addebito);
    riga.avere = Cella_importo_estratto(accredito);
    return riga;
}

std::vector<ColonnaEstratto> Colonne_base_estratto()
{
    return {
        {QStringLiteral("Data"), 1350, false},
        {QStringLiteral("Descrizione"), 4900, false},
        {QStringLiteral("Dare"), 1400, true},
        {QStringLiteral("Avere"), 1400, true},
    };
}

namespace {

Qt::Alignment Allineamento_estratto(const ColonnaEstratto& colonna)
{
    return (colonna.destra ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

void Prepara_griglia_estratto(QTableWidget* griglia, const std::vector<ColonnaEstratto>& colonne)
{
    // The font comes first, because the row height below and the cell widths in
    // Riempi_griglia_estratto are measured with it.
    griglia->setFont(Carattere_fisso_unita2());
    griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia->setWordWrap(false);
    griglia->setTextElideMode(Qt::ElideNone);
    griglia->verticalHeader()->hide();
    griglia->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    griglia->verticalHeader()->setDefaultSectionSize(QFontMetrics(griglia->font()).height() + 6);
    griglia->horizontalHeader()->setStretchLastSection(false);
    griglia->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    griglia->setRowCount(0);
    griglia->setColumnCount(static_cast<int>(colonne.size()));
    for (int c = 0; c < static_cast<int>(colonne.size()); ++c) {
        const ColonnaEstratto& colonna = colonne[static_cast<std::size_t>(c)];
        auto* intestazione = new QTableWidgetItem(colonna.intestazione);
        intestazione->setTextAlignment(Allineamento_estratto(colonna));
        griglia->setHorizontalHeaderItem(c, intestazione);
        griglia->setColumnWidth(c, Pixel_unita(colonna.twips));
    }
}

int Larghezza_griglia_estratto(const std::vector<ColonnaEstratto>& colonne)
{
    int larghezza = 0;
    for (const ColonnaEstratto& colonna : colonne)
        larghezza += Pixel_unita(colonna.twips);
    // The frame and the vertical scroll bar.
    return larghezza + 24;
}

void Riempi_griglia_estratto(QTableWidget* griglia, const std::vector<ColonnaEstratto>& colonne,
                             const std::vector<RigaEstratto>& righe)
{
    const int numero_colonne = static_cast<int>(colonne.size());
    griglia->clearContents();
    griglia->setRowCount(static_cast<int>(righe.size()));
    const QFontMetrics misure(griglia->font());
    std::vector<int> larghezze(colonne.size(), 0);
    for (int r = 0; r < static_cast<int>(righe.size()); ++r) {
        // Celle gives no more cells than there are columns, so c stays a valid index in colonne
        // and larghezze.
        const QStringList celle = righe[static_cast<std::size_t>(r)].Celle(numero_colonne);
        for (int c = 0; c < celle.size(); ++c) {
            auto* cella = new QTableWidgetItem(celle[c]);
            cella->setTextAlignment(Allineamento_estratto(colonne[static_cast<std::size_t>(c)]));
            griglia->setItem(r, c, cella);
            larghezze[static_cast<std::size_t>(c)] =
                std::max(larghezze[static_cast<std::size_t>(c)], misure.horizontalAdvance(celle[c]));
        }
    }
    // Each column at its set width, wider where a cell needs it (the cell's
    // margins included).
    for (int c = 0; c < numero_colonne; ++c) {
        // The width of "WW" stands for the margins: a text of 120 pixels with 20 for "WW" asks for
        // 140 and widens a column set at 100. A column without text asks for 0 and keeps its set
        // width.
        const int necessaria = larghezze[static_cast<std::size_t>(c)] > 0
            ? larghezze[static_cast<std::size_t>(c)] + misure.horizontalAdvance(QStringLiteral("WW"))
            : 0;
        griglia->setColumnWidth(c, std::max(Pixel_unita(colonne[static_cast<std::size_t>(c)].twips), necessaria));
    }
}

ClessidraEstratto::ClessidraEstratto()
{
    // Qt keeps override cursors on a stack, so each one set here needs its own restore; the
    // destructor gives it on an early return too.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

ClessidraEstratto::~ClessidraEstratto()
{
    QApplication::restoreOverrideCursor();
}

} // namespace zp
