// The copy of the expense items and tables from a condominium that another
// workstation deletes while the window lists it: the copy says that the
// condominium to copy from is gone and that another is to be chosen (not
// that a registration was refused), no longer offers it, and writes
// nothing. And one whose items or tables (or this condominium's) another
// user damaged or moved away: one box names the file and what to do,
// nothing is written, and once the file is back the copy is made.
#include "FixtureBilancio.h"

#include "budget/COPIASPE.h"
#include "maintenance/Manutenzione.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiTabella.h"
#include "support/AltraPostazione.h"
#include "support/ArchivioGuasto.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <QComboBox>
#include <QPushButton>

namespace zp::test {
namespace {

// Aurora (001, in use, no table yet) and Borea (002), with its period 01
// and a table and an item to copy, both made as the program makes them.
class CopiaDaCondominioCancellato : public FixtureBilancio {
protected:
    void SetUp() override
    {
        FixtureBilancio::SetUp();
        DatiCondominio borea;
        borea.descrizione = "Condominio Borea";
        borea.attivo = 1;
        ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("002"), borea, 0), 0);
        for (const VoceCatalogo& v : Catalogo()) {
            if (v.ambito == Ambito::Globale)
                continue;
            const QString gestione = v.ambito == Ambito::Gestione ? QStringLiteral("01") : QString();
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(v.breve), QStringLiteral("002"), gestione),
                                   QLatin1String(v.breve)),
                      0)
                << v.breve;
        }
        DatiTabella t;
        t.descrizione = "Generale di Borea";
        Metti(NomeArchivio(QStringLiteral("tab"), QStringLiteral("002"), QString()), QStringLiteral("001"), t);
        DatiVoceSpesa v;
        v.descrizione = "Pulizie";
        v.numero_tabella = 1;
        Metti(NomeArchivio(QStringLiteral("spe"), QStringLiteral("002"), QString()), QStringLiteral("Pulizie"), v);
        ASSERT_TRUE(Tutti<DatiTabella>("tab").empty());
    }
};

TEST_F(CopiaDaCondominioCancellato, TheCopyFromACondominiumDeletedElsewhereSaysItIsGoneAndWritesNothing)
{
    DatiCondominio prima;
    ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), prima), 0);
    const auto voci = Tutti<DatiVoceSpesa>("spe");
    COPIASPE w;
    MostraPerClic(&w);
    ASSERT_EQ(w.combo1->count(), 1);

    // Another workstation deletes Borea (its only period) meanwhile.
    ASSERT_EQ(AltraPostazione([] {
                  Apri_condo();
                  return CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty() ? 0 : 1;
              }),
              0);

    // The user chooses Borea, still listed, and confirms.
    w.combo1->setFocus();
    utente::Premi(Qt::Key_Down);
    ASSERT_EQ(w.combo1->currentText(), QStringLiteral("Condominio Borea"));
    messaggi.azzera();
    Clicca(w.command1);
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Il condominio \"Condominio Borea\" da cui copiare non c'è più: è stato eliminato da "
                                  "un'altra postazione. Non è stato copiato nulla: scegliere un altro condominio da cui "
                                  "copiare le voci di spesa e le tabelle."),
                   48, QStringLiteral("Attenzione")}}));
    // Still open, with Borea no longer offered; nothing written.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.combo1->count(), 0);
    EXPECT_TRUE(Tutti<DatiTabella>("tab").empty());
    EXPECT_EQ(Tutti<DatiVoceSpesa>("spe").size(), voci.size());
    DatiCondominio dopo;
    ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), dopo), 0);
    EXPECT_EQ(dopo.ultima_tabella, prima.ultima_tabella);
    EXPECT_EQ(rec_condo.descrizione, prima.descrizione);
}

TEST_F(CopiaDaCondominioCancellato, AnArchiveThatCannotBeReadIsToldOnceAndTheCopyIsMadeOnceItIsBack)
{
    const auto voci = Tutti<DatiVoceSpesa>("spe");
    const struct {
        const char* breve;
        const char* condominio; // none for the registry, kept open by the program
        const char* dove;       // as the message names where it is
    } archivi[] = {
        {"spe", "002", "Nel condominio Condominio Borea (codice 002) "},
        {"tab", "002", "Nel condominio Condominio Borea (codice 002) "},
        {"spe", "001", "Nel condominio Condominio Aurora (codice 001) "},
        {"tab", "001", "Nel condominio Condominio Aurora (codice 001) "},
        {"condo", "", "Nella cartella dei dati "},
    };
    for (const FormaGuasto forma : kFormeGuasto) {
        for (const auto& a : archivi) {
            SCOPED_TRACE(std::string(a.condominio) + a.breve + ", " + NomeFormaGuasto(forma));
            DatiCondominio prima;
            ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), prima), 0);
            COPIASPE w;
            MostraPerClic(&w);
            w.combo1->setFocus();
            utente::Premi(Qt::Key_Down);
            ASSERT_EQ(w.combo1->currentText(), QStringLiteral("Condominio Borea"));
            // Damaged by another user while the window is open.
            ArchivioGuasto guasto;
            ASSERT_NO_FATAL_FAILURE(guasto.Guasta(
                *a.condominio ? NomeArchivio(QLatin1String(a.breve), QLatin1String(a.condominio), QString())
                              : NomeArchivio(QLatin1String(a.breve)),
                forma));
            messaggi.azzera();
            Clicca(w.command1);
            ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join('|').toStdString();
            const QString detto = messaggi.ultimo().testo;
            EXPECT_TRUE(detto.startsWith(QStringLiteral("La copia delle voci di spesa e delle tabelle non è stata "
                                                        "effettuata: nessun dato è stato modificato. ") +
                                         QLatin1String(a.dove)))
                << detto.toStdString();
            EXPECT_TRUE(detto.contains(QLatin1Char('"') + guasto.Database() + QLatin1Char('"'))) << detto.toStdString();
            EXPECT_TRUE(w.isVisible());
            guasto.Rimetti();
            EXPECT_TRUE(Tutti<DatiTabella>("tab").empty());
            EXPECT_EQ(Tutti<DatiVoceSpesa>("spe").size(), voci.size());
            DatiCondominio dopo;
            ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), dopo), 0);
            EXPECT_EQ(dopo.ultima_tabella, prima.ultima_tabella);

            // Put back, the same "OK" copies, without a word.
            messaggi.azzera();
            Clicca(w.command1);
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
            EXPECT_FALSE(w.isVisible());
            ASSERT_EQ(Tutti<DatiTabella>("tab").size(), 1u);
            EXPECT_TRUE(Tutti<DatiVoceSpesa>("spe").count(QStringLiteral("Pulizie")));
            // Taken away again, for the next case.
            ASSERT_NO_FATAL_FAILURE(Cancella1("tab", QStringLiteral("001")));
            ASSERT_NO_FATAL_FAILURE(Cancella1("spe", QStringLiteral("Pulizie")));
        }
    }
}

} // namespace
} // namespace zp::test
