#include "shell/Componi.h"

#include "platform/Modem.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>

namespace zp {

namespace {

QPointer<QLabel>& Etichetta()
{
    static QPointer<QLabel> etichetta;
    return etichetta;
}

void Mostra_stato(const QString& testo)
{
    if (QLabel* etichetta = Etichetta())
        etichetta->setText(testo);
}

} // namespace

void Imposta_etichetta_composizione(QLabel* etichetta)
{
    Etichetta() = etichetta;
}

QString Pulisci_numero(const QString& numero)
{
    QString pulito;
    for (const QChar c : numero) {
        // A control character (a carriage return ends the command early) or
        // a ";" (it ends the dial string, and what follows would run as a
        // command of its own) never reaches the modem.
        if (c.category() == QChar::Other_Control || c == QLatin1Char(';'))
            continue;
        pulito += c;
    }
    return pulito;
}

QString Numero_da_comporre(const QString& numero, const Parametri& p)
{
    QString composto = Pulisci_numero(numero);
    const QString prefisso = Pulisci_numero(QString::fromStdString(p.prefisso_numero));
    const QString accesso = Pulisci_numero(QString::fromStdString(p.accesso_centralino));

    if (!prefisso.isEmpty()) {
        bool con_prefisso = false;
        if (p.cifre_esclusione == 0)
            con_prefisso = true;
        else if (p.cifre_esclusione > 0)
            con_prefisso = composto.left(p.cifre_esclusione) != QString::fromStdString(p.cifre_escluse);
        if (con_prefisso)
            composto = prefisso + composto;
    }
    if (!accesso.isEmpty())
        composto = accesso + QLatin1Char(',') + composto;
    return composto;
}

QByteArray Comando_composizione(const QString& numero, int16_t tipo_composizione)
{
    QByteArray comando;
    if (tipo_composizione == 1)
        comando = "ATDT";
    else if (tipo_composizione == 2)
        comando = "ATDP";
    else
        return {};
    // ";" brings the modem back to command mode once it has dialled.
    return comando + numero.toLatin1() + ";\r";
}

void Componi_numero(const QString& numero)
{
    QElapsedTimer inizio;
    inizio.start();

    const QString composto = Numero_da_comporre(numero, rec_param);
    const QByteArray comando = Comando_composizione(composto, rec_param.tipo_composizione);

    Modem& modem = Modem::Linea();
    // Another port number is not applied; nor is any while a dial is running.
    if (rec_param.porta_com >= 1 && rec_param.porta_com <= 4)
        modem.ImpostaPorta(rec_param.porta_com);
    modem.ImpostaParametri(QStringLiteral("9600,N,8,1"));
    if (!modem.Apri())
        return;

    Mostra_stato(QStringLiteral("Composizione numero: ") + composto);
    modem.SvuotaRicezione();
    modem.Invia(comando);

    // The time-out runs from the start of the call; the windows keep working
    // while the modem dials.
    const qint64 limite = modem.TempoMassimo().count();
    QByteArray ricevuto;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        modem.AttendiDati(10);
        const bool scaduto = inizio.elapsed() > limite;
        if (modem.InAttesa() > 0) {
            ricevuto += modem.Leggi();
            if (ricevuto.contains("OK")) {
                Beep();
                Messaggio(QStringLiteral("Sollevare il ricevitore e premere INVIO o fare clic su OK"), 64,
                          QStringLiteral("Telefono"));
                Mostra_stato(QString());
                break;
            }
        }
        if (scaduto)
            break;
    }

    Mostra_stato(QString());
    modem.Invia("ATH\r");
    modem.Chiudi();
}

} // namespace zp
