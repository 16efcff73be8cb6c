/*
 * Builds a window that lists withholding registrations from a starting date and shows their total.
 * Leaving the date field checks the date and, when it passes, reloads: one query gives both the
 * rows for the grid and the total for the label. The button copies the rows the grid holds and
 * runs no query, so the sheet gets what was last loaded.
 */
#include "withholding/VISRA.h"

#include "output/FoglioServizio.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/QRB1.h"
#include "withholding/Ritenute.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zp {

VISRA::VISRA()
    : FinestraTesoreria("VISRA", QStringLiteral("(precedente) Visualizzazione registrazioni ritenute d'acconto"))
{
    auto* g = new QGridLayout(this);
    Text1 = NuovoCampoData("Text1", this);
    Grid1 = new GrigliaRitenute({{"Data", 1350, false},
                                 {"Fornitore", 3750, false},
                                 {"Imp. soggetto", 1800, true},
                                 {"%", 800, true},
                                 {"Rit.acconto", 1800, true},
                                 {"Non soggetto", 1800, true},
                                 {"Corrisposto", 1800, true},
                                 {"Causale", 3750, false}},
                                this);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Copia nel foglio el."), this);
    g->addWidget(new QLabel(QStringLiteral("Dalla data:"), this), 0, 0);
    g->addWidget(Text1, 0, 1, Qt::AlignLeft);
    g->addWidget(Grid1, 1, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Totale rit.acconto:"), this), 2, 0);
    g->addWidget(Label3, 2, 1);
    g->addWidget(Command1, 2, 3);
    resize(1000, 480);

    // Set before the signal is connected, so the constructor cannot start a load; the grid stays
    // empty until the field is left.
    Text1->ImpostaTesto(inizio_anno);
    connect(Text1, &CampoData::uscito, this, &VISRA::Text1_LostFocus);
    connect(Command1, &QPushButton::clicked, this, &VISRA::Command1_Click);
    AbilitaMenuTesto(Text1);
}

void VISRA::Text1_LostFocus()
{
    if (DataUscendo(Text1)) Carica();
}

void VISRA::Carica()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Read once and given to both the query and the total, so the two follow the same currency
    // setting.
    const bool euro = gestione_euro == 1;
    const VistaRitenute vista = VistaRitenutePrecedenti(Data_aaaammgg(Text1->Testo()), euro);
    Grid1->Mostra(vista.righe);
    Label3->setText(TotaleVista(vista.totale, euro));
    QApplication::restoreOverrideCursor();
}

void VISRA::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Inizia_foglio runs first, being an argument of this call; Concludi_foglio must follow the
    // copy.
    VistaNelFoglio(Grid1->Righe(), Inizia_foglio());
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
