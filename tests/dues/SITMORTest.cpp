// The lists of defaulters: this condominium's and every condominium's.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/SITMOR.h"
#include "dues/SITMOR2.h"
#include "shell/RegistroFinestre.h"
#include "storage/records/DatiGestione.h"
#include "support/AltraPostazione.h"
#include "support/ArchiviAltrove.h"
#include "support/ClicFinestra.h"

#include <QFile>

#include <functional>

namespace zp::test {
namespace {

// Every archive of period `gestione` of `condominio` the folder lacks, so
// that the period stands as the program makes one.
void CompletaPeriodoSitmor(const QString& condominio, const QString& gestione)
{
    // Only the entries whose scope is Ambito::Gestione are made, and an archive whose .ISM file
    // exists is skipped, so records already written for the period stay. A failed ASSERT_EQ leaves
    // this helper only: the calling test runs on, marked as failed.
    for (const VoceCatalogo& v : Catalogo()) {
        const QString nome = NomeArchivio(QLatin1String(v.breve), condominio, gestione);
        if (v.ambito == Ambito::Gestione && !QFile::exists(nome + QStringLiteral(".ISM")))
            ASSERT_EQ(CreaArchivio(nome, QLatin1String(v.breve)), 0) << v.breve;
    }
}

// Sets up three persons whose rows cover the cases of the list: Rossi owes 1234.50 from January
// and 100 from April, Bianchi owes 50 and has paid 50, Verdi owes 10 from March. The tests then
// open a window, type a date, press "OK" and compare the lines and the total, or build the printed
// document directly. The last two tests add further condominiums and periods to the same folder.
class SITMORTest : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        // The name is longer than the 30 characters of its column, so that its line shows the cut.
        Persona("00003", "Verdi Giuseppe Maria Antonio Francesco");
        MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 1234.5));
        MettiRiga("00000002", Riga("00001", "20240401", "Rata 2", TipoScadenza_RataPreventivo, 100));
        MettiRiga("00000003", Riga("00002", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 50));
        DatiScadenza pag = Riga("00002", "20240501", "Incasso", TipoScadenza_Pagamento, 0, 50);
        // A payment carries no due date. Without this row counting, Bianchi would appear with
        // 50,00 in the list at 31/03/2024.
        pag.data_scadenza.clear();
        MettiRiga("00000004", pag); // paid after the date: still counts
        MettiRiga("00000005", Riga("00003", "20240301", "Conguaglio", TipoScadenza_Manuale, 10));
    }
    void TearDown() override
    {
        // The windows go before the base fixture is taken down. A test need not have opened either
        // of them, and deleting a null pointer does nothing.
        delete Finestra(QStringLiteral("SITMOR"));
        delete Finestra(QStringLiteral("SITMOR2"));
        FixtureScadenze::TearDown();
    }
};

TEST_F(SITMORTest, ListsThePersonsInArrearsAtTheDate)
{
    RegistraFinestreScadenze();
    auto* w = qobject_cast<SITMOR*>(MostraFinestra(QStringLiteral("SITMOR"), Apertura::FinestraPropria));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Label11->text(), QStringLiteral("Nominativo                        Importo"));
    // The box offers all three persons, Bianchi too although she owes nothing, in name order: her
    // code 00002 comes first. The code stands at the end of the text, after the blanks.
    ASSERT_EQ(w->Combo1->count(), 3);
    EXPECT_EQ(w->Combo1->itemText(0), QStringLiteral("Bianchi Anna") + QString(40, QLatin1Char(' ')) +
                                          QStringLiteral("00002"));
    MostraPerClic(w);
    MessaggiRegistrati m;
    // Printing is asked before any "OK", while the list is still empty.
    Clicca(w->Command2);
    EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{QStringLiteral("Nessun dato da stampare"), 48, QString()}));

    // The field takes the digits without separators. At 31/03/2024 Rossi's April instalment is not
    // due yet, which leaves 1234.50, Verdi owes 10, and Bianchi's 50 - 50 = 0 keeps her out: two
    // lines, 1244.50 in total.
    ScriviNelCampo(w->Text1, QStringLiteral("31032024"));
    Clicca(w->Command1);
    ASSERT_EQ(w->List1->count(), 2);
    EXPECT_EQ(w->List1->item(0)->text(), QStringLiteral("Rossi Mario").leftJustified(30) + QStringLiteral("   1.234,50"));
    // A long name is cut to its 30 characters.
    EXPECT_EQ(w->List1->item(1)->text(), QStringLiteral("Verdi Giuseppe Maria Antonio F      10,00"));
    EXPECT_EQ(w->Label20->text(), QStringLiteral("1.244,50"));
    // A due counts on its own date: at 01/04/2024 the second instalment joins in, 1234.50 + 100 =
    // 1334.50.
    ScriviNelCampo(w->Text1, QStringLiteral("01042024"));
    Clicca(w->Command1);
    EXPECT_EQ(w->List1->item(0)->text().right(11), QStringLiteral("   1.334,50"));
}

