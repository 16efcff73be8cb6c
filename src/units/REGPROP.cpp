/*
 * Shows an entry form for one person, owner or tenant, and hands the typed fields to the archive
 * as a single record. The fields in campi_ are built once and shared by every handler. Leaving the
 * name looks it up and warns of a duplicate, while registering relies on the outcome that
 * Registra_nominativo returns. Only a successful registration empties the form through Azzera, so
 * any other outcome keeps what was typed.
 */
#include "units/ComuniUnita.h"
#include "units/REGPROP.h"

#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "storage/Messaggio.h"
#include "units/Unita.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zp {

REGPROP::REGPROP(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("REGPROP"));
    setWindowTitle(QStringLiteral("Registrazione proprietario/inquilino"));

    campi_ = Crea_campi_nominativo(this);
    Command1 = Pulsante_unita2(QStringLiteral("&Registra"), "Command1", this);
    Command2 = Pulsante_unita2(QStringLiteral("&Annulla"), "Command2", this);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(campi_.TabPro1, 1);
    disposizione->addLayout(pulsanti);

    connect(Command1, &QPushButton::clicked, this, &REGPROP::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &REGPROP::Command2_Click);
    // Leaving the name for another control of the window.
    SuUscita(campi_.Text1, this, [this] { Text1_LostFocus(); }, Command2);
    SegnaAnnulla(Command2);

    Prepara_finestra_unita(this, campi_.TabPro1);
    Virgola_tastierino_unita(this);
    Indirizzo_condominio_nei_campi(campi_);
    AbilitaMenuTestoCampi(this, {"Text1", "Text2", "text3", "Text4", "Text5", "Text6", "text7", "Text8", "text9"});
}

void REGPROP::Text1_LostFocus()
{
    // An empty name is let go in silence, so the user can leave the field without typing. A name
    // made only of spaces still goes to the lookup here, and Command1_Click refuses it because it
    // trims first.
    if (campi_.Text1->text().isEmpty())
        return;
    if (Cerca_nominativo(campi_.Text1->text()).isEmpty())
        return;
    Beep();
    Messaggio(QStringLiteral("Nominativo già registrato"), 48, QString());
    campi_.Text1->setFocus();
}

void REGPROP::Command1_Click()
{
    if (campi_.Text1->text().trimmed().isEmpty()) {
        Beep();
        // The message alone: the tab in front and the focus stay where
        // they are.
        Messaggio(QStringLiteral("Non è stata inserito il nominativo"), 48, QString());
        return;
    }
    const RisultatoNominativo esito = Registra_nominativo(Dati_campi_nominativo(campi_));
    switch (esito.esito) {
    case EsitoNominativo::Registrato:
        Azzera();
        break;
    case EsitoNominativo::NomeDoppio:
        Beep();
        // Nothing is cleared, so the user can correct the name and register again with the other
        // fields intact.
        Messaggio(QStringLiteral("Nominativo già registrato"), 48, QString());
        break;
    default:
        // A failure of the archives, already reported: the window keeps what
        // was typed, so that the registration can be tried again.
        break;
    }
}

void REGPROP::Command2_Click()
{
    close();
}

void REGPROP::Azzera()
{
    campi_.Text1->clear();
    campi_.Text6->clear();
    campi_.text7->clear();
    campi_.Text8->clear();
    campi_.text9->clear();
    campi_.RichTextBox1->clear();
    Indirizzo_condominio_nei_campi(campi_);
    // The tab is changed before the focus is set, because Qt does not give focus at once to a
    // field on a hidden page.
    campi_.TabPro1->setCurrentIndex(0);
    campi_.Text1->setFocus();
}

} // namespace zp
