/*
 * Takes in a balance carried from the previous period, using the fields and helpers inherited from
 * FinestraScadenzaManuale. Command1_Click checks supplier, amount, date and description in that
 * order, and a failed check returns before the write. The question about an existing balance comes
 * last, once the entry is otherwise complete.
 */
#include "suppliers/REGSCAF2.h"

#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "suppliers/PagamentiFornitori.h"

namespace zp {

REGSCAF2::REGSCAF2()
    : FinestraScadenzaManuale("REGSCAF2", QStringLiteral("Registrazione manuale saldo prec. gestione fornitore"),
                              -999999999.0)
{
    Text1->ImpostaTesto(Data_con_barre(Data_ggmmaaaa(inizio_gestione)));
    Text2->setText(QStringLiteral("Saldo precedente gestione"));
}

void REGSCAF2::Text1_LostFocus()
{
    DataOggiSeVuota();
}

void REGSCAF2::Command1_Click()
{
    const QString codice = FornitoreScelto(Combo1, Combo100);
    if (Combo1->currentText().isEmpty() || codice.isEmpty()) return;
    const Currency importo = text3->valore();
    // Only zero stops here; a negative amount goes on, since a carried balance can have either
    // sign.
    if (importo.isZero()) return;
    QString data = Text1->Testo();
    if (!Controllo_data(data)) {
        Text1->setFocus();
        return;
    }
    if (!Data_in_gestione(data)) {
        Text1->setFocus();
        return;
    }
    if (Text2->text().isEmpty()) {
        Messaggio(QStringLiteral("Non è stata inserita la descrizione"), 48, QStringLiteral("Errore"));
        Text2->setFocus();
        return;
    }
    // A second balance is allowed on request: any answer but 6 returns with nothing written and
    // the fields as typed.
    if (HaSaldoPrecedente(codice)) {
        Beep();
        if (Messaggio(QStringLiteral("Risulta già registrato il saldo della precedente gestione. Registrare lo "
                                     "stesso?"),
                      292, QStringLiteral("Attenzione")) != 6)
            return;
    }
    // A failed write has been reported; the window is made ready for the
    // next balance all the same.
    const QString nome = NomeScelto();
    DopoRegistrazione(
        RegistraSaldoPrecedenteFornitore(codice, Data_aaaammgg(data), Text2->text(), importo, nullptr, &nome), nome);
}

} // namespace zp
