/*
 * Turns the lines of the ordinary budget into a report, printed or laid out on a spreadsheet,
 * grouped by category and item or by table. The dialog's OK button drives the whole path:
 * CaricaRighePreventivo joins each line to its item and table and builds a sort key, Ordinades
 * sorts, and one of four layout functions walks the rows. Those functions find where a group
 * begins and ends by comparing neighbouring rows, so they need rows already sorted by the key of
 * the same grouping. The printed layouts first collect their lines in memory through
 * RigheReportContate, which inserts page breaks and repeated headings, and StampaRigheReport then
 * replays them to the print document. Condominium data, settings and archive status come from
 * globals shared with the rest of the program.
 */
#include "budget/STAPREV.h"

#include "budget/Preventivo.h"
#include "shell/MenuPopup.h"
#include "output/ANTEP.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiRigaPreventivo.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiVoceSpesa.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

namespace zp {

namespace stapprev_detail {

// Two decimals when the accounts are kept in euro, none otherwise; the text is then fitted to a
// column of `larghezza` characters, so that amounts line up under each other.
QString Importo(double valore, int larghezza)
{
    const QString modello = gestione_euro == 1 ? QStringLiteral("####,##0.00") : QStringLiteral("###,###,##0");
    return ColonnaCifra(Format(valore, modello), larghezza);
}

// The frame of a printed report: heading, condominium, title; the page
// break with the heading repeated. Each heading counts 7 lines.
class Report {
public:
    // The callback given to `righe_` runs at each later page break and reads `titolo_` through
    // `this`, so a Report must stay where it was built: copying or moving it would leave the
    // callback pointing at the old object. The report functions keep it as a local variable.
    explicit Report(const QString& titolo)
        : titolo_(QString(SpaziTitolo(titolo), u' ') + titolo), righe_([this](RigheReportContate& r) {
              r.IntestazioneCondominio();
              r.Intestazione(titolo_);
              r.Intestazione(QString());
              return 7;
          })
    {
        // The first page is written here and not by the callback: it alone carries the
        // administrator's lines and the bold title.
        righe_.IntestazioneAmministratore();
        righe_.IntestazioneCondominio();
        righe_.Intestazione(titolo_, true);
        righe_.Intestazione(QString());
        righe_.FineIntestazione(7);
    }
    // A line counted as `conta`.
    void Riga(const QString& testo, int conta, bool grassetto = false) { righe_.Riga(testo, conta, grassetto); }
    // Called once a row and its subtotals are written, so that this check does not part an amount
    // from the subtotal that closes its group.
    void ControllaPagina() { righe_.ProvaPagina(); }
    // Moves the lines out, so it is the last call made on a Report.
    std::vector<RigaReport> Righe() { return std::move(righe_.righe); }

private:
    QString titolo_;
    RigheReportContate righe_;
};

// The row at `i`, or an empty row before the first and after the last. The layouts can then look
// at both neighbours without bounds checks: a first or last row with a non-empty category or table
// differs from the empty one, and so opens or closes its group.
const RigaStampaPreventivo& Voce(const std::vector<RigaStampaPreventivo>& righe, long i)
{
    static const RigaStampaPreventivo vuota;
    if (i < 0 || i >= static_cast<long>(righe.size())) return vuota;
    return righe[static_cast<size_t>(i)];
}

// Leaves the sheet's selection on this range; whatever is formatted next has to select its own
// range first.
void Grassetto(FoglioModello& f, int r1, int c1, int r2, int c2)
{
    f.Seleziona(r1, c1, r2, c2);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
}

void BordoAlto(FoglioModello& f, int r, int c1, int c2)
{
    f.Seleziona(r, c1, r, c2);
    f.ImpostaBordi(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
}

// `riga_totale` is the row of "Totale", which must already be written, because the column widths
// are fitted to the contents down to that row.
void ChiudiFoglio(FoglioModello& f, int riga_totale)
{
    Grassetto(f, 1, 1, 1, 1);
    f.Seleziona(1, 1, riga_totale + 1, 4);
    f.ImpostaFormatoNumero(Formato_importi_foglio());
    // The title in (1, 1) does not widen column 1.
    f.LarghezzaAutomatica(2, 1, riga_totale, 3, true);
}

} // namespace stapprev_detail

using stapprev_detail::Importo;

std::vector<RigaStampaPreventivo> CaricaRighePreventivo(bool per_tabella)
{
    std::vector<RigaStampaPreventivo> righe;
    Apri_bp();
    Apri_spe();
    Apri_tab();
    DatiRigaPreventivo r;
    // Lines are read by consecutive numbers from 0, and the first read that does not succeed ends
    // the list.
    for (int n = 0; Leggi(arch_bp, 0, 1, ChiaveRigaPreventivo(n), r) == 0; ++n) {
        RigaStampaPreventivo riga;
        riga.descrizione = QString::fromStdString(r.descrizione);
        riga.importo = r.importo;
        riga.voce_spesa = QString::fromStdString(r.voce_spesa);
        // A line whose item no longer exists gives that one message and is
        // listed without category and table: it names no table to look for.
        DatiVoceSpesa v;
        // Both records are declared inside the loop so that nothing of the previous line's item or
        // table carries over.
        DatiTabella t;
        if (Leggi(arch_spe, 0, 1, riga.voce_spesa, v) != 0) {
            Beep();
            Messaggio(QStringLiteral("La spesa ") + riga.voce_spesa + QStringLiteral(" non risulta più registrata"), 48,
                      QStringLiteral("Errore"));
            // Clears whatever the failed read may have left, so category and table come out empty.
            // The `else if` keeps the table from being looked up for an item that was not found.
            v = DatiVoceSpesa{};
        } else if (Leggi(arch_tab, 0, 1, QStringLiteral("%1").arg(v.numero_tabella, 3, 10, QLatin1Char('0')), t) != 0) {
            Beep();
            Messaggio(QStringLiteral("Una tabella non risulta più registrata"), 48, QStringLiteral("Errore"));
            t = DatiTabella{};
        }
        riga.categoria = QString::fromStdString(v.categoria);
        riga.tabella = QString::fromStdString(t.descrizione);
        // The key must begin with the field the layout groups by, since rows of one group have to
        // be adjacent.
        riga.chiave = per_tabella ? riga.tabella + riga.descrizione : riga.categoria + riga.voce_spesa + riga.descrizione;
        righe.push_back(riga);
    }
    // The loop ends on a read that did not succeed, so the shared status is put back to 0 before
    // the archives are closed.
    stato_archivi = 0;
    Chiudi_bp();
    Chiudi_spe();
    Chiudi_tab();
    return righe;
}

// Lines with equal keys keep the order in which they were read from the archive.
void Ordinades(std::vector<RigaStampaPreventivo>& righe)
{
    std::stable_sort(righe.begin(), righe.end(), [](const RigaStampaPreventivo& a, const RigaStampaPreventivo& b) {
        return a.chiave.compare(b.chiave, Qt::CaseSensitive) < 0;
    });
}

int SpaziTitolo(const QString& titolo)
{
    const int l = static_cast<int>(titolo.trimmed().size());
    int meta = l / 2;
    // A length of 7 has half 3.5, which goes to 4 and gives 36 spaces; a length of 5 has half 2.5,
    // which stays at 2 and gives 38.
    if (l % 2 != 0 && meta % 2 != 0) ++meta; // a half goes to the even number
    // A title longer than 80 characters would give a negative count, so it starts at the margin.
    return std::max(0, 40 - meta);
}

// `seguente` is not called here: the heading of the first page is up to the owner, who appends its
// lines and then calls FineIntestazione.
RigheReportContate::RigheReportContate(std::function<int(RigheReportContate&)> seguente)
    : seguente_(std::move(seguente)), conta_(RigheFoglioReport())
{
}

// Appends without counting or testing for a page break. NuovaPagina relies on this: a heading
// written through Riga could ask for another break while the page is being opened.
void RigheReportContate::Intestazione(const QString& testo, bool grassetto)
{
    righe.push_back({testo, grassetto, false});
}

void RigheReportContate::IntestazioneAmministratore()
{
    if (rec_param.intestazione_stampe != 1)
        return;
    if (!rec_param.intestazione1.empty())
        Intestazione(QString::fromStdString(rec_param.intestazione1));
    if (!rec_param.intestazione2.empty())
        Intestazione(QString::fromStdString(rec_param.intestazione2));
    // Written even when both lines are empty, as long as the setting asks for the heading.
    Intestazione(QString());
}

void RigheReportContate::IntestazioneCondominio()
{
    Intestazione(QString::fromStdString(rec_condo.descrizione));
    Intestazione(QString::fromStdString(rec_condo.indirizzo));
    Intestazione(QString::fromStdString(rec_condo.citta));
    Intestazione(QString());
}

// Measures the lines appended since the last page break and passes on two counts: the one the
// report declares and the lines really written, both increased by the wrapped ones. A heading of 6
// lines counted as 7, with one line wrapping once, gives 8 and 7.
void RigheReportContate::FineIntestazione(int conta)
{
    QStringList scritte;
    for (std::size_t i = inizio_pagina_; i < righe.size(); ++i)
        scritte << righe[i].testo;
    const int righe_scritte = static_cast<int>(scritte.size());
    const int in_piu = RigheInPiuReport(scritte);
    conta_.Riparti(conta + in_piu, righe_scritte + in_piu);
}

void RigheReportContate::Riga(const QString& testo, int conta, bool grassetto)
{
    Blocco({{testo, grassetto, false}}, conta);
}

// Asks for a break before appending, so the block moves to the next page as a whole. It is counted
// only after that, on the page where it lands. `n` is the number of its lines, `occupate` the
// lines they take once wrapped.
void RigheReportContate::Blocco(const std::vector<RigaReport>& blocco, int conta)
{
    QStringList testi;
    for (const RigaReport& r : blocco)
        testi << r.testo;
    const int n = static_cast<int>(testi.size());
    const int occupate = n + RigheInPiuReport(testi);
    if (conta_.Seguente(n, conta, occupate))
        NuovaPagina();
    righe.insert(righe.end(), blocco.begin(), blocco.end());
    conta_.Conta(n, conta, occupate);
}

void RigheReportContate::ProvaPagina()
{
    if (conta_.Piena())
        NuovaPagina();
}

void RigheReportContate::NuovaPagina()
{
    // The break marker goes in first and the page start is taken after it, so FineIntestazione
    // measures the heading alone. `seguente_` must append its lines before the count it returns is
    // used, which the nested call ensures.
    righe.push_back({QString(), false, true});
    inizio_pagina_ = righe.size();
    FineIntestazione(seguente_(*this));
}

std::vector<RigaReport> ReportPerCategoria(const std::vector<RigaStampaPreventivo>& righe, const QString& titolo)
{
    stapprev_detail::Report rep(titolo);
    // `voce` restarts at each item, `gruppo` at each category, and `generale` runs to the end.
    double voce = 0, gruppo = 0, generale = 0;
    const long n = static_cast<long>(righe.size());
    for (long i = 0; i < n; ++i) {
        const auto& r = righe[static_cast<size_t>(i)];
        const auto& prima = stapprev_detail::Voce(righe, i - 1);
        const auto& dopo = stapprev_detail::Voce(righe, i + 1);
        if (r.categoria != prima.categoria) {
            rep.Riga(r.categoria, 0, true);
            rep.Riga(QString(), 0);
        }
        if (r.voce_spesa != prima.voce_spesa) rep.Riga(QStringLiteral("    ") + r.voce_spesa, 0, true);
        rep.Riga(QStringLiteral("    ") + ColonnaTesto(r.descrizione, 30) + Importo(r.importo, 12), 1);
        voce += r.importo;
        gruppo += r.importo;
        generale += r.importo;
        // Prints the item's subtotal alone when another item of the same category follows; the
        // last item is left to the category's closing below. With item A of 100 and 50 and item B
        // of 30, A closes with 150, and B closes with 30 beside the category's 180.
        if (r.voce_spesa != dopo.voce_spesa && r.categoria == dopo.categoria) {
            rep.Riga(QString(34, u' ') + QStringLiteral("------------"), 1);
            rep.Riga(QString(34, u' ') + Importo(voce, 12), 1);
            rep.Riga(QString(), 0);
            voce = 0;
        }
        if (r.categoria != dopo.categoria) {
            // The columns are tied together: 4 + 30 + 12 characters of a row end at 46, as do 33 +
            // 13 here, and the category's amount ends at 60, where "Totale" (6 + 38 + 16) ends
            // too. Changing one width means changing the others.
            rep.Riga(QString(34, u' ') + QStringLiteral("------------  ------------"), 1);
            rep.Riga(QString(33, u' ') + Importo(voce, 13) + u' ' + Importo(gruppo, 13), 1);
            rep.Riga(QString(), 0);
            voce = gruppo = 0;
        }
        rep.ControllaPagina();
    }
    rep.Riga(QStringLiteral("Totale") + QString(38, u' ') + Importo(generale, 16), 0, true);
    return rep.Righe();
}

// Has a single level of subtotals. Rows, subtotals and total all end at character 43: 31 + 12, and
// 6 + 25 + 12 for "Totale".
std::vector<RigaReport> ReportPerTabella(const std::vector<RigaStampaPreventivo>& righe, const QString& titolo)
{
    stapprev_detail::Report rep(titolo);
    double gruppo = 0, generale = 0;
    const long n = static_cast<long>(righe.size());
    for (long i = 0; i < n; ++i) {
        const auto& r = righe[static_cast<size_t>(i)];
        const auto& prima = stapprev_detail::Voce(righe, i - 1);
        const auto& dopo = stapprev_detail::Voce(righe, i + 1);
        if (r.tabella != prima.tabella) {
            rep.Riga(r.tabella, 0, true);
            rep.Riga(QString(), 0);
        }
        rep.Riga(ColonnaTesto(r.descrizione, 31) + Importo(r.importo, 12), 1);
        gruppo += r.importo;
        generale += r.importo;
        if (r.tabella != dopo.tabella) {
            rep.Riga(QString(31, u' ') + QStringLiteral("------------"), 1);
            rep.Riga(QString(31, u' ') + Importo(gruppo, 12), 1);
            rep.Riga(QString(), 0);
            gruppo = 0;
        }
        rep.ControllaPagina();
    }
    rep.Riga(QStringLiteral("Totale") + QString(25, u' ') + Importo(generale, 12), 0, true);
    return rep.Righe();
}

// `riga` is the last row used and is advanced before each write. It starts at 2, so row 2 stays
// blank under the title. A single line in a single category gives the category in row 3, the item
// in 4, the line in 5, the subtotals in 6, a blank row 7 and "Totale" in 8, the value returned.
int FoglioPerCategoria(FoglioModello& f, const std::vector<RigaStampaPreventivo>& righe, const QString& titolo)
{
    using namespace stapprev_detail;
    f.ImpostaTesto(1, 1, titolo + QStringLiteral("   ") + QString::fromStdString(rec_condo.descrizione));
    int riga = 2;
    double voce = 0, gruppo = 0, generale = 0;
    const long n = static_cast<long>(righe.size());
    for (long i = 0; i < n; ++i) {
        const auto& r = righe[static_cast<size_t>(i)];
        const auto& prima = Voce(righe, i - 1);
        const auto& dopo = Voce(righe, i + 1);
        if (r.categoria != prima.categoria) {
            f.ImpostaTesto(++riga, 1, r.categoria);
            Grassetto(f, riga, 1, riga, 1);
        }
        if (r.voce_spesa != prima.voce_spesa) f.ImpostaTesto(++riga, 1, r.voce_spesa);
        f.ImpostaTesto(++riga, 1, r.descrizione);
        f.ImpostaNumero(riga, 2, r.importo);
        voce += r.importo;
        gruppo += r.importo;
        generale += r.importo;
        if (r.voce_spesa != dopo.voce_spesa && r.categoria == dopo.categoria) {
            f.ImpostaNumero(++riga, 2, voce);
            BordoAlto(f, riga, 2, 2);
            voce = 0;
            // Skips a row, leaving a blank one after the subtotal.
            ++riga;
        }
        if (r.categoria != dopo.categoria) {
            f.ImpostaNumero(++riga, 2, voce);
            // Same row as the item's subtotal: column 2 holds lines and items, column 3 categories
            // and the general total.
            f.ImpostaNumero(riga, 3, gruppo);
            BordoAlto(f, riga, 2, 3);
            voce = gruppo = 0;
            ++riga;
        }
    }
    f.ImpostaTesto(++riga, 1, QStringLiteral("Totale"));
    f.ImpostaNumero(riga, 3, generale);
    BordoAlto(f, riga, 3, 3);
    Grassetto(f, riga, 1, riga, 3);
    ChiudiFoglio(f, riga);
    return riga;
}

// Advances `riga` as the layout by category does, but with one subtotal level, so the amounts stay
// in column 2 and column 3 is unused.
int FoglioPerTabella(FoglioModello& f, const std::vector<RigaStampaPreventivo>& righe, const QString& titolo)
{
    using namespace stapprev_detail;
    f.ImpostaTesto(1, 1, titolo + QStringLiteral("   ") + QString::fromStdString(rec_condo.descrizione));
    int riga = 2;
    double gruppo = 0, generale = 0;
    const long n = static_cast<long>(righe.size());
    for (long i = 0; i < n; ++i) {
        const auto& r = righe[static_cast<size_t>(i)];
        const auto& prima = Voce(righe, i - 1);
        const auto& dopo = Voce(righe, i + 1);
        if (r.tabella != prima.tabella) {
            f.ImpostaTesto(++riga, 1, r.tabella);
            Grassetto(f, riga, 1, riga, 1);
        }
        f.ImpostaTesto(++riga, 1, r.descrizione);
        f.ImpostaNumero(riga, 2, r.importo);
        gruppo += r.importo;
        generale += r.importo;
        if (r.tabella != dopo.tabella) {
            f.ImpostaNumero(++riga, 2, gruppo);
            BordoAlto(f, riga, 2, 2);
            gruppo = 0;
            ++riga;
        }
    }
    f.ImpostaTesto(++riga, 1, QStringLiteral("Totale"));
    f.ImpostaNumero(riga, 2, generale);
    BordoAlto(f, riga, 2, 2);
    Grassetto(f, riga, 1, riga, 2);
    ChiudiFoglio(f, riga);
    return riga;
}

// Replays the collected lines in order. The preview choice is set before the document begins, and
// the preview window is shown only once the document is finished. The result is that of closing
// the document.
bool StampaRigheReport(const std::vector<RigaReport>& righe, bool anteprima)
{
    ANTEP& antep = ANTEP::Finestra();
    DocumentoStampa& d = antep.Documento();
    ImpostaDocumentoReport(d);
    d.impostaAnteprima(anteprima);
    d.iniziaDocumento();
    for (const RigaReport& r : righe) {
        if (r.nuova_pagina) {
            // A break entry carries no text, so it must not also produce an empty paragraph.
            d.nuovaPagina();
            continue;
        }
        d.impostaGrassetto(r.grassetto);
        d.paragrafo(r.testo);
    }
    // Bold is a state of the document and not of a line, so it is switched off after the last one,
    // usually the bold "Totale".
    d.impostaGrassetto(false);
    const bool esito = d.fineDocumento();
    if (anteprima) antep.Mostra();
    return esito;
}

STAPREV::STAPREV() : FinestraBilancio("STAPREV", QStringLiteral("Stampa bilancio preventivo"))
{
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Intestazione"), this), 0, 0);
    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    // The default title fits: 24 characters, two dates of 10 with their bars and " al " make 48.
    // QLineEdit cuts longer text at this limit.
    text1->setMaxLength(50);
    text1->setMinimumWidth(360);
    g->addWidget(text1, 0, 1);
    Option1 = new QRadioButton(QStringLiteral("Per categoria di spesa"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Per tabella"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* gruppo = new QButtonGroup(this);
    gruppo->addButton(Option1);
    gruppo->addButton(Option2);
    Option1->setChecked(true);
    g->addWidget(Option1, 1, 1);
    g->addWidget(Option2, 2, 1);
    Check1 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    check3 = new QCheckBox(QStringLiteral("Carica dati nel foglio elettronico"), this);
    check3->setObjectName(QStringLiteral("check3"));
    g->addWidget(Check1, 3, 1);
    g->addWidget(check3, 4, 1);
    // Preview and spreadsheet exclude each other: ticking one clears and disables the other, and
    // unticking enables it again. With neither ticked the report is printed without preview.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        if (on) check3->setChecked(false);
        check3->setEnabled(!on);
    });
    connect(check3, &QCheckBox::toggled, this, [this](bool on) {
        if (on) Check1->setChecked(false);
        Check1->setEnabled(!on);
    });
    command1 = Pulsante("command1", QStringLiteral("OK"));
    Command2 = PulsanteChiudi("Command2");
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(command1);
    p->addWidget(Command2);
    g->addLayout(p, 5, 0, 1, 2);
    connect(command1, &QPushButton::clicked, this, &STAPREV::command1_Click);
    AbilitaMenuTestoCampi(this, {"text1"});

    DatiGestione gestione;
    LeggiGestioneCorrente(gestione);
    text1->setText(QStringLiteral("Bilancio preventivo dal ") +
                   Data_con_barre(Data_ggmmaaaa(QString::fromStdString(gestione.data_inizio))) + QStringLiteral(" al ") +
                   Data_con_barre(Data_ggmmaaaa(QString::fromStdString(gestione.data_fine))));
}

void STAPREV::command1_Click()
{
    if (!EsistePreventivo()) {
        Beep();
        Messaggio(QStringLiteral("Nessun bilancio preventivo registrato"), 48, QString());
        return;
    }
    // Read once and used for both the sort key and the layout, which must agree.
    const bool per_tabella = Option2->isChecked();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<RigaStampaPreventivo> righe = CaricaRighePreventivo(per_tabella);
    Ordinades(righe);
    if (check3->isChecked()) {
        FoglioModello& f = Inizia_foglio();
        if (per_tabella) FoglioPerTabella(f, righe, text1->text());
        else FoglioPerCategoria(f, righe, text1->text());
        Concludi_foglio();
        // The wait cursor is stacked by Qt, so each way out after setting it has to restore it
        // exactly once.
        QApplication::restoreOverrideCursor();
        return;
    }
    const std::vector<RigaReport> report =
        per_tabella ? ReportPerTabella(righe, text1->text()) : ReportPerCategoria(righe, text1->text());
    // Restored before printing, so the preview does not open under the wait cursor.
    QApplication::restoreOverrideCursor();
    StampaRigheReport(report, Check1->isChecked());
}

} // namespace zp
