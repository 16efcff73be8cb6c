/*
 * Holds the budget lines in memory while the window edits them, and turns them into stored records
 * and back. LeggiRighePreventivo fills the vector, AttributiRiga adds what the grid shows from the
 * item and its table, and Mostra and Calcola_totale redraw from the vector after a change.
 * Inserting, deleting and recalling touch only the vector; the archive changes in SalvaPreventivo,
 * reached from "&Registra". Grid rows, vector positions and archive keys share one order, so row 0
 * is saved under "00000". The global rec_condo decides whether scope and building are shown and
 * required.
 */
#include "budget/REGPREV.h"

#include "budget/GENPREV.h"
#include "budget/Preventivo.h"
#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/RegoleTastiera.h"
#include "platform/widgets/Tastierino.h"
#include "shell/MenuPopup.h"
#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/Conversioni.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiRigaPreventivo.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiVoceSpesa.h"
#include "storage/ErroreArchivi.h"
#include "storage/Formato.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "treasury/FinestraTesoreria.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

namespace zp {

namespace regprev_detail {

// The code is read as a decimal index into the names, so "03" gives entry 3; building numbers
// start at 1. An empty code, a negative one or one past the end gives an empty name instead of
// reading outside the vector.
QString NomeEdificio(const QString& codice)
{
    const int b = codice.toInt();
    if (codice.isEmpty() || b < 0 || b >= static_cast<int>(rec_condo.nomi_edifici.size())) return QString();
    return QString::fromStdString(rec_condo.nomi_edifici[static_cast<size_t>(b)]);
}

// Any value other than 1 counts as a single building, 0 included. The text is for display; the
// decision whether a building is needed is taken on the number.
QString Ambito(int16_t supercondominio)
{
    return supercondominio == 1 ? QStringLiteral("Supercondominio ") : QStringLiteral("Singolo edificio");
}

} // namespace regprev_detail

// Works on a line whose item key and building code are already set. A missing item leaves
// category, table and scope as they were, which is empty for a line just read, while a missing
// table empties only the table's description. Either case tells the user and keeps the line, so
// one message can appear for each affected line.
void AttributiRiga(RigaBilancio& riga)
{
    Apri_spe();
    Apri_tab();
    DatiVoceSpesa v;
    if (Leggi(arch_spe, 0, 1, riga.voce, v) != 0) {
        Beep();
        Messaggio(QStringLiteral("La spesa ") + riga.voce + QStringLiteral(" non risulta più registrata"), 48,
                  QStringLiteral("Errore"));
    } else {
        riga.categoria = QString::fromStdString(v.categoria);
        DatiTabella t;
        // The table's key is its number padded to three digits: table 7 is looked up as "007".
        if (Leggi(arch_tab, 0, 1, QStringLiteral("%1").arg(v.numero_tabella, 3, 10, QLatin1Char('0')), t) != 0) {
            Beep();
            Messaggio(QStringLiteral("Una tabella non risulta più registrata"), 48, QStringLiteral("Errore"));
            riga.tabella.clear();
        } else {
            riga.tabella = QString::fromStdString(t.descrizione);
        }
        riga.ambito = regprev_detail::Ambito(v.supercondominio);
    }
    // Done whether or not the item was found, since the building's name depends only on the line's
    // own code.
    riga.nome_edificio = regprev_detail::NomeEdificio(riga.edificio);
    Chiudi_spe();
    Chiudi_tab();
}

// Reads in two passes: first the stored fields, with the archive open, then the attributes, once
// it is closed. A missing key ends the reading, so the keys must have no gaps: with "00000",
// "00001" and "00003" stored, two lines come back. An empty vector alone does not tell an empty
// budget from an archive that did not open; `aperto` does.
std::vector<RigaBilancio> LeggiRighePreventivo(const QString& nome_archivio, bool converti, bool* aperto)
{
    std::vector<RigaBilancio> righe;
    int32_t h = 0;
    if (ApriArchivio(nome_archivio, h) != 0) {
        if (aperto) *aperto = false;
        return righe;
    }
    if (aperto) *aperto = true;
    DatiRigaPreventivo r;
    for (int n = 0; n <= kMassimoRighePreventivo && Leggi(h, 0, 1, ChiaveRigaPreventivo(n), r) == 0; ++n) {
        RigaBilancio riga;
        riga.descrizione = QString::fromStdString(r.descrizione);
        riga.voce = QString::fromStdString(r.voce_spesa);
        riga.importo = Currency(r.importo);
        // Converts only the copy in memory; the archive that was read keeps its lire.
        if (converti) Converti_lire_euro(riga.importo);
        riga.edificio = QString::fromStdString(r.edificio);
        righe.push_back(riga);
    }
    ChiudiArchivio(h);
    // The loop normally ends on a failed read of the key after the last line. That status is
    // cleared here so that it is not taken for an error.
    stato_archivi = 0;
    for (RigaBilancio& riga : righe)
        AttributiRiga(riga);
    return righe;
}

// The definitive flag is tested twice: once before locking, to refuse early, and once under the
// lock, where the answer can no longer change. A period record that is simply not there does not
// stop the saving; another read failure does. The caller's vector is not modified, so after a
// false return the window still has its lines to try again.
bool SalvaPreventivo(const std::vector<RigaBilancio>& righe)
{
    DatiGestione g;
    // A record that cannot be read (reported): nothing is written.
    if (!LeggiGestioneCorrente(g) && stato_archivi != vmx::kNotFound)
        return false;
    if (g.preventivo_definitivo == 1.0) {
        Beep();
        Messaggio(MessaggioPreventivoDefinitivo(), 48, QStringLiteral("Errore"));
        return false;
    }
    // The period record's lock, which a generation of the instalments holds
    // from its check to its end: no generation is under way while the lines
    // are written, and the flag is read again under it, so that lines are
    // never changed under instalments generated from the old ones.
    Apri_ges();
    // The release object below does not exist yet, so this exit has to close ges itself.
    if (!BloccaGestione()) {
        Chiudi_ges();
        return false;
    }
    // Releases the lock and closes ges on each return from here on. As a local declared before the
    // writes, it is destroyed after bp has been closed, so the lock covers the whole saving.
    struct Sblocco {
        ~Sblocco()
        {
            SbloccaGestione();
            Chiudi_ges();
        }
    } sblocco;
    if (Leggi(arch_ges, 0, 1, QStringLiteral("1"), g) == 0 && g.preventivo_definitivo == 1.0) {
        Beep();
        Messaggio(MessaggioPreventivoDefinitivo(), 48, QStringLiteral("Errore"));
        return false;
    }
    Apri_bp();
    bool ok = stato_archivi == 0; // not open: told by the open
    if (ok) {
        // Lives only inside this block, so the group has ended, confirmed or not, before bp is
        // closed below.
        GruppoScritture gruppo;
        // The lines taken before they are written, as every registration
        // takes what it writes (and has its period checked then).
        ok = gruppo.Prendi({{arch_bp, kArchivioPreventivo}}, 2124) == 0;
        // The lines first, then the stored keys beyond them: a failure
        // leaves no gap in the budget.
        int n = 0;
        for (const RigaBilancio& riga : righe) {
            if (!ok) break;
            DatiRigaPreventivo r;
            // Cuts to the same 30 characters that the description field accepts, which also covers
            // lines that did not come from that field.
            r.descrizione = riga.descrizione.left(30).toStdString();
            r.voce_spesa = riga.voce.toStdString();
            r.importo = riga.importo.toDouble();
            r.edificio = riga.edificio.toStdString();
            // The key is the line's position, so deleting a line in the window renumbers the ones
            // after it. When the loop completes, n equals the number of lines and is the first key
            // to remove.
            if (Scrivi(arch_bp, ChiaveRigaPreventivo(n++), r, 0) != 0) {
                Errore_archivi(4, kArchivioPreventivo, 2124);
                ok = false;
                break;
            }
        }
        // Removes what a longer earlier budget left behind. With 3 lines to save and 5 stored,
        // "00000" to "00002" are rewritten, "00003" and "00004" are deleted, and the attempt on
        // "00005" ends the loop. Without this the old lines would be read back after the new ones.
        while (ok && Cancella(arch_bp, ChiaveRigaPreventivo(n)) == 0)
            ++n;
        // The writes count only once the group is confirmed, so a failure here is reported and
        // returned like a failed write.
        if (ok && gruppo.Conferma() != 0) {
            Errore_archivi(4, kArchivioPreventivo, 2124);
            ok = false;
        }
    }
    Chiudi_bp();
    return ok;
}

// Adds in Currency, not in floating point, so the total agrees with the amounts listed. An empty
// budget gives zero.
Currency TotalePreventivo(const std::vector<RigaBilancio>& righe)
{
    Currency totale;
    for (const RigaBilancio& r : righe)
        totale += r.importo;
    return totale;
}

// Follows the current period's currency, not that of the archive the amount came from; recalled
// amounts must therefore be converted before they are shown.
QString TestoImportoPreventivo(Currency importo)
{
    return Format(importo, gestione_euro == 1 ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,##0"));
}

// Builds the controls first, then connects them, then fills the lists, and reads the stored lines
// last, because showing them needs the grid and the total label. A definitive budget still opens,
// with a notice: the refusal comes when it is saved.
REGPREV::REGPREV() : FinestraBilancio("REGPREV", QStringLiteral("Registrazione bilancio preventivo"))
{
    auto* g = new QGridLayout(this);
    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setMaxLength(30);
    // The item and the building are combo boxes: a name is typed (never
    // completed) or picked from the list.
    combo1 = new QComboBox(this);
    combo1->setObjectName(QStringLiteral("combo1"));
    ListaDaDigitare(combo1, Digitazione::Semplice);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    // Nine whole digits either sign; two decimals in a euro period.
    text2 = new CampoNumero(QStringLiteral("text2"), 9, gestione_euro == 1 ? 2 : 0, true, this);
    text2->MostraMigliaia(true);
    text2->ImpostaValore(Currency());
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    combo2 = new QComboBox(this);
    combo2->setObjectName(QStringLiteral("combo2"));
    ListaDaDigitare(combo2, Digitazione::Semplice);
    CancellaSceltaConCanc(combo2);
    // Runs parallel to combo2: the same index gives the name there and the two-digit code here.
    // Entries must be added to both together, and neither may be sorted alone.
    Combo200 = new QComboBox(this);
    Combo200->setObjectName(QStringLiteral("Combo200"));
    Combo200->hide();
    label6_ = new QLabel(QStringLiteral("Ripartizione"), this);
    label6_->setObjectName(QStringLiteral("Label6"));
    label8_ = new QLabel(QStringLiteral("Edificio"), this);
    label8_->setObjectName(QStringLiteral("Label8"));
    TDBGrid1 = new QTableWidget(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setColumnCount(7);
    TDBGrid1->setHorizontalHeaderLabels({QStringLiteral("Categoria"), QStringLiteral("Voce di spesa"),
                                         QStringLiteral("Descrizione"), QStringLiteral("Importo"),
                                         QStringLiteral("Tabella"), QStringLiteral("Ripartizione"),
                                         QStringLiteral("Edificio")});
    // The widths are divided by 15 to get pixels: 3000 becomes 200 and 3750 becomes 250. The order
    // is that of the headers above.
    const int larghezze[] = {3000, 3000, 3000, 1600, 3750, 2700, 2700};
    for (int c = 0; c < 7; ++c)
        TDBGrid1->setColumnWidth(c, larghezze[c] / 15);
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGrid1->verticalHeader()->hide();
    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    command1 = Pulsante("command1", QStringLiteral("&Inserisci"));
    Command2 = Pulsante("Command2", QStringLiteral("&Elimina riga"));
    Command3 = Pulsante("Command3", QStringLiteral("&Registra"));
    Command6 = Pulsante("Command6", QStringLiteral("R&ichiama"));
    Command4 = PulsanteChiudi("Command4");
    // Tab goes from the amount past the list of lines to "&Inserisci", as
    // the controls are listed, though the buttons stand above the list.
    OrdineProprio(this);

    g->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 0, 0);
    g->addWidget(text1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Voce di spesa"), this), 1, 0);
    g->addWidget(combo1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Tabella"), this), 2, 0);
    g->addWidget(Label3, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Importo"), this), 3, 0);
    g->addWidget(text2, 3, 1);
    g->addWidget(label6_, 4, 0);
    g->addWidget(Label7, 4, 1);
    g->addWidget(label8_, 5, 0);
    g->addWidget(combo2, 5, 1);
    auto* inserisci = new QHBoxLayout;
    inserisci->addWidget(command1);
    inserisci->addWidget(Command2);
    inserisci->addStretch();
    g->addLayout(inserisci, 6, 0, 1, 2);
    g->addWidget(TDBGrid1, 7, 0, 1, 2);
    auto* totale = new QHBoxLayout;
    totale->addStretch();
    totale->addWidget(new QLabel(QStringLiteral("Totale"), this));
    totale->addWidget(Label9);
    g->addLayout(totale, 8, 0, 1, 2);
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(Command3);
    p->addWidget(Command6);
    p->addWidget(Command4);
    g->addLayout(p, 9, 0, 1, 2);
    resize(1100, 600);
    AbilitaMenuTestoCampi(this, {"text1", "text2"});
    AbilitaVirgolaTastierino(this);

    SuSceltaLista(combo1, this, [this] { combo1_Click(); });
    connect(command1, &QPushButton::clicked, this, &REGPREV::command1_Click);
    connect(Command2, &QPushButton::clicked, this, &REGPREV::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &REGPREV::Command3_Click);
    connect(Command6, &QPushButton::clicked, this, &REGPREV::Command6_Click);

    DatiGestione gestione;
    LeggiGestioneCorrente(gestione);
    if (gestione.preventivo_definitivo == 1.0) {
        Beep();
        Messaggio(MessaggioPreventivoDefinitivo(), 64, QStringLiteral("Attenzione"));
    }
    Apri_spe();
    DatiVoceSpesa v;
    Inizio(arch_spe, 1);
    // Only items of the type to be allocated are offered; items of other types can be in spe but
    // cannot be chosen for a budget line.
    while (LeggiSuccessivo(arch_spe, 1, v) == 0)
        if (v.tipo_voce == TipoVoce_SpesaDaRipartire) combo1->addItem(QString::fromStdString(v.descrizione));
    Chiudi_spe();
    // A combo box selects its first entry when it is filled, so the choice is removed; otherwise
    // the first item would seem to have been picked by the user.
    combo1->setCurrentIndex(-1);
    // Buildings are numbered from 1, so list index 0 is building "01". The limit of 99 keeps the
    // codes at two digits.
    for (int b = 1; b <= rec_condo.numero_edifici && b < 100; ++b) {
        combo2->addItem(QString::fromStdString(rec_condo.nomi_edifici[static_cast<size_t>(b)]));
        Combo200->addItem(QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0')));
    }
    combo2->setCurrentIndex(-1);
    const bool super = rec_condo.supercondominio == 1;
    for (QWidget* w : {static_cast<QWidget*>(label6_), static_cast<QWidget*>(Label7), static_cast<QWidget*>(label8_),
                       static_cast<QWidget*>(combo2)})
        w->setVisible(super);
    // Columns 5 and 6 are scope and building, hidden with the matching fields where the
    // condominium has no such distinction. The cells are filled all the same, so the column
    // numbers do not shift.
    TDBGrid1->setColumnHidden(5, !super);
    TDBGrid1->setColumnHidden(6, !super);
    righe_ = LeggiRighePreventivo(NomeArchivio(QStringLiteral("bp")), false);
    Mostra();
    Calcola_totale();
}

// Rebuilds the whole grid from righe_, so it must follow each change to the vector. Row r is
// always righe_[r], which Command2_Click relies on to find the line to delete; sorting the grid
// would break that. The default of -1 selects no row, and a row out of range is ignored.
void REGPREV::Mostra(int riga_corrente)
{
    TDBGrid1->setRowCount(static_cast<int>(righe_.size()));
    for (int r = 0; r < static_cast<int>(righe_.size()); ++r) {
        const RigaBilancio& l = righe_[static_cast<size_t>(r)];
        // The order must match the column headers set in the constructor, and the amount must stay
        // at index 3, which is aligned to the right below.
        const QString celle[] = {l.categoria, l.voce, l.descrizione, TestoImportoPreventivo(l.importo),
                                 l.tabella,   l.ambito, l.nome_edificio};
        for (int c = 0; c < 7; ++c) {
            // The table widget takes ownership of the cell and deletes the one it replaces, so
            // nothing is freed here.
            auto* cella = new QTableWidgetItem(celle[c]);
            if (c == 3) cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            TDBGrid1->setItem(r, c, cella);
        }
    }
    if (riga_corrente >= 0 && riga_corrente < TDBGrid1->rowCount()) TDBGrid1->selectRow(riga_corrente);
}

void REGPREV::Calcola_totale()
{
    Label9->setText(TestoImportoPreventivo(TotalePreventivo(righe_)));
}

// Shows what follows from the chosen item: its table and, in a supercondominium, its scope. With
// the text empty it returns before clearing, and the labels stay as they are.
void REGPREV::combo1_Click()
{
    if (combo1->currentText().isEmpty()) return;
    Label3->clear();
    Label7->clear();
    // A text that names no item chooses none: the table and scope of the
    // item chosen before go with it.
    if (IndiceScelto(combo1) < 0) return;
    Apri_spe();
    Apri_tab();
    DatiVoceSpesa v;
    Leggi(arch_spe, 0, 1, combo1->currentText(), v);
    DatiTabella t;
    if (Leggi(arch_tab, 0, 1, QStringLiteral("%1").arg(v.numero_tabella, 3, 10, QLatin1Char('0')), t) != 0) {
        Beep();
        Messaggio(QStringLiteral("La tabella corrispondente non risulta più registrata"), 48, QStringLiteral("Errore"));
    } else {
        Label3->setText(QString::fromStdString(t.descrizione));
    }
    Chiudi_spe();
    Chiudi_tab();
    if (rec_condo.supercondominio == 1) {
        Label7->setText(regprev_detail::Ambito(v.supercondominio));
        // An item of a single building needs a building, one of the supercondominium must have
        // none. The enabled state of combo2 carries this to command1_Click, which asks for a
        // building only when the list is enabled; the old choice is dropped so that it cannot end
        // up on the line.
        const bool singolo = v.supercondominio == 0;
        combo2->setEnabled(singolo);
        label8_->setEnabled(singolo);
        if (!singolo) combo2->setCurrentIndex(-1);
    }
}

// Checks the fields in order and stops at the first that fails, moving to it. A line that passes
// is completed from the archives and appended in memory only. The amount may be negative but not
// zero.
void REGPREV::command1_Click()
{
    // Tested before adding: with 999 lines one more is accepted, with 1000 it is refused.
    if (static_cast<int>(righe_.size()) >= kMassimoRighePreventivo) {
        Errore(QStringLiteral("Non si possono registrare più di 1000 voci"));
        return;
    }
    const Currency importo = text2->Valore();
    if (text1->text().isEmpty()) {
        Errore(QStringLiteral("Non è stata inserita la descrizione"), text1);
        return;
    }
    if (combo1->currentText().isEmpty()) {
        Errore(QStringLiteral("Non è stata inserita la voce di spesa"), combo1);
        return;
    }
    // A text typed that names no item of the list would put a line under an
    // item the budget's generation cannot find.
    const int voce = IndiceScelto(combo1);
    if (voce < 0) {
        Errore(QStringLiteral("La voce di spesa non risulta registrata"), combo1);
        return;
    }
    if (importo.isZero()) {
        Errore(QStringLiteral("Non è stato inserito l'importo"), text2);
        return;
    }
    // A text typed that names no building shows no building.
    const int edificio = IndiceScelto(combo2);
    if (rec_condo.supercondominio == 1 && combo2->isEnabled() && edificio < 0) {
        Errore(QStringLiteral("Non è stato inserito l'edificio"), combo2);
        return;
    }
    RigaBilancio riga;
    // Takes the text of the list entry, not what was typed, because this text is the key the item
    // is read with.
    riga.voce = combo1->itemText(voce);
    riga.descrizione = text1->text();
    riga.importo = importo;
    Apri_spe();
    Apri_tab();
    DatiVoceSpesa v;
    Leggi(arch_spe, 0, 1, riga.voce, v);
    riga.categoria = QString::fromStdString(v.categoria);
    riga.ambito = regprev_detail::Ambito(v.supercondominio);
    DatiTabella t;
    // A missing table is reported, yet the line is still added with an empty table description.
    if (Leggi(arch_tab, 0, 1, QStringLiteral("%1").arg(v.numero_tabella, 3, 10, QLatin1Char('0')), t) != 0) {
        Beep();
        Messaggio(QStringLiteral("La tabella corrispondente non risulta più registrata"), 48, QStringLiteral("Errore"));
    } else {
        riga.tabella = QString::fromStdString(t.descrizione);
    }
    Chiudi_spe();
    Chiudi_tab();
    if (rec_condo.supercondominio == 1 && combo2->isEnabled() && edificio >= 0) {
        // The name serves the grid only; what is saved is the code from the hidden list, at the
        // same index.
        riga.nome_edificio = combo2->itemText(edificio).left(30).trimmed();
        riga.edificio = Combo200->itemText(edificio);
    }
    righe_.push_back(riga);
    Mostra(static_cast<int>(righe_.size()) - 1);
    Calcola_totale();
    // Item and building stay chosen, so several lines under the same item can be entered in a row.
    text1->clear();
    text2->ImpostaValore(Currency());
    text1->setFocus();
}

// Deletes one line at a time, the topmost of the selection: with rows 2 and 4 selected, row 2
// goes. A current row without a selection is not enough, so nothing is deleted by a mere click on
// the button after a redraw.
void REGPREV::Command2_Click()
{
    const QList<QTableWidgetItem*> scelte = TDBGrid1->selectedItems();
    int riga = TDBGrid1->currentRow();
    if (!scelte.isEmpty()) {
        riga = scelte.front()->row();
        for (QTableWidgetItem* i : scelte)
            riga = std::min(riga, i->row());
    }
    if (riga < 0 || riga >= static_cast<int>(righe_.size()) || scelte.isEmpty()) return;
    righe_.erase(righe_.begin() + riga);
    Mostra();
    Calcola_totale();
    TDBGrid1->setFocus();
}

// With no lines nothing is saved and the stored budget stays as it is. The window closes only
// after a successful saving, so a refusal or a failure loses none of the lines typed.
void REGPREV::Command3_Click()
{
    if (righe_.empty()) return;
    if (SalvaPreventivo(righe_)) close();
}

// Replaces all the lines in memory, those not yet saved included, which is why it asks first. The
// current period's archive is not touched until "&Registra".
void REGPREV::Command6_Click()
{
    if (Messaggio(QStringLiteral("Caricare il bilancio preventivo della precedente gestione?"), 292,
                  QStringLiteral("Attenzione")) != 6)
        return;
    // Period codes are consecutive two-digit numbers: from "05" the previous one is "04".
    const QString precedente = QStringLiteral("%1").arg(codice_gestione.toInt() - 1, 2, 10, QLatin1Char('0'));
    const QString nome_bp = NomeArchivio(QStringLiteral("bp"), codice_condominio, precedente);
    int32_t h = 0;
    // Opened only to learn whether it is there; LeggiRighePreventivo opens it again by name. The
    // lines on screen are thus kept when there is nothing to recall.
    if (ApriArchivio(nome_bp, h) != 0) {
        Beep();
        Messaggio(QStringLiteral("Il bilancio preventivo della precedente gestione non esiste"), 64, QString());
        return;
    }
    ChiudiArchivio(h);
    bool converti = false;
    if (ApriArchivio(NomeArchivio(QStringLiteral("ges"), codice_condominio, precedente), h) == 0) {
        DatiGestione g;
        // Converts only from a lire period into a euro one. If the previous period's record cannot
        // be read, the amounts are taken as they are.
        if (Leggi(h, 0, 1, QStringLiteral("1"), g) == 0) converti = gestione_euro == 1 && g.importi_euro == 0.0;
        ChiudiArchivio(h);
    }
    righe_ = LeggiRighePreventivo(nome_bp, converti);
    Mostra();
    Calcola_totale();
}

} // namespace zp
