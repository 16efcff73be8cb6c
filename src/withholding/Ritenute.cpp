/*
 * Stores, lists, cancels and reports the withholdings of two archives: Kra for the current
 * procedure and mra for the previous one. Registration and cancellation go through one template
 * each, which holds the archive in a write group, checks that the data still stand, writes and
 * confirms. The readers walk either the date index or the whole archive, and join supplier names
 * from a map read once. Their results then become list lines, grid rows, spreadsheet cells or
 * certificate text. Archive calls leave their outcome in the shared stato_archivi, so it has to be
 * tested or saved before the next call.
 */
#include "withholding/Ritenute.h"

#include "output/ANTEP.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/ArchiviGruppo.h"
#include "storage/CodiceIntestatario.h"
#include "storage/GruppoScritture.h"
#include "storage/Contatori.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/Formato.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiProgressivo.h"

#include <cmath>

namespace zp {

namespace {

using namespace errori_ritenute;

// Both archives draw their numbers from this one counter, so the registrations of the two
// procedures share a single sequence.
const QString kContatoreRitenute = QStringLiteral("mra");
const QString kImportoEuro = QStringLiteral("###,##0.00");
const QString kImportoLire = QStringLiteral("###,###,##0");
const QString kAliquota = QStringLiteral("#0.00");

QString ModelloImportoRitenute(bool euro)
{
    return euro ? kImportoEuro : kImportoLire;
}

// The double and Currency versions give the same layout: stored records hold doubles, while sums
// and certificate rows hold Currency.
QString ImportoInColonna(double valore, const QString& modello, int larghezza)
{
    return ColonnaCifra(Format(valore, modello), larghezza);
}
QString ImportoInColonna(Currency valore, const QString& modello, int larghezza)
{
    return ColonnaCifra(Format(valore, modello), larghezza);
}

// A stored "yyyymmdd" as "dd/mm/yyyy".
QString DataRitenuta(const std::string& data)
{
    // Two steps: the stored order is first turned to day, month, year, then the slashes are put
    // in, so "20230615" shows as "15/06/2023".
    return Data_con_barre(Data_ggmmaaaa(QString::fromStdString(data)));
}

// Inserts a registration into the archive `archivio` under the next number
// of "mra". The supplier is read once, under the hold of the withholdings,
// taken with the suppliers' archive (which the deletion of a supplier holds
// while it looks for his withholdings), and the number is taken only then:
// one gone writes nothing, takes no number, and is said once, in words.
template <class R>
RisultatoRitenuta InserisciRitenuta(R& dati, const ArchiviGruppo::Archivio& archivio, const QString& nome_fornitore)
{
    // R must offer data, codice_fornitore, fornitore_data and a static fornitoreData. The order
    // below is the rule to keep: supplier, hold, supplier again, number, insertion, confirmation.
    RisultatoRitenuta esito;
    const QString fornitore = QString::fromStdString(dati.codice_fornitore);
    // Under no supplier it would be nobody's: his certificate could never
    // be made (the user told).
    if (SenzaFornitore(fornitore)) {
        esito.esito = EsitoRitenuta::FornitoreMancante;
        return esito;
    }
    // Declared before the group: one found gone is said once the archives
    // are let go. Read now only when the window gave no name, so that the
    // words name him.
    IntestatariRegistrazione intestatari(Inserimento);
    intestatari.Fornitore(fornitore, nome_fornitore);
    // Tells a supplier who has gone from any other failure to read him, so that the caller gets
    // the right outcome in both places where this is used.
    const auto non_presente = [&esito, &intestatari] {
        esito.esito = intestatari.Scomparso() ? EsitoRitenuta::FornitoreMancante : EsitoRitenuta::NonInserita;
        return esito;
    };
    if (!intestatari.Nomina()) return non_presente();
    // A field derived from code and date together. It has to be set before the insertion and built
    // again should either of the two ever change.
    dati.fornitore_data = R::fornitoreData(dati.codice_fornitore, dati.data);
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    // A failed open or hold is reported.
    if (!archivi.Apri(archivio) || !archivi.Apri(kGruppoFf) || archivi.Prendi(gruppo, Inserimento) != 0) {
        esito.esito = EsitoRitenuta::NonInserita;
        return esito;
    }
    // This second check counts because it runs under the hold: the supplier could have been
    // deleted between the first reading and the taking of the archives.
    if (!intestatari.Presenti()) return non_presente(); // nothing written
    // The number only now that the supplier is there: a refusal above costs
    // none. The counter's lock is held only while it is taken; the group,
    // holding its archives already, waits for none meanwhile.
    const int32_t numero = PrendiNumero(arch_pr, kContatoreRitenute, LetturaContatore, ScritturaContatore);
    // A negative number means that the counter gave none. Nothing has been inserted at this point.
    if (numero < 0) {
        esito.esito = EsitoRitenuta::NumeroNonPreso;
        return esito;
    }
    // The key is filled in before the insertion, so a result of NonInserita can carry one too.
    // Callers must go by esito and not by the presence of a key.
    esito.chiave = ChiaveContatore(kContatoreRitenute, numero);
    // Inserted once, under the number taken: its key found taken (a
    // registration written past the counter) is told in words, and nothing
    // is written.
    if (InserisciNumerato(*archivio.handle, kContatoreRitenute, numero, dati, kArchivioRitenute, Inserimento,
                          ScritturaContatore, 1)
            .isEmpty()) {
        esito.esito = EsitoRitenuta::NonInserita;
        return esito;
    }
    gruppo.Conferma();
    // Saved after the confirmation, so a confirmation that fails also yields NonInserita. It is
    // put back after the reporting call, so that the caller finds the status of the write and not
    // one left by the report.
    const int16_t stato = stato_archivi;
    Errore_archivi(4, kArchivioRitenute, Inserimento);
    stato_archivi = stato;
    esito.esito = stato == 0 ? EsitoRitenuta::Registrata : EsitoRitenuta::NonInserita;
    return esito;
}

// Reads along the date index from the first registration dated `da` or
// later; `avanti` is called for each and says whether to read on.
template <class R, class F> void ScansioneDallaData(int32_t handle, const QString& da, F avanti)
{
    // Index 1 is the date index. avanti gets the key and the record, and its false ends the scan
    // at once, which lets callers stop at an end date without reading the rest.
    R rec{};
    QString chiave;
    // A look-up that finds no registration of that very date leaves the
    // index before the first later one, where the next reads go on.
    if (Leggi(handle, 1, 1, da, rec, &chiave) == 0 && !avanti(chiave, rec)) return;
    // Starts after the record handled above, if there was one, so a registration dated exactly da
    // is passed on once.
    while (LeggiSuccessivo(handle, 1, rec, &chiave) == 0)
        if (!avanti(chiave, rec)) return;
}

// A line of texts each starting at its column (counted from 1).
QString TestoInColonne(std::initializer_list<std::pair<int, const char*>> parti, int lunghezza)
{
    // Columns count from 1 and string positions from 0: "Fornitore" at column 12 fills positions
    // 11 to 19. Each text must end within lunghezza for the line to keep that length.
    QString riga(lunghezza, u' ');
    for (const auto& [colonna, testo] : parti) {
        const QString t = QString::fromLatin1(testo);
        riga.replace(colonna - 1, t.size(), t);
    }
    return riga;
}

} // namespace

// ---- Computations -----------------------------------------------------------------

double ComputeTaxable(double lordo, double non_soggette_regime, double altre_non_soggette)
{
    // Nothing is rounded or held at zero: exempt sums greater than the gross give a negative
    // taxable amount.
    return lordo - non_soggette_regime - altre_non_soggette;
}

// Rounds half up by adding half a unit and cutting. In euro, 33.33 at 20% is 6.666, plus 0.005 is
// 6.671, cut to 6.67. In lire, 12345 at 19% is 2345.55, plus 0.5 is 2346.05, cut to 2346.
Currency ComputeWithholding(double imponibile, double aliquota, bool euro)
{
    // Currency counts ten-thousandths, which is why raw 50 below stands for 0.005 and raw 5000 for
    // 0.5.
    const Currency x(imponibile * aliquota / 100.0);
    if (euro) return (x + Currency::fromRaw(50)).floor(2); // floor(100 × (x + 0.005)) / 100
    return (x + Currency::fromRaw(5000)).floor(0);          // floor(x + 0.5)
}

// What the supplier actually receives: the taxable and exempt parts less the amount withheld, as
// in 1000 + 50 - 200 = 850.
double ImportoCorrisposto(double imponibile, double non_soggetto, double ritenuta)
{
    return imponibile + non_soggetto - ritenuta;
}

// ---- Registration ----------------------------------------------------------------------

RisultatoRitenuta RegistraRitenutaCU(DatiRitenutaCU dati, const QString& nome_fornitore)
{
    // dati is taken by value, so the derived field set during the insertion changes this copy and
    // not the caller's record.
    return InserisciRitenuta(dati, ArchiviGruppo::Archivio{Apri_Kra, Chiudi_Kra, &arch_Kra, kArchivioRitenute},
                             nome_fornitore);
}

RisultatoRitenuta RegistraRitenuta(DatiRitenuta dati, const QString& nome_fornitore)
{
    // Same path as the current procedure, aimed at mra. The type of dati selects the record
    // layout, so archive and type have to be changed together.
    return InserisciRitenuta(dati, ArchiviGruppo::Archivio{Apri_mra, Chiudi_mra, &arch_mra, kArchivioRitenute},
                             nome_fornitore);
}

// ---- Reading ------------------------------------------------------------------------------

std::vector<RegistrazioneCU> RitenuteCUDallaData(const QString& da)
{
    // Filled in date order with no upper limit. If the archive cannot be opened the list is empty,
    // so an empty result alone does not prove that there are no registrations.
    std::vector<RegistrazioneCU> elenco;
    Apri_Kra();
    if (stato_archivi != 0) return elenco;
    ScansioneDallaData<DatiRitenutaCU>(arch_Kra, da, [&](const QString& k, const DatiRitenutaCU& r) {
        elenco.push_back({k, r});
        return true;
    });
    Chiudi_Kra();
    return elenco;
}

// The same reading for the previous procedure. The key is kept beside each record because
// cancellation needs both to find the registration and compare it.
std::vector<RegistrazioneRitenuta> RitenuteDallaData(const QString& da)
{
    std::vector<RegistrazioneRitenuta> elenco;
    Apri_mra();
    if (stato_archivi != 0) return elenco;
    ScansioneDallaData<DatiRitenuta>(arch_mra, da, [&](const QString& k, const DatiRitenuta& r) {
        elenco.push_back({k, r});
        return true;
    });
    Chiudi_mra();
    return elenco;
}

// Reads every supplier once, so that the lists look names up in memory and not in the archive for
// each row. It changes stato_archivi: a caller must test its own opening before calling this.
std::unordered_map<std::string, DatiFornitore> FornitoriPerCodice()
{
    std::unordered_map<std::string, DatiFornitore> fornitori;
    Apri_ff();
    if (stato_archivi != 0) return fornitori;
    // Goes to the start of index 0, whose key is the supplier's code and becomes the key of the
    // map.
    Inizio(arch_ff, 0);
    DatiFornitore f;
    QString codice;
    while (LeggiSuccessivo(arch_ff, 0, f, &codice) == 0)
        fornitori[codice.toStdString()] = f;
    Chiudi_ff();
    return fornitori;
}

// A code with no supplier gives an empty name, so a registration whose supplier is gone is still
// listed.
QString NomeFornitore(const std::unordered_map<std::string, DatiFornitore>& fornitori, const std::string& codice)
{
    const auto it = fornitori.find(codice);
    return it == fornitori.end() ? QString() : QString::fromStdString(it->second.nominativo);
}

// ---- Cancellation ---------------------------------------------------------------------------

QString RigaAnnullamentoCU(const RegistrazioneCU& r, const QString& nome)
{
    // The line carries its own key at the end, after 30 blanks. Date 10, blank 1, name 30 and two
    // amounts of 13 make 67 characters, so the key starts at column 98.
    return DataRitenuta(r.dati.data) + u' ' + ColonnaTesto(nome, 30)
        + ImportoInColonna(r.dati.imponibile, kImportoEuro, 13) + ImportoInColonna(r.dati.ritenuta, kImportoEuro, 13)
        + QString(30, u' ') + r.chiave;
}

QString RigaAnnullamento(const RegistrazioneRitenuta& r, const QString& nome, bool euro)
{
    // With a single amount of 13 the visible part is 54 characters long, and after the 30 blanks
    // the key starts at column 85.
    return DataRitenuta(r.dati.data) + u' ' + ColonnaTesto(nome, 30)
        + ImportoInColonna(r.dati.ritenuta, ModelloImportoRitenute(euro), 13) + QString(30, u' ') + r.chiave;
}

QString IntestazioneAnnullamentoCU()
{
    // The heading stops at 69 characters and so has no title for the key further right.
    return TestoInColonne({{1, "Data"}, {12, "Fornitore"}, {46, "Imponibile"}, {61, "Ritenuta"}}, 69);
}

QString IntestazioneAnnullamento()
{
    return TestoInColonne({{1, "Data"}, {12, "Fornitore"}, {47, "Ritenuta"}}, 55);
}

namespace {
template <class R>
EsitoCancellazione CancellaComeElencata(const ArchiviGruppo::Archivio& archivio, const QString& chiave,
                                        const R& elencata)
{
    // Deletes a registration only if it still equals the one the user saw in the list. It is read
    // again under the hold, so no change can slip in between the comparison and the deletion.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(archivio) || archivi.Prendi(gruppo, Cancellazione) != 0) return EsitoCancellazione::Errore;
    R rec{};
    const int16_t letta = Leggi(*archivio.handle, 0, 1, chiave, rec);
    // 0 is found and 1 is not found, which counts as changed below; any other status is a real
    // failure and is reported.
    if (letta != 0 && letta != 1) {
        Errore_archivi(5, kArchivioRitenute, Cancellazione);
        return EsitoCancellazione::Errore;
    }
    if (letta == 1 || !StessoRecord(rec, elencata)) {
        gruppo.Conferma(); // nothing written
        return EsitoCancellazione::Cambiata;
    }
    Cancella(*archivio.handle, chiave);
    // Confirmed only if the deletion succeeded. The status is read after this, so a failed
    // confirmation is returned as Errore too.
    if (stato_archivi == 0) gruppo.Conferma();
    const int16_t stato = stato_archivi;
    Errore_archivi(6, kArchivioRitenute, Cancellazione);
    stato_archivi = stato;
    return stato == 0 ? EsitoCancellazione::Cancellata : EsitoCancellazione::Errore;
}
} // namespace

// The type of the listed registration picks the archive. Since both archives take numbers from one
// counter, a bare key would not say which of them it belongs to.
EsitoCancellazione CancellaRitenuta(const RegistrazioneCU& elencata)
{
    return CancellaComeElencata(ArchiviGruppo::Archivio{Apri_Kra, Chiudi_Kra, &arch_Kra, kArchivioRitenute},
                                elencata.chiave, elencata.dati);
}

EsitoCancellazione CancellaRitenuta(const RegistrazioneRitenuta& elencata)
{
    return CancellaComeElencata(ArchiviGruppo::Archivio{Apri_mra, Chiudi_mra, &arch_mra, kArchivioRitenute},
                                elencata.chiave, elencata.dati);
}

// ---- Views ------------------------------------------------------------------------------------

QStringList IntestazioniVistaCU()
{
    // The order must match the cells built in VistaRitenuteCU. VistaCUNelFoglio also relies on it,
    // choosing text or number by column position.
    return {QStringLiteral("Data"),         QStringLiteral("Fornitore"),       QStringLiteral("Causale"),
            QStringLiteral("Lordo corrisp."), QStringLiteral("Non soggette"),  QStringLiteral("Altre non sogg."),
            QStringLiteral("Codice"),       QStringLiteral("Imponibile"),      QStringLiteral("Ritenuta acconto")};
}

// Eight titles in the order of the cells pushed by VistaRitenutePrecedenti; a column moved here
// has to be moved there as well.
QStringList IntestazioniVista()
{
    return {QStringLiteral("Data"),        QStringLiteral("Fornitore"),   QStringLiteral("Imp. soggetto"),
            QStringLiteral("%"),           QStringLiteral("Rit.acconto"), QStringLiteral("Non soggetto"),
            QStringLiteral("Corrisposto"), QStringLiteral("Causale")};
}

// Both dates are expected as "yyyymmdd", the form in which they are stored: in that form the order
// of the texts is the order of the dates.
VistaRitenute VistaRitenuteCU(const QString& da, const QString& a, const QString& causale)
{
    VistaRitenute vista;
    Apri_Kra();
    if (stato_archivi != 0) return vista;
    // Read while Kra is already open, and only after its status was tested, because this call
    // overwrites stato_archivi.
    const auto fornitori = FornitoriPerCodice();
    const std::string fine = a.toStdString();
    const std::string filtro = causale.trimmed().toStdString();
    ScansioneDallaData<DatiRitenutaCU>(arch_Kra, da, [&](const QString&, const DatiRitenutaCU& r) {
        // The date index runs in date order: past the end date nothing more
        // can be listed.
        if (r.data > fine) return false;
        // An empty filter lets every causale through. A mismatch returns true, which skips the row
        // but keeps the scan going.
        if (!filtro.empty() && r.causale != filtro) return true;
        vista.righe.push_back({DataRitenuta(r.data), NomeFornitore(fornitori, r.codice_fornitore),
                               QString::fromStdString(r.causale), Format(r.lordo, kImportoEuro),
                               Format(r.non_soggette_regime, kImportoEuro), Format(r.altre_non_soggette, kImportoEuro),
                               QString::fromStdString(r.codice_altre_non_soggette), Format(r.imponibile, kImportoEuro),
                               Format(r.ritenuta, kImportoEuro)});
        // Added from the stored figure and not from the formatted cell, and only for rows that
        // passed the filter, so the total agrees with the list.
        vista.totale += Currency(r.ritenuta);
        return true;
    });
    Chiudi_Kra();
    return vista;
}

// No end date here: everything from da onwards is listed. euro changes only the patterns, the
// stored amounts being shown without conversion.
VistaRitenute VistaRitenutePrecedenti(const QString& da, bool euro)
{
    VistaRitenute vista;
    Apri_mra();
    if (stato_archivi != 0) return vista; // reported: the list stays empty
    const auto fornitori = FornitoriPerCodice();
    // In lire the taxable column has a pattern of its own, differing from kImportoLire in the last
    // group of digits.
    const QString imponibile = euro ? kImportoEuro : QStringLiteral("###,###,###");
    const QString importo = ModelloImportoRitenute(euro);
    ScansioneDallaData<DatiRitenuta>(arch_mra, da, [&](const QString&, const DatiRitenuta& r) {
        vista.righe.push_back({DataRitenuta(r.data), NomeFornitore(fornitori, r.codice_fornitore),
                               Format(r.imponibile, imponibile), Format(r.aliquota, kAliquota),
                               Format(r.ritenuta, importo), Format(r.non_soggetto, importo),
                               Format(r.importo_corrisposto, importo), QString::fromStdString(r.causale)});
        vista.totale += Currency(r.ritenuta);
        return true;
    });
    Chiudi_mra();
    return vista;
}

// The pattern is that of the amounts in the rows, so the total reads like the column it sums.
QString TotaleVista(Currency totale, bool euro)
{
    return Format(totale, ModelloImportoRitenute(euro));
}

// Undoes the Italian formatting: "1.234,56" loses its point, then the comma becomes a point,
// giving 1234.56. The order matters, since swapping the comma first would have the decimal point
// removed as well. Text that is no number gives 0.
double NumeroDaImporto(const QString& testo)
{
    QString t = testo.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    return t.isEmpty() ? 0.0 : t.toDouble();
}

// Takes the rows as the grid returns them, the headings first. Amounts are turned back into
// numbers, so the sheet can calculate with them.
void VistaCUNelFoglio(const std::vector<QStringList>& righe, FoglioModello& foglio)
{
    int ultima = 0;
    for (std::size_t r = 0; r < righe.size(); ++r) {
        const int riga = static_cast<int>(r) + 1;
        for (int c = 0; c < righe[r].size(); ++c) {
            // The heading row, and the columns of date, supplier, causale and code, stay text; in
            // particular the code is not turned into a number.
            const bool testo = r == 0 || c == 0 || c == 1 || c == 2 || c == 6;
            if (testo) foglio.ImpostaTesto(riga, c + 1, righe[r][c]);
            else foglio.ImpostaNumero(riga, c + 1, NumeroDaImporto(righe[r][c]));
        }
        ultima = riga;
    }
    const QString formato = QStringLiteral("#.##0,00");
    // Sheet columns count from 1, so grid columns 3 to 5 are 4 to 6 here, and 7 and 8 are 8 and 9
    // below. The code in column 7 lies between the two ranges and keeps its format.
    foglio.Seleziona(1, 4, ultima + 1, 6);
    foglio.ImpostaFormatoNumero(formato);
    foglio.Seleziona(1, 8, ultima + 1, 9);
    foglio.ImpostaFormatoNumero(formato);
    // With no rows ultima is 0; the maximum keeps the range from ending before its first row.
    foglio.LarghezzaAutomatica(1, 1, std::max(ultima, 1), 13, true);
    foglio.ImpostaCellaAttiva(1, 1);
    foglio.Seleziona(1, 1, 1, 1);
}

// Unlike the view of the current procedure, every cell is written as text, so amounts appear just
// as the grid formatted them.
void VistaNelFoglio(const std::vector<QStringList>& righe, FoglioModello& foglio)
{
    int ultima = 0;
    for (std::size_t r = 0; r < righe.size(); ++r) {
        const int riga = static_cast<int>(r) + 1;
        for (int c = 0; c < righe[r].size(); ++c)
            foglio.ImpostaTesto(riga, c + 1, righe[r][c]);
        ultima = riga;
    }
    foglio.LarghezzaAutomatica(1, 1, std::max(ultima, 1), 13, true);
    foglio.ImpostaCellaAttiva(1, 1);
    foglio.Seleziona(1, 1, 1, 1);
}

// ---- Yearly summary ------------------------------------------------------------------------------

bool DataDellAnno(const std::string& data, const QString& anno)
{
    // Compares the first four characters of "yyyymmdd": "20230615" belongs to "2023". A shorter
    // date is compared as it is and raises no error.
    return QString::fromStdString(data.substr(0, 4)) == anno;
}

// Each double becomes Currency before it is added, so a year of amounts is summed in decimal units
// without binary rounding drift.
void SommeRitenute::Aggiungi(const DatiRitenuta& r)
{
    corrisposto += Currency(r.importo_corrisposto);
    non_soggetto += Currency(r.non_soggetto);
    imponibile += Currency(r.imponibile);
    ritenute += Currency(r.ritenuta);
}

// Adds a supplier's finished sums to the grand totals without going back to his registrations.
void SommeRitenute::Aggiungi(const SommeRitenute& s)
{
    corrisposto += s.corrisposto;
    non_soggetto += s.non_soggetto;
    imponibile += s.imponibile;
    ritenute += s.ritenute;
}

// Walks the whole archive by its main key, as the order does not affect sums. The archive must be
// open already and is left open. The year is used as given: one with a blank around it is not four
// characters long and yields nothing.
std::unordered_map<std::string, SommeRitenute> SommePerFornitore(int32_t handle, const QString& anno)
{
    std::unordered_map<std::string, SommeRitenute> somme;
    const std::string prefisso = anno.toStdString();
    if (prefisso.size() != 4) return somme; // a shorter year matches no stored date
    Inizio(handle, 0);
    DatiRitenuta r;
    // operator[] creates a supplier's sums at his first registration, so the map holds only
    // suppliers with some registration in the year.
    while (LeggiSuccessivo(handle, 0, r) == 0)
        if (r.data.compare(0, 4, prefisso) == 0 && r.data.size() >= 4) somme[r.codice_fornitore].Aggiungi(r);
    return somme;
}

// Rows come out in the order of codici, and a code given twice would be listed and totalled twice.
// If mra cannot be opened the sums stay empty and so does the summary.
RiepilogoRitenute RiepilogoAnnuale(const QString& anno, const std::vector<QString>& codici)
{
    RiepilogoRitenute riepilogo;
    const auto fornitori = FornitoriPerCodice();
    Apri_mra();
    std::unordered_map<std::string, SommeRitenute> somme;
    if (stato_archivi == 0) {
        somme = SommePerFornitore(arch_mra, anno);
        Chiudi_mra();
    }
    for (const QString& codice : codici) {
        const std::string k = codice.toStdString();
        const auto f = fornitori.find(k);
        const auto s = somme.find(k);
        // A supplier deleted since the list was read has no row: his
        // registrations are never put under another supplier's name.
        if (f == fornitori.end() || s == somme.end() || s->second.ritenute.isZero()) continue;
        RigaRiepilogo riga{codice, f->second, s->second};
        // An unfilled date mask counts as no date. The row holds its own copy of the supplier, so
        // the map keeps the stored value.
        if (riga.fornitore.data_nascita == "__/__/____") riga.fornitore.data_nascita.clear();
        // Has to come before the push_back, which moves riga away.
        riepilogo.totali.Aggiungi(riga.somme);
        riepilogo.righe.push_back(std::move(riga));
    }
    return riepilogo;
}

// Row 1 holds the headings, row 2 stays blank, suppliers start at row 3 and the totals follow
// directly. Two suppliers take rows 3 and 4 with the totals in 5; with none the totals stand in
// row 3.
void RiepilogoNelFoglio(const RiepilogoRitenute& riepilogo, bool euro, FoglioModello& foglio)
{
    static const char* intestazioni[13] = {"Codice fiscale", "Cognome Nome", "Sesso", "Data nascita",
                                           "Comune nascita", "Prov.", "Comune domicilio", "Prov.",
                                           "Indirizzo domicilio", "Lordo corrisposto", "Somme non soggette",
                                           "Imponibile", "Ritenute operate"};
    for (int c = 0; c < 13; ++c)
        foglio.ImpostaTesto(1, c + 1, QString::fromUtf8(intestazioni[c]));
    foglio.Seleziona(1, 1, 1, 13);
    foglio.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    // Shared by the supplier rows and the totals row, so both put the four sums under the same
    // headings, columns 10 to 13.
    auto importi = [&foglio](int riga, const SommeRitenute& s) {
        foglio.ImpostaNumero(riga, 10, s.corrisposto.toDouble());
        foglio.ImpostaNumero(riga, 11, s.non_soggetto.toDouble());
        foglio.ImpostaNumero(riga, 12, s.imponibile.toDouble());
        foglio.ImpostaNumero(riga, 13, s.ritenute.toDouble());
    };
    int riga = 2;
    for (const RigaRiepilogo& r : riepilogo.righe) {
        ++riga;
        const DatiFornitore& f = r.fornitore;
        // Pointers to the nine texts in the order of the first nine headings; the two lists must
        // be changed together.
        const std::string* testi[9] = {&f.codice_fiscale, &f.nominativo,        &f.sesso,
                                       &f.data_nascita,   &f.comune_nascita,    &f.provincia_nascita,
                                       &f.citta,          &f.provincia,         &f.indirizzo};
        for (int c = 0; c < 9; ++c)
            foglio.ImpostaTesto(riga, c + 1, QString::fromStdString(*testi[c]));
        importi(riga, r.somme);
    }
    ++riga;
    importi(riga, riepilogo.totali);
    foglio.Seleziona(riga, 10, riga, 13);
    foglio.ImpostaBordi(-1, -1, -1, 2, -1, 0, -1, -1, -1, 0, -1);
    // Takes in the totals row, which is why the number format is applied only once riga has
    // reached its last value.
    foglio.Seleziona(1, 1, riga + 1, 13);
    foglio.ImpostaFormatoNumero(euro ? QStringLiteral("#.##0,00") : QStringLiteral("#.##0"));
    foglio.LarghezzaAutomatica(1, 1, riga, 13, true);
    foglio.ImpostaCellaAttiva(1, 1);
    foglio.Seleziona(1, 1, 1, 1);
}

// ---- Certificates ------------------------------------------------------------------------------------

std::unordered_map<std::string, std::vector<RigaCertificazione>> RigheCertificazioni(int32_t handle,
                                                                                      const QString& anno)
{
    // Collects the rows of all suppliers in one pass, keyed by code. As the date index is
    // followed, each supplier's rows are already in date order.
    std::unordered_map<std::string, std::vector<RigaCertificazione>> righe;
    const std::string prefisso = anno.trimmed().toStdString();
    if (prefisso.size() != 4) return righe;
    // The year's registrations stand together along the date index, from
    // the first dated in it to the first dated after it: only they are read.
    const QString primo = QString::fromStdString(prefisso);
    // The bare year serves as the starting key: "2023" sorts before "20230101", so the scan begins
    // at the first registration of that year.
    ScansioneDallaData<DatiRitenuta>(handle, primo, [&](const QString&, const DatiRitenuta& r) {
        if (r.data.compare(0, 4, prefisso) != 0) return false;
        // Amounts become Currency here, so the certificate's totals are summed exactly from the
        // figures it prints.
        righe[r.codice_fornitore].push_back({DataRitenuta(r.data), QString::fromStdString(r.causale),
                                             Currency(r.imponibile), Currency(r.aliquota), Currency(r.ritenuta),
                                             Currency(r.non_soggetto), Currency(r.importo_corrisposto)});
        return true;
    });
    return righe;
}

// The widths add up to 99: the taxable amount ends at column 54, the rate at 61, the withholding
// at 73, the exempt amount at 86 and the paid amount at 99. The headings in TestoCertificazione
// count on these positions.
QString RigaCertificazioneTesto(const RigaCertificazione& r, bool euro)
{
    const QString m = ModelloImportoRitenute(euro);
    return ColonnaTesto(r.data, 10) + u' ' + ColonnaTesto(r.causale, 30) + u' ' + ImportoInColonna(r.imponibile, m, 12)
        + QStringLiteral("  ") + ImportoInColonna(r.aliquota, kAliquota, 5) + ImportoInColonna(r.ritenuta, m, 12)
        + u' ' + ImportoInColonna(r.non_soggetto, m, 12) + u' ' + ImportoInColonna(r.corrisposto, m, 12);
}

// The 42 characters replace date, causale and their blanks (10 + 1 + 30 + 1), and the 7 blanks
// replace the gap and the rate (2 + 5), so each total stands under its column.
QString RigaTotaliCertificazione(const RigaCertificazione& t, bool euro)
{
    const QString m = ModelloImportoRitenute(euro);
    return QStringLiteral("Totali").leftJustified(42, u' ') + ImportoInColonna(t.imponibile, m, 12)
        + QString(7, u' ') + ImportoInColonna(t.ritenuta, m, 12) + u' ' + ImportoInColonna(t.non_soggetto, m, 12)
        + u' ' + ImportoInColonna(t.corrisposto, m, 12);
}

// Builds the whole certificate as lines with a bold flag, without touching the printer. The
// columns are made of blanks and line up only in a fixed-pitch font. fornitore is a copy, as its
// empty birth date is cleared below.
std::vector<LineaCertificazione> TestoCertificazione(const DatiCondominio& condominio, DatiFornitore fornitore,
                                                     const std::vector<RigaCertificazione>& righe,
                                                     const QStringList& note, bool euro)
{
    std::vector<LineaCertificazione> l;
    auto vuote = [&l](int n) {
        for (int i = 0; i < n; ++i)
            l.push_back({});
    };
    auto riga = [&l](const QString& testo, bool grassetto = false) { l.push_back({testo, grassetto}); };
    auto etichetta = [&riga](const char* testo, const QString& valore) {
        // Labels are padded to 25 characters so that the values start together at column 26. The
        // longest, "Luogo e data di nascita:", has 24.
        riga(QString::fromLatin1(testo).leftJustified(25, u' ') + valore);
    };
    auto s = [](const std::string& t) { return QString::fromStdString(t); };

    vuote(1);
    riga(s(condominio.descrizione));
    riga(s(condominio.indirizzo));
    riga(s(condominio.citta));
    riga(s(condominio.codice_fiscale));
    vuote(5);
    riga(QString(20, u' ') + QStringLiteral("CERTIFICAZIONE DEI COMPENSI ASSOGGETTATI A RITENUTA D'ACCONTO"), true);
    vuote(3);
    if (fornitore.data_nascita == "__/__/____") fornitore.data_nascita.clear();
    etichetta("Cognome e nome:", s(fornitore.nominativo));
    etichetta("Luogo e data di nascita:", s(fornitore.comune_nascita) + u' ' + s(fornitore.data_nascita));
    etichetta("Codice fiscale:", s(fornitore.codice_fiscale));
    etichetta("Comune di residenza:", s(fornitore.citta) + QStringLiteral("  ") + s(fornitore.provincia));
    etichetta("Indirizzo:", s(fornitore.indirizzo));
    vuote(3);
    riga(TestoInColonne({{46, "Soggetto"}, {65, "Ritenuta"}, {75, "Non soggetto"}, {91, "Importo"}}, 97), true);
    riga(TestoInColonne({{1, "Data"},
                         {12, "Causale"},
                         {45, "a ritenuta"},
                         {57, "Aliq."},
                         {64, "effettuata"},
                         {76, "a ritenuta"},
                         {89, "corrisposto"}},
                        99),
         true);
    // Only the four amounts are summed. The rate is left alone, since a sum of percentages means
    // nothing and the totals line has no place for it.
    RigaCertificazione totali;
    for (const RigaCertificazione& r : righe) {
        riga(RigaCertificazioneTesto(r, euro));
        totali.imponibile += r.imponibile;
        totali.ritenuta += r.ritenuta;
        totali.non_soggetto += r.non_soggetto;
        totali.corrisposto += r.corrisposto;
    }
    riga(QString(99, u'-'));
    riga(RigaTotaliCertificazione(totali, euro));
    vuote(4);
    // Always five lines: missing notes become blank ones and notes after the fifth are not
    // printed, so the length of the certificate does not depend on them.
    for (int i = 0; i < 5; ++i)
        riga(i < note.size() ? note[i] : QString());
    return l;
}

// Sends the prepared lines to the shared preview window's document, for preview or for print.
// Margins, orientation and mode are set before the document is begun, font and size after.
bool StampaCertificazione(const std::vector<LineaCertificazione>& linee, bool anteprima)
{
    ANTEP& antep = ANTEP::Finestra();
    DocumentoStampa& d = antep.Documento();
    d.impostaMargineAlto(margine_alto);
    d.impostaMargineSinistro(margine_sinistro);
    d.impostaOrientamento(rec_param.orientamento);
    d.impostaAnteprima(anteprima);
    d.iniziaDocumento();
    d.impostaCarattere(carattere_stampa);
    d.impostaDimensione(dimensione_carattere);
    for (const LineaCertificazione& l : linee) {
        // Set for every line, so that the bold of a heading does not carry over to the rows after
        // it.
        d.impostaGrassetto(l.grassetto);
        d.paragrafo(l.testo);
    }
    d.impostaGrassetto(false);
    // The document is closed before the preview is shown, and its outcome is what the caller gets
    // in both modes.
    const bool esito = d.fineDocumento();
    if (anteprima) antep.Mostra();
    return esito;
}

} // namespace zp
