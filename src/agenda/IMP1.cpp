/*
 * Runs the commitments list: the filter controls become a FiltroImpegni, the archive is queried
 * with it, and the rows fill XPLV1. The list starts empty and is loaded by "Carica dati" or after
 * an operation. Change, close and delete take the key of the selected row, do nothing without one,
 * and then read the list again from the archive, so the rows are not edited in place. The dialogs
 * live on the stack and run modally, which lets each handler read their result after exec.
 */
#include "agenda/IMP1.h"

#include "agenda/DialoghiImpegno.h"
#include "platform/widgets/Tastierino.h"
#include "shell/Principale.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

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

QRadioButton* Opzione_imp1(const char* nome, const QString& testo, QWidget* finestra)
{
    auto* o = new QRadioButton(testo, finestra);
    o->setObjectName(QLatin1String(nome));
    return o;
}

// Dialogs go over the main window when there is one; otherwise the list window itself is the
// parent.
QWidget* Genitore_dialoghi_imp1(QWidget* finestra)
{
    return Principale() ? Principale()->Genitore() : finestra;
}

} // namespace

IMP1::IMP1(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("IMP1"));
    setWindowTitle(QStringLiteral("Gestione impegni"));

    XPLV1 = Elenco_agenda(Intestazioni_impegni(), {90, 80, 400, 120, 200, 300, 120, 500, 10}, this);
    XPLV1->setMinimumSize(900, 360);
    text1 = Campo_data_agenda("text1", true, this);
    Option1 = Opzione_imp1("Option1", QStringLiteral("Alta"), this);
    Option2 = Opzione_imp1("Option2", QStringLiteral("Media"), this);
    Option3 = Opzione_imp1("Option3", QStringLiteral("Bassa"), this);
    Option4 = Opzione_imp1("Option4", QStringLiteral("Tutti"), this);
    Option6 = Opzione_imp1("Option6", QStringLiteral("Aperti"), this);
    Option7 = Opzione_imp1("Option7", QStringLiteral("Chiusi"), this);
    Option5 = Opzione_imp1("Option5", QStringLiteral("Tutti"), this);
    Command1 = Pulsante_agenda("Command1", QStringLiteral("Carica dati"), this);
    Command2 = Pulsante_agenda("Command2", QStringLiteral("&Nuovo"), this);
    Command4 = Pulsante_agenda("Command4", QStringLiteral("&Varia"), this);
    Command5 = Pulsante_agenda("Command5", QStringLiteral("&Chiudi impegno"), this);
    Command6 = Pulsante_agenda("Command6", QStringLiteral("&Elimina"), this);
    Command7 = Pulsante_agenda("Command7", QStringLiteral("Carica nel &foglio"), this);
    Command3 = Pulsante_agenda("Command3", QStringLiteral("&Annulla"), this);

    // Two groups are needed because the seven radio buttons share one parent: Qt would otherwise
    // treat them as a single exclusive set, and choosing a state would uncheck the priority.
    auto* priorita = new QButtonGroup(this);
    auto* stato = new QButtonGroup(this);
    auto* filtri = new QHBoxLayout;
    filtri->addWidget(new QLabel(QStringLiteral("Dalla data:"), this));
    filtri->addWidget(text1);
    filtri->addSpacing(16);
    filtri->addWidget(new QLabel(QStringLiteral("Priorità:"), this));
    for (QRadioButton* o : {Option1, Option2, Option3, Option4}) {
        priorita->addButton(o);
        filtri->addWidget(o);
    }
    filtri->addSpacing(16);
    filtri->addWidget(new QLabel(QStringLiteral("Stato:"), this));
    // Option5 is the "Tutti" of the state, while Option4 is the one of the priority; the numbering
    // does not follow the layout.
    for (QRadioButton* o : {Option6, Option7, Option5}) {
        stato->addButton(o);
        filtri->addWidget(o);
    }
    filtri->addStretch(1);
    filtri->addWidget(Command1);
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* p : {Command2, Command4, Command5, Command6, Command7, Command3})
        pulsanti->addWidget(p);
    pulsanti->addStretch(1);
    auto* g = new QGridLayout(this);
    g->addLayout(filtri, 0, 0);
    g->addWidget(XPLV1, 1, 0);
    g->addLayout(pulsanti, 2, 0);

    // The window opens on every priority, open commitments only, from inizio_anno. Each group
    // needs one button checked, since Filtro reads the absence of the others as "Tutti".
    Option4->setChecked(true);
    Option6->setChecked(true);
    text1->ImpostaTesto(inizio_anno);

    // A click on a filter only empties the list: "Carica dati" fills it.
    for (QRadioButton* o : {Option1, Option2, Option3, Option4, Option6, Option7, Option5})
        connect(o, &QRadioButton::clicked, this, [this] { XPLV1->clear(); });
    connect(Command1, &QPushButton::clicked, this, &IMP1::FillCommitmentList);
    connect(Command2, &QPushButton::clicked, this, &IMP1::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &IMP1::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &IMP1::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &IMP1::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &IMP1::Command7_Click);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);

    AbilitaVirgolaTastierino(this);
    Posiziona_finestra_agenda(this, false);
}

