// The store of the text-grid print forms: what a write puts in the
// archive, reading back, the names, deleting, the 40-character key and a
// missing archive; and the checks before a save.
#include "printforms/FixtureModuli.h"

#include "storage/ErroreArchivi.h"

using namespace zp;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ModuliTesto : public test::FixtureModuli {};

// A form as a user would type it: a few lines with codes, sizes and bold.
ModuloTesto Esempio(const QString& nome)
{
    // The values are picked to strain a round trip: a fractional length, an accented letter,
    // trailing blanks, an empty line, and text and sizes far below the last line of the form.
    ModuloTesto m;
    m.nome = nome;
    m.Azzera(10);
    m.colonne = 80;
    m.righe = 12;
    m.tipo_carta = TipoCarta_ModuloContinuo;
    m.lunghezza_cm = 10.5;
    m.orientamento = OrientamentoModulo_Verticale;
    m.righe_testo[1] = QStringLiteral("RICEVUTA DI PAGAMENTO");
    m.righe_testo[3] = QStringLiteral("Sig. [01]                          città [04]");
    // A null line between filled ones: it reads back as one blank, not as null, and the round trip
    // below allows for that.
    m.righe_testo[4] = QString();
    m.righe_testo[12] = QStringLiteral("Totale [18]       ");
    // The form has only 12 lines, yet this one is stored as well. Shortening a form must therefore
    // not drop the text below its last line.
    m.righe_testo[150] = QStringLiteral("oltre le righe del modulo");
    m.dimensioni[1] = 14;
    m.dimensioni[3] = 9;
    m.dimensioni[200] = 72;
    m.grassetto[1] = 1;
    m.grassetto[12] = 1;
    return m;
}

TEST_F(ModuliTesto, AFormReadBackEqualsWhatWasWrittenFieldByField)
{
    const ModuloTesto scritto = Esempio(QStringLiteral("Ricevuta condominio"));
    // A write answers with an error code, so 0 is success.
    ASSERT_EQ(ScriviModulo(scritto), 0);
    EXPECT_TRUE(messaggi->vuoto());

    DatiModulo letto;
    ASSERT_TRUE(LeggiModulo(QStringLiteral("Ricevuta condominio"), letto));
    EXPECT_EQ(letto.colonne, 80);
    EXPECT_EQ(letto.righe, 12);
    EXPECT_EQ(letto.tipo_carta, TipoCarta_ModuloContinuo);
    EXPECT_DOUBLE_EQ(letto.lunghezza_cm, 10.5);
    EXPECT_EQ(letto.orientamento, OrientamentoModulo_Verticale);
    // Reading takes two steps: LeggiModulo fetches the record, and CaricaModulo turns it into the
    // working copy that can be compared with the one written.
    ModuloTesto riletto;
    CaricaModulo(letto, riletto);
    for (int i = 1; i <= kRigheModulo; ++i) {
        const auto k = static_cast<size_t>(i);
        const QString atteso = scritto.righe_testo[k].isEmpty() ? QStringLiteral(" ") : scritto.righe_testo[k];
        EXPECT_EQ(riletto.righe_testo[k], atteso) << "riga " << i;
        EXPECT_EQ(riletto.dimensioni[k], scritto.dimensioni[k]) << "riga " << i;
        EXPECT_EQ(riletto.grassetto[k], scritto.grassetto[k]) << "riga " << i;
    }
    // Index 0 and the reserved fields are never assigned.
    EXPECT_EQ(letto.righe_testo[0], "");
    EXPECT_EQ(letto.dimensioni_riga[0], 0.0);
    EXPECT_EQ(letto.grassetto_riga[0], 0);
    EXPECT_EQ(letto.riserva9, 0);
    EXPECT_EQ(letto.riserva10, "");
    EXPECT_EQ(letto.riserva16, 0.0);
}

TEST_F(ModuliTesto, AFormWithEveryLineEmptyIsStoredWithTwoHundredSpaces)
{
    ModuloTesto vuoto;
    vuoto.nome = QStringLiteral("Vuoto");
    vuoto.colonne = 10;
    vuoto.righe = 1;
    // Lines never touched, as the working copy of a form cleared by hand.
    for (auto& r : vuoto.righe_testo)
        r.clear();
    ASSERT_EQ(ScriviModulo(vuoto), 0);
    DatiModulo letto;
    // The check is on the record itself, not on a working copy, to see the blank as it is stored.
    ASSERT_TRUE(LeggiDiretto(QStringLiteral("Vuoto"), letto));
    for (int i = 1; i <= kRigheModulo; ++i)
        EXPECT_EQ(letto.righe_testo[static_cast<size_t>(i)], " ") << "riga " << i;
    EXPECT_EQ(letto.righe_testo[0], "");
}

