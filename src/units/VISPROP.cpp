/*
 * Shows one person of the condominium on a card of three tabs: registry data, notes and a ledger
 * with its total. Combo1 lists the names and the hidden Combo100 the codes at the same positions,
 * so a choice in the first gives the key from the second. Choosing a name reads the person from
 * pp, fills the labels and then loads the ledger under the date option that is checked; clicking
 * an option reloads the ledger alone. Estratto_nominativo reads sd and edi without touching a
 * widget, and the card hands its rows and total to grid helpers that the unit card uses too.
 */
#include "units/VISPROP.h"

#include "platform/widgets/ListaScelta.h"
#include "shell/Componi.h"
#include "storage/Archivi.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiUnita.h"
#include "storage/QRB1.h"
#include "units/Email.h"
#include "units/ComuniUnita.h"
#include "units/Successione.h"
#include "units/Unita.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zp {

namespace {

// The name of the building of a unit, from its building code: empty when
// the code names no building of the condominium.
QString Edificio_visprop(const std::vector<EdificioCondominio>& edifici, const std::string& codice_edificio)
{
    // Building codes count from 1 and the vector from 0: "003" is read as 3 and gives edifici[2].
    // An empty code or one with letters leaves numero false, and a number below 1 or above the
    // size is refused before it becomes an index.
    bool numero = false;
    const int b = QString::fromStdString(codice_edificio).trimmed().toInt(&numero);
    if (!numero || b < 1 || b > static_cast<int>(edifici.size()))
        return QString();
    return edifici[static_cast<std::size_t>(b - 1)].nome;
}

// A data label of the card: sunken, its text on one line.
QLabel* Etichetta_visprop(QWidget* genitore, const char* nome, int twips)
{
    auto* etichetta = new QLabel(genitore);
    etichetta->setObjectName(QLatin1String(nome));
    etichetta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    etichetta->setMinimumWidth(Pixel_unita(twips));
    // One line of the label's own font plus 6 pixels, set here because a QLabel without text asks
    // for almost no height: the rows keep their size before a person is chosen and when a field is
    // empty.
    etichetta->setMinimumHeight(etichetta->fontMetrics().height() + 6);
    return etichetta;
}

} // namespace

std::vector<ColonnaEstratto> Colonne_visprop(bool con_edificio)
{
    std::vector<ColonnaEstratto> colonne = Colonne_base_estratto();
    colonne.push_back({QStringLiteral("Unità"), 1850, false});
    colonne.push_back({QStringLiteral("Scala"), 680, false});
    colonne.push_back({QStringLiteral("Piano"), 680, false});
    colonne.push_back({QStringLiteral("Interno"), 1050, false});
    if (con_edificio)
        colonne.push_back({QStringLiteral("Edificio"), 2500, false});
    return colonne;
}

EstrattoNominativo Estratto_nominativo(const QString& codice, const QString& fino_a, bool con_edificio)
{
    EstrattoNominativo estratto;
    const std::vector<EdificioCondominio> edifici = Edifici_condominio();
    const std::string persona = codice.toStdString();
    const std::string limite = fino_a.toStdString();

    Apri_sd();
    Apri_edi();
    // The person's rows in the order of the person-and-date index: a row
    // whose key is the code alone is read by the look-up itself, the others
    // follow it.
    DatiScadenza riga;
    bool letta = Leggi(arch_sd, 3, 1, codice, riga) == 0;
    if (!letta)
        letta = LeggiSuccessivo(arch_sd, 3, riga) == 0;
    for (; letta; letta = LeggiSuccessivo(arch_sd, 3, riga) == 0) {
        // The index goes on into the next person's rows, so a different code ends the ledger. The
        // same check covers a person with no rows at all: the first row reached is then already
        // another's, and the result stays empty.
        if (riga.codice_nominativo != persona)
            break;
        // Dates are "yyyymmdd" text, whose alphabetical order is the order of time: with a limit
        // of "20240131" a row of that day stays and one of "20240201" ends the loop. Stopping here
        // relies on the index giving the person's rows by date; with rows in another order it
        // would lose later ones that are within the limit.
        if (!limite.empty() && riga.data > limite)
            break;
        if (Scadenza_annullata_estratto(riga.tipo))
            continue;
        RigaEstratto r = Riga_estratto(riga.data, riga.descrizione, riga.addebito, riga.accredito);
        // The total is taken from the row before its unit is looked up, so a missing unit record
        // cannot change it. Annulled rows do not get this far and count neither in the list nor in
        // the total.
        estratto.totale.Aggiungi(riga.addebito, riga.accredito);
        // A fresh record for each row. The unit's cells of r are set only after a successful read,
        // so a row without a unit code, or with one not found in edi, goes into the list with
        // those cells as Riga_estratto left them.
        DatiUnita unita;
        if (!riga.codice_unita.empty() && Leggi(arch_edi, 0, 1, QString::fromStdString(riga.codice_unita), unita) == 0) {
            r.unita = QString::fromStdString(unita.descrizione);
            r.scala = QString::fromStdString(unita.scala);
            r.piano = QString::fromStdString(unita.piano);
            r.interno = QString::fromStdString(unita.interno);
            if (con_edificio)
                r.edificio = Edificio_visprop(edifici, unita.codice_edificio);
        }
        estratto.righe.push_back(std::move(r));
    }
    Chiudi_sd();
    Chiudi_edi();
    return estratto;
}

