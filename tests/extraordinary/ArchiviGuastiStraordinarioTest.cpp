// The definitive generation of an extraordinary budget clicked in its window
// while one of the archives it reads has been damaged by another user (moved
// away, cut to 0 bytes, overwritten, replaced by an empty database, emptied,
// a folder or a named pipe in its place): one message names the file, its
// condominium and period and what to do; no instalment is written, the
// budget is not marked definitive, and once the file is back the same
// generation is made.
#include "FixtureStraordinario.h"

#include "condominium/PianoRate.h"
#include "extraordinary/GENSTRA.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiStraordinario.h"
#include "storage/GestioneNota.h"
#include "support/ArchivioGuasto.h"
#include "support/ClicFinestra.h"
#include "support/GestioniIntere.h"
#include "support/GuastiGenerazione.h"

#include <QComboBox>

namespace zp::test {
namespace {

class ArchiviGuastiStraordinario : public FixtureStraordinario {
protected:
    void SetUp() override
    {
        FixtureStraordinario::SetUp();
        RegistraTutteLeFinestre();
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Voce("Pulizia scale", "Generali", 1);
        Unita(1, 1, "A1", "00100", "", {{1, 600}});
        Unita(1, 2, "A2", "00101", "", {{1, 400}});
        DatiStraordinario b;
        b.descrizione = "Scale 2015";
        b.voci_spesa[0] = "Pulizia scale";
        b.importi[0] = 1000;
        Metti("bs", QStringLiteral("Scale 2015"), b);
    }

    // The window opened from the menu, the budget chosen, one instalment on
    // 31/01/2015, "Definitivo" ticked.
    GENSTRA* Pronta()
    {
        Esegui_comando(QStringLiteral("bmf2"));
        auto* w = qobject_cast<GENSTRA*>(Finestra(QStringLiteral("GENSTRA")));
        if (!w) return nullptr;
        MostraPerClic(w);
        ScegliDallElenco(w->Combo2, QStringLiteral("Scale 2015"));
        ScriviNelCampo(w->piano->Text200(), QStringLiteral("31012015"));
        QTest::keyClick(w->piano->Text200(), Qt::Key_Tab);
        Clicca(w->Check2);
        EXPECT_TRUE(w->Check2->isChecked());
        return w;
    }

    // What the generation writes: the instalments, the budget's mark, the
    // units' totals and the counter of the ledger.
    std::string Libri()
    {
        double totali = 0;
        for (const auto& [k, u] : Tutti<DatiUnita>("edi"))
            totali += u.straordinario_proprietario + u.straordinario_inquilino;
        return std::to_string(Tutti<DatiScadenza>("sd").size()) + " instalments, definitive " +
               std::to_string(Tutti<DatiStraordinario>("bs")[QStringLiteral("Scale 2015")].definitivo) +
               ", totals " + std::to_string(totali) + ", counter " + std::to_string(Contatore(QStringLiteral("sd")));
    }

    // "OK" clicked and the question answered: the budget generated, its
    // two instalments written and itself marked definitive.
    void Genera(GENSTRA* w)
    {
        messaggi.azzera();
        messaggi.rispondi(6);
        Clicca(w->command1);
        EXPECT_EQ(messaggi.testi().value(1), QStringLiteral("Operazione effettuata"))
            << messaggi.testi().join(QStringLiteral("\n")).toStdString();
        EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 2u);
        EXPECT_EQ(Tutti<DatiStraordinario>("bs")[QStringLiteral("Scale 2015")].definitivo, 1);
    }

    // The generation undone, for the next case.
    void Annulla()
    {
        DatiStraordinario b = Tutti<DatiStraordinario>("bs")[QStringLiteral("Scale 2015")];
        b.definitivo = 0;
        Metti("bs", QStringLiteral("Scale 2015"), b);
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("sd")), QStringLiteral("sd")), 0);
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 0);
        for (const char* k : {"01001", "01002"}) {
            DatiUnita u = Tutti<DatiUnita>("edi")[QLatin1String(k)];
            u.straordinario_proprietario = 0;
            Metti("edi", QLatin1String(k), u);
        }
    }
};

