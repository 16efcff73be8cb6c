/*
 * Takes an expense item, an amount and, where the item needs one, a building, has
 * CalcolaRipartizioneVirtuale split the amount and lays the shares out on a sheet. Combo1_Click
 * reads the item and its table for the labels and notes in voce_mostrata_ which item they
 * describe; command1_Click compares that with the text in the list and runs it again when they
 * differ, because the table's name goes on the sheet.
 */
#include "expenses/RIPVIRT.h"

#include "expenses/RipartitoreVirtuale.h"
#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/Tastierino.h"
#include "output/FoglioServizio.h"
#include "storage/Archivi.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiVoceSpesa.h"
#include "treasury/FinestraTesoreria.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zp {

namespace ripvirt_detail {

QLabel* RipEtichetta(const char* nome, const QString& testo, QWidget* parent)
{
    auto* l = new QLabel(testo, parent);
    l->setObjectName(QLatin1String(nome));
    return l;
}

} // namespace ripvirt_detail

RIPVIRT::RIPVIRT() : FinestraBilancio("RIPVIRT", QStringLiteral("Ripartitore virtuale spesa"))
{
    using namespace ripvirt_detail;
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    Label2 = RipEtichetta("Label2", QStringLiteral("Voce di spesa"), this);
    Combo1 = NuovaListaScelta("Combo1", this);
    Label5 = RipEtichetta("Label5", QStringLiteral("Tabella"), this);
    Label4 = RipEtichetta("Label4", QString(), this);
    Label7 = RipEtichetta("Label7", QStringLiteral("Ripartizione"), this);
    Label6 = RipEtichetta("Label6", QString(), this);
    Label9 = RipEtichetta("Label9", QStringLiteral("Edificio"), this);
    combo2 = NuovaListaScelta("combo2", this);
    Combo200 = new QComboBox(this);
    Combo200->setObjectName(QStringLiteral("Combo200"));
    Combo200->hide();
    Label8 = RipEtichetta("Label8", QStringLiteral("Importo"), this);
    const bool euro = gestione_euro == 1;
    text3 = new CampoImporto("text3", 0, euro ? 999999.99 : 999999999.0, this);
    g->addWidget(Label2, 0, 0);
    g->addWidget(Combo1, 0, 1);
    g->addWidget(Label5, 1, 0);
    g->addWidget(Label4, 1, 1);
    g->addWidget(Label7, 2, 0);
    g->addWidget(Label6, 2, 1);
    g->addWidget(Label9, 3, 0);
    g->addWidget(combo2, 3, 1);
    g->addWidget(Label8, 4, 0);
    g->addWidget(text3, 4, 1);
    l->addLayout(g);
    command1 = Pulsante("command1", QStringLiteral("OK"));
    Command2 = PulsanteChiudi("Command2");
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(command1);
    p->addWidget(Command2);
    l->addLayout(p);

    Riempi_voci();
    // Codes have two digits, so the loop stops at 99. Names and codes are added in the same pass
    // and share their row: building 3 stands at row 2 of both lists, with code 03.
    for (int b = 1; b <= rec_condo.numero_edifici && b < 100; ++b) {
        combo2->addItem(QString::fromStdString(rec_condo.nomi_edifici[static_cast<size_t>(b)]));
        Combo200->addItem(QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0')));
    }
    // Adding to an empty QComboBox makes the first row current; without this the first building
    // would count as chosen.
    combo2->setCurrentIndex(-1);
    combo2->setEditText(QString());
    CancellaSceltaConCanc(combo2);
    // Label6 and Label7 go too, since Combo1_Click fills the scope only in a supercondominio.
    if (rec_condo.supercondominio != 1)
        for (QWidget* w : {static_cast<QWidget*>(combo2), static_cast<QWidget*>(Label9),
                           static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label7)})
            w->hide();
    // Ctrl+A in the item list reads the items again.
    CtrlARiempieLista(Combo1, [this] { Riempi_voci(); });
    // A text naming no item shows no item's table.
    SuSceltaLista(Combo1, this, [this] { Combo1_Click(); });
    connect(command1, &QPushButton::clicked, this, &RIPVIRT::command1_Click);
    AbilitaVirgolaTastierino(this);
}

