/*
 * Base of the windows that pay a supplier's open items: it builds the form, lists the items,
 * checks the entry and turns it into a DatiPagamento. ElencaPartite fills the list and remembers
 * each item beside its line, and Vista gives back what the user saw on a row, so that it can be
 * compared with the ledger. ControllaPagamento has to pass before Pagamento is used, because
 * Pagamento reads the fields without checking them. Items found changed are reported by
 * AvvisaSaltate.
 */
#include "suppliers/FinestraPagamento.h"

#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace zp {

FinestraPagamento::FinestraPagamento(const char* nome, const QString& titolo, bool multipla)
    : FinestraTesoreria(nome, titolo)
{
    combo1 = NuovaListaScelta("combo1", this, Digitazione::Semplice);
    // Suppliers and accounts each have a second list for their codes, matched by position. Funds
    // have none: a fund is passed on by its name.
    Combo100 = NuovaListaCodici(this);
    Combo4 = NuovaListaScelta("Combo4", this, Digitazione::Semplice);
    Combo400 = NuovaListaCodici(this);
    Combo400->setObjectName(QStringLiteral("Combo400"));
    combo1F = NuovaListaScelta("combo1F", this, Digitazione::Semplice);
    Label1 = EtichettaFornitori("Label1", QString(), this);
    Label1->setFont(CarattereFisso());
    List1 = ListaRigheFornitori("List1", this, multipla);
    text1 = NuovoCampoData("text1", this);
    text4 = new QLineEdit(this);
    text4->setObjectName(QStringLiteral("text4"));
    text4->setMaxLength(40);
    Option2 = new QRadioButton(QStringLiteral("Conto corrente"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(QStringLiteral("Fondo"), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    Label12 = EtichettaFornitori("Label12", QStringLiteral("Conto corrente/Cassa contanti"), this);
    command1 = NuovoPulsante("command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();

    griglia = new QGridLayout(this);
    griglia->addWidget(EtichettaFornitori("Label10", QStringLiteral("Fornitore"), this), 0, 0);
    griglia->addWidget(combo1, 1, 0, 1, 3);
    griglia->addWidget(Label1, 2, 0, 1, 3);
    griglia->addWidget(List1, 3, 0, 1, 3);
    // Rows 4 and 5 are the window's own (totals or amount).
    griglia->addWidget(EtichettaFornitori("Label4", QStringLiteral("Data"), this), 6, 0);
    griglia->addWidget(text1, 7, 0);
    griglia->addWidget(EtichettaFornitori("Label5", QStringLiteral("Descrizione"), this), 6, 1);
    griglia->addWidget(text4, 7, 1, 1, 2);
    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(Option2);
    opzioni->addWidget(Option3);
    opzioni->addStretch(1);
    griglia->addLayout(opzioni, 8, 0, 1, 3);
    griglia->addWidget(Label12, 9, 0, 1, 3);
    // Accounts and funds share the cell of row 10, so just one of the two lists may be visible at
    // a time; the option handlers see to that.
    griglia->addWidget(Combo4, 10, 0, 1, 3);
    griglia->addWidget(combo1F, 10, 0, 1, 3);
    griglia->addLayout(RigaPulsanti({command1, Command2}), 11, 0, 1, 3);

    connect(Option2, &QRadioButton::clicked, this, &FinestraPagamento::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &FinestraPagamento::Option3_Click);
    connect(text1, &CampoData::uscito, this, &FinestraPagamento::text1_LostFocus);

    RiempiListaFornitori(combo1, Combo100);
    RiempiListaConti(Combo4, Combo400);
    RiempiListaFondi(combo1F);
    text1->ImpostaTesto(data_oggi);
    Option2->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand; without it the fund list
    // would not be hidden over the account list.
    Option2_Click();
    AbilitaMenuTestoCampi(this, {"text1", "text4"});
}

// The list being hidden keeps its choice and shows it again on switching back. Whether an account
// or a fund pays is therefore decided by the options, not by which list holds a text.
void FinestraPagamento::Option2_Click()
{
    Label12->setEnabled(true);
    Label12->setText(QStringLiteral("Conto corrente/Cassa contanti"));
    Combo4->setEnabled(true);
    Combo4->show();
    combo1F->hide();
}

void FinestraPagamento::Option3_Click()
{
    combo1F->show();
    Combo4->hide();
    Label12->setEnabled(true);
    Label12->setText(QStringLiteral("Fondo"));
}

void FinestraPagamento::text1_LostFocus()
{
    QString data = text1->Testo();
    // Either mask means that no date was typed, and today's date is put in. Any other text that
    // Controllo_data refuses brings the focus back to the field.
    if (data == maschera_data || data == QStringLiteral("__/__/____")) {
        text1->ImpostaTesto(data_oggi);
        data = data_oggi;
    }
    if (!Controllo_data(data)) text1->setFocus();
}

QString FinestraPagamento::RigaPartita(const PartitaAperta& p, bool dovuto)
{
    const QString modello = gestione_euro == 1 ? QStringLiteral("#,###,##0.00") : QStringLiteral("###,###,###");
    // The key has to stay last on the line, because Vista recovers it from the line's text through
    // ChiaveRigaFornitori.
    return DataFornitori(p.riga.data) + QLatin1Char(' ') +
           ColonnaTesto(QString::fromStdString(p.riga.descrizione), 40) +
           ColonnaCifra(Format(dovuto ? p.dovuto : p.residuo, modello), 11) + QString(30, QLatin1Char(' ')) + p.chiave;
}

std::vector<PartitaAperta> FinestraPagamento::ElencaPartite(bool dovuto)
{
    // Lines and remembered items are emptied before the supplier is looked up, so a name that
    // matches nobody does not leave the previous supplier's items to be paid.
    List1->clear();
    elencate_.clear();
    // A text that names no supplier lists nothing.
    const QString fornitore = FornitoreScelto(combo1, Combo100);
    if (fornitore.isEmpty()) return elencate_;
    // Lines are added in the order of elencate_, so row i of List1 is elencate_[i], as Vista
    // expects. The caller receives a copy, and changing it does not affect Vista.
    elencate_ = PartiteAperte(fornitore);
    for (const PartitaAperta& p : elencate_)
        List1->addItem(RigaPartita(p, dovuto));
    return elencate_;
}

PartitaVista FinestraPagamento::Vista(int riga) const
{
    PartitaVista v;
    // A row outside the list, such as the -1 Qt gives when there is no current row, returns a
    // default PartitaVista.
    if (riga < 0 || riga >= List1->count()) return v;
    v.chiave = ChiaveRigaFornitori(List1->item(riga)->text());
    // The remembered item is used only if its key is the one on the line. Otherwise just the key
    // is returned, and `residuo` and `riga` keep their defaults.
    if (riga < static_cast<int>(elencate_.size()) && elencate_[static_cast<size_t>(riga)].chiave == v.chiave) {
        // This is what is left to pay even if the line shows the whole amount due: for an item of
        // 100 with 30 paid, ElencaPartite(true) lists 100 and this gives 70.
        v.residuo = elencate_[static_cast<size_t>(riga)].residuo;
        v.riga = elencate_[static_cast<size_t>(riga)].riga;
    }
    return v;
}

// Stops at the first failure, so one attempt gives one message. Neither the supplier nor the
// selected rows are checked here; that is up to the caller.
bool FinestraPagamento::ControllaPagamento()
{
    QString data = text1->Testo();
    if (!Controllo_data(data)) {
        text1->setFocus();
        return false;
    }
    // Empty texts are tested before unmatched ones: an empty text matches no item either, and in
    // the other order the user would be told that it is not registered rather than missing.
    if (Option2->isChecked() && Combo4->currentText().isEmpty()) {
        Errore(QStringLiteral("Non è stato inserito il conto corrente/Cassa contante"), Combo4);
        return false;
    }
    if (Option3->isChecked() && combo1F->currentText().isEmpty()) {
        Errore(QStringLiteral("Non è stato inserito il fondo"));
        return false;
    }
    if (text4->text().isEmpty()) {
        Messaggio(QStringLiteral("Non è stata inserita la descrizione del pagamento"), 48, QStringLiteral("Errore"));
        text4->setFocus();
        return false;
    }
    // An account or fund typed but not in the lists cannot be paid from.
    if (Option2->isChecked() && IndiceScelto(Combo4) < 0) {
        Errore(QStringLiteral("Il conto corrente inserito non risulta registrato"), Combo4);
        return false;
    }
    if (Option3->isChecked() && IndiceScelto(combo1F) < 0) {
        Errore(QStringLiteral("Il fondo inserito non risulta registrato"), combo1F);
        return false;
    }
    return true;
}

DatiPagamento FinestraPagamento::Pagamento() const
{
    DatiPagamento p;
    p.fornitore = FornitoreScelto(combo1, Combo100);
    p.nome_fornitore = NomeScelto(combo1);
    p.data = Data_aaaammgg(text1->Testo());
    p.descrizione = text4->text();
    p.fonte = Option3->isChecked() ? FontePagamento::Fondo : FontePagamento::Conto;
    const int conto = IndiceScelto(Combo4);
    // The account is filled in whenever one is chosen, even if a fund pays, and the fund's name
    // likewise. Whoever receives the payment has to go by `fonte`.
    if (conto >= 0) p.conto = Combo400->itemText(conto);
    p.nome_conto = NomeScelto(Combo4);
    p.fondo = combo1F->currentText();
    return p;
}

void FinestraPagamento::AvvisaSaltate(const std::vector<ScadenzaSaltata>& saltate)
{
    if (saltate.empty()) return;
    QString testo = QStringLiteral("Il pagamento non è stato registrato: nel frattempo le seguenti scadenze sono "
                                   "state cambiate da un'altra postazione:");
    for (const ScadenzaSaltata& s : saltate) {
        testo += QChar(13) + s.descrizione;
        // There is no default case: a reason added to MotivoSaltata would show the description
        // alone until it gets its text here.
        switch (s.motivo) {
        case MotivoSaltata::Pagata: testo += QStringLiteral(" (risulta già pagata)"); break;
        case MotivoSaltata::Sparita: testo += QStringLiteral(" (non risulta più registrata)"); break;
        case MotivoSaltata::Sostituita:
            testo += QStringLiteral(" (non è più la scadenza elencata: è stata cambiata o sostituita)");
            break;
        case MotivoSaltata::Cambiata:
            // `residuo` is the amount left now and `listato` the one the list showed: an item
            // listed at 100 and since paid down to 70 reads 70 "invece di" 100.
            testo += QStringLiteral(" (resta da pagare ") + Format(s.residuo, ModelloTotaleFornitori()) +
                     QStringLiteral(" invece di ") + Format(s.listato, ModelloTotaleFornitori()) + QLatin1Char(')');
            break;
        }
    }
    // The list is not refreshed here, the function being static, so the user is asked to choose
    // the supplier again.
    testo += QChar(13) + QStringLiteral("Scegliere di nuovo il fornitore per vedere le scadenze come sono ora.");
    Beep();
    Messaggio(testo, 48, QStringLiteral("Attenzione"));
}

} // namespace zp
