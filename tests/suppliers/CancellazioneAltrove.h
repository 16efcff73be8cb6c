// The deletion of a supplier as another workstation runs it in a test of
// two processes, its outcome as the process's exit status.
#pragma once

#include "storage/Archivi.h"
#include "suppliers/Fornitori.h"

namespace zp::test {

enum EsitoComandoAltrove { kComandoFatto = 0, kComandoRifiutato = 1, kComandoFallito = 2 };

// Deletes the supplier `codice` (listed as `nome`, when given) in a process
// of its own: done, refused (something names him, or he is no longer the
// one listed) or failed.
inline int CancellazioneFornitoreAltrove(const QString& codice, const QString* nome)
{
    if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return kComandoFallito;
    switch (CancellaFornitore(codice, nome)) {
    case EsitoCancellazioneFornitore::Cancellato: return kComandoFatto;
    case EsitoCancellazioneFornitore::Movimentato:
    case EsitoCancellazioneFornitore::Cambiato: return kComandoRifiutato;
    default: break;
    }
    return kComandoFallito;
}

} // namespace zp::test
