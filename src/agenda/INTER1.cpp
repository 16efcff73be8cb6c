/*
 * Runs the works list: the starting date and the state become a FiltroInterventi, the archive is
 * queried with it, and the rows fill XPLV1. The handlers identify a work by the key of the
 * selected row and give up quietly when there is none. The entry, change and copy windows write by
 * themselves, so here it is enough to run them and load the list again. Closing is different:
 * INTER3 only returns a date, and the write is made by this window.
 */
#include "agenda/INTER1.h"

#include "agenda/DialoghiIntervento.h"
#include "platform/widgets/Tastierino.h"
#include "shell/Principale.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace zp {

namespace {

// Shows a window of the list modally over the main window.
void Esegui_inter1(QDialog& finestra, QWidget* lista)
{
    // The flags are passed again because setParent replaces them; without Qt::Dialog the window
    // would be embedded in its parent instead of standing on its own.
    finestra.setParent(Principale() ? Principale()->Genitore() : lista, finestra.windowFlags() | Qt::Dialog);
    // exec returns only when the window is closed, and the caller still owns the object, so its
    // result can be read afterwards.
    finestra.exec();
}

} // namespace

INTER1::INTER1(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("INTER1"));
    setWindowTitle(QStringLiteral("Gestione interventi"));

    XPLV1 = Elenco_agenda(Intestazioni_interventi(), {90, 400, 200, 300, 120, 500, 10}, this);
    XPLV1->setMinimumSize(900, 360);
    text1 = Campo_data_agenda("text1", true, this);
    Option5 = new QRadioButton(QStringLiteral("Tutti"), this);
    Option5->setObjectName(QStringLiteral("Option5"));
    Option6 = new QRadioButton(QStringLiteral("Da effettuare"), this);
    Option6->setObjectName(QStringLiteral("Option6"));
    Option7 = new QRadioButton(QStringLiteral("Effettuati"), this);
    Option7->setObjectName(QStringLiteral("Option7"));
    Command1 = Pulsante_agenda("Command1", QStringLiteral("Carica dati"), this);
    Command2 = Pulsante_agenda("Command2", QStringLiteral("&Nuovo"), this);
    Command4 = Pulsante_agenda("Command4", QStringLiteral("&Varia"), this);
    XPButton201 = Pulsante_agenda("XPButton201", QStringLiteral("C&opia"), this);
    Command5 = Pulsante_agenda("Command5", QStringLiteral("&Chiudi intervento"), this);
    Command6 = Pulsante_agenda("Command6", QStringLiteral("&Elimina"), this);
    Command7 = Pulsante_agenda("Command7", QStringLiteral("Carica nel &foglio"), this);
    Command3 = Pulsante_agenda("Command3", QStringLiteral("&Annulla"), this);

    auto* stato = new QButtonGroup(this);
    auto* filtri = new QHBoxLayout;
    filtri->addWidget(new QLabel(QStringLiteral("Dalla data:"), this));
    filtri->addWidget(text1);
    filtri->addSpacing(16);
    filtri->addWidget(new QLabel(QStringLiteral("Stato:"), this));
    for (QRadioButton* o : {Option5, Option6, Option7}) {
        stato->addButton(o);
        filtri->addWidget(o);
    }
    filtri->addStretch(1);
    filtri->addWidget(Command1);
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* p : {Command2, Command4, XPButton201, Command5, Command6, Command7, Command3})
        pulsanti->addWidget(p);
    pulsanti->addStretch(1);
    auto* g = new QGridLayout(this);
    g->addLayout(filtri, 0, 0);
    g->addWidget(XPLV1, 1, 0);
    g->addLayout(pulsanti, 2, 0);

    // Checking a button in code does not emit clicked, and nothing is loaded here: the window
    // opens with an empty list set for works still to be done, from inizio_anno.
    Option6->setChecked(true);
    text1->ImpostaTesto(inizio_anno);

    // Emptying the list keeps rows loaded under one state from being shown beside another. A
    // change of the date in text1 does not empty it; the new date counts from the next load.
    for (QRadioButton* o : {Option5, Option6, Option7})
        connect(o, &QRadioButton::clicked, this, [this] { XPLV1->clear(); });
    connect(Command1, &QPushButton::clicked, this, &INTER1::FillInterventionList);
    connect(Command2, &QPushButton::clicked, this, &INTER1::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &INTER1::Command4_Click);
    connect(XPButton201, &QPushButton::clicked, this, &INTER1::XPButton201_Click);
    connect(Command5, &QPushButton::clicked, this, &INTER1::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &INTER1::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &INTER1::Command7_Click);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);

    AbilitaVirgolaTastierino(this);
    Posiziona_finestra_agenda(this, false);
}

