/*
 * Spells whole numbers and amounts in Italian. ParoleIntere splits a number into groups of three
 * digits, from thousands of millions down to units, and joins their words; GruppoInLettere spells
 * one group from two lookup tables. ImportoInLettere rounds to the cent, spells the whole part and
 * adds the cents as figures, and Importo_in_lettere applies it to the global slip total.
 */
#include "output/ImportoInLettere.h"

#include "storage/Bollettini.h"
#include "storage/QRB1.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace zp {

namespace {

// The words of 1 to 99; 1 is "un", the form used before "milione" and the
// other group words.
const std::array<QString, 100>& TabellaNumeri()
{
    // Built once, at the first call. Entry 0 stays an empty string.
    static const std::array<QString, 100> tabella = [] {
        std::array<QString, 100> t;
        const char* fino_a_19[] = {"",       "un",      "due",         "tre",      "quattro",
                                   "cinque", "sei",     "sette",       "otto",     "nove",
                                   "dieci",  "undici",  "dodici",      "tredici",  "quattordici",
                                   "quindici", "sedici", "diciassette", "diciotto", "diciannove"};
        for (int i = 1; i < 20; ++i)
            t[static_cast<size_t>(i)] = QString::fromLatin1(fino_a_19[i]);
        const char* decine[] = {"venti", "trenta", "quaranta", "cinquanta",
                                "sessanta", "settanta", "ottanta", "novanta"};
        const char* unita[] = {"", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"};
        for (int d = 2; d <= 9; ++d) {
            const QString decina = QString::fromLatin1(decine[d - 2]);
            t[static_cast<size_t>(d * 10)] = decina;
            for (int u = 1; u <= 9; ++u) {
                // The tens word loses its last vowel before "uno" and "otto".
                const QString base = (u == 1 || u == 8) ? decina.chopped(1) : decina;
                // 20 + 1 gives "vent" and "uno", so entry 21 is "ventuno"; 20 + 3 keeps the vowel
                // and gives "ventitre".
                t[static_cast<size_t>(d * 10 + u)] = base + QString::fromLatin1(unita[u]);
            }
        }
        return t;
    }();
    return tabella;
}

// The index is not checked: c must be 0 to 9, and 0 gives no word.
const QString& TabellaCentinaia(int c)
{
    static const std::array<QString, 10> tabella = {
        QString(),
        QStringLiteral("cento"),       QStringLiteral("duecento"),   QStringLiteral("trecento"),
        QStringLiteral("quattrocento"), QStringLiteral("cinquecento"), QStringLiteral("seicento"),
        QStringLiteral("settecento"),  QStringLiteral("ottocento"),  QStringLiteral("novecento")};
    return tabella[static_cast<size_t>(c)];
}

// A group of three digits before a group word: its hundreds and the word of
// its last two digits (1 reads "un").
QString GruppoInLettere(int64_t n)
{
    QString parole = TabellaCentinaia(static_cast<int>(n / 100));
    const int resto = static_cast<int>(n % 100);
    if (resto > 0)
        parole += TabellaNumeri()[static_cast<size_t>(resto)];
    return parole;
}

// Expects n not negative. 1234567 splits into 1, 234 and 567 and reads
// "unmilioneduecentotrentaquattromilacinquecentosessantasette"; a group of 0 adds nothing, not
// even its group word.
QString ParoleIntere(int64_t n)
{
    QString parole;
    const int64_t miliardi = n / 1000000000;
    const int64_t milioni = (n / 1000000) % 1000;
    const int64_t migliaia = (n / 1000) % 1000;
    const int unita = static_cast<int>(n % 1000);

    // A count of 1000 or more does not fit GruppoInLettere, whose hundreds digit would pass 9, so
    // it is spelled by recursion: 2000 gives "duemila" and then "miliardi".
    if (miliardi == 1)
        parole += QStringLiteral("unmiliardo");
    else if (miliardi >= 2)
        parole += (miliardi < 1000 ? GruppoInLettere(miliardi) : ParoleIntere(miliardi)) + QStringLiteral("miliardi");

    if (milioni == 1)
        parole += QStringLiteral("unmilione");
    else if (milioni >= 2)
        parole += GruppoInLettere(milioni) + QStringLiteral("milioni");

    if (migliaia == 1)
        parole += QStringLiteral("mille");
    else if (migliaia >= 2)
        parole += GruppoInLettere(migliaia) + QStringLiteral("mila");

    parole += TabellaCentinaia(unita / 100);
    const int resto = unita % 100;
    // Only a remainder of 1 needs its own case, because the table holds it as "un"; 21 is already
    // stored as "ventuno".
    if (resto == 1)
        parole += QStringLiteral("uno");
    else if (resto >= 2)
        parole += TabellaNumeri()[static_cast<size_t>(resto)];
    return parole;
}

} // namespace

QString InteroInLettere(int64_t numero)
{
    return numero > 0 ? ParoleIntere(numero) : QString();
}

QString ImportoInLettere(Currency importo)
{
    const Currency arrotondato = importo.roundHalfAwayFromZero(2).abs();
    // After rounding, the raw value is a whole number of cents, so this division loses nothing:
    // 1234,565 has become 1234,57 and gives 123457, then 1234 and 57.
    const int64_t centesimi_totali = arrotondato.raw() / (Currency::kScala / 100);
    const int64_t intero = centesimi_totali / 100;
    const int centesimi = static_cast<int>(centesimi_totali % 100);
    QString parole = ParoleIntere(intero) + QLatin1Char(',') +
                     QStringLiteral("%1").arg(centesimi, 2, 10, QLatin1Char('0'));
    // The rounded amount decides the sign, so -0,004 gives ",00" without "meno".
    if (importo.roundHalfAwayFromZero(2).isNegative())
        parole.prepend(QStringLiteral("meno"));
    return parole;
}

void Importo_in_lettere()
{
    // A total that is not an amount (not a number, or beyond the currency
    // type's range) has no words.
    try {
        stringa_appoggio = ImportoInLettere(Currency(boll_totale));
    } catch (const std::exception&) {
        // Keeps the words of an earlier slip from staying in the shared string.
        stringa_appoggio.clear();
    }
}

} // namespace zp
