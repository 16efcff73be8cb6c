/*
 * Computes the supplier figures shown by the treasury windows and lays them out as printable
 * documents or sheet cells. Each report has the same two stages: a function scans the suppliers'
 * archive (ff) and the ledger of amounts due and paid (sf) and returns plain rows, then another
 * turns those rows into text. Most scans work on the current condominium's archives, but
 * SituazioneGeneralePagamenti opens those of each condominium in turn. Scans run until a read
 * returns a status other than zero, and archives opened here are closed before the function
 * returns.
 */
#include "suppliers/SituazioniFornitori.h"

#include "output/PagineReport.h"
#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/ErroreArchivi.h"
#include "storage/CondominiNonLetti.h"
#include "storage/GestioniCartella.h"
#include "storage/Formato.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"

#include <algorithm>
#include <unordered_map>

namespace zp {

namespace fornitori_situazioni {

QString QSit(const std::string& s)
{
    return QString::fromStdString(s);
}

void Riga(Documento& d, const QString& testo)
{
    // A document line is a pair: a flag, true for a page break, and the text.
    d.push_back({false, testo});
}

void NuovaPagina(Documento& d)
{
    d.push_back({true, QString()});
}

// The condominium's name, address and town, one line each.
void Condominio(Documento& d)
{
    Riga(d, QSit(rec_condo.descrizione));
    Riga(d, QSit(rec_condo.indirizzo));
    Riga(d, QSit(rec_condo.citta));
}

// A text followed by blanks up to `larghezza`; a longer one is kept whole.
QString Riempi(const QString& testo, int larghezza)
{
    // "Roma" at width 7 gets three blanks. A width of 0 returns the text as it is, which the last
    // column of the supplier list relies on.
    return testo.size() >= larghezza ? testo : testo + QString(larghezza - testo.size(), QLatin1Char(' '));
}

} // namespace fornitori_situazioni

using namespace fornitori_situazioni;

void IntestazioneAmministratore(Documento& d)
{
    // Without the setting nothing is written, not even the blank line that separates the heading
    // from what follows.
    if (rec_param.intestazione_stampe != 1) return;
    if (!rec_param.intestazione1.empty()) Riga(d, QSit(rec_param.intestazione1));
    if (!rec_param.intestazione2.empty()) Riga(d, QSit(rec_param.intestazione2));
    Riga(d, QString());
}

// ---- The statement walk ----------------------------------------------------------------------------

EstrattoFornitore PercorriEstratto(const std::vector<RigaLedger>& righe, const QString& limite)
{
    EstrattoFornitore e;
    const std::string lim = limite.toStdString();
    for (const RigaLedger& r : righe) {
        // Dates are year first, so comparing them as text follows the calendar. The limit day
        // itself is included, and an empty limit keeps every row. Later rows are skipped instead
        // of ending the loop, so the input need not be in date order.
        if (!lim.empty() && r.riga.data > lim) continue;
        e.righe.push_back(r);
        // The balance is paid minus due: 100 due and 30 paid give -70. SituazionePagamenti keeps
        // the two sums apart instead.
        e.saldo += Currency(r.riga.importo_pagato);
        e.saldo -= Currency(r.riga.importo_dovuto);
    }
    return e;
}

QString DidascaliaSchedaFornitore(Currency saldo)
{
    // A zero balance is labelled as credit here, while TotaleEstrattoFornitore labels it as debit,
    // so the two are not interchangeable.
    return saldo > Currency() ? QStringLiteral("Totale a debito:") : QStringLiteral("Totale a credito:");
}

QString ImportoSchedaFornitore(Currency saldo)
{
    return Format(saldo.abs(), ModelloTotaleFornitori());
}

QString TotaleEstrattoFornitore(Currency saldo)
{
    // The label carries the sign and the figure is printed without it: -70 gives "Totale a
    // credito: " followed by 70 in the total's format.
    const QString etichetta =
        saldo.isNegative() ? QStringLiteral("Totale a credito: ") : QStringLiteral("Totale a debito: ");
    return etichetta + Format(saldo.abs(), ModelloTotaleFornitori());
}

QString RigaEstrattoFornitore(const DatiScadenzaFornitore& r)
{
    const QString modello = ModelloColonnaFornitori();
    // Paid comes before due. The widths, 40 for the description and 12 for each amount, have to
    // agree with IntestazioneEstrattoFornitore.
    return DataFornitori(r.data) + QLatin1Char(' ') + ColonnaTesto(QSit(r.descrizione), 40) +
           ImportoColonnaFornitori(r.importo_pagato, 12, modello) +
           ImportoColonnaFornitori(r.importo_dovuto, 12, modello);
}

Documento DocumentoEstrattoFornitore(const QString& nominativo, const EstrattoFornitore& estratto)
{
    Documento d;
    IntestazioneAmministratore(d);
    Condominio(d);
    Riga(d, QString());
    Riga(d, QString());
    Riga(d, QStringLiteral("ESTRATTO CONTO: ") + nominativo);
    Riga(d, QString());
    Riga(d, QString());
    Riga(d, IntestazioneEstrattoFornitore);
    QStringList righe;
    for (const RigaLedger& r : estratto.righe)
        righe << RigaEstrattoFornitore(r.riga);
    // The 9 equals the lines written from Condominio onwards: three for the condominium, two
    // blank, the title, two blank and the column heading. Adding or removing one of those means
    // changing this number; RigheInPiuReport adds its own count for the title and the heading.
    RigheEstratto(d, righe, 9 + RigheInPiuReport({QStringLiteral("ESTRATTO CONTO: ") + nominativo,
                                                   IntestazioneEstrattoFornitore}));
    Riga(d, QString());
    Riga(d, TotaleEstrattoFornitore(estratto.saldo));
    return d;
}

// ---- Unpaid items ---------------------------------------------------------------------------------

namespace fornitori_situazioni {

// Code -> name of every supplier, from one scan of ff (open on `ff`).
std::unordered_map<std::string, QString> NomiFornitori(int32_t ff)
{
    std::unordered_map<std::string, QString> nomi;
    Inizio(ff, 0);
    DatiFornitore f;
    QString codice;
    // If a code came up twice, emplace would keep the first name.
    while (LeggiSuccessivo(ff, 0, f, &codice) == 0)
        nomi.emplace(codice.toStdString(), QSit(f.nominativo));
    return nomi;
}

} // namespace fornitori_situazioni

ElencoNonPagate ScadenzeNonPagate(const QString& dal, const QString& al)
{
    ElencoNonPagate elenco;
    Apri_sf();
    // Without the ledger there is nothing to list, and the caller gets an empty list with a zero
    // total.
    if (stato_archivi != 0) return elenco;
    Apri_ff();
    // Remembered in a flag because later archive calls may change the shared status, and the
    // closing at the end depends on it. If ff does not open, the items are still listed, with
    // blank names.
    const bool ff_aperto = stato_archivi == 0;
    std::unordered_map<std::string, QString> nomi;
    if (ff_aperto) nomi = NomiFornitori(arch_ff);

    // One scan of the ledger: the candidate items, and every payment of an
    // item (on account, or final on an item reopened by a cancellation),
    // wherever it stands, for the residuals. The items are then put in date
    // order (rows of one day by their key), as the date index gives them.
    const std::string primo = dal.toStdString(), ultimo = al.toStdString();
    PagamentiPartite pagamenti;
    std::vector<RigaLedger> candidate;
    Inizio(arch_sf, 0);
    DatiScadenzaFornitore r;
    QString chiave;
    while (LeggiSuccessivo(arch_sf, 0, r, &chiave) == 0) {
        // Comes before the filter below: a payment dated outside the requested days still reduces
        // an item inside them.
        pagamenti.Aggiungi(r);
        // Both end days are included. Rows with no amount due, such as pure payments, and items
        // marked as paid are not candidates.
        if (r.data >= primo && r.data <= ultimo && r.importo_dovuto != 0 && r.pagata == 0)
            candidate.push_back({chiave, r});
    }
    // Positions are sorted instead of the records, which stay where they are. Dates 20240305,
    // 20240101, 20240305 give the order 1, 0, 2: the stable sort keeps the two rows of 5 March as
    // the scan met them.
    std::vector<size_t> ordine(candidate.size());
    for (size_t i = 0; i < ordine.size(); ++i)
        ordine[i] = i;
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&candidate](size_t a, size_t b) { return candidate[a].riga.data < candidate[b].riga.data; });
    elenco.voci.reserve(candidate.size());
    for (size_t i : ordine) {
        const RigaLedger& c = candidate[i];
        // Paid beyond its amount: listed with its sign.
        const Currency residuo = pagamenti.Conto(c.chiave, c.riga).Scoperto();
        if (residuo.isZero()) continue;
        const auto nome = nomi.find(c.riga.codice_fornitore);
        elenco.voci.push_back(
            {c.chiave, c.riga.data, nome == nomi.end() ? QString() : nome->second, residuo, QSit(c.riga.descrizione)});
        elenco.totale += residuo;
    }
    if (ff_aperto) Chiudi_ff();
    Chiudi_sf();
    return elenco;
}

