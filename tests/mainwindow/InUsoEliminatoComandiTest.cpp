// What goes on after another workstation deleted the period in use (Aurora
// keeping its next period) or the condominium in use with its only period.
// The windows that read nothing of the period open from the menu (the word
// processor, the minutes, the lists across every condominium); those of the
// condominium alone open while only the period is gone; a window whose
// loading reads the period is refused, in one message. In a window opened
// before, a print or a copy of what the window shows, and the word
// processor's copy and save, act; a command that reads the period again is
// refused in one message and does nothing.
#include <gtest/gtest.h>

#include "documents/DocumentoZwd.h"
#include "documents/ZPWRITE.h"
#include "mainwindow/PostazioneEliminata.h"
#include "platform/Stampanti.h"
#include "shell/RegistroFinestre.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiTabella.h"
#include "support/ClicFinestra.h"
#include "support/FineComando.h"
#include "support/MessaggiRegistrati.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextEdit>

namespace in_uso_eliminato_comandi_test {

using namespace zp;
using test::CasoEliminazione;
using test::kCasiEliminazione;
using test::MessaggioRegistrato;
using test::PostazioneEliminata;
using test::RifiutoEliminato;

// A window of the menu, and whether it opens once the period in use, or the
// condominium in use with it, is gone.
struct FinestraDelMenu {
    const char* finestra;
    const char* menu;
    const char* voce;
    bool senza_gestione;
    bool senza_condominio;
};

const FinestraDelMenu kAperture[] = {
    {"ZPWRITE", "mv", "v2", true, true},     // the word processor
    {"VERB", "mv", "v6", true, true},        // the minutes of the folder "verbali"
    {"ELNOM", "md", "h15", true, true},      // the names of every condominium
    {"ELCOND", "mb", "b3a", true, true},     // the registry of the condominiums
    {"SITSCAFF3", "me", "e8y", true, true},  // the suppliers of every condominium
    {"REGTAB", "mc", "c1", true, false},     // the condominium's allocation tables
    {"VISSPESE", "mc", "c8", true, false},   // the condominium's expense items
    {"ETIC", "mv", "v3", false, false},      // the labels: the period's owners at load
    {"SITECON", "mj", "j4", false, false},   // the situation: the period's books at load
};

TEST(InUsoEliminatoComandi, AWindowOpensFromTheMenuWhenWhatItReadsIsThere)
{
    for (const CasoEliminazione& c : kCasiEliminazione) {
        SCOPED_TRACE(c.nome);
        PostazioneEliminata p;
        ASSERT_NO_FATAL_FAILURE(p.Prepara(c));
        ASSERT_NO_FATAL_FAILURE(p.Elimina());
        test::MessaggiRegistrati messaggi;
        for (const FinestraDelMenu& a : kAperture) {
            SCOPED_TRACE(a.finestra);
            const bool apre = c.condominio ? a.senza_condominio : a.senza_gestione;
            test::FineComando();
            messaggi.azzera();
            ASSERT_NO_FATAL_FAILURE(p.Scegli(a.menu, a.voce));
            test::FineComando();
            QWidget* finestra = Finestra(QLatin1String(a.finestra));
            if (!apre) {
                EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{RifiutoEliminato(c)});
                EXPECT_EQ(finestra, nullptr);
                EXPECT_TRUE(p.principale->AreaFinestre()->subWindowList().isEmpty());
                continue;
            }
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
            ASSERT_NE(finestra, nullptr);
            EXPECT_TRUE(finestra->isVisible());
            // The word processor has no names of the period to merge.
            if (auto* editor = qobject_cast<ZPWRITE*>(finestra))
                EXPECT_EQ(editor->Combo2()->count(), 0);
            p.principale->AreaFinestre()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(Finestra(QLatin1String(a.finestra)), nullptr);
        }
        test::FineComando();
        p.NullaRiscritto();
    }
}

