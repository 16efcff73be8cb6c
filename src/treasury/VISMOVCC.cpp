/*
 * Shows the movements of a chosen account in the same grid as the cash journal. The position in
 * Combo1 gives the code in Combo100, which is used to read both the previous balance and the
 * movements that the grid's rows are built from.
 */
#include "treasury/VISMOVCC.h"
#include "platform/widgets/ListaScelta.h"

#include "treasury/Tesoreria.h"

#include <QApplication>
#include <QVBoxLayout>

namespace zp {

VISMOVCC::VISMOVCC()
    : FinestraTesoreria("VISMOVCC", QStringLiteral("Movimenti conto corrente/Cassa contante"))
{
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Conto corrente/Cassa contante"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    v->addWidget(Label1);
    Combo1 = NuovaListaScelta("Combo1", this);
    ListaDaScegliere(Combo1);
    v->addWidget(Combo1, 0, Qt::AlignLeft);
    Combo100 = NuovaListaCodici(this);
    Grid1 = new GrigliaSaldi(this);
    v->addWidget(Grid1);
    resize((1350 + 4900 + 3 * 1400) / 15 + 40, 440);

    RiempiListaConti(Combo1, Combo100);
    // activated follows a choice by the user, not the filling above, and comes even when the same
    // account is picked again, which reads its movements afresh.
    connect(Combo1, &QComboBox::activated, this, &VISMOVCC::Combo1_Click);
}

void VISMOVCC::Combo1_Click()
{
    const int i = IndiceScelto(Combo1);
    // Without a choice the grid keeps what it shows.
    if (i < 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString codice = Combo100->itemText(i);
    // An account deleted meanwhile has no previous balance left to show.
    DatiContoCorrente conto;
    const double precedente = LeggiConto(codice, conto) ? conto.saldo_precedente : 0;
    Grid1->Mostra(GrigliaMovimenti(precedente, MovimentiConto(codice)));
    QApplication::restoreOverrideCursor();
}

} // namespace zp