TEST_F(SITMORTest, ThePrintOfTheList)
{
    // The document reads the heading and the condominium's address from these global records, not
    // from its arguments, so they must be filled before the call.
    rec_param.intestazione_stampe = 1;
    rec_param.intestazione1 = "Studio Neri";
    rec_condo.indirizzo = "Via Roma 1";
    rec_condo.citta = "Torino";
    const Documento d = DocumentoMorosi(true, QStringLiteral("31/03/2024"), IntestazioneSITMOR(),
                                        {QStringLiteral("riga")}, QStringLiteral("10,00"));
    // Only the texts are compared; an empty string stands for a blank line of the page.
    QStringList testi;
    for (const ElementoDocumento& e : d) testi.push_back(e.testo);
    EXPECT_EQ(testi, (QStringList{QStringLiteral("Studio Neri"), QString(), QStringLiteral("Condominio Aurora"),
                                  QStringLiteral("Via Roma 1"), QStringLiteral("Torino"), QString(),
                                  QStringLiteral("ELENCO CONDOMINI MOROSI FINO ALLA DATA: 31/03/2024"), QString(),
                                  IntestazioneSITMOR(), QStringLiteral("riga"), QString(),
                                  QStringLiteral("Totale: 10,00")}));
    // Every condominium's list carries neither the heading nor the condominium.
    EXPECT_EQ(DocumentoMorosi(false, QStringLiteral("31/03/2024"), IntestazioneSITMOR2(), {}, QStringLiteral("0,00"))
                  .size(),
              6u);
}

TEST_F(SITMORTest, EveryCondominiumInItsLastPeriodLiraArrearsInEuro)
{
    ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("condo")), QStringLiteral("condo")), 0);
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("condo")), arch_condo), 0);
    DatiCondominio c;
    c.descrizione = "Condominio Aurora";
    Scrivi(arch_condo, QStringLiteral("001"), c, 0);
    c.descrizione = "Borgo Antico";
    Scrivi(arch_condo, QStringLiteral("002"), c, 0);
    c.descrizione = "Senza gestioni";
    Scrivi(arch_condo, QStringLiteral("003"), c, 0);
    // The current condominium also has a later period "02": that one counts.
    auto periodo = [](const char* condominio, const char* gestione, double euro) {
        // The archives must exist before "ges" is opened below to receive the period's record.
        CompletaPeriodoSitmor(QLatin1String(condominio), QLatin1String(gestione));
        int32_t h = 0;
        ApriArchivio(NomeArchivio(QStringLiteral("ges"), QLatin1String(condominio), QLatin1String(gestione)), h);
        DatiGestione g;
        // This figure tells the currency of the period: 1.0 for amounts in euro, 0.0 for amounts
        // in lire that the list must convert.
        g.importi_euro = euro;
        Scrivi(h, QStringLiteral("1"), g, 0);
        ChiudiArchivio(h);
    };
    auto metti = [](const char* condominio, const char* gestione, const char* breve, const QString& chiave,
                    const auto& rec) {
        int32_t h = 0;
        ApriArchivio(NomeArchivio(QLatin1String(breve), QLatin1String(condominio), QLatin1String(gestione)), h);
        Scrivi(h, chiave, rec, 0);
        ChiudiArchivio(h);
    };
    // Condominium 001 already has period "01" from the fixture, so its "02" hides the debts of
    // Rossi and Verdi. Condominium 002 has one period, in lire, and 003 gets none.
    periodo("001", "02", 1.0);
    periodo("002", "01", 0.0);
    DatiNominativo p;
    p.nominativo = "Gialli Luca";
    metti("001", "02", "pp", QStringLiteral("00009"), p);
    metti("001", "02", "sd", QStringLiteral("00000001"), Riga("00009", "20240101", "Rata", 1, 200));
    p.nominativo = "Neri Carla";
    metti("002", "01", "pp", QStringLiteral("00001"), p);
    metti("002", "01", "sd", QStringLiteral("00000001"), Riga("00001", "20240101", "Rata", 1, 1000000));

    // The recorder stands before the window opens, so a message shown at opening is counted along
    // with those shown by "OK".
    MessaggiRegistrati messaggi;
    RegistraFinestreScadenze();
    auto* w = qobject_cast<SITMOR2*>(MostraFinestra(QStringLiteral("SITMOR2"), Apertura::FinestraPropria));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Combo1->count(), 3);
    EXPECT_EQ(w->Combo1->itemText(0), QStringLiteral("Borgo Antico") + QString(30, QLatin1Char(' ')) +
                                          QStringLiteral("002"));
    MostraPerClic(w);
    ScriviNelCampo(w->Text1, QStringLiteral("31122024"));
    Clicca(w->Command1);
    ASSERT_EQ(w->List1->count(), 2);
    // The columns are 31, 40 and 11 characters wide. One million lire at 1936.27 to the euro gives
    // 516.46. Neri comes before Gialli because the lines follow the condominium's name, Borgo
    // before Condominio, and not the person's.
    EXPECT_EQ(w->List1->item(0)->text(), QStringLiteral("Neri Carla").leftJustified(31) +
                                             QStringLiteral("Borgo Antico").leftJustified(40) +
                                             QStringLiteral("     516,46"));
    EXPECT_TRUE(w->List1->item(1)->text().startsWith(QStringLiteral("Gialli Luca")));
    // 516.46 converted from lire plus Gialli's 200 already in euro.
    EXPECT_EQ(w->Label20->text(), QStringLiteral("716,46"));
    // The registry's record without any period is named as left out.
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_TRUE(messaggi.ultimo().testo.contains(
        QStringLiteral("- Senza gestioni (codice 003): nella cartella dei dati non c'è nessuna sua gestione completa")))
        << messaggi.ultimo().testo.toStdString();
    // Going through the other condominiums must leave the global record of the current one as it
    // was.
    EXPECT_EQ(rec_condo.descrizione, "Condominio Aurora");
    // The test opened this global handle itself; it is set to zero so that nothing later takes the
    // closed handle for an open one.
    ChiudiArchivio(arch_condo);
    arch_condo = 0;
}

