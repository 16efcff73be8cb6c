#include "storage/Conversioni.h"

#include "storage/Formato.h"
#include "storage/Numeri.h"
#include "storage/QRB1.h"

#include <cmath>
#include <limits>

namespace zp {

namespace {
constexpr double kTwipsPerCm = 567.0;
}

Currency Converti_lire_euro(Currency& importo)
{
    if (cambio_lire_euro == 0.0)
        cambio_lire_euro = 1.0;
    const bool negativo = importo.isNegative();
    // The quotient in the currency type: four decimals, a half to even.
    const Currency quoziente = importo.abs() / cambio_lire_euro;
    // Thousandths of a euro, further decimals dropped.
    const int64_t millesimi = quoziente.raw() / 10;
    // Cents, rounded half up on the thousandths' digit.
    const int64_t centesimi = millesimi / 10 + (millesimi % 10 >= 5 ? 1 : 0);
    Currency euro = Currency(centesimi) / 100;
    if (negativo)
        euro = -euro;
    importo = euro;
    return euro;
}

double Valore_decimale(QString& testo)
{
    const qsizetype virgola = testo.indexOf(u',');
    if (virgola >= 0)
        testo[virgola] = u'.';
    return Val(testo);
}

int32_t Cm_in_twips(QString testo)
{
    const double twips = std::nearbyint(Valore_decimale(testo) * kTwipsPerCm);
    if (twips >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (twips <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(twips);
}

QString Twips_in_cm(float twips)
{
    return Format((static_cast<double>(twips) + 0.0005) / kTwipsPerCm, QStringLiteral("###0.00"));
}

} // namespace zp
