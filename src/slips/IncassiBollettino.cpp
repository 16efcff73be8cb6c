/*
 * Registers a list of receipts one at a time, builds the texts that describe or report them, and
 * handles the choice of the print form that goes with them. In a run a refused receipt is told to
 * the user and passed over, while an archive error ends the run, and the result keeps the two
 * cases apart. The form list marks visual forms with a leading underscore, and the same mark later
 * decides which loader reads the chosen form.
 */
#include "slips/IncassiBollettino.h"

#include "printforms/ModuliTesto.h"
#include "printforms/ModuloVisualeModello.h"
#include "slips/ModuliPersone.h"
#include "slips/StampaBollettini.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiModulo.h"

#include <QComboBox>

namespace zp {

// The cut comes before the trim, so a blank left at the cut goes too: "ABC DEF" with `massimo` 4
// gives "ABC " and then "Incasso ABC". A negative `massimo` keeps the whole name.
QString DescrizioneIncasso(const QString& nome, int massimo)
{
    const QString parte = massimo < 0 ? nome : nome.left(massimo);
    return QStringLiteral("Incasso ") + parte.trimmed();
}

EsitoIncassi RegistraIncassi(const QStringList& chiavi, const QString& data, const QString& codice_conto,
                             const QString& descrizione, const QStringList& etichette,
                             const std::function<void(const IncassoRegistrato&)>& dopo,
                             const std::vector<const DatiScadenza*>& listate, const NomiIncasso& nomi)
{
    EsitoIncassi esito;
    for (qsizetype i = 0; i < chiavi.size(); ++i) {
        IncassoRegistrato r;
        r.chiave = chiavi.at(i);
        // `listate` is matched to the keys by position and may be shorter; keys past its end go
        // with a null pointer.
        const DatiScadenza* listata = size_t(i) < listate.size() ? listate[size_t(i)] : nullptr;
        // Taken before the call, so that an unchanged count afterwards shows that the failure has
        // not yet been explained to the user.
        const unsigned spiegati = Rifiuti_spiegati();
        const EsitoIncasso e = RegistraIncasso(r.chiave, data, codice_conto, Currency(), descrizione,
                                               TipoMovimento_Incasso, &r.risultato, listata, nomi);
        if (e == EsitoIncasso::Fatto) {
            esito.registrati.push_back(r);
            // Runs before the next key is tried, so receipts already handed over stay so even if a
            // later one stops the run.
            if (dopo) dopo(esito.registrati.back());
            continue;
        }
        if (e == EsitoIncasso::ErroreArchivio) {
            // The failed receipt left nothing behind; the ones after it are
            // not tried: the user first looks at what went wrong.
            // A refusal already told in words (the account or the person
            // gone, the period consolidated or replaced elsewhere) is not
            // told a second time.
            esito.interrotto = true;
            if (Rifiuti_spiegati() == spiegati) {
                Beep();
                Messaggio(TestoIncassiInterrotti(int(esito.registrati.size()), int(chiavi.size())), 48,
                          QStringLiteral("Errore"));
            }
            break;
        }
        ++esito.rifiutati;
        QString testo = TestoEsitoIncasso(e);
        if (i < etichette.size() && !etichette.at(i).trimmed().isEmpty())
            testo += QStringLiteral(": ") + etichette.at(i).trimmed();
        Beep();
        Messaggio(testo, 48, e == EsitoIncasso::NonTrovata ? QStringLiteral("Errore") : QString());
    }
    return esito;
}

// Refused receipts count among those asked for but not among those registered: with five keys, two
// registered, one refused and the fourth failing, it reads "2 su 5".
QString TestoIncassiInterrotti(int registrati, int richiesti)
{
    return QStringLiteral("La registrazione degli incassi si è interrotta per un errore negli archivi.\r\n"
                          "Incassi registrati: %1 su %2. L'incasso non riuscito non è stato scritto e non "
                          "viene stampato; gli incassi seguenti non sono stati registrati.")
        .arg(registrati)
        .arg(richiesti);
}

QString TestoIncassoNonRegistrato()
{
    return QStringLiteral("L'incasso non è stato registrato per un errore negli archivi: nessun dato è stato "
                          "modificato e il bollettino non viene stampato.");
}

// --- Print forms ------------------------------------------------------------------------------

void RiempiModuliIncasso(QComboBox* lista)
{
    lista->clear();
    lista->addItems(NomiModuli());
    for (const QString& nome : NomiModuliVisuali()) lista->addItem(QStringLiteral("_") + nome);
    // Filling an empty combo box selects its first item; this clears it, so the user has to
    // choose.
    lista->setCurrentIndex(-1);
}

TipoModulo TipoModuloScelto(const QString& scelta)
{
    if (scelta.trimmed().isEmpty()) return TipoModulo::Nessuno;
    return scelta.startsWith(QLatin1Char('_')) ? TipoModulo::Visuale : TipoModulo::Testo;
}

bool LeggiModuloScelto(const QString& scelta)
{
    switch (TipoModuloScelto(scelta)) {
    case TipoModulo::Nessuno:
        Beep();
        Messaggio(kModuloNonInserito, 48, QString());
        return false;
    case TipoModulo::Testo:
        // The text form is loaded into the shared `rec_modulo`, replacing what it held.
        return PreparaModuloTesto(scelta, rec_modulo);
    case TipoModulo::Visuale:
        return PreparaModuloVisuale(scelta);
    }
    return false;
}

} // namespace zp
