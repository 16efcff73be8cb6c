#include "storage/Contatori.h"

#include "storage/Archivi.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/ErroreArchivi.h"

#include <chrono>
#include <thread>

namespace zp {

namespace {
constexpr int16_t kArchivioProgressivi = 4;
}

QString ChiaveContatore(const QString& contatore, int32_t valore)
{
    const int cifre = contatore == QLatin1String("conto") ? 5 : 8;
    return QStringLiteral("%1").arg(valore, cifre, 10, QLatin1Char('0'));
}

void BloccaContatore(int32_t handle, const QString& contatore)
{
    // Another workstation holds it only for the few writes of one
    // registration: ask again until it is granted, yielding the processor.
    const std::string chiave = contatore.toStdString();
    while ((stato_archivi = vmx::VmxLock(handle, chiave)) != 0) {
        if (stato_archivi == vmx::kBadArgument) return; // no such handle: nothing to wait for
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void SbloccaContatore(int32_t handle, const QString& contatore)
{
    stato_archivi = vmx::VmxUnlock(handle, contatore.toStdString());
}

int32_t IncrementaContatore(int32_t handle, const QString& contatore, int quanti,
                            int16_t posizione_lettura, int16_t posizione_scrittura)
{
    Leggi(handle, 0, 1, contatore, rec_pr);
    Errore_archivi(5, kArchivioProgressivi, posizione_lettura);
    if (stato_archivi != 0) return -1;
    rec_pr.valore += quanti;
    Copia_record_pr();
    Scrivi(handle, contatore, recw_pr, 0);
    Errore_archivi(4, kArchivioProgressivi, posizione_scrittura);
    if (stato_archivi != 0) return -1;
    Flush(handle);
    return rec_pr.valore;
}

int32_t PrendiNumero(int32_t handle, const QString& contatore, int16_t posizione_lettura,
                     int16_t posizione_scrittura, int quanti)
{
    BloccaContatore(handle, contatore);
    const int32_t valore = IncrementaContatore(handle, contatore, quanti, posizione_lettura, posizione_scrittura);
    const int16_t stato = stato_archivi;
    SbloccaContatore(handle, contatore);
    stato_archivi = stato;
    return valore;
}

int32_t AlzaContatore(int32_t handle, const QString& contatore, int32_t tentato, int16_t posizione_scrittura)
{
    recw_pr.valore = tentato + 1000;
    Scrivi(handle, contatore, recw_pr, 0);
    Errore_archivi(4, kArchivioProgressivi, posizione_scrittura);
    Flush(handle);
    rec_pr.valore = recw_pr.valore;
    return recw_pr.valore;
}

int16_t ImpostaContatore(int32_t handle, const QString& contatore, int32_t valore)
{
    DatiProgressivo p{};
    p.valore = valore;
    return Scrivi(handle, contatore, p, 0);
}

} // namespace zp
