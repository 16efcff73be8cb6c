/*
 * Shows the unpaid items of a date range with their total, and sends them to the spreadsheet or
 * the printer. The two date fields drive everything: the constructor fills them and loads the grid
 * once, and leaving the second one checks both and loads it again. The spreadsheet copy is taken
 * from the grid, while the print runs its own query on the dates.
 */
#include "suppliers/SITSCAFF.h"

#include "shell/MenuPopup.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Date.h"
#include "storage/QRB1.h"
#include "treasury/StampaTesoreria.h"
#include "units/EstrattoConto.h"

#include <QApplication>
#include <QGridLayout>

namespace zp {

// One static vector, built at the first call, serves both the creation of the grid and the filling
// of its rows. The cells from CelleNonPagata have to follow this column order.
const std::vector<ColonnaGriglia>& SITSCAFF::Colonne()
{
    static const std::vector<ColonnaGriglia> colonne = {{QStringLiteral("Data"), 1350, false},
                                                        {QStringLiteral("Fornitore"), 3750, false},
                                                        {QStringLiteral("Importo"), 1400, true},
                                                        {QStringLiteral("Descrizione"), 4900, false}};
    return colonne;
}

SITSCAFF::SITSCAFF() : FinestraTesoreria("SITSCAFF", QStringLiteral("Scadenze non pagate fornitori"))
{
    Text1 = NuovoCampoData("Text1", this);
    Text2 = NuovoCampoData("Text2", this);
    Text2->OggiUscendo(false);
    Grid1 = GrigliaFornitori("Grid1", Colonne(), this);
    Label20 = EtichettaFornitori("Label20", QString(), this);
    Check1 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command1 = NuovoPulsante("Command1", QStringLiteral("Carica nel foglio"), this);
    Command2 = NuovoPulsante("Command2", QStringLiteral("&Stampa"), this);
    Command3 = PulsanteAnnulla("Command3");
    auto* g = new QGridLayout(this);
    g->addWidget(EtichettaFornitori("Label1", QStringLiteral("Dalla data:"), this), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(EtichettaFornitori("Label3", QStringLiteral("Alla data:"), this), 0, 2);
    g->addWidget(Text2, 0, 3);
    g->addWidget(Grid1, 1, 0, 1, 6);
    g->addWidget(EtichettaFornitori("Label2", QStringLiteral("Totale:"), this), 2, 3);
    g->addWidget(Label20, 2, 4);
    g->addWidget(Check1, 3, 0, 1, 2);
    g->addLayout(RigaPulsanti({Command1, Command2, Command3}), 4, 0, 1, 6);
    g->setColumnStretch(5, 1);
    connect(Text2, &CampoData::uscito, this, &SITSCAFF::Text2_LostFocus);
    connect(Command1, &QPushButton::clicked, this, &SITSCAFF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SITSCAFF::Command2_Click);

    // Both dates have to be set before Riempi_griglia, which reads its range from the fields. The
    // first range runs from the start of the period to today.
    Text1->ImpostaTesto(Data_con_barre(Data_ggmmaaaa(inizio_gestione)));
    Text2->ImpostaTesto(data_oggi);
    AbilitaMenuTestoCampi(this, {"Text1", "Text2"});
    Riempi_griglia();
}

void SITSCAFF::Riempi_griglia()
{
    ClessidraEstratto clessidra;
    // The old rows go first, because the loop below only appends.
    Grid1->setRowCount(0);
    const ElencoNonPagate elenco = ScadenzeNonPagate(Data_aaaammgg(Text1->Testo()), Data_aaaammgg(Text2->Testo()));
    for (const ScadenzaNonPagata& v : elenco.voci)
        AggiungiRigaGriglia(Grid1, Colonne(), CelleNonPagata(v));
    Label20->setText(TotaleNonPagate(elenco.totale));
}

void SITSCAFF::Text2_LostFocus()
{
    // The order of these two lines matters: with both fields empty, today goes into the first and
    // is then copied to the second, giving a range of one day. With only the second empty, it
    // takes the first date.
    if (DataNonInserita(Text1->Testo())) Text1->ImpostaTesto(data_oggi);
    if (DataNonInserita(Text2->Testo())) Text2->ImpostaTesto(Text1->Testo());
    QString dal = Text1->Testo();
    if (!Controllo_data(dal)) {
        Text1->setFocus();
        return;
    }
    QString al = Text2->Testo();
    if (!Controllo_data(al)) {
        Text2->setFocus();
        return;
    }
    Riempi_griglia();
}

void SITSCAFF::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The value returned by the copy is the last row handed to the width fitting, so the copy has
    // to come first.
    const int ultima = GrigliaNelFoglio(Grid1);
    F1Book1().LarghezzaAutomatica(1, 1, ultima, 13, true);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

void SITSCAFF::Command2_Click()
{
    // The document is built from a new query on the dates now in the fields, not from the rows in
    // the grid. The wait cursor covers only this work and is removed before the printing starts.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Documento d = DocumentoNonPagate(
        ScadenzeNonPagate(Data_aaaammgg(Text1->Testo()), Data_aaaammgg(Text2->Testo())));
    QApplication::restoreOverrideCursor();
    StampaDocumentoTesoreria(d, Check1->isChecked());
}

} // namespace zp
