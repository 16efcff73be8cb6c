/*
 * Changes the password of the condominium held in the shared record rec_condo. The window opens
 * with only the current-password field and Annulla usable; when the focus leaves that field,
 * eventFilter calls text1_LostFocus, which checks the entry and unlocks the rest. OK then runs
 * command1_Click, which compares the two new entries, rereads the record inside a write group and
 * goes on to store it only if its password still equals password_letta_.
 */
#include "mainwindow/PASSW.h"

#include "mainwindow/Avvio.h"
#include "shell/MenuPopup.h"
#include "mainwindow/PASS.h"
#include "mainwindow/Password.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/Sfondo.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zp {

PASSW::PASSW(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PASSW"));
    setWindowTitle(QStringLiteral("Cambio password"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("Password attuale"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    text1 = Nuovo_campo_password(QStringLiteral("text1"), this);
    Label2 = new QLabel(QStringLiteral("Nuova password"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    text2 = Nuovo_campo_password(QStringLiteral("text2"), this);
    Label3 = new QLabel(QStringLiteral("Conferma password"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    text3 = Nuovo_campo_password(QStringLiteral("text3"), this);
    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    command1->setMinimumWidth(90);
    Command2->setMinimumWidth(90);
    // With no automatic default button, Enter presses nothing while the new fields are locked;
    // text1_LostFocus makes OK the default once it is enabled.
    command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    auto* griglia = new QGridLayout;
    griglia->setHorizontalSpacing(12);
    griglia->setVerticalSpacing(10);
    griglia->addWidget(Label1, 0, 0);
    griglia->addWidget(text1, 0, 1);
    griglia->addWidget(Label2, 1, 0);
    griglia->addWidget(text2, 1, 1);
    griglia->addWidget(Label3, 2, 0);
    griglia->addWidget(text3, 2, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(18, 18, 18, 14);
    principale->setSpacing(14);
    principale->addLayout(griglia);
    principale->addLayout(pulsanti);

    text2->setEnabled(false);
    Label2->setEnabled(false);
    text3->setEnabled(false);
    Label3->setEnabled(false);
    command1->setEnabled(false);

    connect(command1, &QPushButton::clicked, this, [this] { command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
    text1->installEventFilter(this);

    adjustSize();
    setFixedSize(sizeHint());
    Centra_sullo_schermo(*this);
    ApplicaSfondo(this);
    // The right button on the password fields opens the program's text menu.
    AbilitaMenuTestoCampi(this, {"text1", "text2", "text3"});
    password_letta_ = rec_condo.password;
    text1->setFocus();
}

void PASSW::text1_LostFocus()
{
    // With no stored password the check is skipped, and merely leaving the field unlocks the rest.
    if (!rec_condo.password.empty()) {
        // An empty entry is not treated as a wrong answer: there is no beep, the focus stays where
        // the user sent it and the new fields keep their state.
        if (text1->text().isEmpty())
            return;
        if (!Verifica_password(text1->text(), QString::fromStdString(rec_condo.password))) {
            Beep();
            text1->clear();
            text1->setFocus();
            return;
        }
    }
    text2->setEnabled(true);
    Label2->setEnabled(true);
    text3->setEnabled(true);
    Label3->setEnabled(true);
    command1->setEnabled(true);
    command1->setDefault(true);
    text2->setFocus();
}

void PASSW::command1_Click()
{
    if (text3->text() != text2->text()) {
        Beep();
        Messaggio(QStringLiteral("La nuova password e la conferma password non sono uguali"), 48, QString());
        text2->setFocus();
        return;
    }
    // Both new fields empty or blank: the password is removed.
    const QString valore = Cifra_password(text2->text());

    // The record is read again under the registry's write lock: only the
    // password changes, and a change of the condominium's data made
    // meanwhile at another workstation stays.
    GruppoScritture gruppo;
    if (gruppo.Prendi({{arch_condo, kArchivioCondominio}}, 772) != 0)
        return;
    // This overwrites the shared rec_condo with the stored copy, which both the comparison below
    // and the later write rely on.
    if (Leggi(arch_condo, 0, 1, codice_condominio, rec_condo) != 0) {
        Errore_archivi(5, kArchivioCondominio, 772);
        return;
    }
    if (rec_condo.password != password_letta_) {
        // The current password was checked against one that another
        // workstation has replaced since: the user gives the current one.
        gruppo.Annulla();
        // The value just read becomes the new reference, otherwise every later OK would stop here
        // again. Example: the window opened with A and another workstation stored B; the first OK
        // finds B against A, the next compares B with B and goes on.
        password_letta_ = rec_condo.password;
        Beep();
        Messaggio(QStringLiteral("La password non è stata cambiata: nel frattempo è stata cambiata da un'altra "
                                 "postazione. Indicare la password attuale."),
                  48, QStringLiteral("Attenzione"));
        for (QLineEdit* campo : {text1, text2, text3})
            campo->clear();
        // text1_LostFocus only enables these widgets, so they are locked again here to make the
        // user pass the check anew.
        for (QWidget* w : std::initializer_list<QWidget*>{text2, Label2, text3, Label3, command1})
            w->setEnabled(false);
        text1->setFocus();
        // If the other workstation removed the password there is nothing to ask for, so the
        // unlocking runs at once and moves the focus to text2.
        if (rec_condo.password.empty())
            text1_LostFocus();
        return;
    }
    // Scrivi is given recw_condo, not rec_condo, so the password has to be set before
    // Copia_record_condo runs.
    rec_condo.password = valore.toStdString();
    Copia_record_condo();
    if (Scrivi(arch_condo, codice_condominio, recw_condo, 2) == 0)
        gruppo.Conferma();
    Errore_archivi(4, kArchivioCondominio, 772);
    accept();
}

bool PASSW::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == text1 && evento->type() == QEvent::FocusOut) {
        // Only a move of the focus inside the window counts as leaving the
        // field; switching to another window does not.
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        // A popup, such as the field's right-button menu, also takes the focus before the user has
        // finished typing; isVisible leaves out focus changes while the window is not on screen.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && isVisible())
            text1_LostFocus();
    }
    return QDialog::eventFilter(oggetto, evento);
}

void Mostra_PASSW()
{
    // The window is built anew for each call, so password_letta_ starts from rec_condo as it
    // stands at that moment.
    PASSW finestra(Finestra_principale());
    finestra.exec();
}

} // namespace zp
