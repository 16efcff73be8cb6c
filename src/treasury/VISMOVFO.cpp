/*
 * Lists the movements of a chosen fund as lines of fixed-pitch text, with four totals below. The
 * constructor builds the widgets, fills the fund list and connects the choice handler. Each choice
 * reads the fund's previous balance and movements, has a view built from them, and copies its
 * ready-made strings into the list and the value labels.
 */
#include "treasury/VISMOVFO.h"
#include "platform/widgets/ListaScelta.h"

#include "treasury/RigheTesoreria.h"
#include "treasury/Tesoreria.h"

#include <QGridLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace zp {

namespace {

QLabel* VismovfoEtichetta(QWidget* padre, const char* nome, const QString& testo = QString())
{
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

VISMOVFO::VISMOVFO() : FinestraTesoreria("VISMOVFO", QStringLiteral("Movimenti fondo"))
{
    const QFont fisso = CarattereFisso();
    auto* v = new QVBoxLayout(this);
    Label1 = VismovfoEtichetta(this, "Label1", QStringLiteral("Fondo"));
    v->addWidget(Label1);
    Combo1 = NuovaListaScelta("Combo1", this);
    ListaDaScegliere(Combo1);
    v->addWidget(Combo1, 0, Qt::AlignLeft);
    Label11 = VismovfoEtichetta(this, "Label11", IntestazioneColonneStampa(TipoStampaMovimenti::Fondo));
    Label11->setFont(fisso);
    v->addWidget(Label11);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(fisso);
    const QFontMetrics m(fisso);
    // Room for 76 characters of the fixed-pitch font, plus 30 pixels beyond the text.
    List1->setMinimumWidth(m.horizontalAdvance(QString(76, u'M')) + 30);
    List1->setMinimumHeight(m.height() * 16);
    v->addWidget(List1);
    // The heading starts where the text of the list's lines starts.
    Label11->setIndent(List1->frameWidth() + List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List1) + 1);

    // The totals below the list, the values right-aligned beside their
    // captions.
    auto* g = new QGridLayout;
    Label2 = VismovfoEtichetta(this, "Label2", QStringLiteral("Saldo prec.:"));
    Label4 = VismovfoEtichetta(this, "Label4", QStringLiteral("Dare:"));
    Label5 = VismovfoEtichetta(this, "Label5", QStringLiteral("Avere:"));
    Label6 = VismovfoEtichetta(this, "Label6", QStringLiteral("Saldo:"));
    Label7 = VismovfoEtichetta(this, "Label7");
    Label8 = VismovfoEtichetta(this, "Label8");
    Label9 = VismovfoEtichetta(this, "Label9");
    Label10 = VismovfoEtichetta(this, "Label10");
    // The two arrays run in parallel: a caption and its value share the same index, so a change of
    // order must be made in both.
    QLabel* didascalie[] = {Label2, Label4, Label5, Label6};
    QLabel* valori[] = {Label7, Label8, Label9, Label10};
    for (int i = 0; i < 4; ++i) {
        valori[i]->setFont(fisso);
        valori[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valori[i]->setFrameShape(QFrame::StyledPanel);
        valori[i]->setMinimumWidth(m.horizontalAdvance(QString(16, u'0')));
        valori[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Two pairs go on each row: i = 0 puts the caption at row 0, column 0 and the value at
        // column 1; i = 3 puts them at row 1, columns 2 and 3.
        g->addWidget(didascalie[i], i / 2, (i % 2) * 2);
        g->addWidget(valori[i], i / 2, (i % 2) * 2 + 1);
    }
    // Column 4 holds nothing and takes the spare width, which keeps the totals to the left.
    g->setColumnStretch(4, 1);
    v->addLayout(g);

    RiempiListaFondi(Combo1);
    connect(Combo1, &QComboBox::activated, this, &VISMOVFO::Combo1_Click);
}

void VISMOVFO::Combo1_Click()
{
    const int i = IndiceScelto(Combo1);
    // Returning before anything is cleared leaves the fund already on display untouched.
    if (i < 0) return;
    for (QLabel* l : {Label7, Label8, Label9, Label10})
        l->clear();
    // The lines are appended further down, so the former fund's lines have to go first.
    List1->clear();
    // The text in the list is itself the key of the fund, so this window needs no hidden list of
    // codes.
    const QString fondo = Combo1->itemText(i);
    // A fund deleted meanwhile has no previous balance left to show.
    DatiFondo dati;
    const double precedente = LeggiFondo(fondo, dati) ? dati.saldo_precedente : 0;
    // Lines and totals come from the same set of movements, read once, so they agree with each
    // other.
    const VistaFondo vista = CostruisciVistaFondo(precedente, MovimentiFondo(fondo));
    for (const QString& riga : vista.righe)
        List1->addItem(riga);
    Label7->setText(vista.saldo_precedente);
    Label8->setText(vista.dare);
    Label9->setText(vista.avere);
    Label10->setText(vista.saldo);
}

} // namespace zp
