/*
 * Builds three expense sheets: totals per item grouped by category, totals per item grouped by
 * table, and an analytic list of the single registrations under each item. The first two load a
 * vector of rows, let SommaRegistrazioni add the amounts and hand it to FoglioRiepilogo. The third
 * keeps no vector: ScansioneAnalitica reads the registrations and calls the events of
 * EventiAnalitico, which write the rows. MovimentoContaRendiconto decides for all three which
 * registrations count. Groups are found by comparing neighbours, so rows must arrive with each
 * group together.
 */
#include "reports/RendicontoSpese.h"

#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiVoceSpesa.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace zp {

namespace rendiconto_detail {

// Adds the counting registrations of `mc`, read in date order, to the rows
// of their items (found by description through a map, not row by row).
void SommaRegistrazioni(std::vector<RigaRendiconto>& righe)
{
    // The map holds positions in righe, so the vector must not be reordered while the sums are
    // running. If two rows have the same description, the first one receives the amounts. The
    // caller must have opened mc already.
    std::unordered_map<std::string, size_t> per_voce;
    per_voce.reserve(righe.size());
    for (size_t i = 0; i < righe.size(); ++i) per_voce.emplace(righe[i].voce.toStdString(), i);
    stato_archivi = 0;
    DatiMovimento mc;
    Inizio(arch_mc, 1);
    while (LeggiSuccessivo(arch_mc, 1, mc) == 0) {
        if (!MovimentoContaRendiconto(mc)) continue;
        auto it = per_voce.find(mc.voce_spesa);
        // Items left out by the loaders have no row, so their registrations are passed over here.
        if (it != per_voce.end()) righe[it->second].importo += mc.avere;
    }
}

void BordoAlto(FoglioModello& f, int riga, int colonna)
{
    f.Seleziona(riga, colonna, riga, colonna);
    f.ImpostaBordi(-1, -1, -1, 2, -1, -1, -1, -1, -1, 0, -1);
}

void Grassetto(FoglioModello& f, int r1, int c1, int r2, int c2)
{
    f.Seleziona(r1, c1, r2, c2);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
}

// The body shared by the two summary sheets.
void FoglioRiepilogo(const QString& intestazione, const std::vector<RigaRendiconto>& righe, int salto_gruppo,
                     int salto_dopo_subtotale, int salto_totale)
{
    FoglioModello& f = Inizia_foglio();
    f.ImpostaTesto(1, 1, intestazione);
    double totale_gruppo = 0.0;
    double totale_generale = 0.0;
    // r is the last row used. The three jumps are parameters because the two summaries space their
    // groups differently.
    int r = 2;
    const QString vuoto;
    for (size_t i = 0; i < righe.size(); ++i) {
        // Both references point at existing strings, either a row of righe or vuoto, so no text is
        // copied for the comparison. They hold because righe does not change during the loop.
        const QString& prima = i == 0 ? vuoto : righe[i - 1].gruppo;
        const QString& dopo = i + 1 < righe.size() ? righe[i + 1].gruppo : vuoto;
        // The heading is written when the group changes, even if none of its items has an amount;
        // RaggruppaAccrediti instead waits for the first item with credits.
        if (righe[i].gruppo != prima) {
            r += salto_gruppo;
            f.ImpostaTesto(r, 1, righe[i].gruppo);
            Grassetto(f, r, 1, r, 1);
        }
        if (righe[i].importo != 0) {
            ++r;
            f.ImpostaTesto(r, 1, righe[i].voce);
            f.ImpostaNumero(r, 2, righe[i].importo);
            totale_generale += righe[i].importo;
            totale_gruppo += righe[i].importo;
        }
        // Tested for rows without an amount too, since the group may end on one. A group that sums
        // to 0 gets no subtotal row and no blank rows after it.
        if (righe[i].gruppo != dopo && totale_gruppo != 0) {
            ++r;
            f.ImpostaNumero(r, 2, totale_gruppo);
            BordoAlto(f, r, 2);
            totale_gruppo = 0;
            r += salto_dopo_subtotale;
        }
    }
    r += salto_totale;
    f.ImpostaNumero(r, 2, totale_generale);
    BordoAlto(f, r, 2);
    f.ImpostaTesto(r, 1, QStringLiteral("Totale"));
    Grassetto(f, r, 1, r, 2);
    Grassetto(f, 1, 1, 1, 1);
    f.Seleziona(1, 1, r + 1, 4);
    f.ImpostaFormatoNumero(Formato_importi_foglio());
    f.LarghezzaAutomatica(2, 1, r, 3, false);
    f.Seleziona(1, 1, 1, 1);
    Concludi_foglio();
}

} // namespace rendiconto_detail