// -1 stands for "Tutti", the case left when no specific button is checked. With the opening
// choices priorita is -1 and stato is StatoImpegno_Aperto.
FiltroImpegni IMP1::Filtro() const
{
    FiltroImpegni f;
    f.dalla_data = Data_aaaammgg(text1->Testo());
    f.priorita = Option1->isChecked() ? PrioritaImpegno_Alta
               : Option2->isChecked() ? PrioritaImpegno_Media
               : Option3->isChecked() ? PrioritaImpegno_Bassa
                                      : int16_t(-1);
    f.stato = Option6->isChecked() ? StatoImpegno_Aperto : Option7->isChecked() ? StatoImpegno_Chiuso : int16_t(-1);
    return f;
}

void IMP1::FillCommitmentList()
{
    // Override cursors are stacked, so each set needs its restore; an early return added between
    // the two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Riempi_elenco_agenda(XPLV1, Elenco_impegni(Filtro()));
    QApplication::restoreOverrideCursor();
}

void IMP1::Command2_Click()
{
    // The name of the condominium in use is copied when the dialog opens, and the new commitment
    // is registered under that copy.
    const QString condominio = QString::fromStdString(rec_condo.descrizione);
    // IMP2 calls this while it is still open: an empty key means the write failed, and the false
    // answer keeps the dialog and its fields.
    IMP2 finestra([condominio](const CampiImpegno& campi) {
        return !Registra_nuovo_impegno(campi, condominio).isEmpty();
    });
    // setParent replaces the window flags, so they are passed again with Qt::Dialog; without them
    // the dialog would become an embedded child of its parent. Being on the stack, it is destroyed
    // on leaving the handler, before its parent.
    finestra.setParent(Genitore_dialoghi_imp1(this), finestra.windowFlags() | Qt::Dialog);
    finestra.exec();
    // A cancelled entry leaves the list and its selection as they are.
    if (finestra.Impegno())
        FillCommitmentList();
}

// The list is read again even after "&Annulla", because the outcome of the dialog is not
// consulted.
void IMP1::Command4_Click()
{
    const QString chiave = Chiave_selezionata_agenda(XPLV1);
    if (chiave.isEmpty())
        return;
    IMP4 finestra(chiave);
    finestra.setParent(Genitore_dialoghi_imp1(this), finestra.windowFlags() | Qt::Dialog);
    finestra.exec();
    FillCommitmentList();
}

void IMP1::Command5_Click()
{
    const QString chiave = Chiave_selezionata_agenda(XPLV1);
    if (chiave.isEmpty())
        return;
    IMP3 finestra;
    finestra.setParent(Genitore_dialoghi_imp1(this), finestra.windowFlags() | Qt::Dialog);
    finestra.exec();
    // An empty date means none was handed back: the commitment stays open and the list is not
    // reloaded.
    if (finestra.Data().isEmpty())
        return;
    Chiudi_impegno(chiave, finestra.Data());
    FillCommitmentList();
}

void IMP1::Command6_Click()
{
    const QString chiave = Chiave_selezionata_agenda(XPLV1);
    if (chiave.isEmpty())
        return;
    // Only the answer 6 goes on to the deletion; any other leaves the archive and the list
    // untouched.
    if (Messaggio(QStringLiteral("Cancellare l'impegno selezionato?"), 292, QStringLiteral("Attenzione")) != 6)
        return;
    Elimina_impegno(chiave);
    FillCommitmentList();
}

// The rows come from the list as shown, not from a new query: after a click on a filter has
// emptied it, there are no rows to copy until "Carica dati" is pressed.
void IMP1::Command7_Click()
{
    Copia_elenco_nel_foglio(Intestazioni_impegni(), Righe_elenco_agenda(XPLV1));
}

} // namespace zp
