// A whole year of a supercondominium of three buildings, one unit each, with
// a change of owner and a change of tenant: created, expenses registered,
// dues received, final balance, next period opened and consolidated, and a
// receipt in the next period, against totals computed by hand.
//
// Item "Pulizie", table 1 across the buildings (500, 300, 200), owner 60 %
// and tenant 40 %, changes by the date of the registration. Unit 01001 (no
// tenant) changes owner on 01/07 (P1 -> P4); unit 02001 changes tenant on
// 01/07 (T1 -> T2); unit 03001 is P3's. Expenses: 1000 on 15/03, paid in
// cash, and 2000 on 15/10, unpaid, both from supplier F.
//   01001: P1 500 (before the change), P4 1000.
//   02001: owner P2 180 + 360 = 540; T1 120, paid by T1; T2 240.
//   03001: P3 200 + 400 = 600, 250 received on account: 350.
// Carried: P4 1000, P2 540, T2 240, P3 350 as two instalments each; P1's 500
// and T1's 0 only in the total 2630. Supplier F: paid 1000 of 3000, 2000
// owed. Cash: 370 received, 1000 paid: -630.
#include "closing/AperturaGestione.h"
#include "closing/Consolidamento.h"
#include "closing/Consuntivo.h"

#include "AperturaArchivi.h"
#include "condominium/CreaCondominio.h"
#include "dues/Incassi.h"
#include "expenses/Registrazione.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <map>

using namespace zp;

namespace {

const QString kAnnoCassa = QStringLiteral("00051"); // the cash account a new condominium gets

// A record into an archive of the current period.
template <class R> void AnnoScrivi(const char* breve, const QString& chiave, const R& r)
{
    test::ScriviApertura(breve, chiave, r, codice_gestione);
}

void AnnoContesto(const QString& gestione, const char* inizio, const char* fine)
{
    if (arch_pr)
        ChiudiArchivio(arch_pr);
    codice_gestione = gestione;
    inizio_gestione = QLatin1String(inizio);
    fine_gestione = QLatin1String(fine);
    gestione_euro = 1;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
}

class ConsolidaAnno : public ::testing::Test {
public:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        rec_param = Parametri{};
        cambio_lire_euro = 1936.27;
        ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
        Apri_condo();
        ASSERT_EQ(stato_archivi, 0);
    }
    void TearDown() override
    {
        ChiudiArchivio(arch_pr);
        arch_pr = 0;
        ChiudiArchivio(arch_condo);
    }

    void Persona(const char* codice, const char* nome)
    {
        DatiNominativo p{};
        p.nominativo = nome;
        AnnoScrivi("pp", QLatin1String(codice), p);
    }
    void Unita(const char* chiave, const char* edificio, double millesimi, const char* proprietario,
               const char* inquilino)
    {
        DatiUnita u{};
        u.codice_edificio = edificio;
        u.codice_proprietario = proprietario;
        u.codice_inquilino = inquilino;
        u.valori_tabelle[1] = millesimi;
        AnnoScrivi("edi", QLatin1String(chiave), u);
        DatiRipartizioneEdificio t{};
        t.valori_tabelle[1] = millesimi;
        AnnoScrivi("ted", QLatin1String(edificio), t);
    }
    void Spesa(const char* data, double importo, bool pagata)
    {
        Registrazione r;
        r.movimento.data = data;
        r.movimento.voce_spesa = "Pulizie";
        r.movimento.voce_data = r.movimento.voce_spesa + r.movimento.data;
        r.movimento.codice_fornitore = "00090";
        r.movimento.descrizione = "Pulizie scale";
        r.movimento.tipo = TipoMovimento_SpesaDaRipartire;
        r.movimento.pagata = pagata ? 1 : 0;
        r.movimento.avere = importo;
        r.importo = Currency(importo);
        r.fornitore = QStringLiteral("00090");
        r.pagata = pagata;
        if (pagata) {
            r.cassa = true;
            r.descrizione_cassa = QStringLiteral("Pulizie scale");
            r.cassa_avere = Currency(importo);
            r.conto = kAnnoCassa;
            r.descrizione_conto = QStringLiteral("Pulizie scale");
        }
        r.posizioni = PosizioniTabellari();
        ASSERT_TRUE(Registra(r).fatto);
    }
    // A due typed by hand and a receipt on it (whole when `acconto` is 0).
    void Incasso(const char* persona, const char* unita, int16_t soggetto, double dovuto, double acconto)
    {
        QString chiave;
        ASSERT_EQ(RegistraScadenzaManuale(QStringLiteral("20250601"), QLatin1String(persona), QLatin1String(unita),
                                          QStringLiteral("Rata"), TipoScadenza_Manuale, soggetto, Currency(dovuto),
                                          &chiave),
                  EsitoScadenzaManuale::Fatto);
        ASSERT_EQ(RegistraIncasso(chiave, QStringLiteral("20250610"), kAnnoCassa, Currency(acconto),
                                  QStringLiteral("Incasso"),
                                  acconto > 0 ? TipoMovimento_IncassoAcconto : TipoMovimento_Incasso),
                  EsitoIncasso::Fatto);
    }

