/*
 * Prints the lines of one extraordinary budget, grouped by expense category or by table, or puts
 * them in a spreadsheet. The OK button loads the lines with their category and table, sorts them
 * by the chosen grouping, and hands them either to FoglioStraordinario or to ReportStraordinario
 * and the printer. Both outputs find their groups by comparing each line's title with its
 * neighbours', so the sort must come first and must use the same grouping flag as the output.
 */
#include "extraordinary/STASTRA2.h"

#include "output/FoglioServizio.h"
#include "budget/Preventivo.h"
#include "platform/Controlli.h"
#include "platform/FoglioModello.h"
#include "platform/widgets/ListaScelta.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiStraordinario.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiVoceSpesa.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

namespace zp {

namespace stastra2_detail {

// The 12 characters asked for here equal the 12 dashes ruled above each subtotal, so the two must
// change together.
QString ImportoStra2(double valore)
{
    const QString modello = gestione_euro == 1 ? QStringLiteral("####,##0.00") : QStringLiteral("###,###,##0");
    return ColonnaCifra(Format(valore, modello), 12);
}

// An index outside the lines gives an empty title, which lets callers ask for the line before the
// first or after the last without a test of their own. A first group whose title is itself empty
// therefore gets no heading. The result is a reference and holds only while `righe` is unchanged.
const QString& TitoloStra2(const std::vector<RigaStampaStraordinario>& righe, long i, bool per_tabella)
{
    static const QString vuoto;
    if (i < 0 || i >= static_cast<long>(righe.size())) return vuoto;
    const auto& r = righe[static_cast<size_t>(i)];
    return per_tabella ? r.tabella : r.categoria;
}

void GrassettoStra2(FoglioModello& f, int r1, int c1, int r2, int c2)
{
    f.Seleziona(r1, c1, r2, c2);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
}

void BordoAltoStra2(FoglioModello& f, int r, int c1, int c2)
{
    f.Seleziona(r, c1, r, c2);
    f.ImpostaBordi(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
}

QString PeriodoStra2()
{
    DatiGestione g;
    LeggiGestioneCorrente(g);
    return QStringLiteral("Gestione dal ") + Data_con_barre(Data_ggmmaaaa(QString::fromStdString(g.data_inizio))) +
           QStringLiteral(" al ") + Data_con_barre(Data_ggmmaaaa(QString::fromStdString(g.data_fine)));
}

} // namespace stastra2_detail

using namespace stastra2_detail;

std::vector<RigaStampaStraordinario> CaricaRigheStraordinario(const QString& chiave)
{
    std::vector<RigaStampaStraordinario> righe;
    Apri_bs();
    DatiStraordinario b;
    const bool trovato = Leggi(arch_bs, 0, 1, chiave, b) == 0;
    Chiudi_bs();
    stato_archivi = 0;
    if (!trovato) return righe;
    Apri_spe();
    Apri_tab();
    for (size_t i = 0; i < b.voci_spesa.size(); ++i) {
        // A slot counts as used when it names an item, whatever its amount, so a line of 0 is
        // printed too. RigheStraordinario in the editing window goes by the amount instead.
        if (b.voci_spesa[i].empty()) continue;
        RigaStampaStraordinario riga;
        riga.voce = QString::fromStdString(b.voci_spesa[i]);
        riga.importo = b.importi[i];
        DatiVoceSpesa v;
        const bool voce_trovata = Leggi(arch_spe, 0, 1, riga.voce, v) == 0;
        // A line whose item is missing is kept with empty category and table: its amount still
        // enters the totals, and the sort puts it ahead of the titled groups.
        if (!voce_trovata) {
            Beep();
            Messaggio(QStringLiteral("La spesa ") + riga.voce + QStringLiteral(" non risulta più registrata"), 48,
                      QStringLiteral("Errore"));
        } else {
            riga.categoria = QString::fromStdString(v.categoria);
            DatiTabella t;
            if (Leggi(arch_tab, 0, 1, QStringLiteral("%1").arg(v.numero_tabella, 3, 10, QLatin1Char('0')), t) != 0) {
                Beep();
                Messaggio(QStringLiteral("Una tabella non risulta più registrata"), 48, QStringLiteral("Errore"));
            } else {
                riga.tabella = QString::fromStdString(t.descrizione);
            }
        }
        righe.push_back(riga);
    }
    Chiudi_spe();
    Chiudi_tab();
    stato_archivi = 0;
    return righe;
}

// Lines with the same title and item keep the order of their slots, because the sort is stable.
// Case counts in the comparison, so two titles that differ only in case form two groups.
void OrdinaRigheStraordinario(std::vector<RigaStampaStraordinario>& righe, bool per_tabella)
{
    // Title and item compared apart, so that no title can interleave with
    // another that begins with it: each group is printed once.
    std::stable_sort(righe.begin(), righe.end(), [per_tabella](const auto& a, const auto& b) {
        const QString& ta = per_tabella ? a.tabella : a.categoria;
        const QString& tb = per_tabella ? b.tabella : b.categoria;
        const int c = ta.compare(tb, Qt::CaseSensitive);
        if (c != 0) return c < 0;
        return a.voce.compare(b.voce, Qt::CaseSensitive) < 0;
    });
}

// Expects sorted lines. Amounts of 10 and 20 under A and 5 under B print heading A, both lines and
// a subtotal of 30, then heading B, its line and a subtotal of 5, and at the end a total of 35.
// With no lines only the headings and a total of 0 remain.
std::vector<RigaReport> ReportStraordinario(const std::vector<RigaStampaStraordinario>& righe, const QString& titolo,
                                            bool per_tabella)
{
    const QString intestazione = QString(SpaziTitolo(titolo), u' ') + titolo;
    // A following page's heading counts 7 lines.
    RigheReportContate rep([&](RigheReportContate& r) {
        r.IntestazioneCondominio();
        r.Intestazione(intestazione);
        r.Intestazione(QString());
        return 7;
    });
    rep.IntestazioneAmministratore();
    rep.IntestazioneCondominio();
    rep.Intestazione(PeriodoStra2());
    rep.Intestazione(QString());
    rep.Intestazione(intestazione, true);
    rep.Intestazione(QString());
    rep.FineIntestazione(per_tabella ? 7 : 9);
    double gruppo = 0, generale = 0;
    const long n = static_cast<long>(righe.size());
    for (long i = 0; i < n; ++i) {
        const auto& r = righe[static_cast<size_t>(i)];
        const QString& titolo_riga = TitoloStra2(righe, i, per_tabella);
        if (titolo_riga != TitoloStra2(righe, i - 1, per_tabella)) {
            rep.Riga(titolo_riga, 0, true);
            rep.Riga(QString(), 0);
        }
        // Both layouts give the text 31 characters, as 31 or as a blank and 30, so the amounts
        // stand above subtotals that are indented by 31 blanks.
        if (per_tabella) rep.Riga(ColonnaTesto(r.voce, 31) + ImportoStra2(r.importo), 1);
        else rep.Riga(u' ' + ColonnaTesto(r.voce, 30) + ImportoStra2(r.importo), 1);
        gruppo += r.importo;
        generale += r.importo;
        // The last line always closes its group, whatever its title.
        if (i == n - 1 || titolo_riga != TitoloStra2(righe, i + 1, per_tabella)) {
            if (per_tabella) {
                rep.Riga(QString(31, u' ') + QStringLiteral("------------"), 1);
                rep.Riga(QString(31, u' ') + ImportoStra2(gruppo), 1);
            } else {
                // By category the subtotal is printed twice, under the amounts and in a second
                // column that starts after 31 + 12 + 2 = 45 characters.
                rep.Riga(QString(31, u' ') + QStringLiteral("------------  ------------"), 1);
                rep.Riga(QString(31, u' ') + ImportoStra2(gruppo) + QStringLiteral("  ") + ImportoStra2(gruppo), 1);
            }
            rep.Riga(QString(), 0);
            gruppo = 0;
        }
        // The page is tested once for each expense and after any subtotal, so this test does not
        // part a group's last line from its subtotal.
        rep.ProvaPagina();
    }
    // "Totale" has 6 letters: with 25 blanks the amount starts after 31 characters, under the
    // single column, and with 39 after 45, under the second column of subtotals.
    rep.Riga(QStringLiteral("Totale") + QString(per_tabella ? 25 : 39, u' ') + ImportoStra2(generale), 0, true);
    // A member is not moved by a plain return, so the move is asked for explicitly to avoid
    // copying the rows; `rep` is not used again.
    return std::move(rep.righe);
}

int FoglioStraordinario(FoglioModello& f, const std::vector<RigaStampaStraordinario>& righe, const QString& titolo,
                        bool per_tabella)
{
    f.ImpostaTesto(1, 1, QString::fromStdString(rec_condo.descrizione) + QStringLiteral("  ") + PeriodoStra2());
    if (!titolo.isEmpty()) f.ImpostaTesto(2, 1, titolo);
    // `riga` is the last row used and is raised before a heading, item or total is written. With
    // 10 and 20 under A and 5 under B, A goes on row 4, its items on 5 and 6 and its subtotal on
    // 7; row 8 stays blank and B starts on row 9.
    int riga = 3;
    double gruppo = 0, generale = 0;
    const long n = static_cast<long>(righe.size());
    for (long i = 0; i < n; ++i) {
        const auto& r = righe[static_cast<size_t>(i)];
        const QString& titolo_riga = TitoloStra2(righe, i, per_tabella);
        if (titolo_riga != TitoloStra2(righe, i - 1, per_tabella)) {
            f.ImpostaTesto(++riga, 1, titolo_riga);
            GrassettoStra2(f, riga, 1, riga, 1);
        }
        f.ImpostaTesto(++riga, 1, r.voce);
        f.ImpostaNumero(riga, 2, r.importo);
        gruppo += r.importo;
        generale += r.importo;
        if (i == n - 1 || titolo_riga != TitoloStra2(righe, i + 1, per_tabella)) {
            f.ImpostaNumero(++riga, 2, gruppo);
            if (!per_tabella) f.ImpostaNumero(riga, 3, gruppo);
            BordoAltoStra2(f, riga, 2, per_tabella ? 2 : 3);
            gruppo = 0;
            ++riga;
        }
    }
    // The grand total goes where the subtotals stand by themselves: column 3 by category, column 2
    // by table, where there is no third column of figures.
    const int colonna = per_tabella ? 2 : 3;
    f.ImpostaTesto(++riga, 1, QStringLiteral("Totale"));
    f.ImpostaNumero(riga, colonna, generale);
    BordoAltoStra2(f, riga, colonna, colonna);
    GrassettoStra2(f, riga, 1, riga, colonna);
    GrassettoStra2(f, 1, 1, 1, 1);
    f.Seleziona(1, 1, riga + 1, 4);
    f.ImpostaFormatoNumero(gestione_euro == 1 ? QStringLiteral("#.##0,00") : QStringLiteral("#.##0"));
    // Row 1 is left out of the fitting, so the long line with condominium and period does not set
    // the width of the first column.
    f.LarghezzaAutomatica(2, 1, riga, 3, true);
    f.Seleziona(1, 1, 1, 1);
    return riga;
}

STASTRA2::STASTRA2() : FinestraBilancio("STASTRA2", QStringLiteral("Stampa bilancio straordinario"))
{
    auto* g = new QGridLayout(this);
    auto* label1 = new QLabel(QStringLiteral("Intestazione"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    g->addWidget(label1, 0, 0);
    // The heading and the budgets' list in the fixed-pitch font.
    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setFont(CarattereFisso());
    text1->setMinimumWidth(360);
    g->addWidget(text1, 0, 1);
    combo2 = new QComboBox(this);
    combo2->setObjectName(QStringLiteral("combo2"));
    combo2->setFont(CarattereFisso());
    ListaCompletamento(combo2);
    g->addWidget(combo2, 1, 1);
    Option1 = new QRadioButton(QStringLiteral("Per categoria di spesa"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Per tabella"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* gruppo = new QButtonGroup(this);
    gruppo->addButton(Option1);
    gruppo->addButton(Option2);
    Option1->setChecked(true);
    g->addWidget(Option1, 2, 1);
    g->addWidget(Option2, 3, 1);
    Check1 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check3 = new QCheckBox(QStringLiteral("Carica dati nel foglio elettronico"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    g->addWidget(Check1, 4, 1);
    g->addWidget(Check3, 5, 1);
    // Preview and spreadsheet exclude each other: ticking one unticks and disables the other, and
    // unticking it enables the other again. With neither ticked, the report is sent on with the
    // preview flag false.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        if (on) Check3->setChecked(false);
        Check3->setEnabled(!on);
    });
    connect(Check3, &QCheckBox::toggled, this, [this](bool on) {
        if (on) Check1->setChecked(false);
        Check1->setEnabled(!on);
    });
    command1 = Pulsante("command1", QStringLiteral("OK"));
    Command2 = PulsanteChiudi("Command2");
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(command1);
    p->addWidget(Command2);
    g->addLayout(p, 6, 0, 1, 2);
    connect(combo2, &QComboBox::activated, this, &STASTRA2::combo2_Click);
    connect(command1, &QPushButton::clicked, this, &STASTRA2::command1_Click);
    AbilitaMenuTestoCampi(this, {"text1"});

    Apri_bs();
    DatiStraordinario b;
    Inizio(arch_bs, 1);
    while (LeggiSuccessivo(arch_bs, 1, b) == 0)
        combo2->addItem(QString::fromStdString(b.descrizione));
    Chiudi_bs();
    stato_archivi = 0;
    // Clears the choice that adding the first item makes, so OK is refused until a budget is
    // picked.
    combo2->setCurrentIndex(-1);
}

void STASTRA2::combo2_Click()
{
    // Each pick overwrites the heading, including one the user has edited. The text can be changed
    // afterwards, and command1_Click takes it as it then stands.
    if (!combo2->currentText().isEmpty())
        text1->setText(QStringLiteral("Bilancio straordinario: ") + combo2->currentText());
}

void STASTRA2::command1_Click()
{
    // (A text typed that names no budget chooses none.)
    if (combo2->currentText().isEmpty() || combo2->currentIndex() < 0) {
        Beep();
        Messaggio(QStringLiteral("Nessun bilancio straordinario selezionato"), 48, QString());
        return;
    }
    const bool per_tabella = Option2->isChecked();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<RigaStampaStraordinario> righe = CaricaRigheStraordinario(combo2->currentText());
    // The outputs only compare neighbouring lines, so without this sort a title could be printed
    // several times, each with a partial subtotal.
    OrdinaRigheStraordinario(righe, per_tabella);
    if (Check3->isChecked()) {
        FoglioModello& f = Inizia_foglio();
        FoglioStraordinario(f, righe, text1->text(), per_tabella);
        Concludi_foglio();
        QApplication::restoreOverrideCursor();
        return;
    }
    const std::vector<RigaReport> report = ReportStraordinario(righe, text1->text(), per_tabella);
    // The normal cursor returns before the report is printed or previewed, so the wait cursor
    // covers only the loading and the layout; the spreadsheet branch restores it for itself.
    QApplication::restoreOverrideCursor();
    StampaRigheReport(report, Check1->isChecked());
}

} // namespace zp
