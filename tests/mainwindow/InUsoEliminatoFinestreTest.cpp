// The windows of the period in use after another workstation deleted the
// period (Aurora keeping its next period) or the condominium with its only
// period. A window opened before: its registration, insertion, print or OK
// button, pressed as the user presses it (a click, its Alt letter, Enter),
// tells it in one message and does nothing more (no second message, no
// print, nothing written). A window opened from the menu afterwards: one
// message, and the window does not open.
#include <gtest/gtest.h>

#include "closing/FinestreChiusura.h"
#include "condominium/CreaCondominio.h"
#include "dues/FinestreScadenze.h"
#include "extraordinary/FinestreStraordinari.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/BarraMenu.h"
#include "mainwindow/CondominioAurora.h"
#include "mainwindow/PostazioneEliminata.h"
#include "mainwindow/MDIForm1.h"
#include "maintenance/FinestreManutenzione.h"
#include "maintenance/Manutenzione.h"
#include "output/ANTEP.h"
#include "platform/StampaDisegno.h"
#include "platform/vmx/Vmx.h"
#include "shell/RegistroFinestre.h"
#include "storage/Archivi.h"
#include "storage/Oggi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "suppliers/FinestreFornitori.h"
#include "support/ClicFinestra.h"
#include "support/CopiaCartella.h"
#include "support/FineComando.h"
#include "support/GestioneSuccessiva.h"
#include "support/MessaggiRegistrati.h"
#include "support/PostazioneFiglia.h"
#include "support/TestSupport.h"
#include "units/FinestreUnita.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace in_uso_eliminato_finestre_test {

using namespace zp;
using test::CasoEliminazione;
using test::kCasiEliminazione;
using test::PostazioneEliminata;
using test::TestoRifiutoEliminato;

// How the user presses the button.
enum class Pressione { Clic, Lettera, Invio };

struct FinestraDellaGestione {
    const char* finestra;
    const char* menu; // the menu and the item that open it
    const char* voce;
    const char* pulsante;
    Pressione pressione;
    bool modale;
};

// Every window of the period in use with a registration, insertion, print
// or OK button, prints among them.
const FinestraDellaGestione kFinestreDellaGestione[] = {
    {"REGINC", "mjs3", "cj2", "Command1", Pressione::Clic, false},
    {"REGINC2", "mjs3", "cj3", "Command1", Pressione::Clic, false},
    {"REGINC3", "mjs3", "cj4", "Command1", Pressione::Clic, false},
    {"REGPREV", "mfs1", "amf1", "Command3", Pressione::Lettera, false},
    {"REGSTRA", "mfs2", "bmf1", "Command3", Pressione::Clic, false},
    {"REGPAG", "me", "e9", "command1", Pressione::Clic, false},
    {"REGPAG2", "me", "e10", "command1", Pressione::Lettera, false},
    {"STAFORN", "me", "e5", "command1", Pressione::Clic, false},
    {"STAPROP", "md", "h5", "command1", Pressione::Invio, false},
    {"CONSOL", "mb", "b10", "Command1", Pressione::Clic, true},
    {"DUPLICA", "mv", "v9", "command1", Pressione::Clic, true},
};

QPushButton* PulsanteDi(const FinestraDellaGestione& f)
{
    QWidget* w = Finestra(QLatin1String(f.finestra));
    return w ? w->findChild<QPushButton*>(QLatin1String(f.pulsante)) : nullptr;
}

// The button pressed as the row says.
void Premi(const FinestraDellaGestione& f, PostazioneEliminata& p)
{
    QPushButton* pulsante = PulsanteDi(f);
    ASSERT_NE(pulsante, nullptr) << f.pulsante;
    QWidget* finestra = Finestra(QLatin1String(f.finestra));
    ASSERT_NO_FATAL_FAILURE(p.Attiva(finestra));
    switch (f.pressione) {
    case Pressione::Clic:
        test::Clicca(pulsante);
        break;
    case Pressione::Lettera: {
        // From the window's first control (its leaving reads nothing).
        QWidget* primo = finestra->focusWidget();
        ASSERT_NE(primo, nullptr);
        primo->setFocus();
        ASSERT_NO_FATAL_FAILURE(test::PremiScorciatoia(pulsante));
        break;
    }
    case Pressione::Invio:
        pulsante->setFocus();
        QTest::keyClick(pulsante, Qt::Key_Return);
        break;
    }
    test::FineComando();
}

