// Deletion of an allocation table: refused while an expense item of any
// kind uses the table; otherwise deleted after the confirmation (the base
// of a mixed table too), leaving the counter as it was.
#include "budget/Ripartizione.h"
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
#include <map>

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

    // The table chosen in the list as the user chooses it (the window shown).
    static void Scegli(ANNTAB& w, const QString& descrizione) { test::ScegliDallElenco(w.Combo1(), descrizione); }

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
    test::MostraPerClic(&w);
    test::Clicca(w.Command1());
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
        test::MostraPerClic(&w);
        Scegli(w, "Proprietà");
        messaggi.azzera();
        test::Clicca(w.Command1());
        EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{kInUso});
        EXPECT_EQ(messaggi.beep(), 2);
        EXPECT_EQ(Chiavi(), QStringList({"001", "002", "003", "004"}));
        EXPECT_EQ(w.Combo1()->count(), 4);
    }
}

// The base of a mixed table goes like any other table: the mixed table
// keeps its number as its base and goes on allocating by the values the
// units keep at that number.
TEST_F(AnnTab, TheBaseOfAMixedTableIsDeletedAndTheMixedTableAllocatesAsBefore)
{
    ANNTAB w;
    test::MostraPerClic(&w);
    Scegli(w, "Ascensore");
    test::Clicca(w.Command1());
    EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{kDomanda});
    EXPECT_EQ(Chiavi(), QStringList({"001", "003", "004"}));

    std::map<int, DatiTabella> tabelle;
    for (const TabellaRegistrata& t : Tabelle_per_numero())
        tabelle[Numero_tabella(t.chiave)] = t.dati;
    ASSERT_EQ(tabelle.at(3).tabella_base, "002");
    DatiCondominio condominio;
    condominio.numero_edifici = 1;
    condominio.unita_per_edificio[1] = 2;
    std::map<QString, DatiUnita> unita;
    unita[QStringLiteral("01001")].valori_tabelle[2] = 300;
    unita[QStringLiteral("01002")].valori_tabelle[2] = 700;
    SorgenteRipartizione sorgente;
    sorgente.condominio = &condominio;
    sorgente.tabella = [&tabelle](int n) { return tabelle.count(n) ? &tabelle.at(n) : nullptr; };
    sorgente.unita = [&unita](const QString& k) { return unita.count(k) ? &unita.at(k) : nullptr; };
    DatiVoceSpesa voce;
    voce.numero_tabella = 3;
    voce.percentuale_proprietario = 100;
    const EsitoRipartizione esito =
        RipartisciEdificio(Currency(100), QStringLiteral("01"), voce, QStringLiteral("Scale"), sorgente);
    EXPECT_TRUE(esito.avvisi.isEmpty()) << esito.avvisi.join(u'|').toStdString();
    ASSERT_EQ(esito.quote.size(), 2u);
    // 10% in equal parts, the rest by the base's values 300 and 700.
    EXPECT_DOUBLE_EQ(esito.quote[0].proprietario, 5 + 27);
    EXPECT_DOUBLE_EQ(esito.quote[1].proprietario, 5 + 63);
}

TEST_F(AnnTab, TheConfirmationDecides)
{
    ScriviVoce("Luce scale", 2, TipoVoce_SpesaDaRipartire); // another table
    ANNTAB w;
    test::MostraPerClic(&w);

    Scegli(w, "Acqua");
    messaggi.rispondi(7);
    test::Clicca(w.Command1());
    EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{kDomanda});
    EXPECT_EQ(Chiavi().size(), 4);
    EXPECT_EQ(w.Combo1()->currentText(), "Acqua");

    messaggi.azzera();
    messaggi.rispondi(6);
    test::Clicca(w.Command1());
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
    test::MostraPerClic(&w);
    Scegli(w, "Acqua");
    test::Clicca(w.Command1());
    // Only the archive's own report: no question, no deletion.
    ASSERT_FALSE(messaggi.vuoto());
    for (const auto& m : messaggi.messaggi())
        EXPECT_NE(m.testo, kDomanda.testo);
    EXPECT_EQ(Chiavi().size(), 4);
}

// Another workstation puts an expense item on the table while the user is
// asked to confirm its deletion: the table is kept, and the window says
// why. A mixed table based on it meanwhile does not keep it.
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
        if (voce) {
            ASSERT_EQ(altra.detti.size(), 2u);
            EXPECT_EQ(altra.detti[0], kDomanda);
            EXPECT_EQ(altra.detti[1], (MessaggioRegistrato{"La tabella selezionata non è stata eliminata: nel "
                                                     "frattempo un'altra postazione l'ha usata",
                                                     48, "Attenzione"}));
            EXPECT_TRUE(Chiavi().contains("004"));
            EXPECT_EQ(w.Combo1()->currentText(), "Acqua");
        } else {
            EXPECT_EQ(altra.detti, std::vector<MessaggioRegistrato>{kDomanda});
            EXPECT_FALSE(Chiavi().contains("004"));
        }
        // The next case begins with the table unused again.
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(voce ? "spe" : "tab")), h), 0);
        Cancella(h, voce ? QStringLiteral("Acqua calda") : QStringLiteral("005"));
        ChiudiArchivio(h);
    }
}

// The table listed is deleted, not another one that took its number
// meanwhile (another workstation deleted it and restored an older backup
// holding another table under that number): nothing is deleted, and the
// window says so and lists the tables as they are now.
TEST_F(AnnTab, ATableReplacedUnderItsNumberIsNotDeleted)
{
    ANNTAB w;
    test::MostraPerClic(&w);
    Scegli(w, "Acqua");
    test::AltraPostazioneAllaDomanda altra([this] {
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("tab")), h) != 0 || Cancella(h, QStringLiteral("004")) != 0)
            return 2;
        ChiudiArchivio(h);
        ScriviTabella("004", "Riscaldamento", TipoTabella_Millesimale);
        return 0;
    });
    test::Clicca(w.Command1());
    EXPECT_EQ(altra.esiti, std::vector<int>{0});
    ASSERT_EQ(altra.detti.size(), 2u);
    EXPECT_EQ(altra.detti[1], (MessaggioRegistrato{"La tabella Acqua è stata cambiata o eliminata da un'altra "
                                                   "postazione: nulla è stato eliminato. L'elenco ora mostra le "
                                                   "tabelle come sono registrate.",
                                                   48, "Attenzione"}));
    EXPECT_EQ(Chiavi(), QStringList({"001", "002", "003", "004"}));
    EXPECT_EQ(Voci(w.Combo1()), QStringList({"Ascensore", "Proprietà", "Riscaldamento", "Scale"}));
}

} // namespace
} // namespace zp
