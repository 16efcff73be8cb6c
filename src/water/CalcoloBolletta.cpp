#include "water/CalcoloBolletta.h"

#include "storage/Formato.h"

#include <cmath>

namespace zp {

namespace {

// A product or percentage computed in double precision and brought into
// the currency type before it is summed or priced.
Currency ValoreBolletta(double x) { return Currency(x); }

const QString kIncongruenzeScaglioni = QStringLiteral("Ci sono incongruenze nella tabella scaglioni");

} // namespace

std::optional<QString> ControllaTariffa(const TariffaBolletta& t)
{
    bool incongruente = t.limite1 == 0 || t.prezzo1 == 0;
    for (int k = 0; k < 4; ++k)
        if (t.da[k] > 0 && (t.da[k] >= t.a[k] || t.prezzo[k] == 0))
            incongruente = true;
    if (t.da6 > 0 && t.prezzo6 == 0)
        incongruente = true;
    if (incongruente)
        return kIncongruenzeScaglioni;

    if (t.usaMinimo && t.consumoMinimo == 0)
        return QStringLiteral("Non è stato inserito il valore del consumo minimo");
    for (const SpesaAccessoria& s : t.spese) {
        if (!s.usa)
            continue;
        if (s.modo == 1 && s.percentuale == 0)
            return QStringLiteral("Non è stata inserita la percentuale delle spese accessorie");
        if (s.modo == 1 && s.importo == 0)
            return QStringLiteral("Non è stato inserito l'importo delle spese accessorie");
        if (s.usaMinimo && s.minimo == 0)
            return QStringLiteral("Non è stato inserito l'importo minimo da addebitare delle spese accessorie");
    }
    if (t.usaIva && t.aliquotaIva == 0)
        return QStringLiteral("Non è stata inserita l'aliquota iva");
    return std::nullopt;
}

std::optional<Currency> ImportoConsumo(const TariffaBolletta& t, Currency consumo)
{
    const double c = consumo.toDouble();
    std::array<double, 4> larghezza{};
    for (int k = 0; k < 4; ++k)
        larghezza[k] = t.a[k] - t.da[k] + 1;

    std::optional<Currency> q;
    if (c <= t.limite1)
        q = ValoreBolletta(t.prezzo1 * c);
    for (int k = 0; k < 4; ++k) {
        if (t.da[k] <= c && c <= t.a[k]) {
            // Every lower band over its whole width, this one from the
            // previous band's upper limit.
            Currency v = ValoreBolletta(t.prezzo1 * t.limite1);
            for (int j = 0; j < k; ++j)
                v += ValoreBolletta(t.prezzo[j] * larghezza[j]);
            const double sotto = k == 0 ? t.limite1 : t.a[k - 1];
            v += ValoreBolletta(t.prezzo[k] * (c - sotto));
            q = v;
        }
    }
    if (t.da6 > 0 && c >= t.da6) {
        Currency v = ValoreBolletta(t.prezzo1 * t.limite1);
        double resto = c - t.limite1;
        for (int k = 0; k < 4; ++k) {
            const double w = t.da[k] > 0 ? larghezza[k] : 0;
            v += ValoreBolletta(t.prezzo[k] * w);
            resto -= w;
        }
        v += ValoreBolletta(t.prezzo6 * resto);
        q = v;
    }
    if (t.usaMinimo && t.consumoMinimo > 0 && c < t.consumoMinimo)
        q = ValoreBolletta(t.prezzo1 * t.consumoMinimo);
    return q;
}

Currency ImportoSpesaAccessoria(const SpesaAccessoria& s, Currency consumo, Currency importo)
{
    Currency e;
    if (s.modo == 1) {
        const Currency quantita = ValoreBolletta(s.percentuale * consumo.toDouble() / 100);
        e = ValoreBolletta(quantita.toDouble() * s.importo);
    } else {
        e = ValoreBolletta(s.percentualeImporto * importo.toDouble() / 100);
    }
    if (s.usaMinimo && e < Currency(s.minimo))
        e = Currency(s.minimo);
    if (s.usaAggiunta)
        e += Currency(s.aggiunta);
    return e;
}

Currency ArrotondaIva(Currency iva, bool euro)
{
    return euro ? (iva + Currency(0.009)).floor(2) : (iva + Currency(0.9)).floor(0);
}

void CompletaRiga(RigaBolletta& r, const TariffaBolletta& t, bool euro)
{
    r.totale = r.importo + r.quota + r.spesa1 + r.spesa2;
    r.iva = Currency();
    if (t.usaIva)
        r.iva = ArrotondaIva(ValoreBolletta(r.totale.toDouble() * t.aliquotaIva / 100), euro);
    r.totaleIva = r.totale + r.iva;
}

std::optional<QString> CalcolaBollette(std::vector<RigaBolletta>& righe, const TariffaBolletta& t, bool euro)
{
    if (auto errore = ControllaTariffa(t))
        return errore;

    // Every charge first, so that a refused row leaves the grid as it was.
    std::vector<Currency> importi(righe.size());
    for (size_t i = 0; i < righe.size(); ++i) {
        if (righe[i].consumo == Currency())
            continue;
        const std::optional<Currency> q = ImportoConsumo(t, righe[i].consumo);
        if (!q)
            return QStringLiteral("Il consumo di %1 (%2) non rientra in nessuno scaglione della tabella")
                .arg(righe[i].descrizione, Format(righe[i].consumo, QStringLiteral("###,##0.####")));
        importi[i] = *q;
    }

    for (size_t i = 0; i < righe.size(); ++i) {
        RigaBolletta& r = righe[i];
        const bool consumo = r.consumo != Currency();
        r.importo = importi[i];
        r.spesa1 = consumo && t.spese[0].usa ? ImportoSpesaAccessoria(t.spese[0], r.consumo, r.importo) : Currency();
        r.spesa2 = consumo && t.spese[1].usa ? ImportoSpesaAccessoria(t.spese[1], r.consumo, r.importo) : Currency();
        CompletaRiga(r, t, euro);
    }
    return std::nullopt;
}

namespace {

// A tariff whose band table is empty (every limit and price of the six
// bands 0): it charges no consumption, so a bill of it is one of the fixed
// quota alone, whatever the readings.
bool SenzaScaglioni(const TariffaBolletta& t)
{
    bool vuota = t.limite1 == 0 && t.prezzo1 == 0 && t.da6 == 0 && t.prezzo6 == 0;
    for (int k = 0; k < 4; ++k)
        vuota = vuota && t.da[k] == 0 && t.a[k] == 0 && t.prezzo[k] == 0;
    return vuota;
}

QString InizialeMinuscola(const QString& testo)
{
    return testo.left(1).toLower() + testo.mid(1);
}

// Why "Calcola" cannot compute the amounts of `righe` by `tariffa`, and
// what to change so that it can; nothing when it computes them.
struct CalcoloImpedito {
    QString motivo;
    QString rimedio;
};

std::optional<CalcoloImpedito> CalcoloImpossibile(const std::vector<RigaBolletta>& righe,
                                                  const TariffaBolletta& tariffa, bool euro)
{
    std::vector<RigaBolletta> prova = righe;
    const std::optional<QString> errore = CalcolaBollette(prova, tariffa, euro);
    if (!errore)
        return std::nullopt;
    if (SenzaScaglioni(tariffa))
        return CalcoloImpedito{QStringLiteral("la tariffa non ha scaglioni"),
                               QStringLiteral("compilare la tabella scaglioni in \"Parametri\"")};
    if (*errore == kIncongruenzeScaglioni)
        return CalcoloImpedito{InizialeMinuscola(*errore),
                               QStringLiteral("correggere la tabella scaglioni in \"Parametri\"")};
    // A field of the tariff, or a consumption that no band covers.
    if (ControllaTariffa(tariffa))
        return CalcoloImpedito{InizialeMinuscola(*errore), QStringLiteral("correggere la tariffa in \"Parametri\"")};
    return CalcoloImpedito{InizialeMinuscola(*errore),
                           QStringLiteral("correggere la lettura o la tabella scaglioni in \"Parametri\"")};
}

} // namespace

std::optional<QString> OrigineBollette::Rifiuto(const std::vector<RigaBolletta>& righe,
                                                const TariffaBolletta& tariffa, const QuotaFissaBollette& quota,
                                                bool euro) const
{
    bool importi = false;
    for (const RigaBolletta& r : righe)
        importi = importi || r.totale != Currency() || r.totaleIva != Currency();
    if (!importi)
        return std::nullopt;

    // The amounts the consumptions and the tariff give: a row without
    // consumption has no consumption charge and no extra charge whatever
    // the bands, so without any consumption no band is needed; a tariff
    // without bands charges no consumption, its extra charges being those
    // of a charge of 0; with a consumption and bands, a tariff "Calcola"
    // refuses gives none.
    std::vector<RigaBolletta> attese = righe;
    bool consumi = false;
    for (const RigaBolletta& r : righe)
        consumi = consumi || r.consumo != Currency();
    bool calcolo = false;
    if (consumi && !SenzaScaglioni(tariffa)) {
        calcolo = CalcolaBollette(attese, tariffa, euro).has_value();
    } else {
        for (RigaBolletta& r : attese) {
            const bool consumo = r.consumo != Currency();
            r.importo = Currency();
            for (size_t s = 0; s < 2; ++s)
                (s == 0 ? r.spesa1 : r.spesa2) = consumo && tariffa.spese[s].usa
                                                     ? ImportoSpesaAccessoria(tariffa.spese[s], r.consumo, Currency())
                                                     : Currency();
        }
    }
    // The quota the settings shown give, once one was inserted: set to 0
    // since, it is none.
    const bool tolta = inserita_ && quota.quota == 0;
    if (inserita_ && !tolta) {
        InserisciQuotaFissa(attese, quota.quota, quota.singolo, quota.soloConConsumo, tariffa, euro);
    } else {
        for (RigaBolletta& r : attese)
            r.quota = Currency();
    }
    bool fissa = false;
    bool completa = false;
    bool spese = false; // an extra charge switched on differs
    for (size_t i = 0; i < righe.size(); ++i) {
        const RigaBolletta& g = righe[i];
        RigaBolletta& a = attese[i];
        calcolo = calcolo || g.importo != a.importo || g.spesa1 != a.spesa1 || g.spesa2 != a.spesa2;
        spese = spese || (tariffa.spese[0].usa && g.spesa1 != a.spesa1)
             || (tariffa.spese[1].usa && g.spesa2 != a.spesa2);
        fissa = fissa || g.quota != a.quota;
        CompletaRiga(a, tariffa, euro);
        completa = completa || g.totale != a.totale || g.iva != a.iva || g.totaleIva != a.totaleIva;
    }
    if (!calcolo && !fissa && !completa)
        return std::nullopt;

    // Only the totals differ (the VAT changed): "Calcola" completes every
    // row again where the tariff lets it compute; where it does not (a bill
    // of the fixed quota alone, without bands), "Inserisci" does, while a
    // quota is inserted.
    const std::optional<CalcoloImpedito> impedito = CalcoloImpossibile(righe, tariffa, euro);
    if (!calcolo && !fissa && impedito && inserita_ && !tolta)
        return QStringLiteral("Gli importi non corrispondono alle letture e alla tariffa indicate: premere "
                              "\"Inserisci\" prima di registrare");
    const bool ricalcolo = calcolo || (!fissa && completa);

    const QString quotaTolta = QStringLiteral("la quota fissa inserita (%1) non è più indicata")
                                   .arg(inserita_ ? PiedeImporto(Currency(*inserita_), euro) : QString());
    if (!ricalcolo) {
        // The fixed quota alone.
        if (tolta)
            return quotaTolta.left(1).toUpper() + quotaTolta.mid(1)
                 + QStringLiteral(": indicarla di nuovo e premere \"Inserisci\" prima di registrare");
        return QStringLiteral("La quota fissa non corrisponde alle letture e alla tariffa indicate: "
                              "premere \"Inserisci\" prima di registrare");
    }
    const QString importiDiversi = QStringLiteral("Gli importi non corrispondono alle letture e alla tariffa indicate");
    QString situazione; // what differs
    if (fissa && tolta)
        situazione = importiDiversi + QStringLiteral(" e ") + quotaTolta;
    else if (fissa)
        situazione = QStringLiteral("Gli importi e la quota fissa non corrispondono alle letture e alla tariffa "
                                    "indicate");
    else
        situazione = importiDiversi;
    const QString dopo = fissa && tolta ? QStringLiteral(", indicare di nuovo la quota fissa e premere \"Inserisci\"")
                       : fissa          ? QStringLiteral(" e \"Inserisci\"")
                                        : QString();
    if (!impedito)
        return situazione + QStringLiteral(": premere \"Calcola\"") + dopo + QStringLiteral(" prima di registrare");
    // "Calcola" cannot compute them as the tariff stands: what to change.
    // Without bands, an extra charge switched on is taken off as well as
    // computed by a band table.
    if (SenzaScaglioni(tariffa) && spese && !fissa)
        return situazione + QStringLiteral(": senza la tabella scaglioni le spese accessorie non sono calcolate; "
                                           "toglierle, oppure compilare la tabella scaglioni in \"Parametri\" e "
                                           "premere \"Calcola\", prima di registrare");
    return situazione + QStringLiteral("; \"Calcola\" non può calcolarli perché ") + impedito->motivo
         + QStringLiteral(": ") + impedito->rimedio + QStringLiteral(", poi premere \"Calcola\"") + dopo
         + QStringLiteral(" prima di registrare");
}

void InserisciQuotaFissa(std::vector<RigaBolletta>& righe, double quotaFissa, bool singolo,
                         bool soloConConsumo, const TariffaBolletta& t, bool euro)
{
    if (quotaFissa == 0)
        return;
    size_t n = righe.size();
    if (soloConConsumo) {
        n = 0;
        for (const RigaBolletta& r : righe)
            if (r.consumo > Currency())
                ++n;
    }
    Currency q;
    if (singolo)
        q = Currency(quotaFissa);
    else if (n > 0)
        q = ValoreBolletta(quotaFissa / static_cast<double>(n)).roundHalfUp(euro ? 2 : 0);

    for (RigaBolletta& r : righe) {
        r.quota = !soloConConsumo || r.consumo > Currency() ? q : Currency();
        CompletaRiga(r, t, euro);
    }
}

std::array<Currency, 7> TotaliBollette(const std::vector<RigaBolletta>& righe)
{
    std::array<Currency, 7> s{};
    for (const RigaBolletta& r : righe) {
        s[0] += r.importo;
        s[1] += r.quota;
        s[2] += r.spesa1;
        s[3] += r.spesa2;
        s[4] += r.totale;
        s[5] += r.iva;
        s[6] += r.totaleIva;
    }
    return s;
}

QString PiedeImporto(Currency totale, bool euro)
{
    return Format(totale, euro ? QStringLiteral("###,##0.00") : QStringLiteral("###,##0"));
}

QString PiedeConsumo(const std::vector<RigaBolletta>& righe)
{
    Currency t;
    for (const RigaBolletta& r : righe)
        t += r.consumo;
    return Format(t, QStringLiteral("###,##0"));
}

std::array<QString, 7> PiediImporti(const std::vector<RigaBolletta>& righe, bool euro)
{
    const std::array<Currency, 7> totali = TotaliBollette(righe);
    std::array<QString, 7> piedi;
    for (size_t c = 0; c < piedi.size(); ++c)
        piedi[c] = PiedeImporto(totali[c], euro);
    return piedi;
}

Currency ImportoLettura(Currency precedente, Currency attuale, double prezzo)
{
    if (attuale == Currency())
        return Currency();
    return ValoreBolletta((attuale - precedente).toDouble() * prezzo);
}

} // namespace zp
