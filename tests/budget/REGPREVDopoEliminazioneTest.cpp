// The ordinary budget's window, open on Aurora's period 2026 with a line
// inserted, after another workstation deleted that period whole or only
// the archive of its record. The grid's commands act on the window's lines
// and the condominium's items with no message: "&Inserisci", "&Elimina
// riga", and "R&ichiama", which reads the budget of the period 2025 where
// it stands. "&Registra", which writes the period, tells what is gone in
// one message box and writes nothing, by a click or by its letter.
#include "budget/Preventivo.h"
#include "budget/REGPREV.h"
#include "mainwindow/PostazioneEliminata.h"
#include "shell/RegistroFinestre.h"
#include "storage/records/DatiRigaPreventivo.h"
#include "support/ClicFinestra.h"
#include "support/FineComando.h"
#include "support/InvioAiMessaggi.h"
#include "support/MessaggiRegistrati.h"
#include "support/RigheGriglia.h"
#include "support/Tastiera.h"
#include "support/Utente.h"

#include <QTableWidget>

#include <functional>
#include <memory>

namespace regprev_dopo_eliminazione_test {

using namespace zp;
using test::Eliminazione;
using test::PostazioneNel2026;

// Aurora's item to allocate and the budget of its period 2025, two lines.
// Call through ASSERT_NO_FATAL_FAILURE.
void VoceEBilancio2025()
{
    ASSERT_NO_FATAL_FAILURE(PostazioneNel2026::VoceDaRipartire());
    const QString bp = NomeArchivio(QStringLiteral("bp"), QStringLiteral("001"), QStringLiteral("01"));
    const struct {
        const char* descrizione;
        double importo;
    } righe[] = {{"Pulizia 2025", 1200}, {"Scale 2025", 300}};
    for (int i = 0; i < 2; ++i) {
        DatiRigaPreventivo r;
        r.descrizione = righe[i].descrizione;
        r.voce_spesa = "Pulizia scale";
        r.importo = righe[i].importo;
        ASSERT_NO_FATAL_FAILURE(PostazioneNel2026::Metti(bp, ChiaveRigaPreventivo(i), r));
    }
}

// A line typed as the user types it: its description and amount, the item
// chosen from its list when `voce`.
void ScriviRiga(REGPREV* w, const char* descrizione, const char* importo, bool voce)
{
    test::utente::Sostituisci(w->text1, QString::fromUtf8(descrizione));
    if (voce)
        test::ScegliDallElenco(w->combo1, QStringLiteral("Pulizia scale"));
    test::utente::Sostituisci(w->text2, QString::fromLatin1(importo));
}

// The descriptions of the window's lines, as its grid shows them.
QStringList Righe(REGPREV* w)
{
    return test::ColonnaGriglia(w->TDBGrid1, 2);
}

TEST(REGPREVDopoEliminazione, TheGridsCommandsActAndOnlyRegistraIsRefused)
{
    for (const Eliminazione come : {Eliminazione::Tutta, Eliminazione::SoloGes}) {
        SCOPED_TRACE(come == Eliminazione::Tutta ? "the period 2026 deleted" : "only its \"ges\" removed");
        PostazioneNel2026 p;
        ASSERT_NO_FATAL_FAILURE(p.Prepara(come, [] { ASSERT_NO_FATAL_FAILURE(VoceEBilancio2025()); }));
        auto messaggi_ = std::make_unique<test::MessaggiRegistrati>();
        test::MessaggiRegistrati& messaggi = *messaggi_;
        ASSERT_NO_FATAL_FAILURE(p.Scegli("mfs1", "amf1"));
        test::FineComando();
        auto* w = qobject_cast<REGPREV*>(Finestra(QStringLiteral("REGPREV")));
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(p.Attiva(w));
        ASSERT_NO_FATAL_FAILURE(ScriviRiga(w, "Pulizia", "100", true));
        test::Clicca(w->command1);
        ASSERT_EQ(Righe(w), QStringList{QStringLiteral("Pulizia")});
        ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();

        ASSERT_NO_FATAL_FAILURE(p.Elimina());
        // "&Inserisci", clicked: a second line, with the item still chosen.
        ASSERT_NO_FATAL_FAILURE(ScriviRiga(w, "Ascensore", "50", false));
        test::Clicca(w->command1);
        test::FineComando();
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        EXPECT_EQ(Righe(w), (QStringList{QStringLiteral("Pulizia"), QStringLiteral("Ascensore")}));
        EXPECT_EQ(w->Label9->text(), QStringLiteral("150,00"));
        EXPECT_EQ(w->TDBGrid1->item(1, 1)->text(), QStringLiteral("Pulizia scale"));
        EXPECT_EQ(w->TDBGrid1->item(1, 4)->text(), QStringLiteral("Generale"));

        // "&Elimina riga" by its letter, the first line chosen.
        test::utente::ClicRiga(w->TDBGrid1, 0);
        ASSERT_NO_FATAL_FAILURE(test::PremiScorciatoia(w->Command2));
        test::FineComando();
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        EXPECT_EQ(Righe(w), QStringList{QStringLiteral("Ascensore")});
        EXPECT_EQ(w->Label9->text(), QStringLiteral("50,00"));

        // "R&ichiama", clicked: after its question, the lines of 2025.
        test::Clicca(w->Command6);
        test::FineComando();
        EXPECT_EQ(messaggi.testi(),
                  QStringList{QStringLiteral("Caricare il bilancio preventivo della precedente gestione?")});
        EXPECT_EQ(Righe(w), (QStringList{QStringLiteral("Pulizia 2025"), QStringLiteral("Scale 2025")}));
        EXPECT_EQ(w->Label9->text(), QStringLiteral("1.500,00"));

        // "&Registra", by its letter and by a click, each time in the real
        // message box: one box, the window left as it was, nothing written.
        messaggi_.reset();
        ASSERT_NO_FATAL_FAILURE(
            p.RegistraRifiutato(QStringLiteral("REGPREV"), w, w->Command3, w->TDBGrid1, [w] { return Righe(w); }));
        w->close();
    }
}

} // namespace regprev_dopo_eliminazione_test
