// The page of a word-processor document in centimetres: the standard paper
// sizes of the page dialog, the check of a page before it is accepted and
// the recognition of a paper size from the width and height typed.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace zp {

struct CartaStandard {
    const char* nome;
    int32_t larghezza; // twips
    int32_t altezza;   // twips
};

// "A4", "A5", "B5", "Lettera", "Legale", at the indexes 0 to 4 of the paper
// list; index 5 is "Personalizzato".
const std::array<CartaStandard, 5>& Carte_standard();
constexpr int16_t kCartaPersonalizzata = 5;
inline const char* kNomeCartaPersonalizzata = "Personalizzato";

// True when the six lengths typed (centimetres, comma or point) make a usable
// page: every margin above 0 and within the paper, the two side margins
// together narrower than the paper and the top and bottom ones lower than
// it, the width above 0 and at most 16383 twips (twice it within 32767), the
// height above 0 and at most 32767 twips.
bool Formato_valido(const QString& sinistro, const QString& superiore, const QString& destro,
                    const QString& inferiore, const QString& larghezza, const QString& altezza);

// The first standard paper whose width and height are both within 4 twips
// of those typed; kCartaPersonalizzata when none is (or a value is beyond
// the 16-bit range).
int16_t Riconosci_formato(const QString& larghezza, const QString& altezza);

} // namespace zp
