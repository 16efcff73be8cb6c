// One message per refusal, whatever pressed the button. After another
// workstation deleted the period in use (or the condominium with it), the
// registration button of a window whose name field looks the name up on
// leaving is pressed with the focus in that field (a new name typed) or in
// another one: by a click, a click held down a while, its Alt letter, and
// Space or Enter once the focus reached it. The field's leaving and the
// button's release are one command when the press moves the focus: the user
// is told once, by the first of them, and nothing is written. Space and
// Enter press a button the focus has reached already: the move there was a
// command of its own, with its own message when the field left told it.
#include <gtest/gtest.h>

#include "mainwindow/PostazioneEliminata.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"
#include "support/FineComando.h"
#include "support/MessaggiRegistrati.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace un_rifiuto_per_pressione_test {

using namespace zp;
using test::CasoEliminazione;
using test::kCasiEliminazione;
using test::MessaggioRegistrato;
using test::PostazioneEliminata;
using test::RifiutoEliminato;

// A window whose field `campo` checks the name typed on leaving.
struct FinestraConControllo {
    const char* finestra;
    const char* menu;
    const char* voce;
    const char* campo;    // checked on leaving
    const char* altro;    // a field with no check
    const char* pulsante; // "&Registra"
};

const FinestraConControllo kFinestre[] = {
    {"VARFORN", "me", "e3", "Text1", "Text2", "command1"}, // the supplier's name
    {"REGFORN", "me", "e2", "Text1", "Text2", "command1"},
    {"REGPROP", "md", "h1", "Text1", "Text2", "Command1"}, // the owner's name
};

enum class PressioneRegistra { Clic, ClicTenuto, Lettera, Spazio, Invio };

const PressioneRegistra kPressioniRegistra[] = {PressioneRegistra::Clic, PressioneRegistra::ClicTenuto, PressioneRegistra::Lettera, PressioneRegistra::Spazio,
                                PressioneRegistra::Invio};

const char* NomePressione(PressioneRegistra p)
{
    switch (p) {
    case PressioneRegistra::Clic: return "click";
    case PressioneRegistra::ClicTenuto: return "click held";
    case PressioneRegistra::Lettera: return "Alt letter";
    case PressioneRegistra::Spazio: return "Space";
    case PressioneRegistra::Invio: return "Enter";
    }
    return "";
}

// The event loop waits for the user a while, as it does between the press
// and the release of a key or of the mouse: what is to happen at the end of
// a command happens then, if the command has ended.
void IlCicloAttende()
{
    QEventLoop ciclo;
    QTimer::singleShot(20, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}

// Waits, in the program's event loop, for the button pressed by its letter
// to come up (it shows itself down a moment, then acts).
void AttendiRilascio(QAbstractButton* pulsante)
{
    if (!pulsante->isDown())
        return;
    QEventLoop ciclo;
    QObject::connect(pulsante, &QAbstractButton::released, &ciclo, &QEventLoop::quit);
    QTimer fermo; // only when it never comes up: the test fails
    fermo.setSingleShot(true);
    QObject::connect(&fermo, &QTimer::timeout, &ciclo, &QEventLoop::quit);
    fermo.start(60000);
    ciclo.exec();
    EXPECT_FALSE(pulsante->isDown());
}

// Tab until the focus is on `pulsante`.
void TabFino(QWidget* pulsante)
{
    for (int i = 0; i < 80 && QApplication::focusWidget() != pulsante; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), pulsante);
}

void Premi(QPushButton* pulsante, PressioneRegistra pressione)
{
    const QPoint centro = pulsante->rect().center();
    switch (pressione) {
    case PressioneRegistra::Clic:
        test::Clicca(pulsante);
        break;
    case PressioneRegistra::ClicTenuto:
        QTest::mousePress(pulsante, Qt::LeftButton, {}, centro);
        IlCicloAttende();
        QTest::mouseRelease(pulsante, Qt::LeftButton, {}, centro);
        break;
    case PressioneRegistra::Lettera: {
        const QKeyCombination tasto = pulsante->shortcut()[0];
        ASSERT_NE(tasto.key(), Qt::Key_unknown);
        QTest::keyClick(QApplication::focusWidget(), tasto.key(), tasto.keyboardModifiers());
        AttendiRilascio(pulsante);
        break;
    }
    case PressioneRegistra::Spazio:
        QTest::keyPress(pulsante, Qt::Key_Space);
        IlCicloAttende();
        QTest::keyRelease(pulsante, Qt::Key_Space);
        break;
    case PressioneRegistra::Invio:
        QTest::keyClick(pulsante, Qt::Key_Return);
        break;
    }
    test::FineComando();
}

TEST(UnRifiutoPerPressione, TheFieldLeftAndTheButtonTellItOnce)
{
    for (const CasoEliminazione& c : kCasiEliminazione) {
        SCOPED_TRACE(c.nome);
        PostazioneEliminata p;
        ASSERT_NO_FATAL_FAILURE(p.Prepara(c));
        test::MessaggiRegistrati messaggi;
        for (const FinestraConControllo& f : kFinestre)
            ASSERT_NO_FATAL_FAILURE(p.Scegli(f.menu, f.voce));
        test::FineComando();
        ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        ASSERT_NO_FATAL_FAILURE(p.Elimina());
        const std::vector<MessaggioRegistrato> uno{RifiutoEliminato(c)};
        const std::vector<MessaggioRegistrato> nessuno;

        for (const FinestraConControllo& f : kFinestre) {
            QWidget* finestra = Finestra(QLatin1String(f.finestra));
            ASSERT_NE(finestra, nullptr) << f.finestra;
            auto* campo = finestra->findChild<QLineEdit*>(QLatin1String(f.campo));
            auto* altro = finestra->findChild<QLineEdit*>(QLatin1String(f.altro));
            auto* pulsante = finestra->findChild<QPushButton*>(QLatin1String(f.pulsante));
            ASSERT_TRUE(campo && altro && pulsante) << f.finestra;
            for (const bool nel_campo : {true, false}) {
                for (const PressioneRegistra pressione : kPressioniRegistra) {
                    SCOPED_TRACE(std::string(f.finestra) + ", from " + (nel_campo ? f.campo : f.altro) + ", "
                                 + NomePressione(pressione));
                    ASSERT_NO_FATAL_FAILURE(p.Attiva(finestra));
                    // The name typed, the focus left in its field; or no name,
                    // and the focus in another field.
                    test::ScriviNelCampo(campo, nel_campo ? QStringLiteral("Nuovo nome") : QString());
                    if (!nel_campo)
                        test::ScriviNelCampo(altro, QStringLiteral("Via Roma 1"));
                    test::FineComando();
                    messaggi.azzera();
                    // Space and Enter: the focus taken to the button first.
                    if (pressione == PressioneRegistra::Spazio || pressione == PressioneRegistra::Invio) {
                        ASSERT_NO_FATAL_FAILURE(TabFino(pulsante));
                        test::FineComando();
                        EXPECT_EQ(messaggi.messaggi(), nel_campo ? uno : nessuno) << "reaching the button";
                        messaggi.azzera();
                    }
                    ASSERT_NO_FATAL_FAILURE(Premi(pulsante, pressione));
                    EXPECT_EQ(messaggi.messaggi(), uno);
                    EXPECT_EQ(Finestra(QLatin1String(f.finestra)), finestra);
                }
            }
        }
        p.NullaRiscritto();
    }
}

} // namespace un_rifiuto_per_pressione_test
