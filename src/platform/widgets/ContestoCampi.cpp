/*
 * Keeps the functions through which the fields reach the program, and a count of the messages
 * shown. Each is looked up at the moment of use, so a replacement takes effect at the next call,
 * and a null one selects the fallback.
 */
#include "platform/widgets/ContestoCampi.h"

#include <QApplication>

namespace zp {

namespace {
// Plain pointers: set before main by the program's own libraries, they must
// hold no object that is built later.
void (*beep_campi)() = nullptr;
void (*errore_campi)(const QString&) = nullptr;
QString (*oggi_campi)() = nullptr;
QString (*maschera_campi)() = nullptr;
int (*decimali_importi)() = nullptr;
// Only grows: a reading of 3 before an action and 4 after it means one message was reported in
// between.
int messaggi_segnalati = 0;
} // namespace

void SegnalaMessaggioCampi()
{
    ++messaggi_segnalati;
}

int MessaggiSegnalatiCampi()
{
    return messaggi_segnalati;
}

AvvisiCampi ImpostaAvvisiCampi(void (*beep)(), void (*errore)(const QString& testo))
{
    // Copied before the overwrite, so that the caller can put the earlier pair back.
    const AvvisiCampi prima{beep_campi, errore_campi};
    beep_campi = beep;
    errore_campi = errore;
    return prima;
}

void ImpostaDateCampi(QString (*oggi)(), QString (*maschera)())
{
    oggi_campi = oggi;
    maschera_campi = maschera;
}

void ImpostaDecimaliImporti(int (*decimali)())
{
    decimali_importi = decimali;
}

void BeepCampo()
{
    if (beep_campi)
        beep_campi();
    else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

void ErroreCampo(const QString& testo)
{
    if (errore_campi)
        errore_campi(testo);
    else
        BeepCampo();
}

QString OggiCampi()
{
    return oggi_campi ? oggi_campi() : QString();
}

QString MascheraCampi()
{
    return maschera_campi ? maschera_campi() : QString();
}

int DecimaliImporti()
{
    return decimali_importi ? decimali_importi() : 2;
}

} // namespace zp
