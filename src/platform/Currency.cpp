/*
 * Does the parts of the fixed-point arithmetic that can round or overflow. Products and quotients
 * of two amounts, and roundings, are worked out in 128 bits on the raw counts, rounded by
 * dividiPari or arrotonda, then narrowed by aInt64, which throws when the result no longer fits.
 * Conversions from double go through the constructor instead, and parse reports unusable text with
 * an empty value, not an exception.
 */
#include "platform/Currency.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace zp {

namespace {

using i128 = __int128;

[[noreturn]] void traboccamento()
{
    throw std::overflow_error("Overflow");
}

int64_t aInt64(i128 v)
{
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        traboccamento();
    return static_cast<int64_t>(v);
}

// num / den rounded to a whole number, a half to the even one.
i128 dividiPari(i128 num, i128 den)
{
    if (den == 0)
        throw std::domain_error("Division by zero");
    // The division truncates, so q is the neighbour nearer zero and a step goes away from it. -7 /
    // 2 gives q -3 and r -1, a tie on an odd q, hence -4. The sign comes from the operands because
    // q may be 0.
    i128 q = num / den;
    i128 r = num % den;
    if (r == 0)
        return q;
    const i128 ar = r < 0 ? -r : r;
    const i128 ad = den < 0 ? -den : den;
    const bool negativo = (num < 0) != (den < 0);
    if (2 * ar > ad || (2 * ar == ad && (q % 2) != 0))
        q += negativo ? -1 : 1;
    return q;
}

i128 potenzaDieci(int n)
{
    i128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

} // namespace

Currency::Currency(double x)
{
    // NaN must stop here: it fails both range comparisons below and would reach the cast.
    if (!std::isfinite(x))
        traboccamento();
    // The platform's conversion: scale in double precision, then round to
    // the nearest whole number with a half to the even one.
    const double scalato = std::nearbyint(x * static_cast<double>(kScala));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (scalato >= 9223372036854775808.0 || scalato < -9223372036854775808.0)
        traboccamento();
    raw_ = static_cast<int64_t>(scalato);
}

int64_t Currency::checkedMul(int64_t a, int64_t b)
{
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        traboccamento();
    return r;
}

Currency Currency::dividiInteri(int64_t num, int64_t den)
{
    return fromRaw(aInt64(dividiPari(num, den)));
}

std::optional<Currency> Currency::parse(QStringView testo)
{
    const QStringView t = testo.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negativo = t[i] == u'-';
        ++i;
    }
    i128 intero = 0;
    int cifreIntere = 0;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps the ASCII ones, whose
    // value is their distance from '0'.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        intero = intero * 10 + (t[i].unicode() - u'0');
        // Checked at each digit, so a long number cannot overflow even the 128 bits.
        if (intero > std::numeric_limits<int64_t>::max())
            return std::nullopt;
        ++cifreIntere;
        ++i;
    }
    i128 decimali = 0;   // the first four decimals
    int cifreDecimali = 0;
    int resto = 0;       // 0 none, 1 below a half, 2 exactly a half, 3 above
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            const int c = t[i].unicode() - u'0';
            if (cifreDecimali < 4) {
                decimali = decimali * 10 + c;
            } else if (cifreDecimali == 4) {
                // The fifth decimal sets resto and later nonzero ones only refine it: "0.00005"
                // stays a tie and gives 0, "0.000051" becomes above a half and gives 0.0001.
                resto = c > 5 ? 3 : c == 5 ? 2 : c > 0 ? 1 : 0;
            } else if (c > 0) {
                if (resto == 2)
                    resto = 3;
                else if (resto == 0)
                    resto = 1;
            }
            ++cifreDecimali;
            ++i;
        }
    }
    // Leftover characters or no digit at all give no value; "5." and ".5" are both accepted.
    if (i != t.size() || cifreIntere + cifreDecimali == 0)
        return std::nullopt;
    // Pads to four places: "12.5" has decimali 5, which becomes 5000.
    for (int k = std::min(cifreDecimali, 4); k < 4; ++k)
        decimali *= 10;
    i128 valore = intero * kScala + decimali;
    if (resto == 3 || (resto == 2 && valore % 2 != 0))
        ++valore;
    if (negativo)
        valore = -valore;
    // Tested after the sign is applied, as the range holds one more negative value than positive
    // ones.
    if (valore > std::numeric_limits<int64_t>::max() || valore < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return fromRaw(static_cast<int64_t>(valore));
}

