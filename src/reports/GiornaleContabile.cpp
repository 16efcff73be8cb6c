/*
 * Lists the registrations dated between two days, either as text lines of 80 columns or as rows of
 * a sheet. Scorri_giornale does the reading for both: the print formats each record as it arrives,
 * while the sheet takes the vector gathered by Movimenti_giornale. The window STAGIORN checks the
 * two dates, converts them to "yyyymmdd" and starts one of the two outputs. The scan compares
 * dates as text, so it needs them in that form.
 */
#include "reports/GiornaleContabile.h"

#include "output/ANTEP.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "platform/widgets/CampoData.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/QRB1.h"
#include "storage/Sfondo.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zp {

namespace giornale_contabile {

// The line adds up to 80: 10 for the date, 1 blank, 41 for the description and twice 14 for the
// amounts. Intestazione_giornale spells out its own widths, so a change here must be carried over
// there.
constexpr int kLarghezzaDescrizione = 41;
constexpr int kLarghezzaImporto = 14;

QString Formato_giornale()
{
    return gestione_euro == 1 ? QStringLiteral("#,###,##0.00") : QStringLiteral("#,###,###,###");
}

} // namespace giornale_contabile

QString Titolo_giornale()
{
    return QString(30, u' ') + QStringLiteral("GIORNALE DI CONTABILITA'");
}

QString Intestazione_giornale()
{
    // "Dare" ends at 11 + 51 + 4 = 66, the same column where the first amount ends (11 + 41 + 14),
    // and "Avere" ends at 80.
    return QStringLiteral("Data").leftJustified(11, u' ') + QStringLiteral("Descrizione").leftJustified(51, u' ')
           + QStringLiteral("Dare") + QStringLiteral("Avere").rightJustified(14, u' ');
}

namespace giornale_contabile {

// Appends `testo` (UTF-8) as QString::fromStdString would read it; a plain
// ASCII text, the common case, is copied without decoding.
void Aggiungi_testo(QString& riga, const std::string& testo)
{
    // Nothing is appended until the whole text has been examined or a byte outside ASCII is found,
    // so the text never goes in twice. The cast matters where char is signed: such a byte would be
    // negative there and the test would miss it.
    for (const char c : testo)
        if (static_cast<unsigned char>(c) >= 0x80) {
            riga += QString::fromStdString(testo);
            return;
        }
    riga += QLatin1StringView(testo.data(), static_cast<qsizetype>(testo.size()));
}

// Appends the amount column: the figure right-aligned in its 14 characters
// (whole when longer), 14 blanks for zero.
void Aggiungi_importo(QString& riga, double importo)
{
    if (importo == 0.0) {
        riga.resize(riga.size() + kLarghezzaImporto, u' ');
        return;
    }
    const QString cifra = Format(importo, Formato_giornale());
    // A figure of 8 characters gets 6 blanks before it; one of 14 or more gets none and is
    // appended whole.
    if (cifra.size() < kLarghezzaImporto)
        riga.resize(riga.size() + kLarghezzaImporto - cifra.size(), u' ');
    riga += cifra;
}

} // namespace giornale_contabile

// Goes through the same helper as Riga_giornale, so a column built alone matches the one in the
// line.
QString Importo_giornale(double importo)
{
    QString colonna;
    giornale_contabile::Aggiungi_importo(colonna, importo);
    return colonna;
}