QStringList CelleNonPagata(const ScadenzaNonPagata& v)
{
    return {DataFornitori(v.data), v.fornitore, Format(v.residuo, ModelloColonnaFornitori()), v.descrizione};
}

QString TotaleNonPagate(Currency totale)
{
    // The total is printed without its sign, unlike the residuals of the single items.
    return Format(totale.abs(), ModelloTotaleFornitori());
}

Documento DocumentoNonPagate(const ElencoNonPagate& elenco)
{
    Documento d;
    UscitaDocumento uscita(d);
    // The rows pass through pagine, which reaches d by way of uscita; the closing total is
    // appended to d directly and so must come after the last of them.
    PagineReport pagine(uscita, QString(20, QLatin1Char(' ')) + QStringLiteral("    ELENCO SCADENZE FORNITORI"),
                        {QStringLiteral("Data       Fornitore                           Importo Descrizione")});
    for (const ScadenzaNonPagata& v : elenco.voci)
        pagine.Riga(DataFornitori(v.data) + QLatin1Char(' ') + ColonnaTesto(v.fornitore, 31) +
                    ColonnaCifra(Format(v.residuo, ModelloColonnaFornitori()), 12) + QLatin1Char(' ') +
                    v.descrizione);
    Riga(d, QString());
    Riga(d, QStringLiteral("Totale: ") + TotaleNonPagate(elenco.totale));
    return d;
}

