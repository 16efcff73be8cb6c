/*
 * Lists the persons of the pp archive with the columns the user ticks, either as a printed report
 * or in a spreadsheet. The table in Colonne_staprop describes each column once, and the check
 * boxes, the array of choices and both outputs use the same position in it. The OK button turns
 * the ticks into that array and passes it to one of the two outputs, which read the persons
 * themselves through Persone_elenco_condomini. The preview and spreadsheet boxes exclude each
 * other.
 */
#include "units/STAPROP.h"

#include "output/ANTEP.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "platform/widgets/RegoleTastiera.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "units/Unita.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zp {

namespace {

// One column of the list: its check box, the printed heading and width (0:
// the last column, not padded), the spreadsheet heading and the field.
struct ColonnaStaprop {
    // Used as the object name of the check box and converted as Latin-1, so it has to stay plain
    // ASCII; the captions and headings go through fromUtf8 and may have accents.
    const char* controllo;
    const char* didascalia;
    const char* intestazione;
    // Counts the blank that separates the column from the next: a width of 31 leaves 30 characters
    // for a value that keeps the alignment.
    int larghezza;
    const char* intestazione_foglio;
    // A pointer to member, so that one loop can read a different field of the record for each
    // column.
    std::string DatiNominativo::*campo;
};

// The position in this table is the index used in ScelteElencoCondomini and in the window's check
// boxes, so moving an entry moves the column everywhere. The entry of width 0 has to stay last, as
// nothing would separate it from a column after it.
const std::array<ColonnaStaprop, kColonneElencoCondomini>& Colonne_staprop()
{
    static const std::array<ColonnaStaprop, kColonneElencoCondomini> colonne = {{
        {"Check1", "Cognome nome", "Cognome e nome", 31, "Cognome e nome", &DatiNominativo::nominativo},
        {"Check2", "Indirizzo", "Indirizzo", 31, "Indirizzo", &DatiNominativo::indirizzo},
        {"Check3", "C.a.p.", "C.a.p.", 7, "C.a.p. ", &DatiNominativo::cap},
        {"Check4", "Città", "Città", 26, "Città", &DatiNominativo::citta},
        {"Check5", "Provincia", "   ", 3, "Prov.", &DatiNominativo::provincia},
        {"Check6", "P.Iva/c.f.", "Codice fiscale", 17, "Codice fiscale", &DatiNominativo::codice_fiscale},
        {"Check7", "Telefono", "Telefono", 16, "Telefono", &DatiNominativo::telefono},
        {"Check8", "Fax", "Fax", 16, "Fax", &DatiNominativo::fax},
        {"Check9", "Email", "Email", 0, "Email", &DatiNominativo::email},
    }};
    return colonne;
}

// A value in its printed column: padded with blanks to the width; one that
// fills the column or is longer keeps every character and gets one blank,
// so that it never runs into the next column.
QString Colonna_staprop(const QString& valore, int larghezza)
{
    if (larghezza <= 0)
        return valore;
    // The comparison is strict. In a width of 7, a value of 5 characters gets 2 blanks, while one
    // of exactly 7 goes on to the last line and takes 8 places, which moves the rest of that row
    // by one.
    if (valore.size() < larghezza)
        return valore.leftJustified(larghezza, u' ');
    return valore + QLatin1Char(' ');
}

QString Titolo_staprop()
{
    return QString(40, u' ') + QStringLiteral("ELENCO CONDOMINI");
}

} // namespace

QString Intestazione_elenco_condomini(const ScelteElencoCondomini& scelte)
{
    QString riga;
    for (int c = 0; c < kColonneElencoCondomini; ++c)
        if (scelte[static_cast<std::size_t>(c)]) {
            // Uses the same widths as the rows, so each heading stands above its values. With
            // every column ticked the widths before the e-mail add up to 147, and its heading
            // starts at character 148; a width of 0 leaves that heading as it is.
            const ColonnaStaprop& colonna = Colonne_staprop()[static_cast<std::size_t>(c)];
            // The headings fit their columns: the province's is its three
            // blanks.
            riga += QString::fromUtf8(colonna.intestazione).leftJustified(colonna.larghezza, u' ');
        }
    return riga;
}

