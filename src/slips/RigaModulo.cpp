/*
 * Builds the printed lines of a text-grid form. One function walks a template line and lets the
 * caller's callback replace the field codes; another lays out a due date in fixed columns from the
 * small column helpers. The functions share no state. Template positions count from 1 while
 * QString counts from 0, hence the shifts by one throughout.
 */
#include "slips/RigaModulo.h"

#include "storage/Date.h"
#include "storage/Formato.h"

#include <algorithm>

namespace zp {

QString ComponiRigaModulo(const QString& testo, int colonne, const SostituisciCodice& sostituisci)
{
    QString riga;
    const int lunghezza = static_cast<int>(testo.size());
    // With colonne at 80 the loop reads positions 1 to 79 at most.
    int p = 1;
    while (p < colonne) {
        if (p > lunghezza) {
            // Past the end of the template there is nothing left to copy or
            // replace.
            break;
        }
        const QChar c = testo.at(p - 1);
        if (c != QLatin1Char('[')) {
            riga += c;
            ++p;
            continue;
        }
        // p is the position of "[" counted from 1, so as an index it already points one past it:
        // in "AB[12]" p is 3 and mid(3, 2) gives "12".
        const QString codice = testo.mid(p, 2);
        const int avanzamento = sostituisci ? sostituisci(codice, riga) : 1;
        // A callback that returned 0 or less would keep the loop on the same "[" forever, so one
        // position is the least it moves.
        p += std::max(avanzamento, 1);
    }
    return riga;
}

QString TestoRigaModulo(const DatiModulo& modulo, int riga)
{
    // Slot 0 of righe_testo is not a template line; a number outside the stored lines gives an
    // empty text.
    if (riga < 1 || riga >= static_cast<int>(modulo.righe_testo.size()))
        return QString();
    return QString::fromStdString(modulo.righe_testo[static_cast<size_t>(riga)]);
}

int PosizioneRigaScadenze(const QString& testo)
{
    // indexOf gives -1 when the code is absent, which the added 1 turns into 0; a code at the very
    // start gives 1.
    return static_cast<int>(testo.indexOf(QLatin1String("[50]"))) + 1;
}

bool ModuloConRigaScadenze(const DatiModulo& modulo)
{
    // The declared number of lines may exceed those stored, so the lower one rules. An empty
    // vector gives -1 and the loop does not run.
    const int righe = std::min<int>(modulo.righe, static_cast<int>(modulo.righe_testo.size()) - 1);
    for (int i = 1; i <= righe; ++i)
        if (modulo.righe_testo[static_cast<size_t>(i)].find("[50]") != std::string::npos)
            return true;
    return false;
}

QString CifraADestra(const QString& cifra, int larghezza)
{
    return ColonnaCifra(cifra, larghezza);
}

QString CifraASinistra(const QString& cifra, int larghezza)
{
    return cifra.size() >= larghezza ? cifra : cifra.leftJustified(larghezza, QLatin1Char(' '));
}

QString TestoInColonna(const QString& testo, int larghezza)
{
    return ColonnaTesto(testo, larghezza);
}

QString RigaScadenze(int posizione, const VoceRigaScadenze& voce, bool euro)
{
    // A code at position 5 gets four blanks before the date; position 1 or less gets none.
    QString riga(std::max(posizione - 1, 0), QLatin1Char(' '));
    riga += TestoInColonna(Data_con_barre(Data_ggmmaaaa(voce.data)), 10);
    riga += CifraADestra(Format(voce.importo, euro ? QStringLiteral("###,##0.00") : QStringLiteral("##,###,##0")), 10);
    riga += QLatin1Char(' ');
    riga += TestoInColonna(voce.causale, 41);
    riga += TestoInColonna(voce.unita, 16);
    riga += TestoInColonna(voce.scala, 6);
    riga += TestoInColonna(voce.interno, 8);
    // The key passes through a number, so leading zeros are lost: "0000123" is printed as 123
    // after four blanks.
    riga += CifraADestra(Format(voce.chiave.toDouble(), QStringLiteral("#######")), 7);
    return riga;
}

} // namespace zp
