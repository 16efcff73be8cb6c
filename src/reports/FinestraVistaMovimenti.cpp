/*
 * Builds a window with a grid of movements, a total and two buttons, and fills it on request. The
 * derived class passes in the headings, the widths and two callbacks, one that supplies the list
 * and one that the sheet button runs. The constructor reads no movements; Carica_griglia calls the
 * stored list callback each time, so the rows and the total come from the same reading.
 */
#include "reports/FinestraVistaMovimenti.h"

#include "expenses/GrigliaVista.h"
#include "expenses/VistaSpese.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>

namespace zp {

FinestraVistaMovimenti::FinestraVistaMovimenti(const char* nome, const QString& titolo, const QStringList& intestazioni,
                                               const std::vector<int>& larghezze, const char* nome_pulsante,
                                               const QString& testo_pulsante,
                                               std::function<ElencoMovimentiVista()> elenco,
                                               std::function<void()> foglio)
    : FinestraBilancio(nome, titolo), elenco_(std::move(elenco))
{
    // larghezze must have at least one entry per heading, since the index is not checked. The flag
    // is set for the third column, where Carica_griglia puts the amount.
    std::vector<ColonnaVista> colonne;
    for (int c = 0; c < intestazioni.size(); ++c)
        colonne.push_back({intestazioni[c], larghezze[static_cast<size_t>(c)], c == 2});
    Grid1 = NuovaGrigliaVista("Grid1", colonne, this);
    QFont carattere(QStringLiteral("Courier New"));
    carattere.setStyleHint(QFont::Monospace);
    carattere.setPointSizeF(9.75);
    Grid1->setFont(carattere);
    Grid1->setMinimumSize(737, 300);
    Label1 = new QLabel(QStringLiteral("Totale:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(QFont(QStringLiteral("Courier New")));
    PulsanteFoglio = Pulsante(nome_pulsante, testo_pulsante);
    Command2 = PulsanteChiudi("Command2");
    auto* griglia = new QGridLayout(this);
    griglia->addWidget(Grid1, 0, 0, 1, 4);
    griglia->addWidget(Label1, 1, 0);
    griglia->addWidget(Label2, 1, 1);
    griglia->addWidget(PulsanteFoglio, 1, 2);
    griglia->addWidget(Command2, 1, 3);
    // The callback is moved into the lambda, so the connection owns it until the window or the
    // button is destroyed.
    connect(PulsanteFoglio, &QPushButton::clicked, this, [f = std::move(foglio)] { f(); });
}

void FinestraVistaMovimenti::Carica_griglia()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ElencoMovimentiVista elenco = elenco_();
    std::vector<QStringList> righe;
    righe.reserve(elenco.righe.size());
    // Date, description and amount come first and r.altre follows, so the headings given to the
    // constructor must keep that order.
    for (const RigaMovimentoVista& r : elenco.righe)
        righe.push_back(QStringList{r.data, r.descrizione, ImportoVista(r.importo)} + r.altre);
    RiempiGrigliaVista(Grid1, righe);
    Label2->setText(ImportoVista(elenco.totale.toDouble()));
    QApplication::restoreOverrideCursor();
    // Row -1 leaves an empty grid without a current cell.
    Grid1->setCurrentCell(Grid1->rowCount() > 0 ? 0 : -1, 0);
    Grid1->setFocus();
}

} // namespace zp