TEST_F(ModuliTesto, ALongNameIsStoredFoundListedAndDeletedUnderItsFirstFortyCharacters)
{
    const QString nome = QStringLiteral("Bollettino per modulo continuo lungo 45 carat"); // 45 characters
    ASSERT_EQ(nome.size(), 45);
    // The fortieth character of this name is the blank after "45", so the key ends in a blank. The
    // key is a plain cut with no trimming: a trimmed key would have 39 characters and fail the
    // next comparison.
    const QString chiave = nome.left(40);
    EXPECT_EQ(ChiaveModulo(nome), chiave);
    EXPECT_EQ(ChiaveModulo(QStringLiteral("Breve")), QStringLiteral("Breve"));

    ASSERT_EQ(ScriviModulo(Esempio(nome)), 0);
    DatiModulo letto;
    // The record lies under the cut key, while LeggiModulo accepts either form because cutting a
    // key of 40 characters again changes nothing.
    ASSERT_TRUE(LeggiDiretto(chiave, letto));
    EXPECT_TRUE(LeggiModulo(nome, letto));    // the name as typed
    EXPECT_TRUE(LeggiModulo(chiave, letto));  // the name as listed
    EXPECT_EQ(NomiModuli(), QStringList{chiave});

    // Typed again, the long name replaces the same form.
    ModuloTesto di_nuovo = Esempio(nome);
    // A changed column count tells the second write from the first; the list must still hold one
    // name, not two.
    di_nuovo.colonne = 33;
    ASSERT_EQ(ScriviModulo(di_nuovo), 0);
    EXPECT_EQ(NomiModuli(), QStringList{chiave});
    ASSERT_TRUE(LeggiModulo(nome, letto));
    EXPECT_EQ(letto.colonne, 33);

    // Deleted by the long name and looked up by the short one, so the deletion has to cut the name
    // as the write does.
    CancellaModulo(nome);
    EXPECT_FALSE(LeggiModulo(chiave, letto));
    EXPECT_TRUE(NomiModuli().isEmpty());
}

TEST_F(ModuliTesto, AWriteUnderAStoredNameReplacesTheWholeRecord)
{
    // Every kind of field is filled, including element 0 and several reserved fields that a write
    // leaves alone. If a write merged into the stored record instead of replacing it, some of
    // these values would survive.
    DatiModulo vecchio;
    vecchio.colonne = 150;
    vecchio.righe = 50;
    vecchio.tipo_carta = TipoCarta_ModuloContinuo;
    vecchio.lunghezza_cm = 30;
    vecchio.orientamento = OrientamentoModulo_Orizzontale;
    for (size_t i = 0; i <= 200; ++i) {
        vecchio.righe_testo[i] = "vecchia " + std::to_string(i);
        vecchio.dimensioni_riga[i] = 20;
        vecchio.grassetto_riga[i] = 1;
    }
    vecchio.riserva9 = 7;
    vecchio.riserva10 = "a";
    vecchio.riserva13 = "d";
    vecchio.riserva14 = 1.5;
    vecchio.riserva16 = 3;
    ScriviDiretto(QStringLiteral("Ricevuta"), vecchio);

    ModuloTesto nuovo;
    nuovo.nome = QStringLiteral("Ricevuta");
    // Only the name, columns and lines are set after this call, so the paper type and length
    // expected below are those a form has when nobody chooses them.
    nuovo.Azzera(9);
    nuovo.colonne = 40;
    nuovo.righe = 2;
    ASSERT_EQ(ScriviModulo(nuovo), 0);

    DatiModulo letto;
    ASSERT_TRUE(LeggiDiretto(QStringLiteral("Ricevuta"), letto));
    // RecordModulo gives the record for a working copy without touching the archive, so whole
    // arrays can be compared, element 0 included.
    DatiModulo atteso = RecordModulo(nuovo);
    EXPECT_EQ(letto.colonne, 40);
    EXPECT_EQ(letto.tipo_carta, TipoCarta_FoglioSingolo);
    EXPECT_EQ(letto.lunghezza_cm, 0.0);
    EXPECT_EQ(letto.righe_testo, atteso.righe_testo);
    EXPECT_EQ(letto.dimensioni_riga, atteso.dimensioni_riga);
    EXPECT_EQ(letto.grassetto_riga, atteso.grassetto_riga);
    EXPECT_EQ(letto.righe_testo[0], "");
    EXPECT_EQ(letto.riserva9, 0);
    EXPECT_EQ(letto.riserva10, "");
    EXPECT_EQ(letto.riserva13, "");
    EXPECT_EQ(letto.riserva14, 0.0);
    EXPECT_EQ(letto.riserva16, 0.0);
}

