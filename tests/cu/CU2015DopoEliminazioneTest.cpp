// The CU window, open when another workstation deletes the period in use
// (Aurora keeping its next period) or the condominium in use with its only
// period: every command that works on what the window shows and on its own
// files acts as ever (rows inserted, changed and deleted, the telematic
// file written and printed, the compilation saved and opened again), each
// pressed as a user presses it; "Carica dati", which reads the period's
// withholdings, is refused in one message and adds nothing. The window,
// which lists the period's suppliers as it opens, is then refused at
// opening.
#include "closing/AperturaGestione.h"
#include "closing/Consolidamento.h"
#include "cu/CU2015.h"
#include "cu/ELAPRIK.h"
#include "mainwindow/PostazioneEliminata.h"
#include "output/ANTEP.h"
#include "output/Modali.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"
#include "support/FineComando.h"
#include "support/MessaggiRegistrati.h"
#include "support/Utente.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace cu2015_dopo_eliminazione_test {

using namespace zp;
using test::CasoEliminazione;
using test::kCasiEliminazione;
using test::MessaggioRegistrato;
using test::PostazioneEliminata;
using test::RifiutoEliminato;

// A click on the tab `i` of the window.
void SchedaCU(CU2015* w, int i)
{
    QTabBar* barra = w->TabPro1->tabBar();
    test::utente::Clic(barra, barra->tabRect(i).center());
    ASSERT_EQ(w->TabPro1->currentIndex(), i);
}

// The button pressed by the focus taken to it and Space or Enter.
void PremiConTasto(QPushButton* pulsante, Qt::Key tasto)
{
    pulsante->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pulsante, tasto);
    test::FineComando();
}

TEST(CU2015DopoEliminazione, WhatWorksOnTheWindowAndItsFilesActsAndTheImportIsRefused)
{
    for (const CasoEliminazione& c : kCasiEliminazione) {
        SCOPED_TRACE(c.nome);
        PostazioneEliminata p;
        ASSERT_NO_FATAL_FAILURE(p.Prepara(c));
        test::MessaggiRegistrati messaggi;
        ASSERT_NO_FATAL_FAILURE(p.Scegli("mjs6", "kfj4"));
        test::FineComando();
        auto* w = qobject_cast<CU2015*>(Finestra(QStringLiteral("CU2015")));
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(p.Attiva(w));
        // The agent's code and the date of the certification.
        test::utente::Sostituisci(w->Text1, QStringLiteral("80012345676"));
        test::utente::Premi(Qt::Key_Tab);
        test::utente::Sostituisci(w->Text9x, QStringLiteral("28022015"));
        ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();

        ASSERT_NO_FATAL_FAILURE(p.Elimina());

        // "Inserisci", clicked.
        ASSERT_NO_FATAL_FAILURE(SchedaCU(w, 1));
        test::utente::Sostituisci(w->testi[0], QStringLiteral("vrdnna75e52l219q"));
        test::utente::Sostituisci(w->testi[1], QStringLiteral("Verdi"));
        test::Clicca(w->Command3);
        test::FineComando();
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        ASSERT_EQ(w->XPLV1->rowCount(), 1);
        EXPECT_EQ(w->Riga(0)[1], QStringLiteral("VERDI"));

        // "Varia dati" by Space, the row clicked and the question answered
        // Yes.
        test::utente::ClicRiga(w->XPLV1, 0);
        test::utente::Sostituisci(w->testi[1], QStringLiteral("Verdi Bianchi"));
        messaggi.azzera();
        PremiConTasto(w->Command4, Qt::Key_Space);
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{{QStringLiteral("Variare i dati della riga selezionata? "), 292,
                                                     QStringLiteral("Attenzione")}}));
        EXPECT_EQ(w->Riga(0)[1], QStringLiteral("VERDI BIANCHI"));

        // "Carica dati": refused, before its question, and nothing added.
        messaggi.azzera();
        test::Clicca(w->command6);
        test::FineComando();
        EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{RifiutoEliminato(c)});
        EXPECT_EQ(w->XPLV1->rowCount(), 1);

        // "Generazione file" by Enter: the file where the window says.
        ASSERT_NO_FATAL_FAILURE(SchedaCU(w, 2));
        messaggi.azzera();
        PremiConTasto(w->Command50, Qt::Key_Return);
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{
                      {QStringLiteral("Operazione effettuata. Il file è stato salvato nel percorso indicato."), 64,
                       QString()}}));
        const QString file = p.dati + QStringLiteral("CU2015/80012345676.cur");
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(QDir::fromNativeSeparators(w->Label999->text()), file);

        // "Salva", clicked.
        messaggi.azzera();
        test::Clicca(w->XPButton202);
        test::FineComando();
        EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Salvataggio effettuato")});

        // "Elimina riga", the question answered Yes.
        ASSERT_NO_FATAL_FAILURE(SchedaCU(w, 1));
        test::utente::ClicRiga(w->XPLV1, 0);
        test::Clicca(w->Command5);
        test::FineComando();
        EXPECT_EQ(w->XPLV1->rowCount(), 0);

        // "Apri": the compilation saved comes back.
        messaggi.azzera();
        test::AlProssimoModale<ELAPRIK>([](ELAPRIK* d) {
            const auto voci = d->List1->findItems(QStringLiteral("80012345676"), Qt::MatchExactly);
            EXPECT_EQ(voci.size(), 1);
            if (voci.size() == 1)
                test::ClicRiga(d->List1, d->List1->row(voci[0]));
            test::Clicca(voci.size() == 1 ? d->command51 : d->command52);
        });
        test::Clicca(w->XPButton201);
        test::FineComando();
        EXPECT_EQ(messaggi.conta(), 1) << messaggi.testi().join('|').toStdString(); // the question
        ASSERT_EQ(w->XPLV1->rowCount(), 1);
        EXPECT_EQ(w->Riga(0)[1], QStringLiteral("VERDI BIANCHI"));

        // "Stampa": the file's certificates in the preview.
        ASSERT_NO_FATAL_FAILURE(p.Attiva(w));
        ASSERT_NO_FATAL_FAILURE(SchedaCU(w, 3));
        int anteprime = 0;
        QTimer chiudi;
        QObject::connect(&chiudi, &QTimer::timeout, [&anteprime] {
            if (auto* antep = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) {
                ++anteprime;
                antep->close();
            }
        });
        chiudi.start(5);
        messaggi.azzera();
        test::Clicca(w->XXButton);
        test::FineComando();
        chiudi.stop();
        EXPECT_EQ(anteprime, 1);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();

        // Closed, the window does not open again: it lists the period's
        // suppliers as it opens.
        p.principale->AreaFinestre()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Finestra(QStringLiteral("CU2015")), nullptr);
        messaggi.azzera();
        ASSERT_NO_FATAL_FAILURE(p.Scegli("mjs6", "kfj4"));
        test::FineComando();
        EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{RifiutoEliminato(c)});
        EXPECT_EQ(Finestra(QStringLiteral("CU2015")), nullptr);
        p.NullaRiscritto();
    }
}

} // namespace cu2015_dopo_eliminazione_test
