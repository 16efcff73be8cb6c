/*
 * Lists the withholding registrations from a chosen date on and deletes the selected one, for the
 * procedure that cu_ selects. Leaving the date field checks the date and refills the list. The
 * rows of List1 and the entries of the vector in use run in parallel, so a row number picks the
 * registration to delete. After a deletion the same path runs again to show what is stored.
 */
#include "withholding/FinestraAnnullaRitenute.h"

#include "platform/widgets/RigheConChiave.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "withholding/Ritenute.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zp {

FinestraAnnullaRitenute::FinestraAnnullaRitenute(const char* nome, const QString& titolo, bool cu)
    : FinestraTesoreria(nome, titolo, true), cu_(cu)
{
    auto* g = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Dalla data:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    text1 = NuovoCampoData("text1", this);
    Label2 = new QLabel(cu ? IntestazioneAnnullamentoCU() : IntestazioneAnnullamento(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(CarattereFisso());
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    NascondiChiaveRighe(List1);
    List1->setFont(CarattereFisso());
    List1->setMinimumWidth(QFontMetrics(CarattereFisso()).horizontalAdvance(QString(106, u'0')));
    command1 = NuovoPulsante("command1", QStringLiteral("&Elimina"), this);
    Command2 = PulsanteAnnulla();
    g->addWidget(Label1, 0, 0);
    g->addWidget(text1, 0, 1, Qt::AlignLeft);
    g->addWidget(Label2, 1, 0, 1, 2);
    g->addWidget(List1, 2, 0, 1, 2);
    g->addLayout(RigaPulsanti({command1, Command2}), 3, 0, 1, 2);

    // Setting the date here does not itself call the listing, which is tied to leaving the field.
    text1->ImpostaTesto(inizio_anno);
    connect(text1, &CampoData::uscito, this, &FinestraAnnullaRitenute::text1_LostFocus);
    connect(command1, &QPushButton::clicked, this, &FinestraAnnullaRitenute::command1_Click);
    AbilitaMenuTestoCampi(this, {"text1"});
}

void FinestraAnnullaRitenute::text1_LostFocus()
{
    if (DataUscendo(text1)) ListRegistrationsFromDate();
}

// Both vectors are emptied although only one is refilled, and rows are added in the vector's
// order. Sorting List1 on its own would break that match, and command1_Click would delete the
// wrong registration.
void FinestraAnnullaRitenute::ListRegistrationsFromDate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    List1->clear();
    const QString da = Data_aaaammgg(text1->Testo());
    // A supplier no longer in the period gives a blank name.
    elencate_cu_.clear();
    elencate_.clear();
    if (cu_) {
        elencate_cu_ = RitenuteCUDallaData(da);
        // The suppliers are loaded once for the whole listing, not again for each row.
        const auto fornitori = FornitoriPerCodice();
        for (const RegistrazioneCU& r : elencate_cu_)
            List1->addItem(RigaAnnullamentoCU(r, NomeFornitore(fornitori, r.dati.codice_fornitore)));
    } else {
        elencate_ = RitenuteDallaData(da);
        const auto fornitori = FornitoriPerCodice();
        for (const RegistrazioneRitenuta& r : elencate_)
            List1->addItem(RigaAnnullamento(r, NomeFornitore(fornitori, r.dati.codice_fornitore), gestione_euro == 1));
    }
    QApplication::restoreOverrideCursor();
}

void FinestraAnnullaRitenute::command1_Click()
{
    const QListWidgetItem* scelta = List1->currentItem();
    // An item can stay current after its selection is removed, so both are checked before anything
    // is deleted.
    if (!scelta || !scelta->isSelected()) return;
    const auto riga = static_cast<size_t>(List1->row(scelta));
    if (riga >= (cu_ ? elencate_cu_.size() : elencate_.size())) return;
    if (Messaggio(QStringLiteral("Cancellare la registrazione selezionata?"), 292, QStringLiteral("Attenzione")) != 6)
        return;
    const QString testo = scelta->text();
    // The registration is passed as it was listed, not just by its row, so that one altered since
    // then can be told apart.
    const EsitoCancellazione esito = cu_ ? CancellaRitenuta(elencate_cu_[riga]) : CancellaRitenuta(elencate_[riga]);
    if (esito == EsitoCancellazione::Errore) return; // reported
    if (esito == EsitoCancellazione::Cambiata) {
        // Deleted, changed, or another registration under its number,
        // meanwhile at another workstation.
        Beep();
        Messaggio(QStringLiteral("La registrazione selezionata (") + testo.left(testo.size() - 8).simplified() +
                      QStringLiteral(") è stata cambiata o eliminata da un'altra postazione: nulla è stato eliminato. "
                                     "L'elenco ora mostra le registrazioni come sono registrate."),
                  48, QStringLiteral("Attenzione"));
    }
    // The list is refilled both after a deletion and after a refusal for a changed registration,
    // since the old rows no longer match the archive. An error has already returned above and
    // leaves the list as it was.
    text1_LostFocus();
    Command2->setFocus();
}

} // namespace zp
