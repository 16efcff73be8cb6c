/*
 * Lets the user pick a unit and edit its sheet, parcel and sub-unit. The free functions do the
 * archive work, each opening and closing what it needs and checking stato_archivi after each
 * opening, and the window keeps no record between calls. The window is filled once from
 * Unita_catasto, with the lines in Combo1 and the unit keys in Combo100 at the same positions. A
 * choice turns the position into a key and loads the unit through Leggi_scheda_catasto.
 * Registering passes that key and the three texts to Registra_catasto, then puts the form back to
 * no unit chosen.
 */
#include "units/REGCATASTO.h"

#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/records/DatiUnita.h"
#include "storage/QRB1.h"
#include "units/ComuniUnita.h"
#include "units/Unita.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zp {

namespace {

QLabel* Etichetta_regcatasto(const QString& testo, const char* nome, QWidget* genitore)
{
    auto* etichetta = new QLabel(testo, genitore);
    etichetta->setObjectName(QLatin1String(nome));
    return etichetta;
}

QLineEdit* Campo_regcatasto(const char* nome, QWidget* genitore)
{
    auto* campo = new QLineEdit(genitore);
    campo->setObjectName(QLatin1String(nome));
    // The stored field holds 20 characters: no more can be typed, so what
    // is shown is what is kept.
    campo->setMaxLength(kLunghezzaCampoCatastale);
    // Room for 20 zeros in the field's own font plus a margin of 200 twips. Wider characters still
    // fit the length limit, but the field may scroll to show them.
    campo->setMinimumWidth(campo->fontMetrics().horizontalAdvance(QString(kLunghezzaCampoCatastale, QLatin1Char('0')))
                           + Pixel_unita(200));
    return campo;
}

} // namespace

// ---- The units and their cadastral data ------------------------------------------------

std::vector<VoceCatasto> Unita_catasto()
{
    // Without buildings the condominium is treated as one building with an empty name, so a single
    // loop serves both cases and the units get the keys of building 1.
    std::vector<VoceCatasto> voci;
    const bool con_edifici = Condominio_con_edifici();
    std::vector<EdificioCondominio> edifici;
    if (con_edifici)
        edifici = Edifici_condominio();
    else
        edifici.push_back({QString(), Unita_edificio(1)});

    Apri_edi();
    if (stato_archivi != 0)
        return voci;
    for (std::size_t b = 0; b < edifici.size(); ++b) {
        // The vector counts from 0 and building codes from 1: b = 0 gives Codice_edificio(1).
        const QString codice_edificio = Codice_edificio(static_cast<int>(b) + 1);
        for (int u = 1; u <= edifici[b].unita; ++u) {
            const QString chiave = Chiave_unita(codice_edificio, u);
            DatiUnita unita;
            // A skipped number shifts the lines that follow. With 4 units and no record for number
            // 2, positions 0, 1 and 2 hold units 1, 3 and 4, so a position must never be read as a
            // unit number; the key stored beside the line identifies the unit.
            if (Leggi(arch_edi, 0, 1, chiave, unita) != 0)
                continue;
            voci.push_back({chiave, con_edifici ? Riga_unita(unita, edifici[b].nome) : Riga_unita(unita)});
        }
    }
    Chiudi_edi();
    return voci;
}

// Reads the unit first and the owner second, with edi closed before pp is opened. The record is a
// local copy, so its fields can still be used after Chiudi_edi.
SchedaCatasto Leggi_scheda_catasto(const QString& chiave_unita)
{
    SchedaCatasto scheda;
    Apri_edi();
    if (stato_archivi != 0)
        return scheda;
    DatiUnita unita;
    scheda.letta = Leggi(arch_edi, 0, 1, chiave_unita, unita) == 0;
    Chiudi_edi();
    if (!scheda.letta)
        return scheda;
    scheda.dati = Leggi_dati_catastali(unita.dati_catastali);
    Apri_pp();
    // When pp does not open, the sheet still comes back with letta true and the cadastral values;
    // just the owner is left at its defaults.
    if (stato_archivi == 0) {
        scheda.proprietario = Proprietario_unita(unita);
        Chiudi_pp();
    }
    return scheda;
}

// The lambda holds a reference to dati, so it has to run before this function returns and must not
// be stored for later.
bool Registra_catasto(const QString& chiave_unita, const DatiCatastali& dati)
{
    // Only the cadastral data change.
    return Riscrivi_unita(chiave_unita, 7897, QStringLiteral("I dati catastali non sono stati registrati."),
                          [&dati](DatiUnita& u) { u.dati_catastali = Componi_dati_catastali(dati); });
}

// ---- The window -------------------------------------------------------------------------

