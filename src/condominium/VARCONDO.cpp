/*
 * Runs the dialog that edits the current condominium's registry record. The constructor builds the
 * shared pages and the buttons, then fills the pages from the global rec_condo. Saving passes the
 * checks, gathers the pages into a DatiNuovoCondominio, has VariaCondominio rewrite the record and
 * reads it back into rec_condo, so that the main title is built from what is stored. Cancelling
 * closes the dialog without going through any of these steps.
 */
#include "condominium/VARCONDO.h"

#include "condominium/APRICONDO.h"
#include "condominium/CreaCondominio.h"
#include "condominium/ComuniCondominio.h"
#include "condominium/PianoRate.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/ErroreArchivi.h"
#include "storage/Numeri.h"
#include "storage/QRB1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace zp {

VARCONDO::VARCONDO(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VARCONDO"));
    setWindowTitle(QStringLiteral("Variazione dati condominio"));

    TabPro1 = new QTabWidget(this);
    TabPro1->setObjectName(QStringLiteral("TabPro1"));
    Pagine = new PagineCondominio(TabPro1, 48);

    SchedeEPulsanti(this, TabPro1, Command1, Command2);
    Pagine->annulla = Command2;

    connect(Command1, &QPushButton::clicked, this, [this] { Registra(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    ApplicaSfondo(this, TabPro1);
    Carica();
    AbilitaVirgolaTastierino(this);
}

void VARCONDO::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Placed at the first show only: a later show keeps the position the user gave the window.
    if (!posizionata_) {
        posizionata_ = true;
        PosizionaFinestra(this, 2);
    }
}

void VARCONDO::Carica()
{
    Pagine->codice_proprio = codice_condominio;
    Pagine->Text1->setText(QString::fromStdString(rec_condo.descrizione));
    Pagine->Text2->setText(QString::fromStdString(rec_condo.indirizzo));
    Pagine->text3->setText(QString::fromStdString(rec_condo.citta));
    Pagine->Text4->setText(QString::fromStdString(rec_condo.provincia));
    Pagine->Text5->setText(QString::fromStdString(rec_condo.cap));
    Pagine->Text6->setText(QString::fromStdString(rec_condo.codice_fiscale));
    Pagine->text300->setText(QString::fromStdString(rec_condo.conto_corrente_postale));

    Pagine->TDBGrid1->setRowCount(0);
    // The buildings tab starts disabled and the grid empty, so the early return for a simple
    // condominium leaves both that way.
    TabPro1->setTabEnabled(TabPro1->indexOf(Pagine->Edifici), false);
    if (rec_condo.supercondominio == 0) {
        Pagine->ImpostaSupercondominio(false);
        // A simple condominium keeps its unit count in slot 1, and text10 shows those units; for a
        // supercondominium the same field shows the number of buildings.
        Pagine->text10->setText(QString::number(rec_condo.unita_per_edificio[1]));
        return;
    }
    Pagine->ImpostaSupercondominio(true);
    // The stored count is held within 0 and 99 before it sizes the grid and indexes the arrays.
    // The arrays are read from slot 1 and the rows from 0: building 3 comes from slot 3 and goes
    // to row 2.
    const int n = std::clamp<int>(rec_condo.numero_edifici, 0, 99);
    Pagine->text10->setText(QString::number(n));
    TabPro1->setTabEnabled(TabPro1->indexOf(Pagine->Edifici), true);
    Pagine->ImpostaRigheEdifici(n);
    for (int i = 1; i <= n; ++i) {
        Pagine->TDBGrid1->item(i - 1, 1)->setText(QString::fromStdString(rec_condo.nomi_edifici[i]));
        Pagine->TDBGrid1->item(i - 1, 2)->setText(QString::number(rec_condo.unita_per_edificio[i]));
    }
}

bool VARCONDO::Controlla()
{
    if (!Pagine->ControllaDescrizione() || !Pagine->ControllaNumero())
        return false;
    // A units cell refused stops the save: the old value is not stored.
    if (!Pagine->ConfermaGriglia())
        return false;
    return Pagine->ControllaEdifici();
}

void VARCONDO::Registra()
{
    if (!Controlla())
        return;

    // Written under the hold of the condominium and of the descriptions:
    // refused (told) when another workstation took the description or
    // deleted the condominium meanwhile; the window then stays as it is.
    DatiNuovoCondominio dati;
    Pagine->Registro(dati);
    if (!VariaCondominio(codice_condominio, dati))
        return;
    // Reached only after a successful rewrite; the title below takes its description from
    // rec_condo, which until here holds the old one.
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);

    ImpostaTitoloPrincipale(QString::fromStdString(rec_condo.descrizione), DescrizioneGestioneCorrente());
    accept();
}

} // namespace zp
