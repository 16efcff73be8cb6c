/*
 * Exercises the agenda's notes: how a day and a user become a record key and back, how a note is
 * saved, emptied and read, and how the notes are searched by text. Each test works on the archive
 * "gg" of the data folder, opened before it and closed after it through the shared handle `gg`.
 * Records are either saved through the agenda's own functions or written directly, when a test
 * needs an exact set of notes or a malformed key. The messages collected in `messaggi` tell
 * whether a failure was reported, and how many times.
 */
#include "agenda/Agenda.h"
#include "agenda/FixtureAgenda.h"
#include "storage/Date.h"

namespace zp::test {
namespace {

class NoteAgendaTest : public AgendaTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the archive is open only while
        // that fixture stands.
        AgendaTest::SetUp();
        ASSERT_EQ(ApriArchivio(cartella_dati + QStringLiteral("gg"), gg), 0);
    }
    void TearDown() override
    {
        ChiudiArchivio(gg);
        AgendaTest::TearDown();
    }
    // Writes the record directly, bypassing Salva_nota_agenda, so the search tests don't depend on
    // saving. A failed ASSERT here leaves only this helper, not the calling test.
    void Nota(int32_t giorno, const char* testo, const QString& chi = QStringLiteral("amministratore"))
    {
        DatiNotaAgenda n;
        n.testo = testo;
        n.testo_rtf = std::string("{\\rtf1 ") + testo + "}";
        ASSERT_EQ(Scrivi(gg, Chiave_nota_agenda(giorno, chi), n, 0), 0);
    }
    int32_t gg = 0;
};

TEST_F(NoteAgendaTest, KeyIsTheDaySerialInEightDigitsThenTheUser)
{
    struct Caso {
        QDate giorno;
        const char* utente;
        const char* chiave;
    } casi[] = {
        {QDate(2015, 1, 1), "amministratore", "00042005amministratore"},
        {QDate(1995, 1, 1), "amministratore", "00034700amministratore"},
        {QDate(2050, 12, 31), "amministratore", "00055153amministratore"},
        {QDate(2015, 1, 2), "rossi", "00042006rossi"},
    };
    // Each case is checked both ways: 1 January 2015 has serial 42005, padded to "00042005", and
    // the key's first eight digits must give 42005 back.
    for (const Caso& c : casi) {
        EXPECT_EQ(Chiave_nota_agenda(SerialeData(c.giorno), QString::fromLatin1(c.utente)),
                  QString::fromLatin1(c.chiave));
        EXPECT_EQ(Giorno_chiave_agenda(QString::fromLatin1(c.chiave)), SerialeData(c.giorno));
    }
    // Eight digits plus the 14 letters of "amministratore". Among the refused keys below, "42005"
    // is a valid serial but lacks the eight digits.
    EXPECT_EQ(Chiave_nota_agenda(42005, utente).size(), 22);
    // A key that does not start with a day of the calendar gives no day.
    for (const char* k : {"00000000amministratore", "0004200xamministratore", "99999999amministratore", "42005"})
        EXPECT_EQ(Giorno_chiave_agenda(QString::fromLatin1(k)), 0) << k;
}