// A window of the condominium alone, once only the period in use is gone,
// registers as ever: a new allocation table, by the user's Alt+R.
TEST(InUsoEliminatoComandi, AWindowOfTheCondominiumRegistersWhenOnlyThePeriodIsGone)
{
    const CasoEliminazione& c = kCasiEliminazione[0];
    ASSERT_FALSE(c.condominio);
    PostazioneEliminata p;
    ASSERT_NO_FATAL_FAILURE(p.Prepara(c));
    ASSERT_NO_FATAL_FAILURE(p.Elimina());
    test::MessaggiRegistrati messaggi;
    ASSERT_NO_FATAL_FAILURE(p.Scegli("mc", "c1"));
    test::FineComando();
    QWidget* regtab = Finestra(QStringLiteral("REGTAB"));
    ASSERT_NE(regtab, nullptr);
    auto* descrizione = regtab->findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* registrate = regtab->findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_TRUE(descrizione && registrate);
    const int prima = registrate->count();
    ASSERT_NO_FATAL_FAILURE(p.Attiva());
    test::ScriviNelCampo(descrizione, QStringLiteral("Scale A"));
    ASSERT_NO_FATAL_FAILURE(test::PremiScorciatoia(regtab->findChild<QPushButton*>(QStringLiteral("Command1"))));
    test::FineComando();
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    ASSERT_EQ(registrate->count(), prima + 1);
    EXPECT_FALSE(registrate->findItems(QStringLiteral("Scale A"), Qt::MatchExactly).isEmpty());
    // In the condominium's archive of tables, and nothing of the period
    // made again.
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("tab")), h), 0);
    DatiTabella t{};
    EXPECT_EQ(Leggi(h, 1, 1, QStringLiteral("Scale A"), t), 0);
    ChiudiArchivio(h);
    EXPECT_EQ(QDir(p.dati).entryList({QStringLiteral("00101*")}, QDir::Files | QDir::Hidden), QStringList());
}

// How the user presses the button.
enum class PressioneComando { Clic, Lettera, Spazio, Invio };

// What the command does once the period in use is gone.
enum class Effetto {
    Stampa,  // prints what the window shows
    Foglio,  // copies what the window shows into the spreadsheet
    Rifiuto, // reads the period again: one message, nothing done
};

struct Comando {
    const char* finestra;
    const char* menu;
    const char* voce;
    const char* pulsante;
    PressioneComando pressione;
    Effetto effetto;
};

const Comando kComandi[] = {
    {"SITECON", "mj", "j4", "Command1", PressioneComando::Lettera, Effetto::Stampa},    // "&Stampa"
    {"SITECON", "mj", "j4", "Command2", PressioneComando::Clic, Effetto::Rifiuto},      // "Aggi&orna"
    {"SITCASSA", "mjs5", "ej4", "Command1", PressioneComando::Invio, Effetto::Stampa},
    {"SITCC", "mi", "o9", "Command1", PressioneComando::Clic, Effetto::Stampa},
    {"SITFON", "mjs4", "dj9", "Command1", PressioneComando::Spazio, Effetto::Stampa},
    {"SITSCAD2", "md", "h11x", "Command1", PressioneComando::Clic, Effetto::Foglio},
    {"SITSCAD2", "md", "h11x", "Command2", PressioneComando::Lettera, Effetto::Stampa},
    {"SITSCAFF", "me", "e8", "Command1", PressioneComando::Clic, Effetto::Foglio},
    {"SITSCAFF", "me", "e8", "Command2", PressioneComando::Clic, Effetto::Rifiuto},     // reads the ledger again
    {"SITSCAFF2", "me", "e8x", "Command1", PressioneComando::Invio, Effetto::Foglio},
    {"SITSCAFF2", "me", "e8x", "Command2", PressioneComando::Clic, Effetto::Stampa},
    {"RUBRICA", "mv", "v5", "Command1", PressioneComando::Lettera, Effetto::Foglio},
    {"VISEDIF", "mb", "b5", "Command3", PressioneComando::Clic, Effetto::Foglio},
    {"VISRAK", "mjs6", "kfj2", "Command1", PressioneComando::Clic, Effetto::Foglio},
    {"VISRAK", "mjs6", "kfj2", "Command2", PressioneComando::Clic, Effetto::Rifiuto},   // "Carica dati"
    {"VISRA", "mjs6", "fj2", "Command1", PressioneComando::Spazio, Effetto::Foglio},
    {"VISSPESE", "mc", "c8", "Command2", PressioneComando::Clic, Effetto::Foglio},
    {"VARSPESE", "mc", "c7", "Command3", PressioneComando::Clic, Effetto::Rifiuto},     // "&Elimina": the registrations
};

