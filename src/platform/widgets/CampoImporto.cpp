/*
 * Derives an amount field's whole digits and sign from its bounds; CampoNumero does the reading
 * and judging.
 */
#include "platform/widgets/CampoImporto.h"

#include "platform/widgets/ContestoCampi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zp {

namespace {
// The whole digits of the largest value a field takes: 999999,99 has six.
int CifreIntere(double minimo, double massimo)
{
    // Capped at 1e15 so the cast fits int64_t; bounds -50 and 1234.5 give 1234, four digits.
    auto intero = static_cast<int64_t>(std::floor(std::min(std::max(std::fabs(minimo), std::fabs(massimo)), 1e15)));
    int cifre = 1;
    while (intero >= 10) {
        intero /= 10;
        ++cifre;
    }
    return cifre;
}
} // namespace

CampoImporto::CampoImporto(const char* nome, double minimo, double massimo, QWidget* parent)
    : CampoNumero(QString::fromLatin1(nome), CifreIntere(minimo, massimo), DecimaliImporti(), minimo < 0, parent),
      massimo_(massimo)
{
    ImpostaLimiti(minimo, massimo);
    MostraMigliaia(true);
    impostaValore(0);
}

void CampoImporto::impostaMinimo(double minimo)
{
    ImpostaNegativi(minimo < 0);
    // ImpostaLimiti replaces both bounds, hence the kept massimo_; the digit count stays as
    // constructed.
    ImpostaLimiti(minimo, massimo_);
}

} // namespace zp