TEST_F(NoteAgendaTest, SavingWritesBothTextsAndAnEmptiedNoteLeavesNoRecord)
{
    EXPECT_FALSE(Leggi_nota_agenda(gg, 42005, utente).presente);
    EXPECT_EQ(Salva_nota_agenda(gg, 42005, utente, QStringLiteral("Assemblea ore 18"), QStringLiteral("{\\rtf1 A}")), 0);
    NotaAgenda letta = Leggi_nota_agenda(gg, 42005, utente);
    EXPECT_TRUE(letta.presente);
    EXPECT_EQ(letta.testo, QStringLiteral("Assemblea ore 18"));
    EXPECT_EQ(letta.testo_rtf, QStringLiteral("{\\rtf1 A}"));
    // Overwritten as a whole.
    Salva_nota_agenda(gg, 42005, utente, QStringLiteral("Assemblea ore 19"), QStringLiteral("{\\rtf1 B}"));
    EXPECT_EQ(Leggi_nota_agenda(gg, 42005, utente).testo, QStringLiteral("Assemblea ore 19"));
    // Deleting the whole text deletes the note: the old text does not come back.
    EXPECT_EQ(Salva_nota_agenda(gg, 42005, utente, QString(), QStringLiteral("{\\rtf1 }")), 0);
    // The RTF passed was not empty, so it is the plain text that decides whether the note exists.
    EXPECT_FALSE(Leggi_nota_agenda(gg, 42005, utente).presente);
    // Looks at the archive itself: a leftover record with an empty text would fail here.
    EXPECT_TRUE((Tutti<DatiNotaAgenda>("gg").empty()));
    // Emptying a day that has no note is not a failure.
    EXPECT_EQ(Salva_nota_agenda(gg, 42006, utente, QString(), QString()), 0);
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(NoteAgendaTest, AFailedSaveIsReportedEachTime)
{
    ChiudiArchivio(gg);
    // Holds the handle's value after closing, so both saves below work on an archive that is not
    // open.
    const int32_t chiuso = gg;
    EXPECT_NE(Salva_nota_agenda(chiuso, 42005, utente, QStringLiteral("x"), QStringLiteral("x")), 0);
    EXPECT_NE(Salva_nota_agenda(chiuso, 42005, utente, QStringLiteral("xy"), QStringLiteral("xy")), 0);
    // Two failed saves give two messages: the second is not suppressed as a repetition.
    ASSERT_EQ(messaggi.conta(), 2);
    EXPECT_TRUE(messaggi.ultimo().testo.contains(QStringLiteral("1289")));
    EXPECT_TRUE(messaggi.ultimo().testo.contains(QStringLiteral("agenda")));
    // Reopened because TearDown closes `gg` again.
    ASSERT_EQ(ApriArchivio(cartella_dati + QStringLiteral("gg"), gg), 0);
}

TEST_F(NoteAgendaTest, SearchGoesForwardOrBackwardFromTheDayShown)
{
    Nota(42000, "Chiamare l'IDRAULICO");
    Nota(42005, "Idraulico in via Roma");           // the day shown: never examined
    Nota(42010, "Assemblea", QStringLiteral("rossi")); // another user's
    Nota(42012, "Pagare l'idraulico, poi l'idraulico");
    Nota(42020, "Niente");
    // Positions count from 0 and give the first match, ignoring case: in "Pagare l'idraulico, poi
    // l'idraulico" the word starts at 9. From 42005 forward, the search skips that day and rossi's
    // 42010 and stops at 42012.
    struct Caso {
        int32_t da;
        bool avanti;
        const char* cercato;
        EsitoRicercaAgenda::Stato stato;
        int32_t giorno;
        int posizione;
    } casi[] = {
        {42005, true, "idraulico", EsitoRicercaAgenda::Stato::Trovato, 42012, 9},
        {42005, false, "idraulico", EsitoRicercaAgenda::Stato::Trovato, 42000, 11},
        {42012, true, "idraulico", EsitoRicercaAgenda::Stato::Fine, 0, 0},
        {42000, false, "IDRAULICO", EsitoRicercaAgenda::Stato::Fine, 0, 0},
        {42001, true, "Assemblea", EsitoRicercaAgenda::Stato::Fine, 0, 0},
        {42001, true, "via roma", EsitoRicercaAgenda::Stato::Trovato, 42005, 13},
        {41000, true, "niente", EsitoRicercaAgenda::Stato::Trovato, 42020, 0},
        {42005, true, "", EsitoRicercaAgenda::Stato::Fine, 0, 0},
    };
    for (const Caso& c : casi) {
        const EsitoRicercaAgenda e = Cerca_nota_agenda(gg, c.da, utente, QString::fromLatin1(c.cercato), c.avanti);
        EXPECT_EQ(e.stato, c.stato) << c.da << " " << c.cercato;
        // Day and position are compared only for a match; the zeros in the `Fine` rows are
        // fillers.
        if (c.stato == EsitoRicercaAgenda::Stato::Trovato) {
            EXPECT_EQ(e.giorno, c.giorno) << c.cercato;
            EXPECT_EQ(e.posizione, c.posizione) << c.cercato;
            EXPECT_TRUE(e.testo_rtf.startsWith(QStringLiteral("{\\rtf1 ")));
        }
    }
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(NoteAgendaTest, SearchPassesOverKeysThatAreNotADay)
{
    DatiNotaAgenda n;
    n.testo = "idraulico";
    // User and text both match, so only the invalid day keeps these records from being found. As
    // text, one key sorts before day 42005 and the other after it, so each direction has one to
    // pass over.
    ASSERT_EQ(Scrivi(gg, QStringLiteral("00000000amministratore"), n, 0), 0);
    ASSERT_EQ(Scrivi(gg, QStringLiteral("9999999Xamministratore"), n, 0), 0);
    EXPECT_EQ(Cerca_nota_agenda(gg, 42005, utente, QStringLiteral("idraulico"), false).stato,
              EsitoRicercaAgenda::Stato::Fine);
    EXPECT_EQ(Cerca_nota_agenda(gg, 42005, utente, QStringLiteral("idraulico"), true).stato,
              EsitoRicercaAgenda::Stato::Fine);
}

TEST_F(NoteAgendaTest, ASearchOnAnArchiveThatCannotBeReadEndsWithOneReport)
{
    ChiudiArchivio(gg);
    const EsitoRicercaAgenda e = Cerca_nota_agenda(gg, 42005, utente, QStringLiteral("x"), true);
    // An unreadable archive must be distinguishable from `Fine`, which means that nothing was
    // found.
    EXPECT_EQ(e.stato, EsitoRicercaAgenda::Stato::Errore);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_TRUE(messaggi.ultimo().testo.contains(QStringLiteral("1292")));
    ASSERT_EQ(ApriArchivio(cartella_dati + QStringLiteral("gg"), gg), 0);
}

} // namespace
} // namespace zp::test