REGCATASTO::REGCATASTO(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("REGCATASTO"));
    setWindowTitle(QStringLiteral("Registrazione dati catastali"));

    const QFont fisso = Carattere_fisso_unita2();
    const bool con_edifici = Condominio_con_edifici();

    // The heading has the same fixed-width font as Combo1, so its column titles can stand over the
    // columns of the unit lines.
    Label13 = Etichetta_regcatasto(Intestazione_riga_unita(con_edifici), "Label13", this);
    Label13->setFont(fisso);
    Label13->setIndent(6);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setFont(fisso);
    Combo1->setMaxVisibleItems(16);
    Combo100 = Lista_nascosta_unita2("Combo100", this);
    // The wider of two measures wins: a set width, larger when the lines carry a building name, or
    // the heading's own width plus 1200 twips.
    Combo1->setMinimumWidth(std::max(Pixel_unita(con_edifici ? 7935 : 5000),
                                     Label13->sizeHint().width() + Pixel_unita(1200)));

    Label4 = Etichetta_regcatasto(QStringLiteral("Proprietario"), "Label4", this);
    Label50 = Etichetta_regcatasto(QString(), "Label50", this);
    Label50->setFrameShape(QFrame::Panel);
    Label50->setFrameShadow(QFrame::Sunken);
    Label50->setMinimumHeight(Label50->fontMetrics().height() + 8);

    Label1 = Etichetta_regcatasto(QStringLiteral("Foglio"), "Label1", this);
    Text1 = Campo_regcatasto("Text1", this);
    Label1->setBuddy(Text1);
    Label2 = Etichetta_regcatasto(QStringLiteral("Particella"), "Label2", this);
    Text2 = Campo_regcatasto("Text2", this);
    Label2->setBuddy(Text2);
    Label3 = Etichetta_regcatasto(QStringLiteral("Subalterno"), "Label3", this);
    text3 = Campo_regcatasto("text3", this);
    Label3->setBuddy(text3);

    Command1 = Pulsante_unita2(QStringLiteral("&Registra"), "Command1", this);
    Command2 = Pulsante_unita2(QStringLiteral("&Annulla"), "Command2", this);

    auto* campi = new QGridLayout;
    campi->addWidget(Label13, 0, 0, 1, 3);
    campi->addWidget(Combo1, 1, 0, 1, 3);
    campi->addWidget(Label4, 2, 0, 1, 3);
    campi->addWidget(Label50, 3, 0, 1, 3);
    campi->addWidget(Label1, 4, 0);
    campi->addWidget(Label2, 4, 1);
    campi->addWidget(Label3, 4, 2);
    campi->addWidget(Text1, 5, 0);
    campi->addWidget(Text2, 5, 1);
    campi->addWidget(text3, 5, 2);
    campi->setRowMinimumHeight(2, Label4->sizeHint().height() + 6);
    campi->setAlignment(Label4, Qt::AlignBottom | Qt::AlignLeft);
    campi->setRowMinimumHeight(4, Label1->sizeHint().height() + 6);
    for (QLabel* l : {Label1, Label2, Label3})
        campi->setAlignment(l, Qt::AlignBottom | Qt::AlignLeft);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);

    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(campi);
    disposizione->addSpacing(10);
    disposizione->addStretch(1);
    disposizione->addLayout(pulsanti);

    connect(Combo1, &QComboBox::activated, this, &REGCATASTO::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &REGCATASTO::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &REGCATASTO::Command2_Click);

    Prepara_finestra_unita(this);

    // Both lists must get their entries in the same pass and neither may be sorted afterwards: the
    // two click methods take the key from Combo100 at Combo1's position.
    for (const VoceCatasto& u : Unita_catasto()) {
        Combo1->addItem(u.riga);
        Combo100->addItem(u.chiave);
    }
    // Qt makes the first entry added to an empty combo box the current one. Without this reset
    // unit 1 would look chosen while its values were never loaded.
    Combo1->setCurrentIndex(-1);

    // These are the object names given to the three fields above; a field renamed there must be
    // renamed here too.
    AbilitaMenuTestoCampi(this, {"Text1", "Text2", "text3"});
}

// Loads the chosen unit into the form. Setting the index again matters when the method is called
// from code, and it cannot call back into this method because activated is emitted for the user's
// choices, not for setCurrentIndex.
void REGCATASTO::Combo1_Click(int posizione)
{
    if (posizione < 0 || posizione >= Combo1->count())
        return;
    Combo1->setCurrentIndex(posizione);
    const SchedaCatasto scheda = Leggi_scheda_catasto(Combo100->itemText(posizione));
    // The persons not found are reported here, once Leggi_scheda_catasto has returned and both
    // archives are closed again.
    Segnala_nominativi_non_registrati(scheda.proprietario.non_registrati);
    Label50->setText(scheda.proprietario.nome);
    Text1->setText(scheda.dati.foglio);
    Text2->setText(scheda.dati.particella);
    text3->setText(scheda.dati.subalterno);
}

// With no unit chosen the button does nothing. The key and the three texts are taken before the
// fields are cleared.
void REGCATASTO::Command1_Click()
{
    if (Combo1->currentIndex() < 0)
        return;
    Registra_catasto(Combo100->itemText(Combo1->currentIndex()), {Text1->text(), Text2->text(), text3->text()});
    Text1->clear();
    Text2->clear();
    text3->clear();
    Label50->clear();
    // Back to no choice, so a second click on the button stops at the check above instead of
    // writing the emptied fields into the same unit.
    Combo1->setCurrentIndex(-1);
    Combo1->setFocus();
}

void REGCATASTO::Command2_Click()
{
    close();
}

} // namespace zp
