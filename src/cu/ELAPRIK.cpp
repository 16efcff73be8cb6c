/*
 * Lets the user pick one saved compilation from a list filled when the dialog is built, and hands
 * the choice back through the shared string stringa_appoggio. OK and a double click on a row take
 * the same path.
 */
#include "cu/ELAPRIK.h"

#include "cu/SalvataggioCU.h"
#include "storage/QRB1.h"
#include "treasury/FinestraTesoreria.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zp {

ELAPRIK::ELAPRIK(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ELAPRIK"));
    setWindowTitle(QStringLiteral("Apri comunicazione"));
    auto* v = new QVBoxLayout(this);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(CarattereFisso());
    command51 = NuovoPulsante("command51", QStringLiteral("OK"), this);
    command52 = NuovoPulsante("command52", QStringLiteral("Annulla"), this);
    v->addWidget(List1);
    v->addLayout(RigaPulsanti({command51, command52}));
    List1->addItems(CompilazioniSalvateCU());
    // The first row is preselected, so OK gives a name even without a click.
    if (List1->count() > 0) List1->setCurrentRow(0);
    connect(command51, &QPushButton::clicked, this, &ELAPRIK::command51_Click);
    connect(command52, &QPushButton::clicked, this, &ELAPRIK::command52_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &ELAPRIK::command51_Click);
}

void ELAPRIK::command51_Click()
{
    // With an empty list there is no current item: the string becomes empty but the dialog is
    // still accepted, so the caller has to look at the text too.
    stringa_appoggio = List1->currentItem() ? List1->currentItem()->text() : QString();
    accept();
}

void ELAPRIK::command52_Click()
{
    stringa_appoggio.clear();
    reject();
}

} // namespace zp
