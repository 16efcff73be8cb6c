/*
 * Shows the registrations from a date on and hands the chosen one to AnnullaRegistrazione. Leaving
 * the date field validates the date and reloads the list; a cancellation ends by going through
 * that same path, so the list is rebuilt from the archives. List1 and elencate_ run in parallel:
 * the row number in the one is the index in the other.
 */
#include "expenses/ANNSPE.h"

#include "expenses/AnnullaRegistrazioni.h"
#include "expenses/VistaSpese.h"
#include "platform/widgets/CampoData.h"
#include "platform/widgets/RigheConChiave.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "treasury/FinestraTesoreria.h"
#include "treasury/RigheTesoreria.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zp {

ANNSPE::ANNSPE() : FinestraBilancio("ANNSPE", QStringLiteral("Annullamento registrazioni"), true)
{
    const QFont fisso = CarattereFisso();
    auto* l = new QVBoxLayout(this);
    auto* data = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Dalla data:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new CampoData(QStringLiteral("Text1"), this);
    Text1->setFont(fisso);
    data->addWidget(Label1);
    data->addWidget(Text1);
    data->addStretch();
    l->addLayout(data);
    Label2 = new QLabel(IntestazioneAnnullamentoRegistrazioni(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(fisso);
    l->addWidget(Label2);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    NascondiChiaveRighe(List1);
    List1->setFont(fisso);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The line shows up to the kind's name; the key stays out of sight.
    List1->setMinimumWidth(QFontMetrics(fisso).horizontalAdvance(QString(100, u'M')) + 30);
    List1->setMinimumHeight(QFontMetrics(fisso).height() * 16);
    l->addWidget(List1);
    command1 = Pulsante("command1", QStringLiteral("&Elimina"));
    Command2 = PulsanteChiudi("Command2");
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(command1);
    p->addWidget(Command2);
    l->addLayout(p);
    AbilitaMenuTesto(Text1);
    connect(Text1, &CampoData::uscito, this, &ANNSPE::Text1_LostFocus);
    connect(command1, &QPushButton::clicked, this, &ANNSPE::command1_Click);
    // The list starts empty: it is first filled when the date field is left.
    Text1->ImpostaTesto(maschera_data);
}

void ANNSPE::Text1_LostFocus()
{
    if (DataNonInserita(Text1->Testo())) Text1->ImpostaTesto(data_oggi);
    QString data = Text1->Testo();
    // The check comes after the replacement of an empty date, so leaving the field untouched lists
    // today's registrations. With an invalid date the old list and elencate_ both stay, still
    // matching each other.
    if (!Controllo_data(data)) {
        Text1->setFocus();
        return;
    }
    Carica_registrazioni();
}

// Both containers are replaced together and in the same order. Sorting or filtering List1 alone
// would make command1_Click cancel a different registration from the one highlighted.
void ANNSPE::Carica_registrazioni()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    List1->clear();
    elencate_ = RegistrazioniDalla(Data_aaaammgg(Text1->Testo()));
    for (const RigaElencoRegistrazioni& r : elencate_)
        List1->addItem(RigaAnnullamentoRegistrazione(r));
    QApplication::restoreOverrideCursor();
}

void ANNSPE::command1_Click()
{
    QListWidgetItem* scelta = List1->currentItem();
    // In Qt an item can be current without being selected; requiring both means that only a
    // highlighted row can be deleted.
    if (!scelta || !scelta->isSelected()) return;
    const int riga = List1->row(scelta);
    if (riga < 0 || riga >= static_cast<int>(elencate_.size())) return;
    // A copy, because a reload replaces elencate_. It carries the values as listed, which
    // AnnullaRegistrazione compares with the stored record before it deletes anything.
    const RigaElencoRegistrazioni elencata = elencate_[static_cast<size_t>(riga)];
    if (Messaggio(QStringLiteral("Cancellare la registrazione selezionata?"), 292, QStringLiteral("Attenzione")) != 6)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const EsitoAnnullaRegistrazione esito = AnnullaRegistrazione(elencata);
    QApplication::restoreOverrideCursor();
    // The archive could not be opened or the record not read, so the list is left as it is.
    if (esito == EsitoAnnullaRegistrazione::NonTrovata) return;
    if (esito == EsitoAnnullaRegistrazione::Cambiata) {
        Beep();
        // simplified() reduces the column padding to single blanks so that the row reads as part
        // of the sentence.
        Messaggio(QStringLiteral("La registrazione selezionata (") + RigaElencoMovimento({elencata.chiave, elencata.data,
                      elencata.descrizione, elencata.dare, elencata.avere}).simplified() +
                      QStringLiteral(") è stata cambiata o eliminata da un'altra postazione: nulla è stato eliminato. "
                                     "L'elenco ora mostra le registrazioni come sono registrate."),
                  48, QStringLiteral("Attenzione"));
    }
    // Reached after a success, a changed registration and a failed cancellation alike.
    // AnnullaRegistrazione has seen to the message for a failure, so nothing more is said here.
    Text1_LostFocus();
    Command2->setFocus();
}

} // namespace zp
