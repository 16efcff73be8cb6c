/*
 * Shows the registered tables in a list and deletes the chosen one after a confirmation.
 * Riempi_liste fills a visible list of descriptions and a hidden one of keys in step, so one index
 * serves both. Command1_Click turns the selection into a key, asks Uso_tabella whether it may go,
 * and only then has Elimina_tabella do the work. That call gives its own answer on the table's
 * use, because another workstation may have changed the archive while the question was on the
 * screen.
 */
#include "condominium/ANNTAB.h"

#include "condominium/Tabelle.h"
#include "storage/Archivi.h"
#include "storage/Messaggio.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zp {

ANNTAB::ANNTAB(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Annullamento tabella"));

    auto* label1 = new QLabel(QStringLiteral("Tabella"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setMinimumWidth(Pixel(this, 3900));
    combo1_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo100_ = new QComboBox(this);
    combo100_->setObjectName(QStringLiteral("Combo100"));
    combo100_->hide();
    label1->setBuddy(combo1_);

    command1_ = new QPushButton(QStringLiteral("&Elimina"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = new QPushButton(QStringLiteral("&Annulla"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    // With autoDefault off, QDialog does not make either button the one that Enter presses when
    // the focus reaches it.
    command1_->setAutoDefault(false);
    command2_->setAutoDefault(false);
    connect(command1_, &QPushButton::clicked, this, &ANNTAB::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(label1, 0, 0);
    griglia->addWidget(combo1_, 0, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1_);
    pulsanti->addWidget(command2_);
    griglia->addLayout(pulsanti, 1, 0, 1, 2);
    griglia->setColumnStretch(1, 1);

    resize(Pixel(this, 5400), sizeHint().height());
    Prepara_finestra(this, true);
    Riempi_liste();
}

void ANNTAB::Riempi_liste()
{
    combo1_->clear();
    combo100_->clear();
    for (const TabellaRegistrata& t : Tabelle_per_descrizione()) {
        combo1_->addItem(QString::fromStdString(t.dati.descrizione));
        combo100_->addItem(t.chiave);
    }
    // Qt selects the first item added to an empty combo box, so the selection is taken away here:
    // the user has to choose a table before "&Elimina" does anything.
    combo1_->setCurrentIndex(-1);
}

void ANNTAB::Command1_Click()
{
    // The index must be valid in both lists, since the key is read from the hidden one at the same
    // row.
    const int scelta = combo1_->currentIndex();
    if (combo1_->currentText().isEmpty() || scelta < 0 || scelta >= combo100_->count())
        return;
    const QString chiave = combo100_->itemText(scelta);
    const QString descrizione = combo1_->itemText(scelta);

    // A mixed table based on it does not keep it: the mixed table goes on
    // allocating by the values its units keep at the base's number.
    const UsoTabella uso = Uso_tabella(chiave);
    switch (uso.tipo) {
    // Cambiata goes on to the question like Libera: the answer of Elimina_tabella further down
    // decides, and its message tells the user.
    case UsoTabella::Libera:
    case UsoTabella::Cambiata:
        break;
    case UsoTabella::VoceSpesa:
        Beep();
        Messaggio(QStringLiteral("La tabella selezionata non si può eliminare"), 48, QStringLiteral("Attenzione"));
        return;
    case UsoTabella::Sconosciuto:
        // The archive failure has been reported; nothing is deleted.
        return;
    }

    if (Messaggio(QStringLiteral("Cancellare la tabella registrata?"), 292, QStringLiteral("Attenzione")) != 6)
        return;
    bool eliminata = false;
    const UsoTabella ora = Elimina_tabella(chiave, descrizione, &eliminata);
    if (ora.tipo == UsoTabella::VoceSpesa) {
        // Used meanwhile at another workstation: kept, and said.
        Beep();
        Messaggio(QStringLiteral("La tabella selezionata non è stata eliminata: nel frattempo un'altra postazione "
                                 "l'ha usata"),
                  48, QStringLiteral("Attenzione"));
        // The table is still registered, so the lists and the selection stay as they are.
        return;
    }
    if (ora.tipo == UsoTabella::Cambiata) {
        // Deleted, or another table under its number (after a restore).
        Beep();
        Messaggio(QStringLiteral("La tabella ") + descrizione +
                      QStringLiteral(" è stata cambiata o eliminata da un'altra postazione: nulla è stato eliminato. "
                                     "L'elenco ora mostra le tabelle come sono registrate."),
                  48, QStringLiteral("Attenzione"));
    }
    Riempi_liste();
}

} // namespace zp
