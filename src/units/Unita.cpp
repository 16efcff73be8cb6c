/*
 * Gives the unit windows their common ground: keys and text lines of buildings and units, the
 * reading and saving of a building's units, numbers typed in cells and a grid of two panes.
 * Reading yields one row per unit number, row r standing for unit r + 1, also where no record
 * exists. Saving takes the write lock on edi, reads the record again into rec_edi, copies it to
 * recw_edi, changes the fields concerned and writes it. Those buffers and stato_archivi are
 * shared, so the steps must keep this order. Building names and counts come from rec_condo, which
 * must be filled beforehand.
 */
#include "platform/widgets/Tastierino.h"
#include "shell/Dimensioni.h"
#include "units/Unita.h"
#include "platform/widgets/DelegatoNumero.h"

#include "shell/Principale.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/Formato.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/Numeri.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "units/Nominativi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>

namespace zp {

namespace {

constexpr int16_t kUnitaPosizioneScrittura = 789;
constexpr int kUnitaMassimoTabelle = 900;
// One less than the 16 characters of the description's column in Riga_unita, so a saved
// description is shown whole with a blank after it.
constexpr int kUnitaLunghezzaDescrizione = 15;

QString Unita_testo(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// ---- Buildings and units ------------------------------------------------------------

QString Codice_edificio(int edificio)
{
    // Padded with a zero to two digits, building 3 giving "03"; Chiave_unita puts this code at the
    // front of its key.
    return QStringLiteral("%1").arg(edificio, 2, 10, QLatin1Char('0'));
}

QString Chiave_unita(const QString& codice_edificio, int unita)
{
    // The unit number takes three digits after the building code: building "03" and unit 12 give
    // "03012". Keys keep their five characters only up to unit 999.
    return codice_edificio + QStringLiteral("%1").arg(unita, 3, 10, QLatin1Char('0'));
}

// ---- The unit line --------------------------------------------------------------------

namespace {

QString Colonna_riga_unita(const QString& testo, int larghezza)
{
    // The inner call fits the text to one character less than the column and the outer one adds
    // the last blank, so a long text never touches the next column: in width 6, "ABCDEFG" leaves
    // "ABCDE" and a blank.
    return ColonnaTesto(ColonnaTesto(testo, larghezza - 1), larghezza);
}

} // namespace

QString Riga_unita(const DatiUnita& unita, const std::optional<QString>& nome_edificio)
{
    QString riga;
    if (nome_edificio)
        riga += Colonna_riga_unita(*nome_edificio, 21);
    riga += Colonna_riga_unita(Unita_testo(unita.descrizione), 16) + Colonna_riga_unita(Unita_testo(unita.scala), 6)
        + Colonna_riga_unita(Unita_testo(unita.piano), 6) + Unita_testo(unita.interno);
    return riga;
}

QString Nome_unita(const QString& descrizione, const QString& scala, const QString& piano, const QString& interno)
{
    // Only parts that hold more than blanks are joined, each but the description with its word in
    // front: "Box", an empty staircase, "2" and "5" give "Box piano 2 interno 5".
    QStringList parti;
    if (!descrizione.trimmed().isEmpty()) parti << descrizione.trimmed();
    if (!scala.trimmed().isEmpty()) parti << QStringLiteral("scala ") + scala.trimmed();
    if (!piano.trimmed().isEmpty()) parti << QStringLiteral("piano ") + piano.trimmed();
    if (!interno.trimmed().isEmpty()) parti << QStringLiteral("interno ") + interno.trimmed();
    return parti.join(QLatin1Char(' '));
}

QString Nome_unita(const DatiUnita& unita)
{
    return Nome_unita(Unita_testo(unita.descrizione), Unita_testo(unita.scala), Unita_testo(unita.piano),
                      Unita_testo(unita.interno));
}

QString Intestazione_riga_unita(bool con_edificio)
{
    // The blanks repeat the column widths of Riga_unita, 21 for the building and then 16, 6 and 6.
    // A width changed there must be changed here too, or the headings no longer stand over their
    // columns.
    return con_edificio ? QStringLiteral("Edificio             Unità           Scala Piano Interno")
                        : QStringLiteral("Unità           Scala Piano Interno");
}

std::vector<EdificioCondominio> Edifici_condominio()
{
    std::vector<EdificioCondominio> edifici;
    // The limit of 99 matches the two digits of a building code and the range that Unita_edificio
    // accepts; a negative number gives an empty list.
    const int numero = std::clamp<int>(rec_condo.numero_edifici, 0, 99);
    for (int b = 1; b <= numero; ++b)
        edifici.push_back({Unita_testo(rec_condo.nomi_edifici[b]), std::max<int>(rec_condo.unita_per_edificio[b], 0)});
    return edifici;
}

bool Condominio_con_edifici()
{
    return rec_condo.supercondominio != 0;
}

int Unita_edificio(int edificio)
{
    // A building number out of range counts as a building without units, so a caller's loop over
    // its units simply does not run and the array is not read outside its places.
    if (edificio < 1 || edificio > 99)
        return 0;
    return std::max<int>(rec_condo.unita_per_edificio[edificio], 0);
}

// ---- A unit's owner and tenant ------------------------------------------------------------

std::string Codice_proprietario_corrente(const DatiUnita& unita)
{
    // Only the value 1 turns to the new owner's key; with any other value the stored owner still
    // counts.
    return unita.subentro_proprietario == 1 ? unita.codice_nuovo_proprietario : unita.codice_proprietario;
}

std::string Codice_inquilino_corrente(const DatiUnita& unita)
{
    // The tenant's mark has one case more than the owner's: 1 gives the new tenant, 0 the stored
    // one, and any other value an empty key, that is, no tenant.
    if (unita.subentro_inquilino == 1)
        return unita.codice_nuovo_inquilino;
    if (unita.subentro_inquilino == 0)
        return unita.codice_inquilino;
    return std::string();
}

QString Nome_persona_unita(const std::string& codice)
{
    // An empty key is the normal case of a unit without a tenant and needs no read. A failed read
    // also ends in an empty name. The function does not open pp, so the caller must have it open.
    if (codice.empty())
        return QString();
    DatiNominativo persona;
    if (Leggi(arch_pp, 0, 1, QString::fromStdString(codice), persona) != 0)
        return QString();
    return Unita_testo(persona.nominativo);
}

// ---- The units of a building -------------------------------------------------------------

std::vector<std::optional<DatiUnita>> Unita_edificio_lette(const QString& codice_edificio, int unita)
{
    // One place per unit number, all empty at first. A unit that cannot be read leaves its place
    // empty instead of closing the gap, so the position still tells the number: place 4 is unit 5.
    std::vector<std::optional<DatiUnita>> lette(static_cast<std::size_t>(std::max(unita, 0)));
    Apri_edi();
    for (int u = 1; u <= unita; ++u) {
        DatiUnita letta;
        if (Leggi(arch_edi, 0, 1, Chiave_unita(codice_edificio, u), letta) == 0)
            lette[static_cast<std::size_t>(u - 1)] = std::move(letta);
    }
    Chiudi_edi();
    return lette;
}

std::vector<RigaEdificio> Leggi_unita_edificio(const QString& codice_edificio, int unita)
{
    // This call opens and closes edi by itself; pp is opened only afterwards, for the names.
    const std::vector<std::optional<DatiUnita>> lette = Unita_edificio_lette(codice_edificio, unita);
    std::vector<RigaEdificio> righe(lette.size());
    Apri_pp();
    for (std::size_t i = 0; i < lette.size(); ++i) {
        if (!lette[i])
            continue;
        const DatiUnita& letta = *lette[i];
        RigaEdificio& riga = righe[i];
        riga.registrata = true;
        riga.descrizione = Unita_testo(letta.descrizione);
        riga.scala = Unita_testo(letta.scala);
        riga.piano = Unita_testo(letta.piano);
        riga.interno = Unita_testo(letta.interno);
        // The names are those of the stored owner and tenant, whatever the succession marks say,
        // because Salva_unita_edificio writes the names of the grid back into these same two
        // fields.
        riga.proprietario = Nome_persona_unita(letta.codice_proprietario);
        riga.inquilino = Nome_persona_unita(letta.codice_inquilino);
        riga.persone = Format(letta.numero_persone, QStringLiteral("##0"));
    }
    Chiudi_pp();
    return righe;
}

std::optional<ErroreEdificio> Controlla_unita_edificio(const std::vector<RigaEdificio>& righe)
{
    // The first pass needs no archive and stops at the first blank description or owner. The row
    // returned counts from 0 while the message counts from 1: a fault in row 0 speaks of unit 1.
    for (std::size_t r = 0; r < righe.size(); ++r) {
        const QString numero = QString::number(r + 1);
        if (righe[r].descrizione.trimmed().isEmpty())
            return ErroreEdificio{QStringLiteral("Non è stata inserita la descrizione dell'unità ") + numero,
                                  static_cast<int>(r), 1};
        if (righe[r].proprietario.trimmed().isEmpty())
            return ErroreEdificio{QStringLiteral("Non è stato inserito il proprietario dell'unità ") + numero,
                                  static_cast<int>(r), 5};
    }
    // Names are looked up only when no required field is blank. The loop ends at the first name
    // not found in pp; a blank tenant is allowed and is not looked up. The closing true sets this
    // kind of error apart from a blank field.
    Apri_pp();
    std::optional<ErroreEdificio> errore;
    for (std::size_t r = 0; r < righe.size() && !errore; ++r) {
        if (Codice_nominativo(righe[r].proprietario).isEmpty())
            errore = ErroreEdificio{QStringLiteral("Il nominativo inserito non risulta registrato"),
                                    static_cast<int>(r), 5, true};
        else if (!righe[r].inquilino.trimmed().isEmpty() && Codice_nominativo(righe[r].inquilino).isEmpty())
            errore = ErroreEdificio{QStringLiteral("Il nominativo inserito non risulta registrato"),
                                    static_cast<int>(r), 6, true};
    }
    Chiudi_pp();
    return errore;
}

void Salva_unita_edificio(const QString& codice_edificio, const std::vector<RigaEdificio>& righe)
{
    // pp is needed during the save because the grid holds names and the record holds keys. The
    // rows should have passed Controlla_unita_edificio: a name not found gives an empty key, and
    // that is what would be stored.
    Apri_pp();
    Apri_edi();
    // Every unit of the building, or none; each read again under the
    // archive's write lock, so that what another workstation wrote into it
    // meanwhile (its totals, a change of owner) is not overwritten.
    GruppoScritture gruppo;
    gruppo.Prendi({{arch_edi, kArchivioEdificio}}, kUnitaPosizioneScrittura);
    for (std::size_t r = 0; r < righe.size(); ++r) {
        if (gruppo.Stato() != 0)
            break; // reported; nothing of the group is left
        const RigaEdificio& riga = righe[r];
        const QString chiave = Chiave_unita(codice_edificio, static_cast<int>(r) + 1);
        // The stored record, read again now: every field the grid does not
        // show is written back as it stands in the archive.
        if (Leggi(arch_edi, 0, 1, chiave, rec_edi) == 0)
            Copia_record_edi();
        else
            recw_edi = DatiUnita{};
        recw_edi.codice_edificio = codice_edificio.toStdString();
        recw_edi.descrizione = riga.descrizione.left(kUnitaLunghezzaDescrizione).toStdString();
        recw_edi.scala = riga.scala.toStdString();
        recw_edi.piano = riga.piano.toStdString();
        recw_edi.interno = riga.interno.toStdString();
        recw_edi.codice_proprietario = Codice_nominativo(riga.proprietario).toStdString();
        recw_edi.codice_inquilino =
            riga.inquilino.trimmed().isEmpty() ? std::string() : Codice_nominativo(riga.inquilino).toStdString();
        recw_edi.numero_persone = Val(riga.persone);
        // Built from the building, staircase, floor and interior just set, so it must come after
        // them; computed earlier, it would still describe the old values.
        recw_edi.chiave_ordinamento =
            ChiaveOrdinamentoUnita(recw_edi.codice_edificio, recw_edi.scala, recw_edi.piano, recw_edi.interno);
        Scrivi(arch_edi, chiave, recw_edi, 0);
        Errore_archivi(4, kArchivioEdificio, kUnitaPosizioneScrittura);
    }
    // The group is confirmed only if it is still in order after the last unit; a failure of the
    // confirmation itself is reported here, since the loop can no longer do it.
    if (gruppo.Stato() == 0 && gruppo.Conferma() != 0)
        Errore_archivi(4, kArchivioEdificio, kUnitaPosizioneScrittura);
    Chiudi_edi();
    Chiudi_pp();
}

// Changes one unit in place. `cambia` gets the record as read under the write lock and should
// touch only its own fields, since the whole record is written back. `coda` ends the message shown
// when the unit no longer exists. The result is true only when the write and its confirmation
// succeeded.
bool Riscrivi_unita(const QString& chiave_unita, int16_t posizione, const QString& coda,
                    const std::function<void(DatiUnita&)>& cambia)
{
    Apri_edi();
    if (stato_archivi != 0)
        return false;
    GruppoScritture gruppo;
    if (gruppo.Prendi({{arch_edi, kArchivioEdificio}}, posizione) != 0) {
        Chiudi_edi();
        return false;
    }
    const int16_t letta = Leggi(arch_edi, 0, 1, chiave_unita, rec_edi);
    // Status 1 means that no such record exists, which gets a message in plain words. The group is
    // dropped and edi closed before the message box opens, so that the archive is not held while
    // the user reads.
    if (letta == 1) {
        gruppo.Annulla();
        Chiudi_edi();
        Beep();
        Messaggio(QStringLiteral("L'unità non risulta registrata: può essere stata eliminata da un'altra postazione. ") +
                      coda,
                  48, QStringLiteral("Errore"));
        return false;
    }
    if (letta != 0) {
        Errore_archivi(5, kArchivioEdificio, posizione);
        Chiudi_edi();
        return false;
    }
    Copia_record_edi();
    cambia(recw_edi);
    if (Scrivi(arch_edi, chiave_unita, recw_edi, 2) == 0)
        gruppo.Conferma();
    // The outcome is taken before the error report and the closing of edi, so that neither can
    // change the answer given to the caller.
    const bool scritta = stato_archivi == 0;
    Errore_archivi(4, kArchivioEdificio, posizione);
    Chiudi_edi();
    return scritta;
}

// ---- The units' values in the allocation tables -------------------------------------------

std::vector<TabellaValori> Tabelle_valori()
{
    std::vector<TabellaValori> tabelle;
    Apri_tab();
    if (stato_archivi != 0)
        return tabelle;
    Inizio(arch_tab, 0);
    DatiTabella letta;
    QString chiave;
    while (static_cast<int>(tabelle.size()) < kUnitaMassimoTabelle && LeggiSuccessivo(arch_tab, 0, letta, &chiave) == 0) {
        // The kinds of table wanted are taken as a range, both ends included, so the test depends
        // on the order of the enum: a new kind placed between the two would be listed as well.
        if (letta.tipo < TipoTabella_Millesimale || letta.tipo > TipoTabella_MetriQuadrati)
            continue;
        // A number beyond the values array has nowhere to keep its values.
        const int numero = chiave.toInt();
        // toInt() returns 0 for a key that is not a number, and the lower limit drops that case
        // too.
        if (numero < 1 || numero > kUnitaMassimoTabelle)
            continue;
        tabelle.push_back({numero, Unita_testo(letta.descrizione)});
    }
    Chiudi_tab();
    return tabelle;
}

std::vector<RigaValori> Leggi_valori_edificio(const QString& codice_edificio, int unita,
                                              const std::vector<TabellaValori>& tabelle)
{
    const std::vector<std::optional<DatiUnita>> lette = Unita_edificio_lette(codice_edificio, unita);
    std::vector<RigaValori> righe(lette.size());
    for (std::size_t i = 0; i < lette.size(); ++i) {
        if (!lette[i])
            continue;
        const DatiUnita& letta = *lette[i];
        RigaValori& riga = righe[i];
        riga.registrata = true;
        riga.descrizione = Unita_testo(letta.descrizione);
        riga.scala = Unita_testo(letta.scala);
        riga.piano = Unita_testo(letta.piano);
        riga.interno = Unita_testo(letta.interno);
        // Values are stored in the order of `tabelle`, not by table number: with tables 4 and 9,
        // valori[0] comes from place 4 and valori[1] from place 9. Salva_valori_edificio pairs
        // them the same way, so it must be given the same list.
        for (const TabellaValori& t : tabelle)
            riga.valori.push_back(letta.valori_tabelle[static_cast<std::size_t>(t.numero)]);
    }
    return righe;
}

void Salva_valori_edificio(const QString& codice_edificio, const std::vector<TabellaValori>& tabelle,
                           const std::vector<std::vector<double>>& valori)
{
    Apri_edi();
    // Every unit's values, or none; each unit read again under the archive's
    // write lock.
    GruppoScritture gruppo;
    gruppo.Prendi({{arch_edi, kArchivioEdificio}}, kUnitaPosizioneScrittura);
    for (std::size_t r = 0; r < valori.size(); ++r) {
        if (gruppo.Stato() != 0)
            break; // reported; nothing of the group is left
        const QString chiave = Chiave_unita(codice_edificio, static_cast<int>(r) + 1);
        // A unit that cannot be read is passed over and no record is created for it, unlike in
        // Salva_unita_edificio; its row was only holding the place of its number.
        if (Leggi(arch_edi, 0, 1, chiave, rec_edi) != 0)
            continue;
        Copia_record_edi();
        // The loop ends at the shorter of the two lists, so a row with fewer values leaves the
        // remaining tables of the unit as stored.
        for (std::size_t i = 0; i < tabelle.size() && i < valori[r].size(); ++i)
            recw_edi.valori_tabelle[static_cast<std::size_t>(tabelle[i].numero)] = valori[r][i];
        Scrivi(arch_edi, chiave, recw_edi, 0);
        Errore_archivi(4, kArchivioEdificio, kUnitaPosizioneScrittura);
    }
    if (gruppo.Stato() == 0 && gruppo.Conferma() != 0)
        Errore_archivi(4, kArchivioEdificio, kUnitaPosizioneScrittura);
    Chiudi_edi();
}

std::optional<Currency> Totale_colonna_unita(const std::vector<double>& valori)
{
    try {
        Currency totale;
        // Each value becomes a Currency before it is added, so the total is the sum of the
        // converted amounts. If a conversion or an addition throws, the caller gets no total
        // instead of a wrong one.
        for (double v : valori)
            totale += Currency(v);
        return totale;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// ---- Numbers typed in grid cells ----------------------------------------------------------

std::optional<double> Numero_cella_unita(const QString& testo)
{
    // Digits with at most one comma: a sign, a point or a blank is refused. The pattern alone
    // would also let through an empty text and a lone comma, so the next test asks for a digit on
    // at least one side.
    static const QRegularExpression forma(QStringLiteral("^([0-9]*)(,([0-9]*))?$"));
    const QRegularExpressionMatch m = forma.match(testo);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const QString numero = (m.captured(1).isEmpty() ? QStringLiteral("0") : m.captured(1)) + QLatin1Char('.')
                           + (m.captured(3).isEmpty() ? QStringLiteral("0") : m.captured(3));
    bool ok = false;
    const double valore = numero.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return valore;
}

QString Testo_cella_unita(double valore)
{
    // The fewest decimals that still give back the same double, and never an exponent, which
    // Numero_cella_unita would refuse: 0.1 is shown as "0,1".
    QString testo = QString::number(valore, 'f', QLocale::FloatingPointShortest);
    testo.replace(QLatin1Char('.'), QLatin1Char(','));
    return testo;
}

// ---- The grid ---------------------------------------------------------------------------------

VistaGriglia::VistaGriglia(QWidget* genitore) : CelleGriglia<ConPiedeColonne<QTableView>>(genitore)
{
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    piede_->hide();
}

void VistaGriglia::MostraPiede(bool mostra)
{
    piede_->setVisible(mostra);
    // Showing or hiding the footer changes the room left for the cells, so the layout is worked
    // out again at once.
    updateGeometries();
}

bool VistaGriglia::ConfermaModifica()
{
    // With no cell being edited there is nothing to confirm. A false result means that the typed
    // text is not acceptable; the editor then stays open with it, and the caller should not go on.
    if (state() != QAbstractItemView::EditingState)
        return true;
    if (QWidget* editor = indexWidget(currentIndex())) {
        if (!DelegatoNumero::Accettabile(editor))
            return false;
        // The text goes to the model before the editor is closed, since closing alone does not
        // store it. NoHint keeps the view from opening another cell.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return true;
}

namespace {

// The unit-number column: each cell drawn as a raised button with its
// number in the middle.
class DelegatoPulsanteUnita : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override
    {
        const QString testo = indice.data().toString();
        // An empty cell gets the ordinary drawing, so a row without a number shows no button.
        if (testo.isEmpty()) {
            QStyledItemDelegate::paint(p, opzione, indice);
            return;
        }
        QStyleOptionButton pulsante;
        pulsante.rect = opzione.rect;
        pulsante.text = testo;
        pulsante.state = QStyle::State_Enabled | QStyle::State_Raised;
        pulsante.palette = opzione.palette;
        const QWidget* w = opzione.widget;
        QStyle* stile = w ? w->style() : QApplication::style();
        stile->drawControl(QStyle::CE_PushButton, &pulsante, p, w);
    }
};

} // namespace

// Two views on a single model: the first `bloccate` columns show on the left and stay put, the
// others scroll on the right. Row and column numbers are those of the model in both, so callers
// need not know which pane shows a cell.
GrigliaUnita::GrigliaUnita(int bloccate, bool piede, QWidget* genitore)
    : QWidget(genitore), bloccate_(bloccate), modello_(new QStandardItemModel(this)),
      sinistra_(new VistaGriglia(this)), destra_(new VistaGriglia(this))
{
    sinistra_->setObjectName(QStringLiteral("Split0"));
    destra_->setObjectName(QStringLiteral("Split1"));
    auto* disposizione = new QHBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->setSpacing(0);
    disposizione->addWidget(sinistra_);
    disposizione->addWidget(destra_, 1);

    sinistra_->setModel(modello_);
    destra_->setModel(modello_);
    // The left pane takes neither focus nor typing; the keyboard always goes to the right one,
    // which is also the focus proxy of the whole grid.
    sinistra_->setFocusPolicy(Qt::NoFocus);
    sinistra_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sinistra_->setSelectionMode(QAbstractItemView::NoSelection);
    destra_->setSelectionMode(QAbstractItemView::SingleSelection);
    destra_->setSelectionBehavior(QAbstractItemView::SelectItems);
    setFocusProxy(destra_);

    // The same rows side by side: one vertical scroll bar, on the right,
    // moves both panes; both keep a sideways bar so their rows line up.
    sinistra_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sinistra_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    destra_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sinistra_->horizontalScrollBar()->setEnabled(false);
    sinistra_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    destra_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    destra_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Each scroll bar sets the other. This does not go round for ever, because a slider emits
    // valueChanged only when its value really changes.
    connect(destra_->verticalScrollBar(), &QAbstractSlider::valueChanged, sinistra_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(sinistra_->verticalScrollBar(), &QAbstractSlider::valueChanged, destra_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // A click in the left pane takes the row's first cell of the right one.
    connect(sinistra_, &QAbstractItemView::pressed, this, [this](const QModelIndex& indice) {
        // When all columns are locked, the right pane has no cell to go to and the click does
        // nothing.
        if (bloccate_ < modello_->columnCount()) {
            destra_->setCurrentIndex(modello_->index(indice.row(), bloccate_));
            destra_->setFocus();
        }
    });
    // A view does not take ownership of its delegate; the pane given as parent deletes it.
    sinistra_->setItemDelegateForColumn(0, new DelegatoPulsanteUnita(sinistra_));
    sinistra_->MostraPiede(piede);
    destra_->MostraPiede(piede);
}

void GrigliaUnita::ImpostaColonne(const QStringList& intestazioni, const std::vector<int>& larghezze)
{
    // clear() removes the rows as well as the columns and headings, so ImpostaRighe has to be
    // called after this method, not before.
    modello_->clear();
    modello_->setColumnCount(static_cast<int>(intestazioni.size()));
    modello_->setHorizontalHeaderLabels(intestazioni);
    for (int c = 0; c < static_cast<int>(intestazioni.size()); ++c) {
        const bool a_sinistra = c < bloccate_;
        sinistra_->setColumnHidden(c, !a_sinistra);
        destra_->setColumnHidden(c, a_sinistra);
        if (c < static_cast<int>(larghezze.size())) {
            sinistra_->setColumnWidth(c, larghezze[static_cast<std::size_t>(c)]);
            destra_->setColumnWidth(c, larghezze[static_cast<std::size_t>(c)]);
        }
    }
    // Comes last because it adds up the column widths just set.
    AdattaPannelloSinistro();
}

void GrigliaUnita::ImpostaRighe(int righe)
{
    // An open editor is dealt with first, while the row it belongs to still exists.
    ConfermaModifica();
    // All rows are removed before the new number is set, so each cell starts empty; changing only
    // the number would keep the old texts in the rows that remain.
    modello_->removeRows(0, modello_->rowCount());
    modello_->setRowCount(std::max(righe, 0));
}

QString GrigliaUnita::Testo(int riga, int colonna) const
{
    // A row or column outside the model gives an invalid index and so an empty text.
    return modello_->data(modello_->index(riga, colonna), Qt::EditRole).toString();
}

void GrigliaUnita::ImpostaTesto(int riga, int colonna, const QString& testo)
{
    modello_->setData(modello_->index(riga, colonna), testo, Qt::EditRole);
}

void GrigliaUnita::ImpostaPiede(int colonna, const QString& testo)
{
    (colonna < bloccate_ ? sinistra_ : destra_)->ImpostaPiede(colonna, testo);
}

QString GrigliaUnita::Piede(int colonna) const
{
    return (colonna < bloccate_ ? sinistra_ : destra_)->Piede(colonna);
}

bool GrigliaUnita::ConfermaModifica()
{
    // The right pane, where typing takes place, is asked first; if it refuses, the left one is not
    // asked.
    return destra_->ConfermaModifica() && sinistra_->ConfermaModifica();
}

void GrigliaUnita::AdattaPannelloSinistro()
{
    // Frame plus locked columns, exactly, so the left pane shows them whole and never needs to
    // scroll sideways.
    int larghezza = 2 * sinistra_->frameWidth();
    for (int c = 0; c < bloccate_ && c < modello_->columnCount(); ++c)
        larghezza += sinistra_->columnWidth(c);
    sinistra_->setFixedWidth(larghezza);
}

int GrigliaUnita::Larghezza_cornici() const
{
    // The width the grid needs beyond its columns: both frames, the vertical scroll bar and 2
    // pixels to spare. A window adds the column widths to this to show them all.
    return 2 * sinistra_->frameWidth() + 2 * destra_->frameWidth()
           + destra_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, destra_) + 2;
}

// ---- Window behaviour ----------------------------------------------------------------------

int Pixel_unita(int twips)
{
    const QScreen* schermo = QGuiApplication::primaryScreen();
    const double dpi = schermo != nullptr ? schermo->logicalDotsPerInchX() : 96.0;
    // There are 1440 twips to the inch: at 96 dots per inch, 2800 twips give 186.67 and so 187
    // pixels. Without a screen, 96 is assumed.
    return qRound(twips * dpi / 1440.0);
}

namespace {

// Windows colour values of the three background styles (blue in the
// highest byte).
QColor Colore_stile_unita(int stile)
{
    static const unsigned valori[] = {0xF7F0D7, 0xFFD3BD, 0xE0E0E0};
    // The style must be 1 to 3, as the caller checks, since it picks the place in the array. Red
    // is in the lowest byte: for style 1, 0xF7F0D7 gives red 0xD7, green 0xF0 and blue 0xF7.
    const unsigned v = valori[stile - 1];
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

} // namespace

void Prepara_finestra_unita(QWidget* finestra, QWidget* schede, bool centrata)
{
    const int stile = rec_param.stile_sfondo;
    // Any other style leaves the colours of the window and its pages alone; only the placing at
    // the end still happens.
    if (stile >= 1 && stile <= 3) {
        ServiziPrincipale* principale = Principale();
        const QPixmap immagine = principale != nullptr ? principale->SfondoFinestre() : QPixmap();
        // Without a main window or a picture the window keeps its own background, while the pages
        // below are coloured all the same.
        if (!immagine.isNull()) {
            QPalette colori = finestra->palette();
            colori.setBrush(QPalette::Window, QBrush(immagine));
            finestra->setPalette(colori);
            finestra->setAutoFillBackground(true);
        }
        // The cast gives null both when no tabs were passed and when `schede` is another kind of
        // widget, so such windows skip the colouring of pages.
        if (auto* tab = qobject_cast<QTabWidget*>(schede)) {
            for (int i = 0; i < tab->count(); ++i) {
                QWidget* pagina = tab->widget(i);
                QPalette colori = pagina->palette();
                colori.setColor(QPalette::Window, Colore_stile_unita(stile));
                pagina->setPalette(colori);
                pagina->setAutoFillBackground(true);
            }
        }
    }
    Colloca_al_centro_all_apertura(finestra, centrata ? 2 : 8);
}

void Virgola_tastierino_unita(QWidget* finestra)
{
    AbilitaVirgolaTastierino(finestra);
}

} // namespace zp
