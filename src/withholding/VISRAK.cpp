/*
 * Builds a window that lists withholding registrations between two dates, optionally for one
 * causale, with their total. Leaving the date fields loads nothing: the query runs when the load
 * button is clicked and the end date passes its check. The rows then stay in the grid, and the
 * copy button sends those same rows to the spreadsheet, whatever has been changed in the fields
 * since.
 */
#include "withholding/VISRAK.h"

#include "output/FoglioServizio.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/QRB1.h"
#include "withholding/CausaliCU.h"
#include "withholding/Ritenute.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zp {

VISRAK::VISRAK() : FinestraTesoreria("VISRAK", QStringLiteral("Visualizzazione registrazioni ritenute d'acconto"))
{
    auto* g = new QGridLayout(this);
    Text1 = NuovoCampoData("Text1", this);
    Text2 = NuovoCampoData("Text2", this);
    Combo801 = new QComboBox(this);
    Combo801->setObjectName(QStringLiteral("Combo801"));
    Combo801->setMaximumWidth(420);
    Grid1 = new GrigliaRitenute({{"Data", 1350, false},
                                 {"Fornitore", 3750, false},
                                 {"Causale", 1000, false},
                                 {"Lordo corrisp.", 2000, true},
                                 {"Non soggette", 2000, true},
                                 {"Altre non sogg.", 2000, true},
                                 {"Codice", 850, false},
                                 {"Imponibile", 2000, true},
                                 {"Ritenuta acconto", 2000, true}},
                                this);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Command2 = NuovoPulsante("Command2", QStringLiteral("Carica dati"), this);
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Copia nel foglio el."), this);

    g->addWidget(new QLabel(QStringLiteral("Dalla data:"), this), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Alla data:"), this), 0, 2);
    g->addWidget(Text2, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Causale"), this), 0, 4);
    g->addWidget(Combo801, 0, 5);
    g->addWidget(Command2, 0, 6);
    g->addWidget(Grid1, 1, 0, 1, 7);
    g->addWidget(new QLabel(QStringLiteral("Totale rit.acconto:"), this), 2, 0);
    g->addWidget(Label3, 2, 1, 1, 2);
    g->addWidget(Command1, 2, 6);
    resize(1000, 480);

    // The blank entry goes in first so that it takes index 0, the one selected below; its text is
    // what reaches CodiceVoceCausale when no causale is picked.
    Combo801->addItem(QStringLiteral(" "));
    Combo801->addItems(VociCausaliCU());
    Combo801->setCurrentIndex(0);
    // Only the start date gets a value here. The end date is filled with today's when its field is
    // left without one.
    Text1->ImpostaTesto(inizio_anno);

    connect(Text1, &CampoData::uscito, this, &VISRAK::Text1_LostFocus);
    connect(Text2, &CampoData::uscito, this, &VISRAK::Text2_LostFocus);
    connect(Command2, &QPushButton::clicked, this, &VISRAK::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &VISRAK::Command1_Click);
    AbilitaMenuTesto(Text1);
}

void VISRAK::Text1_LostFocus()
{
    // The result is dropped because no load depends on it here; the query waits for the button.
    DataUscendo(Text1);
}

void VISRAK::Text2_LostFocus()
{
    // The end date is checked when the list is filled.
    if (DataNonInserita(Text2->Testo())) Text2->ImpostaTesto(data_oggi);
}

void VISRAK::Command2_Click()
{
    QString fine = Text2->Testo();
    if (!Controllo_data(fine)) {
        // A refused end date puts the user back in its field. The return comes before the wait
        // cursor is set and before the query, so the previous list and total stay on screen.
        Text2->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const VistaRitenute vista = VistaRitenuteCU(Data_aaaammgg(Text1->Testo()), Data_aaaammgg(fine),
                                                CodiceVoceCausale(Combo801->currentText()));
    Grid1->Mostra(vista.righe);
    // The total is formatted with a fixed true, where VISRA passes its currency setting.
    Label3->setText(TotaleVista(vista.totale, true));
    QApplication::restoreOverrideCursor();
}

void VISRAK::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The rows are taken from the grid, so a date or causale changed after the last load does not
    // affect the copy.
    VistaCUNelFoglio(Grid1->Righe(), Inizia_foglio());
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
