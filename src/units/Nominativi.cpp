/*
 * Finds, adds and changes persons in the person archive, and builds the card fields through which
 * a window edits them. A window's input goes from the fields to a DatiNominativo, then through the
 * write buffer recw_pp to the archive; stored data comes back to the fields the other way. Lookups
 * go by name and leave the record read in the shared rec_pp, so code that needs that record after
 * another lookup must copy it first. Changing a person takes the archive's write lock before
 * reading, while the outcome is told by an EsitoNominativo value.
 */
#include "units/Nominativi.h"

#include "platform/widgets/CampoCifre.h"
#include "storage/Archivi.h"
#include "storage/ArchiviGruppo.h"
#include "storage/records/DatiCondominio.h"
#include "storage/ErroreArchivi.h"
#include "storage/QRB1.h"
#include "units/Unita.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>

#include <initializer_list>

namespace zp {

namespace {

constexpr int16_t kNominativiScrittura = 1152;

// The ten fields a window shows, from `dati` into the write buffer; the name
// trimmed of blanks at both ends.
void Nominativi_campi_finestra(const DatiNominativo& dati)
{
    // The rest of recw_pp is left as it is, so the caller must first fill it with a blank record
    // or with the stored one.
    recw_pp.nominativo = QString::fromStdString(dati.nominativo).trimmed().toStdString();
    recw_pp.indirizzo = dati.indirizzo;
    recw_pp.citta = dati.citta;
    recw_pp.provincia = dati.provincia;
    recw_pp.cap = dati.cap;
    recw_pp.codice_fiscale = dati.codice_fiscale;
    recw_pp.telefono = dati.telefono;
    recw_pp.email = dati.email;
    recw_pp.fax = dati.fax;
    recw_pp.note = dati.note;
}

} // namespace

QString Codice_nominativo(const QString& nome)
{
    // arch_pp must already be open. Besides returning the code, a successful read replaces rec_pp,
    // even when the name then proves different and the answer is empty.
    const QString chiave = nome.trimmed();
    if (chiave.isEmpty())
        return QString();
    QString codice;
    if (Leggi(arch_pp, 1, 1, chiave, rec_pp, &codice) != 0)
        return QString();
    // The name index is cut to its length: only an equal name counts.
    if (QString::fromStdString(rec_pp.nominativo) != chiave)
        return QString();
    return codice;
}

QString Cerca_nominativo(const QString& nome)
{
    // An empty answer means either that nobody has this name or that the archive could not be
    // opened.
    Apri_pp();
    if (stato_archivi != 0)
        return QString();
    const QString codice = Codice_nominativo(nome);
    Chiudi_pp();
    return codice;
}

QStringList Elenco_nominativi()
{
    QStringList nomi;
    Apri_pp();
    if (stato_archivi != 0)
        return nomi;
    // The names come in the order of index 1; an archive that does not open gives an empty list.
    Inizio(arch_pp, 1);
    DatiNominativo letto;
    while (LeggiSuccessivo(arch_pp, 1, letto) == 0)
        nomi << QString::fromStdString(letto.nominativo);
    Chiudi_pp();
    return nomi;
}

RisultatoNominativo Registra_nominativo(const DatiNominativo& dati)
{
    RisultatoNominativo esito;
    if (QString::fromStdString(dati.nominativo).trimmed().isEmpty()) {
        esito.esito = EsitoNominativo::NomeVuoto;
        return esito;
    }
    ArchiviGruppo archivi;
    if (!archivi.Apri({Apri_pp, Chiudi_pp, &arch_pp, kArchivioNominativi})) {
        esito.esito = EsitoNominativo::ErroreArchivio;
        return esito;
    }
    // Starting from a blank record keeps the fields of an earlier write out of the new person.
    recw_pp = DatiNominativo{};
    Nominativi_campi_finestra(dati);
    const QString nome = QString::fromStdString(recw_pp.nominativo);
    // The first lambda tells whether the name is taken, the second writes the record under the
    // code it is handed. The code reaches the caller through esito.codice.
    switch (RegistraNuovoCodice(
        archivi, [&nome] { return !Codice_nominativo(nome).isEmpty(); },
        [](const QString& codice) { return Scrivi(arch_pp, codice, recw_pp, 1); }, kArchivioNominativi, esito.codice)) {
    case EsitoNuovoCodice::Registrato: esito.esito = EsitoNominativo::Registrato; break;
    case EsitoNuovoCodice::NomeDoppio: esito.esito = EsitoNominativo::NomeDoppio; break;
    case EsitoNuovoCodice::ErroreArchivio: esito.esito = EsitoNominativo::ErroreArchivio; break;
    }
    return esito;
}

RisultatoNominativo Varia_nominativo(const QString& nome_scelto, const DatiNominativo& dati,
                                     const NominativoMostrato* mostrato)
{
    RisultatoNominativo esito;
    const QString nuovo_nome = QString::fromStdString(dati.nominativo).trimmed();
    // Both names must have text: the chosen one to find the person, the new one to be stored.
    if (nuovo_nome.isEmpty() || nome_scelto.trimmed().isEmpty()) {
        esito.esito = EsitoNominativo::NomeVuoto;
        return esito;
    }
    // The person is read under the archive's write lock: what another
    // workstation changes meanwhile is not overwritten with an older copy,
    // and no one takes the new name between the check and the write.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    // The lock is tried only once the archive is open; either failure ends here with nothing
    // written.
    if (!archivi.Apri({Apri_pp, Chiudi_pp, &arch_pp, kArchivioNominativi}) ||
        archivi.Prendi(gruppo, kNominativiScrittura) != 0) {
        esito.esito = EsitoNominativo::ErroreArchivio;
        return esito;
    }
    const QString codice = Codice_nominativo(nome_scelto);
    if (codice.isEmpty()) {
        esito.esito = EsitoNominativo::NonRegistrato;
        return esito;
    }
    // A copy is needed because the lookup of the new name further down reads into rec_pp again.
    const DatiNominativo memorizzato = rec_pp;
    // The person shown: the same code under the name, fields 1 to 10 as
    // stored (another person registered under a deleted one's name, or a
    // change made meanwhile, is not overwritten with what the window had).
    if (mostrato) {
        // The shown fields are laid over the stored record, so a difference in the comparison can
        // come only from those ten fields.
        Copia_record_pp();
        Nominativi_campi_finestra(mostrato->dati);
        if (codice != mostrato->codice || !StessoRecord(recw_pp, memorizzato)) {
            esito.esito = EsitoNominativo::Cambiato;
            return esito;
        }
    }
    // Finding the same code is no conflict: person "5" may keep the name or change other fields,
    // but a new name already held by person "8" is refused.
    const QString altro = Codice_nominativo(nuovo_nome);
    if (!altro.isEmpty() && altro != codice) {
        esito.esito = EsitoNominativo::NomeDoppio;
        return esito;
    }
    // The lookup of the new name may have left another person in rec_pp. Without this, the fields
    // the window does not show would be written from that record.
    rec_pp = memorizzato;
    Copia_record_pp();
    Nominativi_campi_finestra(dati);
    Scrivi(arch_pp, codice, recw_pp, 2);
    // The group is confirmed only after a successful write.
    if (stato_archivi == 0) gruppo.Conferma();
    Errore_archivi(4, kArchivioNominativi, kNominativiScrittura);
    esito.esito = stato_archivi == 0 ? EsitoNominativo::Registrato : EsitoNominativo::ErroreArchivio;
    // The code is returned even when the write failed, so the caller must look at the outcome
    // first.
    esito.codice = codice;
    return esito;
}

// ---- The fields of a person ----------------------------------------------------------

namespace {

// A field of the person's card (`campo`: a digits field, else a text
// field), in the fixed-pitch font, as wide as its longest text.
QLineEdit* Nominativi_campo(QWidget* pagina, const char* nome, int lunghezza, QLineEdit* campo = nullptr)
{
    if (campo == nullptr)
        campo = new QLineEdit(pagina);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setMaxLength(lunghezza);
    QFont carattere(QStringLiteral("Courier New"));
    carattere.setStyleHint(QFont::Monospace);
    carattere.setPointSize(10);
    campo->setFont(carattere);
    const QFontMetrics misure(carattere);
    // The width is that of `lunghezza` capital W's plus 14 pixels: if a W takes 8 pixels, a
    // 5-character field is 54 wide.
    campo->setFixedWidth(misure.horizontalAdvance(QString(lunghezza, QLatin1Char('W'))) + 14);
    return campo;
}

QLabel* Nominativi_etichetta(QWidget* pagina, const QString& testo, QWidget* campo)
{
    auto* etichetta = new QLabel(testo, pagina);
    etichetta->setBuddy(campo);
    return etichetta;
}

} // namespace

CampiNominativo Crea_campi_nominativo(QWidget* finestra)
{
    // The structure holds plain pointers to widgets that belong to the window through their Qt
    // parents; they must not be used after the window is destroyed.
    CampiNominativo c;
    c.TabPro1 = new QTabWidget(finestra);
    c.TabPro1->setObjectName(QStringLiteral("TabPro1"));

    auto* anagrafica = new QWidget(c.TabPro1);
    anagrafica->setObjectName(QStringLiteral("Anagrafica"));
    c.Text1 = Nominativi_campo(anagrafica, "Text1", 30);
    c.Text2 = Nominativi_campo(anagrafica, "Text2", 30);
    c.text3 = Nominativi_campo(anagrafica, "text3", 25);
    c.Text4 = Nominativi_campo(anagrafica, "Text4", 2);
    // The digits field is made here and passed in, so it gets the same name, length, font and
    // width treatment as the text fields.
    c.Text5 = Nominativi_campo(anagrafica, "Text5", 5, new CampoCifre("Text5", 5, anagrafica));
    c.Text6 = Nominativi_campo(anagrafica, "Text6", 16);
    c.text7 = Nominativi_campo(anagrafica, "text7", 15);
    c.Text8 = Nominativi_campo(anagrafica, "Text8", 13);
    c.text9 = Nominativi_campo(anagrafica, "text9", 30);

    auto* griglia = new QGridLayout(anagrafica);
    griglia->setHorizontalSpacing(8);
    griglia->setVerticalSpacing(8);
    griglia->setContentsMargins(14, 14, 14, 14);
    // The label goes in column `col` and the field starts in the next one. Fax, at column 2 with
    // an extension of 3, covers columns 3 to 5 and so ends level with the C.a.p. field above.
    auto riga = [&](int r, int col, const QString& testo, QWidget* campo, int estensione = 1) {
        griglia->addWidget(Nominativi_etichetta(anagrafica, testo, campo), r, col);
        griglia->addWidget(campo, r, col + 1, 1, estensione, Qt::AlignLeft);
    };
    riga(0, 0, QStringLiteral("Cognome nome/ragione sociale"), c.Text1, 5);
    riga(1, 0, QStringLiteral("Indirizzo"), c.Text2, 5);
    riga(2, 0, QStringLiteral("Città"), c.text3);
    riga(2, 2, QStringLiteral("Prov."), c.Text4);
    riga(2, 4, QStringLiteral("C.a.p."), c.Text5);
    riga(3, 0, QStringLiteral("Codice fiscale"), c.Text6, 5);
    riga(4, 0, QStringLiteral("Telefono"), c.text7);
    riga(4, 2, QStringLiteral("Fax"), c.Text8, 3);
    riga(5, 0, QStringLiteral("Email"), c.text9, 5);
    // Column 6 and row 6 hold nothing; they take up the spare room, so the fields stay together at
    // the top left.
    griglia->setColumnStretch(6, 1);
    griglia->setRowStretch(6, 1);

    auto* note = new QWidget(c.TabPro1);
    note->setObjectName(QStringLiteral("Note"));
    c.RichTextBox1 = new TestoRicco(note);
    c.RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    // Pasted text loses its formatting, so the notes are edited as plain text.
    c.RichTextBox1->setAcceptRichText(false);
    auto* disposizione_note = new QGridLayout(note);
    disposizione_note->setContentsMargins(8, 8, 8, 8);
    disposizione_note->addWidget(c.RichTextBox1, 0, 0);

    c.TabPro1->addTab(anagrafica, QStringLiteral("Anagrafica"));
    c.TabPro1->addTab(note, QStringLiteral("Note"));

    Ordina_campi_nominativo(c);
    return c;
}

void Ordina_campi_nominativo(const CampiNominativo& c, QWidget* prima)
{
    // Each field is chained to the one before it. With no `prima` the chain starts at Text1;
    // otherwise Text1 follows that widget. The notes box is not part of the chain.
    QWidget* precedente = prima;
    for (QWidget* campo :
         std::initializer_list<QWidget*>{c.Text1, c.Text2, c.text3, c.Text4, c.Text5, c.Text6, c.text7, c.Text8, c.text9}) {
        if (precedente != nullptr)
            QWidget::setTabOrder(precedente, campo);
        precedente = campo;
    }
}

DatiNominativo Dati_campi_nominativo(const CampiNominativo& c)
{
    // Only the name is trimmed; the other line fields are taken as typed. A field added to the
    // card must also be handled in Mostra_campi_nominativo and Nominativi_campi_finestra, or it
    // would not be shown, saved or compared.
    DatiNominativo d;
    d.nominativo = c.Text1->text().trimmed().toStdString();
    d.indirizzo = c.Text2->text().toStdString();
    d.citta = c.text3->text().toStdString();
    d.provincia = c.Text4->text().toStdString();
    d.cap = c.Text5->text().toStdString();
    d.codice_fiscale = c.Text6->text().toStdString();
    d.telefono = c.text7->text().toStdString();
    d.fax = c.Text8->text().toStdString();
    d.email = c.text9->text().toStdString();
    d.note = c.RichTextBox1->Testo_da_salvare().toStdString();
    return d;
}

void Mostra_campi_nominativo(const CampiNominativo& c, const DatiNominativo& d)
{
    c.Text1->setText(QString::fromStdString(d.nominativo));
    c.Text2->setText(QString::fromStdString(d.indirizzo));
    c.text3->setText(QString::fromStdString(d.citta));
    c.Text4->setText(QString::fromStdString(d.provincia));
    c.Text5->setText(QString::fromStdString(d.cap));
    c.Text6->setText(QString::fromStdString(d.codice_fiscale));
    c.text7->setText(QString::fromStdString(d.telefono));
    c.Text8->setText(QString::fromStdString(d.fax));
    c.text9->setText(QString::fromStdString(d.email));
    // The notes go through the box's own pair of methods, this one to show the stored text and
    // Testo_da_salvare to get it back.
    c.RichTextBox1->Mostra_testo_salvato(QString::fromStdString(d.note));
}

void Indirizzo_condominio_nei_campi(const CampiNominativo& c)
{
    // rec_condo must already hold the current condominium. These four fields are overwritten even
    // if filled in; the name and the others stay.
    c.Text2->setText(QString::fromStdString(rec_condo.indirizzo));
    c.text3->setText(QString::fromStdString(rec_condo.citta));
    c.Text4->setText(QString::fromStdString(rec_condo.provincia));
    c.Text5->setText(QString::fromStdString(rec_condo.cap));
}

} // namespace zp