bool MovimentoContaRendiconto(const DatiMovimento& mc)
{
    // A negative avere counts as well and lowers the sums; only zero is left out.
    return mc.tipo < 5 && mc.avere != 0;
}

std::vector<RigaRendiconto> CaricaVociPerCategoria()
{
    std::vector<RigaRendiconto> righe;
    Apri_mc();
    Apri_spe();
    Apri_tab();
    stato_archivi = 0;
    DatiVoceSpesa v;
    // The rows stay in the order of this index, and FoglioRiepilogo relies on it to find each
    // category in one block; no sort follows, unlike in CaricaVociPerTabella.
    Inizio(arch_spe, 3);
    while (LeggiSuccessivo(arch_spe, 3, v) == 0) {
        if (v.tipo_voce >= 2) continue;
        righe.push_back({QString::fromStdString(v.descrizione), 0.0, QString::fromStdString(v.categoria),
                         QString::fromStdString(v.categoria_descrizione)});
    }
    rendiconto_detail::SommaRegistrazioni(righe);
    Chiudi_mc();
    Chiudi_spe();
    Chiudi_tab();
    return righe;
}

std::vector<RigaRendiconto> CaricaVociPerTabella()
{
    std::vector<RigaRendiconto> righe;
    Apri_mc();
    Apri_spe();
    Apri_tab();
    stato_archivi = 0;
    // Remembers the description of each table number, so a table is looked up once however many
    // items use it. A table that is not found is remembered too, with an empty description.
    std::unordered_map<int, QString> tabelle;
    DatiVoceSpesa v;
    Inizio(arch_spe, 1);
    while (LeggiSuccessivo(arch_spe, 1, v) == 0) {
        if (v.tipo_voce >= 2) continue;
        QString gruppo;
        if (v.tipo_voce == TipoVoce_SpesaIndividuale) {
            gruppo = kGruppoSpeseIndividuali;
        } else {
            auto it = tabelle.find(v.numero_tabella);
            if (it == tabelle.end()) {
                // The lookup takes place in the middle of the scan of the items, so the status is
                // saved before it and put back after it; a missing table then leaves no error
                // behind.
                const int16_t stato = stato_archivi;
                DatiTabella t;
                // The key is the number filled with zeros to three digits: 7 becomes "007".
                const QString chiave = QStringLiteral("%1").arg(v.numero_tabella, 3, 10, QLatin1Char('0'));
                QString descrizione;
                if (Leggi(arch_tab, 0, 1, chiave, t) == 0) descrizione = QString::fromStdString(t.descrizione);
                stato_archivi = stato;
                it = tabelle.emplace(v.numero_tabella, descrizione).first;
            }
            gruppo = it->second;
        }
        const QString voce = QString::fromStdString(v.descrizione);
        righe.push_back({voce, 0.0, gruppo, gruppo + voce});
    }
    rendiconto_detail::SommaRegistrazioni(righe);
    Chiudi_mc();
    Chiudi_spe();
    Chiudi_tab();
    // The items were read in the order of index 1, not by group, and FoglioRiepilogo would repeat
    // a heading each time the group changed.
    OrdinaRigheRendiconto(righe);
    return righe;
}

void OrdinaRigheRendiconto(std::vector<RigaRendiconto>& righe)
{
    // A row without a group (its table no longer exists) has its bare
    // description as key, and so sorts among the groups by it.
    const auto Primo = [](const RigaRendiconto& r) -> const QString& { return r.gruppo.isEmpty() ? r.voce : r.gruppo; };
    // Returns by value because the empty string is a temporary; Primo can return a reference since
    // both its choices live in the row.
    const auto Secondo = [](const RigaRendiconto& r) { return r.gruppo.isEmpty() ? QString() : r.voce; };
    // Group and item are compared in two steps, not as one joined text: "A" with "BC" and "AB"
    // with "C" would both give "ABC" and the groups could mix. The comparison goes by character
    // code, so "Z" comes before "a". Rows equal in both keep the order in which they were read.
    std::stable_sort(righe.begin(), righe.end(), [&](const RigaRendiconto& a, const RigaRendiconto& b) {
        const int g = QString::compare(Primo(a), Primo(b), Qt::CaseSensitive);
        if (g != 0) return g < 0;
        return QString::compare(Secondo(a), Secondo(b), Qt::CaseSensitive) < 0;
    });
}

