#include "suppliers/VARFORN.h"

#include "platform/widgets/Tastierino.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "storage/Messaggio.h"
#include "suppliers/Fornitori.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zp {

VARFORN::VARFORN() : FinestraTesoreria("VARFORN", QStringLiteral("Variazione dati fornitore"))
{
    Combo1 = NuovaListaScelta("Combo1", this);
    campi = CreaCampiFornitore(this);
    command1 = NuovoPulsante("command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    auto* v = new QVBoxLayout(this);
    v->addWidget(EtichettaFornitori("Label11", QStringLiteral("Nominativo"), this));
    v->addWidget(Combo1);
    v->addWidget(campi.TabPro1, 1);
    v->addLayout(RigaPulsanti({command1, Command2}));
    connect(command1, &QPushButton::clicked, this, &VARFORN::command1_Click);
    connect(Combo1, &QComboBox::activated, this, &VARFORN::Combo1_Click);
    RicaricaConCtrlA(Combo1, [this] { Riempi_elenco(); });
    // Leaving the name box with another name shows the supplier typed; only
    // passing through it keeps the changes typed in the fields.
    SuUscitaCambiata(Combo1, this, [this] { Combo1_Click(); });
    SuUscita(campi.Text1, this, [this] { Text1_LostFocus(); });
    Riempi_elenco();
    AbilitaMenuTestoCampi(this, {
        "Text1", "Text2", "text3", "Text4", "Text5", "Text6", "text7", "Text8", "text9", "text10", "text201",
        "text202", "text203"});
    AbilitaVirgolaTastierino(this);
}

void VARFORN::Riempi_elenco()
{
    Combo1->clear();
    for (const VoceFornitore& v : ElencoFornitori())
        Combo1->addItem(v.nominativo);
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

void VARFORN::Combo1_Click()
{
    if (Combo1->currentText().isEmpty()) return;
    const QString codice = CercaFornitore(Combo1->currentText());
    // A text that names no supplier leaves the fields as they are.
    if (codice.isEmpty()) return;
    mostrato_ = FornitoreMostrato{codice, rec_ff};
    MostraCampiFornitore(campi, rec_ff);
}

void VARFORN::Text1_LostFocus()
{
    const QString nome = campi.Text1->text().trimmed();
    if (nome.isEmpty()) return;
    // The supplier's own name is no clash, whatever its letter case.
    if (nome.compare(Combo1->currentText().trimmed(), Qt::CaseInsensitive) == 0) return;
    if (CercaFornitore(nome).isEmpty()) return;
    AvvisoFornitori(QStringLiteral("Nominativo già registrato"));
    campi.Text1->setFocus();
}

void VARFORN::command1_Click()
{
    if (campi.Text1->text().trimmed().isEmpty() || Combo1->currentText().isEmpty()) {
        AvvisoFornitori(QStringLiteral("Non è stata inserito il nominativo"));
        campi.TabPro1->setCurrentIndex(0);
        return;
    }
    // The supplier the fields show, when the name chosen is still his: the
    // change is made only if he is still as shown.
    const FornitoreMostrato* mostrato =
        mostrato_ && QString::fromStdString(mostrato_->dati.nominativo) == Combo1->currentText().trimmed()
            ? &*mostrato_
            : nullptr;
    const RisultatoFornitore esito = VariaFornitore(Combo1->currentText(), DatiCampiFornitore(campi), mostrato);
    switch (esito.esito) {
    case EsitoFornitore::NomeDoppio:
        // Told once: not again when leaving the name has just refused it.
        if (!RifiutatoUscendo(campi.Text1))
            AvvisoFornitori(QStringLiteral("Nominativo già registrato"));
        campi.TabPro1->setCurrentIndex(0);
        campi.Text1->setFocus();
        return;
    case EsitoFornitore::NonRegistrato:
        AvvisoFornitori(QStringLiteral("Il fornitore scelto non risulta registrato"));
        Combo1->setFocus();
        return;
    case EsitoFornitore::Cambiato:
        AvvisoFornitori(QStringLiteral("I dati del fornitore non sono stati variati: nel frattempo il fornitore è "
                                       "stato cambiato o eliminato da un'altra postazione. Sceglierlo di nuovo per "
                                       "vedere i suoi dati come sono ora."));
        Combo1->setFocus();
        RiscegliUscendo(Combo1);
        return;
    case EsitoFornitore::Registrato:
        break;
    default:
        return; // reported by the archive error box; the fields stay
    }
    AzzeraCampiFornitore(campi);
    mostrato_.reset();
    Riempi_elenco();
    Combo1->setFocus();
}

} // namespace zp
