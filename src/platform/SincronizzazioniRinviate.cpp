/*
 * Keeps a process-wide, mutex-guarded register of folders by device and inode number.
 * RinviaSincronizzazioni adds an entry, RiprendiSincronizzazioni takes one away, and
 * SincronizzazioniRinviate looks a path up by the identity stat gives.
 */
#include "platform/SincronizzazioniRinviate.h"

#include <mutex>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace zp {

namespace {

// The folders whose files are made durable together, by device and number.
std::mutex gRinviateMutex;
std::multiset<std::pair<unsigned long long, unsigned long long>> gRinviate;

} // namespace

void RinviaSincronizzazioni(unsigned long long dispositivo, unsigned long long numero)
{
    const std::lock_guard<std::mutex> lock(gRinviateMutex);
    gRinviate.emplace(dispositivo, numero);
}

void RiprendiSincronizzazioni(unsigned long long dispositivo, unsigned long long numero)
{
    const std::lock_guard<std::mutex> lock(gRinviateMutex);
    // Erasing by iterator removes a single entry: a folder given twice stays registered after the
    // first release, where erasing by value would drop both.
    if (const auto it = gRinviate.find({dispositivo, numero}); it != gRinviate.end())
        gRinviate.erase(it);
}

bool SincronizzazioniRinviate(const std::string& cartella)
{
    {
        const std::lock_guard<std::mutex> lock(gRinviateMutex);
        // With nothing registered, the answer needs no stat call.
        if (gRinviate.empty())
            return false;
    }
    struct stat sb {};
    if (::stat(cartella.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode))
        return false;
    const std::lock_guard<std::mutex> lock(gRinviateMutex);
    return gRinviate.count({static_cast<unsigned long long>(sb.st_dev), static_cast<unsigned long long>(sb.st_ino)}) > 0;
}

} // namespace zp
