// Owners and tenants of the current period (archive "pp"): the look-up of a
// person by name, the list of names, the registration of a new person with
// its code from the counter "conto", and the change of a person's data.
// Names are stored trimmed of blanks at both ends and are unique in the
// period: every look-up trims the text it is given the same way.
#pragma once

#include "platform/widgets/TestoRicco.h"
#include "storage/records/DatiNominativo.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class QTabWidget;
class QWidget;

namespace zp {

// The code (5-digit "pp" key) of the person whose stored name equals the
// text trimmed of blanks; empty when there is none or the text is blank.
// Works on arch_pp, which the caller keeps open; the record found is left in
// rec_pp.
QString Codice_nominativo(const QString& nome);

// The same, opening and closing pp around the look-up.
QString Cerca_nominativo(const QString& nome);

// Every name of pp in the order of the name index. Opens and closes pp.
QStringList Elenco_nominativi();

enum class EsitoNominativo {
    Registrato,     // written (a new person, or the change of one)
    NomeVuoto,      // the name is blank
    NomeDoppio,     // another person has the name already
    NonRegistrato,  // the person to change is not in pp
    // The person is no longer the one the window showed: another under the
    // name, or his data changed meanwhile (another workstation).
    Cambiato,
    ErroreArchivio, // a failure of the store, already reported
};

struct RisultatoNominativo {
    EsitoNominativo esito = EsitoNominativo::ErroreArchivio;
    QString codice; // the person's code when written
};

// Registers a new person from the ten fields of `dati` (the name is stored
// trimmed, the four numbers as 0, the spare fields empty). Under the lock of
// the counter "conto" it checks the name, takes the next number and inserts
// the person; a taken key makes it take the following number, still under
// the lock, until the insert succeeds. A name already registered takes no
// number. A counter that cannot be read or written gives no number at all:
// the failure is reported and nothing is inserted. The current period's
// counters must be open on arch_pr.
RisultatoNominativo Registra_nominativo(const DatiNominativo& dati);

// A person as a window showed him: his code and his record then.
struct NominativoMostrato {
    QString codice;
    DatiNominativo dati;
};

// Changes the person now named `nome_scelto`: the stored record is read
// again, its fields 1 to 10 take the values of `dati` (the name trimmed) and
// every other field is written back as stored. Refused when the new name is
// blank or belongs to another person, and when `nome_scelto` names nobody.
// `mostrato`, when given, is the person as the window showed him: under the
// hold the name must still be his code's and fields 1 to 10 as shown, else
// Cambiato and nothing is written.
RisultatoNominativo Varia_nominativo(const QString& nome_scelto, const DatiNominativo& dati,
                                     const NominativoMostrato* mostrato = nullptr);

// ---- The fields of a person in the registration and change windows -------------

// The tab control "Anagrafica"/"Note" with the nine text fields and the notes
// box, built inside a window; the fields in tab order.
struct CampiNominativo {
    QTabWidget* TabPro1 = nullptr;
    QLineEdit* Text1 = nullptr; // name
    QLineEdit* Text2 = nullptr; // address
    QLineEdit* text3 = nullptr; // town
    QLineEdit* Text4 = nullptr; // province
    QLineEdit* Text5 = nullptr; // postal code, digits only
    QLineEdit* Text6 = nullptr; // fiscal code
    QLineEdit* text7 = nullptr; // telephone
    QLineEdit* Text8 = nullptr; // fax
    QLineEdit* text9 = nullptr; // e-mail
    TestoRicco* RichTextBox1 = nullptr;
};
CampiNominativo Crea_campi_nominativo(QWidget* finestra);
// The nine fields in tab order, one after the other, after `prima` when one
// is given (the control the window puts before them): Tab goes from field
// to field as the table of the fields lists them, never by the tab strip.
void Ordina_campi_nominativo(const CampiNominativo& campi, QWidget* prima = nullptr);

// The person the fields show, and the fields showing a person.
DatiNominativo Dati_campi_nominativo(const CampiNominativo& campi);
void Mostra_campi_nominativo(const CampiNominativo& campi, const DatiNominativo& dati);
// The address, town, province and postal code of the current condominium in
// their fields.
void Indirizzo_condominio_nei_campi(const CampiNominativo& campi);

} // namespace zp
