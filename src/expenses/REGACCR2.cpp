/*
 * Records a credit to the people of a single unit. Control runs from building to unit to people:
 * Combo2_Click lists the units of a building in Combo5, Combo5_Click reads the chosen unit and
 * fills Label14, Label15, Label17 and Label18, and Command1_Click joins those four with the item's
 * record to build the registration. Combo100 and Combo500 hold the codes behind combo2 and Combo5,
 * index by index.
 */
#include "expenses/REGACCR2.h"

#include "expenses/Addebiti.h"
#include "storage/Archivi.h"
#include "platform/widgets/ListaScelta.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <initializer_list>

namespace zp {

REGACCR2::REGACCR2() : FinestraRegistrazione("REGACCR2", QStringLiteral("Registrazione accrediti individuali"))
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
    Combo100 = NuovaListaCodici(this);
    Label13 = Etichetta("Label13", QStringLiteral("Unità                                 Scala    Piano     Interno"));
    // The heading is spaced with blanks, so its columns keep their positions only in a fixed-width
    // font.
    Label13->setFont(CarattereFisso());
    Combo5 = CreaLista("Combo5", 420);
    Combo500 = NuovaListaCodici(this);
    Combo500->setObjectName(QStringLiteral("Combo500"));
    Label14 = Etichetta("Label14");
    Label15 = Etichetta("Label15");
    Label14->setFrameShape(QFrame::Box);
    Label15->setFrameShape(QFrame::Box);
    Option1 = new QRadioButton(QStringLiteral("Registrazione nella cassa in dare (entrate)"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Registrazione nella cassa in avere (uscite)"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* gruppo = new QButtonGroup(this);
    gruppo->addButton(Option1);
    gruppo->addButton(Option2);
    command1 = NuovoPulsante("command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    CaratteriFissi();

    // The helper lays out the rows of the item and returns the next free grid row, from which r
    // goes on.
    int r = RigheVoceIndividuale(g, QStringLiteral("Voce di spesa(accredito)"), Text1, Combo1, Label4, Label6, Text2);
    g->addWidget(Etichetta("Label8", QStringLiteral("Importo")), r, 0);
    g->addWidget(text3, r++, 1);
    g->addWidget(Label9, r, 0);
    g->addWidget(combo2, r++, 1, 1, 3);
    g->addWidget(Label13, r++, 0, 1, 4);
    g->addWidget(Combo5, r++, 0, 1, 4);
    g->addWidget(Etichetta("Label16", QStringLiteral("Proprietario/Inquilino")), r, 0);
    g->addWidget(Label14, r, 1);
    g->addWidget(Label15, r++, 2, 1, 2);
    g->addWidget(Option1, r++, 0, 1, 4);
    g->addWidget(Option2, r++, 0, 1, 4);
    g->addLayout(RigaPulsanti({command1, Command2}), r, 0, 1, 4);

    RiempiVoci(Combo1, TipoVoce_AccreditoIndividuale);
    RicaricaVoci(Combo1, TipoVoce_AccreditoIndividuale);
    RiempiEdifici(combo2, Combo100);
    // Without a supercondominio there is no building to choose, so the units of building "01" are
    // listed at once. Otherwise Combo5 is filled by Combo2_Click.
    if (rec_condo.supercondominio != 1) {
        combo2->hide();
        Label9->hide();
        ElencaUnita(QStringLiteral("01"), Combo5, Combo500);
    }
    Option1->setChecked(true);

    SuSceltaLista(Combo1, this, [this] { SceltaVocePercentuali(Combo1, Label4, Label6); });
    connect(combo2, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo2_Click(); });
    connect(Combo5, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo5_Click(); });
    connect(command1, &QPushButton::clicked, this, &REGACCR2::Command1_Click);
    // The text-field menu opens on the text fields, not on the lists.
    for (QWidget* campo : std::initializer_list<QWidget*>{Text1, Text2, text3}) AbilitaMenuTesto(campo);
}

void REGACCR2::Combo2_Click()
{
    const int i = IndiceScelto(combo2);
    // A negative index means that no listed building is chosen; the list of units is then left as
    // it is.
    if (i < 0) return;
    ElencaUnita(Combo100->itemText(i), Combo5, Combo500);
}

void REGACCR2::Combo5_Click()
{
    const int i = IndiceScelto(Combo5);
    if (i < 0) return;
    // The people are cleared before the archive is read, so a failed opening or reading cannot
    // leave those of the unit chosen before.
    Label14->clear();
    Label15->clear();
    Label17.clear();
    Label18.clear();
    Apri_edi();
    if (stato_archivi != 0) return;
    DatiUnita u;
    // The outcome is kept and tested only after the archive is closed, so a unit that cannot be
    // read does not leave it open.
    const bool letta = Leggi(arch_edi, 0, 1, Combo500->itemText(i), u) == 0;
    Chiudi_edi();
    if (!letta) return;
    // The date is the one Text1 holds at the moment the unit is chosen, put in year, month, day
    // order.
    PersoneUnita(u, Data_aaaammgg(Text1->Testo()), Label14, Label15, Label17, Label18);
}

void REGACCR2::Command1_Click()
{
    const std::optional<QString> data = DataRegistrazione(Text1);
    if (!data) return;
    const Currency importo = text3->valore();
    if (importo.isZero()) return Rifiuta(msg_spese::Importo, text3);
    if (Text2->text().isEmpty()) return Rifiuta(msg_spese::Descrizione, Text2);
    const int unita = IndiceScelto(Combo5);
    // The index is needed as well as the text, because the unit's code is taken from Combo500 at
    // that index.
    if (Combo5->currentText().isEmpty() || unita < 0) return Rifiuta(msg_spese::Unita, Combo5, false);
    if (Combo1->currentText().isEmpty()) return Rifiuta(msg_spese::Voce, Combo1, false);
    // The record is kept, not just tested, because IndividualeScelta takes it as an argument.
    const std::optional<DatiVoceSpesa> voce = VoceScelta(Combo1);
    if (!voce) return;

    const int edificio = IndiceScelto(combo2);
    // Here each label is followed by its string, Label14 with Label17 and Label15 with Label18,
    // whereas PersoneUnita takes both labels first. With no building chosen an empty code is
    // passed.
    const DatiIndividuale d =
        IndividualeScelta(*data, Combo1, *voce, Text2, Combo500->itemText(unita),
                          edificio >= 0 ? Combo100->itemText(edificio) : QString(), Label14, Label17, Label15, Label18,
                          importo);
    Registrazione r = RegistrazioneIndividuale(d, TipoMovimento_AccreditoIndividuale);
    // The cash part is set on top of what the helper returns: 80 with Option1 goes to cassa_dare,
    // with Option2 to cassa_avere.
    r.cassa = true;
    r.descrizione_cassa = Text2->text().trimmed();
    (Option1->isChecked() ? r.cassa_dare : r.cassa_avere) = importo;
    if (!Registra(r).fatto) return;

    // The building in combo2 is not reset, so the next credit can go to another unit of the same
    // building; the focus returns to the list of units for that.
    Svuota(Combo1);
    Svuota(Combo5);
    Text2->clear();
    text3->impostaValore(0);
    Label4->clear();
    Label6->clear();
    Label14->clear();
    Label15->clear();
    Label17.clear();
    Label18.clear();
    Combo5->setFocus();
}

} // namespace zp
