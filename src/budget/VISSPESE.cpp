/*
 * Reads the expense items with their tables into rows of plain text, shows them in a grid and
 * copies them to a spreadsheet. Riempi loads righe_ from the archives and Command1_Click reorders
 * that same vector, so the grid and the spreadsheet copy follow the order last chosen. Mostra must
 * run after a change to righe_, since the grid holds its own copy of the texts.
 */
#include "budget/VISSPESE.h"

#include "budget/VociSpesa.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiVoceSpesa.h"
#include "storage/Formato.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zp {

std::vector<RigaVoce> RigheElencoVoci()
{
    std::vector<RigaVoce> righe;
    Apri_spe();
    Apri_tab();
    DatiVoceSpesa v;
    // The scan follows index 3 of the items, and its order matters: Mostra joins only neighbouring
    // cells, so the items of one category must arrive together.
    Inizio(arch_spe, 3);
    while (LeggiSuccessivo(arch_spe, 3, v) == 0) {
        DatiTabella t;
        QString tabella;
        // The table number is padded to the three-digit key, so 7 is looked up as "007". When no
        // table is found the name stays empty and the item is still listed.
        if (Leggi(arch_tab, 0, 1, QStringLiteral("%1").arg(v.numero_tabella, 3, 10, QLatin1Char('0')), t) == 0)
            tabella = QString::fromStdString(t.descrizione);
        RigaVoce r;
        r[0] = QString::fromStdString(v.categoria);
        r[1] = QString::fromStdString(v.descrizione);
        r[2] = TestoTabellaVoce(v.tipo_voce, tabella);
        r[3] = Format(v.percentuale_proprietario, QStringLiteral("##0.00"));
        r[4] = Format(v.percentuale_inquilino, QStringLiteral("##0.00"));
        if (rec_condo.supercondominio == 1)
            r[5] = v.supercondominio == 1 ? QStringLiteral("Supercondominio") : QStringLiteral("Singolo edificio");
        righe.push_back(r);
    }
    // The read that ended the loop left its nonzero result in the shared status; it is cleared so
    // that an ordinary end of the list is not taken for an error later.
    stato_archivi = 0;
    Chiudi_spe();
    Chiudi_tab();
    return righe;
}

void OrdinaPerTabella(std::vector<RigaVoce>& righe)
{
    // The kind's prefix takes part in the comparison: an empty text comes first, then "(Accredito)
    // Scale", then "Scale", because the bracket has a lower code than the letters.
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaVoce& a, const RigaVoce& b) { return a[2].compare(b[2], Qt::CaseSensitive) < 0; });
}

VISSPESE::VISSPESE() : FinestraBilancio("VISSPESE", QStringLiteral("Elenco voci di spesa"))
{
    auto* l = new QVBoxLayout(this);
    TDBGrid1 = new QTableWidget(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setColumnCount(6);
    TDBGrid1->setHorizontalHeaderLabels({QStringLiteral("Categoria"), QStringLiteral("Descrizione"),
                                         QStringLiteral("Tabella"), QStringLiteral("% Proprietario"),
                                         QStringLiteral("% Inquilino"), QString()});
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid1->verticalHeader()->hide();
    const int larghezze[] = {3750, 3750, 3750, 2000, 1500, 2100};
    for (int c = 0; c < 6; ++c)
        TDBGrid1->setColumnWidth(c, larghezze[c] / 15);
    l->addWidget(TDBGrid1);
    Command1 = Pulsante("Command1", QStringLiteral("&Ordina per tabella"));
    XPButton201 = Pulsante("XPButton201", QStringLiteral("&Ordina per categoria"));
    Command2 = Pulsante("Command2", QStringLiteral("Copia nel foglio el."));
    auto* p = new QHBoxLayout;
    p->addWidget(Command1);
    p->addWidget(XPButton201);
    p->addStretch();
    p->addWidget(Command2);
    l->addLayout(p);
    resize(1000, 500);
    connect(Command1, &QPushButton::clicked, this, &VISSPESE::Command1_Click);
    connect(XPButton201, &QPushButton::clicked, this, &VISSPESE::Riempi);
    connect(Command2, &QPushButton::clicked, this, &VISSPESE::Command2_Click);
    Riempi();
}

void VISSPESE::Riempi()
{
    righe_ = RigheElencoVoci();
    Mostra(0);
}

void VISSPESE::Command1_Click()
{
    OrdinaPerTabella(righe_);
    Mostra(2);
    TDBGrid1->setFocus();
}

void VISSPESE::Mostra(int colonna_unita)
{
    // Spans left from the other grouping column would go on hiding cells in the new order.
    TDBGrid1->clearSpans();
    TDBGrid1->setRowCount(static_cast<int>(righe_.size()));
    for (int r = 0; r < static_cast<int>(righe_.size()); ++r)
        for (int c = 0; c < 6; ++c) {
            auto* cella = new QTableWidgetItem(righe_[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            if (c == 3 || c == 4) cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            TDBGrid1->setItem(r, c, cella);
        }
    // Neighbouring equal cells of the grouping column are shown as one.
    int inizio = 0;
    // The loop goes one step past the last row to close the final group; the size test comes first
    // in the condition, so no row past the end is read. With the texts A, A, B, r = 2 joins rows 0
    // and 1, and r = 3 closes B, a single row that needs no span.
    for (int r = 1; r <= static_cast<int>(righe_.size()); ++r) {
        const bool fine = r == static_cast<int>(righe_.size()) ||
                          righe_[static_cast<size_t>(r)][static_cast<size_t>(colonna_unita)] !=
                              righe_[static_cast<size_t>(inizio)][static_cast<size_t>(colonna_unita)];
        if (fine) {
            if (r - inizio > 1) TDBGrid1->setSpan(inizio, colonna_unita, r - inizio, 1);
            inizio = r;
        }
    }
    if (!righe_.empty()) TDBGrid1->setCurrentCell(0, 0);
}

void VISSPESE::Command2_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FoglioModello& f = Inizia_foglio();
    const QString titoli[] = {QStringLiteral("Categoria"), QStringLiteral("Descrizione"), QStringLiteral("Tabella"),
                              QStringLiteral("% Proprietario"), QStringLiteral("% Inquilino"), QStringLiteral("Ripartizione")};
    for (int c = 0; c < 6; ++c)
        f.ImpostaTesto(1, c + 1, titoli[c]);
    // Row 1 holds the titles and row 2 stays blank, so the item at index 0 goes to sheet row 3.
    for (size_t r = 0; r < righe_.size(); ++r)
        for (int c = 0; c < 6; ++c)
            f.ImpostaTesto(static_cast<int>(r) + 3, c + 1, righe_[r][static_cast<size_t>(c)]);
    if (!righe_.empty()) TDBGrid1->setCurrentCell(0, 0);
    f.Seleziona(1, 1, 1, 6);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    // Five items end at row 7; with none the last row is still 3, so the ranges below do not run
    // backwards.
    const int ultima = std::max(3, static_cast<int>(righe_.size()) + 2);
    f.Seleziona(3, 4, ultima, 5);
    f.ImpostaAllineamento(4, false, 2, 0);
    f.LarghezzaAutomatica(1, 1, ultima, 6, true);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
