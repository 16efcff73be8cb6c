/*
 * Lists the period's expenses with their total and can send the same detail to the spreadsheet.
 * Both the grid and the sheet take their data from SpeseRegistrate, but each calls it separately:
 * the grid is loaded once, when the window is built, while the sheet reads the archive at each
 * click.
 */
#include "expenses/VISSPES.h"

#include "expenses/GrigliaVista.h"
#include "output/FoglioServizio.h"
#include "treasury/RigheTesoreria.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zp {

VISSPES::VISSPES() : FinestraBilancio("VISSPES", QStringLiteral("Visualizzazione spese"))
{
    auto* l = new QVBoxLayout(this);
    Grid1 = NuovaGrigliaVista("Grid1",
                              {{QStringLiteral("Data"), 1350, false},
                               {QStringLiteral("Descrizione"), 4900, false},
                               {QStringLiteral("Importo"), 1400, true},
                               {QStringLiteral("Voce di spesa"), 3750, false},
                               {QStringLiteral("Tabella"), 3750, false},
                               {QStringLiteral("Fornitore"), 3750, false}},
                              this);
    l->addWidget(Grid1);
    auto* totale = new QHBoxLayout;
    totale->addStretch();
    Label1 = new QLabel(QStringLiteral("Totale:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setMinimumWidth(120);
    totale->addWidget(Label1);
    totale->addWidget(Label2);
    l->addLayout(totale);
    Command1 = Pulsante("Command1", QStringLiteral("&Carica nel foglio elettronico"));
    Command2 = PulsanteChiudi("Command2");
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(Command1);
    p->addWidget(Command2);
    l->addLayout(p);
    resize(1300, 600);
    connect(Command1, &QPushButton::clicked, this, &VISSPES::Foglio_spese);
    // Has to follow the creation of Grid1 and Label2, which it fills.
    Carica_spese();
}

void VISSPES::Carica_spese()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ElencoVistaSpese elenco = SpeseRegistrate();
    std::vector<QStringList> righe;
    righe.reserve(elenco.righe.size());
    // Amounts go straight to ImportoVista, with no test for zero, because SpeseRegistrate leaves
    // out registrations whose avere is 0.
    for (const RigaVistaSpese& r : elenco.righe)
        righe.push_back({DataMostrata(r.data), r.descrizione, ImportoVista(r.avere), r.voce, r.tabella, r.fornitore});
    RiempiGrigliaVista(Grid1, righe);
    // The total comes from the same reading as the rows, so the two agree.
    Label2->setText(ImportoVista(elenco.totale.toDouble()));
    QApplication::restoreOverrideCursor();
    if (Grid1->rowCount() > 0) Grid1->setCurrentCell(0, 0);
    Grid1->setFocus();
}

void VISSPES::Foglio_spese()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FoglioModello& f = Inizia_foglio();
    // Reads the expenses again instead of copying the grid: one registered after the window was
    // opened appears in the sheet though not in the grid. The filling has to stay between
    // Inizia_foglio, which supplies the sheet, and Concludi_foglio.
    CompilaFoglioSpese(f, SpeseRegistrate());
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
