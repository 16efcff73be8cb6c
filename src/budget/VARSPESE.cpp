/*
 * Lets the user pick a registered expense item, change its settings or delete it. Choosing an item
 * fills the fields and keeps a copy of the record as it was read. Saving and deleting hand that
 * copy, through Mostrata, to the functions that touch the archive, whose outcome tells whether the
 * item has changed in the meantime. Each outcome decides whether the typing stays, the lists are
 * filled again or the fields are cleared.
 */
#include "budget/VARSPESE.h"
#include "budget/VociSpesa.h"

#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiMovimento.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"

namespace zp {

VARSPESE::VARSPESE() : FinestraVoce("VARSPESE", QStringLiteral("Variazione voce di spesa"))
{
    Combo3 = new QComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Command3 = Pulsante("Command3", QStringLiteral("&Elimina"));
    Componi(Combo3);
    // `activated` is emitted only when the user makes a choice, so the setCurrentIndex(-1) calls
    // in this class do not run Combo3_Click.
    connect(Combo3, &QComboBox::activated, this, &VARSPESE::Combo3_Click);
    connect(command1, &QPushButton::clicked, this, &VARSPESE::command1_Click);
    connect(Command3, &QPushButton::clicked, this, &VARSPESE::Command3_Click);
    // Unlike the registration window, this one leaves the keypad's decimal
    // key as it is: it types a point, which the percentages read as the
    // decimal comma all the same.
    text2->VirgolaDalTastierino(false);
    text3->VirgolaDalTastierino(false);
    RiempiVoci();
    text2->setText(TestoPercentuale(0));
    text3->setText(TestoPercentuale(0));
}

void VARSPESE::RiempiVoci()
{
    Combo3->clear();
    Apri_spe();
    DatiVoceSpesa v;
    Inizio(arch_spe, 1);
    while (LeggiSuccessivo(arch_spe, 1, v) == 0)
        Combo3->addItem(QString::fromStdString(v.descrizione));
    Chiudi_spe();
    // Qt selects the first entry when items are added to an empty list; this takes the selection
    // away so that no item seems chosen.
    Combo3->setCurrentIndex(-1);
}

void VARSPESE::Combo3_Click()
{
    const QString descrizione = Combo3->currentText();
    if (descrizione.isEmpty()) return;
    Apri_spe();
    DatiVoceSpesa v;
    const bool trovata = Leggi(arch_spe, 0, 1, descrizione, v) == 0;
    Chiudi_spe();
    if (!trovata) return;
    // Replaced only after a successful read; when the item is not found, the earlier copy and the
    // fields stay as they were.
    mostrata_ = v;
    combo1->setCurrentIndex(combo1->findText(QString::fromStdString(v.categoria), Qt::MatchExactly | Qt::MatchCaseSensitive));
    // A category that is not in the list gives index -1; emptying the text keeps what was typed
    // for another item from passing as this one's.
    if (combo1->currentIndex() < 0) combo1->setEditText(QString());
    // The table is searched by its three-digit code in combo200 and the position found is used in
    // Combo2, so the two lists must keep the same order. Table 7 is searched as "007".
    Combo2->setCurrentIndex(combo200->findText(QStringLiteral("%1").arg(v.numero_tabella, 3, 10, QLatin1Char('0'))));
    (v.supercondominio == 1 ? Option2 : Option1)->setChecked(true);
    // The type holds both boxes in one number: 1 ticks the first, 2 the second, 3 both.
    Check1->setChecked(v.tipo_voce == 1 || v.tipo_voce == 3);
    Check2->setChecked(v.tipo_voce == 2 || v.tipo_voce == 3);
    // setChecked does not emit `clicked`, so the handlers are called by hand. The percentages are
    // set after them, so that the stored values are what remains on the screen.
    Check1_Click();
    Check2_Click();
    text2->setText(TestoPercentuale(v.percentuale_proprietario));
    text3->setText(TestoPercentuale(v.percentuale_inquilino));
    (v.criterio_subentro == 1.0 ? Option4 : Option3)->setChecked(true);
}

void VARSPESE::command1_Click()
{
    const QString descrizione = Combo3->currentText();
    if (descrizione.isEmpty()) {
        Beep();
        return;
    }
    const ModuloVoce m = Modulo(descrizione);
    if (!Controlla(m, false)) return;
    DatiVoceSpesa v = ComponiVoce(m, rec_condo.supercondominio == 1);
    v.descrizione = descrizione.toStdString(); // the key as listed
    v.categoria_descrizione = CategoriaDescrizioneVoce(v.categoria, v.descrizione);
    // The item and its table are read again under the items' and the
    // tables' write locks: the fields this window neither shows nor sets are
    // kept as stored, and an item or a table deleted meanwhile at another
    // workstation is not written back.
    const EsitoScritturaVoce esito = ScriviVoceSpesa(v, m.testo_tabella.isEmpty() ? QString() : m.codice_tabella,
                                                     false, Mostrata(descrizione));
    // The table list is filled again so that the user can choose another table; the other fields
    // are not reset.
    if (esito == EsitoScritturaVoce::SenzaTabella) {
        const AvvisoVoce avviso = AvvisoScritturaVoce(esito);
        Errore(avviso.testo, Combo2, avviso.titolo);
        RiempiTabelle();
        return;
    }
    if (esito == EsitoScritturaVoce::Cambiata) {
        // The typing stays on the screen.
        const AvvisoVoce avviso = AvvisoScritturaVoce(esito);
        Errore(avviso.testo, Combo3, avviso.titolo);
        return;
    }
    if (esito == EsitoScritturaVoce::Mancante) {
        const AvvisoVoce avviso = AvvisoScritturaVoce(esito);
        Errore(avviso.testo, nullptr, avviso.titolo);
        // The item is gone, so the list is reloaded and, unlike the other refusals, the code goes
        // on to clear the fields.
        RiempiVoci();
    } else if (esito != EsitoScritturaVoce::Scritta) {
        return;
    }
    combo1->setCurrentIndex(-1);
    combo1->setEditText(QString());
    Combo3->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    Check1->setChecked(false);
    Check2->setChecked(false);
    Check1_Click();
    Check2_Click();
    text2->setText(TestoPercentuale(0));
    text3->setText(TestoPercentuale(0));
    Combo3->setFocus();
}

void VARSPESE::Command3_Click()
{
    const QString descrizione = Combo3->currentText();
    if (descrizione.isEmpty()) return;
    Apri_mc();
    DatiMovimento mov;
    // Looks for a movement registered on this item; finding one is enough to refuse the deletion
    // before asking anything.
    const bool usata = Leggi(arch_mc, 2, 1, descrizione, mov) == 0;
    Chiudi_mc();
    if (usata) {
        Beep();
        Messaggio(QStringLiteral("Non è possibile cancellare la voce di spesa indicata"), 48, QString());
        return;
    }
    if (Messaggio(QStringLiteral("Cancellare la voce di spesa registrata?"), 292, QStringLiteral("Attenzione")) != 6)
        return;
    // The earlier check does not settle the matter: a movement can be registered while the
    // question is open, so the deletion has its own outcome for an item in use.
    switch (CancellaVoceSpesa(descrizione, Mostrata(descrizione))) {
    case EsitoCancellazioneVoce::Cancellata: break;
    case EsitoCancellazioneVoce::Cambiata:
        // Changed, or deleted and registered again, since it was shown.
        Beep();
        Messaggio(QStringLiteral("La voce di spesa non è stata cancellata: nel frattempo è stata cambiata o eliminata "
                                 "da un'altra postazione. Sceglierla di nuovo per vederla come è registrata ora."),
                  48, QString());
        // Reloading also removes the selection, so the item has to be chosen and read again before
        // another attempt.
        RiempiVoci();
        return;
    case EsitoCancellazioneVoce::Usata:
        // Registered on meanwhile at another workstation: kept, and said.
        Beep();
        Messaggio(QStringLiteral("La voce di spesa non è stata cancellata: nel frattempo un'altra postazione vi ha "
                                 "registrato una spesa"),
                  48, QString());
        return;
    case EsitoCancellazioneVoce::Errore: return; // reported
    }
    combo1->setCurrentIndex(-1);
    combo1->setEditText(QString());
    Check1->setChecked(false);
    Check1_Click();
    text2->setText(TestoPercentuale(0));
    text3->setText(TestoPercentuale(0));
    RiempiVoci();
}

// Gives the copy only if it belongs to the description now selected, and null otherwise: after
// item A was shown and the read of item B failed, asking for B must not return A. The pointer
// refers to the member itself, so its content changes when another item is shown.
const DatiVoceSpesa* VARSPESE::Mostrata(const QString& descrizione) const
{
    return mostrata_ && QString::fromStdString(mostrata_->descrizione) == descrizione ? &*mostrata_ : nullptr;
}

} // namespace zp
