// The opening of the next period and the consolidation when another user
// has damaged one of the archives they read or write (its database cut to
// 0 bytes, overwritten with random bytes, replaced by an empty database) or
// moved it away: nothing is made or carried, one box says which file of
// which condominium and period and what to do, and once the file is back
// the command is carried out.
#include "closing/CONSOL.h"
#include "closing/Consolidamento.h"

#include "AperturaArchivi.h"
#include "closing/APRIGEST.h"
#include "condominium/PianoRate.h"
#include "platform/widgets/CampoData.h"
#include "storage/GestioniCartella.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "support/ArchivioGuasto.h"
#include "support/ClicFinestra.h"
#include "support/LibriInteri.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace zp::test {
namespace {

// Period 01 of condominium 001 with a person owning a unit, a supplier
// with an invoice, cash, an account and a fund.
class ArchiviGuastiChiusura : public AperturaPeriodo {
public:
    void SetUp() override
    {
        AperturaPeriodo::SetUp();
        rec_condo = DatiCondominio{};
        rec_condo.numero_edifici = 1;
        DatiNominativo p{};
        p.nominativo = "Rossi Mario";
        ScriviApertura("pp", QStringLiteral("00001"), p);
        UnitaApertura("01001", "00001", "");
        FornitoreAlfaApertura();
        CassaContoFondoApertura();
        messaggi.azzera();
    }

    // Whatever stands at the names of period 02, gone.
    void TogliSuccessiva() const
    {
        const QDir d(cartella_dati);
        for (const QString& n : d.entryList({QStringLiteral("00102*")}, QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(d.filePath(n)));
    }
    static QString Successivo(const char* breve)
    {
        return NomeArchivio(QLatin1String(breve), QStringLiteral("001"), QStringLiteral("02"));
    }
    // The archive `breve` of condominium 001, period 01 (of the whole folder
    // for the registry, kept open by the program).
    static QString Corrente(const char* breve)
    {
        if (QByteArray(breve) == "condo")
            return NomeArchivio(QLatin1String(breve));
        const bool proprio = QByteArray(breve) == "spe" || QByteArray(breve) == "tab" || QByteArray(breve) == "ted";
        return NomeArchivio(QLatin1String(breve), QStringLiteral("001"), proprio ? QString() : QStringLiteral("01"));
    }
};

TEST_F(ArchiviGuastiChiusura, TheNextPeriodIsNotOpenedOverAnArchiveThatCannotBeRead)
{
    for (const FormaGuasto forma : kFormeGuasto) {
        for (const char* breve : {"pp", "edi", "ff", "cc", "fon", "pr", "condo"}) {
            SCOPED_TRACE(std::string(breve) + ", " + NomeFormaGuasto(forma));
            ArchivioGuasto guasto;
            ASSERT_NO_FATAL_FAILURE(guasto.Guasta(Corrente(breve), forma));
            messaggi.azzera();
            EXPECT_FALSE(ApriGestione2026());
            ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join('|').toStdString();
            EXPECT_TRUE(messaggi.ultimo().testo.startsWith(
                QStringLiteral("La gestione successiva non è stata aperta: nessun dato è stato modificato. ") +
                (QByteArray(breve) == "condo" ? QStringLiteral("Nella cartella dei dati ")
                                              : QStringLiteral("Nella gestione 01 del condominio "))))
                << messaggi.ultimo().testo.toStdString();
            EXPECT_TRUE(messaggi.ultimo().testo.contains(QLatin1Char('"') + guasto.Database() + QLatin1Char('"')));
            EXPECT_TRUE(NomiDellaGestione(cartella_dati, QStringLiteral("001"), QStringLiteral("02")).isEmpty());

            // Put back, the period is opened with what it carries.
            guasto.Rimetti();
            messaggi.azzera();
            ASSERT_TRUE(ApriGestione2026()) << messaggi.testi().join('|').toStdString();
            EXPECT_TRUE(messaggi.vuoto());
            EXPECT_EQ(ContaApertura("pp"), 1);
            EXPECT_EQ(ContaApertura("edi"), 1);
            EXPECT_EQ(ContaApertura("ff"), 1);
            EXPECT_EQ(ContaApertura("cc"), 1);
            EXPECT_EQ(ContaApertura("fon"), 1);
            EXPECT_EQ(LibriInteri(QStringLiteral("001"), QStringLiteral("02")), "");
            ASSERT_NO_FATAL_FAILURE(TogliSuccessiva());
        }
    }
}

// Through the window: the question, then the one box; the window stays,
// and its "OK" opens the period once the file is back.
TEST_F(ArchiviGuastiChiusura, TheOpeningWindowSaysItOnceAndOpensOnceTheFileIsBack)
{
    const MessaggioRegistrato conferma{QStringLiteral("Confermare l'operazione."), 292, QStringLiteral("Attenzione")};
    for (const FormaGuasto forma : {FormaGuasto::Troncato, FormaGuasto::Casuale, FormaGuasto::DatabaseVuoto}) {
        SCOPED_TRACE(NomeFormaGuasto(forma));
        ArchivioGuasto guasto;
        ASSERT_NO_FATAL_FAILURE(guasto.Guasta(Corrente("ff"), forma));
        auto w = std::make_unique<APRIGEST>();
        MostraPerClic(w.get());
        ScriviNelCampo(w->text500, QStringLiteral("Gestione 2026"));
        ScriviNelCampo(w->DataInizio, QStringLiteral("01012026"));
        ScriviNelCampo(w->DataFine, QStringLiteral("31122026"));
        messaggi.azzera();
        Clicca(w->command1);
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{
                      conferma,
                      {QStringLiteral("La gestione successiva non è stata aperta: nessun dato è stato modificato. "
                                      "Nella gestione 01 del condominio con codice 001 il file \"00101ff.ISM\" "
                                      "(archivio \"fornitori\") non è più un archivio del programma: è stato "
                                      "sostituito o danneggiato da un altro utente o da un altro programma. "
                                      "Ripristinare il backup della gestione 01 del condominio con codice 001 con "
                                      "\"Ripristino archivi\" (menu Varie) e ripetere l'operazione."),
                       48, QStringLiteral("Errore")}}));
        EXPECT_TRUE(w->isVisible());