QString Riga_giornale(const DatiMovimento& movimento)
{
    using namespace giornale_contabile;
    QString riga;
    // Room for the 80 columns and 8 more, so an ordinary line is built without reallocating; a
    // longer one still grows.
    riga.reserve(11 + kLarghezzaDescrizione + 2 * kLarghezzaImporto + 8);
    // "yyyymmdd" becomes "dd/mm/yyyy"; a date of any other shape goes the
    // general way, which gives the same text on a well-formed one.
    const std::string& data = movimento.data;
    // The quick way picks bytes by position, so it needs exactly eight, each of them a whole
    // character. It does not check that they are digits.
    bool ascii = data.size() == 8;
    for (std::size_t i = 0; ascii && i < data.size(); ++i)
        ascii = static_cast<unsigned char>(data[i]) < 0x80;
    if (ascii) {
        const char barre[10] = {data[6], data[7], '/', data[4], data[5], '/', data[0], data[1], data[2], data[3]};
        riga += QLatin1StringView(barre, 10);
    } else {
        riga += Data_con_barre(Data_ggmmaaaa(QString::fromStdString(data)));
    }
    riga += u' ';
    // The description fills its 41 characters, cut there when longer, so
    // that the amounts stay in their columns.
    const qsizetype inizio = riga.size();
    Aggiungi_testo(riga, movimento.descrizione);
    // Must be taken before resize, which brings short and long descriptions to the same length and
    // so hides whether a cut took place.
    const bool tagliata = riga.size() > inizio + kLarghezzaDescrizione;
    riga.resize(inizio + kLarghezzaDescrizione, u' ');
    // (Never half of a character written in two units.)
    if (tagliata && riga.back().isHighSurrogate())
        riga.back() = u' ';
    Aggiungi_importo(riga, movimento.dare);
    Aggiungi_importo(riga, movimento.avere);
    return riga;
}

void Scorri_giornale(const QString& dal, const QString& al, const std::function<void(DatiMovimento&)>& fai)
{
    // Dates of eight digits with the year first sort as text just as they do in time, so plain
    // string comparison is enough. When dal is later than al no record can pass both tests, and
    // fai is not called.
    const std::string inizio = dal.toStdString();
    const std::string fine = al.toStdString();
    Apri_mc();
    // When the archive does not open, the function returns without calling fai or Chiudi_mc, and
    // the print comes out with no lines.
    if (stato_archivi != 0)
        return;
    Inizio(arch_mc, 1);
    DatiMovimento letto;
    while (LeggiSuccessivo(arch_mc, 1, letto) == 0) {
        // Stopping at the first later date is right only because index 1 runs in date order; with
        // another index this would have to skip the record instead. Records before the start are
        // read and passed over.
        if (letto.data > fine)
            break;
        if (letto.data >= inizio)
            fai(letto);
    }
    Chiudi_mc();
}

std::vector<DatiMovimento> Movimenti_giornale(const QString& dal, const QString& al)
{
    std::vector<DatiMovimento> movimenti;
    // Each read replaces the whole buffer, so the registration is moved out.
    Scorri_giornale(dal, al, [&movimenti](DatiMovimento& m) { movimenti.push_back(std::move(m)); });
    return movimenti;
}

void Stampa_giornale(const QString& dal, const QString& al, bool anteprima)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        StampaReport stampa(anteprima, Titolo_giornale(), Intestazione_giornale());
        // Each line as it is read; the one that fills the last page is
        // followed by a page with the heading alone, as in every list.
        Scorri_giornale(dal, al, [&stampa](DatiMovimento& m) { stampa.Riga(Riga_giornale(m)); });
        // The cursor is restored before Fine, so whatever Fine does runs under the normal cursor.
        // The inner block then destroys stampa before the function returns.
        QApplication::restoreOverrideCursor();
        stampa.Fine();
    }
}

