// What the table of special files (NomiDelProgrammaTest) and its helper
// process (nomi_helper) share: the commands a workstation runs, and its user.
#pragma once

#include <sys/types.h>

namespace zp::test {

// The workstation's user: the administrator running the tests prepares the
// folder and plants what another user would, and the workstation works as
// this user, one of those the folder lets in.
constexpr uid_t kUtenteDellaPostazione = 23013;

// What the workstation does, starting from the window where the user starts.
enum class Comando { PrimoAvvio, Scelta, Uscita, Backup, Ripristino, Registrazione, Sollecito, CU, StampaCU, Lettera };

} // namespace zp::test
