#include "suppliers/REGPAG2.h"

#include "platform/widgets/LarghezzaCampo.h"
#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/Tastierino.h"
#include "shell/MenuPopup.h"
#include "storage/Messaggio.h"

#include <QGridLayout>

namespace zp {

namespace {
const QString kDescrizioneAcconto = QStringLiteral("Pagamento acconto");
}

REGPAG2::REGPAG2()
    : FinestraPagamento("REGPAG2", QStringLiteral("Registrazione pagamento fornitore (pagamento parziale)"), false)
{
    Label1->setText(QStringLiteral(" Data       Descrizione                                 Importo"));
    Label1->setObjectName(QStringLiteral("Label2"));
    text2 = new CampoImporto("text2", 0, 999999999.0, this);
    griglia->addWidget(EtichettaFornitori("Label3", QStringLiteral("Importo"), this), 4, 0);
    griglia->addWidget(text2, 5, 0);
    // A text typed that names no supplier chooses none: his items go.
    SuSceltaLista(combo1, this, [this] { combo1_Click(); });
    connect(command1, &QPushButton::clicked, this, &REGPAG2::command1_Click);
    AbilitaMenuTestoCampi(this, {"text2"});
    AbilitaVirgolaTastierino(this);
    // The description the program gives the payment shows whole.
    Mostra_intero(text4, kDescrizioneAcconto);
}

void REGPAG2::combo1_Click()
{
    if (combo1->currentText().isEmpty()) return;
    text4->setText(kDescrizioneAcconto);
    // Each item with its whole amount due: a payment on account leaves the
    // item as it is.
    ElencaPartite(true);
}

void REGPAG2::command1_Click()
{
    // No supplier: nothing happens; a name that is no supplier's is told.
    if (FornitoreDelComando(combo1, Combo100).isEmpty()) return;
    const Currency importo = text2->valore();
    if (importo.isZero()) {
        Beep();
        Messaggio(QStringLiteral("Non è stato inserito l'importo"), 48, QString());
        return;
    }
    if (!ControllaPagamento()) return;
    const QList<QListWidgetItem*> scelte = List1->selectedItems();
    if (scelte.isEmpty()) {
        Beep();
        Messaggio(QStringLiteral("Non è stata selezionata nessuna scadenza"), 48, QString());
        return;
    }
    const EsitoPagamento esito = PagaAcconto(Pagamento(), Vista(List1->row(scelte.front())), importo);
    AvvisaSaltate(esito.saltate);
    if (!esito.fatto) return;
    List1->clear();
    text4->clear();
    text2->impostaValore(0);
    combo1->setCurrentIndex(-1);
    combo1->setEditText(QString());
    combo1->setFocus();
}

} // namespace zp