QPushButton* PulsanteDi(const Comando& c)
{
    QWidget* w = Finestra(QLatin1String(c.finestra));
    return w ? w->findChild<QPushButton*>(QLatin1String(c.pulsante)) : nullptr;
}

// The row's window made the active one; for Space and Enter the focus
// taken to the button first, as Tab takes it (a command of its own: the
// field left may look at the period as it is left).
void PreparaPressione(const Comando& c, PostazioneEliminata& p)
{
    QPushButton* pulsante = PulsanteDi(c);
    ASSERT_NE(pulsante, nullptr) << c.pulsante;
    ASSERT_NO_FATAL_FAILURE(p.Attiva(Finestra(QLatin1String(c.finestra))));
    if (c.pressione == PressioneComando::Spazio || c.pressione == PressioneComando::Invio)
        pulsante->setFocus(Qt::TabFocusReason);
    test::FineComando();
}

// The button pressed as the row says.
void Premi(const Comando& c)
{
    QPushButton* pulsante = PulsanteDi(c);
    ASSERT_NE(pulsante, nullptr) << c.pulsante;
    switch (c.pressione) {
    case PressioneComando::Clic:
        test::Clicca(pulsante);
        break;
    case PressioneComando::Lettera:
        ASSERT_NO_FATAL_FAILURE(test::PremiScorciatoia(pulsante));
        break;
    case PressioneComando::Spazio:
        QTest::keyClick(pulsante, Qt::Key_Space);
        break;
    case PressioneComando::Invio:
        QTest::keyClick(pulsante, Qt::Key_Return);
        break;
    }
    test::FineComando();
}

TEST(InUsoEliminatoComandi, APrintOrACopyOfWhatTheWindowShowsActsAndAReadingIsRefused)
{
    for (const CasoEliminazione& c : kCasiEliminazione) {
        SCOPED_TRACE(c.nome);
        PostazioneEliminata p;
        ASSERT_NO_FATAL_FAILURE(p.Prepara(c));
        test::MessaggiRegistrati messaggi;
        for (const Comando& k : kComandi)
            if (Finestra(QLatin1String(k.finestra)) == nullptr)
                ASSERT_NO_FATAL_FAILURE(p.Scegli(k.menu, k.voce));
        test::FineComando();
        ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();

        ASSERT_NO_FATAL_FAILURE(p.Elimina());
        for (const Comando& k : kComandi) {
            SCOPED_TRACE(std::string(k.finestra) + " " + k.pulsante);
            ASSERT_NE(Finestra(QLatin1String(k.finestra)), nullptr);
            // No sheet of the row before.
            if (QWidget* foglio = Finestra(QStringLiteral("Foglio"))) {
                if (auto* cornice = qobject_cast<QMdiSubWindow*>(foglio->parentWidget()))
                    cornice->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            ASSERT_EQ(Finestra(QStringLiteral("Foglio")), nullptr);
            const int stampe = p.stampe;
            ASSERT_NO_FATAL_FAILURE(PreparaPressione(k, p));
            messaggi.azzera();
            ASSERT_NO_FATAL_FAILURE(Premi(k));
            switch (k.effetto) {
            case Effetto::Stampa:
                EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
                EXPECT_EQ(p.stampe, stampe + 1);
                break;
            case Effetto::Foglio:
                EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
                EXPECT_NE(Finestra(QStringLiteral("Foglio")), nullptr);
                EXPECT_EQ(p.stampe, stampe);
                break;
            case Effetto::Rifiuto:
                EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{RifiutoEliminato(c)});
                EXPECT_EQ(Finestra(QStringLiteral("Foglio")), nullptr);
                EXPECT_EQ(p.stampe, stampe);
                break;
            }
            EXPECT_NE(Finestra(QLatin1String(k.finestra)), nullptr);
        }
        p.NullaRiscritto();
    }
}

