/*
 * Takes in a single amount due to a supplier through the fields inherited from
 * FinestraScadenzaManuale, checking the date on leaving its field and again before the write.
 */
#include "suppliers/REGSCAFO.h"

#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "suppliers/PagamentiFornitori.h"

namespace zp {

REGSCAFO::REGSCAFO() : FinestraScadenzaManuale("REGSCAFO", QStringLiteral("Registrazione manuale scadenza fornitore"), 0)
{
    Text1->ImpostaTesto(data_oggi);
}

void REGSCAFO::Text1_LostFocus()
{
    QString data = DataOggiSeVuota();
    if (!Controllo_data(data)) {
        Text1->setFocus();
        return;
    }
    if (!Data_in_gestione(data)) Text1->setFocus();
}

void REGSCAFO::Command1_Click()
{
    // A missing supplier, like a zero amount below, ends the command without a message; a missing
    // description is reported.
    const QString codice = FornitoreScelto(Combo1, Combo100);
    if (Combo1->currentText().isEmpty() || codice.isEmpty()) return;
    const Currency importo = text3->valore();
    if (importo.isZero()) return;
    QString data = Text1->Testo();
    if (!Controllo_data(data)) {
        Text1->setFocus();
        return;
    }
    if (Text2->text().isEmpty()) {
        Messaggio(QStringLiteral("Non è stata inserita la descrizione"), 48, QStringLiteral("Errore"));
        Text2->setFocus();
        return;
    }
    // A failed write has been reported; the window is made ready for the
    // next due date all the same.
    const QString nome = NomeScelto();
    // The write runs first, as an argument, and its outcome is handed to DopoRegistrazione. nome
    // is a local that outlives both calls, so the pointer passed to the write stays valid.
    DopoRegistrazione(RegistraScadenzaManuale(codice, Data_aaaammgg(data), Text2->text(), importo, nullptr, &nome),
                      nome);
}

} // namespace zp
