/*
 * Lets the user tick which of nine supplier fields to list and sends the list either to the
 * printer or to the spreadsheet. The ticks travel as an array of nine flags from Scelte to the
 * functions that build headings and rows, so heading and data agree by position. Preview and
 * spreadsheet exclude each other, and the OK handler branches on the spreadsheet tick.
 */
#include "suppliers/STAFORN.h"

#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "treasury/StampaTesoreria.h"

#include <QApplication>
#include <QGridLayout>

namespace zp {

STAFORN::STAFORN() : FinestraTesoreria("STAFORN", QStringLiteral("Stampa fornitori"))
{
    const char* nomi[9] = {"Check1", "Check2", "Check3", "Check4", "Check5",
                           "Check6", "Check7", "Check8", "Check9"};
    const QString didascalie[9] = {QStringLiteral("Ragione sociale"), QStringLiteral("Indirizzo"),
                                   QStringLiteral("C.a.p."),          QStringLiteral("Città"),
                                   QStringLiteral("Provincia"),       QStringLiteral("P.Iva/c.f."),
                                   QStringLiteral("Telefono"),        QStringLiteral("Email"),
                                   QStringLiteral("Fax")};
    auto* g = new QGridLayout(this);
    // Fills three rows of three: index 5 lands in row 1, column 2. The index is also the field
    // number used by kColonneElenco and CampoElenco, so the captions must keep that same order.
    for (int i = 0; i < 9; ++i) {
        colonne[i] = new QCheckBox(didascalie[i], this);
        colonne[i]->setObjectName(QString::fromLatin1(nomi[i]));
        g->addWidget(colonne[i], i / 3, i % 3);
    }
    colonne[0]->setChecked(true);
    Check10 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check10->setObjectName(QStringLiteral("Check10"));
    check11 = new QCheckBox(QStringLiteral("Carica dati nel foglio elettronico"), this);
    check11->setObjectName(QStringLiteral("check11"));
    command1 = NuovoPulsante("command1", QStringLiteral("OK"), this);
    Command2 = PulsanteAnnulla();
    g->addWidget(Check10, 3, 0);
    g->addWidget(check11, 3, 1, 1, 2);
    g->addLayout(RigaPulsanti({command1, Command2}), 4, 0, 1, 3);
    // The clicked signal comes from the user and not from setChecked, so when one handler unticks
    // the other box it does not set off that box's handler.
    connect(Check10, &QCheckBox::clicked, this, &STAFORN::Check10_Click);
    connect(check11, &QCheckBox::clicked, this, &STAFORN::check11_Click);
    connect(command1, &QPushButton::clicked, this, &STAFORN::command1_Click);
}

ColonneElencoFornitori STAFORN::Scelte() const
{
    ColonneElencoFornitori c{};
    for (int i = 0; i < 9; ++i)
        c[i] = colonne[i]->isChecked();
    return c;
}

void STAFORN::Check10_Click()
{
    if (Check10->isChecked()) check11->setChecked(false);
    // A ticked preview locks the spreadsheet box; unticking it frees the box again.
    check11->setEnabled(!Check10->isChecked());
}

void STAFORN::check11_Click()
{
    if (check11->isChecked()) Check10->setChecked(false);
    Check10->setEnabled(!check11->isChecked());
}

void STAFORN::command1_Click()
{
    if (check11->isChecked()) {
        Elenco_fornitori_foglio();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Documento d = DocumentoElencoFornitori(FornitoriInOrdine(), Scelte());
    QApplication::restoreOverrideCursor();
    StampaDocumentoTesoreria(d, Check10->isChecked());
}

void STAFORN::Elenco_fornitori_foglio()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FoglioModello& f = Inizia_foglio();
    // Taken once, so headings and cells follow the same ticks.
    const ColonneElencoFornitori scelte = Scelte();
    f.ImpostaTesto(1, 1, QStringLiteral("Elenco fornitori"));
    const QStringList intestazioni = IntestazioniFoglioFornitori(scelte);
    for (int c = 0; c < intestazioni.size(); ++c)
        f.ImpostaTesto(3, c + 1, intestazioni[c]);
    // With no column ticked there are no headings; the minimum of 1 still gives a valid range over
    // the title in column 1.
    const int n = std::max<int>(1, static_cast<int>(intestazioni.size()));
    f.Seleziona(1, 1, 3, n);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    int riga = 4;
    for (const DatiFornitore& fornitore : FornitoriInOrdine()) {
        const QStringList celle = CelleFoglioFornitori(fornitore, scelte);
        for (int c = 0; c < celle.size(); ++c)
            f.ImpostaTesto(riga, c + 1, celle[c]);
        ++riga;
    }
    // After the loop riga is one past the last supplier, hence riga - 1. With no suppliers that is
    // 3, the heading row. Starting at row 2 leaves the title out of the range.
    f.LarghezzaAutomatica(2, 1, riga - 1, n, true);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
