/*
 * Fills a read-only grid with the allocation tables, once, while the window is being built. The
 * scan runs on the first table handle along index 1; for a mixed table the description of its base
 * table is looked up through a second handle and composed with the fixed share into the third
 * column.
 */
#include "condominium/VISTAB.h"

#include "condominium/Tabelle.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

namespace zp {

VISTAB::VISTAB(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VISTAB"));
    setWindowTitle(QStringLiteral("Tabelle"));

    grid1_ = new QTableWidget(0, 3, this);
    grid1_->setObjectName(QStringLiteral("Grid1"));
    grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid1_->verticalHeader()->hide();
    grid1_->setWordWrap(false);
    const char* intestazioni[] = {"Tabella", "Tipo", "Mista"};
    const int larghezze[] = {3700, 1900, 10000};
    for (int c = 0; c < 3; ++c) {
        auto* voce = new QTableWidgetItem(QString::fromUtf8(intestazioni[c]));
        voce->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid1_->setHorizontalHeaderItem(c, voce);
        grid1_->setColumnWidth(c, Pixel(this, larghezze[c]));
    }
    grid1_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid1_);

    // As wide as the three columns together, 15600 units converted to pixels, plus 24 pixels.
    resize(Pixel(this, 3700 + 1900 + 10000) + 24, Pixel(this, 5000));
    Prepara_finestra(this);
    Riempi_griglia();
}

void VISTAB::Riempi_griglia()
{
    Apri_tab();
    // When the archive does not open, the grid stays empty and the closing call at the end is
    // skipped.
    if (stato_archivi != 0)
        return;
    Inizio(arch_tab, 1);
    TabellaRegistrata t;
    // Any result other than 0 ends the scan, the end of the table included; the rows added so far
    // stay.
    while (LeggiSuccessivo(arch_tab, 1, t.dati, &t.chiave) == 0) {
        const int riga = grid1_->rowCount();
        grid1_->insertRow(riga);
        QString mista;
        if (t.dati.tipo == TipoTabella_Mista) {
            // The base is read on the second handle, which leaves the scan
            // of the first where it is.
            const QString chiave_base = QString::fromStdString(t.dati.tabella_base);
            // Stays without a value when the key is empty, the second handle does not open or the
            // base is not read. The key is passed on beside it, so the composition still has
            // something to name the base by.
            std::optional<QString> descrizione_base;
            Apri_tab2();
            if (stato_archivi == 0) {
                DatiTabella base;
                if (!chiave_base.isEmpty() && Leggi(arch_tab2, 0, 1, chiave_base, base) == 0)
                    descrizione_base = QString::fromStdString(base.descrizione);
                Chiudi_tab2();
            }
            mista = Composizione_mista(t.dati.quota_fissa, descrizione_base, chiave_base);
        }
        const QString testi[] = {QString::fromStdString(t.dati.descrizione), EtichettaTipoTabella(t.dati.tipo), mista};
        for (int c = 0; c < 3; ++c) {
            auto* voce = new QTableWidgetItem(testi[c]);
            voce->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grid1_->setItem(riga, c, voce);
        }
    }
    Chiudi_tab();
}

} // namespace zp
