#include "maintenance/DUPLICA.h"

#include "condominium/CreaCondominio.h"
#include "condominium/Tabelle.h"
#include "maintenance/Manutenzione.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zp {

DUPLICA::DUPLICA(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Duplicazione condominio"));
    auto* spiegazione = new QLabel(QStringLiteral("Viene creato un nuovo condominio con gli stessi archivi, sia dati che "
                                                  "valori, del condominio e della gestione corrente."),
                                   this);
    spiegazione->setWordWrap(true);
    text1_ = new QLineEdit(QStringLiteral("COPIA"), this);
    text1_->setObjectName(QStringLiteral("text1"));
    text1_->setFont(QFont(QStringLiteral("Courier New"), 10));
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("command1"));
    command2_ = new QPushButton(QStringLiteral("&Annulla"), this);
    command2_->setObjectName(QStringLiteral("Command2"));

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1_);
    pulsanti->addWidget(command2_);
    pulsanti->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(spiegazione);
    layout->addWidget(new QLabel(QStringLiteral("Descrizione nuovo condominio"), this));
    layout->addWidget(text1_);
    layout->addLayout(pulsanti);
    resize(Pixel(this, 6500), sizeHint().height());

    SuUscita(text1_, this, [this] {
        if (!text1_->text().isEmpty() && DescrizioneGiaRegistrata())
            text1_->setFocus();
    });
    connect(command1_, &QPushButton::clicked, this, &DUPLICA::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);
    AbilitaMenuTesto(text1_);

    Prepara_finestra(this, true);
    // The window tells what its own checks and command find another user
    // left in the folders of the operations, in the message that ends each.
    AvvisoCartelleLasciate::Dimentica();
}

void DUPLICA::closeEvent(QCloseEvent* evento)
{
    {
        AvvisoCartelleLasciate lasciate(true);
    }
    QWidget::closeEvent(evento);
}

bool DUPLICA::DescrizioneGiaRegistrata(bool messaggio)
{
    if (!DescrizioneCondominioUsata(text1_->text().trimmed()))
        return false;
    if (messaggio) {
        Beep();
        // The check completes the creations and duplications a crash
        // interrupted: what another user left in their folders, in the
        // same message.
        AvvisoCartelleLasciate lasciate(true);
        Messaggio(QStringLiteral("Descrizione già registrata") + lasciate.Coda(), 48, QStringLiteral("Errore"));
    }
    return true;
}

void DUPLICA::Command1_Click()
{
    // What another user left in the folders of the operations that its
    // checks (the leaving of the description's field among them) and the
    // duplication ran, told in the message that ends the command, or alone
    // when it ends without one.
    AvvisoCartelleLasciate lasciate(true);
    if (text1_->text().trimmed().isEmpty()) {
        Beep();
        Messaggio(QStringLiteral("Non è stata inserita la descrizione") + lasciate.Coda(), 48, QStringLiteral("Errore"));
        text1_->setFocus();
        return;
    }
    // The description is checked again: leaving the field is not enough.
    // Told once: not again when its leaving has just refused it.
    if (DescrizioneGiaRegistrata(!RifiutatoUscendo(text1_))) {
        text1_->setFocus();
        return;
    }
    if (Messaggio(QStringLiteral("Confermare l'operazione ?"), 292, QString()) != 6)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString errore;
    const unsigned spiegati = Rifiuti_spiegati();
    const int esito = DuplicaCondominio(text1_->text(), nullptr, &errore);
    QApplication::restoreOverrideCursor();
    // A refusal told in words (the period or condominium in use deleted on
    // another workstation, an archive replaced) says all there is: the
    // archive it could not copy is no news.
    if (esito == 2 && Rifiuti_spiegati() != spiegati)
        return;
    switch (esito) {
    case 0: {
        const QString coda = lasciate.Coda();
        Messaggio(QStringLiteral("Operazione effettuata") + coda, coda.isEmpty() ? 64 : 48, QString());
        close();
        break;
    }
    case 1:
        Messaggio(QStringLiteral("Non si possono aprire più condomini. Cancellare quelli inutilizzati e ripetere "
                                 "l'operazione.") +
                      lasciate.Coda(),
                  48, QString());
        break;
    case 2:
        Beep();
        Messaggio(QStringLiteral("La duplicazione non è stata effettuata: impossibile copiare l'archivio ") + errore +
                      lasciate.Coda(),
                  48, QString());
        break;
    default:
        break; // the failed write was reported
    }
}

} // namespace zp
