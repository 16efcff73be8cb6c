/*
 * Takes one credit from the user's fields and records it as a movement with its cash row. The
 * constructor builds the form and fills the lists, and choosing an item passes the labels and the
 * building list to SceltaVoceTabella. Command1_Click checks the fields, has Componi turn them into
 * a Registrazione and gives that to Registra. Componi refuses nothing itself, so the checks must
 * come before it.
 */
#include "expenses/REGACCR.h"

#include "platform/widgets/ListaScelta.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <initializer_list>

namespace zp {

REGACCR::REGACCR()
    : FinestraRegistrazione("REGACCR", QStringLiteral("Registrazione accrediti con ripartizione tabellare"))
{
    auto* g = new QGridLayout(this);
    Text1 = CreaCampoData("Text1");
    Combo1 = CreaLista("Combo1", 300);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    // Componi copies this text without cutting it, so the limit of 30 characters is kept here.
    Text2->setMaxLength(30);
    Label4 = Etichetta("Label4");
    Label4->setFrameShape(QFrame::Box);
    Label6 = Etichetta("Label6");
    Label7 = Etichetta("Label7", QStringLiteral("Ripartizione"));
    text3 = CreaCampoImporto("text3");
    Label9 = Etichetta("Label9", QStringLiteral("Edificio"));
    combo2 = CreaLista("combo2");
    // Runs parallel to combo2: the code of the building at index i of combo2 is the text at index
    // i here, so the two lists must keep the same order.
    Combo100 = NuovaListaCodici(this);
    Option1 = new QRadioButton(QStringLiteral("Registrazione nella cassa in dare (entrate)"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Registrazione nella cassa in avere (uscite)"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    // The group makes the two choices exclusive, so Componi needs to test only Option1.
    auto* gruppo = new QButtonGroup(this);
    gruppo->addButton(Option1);
    gruppo->addButton(Option2);
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();

    int r = 0;
    g->addWidget(Etichetta("Label1", QStringLiteral("Data")), r, 0);
    g->addWidget(Text1, r++, 1);
    g->addWidget(Etichetta("Label2", QStringLiteral("Voce di spesa (accredito)")), r, 0);
    g->addWidget(Combo1, r++, 1);
    g->addWidget(Etichetta("Label3", QStringLiteral("Descrizione")), r, 0);
    g->addWidget(Text2, r++, 1);
    g->addWidget(Etichetta("Label5", QStringLiteral("Tabella")), r, 0);
    g->addWidget(Label4, r++, 1);
    g->addWidget(Label7, r, 0);
    g->addWidget(Label6, r++, 1);
    g->addWidget(Etichetta("Label8", QStringLiteral("Importo")), r, 0);
    g->addWidget(text3, r++, 1);
    g->addWidget(Label9, r, 0);
    g->addWidget(combo2, r++, 1);
    g->addWidget(Option1, r++, 0, 1, 2);
    g->addWidget(Option2, r++, 0, 1, 2);
    g->addLayout(RigaPulsanti({Command1, Command2}), r, 0, 1, 2);

    RiempiVoci(Combo1, TipoVoce_AccreditoDaRipartire);
    RicaricaVoci(Combo1, TipoVoce_AccreditoDaRipartire);
    RiempiEdifici(combo2, Combo100);
    CancellaConCanc(combo2);
    // The building widgets are created in both cases and merely hidden here, so the other methods
    // can use them without null checks.
    if (rec_condo.supercondominio != 1) {
        combo2->hide();
        Label9->hide();
        Label6->hide();
        Label7->hide();
    }
    Option1->setChecked(true);
    SuSceltaLista(Combo1, this, [this] { SceltaVoceTabella(Combo1, Label4, Label6, combo2, Label9); });
    connect(Command1, &QPushButton::clicked, this, &REGACCR::Command1_Click);
    // The text-field menu opens on the text fields, not on the lists.
    for (QWidget* campo : std::initializer_list<QWidget*>{Text1, Text2, text3}) AbilitaMenuTesto(campo);
}

Registrazione REGACCR::Componi(const QString& data) const
{
    Registrazione r;
    r.posizioni = PosizioniTabellari();
    const Currency importo = text3->valore();
    r.importo = importo;
    DatiMovimento& m = r.movimento;
    m.data = data.toStdString();
    m.voce_spesa = Combo1->currentText().toStdString();
    // Item and date are joined without a separator: item "ABC" on "20240131" gives "ABC20240131".
    m.voce_data = m.voce_spesa + m.data;
    m.descrizione = Text2->text().toStdString();
    m.tipo = TipoMovimento_AccreditoDaRipartire;
    // The movement carries the credit in dare whichever cash side is chosen: 100 with Option2
    // gives m.dare = 100 and r.cassa_avere = 100, while r.cassa_dare keeps its initial value.
    m.dare = importo.toDouble();
    const int edificio = IndiceScelto(combo2);
    if (rec_condo.supercondominio == 1 && edificio >= 0) m.codice_edificio = Combo100->itemText(edificio).toStdString();
    r.cassa = true;
    r.descrizione_cassa = Text2->text().trimmed();
    (Option1->isChecked() ? r.cassa_dare : r.cassa_avere) = importo;
    return r;
}

void REGACCR::Command1_Click()
{
    const std::optional<QString> data = DataRegistrazione(Text1);
    if (!data) return;
    if (text3->valore().isZero()) return Rifiuta(msg_spese::Importo, text3);
    if (Combo1->currentText().isEmpty()) return Rifiuta(msg_spese::Voce, Combo1, false);
    // An item typed that names none is told here, once, before anything is
    // held or written.
    if (!VoceScelta(Combo1)) return;
    // The scope is recognised by the text of Label6, so whatever fills that label must use this
    // same constant, or the building would no longer be required.
    if (rec_condo.supercondominio == 1 && Label6->text() == msg_spese::SingoloEdificio && combo2->currentText().isEmpty())
        return Rifiuta(msg_spese::Edificio, combo2);
    if (Text2->text().isEmpty()) return Rifiuta(msg_spese::Descrizione, Text2);

    // After a failure the fields stay as typed, so the user can correct them and try again.
    if (!Registra(Componi(*data)).fatto) return;
    Svuota(Combo1);
    Svuota(combo2);
    Text2->clear();
    text3->impostaValore(0);
    Label4->clear();
    Label6->clear();
    // With the item emptied there is no scope to ask a building for. The next choice of an item
    // passes both widgets to SceltaVoceTabella again.
    if (rec_condo.supercondominio == 1) {
        combo2->setEnabled(false);
        Label9->setEnabled(false);
    }
    Combo1->setFocus();
}

} // namespace zp
