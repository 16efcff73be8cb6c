#include "storage/CodiceIntestatario.h"

#include "storage/ErroreArchivi.h"

namespace zp {

namespace {

bool Rifiuta(const QString& codice, const QString& testo)
{
    if (!CodiceMancante(codice)) return false;
    // Told as a refusal in words of its own: a caller that would say
    // "not done" in general words sees it told already.
    Rifiuto_spiegato(testo);
    return true;
}

} // namespace

bool CodiceMancante(const QString& codice)
{
    return codice.trimmed().isEmpty();
}

bool CodiceMancante(const std::string& codice)
{
    return CodiceMancante(QString::fromStdString(codice));
}

bool SenzaFornitore(const QString& codice)
{
    return Rifiuta(codice, kSenzaFornitore);
}

bool SenzaFornitore(const std::string& codice)
{
    return SenzaFornitore(QString::fromStdString(codice));
}

bool SenzaNominativo(const QString& codice)
{
    return Rifiuta(codice, kSenzaNominativo);
}

bool SenzaNominativo(const std::string& codice)
{
    return SenzaNominativo(QString::fromStdString(codice));
}

} // namespace zp
