/*
 * Collects each naming of a person by a unit, from the last period of each condominium, and shows
 * the rows in a grid that can be copied to a spreadsheet. The constructor lists the condominiums,
 * then Carica_elenco_nominativi has Elenco_generale_nominativi gather the rows one condominium at
 * a time and sort them by name. The "pp" and "edi" archives are opened on handles of the list's
 * own, while arch_condo is shared and used as already open. Archives that do not open are noted on
 * the way and told in one message, after the grid is filled.
 */
#include "units/ELNOM.h"

#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/CondominiNonLetti.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioniCartella.h"
#include "storage/QRB1.h"
#include "units/ComuniUnita.h"
#include "units/Unita.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCollator>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace zp {

namespace {

// Has to agree with kElnomColonneGriglia and with the texts in Aggiungi_riga. An entry too many
// does not compile, but one too few does, and leaves a null heading of width 0.
constexpr int kElnomColonne = 7;
constexpr int kElnomColonneFoglio = 13;
constexpr int kElnomComproprietari = 50;
constexpr int16_t kElnomOperazioneLettura = 5;
constexpr int16_t kElnomPosizioneRilettura = 1309;

// Headings and widths (twips) of the grid's columns, in column order.
struct ColonnaElnom {
    const char* intestazione;
    int larghezza;
};
const ColonnaElnom kElnomColonneGriglia[kElnomColonne] = {
    {"Nominativo", 3700}, {"Condominio", 3700}, {"Unità", 1200}, {"Scala", 1200},
    {"Piano", 1200},      {"Interno", 1200},    {"Edificio", 1600},
};

QString Testo_elnom(const std::string& s)
{
    return QString::fromStdString(s);
}

// The archives of another condominium's period on handles of the list's own,
// closed when it ends.
class ArchivioElnom {
public:
    explicit ArchivioElnom(const QString& nome) : stato_(ApriArchivio(nome, handle_)) { aperto_ = stato_ == 0; }
    ~ArchivioElnom()
    {
        // A handle whose opening failed must not be closed.
        if (aperto_)
            ChiudiArchivio(handle_);
    }
    // A copy would close the same handle a second time.
    ArchivioElnom(const ArchivioElnom&) = delete;
    ArchivioElnom& operator=(const ArchivioElnom&) = delete;
    bool Aperto() const { return aperto_; }
    int32_t Handle() const { return handle_; }
    int16_t Stato() const { return stato_; }

private:
    // The order of these members matters: handle_ is set to 0 before the initializer of stato_
    // opens the archive and fills it. Declared after stato_, it would be put back to 0 and the
    // open handle lost.
    int32_t handle_ = 0;
    int16_t stato_ = 0;
    bool aperto_ = false;
};

// Reads the current condominium's record back into rec_condo when the list
// is done, however it ends.
class RiletturaCondominioElnom {
public:
    RiletturaCondominioElnom() = default;
    ~RiletturaCondominioElnom()
    {
        // With no current condominium there is no record to read back.
        if (codice_condominio.isEmpty())
            return;
        // This runs in a destructor, so an exception let out of these calls would end the program.
        Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
        Errore_archivi(kElnomOperazioneLettura, kArchivioCondominio, kElnomPosizioneRilettura);
    }
    RiletturaCondominioElnom(const RiletturaCondominioElnom&) = delete;
    RiletturaCondominioElnom& operator=(const RiletturaCondominioElnom&) = delete;
};

// A unit read from a condominium, with the name of its building.
struct UnitaElnom {
    DatiUnita unita;
    QString edificio;
};

// The rows of one condominium, persons in the order of their name index,
// for each person the units in key order and in a unit the namings in the
// order owner, tenant, new tenant, new owner, co-owners 1 to 50. A
// condominium whose last period cannot be read is added to `non_letti`.
void Righe_condominio_elnom(const CondominioElenco& voce, const GestioniCartella& gestioni,
                            std::vector<RigaElencoNominativi>& righe, CondominiNonLetti& non_letti)
{
    DatiCondominio condominio;
    // Without its record the condominium has neither name nor unit counts; it is passed over and
    // not noted in `non_letti`.
    if (Leggi(arch_condo, 0, 1, voce.codice, condominio) != 0)
        return;
    const QString gestione = gestioni.Ultima(voce.codice);
    if (gestione.isEmpty()) {
        // A free code has no period, and is no condominium to tell of.
        if (CondominiNonLetti::DaNominare(condominio))
            non_letti.SenzaGestione(voce.codice, Testo_elnom(condominio.descrizione));
        return;
    }
    ArchivioElnom pp(NomeArchivio(QStringLiteral("pp"), voce.codice, gestione));
    if (!pp.Aperto()) {
        non_letti.ArchivioNonAperto(voce.codice, Testo_elnom(condominio.descrizione), QStringLiteral("pp"), gestione,
                                    pp.Stato());
        return;
    }
    // When this opening fails, the return below closes "pp" through its destructor.
    ArchivioElnom edi(NomeArchivio(QStringLiteral("edi"), voce.codice, gestione));
    if (!edi.Aperto()) {
        non_letti.ArchivioNonAperto(voce.codice, Testo_elnom(condominio.descrizione), QStringLiteral("edi"),
                                    gestione, edi.Stato());
        return;
    }

    std::vector<UnitaElnom> unita;
    // The counts come from the record and are held to ranges the loops can bear: -1 gives no
    // building, 150 stops at 99. Buildings and units are both numbered from 1.
    const int edifici = std::clamp<int>(condominio.numero_edifici, 0, 99);
    for (int b = 1; b <= edifici; ++b) {
        const QString nome = condominio.supercondominio == 1 ? Testo_elnom(condominio.nomi_edifici[b]) : QString();
        const int quante = std::clamp<int>(condominio.unita_per_edificio[b], 0, 999);
        for (int n = 1; n <= quante; ++n) {
            DatiUnita letta;
            // A number without a record is only a gap: the loop goes on to the next number, as
            // later units may exist.
            if (Leggi(edi.Handle(), 0, 1, Chiave_unita(Codice_edificio(b), n), letta) == 0)
                unita.push_back({std::move(letta), nome});
        }
    }

    // For each person's code, the units that name him, once per naming and
    // in the order above: the same rows as reading every unit for every
    // person, with the units read once.
    std::map<std::string, std::vector<std::size_t>> nominati;
    // The values are positions in `unita`, added unit by unit, so each person's list is already in
    // key order. Someone who is both owner and tenant of the unit at position 4 gets 4 twice, and
    // so two rows.
    for (std::size_t i = 0; i < unita.size(); ++i) {
        const DatiUnita& u = unita[i].unita;
        // All four codes are entered without looking at whether a change is registered, so a
        // former and a new owner both get their row. Empty codes gather under the empty key, which
        // the reading of persons below passes over.
        for (const std::string* codice : {&u.codice_proprietario, &u.codice_inquilino, &u.codice_nuovo_inquilino,
                                          &u.codice_nuovo_proprietario})
            nominati[*codice].push_back(i);
        // Reads entries 1 to 50, so the record must hold at least 51; entry 0 is not used.
        for (int c = 1; c <= kElnomComproprietari; ++c)
            nominati[u.codici_comproprietari[static_cast<std::size_t>(c)]].push_back(i);
    }

    const QString nome_condominio = Testo_elnom(condominio.descrizione);
    DatiNominativo persona;
    QString codice;
    // Index 1 gives the persons by name, and the code of each comes back through the last argument
    // of LeggiSuccessivo.
    Inizio(pp.Handle(), 1);
    while (LeggiSuccessivo(pp.Handle(), 1, persona, &codice) == 0) {
        const auto trovati = nominati.find(codice.toStdString());
        // Passes over persons no unit names, and an empty code, which would otherwise match all
        // the blank places of the units.
        if (codice.isEmpty() || trovati == nominati.end())
            continue;
        for (std::size_t i : trovati->second) {
            const UnitaElnom& u = unita[i];
            righe.push_back({Testo_elnom(persona.nominativo), nome_condominio, Testo_elnom(u.unita.descrizione),
                             Testo_elnom(u.unita.scala), Testo_elnom(u.unita.piano), Testo_elnom(u.unita.interno),
                             u.edificio});
        }
    }
}

} // namespace

