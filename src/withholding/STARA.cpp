/*
 * Turns a typed year into a sheet summarising the withholdings. The constructor loads the
 * suppliers once into a hidden combo; OK takes their codes back out of it, has RiepilogoAnnuale
 * compute rows and totals, then fills the sheet between Inizia_foglio and Concludi_foglio. The
 * combo's order becomes the order of the rows.
 */
#include "withholding/STARA.h"

#include "output/FoglioServizio.h"
#include "shell/MenuPopup.h"
#include "storage/QRB1.h"
#include "suppliers/Fornitori.h"
#include "withholding/Ritenute.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zp {

STARA::STARA() : FinestraTesoreria("STARA", QStringLiteral("Riepilogo ritenute d'acconto"))
{
    auto* g = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("I dati vengono caricati nel foglio elettronico"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Anno:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1 = new CampoCifre("Text1", 4, this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->hide();
    Command1 = NuovoPulsante("Command1", QStringLiteral("OK"), this);
    Command2 = PulsanteAnnulla();
    g->addWidget(Label1, 0, 0, 1, 2);
    g->addWidget(Label2, 1, 0);
    g->addWidget(Text1, 1, 1, Qt::AlignLeft);
    g->addLayout(RigaPulsanti({Command1, Command2}), 2, 0, 1, 2);

    Text1->setText(AnnoCorrenteRitenute());
    // Command1_Click recovers the code with right(5), so it must stay last and be five characters
    // long: "Rossi", 30 blanks and "00012" give back "00012".
    for (const VoceFornitore& f : ElencoFornitori())
        Combo1->addItem(f.nominativo + QString(30, u' ') + f.codice);
    connect(Command1, &QPushButton::clicked, this, &STARA::Command1_Click);
    AbilitaMenuTesto(Text1);
}

void STARA::Command1_Click()
{
    if (Text1->text().isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<QString> codici;
    for (int i = 0; i < Combo1->count(); ++i)
        codici.push_back(Combo1->itemText(i).right(5));
    const RiepilogoRitenute riepilogo = RiepilogoAnnuale(Text1->text(), codici);
    // The archives are already read and closed here, so filling the sheet needs no further
    // reading.
    RiepilogoNelFoglio(riepilogo, gestione_euro == 1, Inizia_foglio());
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
