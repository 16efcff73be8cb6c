// The exit after another workstation deleted what this one works in: the
// period in use (its condominium keeping another), or the condominium in use
// with its only period. Leaving by the toolbar's "Esci" or by closing the
// maximised main window asks nothing of a backup of what is gone, says
// nothing else either, writes the condominium's description in "www" and
// ends the program.
#include <gtest/gtest.h>

#include "condominium/CreaCondominio.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/CondominioAurora.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/Uscita.h"
#include "maintenance/Manutenzione.h"
#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/Oggi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/GestioneSuccessiva.h"
#include "support/MessaggiRegistrati.h"
#include "support/PostazioneFiglia.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace uscita_in_uso_eliminato_test {

using namespace zp;

struct CasoUscita {
    const char* nome;
    bool condominio;     // the condominium in use deleted with its period, else the period only
    bool chiudendo;      // the main window closed, else the toolbar's "Esci"
};

const CasoUscita kCasiUscita[] = {
    {"the period in use, by Esci", false, false},
    {"the period in use, closing the main window", false, true},
    {"the condominium in use, by Esci", true, false},
};

TEST(UscitaInUsoEliminato, TheExitAsksNoBackupOfWhatIsGoneAndEnds)
{
    for (const CasoUscita& c : kCasiUscita) {
        SCOPED_TRACE(c.nome);
        test::TempDir dir;
        const QString programma = QString::fromStdString(dir.path());
        const QString dati = Cartella_dati_da_rr(programma);
        // The other workstation, started before this one opens anything of
        // the store; it works in Aurora's period 2026 (or in Borgo) and
        // deletes Aurora's period 2025 once this one works in it.
        test::PostazioneFiglia altra;
        ASSERT_NO_FATAL_FAILURE(test::AvviaEliminazioneAurora(altra, dati, c.condominio));

        // This workstation in Aurora's period 2025, chosen at start-up.
        Imposta_fine_programma([](int) {});
        ImpostaOggi(QDate(2025, 3, 9));
        rec_param = Parametri{};
        arch_condo = arch_pr = 0;
        auto principale = std::make_unique<MDIForm1>();
        ASSERT_TRUE(Carica_MDIForm1(programma));
        ASSERT_EQ(cartella_dati, dati);
        principale->showMaximized();
        ASSERT_NO_FATAL_FAILURE(test::CreaEScegliAurora(programma));
        if (c.condominio)
            ASSERT_NO_FATAL_FAILURE(test::CreaBorgoAccanto());
        else
            ASSERT_TRUE(test::ApriGestione2026());
        ASSERT_EQ(codice_gestione, QStringLiteral("01"));
        QFile::remove(File_ultimo_condominio());

        test::MessaggiRegistrati messaggi;
        altra.Via();
        ASSERT_EQ(altra.Fine(), 0);
        ASSERT_EQ(QDir(dati).entryList({QStringLiteral("00101*")}, QDir::Files | QDir::Hidden), QStringList());
        ASSERT_EQ(QDir(dati).entryList({QStringLiteral("00102*")}, QDir::Files).isEmpty(), c.condominio);

        // The exit, as the user asks it; any question answered No, so that
        // a reminder shown lets the program end all the same.
        messaggi.rispondi({7, 7, 7});
        QTimer fermo;
        fermo.setSingleShot(true);
        QObject::connect(&fermo, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        fermo.start(120000); // only when the program did not end: the test fails
        QTimer::singleShot(0, principale.get(), [&principale, &c] {
            if (c.chiudendo)
                principale->close();
            else
                test::Clicca(principale->Button(0));
        });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        fermo.stop();
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        // The archives the start-up opened are closed by the exit.
        arch_condo = arch_pr = 0;

        QFile www(File_ultimo_condominio());
        ASSERT_TRUE(www.open(QIODevice::ReadOnly));
        EXPECT_EQ(www.readAll(), QByteArray("Condominio Aurora\r\n"));
        // Nothing of what is gone written again (no date of a backup).
        EXPECT_EQ(QDir(dati).entryList({QStringLiteral("00101*")}, QDir::Files | QDir::Hidden), QStringList());

        principale->AreaFinestre()->closeAllSubWindows();
        principale.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        Imposta_fine_programma(nullptr);
        ImpostaOggi(QDate());
    }
}

} // namespace uscita_in_uso_eliminato_test