void RIPVIRT::Riempi_voci()
{
    Combo1->clear();
    Apri_spe();
    if (stato_archivi == 0) {
        DatiVoceSpesa v;
        Inizio(arch_spe, 1);
        // A non-zero status ends the scan; items of other types are passed over.
        while (LeggiSuccessivo(arch_spe, 1, v) == 0)
            if (v.tipo_voce == TipoVoce_SpesaDaRipartire) Combo1->addItem(QString::fromStdString(v.descrizione));
        Chiudi_spe();
    }
    // The status that ended the scan, or that of a failed open, is not left for later code to take
    // as an error of its own.
    stato_archivi = 0;
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

void RIPVIRT::Combo1_Click()
{
    if (Combo1->currentText().isEmpty()) return;
    Label4->clear();
    Label6->clear();
    // MatchFixedString ignores case, so a typed acqua finds an item listed as Acqua.
    if (Combo1->findText(Combo1->currentText(), Qt::MatchFixedString) < 0) {
        // No item chosen: the building may be chosen again, as at the
        // start.
        voce_mostrata_.clear();
        combo2->setEnabled(true);
        Label9->setEnabled(true);
        return;
    }
    // Set before the table is looked up, so that command1_Click does not repeat the message of a
    // missing table for the same item.
    voce_mostrata_ = Combo1->currentText();
    DatiVoceSpesa v;
    Apri_spe();
    Leggi(arch_spe, 0, 1, Combo1->currentText(), v);
    Chiudi_spe();
    DatiTabella t;
    Apri_tab();
    // The key is the table number padded to three digits: table 7 is read as 007.
    const bool tabella = Leggi(arch_tab, 0, 1, QStringLiteral("%1").arg(v.numero_tabella, 3, 10, QLatin1Char('0')), t) == 0;
    Chiudi_tab();
    stato_archivi = 0;
    if (!tabella) {
        Beep();
        Messaggio(QStringLiteral("La tabella corrispondente non risulta più registrata"), 48, QStringLiteral("Errore"));
    } else {
        Label4->setText(QString::fromStdString(t.descrizione));
    }
    if (rec_condo.supercondominio == 1) {
        const bool singolo = v.supercondominio == 0;
        Label6->setText(singolo ? QStringLiteral("Singolo edificio") : QStringLiteral("Supercondominio "));
        // An item for a single building needs one chosen; for the others the list is locked and
        // emptied, so that a building chosen for an earlier item does not reach the calculation.
        combo2->setEnabled(singolo);
        Label9->setEnabled(singolo);
        if (!singolo) {
            combo2->setCurrentIndex(-1);
            combo2->setEditText(QString());
        }
    }
}

void RIPVIRT::command1_Click()
{
    const Currency importo = text3->valore();
    if (importo.isZero()) {
        Errore(QStringLiteral("Non è stato inserito l'importo"), text3);
        return;
    }
    const QString testo_voce = Combo1->currentText();
    if (testo_voce.isEmpty()) {
        Messaggio(QStringLiteral("Non è stata inserita la voce di spesa"), 48, QStringLiteral("Errore"));
        Combo1->setFocus();
        return;
    }
    // A text typed that names no item of the list is refused: the
    // allocation would have no item to follow.
    DatiVoceSpesa voce;
    const bool elencata = Combo1->findText(testo_voce, Qt::MatchFixedString) >= 0;
    Apri_spe();
    // The text must be in the list and still be found in the archive: an item deleted since the
    // list was filled is refused here.
    const bool trovata = elencata && Leggi(arch_spe, 0, 1, testo_voce, voce) == 0;
    Chiudi_spe();
    stato_archivi = 0;
    if (!trovata || voce.tipo_voce != TipoVoce_SpesaDaRipartire) {
        Errore(MessaggioVoceVirtualeNonRegistrata(), Combo1);
        return;
    }
    const bool super = rec_condo.supercondominio == 1;
    const int b = combo2->currentIndex();
    // Typing in an editable QComboBox leaves its current index alone, so both are tested: with row
    // 2 chosen and the text then erased, no building counts as chosen.
    const bool edificio_scelto = !combo2->currentText().isEmpty() && b >= 0;
    if (super && voce.supercondominio == 0 && !edificio_scelto) {
        Errore(QStringLiteral("Non è stato inserito l'edificio"), combo2);
        return;
    }
    // The table and scope shown follow the item allocated, also when it
    // was typed rather than chosen.
    if (voce_mostrata_ != testo_voce) Combo1_Click();

    // Override cursors stack, so each one set has its restore; the wait cursor is taken off before
    // the messages, which wait for the user.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString edificio = edificio_scelto ? Combo200->itemText(b) : QString();
    const EsitoRipartitoreVirtuale esito = CalcolaRipartizioneVirtuale(voce, importo, edificio);
    QApplication::restoreOverrideCursor();
    // Warnings do not stop the work: the sheet is still made after the last one.
    for (const QString& avviso : esito.avvisi) {
        Beep();
        Messaggio(avviso, 48, QStringLiteral("Errore"));
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FoglioModello& f = Inizia_foglio();
    // Label4 is empty when the item's table was not found, and the sheet then gets an empty table
    // name.
    CompilaFoglioRipartizioneVirtuale(f, esito.unita, testo_voce, Label4->text(), text3->text());
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
