/*
 * Allocates the budget lines table by table and shows the result with two columns for each table
 * and three rows for each unit. CompilaRipartizioneTabelle first loads everything into memory,
 * then writes the unit rows and remembers where they are, and then fills the columns of one table
 * after another. The row totals are added up from the cells already written, so the columns of
 * tables with a zero total can be removed only at the end. The ripartite_* fields of the units in
 * memory serve as scratch space, cleared for each table. The click handler sizes the progress bar
 * and passes in the callback that moves it.
 */
#include "budget/STAPREV3.h"

#include "budget/Ripartizione.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiRigaPreventivo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiVoceSpesa.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/Formato.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <map>

namespace zp {

namespace stapprev3_detail {

void Grassetto(FoglioModello& f, int r1, int c1, int r2, int c2)
{
    f.Seleziona(r1, c1, r2, c2);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
}

// Draws one edge of the range: the branches differ only in which argument receives the 2. The
// calls below pass true with a single row, for a horizontal line, and false with a single column,
// for a vertical one.
void Bordo(FoglioModello& f, int r1, int c1, int r2, int c2, bool alto)
{
    f.Seleziona(r1, c1, r2, c2);
    if (alto) f.ImpostaBordi(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
    else f.ImpostaBordi(-1, -1, 2, -1, -1, 0, -1, 4, 4, 4, 4);
}

// A table that gets its own pair of columns. `numero` is its key among the loaded tables and is
// what an item's numero_tabella is compared with.
struct TabellaElencata {
    QString codice;
    int numero = 0;
    DatiTabella dati;
};

// The parts of a budget line the allocation needs, kept in memory because the whole list is gone
// through again for each table.
struct RigaBp {
    QString voce;
    double importo = 0;
    QString edificio;
};

// The unit's value in a table as the sheet shows it.
QString ValoreTabella(const DatiUnita& u, const DatiTabella& t, int numero)
{
    // Tables by persons show the head count as a whole number, the others the weight from
    // PesoUnita with three decimals. Both are returned as text, so the caller writes them as text
    // cells and not as amounts.
    if (t.tipo == TipoTabella_Persone) return Format(u.numero_persone, QStringLiteral("##0"));
    return Format(PesoUnita(u, t, numero), QStringLiteral("##0.000"));
}

} // namespace stapprev3_detail

// Rows are laid out before any amount is known, and the amounts are then placed through the
// remembered row numbers. Column numbers are computed from a table's position in the list, so
// nothing may remove or insert columns before the last step that uses them.
int CompilaRipartizioneTabelle(FoglioModello& f, bool saldi, const std::function<void()>& avanzamento)
{
    using namespace stapprev3_detail;
    ArchiviRipartizione archivi;
    archivi.Carica();
    const SorgenteRipartizione sorgente = archivi.Sorgente();

    // The tables listed, in key order, meter tables left out.
    std::vector<TabellaElencata> tabelle;
    // Leaving a table out here also leaves out its budget lines: a line whose item points to a
    // meter table matches no listed table below and enters neither the columns nor the totals.
    for (const auto& [numero, t] : archivi.tabelle)
        if (t.tipo != TipoTabella_Contatori)
            tabelle.push_back({QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')), numero, t});
    const int n = static_cast<int>(tabelle.size());

    // Of these eight fields only the ripartite_* pair is filled again below; the other six go into
    // the final write as the zeros set here.
    for (auto& [k, u] : archivi.unita) {
        u.ripartite_proprietario = u.ripartite_inquilino = 0;
        u.individuali_proprietario = u.individuali_inquilino = 0;
        u.accrediti_proprietario = u.accrediti_inquilino = 0;
        u.pagato_proprietario = u.pagato_inquilino = 0;
    }

    std::map<QString, DatiVoceSpesa> voci;
    std::vector<RigaBp> righe_bp;
    std::map<QString, QString> nomi;
    std::map<QString, std::pair<Currency, Currency>> precedenti; // unit -> owner, tenant
    {
        int32_t h = 0;
        QString k;
        // The items are keyed by the file's own key, which is what the voce_spesa of a budget line
        // is looked up with.
        if (ApriArchivio(NomeArchivio(QStringLiteral("spe")), h) == 0) {
            DatiVoceSpesa v;
            Inizio(h, 0);
            while (LeggiSuccessivo(h, 0, v, &k) == 0)
                voci[k] = v;
            ChiudiArchivio(h);
        }
        if (ApriArchivio(NomeArchivio(QStringLiteral("bp")), h) == 0) {
            DatiRigaPreventivo r;
            Inizio(h, 0);
            while (LeggiSuccessivo(h, 0, r) == 0)
                righe_bp.push_back({QString::fromStdString(r.voce_spesa), r.importo, QString::fromStdString(r.edificio)});
            ChiudiArchivio(h);
        }
        if (ApriArchivio(NomeArchivio(QStringLiteral("pp")), h) == 0) {
            DatiNominativo p;
            Inizio(h, 0);
            while (LeggiSuccessivo(h, 0, p, &k) == 0)
                nomi[k] = QString::fromStdString(p.nominativo);
            ChiudiArchivio(h);
        }
        // The order of the test matters: without `saldi` the file is not even opened and
        // `precedenti` stays empty.
        if (saldi && ApriArchivio(NomeArchivio(QStringLiteral("sd")), h) == 0) {
            DatiScadenza s;
            Inizio(h, 5);
            while (LeggiSuccessivo(h, 5, s) == 0) {
                const int tipo = s.tipo;
                auto& p = precedenti[QString::fromStdString(s.codice_unita)];
                // Debit minus credit, so a positive balance is still owed: a charge of 500 with
                // 200 credited adds 300. Types 7 and 17 go to the owner, 8 and 18 to the tenant,
                // and other types add nothing.
                const Currency importo = Currency(s.addebito) - Currency(s.accredito);
                if (tipo == 7 || tipo == 17) p.first += importo;
                else if (tipo == 8 || tipo == 18) p.second += importo;
            }
            ChiudiArchivio(h);
        }
        stato_archivi = 0;
    }
    // A line whose item is missing is named once and left out.
    for (const RigaBp& r : righe_bp)
        if (!voci.count(r.voce)) {
            // Reported here, ahead of the table loop, because that loop meets each line once for
            // each table and would repeat the message.
            Beep();
            Messaggio(MessaggioSpesaMancante(r.voce), 48, QStringLiteral("Errore"));
        }

    const bool super = rec_condo.supercondominio == 1;
    // Columns 1 to 4 describe the unit; table k has its value in column 3 + 2k and its amounts in
    // 4 + 2k. With 3 tables these are 5 to 10, the total is in column 11 and the balance in 13,
    // with column 12 left empty between them.
    const int colonna_totale = 2 * n + 5;
    const int colonna_saldo = 2 * n + 7;
    const int ultima = saldi ? colonna_saldo : colonna_totale;

    f.ImpostaTesto(1, 1, QString::fromStdString(rec_condo.descrizione) + QStringLiteral("   Bilancio preventivo dal ") +
                             Data_con_barre(Data_ggmmaaaa(inizio_gestione)) + QStringLiteral(" al ") +
                             Data_con_barre(Data_ggmmaaaa(fine_gestione)));
    Grassetto(f, 1, 1, 1, 1);
    int riga = 3;
    // Writes two heading rows starting at `riga` and leaves `riga`, captured by reference, on the
    // second one. The caller must therefore step forward before writing a unit.
    auto intestazioni = [&] {
        f.ImpostaTesto(riga, 1, QStringLiteral("Unità"));
        f.ImpostaTesto(riga, 2, QStringLiteral("Scala"));
        f.ImpostaTesto(riga, 3, QStringLiteral("Piano"));
        f.ImpostaTesto(riga, 4, QStringLiteral("Interno"));
        for (int k = 1; k <= n; ++k) {
            f.ImpostaTesto(riga, 3 + 2 * k, QStringLiteral("Tabella:"));
            f.ImpostaTesto(riga, 4 + 2 * k, QString::fromStdString(tabelle[static_cast<size_t>(k - 1)].dati.descrizione));
        }
        f.ImpostaTesto(riga, colonna_totale, QStringLiteral("Totale"));
        if (saldi) f.ImpostaTesto(riga, colonna_saldo, QStringLiteral("Saldo"));
        ++riga;
        f.ImpostaTesto(riga, 1, QStringLiteral("Proprietario/Inquilino"));
        f.ImpostaTesto(riga, colonna_totale, QStringLiteral("Spese"));
        if (saldi) f.ImpostaTesto(riga, colonna_saldo, QStringLiteral("Precedente"));
        // `riga` is already on the second heading row, so riga - 2 is the row above the first:
        // with headings on rows 4 and 5 the bold starts at row 3 and takes in the building's name.
        Grassetto(f, riga - 2, 1, riga, ultima + 1);
        // The line under the headings is drawn as the top edge of the row that follows.
        Bordo(f, riga + 1, 1, riga + 1, ultima, true);
    };
    QString edificio = QStringLiteral("01");
    if (super) {
        f.ImpostaTesto(3, 1, QString::fromStdString(rec_condo.nomi_edifici[1]));
        riga = 4;
    }
    intestazioni();

    // The rows of each unit's owner and tenant.
    std::map<QString, int> riga_proprietario;
    // Each unit takes three rows: its description, its owner, its tenant. For a single building
    // the headings are on rows 3 and 4, so the first unit has rows 5, 6 and 7 and the second 8, 9
    // and 10.
    for (const auto& [chiave, u] : archivi.unita) {
        const QString codice = QString::fromStdString(u.codice_edificio);
        if (super && codice != edificio) {
            edificio = codice;
            // Leaves one empty row between blocks: after a tenant on row 9 the name goes on row
            // 11, the headings on 12 and 13, and the next unit on 14.
            riga += 2;
            const int b = edificio.toInt();
            if (b >= 0 && b < 100) f.ImpostaTesto(riga, 1, QString::fromStdString(rec_condo.nomi_edifici[static_cast<size_t>(b)]));
            ++riga;
            intestazioni();
        }
        ++riga;
        f.ImpostaTesto(riga, 1, QString::fromStdString(u.descrizione));
        f.ImpostaTesto(riga, 2, QString::fromStdString(u.scala));
        f.ImpostaTesto(riga, 3, QString::fromStdString(u.piano));
        f.ImpostaTesto(riga, 4, QString::fromStdString(u.interno));
        // An unknown code simply gives an empty name here, without a message.
        auto nome = [&](const std::string& c) {
            auto it = nomi.find(QString::fromStdString(c));
            return it == nomi.end() ? QString() : it->second;
        };
        const auto saldo = precedenti.find(chiave);
        ++riga;
        // The table loop and the total column find the unit again through this row; the tenant is
        // taken to be on the row right after it, so the two rows must stay adjacent.
        riga_proprietario[chiave] = riga;
        // When a change of owner is marked, the new owner is named; the tenant below is chosen in
        // the same way.
        f.ImpostaTesto(riga, 1, nome(u.subentro_proprietario == 1 ? u.codice_nuovo_proprietario : u.codice_proprietario));
        if (saldi) f.ImpostaNumero(riga, colonna_saldo, saldo == precedenti.end() ? 0.0 : saldo->second.first.toDouble());
        ++riga;
        const std::string& inquilino = u.subentro_inquilino == 1 ? u.codice_nuovo_inquilino : u.codice_inquilino;
        // A unit without a tenant keeps this row with an empty name, since the amounts are written
        // to it all the same.
        f.ImpostaTesto(riga, 1, inquilino.empty() ? QString() : nome(inquilino));
        if (saldi) f.ImpostaNumero(riga, colonna_saldo, saldo == precedenti.end() ? 0.0 : saldo->second.second.toDouble());
        Bordo(f, riga + 1, 1, riga + 1, ultima, true);
    }
    // One empty row separates the last tenant from the totals: a tenant on row 10 puts them on row
    // 12.
    const int riga_totali = riga + 2;

    // Each table: its lines allocated into the units' ripartite_* fields,
    // then its two columns and its total.
    std::map<int, Currency> totali_colonne;
    for (int k = 1; k <= n; ++k) {
        const TabellaElencata& t = tabelle[static_cast<size_t>(k - 1)];
        // Cleared before each table, so that the fields hold this table's amounts alone when they
        // are copied to the sheet.
        for (auto& [c, u] : archivi.unita)
            u.ripartite_proprietario = u.ripartite_inquilino = 0;
        for (const RigaBp& r : righe_bp) {
            // Called before the line is matched with the table, hence once for each line in each
            // pass: 3 tables and 20 lines make 60 calls. The bar's maximum is computed on the same
            // basis.
            if (avanzamento) avanzamento();
            auto v = voci.find(r.voce);
            // An item has one table number, so a line is allocated in one pass at most and its
            // warnings are shown once.
            if (v == voci.end() || v->second.numero_tabella != t.numero) continue;
            const EsitoRipartizione e = RipartisciRiga(Currency(r.importo), r.edificio, &v->second, r.voce, sorgente);
            for (const QuotaUnita& q : e.quote) {
                auto u = archivi.unita.find(q.chiave_unita);
                // A share for a unit that is not among those loaded is dropped.
                if (u != archivi.unita.end())
                    AggiungiQuota(u->second.ripartite_proprietario, u->second.ripartite_inquilino, q);
            }
            for (const QString& a : e.avvisi) {
                Beep();
                Messaggio(a, 48, QStringLiteral("Errore"));
            }
        }
        const int colonna = 3 + 2 * k;
        Currency totale;
        for (const auto& [c, u] : archivi.unita) {
            // Each loaded unit was given a row above, so this lookup finds an entry and does not
            // create one at row 0.
            const int rp = riga_proprietario[c];
            f.ImpostaTesto(rp, colonna, ValoreTabella(u, t.dati, t.numero));
            f.ImpostaNumero(rp, colonna + 1, u.ripartite_proprietario);
            f.ImpostaNumero(rp + 1, colonna + 1, u.ripartite_inquilino);
            totale += Currency(u.ripartite_proprietario) + Currency(u.ripartite_inquilino);
        }
        f.ImpostaNumero(riga_totali, colonna + 1, totale.toDouble());
        // Filed under the number of the amount column, 6 for the first table, which is how the
        // removal loop looks it up.
        totali_colonne[colonna + 1] = totale;
    }

    f.ImpostaTesto(riga_totali, 1, QStringLiteral("Totali"));
    // The total column: each owner's and tenant's amounts added up.
    Currency generale;
    for (const auto& [c, rp] : riga_proprietario)
        for (int r : {rp, rp + 1}) {
            // Adds up the amounts by reading them back from the sheet, in columns 6, 8 and so on
            // up to 2n + 4. The table columns must still all be in place at this point.
            Currency somma;
            for (int k = 1; k <= n; ++k)
                somma += Currency(f.Numero(r, 4 + 2 * k));
            f.ImpostaNumero(r, colonna_totale, somma.toDouble());
            generale += somma;
        }
    f.ImpostaNumero(riga_totali, colonna_totale, generale.toDouble());

    Bordo(f, 3, 4, riga_totali, 4, false);
    for (int k = 1; k <= n; ++k)
        Bordo(f, 3, 4 + 2 * k, riga_totali, 4 + 2 * k, false);
    Bordo(f, 3, colonna_totale, riga_totali, colonna_totale, false);
    f.Seleziona(1, 1, riga_totali + 3, 2 * n + 18);
    f.ImpostaFormatoNumero(Formato_importi_foglio());
    Grassetto(f, 3, colonna_totale, riga_totali, colonna_totale);
    // Starts at row 2 so that the long title in row 1 does not widen the first column.
    f.LarghezzaAutomatica(2, 1, riga_totali, 2 * n + 13, true);
    // The tables whose budget lines allocate nothing in total disappear
    // with their two columns.
    for (int i = 2 * n + 4; i >= 6; i -= 2)
        if (totali_colonne[i].isZero()) {
            // The loop runs from right to left because removing a pair moves the columns on its
            // right: with 3 tables it tries 10, 8 and 6, and taking out 7 and 8 leaves 5 and 6
            // where they were. From right to left, the numbers still to be visited stay valid.
            FoglioArea area;
            area.riga1 = 1;
            area.colonna1 = i - 1;
            area.riga2 = riga_totali;
            area.colonna2 = i;
            f.Elimina(area, 4);
        }

    // The work fields of every unit, each written once into the unit as it
    // is stored now: a change of owner made while the sheet was filled stays.
    Apri_edi();
    {
        // Confirmed only if the units were written without failure, and destroyed at the end of
        // this block, before Chiudi_edi.
        GruppoScritture gruppo;
        if (ScriviCampiUnita(archivi,
                             {&DatiUnita::ripartite_proprietario, &DatiUnita::ripartite_inquilino,
                              &DatiUnita::individuali_proprietario, &DatiUnita::individuali_inquilino,
                              &DatiUnita::accrediti_proprietario, &DatiUnita::accrediti_inquilino,
                              &DatiUnita::pagato_proprietario, &DatiUnita::pagato_inquilino},
                             8901))
            gruppo.Conferma();
    }
    Chiudi_edi();
    return riga_totali;
}

STAPREV3::STAPREV3()
    : FinestraBilancio("STAPREV3", QStringLiteral("Ripartizione bilancio preventivo dettagliato per tabella"))
{
    auto* l = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("I dati vengono caricati nel foglio elettronico"), this);
    label->setObjectName(QStringLiteral("Label1"));
    l->addWidget(label);
    // Starts unticked, so the balance column appears only on request.
    Check1 = new QCheckBox(QStringLiteral("Mostra anche saldo precedente gestione"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    l->addWidget(Check1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    l->addWidget(ProgressBar1);
    command1 = Pulsante("command1", QStringLiteral("OK"));
    Command2 = PulsanteChiudi("Command2");
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(command1);
    p->addWidget(Command2);
    l->addLayout(p);
    connect(command1, &QPushButton::clicked, this, &STAPREV3::command1_Click);
}

void STAPREV3::command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DatiProgressivo contatore;
    Leggi(arch_pr, 0, 1, QStringLiteral("bp"), contatore);
    int tabelle = 0;
    {
        // Counts with the same filter the fill uses to list its tables; the two must agree for the
        // bar to match the number of passes.
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("tab")), h) == 0) {
            DatiTabella t;
            Inizio(h, 0);
            while (LeggiSuccessivo(h, 0, t) == 0)
                if (t.tipo != TipoTabella_Contatori) ++tabelle;
            ChiudiArchivio(h);
        }
    }
    ProgressBar1->setValue(0);
    // One step for each line in each table, plus 10: 3 tables and a counter of 20 give 70.
    ProgressBar1->setMaximum(tabelle * contatore.valore + 10);
    FoglioModello& f = Inizia_foglio();
    // The bar stops at its maximum: the counter it is sized by may be
    // behind the budget lines allocated.
    CompilaRipartizioneTabelle(f, Check1->isChecked(), [this] {
        if (ProgressBar1->maximum() > ProgressBar1->value()) ProgressBar1->setValue(ProgressBar1->value() + 1);
    });
    Concludi_foglio();
    // The steps need not add up to the maximum, given the extra 10 and a counter that may differ
    // from the lines read, so the bar is moved to its end here.
    ProgressBar1->setValue(ProgressBar1->maximum());
    QApplication::restoreOverrideCursor();
}

} // namespace zp
