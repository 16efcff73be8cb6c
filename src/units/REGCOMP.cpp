/*
 * Edits the list of persons who share a unit. Comproprietari_unita turns the codes in the unit's
 * record into text lines, and those lines in List1 are the window's working copy: adding and
 * removing touch the list alone until Command1_Click reads the codes back out of the lines and
 * hands them to Registra_comproprietari. The line format therefore links reading, duplicate checks
 * and writing, and its three functions must change together. The choice of building, unit and
 * person lives in scelta_, whose lists Combo200 and Combo300 give the unit key and the person code
 * at the position chosen in Combo2 and Combo3.
 */
#include "units/REGCOMP.h"
#include "platform/widgets/ListaScelta.h"

#include "storage/Archivi.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "units/ComuniUnita.h"
#include "units/Successione.h"
#include "units/Unita.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zp {

namespace {

// Used both as the number of blanks after the name and as the number of characters read back as
// the name. Keeping the two equal ensures that the code never slips into the name.
constexpr int kRegcompSpazi = 40;
constexpr int kRegcompCodice = 5;

} // namespace

// ---- The co-owners of a unit ----------------------------------------------------------

QString Riga_comproprietario(const QString& nome, const QString& codice)
{
    // "Romano" with code "00012" gives 6 + 40 + 5 = 51 characters.
    return nome + QString(kRegcompSpazi, QLatin1Char(' ')) + codice;
}

QString Codice_riga_comproprietario(const QString& riga)
{
    // Relies on codes of exactly 5 characters: a shorter one would come back with blanks in front
    // and match no key.
    return riga.right(kRegcompCodice);
}

QString Nome_riga_comproprietario(const QString& riga)
{
    // For "Romano" the first 40 characters are the name and 34 blanks, and trimming leaves
    // "Romano". A name longer than 40 characters comes back cut to 40.
    return riga.left(kRegcompSpazi).trimmed();
}

// Two passes over the archives: the unit is read and edi closed, then pp is opened to find the
// name behind each code.
QStringList Comproprietari_unita(const QString& chiave_unita)
{
    QStringList righe;
    Apri_edi();
    if (stato_archivi != 0)
        return righe;
    DatiUnita unita;
    const bool letta = Leggi(arch_edi, 0, 1, chiave_unita, unita) == 0;
    Chiudi_edi();
    if (!letta)
        return righe;

    Apri_pp();
    if (stato_archivi != 0)
        return righe;
    // Entry 0 is not read. An empty entry is skipped rather than taken as the end, so codes after
    // a gap are still listed.
    for (int i = 1; i <= kRegcompMassimo; ++i) {
        const QString codice = QString::fromStdString(unita.codici_comproprietari[static_cast<std::size_t>(i)]);
        if (codice.isEmpty())
            continue;
        DatiNominativo persona;
        if (Leggi(arch_pp, 0, 1, codice, persona) == 0)
            righe << Riga_comproprietario(QString::fromStdString(persona.nominativo), codice);
    }
    Chiudi_pp();
    return righe;
}

bool Registra_comproprietari(const QString& chiave_unita, const QStringList& codici)
{
    // Only the co-owners change.
    return Riscrivi_unita(chiave_unita, 788, QStringLiteral("I comproprietari non sono stati registrati."),
                          [&codici](DatiUnita& u) {
                              // Clears the old codes first, so a shorter list leaves none of them
                              // behind. With three codes stored and two passed, entries 1 and 2
                              // are filled and entry 3 stays empty.
                              for (std::string& codice : u.codici_comproprietari)
                                  codice.clear();
                              // Codes beyond the fiftieth are dropped. The list counts from 0 and
                              // the record from 1, hence codici[k - 1] below.
                              const int numero = std::min<int>(static_cast<int>(codici.size()), kRegcompMassimo);
                              for (int k = 1; k <= numero; ++k)
                                  u.codici_comproprietari[static_cast<std::size_t>(k)] = codici[k - 1].toStdString();
                          });
}

// ---- The window -------------------------------------------------------------------------