VISPROP::VISPROP(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("VISPROP"));
    setWindowTitle(QStringLiteral("Scheda proprietario/inquilino"));

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setMaxVisibleItems(20);
    Combo1->setMinimumWidth(Pixel_unita(4200));
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Combo100 = Lista_nascosta_unita2("Combo100", this);

    TabPro1 = new QTabWidget(this);
    TabPro1->setObjectName(QStringLiteral("TabPro1"));

    // "Anagrafica": the registry data.
    auto* anagrafica = new QWidget(TabPro1);
    anagrafica->setObjectName(QStringLiteral("Anagrafica"));
    Label5 = Etichetta_visprop(anagrafica, "Label5", 4500);
    Label6 = Etichetta_visprop(anagrafica, "Label6", 4500);
    Label13 = Etichetta_visprop(anagrafica, "Label13", 3000);
    Label14 = Etichetta_visprop(anagrafica, "Label14", 500);
    Label15 = Etichetta_visprop(anagrafica, "Label15", 800);
    Label16 = Etichetta_visprop(anagrafica, "Label16", 2600);
    Label17 = Etichetta_visprop(anagrafica, "Label17", 2200);
    Label19 = Etichetta_visprop(anagrafica, "Label19", 2200);
    Label18 = Etichetta_visprop(anagrafica, "Label18", 4500);
    Label18->setToolTip(QStringLiteral("Doppio clic per inviare email"));
    auto* griglia = new QGridLayout(anagrafica);
    griglia->setHorizontalSpacing(8);
    griglia->setVerticalSpacing(8);
    griglia->setContentsMargins(14, 14, 14, 14);
    // Puts a caption in column col and its data label in the next one, over estensione columns.
    // Row 2 holds three such pairs and fills columns 0 to 5; the long fields start at column 1 and
    // span 5, which ends them at the same column 5.
    auto riga = [&](int r, int col, const QString& testo, QLabel* dato, int estensione = 1) {
        griglia->addWidget(new QLabel(testo, anagrafica), r, col);
        griglia->addWidget(dato, r, col + 1, 1, estensione);
    };
    riga(0, 0, QStringLiteral("Cognome nome/ragione sociale"), Label5, 5);
    riga(1, 0, QStringLiteral("Indirizzo"), Label6, 5);
    riga(2, 0, QStringLiteral("Città"), Label13);
    riga(2, 2, QStringLiteral("Prov."), Label14);
    riga(2, 4, QStringLiteral("C.a.p."), Label15);
    riga(3, 0, QStringLiteral("Codice fiscale"), Label16);
    riga(4, 0, QStringLiteral("Telefono"), Label17);
    riga(4, 2, QStringLiteral("Fax"), Label19, 3);
    riga(5, 0, QStringLiteral("Email"), Label18, 5);
    griglia->setColumnStretch(6, 1);
    griglia->setRowStretch(6, 1);

    // "Note".
    auto* note = new QWidget(TabPro1);
    note->setObjectName(QStringLiteral("Note"));
    RichTextBox1 = new TestoRicco(note);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setAcceptRichText(false);
    auto* disposizione_note = new QVBoxLayout(note);
    disposizione_note->setContentsMargins(8, 8, 8, 8);
    disposizione_note->addWidget(RichTextBox1);

    // "Contabile": the ledger.
    auto* contabile = new QWidget(TabPro1);
    contabile->setObjectName(QStringLiteral("Contabile"));
    Option1 = new QRadioButton(QStringLiteral("Tutte"), contabile);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Fino ad oggi"), contabile);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setChecked(true);
    Grid1 = new QTableWidget(contabile);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setMinimumSize(Pixel_unita(9000), Pixel_unita(3600));
    Label30 = new QLabel(contabile);
    Label30->setObjectName(QStringLiteral("Label30"));
    Label20 = new QLabel(contabile);
    Label20->setObjectName(QStringLiteral("Label20"));
    Label20->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label20->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label20->setMinimumWidth(Pixel_unita(1800));
    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(Option1);
    opzioni->addWidget(Option2);
    opzioni->addStretch(1);
    auto* totale = new QHBoxLayout;
    totale->addStretch(1);
    totale->addWidget(Label30);
    totale->addWidget(Label20);
    auto* disposizione_contabile = new QVBoxLayout(contabile);
    disposizione_contabile->setContentsMargins(8, 8, 8, 8);
    disposizione_contabile->addLayout(opzioni);
    disposizione_contabile->addWidget(Grid1, 1);
    disposizione_contabile->addLayout(totale);

    TabPro1->addTab(anagrafica, QStringLiteral("Anagrafica"));
    TabPro1->addTab(note, QStringLiteral("Note"));
    TabPro1->addTab(contabile, QStringLiteral("Contabile"));

    auto* scelta = new QHBoxLayout;
    scelta->addWidget(Combo1);
    scelta->addStretch(1);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(scelta);
    disposizione->addWidget(TabPro1, 1);

    colonne_ = Colonne_visprop(Condominio_con_edifici());
    Prepara_griglia_estratto(Grid1, colonne_);

    // The activated signal comes from the user's choice and not from a change made by code, so
    // refilling the box loads nothing. The options below use clicked for the same reason:
    // setChecked on one of them starts no reading.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Option1, &QRadioButton::clicked, this, [this] { Carica_estratto_conto(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Carica_estratto_conto_ad_oggi(); });
    // Ctrl+A: the names again, a person added elsewhere among them. The key
    // goes on to the box.
    CtrlARiempieLista(Combo1, [this] { Ricarica_nomi(); }, DopoCtrlA::Prosegue);
    for (QLabel* etichetta : {Label17, Label18, Label19})
        etichetta->installEventFilter(this);

    // Wide enough for the whole ledger at its columns' widths.
    Grid1->setMinimumWidth(Larghezza_griglia_estratto(colonne_));

    Prepara_finestra_unita(this, TabPro1);
    Ricarica_nomi();
}

