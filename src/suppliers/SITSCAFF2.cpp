/*
 * Shows for each supplier what is due, what is paid and the balance, with the totals below.
 * Calcola runs once from the constructor and keeps its result in situazione, which Command2_Click
 * prints without a new query. Command1_Click instead copies the grid and the total labels as they
 * are displayed. Screen, sheet and print therefore all come from the same calculation.
 */
#include "suppliers/SITSCAFF2.h"

#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "treasury/StampaTesoreria.h"
#include "units/EstrattoConto.h"

#include <QApplication>
#include <QGridLayout>

namespace zp {

namespace fornitori_sitscaff2 {
// The order here is relied on elsewhere: Calcola passes its cells in this sequence and colours the
// balance by its index, 3. The last column has no heading and gets an empty cell in each row.
const std::vector<ColonnaGriglia>& ColonneSit2()
{
    static const std::vector<ColonnaGriglia> c = {{QStringLiteral("Fornitore"), 4500, false},
                                                  {QStringLiteral("Da pagare"), 1500, true},
                                                  {QStringLiteral("Pagato"), 1500, true},
                                                  {QStringLiteral("Saldo"), 1500, true},
                                                  {QString(), 150, false}};
    return c;
}
} // namespace fornitori_sitscaff2

using fornitori_sitscaff2::ColonneSit2;

SITSCAFF2::SITSCAFF2() : FinestraTesoreria("SITSCAFF2", QStringLiteral("Situazione pagamenti fornitori"))
{
    XPLV1 = GrigliaFornitori("XPLV1", ColonneSit2(), this);
    Label20 = EtichettaFornitori("Label20", QString(), this);
    Label21 = EtichettaFornitori("Label21", QString(), this);
    Label22 = EtichettaFornitori("Label22", QString(), this);
    for (QLabel* l : {Label20, Label21, Label22})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Check1 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command1 = NuovoPulsante("Command1", QStringLiteral("Carica  nel foglio"), this);
    Command2 = NuovoPulsante("Command2", QStringLiteral("&Stampa"), this);
    Command3 = PulsanteAnnulla("Command3");
    auto* g = new QGridLayout(this);
    g->addWidget(XPLV1, 0, 0, 1, 5);
    g->addWidget(EtichettaFornitori("Label1", QStringLiteral("Da pagare"), this), 1, 1, Qt::AlignRight);
    g->addWidget(EtichettaFornitori("Label3", QStringLiteral("Pagato"), this), 1, 2, Qt::AlignRight);
    g->addWidget(EtichettaFornitori("Label4", QStringLiteral("Saldo"), this), 1, 3, Qt::AlignRight);
    g->addWidget(EtichettaFornitori("Label2", QStringLiteral("Totali:"), this), 2, 0, Qt::AlignRight);
    g->addWidget(Label20, 2, 1);
    g->addWidget(Label21, 2, 2);
    g->addWidget(Label22, 2, 3);
    g->addWidget(Check1, 3, 0);
    g->addLayout(RigaPulsanti({Command1, Command2, Command3}), 4, 0, 1, 5);
    connect(Command1, &QPushButton::clicked, this, &SITSCAFF2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SITSCAFF2::Command2_Click);
    // This comes last because Calcola writes to the grid and to the three total labels, which must
    // exist by then.
    Calcola();
}

void SITSCAFF2::Calcola()
{
    ClessidraEstratto clessidra;
    XPLV1->setRowCount(0);
    situazione = SituazionePagamentiFornitori();
    for (const SituazioneFornitore& r : situazione.righe) {
        AggiungiRigaGriglia(XPLV1, ColonneSit2(),
                            {r.nominativo, ImportoSituazione(r.dovuto), ImportoSituazione(r.pagato),
                             ImportoSituazione(r.saldo()), QString()});
        // The row just added is the last one, hence rowCount() - 1. Only a balance above zero
        // turns red: 600 does, while 0 or -50 keeps the normal colour.
        if (r.saldo() > Currency()) XPLV1->item(XPLV1->rowCount() - 1, 3)->setForeground(Qt::red);
    }
    Label20->setText(ImportoSituazione(situazione.dovuto));
    Label21->setText(ImportoSituazione(situazione.pagato));
    Label22->setText(ImportoSituazione(situazione.saldo()));
    // Black is set explicitly, so that a further call with nothing left to pay would clear an
    // earlier red.
    Label22->setStyleSheet(situazione.saldo() > Currency() ? QStringLiteral("color: red")
                                                           : QStringLiteral("color: black"));
}

void SITSCAFF2::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // n counts the suppliers only, and the sheet rows below are derived from it. With 5 suppliers
    // the totals go to row 8 (n + 3), while the width fitting stops at row 6 (n + 1), so the
    // totals do not take part in it.
    const int n = XPLV1->rowCount();
    GrigliaNelFoglio(XPLV1);
    FoglioModello& f = F1Book1();
    f.ImpostaTesto(n + 3, 1, QStringLiteral("Totali"));
    f.ImpostaTesto(n + 3, 2, Label20->text());
    f.ImpostaTesto(n + 3, 3, Label21->text());
    f.ImpostaTesto(n + 3, 4, Label22->text());
    // ImpostaAllineamento is given no range, so the cells are selected first: columns 2 to 4, the
    // amounts, from row 1 down to the totals.
    f.Seleziona(1, 2, n + 3, 4);
    f.ImpostaAllineamento(4, false, 2, 0);
    f.LarghezzaAutomatica(1, 1, n + 1, 13, true);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

void SITSCAFF2::Command2_Click()
{
    // situazione is passed as Calcola left it, so payments registered after the window was opened
    // do not appear in the print.
    StampaDocumentoTesoreria(DocumentoSituazionePagamenti(situazione), Check1->isChecked());
}

} // namespace zp
