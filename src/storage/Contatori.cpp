#include "storage/Contatori.h"

#include "storage/Archivi.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/ErroreArchivi.h"
#include "storage/QRB1.h"

#include <QAbstractEventDispatcher>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>
#include <utility>

namespace zp {

namespace {

// The counters whose lock this program holds through BloccaContatore.
std::set<std::pair<int32_t, QString>>& LocksTenuti()
{
    static std::set<std::pair<int32_t, QString>> tenuti;
    return tenuti;
}

// The store keeps the period of the numbers taken held until their rows
// are written (the next group, or the next write outside one). A command
// that took numbers and then wrote nothing (it stopped on an error) must
// not keep it while the program waits for the user: the period is let go
// whenever the thread's event loop is about to wait.
void LasciaAllAttesa()
{
    static thread_local QAbstractEventDispatcher* collegato = nullptr;
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    if (d == nullptr || d == collegato) return;
    collegato = d;
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] { vmx::VmxEndNumbering(); },
                     Qt::DirectConnection);
}
// The counters to number with: `handle`, or the period's counters when it
// is 0. Those are opened when the period is chosen; when another
// workstation was then committing its own numbers for longer than the
// store waits, they could not be (told at the choice) and the program went
// on without them: they are opened now, waiting for that workstation as
// any opening does, instead of answering every registration of the session
// with a handle that is not open. False when they still cannot be opened
// (reported as an opening of "progressivi" at `posizione`).
bool Contatori(int32_t& handle, int16_t posizione)
{
    if (handle != 0) return true;
    handle = arch_pr;
    if (handle != 0 || codice_condominio.isEmpty() || codice_gestione.isEmpty()) return true;
    if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), handle) != 0) {
        const int16_t stato = stato_archivi;
        Errore_archivi(2, kArchivioProgressivi, posizione);
        stato_archivi = stato;
        handle = 0;
        return false;
    }
    arch_pr = handle;
    return true;
}
} // namespace

QString ChiaveContatore(const QString& contatore, int32_t valore)
{
    const int cifre = contatore == QLatin1String("conto") ? 5 : 8;
    if (valore < 0) return QStringLiteral("%1").arg(valore, cifre, 10, QLatin1Char('0'));
    // The digits written from the right, zeros in front: a run that numbers
    // thousands of rows makes each key without a formatting pass.
    char cifre_chiave[16];
    int i = sizeof cifre_chiave;
    do {
        cifre_chiave[--i] = static_cast<char>('0' + valore % 10);
        valore /= 10;
    } while (valore > 0);
    while (static_cast<int>(sizeof cifre_chiave) - i < cifre)
        cifre_chiave[--i] = '0';
    return QString::fromLatin1(cifre_chiave + i, static_cast<qsizetype>(sizeof cifre_chiave) - i);
}

