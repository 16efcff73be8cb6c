/*
 * Records an expense that may be still unpaid or already paid from an account. The constructor
 * builds the form and fills the lists, and Pagamento keeps the payment fields in step with Option1
 * and Option3. Command1_Click checks the fields, passes them through Componi to Registra and, once
 * that has succeeded, calls Azzera for the next entry. The lists with codes run parallel to the
 * visible ones, so the position chosen in one is used to read the other.
 */
#include "expenses/REGSPE.h"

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

REGSPE::REGSPE() : FinestraRegistrazione("REGSPE", QStringLiteral("Registrazione spese con ripartizione tabellare"))
{
    auto* g = new QGridLayout(this);
    Text1 = CreaCampoData("Text1");
    Combo1 = CreaLista("Combo1", 300);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(30);
    Label4 = Etichetta("Label4");
    Label4->setFrameShape(QFrame::Box);
    Label6 = Etichetta("Label6");
    Label7 = Etichetta("Label7", QStringLiteral("Ripartizione"));
    text3 = CreaCampoImporto("text3");
    Label9 = Etichetta("Label9", QStringLiteral("Edificio"));
    combo2 = CreaLista("combo2");
    // Combo200, Combo300 and Combo400 hold the codes for combo2, Combo3 and Combo4. A visible list
    // and its codes are filled by the same call, and sorting or changing one alone would pair
    // names with the wrong codes.
    Combo200 = NuovaListaCodici(this);
    Combo200->setObjectName(QStringLiteral("Combo200"));
    Combo3 = CreaLista("Combo3", 300);
    Combo300 = NuovaListaCodici(this);
    Combo300->setObjectName(QStringLiteral("Combo300"));
    Option1 = new QRadioButton(QStringLiteral("Non pagato"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option3 = new QRadioButton(QStringLiteral("Pagato con c/c"), this);
    Option3->setObjectName(QStringLiteral("Option3"));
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
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();

    int r = 0;
    g->addWidget(Etichetta("Label1", QStringLiteral("Data")), r, 0);
    g->addWidget(Text1, r++, 1);
    g->addWidget(Etichetta("Label2", QStringLiteral("Voce di spesa")), r, 0);
    g->addWidget(Combo1, r++, 1, 1, 2);
    g->addWidget(Etichetta("Label3", QStringLiteral("Descrizione")), r, 0);
    g->addWidget(Text2, r++, 1, 1, 2);
    g->addWidget(Etichetta("Label5", QStringLiteral("Tabella")), r, 0);
    g->addWidget(Label4, r++, 1, 1, 2);
    g->addWidget(Label7, r, 0);
    g->addWidget(Label6, r++, 1, 1, 2);
    g->addWidget(Etichetta("Label8", QStringLiteral("Importo")), r, 0);
    g->addWidget(text3, r++, 1);
    g->addWidget(Label9, r, 0);
    g->addWidget(combo2, r++, 1, 1, 2);
    g->addWidget(Etichetta("Label10", QStringLiteral("Fornitore")), r, 0);
    g->addWidget(Combo3, r++, 1, 1, 2);
    g->addWidget(Option1, r, 0);
    g->addWidget(Option3, r++, 1);
    g->addWidget(Label11, r, 0);
    g->addWidget(Text4, r++, 1, 1, 2);
    g->addWidget(Label12, r, 0);
    g->addWidget(Combo4, r++, 1, 1, 2);
    g->addLayout(RigaPulsanti({Command1, Command2}), r, 0, 1, 3);

    RiempiVoci(Combo1, TipoVoce_SpesaDaRipartire);
    RicaricaVoci(Combo1, TipoVoce_SpesaDaRipartire);
    RiempiEdifici(combo2, Combo200);
    CancellaConCanc(combo2);
    PreparaFornitori(Combo3, Combo300);
    RiempiListaConti(Combo4, Combo400);
    CancellaConCanc(Combo4);
    // Outside a supercondominio the building and the scope are not asked for. The widgets still
    // exist, since Componi and Azzera use them in both cases.
    if (rec_condo.supercondominio != 1) {
        combo2->hide();
        Label9->hide();
        Label6->hide();
        Label7->hide();
    }
    Option1->setChecked(true);
    // setChecked does not emit clicked, so the connections below would not bring the payment
    // fields to the unpaid state; it is set by calling the slot directly.
    Pagamento();

    SuSceltaLista(Combo1, this, [this] { SceltaVoceTabella(Combo1, Label4, Label6, combo2, Label9); });
    connect(Option1, &QRadioButton::clicked, this, &REGSPE::Pagamento);
    connect(Option3, &QRadioButton::clicked, this, &REGSPE::Pagamento);
    connect(Command1, &QPushButton::clicked, this, &REGSPE::Command1_Click);
    // The text-field menu opens on the text fields, not on the lists.
    for (QWidget* campo : std::initializer_list<QWidget*>{Text1, Text2, text3, Text4}) AbilitaMenuTesto(campo);
}

void REGSPE::Pagamento()
{
    // The helper also receives the supplier and the expense description, not only the payment
    // fields, so both must already exist when this is first called from the constructor.
    ImpostaPagamento(Option3->isChecked(), Text4, Label11, Combo4, Label12, Combo3, Text2);
}

// Reads the fields without refusing anything, so the caller must have run the checks of
// Command1_Click first.
Registrazione REGSPE::Componi(const QString& data) const
{
    Registrazione r;
    r.posizioni = PosizioniTabellari();
    const Currency importo = text3->valore();
    r.importo = importo;
    const bool pagata = Option3->isChecked();
    // The supplier is optional: an empty field gives an empty code without a search in the list.
    const QString fornitore = Combo3->currentText().isEmpty() ? QString() : FornitoreScelto(Combo3, Combo300);
    DatiMovimento& m = r.movimento;
    m.data = data.toStdString();
    m.voce_spesa = Combo1->currentText().toStdString();
    // Item and date are joined without a separator: "ABC" and "20240131" give "ABC20240131".
    m.voce_data = m.voce_spesa + m.data;
    m.codice_fornitore = fornitore.toStdString();
    m.descrizione = Text2->text().toStdString();
    m.tipo = TipoMovimento_SpesaDaRipartire;
    m.pagata = pagata ? 1 : 0;
    // The expense goes to avere whether it is paid or not; payment changes the flags and the block
    // further down.
    m.avere = importo.toDouble();
    const int edificio = IndiceScelto(combo2);
    // The code is written only for a supercondominio with a building chosen; otherwise
    // codice_edificio keeps its initial value.
    if (rec_condo.supercondominio == 1 && edificio >= 0) m.codice_edificio = Combo200->itemText(edificio).toStdString();
    r.fornitore = fornitore;
    r.nome_fornitore = NomeScelto(Combo3);
    r.pagata = pagata;
    // A paid expense of 250 gives m.avere = 250 and cassa_avere = 250, with the same description
    // for cash and account. Unpaid, m.avere is still 250 but the cash and account fields are left
    // untouched.
    if (pagata) {
        const QString descrizione = Text4->text().trimmed();
        r.cassa = true;
        r.descrizione_cassa = descrizione;
        r.cassa_avere = importo;
        const int conto = IndiceScelto(Combo4);
        // Command1_Click refuses a paid expense without a listed account, so the empty code serves
        // only a caller that skips that check.
        r.conto = conto >= 0 ? Combo400->itemText(conto) : QString();
        r.nome_conto = NomeScelto(Combo4);
        r.descrizione_conto = descrizione;
    }
    return r;
}

void REGSPE::Command1_Click()
{
    // The checks run in this order and stop at the first that fails, so the user gets one message
    // at a time and nothing is composed until all have passed.
    const std::optional<QString> data = DataRegistrazione(Text1);
    if (!data) return;
    if (text3->valore().isZero()) return Rifiuta(msg_spese::Importo, text3);
    if (Combo1->currentText().isEmpty()) return Rifiuta(msg_spese::Voce, Combo1, false);
    // An item typed that names none is told here, once, before anything is
    // held or written.
    if (!VoceScelta(Combo1)) return;
    const bool pagata = Option3->isChecked();
    // An account typed that is none of the list's would leave the payment
    // without its account.
    if (pagata && IndiceScelto(Combo4) < 0) return Rifiuta(msg_spese::Conto, Combo4);
    // The building is required only if Label6 shows the single-building text; for other scopes it
    // may stay empty.
    if (rec_condo.supercondominio == 1 && Label6->text() == msg_spese::SingoloEdificio && combo2->currentText().isEmpty())
        return Rifiuta(msg_spese::Edificio, combo2);
    if (Text2->text().isEmpty()) return Rifiuta(msg_spese::Descrizione, Text2);
    // Text4 is required only for a paid expense, because Componi does not read it otherwise.
    if (pagata && Text4->text().isEmpty()) return Rifiuta(msg_spese::DescrizionePagamento, Text4);
    // A supplier typed that is none of the list's: the expense would name a
    // supplier that does not exist.
    if (!Combo3->currentText().isEmpty() && FornitoreScelto(Combo3, Combo300).isEmpty())
        return Rifiuta(QStringLiteral("Il fornitore non risulta registrato"), Combo3);

    // If the registration fails, Azzera is not reached and the fields keep what was typed for
    // another attempt.
    if (!Registra(Componi(*data)).fatto) return;
    Azzera();
}

// Prepares the form for the next expense. The date in Text1 is not touched here, so a series of
// expenses of one day needs it typed once.
void REGSPE::Azzera()
{
    Svuota(Combo1);
    Svuota(combo2);
    Svuota(Combo3);
    Svuota(Combo4);
    Text2->clear();
    Text4->clear();
    text3->impostaValore(0);
    Label4->clear();
    Label6->clear();
    // With no item chosen there is no scope that calls for a building, so the list waits disabled
    // for the next choice of an item.
    if (rec_condo.supercondominio == 1) {
        combo2->setEnabled(false);
        Label9->setEnabled(false);
    }
    // The button has to be set before Pagamento is called, because that method reads Option3,
    // which the group unchecks here.
    Option1->setChecked(true);
    Pagamento();
    Combo1->setFocus();
}

} // namespace zp
