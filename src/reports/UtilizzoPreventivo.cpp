/*
 * Compares the budget of each expense item with what was spent, as a spreadsheet or as a printed
 * document. STAT2 fills one table in steps: day counts, item rows, budget lines added to the rows,
 * then registrations added to the same rows. The finished table goes to one of two outputs, which
 * share the test of which items to list and the category order. Absolute use divides the spent
 * amount by the whole budget; relative use divides the amount spent to date by the budget's share
 * for the days elapsed. Ratios travel as optionals, so a missing divisor ends as an empty cell
 * instead of a division by zero.
 */
#include "reports/UtilizzoPreventivo.h"

#include "output/ANTEP.h"
#include "output/FoglioServizio.h"
#include "output/PagineReport.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Oggi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/Sfondo.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiRigaPreventivo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zp {

namespace utilizzo_preventivo {

constexpr int kLarghezzaVoce = 32;
constexpr int kLarghezzaImporto = 12;

// Padding only adds spaces: a figure of 8 characters gets 4 in front, while one longer than 12 is
// kept whole and pushes the rest of the line to the right.
QString Importo(Currency importo)
{
    return Format(importo.toDouble(), QStringLiteral("###,##0.00")).rightJustified(kLarghezzaImporto, u' ');
}

// The figures of one sheet row: budget, spent, difference, absolute use and
// (when given) relative use; a percentage without a divisor stays empty.
void Figure_foglio(FoglioModello& foglio, int riga, Currency preventivo, Currency speso,
                   std::optional<double> relativa)
{
    foglio.ImpostaNumero(riga, 2, preventivo.toDouble());
    foglio.ImpostaNumero(riga, 3, speso.toDouble());
    foglio.ImpostaNumero(riga, 4, (preventivo - speso).toDouble());
    // The ratio is stored as a fraction: 750 spent on a budget of 1000 gives 0.75, which the
    // column's percentage format shows as 75%.
    if (const auto assoluta = Rapporto_utilizzo(speso.toDouble(), preventivo.toDouble()))
        foglio.ImpostaNumero(riga, 5, *assoluta);
    if (relativa)
        foglio.ImpostaNumero(riga, 6, *relativa);
}

void Bordo_totale(FoglioModello& foglio, int riga)
{
    // The border applies to the current selection, so the cells are selected first; column 1, with
    // the description, stays without it.
    foglio.Seleziona(riga, 2, riga, 6);
    foglio.ImpostaBordi(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
}

// With a budget of 1200, a period of 360 days and 90 elapsed, the budget to date is 300; 450 spent
// by then gives 1.5. A period of zero days yields no budget to date, and the empty value passes
// through to the result.
std::optional<double> Relativa(Currency preventivo, double speso_ad_oggi, const GiorniUtilizzo& giorni)
{
    return Rapporto_utilizzo(speso_ad_oggi, Preventivo_ad_oggi(preventivo.toDouble(), giorni));
}

// The printed document with its own line count: the first page's heading
// counts 10 lines, the heading after a page break 8.
class DocumentoUtilizzo {
public:
    // The document belongs to the preview window and is held by reference, also when printing
    // without preview. It is set up and started before the line counter is built from its lines
    // per sheet, and the heading is written here, so the caller can add body lines at once.
    explicit DocumentoUtilizzo(bool anteprima) : documento_(ANTEP::Finestra().Documento()), anteprima_(anteprima)
    {
        ImpostaDocumentoReport(documento_);
        documento_.impostaAnteprima(anteprima_);
        documento_.iniziaDocumento();
        conta_ = ContaRighePagina(documento_.righeFoglio());
        // The administrator's lines are not counted, but take their room.
        int amministratore = 0;
        auto scrivi = [&](const QString& testo) {
            amministratore += documento_.righeParagrafo(testo);
            documento_.paragrafo(testo);
        };
        // An empty administrator line is skipped, but the closing blank line is written whenever
        // this setting is on, even if both are empty.
        if (rec_param.intestazione_stampe == 1) {
            if (!rec_param.intestazione1.empty())
                scrivi(QString::fromStdString(rec_param.intestazione1));
            if (!rec_param.intestazione2.empty())
                scrivi(QString::fromStdString(rec_param.intestazione2));
            scrivi(QString());
        }
        const int testata = Testata();
        // Two tallies restart here: the nominal count and the lines really printed. The nominal 10
        // assumes a heading of 8 lines; if the address wraps onto a second one, Testata returns 9
        // and the count starts from 11.
        conta_.Riparti(10 + testata - kRigheTestata, amministratore + testata);
    }

    // A line counted as `conta`, and the lines it takes beyond one when it
    // wraps; a wrapped line that would not end on its page begins the next.
    void Riga(const QString& testo, int conta)
    {
        // The wrapped height is measured first, because the decision to change page must come
        // before the paragraph is written. The line is counted last, so after a page change it
        // falls on the new page's tally.
        const int occupate = documento_.righeParagrafo(testo);
        if (conta_.Seguente(1, conta, occupate))
            NuovaPagina();
        documento_.paragrafo(testo);
        conta_.Conta(1, conta, occupate);
    }
    void Salto()
    {
        // Called after an item, so a full page is changed before whatever follows it, be it
        // another item or the totals.
        if (conta_.Piena())
            NuovaPagina();
    }
    void Fine()
    {
        // The document is closed before the window shows it; without preview nothing is displayed.
        documento_.fineDocumento();
        if (anteprima_)
            ANTEP::Finestra().Mostra();
    }

private:
    void NuovaPagina()
    {
        documento_.nuovaPagina();
        const int testata = Testata();
        // The administrator's lines are written only on the first page, so here the printed lines
        // are those of the heading alone.
        conta_.Riparti(8 + testata - kRigheTestata, testata);
    }
    // Must equal the number of entries in Testata's list: the difference from it is what measures
    // the wrapped lines, so a heading line added there has to be counted here.
    static constexpr int kRigheTestata = 8;
    // Writes the page heading; returns the printed lines it takes.
    int Testata()
    {
        const QStringList righe{QString::fromStdString(rec_condo.descrizione),
                                QString::fromStdString(rec_condo.indirizzo),
                                QString::fromStdString(rec_condo.citta),
                                QString(),
                                Titolo_utilizzo(),
                                QString(),
                                Intestazione_utilizzo(),
                                QString()};
        int occupate = 0;
        for (const QString& riga : righe) {
            // Each entry is measured for wrapping, so a long name or address is counted with the
            // lines it really takes.
            occupate += documento_.righeParagrafo(riga);
            documento_.paragrafo(riga);
        }
        return occupate;
    }

    DocumentoStampa& documento_;
    bool anteprima_;
    ContaRighePagina conta_;
};

} // namespace utilizzo_preventivo

// Counts are differences between dates, so the starting day is not included: 1 January to 31
// December of a common year gives 364. An invalid date leaves the count that depends on it at its
// initial value. The elapsed days are not limited: they are negative before the period starts and
// exceed its length after it ends.
GiorniUtilizzo Giorni_utilizzo(const QString& inizio, const QString& fine, const QString& oggi)
{
    GiorniUtilizzo giorni;
    const QDate da = DataDaChiave(inizio);
    const QDate a = DataDaChiave(fine);
    const QDate adesso = DataDaTesto(oggi);
    if (da.isValid() && a.isValid())
        giorni.giorni_gestione = static_cast<int>(da.daysTo(a));
    if (da.isValid() && adesso.isValid())
        giorni.giorni_trascorsi = static_cast<int>(da.daysTo(adesso));
    return giorni;
}

// The budget is spread evenly over the days. Since the elapsed days are not capped, the result
// goes beyond the full budget once the period is over.
std::optional<double> Preventivo_ad_oggi(double preventivo, const GiorniUtilizzo& giorni)
{
    if (giorni.giorni_gestione == 0)
        return std::nullopt;
    return preventivo / giorni.giorni_gestione * giorni.giorni_trascorsi;
}

// An absent divisor and a zero one are treated alike. On the first day of the period no days have
// elapsed, the budget to date is 0, and the relative use is empty.
std::optional<double> Rapporto_utilizzo(double dividendo, std::optional<double> divisore)
{
    if (!divisore || *divisore == 0.0)
        return std::nullopt;
    return dividendo / *divisore;
}

// Adds each budget line to the row with the same description; lines without a matching row are
// ignored. The amounts accumulate on what is already there, so it must run once on freshly loaded
// rows. If the archive does not open the budgets stay as they were.
void Somma_preventivo_voci(std::vector<VoceStatistica>& voci)
{
    const QHash<QString, int> indice = Indice_voci(voci);
    Apri_bp();
    if (stato_archivi != 0)
        return;
    Inizio(arch_bp, 0);
    DatiRigaPreventivo riga;
    while (LeggiSuccessivo(arch_bp, 0, riga) == 0) {
        const auto trovata = indice.constFind(QString::fromStdString(riga.voce_spesa));
        if (trovata != indice.constEnd())
            voci[static_cast<std::size_t>(trovata.value())].preventivo += Currency(riga.importo);
    }
    Chiudi_bp();
}

// An item with expenses but no budget is listed too, with a negative difference and no percentages
// in the sheet.
bool Voce_utilizzo_listata(const VoceStatistica& voce)
{
    return voce.preventivo != Currency() || voce.speso != Currency();
}

// Builds 32 + 3 x 12 = 68 columns. A longer description is cut, so it cannot shift the figures; an
// empty one gives the category total's line.
QString Riga_utilizzo(const QString& descrizione, Currency preventivo, Currency speso)
{
    using namespace utilizzo_preventivo;
    return descrizione.left(kLarghezzaVoce).leftJustified(kLarghezzaVoce, u' ') + Importo(preventivo)
           + Importo(speso) + Importo(preventivo - speso);
}

QString Titolo_utilizzo()
{
    return QString(30, u' ') + QStringLiteral("BILANCIO PREVENTIVO/CONSUNTIVO");
}

QString Intestazione_utilizzo()
{
    return QStringLiteral("Voce di spesa").leftJustified(32, u' ') + QStringLiteral("Preventivo  Consuntivo  Differenza");
}

// 34 spaces and three rules of 10, two apart, end at columns 44, 56 and 68, where the three
// figures of Riga_utilizzo end.
QString Trattini_utilizzo()
{
    return QString(34, u' ') + QStringLiteral("----------  ----------  ----------");
}

// The list starts from element 1, and names left empty are skipped. The order of the settings
// becomes the order of the categories in both outputs.
QStringList Categorie_utilizzo()
{
    QStringList categorie;
    for (std::size_t i = 1; i < rec_param.categorie_spese.size(); ++i)
        if (!rec_param.categorie_spese[i].empty())
            categorie << QString::fromStdString(rec_param.categorie_spese[i]);
    return categorie;
}

void Carica_foglio_utilizzo(const TabellaUtilizzo& tabella, bool per_categoria)
{
    using namespace utilizzo_preventivo;
    FoglioModello& foglio = Inizia_foglio();
    const char* intestazioni[] = {"Voce di spesa",  "Importo preventivo",  "Importo speso",
                                  "Differenza",     "% utilizzo assoluta", "% utilizzo relativa"};
    for (int c = 0; c < 6; ++c)
        foglio.ImpostaTesto(2, c + 1, QString::fromUtf8(intestazioni[c]));
    int riga = 2;
    // The row number advances before writing, so it always holds the last row used. With the
    // header in row 2, the first item goes to row 3 in the general layout.
    auto scrivi_voce = [&](const VoceStatistica& voce) {
        ++riga;
        foglio.ImpostaTesto(riga, 1, voce.voce);
        Figure_foglio(foglio, riga, voce.preventivo, voce.speso,
                      Relativa(voce.preventivo, voce.speso_ad_oggi.toDouble(), tabella.giorni));
    };
    if (per_categoria) {
        for (const QString& categoria : Categorie_utilizzo()) {
            // Advancing by two leaves a blank row: the first category's name goes to row 4 and its
            // items start at row 5. A category without listed items still gets its name and a
            // total row.
            riga += 2;
            foglio.ImpostaTesto(riga, 1, categoria);
            Currency preventivo, speso;
            for (const VoceStatistica& voce : tabella.voci)
                if (Voce_utilizzo_listata(voce) && voce.categoria == categoria) {
                    scrivi_voce(voce);
                    preventivo += voce.preventivo;
                    speso += voce.speso;
                }
            ++riga;
            // The category total carries no relative use, so its sixth cell stays empty.
            Figure_foglio(foglio, riga, preventivo, speso, std::nullopt);
            Bordo_totale(foglio, riga);
        }
    } else {
        for (const VoceStatistica& voce : tabella.voci)
            if (Voce_utilizzo_listata(voce))
                scrivi_voce(voce);
    }
    Currency preventivo, speso;
    // The grand total is summed again from the whole table, not from the category totals, so an
    // item whose category is not among the settings is still included.
    for (const VoceStatistica& voce : tabella.voci) {
        preventivo += voce.preventivo;
        speso += voce.speso;
    }
    riga += 2;
    foglio.ImpostaTesto(riga, 1, QStringLiteral("Totale generale"));
    // The amount spent to date comes from the registrations pass, which already returns it summed
    // over the matched items.
    Figure_foglio(foglio, riga, preventivo, speso, Relativa(preventivo, tabella.totale_speso_ad_oggi, tabella.giorni));
    Bordo_totale(foglio, riga);

    foglio.Seleziona(2, 1, 2, 6);
    foglio.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    // Formats act on the selection: columns 1 to 4 take the amounts' format, then 5 and 6 the
    // percentage one, down to one row past the grand total.
    foglio.Seleziona(1, 1, riga + 1, 4);
    foglio.ImpostaFormatoNumero(Formato_importi_foglio());
    foglio.Seleziona(1, 5, riga + 1, 6);
    foglio.ImpostaFormatoNumero(QStringLiteral("##0%"));
    foglio.LarghezzaAutomatica(1, 1, riga, 6, true);
    Concludi_foglio();
}

void Stampa_utilizzo(const TabellaUtilizzo& tabella, bool per_categoria, bool anteprima)
{
    using namespace utilizzo_preventivo;
    DocumentoUtilizzo stampa(anteprima);
    if (per_categoria) {
        for (const QString& categoria : Categorie_utilizzo()) {
            // The blank line counts 2 to cover the category's name too, which then counts 0; the
            // dashes and the category total below share a count of 2 in the same way.
            stampa.Riga(QString(), 2);
            stampa.Riga(categoria, 0);
            Currency preventivo, speso;
            for (const VoceStatistica& voce : tabella.voci)
                if (Voce_utilizzo_listata(voce) && voce.categoria == categoria) {
                    stampa.Riga(Riga_utilizzo(voce.voce, voce.preventivo, voce.speso), 1);
                    preventivo += voce.preventivo;
                    speso += voce.speso;
                    stampa.Salto();
                }
            stampa.Riga(Trattini_utilizzo(), 2);
            stampa.Riga(Riga_utilizzo(QString(), preventivo, speso), 0);
        }
    } else {
        for (const VoceStatistica& voce : tabella.voci)
            if (Voce_utilizzo_listata(voce)) {
                stampa.Riga(Riga_utilizzo(voce.voce, voce.preventivo, voce.speso), 1);
                stampa.Salto();
            }
    }
    Currency preventivo, speso;
    for (const VoceStatistica& voce : tabella.voci) {
        preventivo += voce.preventivo;
        speso += voce.speso;
    }
    // The closing lines count 0 towards the nominal tally, though Riga still passes on the printed
    // lines they take.
    stampa.Riga(QString(), 0);
    stampa.Riga(Trattini_utilizzo(), 0);
    stampa.Riga(Riga_utilizzo(QStringLiteral("Totale generale"), preventivo, speso), 0);
    stampa.Fine();
}

STAT2::STAT2(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("STAT2"));
    setWindowTitle(QStringLiteral("Utilizzo preventivo/spese"));
    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Option1 = new QRadioButton(QStringLiteral("Generale"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Per categoria"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    // The group keeps the two choices exclusive, and one is checked from the start, so reading
    // Option2 alone is enough to know the layout.
    auto* gruppo = new QButtonGroup(this);
    gruppo->addButton(Option1);
    gruppo->addButton(Option2);
    Option1->setChecked(true);
    Check3 = new QCheckBox(QStringLiteral("Carica dati nel foglio elettronico"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check1 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    command1->setDefault(true);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(Option1);
    disposizione->addWidget(Option2);
    disposizione->addWidget(Check3);
    disposizione->addWidget(Check1);
    disposizione->addWidget(ProgressBar1);
    disposizione->addLayout(pulsanti);
    connect(command1, &QPushButton::clicked, this, &STAT2::command1_Click);
    connect(Command2, &QPushButton::clicked, this, &STAT2::Command2_Click);
    ApplicaSfondo(this);
}

// The rows must be loaded before either sum, since both look up their row by description in this
// same vector. Unlike the expense statistics, it leaves the window open, so another layout can be
// produced.
void STAT2::Elabora_utilizzo_preventivo()
{
    ProgressBar1->setValue(0);
    TabellaUtilizzo tabella;
    tabella.giorni = Giorni_utilizzo(inizio_gestione, fine_gestione, data_oggi);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Credit items are loaded as well, so budget lines entered for them find their row.
    tabella.voci = Voci_statistica(false);
    Somma_preventivo_voci(tabella.voci);
    ProgressBar1->setRange(0, std::max(1, Registrazioni_periodo()));
    tabella.totale_speso_ad_oggi =
        Somma_spese_voci(tabella.voci, DataInChiave(Oggi()), [this] {
            if (ProgressBar1->value() < ProgressBar1->maximum())
                ProgressBar1->setValue(ProgressBar1->value() + 1);
        });
    QApplication::restoreOverrideCursor();
    // The sheet takes precedence over printing: with Check3 set, the preview choice is not read.
    if (Check3->isChecked())
        Carica_foglio_utilizzo(tabella, Option2->isChecked());
    else
        Stampa_utilizzo(tabella, Option2->isChecked(), Check1->isChecked());
    ProgressBar1->setValue(0);
}

void STAT2::command1_Click()
{
    Elabora_utilizzo_preventivo();
}

void STAT2::Command2_Click()
{
    close();
}

} // namespace zp