TEST_F(ArchiviGuastiStraordinario, AnArchiveThatCannotBeReadStopsTheGenerationInOneMessage)
{
    std::vector<CasoGuasto> casi =
        CasiGuastoGenerazione({"spe", "tab", "ted", "edi", "bs", "sd"}, {"spe", "tab", "edi", "bs"}, "02");
    // Emptied: what it lacks.
    casi.push_back({"spe", FormaGuasto::Svuotato, QStringLiteral("- La spesa Pulizia scale non risulta più registrata")});
    casi.push_back({"tab", FormaGuasto::Svuotato,
                    QStringLiteral("- Pulizia scale: La tabella corrispondente non risulta più registrata")});
    casi.push_back({"edi", FormaGuasto::Svuotato, QStringLiteral("non contiene l'unità \"01001\"")});

    const std::string prima = Libri();
    for (const CasoGuasto& c : casi) {
        SCOPED_TRACE(std::string(c.breve) + ", " + NomeFormaGuasto(c.forma));
        GENSTRA* w = Pronta();
        ASSERT_NE(w, nullptr);
        {
            ArchivioGuasto guasto(QLatin1String(c.breve), c.forma);
            messaggi.azzera();
            messaggi.rispondi(6);
            Clicca(w->command1);
            // The question, then one message: what is wrong, with which file,
            // and what to do.
            ASSERT_EQ(messaggi.conta(), 2) << messaggi.testi().join(QStringLiteral("\n")).toStdString();
            ControllaRifiuto(messaggi.messaggi()[1], c,
                             QStringLiteral("La generazione del bilancio straordinario non è stata effettuata: nessuna "
                                            "rata è stata registrata e il bilancio non è stato segnato come generato "
                                            "in modo definitivo."));
            EXPECT_TRUE(w->isVisible());
        }
        ASSERT_NO_FATAL_FAILURE(RiapriContatori(c));
        EXPECT_EQ(Libri(), prima);
        // The file back: the same click generates.
        ASSERT_NO_FATAL_FAILURE(Genera(w));
        delete Finestra(QStringLiteral("GENSTRA"));
        ASSERT_NO_FATAL_FAILURE(Annulla());
        ASSERT_EQ(Libri(), prima);
    }
}

// The counters replaced by a copy of themselves (a new file at their name,
// the same records) while the program keeps the old file open: nothing is
// wrong, the generation is made, and the numbers it takes are written into
// the file now at the name.
TEST_F(ArchiviGuastiStraordinario, TheCountersReplacedByACopyAreTheOnesWritten)
{
    GENSTRA* w = Pronta();
    ASSERT_NE(w, nullptr);
    const QString ism = NomeArchivio(QStringLiteral("pr")) + QStringLiteral(".ISM");
    ASSERT_TRUE(QFile::copy(ism, ism + QStringLiteral(".copia")));
    ASSERT_EQ(::rename(QFile::encodeName(ism + QStringLiteral(".copia")).constData(), QFile::encodeName(ism).constData()),
              0);
    ASSERT_NO_FATAL_FAILURE(Genera(w));
    EXPECT_EQ(Tutti<DatiProgressivo>("pr")[QStringLiteral("sd")].valore, 2);
}

// One case whole: the items' archive cut to 0 bytes.
TEST_F(ArchiviGuastiStraordinario, TheMessageNamesTheFileItsCondominiumAndWhatToDo)
{
    GENSTRA* w = Pronta();
    ASSERT_NE(w, nullptr);
    ArchivioGuasto guasto(QStringLiteral("spe"), FormaGuasto::Troncato);
    messaggi.azzera();
    messaggi.rispondi(6);
    Clicca(w->command1);
    EXPECT_EQ(messaggi.testi(),
              (QStringList{QStringLiteral("E' stato scelto di generare il bilancio straordinario in modo definitivo. "
                                          "Non potrà più essere modificato. Confermare l'operazione."),
                           QStringLiteral("La generazione del bilancio straordinario non è stata effettuata: "
                                          "nessuna rata è stata registrata e il bilancio non è stato segnato come "
                                          "generato in modo definitivo. Nel condominio Condominio Aurora (codice 001) "
                                          "il file \"001spe.ISM\" (archivio \"spese\") non è più un archivio del "
                                          "programma: è stato sostituito o danneggiato da un altro utente o da un "
                                          "altro programma. Ripristinare un backup del condominio Condominio Aurora "
                                          "(codice 001) con \"Ripristino archivi\" (menu Varie) e ripetere "
                                          "l'operazione.")}));
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    EXPECT_EQ(Tutti<DatiStraordinario>("bs")[QStringLiteral("Scale 2015")].definitivo, 0);
}

