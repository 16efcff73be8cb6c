// What the tests of the windows on a condominium's registry data share: a
// data folder with the initial archives and the registry open, the window
// shown and active, and the check that a menu command opens a window
// modally.
#pragma once

#include "condominium/APRICONDO.h"
#include "mainwindow/Comandi.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace zp::test {

// The initial archives in `cartella`, the registry of condominiums open.
inline void PreparaRegistro(const QString& cartella)
{
    cartella_dati = cartella;
    rec_param = Parametri{};
    ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
    Apri_condo();
    ASSERT_EQ(stato_archivi, 0);
}

// Shows the window and waits until it is the active one.
inline void MostraAttiva(QWidget* finestra)
{
    finestra->show();
    finestra->activateWindow();
    for (int i = 0; i < 50 && QApplication::activeWindow() != finestra; ++i)
        QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), finestra);
}

// "Registra" pressed with the focus on it, from page `pagina_iniziale`:
// exactly the message expected with its beeps, then the page shown and the
// field with the focus.
inline void VerificaRifiuto(QWidget* finestra, QTabWidget* schede, QPushButton* registra,
                            MessaggiRegistrati& messaggi, int pagina_iniziale, const MessaggioRegistrato& messaggio,
                            int beep, int pagina, const char* fuoco)
{
    schede->setCurrentIndex(pagina_iniziale);
    registra->setFocus(Qt::OtherFocusReason);
    messaggi.azzera();
    Clicca(registra);
    EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{messaggio}));
    EXPECT_EQ(messaggi.beep(), beep);
    EXPECT_EQ(schede->currentIndex(), pagina);
    ASSERT_NE(finestra->focusWidget(), nullptr);
    EXPECT_EQ(finestra->focusWidget()->objectName(), QLatin1String(fuoco));
}

template <class W> class FixtureRegistro : public ::testing::Test {
public:
    // The working context a test sets before calling this stays.
    void SetUp() override { PreparaRegistro(QString::fromStdString(dir.path())); }
    void TearDown() override
    {
        w.reset();
        ChiudiArchivio(arch_condo);
    }

    // The window, shown and active.
    void Apri()
    {
        w = std::make_unique<W>();
        MostraAttiva(w.get());
    }

    PagineCondominio* P() const { return w->Pagine; }

    void Rifiuto(int pagina_iniziale, const MessaggioRegistrato& messaggio, int beep, int pagina, const char* fuoco)
    {
        VerificaRifiuto(w.get(), w->TabPro1, w->Command1, messaggi, pagina_iniziale, messaggio, beep, pagina, fuoco);
    }

    TempDir dir;
    MessaggiRegistrati messaggi;
    std::unique_ptr<W> w;
};

// The menu command opens the window `nome` of class F modally; closed
// unanswered, it is gone.
template <class F> void VerificaAperturaModale(const QString& nome, const QString& comando)
{
    bool modale = false;
    QTimer::singleShot(0, [&] {
        if (auto* f = qobject_cast<F*>(Finestra(nome))) {
            modale = f->isModal() || f->windowModality() != Qt::NonModal;
            f->reject();
        }
    });
    Esegui_comando(comando);
    EXPECT_TRUE(modale) << nome.toStdString();
    EXPECT_EQ(Finestra(nome), nullptr) << nome.toStdString();
}

} // namespace zp::test