        guasto.Rimetti();
        messaggi.azzera();
        Clicca(w->command1);
        EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{conferma}));
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(GestioneApertura(QStringLiteral("02")).descrizione, "Gestione 2026");
        w.reset();
        ASSERT_NO_FATAL_FAILURE(TogliSuccessiva());
    }
}

// The consolidation window, an archive damaged or moved away while it is
// open: "OK" says it in one box before any question, nothing carried and
// the period not marked; once the file is back the run is made.
TEST_F(ArchiviGuastiChiusura, TheConsolidationSaysItBeforeAnyQuestionAndRunsOnceTheFileIsBack)
{
    ASSERT_TRUE(ApriGestione2026());
    const struct {
        const char* breve;
        bool successivo;
    } archivi[] = {
        {"ff", false},  {"sf", false},  {"mca", false}, {"cas", false}, {"cc", false}, {"fon", false},
        {"edi", false}, {"pp", false},  {"mc", false},  {"sd", false},  {"spe", false}, {"tab", false},
        {"ted", false}, {"pr", false},  {"sf", true},   {"sd", true},   {"cas", true},  {"cc", true},
        {"fon", true},  {"pr", true},
    };
    auto finestra = [this] {
        auto w = std::make_unique<CONSOL>();
        MostraPerClic(w.get());
        w->Piano->Text200()->ImpostaTesto(QStringLiteral("31/01/2026"));
        w->Piano->UscitaPrimaRata();
        return w;
    };
    for (const FormaGuasto forma : kFormeGuasto) {
        for (const auto& a : archivi) {
            SCOPED_TRACE(std::string(a.breve) + (a.successivo ? " of period 02, " : ", ") + NomeFormaGuasto(forma));
            auto w = finestra();
            ArchivioGuasto guasto;
            ASSERT_NO_FATAL_FAILURE(guasto.Guasta(a.successivo ? Successivo(a.breve) : Corrente(a.breve), forma));
            messaggi.azzera();
            Clicca(w->Command1);
            ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join('|').toStdString();
            EXPECT_TRUE(messaggi.ultimo().testo.startsWith(
                QStringLiteral("Il consolidamento non è stato effettuato: nessun dato è stato modificato. ")))
                << messaggi.ultimo().testo.toStdString();
            EXPECT_TRUE(messaggi.ultimo().testo.contains(QLatin1Char('"') + guasto.Database() + QLatin1Char('"')));
            EXPECT_TRUE(w->isVisible());
            guasto.Rimetti();
            EXPECT_FALSE(GestioneConsolidata());
            EXPECT_EQ(ContaApertura("sf"), 0);
        }
    }
    // Every file back: the run is made, the books of both periods adding up.
    auto w = finestra();
    messaggi.azzera();
    Clicca(w->Command1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Operazione effettuata"));
    EXPECT_TRUE(GestioneConsolidata());
    EXPECT_EQ(ContaApertura("sf"), 1);
    EXPECT_EQ(LibriInteri(QStringLiteral("001"), QStringLiteral("02")), "");
}

// The run itself looks at them under its hold (another user may damage one
// after the window's look): refused in one box, nothing written.
TEST_F(ArchiviGuastiChiusura, TheRunLooksAgainUnderItsHold)
{
    ASSERT_TRUE(ApriGestione2026());
    for (const QString& archivio : {Corrente("mca"), Successivo("sd")}) {
        SCOPED_TRACE(archivio.toStdString());
        ArchivioGuasto guasto;
        ASSERT_NO_FATAL_FAILURE(guasto.Guasta(archivio, FormaGuasto::Troncato));
        messaggi.azzera();
        OpzioniConsolidamento o;
        o.piano.numero_rate = 1;
        o.piano.date = DateRateApertura(QStringLiteral("31/01/2026"), 1);
        o.elenchi = LeggiElenchiConsolidamento();
        EXPECT_FALSE(Consolida(o).riuscito);
        ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join('|').toStdString();
        EXPECT_TRUE(messaggi.ultimo().testo.contains(QLatin1Char('"') + guasto.Database() + QLatin1Char('"')));
        guasto.Rimetti();
        EXPECT_FALSE(GestioneConsolidata());
        EXPECT_EQ(ContaApertura("sf"), 0);
    }
    EXPECT_TRUE(ConsolidaIn2026());
}

} // namespace
} // namespace zp::test