QString Riga_elenco_condomini(const DatiNominativo& persona, const ScelteElencoCondomini& scelte)
{
    // Stays empty when no column is ticked; the printing still sends one such line for each
    // person.
    QString riga;
    for (int c = 0; c < kColonneElencoCondomini; ++c)
        if (scelte[static_cast<std::size_t>(c)]) {
            const ColonnaStaprop& colonna = Colonne_staprop()[static_cast<std::size_t>(c)];
            riga += Colonna_staprop(QString::fromStdString(persona.*colonna.campo), colonna.larghezza);
        }
    return riga;
}

// Unticked columns leave no gap: with only the name and the town ticked, the town is the second
// text and goes to sheet column 2. Valori_elenco_condomini skips in the same way, which keeps
// headings and values together.
QStringList Intestazioni_foglio_elenco_condomini(const ScelteElencoCondomini& scelte)
{
    QStringList intestazioni;
    for (int c = 0; c < kColonneElencoCondomini; ++c)
        if (scelte[static_cast<std::size_t>(c)])
            intestazioni << QString::fromUtf8(Colonne_staprop()[static_cast<std::size_t>(c)].intestazione_foglio);
    return intestazioni;
}

// The values are passed on as stored, without the padding of the printed line, since the sheet has
// real columns.
QStringList Valori_elenco_condomini(const DatiNominativo& persona, const ScelteElencoCondomini& scelte)
{
    QStringList valori;
    for (int c = 0; c < kColonneElencoCondomini; ++c)
        if (scelte[static_cast<std::size_t>(c)])
            valori << QString::fromStdString(persona.*Colonne_staprop()[static_cast<std::size_t>(c)].campo);
    return valori;
}

std::vector<DatiNominativo> Persone_elenco_condomini()
{
    std::vector<DatiNominativo> persone;
    Apri_pp();
    // A failed opening returns an empty list without the closing call. The callers cannot tell it
    // from an archive without persons and go on to finish their report or sheet.
    if (stato_archivi != 0)
        return persone;
    Inizio(arch_pp, 1);
    DatiNominativo letto;
    // The same record is filled again at each reading; push_back stores a copy of it, so earlier
    // persons are not overwritten.
    while (LeggiSuccessivo(arch_pp, 1, letto) == 0)
        persone.push_back(letto);
    Chiudi_pp();
    return persone;
}

void Stampa_elenco_condomini(const ScelteElencoCondomini& scelte, bool anteprima)
{
    StampaReport stampa(anteprima, Titolo_staprop(), Intestazione_elenco_condomini(scelte));
    // The whole list is in memory, and the archive closed again, before the first line is printed.
    const std::vector<DatiNominativo> persone = Persone_elenco_condomini();
    // Each line is counted and the page tested after it, the last one too.
    for (const DatiNominativo& persona : persone)
        stampa.Riga(Riga_elenco_condomini(persona, scelte));
    stampa.Fine();
}

// Sheet layout: the title in row 1, row 2 empty, the headings in row 3 and the persons from row 4
// on.
void Carica_foglio_elenco(const ScelteElencoCondomini& scelte)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FoglioModello& foglio = Inizia_foglio();
    foglio.ImpostaTesto(1, 1, QStringLiteral("Elenco condomini"));
    const QStringList intestazioni = Intestazioni_foglio_elenco_condomini(scelte);
    const int colonne = static_cast<int>(intestazioni.size());
    for (int c = 0; c < colonne; ++c)
        foglio.ImpostaTesto(3, c + 1, intestazioni[c]);
    // With no column chosen there is no range of columns to format or fit.
    if (colonne > 0) {
        // The font call that follows names no cells: it depends on this selection, which takes in
        // the title and the headings.
        foglio.Seleziona(1, 1, 3, colonne);
        foglio.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    }
    // Holds the last row written. It is raised before each person, so the first goes to row 4;
    // with nobody it stays 3 and the fitting of the widths below still has a valid range, rows 2
    // to 3.
    int riga = 3;
    for (const DatiNominativo& persona : Persone_elenco_condomini()) {
        ++riga;
        const QStringList valori = Valori_elenco_condomini(persona, scelte);
        for (int c = 0; c < valori.size(); ++c)
            foglio.ImpostaTesto(riga, c + 1, valori[c]);
    }
    // The title in row 1 does not widen the first column.
    if (colonne > 0)
        foglio.LarghezzaAutomatica(2, 1, riga, colonne, true);
    Concludi_foglio();
    // Matches the override cursor set at the start; without it the wait cursor would stay on the
    // whole application.
    QApplication::restoreOverrideCursor();
}

