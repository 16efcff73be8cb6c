/*
 * Shows, for every condominium at once, what each supplier is owed, has been paid and has left
 * over, and copies that grid to the spreadsheet. The constructor does the whole job of loading: it
 * takes the sorted rows from SituazioneGeneralePagamenti, hands them to ordinades and then reports
 * the condominiums left out. The button works from the grid as filled and does not read the
 * archives again.
 */
#include "suppliers/SITSCAFF3.h"

#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/CondominiNonLetti.h"
#include "units/EstrattoConto.h"

#include <QApplication>
#include <QVBoxLayout>

namespace zp {

namespace fornitori_sitscaff3 {
const std::vector<ColonnaGriglia>& ColonneSit3()
{
    static const std::vector<ColonnaGriglia> c = {{QStringLiteral("Fornitore"), 4500, false},
                                                  {QStringLiteral("Da pagare"), 1400, true},
                                                  {QStringLiteral("Pagato"), 1400, true},
                                                  {QStringLiteral("Saldo"), 1400, true},
                                                  {QStringLiteral("Condominio"), 5100, false}};
    return c;
}
} // namespace fornitori_sitscaff3

using fornitori_sitscaff3::ColonneSit3;

SITSCAFF3::SITSCAFF3()
    : FinestraTesoreria("SITSCAFF3", QStringLiteral("Situazione generale pagamenti fornitori"))
{
    Grid1 = GrigliaFornitori("Grid1", ColonneSit3(), this);
    Command1 = NuovoPulsante("Command1", QStringLiteral("Carica nel foglio"), this);
    Command3 = PulsanteAnnulla("Command3");
    auto* v = new QVBoxLayout(this);
    v->addWidget(Grid1, 1);
    v->addLayout(RigaPulsanti({Command1, Command3}));
    connect(Command1, &QPushButton::clicked, this, &SITSCAFF3::Command1_Click);
    std::vector<RigaSituazioneGenerale> righe;
    CondominiNonLetti non_letti;
    {
        // The inner block ends the life of clessidra before the grid is filled and before Avvisa
        // can show its message.
        ClessidraEstratto clessidra;
        righe = SituazioneGeneralePagamenti(&non_letti);
    }
    ordinades(righe);
    // Every condominium left out, in one message once the situation stands.
    non_letti.Avvisa();
}

void SITSCAFF3::ordinades(const std::vector<RigaSituazioneGenerale>& righe)
{
    Grid1->clearSpans();
    Grid1->setRowCount(0);
    for (const RigaSituazioneGenerale& r : righe) {
        AggiungiRigaGriglia(Grid1, ColonneSit3(), {r.nominativo, r.dovuto, r.pagato, r.saldo, r.condominio});
        // Column 3 is the balance; rosso is set for a balance above zero.
        if (r.rosso) Grid1->item(Grid1->rowCount() - 1, 3)->setForeground(Qt::red);
    }
    // Neighbouring equal names in the first column are shown as one cell.
    int inizio = 0;
    // The loop goes one step past the last row so that the last group is closed too, and the first
    // test keeps item() from being asked for that row. With names A, A, B the change at r=2 merges
    // rows 0 and 1, and r=3 closes B, which needs no span. This relies on equal names being
    // adjacent.
    for (int r = 1; r <= Grid1->rowCount(); ++r) {
        if (r < Grid1->rowCount() && Grid1->item(r, 0)->text() == Grid1->item(inizio, 0)->text()) continue;
        if (r - inizio > 1) Grid1->setSpan(inizio, 0, r - inizio, 1);
        inizio = r;
    }
}

void SITSCAFF3::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int ultima = GrigliaNelFoglio(Grid1);
    FoglioModello& f = F1Book1();
    f.Seleziona(1, 2, ultima + 2, 4);
    f.ImpostaAllineamento(4, false, 2, 0);
    f.LarghezzaAutomatica(1, 1, ultima, 13, true);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
