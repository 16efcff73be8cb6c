// Another workstation acting while the program asks the user to confirm a
// command: the question (style 292) is answered Yes once `lavoro` has run in
// a process of its own, released at that moment; nothing of the store is
// shared with it (the registry and the counters this process keeps open are
// closed first and opened again after). Every message is recorded, the
// others answered with their one button.
#pragma once

#include "storage/Archivi.h"
#include "storage/Messaggio.h"
#include "support/MessaggiRegistrati.h"
#include "support/ProcessiInsieme.h"

#include <functional>
#include <vector>

namespace zp::test {

// Another workstation does `lavoro` now, in a process of its own, and ends:
// its exit status. Nothing of the store is shared with it (the registry and
// the counters this process keeps open are closed first and opened again
// after).
inline int AltraPostazioneOra(const std::function<int()>& lavoro)
{
    const bool registro = arch_condo != 0;
    const bool contatori = arch_pr != 0;
    if (registro)
        ChiudiArchivio(arch_condo);
    if (contatori)
        ChiudiArchivio(arch_pr);
    arch_condo = arch_pr = 0;
    const std::vector<int> esiti = ProcessiInsieme({lavoro});
    if (registro)
        Apri_condo();
    if (contatori)
        ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
    return esiti.front();
}

struct AltraPostazioneAllaDomanda {
    std::vector<MessaggioRegistrato> detti;
    std::vector<int> esiti; // the other workstation's exit status

    explicit AltraPostazioneAllaDomanda(std::function<int()> lavoro)
    {
        ImpostaRispostaMessaggio([this, lavoro](const QString& testo, int16_t stile, const QString& titolo) -> int16_t {
            detti.push_back({testo, stile, titolo});
            if (stile != 292)
                return 1;
            esiti = {AltraPostazioneOra(lavoro)};
            return 6;
        });
    }
    ~AltraPostazioneAllaDomanda() { ImpostaRispostaMessaggio(nullptr); }
    AltraPostazioneAllaDomanda(const AltraPostazioneAllaDomanda&) = delete;
    AltraPostazioneAllaDomanda& operator=(const AltraPostazioneAllaDomanda&) = delete;
};

} // namespace zp::test
