/*
 * Tests the commitments from the issue of a key to filtering, listing, validation, storing,
 * changing and closing. Records are either planted directly in the archive with the fixture's
 * Impegno or created through Registra_nuovo_impegno. The functions under test then work on them by
 * key, and the outcome is read back from the archive with Leggi1 or Tutti instead of being taken
 * from return values alone. Dialog fields hold dates as 10/03/2015, while the stored deadline and
 * request date are 20150310 and the closing date keeps its slashes. Several tests also check
 * messaggi, because staying silent is part of the expected behaviour.
 */
#include "agenda/FixtureAgenda.h"
#include "agenda/Impegni.h"

#include <QFile>

namespace zp::test {
namespace {

// Adds nothing to the fixture: TEST_F takes the suite name from the class, so these tests are
// reported on their own.
class ImpegniTest : public AgendaTest {};

// The new key depends on the highest key present and not on the number of records: with 1 and 7
// stored the answer is 8, and the gap from 2 to 6 is not filled.
TEST_F(ImpegniTest, ANewKeyIsTheLastKeyPlusOne)
{
    struct Caso {
        std::vector<const char*> presenti;
        const char* attesa;
    } casi[] = {
        {{}, "00000001"},
        {{"00000001", "00000007"}, "00000008"},
        {{"00000001", "00000002", "00000003", "00000004", "00000005", "00000006", "00000007"}, "00000008"},
        {{"00000099"}, "00000100"},
    };
    for (const Caso& c : casi) {
        // The archive is named after the number of keys, here k0, k2, k7 and k1. A new case with
        // one of these counts would collide with an archive made earlier in the loop.
        const QString nome = cartella_dati + QStringLiteral("k%1").arg(c.presenti.size());
        ASSERT_EQ(CreaArchivio(nome, QStringLiteral("imp")), 0);
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(nome, h), 0);
        for (const char* k : c.presenti)
            ASSERT_EQ(Scrivi(h, QString::fromLatin1(k), DatiImpegno{}, 1), 0);
        EXPECT_EQ(Chiave_successiva(h), QString::fromLatin1(c.attesa));
        // Also holds for the empty archive, where there is no last key to find: that must not
        // leave an error in the global status.
        EXPECT_EQ(stato_archivi, 0);
        ChiudiArchivio(h);
    }
    // The next number would need nine digits and keys have eight, so the result is an empty string
    // instead of a wrapped or longer key.
    EXPECT_EQ(Chiave_dopo(QStringLiteral("99999999")), QString());
}

// No counter is kept anywhere: once 2 is deleted the last key is 1 again, so the next registration
// gets 2. A key noted elsewhere may therefore come to mean another commitment.
TEST_F(ImpegniTest, TheKeyOfADeletedLastCommitmentIsIssuedAgain)
{
    CampiImpegno campi;
    campi.descrizione = QStringLiteral("Preventivo tetto");
    campi.data_termine = campi.data_richiesta = QStringLiteral("10/03/2015");
    EXPECT_EQ(Registra_nuovo_impegno(campi, QStringLiteral("Condominio Aurora")), QStringLiteral("00000001"));
    EXPECT_EQ(Registra_nuovo_impegno(campi, QStringLiteral("Condominio Aurora")), QStringLiteral("00000002"));
    Elimina_impegno(QStringLiteral("00000002"));
    EXPECT_EQ(Registra_nuovo_impegno(campi, QStringLiteral("Condominio Aurora")), QStringLiteral("00000002"));
}

TEST_F(ImpegniTest, AKeyTakenMeanwhileGivesTheNextFreeOne)
{
    Impegno("00000002", "20150310", 0, 0);
    Impegno("00000003", "20150310", 0, 0);
    // Inserisci_da_chiave works on a handle that is already open, unlike the functions that take
    // only a key.
    Apri_imp();
    DatiImpegno nuovo;
    nuovo.descrizione = "Nuovo";
    // Another workstation inserted 2 and 3 after this one read the last key (1).
    EXPECT_EQ(Inserisci_da_chiave(arch_imp, QStringLiteral("00000002"), nuovo), QStringLiteral("00000004"));
    // The attempts on 2 and 3 fail as duplicates before 4 succeeds, and their status must not
    // remain after the insertion.
    EXPECT_EQ(stato_archivi, 0);
    Chiudi_imp();
    DatiImpegno letto;
    ASSERT_TRUE(Leggi1("imp", QStringLiteral("00000004"), letto));
    EXPECT_EQ(letto.descrizione, "Nuovo");
    // The record that already held the proposed key must be left as it was, not overwritten.
    ASSERT_TRUE(Leggi1("imp", QStringLiteral("00000002"), letto));
    EXPECT_EQ(letto.descrizione, "Verifica");
}

// A filter holds the from date, the priority and the state, in that order. The date is inclusive:
// with 20150310 a deadline on that day passes and 20150309 does not. For the other two -1 accepts
// any value; 0 cannot serve for that, as it is a real priority and a real state.
TEST_F(ImpegniTest, FiltersByFromDatePriorityAndState)
{
    struct Caso {
        const char* termine;
        int16_t priorita, stato;
        FiltroImpegni filtro;
        bool mostrato;
    } casi[] = {
        {"20150310", 1, 0, {QStringLiteral("20150310"), -1, 0}, true},
        {"20150309", 1, 0, {QStringLiteral("20150310"), -1, 0}, false},
        {"20150311", 1, 1, {QStringLiteral("20150310"), -1, 0}, false},
        {"20150311", 1, 1, {QStringLiteral("20150310"), -1, 1}, true},
        {"20150311", 1, 1, {QStringLiteral("20150310"), -1, -1}, true},
        {"20150311", 0, 1, {QStringLiteral("20150310"), 0, -1}, true},
        {"20150311", 0, 0, {QStringLiteral("20150310"), 0, -1}, true},
        {"20150311", 2, 0, {QStringLiteral("20150310"), 0, -1}, false},
        {"20150311", 2, 0, {QStringLiteral("20150310"), 2, 0}, true},
    };
    for (const Caso& c : casi) {
        DatiImpegno i;
        i.data_termine = c.termine;
        i.priorita = c.priorita;
        i.stato = c.stato;
        EXPECT_EQ(Impegno_nel_filtro(i, c.filtro), c.mostrato) << c.termine << " " << c.priorita << c.stato;
    }
}

// The second cell and the colour come from the priority while the commitment is open, but a closed
// one shows Chiuso in green whatever its priority: the last case has priority 0 and is neither
// Alta nor red.
TEST_F(ImpegniTest, CellsShowPriorityOrClosedInColourAndTheRequester)
{
    struct Caso {
        int16_t priorita, stato, tipo;
        const char* cella2;
        QColor colore;
        const char* richiedente;
    } casi[] = {
        {0, 0, TipoRichiedente_Condomino, "Alta", QColor(255, 0, 0), "Bianchi Anna"},
        {1, 0, TipoRichiedente_Amministratore, "Media", QColor(255, 192, 128), "Amministratore"},
        {2, 0, TipoRichiedente_Altro, "Bassa", QColor(0, 0, 255), "Idraulico Neri"},
        {0, 1, TipoRichiedente_Altro, "Chiuso", QColor(0, 255, 0), "Idraulico Neri"},
    };
    for (const Caso& c : casi) {
        DatiImpegno i;
        i.data_termine = "20150310";
        i.data_richiesta = "20150102";
        i.descrizione = "Infiltrazione";
        i.priorita = c.priorita;
        i.stato = c.stato;
        i.tipo_richiedente = c.tipo;
        // Both requester fields are filled in every case, so a cell taken from the wrong one shows
        // up. For the administrator neither is used and a fixed word appears.
        i.richiedente = "Bianchi Anna";
        i.richiedente_altro = "Idraulico Neri";
        i.condominio = "Condominio Aurora";
        i.data_chiusura = c.stato ? "12/03/2015" : "";
        i.note = "Scala B";
        const RigaElencoAgenda r = Riga_impegno(QStringLiteral("00000003"), i);
        EXPECT_EQ(r.chiave, QStringLiteral("00000003"));
        // The deadline and the request date are turned from 20150310 into 10/03/2015, while the
        // closing date is shown as stored. The last cell is empty.
        EXPECT_EQ(r.celle, (QStringList{QStringLiteral("10/03/2015"), QString::fromLatin1(c.cella2),
                                        QStringLiteral("Infiltrazione"), QStringLiteral("02/01/2015"),
                                        QString::fromLatin1(c.richiedente), QStringLiteral("Condominio Aurora"),
                                        QString::fromLatin1(i.data_chiusura.c_str()), QStringLiteral("Scala B"),
                                        QString()}));
        EXPECT_EQ(r.colore, c.colore) << c.cella2;
    }
    // One heading for each of the nine cells above, the empty last one included.
    EXPECT_EQ(Intestazioni_impegni().size(), 9);
}

// Deadlines run against key order: 3 (10 March), 5 (12 March), 1 (20 April). Record 2 falls before
// the from date and record 4 is closed, so both are left out.
TEST_F(ImpegniTest, TheListComesInDeadlineOrderFromEveryCondominium)
{
    Impegno("00000001", "20150420", 1, 0, "Terzo");
    Impegno("00000002", "20150309", 1, 0, "Prima della data");
    Impegno("00000003", "20150310", 0, 0, "Primo");
    Impegno("00000004", "20150315", 2, 1, "Chiuso");
    Impegno("00000005", "20150312", 2, 0, "Secondo");
    QStringList descrizioni;
    QStringList chiavi;
    for (const RigaElencoAgenda& r : Elenco_impegni({QStringLiteral("20150310"), -1, 0})) {
        descrizioni << r.celle.at(2);
        chiavi << r.chiave;
    }
    EXPECT_EQ(descrizioni, (QStringList{"Primo", "Secondo", "Terzo"}));
    EXPECT_EQ(chiavi, (QStringList{"00000003", "00000005", "00000001"}));
    // With any state accepted the closed record 4 comes back, and only record 2 is still excluded
    // by its date.
    EXPECT_EQ(Elenco_impegni({QStringLiteral("20150310"), -1, -1}).size(), 4u);
}

// SetUp doesn't create the imp archive, so asking for the list is what brings it into being,
// without a message to the user.
TEST_F(ImpegniTest, AMissingArchiveIsCreatedEmpty)
{
    EXPECT_TRUE(Elenco_impegni({QStringLiteral("20150101"), -1, -1}).empty());
    // Either case of the extension will do, since some file systems tell them apart.
    EXPECT_TRUE(QFile::exists(cartella_dati + QStringLiteral("imp.ISD"))
                || QFile::exists(cartella_dati + QStringLiteral("imp.isd")));
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(ImpegniTest, ChecksRunInOrderAndTheFirstFailureIsTold)
{
    // The deadline and the request date are left at their defaults, and the valid cases pass
    // without them.
    auto campi = [](const char* descrizione, int16_t tipo, const char* nome, const char* altro, int16_t stato,
                    const char* chiusura) {
        CampiImpegno c;
        c.descrizione = QString::fromLatin1(descrizione);
        c.tipo_richiedente = tipo;
        c.richiedente = QString::fromLatin1(nome);
        c.richiedente_altro = QString::fromLatin1(altro);
        c.stato = stato;
        c.data_chiusura = QString::fromLatin1(chiusura);
        return c;
    };
    // The order is description, requester, closing date. The first case lacks both description and
    // name, and only the description is reported. Which requester field is needed follows from the
    // type, and the administrator needs none. The closing date counts only in state 1, and a mask
    // with blanks left in it is no date, even when the year is filled in as in __/__/2015.
    struct Caso {
        CampiImpegno campi;
        ControlloImpegno esito;
        const char* messaggio;
    } casi[] = {
        {campi("   ", TipoRichiedente_Condomino, "", "", 0, ""), ControlloImpegno::Descrizione,
         "Non è stata inserita la descrizione"},
        {campi(" Scale", TipoRichiedente_Condomino, "", "", 0, ""), ControlloImpegno::Nominativo,
         "Non è stato inserito il nominativo"},
        {campi("Scale", TipoRichiedente_Altro, "", "", 0, ""), ControlloImpegno::Richiedente,
         "Non è stato inserito il richiedente"},
        {campi("Scale", TipoRichiedente_Amministratore, "", "", 0, ""), ControlloImpegno::Valido, ""},
        {campi("Scale", TipoRichiedente_Amministratore, "", "", 1, "__/__/____"), ControlloImpegno::DataChiusura,
         "Non è stata inserita la data di chiusura"},
        {campi("Scale", TipoRichiedente_Amministratore, "", "", 1, "__/__/2015"), ControlloImpegno::DataChiusura,
         "Non è stata inserita la data di chiusura"},
        {campi("Scale", TipoRichiedente_Amministratore, "", "", 1, "12/03/2015"), ControlloImpegno::Valido, ""},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(Controlla_impegno(c.campi), c.esito) << c.messaggio;
        // The messages contain accented letters, so they are read as UTF-8. A valid outcome maps
        // to an empty message.
        EXPECT_EQ(Messaggio_controllo_impegno(c.esito), QString::fromUtf8(c.messaggio));
    }
}

TEST_F(ImpegniTest, ANewCommitmentIsStoredOpenWithTheCurrentCondominiumOrNone)
{
    CampiImpegno campi;
    campi.data_termine = QStringLiteral("20/03/2015");
    campi.descrizione = QStringLiteral("  Preventivo tetto ");
    campi.priorita = PrioritaImpegno_Alta;
    campi.data_richiesta = QStringLiteral("02/03/2015");
    campi.tipo_richiedente = TipoRichiedente_Condomino;
    campi.richiedente = QStringLiteral("Bianchi Anna");
    campi.note = QStringLiteral("urgente");
    campi.stato = StatoImpegno_Chiuso; // a new one is always open
    campi.data_chiusura = QStringLiteral("01/01/2015");
    ASSERT_EQ(Registra_nuovo_impegno(campi, QStringLiteral("Condominio Aurora")), QStringLiteral("00000001"));
    // The first registration left riferimento at its default, which attaches the current
    // condominium. With Nessuno the name passed in is ignored and the stored condominium stays
    // empty.
    campi.riferimento = RiferimentoImpegno_Nessuno;
    ASSERT_EQ(Registra_nuovo_impegno(campi, QStringLiteral("Condominio Aurora")), QStringLiteral("00000002"));
    DatiImpegno r;
    ASSERT_TRUE(Leggi1("imp", QStringLiteral("00000001"), r));
    EXPECT_EQ(r.data_termine, "20150320");
    EXPECT_EQ(r.data_richiesta, "20150302");
    // Spaces around the description are stored as typed: the check ignores them only to decide
    // whether the text is blank.
    EXPECT_EQ(r.descrizione, "  Preventivo tetto ");
    EXPECT_EQ(r.priorita, PrioritaImpegno_Alta);
    EXPECT_EQ(r.tipo_richiedente, TipoRichiedente_Condomino);
    EXPECT_EQ(r.richiedente, "Bianchi Anna");
    EXPECT_EQ(r.note, "urgente");
    EXPECT_EQ(r.stato, StatoImpegno_Aperto);
    // The closing date typed in the dialog is dropped together with the closed state.
    EXPECT_EQ(r.data_chiusura, "");
    EXPECT_EQ(r.condominio, "Condominio Aurora");
    EXPECT_EQ(r.riferimento, RiferimentoImpegno_CondominioAttuale);
    ASSERT_TRUE(Leggi1("imp", QStringLiteral("00000002"), r));
    EXPECT_EQ(r.condominio, "");
    EXPECT_EQ(r.riferimento, RiferimentoImpegno_Nessuno);
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(ImpegniTest, AChangeRewritesFromTheDialogAndMovesTheReference)
{
    // Impegno has no parameter for the condominium or the closing date, so the record it returns
    // is completed and written again under the same key.
    DatiImpegno altro = Impegno("00000001", "20150310", 0, 1);
    altro.condominio = "Residenza Tigli";
    altro.data_chiusura = "11/03/2015";
    Apri_imp();
    Scrivi(arch_imp, QStringLiteral("00000001"), altro, 0);
    Chiudi_imp();

    CampiImpegno campi;
    // Loading into dialog fields turns the stored 20150310 into 10/03/2015, the form in which
    // Varia_impegno takes it back.
    ASSERT_TRUE(Campi_impegno(QStringLiteral("00000001"), campi));
    EXPECT_EQ(campi.data_termine, QStringLiteral("10/03/2015"));
    EXPECT_EQ(campi.data_chiusura, QStringLiteral("11/03/2015"));
    EXPECT_EQ(campi.stato, StatoImpegno_Chiuso);

    // Reopened, still with the reference: told, then the current condominium.
    campi.stato = StatoImpegno_Aperto;
    EXPECT_EQ(Varia_impegno(QStringLiteral("00000001"), campi, QStringLiteral("Condominio Aurora")),
              EsitoScritturaAgenda::Scritto);
    // The commitment was stored for Residenza Tigli and now moves to Condominio Aurora. The user
    // is told once, and the change is written all the same.
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().stile, 64);
    EXPECT_EQ(messaggi.ultimo().titolo, QString());
    EXPECT_TRUE(messaggi.ultimo().testo.startsWith(QStringLiteral("I'impegno era stato registrato")));
    DatiImpegno r;
    ASSERT_TRUE(Leggi1("imp", QStringLiteral("00000001"), r));
    EXPECT_EQ(r.condominio, "Condominio Aurora");
    EXPECT_EQ(r.stato, StatoImpegno_Aperto);
    // Reopening clears the closing date, although campi still holds 11/03/2015.
    EXPECT_EQ(r.data_chiusura, "");

    // The same condominium again, or no reference: nothing is said.
    messaggi.azzera();
    // Depends on the change above, which already moved the record to Aurora, so reference and
    // current condominium now agree.
    Varia_impegno(QStringLiteral("00000001"), campi, QStringLiteral("Condominio Aurora"));
    campi.riferimento = RiferimentoImpegno_Nessuno;
    Varia_impegno(QStringLiteral("00000001"), campi, QStringLiteral("Residenza Tigli"));
    EXPECT_TRUE(messaggi.vuoto());
    ASSERT_TRUE(Leggi1("imp", QStringLiteral("00000001"), r));
    // Removing the reference empties the name even though another condominium was passed as
    // current.
    EXPECT_EQ(r.condominio, "");

    // A commitment deleted meanwhile is not written again.
    EXPECT_EQ(Varia_impegno(QStringLiteral("00000009"), campi, QStringLiteral("Condominio Aurora")),
              EsitoScritturaAgenda::Mancante);
    // Still one record: the change to the absent key 00000009 did not create it.
    EXPECT_EQ(Tutti<DatiImpegno>("imp").size(), 1u);
    EXPECT_TRUE(messaggi.vuoto());
}

// Closing takes only a key and a date, so every other field must come from the stored record. The
// reserve fields are filled because a record rebuilt from dialog fields would lose them.
TEST_F(ImpegniTest, ClosingKeepsEveryOtherFieldAndReplacesAnEarlierDate)
{
    DatiImpegno i = Impegno("00000004", "20150310", 2, 0, "Tinteggiatura");
    i.riserva13 = "riservato";
    i.riserva24 = 7;
    Apri_imp();
    Scrivi(arch_imp, QStringLiteral("00000004"), i, 0);
    Chiudi_imp();
    EXPECT_EQ(Chiudi_impegno(QStringLiteral("00000004"), QStringLiteral("15/03/2015")), EsitoScritturaAgenda::Scritto);
    // Closing a commitment that is already closed is accepted, and 16/03/2015 replaces 15/03/2015.
    EXPECT_EQ(Chiudi_impegno(QStringLiteral("00000004"), QStringLiteral("16/03/2015")), EsitoScritturaAgenda::Scritto);
    DatiImpegno r;
    ASSERT_TRUE(Leggi1("imp", QStringLiteral("00000004"), r));
    EXPECT_EQ(r.stato, StatoImpegno_Chiuso);
    EXPECT_EQ(r.data_chiusura, "16/03/2015");
    EXPECT_EQ(r.descrizione, "Tinteggiatura");
    EXPECT_EQ(r.priorita, 2);
    EXPECT_EQ(r.riserva13, "riservato");
    EXPECT_EQ(r.riserva24, 7);
    EXPECT_EQ(Chiudi_impegno(QStringLiteral("00000005"), QStringLiteral("16/03/2015")),
              EsitoScritturaAgenda::Mancante);
    EXPECT_EQ(Tutti<DatiImpegno>("imp").size(), 1u);
    EXPECT_TRUE(messaggi.vuoto());
}

// The year is the first four characters, the month the fifth and sixth, the day the last two, with
// no check on length or content. So the seven characters 2015031 give day 31, 201503155 gives day
// 55, and an empty date leaves just the two slashes. Characters are counted after UTF-8 decoding:
// an accented letter of two bytes counts as one.
TEST_F(ImpegniTest, AStoredDateIsShownWithSlashesWhateverItHolds)
{
    const struct {
        const char* salvata;
        const char* mostrata;
    } casi[] = {
        {"20150315", "15/03/2015"}, {"19991231", "31/12/1999"}, {"", "//"},
        {"2015031", "31/03/2015"},   {"201503155", "55/03/2015"}, {"2015031\xc3\xa0", "1\u00e0/03/2015"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(Data_elenco_agenda(c.salvata), QString::fromUtf8(c.mostrata)) << c.salvata;
}

} // namespace
} // namespace zp::test
