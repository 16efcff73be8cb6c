/*
 * Builds a small window with a result list, a warning line and two buttons, and runs the index
 * rebuild when "OK" is clicked. The click handler passes the data folder and the codes in use to
 * Ricostruisci, which does the work and returns the lines to show, an error count and a flag about
 * the building data. That result picks the message, and with the version setting decides whether
 * the window closes.
 */
#include "maintenance/VALL2.h"

#include "condominium/Tabelle.h"
#include "maintenance/Manutenzione.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zp {

VALL2::VALL2(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Ricostruzione indici archivi"));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setFont(QFont(QStringLiteral("Courier New"), 9));
    label1_ = new QLabel(QStringLiteral("Effettuare solo se si sono riscontrati problemi negli archivi"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("command1"));
    command2_ = new QPushButton(QStringLiteral("&Annulla"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    // Made without a parent: the addLayout below hands it to the window's layout, which then owns
    // it.
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1_);
    pulsanti->addWidget(command2_);
    pulsanti->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list1_);
    layout->addWidget(label1_);
    layout->addLayout(pulsanti);
    resize(Pixel(this, 8000), Pixel(this, 5000));

    connect(command1_, &QPushButton::clicked, this, &VALL2::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);
    Prepara_finestra(this, true);
}

void VALL2::Command1_Click()
{
    // Emptied first, since addItems appends: a second run would otherwise list its lines under the
    // old ones.
    list1_->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared outside the block because it is read after `chiusi` is destroyed, so the window
    // closes only once the archives are open again.
    bool senza_errori = false;
    {
        // condo and pr are closed for the rebuild and opened again (the
        // condominium in use read back) whatever happens.
        ArchiviChiusi chiusi;
        const EsitoRicostruzione esito = Ricostruisci(cartella_dati, codice_condominio, codice_gestione);
        list1_->addItems(esito.righe);
        // Qt stacks override cursors, so this must match the one set above; it comes before the
        // messages so that they don't show the wait cursor.
        QApplication::restoreOverrideCursor();
        senza_errori = esito.errori == 0;
        if (senza_errori) {
            Messaggio(QStringLiteral("La ricostruzione degli indici è stata effettuata"), 64, QString());
        } else {
            Beep();
            QString testo = QStringLiteral("Ci sono errori negli archivi. Rilanciare di nuovo la ricostruzione degli "
                                           "indici e verificare se il problema si risolve.");
            if (esito.edificio)
                testo += QStringLiteral(" Verificare anche la registrazione dati edificio.");
            Messaggio(testo, 64, QStringLiteral("Attenzione"));
        }
    }
    // With the version setting the program sets at start ("Vista") a
    // rebuild without errors closes the window; otherwise it stays open
    // with its list.
    if (senza_errori && versione_windows == QLatin1String("Vista")) {
        close();
        return;
    }
    // The focus leaves "OK", so that the space bar now closes the window instead of starting
    // another rebuild.
    command2_->setFocus();
}

} // namespace zp
