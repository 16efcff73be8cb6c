/*
 * Computes late-payment interest on one unsettled due of a person and registers it. Choosing the
 * person, or leaving the cut-off date text5, rebuilds the list; choosing a line reads that due and
 * fills its amount, date and descriptions. Calcola_interessi then works from those fields, the
 * rate in text6 and the end date in text1, and writes its result into text2. The button registers
 * what text2 holds at that moment, so the fields themselves are the state the methods share.
 */
#include "dues/REGMORA.h"

#include "dues/ComuniIncassi.h"
#include "dues/Incassi.h"
#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/Tastierino.h"
#include "platform/widgets/UscitaCampo.h"
#include "platform/widgets/SceltaRiga.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiVoceSpesa.h"

#include <QGridLayout>

namespace zp {

REGMORA::REGMORA() : FinestraTesoreria("REGMORA", QStringLiteral("Registrazione interessi di mora"))
{
    auto* g = new QGridLayout(this);
    auto etichetta = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto campo = [this](const char* nome, int lunghezza) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setMaxLength(lunghezza);
        return c;
    };
    // combo1 and Combo100 run in parallel: the index chosen among the names is used to take the
    // person's code from Combo100. Reordering or filling one without the other would list another
    // person's dues.
    combo1 = NuovaListaScelta("combo1", this);
    Combo100 = NuovaListaCodici(this);
    text5 = NuovoCampoData("text5", this);
    Label1 = etichetta("Label1", IntestazioneElencoScadenze(rec_condo.supercondominio == 1).mid(2));
    Label1->setFont(CarattereFisso());
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // The same font as the heading in Label1, so that the headings stand over their columns.
    List1->setFont(CarattereFisso());
    List1->setMinimumSize(760, 180);
    const bool euro = gestione_euro == 1;
    text10 = new CampoImporto("text10", 0.0, euro ? 999999.99 : 999999999.0, this);
    Label9 = etichetta("Label9", QString());
    // An annual rate in percent: up to three whole digits and four decimals.
    text6 = new CampoNumero(QStringLiteral("text6"), 3, 4, false, this);
    text1 = NuovoCampoData("text1", this);
    // Unlike the due's amount in text10, the interest may be negative.
    text2 = new CampoImporto("text2", -999999.99 * (euro ? 1 : 1000), euro ? 999999.99 : 999999999.0, this);
    combo2 = NuovaListaScelta("combo2", this);
    text3 = campo("text3", 40);
    text4 = campo("text4", 40);