// Traced on X 10, X 20, Y 5: inizio_gruppo(X), two calls of registrazione, fine_gruppo(30),
// inizio_gruppo(Y), registrazione, fine_gruppo(5), fine(35). The registrations of an item must
// follow one another in index 3, or its group would open more than once. All four events are
// called without a test, so each must be set.
void ScansioneAnalitica(const EventiAnalitico& eventi)
{
    Apri_mc();
    Apri_ff();
    std::string voce_corrente;
    Currency subtotale;
    double totale = 0.0;
    bool scritta = false;
    stato_archivi = 0;
    DatiMovimento mc;
    Inizio(arch_mc, 3);
    while (LeggiSuccessivo(arch_mc, 3, mc) == 0) {
        if (!MovimentoContaRendiconto(mc)) continue;
        if (mc.voce_spesa != voce_corrente) {
            // scritta is still false at the first item, when there is no earlier group to close.
            if (scritta) eventi.fine_gruppo(subtotale);
            eventi.inizio_gruppo(QString::fromStdString(mc.voce_spesa));
            voce_corrente = mc.voce_spesa;
            subtotale = Currency();
        }
        QString fornitore;
        if (!mc.codice_fornitore.empty()) {
            // As with the tables, the lookup must not leave its status to the scan. A supplier
            // that is not found gives an empty name, and the registration is still reported.
            const int16_t stato = stato_archivi;
            DatiFornitore f;
            if (Leggi(arch_ff, 0, 1, QString::fromStdString(mc.codice_fornitore), f) == 0)
                fornitore = QString::fromStdString(f.nominativo);
            stato_archivi = stato;
        }
        eventi.registrazione(QString::fromStdString(mc.descrizione),
                             Data_con_barre(Data_ggmmaaaa(QString::fromStdString(mc.data))), fornitore, mc.avere);
        scritta = true;
        subtotale += Currency(mc.avere);
        totale += mc.avere;
    }
    Chiudi_mc();
    Chiudi_ff();
    // The last group has no change of item after it, so it is closed here. This also runs when
    // nothing was read, so fine_gruppo must not count on an earlier inizio_gruppo.
    eventi.fine_gruppo(subtotale);
    eventi.fine(totale);
}

void CaricaFoglioVoci(const QString& intestazione)
{
    const auto righe = CaricaVociPerCategoria();
    // With one group and one item: heading on row 3, item on 4, subtotal on 5, one row skipped,
    // total on 8.
    rendiconto_detail::FoglioRiepilogo(intestazione, righe, 1, 1, 2);
}

void CaricaFoglioTabelle(const QString& intestazione)
{
    const auto righe = CaricaVociPerTabella();
    // The same case here: heading on row 4, item on 5, subtotal on 6, total on 8. The blank row
    // comes before each heading instead of after the subtotal.
    rendiconto_detail::FoglioRiepilogo(intestazione, righe, 2, 0, 2);
}

void CaricaFoglioAnalitico(const QString& intestazione)
{
    using namespace rendiconto_detail;
    FoglioModello& f = Inizia_foglio();
    f.ImpostaTesto(1, 1, intestazione);
    f.ImpostaTesto(3, 1, QStringLiteral("Voce di spesa/Descrizione"));
    f.ImpostaTesto(3, 2, QStringLiteral("Data"));
    f.ImpostaTesto(3, 3, QStringLiteral("Fornitore"));
    f.ImpostaTesto(3, 4, QStringLiteral("Importo"));
    // The last row used, starting at the headings. A single group with two registrations takes
    // rows 4 to 7, and the total goes on row 9.
    int r = 3;
    EventiAnalitico e;
    e.inizio_gruppo = [&](const QString& voce) {
        ++r;
        f.ImpostaTesto(r, 1, voce);
        Grassetto(f, r, 1, r, 1);
    };
    e.registrazione = [&](const QString& descrizione, const QString& data, const QString& fornitore, double importo) {
        ++r;
        f.ImpostaTesto(r, 1, descrizione);
        f.ImpostaTesto(r, 2, data);
        f.ImpostaTesto(r, 3, fornitore);
        f.ImpostaNumero(r, 4, importo);
    };
    e.fine_gruppo = [&](Currency subtotale) {
        ++r;
        f.ImpostaNumero(r, 4, subtotale.toDouble());
        BordoAlto(f, r, 4);
        Grassetto(f, r, 4, r, 4);
    };
    e.fine = [&](double totale) {
        r += 2;
        f.ImpostaTesto(r, 1, QStringLiteral("Totale"));
        f.ImpostaNumero(r, 4, totale);
        Grassetto(f, r, 1, r, 4);
    };
    // The lambdas hold f and r by reference and run only during this call. The formatting below
    // needs the final r, so it has to come after.
    ScansioneAnalitica(e);
    Grassetto(f, 1, 1, 3, 4);
    f.Seleziona(1, 1, r + 1, 4);
    f.ImpostaFormatoNumero(QStringLiteral("#.##0,00"));
    f.LarghezzaAutomatica(1, 1, r, 6, false);
    f.Seleziona(1, 1, 1, 1);
    Concludi_foglio();
}

} // namespace zp