// A period of "Borgo Antico" (002) as another workstation opens it: its
// period record and its person "Neri Carla" owing `dovuto`. 0 when made.
int PeriodoBorgoSitmor2(const char* gestione, double dovuto)
{
    // Creates one archive and writes one record in it. The chain stops at the first step that
    // fails, and the handle is closed in either case.
    auto metti = [gestione](const char* breve, const QString& chiave, const auto& rec) {
        const QString nome = NomeArchivio(QLatin1String(breve), QStringLiteral("002"), QLatin1String(gestione));
        int32_t h = 0;
        const bool fatto = CreaArchivio(nome, QLatin1String(breve)) == 0 && ApriArchivio(nome, h) == 0
                           && Scrivi(h, chiave, rec, 0) == 0;
        ChiudiArchivio(h);
        return fatto;
    };
    DatiGestione g;
    g.importi_euro = 1.0;
    DatiNominativo p;
    p.nominativo = "Neri Carla";
    DatiScadenza rata;
    rata.data = rata.data_scadenza = "20240101";
    rata.codice_nominativo = "00001";
    // This key joins the person's code and the date: "00001" and "20240101" give "0000120240101".
    rata.nominativo_data = "0000120240101";
    rata.tipo = TipoScadenza_RataPreventivo;
    rata.addebito = dovuto;
    // The person and the due are written before the period record "ges"; the first failure ends
    // the chain and returns 1.
    if (!(metti("pp", QStringLiteral("00001"), p) && metti("sd", QStringLiteral("00000001"), rata)
          && metti("ges", QStringLiteral("1"), g)))
        return 1;
    // The period's other archives, when they are not there yet.
    for (const VoceCatalogo& v : Catalogo()) {
        const QString nome = NomeArchivio(QLatin1String(v.breve), QStringLiteral("002"), QLatin1String(gestione));
        if (v.ambito == Ambito::Gestione && !QFile::exists(nome + QStringLiteral(".ISM"))
            && CreaArchivio(nome, QLatin1String(v.breve)) != 0)
            return 1;
    }
    return 0;
}

