/*
 * Base form for entering one item of a supplier by hand, with its date, description and amount.
 * The button and leaving the date field call Command1_Click and Text1_LostFocus. After an attempt,
 * DopoRegistrazione either prepares the form for the next item or, if the supplier had changed
 * meanwhile, reloads the suppliers.
 */
#include "suppliers/FinestraScadenzaManuale.h"

#include "shell/MenuPopup.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "platform/widgets/Tastierino.h"

#include <QGridLayout>

namespace zp {

FinestraScadenzaManuale::FinestraScadenzaManuale(const char* nome, const QString& titolo, double minimo)
    : FinestraTesoreria(nome, titolo)
{
    Combo1 = NuovaListaScelta("Combo1", this);
    Combo100 = NuovaListaCodici(this);
    Text1 = NuovoCampoData("Text1", this);
    Text1->OggiUscendo(false);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(40);
    // Nine whole digits in lire, six and two decimals in euro, as every
    // amount of the period.
    const bool euro = gestione_euro == 1;
    // Only the sign of `minimo` counts, not its size: -1 in euro allows -999999.99 to 999999.99,
    // while 0 or more makes the range start at 0.
    text3 = new CampoImporto("text3", minimo < 0 ? (euro ? -999999.99 : -999999999.0) : 0.0,
                             euro ? 999999.99 : 999999999.0, this);
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    auto* g = new QGridLayout(this);
    g->addWidget(EtichettaFornitori("Label1", QStringLiteral("Fornitore"), this), 0, 0);
    g->addWidget(Combo1, 1, 0, 1, 3);
    g->addWidget(EtichettaFornitori("Label2", QStringLiteral("Data"), this), 2, 0);
    g->addWidget(Text1, 3, 0);
    g->addWidget(EtichettaFornitori("Label3", QStringLiteral("Descrizione"), this), 4, 0);
    g->addWidget(Text2, 5, 0, 1, 3);
    g->addWidget(EtichettaFornitori("Label4", QStringLiteral("Importo"), this), 6, 0);
    g->addWidget(text3, 7, 0);
    g->addLayout(RigaPulsanti({Command1, Command2}), 8, 0, 1, 3);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Text1, &CampoData::uscito, this, [this] { Text1_LostFocus(); });
    RiempiListaFornitori(Combo1, Combo100);
    AbilitaMenuTestoCampi(this, {"Text1", "Text2", "text3"});
    AbilitaVirgolaTastierino(this);
}

QString FinestraScadenzaManuale::DataOggiSeVuota()
{
    const QString testo = Text1->Testo();
    if (testo == QStringLiteral("__/__/____") || testo == maschera_data || testo.isEmpty())
        Text1->ImpostaTesto(data_oggi);
    // Read again after the replacement, so the caller gets the date now in the field; it is not
    // checked here.
    return Text1->Testo();
}

// Supplier and date are kept, so several items can be entered in a row for the same ones.
void FinestraScadenzaManuale::Pronta()
{
    Text2->clear();
    text3->impostaValore(0);
    Combo1->setFocus();
}

QString FinestraScadenzaManuale::NomeScelto() const
{
    const int i = IndiceScelto(Combo1);
    return i < 0 ? QString() : Combo1->itemText(i);
}

void FinestraScadenzaManuale::DopoRegistrazione(EsitoNuovaScadenza esito, const QString& nome)
{
    // Every other outcome empties description and amount, so one that should keep them has to be
    // handled before this call.
    if (esito != EsitoNuovaScadenza::FornitoreCambiato) {
        Pronta();
        return;
    }
    // Description and amount stay as typed, but the reload empties the supplier; `nome` must
    // therefore be taken before the attempt.
    AvvisaFornitoreCambiato(nome,
                            QStringLiteral("La registrazione non è stata effettuata: nel frattempo il fornitore "
                                           "\"%1\" è stato cambiato o eliminato da un'altra postazione. Nulla è "
                                           "stato registrato: scegliere di nuovo il fornitore."),
                            Combo1, Combo100);
    Combo1->setFocus();
}

} // namespace zp
