/*
 * Lets the user choose a statement of expenses and its output, and calls the matching function of
 * RendicontoSpese.h. Option1 and Option2 choose by item or by table, Check2 makes the statement by
 * item analytic, and Check1 and Check3 choose preview or spreadsheet. The click handlers keep the
 * controls to combinations that Command1_Click can serve, and that method reads them when OK is
 * pressed.
 */
#include "reports/STASPE.h"

#include "reports/RendicontoSpese.h"
#include "shell/MenuPopup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFont>
#include <QGridLayout>

namespace zp {

STASPE::STASPE()
    : FinestraBilancio("STASPE", QStringLiteral("Stampa rendiconto spese"))
{
    Label1 = new QLabel(QStringLiteral("Intestazione"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(QFont(QStringLiteral("Courier New")));
    Text1->setText(QStringLiteral("RENDICONTO SPESE"));
    Option1 = new QRadioButton(QStringLiteral("Voce di spesa"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Tabella"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    // The exclusive group lets one option be checked at a time, so checking Option1 from code also
    // unchecks Option2.
    auto* gruppo = new QButtonGroup(this);
    gruppo->addButton(Option1);
    gruppo->addButton(Option2);
    Option1->setChecked(true);
    Check2 = new QCheckBox(QStringLiteral("Rendiconto analitico "), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check1 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check3 = new QCheckBox(QStringLiteral("Carica dati nel foglio elettronico"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Command1 = Pulsante("Command1", QStringLiteral("OK"));
    Command2 = PulsanteChiudi("Command2");

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(Label1, 0, 0);
    griglia->addWidget(Text1, 0, 1, 1, 2);
    griglia->addWidget(Option1, 1, 0);
    griglia->addWidget(Option2, 1, 1);
    griglia->addWidget(Check2, 2, 0, 1, 2);
    griglia->addWidget(Check1, 3, 0, 1, 2);
    griglia->addWidget(Check3, 4, 0, 1, 2);
    griglia->addWidget(Command1, 5, 1);
    griglia->addWidget(Command2, 5, 2);

    // The handlers hang on clicked, which setChecked does not emit: changing one control from
    // another's handler starts no further handler.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    AbilitaMenuTestoCampi(this, {"Text1"});
}

void STASPE::Check1_Click()
{
    if (Check1->isChecked()) {
        Check3->setEnabled(false);
        // A box that is disabled but still ticked would be read by Command1_Click as chosen, hence
        // the clearing as well.
        Check3->setChecked(false);
    } else {
        Check3->setEnabled(true);
    }
}

void STASPE::Check3_Click()
{
    if (Check3->isChecked()) {
        Check1->setEnabled(false);
        Check1->setChecked(false);
    } else {
        Check1->setEnabled(true);
    }
}

void STASPE::Check2_Click()
{
    if (Check2->isChecked()) {
        // RendicontoSpese.h offers no analytic statement by table, so the choice moves to Option1
        // before Option2 is disabled. Unticking Check2 enables Option2 again but leaves Option1
        // checked.
        Option1->setChecked(true);
        Option2->setEnabled(false);
    } else {
        Option2->setEnabled(true);
    }
}

void STASPE::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString intestazione = Text1->text();
    const bool analitico = Check2->isChecked();
    const bool foglio = Check3->isChecked();
    const bool anteprima = Check1->isChecked();
    // analitico counts in this branch alone. With Check2 and Check3 ticked the call is
    // CaricaFoglioAnalitico; with neither, StampaRendicontoVoci gets the preview flag.
    if (Option1->isChecked()) {
        if (foglio)
            analitico ? CaricaFoglioAnalitico(intestazione) : CaricaFoglioVoci(intestazione);
        else
            analitico ? StampaRendicontoAnalitico(intestazione, anteprima)
                      : StampaRendicontoVoci(intestazione, anteprima);
    } else if (Option2->isChecked()) {
        foglio ? CaricaFoglioTabelle(intestazione) : StampaRendicontoTabelle(intestazione, anteprima);
    }
    QApplication::restoreOverrideCursor();
}

} // namespace zp
