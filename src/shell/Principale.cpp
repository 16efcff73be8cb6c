/*
 * Holds one process-wide, unowned pointer that one function sets and the other returns unchanged.
 */
#include "shell/Principale.h"

namespace zp {

namespace {
ServiziPrincipale* principale_installata = nullptr;
} // namespace

ServiziPrincipale* Principale()
{
    return principale_installata;
}

void ImpostaPrincipale(ServiziPrincipale* principale)
{
    principale_installata = principale;
}

} // namespace zp
