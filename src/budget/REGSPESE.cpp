/*
 * Registers new items one after another without closing the window. Leaving the description gives
 * an early warning about a duplicate, but the decision belongs to ScriviVoceSpesa, called by
 * command1_Click, whose outcome selects the message and the field to return to. The checks on the
 * other fields and the composing of the record come from the shared item code.
 */
#include "budget/REGSPESE.h"

#include "budget/VociSpesa.h"
#include "condominium/Tabelle.h"
#include "platform/widgets/UscitaCampo.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace zp {

// The list shows the items of every type, since a description already used by any of them cannot
// be registered again.
REGSPESE::REGSPESE() : FinestraVoce("REGSPESE", QStringLiteral("Registrazione voce di spesa (o voce di accredito)"))
{
    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setMaxLength(30);
    SuUscita(text1, this, [this] { text1_LostFocus(); });
    auto* elenco = new QWidget(this);
    auto* le = new QVBoxLayout(elenco);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(new QLabel(QStringLiteral("Elenco voci di spesa già registrate"), elenco));
    List1 = new QListWidget(elenco);
    List1->setObjectName(QStringLiteral("List1"));
    le->addWidget(List1);
    Componi(text1, elenco);
    connect(command1, &QPushButton::clicked, this, &REGSPESE::command1_Click);
    Virgola_tastierino(this);

    Apri_spe();
    DatiVoceSpesa v;
    Inizio(arch_spe, 1);
    while (LeggiSuccessivo(arch_spe, 1, v) == 0)
        List1->addItem(QString::fromStdString(v.descrizione));
    Chiudi_spe();
    text2->setText(TestoPercentuale(100));
    text3->setText(TestoPercentuale(0));
}

// Only a warning: it holds no lock, so the description can still be taken before the saving. The
// archive is closed before the message appears, so it does not stay open while the user reads.
void REGSPESE::text1_LostFocus()
{
    if (text1->text().isEmpty()) return;
    Apri_spe();
    DatiVoceSpesa v;
    const bool esiste = Leggi(arch_spe, 0, 1, text1->text(), v) == 0;
    Chiudi_spe();
    if (esiste) Errore(QStringLiteral("Spesa già registrata"), text1, QString());
}

void REGSPESE::command1_Click()
{
    const ModuloVoce m = Modulo(text1->text().trimmed());
    if (!Controlla(m, true)) return;
    const DatiVoceSpesa v = ComponiVoce(m, rec_condo.supercondominio == 1);
    // The description and the table are looked up again under the items'
    // and the tables' write locks: taken or deleted meanwhile at another
    // workstation, nothing is written and the window says why.
    const EsitoScritturaVoce esito =
        ScriviVoceSpesa(v, m.testo_tabella.isEmpty() ? QString() : m.codice_tabella, true);
    if (esito != EsitoScritturaVoce::Scritta) {
        const AvvisoVoce avviso = AvvisoScritturaVoce(esito);
        if (!avviso.testo.isEmpty())
            Errore(avviso.testo, esito == EsitoScritturaVoce::Esistente ? static_cast<QWidget*>(text1) : Combo2,
                   avviso.titolo);
        // The chosen table has gone, so the list is refilled to offer only those that remain.
        if (esito == EsitoScritturaVoce::SenzaTabella) RiempiTabelle();
        return;
    }
    // Keeps the list in step without reading the archive again. The fields not cleared below keep
    // their values for the next item.
    List1->addItem(QString::fromStdString(v.descrizione));
    text1->clear();
    Check1->setChecked(false);
    Check2->setChecked(false);
    text1->setFocus();
}

} // namespace zp
