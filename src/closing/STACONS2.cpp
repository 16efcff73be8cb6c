/*
 * Lays the final balance out on a sheet with two columns per table of expenses, the unit's value
 * and each holder's share, followed by individual expenses, total, payments, credits and balance.
 * The click handler loads the data, sizes the progress bar, calculates, stores the shares of the
 * last table and fills the sheet only after a successful write. Filling goes in passes: first the
 * rows of units and holders, whose numbers are remembered, then the columns of each table, and
 * last the holders' totals, which read back cells the first pass wrote. Names, marks and most
 * formatting come from the helpers of the other statement.
 */
#include "closing/STACONS2.h"

#include "closing/STACONS1.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "platform/Controlli.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiProgressivo.h"

#include <QApplication>
#include <QVBoxLayout>

namespace zp {

namespace stacons2_detail {

// Given the same column as c1 and c2, it separates that column from the next one between rows r1
// and r2. Like the other border helper it changes the selection.
void RigaDestra(FoglioModello& f, int r1, int c1, int r2, int c2)
{
    f.Seleziona(r1, c1, r2, c2);
    f.ImpostaBordi(-1, -1, 2, -1, -1, 0, -1, 4, 4, 4, 4);
}

// A person's share among a unit's four.
double Quota(const RipartiteUnita& q, Titolare chi)
{
    switch (chi) {
    case Titolare::Proprietario: return q.proprietario;
    case Titolare::Inquilino: return q.inquilino;
    case Titolare::PrecedenteProprietario: return q.prec_proprietario;
    case Titolare::PrecedenteInquilino: return q.prec_inquilino;
    }
    return 0.0;
}

// The rows of a unit: the first is the owner's.
struct RigheUnita {
    // The sheet row of the unit's first holder, where the unit's value in each table is written.
    int proprietario = 0;
    // The sheet row and the kind of each holder, in the order written; the later passes find their
    // cells through it.
    std::vector<std::pair<int, Titolare>> righe;
};

} // namespace stacons2_detail

using namespace stacons2_detail;

// The sheet, the progress bar's maximum and the choice of the last table in Command1_Click all use
// this list, so a change to the filter or the order reaches all three. Tables of type
// TipoTabella_Contatori are left out.
std::vector<std::pair<int, DatiTabella>> TabelleConsuntivo(const Consuntivo& c)
{
    std::vector<std::pair<int, DatiTabella>> out;
    for (const auto& [numero, t] : c.Tabelle())
        if (t.tipo != TipoTabella_Contatori) out.emplace_back(numero, t);
    return out;
}

QString ValoreTabellaConsuntivo(const Consuntivo& c, size_t unita, const DatiTabella& t, int numero)
{
    if (t.tipo == TipoTabella_Persone)
        return Format(c.Esito().unita[unita].unita.numero_persone, QStringLiteral("##0"));
    // A mixed table has its value read from its base table: with "3" in tabella_base, index 3 is
    // read whatever `numero` is. An index outside 0 to 900 gives an empty cell instead of a
    // lookup.
    const int indice = t.tipo == TipoTabella_Mista ? QString::fromStdString(t.tabella_base).toInt() : numero;
    if (indice < 0 || indice > 900) return QString();
    return Format(c.ValoreTabella(unita, indice), QStringLiteral("##0.000"));
}

int FoglioConsuntivoTabelle(FoglioModello& f, const Consuntivo& c, bool dividi, const std::map<QString, QString>& nomi)
{
    const EsitoConsuntivo& esito = c.Esito();
    // Each table's expenses allocated by themselves. A table whose shares
    // total 0 gets no columns: the sheet is laid out with the others only.
    struct TabellaFoglio {
        int numero = 0;
        DatiTabella dati;
        std::vector<RipartiteUnita> quote;
        Currency totale;
    };
    // A table whose amounts cancel out has no columns, but each person's
    // amounts of it still count in his total expenses and balance.
    std::vector<TabellaFoglio> tutte, tabelle;
    for (auto& [numero, dati] : TabelleConsuntivo(c)) {
        // The shares are computed once per table and kept, because both the table's columns and
        // the holders' totals need them.
        TabellaFoglio t{numero, dati, c.RipartisciTabella(numero), Currency()};
        for (const RipartiteUnita& q : t.quote)
            t.totale += Currency(q.proprietario) + Currency(q.inquilino) + Currency(q.prec_proprietario)
                        + Currency(q.prec_inquilino);
        // The copy into `tabelle` must come before the move into `tutte`, which empties t. A table
        // with shares of 30 and -30 totals 0 and goes into `tutte` only.
        if (!t.totale.isZero()) tabelle.push_back(t);
        tutte.push_back(std::move(t));
    }
    const int n = static_cast<int>(tabelle.size());
    const bool super = rec_condo.supercondominio == 1;
    // Columns 1 to 5 are fixed and table t takes 4 + 2t and 5 + 2t. With n = 2 the tables fill 6
    // to 9, individual expenses 10, total 11, payments 12, credits 13 and balance 14.
    const int c_individuali = 2 * n + 6, c_totale = 2 * n + 7, c_pagato = 2 * n + 8, c_accrediti = 2 * n + 9,
              c_saldo = 2 * n + 10;

    f.ImpostaTesto(1, 1, QString::fromStdString(rec_condo.descrizione) + QStringLiteral("   Bilancio consuntivo dal ")
                             + Data_con_barre(Data_ggmmaaaa(inizio_gestione)) + QStringLiteral(" al ")
                             + Data_con_barre(Data_ggmmaaaa(fine_gestione)));
    stacons1_detail::Grassetto(f, 1, 1, 1, 1);

    // Writes the headings in rows h and h + 1 and returns h + 1, the last row taken, so the next
    // ++r is the first unit's row. The bold starts one row higher to take in the building's name,
    // which the caller writes above.
    auto blocco = [&](int h) {
        f.ImpostaTesto(h, 1, QStringLiteral("Unità"));
        f.ImpostaTesto(h, 2, QStringLiteral("Scala"));
        f.ImpostaTesto(h, 3, QStringLiteral("Piano"));
        f.ImpostaTesto(h, 4, QStringLiteral("Interno"));
        f.ImpostaTesto(h, 5, QStringLiteral("Saldo"));
        for (int t = 1; t <= n; ++t) {
            f.ImpostaTesto(h, 4 + 2 * t, QStringLiteral("Tabella:"));
            f.ImpostaTesto(h, 5 + 2 * t, QString::fromStdString(tabelle[static_cast<size_t>(t - 1)].dati.descrizione));
        }
        f.ImpostaTesto(h, c_individuali, QStringLiteral("Spese"));
        f.ImpostaTesto(h + 1, c_individuali, QStringLiteral("Individuali"));
        f.ImpostaTesto(h, c_totale, QStringLiteral("Totale"));
        f.ImpostaTesto(h + 1, c_totale, QStringLiteral("Spese"));
        f.ImpostaTesto(h + 1, c_pagato, QStringLiteral("Pagato"));
        f.ImpostaTesto(h + 1, c_accrediti, QStringLiteral("Accrediti"));
        f.ImpostaTesto(h + 1, c_saldo, QStringLiteral("Saldo"));
        f.ImpostaTesto(h + 1, 1, QStringLiteral("Proprietario/Inquilino"));
        f.ImpostaTesto(h + 1, 5, QStringLiteral("Precedente"));
        stacons1_detail::Grassetto(f, h - 1, 1, h + 1, 2 * n + 11);
        stacons1_detail::RigaSopra(f, h + 2, 1, c_saldo);
        return h + 1;
    };

    int r = 0;
    if (super) {
        f.ImpostaTesto(3, 1, stacons1_detail::NomeEdificio(QStringLiteral("01")));
        r = blocco(4);
    } else {
        r = blocco(3);
    }

    // The units and their persons.
    Currency t_precedente, t_individuali, t_pagato, t_accrediti;
    // Indexed like esito.unita and like the shares of each table, so unit i has the same index in
    // all of them.
    std::vector<RigheUnita> righe_unita(esito.unita.size());
    QString edificio = super ? QStringLiteral("01") : QString();
    for (size_t i = 0; i < esito.unita.size(); ++i) {
        const UnitaConsuntivo& uc = esito.unita[i];
        const UnitaBilancio& u = uc.unita;
        const QString codice = QString::fromStdString(u.codice_edificio);
        if (super && codice != edificio) {
            // With the last row at 20, the name goes to 22 and the headings to 23 and 24.
            r += 2;
            f.ImpostaTesto(r, 1, stacons1_detail::NomeEdificio(codice));
            r = blocco(r + 1);
            edificio = codice;
        }
        stacons1_detail::CelleUnita(f, ++r, u);
        righe_unita[i].proprietario = r + 1;
        // Takes the rows unfiltered, so a tenant's row of zeros stays. RigheProspettoConsuntivo
        // judges by the allocated expenses, which after Command1_Click hold the last table's
        // shares only, and could drop a tenant who has shares in another table.
        for (const RigaTitolare& p : RigheTitolari(uc, dividi)) {
            ++r;
            righe_unita[i].righe.emplace_back(r, p.titolare);
            f.ImpostaTesto(r, 1, stacons1_detail::Nome(nomi, p.codice_nominativo) + stacons1_detail::Segno(p, u, dividi, true));
            f.ImpostaNumero(r, 5, p.saldo_precedente.toDouble());
            f.ImpostaNumero(r, c_individuali, p.individuali.toDouble());
            f.ImpostaNumero(r, c_pagato, p.pagato.toDouble());
            f.ImpostaNumero(r, c_accrediti, p.accrediti.toDouble());
            t_precedente += p.saldo_precedente;
            t_individuali += p.individuali;
            t_pagato += p.pagato;
            t_accrediti += p.accrediti;
        }
        stacons1_detail::RigaSopra(f, r + 1, 1, c_saldo);
    }
    const int totali = r + 2;

    // Each table's two columns and its total.
    for (int t = 1; t <= n; ++t) {
        const TabellaFoglio& tab = tabelle[static_cast<size_t>(t - 1)];
        const int col = 4 + 2 * t;
        for (size_t i = 0; i < esito.unita.size(); ++i) {
            const RipartiteUnita& q = tab.quote[i];
            // The value belongs to the unit, so it is written once, as text, on the first holder's
            // row; the shares go into the next column, each on its holder's row.
            f.ImpostaTesto(righe_unita[i].proprietario, col, ValoreTabellaConsuntivo(c, i, tab.dati, tab.numero));
            for (const auto& [riga, chi] : righe_unita[i].righe)
                f.ImpostaNumero(riga, col + 1, Quota(q, chi));
        }
        f.ImpostaNumero(totali, col + 1, tab.totale.toDouble());
    }

    f.ImpostaTesto(totali, 1, QStringLiteral("Totali"));
    f.ImpostaNumero(totali, 5, t_precedente.toDouble());
    f.ImpostaNumero(totali, c_individuali, t_individuali.toDouble());
    f.ImpostaNumero(totali, c_pagato, t_pagato.toDouble());
    f.ImpostaNumero(totali, c_accrediti, t_accrediti.toDouble());

    // Each person's total expenses and balance.
    Currency spese_generali, saldo_generale;
    for (size_t i = 0; i < righe_unita.size(); ++i)
        for (const auto& [riga, chi] : righe_unita[i].righe) {
            // Reads back cells filled in the first pass, so it must run after it. The total starts
            // from the previous balance: 10 carried over, shares of 30 and 20 and 5 of individual
            // expenses give 65; with 40 paid and no credits the balance is 25.
            Currency s = Currency(f.Numero(riga, 5));
            for (const TabellaFoglio& t : tutte)
                s += Currency(Quota(t.quote[i], chi));
            s += Currency(f.Numero(riga, c_individuali));
            f.ImpostaNumero(riga, c_totale, s.toDouble());
            // Added before the subtraction below, because from there on `s` holds the balance and
            // no longer the expenses.
            spese_generali += s;
            s -= Currency(f.Numero(riga, c_pagato)) + Currency(f.Numero(riga, c_accrediti));
            f.ImpostaNumero(riga, c_saldo, s.toDouble());
            saldo_generale += s;
        }
    f.ImpostaNumero(totali, c_saldo, saldo_generale.toDouble());
    f.ImpostaNumero(totali, c_totale, spese_generali.toDouble());

    // The rules run from row 3, under the title, down to the totals. They close the unit's
    // details, the previous balance, each table's pair of columns and then the closing columns one
    // by one.
    for (int col : {4, 5})
        RigaDestra(f, 3, col, totali, col);
    for (int t = 1; t <= n; ++t)
        RigaDestra(f, 3, 5 + 2 * t, totali, 5 + 2 * t);
    for (int col : {c_individuali, c_totale, c_pagato, c_accrediti})
        RigaDestra(f, 3, col, totali, col);
    RigaDestra(f, 3, c_accrediti, totali, c_saldo);
    f.Seleziona(1, 1, r + 5, 2 * n + 16);
    f.ImpostaFormatoNumero(Formato_importi_foglio());
    stacons1_detail::Grassetto(f, 3, c_totale, totali, c_totale);
    stacons1_detail::Grassetto(f, 3, c_saldo, totali, c_saldo);

    // Row 1 is left out so that the long title does not widen column 1.
    f.LarghezzaAutomatica(2, 1, totali, 2 * n + 11, true);
    return totali;
}

STACONS2::STACONS2()
    : FinestraBilancio("STACONS2", QStringLiteral("Ripartizione bilancio consuntivo dettagliato per tabella"))
{
    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("I dati vengono caricati nel foglio elettronico"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    l->addWidget(Label1);
    Label2 = new QLabel(AvvisoTempoConsuntivo(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    l->addWidget(Label2);
    Check1 = new QCheckBox(
        QStringLiteral("Nel caso di subentro ripartisci le spese fra attuale e precedente proprietario/inquilino."), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    l->addWidget(Check1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    l->addWidget(ProgressBar1);
    Command1 = Pulsante("Command1", QStringLiteral("OK"));
    Command2 = PulsanteChiudi("Command2");
    l->addLayout(RigaPulsanti({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, &STACONS2::Command1_Click);
}

void STACONS2::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DatiProgressivo contatore;
    Leggi(arch_pr, 0, 1, QStringLiteral("mc"), contatore);
    ProgressBar1->setValue(0);
    OpzioniConsuntivo o;
    // The shares are asked for one table at a time through RipartisciTabella, here and in the
    // sheet.
    o.ripartisci_spese = false;
    o.dividi_subentri = Check1->isChecked();
    o.posizione_errore = 8901;
    o.avanzamento = [this] {
        if (ProgressBar1->maximum() > ProgressBar1->value()) ProgressBar1->setValue(ProgressBar1->value() + 1);
    };
    // The object itself is kept, not just its result, because the sheet asks it again for tables,
    // values and shares.
    Consuntivo c(o);
    c.Carica();
    const int n = static_cast<int>(TabelleConsuntivo(c).size());
    // Must follow Carica, which makes the tables known, and precede Calcola, during which the
    // steps are to be counted. With 6 tables and a count of 120 the maximum is 6 x 120 + 10 = 730;
    // the 10 also keeps it above 0 when there are no tables.
    ProgressBar1->setMaximum(std::max(0, n * std::max(contatore.valore, 0) + 10));
    c.Calcola();
    // The units keep, in their allocated-expense fields, the shares of the
    // last table listed, as the table-by-table pass leaves them.
    const std::vector<std::pair<int, DatiTabella>> tabelle = TabelleConsuntivo(c);
    // Done before Scrivi so that these shares are in place when the units are written; the test is
    // needed because back() on an empty vector is undefined.
    if (!tabelle.empty()) c.ImpostaRipartite(c.RipartisciTabella(tabelle.back().first));
    const bool scritto = c.Scrivi();
    // The wait cursor is lifted for the messages and set again for the sheet, so each path ends
    // with as many restores as sets.
    QApplication::restoreOverrideCursor();
    if (scritto) {
        MostraAvvisiConsuntivo(c.Esito());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const std::map<QString, QString> nomi = NomiPersone();
        FoglioModello& f = Inizia_foglio();
        FoglioConsuntivoTabelle(f, c, o.dividi_subentri, nomi);
        Concludi_foglio();
        QApplication::restoreOverrideCursor();
    }
    // Shows the bar full whether or not the sheet was made, as the steps counted need not reach
    // the maximum.
    ProgressBar1->setValue(ProgressBar1->maximum());
}

} // namespace zp
