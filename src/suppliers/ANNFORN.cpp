#include "suppliers/ANNFORN.h"
#include "platform/widgets/ListaScelta.h"

#include "storage/Messaggio.h"
#include "suppliers/Fornitori.h"

#include <QVBoxLayout>

namespace zp {

ANNFORN::ANNFORN() : FinestraTesoreria("ANNFORN", QStringLiteral("Annullamento fornitore"), true)
{
    // A list to choose from: a name typed would choose no supplier.
    combo1 = NuovaListaScelta("combo1", this);
    ListaDaScegliere(combo1);
    combo100 = NuovaListaCodici(this);
    combo100->setObjectName(QStringLiteral("combo100"));
    command1 = NuovoPulsante("command1", QStringLiteral("&Elimina"), this);
    Command2 = PulsanteAnnulla();
    auto* v = new QVBoxLayout(this);
    v->addWidget(EtichettaFornitori("Label1", QStringLiteral("Nominativo"), this));
    v->addWidget(combo1);
    v->addStretch(1);
    v->addLayout(RigaPulsanti({command1, Command2}));
    connect(command1, &QPushButton::clicked, this, &ANNFORN::command1_Click);
    RiempiListaFornitori(combo1, combo100);
}

void ANNFORN::command1_Click()
{
    if (combo1->currentText().isEmpty()) return;
    const QString codice = FornitoreScelto(combo1, combo100);
    if (codice.isEmpty()) return;
    const QString nome = combo1->itemText(IndiceScelto(combo1));
    switch (ControllaCancellazioneFornitore(codice)) {
    case EsitoCancellazioneFornitore::Movimentato:
        Beep();
        Messaggio(QStringLiteral("Il fornitore selezionato non si può eliminare"), 48, QStringLiteral("Attenzione"));
        return;
    case EsitoCancellazioneFornitore::ArchivioChiuso:
        // The ledger or the registrations could not be read (the archive
        // error box said why): nothing proves the supplier unused.
        Beep();
        Messaggio(QStringLiteral("Non è possibile verificare i movimenti del fornitore: il fornitore non è stato "
                                 "eliminato"),
                  48, QStringLiteral("Attenzione"));
        return;
    case EsitoCancellazioneFornitore::Cancellabile:
    case EsitoCancellazioneFornitore::Cancellato:
    case EsitoCancellazioneFornitore::Cambiato:
        break;
    }
    if (Messaggio(QStringLiteral("Cancellare il fornitore registrato?"), 292, QStringLiteral("Attenzione")) != 6)
        return;
    // Registered for meanwhile at another workstation: kept, and said.
    switch (CancellaFornitore(codice, &nome)) {
    case EsitoCancellazioneFornitore::Movimentato:
        Beep();
        Messaggio(QStringLiteral("Il fornitore selezionato non è stato eliminato: nel frattempo un'altra postazione "
                                 "ha registrato un suo movimento"),
                  48, QStringLiteral("Attenzione"));
        return;
    case EsitoCancellazioneFornitore::Cambiato:
        // Deleted, renamed or replaced under his code since the list was
        // made: the list is made again.
        AvvisaFornitoreCambiato(nome,
                                QStringLiteral("Il fornitore \"%1\" non è stato eliminato: nel frattempo è stato "
                                               "cambiato o eliminato da un'altra postazione. Nulla è stato "
                                               "eliminato."),
                                combo1, combo100);
        return;
    default:
        break;
    }
    RiempiListaFornitori(combo1, combo100);
}

} // namespace zp
