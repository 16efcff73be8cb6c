#include "storage/GruppoScritture.h"

#include "storage/QRB1.h"

namespace zp {

// Provisional: the store's transactions arrive with the record store's
// group support; until then a group only tracks its own state.
GruppoScritture::GruppoScritture() : aperto_(true), esterno_(true) {}

GruppoScritture::~GruppoScritture()
{
    if (aperto_) Annulla();
}

int16_t GruppoScritture::Conferma()
{
    aperto_ = false;
    stato_archivi = 0;
    return 0;
}

void GruppoScritture::Annulla()
{
    aperto_ = false;
}

} // namespace zp
