#include "storage/ErroreArchivi.h"

#include "storage/Messaggio.h"
#include "storage/QRB1.h"

#include <QString>

namespace zp {

namespace {

const char* const kOperazioni[] = {
    "",
    "creazione archivi",
    "apertura file",
    "chiusura file",
    "registrazione dati",
    "lettura dati",
    "cancellazione dati",
    "cancellazione archivi",
};

// Numbers 30 to 36 have no name.
const char* const kArchivi[] = {
    "",
    "piano conti",
    "ct",
    "condominio",
    "progressivi",
    "gestione",
    "tabella",
    "nominativi",
    "edificio",
    "ripartizione edifici",
    "fornitori",
    "spese",
    "preventivo",
    "straordinario",
    "scadenze",
    "conti correnti",
    "mov. conti correnti",
    "cassa contante",
    "mov. cassa",
    "fondi",
    "mov. fondi",
    "agenda",
    "parametri",
    "modulo",
    "scelta modulo",
    "tt",
    "scadenze fornitori",
    "movimenti spese",
    "ritenute acconto",
    "parametri 2",
    "", "", "", "", "", "", "",
    "modulo",
    "modulo campi",
    "modulo righe",
    "impegni",
    "interventi",
};

template <std::size_t N>
QString Nome(const char* const (&tabella)[N], int numero)
{
    if (numero < 1 || numero >= static_cast<int>(N))
        return QString();
    return QString::fromUtf8(tabella[numero]);
}

// A number in decimal with a blank in place of the sign when it is not
// negative.
QString NumeroConSegno(int n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

} // namespace

void Errore_archivi(int16_t operazione, int16_t archivio, int16_t posizione)
{
    const int16_t stato = stato_archivi;
    if (stato == 0)
        return;
    Beep();

    const QChar cr(13);
    const QString rapporto = QStringLiteral("Errore: ") + NumeroConSegno(stato) + cr
        + QStringLiteral("Operazione: ") + Nome(kOperazioni, operazione) + cr
        + QStringLiteral("Archivio: ") + Nome(kArchivi, archivio) + cr
        + QStringLiteral("Posizione: ") + NumeroConSegno(posizione);

    const QString errore = QStringLiteral("Errore");
    switch (stato) {
    case 12: Messaggio(QStringLiteral("OUT OF MEMORY"), 16, QString()); break;
    case 11: Messaggio(QStringLiteral("DISCO PIENO"), 16, errore); break;
    case 13: Messaggio(QStringLiteral("ERRORE DOS"), 16, errore); break;
    case 14: Messaggio(QStringLiteral("ERRORE DISCO"), 16, errore); break;
    case 18: Messaggio(QStringLiteral("TROPPI FILE APERTI"), 16, errore); break;
    case 22:
        // The record store's answer for an archive whose path the system
        // cannot take (the data folder's path too long).
        Messaggio(QStringLiteral("Il percorso della cartella dei dati è troppo lungo per il sistema: spostare i dati "
                                 "in una cartella con un percorso più breve e indicarla nei parametri."),
                  16, errore);
        break;
    case 85:
        // Another workstation kept the archive (or a counter of it) for
        // longer than the store waits: nothing of the operation was written.
        Messaggio(QStringLiteral("L'archivio \"") + Nome(kArchivi, archivio)
                      + QStringLiteral("\" è in uso da un'altra postazione di lavoro. L'operazione non è stata "
                                       "eseguita: riprovare tra qualche istante."),
                  48, QStringLiteral("Archivio in uso"));
        break;
    default: break;
    }

    if (stato != 4)
        Messaggio(rapporto, 48, QStringLiteral("Errore durante operazione sugli archivi"));
}

} // namespace zp
