/*
 * Builds the printed alignment grid as plain strings, one character per column. RigheTracciato
 * makes the two repeating rulers once, puts a line number before each and cuts the result to the
 * requested width. Its loop and the one in NumeroRigheTracciato must keep the same stop condition,
 * or the announced count will differ from the lines produced.
 */
#include "printforms/GrigliaTracciato.h"

namespace zp {

namespace griglia_tracciato {

constexpr int kColonneRighello = 150;

// The number of a grid line with at least two digits.
QString NumeroRiga(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString Taglia(const QString& testo, int colonne)
{
    return testo.left(colonne < 0 ? 0 : colonne);
}

} // namespace griglia_tracciato

QString RighelloDecineTracciato()
{
    QString r(griglia_tracciato::kColonneRighello, QLatin1Char(' '));
    r[0] = QLatin1Char('0');
    r[1] = QLatin1Char('1');
    // Column c is at index c - 1; the remainder keeps one digit, so column 100 shows "0".
    for (int c = 10; c <= griglia_tracciato::kColonneRighello; c += 10)
        r[c - 1] = QChar(u'0' + (c / 10) % 10);
    return r;
}

QString RighelloUnitaTracciato()
{
    QString r;
    for (int c = 4; c <= griglia_tracciato::kColonneRighello; ++c)
        r += QChar(u'0' + c % 10);
    return r;
}

QString SegniDecineTracciato()
{
    // Position p of the marks stands in column p + 2, after the line number.
    QString r(griglia_tracciato::kColonneRighello - 12, QLatin1Char(' '));
    // At c = 140 the index is 137, the last of the 138 characters.
    for (int c = 10; c <= 140; c += 10)
        r[c - 3] = QLatin1Char('0');
    return r;
}

int NumeroRigheTracciato(int righe)
{
    if (righe <= 0)
        return 0;
    int n = 1;
    // Lines follow the first in pairs, so the count is odd: 4 and 5 lines asked both give 7.
    while (n < righe + 2)
        n += 2;
    return n;
}

QStringList RigheTracciato(int righe, int colonne)
{
    using namespace griglia_tracciato;
    QStringList linee;
    if (righe <= 0)
        return linee;
    const QString unita = RighelloUnitaTracciato();
    const QString segni = SegniDecineTracciato();
    linee << Taglia(RighelloDecineTracciato(), colonne);
    int n = 1;
    while (n < righe + 2) {
        ++n;
        linee << Taglia(NumeroRiga(n) + QLatin1Char(' ') + unita, colonne);
        ++n;
        linee << Taglia(NumeroRiga(n) + segni, colonne);
    }
    return linee;
}

} // namespace zp
