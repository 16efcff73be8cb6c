/*
 * Lists the suppliers whose record still holds a previous-period balance and turns those balances
 * into ledger rows. The constructor fills List1 from SaldiDaConvertire; Command1_Click takes the
 * codes back from the lines and hands them to ConvertiSaldiPrecedenti. That call sets each
 * converted balance to zero in the supplier's record, which keeps the supplier out of the list
 * next time.
 */
#include "suppliers/INSALDO.h"

#include "storage/Messaggio.h"
#include "suppliers/PagamentiFornitori.h"

#include <QVBoxLayout>

namespace zp {

INSALDO::INSALDO()
    : FinestraTesoreria("INSALDO", QStringLiteral("Inserimento saldo fornitore precedente gestione come scadenza"),
                        true)
{
    Label1 = EtichettaFornitori(
        "Label1",
        QStringLiteral("Questa funzione deve essere utilizzata solo per inserire il saldo precedente versione dei "
                       "fornitori come scadenza. Serve solo in caso di aggiornamento programma da una versione "
                       "precedente. L'operazione può essere effettuata solo una volta."),
        this);
    Label1->setWordWrap(true);
    Label2 = EtichettaFornitori(
        "Label2", QStringLiteral("Fornitori che hanno registrato un saldo prec. versione da trasformare"), this);
    List1 = ListaRigheFornitori("List1", this, false);
    // Nothing can be picked because the command converts every line listed.
    List1->setSelectionMode(QAbstractItemView::NoSelection);
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(Label2);
    v->addWidget(List1, 1);
    v->addLayout(RigaPulsanti({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, &INSALDO::Command1_Click);
    for (const SaldoDaConvertire& s : SaldiDaConvertire())
        List1->addItem(RigaSaldoDaConvertire(s));
}

void INSALDO::Command1_Click()
{
    // The list is also empty when the suppliers' archive could not be opened.
    if (List1->count() == 0) {
        AvvisoFornitori(QStringLiteral("Non ci sono fornitori da aggiornare. "));
        return;
    }
    QStringList codici;
    // RigaSaldoDaConvertire ends each line with 50 blanks and the code, so the last five
    // characters of a line ending in "00012" are the code itself. Changing that layout breaks
    // this.
    for (int i = 0; i < List1->count(); ++i)
        codici << List1->item(i)->text().right(5);
    // Each supplier is written in its own group, so one skipped leaves the others converted. A
    // balance of 100 becomes an amount paid of 100, one of -100 an amount due of 100.
    const EsitoConversione esito = ConvertiSaldiPrecedenti(codici);
    if (!esito.saltati.isEmpty())
        AvvisoFornitori(QStringLiteral("Il saldo dei seguenti fornitori non è stato trasformato: ") +
                        esito.saltati.join(QStringLiteral(", ")));
    Messaggio(QStringLiteral("Operazione effettuata"), 64, QString());
    close();
}

} // namespace zp
