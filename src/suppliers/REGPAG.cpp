#include "suppliers/REGPAG.h"

#include "platform/widgets/ListaScelta.h"
#include "storage/Formato.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace zp {

REGPAG::REGPAG() : FinestraPagamento("REGPAG", QStringLiteral("Registrazione pagamenti fornitori"), true)
{
    Label1->setText(QStringLiteral("   Data       Descrizione                                 Importo"));
    Label3 = EtichettaFornitori("Label3", QString(), this);
    Label7 = EtichettaFornitori("Label7", QString(), this);
    auto* totali = new QHBoxLayout;
    totali->addWidget(EtichettaFornitori("Label2", QStringLiteral("Totale:"), this));
    totali->addWidget(Label3);
    totali->addStretch(1);
    totali->addWidget(EtichettaFornitori("Label6", QStringLiteral("Totale importi selezionati:"), this));
    totali->addWidget(Label7);
    griglia->addLayout(totali, 4, 0, 1, 3);
    // A text typed that names no supplier chooses none: his items go.
    SuSceltaLista(combo1, this, [this] { combo1_Click(); });
    connect(List1, &QListWidget::itemSelectionChanged, this, &REGPAG::List1_Click);
    connect(command1, &QPushButton::clicked, this, &REGPAG::command1_Click);
}

void REGPAG::combo1_Click()
{
    if (combo1->currentText().isEmpty()) return;
    importi.clear();
    totale_elencato = Currency();
    totale_selezionato = Currency();
    Label7->clear();
    for (const PartitaAperta& p : ElencaPartite()) {
        importi.push_back(p.residuo);
        totale_elencato += p.residuo;
    }
    if (FornitoreScelto(combo1, Combo100).isEmpty()) {
        // No supplier: no items, no totals, and no description of his.
        Label3->clear();
        text4->clear();
        return;
    }
    Label3->setText(Format(totale_elencato, ModelloTotaleFornitori()));
    text4->setText(QStringLiteral("Pagamento ") + combo1->currentText());
}

void REGPAG::List1_Click()
{
    totale_selezionato = Currency();
    for (int i = 0; i < List1->count() && i < static_cast<int>(importi.size()); ++i)
        if (List1->item(i)->isSelected()) totale_selezionato += importi[i];
    Label7->setText(Format(totale_selezionato, ModelloTotaleFornitori()));
}

void REGPAG::command1_Click()
{
    // No supplier: nothing happens; a name that is no supplier's is told.
    if (FornitoreDelComando(combo1, Combo100).isEmpty()) return;
    List1_Click();
    // Nothing selected, or amounts that add up to nothing: nothing happens;
    // but an item with nothing left to pay is there to be closed.
    std::vector<PartitaVista> partite;
    bool da_chiudere = false;
    for (int i = 0; i < List1->count(); ++i) {
        if (!List1->item(i)->isSelected()) continue;
        partite.push_back(Vista(i));
        if (i < static_cast<int>(importi.size()) && importi[static_cast<size_t>(i)].isZero()) da_chiudere = true;
    }
    if (totale_selezionato.isZero() && !da_chiudere) return;
    if (!ControllaPagamento()) return;
    const EsitoPagamento esito = PagaScadenze(Pagamento(), partite);
    AvvisaSaltate(esito.saltate);
    if (!esito.fatto) return;
    text4->clear();
    List1->clear();
    importi.clear();
    combo1->setCurrentIndex(-1);
    combo1->setEditText(QString());
    Label3->clear();
    Label7->clear();
    totale_elencato = totale_selezionato = Currency();
    combo1->setFocus();
}

} // namespace zp
