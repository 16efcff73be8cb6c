/*
 * Lists the minutes found on disk and opens the chosen one in the word processor. Riempi rebuilds
 * the list from the folder at construction and whenever the window becomes active, noticed through
 * its own event or through the MDI frame around it. Apri passes the choice on in shared variables,
 * not as an argument.
 */
#include "documents/VERB.h"

#include "condominium/Tabelle.h"
#include "documents/DocumentoZwd.h"
#include "documents/ZPWRITE.h"
#include "shell/RegistroFinestre.h"
#include "storage/QRB1.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace zp {

QStringList Elenco_verbali()
{
    QStringList nomi;
    QDir cartella(Cartella_verbali());
    if (!cartella.exists())
        return nomi;
    const QStringList file =
        cartella.entryList({QStringLiteral("*.ver")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& f : file)
        nomi << f.left(f.size() - 4);
    // Sorted again because the ending took part in the first order: "a b.ver" comes before
    // "a.ver", but without the endings "a" comes before "a b".
    nomi.sort(Qt::CaseInsensitive);
    return nomi;
}

VERB::VERB(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VERB"));
    setWindowTitle(QStringLiteral("Verbali"));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setSortingEnabled(true);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("command1"));
    annulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla_->setObjectName(QStringLiteral("Command2"));
    connect(ok_, &QPushButton::clicked, this, &VERB::Apri);
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(ok_);
    pulsanti->addWidget(annulla_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(list1_);
    l->addLayout(pulsanti);
    resize(Pixel(this, 4500), Pixel(this, 4800));
    Prepara_finestra(this);
    Riempi();
}

void VERB::Riempi()
{
    // Clearing drops the current choice too, so it has to be made again after a refill.
    list1_->clear();
    list1_->addItems(Elenco_verbali());
}

void VERB::Apri()
{
    QListWidgetItem* scelto = list1_->currentItem();
    // A current item can exist without being selected, so both are checked.
    if (scelto == nullptr || !scelto->isSelected())
        return;
    // Comando_apri takes no arguments, so path and flag must be set before the editor is shown and
    // called.
    percorso_verbale = Cartella_verbali() + QLatin1Char('/') + scelto->text() + QStringLiteral(".ver");
    apri_verbale = 1;
    auto* editor = qobject_cast<ZPWRITE*>(MostraFinestra(QStringLiteral("ZPWRITE"), Apertura::NonModale));
    if (editor == nullptr) {
        // The cast is null when no window came back or it is of another type; the flag is
        // withdrawn so that no request stays pending.
        apri_verbale = 0;
        return;
    }
    editor->Comando_apri();
}

bool VERB::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Riempi();
    return QWidget::event(e);
}

void VERB::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Inside the main window the frame tells when the window becomes active.
    if (!collegata_) {
        // Tried at showing, since the frame becomes the parent after construction. The flag
        // prevents a second connection on later showings, which would refill the list twice.
        if (auto* cornice = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            collegata_ = true;
            connect(cornice, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates prima, Qt::WindowStates dopo) {
                        // Reacts to the passage from inactive to active alone; maximizing an
                        // already active frame does not reload.
                        if (!(prima & Qt::WindowActive) && (dopo & Qt::WindowActive))
                            Riempi();
                    });
        }
    }
}

} // namespace zp
