/*
 * Changes the data of a bank account chosen from a list. Choosing an entry reads the account by
 * its code, fills the form and keeps a copy of the record as read; registering hands the form's
 * data and that copy to VariaConto, which writes nothing if the stored account differs by then.
 * The visible list and the hidden list of codes are parallel, so they must be filled together for
 * an index of one to fit the other.
 */
#include "treasury/VARCC.h"

#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/Tastierino.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "treasury/Tesoreria.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zp {

VARCC::VARCC() : FinestraTesoreria("VARCC", QStringLiteral("Variazione dati conto corrente"))
{
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Conto corrente"), this));
    Combo1 = NuovaListaScelta("Combo1", this);
    v->addWidget(Combo1);
    Combo100 = NuovaListaCodici(this);
    modulo = ModuloConto::Crea(this);
    v->addWidget(modulo.TabPro1);
    command1 = NuovoPulsante("command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    v->addLayout(RigaPulsanti({command1, Command2}));
    connect(command1, &QPushButton::clicked, this, &VARCC::command1_Click);
    // A text naming no account leaves none to change.
    SuSceltaLista(Combo1, this, [this] { Combo1_Click(); });
    SuUscita(modulo.Text1, this, [this] { Text1_LostFocus(); }, Command2);
    Riempi_liste();
    AbilitaMenuTestoCampi(this, {
        "Text1", "Text2", "text3", "Text4", "Text5", "Text6", "text7", "Text8", "text9", "text10"});
    AbilitaVirgolaTastierino(this);
}

void VARCC::Riempi_liste()
{
    RiempiListaConti(Combo1, Combo100);
}

void VARCC::Combo1_Click()
{
    // Nothing of the account shown before stays: its fields typed over
    // would be written onto no account, or onto another.
    modulo.Svuota();
    codice_.clear();
    descrizione_.clear();
    mostrato_ = DatiContoCorrente{};
    const int i = IndiceScelto(Combo1);
    if (i < 0) return;
    DatiContoCorrente conto;
    // The account may have been deleted since the lists were filled. codice_ is still empty here,
    // so command1_Click finds no match and writes nothing.
    if (!LeggiConto(Combo100->itemText(i), conto)) {
        Errore(msg_tesoreria::ContoNonRegistrato, Combo1, QString());
        return;
    }
    codice_ = Combo100->itemText(i);
    descrizione_ = QString::fromStdString(conto.descrizione);
    mostrato_ = conto;
    modulo.Mostra(conto);
}

void VARCC::Text1_LostFocus()
{
    const QString testo = modulo.Text1->text().trimmed();
    // The account's own description is no duplicate, even retyped with other capitals or outer
    // blanks: "Banca" changed to " BANCA " returns here.
    if (testo.isEmpty() || testo.compare(descrizione_.trimmed(), Qt::CaseInsensitive) == 0) return;
    if (DescrizioneContoUsata(testo, codice_))
        Errore(msg_tesoreria::ContoGiaRegistrato, modulo.Text1, QString());
}

void VARCC::command1_Click()
{
    if (Combo1->currentText().isEmpty()) return;
    const int i = IndiceScelto(Combo1);
    if (i < 0) {
        // A text naming no account: nothing to change.
        Errore(msg_tesoreria::NessunConto, Combo1, QString());
        return;
    }
    // The entry selected must be the account loaded in the form; after a failed read codice_ is
    // empty and this stops the write.
    if (Combo100->itemText(i) != codice_) return;
    const EsitoConto esito = VariaConto(codice_, modulo.Dati(), &mostrato_);
    if (esito == EsitoConto::Cambiato) {
        // What the window shows is not what is stored now: nothing written,
        // the typing stays on the screen.
        Errore(msg_tesoreria::ContoCambiato, Combo1, QString());
        return;
    }
    if (esito != EsitoConto::Fatto) {
        ErroreConto(esito, modulo.Text1, Combo1);
        return;
    }
    // Emptying codice_ keeps a second press from writing again until an account is chosen and read
    // anew.
    modulo.Svuota();
    codice_.clear();
    descrizione_.clear();
    // The description may have changed, and with it the account's place in the list, so both lists
    // are rebuilt.
    Riempi_liste();
    Combo1->setFocus();
}

} // namespace zp
