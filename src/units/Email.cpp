#include "units/Email.h"

#include "output/Allegati.h"
#include "output/FoglioServizio.h"
#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace zp {

namespace {

constexpr int16_t kEmailCollegamento = 0;
constexpr int16_t kEmailAutomazione = 1;
constexpr int16_t kEmailProgramma = 2;
const QString kEmailTitolo = QStringLiteral("Email");

ApriCollegamento& Email_apri_collegamento()
{
    static ApriCollegamento apri;
    return apri;
}

bool Email_apri(const QUrl& collegamento)
{
    if (Email_apri_collegamento())
        return Email_apri_collegamento()(collegamento);
    return QDesktopServices::openUrl(collegamento);
}

// A part of the link: everything but the unreserved characters is encoded;
// `lascia` names the characters the part may keep as they are.
QString Email_codifica(const QString& testo, const QByteArray& lascia = {})
{
    return QString::fromLatin1(QUrl::toPercentEncoding(testo, lascia));
}

QString Email_valore(QString valore)
{
    return valore.replace(u'\'', QChar(0x2019));
}

// A path with an apostrophe cannot stand inside the quotes of the compose
// argument: the file is copied, under a name without it, into this run's
// folder of attachments (Cartella_allegati: no other workstation writes
// there), and the copy is attached. Empty when the copy fails.
QString Email_allegato_sicuro(const QString& allegato)
{
    if (!allegato.contains(u'\''))
        return allegato;
    const QFileInfo origine(allegato);
    QString nome = origine.fileName();
    nome.replace(u'\'', u'_');
    const QString copia = Cartella_allegati() + nome;
    if (copia.contains(u'\''))
        return {};
    // Only a plain file is read, never waited on.
    QByteArray dati;
    if (LeggiFileIntero(allegato, dati, nullptr, true) != EsitoLettura::Letto || !ScriviFileIntero(copia, dati))
        return {};
    return copia;
}

// Why the hand-over chosen in the settings cannot work on this system;
// empty when it can.
QString Email_non_disponibile()
{
    if (rec_param.modo_email == kEmailAutomazione)
        return QStringLiteral("Il modo di invio email scelto nelle impostazioni (Outlook) non è disponibile "
                              "su questo sistema. Scegliere un altro modo di invio nelle impostazioni.");
    if (rec_param.modo_email == kEmailProgramma && QString::fromStdString(rec_param.percorso_email).trimmed().isEmpty())
        return QStringLiteral("Impossibile avviare il programma di posta indicato nelle impostazioni:\n"
                              "(nessun programma)");
    return {};
}

// Hands one message over; empty when it was taken, else what went wrong
// (not yet said).
QString Email_consegna(const QString& indirizzo, const std::optional<ContenutoEmail>& contenuto)
{
    switch (rec_param.modo_email) {
    case kEmailCollegamento: {
        const QString collegamento = Collegamento_mailto(indirizzo, contenuto);
        if (!Email_apri(QUrl::fromEncoded(collegamento.toLatin1(), QUrl::StrictMode)))
            return QStringLiteral("Impossibile aprire il messaggio nel programma di posta del sistema.");
        return {};
    }
    case kEmailAutomazione:
        return Email_non_disponibile();
    case kEmailProgramma: {
        std::optional<ContenutoEmail> consegnato = contenuto;
        if (consegnato && !consegnato->allegato.isEmpty()) {
            const QString allegato = Email_allegato_sicuro(consegnato->allegato);
            if (allegato.isEmpty())
                return QStringLiteral("Impossibile preparare l'allegato per il programma di posta:\n")
                       + consegnato->allegato;
            consegnato->allegato = allegato;
        }
        const QString programma = QString::fromStdString(rec_param.percorso_email).trimmed();
        if (programma.isEmpty() || !Avvia_programma(programma, {QStringLiteral("-compose"),
                                                                Argomento_composizione(indirizzo, consegnato)}))
            return QStringLiteral("Impossibile avviare il programma di posta indicato nelle impostazioni:\n")
                   + (programma.isEmpty() ? QStringLiteral("(nessun programma)") : programma);
        return {};
    }
    default:
        return {};
    }
}

void Email_errore(const QString& errore)
{
    if (!errore.isEmpty())
        Messaggio(errore, 48, kEmailTitolo);
}

// What a sending stopped at a message says after why: how many were
// opened before, and how many were not (the last ones, from that message
// on).
QString Email_interruzione(qsizetype aperti, qsizetype non_aperti, const QString& destinatario)
{
    if (aperti == 0)
        return QStringLiteral("Non è stato aperto nessuno dei %1 messaggi.").arg(non_aperti);
    QString testo = aperti == 1 ? QStringLiteral("Il primo messaggio è stato aperto; ")
                                : QStringLiteral("I primi %1 messaggi sono stati aperti; ").arg(aperti);
    if (non_aperti == 1)
        testo += QStringLiteral("non è stato aperto l'ultimo");
    else
        testo += QStringLiteral("non sono stati aperti gli ultimi %1").arg(non_aperti);
    if (!destinatario.isEmpty())
        testo += (non_aperti == 1 ? QStringLiteral(", per ") : QStringLiteral(", da quello per ")) + destinatario
                 + (non_aperti == 1 ? QString() : QStringLiteral(" in poi"));
    return testo + u'.';
}

} // namespace

