// The periods the suppliers' commands find while another workstation opens,
// damages, renames and deletes a period: the list of further periods of the
// yearly amounts (a period damaged, or whose period archive was removed,
// listed saying what is wrong with it), the general situation of payments
// (each condominium at its last period that opens) and the periods the
// copy of suppliers goes through (those the program made there), its
// window open all along.
#include "FixtureFornitori.h"

#include "suppliers/COPIAFF.h"
#include "suppliers/SITSCAFF3.h"
#include "suppliers/STAFORN2.h"
#include "support/AltraPostazione.h"
#include "support/ArchiviAltrove.h"
#include "support/ClicFinestra.h"

#include <functional>

namespace zp::test {
namespace {

class PeriodiAltroveFornitori : public FornitoriTest {
protected:
    void SetUp() override
    {
        FornitoriTest::SetUp();
        Fornitore("00001", "Vetreria");
        DatiCondominio c;
        c.descrizione = "Condominio Betulla";
        Scrivi(arch_condo, QStringLiteral("002"), c, 0);
        ASSERT_NO_FATAL_FAILURE(PeriodoBetulla(QStringLiteral("01"), "Anno 2023", 100));
    }

    // A period of "Condominio Betulla" (002) with its supplier "Idraulica"
    // owed `dovuto`.
    void PeriodoBetulla(const QString& gestione, const char* descrizione, double dovuto)
    {
        ASSERT_NO_FATAL_FAILURE(CreaGestione(QStringLiteral("002"), gestione, descrizione));
        DatiFornitore f;
        f.nominativo = "Idraulica";
        DatiScadenzaFornitore r;
        r.codice_fornitore = "00001";
        r.data = "20240101";
        r.fornitore_data = "0000120240101";
        r.importo_dovuto = dovuto;
        for (const auto& [breve, scrivi] : std::initializer_list<std::pair<const char*, std::function<int16_t(int32_t)>>>{
                 {"ff", [&f](int32_t h) { return Scrivi(h, QStringLiteral("00001"), f, 0); }},
                 {"sf", [&r](int32_t h) { return Scrivi(h, QStringLiteral("00000001"), r, 0); }}}) {
            int32_t h = 0;
            ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve), QStringLiteral("002"), gestione), h), 0);
            EXPECT_EQ(scrivi(h), 0);
            ChiudiArchivio(h);
        }
    }

    // Period 02 of the current condominium and of Betulla (its supplier
    // owed 200) opened by another workstation.
    int ApriGestioni02()
    {
        return AltraPostazione([this] {
            CreaGestione(QStringLiteral("001"), QStringLiteral("02"), "Gestione 2025");
            PeriodoBetulla(QStringLiteral("02"), "Anno 2024", 200);
            return HasFailure() ? 1 : 0;
        });
    }

    // `fai` done by another workstation to the period archive of period 02
    // of both condominiums.
    static int Gestioni02(int (*fai)(const QString&))
    {
        return AltraPostazione([fai] {
            for (const char* c : {"001", "002"})
                if (fai(NomeArchivio(QStringLiteral("ges"), QLatin1String(c), QStringLiteral("02"))) != 0)
                    return 1;
            return 0;
        });
    }

    // Betulla's periods in the copy's log.
    static QStringList PeriodiCopiati(const QString& registro)
    {
        const QString riga = QStringLiteral("Condominio: Condominio Betulla gestione: ");
        QStringList periodi;
        for (const QString& r : registro.split(QLatin1Char('\n')))
            if (r.startsWith(riga))
                periodi << r.mid(riga.size());
        return periodi;
    }
};

TEST_F(PeriodiAltroveFornitori, ThePeriodsFoundFollowWhatAnotherWorkstationDoesToAPeriod)
{
    COPIAFF copia;
    MostraPerClic(&copia);

    struct Passo {
        const char* nome;
        std::function<int()> altra_postazione;
        QStringList gestioni_staforn2;
        const char* dovuto_betulla;
        QStringList gestioni_copiate; // none: the copy refused, naming Betulla's period 02
    };
    const QStringList una = {QStringLiteral("Gestione 2024")};
    const QStringList due = {QStringLiteral("Gestione 2024"), QStringLiteral("Gestione 2025")};
    const QStringList betulla_una = {QStringLiteral("Anno 2023")};
    const QStringList betulla_due = {QStringLiteral("Anno 2023"), QStringLiteral("Anno 2024")};
    const Passo passi[] = {
        {"one period each", nullptr, una, "100,00", betulla_una},
        {"periods 02 opened", [this] { return ApriGestioni02(); }, due, "200,00", betulla_due},
        // The period in use's condominium: its period 02 another user broke
        // is listed for what it is.
        {"periods 02 no archive", [] { return Gestioni02(GuastaArchivioAltrove); },
         {QStringLiteral("Gestione 2024"),
          QStringLiteral("gestione 02 (incompleta: mancano \"00102ges.ISD\" e \"00102ges.ISF\"; \"00102ges.ISM\" non "
                         "è un archivio del programma)")},
         "100,00", {}},
        // Listed and read, but not written by the copy: a period record
        // only at another spelling of its name is no period the program
        // made there.
        {"periods 02 back in capitals",
         [this] {
             return Gestioni02(TogliArchivioAltrove) == 0 && ApriGestioni02() == 0
                        ? Gestioni02(ArchivioInMaiuscoleAltrove)
                        : 1;
         },
         due, "200,00", betulla_una},
        {"the period archive of periods 02 removed", [] { return Gestioni02(TogliArchivioAltrove); },
         {QStringLiteral("Gestione 2024"), QStringLiteral("gestione 02 (incompleta: manca \"00102ges.ISM\")")},
         "100,00", {}},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.nome);
        if (p.altra_postazione)
            ASSERT_EQ(p.altra_postazione(), 0);

        STAFORN2 staforn2;
        QStringList gestioni;
        for (int i = 0; i < staforn2.combo2->count(); ++i)
            gestioni << staforn2.combo2->itemText(i);
        EXPECT_EQ(gestioni, p.gestioni_staforn2);

        SITSCAFF3 situazione;
        ASSERT_EQ(situazione.Grid1->rowCount(), 1);
        EXPECT_EQ(situazione.Grid1->item(0, 1)->text(), QLatin1String(p.dovuto_betulla));
        EXPECT_EQ(situazione.Grid1->item(0, 4)->text(), QStringLiteral("Condominio Betulla"));

        messaggi.azzera();
        Clicca(copia.command1);
        // A period of Betulla another workstation broke is never passed over
        // with "Operazione terminata": the copy is refused, naming it.
        if (p.gestioni_copiate.isEmpty())
            EXPECT_TRUE(messaggi.ultimo().testo.contains(QStringLiteral(
                "del condominio \"Condominio Betulla\" (codice 002, gestione 02) non si può usare: ")))
                << messaggi.ultimo().testo.toStdString();
        else
            EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Operazione terminata"), 64, {}}));
        EXPECT_EQ(PeriodiCopiati(copia.Text3->toPlainText()), p.gestioni_copiate);
    }
}

} // namespace
} // namespace zp::test
