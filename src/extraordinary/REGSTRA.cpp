/*
 * Holds the lines of an extraordinary budget while the user edits them, and finds, reads and
 * writes the record that stores them. Leaving the description field loads the stored lines into
 * righe_; inserting and deleting change only that vector, and Mostra redraws the grid from it.
 * Nothing reaches the archive until the register button calls SalvaStraordinario, which finds the
 * record again under a write lock. Reading and writing both go through TrovaStraordinario, so a
 * description leads both to the same record. Archives are open only for the length of an
 * operation, with their handles and last status in shared globals.
 */
#include "extraordinary/REGSTRA.h"

#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/Tastierino.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiVoceSpesa.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace zp {

namespace regstra_detail {

// The code serves as an index, so "03" gives entry 3. Empty text is tested by itself because toInt
// turns it into 0 as well, which would pick entry 0; an index outside the array gives an empty
// name.
QString NomeEdificioStra(const QString& codice)
{
    const int b = codice.toInt();
    if (codice.isEmpty() || b < 0 || b >= static_cast<int>(rec_condo.nomi_edifici.size())) return QString();
    return QString::fromStdString(rec_condo.nomi_edifici[static_cast<size_t>(b)]);
}

QString AmbitoStra(int16_t supercondominio)
{
    return supercondominio == 1 ? QStringLiteral("Supercondominio ") : QStringLiteral("Singolo edificio");
}

QString TestoImportoStra(Currency importo)
{
    return Format(importo, gestione_euro == 1 ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,##0"));
}

// Pads with zeros to at least three digits, the form in which tables are looked up: 7 becomes
// "007" and 45 becomes "045".
QString ChiaveTabellaStra(int numero)
{
    return QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0'));
}

} // namespace regstra_detail

QString ChiaveStraordinario(const QString& descrizione)
{
    QString chiave = descrizione.trimmed().left(29);
    // The cut can fall just after a blank inside the text: with a letter as 28th character and a
    // blank as 29th, this loop leaves a key of 28 characters. Without it that key, typed again and
    // trimmed, would no longer match itself.
    while (chiave.endsWith(QLatin1Char(' ')))
        chiave.chop(1);
    return chiave;
}

// Makes up to two direct reads and then walks the archive, so a description without a budget costs
// a full scan. The archive must already be open on `bs`. `chiave` is set only when 0 is returned,
// while `letto` may hold the last record scanned even if none matched, so the status must be
// looked at first.
int16_t TrovaStraordinario(int32_t bs, const QString& descrizione, QString& chiave, DatiStraordinario& letto)
{
    // The key as it stands, then as a new budget is stored: a budget is
    // reopened by the text its list shows, and by its description typed
    // again.
    const QString cercata = ChiaveStraordinario(descrizione);
    if (cercata.isEmpty()) return vmx::kNotFound;
    for (const QString& k : {descrizione.left(29), cercata}) {
        const int16_t st = Leggi(bs, 0, 1, k, letto);
        if (st == 0) chiave = k;
        // Only a plain "not found" lets the search go on. A read error is returned at once, so
        // that no caller takes it for an absent budget and stores a new one.
        if (st != vmx::kNotFound) return st;
    }
    // A budget stored before under its description's first 29 characters
    // as typed, blanks at their ends included (one whose 29th character is
    // a blank): the same budget.
    Inizio(bs, 0);
    QString registrata;
    int16_t st;
    while ((st = LeggiSuccessivo(bs, 0, letto, &registrata)) == 0) {
        // Both sides are reduced by the same function before they are compared. The key handed
        // back is the stored one, blanks included, because the reduced key would not reach that
        // record.
        if (ChiaveStraordinario(registrata) == cercata) {
            chiave = registrata;
            return 0;
        }
    }
    return st; // past the last: kNotFound
}

QString MessaggioStraordinarioDefinitivo()
{
    return QStringLiteral(
        "Il bilancio straordinario inserito è stato generato in modo definitivo e non può essere modificato");
}

// A failed open, a failed read and a plain absence all come back as no value, so the caller cannot
// tell them apart. The open's status is tested first, and && then skips the search on an archive
// that did not open.
std::optional<DatiStraordinario> LeggiStraordinario(const QString& descrizione)
{
    Apri_bs();
    DatiStraordinario b;
    QString chiave;
    const bool trovato = stato_archivi == 0 && TrovaStraordinario(arch_bs, descrizione, chiave, b) == 0;
    Chiudi_bs();
    if (!trovato) return std::nullopt;
    return b;
}

std::vector<RigaStraordinario> RigheStraordinario(const DatiStraordinario& bilancio)
{
    std::vector<RigaStraordinario> righe;
    Apri_spe();
    Apri_tab();
    for (size_t i = 0; i < bilancio.importi.size(); ++i) {
        // An amount of 0 marks an unused slot, so the lines close up: amounts 100, 0 and 50 give
        // two lines, which a later save puts in slots 0 and 1.
        if (bilancio.importi[i] == 0.0) continue;
        RigaStraordinario r;
        r.voce = QString::fromStdString(bilancio.voci_spesa[i]);
        r.importo = Currency(bilancio.importi[i]);
        r.edificio = QString::fromStdString(bilancio.edifici[i]);
        r.nome_edificio = regstra_detail::NomeEdificioStra(r.edificio);
        DatiVoceSpesa v;
        if (Leggi(arch_spe, 0, 1, r.voce, v) != 0) {
            // The line is kept; with no item there is no table nor scope to show.
            Beep();
            Messaggio(QStringLiteral("La spesa ") + r.voce + QStringLiteral(" non risulta più registrata"), 48,
                      QStringLiteral("Errore"));
        } else {
            DatiTabella t;
            // A missing table costs the line only its description; the scope comes from the item
            // and is set after this test in either case.
            if (Leggi(arch_tab, 0, 1, regstra_detail::ChiaveTabellaStra(v.numero_tabella), t) != 0) {
                Beep();
                Messaggio(QStringLiteral("Una tabella non risulta più registrata"), 48, QStringLiteral("Errore"));
            } else {
                r.tabella = QString::fromStdString(t.descrizione);
            }
            r.ambito = regstra_detail::AmbitoStra(v.supercondominio);
        }
        righe.push_back(r);
    }
    Chiudi_spe();
    Chiudi_tab();
    return righe;
}

// Takes the lock, finds the record, refuses a definitive one, then writes a fresh record and
// confirms the group. Each early return closes the archive first, and true means that both the
// write and the confirmation succeeded.
bool SalvaStraordinario(const QString& descrizione, const std::vector<RigaStraordinario>& righe)
{
    Apri_bs();
    // The budget is read again under its archive's write lock: one that a
    // definitive generation finished meanwhile at another workstation keeps
    // its lines, and none can finish until this one is written. Written
    // whole: the generation's settings start again from none.
    GruppoScritture gruppo;
    if (gruppo.Prendi({{arch_bs, kArchivioStraordinario}}, 2128) != 0) {
        Chiudi_bs();
        return false;
    }
    DatiStraordinario b;
    QString chiave;
    const int16_t letto = TrovaStraordinario(arch_bs, descrizione, chiave, b);
    if (letto == vmx::kNotFound) chiave = ChiaveStraordinario(descrizione);
    // Any status other than found or not found stops the save, because it leaves unknown whether a
    // definitive budget is stored there.
    if (letto != 0 && letto != vmx::kNotFound) {
        Errore_archivi(5, kArchivioStraordinario, 2128);
        Chiudi_bs();
        return false;
    }
    // The group is given up and the archive closed before the message, so neither is held while
    // the user reads it.
    if (letto == 0 && b.definitivo == 1) {
        gruppo.Annulla();
        Chiudi_bs();
        Beep();
        Messaggio(MessaggioStraordinarioDefinitivo(), 48, QStringLiteral("Errore"));
        return false;
    }
    // Starts from an empty record and not from the one just read, so slots past the last new line
    // keep no old item: going from five lines to three leaves slots 3 and 4 blank.
    b = DatiStraordinario{};
    // The record carries its own key as description. The budget lists are filled from this field,
    // so a text picked there leads straight back to the record.
    b.descrizione = chiave.toStdString();
    // Bounded by the slots as well as by the lines, since the record has no place for more. Table,
    // scope and building name are not stored; RigheStraordinario looks them up again.
    for (size_t i = 0; i < righe.size() && i < static_cast<size_t>(VociStraordinarioMassime); ++i) {
        b.voci_spesa[i] = righe[i].voce.toStdString();
        b.importi[i] = righe[i].importo.toDouble();
        b.edifici[i] = righe[i].edificio.toStdString();
    }
    const bool ok = Scrivi(arch_bs, chiave, b, 0) == 0 && gruppo.Conferma() == 0;
    if (!ok) Errore_archivi(4, kArchivioStraordinario, 2128);
    Chiudi_bs();
    return ok;
}

// Builds and connects the controls, then fills the lists of budgets, items and buildings. The
// column order set here must match the array of cells in Mostra.
REGSTRA::REGSTRA() : FinestraBilancio("REGSTRA", QStringLiteral("Registrazione bilancio straordinario"))
{
    auto* g = new QGridLayout(this);
    Combo3 = new QComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->setEditable(true);
    // Up to 40 characters can be typed but the key keeps at most 29, so two trimmed descriptions
    // that differ only after the 29th lead to the same budget.
    Combo3->lineEdit()->setMaxLength(40);
    combo1 = new QComboBox(this);
    combo1->setObjectName(QStringLiteral("combo1"));
    ListaCompletamento(combo1);
    // Whole lire of nine digits, or euro of six digits and two decimals;
    // either sign.
    text2 = gestione_euro == 1 ? new CampoNumero(QStringLiteral("text2"), 6, 2, true, this)
                               : new CampoNumero(QStringLiteral("text2"), 9, 0, true, this);
    text2->MostraMigliaia(true);
    text2->ImpostaValore(Currency());
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    ListaCompletamento(Combo2);
    CancellaSceltaConCanc(Combo2);
    // Runs in step with Combo2: one index gives the building's name there and its two-digit code
    // here, so both lists must be filled in the same order.
    Combo200 = new QComboBox(this);
    Combo200->setObjectName(QStringLiteral("Combo200"));
    Combo200->hide();
    label6_ = new QLabel(QStringLiteral("Edificio"), this);
    label6_->setObjectName(QStringLiteral("Label6"));
    label8_ = new QLabel(QStringLiteral("Ripartizione"), this);
    label8_->setObjectName(QStringLiteral("Label8"));
    TDBGrid1 = new QTableWidget(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setColumnCount(6);
    TDBGrid1->setHorizontalHeaderLabels({QStringLiteral("Voce di spesa"), QStringLiteral("Importo"),
                                         QStringLiteral("Tabella"), QStringLiteral("Ripartizione"),
                                         QStringLiteral("Edificio"), QString()});
    const int larghezze[] = {3750, 1600, 3500, 2200, 2400, 0};
    for (int c = 0; c < 6; ++c)
        TDBGrid1->setColumnWidth(c, larghezze[c] / 15);
    TDBGrid1->setColumnHidden(5, true);
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGrid1->verticalHeader()->hide();
    Command1 = Pulsante("Command1", QStringLiteral("&Inserisci"));
    Command2 = Pulsante("Command2", QStringLiteral("&Elimina riga"));
    Command3 = Pulsante("Command3", QStringLiteral("&Registra"));
    Command4 = PulsanteChiudi("Command4");

    auto etichetta = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    g->addWidget(etichetta("Label1", QStringLiteral("Descrizione")), 0, 0);
    g->addWidget(Combo3, 0, 1);
    g->addWidget(etichetta("Label2", QStringLiteral("Voce di spesa")), 1, 0);
    g->addWidget(combo1, 1, 1);
    g->addWidget(etichetta("Label5", QStringLiteral("Tabella")), 2, 0);
    g->addWidget(Label3, 2, 1);
    g->addWidget(etichetta("Label4", QStringLiteral("Importo")), 3, 0);
    g->addWidget(text2, 3, 1);
    g->addWidget(label8_, 4, 0);
    g->addWidget(Label7, 4, 1);
    g->addWidget(label6_, 5, 0);
    g->addWidget(Combo2, 5, 1);
    auto* inserisci = new QHBoxLayout;
    inserisci->addWidget(Command1);
    inserisci->addWidget(Command2);
    inserisci->addStretch();
    g->addLayout(inserisci, 6, 0, 1, 2);
    g->addWidget(TDBGrid1, 7, 0, 1, 2);
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(Command3);
    p->addWidget(Command4);
    g->addLayout(p, 8, 0, 1, 2);
    resize(1000, 560);
    AbilitaMenuTestoCampi(this, {"text2"});
    AbilitaVirgolaTastierino(this);

    connect(combo1, &QComboBox::activated, this, &REGSTRA::combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &REGSTRA::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &REGSTRA::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &REGSTRA::Command3_Click);
    SuUscita(Combo3, this, [this] { Combo3_LostFocus(); });

    Apri_bs();
    DatiStraordinario b;
    Inizio(arch_bs, 1);
    while (LeggiSuccessivo(arch_bs, 1, b) == 0)
        Combo3->addItem(QString::fromStdString(b.descrizione));
    Chiudi_bs();
    // The first item added to an empty list becomes the current one, so selection and text are
    // cleared once the list is full.
    Combo3->setCurrentIndex(-1);
    Combo3->setEditText(QString());
    Apri_spe();
    DatiVoceSpesa v;
    Inizio(arch_spe, 1);
    while (LeggiSuccessivo(arch_spe, 1, v) == 0)
        if (v.tipo_voce == TipoVoce_SpesaDaRipartire) combo1->addItem(QString::fromStdString(v.descrizione));
    Chiudi_spe();
    combo1->setCurrentIndex(-1);
    // Buildings count from 1, so entry 0 of the names is not offered, and the bound of 100 keeps
    // the codes to two digits: building 3 becomes "03".
    for (int b = 1; b <= rec_condo.numero_edifici && b < 100; ++b) {
        Combo2->addItem(QString::fromStdString(rec_condo.nomi_edifici[static_cast<size_t>(b)]));
        Combo200->addItem(QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0')));
    }
    Combo2->setCurrentIndex(-1);
    const bool super = rec_condo.supercondominio == 1;
    for (QWidget* w : {static_cast<QWidget*>(label6_), static_cast<QWidget*>(Label7), static_cast<QWidget*>(label8_),
                       static_cast<QWidget*>(Combo2)})
        w->setVisible(super);
    TDBGrid1->setColumnHidden(4, !super);
    Mostra();
}

// Rebuilds the cells from righe_, so a change to the vector must be followed by a call here. Row r
// shows element r, which Command2_Click relies on to find the line to delete.
void REGSTRA::Mostra(int riga_corrente)
{
    TDBGrid1->setRowCount(static_cast<int>(righe_.size()));
    for (int r = 0; r < static_cast<int>(righe_.size()); ++r) {
        const RigaStraordinario& l = righe_[static_cast<size_t>(r)];
        const QString celle[] = {l.voce, regstra_detail::TestoImportoStra(l.importo), l.tabella, l.ambito,
                                 l.nome_edificio, l.edificio};
        for (int c = 0; c < 6; ++c) {
            auto* cella = new QTableWidgetItem(celle[c]);
            if (c == 1) cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            TDBGrid1->setItem(r, c, cella);
        }
    }
    if (riga_corrente >= 0 && riga_corrente < TDBGrid1->rowCount()) TDBGrid1->selectRow(riga_corrente);
}

void REGSTRA::combo1_Click()
{
    Label3->clear();
    Label7->clear();
    if (combo1->currentText().isEmpty()) return;
    Apri_spe();
    Apri_tab();
    DatiVoceSpesa v;
    Leggi(arch_spe, 0, 1, combo1->currentText(), v);
    DatiTabella t;
    if (Leggi(arch_tab, 0, 1, regstra_detail::ChiaveTabellaStra(v.numero_tabella), t) != 0) {
        Beep();
        Messaggio(QStringLiteral("La tabella corrispondente non risulta più registrata"), 48, QStringLiteral("Errore"));
    } else {
        Label3->setText(QString::fromStdString(t.descrizione));
    }
    Chiudi_spe();
    Chiudi_tab();
    if (rec_condo.supercondominio == 1) {
        Label7->setText(regstra_detail::AmbitoStra(v.supercondominio));
        // Only an item with scope 0 takes a building. Otherwise the field is disabled and its
        // choice cleared, and Command1_Click reads that enabled state to decide whether a building
        // is required.
        const bool singolo = v.supercondominio == 0;
        Combo2->setEnabled(singolo);
        label6_->setEnabled(singolo);
        if (!singolo) Combo2->setCurrentIndex(-1);
    }
}

// The lines in memory follow the description: a text that is not blank replaces them with the
// stored lines, or with none when no budget is read, while a blank text leaves them alone.
void REGSTRA::Combo3_LostFocus()
{
    const QString testo = Combo3->currentText();
    if (testo.trimmed().isEmpty()) return;
    righe_.clear();
    if (const auto b = LeggiStraordinario(testo)) righe_ = RigheStraordinario(*b);
    Mostra();
}

void REGSTRA::Command1_Click()
{
    // A line accepted past this limit would show in the grid but be left out by
    // SalvaStraordinario.
    if (static_cast<int>(righe_.size()) >= VociStraordinarioMassime) {
        Errore(QStringLiteral("Non si possono registrare più di 20 voci"));
        return;
    }
    if (combo1->currentText().isEmpty()) {
        Messaggio(QStringLiteral("Non è stata inserita la voce di spesa"), 48, QStringLiteral("Errore"));
        combo1->setFocus();
        return;
    }
    const Currency importo = text2->Valore();
    // Either sign is accepted but not zero, because RigheStraordinario reads a slot with amount 0
    // as unused.
    if (importo.isZero()) {
        Messaggio(QStringLiteral("Non è stato inserito l'importo"), 48, QStringLiteral("Errore"));
        text2->setFocus();
        return;
    }
    if (rec_condo.supercondominio == 1 && Combo2->isEnabled()
        && (Combo2->currentText().isEmpty() || Combo2->currentIndex() < 0)) {
        Messaggio(QStringLiteral("Non è stato inserito l'edificio"), 48, QStringLiteral("Errore"));
        Combo2->setFocus();
        return;
    }
    RigaStraordinario riga;
    riga.voce = combo1->currentText();
    riga.importo = importo;
    Apri_spe();
    // The next open overwrites stato_archivi, so the first outcome is copied before it.
    const int16_t aperto_spe = stato_archivi;
    Apri_tab();
    if (aperto_spe != 0 || stato_archivi != 0) {
        // Reported as it failed (when the period or the condominium is
        // gone, told so): the item is not missing, its archive is.
        Chiudi_spe();
        Chiudi_tab();
        return;
    }
    DatiVoceSpesa v;
    const bool voce_trovata = Leggi(arch_spe, 0, 1, riga.voce, v) == 0;
    if (voce_trovata) {
        riga.ambito = regstra_detail::AmbitoStra(v.supercondominio);
        DatiTabella t;
        // A missing table only warns: the line is still added, with its table left blank.
        if (Leggi(arch_tab, 0, 1, regstra_detail::ChiaveTabellaStra(v.numero_tabella), t) != 0) {
            Beep();
            Messaggio(QStringLiteral("La tabella corrispondente non risulta più registrata"), 48,
                      QStringLiteral("Errore"));
        } else {
            riga.tabella = QString::fromStdString(t.descrizione);
        }
    }
    Chiudi_spe();
    Chiudi_tab();
    if (!voce_trovata) {
        // A text that names no registered item would give a line that the
        // generation cannot allocate: it is refused.
        Beep();
        Messaggio(QStringLiteral("La spesa ") + riga.voce + QStringLiteral(" non risulta più registrata"), 48,
                  QStringLiteral("Errore"));
        combo1->setFocus();
        return;
    }
    // Name and code come from the same index: the third entry, index 2, gives "03". Only the code
    // is stored with the budget.
    if (rec_condo.supercondominio == 1 && Combo2->isEnabled() && Combo2->currentIndex() >= 0) {
        riga.nome_edificio = Combo2->currentText().left(30).trimmed();
        riga.edificio = Combo200->itemText(Combo2->currentIndex());
    }
    righe_.push_back(riga);
    Mostra(static_cast<int>(righe_.size()) - 1);
    text2->ImpostaValore(Currency());
    combo1->setCurrentIndex(-1);
    combo1->setFocus();
}

void REGSTRA::Command2_Click()
{
    const QList<QTableWidgetItem*> scelte = TDBGrid1->selectedItems();
    if (scelte.isEmpty()) return;
    // A selected row yields an entry for each of several cells, and more than one row can be
    // selected, so the lowest row is sought. One line goes at a time: with rows 2 and 4 selected,
    // row 2 is deleted.
    int riga = scelte.front()->row();
    for (QTableWidgetItem* i : scelte)
        riga = std::min(riga, i->row());
    if (riga < 0 || riga >= static_cast<int>(righe_.size())) return;
    righe_.erase(righe_.begin() + riga);
    Mostra();
    TDBGrid1->setFocus();
}

void REGSTRA::Command3_Click()
{
    // With no lines nothing is written, so deleting them all in the window does not empty a stored
    // budget.
    if (righe_.empty()) return;
    // Blanks alone are no description: they would give no key.
    if (ChiaveStraordinario(Combo3->currentText()).isEmpty()) {
        Messaggio(QStringLiteral("Non è stata inserita la descrizione"), 48, QStringLiteral("Errore"));
        Combo3->setFocus();
        return;
    }
    // The window closes only once the budget is stored; after a refusal or a failed write it stays
    // open with its lines in memory.
    if (SalvaStraordinario(Combo3->currentText(), righe_)) close();
}

} // namespace zp