// The date is converted from the text of the field at each call. -1 stands for "Tutti", reached
// when neither Option6 nor Option7 is checked; at opening Option6 gives StatoIntervento_Aperto.
FiltroInterventi INTER1::Filtro() const
{
    FiltroInterventi f;
    f.dalla_data = Data_aaaammgg(text1->Testo());
    f.stato = Option6->isChecked() ? StatoIntervento_Aperto
            : Option7->isChecked() ? StatoIntervento_Chiuso
                                   : int16_t(-1);
    return f;
}

// Every reload passes through here and reads the filters afresh, so a work just closed drops out
// when the list is set to "Da effettuare". The wait cursor must be restored on each way out, since
// Qt stacks the overrides.
void INTER1::FillInterventionList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Riempi_elenco_agenda(XPLV1, Elenco_interventi(Filtro()));
    QApplication::restoreOverrideCursor();
}

// INTER2 registers the work itself; the list is reloaded whatever the outcome, a cancelled entry
// included.
void INTER1::Command2_Click()
{
    INTER2 finestra;
    Esegui_inter1(finestra, this);
    FillInterventionList();
}

void INTER1::Command4_Click()
{
    const QString chiave = Chiave_selezionata_agenda(XPLV1);
    if (chiave.isEmpty())
        return;
    // The key is taken before the window opens and handed to INTER4, which keeps it for the write.
    INTER4 finestra(chiave);
    Esegui_inter1(finestra, this);
    FillInterventionList();
}

void INTER1::XPButton201_Click()
{
    const QString chiave = Chiave_selezionata_agenda(XPLV1);
    if (chiave.isEmpty())
        return;
    // The key names the source of the copy only: INTER5 fills its fields from it and registers a
    // new work, leaving the selected one as it was.
    INTER5 finestra(chiave);
    Esegui_inter1(finestra, this);
    FillInterventionList();
}

void INTER1::Command5_Click()
{
    const QString chiave = Chiave_selezionata_agenda(XPLV1);
    if (chiave.isEmpty())
        return;
    INTER3 finestra;
    Esegui_inter1(finestra, this);
    // No date, no closing: the handler stops before the write and the list keeps its rows and
    // selection.
    if (finestra.Data().isEmpty())
        return;
    Chiudi_intervento(chiave, finestra.Data());
    FillInterventionList();
}

// The key is read before the question, so the deletion concerns the row selected when the button
// was pressed. Any answer other than 6 leaves the work in place.
void INTER1::Command6_Click()
{
    const QString chiave = Chiave_selezionata_agenda(XPLV1);
    if (chiave.isEmpty())
        return;
    if (Messaggio(QStringLiteral("Cancellare l'intervento selezionato?"), 292, QStringLiteral("Attenzione")) != 6)
        return;
    Elimina_intervento(chiave);
    FillInterventionList();
}

// Takes the rows now in the list, so the copy reflects the last load and not later changes in the
// archive or in the date field.
void INTER1::Command7_Click()
{
    Copia_elenco_nel_foglio(Intestazioni_interventi(), Righe_elenco_agenda(XPLV1));
}

} // namespace zp
