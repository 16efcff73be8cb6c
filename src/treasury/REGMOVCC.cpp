#include "treasury/REGMOVCC.h"

#include "mainwindow/MenuPopup.h"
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
    Combo100 = new QComboBox(this);
    Combo100->setObjectName(QStringLiteral("Combo100"));
    Combo100->hide();
    Text1 = NuovoCampoData("Text1", this);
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
    Command1 = new QPushButton(QStringLiteral("&Registra"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);
    g->addLayout(pulsanti, 9, 0, 1, 3);
    setMinimumWidth(460);

    ImpostaPulsanteAnnulla(Command2);
    connect(Command1, &QPushButton::clicked, this, &REGMOVCC::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Option1, &QRadioButton::clicked, this, &REGMOVCC::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &REGMOVCC::Option2_Click);
    connect(Text1, &CampoData::uscito, this, &REGMOVCC::Text1_LostFocus);

    for (const VoceConto& c : ElencoConti()) {
        Combo1->addItem(c.descrizione);
        Combo100->addItem(c.codice);
    }
    Combo1->setCurrentIndex(-1);
    Option1->setChecked(true);
    Option1_Click();
    AbilitaMenuTestoCampi(this);
}

void REGMOVCC::Option1_Click()
{
    Label5->setEnabled(false);
    Text4->setEnabled(false);
    Label4->setEnabled(true);
    text3->setEnabled(true);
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
    QString data = Text1->Testo();
    if (!Controllo_data(data) || !Data_in_gestione(data)) Text1->setFocus();
}

void REGMOVCC::Command1_Click()
{
    const int i = IndiceScelto(Combo1);
    const EsitoMovimento controllo = ControllaMovimento(i >= 0, Text2->text(), text3->valore(), Text4->valore());
    if (controllo != EsitoMovimento::Fatto) {
        Errore(TestoEsitoMovimento(controllo, false));
        return;
    }
    QString data = Text1->Testo();
    if (!Controllo_data(data) || !Data_in_gestione(data)) {
        Text1->setFocus();
        return;
    }
    if (RegistraMovimentoConto(Combo100->itemText(i), Data_aaaammgg(data), Text2->text(), text3->valore(),
                               Text4->valore())
        != EsitoMovimento::Fatto)
        return;
    text3->impostaValore(0);
    Text4->impostaValore(0);
    Combo1->setFocus();
}

} // namespace zp