// ---- Payment situation ---------------------------------------------------------------------------

SituazionePagamenti SituazionePagamentiArchivi(int32_t ff, int32_t sf)
{
    SituazionePagamenti s;
    // The ledger is added up once by supplier code, so the walk over the suppliers needs just a
    // lookup for each. Taking the suppliers through index 1 decides the order of the rows.
    const auto totali = TotaliPerFornitore(sf);
    Inizio(ff, 1);
    DatiFornitore f;
    QString codice;
    while (LeggiSuccessivo(ff, 1, f, &codice) == 0) {
        const auto it = totali.find(codice.toStdString());
        // A supplier with no ledger rows is left out. In the same way, ledger amounts whose code
        // is not in ff enter neither the rows nor the grand totals.
        if (it == totali.end()) continue;
        SituazioneFornitore riga{codice, QSit(f.nominativo), it->second.dovuto, it->second.pagato};
        // The sums come before push_back, which moves riga away.
        s.dovuto += riga.dovuto;
        s.pagato += riga.pagato;
        if (!riga.dovuto.isZero() || !riga.pagato.isZero()) s.righe.push_back(std::move(riga));
    }
    return s;
}

SituazionePagamenti SituazionePagamentiFornitori()
{
    SituazionePagamenti s;
    Apri_ff();
    if (stato_archivi != 0) return s;
    Apri_sf();
    // If the ledger does not open, ff is still closed below and the result stays empty.
    if (stato_archivi == 0) {
        s = SituazionePagamentiArchivi(arch_ff, arch_sf);
        Chiudi_sf();
    }
    Chiudi_ff();
    return s;
}

