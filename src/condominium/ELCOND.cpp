/*
 * Builds the spreadsheet list of condominiums in two passes over the registry: the constructor
 * stores the codes in a hidden combo box, and the OK button reads each code's record again to make
 * the rows. The rows are complete before the sheet is started. The registry handle is shared with
 * other windows, so the click ends by reading the current condominium back into rec_condo.
 */
#include "condominium/ELCOND.h"

#include "condominium/Tabelle.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/ErroreArchivi.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zp {

QStringList Codici_condomini_per_descrizione()
{
    QStringList codici;
    Inizio(arch_condo, 1);
    DatiCondominio letto;
    QString codice;
    while (LeggiSuccessivo(arch_condo, 1, letto, &codice) == 0) {
        // A description made only of blanks counts as none, hence the trim before the test.
        if (!QString::fromStdString(letto.descrizione).trimmed().isEmpty())
            codici << codice;
    }
    return codici;
}

std::vector<QStringList> Righe_elenco_condomini(const QStringList& codici)
{
    std::vector<QStringList> righe;
    righe.push_back({QStringLiteral("Descrizione"), QStringLiteral("Indirizzo"), QStringLiteral("Città"),
                     QStringLiteral("Prov."), QStringLiteral("Cap"), QStringLiteral("C.F.")});
    // Keeps the index in step with the sheet: righe[r] goes to row r + 1, so the first
    // condominium, at index 2, lands on row 3.
    righe.push_back({});
    for (const QString& codice : codici) {
        DatiCondominio letto;
        // A code that cannot be read is dropped without leaving a gap, so there may be fewer rows
        // than codes.
        if (Leggi(arch_condo, 0, 1, codice, letto) != 0)
            continue;
        righe.push_back({QString::fromStdString(letto.descrizione), QString::fromStdString(letto.indirizzo),
                         QString::fromStdString(letto.citta), QString::fromStdString(letto.provincia),
                         QString::fromStdString(letto.cap), QString::fromStdString(letto.codice_fiscale)});
    }
    return righe;
}

ELCOND::ELCOND(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Elenco condomìni"));

    label1_ = new QLabel(QStringLiteral("I dati vengono caricati nel foglio elettronico"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->hide();
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = new QPushButton(QStringLiteral("&Annulla"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    connect(command1_, &QPushButton::clicked, this, &ELCOND::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1_);
    pulsanti->addWidget(command2_);
    pulsanti->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(label1_);
    layout->addSpacing(12);
    layout->addLayout(pulsanti);
    layout->addStretch();
    resize(std::max(Pixel(this, 5200), label1_->sizeHint().width() + 60), Pixel(this, 1800));

    Prepara_finestra(this);
    // The codes are fixed here, when the window is built, while their data is read only at OK.
    combo1_->addItems(Codici_condomini_per_descrizione());
}

void ELCOND::Command1_Click()
{
    QStringList codici;
    for (int i = 0; i < combo1_->count(); ++i)
        codici << combo1_->itemText(i);

    // Qt stacks override cursors, so this call needs its matching restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<QStringList> righe = Righe_elenco_condomini(codici);
    FoglioModello& foglio = Inizia_foglio();
    // front() is valid even with no codes, since the headings are added unconditionally.
    const QStringList& intestazioni = righe.front();
    for (int c = 0; c < intestazioni.size(); ++c)
        foglio.ImpostaTesto(1, c + 1, intestazioni[c]);
    foglio.Seleziona(1, 1, 1, 13);
    foglio.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    // Starts at 2 to pass over the headings, already written, and the empty row.
    for (std::size_t r = 2; r < righe.size(); ++r)
        for (int c = 0; c < righe[r].size(); ++c)
            foglio.ImpostaTesto(static_cast<int>(r) + 1, c + 1, righe[r][c]);
    // The row count is also the last row used: three condominiums give 5 entries and end on row 5.
    foglio.LarghezzaAutomatica(1, 1, static_cast<int>(righe.size()), 13, true);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();

    // The registry's read buffer holds the current condominium again for
    // the windows that read it.
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    // No status is passed in, so this must directly follow the read it reports on.
    Errore_archivi(5, kArchivioCondominio, 1309);
    close();
}

} // namespace zp
