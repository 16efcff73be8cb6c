/*
 * Asks for a heading and an output, then prints the credits, previews them or loads them into the
 * spreadsheet. Check1 and Check3 exclude each other: ticking one clears and disables the other,
 * and unticking it gives the other back. Command1_Click reads the controls when it is pressed and
 * hands the heading on as typed.
 */
#include "reports/STAACCR.h"

#include "reports/Accrediti.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>

namespace zp {

STAACCR::STAACCR()
    : FinestraBilancio("STAACCR", QStringLiteral("Stampa accrediti"))
{
    Label1 = new QLabel(QStringLiteral("Intestazione"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(QFont(QStringLiteral("Courier New")));
    Text1->setText(QStringLiteral("ACCREDITI"));
    Check1 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check3 = new QCheckBox(QStringLiteral("Carica dati nel foglio elettronico"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Command1 = Pulsante("Command1", QStringLiteral("OK"));
    Command2 = PulsanteChiudi("Command2");
    auto* griglia = new QGridLayout(this);
    griglia->addWidget(Label1, 0, 0);
    griglia->addWidget(Text1, 0, 1, 1, 2);
    griglia->addWidget(Check1, 1, 0, 1, 2);
    griglia->addWidget(Check3, 2, 0, 1, 2);
    griglia->addWidget(Command1, 3, 1);
    griglia->addWidget(Command2, 3, 2);
    // clicked comes from the user's action and not from setChecked, so clearing the other box
    // inside a handler does not start that box's handler.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void STAACCR::Check1_Click()
{
    if (Check1->isChecked()) {
        Check3->setEnabled(false);
        Check3->setChecked(false);
    } else {
        Check3->setEnabled(true);
    }
}

void STAACCR::Check3_Click()
{
    if (Check3->isChecked()) {
        Check1->setEnabled(false);
        Check1->setChecked(false);
    } else {
        Check1->setEnabled(true);
    }
}

void STAACCR::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Check3 decides first; the preview flag matters to the print alone. With neither box ticked
    // StampaAccrediti gets false as its flag.
    if (Check3->isChecked()) CaricaFoglioAccrediti(Text1->text());
    else StampaAccrediti(Text1->text(), Check1->isChecked());
    QApplication::restoreOverrideCursor();
}

} // namespace zp
