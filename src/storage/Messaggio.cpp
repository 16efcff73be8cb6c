#include "storage/Messaggio.h"

#include "platform/vmx/Vmx.h"
#include "platform/widgets/ContestoCampi.h"
#include "storage/MESSAGG.h"
#include "storage/MessaggiTrattenuti.h"

#include <QApplication>
#include <QThread>
#include <vector>

namespace zp {

QString messaggio_testo;
int16_t messaggio_stile = 0;
QString messaggio_titolo;
int16_t messaggio_risposta = 0;

namespace {

RispostaMessaggio& Risponditore()
{
    static RispostaMessaggio r;
    return r;
}

int conta_beep = 0;

struct MessaggioTrattenuto {
    QString testo;
    int16_t stile;
    QString titolo;
};
thread_local int trattenute = 0;
thread_local std::vector<MessaggioTrattenuto> trattenuti;

// Shows the messages kept, in their order.
void MostraTrattenuti()
{
    while (!trattenuti.empty()) {
        const MessaggioTrattenuto m = trattenuti.front();
        trattenuti.erase(trattenuti.begin());
        Messaggio(m.testo, m.stile, m.titolo);
    }
}

// A text a field refuses is told as every input error is.
void ErroreCampoMessaggio(const QString& testo)
{
    Messaggio(testo, 48, QStringLiteral("Errore"));
}

// The fields of every window beep and tell their refusals here.
[[maybe_unused]] const bool avvisi_campi = (ImpostaAvvisiCampi(&Beep, &ErroreCampoMessaggio), true);

} // namespace

int16_t Messaggio(const QString& testo, int16_t stile, const QString& titolo)
{
    if (trattenute > 0) {
        if ((stile & 0x0F) == 0) {
            trattenuti.push_back({testo, stile, titolo});
            return 1;
        }
        MostraTrattenuti();
    }
    // No archive stays held for a scan, and no period for numbers taken,
    // while the user reads the message.
    vmx::VmxScanPause();
    vmx::VmxEndNumbering();
    SegnalaMessaggioCampi();
    messaggio_risposta = 0;
    messaggio_testo = testo;
    messaggio_stile = stile;
    messaggio_titolo = titolo;

    if (Risponditore()) {
        // The answer comes without a window; what the window does when it
        // opens still happens: the beep, and the busy pointer goes.
        Beep();
        RipristinaPuntatore();
        messaggio_risposta = Risponditore()(testo, stile, titolo);
        return messaggio_risposta;
    }

    // Without a widget application, or away from its thread, no window can
    // be shown: that is a failure to show the message, answered 0.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return 0;

    MESSAGG finestra;
    finestra.exec();
    return messaggio_risposta;
}

void TrattieniMessaggi()
{
    ++trattenute;
}

void LasciaMessaggi()
{
    if (trattenute > 0 && --trattenute == 0)
        MostraTrattenuti();
}

void Beep()
{
    ++conta_beep;
    if (Risponditore())
        return;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

void ImpostaRispostaMessaggio(RispostaMessaggio risponditore)
{
    Risponditore() = std::move(risponditore);
}

int ContaBeep()
{
    return conta_beep;
}

void AzzeraBeep()
{
    conta_beep = 0;
}

} // namespace zp
