/*
 * Works out water bills from meter readings and a tariff, then registers, prints or copies them.
 * The readings, bollette_ with the amounts and piene_ with the cells to show run parallel to the
 * grid rows. An item or a typed reading changes the consumption alone; "&Calcola" and "&Inserisci"
 * turn it into amounts, so the course is item, readings, computation, registration. Impostazioni
 * reads the tariff from the fields and MostraImpostazioni writes it there, both finding the fields
 * by name. Before registering, Command1_Click asks origine_ whether the amounts still match what
 * the window shows.
 */
#include "water/REGCONT5.h"
#include "shell/Dimensioni.h"

#include "output/ANTEP.h"
#include "output/FoglioServizio.h"
#include "platform/widgets/UscitaCampo.h"
#include "storage/Formato.h"
#include "storage/Parametri.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "shell/MenuPopup.h"
#include "suppliers/FinestraFornitori.h"
#include "water/REGCONT.h"
#include "water/RegistrazioneAcqua.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <initializer_list>

namespace zp {

namespace {

// A caption's place in this list is its column number, used as such in the code below. Columns 9
// and 10 are hidden and hold the unit's key and payer; 13 and 14 get the descriptions of the two
// extra charges while the window runs.
const QStringList kIntestazioniAcqua = {
    QStringLiteral("Edificio"), QStringLiteral("Descrizione"), QStringLiteral("Scala"), QStringLiteral("Piano"),
    QStringLiteral("Interno"), QStringLiteral("Locatario"), QStringLiteral("Preced."), QStringLiteral("Attuale"),
    QStringLiteral("Consumo"), QString(), QString(), QStringLiteral("Importo consumo"), QStringLiteral("Quota fissa"),
    QString(), QString(), QStringLiteral("Totale"), QStringLiteral("Iva"), QStringLiteral("Totale")};

// The background of a locked column of the readings grid.
const QColor kGrigioBloccato(0xE0, 0xE0, 0xE0);

// Cells are born locked, and typing is opened afterwards by whole columns through ImpostaColonna.
QTableWidgetItem* CellaAcqua(const QString& testo, bool destra)
{
    auto* it = new QTableWidgetItem(testo);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    if (destra)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

} // namespace

// Builds the three tabs first, then loads the units, the lists and the stored tariff, and connects
// its handlers after that. The order counts: MostraImpostazioni looks up fields of all three tabs
// by name, so they have to be in their maps before the tariff is shown.
REGCONT5::REGCONT5() : FinestraRegistrazione("REGCONT5", QStringLiteral("Gestione spese consumo acqua"))
{
    auto* g = new QGridLayout(this);
    TabPro1 = new QTabWidget(this);
    TabPro1->setObjectName(QStringLiteral("TabPro1"));

    // "Dati": the registration and the readings grid.
    auto* dati = new QWidget;
    auto* gd = new QGridLayout(dati);
    // The date is checked by "&Registra", after the tariff shown is saved:
    // leaving the field refuses nothing, so a bad date never stops the
    // button that saves the tariff; a date left empty becomes today's at
    // "&Registra" too, never on leaving.
    Text1 = NuovoCampoData("Text1", this);
    Text1->OggiUscendo(false);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(30);
    Combo1 = CreaLista("Combo1", 300, Digitazione::Semplice);
    Combo3 = CreaLista("Combo3", 300, Digitazione::Semplice);
    Combo300 = NuovaListaCodici(this);
    Combo300->setObjectName(QStringLiteral("Combo300"));
    Option1 = new QRadioButton(QStringLiteral("Non pagato"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Pagato in contanti"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(QStringLiteral("Pagato con c/c"), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    auto* pagamento = new QButtonGroup(this);
    pagamento->addButton(Option1);
    pagamento->addButton(Option2);
    pagamento->addButton(Option3);
    Label11 = Etichetta("Label11", QStringLiteral("Descrizione"));
    Text4 = new QLineEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setMaxLength(40);
    Label12 = Etichetta("Label12", QStringLiteral("Conto corrente/Cassa contante"));
    Combo4 = CreaLista("Combo4", 300, Digitazione::Semplice);
    Combo400 = NuovaListaCodici(this);
    Combo400->setObjectName(QStringLiteral("Combo400"));
    TDBGrid1 = new GrigliaAcqua(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setColumnCount(18);
    TDBGrid1->setHorizontalHeaderLabels(kIntestazioniAcqua);
    TDBGrid1->setColumnHidden(9, true);
    TDBGrid1->setColumnHidden(10, true);
    TDBGrid1->setColumnHidden(0, rec_condo.supercondominio == 0);
    int r = 0;
    gd->addWidget(Etichetta("Label1", QStringLiteral("Data")), r, 0);
    gd->addWidget(Text1, r++, 1);
    gd->addWidget(Etichetta("Label3", QStringLiteral("Fornitore")), r, 0);
    gd->addWidget(Combo3, r++, 1, 1, 3);
    gd->addWidget(Option1, r, 0);
    gd->addWidget(Option2, r, 1);
    gd->addWidget(Option3, r++, 2);
    gd->addWidget(Label11, r, 0);
    gd->addWidget(Text4, r++, 1, 1, 3);
    gd->addWidget(Label12, r, 0);
    gd->addWidget(Combo4, r++, 1, 1, 3);
    gd->addWidget(Etichetta("Label2", QStringLiteral("Descrizione")), r, 0);
    gd->addWidget(Text2, r++, 1, 1, 3);
    gd->addWidget(Etichetta("Label4", QStringLiteral("Voce di spesa")), r, 0);
    gd->addWidget(Combo1, r++, 1, 1, 3);
    gd->addWidget(TDBGrid1, r++, 0, 1, 4);
    TabPro1->addTab(dati, QStringLiteral("Dati"));

    // "Parametri": the tariff. Each number field takes its own digits and
    // decimals: band limits and the minimum consumption whole numbers of
    // nine digits; prices and amounts whole lire of nine digits, or euro of
    // six digits and two decimals; percentages three digits and two
    // decimals, the VAT rate two and two.
    auto* par = new QWidget;
    auto* gp = new QGridLayout(par);
    const bool euro = gestione_euro == 1;
    enum class Genere { Quantita, Importo, Percentuale, Aliquota };
    // Creates a number field and enters it in numeri_ under its name. Numero and
    // MostraImpostazioni reach the fields through that map, so a field made without this helper
    // would be unknown to them.
    const auto numero = [this, euro](const QString& nome, Genere genere) {
        int interi = 9, decimali = 0;
        switch (genere) {
        case Genere::Quantita: break;
        case Genere::Importo: interi = euro ? 6 : 9, decimali = euro ? 2 : 0; break;
        case Genere::Percentuale: interi = 3, decimali = 2; break;
        case Genere::Aliquota: interi = 2, decimali = 2; break;
        }
        auto* e = new CampoNumero(nome, interi, decimali, false, this);
        // The percentages and the VAT rate start at zero, the others empty.
        if (genere == Genere::Percentuale || genere == Genere::Aliquota)
            e->ImpostaValore(Currency());
        numeri_.insert(nome, e);
        return e;
    };
    // The same for check boxes: spunte_ is where they are found again by name.
    const auto spunta = [this](const QString& nome, const QString& testo) {
        auto* c = new QCheckBox(testo, this);
        c->setObjectName(nome);
        spunte_.insert(nome, c);
        return c;
    };
    // Radio buttons go into no map; those read later are kept in members.
    const auto opzione = [this](const char* nome, const QString& testo) {
        auto* o = new QRadioButton(testo, this);
        o->setObjectName(QLatin1String(nome));
        return o;
    };
    const QString importo = QStringLiteral("Importo:");
    r = 0;
    gp->addWidget(Etichetta("Label20", QStringLiteral("Fino a:")), r, 2);
    gp->addWidget(numero(QStringLiteral("text101"), Genere::Quantita), r, 3);
    gp->addWidget(Etichetta("Label21", importo), r, 4);
    gp->addWidget(numero(QStringLiteral("text121"), Genere::Importo), r++, 5);
    // The four middle bands, named by number: k = 3 makes text103 for the lower limit, text113 for
    // the upper one and text123 for the price. Impostazioni and MostraImpostazioni put the same
    // names together, so the scheme has to change in all three places at once.
    for (int k = 2; k <= 5; ++k) {
        gp->addWidget(new QLabel(QStringLiteral("Da:"), this), r, 0);
        gp->addWidget(numero(QStringLiteral("text10%1").arg(k), Genere::Quantita), r, 1);
        gp->addWidget(new QLabel(QStringLiteral("a:"), this), r, 2);
        gp->addWidget(numero(QStringLiteral("text11%1").arg(k), Genere::Quantita), r, 3);
        gp->addWidget(new QLabel(importo, this), r, 4);
        gp->addWidget(numero(QStringLiteral("text12%1").arg(k), Genere::Importo), r++, 5);
    }
    gp->addWidget(Etichetta("Label22", QStringLiteral("Oltre:")), r, 0);
    gp->addWidget(numero(QStringLiteral("text106"), Genere::Quantita), r, 1);
    gp->addWidget(Etichetta("Label23", importo), r, 4);
    gp->addWidget(numero(QStringLiteral("text126"), Genere::Importo), r++, 5);
    gp->addWidget(spunta(QStringLiteral("Check1"), QStringLiteral("Consumo minimo")), r, 0, 1, 2);
    gp->addWidget(numero(QStringLiteral("text150"), Genere::Quantita), r++, 3);
    gp->addWidget(Etichetta("Label24", importo), r, 0);
    gp->addWidget(numero(QStringLiteral("text160"), Genere::Importo), r, 1);
    Option4 = opzione("Option4", QStringLiteral("Importo singolo"));
    Option5 = opzione("Option5", QStringLiteral("Importo da dividere"));
    auto* quota = new QButtonGroup(this);
    quota->addButton(Option4);
    quota->addButton(Option5);
    gp->addWidget(Option4, r, 2, 1, 2);
    gp->addWidget(Option5, r++, 4, 1, 2);
    gp->addWidget(spunta(QStringLiteral("Check9"), QStringLiteral("Solo per consumo > 0")), r, 0, 1, 2);
    auto* Command5 = NuovoPulsante("Command5", QStringLiteral("&Inserisci "), this);
    gp->addWidget(Command5, r++, 5);
    // The two extra charges, each switched on by its box (no caption).
    const auto spesa = [&](const char* check, const char* etichettaDescr, const char* descr, const char* optPerc,
                           const char* optImp, const char* etichettaImporto, const char* checkMin,
                           const char* checkAgg, int base, QRadioButton*& oPerc, QRadioButton*& oImp) {
        // The layout row r is captured by reference and runs on from one charge to the next. The
        // number base gives the fields their names: with 200, text201 is the percentage on
        // consumption, text202 the one on the total, text203 the unit amount, text204 the minimum
        // and text205 the fixed addition. The two button parameters are references, so the buttons
        // made here end up in the members passed in.
        gp->addWidget(spunta(QLatin1String(check), QString()), r, 0);
        gp->addWidget(Etichetta(etichettaDescr, QStringLiteral("Descrizione:")), r, 1);
        auto* d = new QLineEdit(this);
        d->setObjectName(QLatin1String(descr));
        d->setMaxLength(20);
        campi_.insert(QLatin1String(descr), d);
        gp->addWidget(d, r++, 2, 1, 4);
        oPerc = opzione(optPerc, QStringLiteral("Percentuale sul consumo:"));
        oImp = opzione(optImp, QStringLiteral("Percent. sull'importo totale:"));
        auto* gruppo = new QButtonGroup(this);
        gruppo->addButton(oPerc);
        gruppo->addButton(oImp);
        gp->addWidget(oPerc, r, 0, 1, 2);
        gp->addWidget(numero(QStringLiteral("text%1").arg(base + 1), Genere::Percentuale), r, 2);
        gp->addWidget(Etichetta(etichettaImporto, QStringLiteral("Importo unitario:")), r, 3);
        gp->addWidget(numero(QStringLiteral("text%1").arg(base + 3), Genere::Importo), r++, 4);
        gp->addWidget(oImp, r, 0, 1, 2);
        gp->addWidget(numero(QStringLiteral("text%1").arg(base + 2), Genere::Percentuale), r++, 2);
        gp->addWidget(spunta(QLatin1String(checkMin), QStringLiteral("Importo minimo da addebitare:")), r, 0, 1, 2);
        gp->addWidget(numero(QStringLiteral("text%1").arg(base + 4), Genere::Importo), r++, 2);
        gp->addWidget(spunta(QLatin1String(checkAgg), QStringLiteral("Quota fissa da aggiungere all'importo:")), r, 0,
                      1, 2);
        gp->addWidget(numero(QStringLiteral("text%1").arg(base + 5), Genere::Importo), r++, 2);
    };
    spesa("Check2", "Label10", "text10", "Option6", "Option7", "Label13", "Check3", "Check4", 200, Option6, Option7);
    // The second charge is numbered the other way round: Option9 is the percentage on consumption
    // and Option8 the one on the total, Check6 the minimum and Check5 the addition. Option6,
    // Option7, Check3 and Check4 follow the opposite order for the first charge.
    spesa("Check7", "Label15", "text20", "Option9", "Option8", "Label14", "Check6", "Check5", 300, Option9, Option8);
    gp->addWidget(spunta(QStringLiteral("Check8"), QStringLiteral("   Aliquota iva da applicare:")), r, 0, 1, 2);
    gp->addWidget(numero(QStringLiteral("text400"), Genere::Aliquota), r++, 2);
    // Leaving a price, an amount or a percentage shows it again in its
    // format; the band limits, the minimum consumption and text203 are left
    // as typed.
    for (const char* nome : {"text121", "text122", "text123", "text124", "text125", "text126", "text160", "text201",
                             "text202", "text204", "text205", "text301", "text302", "text303", "text304", "text305",
                             "text400"})
        numeri_.value(QLatin1String(nome))->RiscriviUscendo(true);
    TabPro1->addTab(par, QStringLiteral("Parametri"));

    // "Stampa": what the bills show.
    auto* sta = new QWidget;
    auto* gs = new QGridLayout(sta);
    r = 0;
    const struct { const char* nome; const char* testo; bool spuntata; } voci[] = {
        {"Check20", "Intestazione condominio", true}, {"Check19", "Lettura precedente", true},
        {"Check18", "Lettura attuale", true},         {"Check17", "Consumo", true},
        {"Check16", "Importo consumo", true},         {"Check15", "Quota fissa", true},
        {"Check14", "(spese accessorie)", true},      {"Check13", "(spese accessorie)", true},
        {"Check12", "Totale importi", true},          {"Check10", "Iva", true},
        {"Check11", "Totale", true},                  {"Check21", "Anteprima", false},
        {"Check22", "Stampa 2 bollette per foglio", false},
    };
    for (const auto& v : voci) {
        QCheckBox* c = spunta(QLatin1String(v.nome), QString::fromUtf8(v.testo));
        c->setChecked(v.spuntata);
        // Two boxes to a line: entry 5 goes to row 2, column 1.
        gs->addWidget(c, r / 2, r % 2);
        ++r;
    }
    // The 13 boxes take rows 0 to 6, and 13 / 2 + 1 = 7 is the first free row.
    r = r / 2 + 1;
    // The bills' heading: a date typed over its mask, empty at opening.
    CampoData* text500 = NuovoCampoData("text500", this);
    text500->OggiUscendo(false);
    campi_.insert(text500->objectName(), text500);
    gs->addWidget(Etichetta("Label50", QStringLiteral("Intestazione:")), r, 0);
    gs->addWidget(text500, r++, 1);
    gs->addWidget(Etichetta("Label51", QStringLiteral("Note")), r, 0);
    // Five notes, named note1 to note5; the loops that read, show and print them count to five as
    // well.
    for (int k = 1; k <= 5; ++k) {
        auto* nota = new QLineEdit(this);
        nota->setObjectName(QStringLiteral("note%1").arg(k));
        nota->setMaxLength(80);
        campi_.insert(nota->objectName(), nota);
        gs->addWidget(nota, r++, 1);
    }
    TabPro1->addTab(sta, QStringLiteral("Stampa"));

    auto* Command10 = NuovoPulsante("Command10", QStringLiteral("&Calcola"), this);
    // Kept in a member, unlike the buttons around it, because it is switched off after a
    // registration and on again when an item is chosen.
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Registra"), this);
    auto* Command4 = NuovoPulsante("Command4", QStringLiteral("&Precedente"), this);
    auto* Command3 = NuovoPulsante("Command3", QStringLiteral("A&zzera prec."), this);
    auto* command6 = NuovoPulsante("command6", QStringLiteral("C&opia"), this);
    auto* Command7 = NuovoPulsante("Command7", QStringLiteral("&Stampa"), this);
    auto* Command2 = PulsanteAnnulla();
    g->addWidget(TabPro1, 0, 0);
    g->addLayout(RigaPulsanti({Command10, Command1, command6, Command7, Command4, Command3, Command2}), 1, 0);

    // Rows, lists and the stored tariff.
    unita_ = CaricaUnitaAcqua(rec_condo, 0);
    const int n = int(unita_.size());
    // Each vector gets one entry per unit, and the grid row is the index into all of them. Sorting
    // the grid or adding rows to it would break that tie.
    precedenti_.assign(size_t(n), Currency());
    attuali_.assign(size_t(n), Currency());
    bollette_.assign(size_t(n), RigaBolletta{});
    piene_.assign(size_t(n), std::array<bool, 18>{});
    TDBGrid1->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const UnitaAcqua& u = unita_[size_t(i)];
        // A unit without a description goes by its key in its bill, while the grid leaves the
        // description blank.
        bollette_[size_t(i)].descrizione = u.descrizione.isEmpty() ? u.chiave : u.descrizione;
        const QStringList testi = {u.edificio, u.descrizione, u.scala, u.piano, u.interno, u.locatario};
        for (int c = 0; c < 6; ++c)
            TDBGrid1->setItem(i, c, CellaAcqua(testi[c], false));
        for (int c = 6; c < 18; ++c)
            TDBGrid1->setItem(i, c, CellaAcqua(QString(), true));
        TDBGrid1->item(i, 9)->setText(u.chiave);
        TDBGrid1->item(i, 10)->setText(u.pagante);
        MostraRiga(i);
    }
    // "Attuale" alone takes typing, on the window's colour; every other
    // column is locked on light grey. The widths of the columns in twips.
    aggiornando_ = true;
    for (int c = 0; c < 18; ++c)
        TDBGrid1->ImpostaColonna(c, c == 7, c == 7 ? TDBGrid1->palette().color(QPalette::Base) : kGrigioBloccato);
    aggiornando_ = false;
    TDBGrid1->LarghezzeColonne({1300, 2200, 750, 750, 1100, 1300, 1100, 1100, 1100, 0, 0, 1450, 1450, 1450, 1450,
                                1450, 1450, 1450});
    // On a small screen every column still shows whole.
    Colonne_entro_griglia(TDBGrid1);
    RiempiListaConti(Combo4, Combo400);
    CancellaConCanc(Combo4);
    REGCONT::RiempiVociContatore(Combo1);
    PreparaFornitori(Combo3, Combo300);
    // One choice in each group before the stored tariff is read, so that the groups have a valid
    // state even when none is stored.
    Option4->setChecked(true);
    Option6->setChecked(true);
    Option9->setChecked(true);
    if (const std::optional<DatiTariffaAcqua> t = LeggiTariffaAcqua())
        MostraImpostazioni(ImpostazioniDaRecord(*t));
    // The window opens with both extra charges off, whatever was saved.
    Spunta(QStringLiteral("Check2"))->setChecked(false);
    Spunta(QStringLiteral("Check7"))->setChecked(false);
    // The toggled signals are not connected yet, so the fields of the two charges have to be
    // greyed by hand after their boxes are cleared.
    AbilitaSpese();
    Option1->setChecked(true);
    // Fits the payment fields to the option chosen. An account can be picked for "Pagato con c/c"
    // alone, and leaving that option drops the one picked.
    const auto paga = [this] {
        ImpostaPagamento(!Option1->isChecked(), Text4, Label11, Combo4, Label12, Combo3, Text2);
        const bool conto = Option3->isChecked();
        Combo4->setEnabled(conto);
        Label12->setEnabled(conto);
        if (!conto)
            Combo4->setCurrentIndex(-1);
    };
    // Setting Option1 from code emits no clicked signal, so the opening state is applied here.
    paga();
    connect(Option1, &QRadioButton::clicked, this, paga);
    connect(Option2, &QRadioButton::clicked, this, paga);
    connect(Option3, &QRadioButton::clicked, this, paga);
    connect(Spunta(QStringLiteral("Check2")), &QCheckBox::toggled, this, &REGCONT5::AbilitaSpese);
    connect(Spunta(QStringLiteral("Check7")), &QCheckBox::toggled, this, &REGCONT5::AbilitaSpese);
    // Leaving a description carries it to the places that repeat it: text10 to the heading of
    // column 13 and the caption of Check14, text20 to column 14 and Check13. The pointer d can be
    // captured by value because it points to a string literal, which outlives the window.
    for (const char* d : {"text10", "text20"})
        SuUscita(Campo(QLatin1String(d)), this, [this, d] {
            const bool prima = QLatin1String(d) == QLatin1String("text10");
            TDBGrid1->horizontalHeaderItem(prima ? 13 : 14)->setText(Campo(QLatin1String(d))->text());
            Spunta(prima ? QStringLiteral("Check14") : QStringLiteral("Check13"))->setText(Campo(QLatin1String(d))->text());
        });
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo1_Click(); });
    // A typed reading is parsed, cut to a whole number and stored, with text that is no number
    // counting as 0. Consumption is current minus previous: 150 after 120 gives 30, and 110 after
    // 120 gives -10. The money columns are left alone until the next computation. MostraRiga
    // writes the cells again under aggiornando_, which stops this handler from calling itself.
    connect(TDBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (aggiornando_ || (it->column() != 6 && it->column() != 7))
            return;
        const size_t i = size_t(it->row());
        const std::optional<Currency> v = Currency::parse(it->text().trimmed());
        (it->column() == 6 ? precedenti_[i] : attuali_[i]) = v ? v->trunc(0) : Currency();
        bollette_[i].consumo = attuali_[i] - precedenti_[i];
        // Marks the column typed and the consumption, not the other reading: if that one was never
        // loaded or typed it stays blank, although it counts as 0 in the difference.
        Riempi(i, {it->column(), 8});
        MostraRiga(int(i));
        MostraPiedeConsumo();
    });
    connect(Command10, &QPushButton::clicked, this, &REGCONT5::Command10_Click);
    connect(Command5, &QPushButton::clicked, this, &REGCONT5::Command5_Click);
    connect(Command1, &QPushButton::clicked, this, &REGCONT5::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &REGCONT5::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &REGCONT5::Command4_Click);
    connect(Command7, &QPushButton::clicked, this, &REGCONT5::Command7_Click);
    connect(command6, &QPushButton::clicked, this, &REGCONT5::command6_Click);
    // The text menu: the registration's fields, the descriptions and the
    // heading, and the tariff's numbers but the lower band limits (the
    // notes and the limits "Da:" and "Oltre:" have none).
    for (QWidget* campo : std::initializer_list<QWidget*>{Text1, Text2, Text4})
        AbilitaMenuTesto(campo);
    for (const char* nome : {"text10", "text20", "text500"})
        AbilitaMenuTesto(Campo(QLatin1String(nome)));
    const QStringList limiti_da = {QStringLiteral("text102"), QStringLiteral("text103"), QStringLiteral("text104"),
                                   QStringLiteral("text105"), QStringLiteral("text106")};
    for (auto it = numeri_.cbegin(); it != numeri_.cend(); ++it)
        if (!limiti_da.contains(it.key()))
            AbilitaMenuTesto(it.value());
    // The window opens on today's date, at the top-left corner of the main
    // window's work area.
    Text1->ImpostaTesto(data_oggi);
    Text1->setFocus();
    ImpostaCollocazione(0, 0);
}

// The name must be one created by the constructor's number helper: for an unknown name the map
// gives a null pointer, and it is used here without a test.
double REGCONT5::Numero(const QString& nome) const
{
    return numeri_.value(nome)->Valore().toDouble();
}

// Reads the whole tariff from the fields at each call and keeps no copy. Computing, saving and the
// check before a registration therefore work on what the window shows at that moment.
ImpostazioniAcqua REGCONT5::Impostazioni() const
{
    ImpostazioniAcqua i;
    TariffaBolletta& t = i.tariffa;
    t.limite1 = Numero(QStringLiteral("text101"));
    t.prezzo1 = Numero(QStringLiteral("text121"));
    // Index 0 is the second band on the screen, made of text102, text112 and text122. The first
    // and the last band have one limit each and are stored apart.
    for (int k = 0; k < 4; ++k) {
        t.da[k] = Numero(QStringLiteral("text10%1").arg(k + 2));
        t.a[k] = Numero(QStringLiteral("text11%1").arg(k + 2));
        t.prezzo[k] = Numero(QStringLiteral("text12%1").arg(k + 2));
    }
    t.da6 = Numero(QStringLiteral("text106"));
    t.prezzo6 = Numero(QStringLiteral("text126"));
    t.usaMinimo = Spunta(QStringLiteral("Check1"))->isChecked();
    t.consumoMinimo = Numero(QStringLiteral("text150"));
    // Mode 1 is the percentage on consumption and mode 2 the one on the total. All the numbers are
    // read whichever mode is chosen and even with the charge switched off, so what was typed for
    // the other choice is not lost when the tariff is saved.
    const auto spesa = [this](SpesaAccessoria& s, const char* c, bool perc, int base, const char* cm, const char* ca) {
        s.usa = Spunta(QLatin1String(c))->isChecked();
        s.modo = perc ? 1 : 2;
        s.percentuale = Numero(QStringLiteral("text%1").arg(base + 1));
        s.percentualeImporto = Numero(QStringLiteral("text%1").arg(base + 2));
        s.importo = Numero(QStringLiteral("text%1").arg(base + 3));
        s.usaMinimo = Spunta(QLatin1String(cm))->isChecked();
        s.minimo = Numero(QStringLiteral("text%1").arg(base + 4));
        s.usaAggiunta = Spunta(QLatin1String(ca))->isChecked();
        s.aggiunta = Numero(QStringLiteral("text%1").arg(base + 5));
    };
    spesa(t.spese[0], "Check2", Option6->isChecked(), 200, "Check3", "Check4");
    spesa(t.spese[1], "Check7", Option9->isChecked(), 300, "Check6", "Check5");
    t.usaIva = Spunta(QStringLiteral("Check8"))->isChecked();
    t.aliquotaIva = Numero(QStringLiteral("text400"));
    i.quotaFissa = Numero(QStringLiteral("text160"));
    // 1 stands for a single amount for each unit, 2 for an amount to be divided. The comparisons
    // with modoQuota further down rely on these two values.
    i.modoQuota = Option5->isChecked() ? 2 : 1;
    i.quotaSoloConConsumo = Spunta(QStringLiteral("Check9"))->isChecked();
    i.descrizione1 = Campo(QStringLiteral("text10"))->text();
    i.descrizione2 = Campo(QStringLiteral("text20"))->text();
    for (int k = 0; k < 5; ++k)
        i.note[size_t(k)] = Campo(QStringLiteral("note%1").arg(k + 1))->text();
    return i;
}

// The reverse of Impostazioni, with the same names and numbering: a setting added to one has to be
// added to the other, or it is lost between saving and opening. It also carries the two
// descriptions to the grid headings and to the boxes of the "Stampa" tab.
void REGCONT5::MostraImpostazioni(const ImpostazioniAcqua& i)
{
    const TariffaBolletta& t = i.tariffa;
    const auto metti = [this](const QString& nome, double v) {
        // A number with more decimals than its field shows is shown, and
        // so read, rounded to the field's decimals; a zero leaves a field
        // that starts empty empty.
        CampoNumero* campo = numeri_.value(nome);
        // The test on the text matters as well as the one on the value: a field that already shows
        // a number still has to be set to 0, and one opened at zero keeps showing it.
        if (v == 0 && campo->text().isEmpty())
            return;
        campo->ImpostaValore(ValutaDa(v));
    };
    metti(QStringLiteral("text101"), t.limite1);
    metti(QStringLiteral("text121"), t.prezzo1);
    for (int k = 0; k < 4; ++k) {
        metti(QStringLiteral("text10%1").arg(k + 2), t.da[k]);
        metti(QStringLiteral("text11%1").arg(k + 2), t.a[k]);
        metti(QStringLiteral("text12%1").arg(k + 2), t.prezzo[k]);
    }
    metti(QStringLiteral("text106"), t.da6);
    metti(QStringLiteral("text126"), t.prezzo6);
    Spunta(QStringLiteral("Check1"))->setChecked(t.usaMinimo);
    metti(QStringLiteral("text150"), t.consumoMinimo);
    const auto spesa = [&](const SpesaAccessoria& s, const char* c, QRadioButton* perc, QRadioButton* imp, int base,
                           const char* cm, const char* ca) {
        // A stored mode other than 2 selects the percentage on consumption, so one of the two
        // buttons is set whatever the record holds.
        Spunta(QLatin1String(c))->setChecked(s.usa);
        (s.modo == 2 ? imp : perc)->setChecked(true);
        metti(QStringLiteral("text%1").arg(base + 1), s.percentuale);
        metti(QStringLiteral("text%1").arg(base + 2), s.percentualeImporto);
        metti(QStringLiteral("text%1").arg(base + 3), s.importo);
        Spunta(QLatin1String(cm))->setChecked(s.usaMinimo);
        metti(QStringLiteral("text%1").arg(base + 4), s.minimo);
        Spunta(QLatin1String(ca))->setChecked(s.usaAggiunta);
        metti(QStringLiteral("text%1").arg(base + 5), s.aggiunta);
    };
    spesa(t.spese[0], "Check2", Option6, Option7, 200, "Check3", "Check4");
    spesa(t.spese[1], "Check7", Option9, Option8, 300, "Check6", "Check5");
    Spunta(QStringLiteral("Check8"))->setChecked(t.usaIva);
    metti(QStringLiteral("text400"), t.aliquotaIva);
    metti(QStringLiteral("text160"), i.quotaFissa);
    (i.modoQuota == 2 ? Option5 : Option4)->setChecked(true);
    Spunta(QStringLiteral("Check9"))->setChecked(i.quotaSoloConConsumo);
    Campo(QStringLiteral("text10"))->setText(i.descrizione1);
    Campo(QStringLiteral("text20"))->setText(i.descrizione2);
    TDBGrid1->horizontalHeaderItem(13)->setText(i.descrizione1);
    TDBGrid1->horizontalHeaderItem(14)->setText(i.descrizione2);
    // An empty description leaves the print box a general caption, since a box without text could
    // not be told from the others.
    if (QCheckBox* c = Spunta(QStringLiteral("Check14")))
        c->setText(i.descrizione1.isEmpty() ? QStringLiteral("(spese accessorie)") : i.descrizione1);
    if (QCheckBox* c = Spunta(QStringLiteral("Check13")))
        c->setText(i.descrizione2.isEmpty() ? QStringLiteral("(spese accessorie)") : i.descrizione2);
    for (int k = 0; k < 5; ++k)
        Campo(QStringLiteral("note%1").arg(k + 1))->setText(i.note[size_t(k)]);
    AbilitaSpese();
}

// Greys the fields of an extra charge while its box is off. Their contents stay: Impostazioni
// still reads them, and they are there again when the box is ticked.
void REGCONT5::AbilitaSpese()
{
    const auto abilita = [this](const char* c, std::initializer_list<const char*> campi, QRadioButton* a,
                                QRadioButton* b, const char* cm, const char* ca) {
        const bool on = Spunta(QLatin1String(c))->isChecked();
        // Found by object name because the list mixes labels, text fields and number fields. Each
        // name has to belong to a widget of this window, as the result is used without a test.
        for (const char* nome : campi)
            findChild<QWidget*>(QLatin1String(nome))->setEnabled(on);
        a->setEnabled(on);
        b->setEnabled(on);
        Spunta(QLatin1String(cm))->setEnabled(on);
        Spunta(QLatin1String(ca))->setEnabled(on);
    };
    abilita("Check2", {"Label10", "Label13", "text10", "text201", "text202", "text203", "text204", "text205"}, Option6,
            Option7, "Check3", "Check4");
    abilita("Check7", {"Label15", "Label14", "text20", "text301", "text302", "text303", "text304", "text305"}, Option9,
            Option8, "Check6", "Check5");
}

// Writes the row from the readings and its bill. A cell not marked in piene_ stays blank, which
// tells an amount not worked out yet from one that came to 0. The flag keeps the itemChanged
// handler out while the texts change; it ends as false whatever it was before, so a caller that
// needs it has to set it after this call.
void REGCONT5::MostraRiga(int r)
{
    aggiornando_ = true;
    const RigaBolletta& b = bollette_[size_t(r)];
    const QString fl = QStringLiteral("#0");
    const QString fa = gestione_euro == 1 ? QStringLiteral("###,##0.00") : QStringLiteral("###,##0");
    const std::array<bool, 18>& piena = piene_[size_t(r)];
    const auto testo = [&](int c, Currency v, const QString& formato) {
        TDBGrid1->item(r, c)->setText(piena[size_t(c)] ? Format(v, formato) : QString());
    };
    testo(6, precedenti_[size_t(r)], fl);
    testo(7, attuali_[size_t(r)], fl);
    testo(8, b.consumo, QStringLiteral("###,##0"));
    // In the order of columns 11 to 17: importi[4], the total before VAT, goes to column 15, and
    // the last one, with VAT, to column 17.
    const Currency importi[] = {b.importo, b.quota, b.spesa1, b.spesa2, b.totale, b.iva, b.totaleIva};
    for (int c = 0; c < 7; ++c)
        testo(11 + c, importi[c], fa);
    aggiornando_ = false;
}

// Only marks the cells; their text appears at the next MostraRiga, so it has to be called before
// that. There is no counterpart that clears a mark: a cell once filled goes on showing a number,
// even when that is 0.
void REGCONT5::Riempi(size_t r, std::initializer_list<int> colonne)
{
    for (const int c : colonne)
        piene_[r][size_t(c)] = true;
}

void REGCONT5::MostraPiedeConsumo()
{
    TDBGrid1->ImpostaPiede(8, PiedeConsumo(bollette_));
}

// Separate from the consumption footer because the two change at different times: consumption with
// each reading, these seven with a computation or an inserted quota.
void REGCONT5::MostraPiediImporti()
{
    const std::array<QString, 7> piedi = PiediImporti(bollette_, gestione_euro == 1);
    for (int c = 0; c < 7; ++c)
        TDBGrid1->ImpostaPiede(11 + c, piedi[size_t(c)]);
}

// Loads the previous readings of the item's table and starts the current ones and the consumption
// again from 0. A text that matches no stored item changes nothing. The money columns are not
// touched and wait for the next "&Calcola".
void REGCONT5::Combo1_Click()
{
    const std::optional<DatiVoceSpesa> voce = LeggiVoceSpesa(Combo1->currentText());
    if (!voce)
        return;
    const std::vector<UnitaAcqua> letti = CaricaUnitaAcqua(rec_condo, voce->numero_tabella);
    // The two loads are matched by position, so they have to give the units in the same order; the
    // double bound covers a list of another length.
    for (size_t r = 0; r < bollette_.size() && r < letti.size(); ++r) {
        precedenti_[r] = letti[r].precedente;
        attuali_[r] = Currency();
        bollette_[r].consumo = Currency();
        Riempi(r, {6, 7, 8});
        MostraRiga(int(r));
    }
    TDBGrid1->ImpostaPiede(8, QString());
    // The readings stored by a registration are now the previous ones: a
    // new bill can be registered.
    Command1->setEnabled(true);
    TDBGrid1->setFocus();
}

// Puts the quota shown into the form that origine_ compares at the registration: the amount,
// whether it is a single one, and whether it applies only with consumption.
QuotaFissaBollette REGCONT5::QuotaFissa(const ImpostazioniAcqua& i) const
{
    return {i.quotaFissa, i.modoQuota == 1, i.quotaSoloConConsumo};
}

// Computes the bills in place from the consumption in each row and the tariff as shown now. A text
// returned by CalcolaBollette is the reason of a refusal: it is shown, and the command ends before
// any cell is marked or redrawn.
void REGCONT5::Command10_Click()
{
    const TariffaBolletta tariffa = Impostazioni().tariffa;
    if (const std::optional<QString> errore = CalcolaBollette(bollette_, tariffa, gestione_euro == 1)) {
        Beep();
        Messaggio(*errore, 48, QString());
        return;
    }
    const bool spesa1 = Spunta(QStringLiteral("Check2"))->isChecked();
    const bool spesa2 = Spunta(QStringLiteral("Check7"))->isChecked();
    for (int r = 0; r < int(bollette_.size()); ++r) {
        // A row without consumption shows no amount until one is computed
        // or a fixed quota inserted; one that showed amounts of an earlier
        // reading shows them at 0.
        if (bollette_[size_t(r)].consumo != Currency()) {
            // The columns worked out by a computation. With a consumption of 30 and the first
            // charge on, columns 11, 13, 15, 16 and 17 are filled; column 12 stays blank until a
            // fixed quota is inserted, and 14 until the second charge is used.
            Riempi(size_t(r), {11, 15, 16, 17});
            if (spesa1) Riempi(size_t(r), {13});
            if (spesa2) Riempi(size_t(r), {14});
        }
        MostraRiga(r);
    }
    MostraPiediImporti();
    TDBGrid1->setFocus();
}

// Puts the fixed quota into the bills. With an amount of 0 the command ends at once and leaves the
// rows, and a quota inserted before, as they are.
void REGCONT5::Command5_Click()
{
    const ImpostazioniAcqua i = Impostazioni();
    if (i.quotaFissa == 0)
        return;
    // The tariff goes along because the quota enters the totals and the VAT; that is why columns
    // 15 to 17 are marked below together with column 12.
    InserisciQuotaFissa(bollette_, i.quotaFissa, i.modoQuota == 1, i.quotaSoloConConsumo, i.tariffa,
                        gestione_euro == 1);
    // Noted in the same object that "&Registra" asks, so that it can set the quota inserted
    // against the one shown then. It has to follow the insertion, and a new way of inserting a
    // quota would need the same call.
    origine_.QuotaInserita(i.quotaFissa);
    for (int r = 0; r < int(bollette_.size()); ++r) {
        // Marks each row, also one without consumption, unlike "&Calcola": where the quota is not
        // charged the cell shows 0.
        Riempi(size_t(r), {12, 15, 16, 17});
        MostraRiga(r);
    }
    MostraPiediImporti();
    TDBGrid1->setFocus();
}

// Asks first, because the previous readings loaded with the item are replaced in the window;
// choosing the item again brings them back.
void REGCONT5::Command3_Click()
{
    if (Messaggio(QStringLiteral("Confermare l'operazione?"), 292, QStringLiteral("Attenzione")) != 6)
        return;
    for (size_t r = 0; r < bollette_.size(); ++r) {
        precedenti_[r] = Currency();
        // With the previous reading at 0 the consumption is the whole current reading, 35 for a
        // reading of 35. The amounts do not follow until "&Calcola".
        bollette_[r].consumo = attuali_[r];
        Riempi(r, {6, 8});
        MostraRiga(int(r));
    }
    MostraPiedeConsumo();
    TDBGrid1->setFocus();
}

void REGCONT5::Command4_Click()
{
    // "Preced." opens on the window's colour, or is locked again on the
    // button face.
    aggiornando_ = true;
    // The first cell's state is the switch, so each press reverses the column. The flag is needed
    // around the change: new cell flags and backgrounds emit itemChanged, and the handler would
    // take each old text for a typed reading and mark its cells as filled.
    const bool aperta = !TDBGrid1->ColonnaAperta(6);
    TDBGrid1->ImpostaColonna(6, aperta, TDBGrid1->palette().color(aperta ? QPalette::Base : QPalette::Button));
    aggiornando_ = false;
}

// Works in a fixed order: ends a pending edit, refuses amounts that no longer match or are
// negative, saves the tariff, checks the fields, asks, and registers. The tariff is saved before
// the fields are checked, so it is kept even when the registration then stops at a missing date or
// description.
void REGCONT5::Command1_Click()
{
    // A reading still being typed reaches the grid before anything is read:
    // the button taking the focus ends the cell's edit, and this makes sure
    // of it however the button was pressed.
    if (QWidget* fuoco = QApplication::focusWidget(); fuoco != nullptr && TDBGrid1->viewport()->isAncestorOf(fuoco))
        TDBGrid1->setFocus();
    // The amounts registered are those the readings, the tariff and the
    // fixed quota shown give, or nothing is: where they differ (a refused
    // computation, a reading, the tariff or the quota changed since) the
    // registration is refused before anything is saved.
    const ImpostazioniAcqua mostrate = Impostazioni();
    if (const std::optional<QString> rifiuto =
            origine_.Rifiuto(bollette_, mostrate.tariffa, QuotaFissa(mostrate), gestione_euro == 1)) {
        Beep();
        Messaggio(*rifiuto, 48, QStringLiteral("Errore"));
        return;
    }
    // Tested row by row, because the sum can hide a negative bill: -5 and 20 add up to 15.
    for (const RigaBolletta& b : bollette_)
        if (b.totaleIva < Currency()) {
            Beep();
            Messaggio(QStringLiteral("Non possono essere registrati importi negativi"), 48, QStringLiteral("Errore"));
            return;
        }
    Currency totale;
    for (const RigaBolletta& b : bollette_)
        totale += b.totaleIva;
    SalvaTariffaAcqua(RecordDaImpostazioni(Impostazioni()));
    // With all totals at 0 there is nothing to charge, and the command ends without a message. The
    // tariff has been saved by then, so the button also serves to store a tariff alone.
    if (totale == Currency())
        return;
    const std::optional<QString> data = DataRegistrazione(Text1);
    if (!data)
        return;
    const bool pagata = !Option1->isChecked();
    if (Option3->isChecked() && IndiceScelto(Combo4) < 0)
        return Rifiuta(QStringLiteral("Non è stato inserito il conto corrente/Cassa contanti"), Combo4);
    if (Text2->text().isEmpty())
        return Rifiuta(msg_spese::Descrizione, Text2);
    if (pagata && Text4->text().isEmpty())
        return Rifiuta(msg_spese::DescrizionePagamento, Text4);
    if (Combo1->currentText().isEmpty())
        return Rifiuta(msg_spese::Voce, Combo1, false);
    // The supplier may be left blank, but a name that is given has to lead to a code.
    if (!Combo3->currentText().isEmpty() && FornitoreScelto(Combo3, Combo300).isEmpty())
        return Rifiuta(QStringLiteral("Il fornitore non risulta registrato"), Combo3);
    // Asked last, when the fields have passed their checks, so that the user confirms a
    // registration that is ready to be made.
    if (Messaggio(QStringLiteral("Confermare l'operazione?"), 292, QStringLiteral("Attenzione")) != 6)
        return;

    RegistrazioneAcqua reg;
    reg.data = *data;
    reg.voce = Combo1->currentText();
    reg.descrizione = Text2->text();
    reg.fornitore = Combo3->currentText().isEmpty() ? QString() : FornitoreScelto(Combo3, Combo300);
    if (!reg.fornitore.isEmpty())
        reg.nome_fornitore = NomeScelto(Combo3);
    reg.pagamento = Option1->isChecked() ? PagamentoAcqua_NonPagato
                  : Option2->isChecked() ? PagamentoAcqua_Contanti
                                         : PagamentoAcqua_Conto;
    reg.descrizione_pagamento = Text4->text();
    if (Option3->isChecked()) {
        // Combo400 holds the codes in the order of the names in Combo4, so one index serves both.
        // The check above has made sure that an account is chosen.
        reg.conto = Combo400->itemText(IndiceScelto(Combo4));
        reg.nome_conto = NomeScelto(Combo4);
    }
    // One row for each unit, those without consumption included, so that the current reading
    // travels with the charge. The amount charged is the total with VAT, column 17 of the grid.
    for (size_t r = 0; r < unita_.size(); ++r)
        reg.righe.push_back(
            {unita_[r].chiave, unita_[r].pagante, attuali_[r], bollette_[r].totaleIva, NomeUnitaAcqua(unita_[r]),
             unita_[r].locatario.trimmed()});
    const EsitoRegistrazioneAcqua esito = RegistraBollettaAcqua(reg);
    // A failure may come without a text, and then nothing is shown. The button stays on, so the
    // registration can be tried again.
    if (!esito.fatto) {
        if (!esito.messaggio.isEmpty()) {
            Beep();
            Messaggio(esito.messaggio, 48, QStringLiteral("Errore"));
        }
        return;
    }
    // Registered: the grid, the readings and every field stay as they are,
    // so that the bills can be printed and copied. Its readings charged,
    // they are not charged again: "&Registra" stays off, whatever is
    // computed or inserted since, until the item is chosen again, which
    // shows the readings just stored as the previous ones.
    Command1->setEnabled(false);
}

// Gathers what the bills show from the boxes, the heading and the notes at the moment of printing;
// none of it is kept between one print and the next.
OpzioniBolletta REGCONT5::OpzioniStampa() const
{
    const auto si = [this](const char* nome) { return Spunta(QLatin1String(nome))->isChecked(); };
    OpzioniBolletta o;
    o.intestazioneCondominio = si("Check20");
    // The two heading lines come from the general parameters and are set only when those ask for a
    // heading on prints.
    if (rec_param.intestazione_stampe == 1)
        o.intestazioneStudio = {QString::fromStdString(rec_param.intestazione1),
                                QString::fromStdString(rec_param.intestazione2)};
    o.condominio = {QString::fromStdString(rec_condo.descrizione), QString::fromStdString(rec_condo.indirizzo),
                    QString::fromStdString(rec_condo.citta), QString::fromStdString(rec_condo.codice_fiscale)};
    // The cast is unchecked: it holds because the constructor puts a CampoData into the map under
    // this name, and it has to stay so.
    o.testo = static_cast<CampoData*>(Campo(QStringLiteral("text500")))->Data();
    o.letturaPrecedente = si("Check19");
    o.letturaAttuale = si("Check18");
    o.consumo = si("Check17");
    o.importoConsumo = si("Check16");
    o.quotaFissa = si("Check15");
    o.spesa1 = si("Check14");
    o.spesa2 = si("Check13");
    // The box's own caption is printed for the charge, so the text put there when the tariff is
    // shown or a description field is left is also the wording on the bill.
    o.didascaliaSpesa1 = Spunta(QStringLiteral("Check14"))->text();
    o.didascaliaSpesa2 = Spunta(QStringLiteral("Check13"))->text();
    o.totaleImporti = si("Check12");
    o.iva = si("Check10");
    o.totale = si("Check11");
    for (int k = 0; k < 5; ++k)
        o.note[size_t(k)] = Campo(QStringLiteral("note%1").arg(k + 1))->text();
    o.euro = gestione_euro == 1;
    return o;
}

// One entry for each unit in grid order, with no selection made here: a unit without consumption
// or amounts is passed on as well. The values come from the vectors, not from the cells, so one
// whose cell is still blank goes out as 0.
QList<DatiBolletta> REGCONT5::DatiStampa() const
{
    QList<DatiBolletta> righe;
    for (size_t r = 0; r < unita_.size(); ++r) {
        const RigaBolletta& b = bollette_[r];
        DatiBolletta d;
        d.scala = unita_[r].scala;
        d.piano = unita_[r].piano;
        d.interno = unita_[r].interno;
        d.locatario = unita_[r].locatario;
        d.precedente = precedenti_[r];
        d.attuale = attuali_[r];
        d.consumo = b.consumo;
        d.importo = b.importo;
        d.quota = b.quota;
        d.spesa1 = b.spesa1;
        d.spesa2 = b.spesa2;
        d.totale = b.totale;
        d.iva = b.iva;
        d.totaleIva = b.totaleIva;
        righe << d;
    }
    return righe;
}

// Composes the bills as lines of text first, then feeds them to the document of the preview
// window, which is used with or without a preview. It prints the bills as last computed: nothing
// is recomputed or compared here.
void REGCONT5::Command7_Click()
{
    const QStringList righe =
        DocumentoBollette(DatiStampa(), OpzioniStampa(), Spunta(QStringLiteral("Check22"))->isChecked());
    const bool anteprima = Spunta(QStringLiteral("Check21"))->isChecked();
    DocumentoStampa& d = ANTEP::Finestra().Documento();
    // Margins, orientation and the preview choice are given before the document starts, the font
    // and its size after.
    d.impostaMargineAlto(margine_alto);
    d.impostaMargineSinistro(margine_sinistro);
    d.impostaOrientamento(rec_param.orientamento);
    d.impostaAnteprima(anteprima);
    d.iniziaDocumento();
    d.impostaCarattere(carattere_stampa);
    d.impostaDimensione(dimensione_carattere);
    for (const QString& riga : righe) {
        // A page break travels in the list as a line of its own, so it has to be caught here, or
        // it would be printed as text.
        if (riga == kInterruzionePagina)
            d.nuovaPagina();
        else
            d.paragrafo(riga);
    }
    d.fineDocumento();
    // The preview window is brought up only once the document is complete, and not at all for a
    // direct print.
    if (anteprima)
        ANTEP::Finestra().Mostra();
}

// Prepares the rows for the spreadsheet, one for each unit in grid order, from the vectors and not
// from the cells.
std::vector<RigaProspettoAcqua> REGCONT5::RigheProspetto() const
{
    std::vector<RigaProspettoAcqua> righe;
    for (size_t r = 0; r < unita_.size(); ++r) {
        const UnitaAcqua& u = unita_[r];
        const RigaBolletta& b = bollette_[r];
        RigaProspettoAcqua p;
        p.edificio = u.edificio;
        p.testi = {u.descrizione, u.scala, u.piano, u.interno, u.locatario};
        // Filled by position: the order has to be that of the headers in ProspettoConsumi from
        // "Precedente" on. Number 3, b.importo, falls under "Importo" and the last one under the
        // second "Totale".
        p.numeri = {precedenti_[r], attuali_[r], b.consumo, b.importo, b.quota,
                    b.spesa1,       b.spesa2,    b.totale,  b.iva,     b.totaleIva};
        righe.push_back(p);
    }
    return righe;
}

void REGCONT5::command6_Click()
{
    // Override cursors are stacked by Qt, so this one needs its restore at the end; a return added
    // in between would leave the whole application with the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProspettoConsumi(Inizia_foglio(), RigheProspetto(), rec_condo.supercondominio == 1,
                     Campo(QStringLiteral("text10"))->text(), Campo(QStringLiteral("text20"))->text(),
                     Formato_importi_foglio());
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
