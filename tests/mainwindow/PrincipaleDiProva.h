// Test helper of the main-window tests: the program's main window on a
// data folder of its own, with Aurora registered and chosen, and its end.
#pragma once

#include "mainwindow/Avvio.h"
#include "mainwindow/CondominioAurora.h"
#include "mainwindow/MDIForm1.h"
#include "storage/Archivi.h"
#include "storage/Oggi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>

#include <memory>

namespace zp::test {

// Before the main window: the program's end held for the test, today
// 9 March 2025, no registry or counters open.
inline void PreparaProgramma()
{
    Imposta_fine_programma([](int) {});
    ImpostaOggi(QDate(2025, 3, 9));
    rec_param = Parametri{};
    arch_condo = 0;
    arch_pr = 0;
}

// The main window on the program folder `programma`, shown, with Aurora
// registered and chosen. Call through ASSERT_NO_FATAL_FAILURE.
inline void MostraPrincipaleAurora(std::unique_ptr<MDIForm1>& principale, const QString& programma)
{
    principale = std::make_unique<MDIForm1>();
    ASSERT_TRUE(Carica_MDIForm1(programma));
    principale->resize(1600, 1000);
    principale->show();
    ASSERT_NO_FATAL_FAILURE(CreaEScegliAurora(programma));
}

// The end: every window closed, the registry and counters the program kept
// open closed, the main window gone.
inline void ChiudiPrincipale(std::unique_ptr<MDIForm1>& principale)
{
    if (principale)
        principale->AreaFinestre()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Imposta_fine_programma(nullptr);
    ImpostaOggi(QDate());
    if (arch_pr != 0)
        ChiudiArchivio(arch_pr);
    arch_pr = 0;
    if (arch_condo != 0)
        ChiudiArchivio(arch_condo);
    arch_condo = 0;
    principale.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A test of the main window on a data folder of its own, Aurora registered
// and chosen; the messages recorded.
class ProvaPrincipaleAurora : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreparaProgramma();
        ASSERT_NO_FATAL_FAILURE(MostraPrincipaleAurora(principale, programma));
        messaggi.azzera();
    }
    void TearDown() override { ChiudiPrincipale(principale); }

    TempDir dir;
    const QString programma = QString::fromStdString(dir.path());
    MessaggiRegistrati messaggi;
    std::unique_ptr<MDIForm1> principale;
};

} // namespace zp::test
