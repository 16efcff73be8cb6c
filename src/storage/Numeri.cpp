/*
 * Converts between the program's numbers and text, and rounds or narrows them to whole values.
 * Double and Currency versions run in parallel: the Intero functions go through interoDa, which
 * rounds a half to even and throws std::overflow_error when the result does not fit. Str and
 * NumeroInTesto share decimale and formaDecimale, so they differ only in the leading space. Val
 * goes the other way and does not throw on malformed text. No state is kept between calls.
 */
#include "storage/Numeri.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace zp {

double Int(double x)
{
    // Rounds towards minus infinity, so -2.5 gives -3, where Fix gives -2.
    return std::floor(x);
}

Currency Int(Currency x)
{
    return x.floor(0);
}

double Fix(double x)
{
    return std::trunc(x);
}

Currency Fix(Currency x)
{
    return x.trunc(0);
}

namespace {

template <class T> T interoDa(double x)
{
    // A NaN would pass both range comparisons below, as each is false for it, and reach the cast.
    if (!std::isfinite(x))
        throw std::overflow_error("Overflow");
    // nearbyint rounds a half to the even neighbour in the default mode.
    const double r = std::nearbyint(x);
    // The range is tested after rounding: for int16_t, 32767.4 fits as 32767, while 32767.5
    // becomes 32768 and throws.
    if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max())
        throw std::overflow_error("Overflow");
    return static_cast<T>(r);
}

template <class T> T interoDa(Currency x)
{
    const int64_t intero = x.roundHalfEven(0).raw() / Currency::kScala;
    if (intero < std::numeric_limits<T>::min() || intero > std::numeric_limits<T>::max())
        throw std::overflow_error("Overflow");
    return static_cast<T>(intero);
}

bool blank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool cifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Puts the decimal form in the shape of the program's numbers: no zero
// before the point, the exponent in capitals ("1.5e-05" -> "1.5E-05").
QString formaDecimale(std::string s)
{
    for (char& c : s)
        if (c == 'e')
            c = 'E';
    // Only a zero directly before the point goes: "-0.5" becomes "-.5", and a plain "0" stays.
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QString decimale(double x)
{
    if (x == 0.0)
        return QStringLiteral("0"); // also -0
    char buf[64];
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 gives ".3"; from 1e15 up the
    // exponent form appears, "1E+15".
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    return formaDecimale(std::string(buf, res.ptr));
}

QString decimale(Currency x)
{
    return formaDecimale(x.toString().toStdString());
}

} // namespace

int16_t Intero16(double x)
{
    return interoDa<int16_t>(x);
}

int32_t Intero32(double x)
{
    return interoDa<int32_t>(x);
}

int16_t Intero16(Currency x)
{
    return interoDa<int16_t>(x);
}

int32_t Intero32(Currency x)
{
    return interoDa<int32_t>(x);
}

double Val(const QString& testo)
{
    qsizetype i = 0;
    while (i < testo.size() && blank(testo[i]))
        ++i;
    std::string numero;
    if (i < testo.size() && (testo[i] == u'+' || testo[i] == u'-')) {
        if (testo[i] == u'-')
            numero += '-';
        // A plus is skipped without being copied, because from_chars rejects it.
        ++i;
    }
    bool cifre = false;
    bool punto = false;
    for (; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (cifra(c)) {
            numero += static_cast<char>(c.unicode());
            cifre = true;
        } else if (c == u'.' && !punto) {
            numero += '.';
            punto = true;
        } else {
            // The first other character ends the number: "1.2.3" gives 1.2 and "1e5" gives 1.
            break;
        }
    }
    if (!cifre)
        return 0.0;
    double v = 0.0;
    const char* inizio = numero.data();
    const char* fine = inizio + numero.size();
    const auto res = std::from_chars(inizio, fine, v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too many digits for a double: the largest magnitude, or zero for
        // a value too small to represent.
        const bool grande = numero.find_first_of("123456789") < numero.find('.');
        // Without a point find returns npos, so any nonzero digit counts as lying before it.
        v = grande ? std::numeric_limits<double>::max() : 0.0;
        if (numero[0] == '-')
            v = -v;
    }
    return v == 0.0 ? 0.0 : v; // never -0
}

QString Str(double x)
{
    const QString s = decimale(x);
    // The space holds the place of the sign: 0.5 gives " .5".
    return s.startsWith(u'-') ? s : u' ' + s;
}

QString Str(Currency x)
{
    const QString s = decimale(x);
    return s.startsWith(u'-') ? s : u' ' + s;
}

QString NumeroInTesto(double x)
{
    return decimale(x);
}

QString NumeroInTesto(Currency x)
{
    return decimale(x);
}

} // namespace zp
