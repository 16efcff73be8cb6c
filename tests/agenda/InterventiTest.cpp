/*
 * Tests the works: which ones a filter lets through, how a row is built, the checks on the dialog,
 * and the life of a record from registration to deletion. Stored records come from the fixture's
 * Intervento or from Registra_nuovo_intervento, and the results are read back from the archive.
 * The planned date is stored as 20150310 and the date done as 12/03/2015. The condominium is a
 * name held in the dialog fields themselves, so no current condominium is passed in.
 */
#include "agenda/FixtureAgenda.h"
#include "agenda/Interventi.h"

namespace zp::test {
namespace {

class InterventiTest : public AgendaTest {};

// The from date is inclusive, and a state of -1 accepts both open and done works. The date still
// applies then: 20150309 is refused against 20150310 whatever the state.
TEST_F(InterventiTest, FiltersByPlannedDateAndState)
{
    struct Caso {
        const char* prevista;
        int16_t stato;
        FiltroInterventi filtro;
        bool mostrato;
    } casi[] = {
        {"20150310", 0, {QStringLiteral("20150310"), 0}, true},
        {"20150309", 0, {QStringLiteral("20150310"), 0}, false},
        {"20150309", 0, {QStringLiteral("20150310"), -1}, false},
        {"20150311", 1, {QStringLiteral("20150310"), 0}, false},
        {"20150311", 1, {QStringLiteral("20150310"), 1}, true},
        {"20150311", 0, {QStringLiteral("20150310"), 1}, false},
        {"20150311", 1, {QStringLiteral("20150310"), -1}, true},
    };
    for (const Caso& c : casi) {
        DatiIntervento i;
        i.data_prevista = c.prevista;
        i.stato = c.stato;
        EXPECT_EQ(Intervento_nel_filtro(i, c.filtro), c.mostrato) << c.prevista << " " << c.stato;
    }
}

TEST_F(InterventiTest, TheDateDoneShowsOnlyForAWorkDone)
{
    DatiIntervento i;
    i.data_prevista = "20150310";
    i.descrizione = "Potatura";
    i.fornitore = "Verde Srl";
    i.condominio = "Condominio Aurora";
    i.data_effettuato = "12/03/2015";
    i.note = "giardino";
    i.stato = StatoIntervento_Chiuso;
    EXPECT_EQ(Riga_intervento(QStringLiteral("00000001"), i).celle,
              (QStringList{"10/03/2015", "Potatura", "Verde Srl", "Condominio Aurora", "12/03/2015", "giardino", ""}));
    // Only the state changes: the record still holds 12/03/2015, but the fifth cell is now empty.
    i.stato = StatoIntervento_Aperto;
    EXPECT_EQ(Riga_intervento(QStringLiteral("00000001"), i).celle.at(4), QString());
    // An invalid colour means that the row has none of its own, where the rows of commitments
    // carry one.
    EXPECT_FALSE(Riga_intervento(QStringLiteral("00000001"), i).colore.isValid());
    EXPECT_EQ(Intestazioni_interventi().size(), 7);
}

// The planned dates put keys 3, 5 and 1 in that order. Record 2 lies before the from date and
// record 4 is done, so neither appears in the first list.
TEST_F(InterventiTest, TheListComesInPlannedDateOrder)
{
    Intervento("00000001", "20150401", 0, "Terzo");
    Intervento("00000002", "20150309", 0, "Prima");
    Intervento("00000003", "20150310", 0, "Primo");
    Intervento("00000004", "20150320", 1, "Fatto", "21/03/2015");
    Intervento("00000005", "20150315", 0, "Secondo");
    QStringList d;
    for (const RigaElencoAgenda& r : Elenco_interventi({QStringLiteral("20150310"), 0}))
        d << r.celle.at(1);
    EXPECT_EQ(d, (QStringList{"Primo", "Secondo", "Terzo"}));
    const auto fatti = Elenco_interventi({QStringLiteral("20150310"), 1});
    ASSERT_EQ(fatti.size(), 1u);
    EXPECT_EQ(fatti[0].chiave, QStringLiteral("00000004"));
    EXPECT_EQ(fatti[0].celle.at(4), QStringLiteral("21/03/2015"));
    // Any state brings in record 4 beside 1, 3 and 5, and record 2 stays out because of its date.
    EXPECT_EQ(Elenco_interventi({QStringLiteral("20150310"), -1}).size(), 4u);
}

// Description comes first, then supplier, then the date done, which counts only in state 1. The
// first case lacks two of them and reports the description. The supplier only has to be filled in:
// Verde passes although no supplier is stored in this test.
TEST_F(InterventiTest, ChecksRunInOrder)
{
    struct Caso {
        const char* descrizione;
        const char* fornitore;
        int16_t stato;
        const char* fatto;
        ControlloIntervento esito;
        const char* messaggio;
    } casi[] = {
        {"  ", "", 0, "", ControlloIntervento::Descrizione, "Non è stata inserita la descrizione"},
        {"Potatura", "", 0, "", ControlloIntervento::Fornitore, "Non è stato inserito il fornitore"},
        {"Potatura", "Verde", 0, "", ControlloIntervento::Valido, ""},
        {"Potatura", "Verde", 1, "__/__/____", ControlloIntervento::DataEffettuato,
         "Non è stata inserita la data di effettuazione"},
        {"Potatura", "Verde", 1, "12/03/2015", ControlloIntervento::Valido, ""},
    };
    for (const Caso& c : casi) {
        CampiIntervento campi;
        campi.descrizione = QString::fromLatin1(c.descrizione);
        campi.fornitore = QString::fromLatin1(c.fornitore);
        campi.stato = c.stato;
        campi.data_effettuato = QString::fromLatin1(c.fatto);
        EXPECT_EQ(Controlla_intervento(campi), c.esito) << c.messaggio;
        EXPECT_EQ(Messaggio_controllo_intervento(c.esito), QString::fromUtf8(c.messaggio));
    }
}

TEST_F(InterventiTest, NewCopyChangeAndCloseWriteTheRecord)
{
    CampiIntervento campi;
    campi.data_prevista = QStringLiteral("20/03/2015");
    campi.descrizione = QStringLiteral(" Potatura ");
    campi.fornitore = QStringLiteral("Giardini Rossi"); // not a supplier of this period
    campi.note = QStringLiteral("lato strada");
    campi.condominio = QStringLiteral("Residenza Tigli");
    ASSERT_EQ(Registra_nuovo_intervento(campi), QStringLiteral("00000001"));

    // The copy: the fields of the work, a new planned date, a new key.
    CampiIntervento copia;
    // Copying has no function of its own: the work is loaded into fresh fields, given another
    // planned date and registered as new.
    ASSERT_TRUE(Campi_intervento(QStringLiteral("00000001"), copia));
    EXPECT_EQ(copia.data_prevista, QStringLiteral("20/03/2015"));
    copia.data_prevista = QStringLiteral("20/04/2015");
    ASSERT_EQ(Registra_nuovo_intervento(copia), QStringLiteral("00000002"));
    DatiIntervento r;
    ASSERT_TRUE(Leggi1("int", QStringLiteral("00000002"), r));
    EXPECT_EQ(r.data_prevista, "20150420");
    EXPECT_EQ(r.descrizione, " Potatura ");
    EXPECT_EQ(r.fornitore, "Giardini Rossi");
    EXPECT_EQ(r.condominio, "Residenza Tigli");
    EXPECT_EQ(r.stato, StatoIntervento_Aperto);
    // Reads the original again to show that registering the copy left its planned date alone.
    ASSERT_TRUE(Leggi1("int", QStringLiteral("00000001"), r));
    EXPECT_EQ(r.data_prevista, "20150320");

    // Changed to done, then back to open.
    campi.stato = StatoIntervento_Chiuso;
    campi.data_effettuato = QStringLiteral("22/03/2015");
    EXPECT_EQ(Varia_intervento(QStringLiteral("00000001"), campi), EsitoScritturaAgenda::Scritto);
    ASSERT_TRUE(Leggi1("int", QStringLiteral("00000001"), r));
    EXPECT_EQ(r.stato, StatoIntervento_Chiuso);
    EXPECT_EQ(r.data_effettuato, "22/03/2015");
    // campi keeps 22/03/2015 from the step before, so the empty date found below is the work of
    // Varia_intervento, which drops it for an open work.
    campi.stato = StatoIntervento_Aperto;
    Varia_intervento(QStringLiteral("00000001"), campi);
    ASSERT_TRUE(Leggi1("int", QStringLiteral("00000001"), r));
    EXPECT_EQ(r.stato, StatoIntervento_Aperto);
    EXPECT_EQ(r.data_effettuato, "");

    // Closed through the list's command, twice: the later date stays.
    EXPECT_EQ(Chiudi_intervento(QStringLiteral("00000002"), QStringLiteral("25/04/2015")),
              EsitoScritturaAgenda::Scritto);
    EXPECT_EQ(Chiudi_intervento(QStringLiteral("00000002"), QStringLiteral("26/04/2015")),
              EsitoScritturaAgenda::Scritto);
    ASSERT_TRUE(Leggi1("int", QStringLiteral("00000002"), r));
    EXPECT_EQ(r.stato, StatoIntervento_Chiuso);
    EXPECT_EQ(r.data_effettuato, "26/04/2015");
    // Closing leaves the rest of the record alone, down to the spaces around the description.
    EXPECT_EQ(r.descrizione, " Potatura ");

    // A work gone meanwhile is neither changed nor closed.
    EXPECT_EQ(Varia_intervento(QStringLiteral("00000007"), campi), EsitoScritturaAgenda::Mancante);
    EXPECT_EQ(Chiudi_intervento(QStringLiteral("00000007"), QStringLiteral("26/04/2015")),
              EsitoScritturaAgenda::Mancante);
    Elimina_intervento(QStringLiteral("00000002"));
    // Only the first work is left, which also shows that the two calls on the absent key 00000007
    // created nothing.
    EXPECT_EQ(Tutti<DatiIntervento>("int").size(), 1u);
    // The last key is 00000001 again after the deletion, so 00000002 is issued a second time.
    EXPECT_EQ(Registra_nuovo_intervento(campi), QStringLiteral("00000002"));
    // Covers the whole test: not even changes and calls on a missing work produce a message, and
    // callers learn of the latter only from the result.
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(InterventiTest, TheDialogsOfferLiveCondominiumsAndThePeriodsSuppliersByName)
{
    Fornitore("00002", "Verde Srl");
    Fornitore("00001", "Ascensori Po");
    EXPECT_EQ(Nomi_fornitori_agenda(), (QStringList{"Ascensori Po", "Verde Srl"}));
    // Listing the condominiums has to go through the registry, whose current record is the global
    // rec_condo. This copy lets the test check that the current condominium is still in place
    // afterwards.
    const DatiCondominio prima = rec_condo;
    // Sorted by name, as by code Residenza Tigli (001) would come first. Vecchio Borgo is still in
    // the registry but has attivo at 0, so it is not offered.
    EXPECT_EQ(Nomi_condomini_agenda(), (QStringList{"Condominio Aurora", "Residenza Tigli"}));
    EXPECT_EQ(rec_condo.descrizione, prima.descrizione);
}

} // namespace
} // namespace zp::test
