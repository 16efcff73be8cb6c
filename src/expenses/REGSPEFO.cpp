/*
 * Records an expense paid out of a fund, which takes the place of the expense item used by the
 * other forms. The expense is treated as paid in every case, and since the payment controls are
 * hidden with Option2 checked, it goes through cash. Command1_Click checks the fields, fills in
 * the hidden payment description, has Componi build the Registrazione and empties the form once
 * Registra has succeeded. Pagamento keeps the account list and that description in step with the
 * payment choice.
 */
#include "expenses/REGSPEFO.h"

#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/QRB1.h"
#include "suppliers/FinestraFornitori.h"
#include "treasury/Tesoreria.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <initializer_list>

namespace zp {

REGSPEFO::REGSPEFO() : FinestraRegistrazione("REGSPEFO", QStringLiteral("Registrazione spesa con utilizzo fondo"))
{
    auto* g = new QGridLayout(this);
    Label4 = Etichetta("Label4", QStringLiteral("NON UTILIZZATO"));
    text1 = CreaCampoData("text1");
    text2 = new QLineEdit(this);
    text2->setObjectName(QStringLiteral("text2"));
    text2->setMaxLength(30);
    combo1 = CreaLista("combo1", 300);
    text3 = CreaCampoImporto("text3");
    combo3 = CreaLista("combo3", 300);
    // Combo300 and, below, Combo400 hold the codes for combo3 and Combo4 at the same positions, so
    // each pair must keep one order.
    Combo300 = NuovaListaCodici(this);
    Combo300->setObjectName(QStringLiteral("Combo300"));
    Option2 = new QRadioButton(QStringLiteral("Contanti"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(QStringLiteral("Conto corrente"), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    auto* gruppo = new QButtonGroup(this);
    gruppo->addButton(Option2);
    gruppo->addButton(Option3);
    Label11 = Etichetta("Label11", QStringLiteral("Descrizione"));
    text4 = new QLineEdit(this);
    text4->setObjectName(QStringLiteral("text4"));
    text4->setMaxLength(40);
    Label12 = Etichetta("Label12", QStringLiteral("Conto corrente"));
    Combo4 = CreaLista("Combo4", 300);
    Combo400 = NuovaListaCodici(this);
    Combo400->setObjectName(QStringLiteral("Combo400"));
    command1 = NuovoPulsante("command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    CaratteriFissi();

    int r = 0;
    g->addWidget(Label4, r++, 0, 1, 2);
    g->addWidget(Etichetta("Label1", QStringLiteral("Data")), r, 0);
    g->addWidget(text1, r++, 1);
    g->addWidget(Etichetta("Label3", QStringLiteral("Descrizione")), r, 0);
    g->addWidget(text2, r++, 1);
    g->addWidget(Etichetta("Label2", QStringLiteral("Fondo")), r, 0);
    g->addWidget(combo1, r++, 1);
    g->addWidget(Etichetta("Label8", QStringLiteral("Importo")), r, 0);
    g->addWidget(text3, r++, 1);
    g->addWidget(Etichetta("Label10", QStringLiteral("Fornitore")), r, 0);
    g->addWidget(combo3, r++, 1);
    g->addWidget(Option2, r, 0);
    g->addWidget(Option3, r++, 1);
    g->addWidget(Label11, r, 0);
    g->addWidget(text4, r++, 1);
    g->addWidget(Label12, r, 0);
    g->addWidget(Combo4, r++, 1);
    g->addLayout(RigaPulsanti({command1, Command2}), r, 0, 1, 2);
    // Each call places its second widget right after its first, so the chain has to be built from
    // the first field to the last. Hidden widgets are passed over when the user presses Tab.
    setTabOrder(text1, text2);
    setTabOrder(text2, combo1);
    setTabOrder(combo1, text3);
    setTabOrder(text3, combo3);
    setTabOrder(combo3, Option2);
    setTabOrder(Option2, Option3);
    setTabOrder(Option3, text4);
    setTabOrder(text4, Combo4);
    setTabOrder(Combo4, command1);
    setTabOrder(command1, Command2);

    RiempiListaConti(Combo4, Combo400);
    CancellaConCanc(Combo4);
    RiempiListaFondi(combo1);
    // The same filling is handed over as a callback, so the list of funds can be rebuilt while the
    // window is open.
    RicaricaConCtrlA(combo1, [this] { RiempiListaFondi(combo1); });
    PreparaFornitori(combo3, Combo300);
    // These lines set the state that Pagamento gives for cash. Checking Option2 from code does not
    // emit clicked, so the slot does not run here.
    Combo4->setEnabled(false);
    Label12->setEnabled(false);
    Option2->setChecked(true);
    // The payment part is kept hidden: the expense is paid in cash.
    for (QWidget* w : std::initializer_list<QWidget*>{Option2, Option3, Label11, text4, Label12, Combo4}) w->hide();

    connect(Option2, &QRadioButton::clicked, this, &REGSPEFO::Pagamento);
    connect(Option3, &QRadioButton::clicked, this, &REGSPEFO::Pagamento);
    connect(command1, &QPushButton::clicked, this, &REGSPEFO::Command1_Click);
    // The text-field menu opens on the text fields, not on the lists.
    for (QWidget* campo : std::initializer_list<QWidget*>{text1, text2, text3, text4}) AbilitaMenuTesto(campo);
}

void REGSPEFO::Pagamento()
{
    // Option3 alone decides, as the group keeps exactly one of the two buttons checked once
    // Option2 has been set.
    const bool conto = Option3->isChecked();
    Combo4->setEnabled(conto);
    Label12->setEnabled(conto);
    // An account left over from an earlier choice is dropped when the payment is in cash.
    if (!conto) Svuota(Combo4);
    // The description is rebuilt from the supplier and the expense text at each change of the
    // payment choice, replacing whatever text4 held.
    text4->setText(DescrizionePagamento(combo3, text2));
}

// Relies on the checks of Command1_Click, above all for the fund and the account, which are taken
// here as they stand.
Registrazione REGSPEFO::Componi(const QString& data) const
{
    Registrazione r;
    r.posizioni = PosizioniTabellari();
    const Currency importo = text3->valore();
    r.importo = importo;
    const QString fornitore = combo3->currentText().isEmpty() ? QString() : FornitoreScelto(combo3, Combo300);
    DatiMovimento& m = r.movimento;
    m.data = data.toStdString();
    // There is no expense item here, so the key is the date alone: "20240131", where the other
    // forms put the item's text in front of it.
    m.voce_data = m.data;
    m.codice_fornitore = fornitore.toStdString();
    m.descrizione = text2->text().toStdString();
    m.tipo = TipoMovimento_UtilizzoFondo;
    // There is no unpaid case in this form, so the flag is set in the movement and again in
    // r.pagata below. An expense of 100 gives m.avere = 100 and cassa_avere = 100.
    m.pagata = 1;
    m.avere = importo.toDouble();
    r.fornitore = fornitore;
    r.nome_fornitore = NomeScelto(combo3);
    r.pagata = true;
    const QString descrizione = text4->text().trimmed();
    r.cassa = true;
    r.descrizione_cassa = descrizione;
    r.cassa_avere = importo;
    // With Option2 checked the account fields keep their initial values. In the other case the
    // index is valid because Command1_Click has refused a missing account.
    if (Option3->isChecked()) {
        r.conto = Combo400->itemText(IndiceScelto(Combo4));
        r.nome_conto = NomeScelto(Combo4);
        r.descrizione_conto = descrizione;
    }
    // The fund is identified by its text, not by a code, which is why Command1_Click demands an
    // exact match with the list.
    r.fondo = combo1->currentText();
    return r;
}

void REGSPEFO::Command1_Click()
{
    const std::optional<QString> data = DataRegistrazione(text1);
    if (!data) return;
    if (text3->valore().isZero()) return Rifiuta(msg_spese::Importo, text3);
    if (combo1->currentText().isEmpty()) return Rifiuta(msg_spese::Fondo, combo1, false);
    // A fund text that is none of the list's would write a movement of no
    // fund: refused before anything is written.
    if (combo1->findText(combo1->currentText(), Qt::MatchExactly) < 0)
        return Rifiuta(msg_tesoreria::FondoNonRegistrato, combo1);
    // The account matters only with Option3, the one case in which Componi reads Combo4.
    if (Option3->isChecked() && IndiceScelto(Combo4) < 0) return Rifiuta(msg_spese::ContoFondo, Combo4);
    if (text2->text().isEmpty()) return Rifiuta(msg_spese::Descrizione, text2);
    // The payment part is hidden, so its description is filled here as the
    // payment choice fills it (else every registration after the first would
    // be refused for a field the user cannot reach).
    if (text4->text().isEmpty()) text4->setText(DescrizionePagamento(combo3, text2));
    // The supplier may be left empty, but a typed one must be found in the list, or the expense
    // would carry a name without a code.
    if (!combo3->currentText().isEmpty() && FornitoreScelto(combo3, Combo300).isEmpty())
        return Rifiuta(QStringLiteral("Il fornitore non risulta registrato"), combo3);

    // A failed registration leaves the fund, the amount and the texts in place for another
    // attempt.
    if (!Registra(Componi(*data)).fatto) return;
    Svuota(combo1);
    Svuota(combo3);
    Svuota(Combo4);
    text2->clear();
    // Emptying text4 makes the next registration build its own payment description; the old one
    // would otherwise be written to the cash row of a different expense.
    text4->clear();
    text3->impostaValore(0);
    Label4->clear();
    // The focus goes to the description, not to the date, which keeps its value for the next
    // expense.
    text2->setFocus();
}

} // namespace zp
