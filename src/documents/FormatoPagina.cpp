/*
 * Checks a typed page and matches it to a standard paper, comparing whole twips that Cm_in_twips
 * makes from the typed centimetres.
 */
#include "documents/FormatoPagina.h"

#include "storage/Conversioni.h"

#include <cstdlib>

namespace zp {

// The position in this array is what Riconosci_formato returns, so the order is part of the
// interface.
const std::array<CartaStandard, 5>& Carte_standard()
{
    static const std::array<CartaStandard, 5> carte = {{
        {"A4", 11906, 16837},
        {"A5", 8418, 11906},
        {"B5", 9978, 14174},
        {"Lettera", 12240, 15840},
        {"Legale", 12240, 20160},
    }};
    return carte;
}

bool Formato_valido(const QString& sinistro, const QString& superiore, const QString& destro,
                    const QString& inferiore, const QString& larghezza, const QString& altezza)
{
    // 64-bit values keep the doubled width and the sums of two margins from overflowing when the
    // lengths themselves fit in 32 bits.
    const int64_t sin = Cm_in_twips(sinistro);
    const int64_t sup = Cm_in_twips(superiore);
    const int64_t des = Cm_in_twips(destro);
    const int64_t inf = Cm_in_twips(inferiore);
    const int64_t l = Cm_in_twips(larghezza);
    const int64_t a = Cm_in_twips(altezza);
    bool valido = true;
    if (!(sin > 0 && sin <= l)) valido = false;
    if (!(des > 0 && des <= l)) valido = false;
    if (!(sup > 0 && sup <= a)) valido = false;
    if (!(inf > 0 && inf <= a)) valido = false;
    if (!(l > 0 && 2 * l <= 32767)) valido = false;
    if (!(a > 0 && a <= 32767)) valido = false;
    // The margins together must leave room for the text.
    if (sin + des >= l) valido = false;
    if (sup + inf >= a) valido = false;
    return valido;
}

int16_t Riconosci_formato(const QString& larghezza, const QString& altezza)
{
    const int32_t l = Cm_in_twips(larghezza);
    const int32_t a = Cm_in_twips(altezza);
    // Rejecting values outside 16 bits first also keeps the subtractions below from overflowing.
    if (l > 32767 || l < -32768 || a > 32767 || a < -32768)
        return kCartaPersonalizzata;
    const auto& carte = Carte_standard();
    for (size_t i = 0; i < carte.size(); ++i) {
        // 21 by 29.7 cm is about 11905.5 by 16837.8 twips, so the tolerance absorbs rounding and
        // still gives index 0. Width is compared with width only: a sheet turned sideways is
        // custom.
        if (std::abs(carte[i].larghezza - l) <= 4 && std::abs(carte[i].altezza - a) <= 4)
            return static_cast<int16_t>(i);
    }
    return kCartaPersonalizzata;
}

} // namespace zp