QString ImportoSituazione(Currency importo)
{
    return Format(importo, QStringLiteral("###,##0.00"));
}

Documento DocumentoSituazionePagamenti(const SituazionePagamenti& s)
{
    Documento d;
    IntestazioneAmministratore(d);
    Condominio(d);
    Riga(d, QString());
    Riga(d, QString(20, QLatin1Char(' ')) + QStringLiteral("    SITUAZIONE PAGAMENTI FORNITORI"));
    Riga(d, QString());
    // Heading, rows and totals all go through this one function, so their columns keep the same
    // widths.
    auto linea = [](const QString& nome, const QString& a, const QString& b, const QString& c) {
        return ColonnaTesto(nome, 31) + ColonnaCifra(a, 12) + ColonnaCifra(b, 12) + ColonnaCifra(c, 12);
    };
    Riga(d, linea(QStringLiteral("Fornitore"), QStringLiteral("Da pagare"), QStringLiteral("Pagato"),
                  QStringLiteral("Saldo")));
    for (const SituazioneFornitore& r : s.righe)
        Riga(d, linea(r.nominativo, ImportoSituazione(r.dovuto), ImportoSituazione(r.pagato),
                      ImportoSituazione(r.saldo())));
    Riga(d, QString());
    Riga(d, linea(QStringLiteral("Totali:"), ImportoSituazione(s.dovuto), ImportoSituazione(s.pagato),
                  ImportoSituazione(s.saldo())));
    return d;
}

std::vector<RigaSituazioneGenerale> SituazioneGeneralePagamenti(CondominiNonLetti* non_letti)
{
    std::vector<RigaSituazioneGenerale> righe;
    struct Condo {
        QString codice, nome;
    };
    // The registry is read to the end first, and only then are the archives of the single
    // condominiums opened.
    std::vector<Condo> condomini;
    Inizio(arch_condo, 1);
    DatiCondominio c;
    QString codice;
    while (LeggiSuccessivo(arch_condo, 1, c, &codice) == 0) {
        // Every condominium of the registry, a blank description included;
        // a free code (no condominium: not active, no description) is none.
        if (!CondominiNonLetti::DaNominare(c)) continue;
        condomini.push_back({codice, QSit(c.descrizione).left(40).trimmed()});
    }

    // Every condominium's periods from one look at the data folder. One
    // that cannot be read gives no row, and is told with the others once
    // the situation is done.
    CondominiNonLetti tralasciati;
    // A caller that passes no list gets the same rows; the reasons for the exclusions then go to a
    // local list that is dropped on return.
    CondominiNonLetti& esclusi = non_letti ? *non_letti : tralasciati;
    const GestioniCartella gestioni;
    for (const Condo& cond : condomini) {
        // Only the latest period of each condominium counts. One without any is noted and skipped,
        // so a single gap does not stop the others.
        const QString gestione = gestioni.Ultima(cond.codice);
        if (gestione.isEmpty()) {
            esclusi.SenzaGestione(cond.codice, cond.nome);
            continue;
        }
        int32_t ff = 0, sf = 0;
        if (const int16_t st = ApriArchivio(NomeArchivio(QStringLiteral("ff"), cond.codice, gestione), ff); st != 0) {
            esclusi.ArchivioNonAperto(cond.codice, cond.nome, QStringLiteral("ff"), gestione, st);
            continue;
        }
        if (const int16_t st = ApriArchivio(NomeArchivio(QStringLiteral("sf"), cond.codice, gestione), sf); st != 0) {
            esclusi.ArchivioNonAperto(cond.codice, cond.nome, QStringLiteral("sf"), gestione, st);
            // By this point ff is open, so it must be closed before moving on to the next
            // condominium.
            ChiudiArchivio(ff);
            continue;
        }
        const SituazionePagamenti s = SituazionePagamentiArchivi(ff, sf);
        ChiudiArchivio(sf);
        ChiudiArchivio(ff);
        // Amounts are stored as formatted text, so whether the balance is above zero has to be
        // decided here, while it is still a number; the last field keeps the answer for the red
        // colour in the grid.
        for (const SituazioneFornitore& r : s.righe)
            righe.push_back({r.nominativo, ImportoSituazione(r.dovuto), ImportoSituazione(r.pagato),
                             ImportoSituazione(r.saldo()), cond.nome, r.saldo() > Currency()});
    }
    // The registry's buffer holds the current condominium again.
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    Errore_archivi(5, kArchivioCondominio, 1309);

    // Only identical names compare as equal, which places them next to each other, as
    // SITSCAFF3::ordinades needs to merge them. Ignoring case could leave "Rossi", "ROSSI",
    // "Rossi" in a row and break the merge. Being stable, the sort keeps a supplier's rows in the
    // order of the condominiums.
    std::stable_sort(righe.begin(), righe.end(), [](const RigaSituazioneGenerale& a, const RigaSituazioneGenerale& b) {
        return QString::compare(a.nominativo, b.nominativo, Qt::CaseSensitive) < 0;
    });
    return righe;
}

