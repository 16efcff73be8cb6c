#include "dues/REGINC2.h"

#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

namespace zp {

namespace {

QString TotaleElenco(Currency totale)
{
    return Format(totale, gestione_euro == 1 ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,##0"));
}

} // namespace

REGINC2::REGINC2() : REGINC2("REGINC2", QStringLiteral("Registrazione incasso")) {}

REGINC2::REGINC2(const char* nome, const QString& titolo)
    : FinestraIncassoPersona(nome, titolo,
                             IntestazioneElencoScadenze(rec_condo.supercondominio == 1), 220)
{
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Label3 = Didascalia("Label3", QString());
    Label7 = Didascalia("Label7", QString());
    // The totals stand in the place of the down payment's fields.
    QLabel* totale = Didascalia("Label5", QStringLiteral("Totale:"));
    QLabel* selezionati = Didascalia("Label6", QStringLiteral("Totale importi selezionati:"));
    Completa(totale, Label3, selezionati, Label7);
    connect(List1, &QListWidget::itemSelectionChanged, this, &REGINC2::List1_Click);
}

void REGINC2::Combo1_Click()
{
    if (Combo1->currentText().isEmpty()) return;
    List1->clear();
    Label3->clear();
    Label7->clear();
    importi_elenco.clear();
    const QString persona = PersonaScelta();
    if (persona.isEmpty()) return;
    // One pass over the person's rows gives the dues and what was paid on
    // them; each line shows what is still to be received: that is what the
    // receipt takes.
    std::vector<VoceScadenza> voci;
    Currency totale;
    for (const ScadenzaAperta& s : ScadenzeAperte(persona)) {
        voci.push_back({s.chiave, s.dati, s.aperto});
        importi_elenco.push_back(s.aperto);
        totale += s.aperto;
    }
    ElencaScadenze(std::move(voci));
    Label3->setText(TotaleElenco(totale));
}

bool REGINC2::RigaScelta(int riga) const
{
    return List1->item(riga)->isSelected();
}

void REGINC2::List1_Click()
{
    Currency totale;
    for (int i = 0; i < List1->count(); ++i)
        if (RigaScelta(i) && i < int(importi_elenco.size())) totale += importi_elenco[size_t(i)];
    Label7->setText(TotaleElenco(totale));
}

void REGINC2::Command1_Click()
{
    // No person, or a name typed that is no person's: nothing happens (the
    // receipt would be written under that name for the dues of another).
    if (PersonaScelta().isEmpty()) return;
    const QString giorno = DataIncasso();
    if (giorno.isEmpty()) return;
    const QString codice_conto = ContoScelto();
    if (codice_conto.isEmpty()) return;
    const QString descrizione = QStringLiteral("Incasso ") + Combo1->currentText().left(30).trimmed();
    for (int i = 0; i < List1->count(); ++i) {
        if (!List1->item(i)->isSelected()) continue;
        const EsitoIncasso esito = RegistraIncasso(ChiaveRigaElenco(List1->item(i)->text()), giorno, codice_conto,
                                                   Currency(), descrizione, TipoMovimento_Incasso, nullptr,
                                                   ScadenzaElencata(i), NomiScelti());
        // An archive that failed, or the person or the account gone
        // (reported or told): the dues after it would meet the same.
        if (esito == EsitoIncasso::ErroreArchivio) break;
        // A due settled, deleted or replaced meanwhile elsewhere is not
        // received (twice, or in its place); the others go on.
        if (esito == EsitoIncasso::GiaPagata || esito == EsitoIncasso::NonTrovata ||
            esito == EsitoIncasso::Cambiata) {
            Beep();
            Messaggio(TestoEsitoIncasso(esito) + QStringLiteral(": ") + List1->item(i)->text().left(51).trimmed(), 48,
                      QString());
        }
    }
    // The list cleared first: its clearing does not leave a total of the
    // selection behind.
    Svuota();
    importi_elenco.clear();
    Label3->clear();
    Label7->clear();
}

} // namespace zp
