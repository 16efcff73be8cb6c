/*
 * Common working of the windows that cancel supplier payments. Choosing a supplier makes
 * combo1_Click read his ledger and keep the rows that the derived window's Elencata accepts; the
 * button then asks its Domanda and passes the selected row to its Annulla. Only when that returns
 * true is the list read again. The row passed is the copy taken at listing time, so a derived
 * window can compare it with what is stored now.
 */
#include "suppliers/FinestraAnnullaFornitori.h"

#include "platform/widgets/ListaScelta.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "units/EstrattoConto.h"

#include <QVBoxLayout>

#include <cmath>

namespace zp {

FinestraAnnullaFornitori::FinestraAnnullaFornitori(const char* nome, const QString& titolo,
                                                   const QString& intestazione, bool maiuscole)
    : FinestraTesoreria(nome, titolo, true)
{
    combo1 = NuovaListaScelta(maiuscole ? "Combo1" : "combo1", this, Digitazione::Semplice);
    combo100 = NuovaListaCodici(this);
    combo100->setObjectName(maiuscole ? QStringLiteral("Combo100") : QStringLiteral("combo100"));
    Label1 = EtichettaFornitori("Label1", intestazione, this);
    Label1->setFont(CarattereFisso());
    List1 = ListaRigheFornitori("List1", this, false);
    command1 = NuovoPulsante(maiuscole ? "Command1" : "command1", QStringLiteral("&Elimina"), this);
    Command2 = PulsanteAnnulla();
    auto* v = new QVBoxLayout(this);
    v->addWidget(EtichettaFornitori("Label3", QStringLiteral("Fornitore"), this));
    v->addWidget(combo1);
    v->addWidget(Label1);
    v->addWidget(List1, 1);
    v->addLayout(RigaPulsanti({command1, Command2}));
    // A text typed that names no supplier chooses none: his rows go.
    SuSceltaLista(combo1, this, [this] { combo1_Click(); });
    connect(command1, &QPushButton::clicked, this, &FinestraAnnullaFornitori::command1_Click);
    RiempiListaFornitori(combo1, combo100);
}

void FinestraAnnullaFornitori::combo1_Click()
{
    // This return comes before the clearing, so an emptied text leaves the rows on display, while
    // a name that matches no supplier removes them.
    if (combo1->currentText().isEmpty()) return;
    List1->clear();
    elencate_.clear();
    const QString fornitore = FornitoreScelto(combo1, combo100);
    if (fornitore.isEmpty()) return;
    ClessidraEstratto clessidra;
    for (const RigaLedger& r : RigheFornitore(fornitore)) {
        if (!Elencata(r.riga)) continue;
        List1->addItem(Riga(r));
        // Added together with the list item, so a row number in List1 is also the index in
        // elencate_: if only the second and fourth ledger rows qualify, they become 0 and 1 in
        // both.
        elencate_.push_back(r);
    }
}

void FinestraAnnullaFornitori::command1_Click()
{
    // No supplier: nothing happens; a name that is no supplier's is told.
    if (FornitoreDelComando(combo1, combo100).isEmpty()) return;
    const QList<QListWidgetItem*> scelte = List1->selectedItems();
    if (scelte.isEmpty()) return;
    const int riga = List1->row(scelte.front());
    if (riga < 0 || riga >= static_cast<int>(elencate_.size())) return;
    if (Messaggio(Domanda(), 292, QStringLiteral("Attenzione")) != 6) return;
    // Refused or failed (told): the list stays as the user chose in it.
    if (!Annulla(elencate_[static_cast<size_t>(riga)])) return;
    combo1_Click();
    Command2->setFocus();
}

void AvvisaPagamentoSparito()
{
    Beep();
    Messaggio(QStringLiteral("Il pagamento non è stato annullato: nel frattempo è stato annullato o cambiato da "
                             "un'altra postazione. Nulla è stato annullato. Scegliere di nuovo il fornitore per "
                             "vedere i pagamenti come sono ora."),
              48, QStringLiteral("Errore"));
}

QString RigaPagamentoAnnullabile(const RigaLedger& r)
{
    // The amount is shown without its sign, so -150 and 150 look the same. The ledger key closes
    // the line, ten blanks after the amount.
    return DataFornitori(r.riga.data) + QLatin1Char(' ') +
           ColonnaTesto(QString::fromStdString(r.riga.descrizione), 41) +
           ColonnaCifra(Format(std::abs(r.riga.importo_pagato), ModelloColonnaFornitori()), 12) +
           QString(10, QLatin1Char(' ')) + r.chiave;
}

} // namespace zp