// ---- Yearly amounts ---------------------------------------------------------------------------------

namespace fornitori_situazioni {

// Adds the amounts due dated in the year of every row of the ledger open on
// `sf`, by supplier.
void SommaAnno(int32_t sf, const QString& anno, std::unordered_map<std::string, Currency>& somme)
{
    const std::string a = anno.toStdString();
    Inizio(sf, 0);
    DatiScadenzaFornitore r;
    while (LeggiSuccessivo(sf, 0, r) == 0)
        if (r.importo_dovuto != 0 && r.data.compare(0, 4, a) == 0 && a.size() == 4)
            somme[r.codice_fornitore] += Currency(r.importo_dovuto);
}

} // namespace fornitori_situazioni

std::vector<FatturatoFornitore> FornitoriOltre(const QString& anno, Currency soglia, const QString& altra_gestione)
{
    std::vector<FatturatoFornitore> elenco;
    std::unordered_map<std::string, Currency> somme;
    Apri_sf();
    if (stato_archivi == 0) {
        // Both ledgers add into the same map, so the threshold applies to the sum: 600 in this
        // period and 500 in the other pass a threshold of 1000, though neither does alone.
        SommaAnno(arch_sf, anno, somme);
        Chiudi_sf();
    }
    if (!altra_gestione.isEmpty()) {
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("sf"), codice_condominio, altra_gestione), h) == 0) {
            SommaAnno(h, anno, somme);
            ChiudiArchivio(h);
        }
    }
    Apri_ff();
    if (stato_archivi != 0) return elenco;
    Inizio(arch_ff, 1);
    DatiFornitore f;
    QString codice;
    // The names come from the current ff alone, so a supplier found only in the other period's
    // ledger is not listed.
    while (LeggiSuccessivo(arch_ff, 1, f, &codice) == 0) {
        const auto it = somme.find(codice.toStdString());
        // A supplier with no amounts in the year counts as zero. The comparison is strict: an
        // amount equal to the threshold is not listed.
        const Currency importo = it == somme.end() ? Currency() : it->second;
        if (importo > soglia) elenco.push_back({codice, f, importo});
    }
    Chiudi_ff();
    return elenco;
}

// ---- The supplier list ---------------------------------------------------------------------------------

