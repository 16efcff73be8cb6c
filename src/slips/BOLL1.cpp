/*
 * Lets the user choose one of four kinds of instalment, checks the choice and hands it to
 * StampaBollettini. The constructor builds the four boxes, loads the lists from two archives and
 * ends by selecting the first kind; from then on Abilita keeps only the chosen kind's fields
 * enabled. A press of command1 runs Controlla first, because Criteri and Scelta copy the fields
 * without checking them. The print then goes one of two ways: by due date, through selezione_, or
 * by person, through the codes held in the hidden Combo4.
 */
#include "slips/BOLL1.h"

#include "platform/widgets/CampoData.h"
#include "shell/Dimensioni.h"
#include "shell/MenuPopup.h"
#include "slips/ModuliPersone.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiModuloVisuale.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiStraordinario.h"
#include "treasury/FinestraTesoreria.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <functional>
#include <memory>
#include <QVBoxLayout>

namespace zp {

namespace {

// A text that holds no date.
bool SenzaData(const QString& testo)
{
    // The match is exact: a mask with even one digit typed is not empty here, and is left to
    // Controllo_data when the user leaves the field.
    return testo.isEmpty() || testo == QLatin1String("__/__/____");
}

QRadioButton* Opzione(QWidget* padre, const char* nome, const QString& testo)
{
    auto* o = new QRadioButton(testo, padre);
    o->setObjectName(QLatin1String(nome));
    return o;
}

} // namespace

BOLL1::BOLL1() : FinestraBilancio("BOLL1", QStringLiteral("Stampa bollettini"))
{
    auto* v = new QVBoxLayout(this);

    // The kind options are one exclusive group; each pair "Tutte le
    // rate" / "Solo la rata del:" another.
    auto* tipi = new QButtonGroup(this);
    // Every date field made here reports to DataLasciata when it is left; the capture of c tells
    // that one handler which field it was.
    auto data = [this](const char* nome) {
        auto* c = new CampoData(QLatin1String(nome), this);
        c->MascheraEntrando(true);
        connect(c, &CampoData::uscito, this, [this, c] { DataLasciata(c); });
        return c;
    };
    // Each pair needs a group of its own because the layout puts it in the same box as its kind
    // option: as plain siblings, the three radio buttons would exclude one another. The single
    // instalment starts selected, so a date is required until the user picks "Tutte le rate".
    auto coppia = [this](const char* a, const char* b) {
        auto* g = new QButtonGroup(this);
        auto* tutte = Opzione(this, a, QStringLiteral("Tutte le rate"));
        auto* una = Opzione(this, b, QStringLiteral("Solo la rata del:"));
        g->addButton(tutte);
        g->addButton(una);
        una->setChecked(true);
        return std::pair{tutte, una};
    };
    auto riquadro = [&](QRadioButton* tipo) {
        auto* box = new QGroupBox(this);
        auto* h = new QHBoxLayout(box);
        tipi->addButton(tipo);
        h->addWidget(tipo);
        v->addWidget(box);
        // A change of kind toggles two buttons, one off and one on; acting on the second alone
        // runs Abilita once. The connection is made while later fields do not exist yet, so no
        // kind may be checked before all of them are built: Abilita uses them all.
        connect(tipo, &QRadioButton::toggled, this, [this](bool on) {
            if (on) Abilita();
        });
        return h;
    };

    option1 = Opzione(this, "option1", QStringLiteral("Bilancio preventivo"));
    std::tie(Option5, Option6) = coppia("Option5", "Option6");
    text1 = data("text1");
    {
        auto* h = riquadro(option1);
        h->addStretch();
        h->addWidget(Option5);
        h->addWidget(Option6);
        h->addWidget(text1);
    }

    option2 = Opzione(this, "option2", QStringLiteral("Bilancio straordinario"));
    combo1 = new QComboBox(this);
    combo1->setObjectName(QStringLiteral("combo1"));
    // Narrower than its longest descriptions, which its opened list shows
    // whole: the window keeps its size.
    combo1->setMinimumWidth(120);
    combo1->view()->setMinimumWidth(220);
    std::tie(option7, option8) = coppia("option7", "option8");
    text2 = data("text2");
    {
        auto* h = riquadro(option2);
        h->addWidget(combo1, 1);
        h->addWidget(option7);
        h->addWidget(option8);
        h->addWidget(text2);
    }

    option3 = Opzione(this, "option3", QStringLiteral("Spese individuali"));
    Label1 = new QLabel(QStringLiteral("Descrizione"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    text3 = new QLineEdit(this);
    text3->setObjectName(QStringLiteral("text3"));
    Label2 = new QLabel(QStringLiteral("Data:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    text4 = data("text4");
    {
        auto* h = riquadro(option3);
        h->addWidget(Label1);
        h->addWidget(text3, 1);
        h->addWidget(Label2);
        h->addWidget(text4);
    }

    option4 = Opzione(this, "option4", QStringLiteral("Saldo precedente gestione"));
    std::tie(option9, option10) = coppia("option9", "option10");
    text5 = data("text5");
    {
        auto* h = riquadro(option4);
        h->addStretch();
        h->addWidget(option9);
        h->addWidget(option10);
        h->addWidget(text5);
    }

    auto* g = new QGridLayout;
    // The six members are filled by position, so their order has to stay in step with the list of
    // names.
    std::tie(Label3, combo2, Label5, Combo3, Label4, text6) =
        Griglia_modulo_copie_data(this, g, {"Label3", "combo2", "Label5", "Combo3", "Label4", "text6"});
    // text6 does not come from the data helper above, so its leave signal is connected here, to a
    // handler of its own.
    connect(text6, &CampoData::uscito, this, &BOLL1::DataEmissioneLasciata);
    auto* ordinamento = new QGroupBox(QStringLiteral("Ordinamento"), this);
    ordinamento->setObjectName(QStringLiteral("Frame5"));
    auto* ho = new QHBoxLayout(ordinamento);
    // No button group here: the two options exclude each other because they share the parent
    // ordinamento.
    option11 = Opzione(ordinamento, "option11", QStringLiteral("Nominativo"));
    option12 = Opzione(ordinamento, "option12", QStringLiteral("Unità"));
    option11->setChecked(true);
    ho->addWidget(option11);
    ho->addWidget(option12);
    g->addWidget(ordinamento, 0, 3, 2, 1);
    v->addLayout(g);

    Check95 = new QCheckBox(QStringLiteral("Conto corrente postale"), this);
    Check95->setObjectName(QStringLiteral("Check95"));
    // clicked is emitted for a user's action and not for setChecked, so checking the box from code
    // would not empty combo2.
    connect(Check95, &QCheckBox::clicked, this, &BOLL1::Check95_Click);
    v->addWidget(Check95);
    auto* hc = new QHBoxLayout;
    Check1 = new QCheckBox(QStringLiteral("Pausa fra bollettini "), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Stampa bollettino con più scadenze per ogni nominativo"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    hc->addWidget(Check1);
    hc->addWidget(Check2);
    hc->addStretch();
    v->addLayout(hc);

    command1 = Pulsante("command1", QStringLiteral("&Stampa"));
    Command2 = PulsanteChiudi("Command2");
    v->addLayout(RigaPulsanti({command1, Command2}));
    connect(command1, &QPushButton::clicked, this, &BOLL1::command1_Click);

    // Never shown: it serves as the store of the people that command1_Click reads back when Check2
    // is on.
    Combo4 = new QComboBox(this);
    Combo4->setObjectName(QStringLiteral("Combo4"));
    Combo4->setVisible(false);
    // At 1440 twips to the inch, 9900 by 6930 is 6.875 by 4.8125 inches, or 660 by 462 pixels at
    // 96 dpi.
    Dimensione_in_twips(this, 9900, 6930);

    // Loading.
    text6->ImpostaTesto(data_oggi);
    Riempi_moduli_e_copie(combo2, Combo3);
    Apri_pp();
    // If the archive does not open, the list just stays empty and the window still appears; the
    // archive is closed only when it was opened.
    if (stato_archivi == 0) {
        DatiNominativo p;
        QString codice;
        QString nome;
        QStringList persone;
        Inizio(arch_pp, 1);
        // The code goes last so that it can be cut off the end again: a name of 10 characters
        // gives an entry of 10 + 30 + 5 = 45, and right(5) returns the code. This holds only while
        // codes are five characters long.
        while (LeggiSuccessivo(arch_pp, 1, p, &codice, &nome) == 0)
            persone << nome + QString(30, QLatin1Char(' ')) + codice;
        Combo4->addItems(persone);
        Chiudi_pp();
    }
    Apri_bs();
    if (stato_archivi == 0) {
        DatiStraordinario b;
        QString chiave;
        Inizio(arch_bs, 1);
        while (LeggiSuccessivo(arch_bs, 1, b, &chiave) == 0)
            combo1->addItem(chiave);
        Chiudi_bs();
    }
    // Clears the shared status, so that a failed opening above is not taken for an error by
    // whoever reads it next.
    stato_archivi = 0;
    // A combo box selects its first item by itself when it is filled. Removing that selection
    // makes the user choose, and lets Controlla recognise a missing choice by the empty text.
    combo1->setCurrentIndex(-1);
    // Has to follow the creation of all the fields, since it triggers Abilita through toggled.
    option1->setChecked(true);
    Abilita();
    AbilitaMenuTestoCampi(this, {"text1", "text2", "text3", "text4", "text5", "text6"});
}

// Disabled fields keep their contents, so going back to a kind finds what was typed there before.
void BOLL1::Abilita()
{
    const bool g1 = option1->isChecked();
    const bool g2 = option2->isChecked();
    const bool g3 = option3->isChecked();
    const bool g4 = option4->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Option5), static_cast<QWidget*>(Option6), static_cast<QWidget*>(text1)})
        w->setEnabled(g1);
    for (QWidget* w : {static_cast<QWidget*>(combo1), static_cast<QWidget*>(option7), static_cast<QWidget*>(option8),
                       static_cast<QWidget*>(text2)})
        w->setEnabled(g2);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(text3), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(text4)})
        w->setEnabled(g3);
    for (QWidget* w : {static_cast<QWidget*>(option9), static_cast<QWidget*>(option10), static_cast<QWidget*>(text5)})
        w->setEnabled(g4);
}

void BOLL1::Check95_Click()
{
    // With no selection currentText() is empty, and so is the form name in Scelta. Unchecking the
    // box does not bring the old form back: Controlla then asks for one again.
    if (Check95->isChecked())
        combo2->setCurrentIndex(-1);
}

void BOLL1::DataLasciata(CampoData* campo)
{
    const QString testo = campo->Testo();
    if (DataNonInserita(testo)) {
        campo->clear();
        return;
    }
    // The check gets a copy that is not written back, so the field keeps the text as typed. A
    // refused date returns the focus to its field.
    QString appoggio = testo;
    if (!Controllo_data(appoggio))
        campo->setFocus();
}

void BOLL1::DataEmissioneLasciata()
{
    Data_emissione_lasciata(text6, true);
}

// Turns the chosen kind into the selection criteria, reading the date of that kind alone. The last
// branch serves option1.
CriteriSelezione BOLL1::Criteri() const
{
    CriteriSelezione c;
    if (option2->isChecked()) {
        c.tipo = TipoSelezione::Straordinario;
        c.tutte = option7->isChecked();
        c.data = text2->Testo();
    } else if (option3->isChecked()) {
        // This kind has no "Tutte le rate" option, so tutte is not set and the date always counts.
        c.tipo = TipoSelezione::Addebiti;
        c.data = text4->Testo();
    } else if (option4->isChecked()) {
        c.tipo = TipoSelezione::SaldoPrecedente;
        c.tutte = option9->isChecked();
        c.data = text5->Testo();
    } else {
        c.tipo = TipoSelezione::Preventivo;
        c.tutte = Option5->isChecked();
        c.data = text1->Testo();
    }
    // A date left in the field must not narrow a choice of all instalments: with Option5 checked
    // and text1 still filled, data leaves here empty.
    if (c.tutte)
        c.data.clear();
    // Both are copied whatever the kind, so they may hold leftovers of another one; tipo tells
    // which applies.
    c.straordinario = combo1->currentText();
    c.descrizione = text3->text();
    return c;
}

SceltaBollettini BOLL1::Scelta() const
{
    SceltaBollettini s;
    s.modulo = combo2->currentText();
    // Text that is not a number gives 0 from toInt(), and 12 would become 9.
    s.copie = std::clamp(Combo3->currentText().toInt(), 0, 9);
    s.pausa = Check1->isChecked();
    s.posta = Check95->isChecked();
    s.data_emissione = text6->Testo();
    return s;
}

// Stops at the first failure, so one message appears at a time: dates first, then the other fields
// of the kind, then the form. The forms are prepared last, once the fields have passed.
bool BOLL1::Controlla()
{
    const QString manca_data = QStringLiteral("Non è stata inserita la data");
    // A date is required only for a single instalment; with Option5 checked an empty text1 is
    // accepted.
    if (option1->isChecked() && Option6->isChecked() && SenzaData(text1->Testo())) {
        Errore(manca_data);
        return false;
    }
    if (option2->isChecked() && option8->isChecked() && SenzaData(text2->Testo())) {
        Errore(manca_data);
        return false;
    }
    if (option3->isChecked() && SenzaData(text4->Testo())) {
        Errore(manca_data);
        return false;
    }
    if (option4->isChecked() && option10->isChecked() && SenzaData(text5->Testo())) {
        Errore(manca_data);
        return false;
    }
    if (option2->isChecked() && combo1->currentText().isEmpty()) {
        Errore(QStringLiteral("Non è stato inserito il bilancio straordinario"));
        return false;
    }
    if (option3->isChecked() && text3->text().isEmpty()) {
        Errore(QStringLiteral("Non è stata inserita la descrizione"));
        return false;
    }
    const QString modulo = combo2->currentText();
    if (!Check95->isChecked() && modulo.isEmpty()) {
        Errore(QStringLiteral("Non è stato scelto il modulo"));
        return false;
    }
    // A leading underscore decides which preparation a form gets. Names without it need one only
    // for the print by person; those with it are prepared in either mode. When a preparation
    // fails, no message is given here.
    if (!Check95->isChecked() && !modulo.startsWith(QLatin1Char('_')) && Check2->isChecked() &&
        !PreparaModuloTestoNominativo(modulo))
        return false;
    if (modulo.startsWith(QLatin1Char('_')) && !PreparaModuloVisuale(modulo))
        return false;
    return true;
}

void BOLL1::command1_Click()
{
    if (!Controlla())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CriteriSelezione criteri = Criteri();
    const SceltaBollettini scelta = Scelta();
    if (!Check2->isChecked()) {
        selezione_ = Seleziona_scadenze(criteri);
        // Exactly kMassimoScadenze entries still pass. The cursor is restored before the message,
        // and on this path too, because each override needs its own restore.
        if (static_cast<int>(selezione_.size()) > kMassimoScadenze) {
            QApplication::restoreOverrideCursor();
            Errore(QStringLiteral("Le scadenze selezionate sono %1: se ne possono stampare al massimo %2 per volta. "
                                  "Restringere la scelta.")
                       .arg(selezione_.size())
                       .arg(kMassimoScadenze));
            return;
        }
        // With option12 the entries stay in the order Seleziona_scadenze returned. The keys are
        // copied after the sort, so they carry its order to the print.
        if (option11->isChecked())
            ordinades(selezione_);
        QStringList chiavi;
        chiavi.reserve(static_cast<qsizetype>(selezione_.size()));
        for (const auto& s : selezione_)
            chiavi << s.chiave;
        StampaBollettini stampa(QStringLiteral("BOLL1"), scelta);
        stampa.Stampa_per_scadenza(chiavi);
    } else {
        QStringList persone;
        // Takes everyone in Combo4, as read when the window was built; here the criteria go to the
        // printing call and selezione_ is not touched.
        for (int i = 0; i < Combo4->count(); ++i)
            persone << Combo4->itemText(i).right(5);
        StampaBollettini stampa(QStringLiteral("BOLL1"), scelta);
        stampa.Stampa_per_nominativo(criteri, persone);
    }
    QApplication::restoreOverrideCursor();
    Command2->setFocus();
}

} // namespace zp