// The word processor, open with a document being typed when the period in
// use goes: the document is copied and saved as ever, and opened again from
// the minutes; the merge with a person of the gone period is refused.
TEST(InUsoEliminatoComandi, TheWordProcessorCopiesAndSavesItsDocument)
{
    for (const CasoEliminazione& c : kCasiEliminazione) {
        SCOPED_TRACE(c.nome);
        PostazioneEliminata p;
        ASSERT_NO_FATAL_FAILURE(p.Prepara(c));
        {
            DatiNominativo persona;
            persona.nominativo = "Rossi Mario";
            int32_t h = 0;
            ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pp")), h), 0);
            ASSERT_EQ(Scrivi(h, QStringLiteral("00051"), persona, 0), 0);
            ChiudiArchivio(h);
        }
        const QString verbale = Cartella_verbali() + QStringLiteral("/Assemblea.ver");
        int salvataggi = 0;
        Imposta_scelta_file([&](const DialogoFile& d) {
            salvataggi += d.salva ? 1 : 0;
            return d.salva ? verbale : QString();
        });
        int dialoghi_stampa = 0;
        Imposta_dialogo_stampa_write([&](int, SceltaStampaWrite&) {
            ++dialoghi_stampa;
            return false;
        });
        Imposta_stampanti_di_prova(QStringList{kStampantePdf});
        struct Ripristino {
            ~Ripristino()
            {
                Imposta_scelta_file(nullptr);
                Imposta_dialogo_stampa_write(nullptr);
                Imposta_stampanti_di_prova(std::nullopt);
            }
        } ripristino;

        test::MessaggiRegistrati messaggi;
        ASSERT_NO_FATAL_FAILURE(p.Scegli("mv", "v2"));
        test::FineComando();
        auto* editor = qobject_cast<ZPWRITE*>(Finestra(QStringLiteral("ZPWRITE")));
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->Combo2()->count(), 1);
        editor->Editor()->setFocus();
        QTest::keyClicks(editor->Editor(), QStringLiteral("Verbale di prova"));
        ASSERT_NO_FATAL_FAILURE(p.Elimina());

        // "Copia" of the text selected.
        QTest::keyClick(editor->Editor(), Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->clear();
        test::Clicca(editor->Pulsante(7));
        test::FineComando();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Verbale di prova"));
        // "Salva": the dialog, and the minute written.
        test::Clicca(editor->Pulsante(3));
        test::FineComando();
        EXPECT_EQ(salvataggi, 1);
        EXPECT_TRUE(QFile::exists(verbale));
        EXPECT_EQ(editor->testo_variato, 0);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();

        // The merge with the person chosen reads the period: refused before
        // the printer is asked, the fields as they were.
        ASSERT_NO_FATAL_FAILURE(test::ScegliDallElenco(editor->Combo2(), editor->Combo2()->itemText(0)));
        for (int pulsante : {4, 14}) {
            SCOPED_TRACE(pulsante);
            test::FineComando();
            messaggi.azzera();
            test::Clicca(editor->Pulsante(pulsante));
            test::FineComando();
            EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{RifiutoEliminato(c)});
        }
        EXPECT_EQ(dialoghi_stampa, 0);
        EXPECT_EQ(editor->Editor()->toPlainText(), QStringLiteral("Verbale di prova"));

        // Closed, and the minute opened again from the list of the minutes.
        messaggi.azzera();
        p.principale->AreaFinestre()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Finestra(QStringLiteral("ZPWRITE")), nullptr);
        ASSERT_NO_FATAL_FAILURE(p.Scegli("mv", "v6"));
        test::FineComando();
        QWidget* verb = Finestra(QStringLiteral("VERB"));
        ASSERT_NE(verb, nullptr);
        auto* lista = verb->findChild<QListWidget*>(QStringLiteral("List1"));
        ASSERT_NE(lista, nullptr);
        ASSERT_EQ(lista->count(), 1);
        ASSERT_NO_FATAL_FAILURE(test::ClicRiga(lista, 0));
        test::Clicca(verb->findChild<QPushButton*>(QStringLiteral("command1")));
        test::FineComando();
        editor = qobject_cast<ZPWRITE*>(Finestra(QStringLiteral("ZPWRITE")));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->Editor()->toPlainText(), QStringLiteral("Verbale di prova"));
        EXPECT_EQ(editor->Combo2()->count(), 0);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        EXPECT_EQ(QDir(p.dati).entryList({QStringLiteral("00101*")}, QDir::Files | QDir::Hidden), QStringList());
    }
}

} // namespace in_uso_eliminato_comandi_test
