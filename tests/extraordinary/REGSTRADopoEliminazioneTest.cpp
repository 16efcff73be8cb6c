// The extraordinary budget's window, open on Aurora's period 2026 with a
// line inserted, after another workstation deleted that period whole or
// only the archive of its record. The grid's commands act on the window's
// lines and the condominium's items with no message: "&Inserisci" by its
// letter, "&Elimina riga" clicked. "&Registra", which writes the period,
// tells what is gone in one message box and writes nothing, by its letter
// and by a click.
#include "extraordinary/REGSTRA.h"
#include "mainwindow/PostazioneEliminata.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"
#include "support/FineComando.h"
#include "support/InvioAiMessaggi.h"
#include "support/MessaggiRegistrati.h"
#include "support/RigheGriglia.h"
#include "support/Tastiera.h"
#include "support/Utente.h"

#include <QLineEdit>
#include <QTableWidget>

#include <memory>

namespace regstra_dopo_eliminazione_test {

using namespace zp;
using test::Eliminazione;
using test::PostazioneNel2026;

// The item chosen from its list and the amount typed, then "&Inserisci"
// pressed by its letter from the amount.
void InserisciRiga(REGSTRA* w, const char* importo)
{
    test::ScegliDallElenco(w->combo1, QStringLiteral("Pulizia scale"));
    test::utente::Sostituisci(w->text2, QString::fromLatin1(importo));
    ASSERT_NO_FATAL_FAILURE(test::PremiScorciatoia(w->Command1));
    test::FineComando();
}

// The amounts of the window's lines, as its grid shows them.
QStringList Importi(REGSTRA* w)
{
    return test::ColonnaGriglia(w->TDBGrid1, 1);
}

TEST(REGSTRADopoEliminazione, TheGridsCommandsActAndOnlyRegistraIsRefused)
{
    for (const Eliminazione come : {Eliminazione::Tutta, Eliminazione::SoloGes}) {
        SCOPED_TRACE(come == Eliminazione::Tutta ? "the period 2026 deleted" : "only its \"ges\" removed");
        PostazioneNel2026 p;
        ASSERT_NO_FATAL_FAILURE(
            p.Prepara(come, [] { ASSERT_NO_FATAL_FAILURE(PostazioneNel2026::VoceDaRipartire()); }));
        auto messaggi_ = std::make_unique<test::MessaggiRegistrati>();
        test::MessaggiRegistrati& messaggi = *messaggi_;
        ASSERT_NO_FATAL_FAILURE(p.Scegli("mfs2", "bmf1"));
        test::FineComando();
        auto* w = qobject_cast<REGSTRA*>(Finestra(QStringLiteral("REGSTRA")));
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(p.Attiva(w));
        test::utente::Sostituisci(w->Combo3, QStringLiteral("Rifacimento tetto"));
        test::utente::Premi(Qt::Key_Tab);
        ASSERT_NO_FATAL_FAILURE(InserisciRiga(w, "1000"));
        ASSERT_EQ(Importi(w), QStringList{QStringLiteral("1.000,00")});
        ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();

        ASSERT_NO_FATAL_FAILURE(p.Elimina());
        ASSERT_NO_FATAL_FAILURE(InserisciRiga(w, "500"));
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        EXPECT_EQ(Importi(w), (QStringList{QStringLiteral("1.000,00"), QStringLiteral("500,00")}));
        EXPECT_EQ(w->TDBGrid1->item(1, 0)->text(), QStringLiteral("Pulizia scale"));
        EXPECT_EQ(w->TDBGrid1->item(1, 2)->text(), QStringLiteral("Generale"));

        test::utente::ClicRiga(w->TDBGrid1, 0);
        test::Clicca(w->Command2);
        test::FineComando();
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        EXPECT_EQ(Importi(w), QStringList{QStringLiteral("500,00")});

        // "&Registra", by its letter and by a click, each time in the real
        // message box: one box, the window left as it was, nothing written.
        messaggi_.reset();
        ASSERT_EQ(Importi(w), QStringList{QStringLiteral("500,00")});
        ASSERT_NO_FATAL_FAILURE(
            p.RegistraRifiutato(QStringLiteral("REGSTRA"), w, w->Command3, w->TDBGrid1, [w] { return Importi(w); }));
        w->close();
    }
}

} // namespace regstra_dopo_eliminazione_test
