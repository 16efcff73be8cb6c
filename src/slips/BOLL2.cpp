/*
 * Prints the slip of one open due date of one person. Choosing a name reads that person's ledger
 * rows, keeps the open ones and lists them; the print button takes the key back out of the
 * selected row's text and hands it to StampaBollettini with the form, copies, issue date and
 * postal flag. Names and codes sit in two parallel combo boxes, so the position chosen in the
 * visible one finds the code in the hidden one. The global stato_archivi carries the outcome of
 * file operations and is set back to 0 once a step is over.
 */
#include "slips/BOLL2.h"

#include "dues/ComuniIncassi.h"
#include "platform/widgets/CampoData.h"
#include "shell/MenuPopup.h"
#include "slips/BOLL1.h"
#include "slips/ModuliPersone.h"
#include "slips/NumeroInLettere.h"
#include "slips/SelezioneScadenze.h"
#include "slips/StampaBollettini.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiScadenza.h"
#include "treasury/FinestraTesoreria.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zp {

// The columns are spaced with blanks, so they line up only in a fixed-pitch font; the constructor
// gives the same one to this heading and to the list.
QString IntestazioneScadenzeBollettino(bool supercondominio)
{
    return supercondominio
               ? QStringLiteral(" Scadenza   Descrizione                                 Importo Scala Piano Interno  Edificio")
               : QStringLiteral(" Scadenza   Descrizione                                 Importo Scala Piano Interno ");
}

// The test is for an amount other than zero, not above zero: an unpaid row of -50.00 is listed
// too, while one of 0.00 is not.
bool ScadenzaApertaBollettino(const DatiScadenza& s)
{
    return s.tipo <= TipoScadenza_SaldoPrecedenteInquilino && s.saldata == 0 && s.addebito != 0;
}

BOLL2::BOLL2() : FinestraBilancio("BOLL2", QStringLiteral("Stampa bollettini (singola scadenza selezionata)"))
{
    auto* v = new QVBoxLayout(this);
    auto* hn = new QHBoxLayout;
    Label4 = new QLabel(QStringLiteral("Nominativo"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    combo1 = new QComboBox(this);
    combo1->setObjectName(QStringLiteral("combo1"));
    combo1->setMinimumWidth(320);
    combo100 = new QComboBox(this);
    combo100->setObjectName(QStringLiteral("combo100"));
    combo100->setVisible(false);
    hn->addWidget(Label4);
    hn->addWidget(combo1, 1);
    v->addLayout(hn);

    const bool super = rec_condo.supercondominio == 1;
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::Monospace);
    Label1 = new QLabel(IntestazioneScadenzeBollettino(super), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(fisso);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(fisso);
    List1->setMinimumHeight(180);
    // The width is measured on the heading actually in use, so the longer one with the building
    // column widens the list as well.
    List1->setMinimumWidth(QFontMetrics(fisso).horizontalAdvance(Label1->text()) + 30);
    v->addWidget(Label1);
    v->addWidget(List1, 1);

    auto* g = new QGridLayout;
    // The tuple is unpacked by position: the object names must be in the same order as the members
    // in std::tie, or a widget ends up under another's name.
    std::tie(Label3, Combo2, Label2, Combo3, Label6, text6) =
        Griglia_modulo_copie_data(this, g, {"Label3", "Combo2", "Label2", "Combo3", "Label6", "text6"});
    Check95 = new QCheckBox(QStringLiteral("Conto corrente postale"), this);
    Check95->setObjectName(QStringLiteral("Check95"));
    g->addWidget(Check95, 1, 3);
    g->setColumnStretch(4, 1);
    v->addLayout(g);

    command1 = Pulsante("command1", QStringLiteral("&Stampa"));
    Command2 = PulsanteChiudi("Command2");
    v->addLayout(RigaPulsanti({command1, Command2}));

    // activated fires when the user picks an entry, not when code changes the index, so filling
    // the list below starts no ledger read.
    connect(combo1, &QComboBox::activated, this, &BOLL2::combo1_Click);
    connect(Check95, &QCheckBox::clicked, this, &BOLL2::Check95_Click);
    connect(text6, &CampoData::uscito, this, &BOLL2::text6_LostFocus);
    connect(command1, &QPushButton::clicked, this, &BOLL2::command1_Click);

    // Loading: a step that fails leaves its list empty and loading goes on.
    RiempiListaNominativi(combo1, combo100);
    text6->ImpostaTesto(data_oggi);
    Riempi_moduli_e_copie(Combo2, Combo3);
    // An error left by loading must not linger, because combo1_Click tests this shared status
    // after opening the ledger.
    stato_archivi = 0;
    AbilitaMenuTestoCampi(this, {"text6"});
}

void BOLL2::combo1_Click()
{
    if (combo1->currentText().isEmpty())
        return;
    // Emptied before the code is looked up, so the previous person's due dates cannot stay under a
    // new name when the code is empty.
    List1->clear();
    const QString codice = combo100->itemText(combo1->currentIndex());
    if (codice.isEmpty())
        return;
    std::vector<VoceScadenza> voci;
    Apri_sd();
    // If the ledger does not open, voci stays empty and the list is refilled with no rows, without
    // a message.
    if (stato_archivi == 0) {
        Scorri_scadenze_nominativo(codice, [&voci](const QString& chiave, const DatiScadenza& s) {
            if (ScadenzaApertaBollettino(s))
                voci.push_back({chiave, s, ImportoValuta(s.addebito)});
        });
        Chiudi_sd();
    }
    stato_archivi = 0;
    RiempiElencoScadenze(List1, voci);
}

// The postal slip needs no print form: index -1 makes the form's text empty, which command1_Click
// accepts while this box is ticked. Unticking does not bring the earlier form back.
void BOLL2::Check95_Click()
{
    if (Check95->isChecked())
        Combo2->setCurrentIndex(-1);
}

void BOLL2::text6_LostFocus()
{
    Data_emissione_lasciata(text6, true);
}

void BOLL2::command1_Click()
{
    if (combo1->currentText().isEmpty())
        return;
    // A list row can be current without being selected, for instance after Ctrl+click on it, so
    // the selection is tested as well as the position.
    if (List1->currentRow() < 0 || List1->currentItem() == nullptr || !List1->currentItem()->isSelected()) {
        Beep();
        Messaggio(QStringLiteral("Non è stata selezionata nessuna scadenza"), 48, QString());
        return;
    }
    if (!Check95->isChecked() && Combo2->currentText().isEmpty()) {
        Beep();
        Messaggio(QStringLiteral("Non è stato inserito il modulo di stampa"), 48, QString());
        return;
    }
    SceltaBollettini scelta;
    scelta.modulo = Combo2->currentText();
    // Text that is not a number converts to 0 and the result is held between 0 and 9: "3" gives 3,
    // "12" gives 9, an empty text gives 0.
    scelta.copie = std::clamp(Combo3->currentText().toInt(), 0, 9);
    scelta.posta = Check95->isChecked();
    scelta.data_emissione = text6->Testo();
    const QString chiave = ChiaveRigaElenco(List1->currentItem()->text());
    // Override cursors are stacked by Qt, so this call needs exactly one restoreOverrideCursor
    // after printing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StampaBollettini(QStringLiteral("BOLL2"), scelta, 8200).Stampa_per_scadenza({chiave});
    QApplication::restoreOverrideCursor();
}

} // namespace zp