STAPROP::STAPROP(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("STAPROP"));
    setWindowTitle(QStringLiteral("Stampa elenco condòmini"));

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    auto* griglia = new QGridLayout(Picture1);
    for (int c = 0; c < kColonneElencoCondomini; ++c) {
        const ColonnaStaprop& colonna = Colonne_staprop()[static_cast<std::size_t>(c)];
        auto* casella = new QCheckBox(QString::fromUtf8(colonna.didascalia), Picture1);
        casella->setObjectName(QLatin1String(colonna.controllo));
        colonne_[static_cast<std::size_t>(c)] = casella;
        // Fills the grid downwards, three boxes to a column: the fifth entry, c = 4, goes to row 1
        // and column 1, counted from 0.
        griglia->addWidget(casella, c % 3, c / 3);
    }
    // The name is ticked from the start, so pressing OK at once gives a list with one column.
    colonne_[0]->setChecked(true);

    Check10 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check10->setObjectName(QStringLiteral("Check10"));
    check11 = new QCheckBox(QStringLiteral("Carica dati nel foglio elettronico"), this);
    check11->setObjectName(QStringLiteral("check11"));

    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* pulsante : {command1, Command2}) {
        pulsante->setMinimumWidth(Pixel_unita(1335));
        // A button with the focus takes Enter itself.
        pulsante->setAutoDefault(true);
    }
    command1->setDefault(true);
    // "OK" is the default button (Enter), "&Annulla" the cancel one (Esc).
    SegnaPredefinito(command1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(Picture1);
    disposizione->addSpacing(4);
    disposizione->addWidget(Check10);
    disposizione->addWidget(check11);
    disposizione->addSpacing(8);
    disposizione->addLayout(pulsanti);

    connect(Check10, &QCheckBox::toggled, this, &STAPROP::Check10_Click);
    connect(check11, &QCheckBox::toggled, this, &STAPROP::check11_Click);
    connect(command1, &QPushButton::clicked, this, &STAPROP::command1_Click);
    connect(Command2, &QPushButton::clicked, this, &STAPROP::Command2_Click);
    Prepara_finestra_unita(this);
    // The picture box shows the window's background picture too.
    if (autoFillBackground()) {
        // Only the Window brush is replaced and the frame keeps its other colours. The brush is
        // copied once, after the window has been prepared; a later change to the window's own
        // brush would not reach the frame.
        QPalette colori = Picture1->palette();
        colori.setBrush(QPalette::Window, palette().brush(QPalette::Window));
        Picture1->setPalette(colori);
        Picture1->setAutoFillBackground(true);
    }
}

// Follows the order of colonne_, which the constructor filled from the table, so position c means
// the same column in the choices and in the table.
ScelteElencoCondomini STAPROP::Scelte() const
{
    ScelteElencoCondomini scelte{};
    for (std::size_t c = 0; c < scelte.size(); ++c)
        scelte[c] = colonne_[c]->isChecked();
    return scelte;
}

void STAPROP::Check10_Click()
{
    if (Check10->isChecked()) {
        // The other box is cleared before it is disabled, and the order matters when code ticks
        // this one while the other is on. Clearing runs check11_Click, which enables Check10
        // again; then check11 is disabled, and the box ticked last wins.
        check11->setChecked(false);
        check11->setEnabled(false);
    } else {
        check11->setEnabled(true);
    }
}

// The mirror of Check10_Click: while one box is on the other is off and disabled, and taking the
// tick away only enables the other again, without ticking it.
void STAPROP::check11_Click()
{
    if (check11->isChecked()) {
        Check10->setChecked(false);
        Check10->setEnabled(false);
    } else {
        Check10->setEnabled(true);
    }
}

void STAPROP::command1_Click()
{
    // The spreadsheet box is tested first; when it is off, the preview box only decides how the
    // report is printed. With neither ticked the report goes out without preview.
    if (check11->isChecked())
        Carica_foglio_elenco(Scelte());
    else
        Stampa_elenco_condomini(Scelte(), Check10->isChecked());
}

void STAPROP::Command2_Click()
{
    close();
}

} // namespace zp
