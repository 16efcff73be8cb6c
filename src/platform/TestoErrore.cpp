/*
 * Turns an errno code into a short Italian phrase for the user, through a single switch that keeps
 * no state. Codes that mean the same to the user share a phrase, and a code without one is shown
 * by its number.
 */
#include "platform/TestoErrore.h"

#include <cerrno>

namespace zp {

// The code comes in as an argument and errno itself is not read here, so a caller has to save
// errno before another call overwrites it. The phrases start in lower case and have no full stop,
// so they fit after a colon in a longer message.
QString TestoErroreSistema(int codice)
{
    switch (codice) {
    case ENOENT: return QStringLiteral("il file o la cartella non esiste");
    case EEXIST: return QStringLiteral("con quel nome c'è già un file o una cartella");
    case EACCES:
    case EPERM: return QStringLiteral("questo utente non ha il permesso di farlo");
    case EROFS: return QStringLiteral("il disco è in sola lettura");
    case ENOSPC:
    // A used-up quota reads as a full disk, even if the disk itself has room.
    case EDQUOT: return QStringLiteral("il disco è pieno");
    case EFBIG: return QStringLiteral("il file è troppo grande per il disco");
    case EISDIR: return QStringLiteral("al posto del file c'è una cartella");
    case ENOTDIR: return QStringLiteral("una parte del percorso non è una cartella");
    case ENOTEMPTY: return QStringLiteral("la cartella non è vuota");
    case EIO: return QStringLiteral("il disco non si è potuto leggere o scrivere (disco danneggiato o scollegato)");
    case EMFILE:
    // EMFILE is the limit of this process, ENFILE that of the whole system.
    case ENFILE: return QStringLiteral("sono aperti troppi file");
    case ENOMEM: return QStringLiteral("la memoria non è sufficiente");
    case ENAMETOOLONG: return QStringLiteral("il nome del file è troppo lungo");
    case ELOOP: return QStringLiteral("il percorso passa per un collegamento simbolico che non si può seguire");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("il file è in uso");
    case EXDEV: return QStringLiteral("il file non si può spostare su un altro disco");
    case EMLINK: return QStringLiteral("la cartella contiene già troppi elementi");
    case EAGAIN: return QStringLiteral("la risorsa è momentaneamente occupata");
    case EINTR: return QStringLiteral("l'operazione è stata interrotta");
    case ETIMEDOUT: return QStringLiteral("il disco di rete non ha risposto in tempo");
    case ESTALE: return QStringLiteral("il file di rete non è più raggiungibile");
    case ENXIO:
    case ENODEV: return QStringLiteral("il dispositivo non esiste o non è collegato");
    case ENOLCK: return QStringLiteral("il sistema non concede altri blocchi di file");
    // On Linux ENOTSUP has the same value, so a case of its own would not compile.
    case EOPNOTSUPP: return QStringLiteral("il disco non consente questa operazione");
    case EINVAL: return QStringLiteral("il sistema non consente questa operazione su quel file");
    // Zero and negative values end here too: 0 gives "errore di sistema 0".
    default: return QStringLiteral("errore di sistema %1").arg(codice);
    }
}

} // namespace zp
