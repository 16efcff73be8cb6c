/*
 * Records one hand-typed movement of a fund picked from a list. The constructor builds the fields
 * and wires them: leaving the date field has the date checked, and the button checks the whole
 * input, writes the movement and empties the fields only when the write reports success. The
 * chosen fund is not cleared, so several movements of the same fund can be typed in a row.
 */
#include "treasury/REGMOVFO.h"

#include "platform/widgets/Tastierino.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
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
    // Entering the date shows the current year's preset: the user types day
    // and month.
    Text1->MascheraEntrando(true);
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
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    g->addLayout(RigaPulsanti({Command1, Command2}), 8, 0, 1, 3);
    setMinimumWidth(460);

    connect(Command1, &QPushButton::clicked, this, &REGMOVFO::Command1_Click);
    connect(Text1, &CampoData::uscito, this, &REGMOVFO::Text1_LostFocus);
    // A deposit typed: the next step is Registra.
    SuUscita(text3, this, [this] {
        // The focus change goes through a zero timer so that it runs after the focus event in
        // progress; set directly, it could be undone by the move that is still under way. With
        // Command1 as the context, the call is dropped if the button is destroyed first.
        if (!text3->valore().isZero())
            QTimer::singleShot(0, Command1, [b = Command1] { b->setFocus(); });
    });
    RiempiListaFondi(Combo1);
    AbilitaMenuTestoCampi(this, {"Text1", "Text2", "text3", "Text4"});
    AbilitaVirgolaTastierino(this);
}

void REGMOVFO::Text1_LostFocus()
{
    DataMovimentoValida(Text1);
}

void REGMOVFO::Command1_Click()
{
    const int i = IndiceScelto(Combo1);
    // The index goes in as a yes/no flag; itemText(i) below relies on this check having refused a
    // negative one.
    if (!MovimentoRegistrabile(i >= 0, true, Text2, text3, Text4, Text1)) return;
    // An outcome other than Fatto leaves the typed values in place, so they can be corrected and
    // sent again.
    if (RegistraMovimentoFondo(Combo1->itemText(i), Data_aaaammgg(Text1->Testo()), Text2->text(), text3->valore(),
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