TEST_F(ModuliTesto, NamesComeInKeyOrderAndAnEmptyArchiveListsNone)
{
    EXPECT_TRUE(NomiModuli().isEmpty());
    // The order of writing differs from the order expected. "avviso" comes last because a
    // lower-case "a" (97) is a higher byte than a capital "Z" (90).
    for (const char* nome : {"Ricevuta", "Bollettino", "avviso", "Zeta"})
        ASSERT_EQ(ScriviModulo(Esempio(QLatin1String(nome))), 0);
    // Keys compare as the archive compares them: byte by byte.
    EXPECT_EQ(NomiModuli(), (QStringList{"Bollettino", "Ricevuta", "Zeta", "avviso"}));
    DatiModulo letto;
    // The same byte comparison makes a lookup depend on case: "ricevuta" does not find "Ricevuta".
    EXPECT_FALSE(LeggiModulo(QStringLiteral("ricevuta"), letto));
    // Deleting a name not stored is no failure and changes nothing.
    CancellaModulo(QStringLiteral("Nessuno"));
    EXPECT_EQ(NomiModuli().size(), 4);
    EXPECT_TRUE(messaggi->vuoto());
}

TEST_F(ModuliTesto, AMissingArchiveIsReportedAndGivesNothing)
{
    TogliArchivio();
    EXPECT_TRUE(NomiModuli().isEmpty());
    EXPECT_FALSE(messaggi->vuoto()); // the opening failure
    // The record of messages is emptied after each operation; otherwise the next check would pass
    // on messages left by the previous one.
    messaggi->azzera();

    DatiModulo letto;
    EXPECT_FALSE(LeggiModulo(QStringLiteral("Ricevuta"), letto));
    EXPECT_FALSE(messaggi->vuoto());
    messaggi->azzera();

    // A write: the opening and the write itself are reported; it fails.
    EXPECT_NE(ScriviModulo(Esempio(QStringLiteral("Ricevuta"))), 0);
    EXPECT_GE(messaggi->conta(), 2);
    messaggi->azzera();
    CancellaModulo(QStringLiteral("Ricevuta"));
    // The archive is never created by these operations.
    int32_t h = 0;
    // Opening must still fail after a list, a read, a write and a deletion; had one of them
    // created the file, this would return 0.
    EXPECT_NE(ApriArchivio(NomeArchivio(QStringLiteral("modulo")), h), 0);
}

TEST_F(ModuliTesto, TheChecksBeforeASaveRunInOrder)
{
    // Each of the first four rows mends the fault found by the row before and leaves the later
    // ones in place, so a change in the order of the checks shows up as a different result.
    struct Caso {
        const char* nome;
        QString nome_modulo;
        int colonne;
        int righe;
        int16_t carta;
        double lunghezza;
        ControlloModulo atteso;
    };
    const Caso casi[] = {
        {"everything missing: the name first", QString(), 0, 0, TipoCarta_ModuloContinuo, 0, ControlloModulo::NomeVuoto},
        {"no columns", QStringLiteral("A"), 0, 0, TipoCarta_ModuloContinuo, 0, ControlloModulo::ColonneMancanti},
        {"no lines", QStringLiteral("A"), 80, 0, TipoCarta_ModuloContinuo, 0, ControlloModulo::RigheMancanti},
        {"continuous paper without length", QStringLiteral("A"), 80, 10, TipoCarta_ModuloContinuo, 0,
         ControlloModulo::LunghezzaMancante},
        {"continuous paper with its length", QStringLiteral("A"), 80, 10, TipoCarta_ModuloContinuo, 12.7,
         ControlloModulo::Valido},
        {"single sheets need no length", QStringLiteral("A"), 80, 10, TipoCarta_FoglioSingolo, 0,
         ControlloModulo::Valido},
        {"a blank is a name", QStringLiteral(" "), 1, 1, TipoCarta_FoglioSingolo, 0, ControlloModulo::Valido},
    };
    for (const Caso& c : casi) {
        // A new form for every row, so nothing set by one case reaches the next.
        ModuloTesto m;
        m.nome = c.nome_modulo;
        m.colonne = c.colonne;
        m.righe = c.righe;
        m.tipo_carta = c.carta;
        m.lunghezza_cm = c.lunghezza;
        EXPECT_EQ(ControllaModulo(m), c.atteso) << c.nome;
    }
}

} // namespace
