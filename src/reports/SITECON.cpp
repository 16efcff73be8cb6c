/*
 * Shows the economic and patrimonial situation as ready-made text rows in a list and prints those
 * same rows. Calcola_situazione has the figures computed, turned into rows and put in List1, both
 * at opening and on Command2. Command1 collects the rows back from List1, so the print matches the
 * screen.
 */
#include "reports/SITECON.h"

#include "reports/SituazioneContabile.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>

namespace zp {

SITECON::SITECON()
    : FinestraBilancio("SITECON", QStringLiteral("Situazione economica/patrimoniale"))
{
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // The rows align their two columns with blanks, which needs a fixed-pitch font; the style hint
    // asks for one when Courier New is missing.
    QFont carattere(QStringLiteral("Courier New"));
    carattere.setStyleHint(QFont::Monospace);
    carattere.setPointSizeF(9.75);
    List1->setFont(carattere);
    List1->setMinimumSize(777, 450);
    Command1 = Pulsante("Command1", QStringLiteral("&Stampa"));
    Command2 = Pulsante("Command2", QStringLiteral("Aggi&orna"));
    Command3 = PulsanteChiudi("Command3");
    auto* griglia = new QGridLayout(this);
    griglia->addWidget(List1, 0, 0, 1, 3);
    griglia->addWidget(Command1, 1, 0);
    griglia->addWidget(Command2, 1, 1);
    griglia->addWidget(Command3, 1, 2);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Calcola_situazione(); });
    Calcola_situazione();
}

void SITECON::Calcola_situazione()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // addItems appends, so the old rows must go first.
    List1->clear();
    List1->addItems(RigheSituazioneContabile(CalcolaSituazioneContabile()));
    QApplication::restoreOverrideCursor();
}

void SITECON::Command1_Click()
{
    QStringList righe;
    for (int i = 0; i < List1->count(); ++i) righe << List1->item(i)->text();
    StampaSituazioneContabile(righe);
}

} // namespace zp
