/*
 * Changes the previous-period balance of a chosen fund, or deletes the fund. Choosing an entry
 * reads the fund and keeps its name and balance as read; registering writes only to that fund.
 * Funds have no separate code, so the text of the list entry is itself the key passed to the reads
 * and writes.
 */
#include "treasury/VARFON.h"

#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/Tastierino.h"
#include "shell/MenuPopup.h"
#include "storage/Messaggio.h"
#include "treasury/Tesoreria.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace zp {

VARFON::VARFON() : FinestraTesoreria("VARFON", QStringLiteral("Variazione fondo"))
{
    auto* g = new QGridLayout(this);
    Combo1 = NuovaListaScelta("Combo1", this);
    Text2 = ModuloFondo(g, Combo1);
    command1 = NuovoPulsante("command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    Command3 = NuovoPulsante("Command3", QStringLiteral("&Elimina"), this);
    g->addLayout(RigaPulsanti({command1, Command3, Command2}), 4, 0, 1, 2);
    connect(command1, &QPushButton::clicked, this, &VARFON::command1_Click);
    connect(Command3, &QPushButton::clicked, this, &VARFON::Command3_Click);
    // A text naming no fund leaves none to change.
    SuSceltaLista(Combo1, this, [this] { Combo1_Click(); });
    RiempiListaFondi(Combo1);
    AbilitaMenuTestoCampi(this, {"Text2"});
    AbilitaVirgolaTastierino(this);
}

void VARFON::Combo1_Click()
{
    // The balance of the fund shown before goes with it.
    fondo_.clear();
    saldo_mostrato_ = 0;
    Text2->impostaValore(0);
    const int i = IndiceScelto(Combo1);
    if (i < 0) return;
    DatiFondo f;
    // When the fund can't be read, fondo_ stays empty and the amount stays 0; command1_Click then
    // writes nothing, so that 0 never reaches a fund.
    if (!LeggiFondo(Combo1->itemText(i), f)) return;
    fondo_ = Combo1->itemText(i);
    saldo_mostrato_ = f.saldo_precedente;
    Text2->impostaValore(f.saldo_precedente);
}

void VARFON::command1_Click()
{
    // Only the fund whose balance was loaded is written: a name typed in
    // the list without choosing it does not get the balance shown.
    if (Combo1->currentText().trimmed().isEmpty()) return;
    const int i = IndiceScelto(Combo1);
    if (i < 0) {
        Errore(msg_tesoreria::NessunFondo, Combo1);
        return;
    }
    if (Combo1->itemText(i) != fondo_) return;
    // The balance as read travels beside the typed one. If 100 was read and 250 typed, VariaFondo
    // stores 250 only while the archive still holds 100; with 120 stored meanwhile the answer is
    // Cambiato.
    const EsitoFondo esito = VariaFondo(fondo_, Text2->valore().toDouble(), &saldo_mostrato_);
    if (esito == EsitoFondo::NonRegistrato || esito == EsitoFondo::Cambiato) {
        Errore(TestoEsitoFondo(esito), Combo1);
        return;
    }
    // Any other failure keeps the fund and the typed amount on the screen.
    if (esito != EsitoFondo::Fatto) return;
    fondo_.clear();
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Text2->impostaValore(0);
    Combo1->setFocus();
}

void VARFON::Command3_Click()
{
    if (Combo1->currentText().isEmpty()) return;
    const int i = IndiceScelto(Combo1);
    if (i < 0) {
        Errore(msg_tesoreria::NessunFondo, Combo1);
        return;
    }
    const QString fondo = Combo1->itemText(i);
    // Checked before the question, so the user isn't asked to confirm a deletion that would be
    // refused.
    const EsitoFondo controllo = ControllaCancellazioneFondo(fondo);
    if (controllo != EsitoFondo::Fatto) {
        Messaggio(TestoEsitoFondo(controllo), 48, QStringLiteral("Errore"));
        return;
    }
    // Any answer but 6 leaves the fund and the selection as they are.
    if (Messaggio(msg_tesoreria::ConfermaCancellaFondo, 292, QStringLiteral("Attenzione")) != 6) return;
    if (CancellaFondo(fondo) == EsitoFondo::Fatto) {
        // The entry goes only once the fund is deleted. The name was copied before the removal, so
        // it can still be compared with fondo_, which must not go on naming a deleted fund.
        Combo1->removeItem(i);
        if (fondo == fondo_) fondo_.clear();
    }
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Combo1->setFocus();
}

} // namespace zp
