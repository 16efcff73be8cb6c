#include "treasury/REGMOVFO.h"

#include "mainwindow/MenuPopup.h"
#include "storage/Date.h"
#include "treasury/Tesoreria.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace zp {

REGMOVFO::REGMOVFO() : FinestraTesoreria("REGMOVFO", QStringLiteral("Registrazione movimenti fondi"))
{
    auto* g = new QGridLayout(this);
    auto etichetta = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Combo1 = NuovaListaScelta("Combo1", this);
    Text1 = NuovoCampoData("Text1", this);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(40);
    text3 = new CampoImporto("text3", -9999999999.0, 9999999999.0, this);
    Text4 = new CampoImporto("Text4", -9999999999.0, 9999999999.0, this);
    g->addWidget(etichetta("Label1", QStringLiteral("Fondo")), 0, 0, 1, 3);
    g->addWidget(Combo1, 1, 0, 1, 3);
    g->addWidget(etichetta("Label2", QStringLiteral("Data")), 2, 0);
    g->addWidget(Text1, 3, 0);
    g->addWidget(etichetta("Label3", QStringLiteral("Descrizione")), 4, 0);
    g->addWidget(Text2, 5, 0, 1, 3);
    g->addWidget(etichetta("Label4", QStringLiteral("Dare")), 6, 0);
    g->addWidget(etichetta("Label5", QStringLiteral("Avere")), 6, 1);
    g->addWidget(text3, 7, 0);
    g->addWidget(Text4, 7, 1);
    Command1 = new QPushButton(QStringLiteral("&Registra"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);
    g->addLayout(pulsanti, 8, 0, 1, 3);
    setMinimumWidth(460);

    ImpostaPulsanteAnnulla(Command2);
    connect(Command1, &QPushButton::clicked, this, &REGMOVFO::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Text1, &CampoData::uscito, this, &REGMOVFO::Text1_LostFocus);
    text3->installEventFilter(this);
    for (const QString& f : ElencoFondi())
        Combo1->addItem(f);
    Combo1->setCurrentIndex(-1);
    AbilitaMenuTestoCampi(this);
}

bool REGMOVFO::eventFilter(QObject* oggetto, QEvent* evento)
{
    // A deposit typed: the next step is Registra.
    if (oggetto == text3 && evento->type() == QEvent::FocusOut && !text3->valore().isZero())
        QTimer::singleShot(0, Command1, [b = Command1] { b->setFocus(); });
    return FinestraTesoreria::eventFilter(oggetto, evento);
}

void REGMOVFO::Text1_LostFocus()
{
    QString data = Text1->Testo();
    if (!Controllo_data(data) || !Data_in_gestione(data)) Text1->setFocus();
}

void REGMOVFO::Command1_Click()
{
    const int i = IndiceScelto(Combo1);
    const EsitoMovimento controllo = ControllaMovimento(i >= 0, Text2->text(), text3->valore(), Text4->valore());
    if (controllo != EsitoMovimento::Fatto) {
        Errore(TestoEsitoMovimento(controllo, true));
        return;
    }
    QString data = Text1->Testo();
    if (!Controllo_data(data) || !Data_in_gestione(data)) {
        Text1->setFocus();
        return;
    }
    if (RegistraMovimentoFondo(Combo1->itemText(i), Data_aaaammgg(data), Text2->text(), text3->valore(),
                               Text4->valore())
        != EsitoMovimento::Fatto)
        return;
    Text2->clear();
    Text1->clear();
    text3->impostaValore(0);
    Text4->impostaValore(0);
    Combo1->setFocus();
}

} // namespace zp
