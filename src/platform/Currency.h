// The currency type every money computation of the program uses: fixed
// point with exactly four decimals, held as a 64-bit count of
// ten-thousandths. Sums and differences are exact; products and quotients
// come back to four decimals with a half going to the even neighbour.
//
// A value outside the type's range (about ±922 337 203 685 477) raises
// std::overflow_error, a division by zero std::domain_error: a wrong amount
// is never produced silently.
#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>

namespace zp {

class Currency {
public:
    static constexpr int64_t kScala = 10000; // ten-thousandths in a unit

    constexpr Currency() = default;

    // From a double: the value times 10000, rounded to the nearest whole
    // number with a half to the even one (2.00005 -> 2.0000, 2.00015 ->
    // 2.0002). Infinite or NaN values and values out of range throw
    // std::overflow_error.
    explicit Currency(double x);

    // From a whole number of units (lire or euro): exact.
    template <std::integral I>
    explicit Currency(I unita) : raw_(checkedMul(static_cast<int64_t>(unita), kScala))
    {
    }

    // From a count of ten-thousandths.
    static constexpr Currency fromRaw(int64_t decimillesimi)
    {
        Currency c;
        c.raw_ = decimillesimi;
        return c;
    }

    // Reads "123", "-12.5", "0,0001", " 7.25 ": optional blanks, an optional
    // sign, digits with an optional "." or "," and decimals. More than four
    // decimals are rounded half to even on the written value. Anything else
    // (thousands separators included) gives no value.
    static std::optional<Currency> parse(QStringView testo);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / kScala; }

    // Plain decimal text with a point, no trailing zeros: "-1234.5", "0".
    QString toString() const;

    constexpr bool isZero() const { return raw_ == 0; }
    constexpr bool isNegative() const { return raw_ < 0; }
    Currency abs() const { return raw_ < 0 ? -*this : *this; }

    Currency operator-() const;
    // Inline: the allocation of the final balance adds every share of every
    // unit.
    Currency& operator+=(Currency other)
    {
        if (__builtin_add_overflow(raw_, other.raw_, &raw_)) Traboccamento();
        return *this;
    }
    Currency& operator-=(Currency other)
    {
        if (__builtin_sub_overflow(raw_, other.raw_, &raw_)) Traboccamento();
        return *this;
    }

    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr std::strong_ordering operator<=>(Currency a, Currency b) = default;

    // Products and quotients of two amounts: the exact result rounded to
    // four decimals, a half to the even neighbour.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b);

    // By a whole number: exact product; the quotient is the exact one rounded
    // to four decimals, a half to the even neighbour.
    template <std::integral I> friend Currency operator*(Currency a, I n)
    {
        return fromRaw(checkedMul(a.raw_, static_cast<int64_t>(n)));
    }
    template <std::integral I> friend Currency operator*(I n, Currency a) { return a * n; }
    template <std::integral I> friend Currency operator/(Currency a, I n)
    {
        return dividiInteri(a.raw_, static_cast<int64_t>(n));
    }

    // By a double: the product or quotient is computed in double precision
    // and brought back into the type as by Currency(double).
    friend Currency operator*(Currency a, double x) { return Currency(a.toDouble() * x); }
    friend Currency operator*(double x, Currency a) { return Currency(a.toDouble() * x); }
    friend Currency operator/(Currency a, double x);

    // Rounding to a number of decimals (0 to 4; a negative count rounds to
    // tens, hundreds, thousands ...).
    // Half to the even neighbour.
    Currency roundHalfEven(int decimali) const;
    // Half upwards, towards plus infinity: Int(x * 10^n + 0.5) / 10^n.
    Currency roundHalfUp(int decimali) const;
    // Half away from zero: 2.345 -> 2.35, -2.345 -> -2.35.
    Currency roundHalfAwayFromZero(int decimali) const;
    // Down, towards minus infinity (the whole part Int): -8.35 -> -8.4 at 1.
    Currency floor(int decimali = 0) const;
    // Towards zero (truncation Fix): -8.35 -> -8.3 at 1.
    Currency trunc(int decimali = 0) const;

    // A scaled value rounded to the nearest whole number, a half to the even
    // one, as the platform rounds (the default rounding mode); |x| < 2^63.
    static int64_t ArrotondaScalato(double x)
    {
        // Below 2^52 adding and taking away 2^52 leaves the nearest whole
        // number, a half to the even one; above it every double is whole.
        constexpr double k2p52 = 4503599627370496.0;
        const double a = x < 0 ? -x : x;
        if (a < k2p52) {
            const double r = (a + k2p52) - k2p52;
            return static_cast<int64_t>(x < 0 ? -r : r);
        }
        return static_cast<int64_t>(x);
    }
    // ValutaDa of a value at or beyond the type's edge.
    static Currency ValutaFuoriMisura(double x);

private:
    static int64_t checkedMul(int64_t a, int64_t b);
    // Throws std::overflow_error: a sum or difference beyond the type.
    [[noreturn]] static void Traboccamento();
    static Currency dividiInteri(int64_t num, int64_t den);
    enum class Modo { Pari, Su, LontanoDaZero, Giu, Zero };
    Currency arrotonda(int decimali, Modo modo) const;

    int64_t raw_ = 0;
};

// A stored double as currency, as Currency(double); a value that cannot be
// one (infinite, NaN, out of range) gives 0. Inline: the allocation and
// the balances convert every share of every unit.
inline Currency ValutaDa(double x)
{
    const double scalato = x * static_cast<double>(Currency::kScala);
    // NaN and infinities fail both tests; so does anything the type cannot
    // hold (2^63 is exactly representable).
    if (!(scalato < 9223372036854775808.0 && scalato > -9223372036854775808.0 - 1.0))
        return Currency::ValutaFuoriMisura(x);
    return Currency::fromRaw(Currency::ArrotondaScalato(scalato));
}

} // namespace zp
