/*
 * Lists the unpaid dues between two dates and offers them in three forms: grid, print and
 * spreadsheet. ElencoInsolute takes the dues from ScadenzeInsolute and joins to them the persons'
 * names and the units' fields, each loaded into a map by code. SITSCAD reaches it through
 * Selezione, which reads the two date fields anew at each call, so the print and the sheet follow
 * the dates typed and not the rows in the grid. ColonneInsolute fixes the order of the columns for
 * both the grid and the sheet, and ModelloInsolute numbers its cells by that order.
 */
#include "dues/SITSCAD.h"

#include "output/FoglioServizio.h"
#include "output/PagineReport.h"
#include "platform/FoglioModello.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"
#include "suppliers/SituazioniFornitori.h"
#include "treasury/StampaTesoreria.h"
#include "units/EstrattoConto.h"
#include "units/Unita.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <variant>

namespace zp {

namespace {

QString QS(const std::string& s)
{
    return QString::fromStdString(s);
}

// Heading, width in twips and right alignment of the columns. A column added or moved here must
// also be changed in ModelloInsolute::Testo, columnCount and data, and in SITSCAD::Command1_Click,
// which refer to columns by number.
std::vector<ColonnaEstratto> ColonneInsolute(bool super)
{
    std::vector<ColonnaEstratto> c = {{QStringLiteral("Data"), 1350, false},   {QStringLiteral("Nominativo"), 3750, false},
                                      {QStringLiteral("Importo"), 1400, true}, {QStringLiteral("Descrizione"), 4900, false},
                                      {QStringLiteral("Unità"), 1850, false},  {QStringLiteral("Scala"), 680, false},
                                      {QStringLiteral("Piano"), 680, false},   {QStringLiteral("Interno"), 1050, false}};
    if (super) c.push_back({QStringLiteral("Edificio"), 2500, false});
    return c;
}

// What the lists show of a unit.
struct UnitaMostrata {
    QString descrizione, scala, piano, interno, edificio;
};

// Where the unit record keeps, among its stored values, the few fields the
// lists show.
struct PosizioniUnita {
    // Positions count from 0, so Iniziali adds one: if the highest of the five were 12, 13 values
    // would have to be decoded.
    std::size_t edificio = 0, interno = 0, scala = 0, piano = 0, descrizione = 0;
    PosizioniUnita();
    // The leading values that hold all five.
    std::size_t Iniziali() const { return std::max({edificio, interno, scala, piano, descrizione}) + 1; }
};

// Each position is found from the address of the field inside an empty record, so none is written
// here as a number that would go stale when the record's fields change.
PosizioniUnita::PosizioniUnita()
{
    const DatiUnita u;
    edificio = fieldPosition(u, &u.codice_edificio);
    interno = fieldPosition(u, &u.interno);
    scala = fieldPosition(u, &u.scala);
    piano = fieldPosition(u, &u.piano);
    descrizione = fieldPosition(u, &u.descrizione);
}

// Every unit of the period, by code, with what the lists show of it, from
// one pass over "edi". Only the leading values that hold those five texts are
// decoded from each stored record: a unit record also holds its 901 table
// values and 51 co-owners, and building the whole record for each unit cost
// as much as the scan of the ledger itself. An archive not of the unit's
// shape is not read, and a record that cannot be read ends the reading, as
// with a typed read; the units missing leave their columns empty.
std::unordered_map<std::string, UnitaMostrata> UnitaMostrate(bool super)
{
    // Both statics are worked out at the first call and kept, since the shape of the record does
    // not change while the program runs.
    static const PosizioniUnita pos;
    static const std::vector<vmx::FieldType> tipi = fieldTypes<DatiUnita>();
    std::unordered_map<std::string, UnitaMostrata> unita;
    Apri_edi();
    if (stato_archivi != 0) return unita;
    const vmx::Layout* forma = vmx::VmxLayout(arch_edi);
    // Positions are meaningful only if the archive's types match those of DatiUnita one for one;
    // otherwise the map stays empty.
    if (forma && forma->types == tipi) {
        Inizio(arch_edi, 0);
        vmx::Record valori;
        std::string chiave_indice, codice;
        // Any status other than 0 stops the loop, the end of the archive as well as a failed read;
        // the units gathered until then are kept.
        while ((stato_archivi = vmx::VmxGetLeading(arch_edi, 0, 2, std::string(), chiave_indice, codice, valori,
                                                   pos.Iniziali())) == 0) {
            // Gives an empty text when the record is shorter than expected or the value at that
            // position is not a text, so a caller needs no check of its own.
            auto testo = [&valori](std::size_t i) {
                static const std::string vuoto;
                const std::string* t = i < valori.size() ? std::get_if<std::string>(&valori[i]) : nullptr;
                return QS(t ? *t : vuoto);
            };
            UnitaMostrata m{testo(pos.descrizione), testo(pos.scala), testo(pos.piano), testo(pos.interno), QString()};
            // The building is stored as text and used as an index: "3" takes nomi_edifici[3]. An
            // empty or non-numeric text converts to 0 and so takes the first element; a number
            // outside the list leaves the building empty.
            const int b = testo(pos.edificio).toInt();
            if (super && b >= 0 && b < int(rec_condo.nomi_edifici.size()))
                m.edificio = QS(rec_condo.nomi_edifici[size_t(b)]);
            unita.emplace(codice, std::move(m));
        }
    }
    Chiudi_edi();
    return unita;
}

const QString kTitoloInsolute = QString(20, QLatin1Char(' ')) + QStringLiteral("    ELENCO SCADENZE CONDOMINI");

} // namespace

// Keeps the order in which ScadenzeInsolute returns the dues. A person or unit not found never
// drops a due, so the total covers the whole selection.
std::vector<VoceInsoluta> ElencoInsolute(const QString& dal, const QString& al)
{
    std::vector<VoceInsoluta> voci;
    std::vector<ScadenzaInsoluta> scadenze = ScadenzeInsolute(dal, al);
    // With no dues there is nothing to join, and neither archive is opened.
    if (scadenze.empty()) return voci;
    voci.reserve(scadenze.size());
    const bool super = rec_condo.supercondominio == 1;
    // Every name and every unit read in one pass each (far cheaper than one
    // read by key per due): a missing one leaves its columns empty.
    std::unordered_map<std::string, QString> nomi;
    Apri_pp();
    if (stato_archivi == 0) {
        Inizio(arch_pp, 0);
        DatiNominativo p;
        QString codice;
        while (LeggiSuccessivo(arch_pp, 0, p, &codice) == 0) nomi.emplace(codice.toStdString(), QS(p.nominativo));
    }
    Chiudi_pp();
    std::unordered_map<std::string, UnitaMostrata> unita = UnitaMostrate(super);
    // The dues are taken by non-const reference because each is moved into its entry at the end of
    // the round. Both lookups use its codes and must come before that move.
    for (ScadenzaInsoluta& s : scadenze) {
        VoceInsoluta& v = voci.emplace_back();
        const auto n = nomi.find(s.codice_nominativo);
        if (n != nomi.end()) v.nominativo = n->second;
        const auto u = unita.find(s.codice_unita);
        if (u != unita.end()) {
            const UnitaMostrata& d = u->second;
            // Tells a unit not found from one whose fields are merely blank; the spreadsheet
            // leaves the unit's cells unwritten in the first case.
            v.unita_trovata = true;
            v.unita = d.descrizione;
            v.scala = d.scala;
            v.piano = d.piano;
            v.interno = d.interno;
            v.edificio = d.edificio;
        }
        v.scadenza = std::move(s);
    }
    return voci;
}

Currency TotaleInsolute(const std::vector<VoceInsoluta>& voci)
{
    Currency totale;
    for (const VoceInsoluta& v : voci) totale += v.scadenza.aperto;
    return totale;
}

QString ImportoInsolute(Currency importo)
{
    return Format(importo, gestione_euro == 1 ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,###"));
}

QString TotaleMostratoInsolute(Currency totale)
{
    // Differs from ImportoInsolute in lire alone, where the last place is 0 instead of #, the mask
    // sign for a digit written even when it is zero.
    return Format(totale, gestione_euro == 1 ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,##0"));
}

QString RigaStampaGiorno(const VoceInsoluta& v)
{
    // The widths add up to 65 characters (31 + 6 + 1 + 6 + 1 + 9 + 11), the length of the
    // single-day header in DocumentoInsolute. Changing a width means changing that header as well.
    return ColonnaTesto(v.nominativo, 31) + ColonnaTesto(v.scala, 6) + QLatin1Char(' ') + ColonnaTesto(v.piano, 6) +
           QLatin1Char(' ') + ColonnaTesto(v.interno, 9) + ColonnaCifra(ImportoInsolute(v.scadenza.aperto), 11);
}

QString RigaStampaIntervallo(const VoceInsoluta& v)
{
    // The stored yyyymmdd is turned into day, month, year and given its bars: 10 characters and a
    // blank, the 11 by which the range header is longer than the single-day one.
    return Data_con_barre(Data_ggmmaaaa(QS(v.scadenza.data))) + QLatin1Char(' ') + RigaStampaGiorno(v);
}

Documento DocumentoInsolute(const std::vector<VoceInsoluta>& voci, const QString& giorno)
{
    const bool un_giorno = !giorno.isEmpty();
    const QString colonne = un_giorno
                                ? QStringLiteral("Nominativo                     Scala  Piano  Interno      Importo")
                                : QStringLiteral("Data       Nominativo                     Scala  Piano  Interno      Importo");
    Documento d;
    auto riga = [&d](const QString& testo) { d.push_back({false, testo}); };
    // The lines are composed before sorting, because the single-day order compares finished lines.
    QStringList righe;
    for (const VoceInsoluta& v : voci) righe.push_back(un_giorno ? RigaStampaGiorno(v) : RigaStampaIntervallo(v));
    // The day's list goes by name: the whole line, without regard to case.
    if (un_giorno)
        std::stable_sort(righe.begin(), righe.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    // The administrator's heading stands on the first page only; the pages
    // after the first carry the title of the unpaid dues.
    UscitaDocumento uscita(d);
    PagineReport pagine(uscita,
                        un_giorno ? QString(20, QLatin1Char(' ')) + QStringLiteral("ELENCO SCADENZE CONDOMINI DEL ") + giorno
                                  : kTitoloInsolute,
                        {colonne}, kTitoloInsolute);
    for (const QString& r : righe)
        pagine.Riga(r);
    // The blank line and the total are added to d directly; only the rows pass through pagine.
    riga(QString());
    // The total keeps its sign: payments above the dues make it negative.
    riga(QStringLiteral("Totale: ") + TotaleMostratoInsolute(TotaleInsolute(voci)));
    return d;
}

ModelloInsolute::ModelloInsolute(bool supercondominio, QObject* parent)
    : QAbstractTableModel(parent), super_(supercondominio)
{
}

// The reset calls must enclose the replacement: they tell the view to drop its indexes and ask
// again for the number of rows. Changing voci_ outside them would leave the view with rows that
// may no longer exist.
void ModelloInsolute::Imposta(std::vector<VoceInsoluta> voci)
{
    beginResetModel();
    voci_ = std::move(voci);
    endResetModel();
}

int ModelloInsolute::rowCount(const QModelIndex& genitore) const
{
    // A valid parent is a cell, and cells of a flat table have no children; only the root has
    // rows.
    return genitore.isValid() ? 0 : int(voci_.size());
}

int ModelloInsolute::columnCount(const QModelIndex& genitore) const
{
    // Must equal the number of columns from ColonneInsolute for the same super_: eight, and a
    // ninth for the building.
    return genitore.isValid() ? 0 : (super_ ? 9 : 8);
}

QString ModelloInsolute::Testo(int riga, int colonna) const
{
    // An index outside the list gives an empty text instead of reading past the vector.
    if (riga < 0 || riga >= int(voci_.size())) return {};
    const VoceInsoluta& v = voci_[size_t(riga)];
    // The case numbers are the positions in ColonneInsolute, counted from 0.
    switch (colonna) {
    case 0: return Data_con_barre(Data_ggmmaaaa(QS(v.scadenza.data)));
    case 1: return v.nominativo;
    case 2: return ImportoInsolute(v.scadenza.aperto);
    case 3: return QS(v.scadenza.descrizione);
    case 4: return v.unita;
    case 5: return v.scala;
    case 6: return v.piano;
    case 7: return v.interno;
    case 8: return v.edificio;
    default: return {};
    }
}

QVariant ModelloInsolute::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid()) return {};
    if (ruolo == Qt::DisplayRole) return Testo(indice.row(), indice.column());
    // Column 2 is the amount, the one that ColonneInsolute marks as right-aligned; header and
    // cells stay in line only while the two agree.
    if (ruolo == Qt::TextAlignmentRole)
        return int((indice.column() == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant ModelloInsolute::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    // Row headers get nothing; the grid hides them as well.
    if (orientamento != Qt::Horizontal) return {};
    const std::vector<ColonnaEstratto> colonne = ColonneInsolute(super_);
    if (sezione < 0 || sezione >= int(colonne.size())) return {};
    if (ruolo == Qt::DisplayRole) return colonne[size_t(sezione)].intestazione;
    if (ruolo == Qt::TextAlignmentRole)
        return int((colonne[size_t(sezione)].destra ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

SITSCAD::SITSCAD() : FinestraTesoreria("SITSCAD", QStringLiteral("Scadenze non pagate"))
{
    auto didascalia = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Text1 = NuovoCampoData("Text1", this);
    Text1->MascheraEntrando(false);
    Text2 = NuovoCampoData("Text2", this);
    Text2->MascheraEntrando(false);
    Text2->OggiUscendo(false);
    Grid1 = new QTableView(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    const bool super = rec_condo.supercondominio == 1;
    // The window is the model's parent and deletes it. The same supercondominio test also chooses
    // the columns below, so widths and model agree.
    Righe = new ModelloInsolute(super, this);
    Grid1->setModel(Righe);
    Grid1->setFont(CarattereFisso());
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setWordWrap(false);
    Grid1->setTextElideMode(Qt::ElideNone);
    Grid1->verticalHeader()->hide();
    // One fixed height, from the font plus 6 pixels, spares the view from measuring rows, which
    // would ask the model for the text of many cells.
    Grid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(Grid1->font()).height() + 6);
    const std::vector<ColonnaEstratto> colonne = ColonneInsolute(super);
    for (int c = 0; c < int(colonne.size()); ++c) Grid1->setColumnWidth(c, Pixel_unita(colonne[size_t(c)].twips));
    // The widths total 15660 twips, or 18160 with the building. The minimum width of the grid
    // stops at 1100 pixels however wide the columns are; what does not fit is reached by
    // scrolling.
    Grid1->setMinimumSize(std::min(Larghezza_griglia_estratto(colonne), 1100), 320);
    Label20 = didascalia("Label20", QString());
    Label20->setFont(CarattereFisso());
    Label20->setFrameShape(QFrame::Box);
    Label20->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for a nine-digit negative total with decimals, measured in the font of the label, plus
    // 10 pixels for the frame.
    Label20->setMinimumWidth(QFontMetrics(CarattereFisso()).horizontalAdvance(QStringLiteral("-999.999.999,99")) + 10);
    Check1 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command1 = NuovoPulsante("Command1", QStringLiteral("Carica nel foglio"), this);
    Command2 = NuovoPulsante("Command2", QStringLiteral("&Stampa"), this);
    Command3 = PulsanteAnnulla("Command3");

    auto* g = new QGridLayout(this);
    g->addWidget(didascalia("Label1", QStringLiteral("Dalla data:")), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(didascalia("Label3", QStringLiteral("Alla data:")), 0, 2);
    g->addWidget(Text2, 0, 3);
    g->addWidget(Grid1, 1, 0, 1, 5);
    g->addWidget(didascalia("Label2", QStringLiteral("Totale:")), 2, 3, Qt::AlignRight);
    g->addWidget(Label20, 2, 4);
    g->addWidget(Check1, 3, 0, 1, 2);
    g->addLayout(RigaPulsanti({Command1, Command2, Command3}), 4, 0, 1, 5);

    connect(Text1, &CampoData::uscito, this, &SITSCAD::Text1_LostFocus);
    connect(Text2, &CampoData::uscito, this, &SITSCAD::Text2_LostFocus);
    connect(Command1, &QPushButton::clicked, this, &SITSCAD::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SITSCAD::Command2_Click);

    // Both dates must be set before Carica_griglia, which reads them back from the fields: the
    // first list runs from the start of the period to today.
    Text1->ImpostaTesto(Data_con_barre(Data_ggmmaaaa(inizio_gestione)));
    Text2->ImpostaTesto(data_oggi);
    AbilitaMenuTestoCampi(this, {"Text1", "Text2"});
    Carica_griglia();
}

std::vector<VoceInsoluta> SITSCAD::Selezione() const
{
    return ElencoInsolute(Data_aaaammgg(Text1->Testo()), Data_aaaammgg(Text2->Testo()));
}

void SITSCAD::Carica_griglia()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<VoceInsoluta> voci = Selezione();
    // The total is taken before voci is moved into the model; after the move the vector can no
    // longer be relied on.
    Label20->setText(TotaleMostratoInsolute(TotaleInsolute(voci)));
    Righe->Imposta(std::move(voci));
    QApplication::restoreOverrideCursor();
}

void SITSCAD::Text1_LostFocus()
{
    const QString testo = Text1->Testo();
    // The untouched mask counts as empty, and today takes its place. Leaving this field does not
    // reload the grid; that happens on leaving Text2.
    if (testo.isEmpty() || testo == QStringLiteral("__/__/____")) Text1->ImpostaTesto(data_oggi);
}

void SITSCAD::Text2_LostFocus()
{
    // Text1 is completed first because Text2 takes its value when left blank. With both blank,
    // both become today and the list covers that single day.
    Text1_LostFocus();
    const QString testo = Text2->Testo();
    if (testo.isEmpty() || testo == QStringLiteral("__/__/____")) Text2->ImpostaTesto(Text1->Testo());
    // Controllo_data gets a copy, so the check cannot alter the field. A date refused sends the
    // focus back to its field, and the grid keeps the dues it had.
    QString primo = Text1->Testo();
    if (!Controllo_data(primo)) {
        Text1->setFocus();
        return;
    }
    QString ultimo = Text2->Testo();
    if (!Controllo_data(ultimo)) {
        Text2->setFocus();
        return;
    }
    Carica_griglia();
}

void SITSCAD::Command2_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Two equal texts choose the single-day print, sorted by name; different ones leave giorno
    // empty, which DocumentoInsolute takes as the range print.
    const QString giorno = Text1->Testo() == Text2->Testo() ? Text1->Testo() : QString();
    const Documento d = DocumentoInsolute(Selezione(), giorno);
    // The normal cursor returns before the printing or the preview starts.
    QApplication::restoreOverrideCursor();
    StampaDocumentoTesoreria(d, Check1->isChecked());
}

void SITSCAD::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool super = rec_condo.supercondominio == 1;
    FoglioModello& f = Inizia_foglio();
    f.ImpostaTesto(1, 1, QStringLiteral("Scadenze non pagate"));
    const std::vector<ColonnaEstratto> colonne = ColonneInsolute(super);
    for (int c = 0; c < int(colonne.size()); ++c) f.ImpostaTesto(3, c + 1, colonne[size_t(c)].intestazione);
    // The formatting calls name no cells and work on the last selection, so each Seleziona must
    // come right before the settings meant for it. The title and the headings, rows 1 to 3, are
    // selected here.
    f.Seleziona(1, 1, 3, 9);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    f.Seleziona(3, 3, 3, 3);
    f.ImpostaAllineamento(4, false, 2, 0);
    // Holds the last row written. It starts at the headings, so two dues fill rows 4 and 5 and the
    // total goes to row 6; with no dues the total stands in row 4.
    int riga = 3;
    Currency totale;
    for (const VoceInsoluta& v : Selezione()) {
        ++riga;
        f.ImpostaTesto(riga, 1, Data_con_barre(Data_ggmmaaaa(QS(v.scadenza.data))));
        f.ImpostaTesto(riga, 2, v.nominativo);
        // Written as a number and not as text, so the sheet can calculate with it.
        f.ImpostaNumero(riga, 3, v.scadenza.aperto.toDouble());
        f.ImpostaTesto(riga, 4, QS(v.scadenza.descrizione));
        // Added before the test on the unit: a due whose unit was not found still counts in the
        // total.
        totale += v.scadenza.aperto;
        if (!v.unita_trovata) continue;
        f.ImpostaTesto(riga, 5, v.unita);
        f.ImpostaTesto(riga, 6, v.scala);
        f.ImpostaTesto(riga, 7, v.piano);
        f.ImpostaTesto(riga, 8, v.interno);
        if (super) f.ImpostaTesto(riga, 9, v.edificio);
    }
    ++riga;
    f.ImpostaNumero(riga, 3, totale.toDouble());
    f.Seleziona(riga, 3, riga, 3);
    f.ImpostaBordi(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
    // The number format is applied once the last row is known, since the selection depends on
    // riga.
    f.Seleziona(1, 1, riga + 1, 9);
    f.ImpostaFormatoNumero(Formato_importi_foglio());
    // Starts from row 2, so the title in row 1 does not widen the date column.
    f.LarghezzaAutomatica(2, 1, riga, 9, false);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
