/*
 * Records that a new person takes over a unit from a given date, then moves the chosen instalments
 * to that person. The first stage takes unit, person and date; Command1_Click writes the change
 * and, if that succeeds, Entra_seconda_fase locks those controls and lists the instalments for
 * Command4_Click to transfer. The new person's code and name are kept in members between the two
 * stages, and lato_ tells the storage functions which side of the unit changes hands. The visible
 * lists Combo2 and Combo3 are paired by position with Combo200 and Combo300, which hold the keys,
 * so the pairs must stay in the same order.
 */
#include "units/FinestraSubentro.h"
#include "platform/widgets/ListaScelta.h"

#include "platform/widgets/CampoData.h"
#include "shell/Dimensioni.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "units/ComuniUnita.h"
#include "units/Unita.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zp {

FinestraSubentro::FinestraSubentro(LatoSubentro lato, const TestiSubentro& testi, QWidget* genitore)
    : QWidget(genitore), lato_(lato)
{
    setObjectName(testi.nome);
    setWindowTitle(testi.titolo);

    const QFont fisso = Carattere_fisso_unita2();

    scelta_ = Crea_scelta_unita_persona(this, testi.nome_unita, lato == LatoSubentro::Inquilino);

    Label2 = new QLabel(QStringLiteral("Data subentro"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Entering the date shows the current year's preset, whatever it held (a
    // registered date too is typed again).
    Text1 = new CampoData(QStringLiteral("Text1"), this);
    Text1->setFont(fisso);
    Text1->MascheraEntrando(true);
    Label2->setBuddy(Text1);

    Command1 = Pulsante_unita2(QStringLiteral("&Registra"), "Command1", this);
    Command3 = Pulsante_unita2(QStringLiteral("&Cancella"), "Command3", this);
    Command2 = Pulsante_unita2(QStringLiteral("&Annulla"), "Command2", this);

    // The second stage, below the first.
    Frame2 = new QWidget(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label5 = new QLabel(testi.nota_rate, Frame2);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setWordWrap(true);
    List1 = new QListWidget(Frame2);
    List1->setObjectName(QStringLiteral("List1"));
    // In this mode a plain click switches one row on or off and leaves the others, so single
    // instalments can be taken out of the preselection.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setFont(fisso);
    List1->setMinimumHeight(Pixel_unita(1800));
    Label6 = new QLabel(testi.nota_pagate, Frame2);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setWordWrap(true);
    Label6->hide();
    Command4 = Pulsante_unita2(QStringLiteral("OK"), "Command4", Frame2);
    Command5 = Pulsante_unita2(QStringLiteral("&Annulla"), "Command5", Frame2);

    // The grid was made by Crea_scelta_unita_persona with its own fields in it; the date is added
    // at row 4, so a change to the rows there has to be matched here.
    QGridLayout* campi = scelta_.campi;
    campi->addWidget(Label2, 4, 0);
    campi->addWidget(Text1, 4, 1, Qt::AlignLeft);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command3);
    pulsanti->addWidget(Command2);

    auto* pulsanti2 = new QHBoxLayout;
    pulsanti2->addStretch(1);
    pulsanti2->addWidget(Command4);
    pulsanti2->addWidget(Command5);
    auto* seconda = new QVBoxLayout(Frame2);
    seconda->setContentsMargins(0, 0, 0, 0);
    seconda->addWidget(Label5);
    seconda->addWidget(List1, 1);
    seconda->addWidget(Label6);
    seconda->addLayout(pulsanti2);
    // Hidden and disabled until Entra_seconda_fase swaps the two stages, which happens only after
    // the change has been written.
    Frame2->hide();
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    List1->setEnabled(false);

    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(campi);
    disposizione->addSpacing(6);
    disposizione->addLayout(pulsanti);
    disposizione->addSpacing(6);
    disposizione->addWidget(Frame2, 1);
    // While the second stage is hidden, the room below the buttons stays
    // empty.
    disposizione->addStretch(0);

    // This signal comes from a choice by the user, not from setCurrentIndex in the code.
    connect(scelta_.Combo1, &QComboBox::activated, this, &FinestraSubentro::Combo1_Click);
    // A text naming no unit shows no unit's change.
    SuSceltaLista(scelta_.Combo2, this, [this] { Scegli_unita(scelta_.Combo2->currentIndex()); });
    connect(Command1, &QPushButton::clicked, this, &FinestraSubentro::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FinestraSubentro::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FinestraSubentro::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FinestraSubentro::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &FinestraSubentro::Command5_Click);
    // Leaving the date for another control but "Annulla" checks it; the
    // focus stays until it is valid and inside the period.
    connect(Text1, &CampoData::uscito, this, [this] {
        // A disabled field is left alone: Entra_seconda_fase disables the date, and the focus must
        // not be pulled back to it.
        if (Text1->isEnabled() && !Text1_LostFocus())
            Text1->setFocus(Qt::OtherFocusReason);
    });

    Prepara_finestra_unita(this);

    Carica_scelta_unita_persona(scelta_);

    AbilitaMenuTestoCampi(this, {"Text1"});
    // The first stage: 4365 twips high, the second stage below it out of
    // sight; as wide as the controls need.
    Altezza_in_twips(this, 4365);
}

void FinestraSubentro::Combo1_Click(int posizione)
{
    Scegli_edificio_scelta(scelta_, posizione);
}

void FinestraSubentro::Scegli_unita(int posizione)
{
    if (posizione < 0 || posizione >= scelta_.Combo2->count()) {
        // No unit: nothing of the change shown for the one before.
        scelta_.Combo3->setCurrentIndex(-1);
        // An editable list can hold typed text while its index is already -1, so the text is
        // emptied separately.
        if (scelta_.Combo3->isEditable()) scelta_.Combo3->setEditText(QString());
        Text1->clear();
        return;
    }
    scelta_.Combo2->setCurrentIndex(posizione);
    const std::optional<MarcheSubentro> marche = Leggi_subentro(scelta_.Combo200->itemText(posizione), lato_);
    if (Senza_inquilino(marche))
        return;
    // A unit that could not be read and one with no registered change both take the other branch,
    // which empties person and date for a new entry.
    if (marche && marche->registrato) {
        // The stored code is looked up in the hidden list and its position selects the name. A
        // code not in the list gives -1, so no person is shown.
        scelta_.Combo3->setCurrentIndex(scelta_.Combo300->findText(marche->codice_nuovo, Qt::MatchExactly | Qt::MatchCaseSensitive));
        Text1->setText(Data_con_barre(Data_ggmmaaaa(marche->data)));
    } else {
        scelta_.Combo3->setCurrentIndex(-1);
        Text1->clear();
    }
}

// False makes the handler set in the constructor return the focus to the date. The period is
// checked only once the date itself is valid.
bool FinestraSubentro::Text1_LostFocus()
{
    QString data = Text1->Testo();
    return Controllo_data(data) && Data_in_gestione(data);
}

void FinestraSubentro::Command1_Click()
{
    if (scelta_.Combo2->currentIndex() < 0) {
        Beep();
        Messaggio(QStringLiteral("Non è stata inserita l'unità"), 48, QStringLiteral("Errore"));
        return;
    }
    if (scelta_.Combo3->currentIndex() < 0) {
        Beep();
        Messaggio(QStringLiteral("Non è stato inserito il nominativo"), 48, QStringLiteral("Errore"));
        return;
    }
    QString data = Text1->Testo();
    if (!Controllo_data(data)) {
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }

    const QString chiave_unita = scelta_.Combo200->itemText(scelta_.Combo2->currentIndex());
    // The unit is read again just before writing, so a tenant's side without a present tenant
    // stops here with nothing recorded.
    if (Senza_inquilino(Leggi_subentro(chiave_unita, lato_)))
        return;
    // Kept in members because Command4_Click needs the same person later, when the instalments are
    // transferred.
    codice_nuovo_ = scelta_.Combo300->itemText(scelta_.Combo3->currentIndex());
    nome_nuovo_ = scelta_.Combo3->itemText(scelta_.Combo3->currentIndex()).trimmed();
    // The date goes to storage year first, the form that Scegli_unita turns round when it reads it
    // back: 15 March 2024 becomes 20240315.
    const QString data_subentro = Data_aaaammgg(data);
    const std::optional<QString> precedente =
        Registra_subentro(chiave_unita, codice_nuovo_, data_subentro, lato_, nome_nuovo_);
    // A unit that could not be read or written has no succession: its
    // instalments stay where they are (the failure has been reported).
    if (!precedente)
        return;
    // An empty previous code is still a result and goes on to the second stage; only a missing one
    // stopped above.
    Entra_seconda_fase(chiave_unita, *precedente, data_subentro);
}

bool FinestraSubentro::Senza_inquilino(const std::optional<MarcheSubentro>& marche) const
{
    // Only a unit that was read and has no present code on the tenant's side gives the message. An
    // unread unit answers false here, so callers must deal with that case themselves.
    if (lato_ != LatoSubentro::Inquilino || !marche || !marche->codice_attuale.isEmpty())
        return false;
    Beep();
    Messaggio(QStringLiteral("Non esiste un inquilino al quale subentrare"), 48, QStringLiteral("Errore"));
    return true;
}

void FinestraSubentro::Entra_seconda_fase(const QString& chiave_unita, const QString& precedente,
                                          const QString& data)
{
    seconda_fase_ = true;
    // The date field first: the focus leaving a disabled list does not pass
    // through it (entering it would show the preset over the date).
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, scelta_.Combo1, scelta_.Combo2, scelta_.Combo3, Command1, Command2, Command3})
        w->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command5, List1})
        w->setEnabled(true);

    List1->clear();
    bool pagate = false;
    for (const RataSubentro& rata : Rate_subentro(chiave_unita, precedente, data, lato_)) {
        // Making the item with List1 as parent appends it to the list, which then owns it.
        auto* riga = new QListWidgetItem(Riga_rata_subentro(rata), List1);
        if (rata.con_pagamenti) {
            // Without flags the row is greyed and cannot be selected, so Command4_Click leaves it
            // out. Of three instalments, one with payments, two are preselected and the third
            // makes Label6 appear.
            riga->setFlags(Qt::NoItemFlags);
            pagate = true;
        }
    }
    Label6->setVisible(pagate);
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->flags() & Qt::ItemIsSelectable)
            List1->item(i)->setSelected(true);
    // NoUpdate moves the current row without touching the selection just made.
    if (List1->count() > 0)
        List1->setCurrentRow(0, QItemSelectionModel::NoUpdate);

    Frame2->show();
    Riposiziona();
    Command4->setFocus();
}