REGCOMP::REGCOMP(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("REGCOMP"));
    setWindowTitle(QStringLiteral("Registrazione comproprietario"));

    const QFont fisso = Carattere_fisso_unita2();

    scelta_ = Crea_scelta_unita_persona(this, QStringLiteral("Combo2"), true);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(fisso);
    List1->setMinimumHeight(Pixel_unita(2400));
    // Room for 30 + 40 + 5 = 75 characters: in the fixed-width font a name of up to 30 characters
    // shows together with its code.
    List1->setMinimumWidth(List1->fontMetrics().horizontalAdvance(QString(30 + kRegcompSpazi + kRegcompCodice, QLatin1Char('M')))
                           + Pixel_unita(400));

    Command4 = Pulsante_unita2(QStringLiteral("&Inserisci"), "Command4", this);
    Command3 = Pulsante_unita2(QStringLiteral("&Elimina"), "Command3", this);
    Command1 = Pulsante_unita2(QStringLiteral("&Registra"), "Command1", this);
    Command2 = Pulsante_unita2(QStringLiteral("&Annulla"), "Command2", this);

    // The grid belongs to scelta_, which has its own controls in it; the cells used here must be
    // ones it leaves free.
    QGridLayout* campi = scelta_.campi;
    campi->addWidget(Command4, 3, 2);
    campi->addWidget(List1, 4, 0, 1, 2);
    campi->addWidget(Command3, 4, 2, Qt::AlignTop);
    // Together with the stretch given to the grid below, this sends extra window height to the row
    // of List1.
    campi->setRowStretch(4, 1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);

    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(campi, 1);
    disposizione->addSpacing(6);
    disposizione->addLayout(pulsanti);

    connect(scelta_.Combo1, &QComboBox::activated, this, &REGCOMP::Combo1_Click);
    // A text naming no unit lists no co-owners.
    SuSceltaLista(scelta_.Combo2, this, [this] { Combo2_Click(scelta_.Combo2->currentIndex()); });
    connect(Command1, &QPushButton::clicked, this, &REGCOMP::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &REGCOMP::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &REGCOMP::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &REGCOMP::Command4_Click);

    Prepara_finestra_unita(this);

    Carica_scelta_unita_persona(scelta_);

}

// The list is emptied just when Scegli_edificio_scelta returns true; otherwise the co-owners shown
// stay.
void REGCOMP::Combo1_Click(int posizione)
{
    // Another building's units: the co-owners shown belonged to a unit of
    // the one left.
    if (Scegli_edificio_scelta(scelta_, posizione))
        List1->clear();
}

// The list is cleared before the position is checked, so a position of -1 leaves it empty instead
// of showing the previous unit's co-owners.
void REGCOMP::Combo2_Click(int posizione)
{
    List1->clear();
    if (posizione < 0 || posizione >= scelta_.Combo2->count())
        return;
    scelta_.Combo2->setCurrentIndex(posizione);
    List1->addItems(Comproprietari_unita(scelta_.Combo200->itemText(posizione)));
}

// Writes the lines as they stand, in list order. An empty list is valid and removes all co-owners
// from the unit.
void REGCOMP::Command1_Click()
{
    if (scelta_.Combo2->currentIndex() < 0) {
        Beep();
        Messaggio(QStringLiteral("Non è stata inserita l'unità"), 48, QStringLiteral("Errore"));
        return;
    }
    QStringList codici;
    for (int i = 0; i < List1->count(); ++i)
        codici << Codice_riga_comproprietario(List1->item(i)->text());
    // The unit key must be read before the lists are reset below, since it depends on Combo2's
    // position.
    Registra_comproprietari(scelta_.Combo200->itemText(scelta_.Combo2->currentIndex()), codici);
    scelta_.Combo3->setCurrentIndex(-1);
    scelta_.Combo2->setCurrentIndex(-1);
    List1->clear();
    scelta_.Combo2->setFocus();
}

void REGCOMP::Command2_Click()
{
    close();
}

void REGCOMP::Command3_Click()
{
    // takeItem takes the line out of the list and leaves its ownership to the caller, hence the
    // delete. With no current line nothing happens.
    if (QListWidgetItem* riga = List1->currentItem())
        delete List1->takeItem(List1->row(riga));
}

// Adds the person to the list on screen; the record changes when the list is registered.
void REGCOMP::Command4_Click()
{
    const int scelta = scelta_.Combo3->currentIndex();
    if (scelta < 0)
        return;
    // The fiftieth line is still accepted; with 50 present the request is ignored without a
    // message.
    if (List1->count() >= kRegcompMassimo)
        return;
    const QString nome = scelta_.Combo3->itemText(scelta);
    const QString codice = scelta_.Combo300->itemText(scelta);
    for (int i = 0; i < List1->count(); ++i) {
        const QString riga = List1->item(i)->text();
        // Either match refuses the person. The chosen name is trimmed because the name read from a
        // line is trimmed too.
        if (Nome_riga_comproprietario(riga) == nome.trimmed() || Codice_riga_comproprietario(riga) == codice) {
            Messaggio(QStringLiteral("Nominativo già inserito"), 48, QString());
            return;
        }
    }
    List1->addItem(Riga_comproprietario(nome, codice));
}

} // namespace zp
