/*
 * Gives the windows for hand-typed ledger rows their list of units and the checks made before a
 * row is registered. ElencoUnitaCondominio reads the units once, in the constructor, and each line
 * goes into Combo1 with its key at the same index of the hidden Combo100. UnitaScelta turns the
 * choice back into a key, and UnitaDaRegistrare returns that key only when date, amount and
 * description have passed. MostraNominativo and PersonaCambiata deal with the persons of the unit,
 * who can change at another workstation while the window is open.
 */
#include "dues/FinestraRigaManuale.h"

#include "dues/Incassi.h"
#include "shell/Dimensioni.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"

namespace zp {

// The captions are spaced to the column widths used in ElencoUnitaCondominio: the interior starts
// after 28 characters, or after 49 with the 21 of the building in front. A width changed there
// must be changed here too.
QString IntestazioneElencoUnita(bool supercondominio)
{
    return supercondominio ? QStringLiteral("Edificio             Unità           Scala Piano Interno")
                           : QStringLiteral("Unità           Scala Piano Interno");
}

void LarghezzaElencoUnita(QWidget* elenco, bool supercondominio)
{
    const int twips = supercondominio ? 7215 : 4695;
    elenco->setFixedWidth(Pixel_da_twips(elenco, twips));
}

std::vector<std::pair<QString, QString>> ElencoUnitaCondominio()
{
    std::vector<std::pair<QString, QString>> elenco;
    const bool super = rec_condo.supercondominio == 1;
    Apri_edi();
    if (stato_archivi != 0) return elenco;
    // Buildings and units count from 1, and the second condition keeps the index inside
    // unita_per_edificio.
    for (int b = 1; b <= rec_condo.numero_edifici && b < int(rec_condo.unita_per_edificio.size()); ++b) {
        for (int u = 1; u <= rec_condo.unita_per_edificio[size_t(b)]; ++u) {
            // Two digits for the building and three for the unit, filled with zeros: building 2,
            // unit 15 gives "02015".
            const QString chiave =
                QStringLiteral("%1%2").arg(b, 2, 10, QLatin1Char('0')).arg(u, 3, 10, QLatin1Char('0'));
            DatiUnita unita;
            // A unit that cannot be read is left out, and the keys of the others do not shift,
            // since they come from the counters and not from the place in the list.
            if (Leggi(arch_edi, 0, 1, chiave, unita) != 0) continue;
            QString riga;
            // leftJustified pads but does not cut: a text longer than its column pushes the
            // following ones to the right.
            if (super) riga += QString::fromStdString(rec_condo.nomi_edifici[size_t(b)]).leftJustified(21);
            riga += QString::fromStdString(unita.descrizione).leftJustified(16);
            riga += QString::fromStdString(unita.scala).leftJustified(6);
            riga += QString::fromStdString(unita.piano).leftJustified(6);
            riga += QString::fromStdString(unita.interno);
            elenco.push_back({chiave, riga});
        }
    }
    Chiudi_edi();
    return elenco;
}

FinestraRigaManuale::FinestraRigaManuale(const char* nome, const QString& titolo)
    : FinestraTesoreria(nome, titolo)
{
    Label13 = Didascalia("Label13", IntestazioneElencoUnita(rec_condo.supercondominio == 1));
    Label13->setFont(CarattereFisso());
    Combo1 = NuovaListaScelta("Combo1", this);
    Combo1->setFont(CarattereFisso());
    LarghezzaElencoUnita(Combo1, rec_condo.supercondominio == 1);
    Combo100 = NuovaListaCodici(this);
    for (const auto& [chiave, riga] : ElencoUnitaCondominio()) {
        Combo1->addItem(riga);
        Combo100->addItem(chiave);
    }
    // Qt makes the first item added to an empty list the current one; this takes the choice away,
    // so that no unit is selected unasked.
    Combo1->setCurrentIndex(-1);
}

QLabel* FinestraRigaManuale::Didascalia(const char* nome, const QString& testo)
{
    auto* l = new QLabel(testo, this);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QLabel* FinestraRigaManuale::CasellaNome(const char* nome, int larghezza)
{
    QLabel* l = Didascalia(nome, QString());
    l->setFont(CarattereFisso());
    l->setFrameShape(QFrame::Box);
    l->setMinimumWidth(larghezza);
    return l;
}

// The period is checked only for a date that passed the first check. The text is written back only
// after both, so a refused date stays as typed.
void FinestraRigaManuale::LasciaData(CampoData* data)
{
    QString testo = data->Testo();
    if (!Controllo_data(testo) || !Data_in_gestione(testo)) {
        data->setFocus();
        return;
    }
    data->ImpostaTesto(testo);
}

QString FinestraRigaManuale::UnitaScelta() const
{
    const int i = IndiceScelto(Combo1);
    return Combo1->currentText().isEmpty() || i < 0 ? QString() : Combo100->itemText(i);
}

// Stops at the first check that fails, so the user gets one message at a time.
QString FinestraRigaManuale::UnitaDaRegistrare(CampoData* data, const CampoImporto* importo,
                                                   QLineEdit* descrizione)
{
    QString testo = data->Testo();
    if (!Controllo_data(testo) || !Data_in_gestione(testo)) {
        data->setFocus();
        return {};
    }
    // Only zero is refused. A negative amount passes, and RegistraScadenzaManuale books it as a
    // credit: -50 becomes an accredito of 50.
    if (importo->valore().isZero()) {
        Errore(QStringLiteral("Non è stato inserito l'importo"), const_cast<CampoImporto*>(importo));
        return {};
    }
    if (descrizione->text().isEmpty()) {
        Errore(QStringLiteral("Non è stata inserita la descrizione"), descrizione);
        return {};
    }
    const QString unita = UnitaScelta();
    if (unita.isEmpty()) Errore(QStringLiteral("Non è stato inserito l'immobile"), Combo1);
    return unita;
}

bool FinestraRigaManuale::PersonaCambiata(EsitoScadenzaManuale esito)
{
    // The other outcomes, an archive error included, are left to the caller.
    if (esito != EsitoScadenzaManuale::PersonaCambiata) return false;
    Beep();
    Messaggio(QStringLiteral("La scadenza non è stata registrata: nel frattempo il nominativo è stato cambiato o "
                             "eliminato da un'altra postazione. Nulla è stato registrato: scegliere di nuovo l'unità "
                             "immobiliare per vedere i nominativi come sono ora."),
              48, QStringLiteral("Errore"));
    Combo1->setFocus();
    return true;
}

// Name and code are emptied first and set together at the end, so a code in `chiave` means that
// its person was found and is shown.
void FinestraRigaManuale::MostraNominativo(const std::string& codice, QLabel* nome, QString& chiave)
{
    nome->clear();
    chiave.clear();
    Apri_pp();
    DatiNominativo p;
    const bool letta = stato_archivi == 0 && Leggi(arch_pp, 0, 1, QString::fromStdString(codice), p) == 0;
    // Closed before the message, so that the archive is not kept open while the user reads it.
    Chiudi_pp();
    if (!letta) {
        Beep();
        Messaggio(msg_incassi::NominativoMancante, 48, QStringLiteral("Errore"));
        return;
    }
    nome->setText(QString::fromStdString(p.nominativo));
    chiave = QString::fromStdString(codice);
}

void FinestraRigaManuale::SvuotaUnita()
{
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

} // namespace zp
