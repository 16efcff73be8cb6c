/*
 * Offers the user two ways to get a condominium to work on, creating one or restoring a backup,
 * plus a way out. Both constructors set a title and leave the rest to Prepara, which builds the
 * label and the three buttons. The choice is handed back as the dialog's result code; nothing is
 * created or restored here.
 */
#include "mainwindow/PRIMOAVVIO.h"

#include "mainwindow/Avvio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zp {

PRIMOAVVIO::PRIMOAVVIO(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Primo avvio"));
    Prepara(QStringLiteral("In questa cartella dati non è ancora registrato nessun condominio.\n\n"
                           "Per iniziare il lavoro registrare il primo condominio.\n\n"
                           "Se invece si trasferisce il lavoro da un altro computer, ripristinare il backup di tutti "
                           "gli archivi fatto su quel computer (\"Backup archivi\" con la casella \"Backup di tutti "
                           "gli archivi della directory di Zeplano\"): i condomìni del backup saranno poi proposti "
                           "nella scelta del condominio e della gestione.\n\n"
                           "Chiudendo questa finestra il programma termina."),
            QStringLiteral("&Esci"));
}

// Variant for a caller that supplies its own explanation; the third button reads Annulla here
// instead of Esci, but gives the same result.
PRIMOAVVIO::PRIMOAVVIO(const QString& testo, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Nessuna gestione da usare"));
    Prepara(testo, QStringLiteral("&Annulla"));
}

void PRIMOAVVIO::Prepara(const QString& testo, const QString& chiudi)
{
    setObjectName(QStringLiteral("PRIMOAVVIO"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(testo, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Command1 = new QPushButton(QStringLiteral("&Nuovo condominio"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Ripristina un backup"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(chiudi, this);
    Command3->setObjectName(QStringLiteral("Command3"));

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);
    pulsanti->addWidget(Command3);
    pulsanti->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(pulsanti);
    // 7000 twips are a little under 4.9 inches, at 1440 to the inch. The width is set before
    // adjustSize because the height of the word-wrapped label depends on it.
    setMinimumWidth(Twips_in_pixel(7000));
    adjustSize();
    Centra_sullo_schermo(*this);

    connect(Command1, &QPushButton::clicked, this, [this] { done(NuovoCondominio); });
    connect(Command2, &QPushButton::clicked, this, [this] { done(RipristinoBackup); });
    // The result is QDialog::Rejected, the same as for Esc or the close box, so the caller cannot
    // tell these apart.
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    Command1->setFocus();
}

} // namespace zp
