/*
 * Registers suppliers one after another from a single set of fields. A duplicate name is caught at
 * two points: on leaving the name field, as an early warning, and in the outcome of
 * RegistraFornitore, which is what stops the registration. The fields are emptied only after a
 * successful write, so any other outcome leaves the typed data in place.
 */
#include "suppliers/REGFORN.h"

#include "platform/widgets/Tastierino.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "storage/Messaggio.h"
#include "suppliers/Fornitori.h"

#include <QFocusEvent>
#include <QVBoxLayout>

namespace zp {

REGFORN::REGFORN() : FinestraTesoreria("REGFORN", QStringLiteral("Registrazione fornitore"))
{
    campi = CreaCampiFornitore(this);
    command1 = NuovoPulsante("command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    auto* v = new QVBoxLayout(this);
    v->addWidget(campi.TabPro1, 1);
    v->addLayout(RigaPulsanti({command1, Command2}));
    connect(command1, &QPushButton::clicked, this, &REGFORN::command1_Click);
    SuUscita(campi.Text1, this, [this] { Text1_LostFocus(); });
    AbilitaMenuTestoCampi(this, {
        "Text1", "Text2", "text3", "Text4", "Text5", "Text6", "text7", "Text8", "text9", "text10", "text201",
        "text202", "text203", "Text204", "Text205"});
    AbilitaVirgolaTastierino(this);
}

void REGFORN::Text1_LostFocus()
{
    // An empty name passes in silence here, so the field can be left blank; command1_Click is
    // where it is refused.
    if (campi.Text1->text().trimmed().isEmpty()) return;
    if (CercaFornitore(campi.Text1->text()).isEmpty()) return;
    AvvisoFornitori(QStringLiteral("Nominativo già registrato"));
    campi.Text1->setFocus();
}

void REGFORN::command1_Click()
{
    if (campi.Text1->text().trimmed().isEmpty()) {
        AvvisoFornitori(QStringLiteral("Non è stata inserito il nominativo"));
        return;
    }
    const RisultatoFornitore esito = RegistraFornitore(DatiCampiFornitore(campi));
    if (esito.esito == EsitoFornitore::NomeDoppio) {
        AvvisoFornitori(QStringLiteral("Nominativo già registrato"));
        // The button can be pressed from another tab, so the first one is brought forward before
        // the name gets the focus.
        campi.TabPro1->setCurrentIndex(0);
        campi.Text1->setFocus();
        return;
    }
    // A failure of the archives (reported) keeps what was typed, so that the
    // registration can be tried again.
    if (esito.esito != EsitoFornitore::Registrato) return;
    AzzeraCampiFornitore(campi);
    campi.Text1->setFocus();
}

} // namespace zp
