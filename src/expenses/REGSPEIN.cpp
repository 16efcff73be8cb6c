/*
 * Runs the window where an expense of a single unit is typed and turned into a Registrazione. The
 * constructor fills the lists and ties the signals; a building chosen refills the units, a unit
 * chosen reads its record for the owner and tenant, and Command1_Click checks the fields and hands
 * the result to Registra. Combo200, Combo400 and Combo500 hold codes row for row with combo2,
 * Combo4 and Combo5, so a code is read at the row of the name chosen. Label17 and Label18 keep the
 * persons' codes from Combo5_Click until the registration.
 */
#include "expenses/REGSPEIN.h"

#include "expenses/Addebiti.h"
#include "storage/Archivi.h"
#include "platform/widgets/ListaScelta.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "suppliers/FinestraFornitori.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <initializer_list>

namespace zp {

REGSPEIN::REGSPEIN() : FinestraRegistrazione("REGSPEIN", QStringLiteral("Registrazione spese individuali"))
{
    auto* g = new QGridLayout(this);
    Text1 = CreaCampoData("Text1");
    Combo1 = CreaLista("Combo1", 300);
    Label4 = Etichetta("Label4");
    Label6 = Etichetta("Label6");
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(30);
    text3 = CreaCampoImporto("text3");
    Label9 = Etichetta("Label9", QStringLiteral("Edificio"));
    combo2 = CreaLista("combo2");
    Combo200 = NuovaListaCodici(this);
    Combo200->setObjectName(QStringLiteral("Combo200"));
    Label13 = Etichetta("Label13", QStringLiteral("Unità                                 Scala    Piano     Interno"));
    Label13->setFont(CarattereFisso());
    Combo5 = CreaLista("Combo5", 420);
    Combo500 = NuovaListaCodici(this);
    Combo500->setObjectName(QStringLiteral("Combo500"));
    Label14 = Etichetta("Label14");
    Label15 = Etichetta("Label15");
    Label14->setFrameShape(QFrame::Box);
    Label15->setFrameShape(QFrame::Box);
    Combo3 = CreaLista("Combo3", 300);
    Combo300 = NuovaListaCodici(this);
    Combo300->setObjectName(QStringLiteral("Combo300"));
    Option1 = new QRadioButton(QStringLiteral("Non pagato"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option3 = new QRadioButton(QStringLiteral("Pagato con c/c"), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    // The group lets one option be checked at a time, so Command1_Click can read "paid" from
    // Option1 being off while Pagamento reads it from Option3 being on.
    auto* gruppo = new QButtonGroup(this);
    gruppo->addButton(Option1);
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
    Command2 = PulsanteAnnulla();
    CaratteriFissi();

    int r = RigheVoceIndividuale(g, QStringLiteral("Voce di spesa"), Text1, Combo1, Label4, Label6, Text2);
    g->addWidget(Etichetta("Label8", QStringLiteral("Importo")), r, 0);
    g->addWidget(text3, r++, 1);
    g->addWidget(Label9, r, 0);
    g->addWidget(combo2, r++, 1, 1, 3);
    g->addWidget(Label13, r++, 0, 1, 4);
    g->addWidget(Combo5, r++, 0, 1, 4);
    g->addWidget(Etichetta("Label16", QStringLiteral("Proprietario/Inquilino")), r, 0);
    g->addWidget(Label14, r, 1);
    g->addWidget(Label15, r++, 2, 1, 2);
    g->addWidget(Etichetta("Label10", QStringLiteral("Fornitore")), r, 0);
    g->addWidget(Combo3, r++, 1, 1, 3);
    g->addWidget(Option1, r, 0);
    g->addWidget(Option3, r++, 1);
    g->addWidget(Label11, r, 0);
    g->addWidget(Text4, r++, 1, 1, 3);
    g->addWidget(Label12, r, 0);
    g->addWidget(Combo4, r++, 1, 1, 3);
    g->addLayout(RigaPulsanti({command1, Command2}), r, 0, 1, 4);

    RiempiListaConti(Combo4, Combo400);
    CancellaConCanc(Combo4);
    RiempiVoci(Combo1, TipoVoce_SpesaIndividuale);
    RicaricaVoci(Combo1, TipoVoce_SpesaIndividuale);
    RiempiEdifici(combo2, Combo200);
    if (rec_condo.supercondominio != 1) {
        combo2->hide();
        Label9->hide();
    }
    PreparaFornitori(Combo3, Combo300);
    // Without a supercondominio the building list is hidden and cannot be chosen from, so the
    // units of building 01 are listed here; otherwise Combo5 waits for Combo2_Click.
    if (rec_condo.supercondominio != 1) ElencaUnita(QStringLiteral("01"), Combo5, Combo500);
    Option1->setChecked(true);
    // setChecked does not emit clicked, so the payment fields are brought in line by hand.
    Pagamento();

    SuSceltaLista(Combo1, this, [this] { SceltaVocePercentuali(Combo1, Label4, Label6); });
    // activated comes only from a choice by the user, so filling or clearing these lists in code
    // does not run the two handlers.
    connect(combo2, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo2_Click(); });
    connect(Combo5, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo5_Click(); });
    connect(Option1, &QRadioButton::clicked, this, &REGSPEIN::Pagamento);
    connect(Option3, &QRadioButton::clicked, this, &REGSPEIN::Pagamento);
    connect(command1, &QPushButton::clicked, this, &REGSPEIN::Command1_Click);
    // The text-field menu opens on the text fields, not on the lists.
    for (QWidget* campo : std::initializer_list<QWidget*>{Text1, Text2, text3, Text4}) AbilitaMenuTesto(campo);
}

void REGSPEIN::Pagamento()
{
    ImpostaPagamento(Option3->isChecked(), Text4, Label11, Combo4, Label12, Combo3, Text2);
}

void REGSPEIN::Combo2_Click()
{
    const int i = IndiceScelto(combo2);
    if (i < 0) return;
    ElencaUnita(Combo200->itemText(i), Combo5, Combo500);
}

void REGSPEIN::Combo5_Click()
{
    const int i = IndiceScelto(Combo5);
    if (i < 0) return;
    // Cleared before the read, so that a failed open or a missing unit leaves no person of the
    // unit chosen before.
    Label14->clear();
    Label15->clear();
    Label17.clear();
    Label18.clear();
    Apri_edi();
    if (stato_archivi != 0) return;
    DatiUnita u;
    const bool letta = Leggi(arch_edi, 0, 1, Combo500->itemText(i), u) == 0;
    Chiudi_edi();
    if (!letta) return;
    PersoneUnita(u, Data_aaaammgg(Text1->Testo()), Label14, Label15, Label17, Label18);
}

// A check that fails returns before anything is written and leaves the fields as typed; they are
// emptied only once Registra has succeeded.
void REGSPEIN::Command1_Click()
{
    const std::optional<QString> data = DataRegistrazione(Text1);
    if (!data) return;
    const Currency importo = text3->valore();
    if (importo.isZero()) return Rifiuta(msg_spese::Importo, text3);
    const bool pagata = !Option1->isChecked();
    if (pagata && IndiceScelto(Combo4) < 0) return Rifiuta(msg_spese::ContoIndividuale, Combo4);
    if (Text2->text().isEmpty()) return Rifiuta(msg_spese::Descrizione, Text2);
    if (pagata && Text4->text().isEmpty()) return Rifiuta(msg_spese::DescrizionePagamento, Text4);
    const int unita = IndiceScelto(Combo5);
    // The row is required besides the text, because the unit's code is taken from Combo500 at that
    // row.
    if (Combo5->currentText().isEmpty() || unita < 0) return Rifiuta(msg_spese::Unita, Combo5, false);
    if (Combo1->currentText().isEmpty()) return Rifiuta(msg_spese::Voce, Combo1, false);
    // The shares come from the item: a text that names no item would split
    // the amount by no percentage at all.
    const std::optional<DatiVoceSpesa> voce = VoceScelta(Combo1);
    if (!voce) return;
    // The supplier is optional: an empty text gives an empty code, and Registra then writes no
    // invoice. A text that yields no code is refused, or the expense would be stored without the
    // supplier the user typed.
    if (!Combo3->currentText().isEmpty() && FornitoreScelto(Combo3, Combo300).isEmpty())
        return Rifiuta(QStringLiteral("Il fornitore non risulta registrato"), Combo3);

    const int edificio = IndiceScelto(combo2);
    const DatiIndividuale d =
        IndividualeScelta(*data, Combo1, *voce, Text2, Combo500->itemText(unita),
                          edificio >= 0 ? Combo200->itemText(edificio) : QString(), Label14, Label17, Label15, Label18,
                          importo);
    Registrazione r = RegistrazioneIndividuale(d, TipoMovimento_SpesaIndividuale);
    const QString fornitore = Combo3->currentText().isEmpty() ? QString() : FornitoreScelto(Combo3, Combo300);
    // The supplier and the paid state go in twice: on r they decide which supplier rows are
    // written, in r.movimento they are stored with the registration itself.
    r.fornitore = fornitore;
    r.nome_fornitore = NomeScelto(Combo3);
    r.pagata = pagata;
    r.movimento.codice_fornitore = fornitore.toStdString();
    r.movimento.pagata = pagata ? 1 : 0;
    // A payment of 100 adds a cash movement with 100 in avere, taken off the cash total, and,
    // because conto is filled, an account movement that lowers the account's total as well. When
    // the expense is not paid, this step sets none of it.
    if (pagata) {
        const QString descrizione = Text4->text().trimmed();
        r.cassa = true;
        r.descrizione_cassa = descrizione;
        r.cassa_avere = importo;
        r.conto = Combo400->itemText(IndiceScelto(Combo4));
        r.nome_conto = NomeScelto(Combo4);
        r.descrizione_conto = descrizione;
    }
    if (!Registra(r).fatto) return;

    // Date and building are kept for the next expense, which starts from the unit.
    Svuota(Combo1);
    Svuota(Combo3);
    Svuota(Combo4);
    Svuota(Combo5);
    Text2->clear();
    Text4->clear();
    text3->impostaValore(0);
    Label4->clear();
    Label6->clear();
    Label14->clear();
    Label15->clear();
    // The codes go with the names: left here, they could charge the next expense to the persons of
    // this unit.
    Label17.clear();
    Label18.clear();
    Option1->setChecked(true);
    Pagamento();
    Combo5->setFocus();
}

} // namespace zp
