// Helper process of the table of special files (NomiDelProgrammaTest): a
// workstation, logged in as another user than the one who prepared the
// folder, running one command as its user does, from the window where the
// user starts it. nomi_helper <command> <data folder> <backup folder>
// <program folder> prints every message the program gives ("messaggio "
// and its text on one line, answered as the user answers: OK, and No to a
// question), then "fine" once the command has ended.
#include "cu/CU2015.h"
#include "cu/StampaCU.h"
#include "documents/LETTERE.h"
#include "dues/FinestreScadenze.h"
#include "dues/SOLL.h"
#include "maintenance/BACK1.h"
#include "maintenance/BACK2.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/MDIForm1.h"
#include "NomiDelProgramma.h"
#include "mainwindow/SCELTA.h"
#include "mainwindow/SUGGER9.h"
#include "output/ANTEP.h"
#include "platform/Stampanti.h"
#include "platform/widgets/RegoleTastiera.h"
#include "shell/RegistroFinestre.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/MESSAGG.h"
#include "storage/Messaggio.h"
#include "storage/Oggi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "support/ClicFinestra.h"
#include "support/InvioAiMessaggi.h"
#include "units/Email.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <unistd.h>

namespace zp::test {
namespace {

// The condominium and period in use, as the choice leaves them.
void InUso()
{
    codice_condominio = QStringLiteral("001");
    codice_gestione = QStringLiteral("01");
    Apri_condo();
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
}

// Runs the command; `backup` is the folder of backups, `programma` the
// program's folder of a first start.
void Esegui(Comando c, const QString& backup, const QString& programma)
{
    switch (c) {
    case Comando::PrimoAvvio:
        // The program started from its folder, on its first start.
        ImpostaOggi(QDate(2026, 12, 12));
        rec_param = Parametri{};
        arch_condo = 0;
        arch_pr = 0;
        Carica_MDIForm1(programma);
        return;
    case Comando::Scelta: {
        // The choice of condominium and period, and the upgrade notice it
        // shows (dismissed with its button when it comes as a window of
        // its own).
        codice_condominio.clear();
        codice_gestione.clear();
        auto* principale = new MDIForm1;
        principale->show();
        Apri_condo();
        QTimer notizia;
        QObject::connect(&notizia, &QTimer::timeout, [] {
            if (auto* s = qobject_cast<SUGGER9*>(QApplication::activeModalWidget()))
                QTest::mouseClick(s->command1, Qt::LeftButton);
        });
        notizia.start(20);
        SCELTA scelta;
        MostraPerClic(&scelta);
        if (scelta.combo1->currentText() != QStringLiteral("Aurora"))
            ScegliDallElenco(scelta.combo1, QStringLiteral("Aurora"));
        Clicca(scelta.command1);
        return;
    }
    case Comando::Uscita: {
        // The exit button of the main window: the backup reminder, then
        // the last condominium noted.
        InUso();
        rec_param.giorni_backup = 7;
        auto* principale = new MDIForm1;
        MostraPerClic(principale);
        Clicca(principale->Button(0));
        return;
    }
    case Comando::Backup: {
        InUso();
        BACK1 w;
        MostraPerClic(&w);
        ScriviNelCampo(w.Dir1(), backup);
        ScriviNelCampo(w.Text1(), QStringLiteral("Backup Aurora"));
        Clicca(w.Command1());
        return;
    }
    case Comando::Ripristino: {
        InUso();
        BACK2 w;
        MostraPerClic(&w);
        ScriviNelCampo(w.Text1(), backup + QStringLiteral("Backup Aurora.zip"));
        Clicca(w.Command2());
        return;
    }
    case Comando::Registrazione:
        // A registration's number taken from the period's counters.
        InUso();
        PrendiNumero(arch_pr, QStringLiteral("mc"), 8001, 8002);
        return;
    case Comando::Sollecito: {
        // A reminder to one person, by e-mail.
        InUso();
        ImpostaApriCollegamento([](const QUrl&) { return true; });
        RegistraFinestreScadenze();
        auto* w = qobject_cast<SOLL*>(MostraFinestra(QStringLiteral("SOLL"), Apertura::FinestraPropria));
        MostraPerClic(w);
        ScegliDallElenco(w->combo1, QStringLiteral("Rossi Mario"));
        Clicca(w->Check3);
        Clicca(w->command1);
        return;
    }
    case Comando::StampaCU: {
        // The pages of a tax form in the preview, on the form's pictures
        // (the preview closed as the user closes it).
        InUso();
        QTimer chiudi;
        QObject::connect(&chiudi, &QTimer::timeout, [] {
            if (auto* antep = qobject_cast<ANTEP*>(QApplication::activeModalWidget()))
                antep->close();
        });
        chiudi.start(20);
        StampaPagineCU({PaginaCU{}});
        return;
    }
    case Comando::Lettera: {
        // The name of a saved letter typed into "Nome lettera" and left with
        // Tab, which loads it. Each message is the program's own window,
        // answered with Enter once it has the keyboard.
        InUso();
        ImpostaRispostaMessaggio(nullptr);
        InvioAiMessaggi risponditore;
        LETTERE w;
        MostraPerClic(&w);
        QTest::mouseClick(w.Combo5()->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Link"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        for (QString testo : risponditore.testi())
            std::printf("messaggio %s\n",
                        testo.replace(QChar(13), QChar(' ')).replace(QChar(10), QChar(' ')).toUtf8().constData());
        return;
    }
    case Comando::CU: {
        // A tax form saved under the agent's fiscal code.
        InUso();
        CU2015 w;
        MostraPerClic(&w);
        ScriviNelCampo(w.Text1, QStringLiteral("80012345676"));
        Clicca(w.XPButton202);
        return;
    }
    }
}

} // namespace
} // namespace zp::test

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc != 5)
        return 64;
    // The workstation's user (the administrator who prepared the folder
    // works as another one).
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(zp::test::kUtenteDellaPostazione) != 0 ||
                             ::setuid(zp::test::kUtenteDellaPostazione) != 0))
        return 3;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    zp::InstallaRegoleTastiera();
    zp::Imposta_caratteri_programma();
    QApplication::setKeyboardInputInterval(24 * 60 * 60 * 1000);
    zp::cartella_dati = QFile::decodeName(argv[2]);
    zp::data_oggi = QStringLiteral("12/12/2026");
    zp::ImpostaRispostaMessaggio([](const QString& testo, int16_t stile, const QString&) -> int16_t {
        QString riga = testo;
        riga.replace(QChar(13), QChar(' ')).replace(QChar(10), QChar(' '));
        std::printf("messaggio %s\n", riga.toUtf8().constData());
        return stile == 4 || stile == 36 || stile == 292 || stile == 308 || stile == 65 ? 7 : 1;
    });
    zp::Imposta_fine_programma([](int) {});
    zp::test::Esegui(static_cast<zp::test::Comando>(std::atoi(argv[1])), QFile::decodeName(argv[3]),
                     QFile::decodeName(argv[4]));
    std::printf("fine\n");
    std::fflush(stdout);
    ::_exit(0);
}