std::vector<CondominioElenco> Condomini_elenco_nominativi()
{
    std::vector<CondominioElenco> condomini;
    DatiCondominio condominio;
    QString codice;
    // The order of index 1 lasts to the end: rows are gathered in it, and the stable sort by name
    // keeps it among rows of the same name. The loop stops at the first status other than 0.
    Inizio(arch_condo, 1);
    while (LeggiSuccessivo(arch_condo, 1, condominio, &codice) == 0)
        condomini.push_back({codice, Testo_elnom(condominio.descrizione)});
    return condomini;
}

QString Voce_condominio_elnom(const CondominioElenco& condominio)
{
    return condominio.descrizione + QString(30, QLatin1Char(' ')) + condominio.codice;
}

int Ultima_gestione_condominio(const QString& codice)
{
    // Text that is not a number, the empty one included, gives 0.
    return UltimaGestione(codice).toInt();
}

std::vector<RigaElencoNominativi> Elenco_generale_nominativi(const std::vector<CondominioElenco>& condomini,
                                                            CondominiNonLetti* non_letti)
{
    // Declared first so that it is destroyed last: the current record is read back after all other
    // reading, also when an exception leaves this function.
    const RiletturaCondominioElnom rilettura;
    const GestioniCartella gestioni;
    // Takes the notes when the caller passes no `non_letti`, and is then dropped, so
    // Righe_condominio_elnom can rely on a real object.
    CondominiNonLetti tralasciati;
    std::vector<RigaElencoNominativi> righe;
    for (const CondominioElenco& voce : condomini)
        Righe_condominio_elnom(voce, gestioni, righe, non_letti ? *non_letti : tralasciati);

    // The Italian rules are named outright, so the order does not depend on the language set on
    // the computer.
    QCollator ordine{QLocale(QLocale::Italian, QLocale::Italy)};
    ordine.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(righe.begin(), righe.end(), [&ordine](const RigaElencoNominativi& a, const RigaElencoNominativi& b) {
        const int confronto = ordine.compare(a.nominativo, b.nominativo);
        if (confronto != 0)
            return confronto < 0;
        // Names the collator finds equal, such as "Rossi" and "ROSSI", are parted by character
        // code. Otherwise the two spellings could alternate, and the grid, which joins only
        // identical neighbours, would show the same name several times.
        return a.nominativo < b.nominativo;
    });
    return righe;
}