void FinestraSubentro::Riposiziona()
{
    // The second stage in sight: 7000 twips high, placed again as the
    // window was opened.
    Altezza_in_twips(this, 7000);
    Colloca_al_centro(this, 8);
}

void FinestraSubentro::Command2_Click()
{
    close();
}

void FinestraSubentro::Command3_Click()
{
    // With no person shown there is taken to be nothing to cancel, and the button does nothing,
    // without a message.
    if (scelta_.Combo3->currentIndex() < 0)
        return;
    if (scelta_.Combo2->currentIndex() < 0) {
        Beep();
        Messaggio(QStringLiteral("Non è stata inserita l'unità"), 48, QStringLiteral("Errore"));
        return;
    }
    // Any answer but 6 leaves the registered change as it is.
    if (Messaggio(QStringLiteral("Viene solo cancellato il subentro registrato. Non vengono aggiornati i movimenti "
                                 "contabili. Cancellare il subentro registrato?"),
                  292, QStringLiteral("Attenzione"))
        != 6)
        return;
    Cancella_subentro(scelta_.Combo200->itemText(scelta_.Combo2->currentIndex()), lato_);
    // All three fields are emptied, so a second click on the button ends at the first test.
    scelta_.Combo2->setCurrentIndex(-1);
    scelta_.Combo3->setCurrentIndex(-1);
    Text1->clear();
    Command2->setFocus();
}

void FinestraSubentro::Command4_Click()
{
    // Each key is taken back out of the row's text, so Chiave_riga_rata must keep matching the
    // layout that Riga_rata_subentro writes.
    QStringList chiavi;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected())
            chiavi << Chiave_riga_rata(List1->item(i)->text());
    // With no row selected the list of keys is empty, and the call is made all the same.
    Trasferisci_rate(chiavi, codice_nuovo_, lato_, nome_nuovo_);
    close();
}

void FinestraSubentro::Command5_Click()
{
    // The change written by Command1_Click stays registered; only the transfer of the instalments
    // is given up.
    close();
}

} // namespace zp
