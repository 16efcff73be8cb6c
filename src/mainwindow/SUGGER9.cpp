#include "mainwindow/SUGGER9.h"

#include "mainwindow/Avvio.h"
#include "mainwindow/MDIForm1.h"
#include "storage/FileRR.h"
#include "storage/QRB1.h"
#include "storage/Sfondo.h"
#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"
#include "storage/Messaggio.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace zp {

namespace {

QPointer<SUGGER9> finestra_notizia_upgrade;
// Whether what stands at the file's name in place of it was named when the
// notice was shown: not named again when the tick cannot be noted there.
bool file_notizia_nominato = false;

const char* const kRigheNotizia[] = {
    "CERTIFICAZIONE UNICA 2015",
    "",
    "Variazioni programma:",
    "",
    "Le voci di menù relative alle Ritenute d'acconto sono state modificate. Le voci precedenti sono",
    "rimaste e sono contrassegnate come '(precedenti)'. Dal 01/01/2015 per la registrazione delle ritenute",
    "d'acconto si deve utilizzare la nuova procedura. Nel caso siano state già effettuate delle registrazioni",
    "nel 2015, devono essere rifatte con la nuova procedura. Dalla prossima Certificazione Unica 2016 saranno",
    "considerate solo le registrazioni effettuate con la nuova procedura.",
    "",
    "Scheda fornitore:",
    "Per i fornitori si deve specificare se si tratta di persona fisica o giuridica. Nel caso di persona fisica",
    "si devono inserire i dati necessari (cognome, nome, sesso, luogo e data nascita) e selezionare l'opzione",
    "'persona fisica'. Per i fornitori già registrati utilizzare la funzione Variazione fornitore. Questi dati",
    "devono essere registrati prima di compilare la Certificazione Unica.",
    "",
    "Per la Certificazione Unica 2015 è presente la relativa voce nel menù Contabilità\\Ritenute acconto, con le",
    "istruzioni per la compilazione nella scheda Guida della funzione.",
};

} // namespace

QString SUGGER9::Testo_notizia()
{
    QString testo;
    for (const char* riga : kRigheNotizia)
        testo += QString::fromUtf8(riga) + QStringLiteral("\r\n");
    return testo;
}

SUGGER9::SUGGER9(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SUGGER9"));
    setWindowTitle(QStringLiteral("Informazioni upgrade"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    // A font in which the longest line of the notice fits the box.
    Text1->setFont(QFont(QStringLiteral("Arial"), 9));
    Text1->setPlainText(Testo_notizia().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setDefault(true);
    Check1 = new QCheckBox(QStringLiteral("Non mostrare più in futuro"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(false);

    // Positions and sizes of the design, in twips.
    Posiziona_twips(*Text1, 240, 240, 9855, 4455);
    Posiziona_twips(*command1, 4485, 4920, 1335, 375);
    Posiziona_twips(*Check1, 240, 5040, 2610, 255);
    // The tick's caption is shown whole whatever the font.
    Check1->resize(Check1->size().expandedTo(Check1->sizeHint()));
    setFixedSize(Twips_in_pixel(240 + 9855 + 240), Twips_in_pixel(5040 + 375 + 240));

    connect(command1, &QPushButton::clicked, this, [this] { command1_Click(); });
    // Closed, by OK or its close box, when shown modeless: the main window
    // takes the keyboard back, as it does after every modal window.
    connect(this, &QDialog::finished, this, [this] {
        if (!isModal())
            AttivaFinestraPrincipale();
    });

    ApplicaSfondo(this);
    Centra_sullo_schermo(*this);
    command1->setFocus();
}

void SUGGER9::command1_Click()
{
    // A file that cannot be written is not reported: the notice shows again
    // after the next choice. A link put in its place, or anything else than
    // a plain file, is told.
    const QString file = cartella_dati + QStringLiteral("sugg9.dat");
    QString errore;
    if (Check1->isChecked() && !ScriviPrimoValore(file, QStringLiteral("n"), &errore) && NomeRifiutato(file) &&
        !file_notizia_nominato)
        Messaggio(TestoFileNonScritto(file, errore), 48, QStringLiteral("Attenzione"));
    close();
}

void Mostra_SUGGER9(bool modale)
{
    if (!finestra_notizia_upgrade) {
        finestra_notizia_upgrade = new SUGGER9(Finestra_principale());
        finestra_notizia_upgrade->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (modale) {
        finestra_notizia_upgrade->exec();
    } else {
        finestra_notizia_upgrade->setModal(false);
        finestra_notizia_upgrade->show();
        finestra_notizia_upgrade->raise();
        finestra_notizia_upgrade->activateWindow();
    }
}

void Mostra_notizia_upgrade()
{
    const QString file = cartella_dati + QStringLiteral("sugg9.dat");
    // Something else than a plain file at its name (a named pipe, a socket,
    // a folder, a link) is named, and the notice shown as for no file.
    QString valore;
    QString errore;
    const bool letto = LeggiPrimoValore(file, valore, &errore);
    const Voce voce = VoceAlNome(QFile::encodeName(file).toStdString());
    file_notizia_nominato = !letto && voce != Voce::File && voce != Voce::Nessuna;
    if (!letto && voce != Voce::File) {
        if (file_notizia_nominato)
            Messaggio(errore, 48, QStringLiteral("Attenzione"));
        Mostra_SUGGER9(true);
        return;
    }
    if (valore != QLatin1String("n"))
        Mostra_SUGGER9(false);
}

} // namespace zp