bool VISPROP::eventFilter(QObject* oggetto, QEvent* evento)
{
    // QLabel has no signal for a double click, hence the filter, which the constructor installs on
    // these three labels. The event is not consumed: after the action it goes on to the base
    // class.
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (oggetto == Label17)
            Label17_DblClick();
        else if (oggetto == Label19)
            Label19_DblClick();
        else if (oggetto == Label18)
            Label18_DblClick();
    }
    return QWidget::eventFilter(oggetto, evento);
}

void VISPROP::Ricarica_nomi()
{
    // Both boxes are filled from one list in one call. Combo1_Click uses the position in Combo1 to
    // read the code in Combo100, so an entry added or sorted in one alone would show another
    // person's data.
    Riempi_voci_unita2(Combo1, Combo100, Persone_subentro());
}

void VISPROP::Combo1_Click()
{
    const int posizione = Combo1->currentIndex();
    if (Combo1->currentText().isEmpty() || posizione < 0)
        return;
    // The person of the position chosen, by its code: the data shown and
    // the ledger are always the same person's. A person no longer in pp
    // shows empty data.
    DatiNominativo persona;
    // When pp does not open, persona stays as constructed and the labels are written from it; the
    // ledger is still loaded, because it reads sd and edi by itself. pp is closed before that, and
    // only if it was opened.
    Apri_pp();
    if (stato_archivi == 0) {
        Leggi(arch_pp, 0, 1, Combo100->itemText(posizione), persona);
        Chiudi_pp();
    }
    Label5->setText(QString::fromStdString(persona.nominativo));
    Label6->setText(QString::fromStdString(persona.indirizzo));
    Label13->setText(QString::fromStdString(persona.citta));
    Label14->setText(QString::fromStdString(persona.provincia));
    Label15->setText(QString::fromStdString(persona.cap));
    Label16->setText(QString::fromStdString(persona.codice_fiscale));
    Label17->setText(QString::fromStdString(persona.telefono));
    Label19->setText(QString::fromStdString(persona.fax));
    Label18->setText(QString::fromStdString(persona.email));
    RichTextBox1->Mostra_testo_salvato(QString::fromStdString(persona.note));
    if (Option1->isChecked())
        Carica_estratto_conto();
    if (Option2->isChecked())
        Carica_estratto_conto_ad_oggi();
}

void VISPROP::Intestazione_griglia()
{
    Prepara_griglia_estratto(Grid1, colonne_);
}

void VISPROP::Carica_estratto_conto()
{
    Carica_estratto(QString());
}

void VISPROP::Carica_estratto_conto_ad_oggi()
{
    Carica_estratto(Oggi_estratto());
}

void VISPROP::Carica_estratto(const QString& fino_a)
{
    const int posizione = Combo1->currentIndex();
    if (Combo1->currentText().isEmpty() || posizione < 0)
        return;
    ClessidraEstratto clessidra;
    Intestazione_griglia();
    Label30->clear();
    // The code is taken from Combo100 again at each load, so clicking an option follows the name
    // now chosen in Combo1. Rows, caption and amount come from this one result and therefore agree
    // with each other.
    const EstrattoNominativo estratto =
        Estratto_nominativo(Combo100->itemText(posizione), fino_a, Condominio_con_edifici());
    Riempi_griglia_estratto(Grid1, colonne_, estratto.righe);
    Label30->setText(estratto.totale.Didascalia());
    Label20->setText(estratto.totale.Importo());
}

void VISPROP::Componi_etichetta(const QLabel* etichetta)
{
    numero_telefono = etichetta->text();
    Componi_numero(numero_telefono);
}

void VISPROP::Label17_DblClick()
{
    Componi_etichetta(Label17);
}

void VISPROP::Label19_DblClick()
{
    Componi_etichetta(Label19);
}

void VISPROP::Label18_DblClick()
{
    ComposeEmail(Label18->text());
}

} // namespace zp
