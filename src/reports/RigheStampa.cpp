/*
 * Builds the title and amount texts of the fixed-width reports and writes report lines while
 * counting how much of the page they fill. RigheContateReport keeps its count in conta_: Riga asks
 * it for a page break before writing and adds the line afterwards, and a new page restarts it.
 */
#include "reports/RigheStampa.h"

#include "output/ANTEP.h"
#include "platform/StampaDocumento.h"

#include "storage/Formato.h"

#include <cmath>

namespace zp {

QString RigaTitolo(const QString& intestazione)
{
    const int lunghezza = static_cast<int>(intestazione.trimmed().size());
    // An odd length leaves a half: 17 characters give 31.5 and so 32 blanks, 15 give 32.5 and
    // again 32.
    const long spazi = std::lrint(40.0 - lunghezza / 2.0); // default rounding: half to even
    return QString(static_cast<int>(std::max(0L, spazi)), QLatin1Char(' ')) + intestazione;
}

QString ImportoInColonna(double importo, const QString& modello, int larghezza)
{
    return ColonnaCifra(Format(importo, modello), larghezza);
}

RigheContateReport::RigheContateReport(StampaReport& stampa, int prima, int seguente)
    : stampa_(stampa), seguente_(seguente), conta_(stampa.Documento().righeFoglio())
{
    conta_.Riparti(prima + stampa.RigheInPiuIntestazione(), stampa.RigheOccupate());
}

void RigheContateReport::Riga(const QString& testo, int conta)
{
    const int occupate = stampa_.Documento().righeParagrafo(testo);
    if (conta_.Seguente(1, conta, occupate))
        NuovaPagina(seguente_);
    stampa_.Documento().paragrafo(testo);
    conta_.Conta(1, conta, occupate);
}

void RigheContateReport::ProvaPagina()
{
    if (conta_.Piena())
        NuovaPagina(seguente_);
}

void RigheContateReport::NuovaPagina(int conta)
{
    stampa_.NuovaPagina();
    conta_.Riparti(conta + stampa_.RigheInPiuIntestazione(), stampa_.RigheOccupate());
}

} // namespace zp
