/*
 * Shows one account chosen from a list, with its details and balance on one page and its notes on
 * another. The constructor builds the pages, fills the visible list and the hidden list of codes,
 * and then attaches the choice handler. From there the position in Combo1 gives the code in
 * Combo100, the code gives the record, and the record fills the fields. The two lists must keep
 * the same order, because the position is their only link.
 */
#include "treasury/VISCC.h"

#include "platform/widgets/ListaScelta.h"
#include "storage/Formato.h"
#include "treasury/RigheTesoreria.h"
#include "treasury/Tesoreria.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace zp {

VISCC::VISCC() : FinestraTesoreria("VISCC", QStringLiteral("Conto corrente"))
{
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Conto corrente"), this));
    Combo1 = NuovaListaScelta("Combo1", this, Digitazione::Semplice);
    v->addWidget(Combo1);
    Combo100 = NuovaListaCodici(this);
    TabPro1 = new QTabWidget(this);
    TabPro1->setObjectName(QStringLiteral("TabPro1"));
    auto* dati = new QWidget;
    auto* g = new QGridLayout(dati);
    g->setVerticalSpacing(2);
    for (int i = 1; i <= 10; ++i) {
        Label[i] = new QLabel(dati);
        Label[i]->setObjectName(QStringLiteral("Label%1").arg(i));
        Label[i]->setFrameShape(QFrame::StyledPanel);
        // An empty label would otherwise shrink, so the height of a text line plus 6 pixels is
        // reserved.
        Label[i]->setMinimumHeight(Label[i]->fontMetrics().height() + 6);
        Label[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    Label[10]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    int r = 0;
    // Each call uses two rows, caption above field, and advances r, so the four calls below leave
    // r at 8.
    auto intera = [&](const QString& didascalia, QLabel* campo) {
        g->addWidget(new QLabel(didascalia, dati), r++, 0, 1, 2);
        g->addWidget(campo, r++, 0, 1, 2);
    };
    intera(QStringLiteral("Descrizione"), Label[1]);
    intera(QStringLiteral("Indirizzo"), Label[2]);
    intera(QStringLiteral("Città"), Label[3]);
    intera(QStringLiteral("Numero conto corrente"), Label[4]);
    g->addWidget(new QLabel(QStringLiteral("Abi"), dati), r, 0);
    g->addWidget(new QLabel(QStringLiteral("Cab"), dati), r++, 1);
    g->addWidget(Label[5], r, 0);
    g->addWidget(Label[6], r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Telefono"), dati), r, 0);
    g->addWidget(new QLabel(QStringLiteral("Fax"), dati), r++, 1);
    g->addWidget(Label[7], r, 0);
    g->addWidget(Label[8], r++, 1);
    g->addWidget(Label[9], r++, 0);
    g->addWidget(new QLabel(QStringLiteral("Saldo"), dati), r++, 0, 1, 2);
    g->addWidget(Label[10], r++, 0);
    // r is now 15, one past the last row used; that empty row takes the spare height and keeps the
    // fields together at the top.
    g->setRowStretch(r, 1);
    TabPro1->addTab(dati, QStringLiteral("Dati"));
    RichTextBox1 = new TestoRicco;
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    TabPro1->addTab(RichTextBox1, QStringLiteral("Note"));
    v->addWidget(TabPro1);
    setMinimumWidth(420);

    RiempiListaConti(Combo1, Combo100);
    // A text naming no account shows no account.
    SuSceltaLista(Combo1, this, [this] { Combo1_Click(); });
}

void VISCC::Combo1_Click()
{
    const int i = IndiceScelto(Combo1);
    DatiContoCorrente c;
    // The position is tested first, so no code is looked up for -1. When there is no record, every
    // field is emptied, so that the previous account's data does not stay on screen.
    if (i < 0 || !LeggiConto(Combo100->itemText(i), c)) {
        for (int k = 1; k <= 10; ++k)
            Label[k]->clear();
        RichTextBox1->clear();
        return;
    }
    auto q = [](const std::string& s) { return QString::fromStdString(s); };
    Label[1]->setText(q(c.descrizione));
    Label[2]->setText(q(c.indirizzo));
    Label[3]->setText(q(c.citta));
    Label[4]->setText(q(c.numero_conto));
    Label[5]->setText(q(c.abi));
    Label[6]->setText(q(c.cab));
    Label[7]->setText(q(c.telefono));
    Label[8]->setText(q(c.fax));
    Label[9]->setText(q(c.contatto));
    RichTextBox1->Mostra_testo_salvato(q(c.note));
    // The balance is worked out here: a previous balance of 100.50 and movements of -20.25 give
    // 80.25. Both parts become Currency before they are added.
    Label[10]->setText(Format(Currency(c.saldo_precedente) + Currency(c.saldo_movimenti), ModelloSaldo()));
}

} // namespace zp
