// The periods the backup and the deletion list for a condominium chosen in
// their windows, while another workstation opens, renames and deletes a
// period of it and leaves a file that is no archive in a period's place.
#include "CondominioDiProva.h"

#include "closing/AperturaGestione.h"
#include "maintenance/BACK1.h"
#include "maintenance/Manutenzione.h"
#include "maintenance/cancella.h"
#include "support/AltraPostazione.h"
#include "support/ArchiviAltrove.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QFile>

#include <functional>
#include <memory>

namespace zp::test {
namespace {

// "Aurora" (001, in use), "Borgo" (002) and "Cedro" (003), made as a user
// makes them, each with its period 01.
class PeriodiAltrove : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(dati));
        for (const char* nome : {"Borgo", "Cedro"})
            ASSERT_TRUE(Crea_condominio(CondominioDiProva(QLatin1String(nome))));
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        ASSERT_EQ(Leggi(arch_condo, 0, 1, codice_condominio, rec_condo), 0);
        messaggi.azzera();
    }
    void TearDown() override
    {
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        arch_pr = arch_condo = 0;
    }

    // Borgo's next period opened by another workstation with the program's
    // command.
    static int ApriGestioneBorgo()
    {
        Apri_condo();
        codice_condominio = QStringLiteral("002");
        codice_gestione = QStringLiteral("01");
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0)
            return 1;
        DatiAperturaGestione d;
        d.descrizione = QStringLiteral("Gestione 2026");
        d.data_inizio = QStringLiteral("01/01/2026");
        d.data_fine = QStringLiteral("31/12/2026");
        return Apri_gestione_successiva(d) ? 0 : 1;
    }

    TempDir dir;
    const QString dati = QString::fromStdString(dir.path());
    MessaggiRegistrati messaggi;
};

TEST_F(PeriodiAltrove, TheChosenCondominiumsPeriodsAreThoseInTheFolderWhenItIsChosen)
{
    // The two windows, open all along; each period list is read after
    // choosing another condominium, then Borgo, as a user does.
    auto back1 = std::make_unique<BACK1>();
    auto canc = std::make_unique<cancella>();
    struct Finestra {
        const char* nome;
        QWidget* finestra;
        QComboBox* condomini;
        QComboBox* codici;
    };
    const Finestra finestre[] = {{"BACK1", back1.get(), back1->Combo1(), back1->Combo100()},
                                 {"cancella", canc.get(), canc->Combo1(), canc->Combo3()}};
    for (const Finestra& f : finestre)
        MostraPerClic(f.finestra);

    struct Passo {
        const char* nome;
        std::function<int()> altra_postazione;
        QStringList periodi;
    };
    const QString borgo02 = NomeArchivio(QStringLiteral("ges"), QStringLiteral("002"), QStringLiteral("02"));
    const Passo passi[] = {
        {"one period", nullptr, {QStringLiteral("01")}},
        {"period 02 opened", ApriGestioneBorgo, {QStringLiteral("01"), QStringLiteral("02")}},
        {"period 02 renamed in capitals", [borgo02] { return ArchivioInMaiuscoleAltrove(borgo02); },
         {QStringLiteral("01"), QStringLiteral("02")}},
        {"period 02 deleted",
         [] { return CancellaArchivi(QStringLiteral("002"), QStringLiteral("02")).isEmpty() ? 0 : 1; },
         {QStringLiteral("01")}},
        {"a file that is no archive in period 03's place",
         [] { return GuastaArchivioAltrove(cartella_dati + QStringLiteral("00203ges")); },
         {QStringLiteral("01")}},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.nome);
        if (p.altra_postazione)
            ASSERT_EQ(AltraPostazione(p.altra_postazione), 0);
        for (const Finestra& f : finestre) {
            SCOPED_TRACE(f.nome);
            ScegliDallElenco(f.condomini, QStringLiteral("Cedro"));
            ScegliDallElenco(f.condomini, QStringLiteral("Borgo"));
            QStringList periodi;
            for (int i = 0; i < f.codici->count(); ++i)
                periodi << f.codici->itemText(i);
            EXPECT_EQ(periodi, p.periodi);
        }
    }
    EXPECT_TRUE(messaggi.vuoto());
}

} // namespace
} // namespace zp::test