int16_t BloccaContatore(int32_t handle, const QString& contatore, int16_t posizione)
{
    if (!Contatori(handle, posizione)) return stato_archivi;
    // The counters' writes commit at once, even inside a group.
    vmx::VmxOutsideGroups(handle);
    LasciaAllAttesa();
    // Another workstation holds the lock only while it takes its numbers:
    // ask again while it does (84), yielding the processor, for about 10 s
    // at most; a lock held longer (a workstation stopped half-way) ends the
    // command with 85 ("in uso da un'altra postazione"). Anything else will
    // not change by waiting.
    const std::string chiave = contatore.toStdString();
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(vmx::kLockWaitMs);
    while ((stato_archivi = vmx::VmxLock(handle, chiave)) == vmx::kLocked) {
        if (std::chrono::steady_clock::now() >= limite) {
            stato_archivi = vmx::kBusy;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (stato_archivi != 0) {
        const int16_t stato = stato_archivi;
        Errore_archivi(4, kArchivioProgressivi, posizione);
        stato_archivi = stato;
        return stato;
    }
    LocksTenuti().insert({handle, contatore});
    return 0;
}

void SbloccaContatore(int32_t handle, const QString& contatore)
{
    if (handle == 0) handle = arch_pr;
    LocksTenuti().erase({handle, contatore});
    stato_archivi = vmx::VmxUnlock(handle, contatore.toStdString());
}

int32_t IncrementaContatore(int32_t handle, const QString& contatore, int quanti,
                            int16_t posizione_lettura, int16_t posizione_scrittura)
{
    if (!Contatori(handle, posizione_lettura)) return -1;
    vmx::VmxOutsideGroups(handle);
    Leggi(handle, 0, 1, contatore, rec_pr);
    Errore_archivi(5, kArchivioProgressivi, posizione_lettura);
    if (stato_archivi != 0) return -1;
    rec_pr.valore += quanti;
    Copia_record_pr();
    Scrivi(handle, contatore, recw_pr, 0);
    Errore_archivi(4, kArchivioProgressivi, posizione_scrittura);
    if (stato_archivi != 0) return -1;
    Flush(handle);
    Errore_archivi(4, kArchivioProgressivi, posizione_scrittura);
    if (stato_archivi != 0) return -1;
    return rec_pr.valore;
}

int32_t PrendiNumero(int32_t handle, const QString& contatore, int16_t posizione_lettura,
                     int16_t posizione_scrittura, int quanti)
{
    if (BloccaContatore(handle, contatore, posizione_scrittura) != 0) return -1;
    const int32_t valore = IncrementaContatore(handle, contatore, quanti, posizione_lettura, posizione_scrittura);
    const int16_t stato = stato_archivi;
    SbloccaContatore(handle, contatore);
    // No number taken: no rows follow that the period must be kept for.
    if (valore < 0) vmx::VmxEndNumbering();
    stato_archivi = stato;
    return valore;
}

std::vector<int32_t> PrendiNumeri(int32_t handle, const std::vector<RichiestaNumeri>& richieste)
{
    if (!Contatori(handle, richieste.empty() ? int16_t(0) : richieste.front().posizione_scrittura)) return {};
    vmx::VmxOutsideGroups(handle);
    std::vector<std::size_t> ordine(richieste.size());
    for (std::size_t i = 0; i < ordine.size(); ++i) ordine[i] = i;
    std::sort(ordine.begin(), ordine.end(),
              [&](std::size_t a, std::size_t b) { return richieste[a].contatore < richieste[b].contatore; });
    std::vector<QString> presi;
    auto rilascia = [&] {
        const int16_t stato = stato_archivi;
        for (const QString& c : presi) SbloccaContatore(handle, c);
        stato_archivi = stato;
    };
    std::vector<int32_t> ultimi(richieste.size(), -1);
    std::vector<std::pair<std::string, vmx::Record>> scritture;
    for (std::size_t i : ordine) {
        const RichiestaNumeri& r = richieste[i];
        if (std::find(presi.begin(), presi.end(), r.contatore) == presi.end()) {
            if (BloccaContatore(handle, r.contatore, r.posizione_scrittura) != 0) {
                rilascia();
                return {};
            }
            presi.push_back(r.contatore);
        }
        // A counter asked twice raises the value its first block reached.
        DatiProgressivo p{};
        bool gia = false;
        for (auto& [chiave, record] : scritture)
            if (chiave == r.contatore.toStdString()) {
                fromRecord(record, p);
                gia = true;
            }
        if (!gia) {
            Leggi(handle, 0, 1, r.contatore, p);
            Errore_archivi(5, kArchivioProgressivi, r.posizione_lettura);
            if (stato_archivi != 0) {
                rilascia();
                vmx::VmxEndNumbering();
                return {};
            }
        }
        p.valore += r.quanti;
        ultimi[i] = p.valore;
        const std::string chiave = r.contatore.toStdString();
        auto at = std::find_if(scritture.begin(), scritture.end(), [&](const auto& w) { return w.first == chiave; });
        if (at == scritture.end()) scritture.emplace_back(chiave, toRecord(p));
        else at->second = toRecord(p);
    }
    stato_archivi = vmx::VmxPutMany(handle, scritture);
    if (stato_archivi != 0) {
        Errore_archivi(4, kArchivioProgressivi, richieste.empty() ? int16_t(0) : richieste.front().posizione_scrittura);
        rilascia();
        vmx::VmxEndNumbering();
        return {};
    }
    rilascia();
    stato_archivi = 0;
    return ultimi;
}

int32_t AlzaContatore(int32_t handle, const QString& contatore, int32_t tentato, int16_t posizione_scrittura,
                      int32_t seguenti)
{
    if (!Contatori(handle, posizione_scrittura)) return -1;
    const bool tenuto = LocksTenuti().count({handle, contatore}) != 0;
    if (!tenuto && BloccaContatore(handle, contatore, posizione_scrittura) != 0) return -1;
    vmx::VmxOutsideGroups(handle);
    // Always beyond what the counter has reached meanwhile: its value is the
    // last number another workstation took, so neither it nor a lower one may
    // be used again.
    DatiProgressivo attuale{};
    int32_t valore = tentato + 1000;
    if (Leggi(handle, 0, 1, contatore, attuale) == 0) {
        valore = std::max(valore, attuale.valore + 1);
        recw_pr = attuale;
    }
    recw_pr.valore = valore + std::max(seguenti, 0);
    Scrivi(handle, contatore, recw_pr, 0);
    if (stato_archivi == 0) Flush(handle);
    const int16_t stato = stato_archivi;
    Errore_archivi(4, kArchivioProgressivi, posizione_scrittura);
    if (!tenuto) SbloccaContatore(handle, contatore);
    stato_archivi = stato;
    if (stato != 0) return -1;
    rec_pr.valore = recw_pr.valore;
    return valore;
}

int16_t ImpostaContatore(int32_t handle, const QString& contatore, int32_t valore)
{
    vmx::VmxOutsideGroups(handle);
    DatiProgressivo p{};
    p.valore = valore;
    return Scrivi(handle, contatore, p, 0);
}

} // namespace zp