QString Currency::toString() const
{
    const bool negativo = raw_ < 0;
    // Negated as unsigned, since the smallest value has no positive counterpart in int64_t.
    const uint64_t a = negativo ? 0 - static_cast<uint64_t>(raw_) : static_cast<uint64_t>(raw_);
    QString s = QString::number(a / kScala);
    uint64_t fr = a % kScala;
    if (fr != 0) {
        // The leading zeros keep the decimal places: raw 10050 leaves 50, padded to "0050" and
        // trimmed to "005", so the text is "1.005".
        QString d = QString::number(fr).rightJustified(4, u'0');
        while (d.endsWith(u'0'))
            d.chop(1);
        s += u'.' + d;
    }
    return negativo ? u'-' + s : s;
}

Currency Currency::operator-() const
{
    if (raw_ == std::numeric_limits<int64_t>::min())
        traboccamento();
    return fromRaw(-raw_);
}

void Currency::Traboccamento()
{
    traboccamento();
}

Currency operator*(Currency a, Currency b)
{
    // The raw product carries the scale twice and the division removes one: 1.5 * 0.5 is 15000 *
    // 5000 / 10000 = 7500, i.e. 0.75.
    return Currency::fromRaw(aInt64(dividiPari(static_cast<i128>(a.raw_) * b.raw_, Currency::kScala)));
}

Currency operator/(Currency a, Currency b)
{
    // Scaled up first, because the scales of the two amounts cancel out; a zero divisor throws in
    // dividiPari.
    return Currency::fromRaw(aInt64(dividiPari(static_cast<i128>(a.raw_) * Currency::kScala, b.raw_)));
}

Currency operator/(Currency a, double x)
{
    if (x == 0.0)
        throw std::domain_error("Division by zero");
    return Currency(a.toDouble() / x);
}

Currency Currency::arrotonda(int decimali, Modo modo) const
{
    if (decimali >= 4)
        return *this;
    // Stopping at -30 keeps the step at 10^34 at most, which fits in 128 bits and already exceeds
    // any raw value.
    const int esponente = 4 - std::max(decimali, -30);
    const i128 passo = potenzaDieci(esponente);
    const i128 v = raw_;
    i128 q = v / passo; // towards zero
    const i128 r = v % passo;
    if (r != 0) {
        const i128 ar = r < 0 ? -r : r;
        const int verso = r < 0 ? -1 : 1; // the neighbour away from zero
        switch (modo) {
        case Modo::Pari:
            if (2 * ar > passo || (2 * ar == passo && q % 2 != 0))
                q += verso;
            break;
        case Modo::LontanoDaZero:
            if (2 * ar >= passo)
                q += verso;
            break;
        case Modo::Su:
            // A tie moves up only when positive: at 2 decimals 2.345 gives 2.35, while -2.345
            // keeps the truncated -2.34.
            if (verso > 0 ? 2 * ar >= passo : 2 * ar > passo)
                q += verso;
            break;
        case Modo::Giu:
            // Truncation has already lowered a positive value, so only a negative one steps down.
            if (verso < 0)
                q -= 1;
            break;
        case Modo::Zero:
            break;
        }
    }
    return fromRaw(aInt64(q * passo));
}

Currency Currency::roundHalfEven(int decimali) const { return arrotonda(decimali, Modo::Pari); }
Currency Currency::roundHalfUp(int decimali) const { return arrotonda(decimali, Modo::Su); }
Currency Currency::roundHalfAwayFromZero(int decimali) const { return arrotonda(decimali, Modo::LontanoDaZero); }
Currency Currency::floor(int decimali) const { return arrotonda(decimali, Modo::Giu); }
Currency Currency::trunc(int decimali) const { return arrotonda(decimali, Modo::Zero); }

Currency Currency::ValutaFuoriMisura(double x)
{
    if (!std::isfinite(x)) return Currency();
    // ValutaDa also sends here a value scaled to exactly -2^63, which the constructor accepts;
    // only a real overflow becomes 0.
    try {
        return Currency(x);
    } catch (const std::overflow_error&) {
        return Currency();
    }
}

} // namespace zp
