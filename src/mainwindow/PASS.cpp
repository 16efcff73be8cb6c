/*
 * Builds a fixed-size password prompt and checks each answer against the stored form kept in
 * memorizzata_. OK runs command1_Click, which accepts the dialog on a match and otherwise clears
 * the field and counts the miss; too many misses, or the close box, lead to Fine_programma. The
 * masked field comes from Nuovo_campo_password, which PASSW uses too.
 */
#include "mainwindow/PASS.h"

#include "mainwindow/Avvio.h"
#include "shell/MenuPopup.h"
#include "mainwindow/Password.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/Sfondo.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zp {

QLineEdit* Nuovo_campo_password(const QString& nome, QWidget* parent)
{
    auto* campo = new QLineEdit(parent);
    campo->setObjectName(nome);
    campo->setEchoMode(QLineEdit::Password);
    campo->setMaxLength(kLunghezzaPassword);
    campo->setFont(QFont(QStringLiteral("Courier New"), 10));
    // Room for the longest password plus two characters, measured after the font is set because
    // fontMetrics follows it.
    campo->setMinimumWidth(campo->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (kLunghezzaPassword + 2));
    return campo;
}

PASS::PASS(const QString& memorizzata, QWidget* parent)
    : QDialog(parent)
    , memorizzata_(memorizzata)
{
    setObjectName(QStringLiteral("PASS"));
    setWindowTitle(QStringLiteral("Password"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    text1 = Nuovo_campo_password(QStringLiteral("text1"), this);
    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setDefault(true);

    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(18, 18, 18, 18);
    riga->setSpacing(12);
    riga->addWidget(text1);
    riga->addWidget(command1);

    connect(command1, &QPushButton::clicked, this, [this] { command1_Click(); });

    // contatore2 is not a member of this class, so a new prompt has to zero it or it would inherit
    // earlier misses.
    contatore2 = 0;
    adjustSize();
    setFixedSize(sizeHint());
    Centra_sullo_schermo(*this);
    ApplicaSfondo(this);
    // The right button on the password fields opens the program's text menu.
    AbilitaMenuTestoCampi(this, {"text1"});
    text1->setFocus();
}

void PASS::command1_Click()
{
    if (Verifica_password(text1->text(), memorizzata_)) {
        accept();
        return;
    }
    Beep();
    text1->clear();
    ++contatore2;
    // Tested after the increment: the fifth miss gives 5 and leaves the prompt open, the sixth
    // gives 6 and ends it.
    if (contatore2 > 5) {
        Fine_programma();
        done(QDialog::Rejected);
        return;
    }
    text1->setFocus();
}

void PASS::closeEvent(QCloseEvent* event)
{
    // The close box: the program ends at once.
    event->accept();
    Fine_programma();
}

} // namespace zp