namespace fornitori_situazioni {

// One column of the supplier list, with its two headings: the printed list aligns by width, the
// sheet by cell.
struct ColonnaElenco {
    const char* intestazione; // printed heading (padded to the width)
    int larghezza;            // 0: the last column, not padded
    const char* foglio;       // heading on the sheet
};

// The position in this table is the column number everywhere: it must match the cases of
// CampoElenco and the order of the tick boxes in STAFORN.
const std::array<ColonnaElenco, 9> kColonneElenco = {{
    {"Ragione sociale", 31, "Ragione sociale"},
    {"Indirizzo", 31, "Indirizzo"},
    {"C.a.p. ", 7, "C.a.p. "},
    {"Città", 26, "Città"},
    {"   ", 3, "Prov."},
    {"P.Iva/Cod.fisc.  ", 17, "P.Iva/Cod. fiscale"},
    {"Telefono", 16, "Telefono"},
    {"Email", 31, "Email"},
    {"Fax", 0, "Fax"},
}};

QString CampoElenco(const DatiFornitore& f, int colonna)
{
    switch (colonna) {
    case 0: return QSit(f.nominativo);
    case 1: return QSit(f.indirizzo);
    case 2: return QSit(f.cap);
    case 3: return QSit(f.citta);
    case 4: return QSit(f.provincia);
    case 5: return QSit(f.codice_fiscale);
    case 6: return QSit(f.telefono);
    case 7: return QSit(f.email);
    // Column 8, the fax, is handled here together with any other number.
    default: return QSit(f.fax);
    }
}

} // namespace fornitori_situazioni

// Joins the padded headings of the ticked columns. With "Ragione sociale" and "C.a.p. " ticked,
// the first is filled from 15 to 31 characters and the second takes 7, 38 in all. The text is
// converted from UTF-8 before padding, so "Città" counts as five characters.
QString IntestazioneElencoFornitori(const ColonneElencoFornitori& colonne)
{
    QString riga;
    for (int i = 0; i < 9; ++i)
        if (colonne[i])
            riga += Riempi(QString::fromUtf8(kColonneElenco[i].intestazione), kColonneElenco[i].larghezza);
    return riga;
}

// Uses the same widths as IntestazioneElencoFornitori, so fields stand under their headings. A
// field longer than its width is not cut and pushes the following ones to the right.
QString RigaElencoFornitori(const DatiFornitore& f, const ColonneElencoFornitori& colonne)
{
    QString riga;
    for (int i = 0; i < 9; ++i)
        if (colonne[i]) riga += Riempi(CampoElenco(f, i), kColonneElenco[i].larghezza);
    return riga;
}

// Unticked columns leave no gap: the cells are packed to the left, in the same order as those of
// CelleFoglioFornitori, and no ticks give an empty list.
QStringList IntestazioniFoglioFornitori(const ColonneElencoFornitori& colonne)
{
    QStringList celle;
    for (int i = 0; i < 9; ++i)
        if (colonne[i]) celle << QString::fromUtf8(kColonneElenco[i].foglio);
    return celle;
}

QStringList CelleFoglioFornitori(const DatiFornitore& f, const ColonneElencoFornitori& colonne)
{
    QStringList celle;
    for (int i = 0; i < 9; ++i)
        if (colonne[i]) celle << CampoElenco(f, i);
    return celle;
}

// Reads all suppliers through index 1, which sets their order, and closes the archive before
// returning. An archive that does not open gives an empty list, the same result as one without
// suppliers.
std::vector<DatiFornitore> FornitoriInOrdine()
{
    std::vector<DatiFornitore> elenco;
    Apri_ff();
    if (stato_archivi != 0) return elenco;
    Inizio(arch_ff, 1);
    DatiFornitore f;
    while (LeggiSuccessivo(arch_ff, 1, f) == 0)
        elenco.push_back(f);
    Chiudi_ff();
    return elenco;
}

Documento DocumentoElencoFornitori(const std::vector<DatiFornitore>& fornitori, const ColonneElencoFornitori& colonne)
{
    Documento d;
    UscitaDocumento uscita(d);
    PagineReport pagine(uscita, QString(40, QLatin1Char(' ')) + QStringLiteral("ELENCO FORNITORI"),
                        {IntestazioneElencoFornitori(colonne)});
    for (const DatiFornitore& f : fornitori)
        pagine.Riga(RigaElencoFornitori(f, colonne));
    return d;
}

} // namespace zp