// The period chosen as the choice of condominium and period leaves it: an
// archive of it moved away is told as the period no longer whole, in one
// message (before any question), with what to do.
TEST_F(ArchiviGuastiStraordinario, InThePeriodChosenAnArchiveMovedAwayIsToldOnce)
{
    ASSERT_NO_FATAL_FAILURE(CompletaGestioni(cartella_dati));
    GestioneScelta(false);
    struct Lascia {
        ~Lascia() { vmx::VmxPeriodInUse(std::string(), std::string(), {}); }
    } lascia;
    GENSTRA* w = Pronta();
    ASSERT_NE(w, nullptr);
    const std::string prima = Libri();
    {
        ArchivioGuasto guasto(QStringLiteral("edi"), FormaGuasto::Spostato);
        messaggi.azzera();
        messaggi.rispondi(6);
        Clicca(w->command1);
        ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join(QStringLiteral("\n")).toStdString();
        const QString detto = messaggi.ultimo().testo;
        EXPECT_TRUE(detto.startsWith(QStringLiteral("La gestione in uso (condominio 001, gestione 02) non è più completa "
                                                    "nella cartella dei dati: manca il file \"00102edi.ISM\"")))
            << detto.toStdString();
        EXPECT_TRUE(detto.contains(QStringLiteral("\"Ripristino archivi\" (menu Varie)"))) << detto.toStdString();
    }
    EXPECT_EQ(Libri(), prima);
    // The file back, the user clicks again.
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(Genera(w));
}

// A line whose item was deleted: a trial generation says so and goes on
// with the other lines; a definitive one, which could not generate what it
// was asked, says so in one message and generates nothing.
TEST_F(ArchiviGuastiStraordinario, ADefinitiveGenerationIsMadeOnlyOfEveryLine)
{
    DatiStraordinario b = Tutti<DatiStraordinario>("bs")[QStringLiteral("Scale 2015")];
    b.voci_spesa[1] = "Sparita";
    b.importi[1] = 500;
    Metti("bs", QStringLiteral("Scale 2015"), b);
    GENSTRA* w = Pronta();
    ASSERT_NE(w, nullptr);
    messaggi.azzera();
    messaggi.rispondi(6);
    Clicca(w->command1);
    ASSERT_EQ(messaggi.conta(), 2);
    EXPECT_EQ(messaggi.testi()[1],
              QStringLiteral("Non tutte le righe del bilancio si possono ripartire:\n"
                             "- La spesa Sparita non risulta più registrata\n"
                             "La generazione del bilancio straordinario non è stata effettuata: nessuna rata è stata "
                             "registrata e il bilancio non è stato segnato come generato in modo definitivo. Registrare "
                             "di nuovo le voci di spesa o le tabelle mancanti, oppure correggere le righe del bilancio "
                             "(se voci o tabelle sono sparite senza che nessuno le abbia cancellate, ripristinare "
                             "l'ultimo backup del condominio con \"Ripristino archivi\" (menu Varie)), poi ripetere la "
                             "generazione."));
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    EXPECT_EQ(Tutti<DatiStraordinario>("bs")[QStringLiteral("Scale 2015")].definitivo, 0);

    // Not definitive: the item named, the other line allocated.
    Clicca(w->Check2);
    ASSERT_FALSE(w->Check2->isChecked());
    messaggi.azzera();
    Clicca(w->command1);
    EXPECT_EQ(messaggi.testi(), (QStringList{QStringLiteral("La spesa Sparita non risulta più registrata"),
                                             QStringLiteral("Operazione effettuata")}));
    EXPECT_DOUBLE_EQ(Tutti<DatiUnita>("edi")[QStringLiteral("01001")].straordinario_proprietario, 600);
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
}

} // namespace
} // namespace zp::test