bool Email_disponibile()
{
    const QString errore = Email_non_disponibile();
    Email_errore(errore);
    return errore.isEmpty();
}

InvioEmail::InvioEmail(qsizetype messaggi) : messaggi_(messaggi) {}

bool InvioEmail::Consegna(const QString& indirizzo, const ContenutoEmail& contenuto, const QString& destinatario)
{
    if (interrotto_)
        return false;
    const QString errore = Email_consegna(indirizzo, contenuto);
    if (errore.isEmpty()) {
        ++aperti_;
        return true;
    }
    interrotto_ = true;
    // This message and every one not yet tried; never fewer than this one,
    // whatever the count given at the start.
    const qsizetype non_aperti = std::max<qsizetype>(1, messaggi_ - aperti_ - saltati_);
    if (aperti_ == 0 && non_aperti == 1) {
        Email_errore(errore);
        return false;
    }
    Email_errore(errore + u'\n'
                 + Email_interruzione(aperti_, non_aperti, destinatario.isEmpty() ? indirizzo : destinatario));
    return false;
}

void InvioEmail::Salta()
{
    ++saltati_;
}

QString Collegamento_mailto(const QString& indirizzo, const std::optional<ContenutoEmail>& contenuto)
{
    QString collegamento = QStringLiteral("mailto:") + Email_codifica(indirizzo, "@");
    if (contenuto) {
        collegamento += QStringLiteral("?subject=") + Email_codifica(contenuto->oggetto);
        collegamento += QStringLiteral("&body=") + Email_codifica(contenuto->testo);
        collegamento += QStringLiteral("&Attach=") + Email_codifica(contenuto->allegato, "/");
    }
    return collegamento;
}

QString Argomento_composizione(const QString& indirizzo, const std::optional<ContenutoEmail>& contenuto)
{
    QString argomento = QStringLiteral("to='") + Email_valore(indirizzo) + u'\'';
    if (contenuto) {
        argomento += QStringLiteral(",subject='") + Email_valore(contenuto->oggetto);
        argomento += QStringLiteral("',body='") + Email_valore(contenuto->testo);
        argomento += QStringLiteral("',attachment='") + contenuto->allegato + u'\'';
    }
    return argomento;
}

void ImpostaApriCollegamento(ApriCollegamento apri)
{
    Email_apri_collegamento() = std::move(apri);
}

void ComposeEmail(const QString& indirizzo)
{
    if (indirizzo.isEmpty())
        return;
    Email_errore(Email_consegna(indirizzo, std::nullopt));
}

void ComposeEmail(const QString& indirizzo, const QString& oggetto, const QString& testo, const QString& allegato)
{
    Email_errore(Email_consegna(indirizzo, ContenutoEmail{oggetto, testo, allegato}));
}

} // namespace zp
