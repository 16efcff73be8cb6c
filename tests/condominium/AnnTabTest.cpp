// Deletion of an allocation table: refused while an expense item of any
// kind uses the table or a mixed table is based on it; otherwise deleted
// after the confirmation, leaving the counter as it was.
#include "condominium/ANNTAB.h"
#include "condominium/Tabelle.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiVoceSpesa.h"
#include "storage/QRB1.h"
#include "support/AltraPostazione.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/ProcessiInsieme.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zp {
namespace {

using test::MessaggioRegistrato;

const MessaggioRegistrato kDomanda{"Cancellare la tabella registrata?", 292, "Attenzione"};
const MessaggioRegistrato kInUso{"La tabella selezionata non si può eliminare", 48, "Attenzione"};

class AnnTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("003");
        for (const char* breve : {"tab", "spe"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(breve)), QLatin1String(breve)), 0);
        ScriviTabella("001", "Proprietà", TipoTabella_Millesimale);
        ScriviTabella("002", "Ascensore", TipoTabella_Millesimale);
        ScriviTabella("003", "Scale", TipoTabella_Mista, "002");
        ScriviTabella("004", "Acqua", TipoTabella_Contatori);
    }

    void ScriviTabella(const char* chiave, const char* descrizione, int16_t tipo, const char* base = "")
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("tab")), h), 0);
        DatiTabella t;
        t.descrizione = descrizione;
        t.tipo = tipo;
        t.tabella_base = base;
        if (tipo == TipoTabella_Mista)
            t.quota_fissa = 10;
        ASSERT_EQ(Scrivi(h, QLatin1String(chiave), t, 1), 0);
        ChiudiArchivio(h);
    }

    void ScriviVoce(const char* descrizione, int16_t tabella, int16_t tipo_voce)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("spe")), h), 0);
        DatiVoceSpesa v;
        v.descrizione = descrizione;
        v.numero_tabella = tabella;
        v.tipo_voce = tipo_voce;
        ASSERT_EQ(Scrivi(h, QLatin1String(descrizione), v, 1), 0);
        ChiudiArchivio(h);
    }

    static QStringList Voci(const QComboBox* c)
    {
        QStringList voci;
        for (int i = 0; i < c->count(); ++i)
            voci << c->itemText(i);
        return voci;
    }

    static QStringList Chiavi()
    {
        QStringList chiavi;
        for (const TabellaRegistrata& t : Tabelle_per_numero())
            chiavi << t.chiave;
        return chiavi;
    }

    static void Scegli(ANNTAB& w, const QString& descrizione)
    {
        const int i = w.Combo1()->findText(descrizione);
        ASSERT_GE(i, 0);
        w.Combo1()->setCurrentIndex(i);
    }

    test::TempDir dir;
    test::MessaggiRegistrati messaggi;
};

TEST_F(AnnTab, TheListHoldsTheTablesByDescriptionWithTheirKeysAlongside)
{
    ANNTAB w;
    EXPECT_EQ(Voci(w.Combo1()), QStringList({"Acqua", "Ascensore", "Proprietà", "Scale"}));
    EXPECT_EQ(Voci(w.Combo100()), QStringList({"004", "002", "001", "003"}));
    EXPECT_TRUE(w.Combo100()->isHidden());
    EXPECT_EQ(w.Combo1()->currentText(), "");

    // Nothing chosen: nothing happens.
    w.Command1_Click();
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_EQ(Chiavi().size(), 4);
}

TEST_F(AnnTab, ATableNamedByAnExpenseItemOfAnyKindIsNotDeleted)
{
    for (int16_t tipo : {TipoVoce_SpesaDaRipartire, TipoVoce_SpesaIndividuale, TipoVoce_AccreditoDaRipartire,
                         TipoVoce_AccreditoIndividuale}) {
        SCOPED_TRACE(tipo);
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("spe")), QStringLiteral("spe")), 0);
        ScriviVoce("Amministrazione", 4, TipoVoce_SpesaDaRipartire);
        ScriviVoce("Pulizia", 1, tipo);
        ANNTAB w;
        Scegli(w, "Proprietà");
        messaggi.azzera();
        w.Command1_Click();
        EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{kInUso});
        EXPECT_EQ(messaggi.beep(), 2);
        EXPECT_EQ(Chiavi(), QStringList({"001", "002", "003", "004"}));
        EXPECT_EQ(w.Combo1()->count(), 4);
    }
}

