/*
 * Asks for a row and a column count in a small window and, on OK, sends the resulting lines out as
 * one print job. The constructor lays out the fields and connects the buttons. command1_Click then
 * works on the document held by the ANTEP window, writing between iniziaDocumento and
 * fineDocumento, and closes the window last.
 */
#include "printforms/TRACMOD.h"

#include "shell/MenuPopup.h"
#include "output/ANTEP.h"
#include "printforms/GrigliaTracciato.h"
#include "storage/QRB1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zp {

TRACMOD::TRACMOD() : FinestraModuloTesto("TRACMOD", QStringLiteral("Stampa tracciato per modulo"))
{
    Text1 = new CampoNumeroModulo("Text1", 2, 99, 0, this);
    text2 = new CampoNumeroModulo("text2", 3, 999, 0, this);
    command1 = PulsanteModuloTesto("command1", QStringLiteral("OK"), this);
    Command2 = PulsanteModuloTesto("Command2", QStringLiteral("&Annulla"), this);

    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Numero di righe:"), this), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Numero di colonne:"), this), 1, 0);
    g->addWidget(text2, 1, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    g->addLayout(pulsanti, 2, 0, 1, 2);

    connect(command1, &QPushButton::clicked, this, &TRACMOD::command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    AbilitaMenuTesto(Text1);
    AbilitaMenuTesto(text2);
}

void TRACMOD::command1_Click()
{
    const int righe = Text1->intero();
    // Tested before the shared document is touched, so a zero leaves its settings as they were and
    // starts no job.
    if (righe == 0)
        return;
    DocumentoStampa& d = ANTEP::Finestra().Documento();
    d.impostaAnteprima(false);
    d.iniziaDocumento();
    d.impostaCarattere(carattere_stampa);
    d.impostaDimensione(dimensione_carattere);
    // The grid is all in the regular weight, whatever a previous document
    // left on the print surface.
    d.impostaGrassetto(false);
    // One paragraph goes out per string, in the order RigheTracciato returns them.
    for (const QString& linea : RigheTracciato(righe, text2->intero()))
        d.paragrafo(linea);
    d.fineDocumento();
    close();
}

} // namespace zp