// ---- The window ---------------------------------------------------------------------

ELNOM::ELNOM(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("ELNOM"));
    setWindowTitle(QStringLiteral("Elenco generale nominativi"));

    Combo1 = Lista_nascosta_unita2("Combo1", this);

    Grid1 = new QTableWidget(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setFont(Carattere_fisso_unita2());
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->hide();
    Grid1->horizontalHeader()->setHighlightSections(false);
    Grid1->setWordWrap(false);
    Grid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(Grid1->font()).height() + 6);

    Command1 = new QPushButton(QStringLiteral("&Copia nel foglio el."), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* pulsante : {Command1, Command2})
        pulsante->setMinimumWidth(std::max(Pixel_unita(1800), pulsante->sizeHint().width()));

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(Grid1, 1);
    disposizione->addLayout(pulsanti);

    connect(Command1, &QPushButton::clicked, this, &ELNOM::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    Prepara_finestra_unita(this);

    // The list of condominiums must stand before Carica_elenco_nominativi reads it. The whole
    // loading happens within the constructor, and the width below is taken after it because the
    // columns may have grown.
    condomini_ = Condomini_elenco_nominativi();
    for (const CondominioElenco& condominio : condomini_)
        Combo1->addItem(Voce_condominio_elnom(condominio));
    Intestazione_griglia();
    Carica_elenco_nominativi();

    // Wide enough for every column, within the screen.
    int larghezza = Grid1->frameWidth() * 2 + Grid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < kElnomColonne; ++c)
        larghezza += Grid1->columnWidth(c);
    // At most nine tenths of the usable width: on 1920 pixels the grid asks for no more than 1728,
    // and scrolls sideways for the rest. Without a screen the full width stands.
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        larghezza = std::min(larghezza, schermo->availableGeometry().width() * 9 / 10);
    Grid1->setMinimumSize(larghezza, Pixel_unita(5500));
}