TEST(InUsoEliminatoFinestre, AWindowOpenedBeforeTellsItOnceAndDoesNothing)
{
    for (const CasoEliminazione& c : kCasiEliminazione) {
        SCOPED_TRACE(c.nome);
        PostazioneEliminata p;
        ASSERT_NO_FATAL_FAILURE(p.Prepara(c));
        test::MessaggiRegistrati messaggi;
        for (const FinestraDellaGestione& f : kFinestreDellaGestione)
            if (!f.modale)
                ASSERT_NO_FATAL_FAILURE(p.Scegli(f.menu, f.voce));
        test::FineComando();
        for (const FinestraDellaGestione& f : kFinestreDellaGestione)
            if (!f.modale)
                ASSERT_NE(Finestra(QLatin1String(f.finestra)), nullptr) << f.finestra;
        ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();

        ASSERT_NO_FATAL_FAILURE(p.Elimina());
        const std::vector<test::MessaggioRegistrato> uno{{TestoRifiutoEliminato(c), 48, QStringLiteral("Errore")}};
        for (const FinestraDellaGestione& f : kFinestreDellaGestione) {
            if (f.modale)
                continue;
            SCOPED_TRACE(f.finestra);
            test::FineComando();
            messaggi.azzera();
            ASSERT_NO_FATAL_FAILURE(Premi(f, p));
            EXPECT_EQ(messaggi.messaggi(), uno);
            EXPECT_EQ(p.stampe, 0);
            EXPECT_FALSE(ANTEP::Caricata());
            // The window stays, as it was: its cancel button closes it.
            EXPECT_NE(Finestra(QLatin1String(f.finestra)), nullptr);
        }
        p.NullaRiscritto();
    }
}

TEST(InUsoEliminatoFinestre, AModalWindowOpenedBeforeTellsItOnceAtItsOK)
{
    for (const CasoEliminazione& c : kCasiEliminazione) {
        for (const FinestraDellaGestione& f : kFinestreDellaGestione) {
            if (!f.modale)
                continue;
            SCOPED_TRACE(std::string(c.nome) + ", " + f.finestra);
            PostazioneEliminata p;
            ASSERT_NO_FATAL_FAILURE(p.Prepara(c));
            test::MessaggiRegistrati messaggi;
            bool dentro = false;
            std::vector<test::MessaggioRegistrato> all_apertura, al_pulsante;
            // In the window's own loop: the other workstation deletes, then
            // the user presses OK, then leaves by "Annulla".
            QTimer nella_finestra; // (gone with the case, fired or not)
            nella_finestra.setSingleShot(true);
            QObject::connect(&nella_finestra, &QTimer::timeout, [&] {
                dentro = Finestra(QLatin1String(f.finestra)) != nullptr;
                all_apertura = messaggi.messaggi();
                p.Elimina();
                test::FineComando();
                messaggi.azzera();
                if (QPushButton* ok = PulsanteDi(f))
                    test::Clicca(ok);
                test::FineComando();
                al_pulsante = messaggi.messaggi();
                if (QWidget* w = Finestra(QLatin1String(f.finestra)))
                    if (auto* annulla = w->findChild<QPushButton*>(QStringLiteral("Command2")))
                        test::Clicca(annulla);
            });
            nella_finestra.start(0);
            ASSERT_NO_FATAL_FAILURE(p.Scegli(f.menu, f.voce));
            EXPECT_TRUE(dentro);
            EXPECT_TRUE(all_apertura.empty());
            EXPECT_EQ(al_pulsante, (std::vector<test::MessaggioRegistrato>{{TestoRifiutoEliminato(c), 48, QStringLiteral("Errore")}}));
            EXPECT_EQ(Finestra(QLatin1String(f.finestra)), nullptr);
            p.NullaRiscritto();
        }
    }
}

TEST(InUsoEliminatoFinestre, AWindowChosenAfterTellsItOnceAndDoesNotOpen)
{
    for (const CasoEliminazione& c : kCasiEliminazione) {
        SCOPED_TRACE(c.nome);
        PostazioneEliminata p;
        ASSERT_NO_FATAL_FAILURE(p.Prepara(c));
        ASSERT_NO_FATAL_FAILURE(p.Elimina());
        test::MessaggiRegistrati messaggi;
        const std::vector<test::MessaggioRegistrato> uno{{TestoRifiutoEliminato(c), 48, QStringLiteral("Errore")}};
        for (const FinestraDellaGestione& f : kFinestreDellaGestione) {
            SCOPED_TRACE(f.finestra);
            test::FineComando();
            messaggi.azzera();
            ASSERT_NO_FATAL_FAILURE(p.Scegli(f.menu, f.voce));
            test::FineComando();
            EXPECT_EQ(messaggi.messaggi(), uno);
            EXPECT_EQ(Finestra(QLatin1String(f.finestra)), nullptr);
            EXPECT_TRUE(p.principale->AreaFinestre()->subWindowList().isEmpty());
        }
        p.NullaRiscritto();
    }
}

} // namespace in_uso_eliminato_finestre_test
