// The copy of the expense items and tables from a condominium that another
// workstation deletes while the window lists it: the copy says that the
// condominium to copy from is gone and that another is to be chosen (not
// that a registration was refused), no longer offers it, and writes
// nothing.
#include "FixtureBilancio.h"

#include "budget/COPIASPE.h"
#include "maintenance/Manutenzione.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiTabella.h"
#include "support/AltraPostazione.h"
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

} // namespace
} // namespace zp::test
