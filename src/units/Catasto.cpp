#include "units/Catasto.h"

namespace zp {

std::string Componi_dati_catastali(const DatiCatastali& dati)
{
    const auto campo = [](const QString& valore) {
        return valore.left(kLunghezzaCampoCatastale).leftJustified(kLunghezzaCampoCatastale, QLatin1Char(' '));
    };
    return (campo(dati.foglio) + campo(dati.particella) + campo(dati.subalterno)).toStdString();
}

DatiCatastali Leggi_dati_catastali(const std::string& campo)
{
    const QString testo = QString::fromStdString(campo);
    const auto valore = [&testo](int n) {
        return testo.mid(n * kLunghezzaCampoCatastale, kLunghezzaCampoCatastale).trimmed();
    };
    return {valore(0), valore(1), valore(2)};
}

} // namespace zp
