/*
 * Turns amounts into Italian words for slips, the double versions passing through ImportoValuta
 * first so that both kinds of argument give the same text.
 */
#include "slips/NumeroInLettere.h"

#include "output/ImportoInLettere.h"

#include <cmath>
#include <stdexcept>

namespace zp {

Currency ImportoValuta(double importo)
{
    if (!std::isfinite(importo))
        return Currency();
    // A finite value can still be beyond the currency range, which the constructor reports by
    // throwing.
    try {
        return Currency(importo);
    } catch (const std::exception&) {
        return Currency();
    }
}

QString trasformanumero1(Currency importo)
{
    const Currency intero = importo.roundHalfAwayFromZero(0);
    const int64_t unita = (intero.abs().raw()) / Currency::kScala;
    QString parole = InteroInLettere(unita / 1000 * 1000) + QLatin1Char('/') +
                     QStringLiteral("%1").arg(static_cast<int>(unita % 1000), 3, 10, QLatin1Char('0'));
    // The sign comes from the rounded value: -0.40 rounds to 0 and gives "/000" without "meno".
    if (intero.isNegative())
        parole.prepend(QStringLiteral("meno"));
    return parole;
}

QString trasformanumero1(double importo)
{
    return trasformanumero1(ImportoValuta(importo));
}

QString Importo_in_lettere_decimali(Currency importo)
{
    return ImportoInLettere(importo);
}

QString Importo_in_lettere_decimali(double importo)
{
    return ImportoInLettere(ImportoValuta(importo));
}

} // namespace zp