void ELNOM::Intestazione_griglia()
{
    Grid1->setColumnCount(kElnomColonne);
    QStringList intestazioni;
    // The headings are UTF-8 text, which "Unità" needs to show its accent.
    for (const ColonnaElnom& c : kElnomColonneGriglia)
        intestazioni << QString::fromUtf8(c.intestazione);
    // This creates the header items; before it, horizontalHeaderItem in the loop below would give
    // null.
    Grid1->setHorizontalHeaderLabels(intestazioni);
    for (int c = 0; c < kElnomColonne; ++c) {
        Grid1->setColumnWidth(c, Pixel_unita(kElnomColonneGriglia[c].larghezza));
        Grid1->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void ELNOM::Carica_elenco_nominativi()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Spans belong to the view and not to the cells, so those of an earlier loading are removed
    // before new rows come in.
    Grid1->clearSpans();
    Grid1->setRowCount(0);
    Intestazione_griglia();

    // Reading every condominium can take a while: the hourglass is all that
    // shows it.
    CondominiNonLetti non_letti;
    const auto elenco = Elenco_generale_nominativi(condomini_, &non_letti);
    for (const RigaElencoNominativi& riga : elenco)
        Aggiungi_riga(riga);

    // A column whose texts are wider than its width grows to show them whole.
    for (int c = 0; c < kElnomColonne; ++c) {
        // Fitting to the contents can also shrink a column, so the larger of the two widths is set
        // afterwards.
        Grid1->resizeColumnToContents(c);
        Grid1->setColumnWidth(c, std::max(Pixel_unita(kElnomColonneGriglia[c].larghezza), Grid1->columnWidth(c)));
    }

    // A name repeated on consecutive rows shows once.
    const int righe = Grid1->rowCount();
    // Each turn takes one run of equal names: for A, A, B the first covers rows 0 and 1, the
    // second row 2 alone, which needs no span. It relies on the rows being sorted and on
    // Aggiungi_riga having filled column 0. The covered cells keep their text, so the copy to the
    // sheet has the name on each row.
    for (int inizio = 0; inizio < righe;) {
        int fine = inizio + 1;
        while (fine < righe && Grid1->item(fine, 0)->text() == Grid1->item(inizio, 0)->text())
            ++fine;
        if (fine - inizio > 1)
            Grid1->setSpan(inizio, 0, fine - inizio, 1);
        inizio = fine;
    }
    // Each override cursor needs its own restore; it comes before the message so that the user
    // does not meet it with the hourglass.
    QApplication::restoreOverrideCursor();
    // Every condominium left out, in one message once the list stands.
    non_letti.Avvisa();
}

void ELNOM::Aggiungi_riga(const RigaElencoNominativi& riga)
{
    const int r = Grid1->rowCount();
    Grid1->insertRow(r);
    // The texts follow the column order of kElnomColonneGriglia; a column moved there has to move
    // here as well.
    const QString testi[kElnomColonne] = {riga.nominativo, riga.condominio, riga.unita,  riga.scala,
                                          riga.piano,      riga.interno,    riga.edificio};
    for (int c = 0; c < kElnomColonne; ++c) {
        auto* cella = new QTableWidgetItem(testi[c]);
        cella->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The table takes ownership of the cell and deletes it with the row.
        Grid1->setItem(r, c, cella);
    }
}

void ELNOM::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FoglioModello& foglio = Inizia_foglio();
    // The sheet counts rows and columns from 1 and the grid from 0. Row 1 takes the headings, so
    // grid row 0 goes to sheet row 2.
    for (int c = 0; c < kElnomColonne; ++c)
        foglio.ImpostaTesto(1, c + 1, Grid1->horizontalHeaderItem(c)->text());
    const int righe = Grid1->rowCount();
    for (int r = 0; r < righe; ++r)
        for (int c = 0; c < kElnomColonne; ++c) {
            const QTableWidgetItem* cella = Grid1->item(r, c);
            foglio.ImpostaTesto(r + 2, c + 1, cella != nullptr ? cella->text() : QString());
        }
    // The last row written is righe + 1: ten grid rows fill sheet rows 2 to 11. The widths are
    // fitted after the texts are in, as they depend on them.
    foglio.LarghezzaAutomatica(1, 1, righe + 1, kElnomColonneFoglio, true);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