void Carica_foglio_giornale(const QString& dal, const QString& al)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FoglioModello& foglio = Inizia_foglio();
    foglio.ImpostaTesto(1, 1, QStringLiteral("GIORNALE DI CONTABILITA'"));
    const char* intestazioni[] = {"Data", "Descrizione", "Dare", "Avere"};
    // Rows and columns of the sheet count from 1, hence c + 1.
    for (int c = 0; c < 4; ++c)
        foglio.ImpostaTesto(3, c + 1, QLatin1String(intestazioni[c]));
    foglio.Seleziona(1, 1, 3, 6);
    foglio.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    foglio.Seleziona(3, 3, 3, 5);
    foglio.ImpostaAllineamento(4, false, 2, 0); // right, centred vertically
    // The last row written, at first the row of headings. Without registrations it stays 3, and
    // the formatting below still has a valid range.
    int riga = 3;
    for (const DatiMovimento& m : Movimenti_giornale(dal, al)) {
        ++riga;
        foglio.ImpostaTesto(riga, 1, Data_con_barre(Data_ggmmaaaa(QString::fromStdString(m.data))));
        foglio.ImpostaTesto(riga, 2, QString::fromStdString(m.descrizione));
        const double importi[] = {m.dare, m.avere};
        // k = 0 is "Dare" in column 3 and k = 1 is "Avere" in column 4. A zero amount becomes an
        // empty text, so the cell shows nothing, as in the printed line.
        for (int k = 0; k < 2; ++k) {
            if (importi[k] == 0.0)
                foglio.ImpostaTesto(riga, 3 + k, QString());
            else
                foglio.ImpostaNumero(riga, 3 + k, importi[k]);
        }
    }
    foglio.Seleziona(1, 1, riga + 1, 6);
    foglio.ImpostaFormatoNumero(Formato_importi_foglio());
    // The title in row 1 does not widen the first column.
    foglio.LarghezzaAutomatica(2, 1, riga, 6, true);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

STAGIORN::STAGIORN(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("STAGIORN"));
    setWindowTitle(QStringLiteral("Stampa giornale di contabilità"));

    Text1 = new CampoData(QStringLiteral("Text1"), this);
    Text2 = new CampoData(QStringLiteral("Text2"), this);
    for (CampoData* campo : {Text1, Text2}) {
        campo->MascheraEntrando(true);
        campo->OggiUscendo(true);
    }
    Check1 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check3 = new QCheckBox(QStringLiteral("Carica dati nel foglio elettronico"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1->setDefault(true);

    auto* date = new QGridLayout;
    date->addWidget(new QLabel(QStringLiteral("Dalla data:"), this), 0, 0);
    date->addWidget(Text1, 0, 1);
    date->addWidget(new QLabel(QStringLiteral("Alla data:"), this), 1, 0);
    date->addWidget(Text2, 1, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(date);
    disposizione->addWidget(Check1);
    disposizione->addWidget(Check3);
    disposizione->addLayout(pulsanti);
    setTabOrder(Text1, Text2);

    // clicked answers the user and not setChecked, so when one handler clears the other box it
    // does not set off the other handler.
    connect(Check1, &QCheckBox::clicked, this, &STAGIORN::Check1_Click);
    connect(Check3, &QCheckBox::clicked, this, &STAGIORN::Check3_Click);
    connect(Command1, &QPushButton::clicked, this, &STAGIORN::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &STAGIORN::Command2_Click);
    ApplicaSfondo(this);
    AbilitaMenuTestoCampi(this, {"Text1", "Text2"});
}

// Ticking one box clears and disables the other, and unticking it enables the other again. Both
// can therefore never be ticked together, and Command1_Click may test Check3 first without losing
// a preview request.
void STAGIORN::Check1_Click()
{
    if (Check1->isChecked()) {
        Check3->setChecked(false);
        Check3->setEnabled(false);
    } else {
        Check3->setEnabled(true);
    }
}

void STAGIORN::Check3_Click()
{
    if (Check3->isChecked()) {
        Check1->setChecked(false);
        Check1->setEnabled(false);
    } else {
        Check1->setEnabled(true);
    }
}

// The second date is checked only after the first has passed. The field that fails gets the focus,
// and nothing is printed or loaded.
void STAGIORN::Command1_Click()
{
    QString dal = Text1->Testo();
    if (!Controllo_data(dal)) {
        Text1->setFocus();
        return;
    }
    QString al = Text2->Testo();
    if (!Controllo_data(al)) {
        Text2->setFocus();
        return;
    }
    // With neither box ticked, Stampa_giornale receives false and prints without a preview.
    if (Check3->isChecked())
        Carica_foglio_giornale(Data_aaaammgg(dal), Data_aaaammgg(al));
    else
        Stampa_giornale(Data_aaaammgg(dal), Data_aaaammgg(al), Check1->isChecked());
}

void STAGIORN::Command2_Click()
{
    close();
}

} // namespace zp