    test::TempDir dir;
    test::MessaggiRegistrati messaggi;
};

TEST_F(ConsolidaAnno, AScriptedYearMatchesTheTotalsComputedByHand)
{
    // Create.
    DatiNuovoCondominio d;
    d.descrizione = QStringLiteral("Parco dei Tigli");
    d.supercondominio = true;
    d.edifici = {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}};
    d.descrizione_gestione = QStringLiteral("Gestione 2025");
    d.data_inizio = QStringLiteral("01/01/2025");
    d.data_fine = QStringLiteral("31/12/2025");
    d.piano.numero_rate = 1;
    d.piano.date_rate[1] = QStringLiteral("31/01/2025");
    QString codice;
    ASSERT_TRUE(Crea_condominio(d, &codice));
    codice_condominio = codice;
    ASSERT_EQ(Leggi(arch_condo, 0, 1, codice, rec_condo), 0);
    AnnoContesto(QStringLiteral("01"), "20250101", "20251231");

    for (const auto& [k, n] : std::map<const char*, const char*>{{"00101", "P1"}, {"00102", "P2"}, {"00103", "P3"},
                                                                {"00104", "P4"}, {"00110", "T1"}, {"00111", "T2"}})
        Persona(k, n);
    DatiFornitore f{};
    f.nominativo = "F";
    AnnoScrivi("ff", QStringLiteral("00090"), f);
    DatiTabella t{};
    t.descrizione = "Generale";
    t.tipo = TipoTabella_Millesimale;
    AnnoScrivi("tab", QStringLiteral("001"), t);
    DatiVoceSpesa v{};
    v.descrizione = "Pulizie";
    v.numero_tabella = 1;
    v.supercondominio = 1;
    v.percentuale_proprietario = 60;
    v.percentuale_inquilino = 40;
    v.criterio_subentro = 1;
    AnnoScrivi("spe", QStringLiteral("Pulizie"), v);
    Unita("01001", "01", 500, "00101", "");
    Unita("02001", "02", 300, "00102", "00110");
    Unita("03001", "03", 200, "00103", "");
    // The changes, registered on the units.
    auto edi = test::LeggiApertura<DatiUnita>("edi", "01");
    DatiUnita u1 = edi["01001"];
    u1.subentro_proprietario = 1;
    u1.data_subentro_proprietario = "20250701";
    u1.codice_nuovo_proprietario = "00104";
    AnnoScrivi("edi", QStringLiteral("01001"), u1);
    DatiUnita u2 = edi["02001"];
    u2.subentro_inquilino = 1;
    u2.data_subentro_inquilino = "20250701";
    u2.codice_nuovo_inquilino = "00111";
    AnnoScrivi("edi", QStringLiteral("02001"), u2);

    // Register and receive.
    Spesa("20250315", 1000, true);
    Spesa("20251015", 2000, false);
    Incasso("00103", "03001", TipoPagante_Proprietario, 600, 250);
    Incasso("00110", "02001", TipoPagante_Inquilino, 120, 0);
    ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();

    // Final balance.
    OpzioniConsuntivo oc;
    const EsitoConsuntivo consuntivo = CalcolaConsuntivo(oc);
    ASSERT_TRUE(consuntivo.scritto);
    EXPECT_EQ(consuntivo.totale_non_ripartito, Currency());
    std::map<QString, SaldiApertura> saldi;
    for (const UnitaConsuntivo& uc : consuntivo.unita)
        saldi[uc.chiave] = SaldiUnitaApertura(uc);
    ASSERT_EQ(saldi.size(), 3u);
    EXPECT_EQ(saldi["01001"].proprietario, Currency(1000));
    EXPECT_EQ(saldi["01001"].prec_proprietario, Currency(500));
    EXPECT_EQ(saldi["02001"].proprietario, Currency(540));
    EXPECT_EQ(saldi["02001"].inquilino, Currency(240));
    EXPECT_EQ(saldi["02001"].prec_inquilino, Currency(0));
    EXPECT_EQ(saldi["03001"].proprietario, Currency(350));

    // Open the next period.
    DatiAperturaGestione a;
    a.descrizione = QStringLiteral("Gestione 2026");
    a.data_inizio = QStringLiteral("01/01/2026");
    a.data_fine = QStringLiteral("31/12/2026");
    ASSERT_TRUE(Apri_gestione_successiva(a));

    // Consolidate: two equal instalments.
    OpzioniConsolidamento o;
    o.piano.numero_rate = 2;
    o.piano.date = DateRateApertura(QStringLiteral("31/01/2026"), 2);
    o.elenchi = LeggiElenchiConsolidamento();
    const EsitoConsolidamento esito = Consolida(o);
    ASSERT_TRUE(esito.riuscito);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    EXPECT_EQ(esito.scadenze.totale, Currency(2630));
    ASSERT_EQ(esito.scadenze.precedenti.size(), 1u);
    EXPECT_EQ(esito.scadenze.precedenti[0].codice_nominativo, QStringLiteral("00101"));
    EXPECT_EQ(esito.scadenze.precedenti[0].saldo, Currency(500));

    const QString succ = QStringLiteral("02");
    EXPECT_EQ(test::LeggiApertura<DatiGestione>("ges", succ)["1"].saldo_precedente, 2630);
    std::map<std::string, double> dovuto; // per person, over the opening instalments
    int righe = 0;
    for (const auto& [k, r] : test::LeggiApertura<DatiScadenza>("sd", succ)) {
        dovuto[r.codice_nominativo] += r.addebito;
        ++righe;
    }
    EXPECT_EQ(righe, 8);
    EXPECT_EQ(dovuto, (std::map<std::string, double>{{"00102", 540}, {"00103", 350}, {"00104", 1000}, {"00111", 240}}));
    auto sf = test::LeggiApertura<DatiScadenzaFornitore>("sf", succ);
    ASSERT_EQ(sf.size(), 1u);
    EXPECT_EQ(sf.begin()->second.importo_dovuto, 2000);
    EXPECT_EQ(test::LeggiApertura<DatiCassa>("cas", succ)["1"].saldo_precedente, -630);
    EXPECT_EQ(test::LeggiApertura<DatiContoCorrente>("cc", succ)[kAnnoCassa.toStdString()].saldo_precedente, -630);

    // Work in the next period: its holders are the successors, and P3's
    // first instalment is received.
    AnnoContesto(succ, "20260101", "20261231");
    auto edi2 = test::LeggiApertura<DatiUnita>("edi", succ);
    EXPECT_EQ(edi2["01001"].codice_proprietario, "00104");
    EXPECT_EQ(edi2["02001"].codice_inquilino, "00111");
    auto aperte = ScadenzeAperte(QStringLiteral("00103"));
    ASSERT_EQ(aperte.size(), 2u);
    EXPECT_EQ(aperte[0].aperto, Currency(175));
    ASSERT_EQ(RegistraIncasso(aperte[0].chiave, QStringLiteral("20260131"), kAnnoCassa, Currency(),
                              QStringLiteral("Incasso"), TipoMovimento_Incasso),
              EsitoIncasso::Fatto);
    aperte = ScadenzeAperte(QStringLiteral("00103"));
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte[0].aperto, Currency(175));

    // The next period's final balance starts from the carried rows.
    const EsitoConsuntivo secondo = CalcolaConsuntivo(oc);
    ASSERT_TRUE(secondo.scritto);
    std::map<QString, SaldiApertura> saldi2;
    for (const UnitaConsuntivo& uc : secondo.unita)
        saldi2[uc.chiave] = SaldiUnitaApertura(uc);
    EXPECT_EQ(saldi2["03001"].proprietario, Currency(175));
    EXPECT_EQ(saldi2["01001"].proprietario, Currency(1000));
    EXPECT_EQ(saldi2["02001"].inquilino, Currency(240));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
}

} // namespace