TEST_F(AnnTab, TheBaseOfAMixedTableIsNotDeletedWhileTheMixedTableExists)
{
    ANNTAB w;
    Scegli(w, "Ascensore");
    w.Command1_Click();
    EXPECT_EQ(messaggi.messaggi(),
              std::vector<MessaggioRegistrato>({{"La tabella selezionata non si può eliminare: è la tabella base "
                                                 "della tabella mista Scale",
                                                 48, "Attenzione"}}));
    EXPECT_EQ(Chiavi().size(), 4);

    // With the mixed table gone, its base goes too.
    messaggi.azzera();
    Scegli(w, "Scale");
    w.Command1_Click();
    Scegli(w, "Ascensore");
    w.Command1_Click();
    EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>({kDomanda, kDomanda}));
    EXPECT_EQ(Chiavi(), QStringList({"001", "004"}));
}

TEST_F(AnnTab, TheConfirmationDecides)
{
    ScriviVoce("Luce scale", 2, TipoVoce_SpesaDaRipartire); // another table
    ANNTAB w;

    Scegli(w, "Acqua");
    messaggi.rispondi(7);
    w.Command1_Click();
    EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{kDomanda});
    EXPECT_EQ(Chiavi().size(), 4);
    EXPECT_EQ(w.Combo1()->currentText(), "Acqua");

    messaggi.azzera();
    messaggi.rispondi(6);
    w.Command1_Click();
    EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{kDomanda});
    EXPECT_EQ(Chiavi(), QStringList({"001", "002", "003"}));
    EXPECT_EQ(Voci(w.Combo1()), QStringList({"Ascensore", "Proprietà", "Scale"}));
    EXPECT_EQ(Voci(w.Combo100()), QStringList({"002", "001", "003"}));
    EXPECT_EQ(w.Combo1()->currentText(), "");
}

TEST_F(AnnTab, WithoutTheExpenseItemsNothingIsDeleted)
{
    vmx::VmxKill(NomeArchivio(QStringLiteral("spe")).toStdString());
    ANNTAB w;
    Scegli(w, "Acqua");
    w.Command1_Click();
    // Only the archive's own report: no question, no deletion.
    ASSERT_FALSE(messaggi.vuoto());
    for (const auto& m : messaggi.messaggi())
        EXPECT_NE(m.testo, kDomanda.testo);
    EXPECT_EQ(Chiavi().size(), 4);
}

// Another workstation puts an expense item on the table, or bases a mixed
// table on it, while the user is asked to confirm its deletion: the table
// is kept, and the window says why.
TEST_F(AnnTab, ATableUsedMeanwhileAtAnotherWorkstationIsNotDeleted)
{
    for (const bool voce : {true, false}) {
        SCOPED_TRACE(voce ? "expense item" : "mixed table");
        ANNTAB w;
        test::MostraPerClic(&w);
        Scegli(w, "Acqua");
        test::AltraPostazioneAllaDomanda altra([this, voce] {
            if (voce)
                ScriviVoce("Acqua calda", 4, TipoVoce_SpesaDaRipartire);
            else
                ScriviTabella("005", "Acqua e scale", TipoTabella_Mista, "004");
            return 0;
        });
        test::Clicca(w.Command1());
        EXPECT_EQ(altra.esiti, std::vector<int>{0});
        ASSERT_EQ(altra.detti.size(), 2u);
        EXPECT_EQ(altra.detti[0], kDomanda);
        EXPECT_EQ(altra.detti[1], (MessaggioRegistrato{"La tabella selezionata non è stata eliminata: nel frattempo "
                                                 "un'altra postazione l'ha usata",
                                                 48, "Attenzione"}));
        EXPECT_TRUE(Chiavi().contains("004"));
        EXPECT_EQ(w.Combo1()->currentText(), "Acqua");
        // The next case begins with the table unused again.
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(voce ? "spe" : "tab")), h), 0);
        Cancella(h, voce ? QStringLiteral("Acqua calda") : QStringLiteral("005"));
        ChiudiArchivio(h);
    }
}

} // namespace
} // namespace zp
