/*
 * Takes a down payment on one open due of the person chosen. Choosing the person fills the list
 * through ScadenzeAperte; the button then checks date, line, amount, description and account in
 * that order and passes them to RegistraIncasso, with the due's key read back from the text of the
 * line. The entry is cleared only once the receipt is written.
 */
#include "dues/REGINC3.h"

#include "platform/widgets/Tastierino.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

namespace zp {

REGINC3::REGINC3()
    // This list's heading starts one column further left than the receipts'.
    : FinestraIncassoPersona("REGINC3", QStringLiteral("Registrazione acconto"),
                             IntestazioneElencoScadenze(rec_condo.supercondominio == 1).mid(2), 200)
{
    const bool euro = gestione_euro == 1;
    Text2 = new CampoImporto("Text2", 0.0, euro ? 999999.99 : 999999999.0, this);
    text3 = new QLineEdit(this);
    text3->setObjectName(QStringLiteral("text3"));
    text3->setMaxLength(40);
    Completa(Didascalia("Label5", QStringLiteral("Importo incassato:")), Text2,
             Didascalia("Label6", QStringLiteral("Descrizione:")), text3);
    AbilitaVirgolaTastierino(this);
}

void REGINC3::Combo1_Click()
{
    if (Combo1->currentText().isEmpty()) return;
    List1->clear();
    const QString persona = PersonaScelta();
    // The list is cleared before this test, so a name that is nobody's leaves it empty instead of
    // showing the previous person's dues.
    if (persona.isEmpty()) return;
    // The open amount decides whether a due is listed; the line shows its
    // whole charge.
    std::vector<VoceScadenza> voci;
    for (const ScadenzaAperta& s : ScadenzeAperte(persona)) voci.push_back({s.chiave, s.dati, s.addebito});
    ElencaScadenze(std::move(voci));
}

void REGINC3::Command1_Click()
{
    if (Combo1->currentText().isEmpty()) return;
    const QString giorno = DataIncasso();
    if (giorno.isEmpty()) return;
    auto rifiuta = [](const QString& testo) {
        Beep();
        Messaggio(testo, 48, QString());
    };
    QListWidgetItem* riga = List1->currentItem();
    // A line can stay the current one after it has been deselected, hence both tests.
    if (riga == nullptr || !riga->isSelected()) return rifiuta(QStringLiteral("Non è stata selezionata nessuna scadenza"));
    const Currency importo = Text2->valore();
    if (importo.isZero()) return rifiuta(QStringLiteral("Non è stato inserito l'importo"));
    if (text3->text().isEmpty()) return rifiuta(QStringLiteral("Non è stata inserita la descrizione"));
    const QString conto = ContoScelto();
    if (conto.isEmpty()) return;
    const EsitoIncasso esito = RegistraIncasso(ChiaveRigaElenco(riga->text()), giorno, conto, importo, text3->text(),
                                               TipoMovimento_IncassoAcconto, nullptr, ScadenzaElencata(List1->row(riga)),
                                               NomiScelti());
    // The archive failure has already been reported, so no second message is given. The amount and
    // description typed stay for another try.
    if (esito == EsitoIncasso::ErroreArchivio) return;
    if (esito != EsitoIncasso::Fatto) return rifiuta(TestoEsitoIncasso(esito));
    Text2->impostaValore(0);
    text3->clear();
    Svuota();
}

} // namespace zp
