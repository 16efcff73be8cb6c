#include "reports/RigheStampa.h"

#include "storage/Formato.h"

#include <cmath>

namespace zp {

QString RigaTitolo(const QString& intestazione)
{
    const int lunghezza = static_cast<int>(intestazione.trimmed().size());
    const long spazi = std::lrint(40.0 - lunghezza / 2.0); // default rounding: half to even
    return QString(static_cast<int>(std::max(0L, spazi)), QLatin1Char(' ')) + intestazione;
}

QString ImportoInColonna(double importo, const QString& modello, int larghezza)
{
    return ColonnaCifra(Format(importo, modello), larghezza);
}

} // namespace zp