    g->addWidget(etichetta("Label2", QStringLiteral("Nominativo")), 0, 0);
    g->addWidget(combo1, 0, 1, 1, 3);
    g->addWidget(etichetta("Label3", QStringLiteral("Tutte le scadenze fino alla data:")), 1, 0);
    g->addWidget(text5, 1, 1);
    g->addWidget(Label1, 2, 0, 1, 4);
    g->addWidget(List1, 3, 0, 1, 4);
    g->addWidget(etichetta("Label4", QStringLiteral("Importo scadenza")), 4, 0);
    g->addWidget(text10, 4, 1);
    g->addWidget(etichetta("Label5", QStringLiteral("Data pagamento")), 4, 2);
    g->addWidget(Label9, 4, 3);
    g->addWidget(etichetta("Label6", QStringLiteral("%(anno)")), 5, 0);
    g->addWidget(text6, 5, 1);
    g->addWidget(etichetta("Label7", QStringLiteral("Fino alla data")), 5, 2);
    g->addWidget(text1, 5, 3);
    g->addWidget(etichetta("Label8", QStringLiteral("Importo interessi")), 6, 0);
    g->addWidget(text2, 6, 1);
    g->addWidget(etichetta("Label10", QStringLiteral("Voce di spesa")), 7, 0);
    g->addWidget(combo2, 7, 1, 1, 3);
    g->addWidget(etichetta("Label11", QStringLiteral("Descrizione contabile")), 8, 0);
    g->addWidget(text3, 8, 1, 1, 3);
    g->addWidget(etichetta("Label12", QStringLiteral("Descrizione scadenza interessi")), 9, 0);
    g->addWidget(text4, 9, 1, 1, 3);
    command1 = NuovoPulsante("command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    g->addLayout(RigaPulsanti({command1, Command2}), 10, 0, 1, 4);

    connect(command1, &QPushButton::clicked, this, &REGMORA::command1_Click);
    // A name typed that is nobody's lists nobody's dues.
    SuSceltaLista(combo1, this, [this] { combo1_Click(); });
    SuSceltaRiga(List1, this, [this](const QModelIndex&) { List1_Click(); });
    connect(text1, &CampoData::uscito, this, &REGMORA::text1_LostFocus);
    connect(text5, &CampoData::uscito, this, &REGMORA::text5_LostFocus);
    SuUscita(text6, this, [this] { text6_LostFocus(); });

    RiempiListaNominativi(combo1, Combo100);
    // Both dates start at today: the list takes dues up to today and the interest runs to today,
    // until either date is changed.
    text1->ImpostaTesto(data_oggi);
    text5->ImpostaTesto(data_oggi);
    RiempiVoci();
    // Ctrl+A in "Voce di spesa" reads the items again.
    CtrlARiempieLista(combo2, [this] { RiempiVoci(); });
    AbilitaMenuTestoCampi(this, {"text1", "text5", "text2", "text3", "text4"});
    AbilitaVirgolaTastierino(this);
}

void REGMORA::RiempiVoci()
{
    // Cleared first, because Ctrl+A runs this again and would otherwise add each item twice. If
    // the archive does not open, the list stays empty.
    combo2->clear();
    Apri_spe();
    if (stato_archivi == 0) {
        Inizio(arch_spe, 1);
        DatiVoceSpesa v;
        while (LeggiSuccessivo(arch_spe, 1, v) == 0)
            if (v.tipo_voce == 1) combo2->addItem(QString::fromStdString(v.descrizione));
        Chiudi_spe();
    }
    // Nothing is preselected, so command1_Click refuses to register until an expense item has been
    // given.
    combo2->setCurrentIndex(-1);
}

// No rate and a rate of zero are different results: Calcola_interessi stops only on the first,
// while List1_Click treats both as nothing to compute.
std::optional<double> REGMORA::Tasso() const
{
    const LetturaNumero lettura = text6->Lettura();
    if (!lettura.valore) return std::nullopt;
    return lettura.valore->toDouble();
}

void REGMORA::combo1_Click()
{
    if (combo1->currentText().isEmpty()) return;
    List1->clear();
    const int i = IndiceScelto(combo1);
    if (i < 0) {
        // Nobody chosen: nothing of the due charged before is left to
        // register.
        text10->impostaValore(0);
        Label9->clear();
        text2->clear();
        text3->clear();
        text4->clear();
        return;
    }
    const QString persona = Combo100->itemText(i);
    // The limit is turned into year, month, day order, in which comparing texts compares dates:
    // "20240131" comes before "20240201". With day first, "31012024" would come after "01022024".
    const std::string limite = Data_aaaammgg(text5->Testo()).toStdString();
    // The unsettled dues up to the date, each with its whole charge.
    std::vector<VoceScadenza> voci;
    for (const RigaScadenza& r : RighePersona(persona)) {
        const DatiScadenza& d = r.dati;
        // Left out are the types beyond the tenant's previous balance, settled dues, dues with no
        // charge and those after the limit. A due dated on the limit itself is listed.
        if (d.tipo > TipoScadenza_SaldoPrecedenteInquilino || d.saldata != 0 || d.addebito == 0 || d.data > limite)
            continue;
        voci.push_back({r.chiave, d, Currency(d.addebito)});
    }
    RiempiElencoScadenze(List1, voci);
}

void REGMORA::List1_Click()
{
    QListWidgetItem* riga = List1->currentItem();
    if (riga == nullptr) return;
    Apri_sd();
    DatiScadenza due;
    // The due is read again by the key in the line's text, so the amount and date are those in the
    // archive now, not those from when the list was filled. If it cannot be read, the fields keep
    // what they had.
    const bool letta = Leggi(arch_sd, 0, 1, ChiaveRigaElenco(riga->text()), due) == 0;
    Chiudi_sd();
    if (!letta) return;
    text10->impostaValore(due.addebito);
    Label9->setText(Data_con_barre(Data_ggmmaaaa(QString::fromStdString(due.data))));
    // Set to zero before computing: without a usable rate, the interest of the due chosen earlier
    // would otherwise remain and could be registered on this one.
    text2->impostaValore(0);
    // The prefix has 15 characters and the name gives at most 25, which together fill the 40 that
    // text3 accepts.
    text3->setText((QStringLiteral("Interessi mora ") + combo1->currentText().left(25)).left(40));
    text4->setText(QStringLiteral("Interessi mora "));
    if (Tasso().value_or(0) > 0) Calcola_interessi();
}

void REGMORA::Calcola_interessi()
{
    if (Label9->text().isEmpty()) return; // no due chosen: no date to count from
    // A rate refused as it is left computes nothing.
    const std::optional<double> tasso = Tasso();
    if (!tasso) return;
    // The due date is kept only as the text shown in Label9, so it is converted back before the
    // days up to the end date are counted.
    const int giorni = GiorniMora(Data_aaaammgg(Label9->text()), Data_aaaammgg(text1->Testo()));
    // The field shows the amount "&Registra" registers: the interest rounded
    // down to the cent (to the lira in a lira period).
    text2->ImpostaValore(
        ArrotondaInteressi(InteressiMora(text10->valore().toDouble(), *tasso, giorni), gestione_euro == 1));
}

void REGMORA::text1_LostFocus()
{
    QString testo = text1->Testo();
    // The end date must be a valid date and lie within the period. Otherwise the focus returns to
    // the field and text2 keeps its earlier amount, since nothing is computed.
    if (!Controllo_data(testo) || !Data_in_gestione(testo)) {
        text1->setFocus();
        return;
    }
    text1->ImpostaTesto(testo);
    Calcola_interessi();
}

void REGMORA::text5_LostFocus()
{
    QString testo = text5->Testo();
    if (!Controllo_data(testo)) {
        text5->setFocus();
        return;
    }
    text5->ImpostaTesto(testo);
    // The cut-off date decides which dues are listed, so the list of a person already chosen is
    // built again. Its selected line goes with it.
    if (!combo1->currentText().isEmpty()) combo1_Click();
}

void REGMORA::text6_LostFocus()
{
    // This replaces an amount typed by hand in text2, as leaving the end date does. A correction
    // to the interest therefore has to come after the rate and the date.
    Calcola_interessi();
}

void REGMORA::command1_Click()
{
    if (combo1->currentText().isEmpty()) return;
    auto errore = [](const QString& testo, QWidget* campo = nullptr) {
        Beep();
        Messaggio(testo, 48, QString());
        if (campo) campo->setFocus();
    };
    QString fino = text1->Testo();
    // Checked again because text1_LostFocus only sends the focus back; the refused text can still
    // be in the field when the button is pressed.
    if (!Controllo_data(fino)) {
        text1->setFocus();
        return;
    }
    QListWidgetItem* riga = List1->currentItem();
    // Nobody chosen lists no due to charge.
    if (riga == nullptr || !riga->isSelected() || IndiceScelto(combo1) < 0)
        return errore(QStringLiteral("Non è stata selezionata nessuna scadenza"));
    if (text10->valore().isZero()) return errore(QStringLiteral("Non è stato inserito l'importo"));
    if (text3->text().isEmpty()) return errore(QStringLiteral("Non è stata inserita la descrizione"), text3);
    if (text4->text().isEmpty()) return errore(QStringLiteral("Non è stata inserita la descrizione"), text4);
    if (combo2->currentText().isEmpty()) return errore(QStringLiteral("Non è stata inserita la voce di spesa"));

    // What the field shows, computed or typed over, is what is registered.
    const Currency interessi = text2->valore();
    // Neither the rate nor text10 is passed on: of the whole calculation only the amount in text2
    // is registered, together with the end date.
    const EsitoInteressi esito =
        RegistraInteressi(ChiaveRigaElenco(riga->text()), Data_aaaammgg(fino), interessi, combo2->currentText(),
                          text3->text(), text4->text(), nullptr, nullptr,
                          NomeScelto(combo1));
    // An archive failure ends here with no message from this window, and the entry is kept.
    if (esito == EsitoInteressi::ErroreArchivio) return;
    if (esito != EsitoInteressi::Fatto) return errore(TestoEsitoInteressi(esito));
    // With text10 at zero, a second click on the same line is refused for lack of an amount, so
    // the interest is not charged twice by accident. Choosing a line fills the field again.
    text10->impostaValore(0);
    text3->clear();
    text2->clear();
    combo1->setFocus();
}

} // namespace zp