// Does `fai` to each archive "ges", "pp" and "sd" of period 02 of "Borgo
// Antico"; 0 when each was done.
int ArchiviBorgoSitmor2(int (*fai)(const QString&))
{
    // Only these three are touched. The other archives of period 02 stay in the folder, so a
    // "deleted" period still leaves files behind and must nevertheless stop counting.
    for (const char* b : {"ges", "pp", "sd"})
        if (fai(NomeArchivio(QLatin1String(b), QStringLiteral("002"), QStringLiteral("02"))) != 0)
            return 1;
    return 0;
}

// The list of every condominium while its window is open: another
// workstation opens a later period of "Borgo Antico", its period archive is
// then replaced by a file that is no archive, then the period comes back
// with its archives' names in capitals, then it is deleted. Each "OK" lists
// Borgo Antico from its last period that stands.
TEST_F(SITMORTest, EveryCondominiumsListFollowsThePeriodsAnotherWorkstationMakesAndDeletes)
{
    ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
    Apri_condo();
    ASSERT_EQ(stato_archivi, 0);
    DatiCondominio c;
    c.attivo = 1;
    c.descrizione = "Condominio Aurora";
    ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("001"), c, 0), 0);
    c.descrizione = "Borgo Antico";
    ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("002"), c, 0), 0);
    // The period record of the current condominium is written first; CompletaPeriodoSitmor then
    // adds just the archives still lacking and leaves this one alone.
    ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("ges")), QStringLiteral("ges")), 0);
    DatiGestione g;
    g.importi_euro = 1.0;
    Metti("ges", QStringLiteral("1"), g);
    CompletaPeriodoSitmor(QStringLiteral("001"), QStringLiteral("01"));
    ASSERT_EQ(PeriodoBorgoSitmor2("01", 100), 0);

    RegistraFinestreScadenze();
    auto* w = qobject_cast<SITMOR2*>(MostraFinestra(QStringLiteral("SITMOR2"), Apertura::FinestraPropria));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    ScriviNelCampo(w->Text1, QStringLiteral("31122024"));

    // The expected line for Borgo Antico, in the same 31, 40 and 11 character columns; only the
    // amount changes from step to step.
    auto borgo = [](const char* importo) {
        return QStringLiteral("Neri Carla").leftJustified(31) + QStringLiteral("Borgo Antico").leftJustified(40) +
               QString::fromLatin1(importo).rightJustified(11);
    };
    struct Passo {
        const char* nome;
        // Returns 0 when the other workstation's work succeeded. Null means that the step changes
        // nothing in the folder.
        std::function<int()> altra_postazione;
        const char* dovuto;
    };
    // The steps build on one another and cannot be reordered: each finds the folder as the one
    // before left it. Period 01 always owes 100, so a return to 100,00 shows that period 02 was
    // passed over.
    const Passo passi[] = {
        {"period 01 only", nullptr, "100,00"},
        {"period 02 opened", [] { return PeriodoBorgoSitmor2("02", 300); }, "300,00"},
        {"period 02 no archive",
         [] { return GuastaArchivioAltrove(NomeArchivio(QStringLiteral("ges"), QStringLiteral("002"), QStringLiteral("02"))); },
         "100,00"},
        {"period 02 back in capitals",
         [] {
             // The file that is no archive is removed first, then the three archives are written
             // again with 500 owed, and only then are their names turned into capitals.
             return ArchiviBorgoSitmor2(TogliArchivioAltrove) == 0 && PeriodoBorgoSitmor2("02", 500) == 0
                        ? ArchiviBorgoSitmor2(ArchivioInMaiuscoleAltrove)
                        : 1;
         },
         "500,00"},
        {"period 02 deleted", [] { return ArchiviBorgoSitmor2(TogliArchivioAltrove); }, "100,00"},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.nome);
        if (p.altra_postazione)
            ASSERT_EQ(AltraPostazione(p.altra_postazione), 0);
        // The window stays the same through all the steps, so each "OK" has to look at the folder
        // again; periods remembered from the opening would still give 100,00 at the second step.
        Clicca(w->Command1);
        // One line for Borgo Antico and two for the current condominium. A damaged last period
        // must not drop its condominium, which would leave two lines.
        ASSERT_EQ(w->List1->count(), 3);
        EXPECT_EQ(w->List1->item(0)->text(), borgo(p.dovuto));
        EXPECT_TRUE(w->List1->item(1)->text().startsWith(QStringLiteral("Rossi Mario")));
        EXPECT_TRUE(w->List1->item(2)->text().startsWith(QStringLiteral("Verdi Giuseppe")));
    }
    ChiudiArchivio(arch_condo);
    arch_condo = 0;
}

} // namespace
} // namespace zp::test
