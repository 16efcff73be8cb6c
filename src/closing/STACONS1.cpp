/*
 * Recomputes the final balance of the period and turns the result into either a printed report or
 * a sheet, both with one block per unit and one row per holder. The click handler drives it: it
 * runs the calculation and, only when the result was written, reads the persons' names and hands
 * both to one of the two builders. The builders take their rows from the same filter, keep running
 * totals in currency and open a new building heading whenever the building code changes, so they
 * count on units grouped by building. Layout and amounts follow the globals rec_condo and
 * gestione_euro. The helpers for names, marks and sheet formatting also serve the table-by-table
 * statement.
 */
#include "closing/STACONS1.h"

#include "budget/Preventivo.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "platform/Controlli.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiProgressivo.h"

#include <QApplication>
#include <QGridLayout>

namespace zp {

namespace stacons1_detail {

// A line with each text starting at its column (1 = the first character),
// padded with blanks to `lunghezza`.
QString Colonne(std::initializer_list<std::pair<int, const char16_t*>> testi, int lunghezza)
{
    QString riga;
    for (const auto& [colonna, testo] : testi) {
        // Fills up to the character before the column: for {17, "Scala"} after the 5 characters of
        // "Unità" it adds 16 - 5 = 11 blanks. A text that already reaches past the next column is
        // not cut, and the next one is joined straight to it, so the pairs must come in rising
        // column order.
        if (riga.size() < colonna - 1) riga += QString(colonna - 1 - riga.size(), u' ');
        riga += QString::fromUtf16(testo);
    }
    // A longer line is left as it is: `lunghezza` is a minimum, not a limit.
    if (riga.size() < lunghezza) riga += QString(lunghezza - riga.size(), u' ');
    return riga;
}

QString Intestazione1()
{
    return Colonne({{1, u"Unità"}, {17, u"Scala"}, {23, u"Piano"}, {29, u"Interno"}, {41, u"Saldo"},
                    {57, u"Totale"}, {69, u"Totale"}},
                   97);
}

// The columns go with the holders' rows of ReportConsuntivo: a name of 38 characters and five
// amounts of 12 make 38 + 5 x 12 = 98. Whoever changes a width there must move the headings here
// and in Intestazione1 too.
QString Intestazione2()
{
    return Colonne({{1, u"Proprietario/Inquilino"}, {41, u"Precedente"}, {57, u"Spese"}, {69, u"Pagato"},
                    {78, u"Accrediti"}, {94, u"Saldo"}},
                   98);
}

// Two decimals when gestione_euro is 1, none otherwise; the width of 12 is the one the heading
// columns count on.
QString Importo(Currency x)
{
    const QString modello = gestione_euro == 1 ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,##0");
    return ColonnaCifra(Format(x, modello), 12);
}

// Rounded down to the cent (to the lira in a lira period).
Currency PerDifetto(Currency x)
{
    return x.floor(gestione_euro == 1 ? 2 : 0);
}

QString Nome(const std::map<QString, QString>& nomi, const QString& codice)
{
    if (codice.isEmpty()) return QString();
    auto it = nomi.find(codice);
    return it == nomi.end() ? QString() : it->second;
}

QString DataMostrata(const std::string& data)
{
    return Data_con_barre(Data_ggmmaaaa(QString::fromStdString(data)));
}

// The mark after a name: short on paper, with the date in the sheet.
QString Segno(const RigaTitolare& r, const UnitaBilancio& u, bool dividi, bool foglio)
{
    // A current holder is marked only if the split is asked for and the unit records a change
    // (flag equal to 1). A previous holder's row is marked whatever the flags are, because its
    // kind alone says what it is.
    switch (r.titolare) {
    case Titolare::Proprietario:
        if (dividi && u.subentro_proprietario == 1)
            return foglio ? QStringLiteral(" (subentro ") + DataMostrata(u.data_subentro_proprietario) + QStringLiteral(")")
                          : QStringLiteral(" (sub.)");
        return QString();
    case Titolare::Inquilino:
        if (dividi && u.subentro_inquilino == 1)
            return foglio ? QStringLiteral(" (subentro ") + DataMostrata(u.data_subentro_inquilino) + QStringLiteral(")")
                          : QStringLiteral(" (sub.)");
        return QString();
    case Titolare::PrecedenteProprietario:
        return foglio ? QStringLiteral(" (precedente prop.)") : QStringLiteral(" (prec.)");
    // On paper both previous holders carry the same mark; only the sheet says which of the two the
    // row belongs to.
    case Titolare::PrecedenteInquilino:
        return foglio ? QStringLiteral(" (precedente inq.)") : QStringLiteral(" (prec.)");
    }
    return QString();
}

QString NomeEdificio(const QString& codice)
{
    // The code is the index itself, so "01" reads entry 1 and not entry 0. A text that is not a
    // number converts to 0. The size check is needed because the list may be shorter than the
    // codes in use.
    const int b = codice.toInt();
    if (b < 0 || b >= static_cast<int>(rec_condo.nomi_edifici.size())) return QString();
    return QString::fromStdString(rec_condo.nomi_edifici[static_cast<size_t>(b)]);
}

void Grassetto(FoglioModello& f, int r1, int c1, int r2, int c2)
{
    // ImpostaCarattere is given no cells and works on the current selection, so the block has to
    // be selected first. The selection stays on this block afterwards.
    f.Seleziona(r1, c1, r2, c2);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
}

// The callers pass the row after the last one written, so the rule closes the block above it.
void RigaSopra(FoglioModello& f, int riga, int c1, int c2)
{
    f.Seleziona(riga, c1, riga, c2);
    f.ImpostaBordi(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
}

// Columns 1 to 4 hold the same details in both sheets. Column 1 also takes the holders' names in
// the rows below, which is why a unit needs a row of its own.
void CelleUnita(FoglioModello& f, int riga, const UnitaBilancio& u)
{
    f.ImpostaTesto(riga, 1, QString::fromStdString(u.descrizione));
    f.ImpostaTesto(riga, 2, QString::fromStdString(u.scala));
    f.ImpostaTesto(riga, 3, QString::fromStdString(u.piano));
    f.ImpostaTesto(riga, 4, QString::fromStdString(u.interno));
}

} // namespace stacons1_detail

using namespace stacons1_detail;

QString AvvisoTempoConsuntivo()
{
    return QStringLiteral("ATTENZIONE: il tempo di elaborazione dati potrebbe essere lungo. Non interrompere "
                          "l'esecuzione del programma.");
}

std::map<QString, QString> NomiPersone()
{
    std::map<QString, QString> nomi;
    int32_t h = 0;
    // If the file cannot be opened the map stays empty: the statement is still made, with blank
    // names, since Nome gives an empty text for a code it does not find.
    if (ApriArchivio(NomeArchivio(QStringLiteral("pp")), h) != 0) return nomi;
    DatiNominativo p;
    QString chiave;
    Inizio(h, 0);
    // The first result other than 0 ends the loop. If a code came twice, the later name would
    // replace the earlier one.
    while (LeggiSuccessivo(h, 0, p, &chiave) == 0)
        nomi[chiave] = QString::fromStdString(p.nominativo);
    ChiudiArchivio(h);
    // The loop can only end on a read that did not succeed, so the global status is set back to 0
    // to keep that expected ending from passing for an error later.
    stato_archivi = 0;
    return nomi;
}

std::vector<RigaTitolare> RigheProspettoConsuntivo(const UnitaConsuntivo& u, bool dividi_subentri)
{
    std::vector<RigaTitolare> righe = RigheTitolari(u, dividi_subentri);
    // The tenant's row is taken by its position, without a look at its `titolare`: RigheTitolari
    // must return at least two rows with the tenant second. The reference points into the vector
    // and must not be used after the erase.
    const RigaTitolare& inq = righe[1];
    // Every amount is tested by itself and not the balance: a tenant with 100 of expenses and 100
    // paid has a balance of 0 but keeps his row. As a row left out holds only zeros, the totals do
    // not change.
    if (inq.codice_nominativo.isEmpty() && inq.saldo_precedente.isZero() && inq.ripartite.isZero()
        && inq.individuali.isZero() && inq.pagato.isZero() && inq.accrediti.isZero())
        righe.erase(righe.begin() + 1);
    return righe;
}

std::vector<RigaReport> ReportConsuntivo(const EsitoConsuntivo& esito, bool dividi, const QString& titolo,
                                         const std::map<QString, QString>& nomi)
{
    const bool super = rec_condo.supercondominio == 1;
    const QString riga_titolo = QString(SpaziTitolo(titolo), u' ') + titolo;
    const QString regola(98, u'-');

    // A following page's heading counts 8 lines.
    RigheReportContate rep([&](RigheReportContate& r) {
        r.IntestazioneCondominio();
        r.Intestazione(riga_titolo);
        r.Intestazione(QString());
        r.Intestazione(Intestazione1());
        r.Intestazione(Intestazione2());
        return 8;
    });
    rep.IntestazioneAmministratore();
    rep.IntestazioneCondominio();
    rep.Intestazione(riga_titolo, true);
    rep.Intestazione(QString(), true);
    // Counts the lines of the first page's heading, one more when a building's name is printed.
    // FineIntestazione therefore gets 9, or 10 with a supercondominio; a line added to the heading
    // must be counted here too.
    int conta = 6;
    if (super) {
        rep.Intestazione(NomeEdificio(QStringLiteral("01")), true);
        ++conta;
    }
    rep.Intestazione(Intestazione1(), true);
    rep.Intestazione(Intestazione2(), true);
    rep.Intestazione(regola);
    rep.FineIntestazione(conta + 3);

    // A building's heading and each unit's block are kept on one page; the
    // page is changed only after a whole block.
    Currency precedente, spese, pagato, accrediti;
    // The heading for "01" is already written above, so its units open no second one. Only a
    // change from the unit before is noticed: codes in the order 01, 02, 01 would print the
    // heading of 01 twice.
    QString edificio = super ? QStringLiteral("01") : QString();
    for (const UnitaConsuntivo& uc : esito.unita) {
        std::vector<RigaReport> blocco;
        auto riga = [&blocco](const QString& t, bool g = false) { blocco.push_back({t, g, false}); };
        const UnitaBilancio& u = uc.unita;
        const QString codice = QString::fromStdString(u.codice_edificio);
        if (super && codice != edificio) {
            riga(QString());
            riga(NomeEdificio(codice), true);
            riga(Intestazione1(), true);
            riga(Intestazione2(), true);
            riga(regola);
            edificio = codice;
        }
        // The widths 16, 6 and 6 put the stair at column 17, the floor at 23 and the flat at 29,
        // where Intestazione1 has their headings.
        riga(ColonnaTesto(QString::fromStdString(u.descrizione), 16) + ColonnaTesto(QString::fromStdString(u.scala), 6)
             + ColonnaTesto(QString::fromStdString(u.piano), 6) + QString::fromStdString(u.interno));
        for (const RigaTitolare& r : RigheProspettoConsuntivo(uc, dividi)) {
            // Only the tenant's balance is rounded down, and only in what is printed: in a euro
            // period 10.567 shows as 10.56. The totals below add the amounts before this rounding,
            // so the final balance can differ slightly from the sum of the printed ones.
            const Currency saldo = r.titolare == Titolare::Inquilino ? PerDifetto(r.Saldo()) : r.Saldo();
            riga(ColonnaTesto(Nome(nomi, r.codice_nominativo) + Segno(r, u, dividi, false), 38)
                 + Importo(r.saldo_precedente) + Importo(r.Spese()) + Importo(r.pagato) + Importo(r.accrediti)
                 + Importo(saldo));
            precedente += r.saldo_precedente;
            spese += r.Spese();
            pagato += r.pagato;
            accrediti += r.accrediti;
        }
        riga(regola);
        rep.Blocco(blocco, static_cast<int>(blocco.size()));
        rep.ProvaPagina();
    }
    // The lines are moved out of `rep`, which must not be used from here on. The totals are then
    // added directly, with no page change tried between them and the last unit.
    std::vector<RigaReport> out = std::move(rep.righe);
    auto riga = [&](const QString& t, bool g = false) { out.push_back({t, g, false}); };
    riga(QString());
    // The balance comes from the four totals on the same line, not from the rows' balances, so the
    // line adds up across.
    riga(ColonnaTesto(QStringLiteral("Totali"), 38) + Importo(precedente) + Importo(spese) + Importo(pagato)
         + Importo(accrediti) + Importo(precedente + spese - pagato - accrediti));
    return out;
}

int FoglioConsuntivo(FoglioModello& f, const EsitoConsuntivo& esito, bool dividi, const QString& titolo,
                     const std::map<QString, QString>& nomi)
{
    const bool super = rec_condo.supercondominio == 1;
    f.ImpostaTesto(1, 1, QString::fromStdString(rec_condo.descrizione) + QStringLiteral("  ") + titolo);
    auto intestazioni = [&](int h) {
        // Two lists read side by side: entry c of each goes to column c + 1, in row h and row h +
        // 1. Both must keep ten entries, with an empty text where a heading has only one line.
        const QStringList prima = {QStringLiteral("Unità"), QStringLiteral("Scala"), QStringLiteral("Piano"),
                                   QStringLiteral("Interno"), QStringLiteral("Saldo"), QStringLiteral("Spese"),
                                   QStringLiteral("Spese"), QString(), QString(),
                                   super ? QStringLiteral("Totale") : QString()};
        const QStringList seconda = {QStringLiteral("Proprietario/Inquilino"), QString(), QString(), QString(),
                                     QStringLiteral("Precedente"), QStringLiteral("Ripartite"),
                                     QStringLiteral("Individuali"), QStringLiteral("Pagato"),
                                     QStringLiteral("Accrediti"),
                                     super ? QStringLiteral("da pagare") : QStringLiteral("Saldo")};
        for (int c = 0; c < 10; ++c) {
            if (!prima[c].isEmpty()) f.ImpostaTesto(h, c + 1, prima[c]);
            if (!seconda[c].isEmpty()) f.ImpostaTesto(h + 1, c + 1, seconda[c]);
        }
    };
    // From here on `r` is the last row written. With a supercondominio the building's name is in
    // row 3 and the headings in 4 and 5; otherwise the headings are in 3 and 4.
    int r = 0;
    if (super) {
        f.ImpostaTesto(3, 1, NomeEdificio(QStringLiteral("01")));
        intestazioni(4);
        r = 5;
    } else {
        intestazioni(3);
        r = 4;
    }
    Grassetto(f, 1, 1, r, 11);
    RigaSopra(f, r + 1, 1, 10);

    Currency precedente, ripartite, individuali, pagato, accrediti;
    QString edificio = super ? QStringLiteral("01") : QString();
    for (const UnitaConsuntivo& uc : esito.unita) {
        const UnitaBilancio& u = uc.unita;
        const QString codice = QString::fromStdString(u.codice_edificio);
        if (super && codice != edificio) {
            // With the last row at 10, the name goes to 12 and the headings to 13 and 14, leaving
            // 11 empty; `r` then becomes 14. The offsets all count from the old `r`, so it is
            // moved only after the last of these calls.
            f.ImpostaTesto(r + 2, 1, NomeEdificio(codice));
            intestazioni(r + 3);
            Grassetto(f, r + 2, 1, r + 4, 11);
            RigaSopra(f, r + 5, 1, 10);
            r += 4;
            edificio = codice;
        }
        CelleUnita(f, ++r, u);
        for (const RigaTitolare& p : RigheProspettoConsuntivo(uc, dividi)) {
            ++r;
            f.ImpostaTesto(r, 1, Nome(nomi, p.codice_nominativo) + Segno(p, u, dividi, true));
            f.ImpostaNumero(r, 5, p.saldo_precedente.toDouble());
            f.ImpostaNumero(r, 6, p.ripartite.toDouble());
            f.ImpostaNumero(r, 7, p.individuali.toDouble());
            f.ImpostaNumero(r, 8, p.pagato.toDouble());
            f.ImpostaNumero(r, 9, p.accrediti.toDouble());
            // Unlike on paper, the tenant's balance goes in without being rounded down; what is
            // shown is left to the number format set at the end.
            f.ImpostaNumero(r, 10, p.Saldo().toDouble());
            precedente += p.saldo_precedente;
            ripartite += p.ripartite;
            individuali += p.individuali;
            pagato += p.pagato;
            accrediti += p.accrediti;
        }
        RigaSopra(f, r + 1, 1, 10);
    }
    // Row r + 1 stays empty between the last unit and the totals; with no units at all the totals
    // still get their row under the headings.
    const int totali = r + 2;
    f.ImpostaTesto(totali, 1, QStringLiteral("Totali"));
    f.ImpostaNumero(totali, 5, precedente.toDouble());
    f.ImpostaNumero(totali, 6, ripartite.toDouble());
    f.ImpostaNumero(totali, 7, individuali.toDouble());
    f.ImpostaNumero(totali, 8, pagato.toDouble());
    f.ImpostaNumero(totali, 9, accrediti.toDouble());
    f.ImpostaNumero(totali, 10, (precedente + ripartite + individuali - pagato - accrediti).toDouble());
    f.Seleziona(1, 1, totali + 1, 11);
    f.ImpostaFormatoNumero(Formato_importi_foglio());
    // Starts from row 2 so that the long title in row 1 does not set the width of column 1.
    f.LarghezzaAutomatica(2, 1, totali, 11, true);
    return totali;
}

STACONS1::STACONS1() : FinestraBilancio("STACONS1", QStringLiteral("Stampa ripartizione bilancio consuntivo"))
{
    auto* g = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Intestazione"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    g->addWidget(Label1, 0, 0);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(QFont(QStringLiteral("Courier New")));
    Text1->setMinimumWidth(420);
    g->addWidget(Text1, 0, 1);
    Label2 = new QLabel(AvvisoTempoConsuntivo(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    g->addWidget(Label2, 1, 0, 1, 2);
    Check1 = new QCheckBox(
        QStringLiteral("Nel caso di subentro ripartisci le spese fra attuale e precedente proprietario/inquilino."), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    g->addWidget(Check1, 2, 0, 1, 2);
    Check10 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check10->setObjectName(QStringLiteral("Check10"));
    g->addWidget(Check10, 3, 0, 1, 2);
    Check3 = new QCheckBox(QStringLiteral("Carica dati nel foglio elettronico"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    g->addWidget(Check3, 4, 0, 1, 2);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    g->addWidget(ProgressBar1, 5, 0, 1, 2);
    Command1 = Pulsante("Command1", QStringLiteral("OK"));
    Command2 = PulsanteChiudi("Command2");
    g->addLayout(RigaPulsanti({Command1, Command2}), 6, 0, 1, 2);
    // At most one of preview and spreadsheet.
    connect(Check10, &QCheckBox::toggled, this, [this](bool on) {
        // toggled is emitted only when the state really changes, so the two handlers cannot call
        // each other without end: clearing the other box runs its handler at most once, with `on`
        // false, which just enables this one again.
        if (on) Check3->setChecked(false);
        Check3->setEnabled(!on);
    });
    connect(Check3, &QCheckBox::toggled, this, [this](bool on) {
        if (on) Check10->setChecked(false);
        Check10->setEnabled(!on);
    });
    connect(Command1, &QPushButton::clicked, this, &STACONS1::Command1_Click);
    AbilitaMenuTestoCampi(this, {"Text1"});

    DatiGestione gestione;
    LeggiGestioneCorrente(gestione);
    // Only a proposal: whatever the field holds at the click becomes the title of the report or
    // the sheet.
    Text1->setText(QStringLiteral("Bilancio consuntivo dal ") + DataMostrata(gestione.data_inizio) + QStringLiteral(" al ")
                   + DataMostrata(gestione.data_fine));
}

void STACONS1::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DatiProgressivo contatore;
    // The maximum is set only from a positive count. A QProgressBar with minimum and maximum both
    // 0 shows a busy indicator instead of progress; without a usable count the bar keeps the range
    // it has.
    if (Leggi(arch_pr, 0, 1, QStringLiteral("mc"), contatore) == 0 && contatore.valore > 0)
        ProgressBar1->setMaximum(contatore.valore);
    ProgressBar1->setValue(0);
    OpzioniConsuntivo o;
    o.dividi_subentri = Check1->isChecked();
    // Steps beyond the bar's maximum are dropped, so the stored count may be lower than the number
    // of calls.
    o.avanzamento = [this] {
        if (ProgressBar1->maximum() > ProgressBar1->value()) ProgressBar1->setValue(ProgressBar1->value() + 1);
    };
    const EsitoConsuntivo esito = CalcolaConsuntivo(o);
    // Qt stacks override cursors, so each one set needs its own restore; it is done here so that
    // the messages below appear with the normal cursor.
    QApplication::restoreOverrideCursor();
    // When the totals were not written, nothing is printed or loaded.
    if (esito.scritto) {
        MostraAvvisiConsuntivo(esito);
        const std::map<QString, QString> nomi = NomiPersone();
        // The sheet takes precedence; the preview box matters only to the printed report.
        if (Check3->isChecked()) {
            FoglioModello& f = Inizia_foglio();
            FoglioConsuntivo(f, esito, o.dividi_subentri, Text1->text(), nomi);
            Concludi_foglio();
        } else {
            StampaRigheReport(ReportConsuntivo(esito, o.dividi_subentri, Text1->text(), nomi), Check10->isChecked());
        }
    }
    ProgressBar1->setValue(0);
}

} // namespace zp
