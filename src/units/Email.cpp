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

void Email_consegna(const QString& indirizzo, const std::optional<ContenutoEmail>& contenuto)
{
    switch (rec_param.modo_email) {
    case kEmailCollegamento: {
        const QString collegamento = Collegamento_mailto(indirizzo, contenuto);
        if (!Email_apri(QUrl::fromEncoded(collegamento.toLatin1(), QUrl::StrictMode)))
            Messaggio(QStringLiteral("Impossibile aprire il messaggio nel programma di posta del sistema."), 48,
                      kEmailTitolo);
        return;
    }
    case kEmailAutomazione:
        Email_disponibile();
        return;
    case kEmailProgramma: {
        std::optional<ContenutoEmail> consegnato = contenuto;
        if (consegnato && !consegnato->allegato.isEmpty()) {
            const QString allegato = Email_allegato_sicuro(consegnato->allegato);
            if (allegato.isEmpty()) {
                Messaggio(QStringLiteral("Impossibile preparare l'allegato per il programma di posta:\n")
                              + consegnato->allegato,
                          48, kEmailTitolo);
                return;
            }
            consegnato->allegato = allegato;
        }
        const QString programma = QString::fromStdString(rec_param.percorso_email).trimmed();
        if (programma.isEmpty() || !Avvia_programma(programma, {QStringLiteral("-compose"),
                                                                Argomento_composizione(indirizzo, consegnato)}))
            Messaggio(QStringLiteral("Impossibile avviare il programma di posta indicato nelle impostazioni:\n")
                          + (programma.isEmpty() ? QStringLiteral("(nessun programma)") : programma),
                      48, kEmailTitolo);
        return;
    }
    default:
        return;
    }
}

} // namespace

bool Email_disponibile()
{
    if (rec_param.modo_email == kEmailAutomazione) {
        Messaggio(QStringLiteral("Il modo di invio email scelto nelle impostazioni (Outlook) non è disponibile "
                                 "su questo sistema. Scegliere un altro modo di invio nelle impostazioni."),
                  48, kEmailTitolo);
        return false;
    }
    if (rec_param.modo_email == kEmailProgramma && QString::fromStdString(rec_param.percorso_email).trimmed().isEmpty()) {
        Messaggio(QStringLiteral("Impossibile avviare il programma di posta indicato nelle impostazioni:\n"
                                 "(nessun programma)"),
                  48, kEmailTitolo);
        return false;
    }
    return true;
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
    Email_consegna(indirizzo, std::nullopt);
}

void ComposeEmail(const QString& indirizzo, const QString& oggetto, const QString& testo, const QString& allegato)
{
    Email_consegna(indirizzo, ContenutoEmail{oggetto, testo, allegato});
}

} // namespace zp
