/*
 * Registers a deposit or withdrawal on an account typed in by the user. The two radio buttons
 * decide which amount can be entered and propose a description. Command1_Click finds the chosen
 * account, runs the shared checks and passes the movement to RegistraMovimentoConto with the code
 * found at the same position in the hidden list. After a success only the amounts are reset, ready
 * for another movement.
 */
#include "treasury/REGMOVCC.h"

#include "platform/widgets/Tastierino.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "treasury/Tesoreria.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace zp {

REGMOVCC::REGMOVCC()
    : FinestraTesoreria("REGMOVCC", QStringLiteral("Registrazione movimenti conto corrente"))
{
    auto* g = new QGridLayout(this);
    auto etichetta = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Combo1 = NuovaListaScelta("Combo1", this);
    // In no layout and hidden: it only carries the codes that go with the names in Combo1.
    Combo100 = NuovaListaCodici(this);
    Text1 = NuovoCampoData("Text1", this);
    // Entering the date shows the current year's preset: the user types day
    // and month.
    Text1->MascheraEntrando(true);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(40);
    text3 = new CampoImporto("text3", -9999999999.0, 9999999999.0, this);
    Text4 = new CampoImporto("Text4", -9999999999.0, 9999999999.0, this);
    Option1 = new QRadioButton(QStringLiteral("Versamento"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Prelevamento"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Label4 = etichetta("Label4", QStringLiteral("Dare"));
    Label5 = etichetta("Label5", QStringLiteral("Avere"));

    g->addWidget(etichetta("Label1", QStringLiteral("Conto corrente/Cassa contante")), 0, 0, 1, 3);
    g->addWidget(Combo1, 1, 0, 1, 3);
    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(Option1);
    opzioni->addWidget(Option2);
    opzioni->addStretch();
    g->addLayout(opzioni, 2, 0, 1, 3);
    g->addWidget(etichetta("Label2", QStringLiteral("Data")), 3, 0);
    g->addWidget(Text1, 4, 0);
    g->addWidget(etichetta("Label3", QStringLiteral("Descrizione")), 5, 0);
    g->addWidget(Text2, 6, 0, 1, 3);
    g->addWidget(Label4, 7, 0);
    g->addWidget(Label5, 7, 1);
    g->addWidget(text3, 8, 0);
    g->addWidget(Text4, 8, 1);
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    g->addLayout(RigaPulsanti({Command1, Command2}), 9, 0, 1, 3);
    setMinimumWidth(460);

    connect(Command1, &QPushButton::clicked, this, &REGMOVCC::Command1_Click);
    connect(Option1, &QRadioButton::clicked, this, &REGMOVCC::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &REGMOVCC::Option2_Click);
    connect(Text1, &CampoData::uscito, this, &REGMOVCC::Text1_LostFocus);

    RiempiListaConti(Combo1, Combo100);
    Option1->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly; without this both
    // amounts would start enabled and the description empty.
    Option1_Click();
    AbilitaMenuTestoCampi(this, {"Text1", "Text2", "text3", "Text4"});
    AbilitaVirgolaTastierino(this);
}

void REGMOVCC::Option1_Click()
{
    Label5->setEnabled(false);
    Text4->setEnabled(false);
    Label4->setEnabled(true);
    text3->setEnabled(true);
    // Replaces whatever description is there. A click on the option already chosen emits clicked
    // too and puts the standard text back, so a description of one's own has to be typed after
    // choosing the option.
    Text2->setText(QStringLiteral("Versamento"));
}

void REGMOVCC::Option2_Click()
{
    Label4->setEnabled(false);
    text3->setEnabled(false);
    Label5->setEnabled(true);
    Text4->setEnabled(true);
    Text2->setText(QStringLiteral("Prelevamento"));
}

void REGMOVCC::Text1_LostFocus()
{
    // The result is not needed here: the check has already shown its message and moved the focus
    // back. Command1_Click runs the same check again before saving.
    DataMovimentoValida(Text1);
}

void REGMOVCC::Command1_Click()
{
    const int i = IndiceScelto(Combo1);
    // A negative index reaches the checks as "no account chosen", so the lines below use i only
    // after the choice has been checked. The `false` selects the messages for an account instead
    // of a fund.
    if (!MovimentoRegistrabile(i >= 0, false, Text2, text3, Text4, Text1)) return;
    // The code comes from Combo100 and the name from Combo1 at the same index i, which holds
    // because RiempiListaConti fills both in one pass. On any result but Fatto the fields stay as
    // typed.
    if (RegistraMovimentoConto(Combo100->itemText(i), Data_aaaammgg(Text1->Testo()), Text2->text(), text3->valore(),
                               Text4->valore(), nullptr, 0, nullptr, Combo1->itemText(i))
        != EsitoMovimento::Fatto)
        return;
    // Account, date and description stay for the next movement; only the amounts go back to 0.
    text3->impostaValore(0);
    Text4->impostaValore(0);
    Combo1->setFocus();
}

} // namespace zp
