/*
 * Totals credits per expense item and lays them out by category, on a sheet or as printed lines.
 * CaricaAccrediti reads the items first and then adds the registrations to them;
 * RaggruppaAccrediti walks the finished vector once and reports headings, items and totals through
 * the events of EventiAccrediti. The sheet and the print supply different lambdas for the same
 * walk, so a change to the grouping reaches both. The walk compares neighbouring items, so items
 * of one category must stand side by side in the vector.
 */
#include "reports/Accrediti.h"

#include "output/ANTEP.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "platform/StampaDocumento.h"
#include "reports/RigheStampa.h"
#include "storage/Archivi.h"
#include "storage/Formato.h"
#include "storage/QRB1.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiVoceSpesa.h"

#include <string>
#include <unordered_map>

namespace zp {

std::vector<VoceAccredito> CaricaAccrediti()
{
    std::vector<VoceAccredito> voci;
    Apri_mc();
    Apri_spe();
    stato_archivi = 0;
    DatiVoceSpesa v;
    // The vector keeps the order of this index and is not sorted later; RaggruppaAccrediti depends
    // on it to find the items of a category together.
    Inizio(arch_spe, 3);
    while (LeggiSuccessivo(arch_spe, 3, v) == 0)
        voci.push_back({QString::fromStdString(v.descrizione), QString::fromStdString(v.categoria), 0.0});
    // Maps each description to its position in voci, which no longer grows or moves from here on.
    // emplace keeps the first position when a description occurs twice, so the credits then go to
    // the first of the two items.
    std::unordered_map<std::string, size_t> per_voce;
    for (size_t i = 0; i < voci.size(); ++i) per_voce.emplace(voci[i].descrizione.toStdString(), i);
    stato_archivi = 0;
    DatiMovimento m;
    Inizio(arch_mc, 1);
    while (LeggiSuccessivo(arch_mc, 1, m) == 0) {
        if ((m.tipo != TipoMovimento_AccreditoDaRipartire && m.tipo != TipoMovimento_AccreditoIndividuale) || m.dare == 0)
            continue;
        auto it = per_voce.find(m.voce_spesa);
        // A registration whose item is not in the map adds to no row.
        if (it != per_voce.end()) voci[it->second].importo += m.dare;
    }
    Chiudi_mc();
    Chiudi_spe();
    return voci;
}

// Traced on A/x 100, A/y 0, B/z 50: categoria(A), voce(x, 100), totale_categoria(100) while
// standing on y, categoria(B), voce(z, 50), totale_categoria(50), totale_generale(150). The grand
// total is reported for an empty vector too, as 0.
void RaggruppaAccrediti(const std::vector<VoceAccredito>& voci, const EventiAccrediti& eventi)
{
    double totale_categoria = 0.0;
    double totale_generale = 0.0;
    QString ultima;
    for (size_t p = 0; p < voci.size(); ++p) {
        if (voci[p].importo != 0) {
            if (voci[p].categoria != ultima) eventi.categoria(voci[p].categoria);
            ultima = voci[p].categoria;
            eventi.voce(voci[p].descrizione, voci[p].importo);
            totale_categoria += voci[p].importo;
            totale_generale += voci[p].importo;
        }
        // The change of category is tested for items without credits as well, because the last
        // item of a category may be one of them and the subtotal must still come out. After the
        // last item an empty name stands for the next category and closes the group.
        const QString seguente = p + 1 < voci.size() ? voci[p + 1].categoria : QString();
        if (voci[p].categoria != seguente && totale_categoria != 0) {
            eventi.totale_categoria(totale_categoria);
            totale_categoria = 0;
        }
        // This is the one event that may be left unset, as the sheet does; the others are called
        // without a test, and an empty std::function throws when called.
        if (eventi.dopo_voce) eventi.dopo_voce();
    }
    eventi.totale_generale(totale_generale);
}

namespace accrediti_detail {

void GrassettoAccr(FoglioModello& f, int r1, int c1, int r2, int c2)
{
    f.Seleziona(r1, c1, r2, c2);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
}

void BordoAccr(FoglioModello& f, int r, int c)
{
    f.Seleziona(r, c, r, c);
    f.ImpostaBordi(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
}

} // namespace accrediti_detail

void CaricaFoglioAccrediti(const QString& intestazione)
{
    using namespace accrediti_detail;
    const auto voci = CaricaAccrediti();
    FoglioModello& f = Inizia_foglio();
    f.ImpostaTesto(1, 1, intestazione);
    // r is the last row used, and each event moves it on before writing. With one category and one
    // item the heading is on row 3, the item on 4, the subtotal on 5, and the total on 7.
    int r = 2;
    EventiAccrediti e;
    e.categoria = [&](const QString& c) {
        ++r;
        f.ImpostaTesto(r, 1, c);
        GrassettoAccr(f, r, 1, r, 1);
    };
    e.voce = [&](const QString& d, double x) {
        ++r;
        f.ImpostaTesto(r, 1, d);
        f.ImpostaNumero(r, 2, x);
    };
    e.totale_categoria = [&](double x) {
        ++r;
        f.ImpostaNumero(r, 2, x);
        BordoAccr(f, r, 2);
        // Leaves a blank row after the subtotal.
        ++r;
    };
    e.totale_generale = [&](double x) {
        ++r;
        f.ImpostaNumero(r, 2, x);
        f.ImpostaTesto(r, 1, QStringLiteral("Totale"));
        BordoAccr(f, r, 2);
        GrassettoAccr(f, r, 1, r, 2);
    };
    RaggruppaAccrediti(voci, e);
    GrassettoAccr(f, 1, 1, 1, 1);
    f.Seleziona(1, 1, r + 1, 4);
    f.ImpostaFormatoNumero(Formato_importi_foglio());
    f.LarghezzaAutomatica(2, 1, r, 3, true);
    Concludi_foglio();
}

void StampaAccrediti(const QString& intestazione, bool anteprima)
{
    const auto voci = CaricaAccrediti();
    const QString modello = gestione_euro == 1 ? QStringLiteral("####,##0.00") : QStringLiteral("###,###,##0");
    StampaReport stampa(anteprima, RigaTitolo(intestazione), QStringList{});
    // Category names and the blank after a subtotal are not counted.
    RigheContateReport righe(stampa, 7, 7);
    EventiAccrediti e;
    e.categoria = [&](const QString& c) {
        stampa.Grassetto(true);
        righe.Riga(c, 0);
        stampa.Grassetto(false);
    };
    e.voce = [&](const QString& d, double x) {
        // leftJustified pads to 31 characters but does not cut, so a longer description pushes its
        // amount to the right.
        righe.Riga(d.leftJustified(31, QLatin1Char(' ')) + ImportoInColonna(x, modello, 12), 1);
    };
    e.totale_categoria = [&](double x) {
        righe.Riga(QString(32, QLatin1Char(' ')) + QString(12, QLatin1Char('-')), 1);
        righe.Riga(QString(31, QLatin1Char(' ')) + ImportoInColonna(x, modello, 12), 1);
        righe.Riga(QString(), 0);
    };
    e.dopo_voce = [&] { righe.ProvaPagina(); };
    e.totale_generale = [&](double x) {
        stampa.Grassetto(true);
        // The 6 letters of the label and 25 blanks make the same 31 characters that precede the
        // amounts of the items.
        righe.Riga(QStringLiteral("Totale") + QString(25, QLatin1Char(' ')) + ImportoInColonna(x, modello, 12), 0);
        stampa.Grassetto(false);
    };
    RaggruppaAccrediti(voci, e);
    stampa.Fine();
}

} // namespace zp
