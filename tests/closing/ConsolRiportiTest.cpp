// The consolidation as the user runs it, clicking in its window: the
// previous balances entered by hand in the next period (a supplier's in its
// window, an owner's in the window of the owners' balances) do not stop
// it, what it carries is marked as carried, and a second run after the
// warning never carries a balance twice; lire carried into a euro period
// are converted, the conversion ticked and locked.
#include "closing/AperturaGestione.h"
#include "closing/CONSOL.h"
#include "closing/Consolidamento.h"

#include "AperturaArchivi.h"
#include "condominium/PianoRate.h"
#include "dues/REGSCAD.h"
#include "platform/widgets/CampoData.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/records/DatiUnita.h"
#include "support/ClicFinestra.h"
#include "suppliers/REGSCAF2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <memory>

namespace zp::test {
namespace {

class ConsolRiporti : public AperturaPeriodo {
public:
    void SetUp() override
    {
        AperturaPeriodo::SetUp();
        rec_condo = DatiCondominio{};
        rec_condo.numero_edifici = 1;
        rec_condo.unita_per_edificio[1] = 1;
        DatiFornitore f{};
        f.nominativo = "Alfa";
        ScriviApertura("ff", QStringLiteral("00055"), f);
        DatiNominativo p{};
        p.nominativo = "Rossi Mario";
        ScriviApertura("pp", QStringLiteral("00100"), p);
        DatiUnita u{};
        u.codice_edificio = "01";
        u.descrizione = "Negozio";
        u.codice_proprietario = "00100";
        ScriviApertura("edi", QStringLiteral("01001"), u);
    }
    void TearDown() override
    {
        w.reset();
        AperturaPeriodo::TearDown();
    }
    // What the current period leaves to carry: an invoice of `fattura` owed
    // to the supplier, a previous balance of `debito` owed by the owner.
    static void DaRiportare(double fattura, double debito)
    {
        DatiScadenzaFornitore r{};
        r.codice_fornitore = "00055";
        r.importo_dovuto = fattura;
        r.tipo = TipoScadenzaFornitore_Fattura;
        ScriviApertura("sf", QStringLiteral("00000001"), r);
        DatiScadenza s{};
        s.data = "20250101";
        s.codice_nominativo = "00100";
        s.nominativo_data = s.codice_nominativo + s.data;
        s.codice_unita = "01001";
        s.unita_data = s.codice_unita + s.data;
        s.tipo = TipoScadenza_SaldoPrecedenteProprietario;
        s.soggetto = TipoPagante_Proprietario;
        s.addebito = debito;
        ScriviApertura("sd", QStringLiteral("00000001"), s);
    }
    static void ApriSuccessiva()
    {
        ASSERT_TRUE(ApriGestione2026());
    }
    // The working period becomes `gestione`, as the choice of condominium
    // and period makes it.
    static void Lavora(const char* gestione, const char* inizio, const char* fine)
    {
        ChiudiArchivio(arch_pr);
        codice_gestione = QLatin1String(gestione);
        inizio_gestione = QLatin1String(inizio);
        fine_gestione = QLatin1String(fine);
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    }
    // In the next period, the user enters by hand the supplier's previous
    // balance and the owner's, each in its window.
    void SaldiAMano()
    {
        Lavora("02", "20260101", "20261231");
        {
            REGSCAF2 fornitore;
            MostraPerClic(&fornitore);
            ScegliScrivendo(fornitore.Combo1, QStringLiteral("Alfa"));
            ScriviNelCampo(fornitore.text3, QStringLiteral("-30"));
            Clicca(fornitore.Command1);
        }
        {
            REGSCAD proprietario;
            MostraPerClic(&proprietario);
            ScegliScrivendo(proprietario.Combo1, proprietario.Combo1->itemText(0));
            ScriviNelCampo(proprietario.text3, QStringLiteral("45"));
            Clicca(proprietario.Command1);
        }
        Lavora("01", "20250101", "20251231");
        ASSERT_EQ(ContaApertura("sf"), 1);
        ASSERT_EQ(ContaApertura("sd"), 1);
    }
    // Opens the window, types the date of the one instalment and clicks "OK".
    void Consolida()
    {
        w = std::make_unique<CONSOL>();
        MostraPerClic(w.get());
        ScriviNelCampo(w->Piano->Text200(), QStringLiteral("31012026"));
        QTest::keyClick(w->Piano->Text200(), Qt::Key_Tab);
        ASSERT_EQ(w->Piano->Rata(1)->Testo(), QStringLiteral("31/01/2026"));
        messaggi.azzera();
        Clicca(w->Command1);
    }
    std::unique_ptr<CONSOL> w;
};

TEST_F(ConsolRiporti, BalancesEnteredByHandDoNotStopItAndARerunCarriesNothingTwice)
{
    DaRiportare(80, 120);
    ApriSuccessiva();
    SaldiAMano();

    Consolida();
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Operazione effettuata"), 64, QString()}))
        << messaggi.testi().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(GestioneConsolidata());

    // The next period: the rows entered by hand as they were, the rows
    // carried beside them, marked as carried.
    const auto sf = LeggiApertura<DatiScadenzaFornitore>("sf");
    ASSERT_EQ(sf.size(), 2u);
    int carried = 0;
    for (const auto& [chiave, r] : sf) {
        EXPECT_EQ(r.tipo, TipoScadenzaFornitore_SaldoPrecedente) << chiave;
        if (r.riserva14 == 1.0) {
            ++carried;
            EXPECT_EQ(r.importo_dovuto, 80) << chiave;
        } else {
            EXPECT_EQ(r.importo_dovuto, 30) << chiave;
        }
    }
    EXPECT_EQ(carried, 1);
    const auto sd = LeggiApertura<DatiScadenza>("sd");
    ASSERT_EQ(sd.size(), 2u);
    carried = 0;
    for (const auto& [chiave, r] : sd) {
        EXPECT_EQ(r.tipo, TipoScadenza_SaldoPrecedenteProprietario) << chiave;
        if (r.riserva22 == 1.0) {
            ++carried;
            EXPECT_EQ(r.addebito, 120) << chiave;
        } else {
            EXPECT_EQ(r.addebito, 45) << chiave;
        }
    }
    EXPECT_EQ(carried, 1);

    // Again, after the warning: refused, nothing carried twice.
    Consolida();
    ASSERT_GE(messaggi.conta(), 2);
    EXPECT_EQ(messaggi.messaggi()[0].titolo, QStringLiteral("ATTENZIONE"));
    EXPECT_EQ(messaggi.ultimo().stile, 48);
    EXPECT_TRUE(messaggi.ultimo().testo.startsWith(QStringLiteral("La gestione successiva contiene già i saldi")));
    EXPECT_EQ(ContaApertura("sf"), 2);
    EXPECT_EQ(ContaApertura("sd"), 2);
    EXPECT_TRUE(w->isVisible());
}

// Lire carried into a euro period: the conversion opens ticked and cannot be
// unticked, its question is asked, and every amount arrives in euro
// (193.627 lire are 100,00 euro; carrying them unconverted would be 1.936
// times too much).
TEST_F(ConsolRiporti, LireIntoAEuroPeriodArriveConverted)
{
    gestione_euro = 0;
    DaRiportare(193627, 387254);
    ApriSuccessiva(); // a new period is in euro
    w = std::make_unique<CONSOL>();
    MostraPerClic(w.get());
    EXPECT_TRUE(w->Check4->isChecked());
    EXPECT_FALSE(w->Check4->isEnabled());
    EXPECT_EQ(w->Check10->text(), QStringLiteral("Arrotonda importi ad 1 Euro"));
    QTest::mouseClick(w->Check4, Qt::LeftButton); // a click changes nothing
    EXPECT_TRUE(w->Check4->isChecked());
    w.reset();

    Consolida();
    EXPECT_TRUE(messaggi.testi().contains(QStringLiteral("E' stato scelto di convertire gli importi trasferiti nella "
                                                         "gestione successiva in Euro. Confermare l'operazione.")));
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Operazione effettuata"));
    const auto sf = LeggiApertura<DatiScadenzaFornitore>("sf");
    ASSERT_EQ(sf.size(), 1u);
    EXPECT_EQ(sf.begin()->second.importo_dovuto, 100);
    const auto sd = LeggiApertura<DatiScadenza>("sd");
    ASSERT_EQ(sd.size(), 1u);
    EXPECT_EQ(sd.begin()->second.addebito, 200);
    EXPECT_EQ(GestioneApertura("02").saldo_precedente, 200);
}

} // namespace
} // namespace zp::test
