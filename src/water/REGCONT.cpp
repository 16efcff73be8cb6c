/*
 * Charges an expense by meter: a price per step and a column of readings become one amount per
 * unit, registered with its supplier and payment. Choosing the item loads the previous readings
 * and sets scelta_, without which the grid stays blank; a typed reading, a new price or the
 * zeroing then recomputes importi_ through ImportoLettura. The vectors of units, readings and
 * amounts run parallel to the grid rows and hold the data, while the cells are their display,
 * written by MostraRiga under aggiornando_. Command1_Click checks it all, registers it and closes
 * the window.
 */
#include "water/REGCONT.h"

#include "platform/widgets/UscitaCampo.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiTabella.h"
#include "shell/MenuPopup.h"
#include "suppliers/FinestraFornitori.h"
#include "water/CalcoloBolletta.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <initializer_list>

namespace zp {

// Works on the list it is given and on no window's fields, since REGCONT5 fills its own list with
// it too.
void REGCONT::RiempiVociContatore(QComboBox* lista)
{
    // All individual-expense items, then only those on a meter table.
    RiempiVoci(lista, TipoVoce_SpesaIndividuale);
    QStringList voci;
    // The names are copied out before the list is cleared, because the same list is both the
    // source and the result of the filter.
    for (int i = 0; i < lista->count(); ++i)
        voci << lista->itemText(i);
    lista->clear();
    Apri_tab();
    // If the table archive does not open, the list stays empty rather than unfiltered, so an item
    // without a meter table cannot be picked.
    if (stato_archivi != 0)
        return;
    for (const QString& v : voci) {
        const std::optional<DatiVoceSpesa> voce = LeggiVoceSpesa(v);
        // The table is looked up by its number padded with zeros to three digits: table 7 is read
        // under "007".
        DatiTabella t;
        if (voce && Leggi(arch_tab, 0, 1, QStringLiteral("%1").arg(voce->numero_tabella, 3, 10, QLatin1Char('0')), t) == 0
            && t.tipo == TipoTabella_Contatori)
            lista->addItem(v);
    }
    Chiudi_tab();
    // Filling an empty combo box makes its first entry current. Undoing that forces a choice by
    // the user, and it is the choice that loads the readings.
    lista->setCurrentIndex(-1);
}

namespace {
// Cells are born locked; typing is opened later, cell by cell in MostraRiga or for a whole column
// through ImpostaColonna.
QTableWidgetItem* CellaContatore(const QString& testo, bool destra)
{
    auto* it = new QTableWidgetItem(testo);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    if (destra)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}
} // namespace

// Builds the fields, then the grid from the units, then fills the lists, and connects the window's
// handlers after that, so that filling the grid does not pass for typing.
REGCONT::REGCONT() : FinestraRegistrazione("REGCONT", QStringLiteral("Registrazione spese da contatore"))
{
    auto* g = new QGridLayout(this);
    // The date is checked by "&Registra": leaving the field refuses
    // nothing.
    Text1 = NuovoCampoData("Text1", this);
    Text1->MascheraEntrando(false);
    combo1 = CreaLista("combo1", 300);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(30);
    // The price of a step: six whole digits and two decimals in a euro
    // period, nine whole digits in a lira period.
    text3 = gestione_euro == 1 ? new CampoNumero(QStringLiteral("text3"), 6, 2, false, this)
                               : new CampoNumero(QStringLiteral("text3"), 9, 0, false, this);
    combo3 = CreaLista("combo3", 300);
    Combo300 = NuovaListaCodici(this);
    Combo300->setObjectName(QStringLiteral("Combo300"));
    Option1 = new QRadioButton(QStringLiteral("Non pagato"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Pagato in contanti"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(QStringLiteral("Pagato con c/c"), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    auto* gruppo = new QButtonGroup(this);
    gruppo->addButton(Option1);
    gruppo->addButton(Option2);
    gruppo->addButton(Option3);
    Label11 = Etichetta("Label11", QStringLiteral("Descrizione"));
    Text4 = new QLineEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setMaxLength(40);
    Label12 = Etichetta("Label12", QStringLiteral("Conto corrente/Cassa contante"));
    Combo4 = CreaLista("Combo4", 300);
    Combo400 = NuovaListaCodici(this);
    Combo400->setObjectName(QStringLiteral("Combo400"));
    command1 = NuovoPulsante("command1", QStringLiteral("&Registra"), this);
    Command4 = NuovoPulsante("Command4", QStringLiteral("&Precedente"), this);
    Command3 = NuovoPulsante("Command3", QStringLiteral("A&zzera prec."), this);
    Command2 = PulsanteAnnulla();

    TDBGrid1 = new GrigliaAcqua(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setColumnCount(11);
    TDBGrid1->setHorizontalHeaderLabels({QStringLiteral("Edificio"), QStringLiteral("Descrizione"),
                                         QStringLiteral("Scala"), QStringLiteral("Piano"), QStringLiteral("Interno"),
                                         QStringLiteral("Locatario"), QStringLiteral("Preced."),
                                         QStringLiteral("Attuale"), QStringLiteral("Importo"), QString(), QString()});
    TDBGrid1->setColumnHidden(9, true);
    TDBGrid1->setColumnHidden(10, true);
    TDBGrid1->setColumnHidden(0, rec_condo.supercondominio == 0);
    // Loaded for table 0 because no item is chosen yet: only the units' identity is used from
    // here, and the previous readings come with Combo1_Click.
    unita_ = CaricaUnitaAcqua(rec_condo, 0);
    const int n = int(unita_.size());
    // Row r of the grid is entry r of unita_ and of these three vectors. The handlers use the row
    // number as an index, so the grid must not be sorted or given rows of its own.
    precedenti_.assign(size_t(n), Currency());
    attuali_.assign(size_t(n), Currency());
    importi_.assign(size_t(n), Currency());
    TDBGrid1->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const UnitaAcqua& u = unita_[size_t(r)];
        const QStringList testi = {u.edificio, u.descrizione, u.scala, u.piano, u.interno, u.locatario};
        for (int c = 0; c < 6; ++c)
            TDBGrid1->setItem(r, c, CellaContatore(testi[c], false));
        for (int c = 6; c <= 8; ++c)
            TDBGrid1->setItem(r, c, CellaContatore(QString(), true));
        // Columns 9 and 10 are hidden and carry the unit's key and payer; the registration takes
        // both from unita_, not from these cells.
        TDBGrid1->setItem(r, 9, CellaContatore(u.chiave, false));
        TDBGrid1->setItem(r, 10, CellaContatore(u.pagante, false));
    }
    // The locked columns on the button face, "Attuale" on the window's
    // colour; the widths of the columns in twips.
    for (int c = 0; c <= 8; ++c)
        if (c != 7)
            TDBGrid1->ImpostaColonna(c, false, SfondoBloccato());
    // Open in colour alone: the column is still locked here, and MostraRiga unlocks its cells once
    // an item is chosen.
    TDBGrid1->ImpostaColonna(7, false, SfondoAperto());
    TDBGrid1->LarghezzeColonne({1300, 2200, 750, 750, 1100, 1300, 1100, 1100, 1100});

    int r = 0;
    g->addWidget(Etichetta("Label1", QStringLiteral("Data")), r, 0);
    g->addWidget(Text1, r++, 1);
    g->addWidget(Etichetta("Label2", QStringLiteral("Voce di spesa")), r, 0);
    g->addWidget(combo1, r++, 1, 1, 3);
    g->addWidget(Etichetta("Label3", QStringLiteral("Descrizione")), r, 0);
    g->addWidget(Text2, r++, 1, 1, 3);
    g->addWidget(Etichetta("Label4", QStringLiteral("Importo scatto")), r, 0);
    g->addWidget(text3, r++, 1);
    g->addWidget(Etichetta("Label10", QStringLiteral("Fornitore")), r, 0);
    g->addWidget(combo3, r++, 1, 1, 3);
    g->addWidget(Option1, r, 0);
    g->addWidget(Option2, r, 1);
    g->addWidget(Option3, r++, 2);
    g->addWidget(Label11, r, 0);
    g->addWidget(Text4, r++, 1, 1, 3);
    g->addWidget(Label12, r, 0);
    g->addWidget(Combo4, r++, 1, 1, 3);
    g->addWidget(TDBGrid1, r++, 0, 1, 4);
    g->addLayout(RigaPulsanti({command1, Command4, Command3, Command2}), r, 0, 1, 4);
    // At the top-left corner of the main window's work area (top 1 twip,
    // less than a pixel).
    ImpostaCollocazione(0, 0);

    RiempiListaConti(Combo4, Combo400);
    CancellaConCanc(Combo4);
    RiempiVociContatore(combo1);
    PreparaFornitori(combo3, Combo300);
    Option1->setChecked(true);
    // Fits the payment fields to the option chosen. The account belongs to "Pagato con c/c" alone;
    // leaving that option also drops the account picked, so coming back to it means picking one
    // again.
    const auto pagamento = [this] {
        ImpostaPagamento(!Option1->isChecked(), Text4, Label11, Combo4, Label12, combo3, Text2);
        const bool conto = Option3->isChecked();
        Combo4->setEnabled(conto);
        Label12->setEnabled(conto);
        if (!conto)
            Combo4->setCurrentIndex(-1);
    };
    // Setting a radio button from code emits no clicked signal, so the opening state has to be
    // applied by hand.
    pagamento();
    connect(Option1, &QRadioButton::clicked, this, pagamento);
    connect(Option2, &QRadioButton::clicked, this, pagamento);
    connect(Option3, &QRadioButton::clicked, this, pagamento);
    // This signal comes from the user's choice, not from code, and also when the same item is
    // picked again: that reloads the previous readings and drops the ones typed.
    connect(combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo1_Click(); });
    // Leaving the price recomputes the amounts and goes on to the supplier,
    // wherever the user went (a click on the grid included).
    SuUscita(text3, this, [this] {
        RicalcolaImporti();
        combo3->setFocus(Qt::OtherFocusReason);
    });
    // A typed reading goes from the cell to its vector and back: it is parsed, cut to a whole
    // number, stored, and the row is written again in its format. Text that is no number counts as
    // 0. The write-back changes cells too, and aggiornando_ keeps it from entering here again;
    // before an item is chosen nothing is taken.
    connect(TDBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (aggiornando_ || !scelta_ || (it->column() != 6 && it->column() != 7))
            return;
        const int r = it->row();
        const std::optional<Currency> v = Currency::parse(it->text().trimmed());
        Currency& dato = it->column() == 6 ? precedenti_[size_t(r)] : attuali_[size_t(r)];
        dato = v ? v->trunc(0) : Currency();
        importi_[size_t(r)] = ImportoLettura(precedenti_[size_t(r)], attuali_[size_t(r)], text3->Valore().toDouble());
        MostraRiga(r);
        MostraTotale();
    });
    connect(command1, &QPushButton::clicked, this, &REGCONT::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &REGCONT::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &REGCONT::Command4_Click);
    for (QWidget* campo : std::initializer_list<QWidget*>{Text1, Text2, text3, Text4}) AbilitaMenuTesto(campo);
    // The window opens on today's date.
    Text1->ImpostaTesto(data_oggi);
    Text1->setFocus();
}

// Writes a row from the vectors, or blanks it while no item is chosen, and locks or opens
// "Attuale" to match. The flag covers the whole body because both the texts and the cell flags
// emit itemChanged. It is put to false at the end, not to its former value, so a caller that still
// needs it must set it again.
void REGCONT::MostraRiga(int r)
{
    aggiornando_ = true;
    const bool euro = gestione_euro == 1;
    TDBGrid1->item(r, 6)->setText(scelta_ ? Format(precedenti_[size_t(r)], QStringLiteral("#0")) : QString());
    TDBGrid1->item(r, 7)->setText(scelta_ ? Format(attuali_[size_t(r)], QStringLiteral("#0")) : QString());
    TDBGrid1->item(r, 8)->setText(scelta_ ? Format(importi_[size_t(r)], euro ? QStringLiteral("###,##0.00")
                                                                             : QStringLiteral("###,##0"))
                                          : QString());
    auto* attuale = TDBGrid1->item(r, 7);
    attuale->setFlags(scelta_ ? attuale->flags() | Qt::ItemIsEditable : attuale->flags() & ~Qt::ItemIsEditable);
    aggiornando_ = false;
}

// Adds up all the rows afresh each time instead of adjusting a running total, so the footer cannot
// drift from the amounts.
void REGCONT::MostraTotale()
{
    Currency t;
    for (const Currency& c : importi_)
        t += c;
    TDBGrid1->ImpostaPiede(8, PiedeImporto(t, gestione_euro == 1));
}

// Applies the price to the rows already read. A current reading of 0 stands for "not read yet":
// such a row keeps the amount it has, since computing it would set 0 against, say, a previous
// reading of 120.
void REGCONT::RicalcolaImporti()
{
    const double prezzo = text3->Valore().toDouble();
    for (size_t r = 0; r < importi_.size(); ++r)
        if (attuali_[r] != Currency()) {
            importi_[r] = ImportoLettura(precedenti_[r], attuali_[r], prezzo);
            MostraRiga(int(r));
        }
    if (scelta_)
        MostraTotale();
}

// Loads the meters of the chosen item. A text that matches no stored item changes nothing. Current
// readings and amounts start again from 0, because those typed before belong to another item's
// meters or to an earlier start.
void REGCONT::Combo1_Click()
{
    const std::optional<DatiVoceSpesa> voce = LeggiVoceSpesa(combo1->currentText());
    if (!voce)
        return;
    // The units are read again for this item's table and matched to the grid rows by position, so
    // both loads have to give them in the same order. The double bound in the loop covers a list
    // of another length.
    const std::vector<UnitaAcqua> letti = CaricaUnitaAcqua(rec_condo, voce->numero_tabella);
    // Must come before the loop: MostraRiga shows numbers and unlocks "Attuale" only when it is
    // set.
    scelta_ = true;
    for (size_t r = 0; r < unita_.size() && r < letti.size(); ++r) {
        precedenti_[r] = letti[r].precedente;
        attuali_[r] = Currency();
        importi_[r] = Currency();
        MostraRiga(int(r));
    }
    // A blank footer, not a zero, until a first amount is computed.
    TDBGrid1->ImpostaPiede(8, QString());
    // Through the grid on to the price.
    TDBGrid1->setFocus();
    text3->setFocus();
}

// Puts the previous readings to 0 in the window and recomputes each row, those without a current
// reading included, unlike RicalcolaImporti. A current reading of 35 is then measured from 0.
void REGCONT::Command3_Click()
{
    const double prezzo = text3->Valore().toDouble();
    for (size_t r = 0; r < unita_.size(); ++r) {
        precedenti_[r] = Currency();
        importi_[r] = ImportoLettura(precedenti_[r], attuali_[r], prezzo);
        MostraRiga(int(r));
    }
    MostraTotale();
    // The readings zeroed are shown with the focus on the grid, wherever
    // leaving the price sent it.
    TDBGrid1->setFocus();
}

QColor REGCONT::SfondoBloccato() const
{
    return TDBGrid1->palette().color(QPalette::Button);
}

QColor REGCONT::SfondoAperto() const
{
    return TDBGrid1->palette().color(QPalette::Base);
}

void REGCONT::Command4_Click()
{
    // "Preced." opens on the window's colour, or is locked again on the
    // button face.
    aggiornando_ = true;
    // The column's own state is the switch, so each press reverses it. The flag held around the
    // change matters: new cell flags and backgrounds emit itemChanged, and the handler would take
    // the old texts for typed readings.
    const bool aperta = !TDBGrid1->ColonnaAperta(6);
    TDBGrid1->ImpostaColonna(6, aperta, aperta ? SfondoAperto() : SfondoBloccato());
    aggiornando_ = false;
}

// Runs the checks first, each ending the command at once, so nothing is handed to
// RegistraBollettaAcqua until all have passed. The amounts come before the fields.
void REGCONT::Command1_Click()
{
    // Looked at row by row, because a sum can hide a negative amount: -5 and 20 add up to 15.
    for (const Currency& c : importi_)
        if (c < Currency()) {
            Beep();
            Messaggio(QStringLiteral("Non possono essere registrati importi negativi"), 48, QStringLiteral("Errore"));
            return;
        }
    Currency totale;
    for (const Currency& c : importi_)
        totale += c;
    // With nothing to charge the command ends without a message, and the window stays open.
    if (totale == Currency())
        return;
    const std::optional<QString> data = DataRegistrazione(Text1);
    if (!data)
        return;
    const bool pagata = !Option1->isChecked();
    if (Option3->isChecked() && IndiceScelto(Combo4) < 0)
        return Rifiuta(QStringLiteral("Non è stato inserito il conto corrente"), Combo4);
    if (Text2->text().isEmpty())
        return Rifiuta(msg_spese::Descrizione, Text2);
    if (pagata && Text4->text().isEmpty())
        return Rifiuta(msg_spese::DescrizionePagamento, Text4);
    if (combo1->currentText().isEmpty())
        return Rifiuta(msg_spese::Voce, combo1, false);
    // The supplier may be left blank, but a name that is given has to lead to a code.
    if (!combo3->currentText().isEmpty() && FornitoreScelto(combo3, Combo300).isEmpty())
        return Rifiuta(QStringLiteral("Il fornitore non risulta registrato"), combo3);

    RegistrazioneAcqua reg;
    reg.data = *data;
    reg.voce = combo1->currentText();
    reg.descrizione = Text2->text();
    reg.fornitore = combo3->currentText().isEmpty() ? QString() : FornitoreScelto(combo3, Combo300);
    if (!reg.fornitore.isEmpty())
        reg.nome_fornitore = NomeScelto(combo3);
    reg.pagamento = Option1->isChecked() ? PagamentoAcqua_NonPagato
                  : Option2->isChecked() ? PagamentoAcqua_Contanti
                                         : PagamentoAcqua_Conto;
    reg.descrizione_pagamento = Text4->text();
    if (Option3->isChecked()) {
        // Combo400 holds the codes in the order of the names in Combo4, so the index chosen in one
        // picks the code in the other. The check above has already made sure that there is an
        // index.
        reg.conto = Combo400->itemText(IndiceScelto(Combo4));
        reg.nome_conto = NomeScelto(Combo4);
    }
    // One row for each unit, those with an amount of 0 included, so that the current reading
    // travels with the charge.
    for (size_t r = 0; r < unita_.size(); ++r)
        reg.righe.push_back(
            {unita_[r].chiave, unita_[r].pagante, attuali_[r], importi_[r], NomeUnitaAcqua(unita_[r]),
             unita_[r].locatario.trimmed()});
    const EsitoRegistrazioneAcqua esito = RegistraBollettaAcqua(reg);
    // A failure may come without a text, and then nothing is shown. Either way the window stays
    // open with what was typed.
    if (!esito.fatto) {
        if (!esito.messaggio.isEmpty()) {
            Beep();
            Messaggio(esito.messaggio, 48, QStringLiteral("Errore"));
        }
        return;
    }
    // Registered: the window closes, so the same readings cannot be
    // charged twice.
    close();
}

} // namespace zp
