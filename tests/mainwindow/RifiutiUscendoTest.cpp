// A field whose leaving refuses what it holds (a date that is none, a name
// already registered, a number that is none) stops the click or the Alt
// shortcut that made the focus leave it, in the windows opened by their
// commands: the user sees one message, nothing is written, no button is
// left drawn pressed, also when the program's own message window is
// answered. A date refused is never turned into today's date by the
// registration that follows.
#include <gtest/gtest.h>

#include "condominium/CreaCondominio.h"
#include "condominium/FinestreCondominio.h"
#include "dues/FinestreScadenze.h"
#include "expenses/FinestreSpese.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/PrincipaleDiProva.h"
#include "mainwindow/SCELTA.h"
#include "mainwindow/CondominioAurora.h"
#include "maintenance/FinestreManutenzione.h"
#include "platform/widgets/CampoData.h"
#include "shell/RegistroFinestre.h"
#include "slips/FinestreBollettini.h"
#include "storage/Archivi.h"
#include "storage/FileRR.h"
#include "storage/MESSAGG.h"
#include "storage/Oggi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/ClicFinestra.h"
#include "support/InvioAiMessaggi.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "support/Utente.h"
#include "suppliers/FinestreFornitori.h"
#include "treasury/FinestreTesoreria.h"
#include "units/FinestreUnita.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace rifiuti_uscendo_test {

using namespace zp;
namespace ut = zp::test::utente;

// Writes a record into an archive of the condominium or period in use.
template <class R> void Metti(void (*apri)(), void (*chiudi)(), const int32_t& archivio, const QString& chiave,
                              const R& record)
{
    apri();
    ASSERT_EQ(stato_archivi, 0);
    EXPECT_EQ(Scrivi(archivio, chiave, record, 0), 0);
    chiudi();
}

// Every record of an archive, each described by `riga`, in key order.
template <class R>
QStringList Righe(void (*apri)(), void (*chiudi)(), const int32_t& archivio, std::function<QString(const R&)> riga)
{
    QStringList righe;
    apri();
    if (stato_archivi != 0)
        return {QStringLiteral("(not opened)")};
    Inizio(archivio, 0);
    R record;
    QString chiave;
    while (LeggiSuccessivo(archivio, 0, record, &chiave) == 0)
        righe << chiave + u':' + riga(record);
    chiudi();
    return righe;
}

QString S(const std::string& testo)
{
    return QString::fromStdString(testo);
}

// The way the button is pressed, straight from the field that holds the
// refused text.
enum class Modo { Clic, Scorciatoia };

const char* NomeModo(Modo modo)
{
    return modo == Modo::Clic ? "a click" : "its Alt shortcut";
}

void Premi(QAbstractButton* pulsante, Modo modo)
{
    if (modo == Modo::Clic) {
        test::Clicca(pulsante);
    } else {
        const QKeyCombination tasto = pulsante->shortcut()[0];
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_NE(fuoco, nullptr);
        QTest::keyClick(fuoco, tasto.key(), tasto.keyboardModifiers());
        // A shortcut that goes through shows the press for a moment.
        EXPECT_TRUE(QTest::qWaitFor([pulsante] { return !pulsante->isDown(); }, 10000));
    }
    QApplication::processEvents();
}

class RifiutiUscendo : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::PreparaProgramma();
        messaggi.emplace();
        // The windows themselves (a test before may have put stand-ins in
        // their place).
        RegistraFinestreSpese();
        RegistraFinestreScadenze();
        RegistraFinestreUnita();
        RegistraFinestreTesoreria();
        RegistraFinestreFornitori();
        RegistraFinestreManutenzione();
        RegistraFinestreBollettini();
        RegistraFinestreCondominio();
        ASSERT_NO_FATAL_FAILURE(test::MostraPrincipaleAurora(principale, programma));
        ASSERT_NO_FATAL_FAILURE(Archivi());
        messaggi->azzera();
    }
    void TearDown() override
    {
        test::ChiudiPrincipale(principale);
        messaggi.reset();
    }

    // What the windows work on: an item of expense with its table, four
    // units (the first with a tenant whose successor is registered), three
    // persons, a due of Rossi Mario, two suppliers.
    void Archivi()
    {
        DatiTabella tabella;
        tabella.descrizione = "Generale";
        ASSERT_NO_FATAL_FAILURE(Metti(Apri_tab, Chiudi_tab, arch_tab, QStringLiteral("001"), tabella));
        DatiVoceSpesa voce;
        voce.descrizione = "Pulizia scale";
        voce.tipo_voce = TipoVoce_SpesaDaRipartire;
        voce.numero_tabella = 1;
        ASSERT_NO_FATAL_FAILURE(Metti(Apri_spe, Chiudi_spe, arch_spe, QStringLiteral("Pulizia scale"), voce));
        for (const auto& [codice, nome] : {std::pair{"00001", "Rossi Mario"}, std::pair{"00002", "Verdi Luca"},
                                           std::pair{"00003", "Bianchi Anna"}}) {
            DatiNominativo p;
            p.nominativo = nome;
            ASSERT_NO_FATAL_FAILURE(Metti(Apri_pp, Chiudi_pp, arch_pp, QString::fromLatin1(codice), p));
        }
        for (int n = 1; n <= 4; ++n) {
            DatiUnita unita;
            unita.codice_edificio = "01";
            unita.descrizione = "Appartamento";
            unita.scala = "A";
            unita.piano = std::to_string(n);
            unita.interno = std::to_string(10 + n);
            unita.codice_proprietario = "00001";
            if (n == 1) {
                unita.codice_inquilino = "00002";
                unita.subentro_inquilino = 1;
                unita.data_subentro_inquilino = "20250201";
                unita.codice_nuovo_inquilino = "00003";
            }
            ASSERT_NO_FATAL_FAILURE(
                Metti(Apri_edi, Chiudi_edi, arch_edi, QStringLiteral("01%1").arg(n, 3, 10, QLatin1Char('0')), unita));
        }
        DatiScadenza rata;
        rata.data = "20250301";
        rata.data_scadenza = "20250301";
        rata.codice_nominativo = "00001";
        rata.nominativo_data = "0000120250301";
        rata.codice_unita = "01001";
        rata.unita_data = "0100120250301";
        rata.descrizione = "Rata manuale";
        rata.tipo = TipoScadenza_Manuale;
        rata.soggetto = TipoPagante_Proprietario;
        rata.addebito = 100;
        ASSERT_NO_FATAL_FAILURE(Metti(Apri_sd, Chiudi_sd, arch_sd, QStringLiteral("00000001"), rata));
        for (const auto& [codice, nome] : {std::pair{"00101", "Rossi Srl"}, std::pair{"00102", "Bianchi Spa"}}) {
            DatiFornitore f;
            f.nominativo = nome;
            ASSERT_NO_FATAL_FAILURE(Metti(Apri_ff, Chiudi_ff, arch_ff, QString::fromLatin1(codice), f));
        }
    }

    // Runs `corpo` in the window `nome` opened by its command key, the main
    // window active; a window that opens modally is worked from inside its
    // own event loop and closed afterwards.
    void NellaFinestra(const char* nome, const std::function<void(QWidget*)>& corpo)
    {
        principale->AreaFinestre()->closeAllSubWindows();
        QApplication::processEvents();
        const RigaComando* riga = nullptr;
        for (const RigaComando& r : TabellaComandi())
            if (QLatin1String(r.finestra) == QLatin1String(nome))
                riga = &r;
        ASSERT_NE(riga, nullptr) << nome;
        ut::Attiva(principale.get());
        if (riga->apertura != Apertura::Modale) {
            Esegui_comando(QString::fromUtf8(riga->chiave));
            QApplication::processEvents();
            QWidget* finestra = Finestra(QLatin1String(nome));
            ASSERT_NE(finestra, nullptr) << nome;
            corpo(finestra);
            principale->AreaFinestre()->closeAllSubWindows();
            QApplication::processEvents();
            return;
        }
        bool eseguito = false;
        QTimer attesa;
        QObject::connect(&attesa, &QTimer::timeout, [&] {
            QWidget* finestra = QApplication::activeModalWidget();
            if (eseguito || finestra == nullptr || finestra->objectName() != QLatin1String(nome)
                || !finestra->isVisible())
                return;
            eseguito = true;
            attesa.stop();
            QPointer<QWidget> guardia = finestra;
            corpo(finestra);
            if (guardia)
                guardia->close();
        });
        attesa.start(10);
        Esegui_comando(QString::fromUtf8(riga->chiave));
        attesa.stop();
        EXPECT_TRUE(eseguito) << nome << " did not open";
    }

    template <class T> static T* C(QWidget* finestra, const char* nome)
    {
        T* c = finestra ? finestra->findChild<T*>(QLatin1String(nome)) : nullptr;
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }

    // The registrations, the cash and account movements, the dues, the
    // units' successions, the suppliers and the condominiums' files: what
    // any of the windows below could write.
    QStringList Scritto()
    {
        QStringList s;
        s << Righe<DatiMovimento>(Apri_mc, Chiudi_mc, arch_mc, [](const DatiMovimento& m) {
            return S(m.data) + u'|' + S(m.descrizione) + u'|' + QString::number(m.avere);
        });
        s << Righe<DatiMovimentoConto>(Apri_mcc, Chiudi_mcc, arch_mcc, [](const DatiMovimentoConto& m) {
            return S(m.data) + u'|' + QString::number(m.dare);
        });
        s << Righe<DatiScadenza>(Apri_sd, Chiudi_sd, arch_sd, [](const DatiScadenza& d) {
            return S(d.data_scadenza) + u'|' + S(d.descrizione) + u'|' + QString::number(d.addebito);
        });
        s << Righe<DatiUnita>(Apri_edi, Chiudi_edi, arch_edi, [](const DatiUnita& e) {
            return QString::number(e.subentro_inquilino) + u'|' + S(e.data_subentro_inquilino) + u'|'
                   + S(e.codice_nuovo_inquilino);
        });
        s << Righe<DatiFornitore>(Apri_ff, Chiudi_ff, arch_ff, [](const DatiFornitore& f) { return S(f.nominativo); });
        s << QDir(cartella_dati).entryList({QStringLiteral("*.ISM")}, QDir::Files, QDir::Name);
        return s;
    }

    test::TempDir dir;
    const QString programma = QString::fromStdString(dir.path());
    std::optional<test::MessaggiRegistrati> messaggi;
    std::unique_ptr<MDIForm1> principale;
};

// A refused leaving and the button pressed from the field.
struct Rifiuto {
    const char* caso;
    const char* finestra;
    const char* pulsante;
    // Fills the form and types the refused text last, the focus left in
    // its field.
    std::function<void(QWidget*)> scrivi;
    QString messaggio;
    // Puts the refused text right (typing in the field that has the focus);
    // the next click then writes. None where that is not this test's matter.
    std::function<void(QWidget*)> correggi;
    // The button is pressed by its shortcut too ("OK" has none; Alt+C of
    // "&Cancella" in the work area opens the main window's "Condominio").
    bool scorciatoia = true;
};

// The registration of an expense filled in, the date typed last.
void SpesaConData(QWidget* w, const QString& cifre_data)
{
    test::ScegliScrivendo(w->findChild<QComboBox*>(QStringLiteral("Combo1")), QStringLiteral("Pulizia scale"));
    ut::Clic(w->findChild<QLineEdit*>(QStringLiteral("Text2")));
    ut::Digita(QStringLiteral("Pulizia"));
    ut::Sostituisci(w->findChild<QLineEdit*>(QStringLiteral("text3")), QStringLiteral("100"));
    ut::Clic(w->findChild<QLineEdit*>(QStringLiteral("Text1")));
    ut::Digita(cifre_data);
}

const Rifiuto kRifiuti[] = {
    {"a date that is none", "REGSPE", "Command1",
     [](QWidget* w) { SpesaConData(w, QStringLiteral("3102")); },
     QStringLiteral("La data inserita non è valida"),
     [](QWidget*) { ut::Sostituisci(QApplication::focusWidget(), QStringLiteral("01032025")); }},
    {"a date outside the period", "REGSPE", "Command1",
     [](QWidget* w) { SpesaConData(w, QStringLiteral("01032024")); },
     QStringLiteral("La data inserita non è compresa nel periodo di gestione del condominio"),
     [](QWidget*) { ut::Sostituisci(QApplication::focusWidget(), QStringLiteral("01032025")); }},
    {"an amount that is no number", "REGSPE", "Command1",
     [](QWidget* w) {
         SpesaConData(w, QStringLiteral("0103"));
         ut::Sostituisci(w->findChild<QLineEdit*>(QStringLiteral("text3")), QStringLiteral("1.2.3"));
     },
     QStringLiteral("Il numero inserito non è valido"),
     [](QWidget*) { ut::Sostituisci(QApplication::focusWidget(), QStringLiteral("100")); }},
    {"an emptied date", "ANNSCAD", "Command3",
     [](QWidget* w) {
         test::ScegliDallElenco(w->findChild<QComboBox*>(QStringLiteral("combo1")), QStringLiteral("Rossi Mario"));
         ut::ClicRiga(w->findChild<QListWidget*>(QStringLiteral("List1")), 0);
         auto* data = w->findChild<QLineEdit*>(QStringLiteral("text3"));
         EXPECT_EQ(data->text(), QStringLiteral("01/03/2025"));
         ut::Clic(data);
         ut::Premi(Qt::Key_A, Qt::ControlModifier);
         ut::Premi(Qt::Key_Delete);
     },
     QStringLiteral("La data inserita non è valida"),
     [](QWidget*) { ut::Sostituisci(QApplication::focusWidget(), QStringLiteral("15042025")); }},
    {"a date that is none", "SUBINQ", "Command3",
     [](QWidget* w) {
         // The first unit, chosen from the keyboard.
         w->findChild<QComboBox*>(QStringLiteral("Combo2"))->setFocus(Qt::TabFocusReason);
         ut::Premi(Qt::Key_Down);
         EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("Combo3"))->currentText(), QStringLiteral("Bianchi Anna"));
         ut::Clic(w->findChild<QLineEdit*>(QStringLiteral("Text1")));
         ut::Digita(QStringLiteral("3102"));
     },
     QStringLiteral("La data inserita non è valida"),
     [](QWidget*) { ut::Sostituisci(QApplication::focusWidget(), QStringLiteral("01032025")); }, false},
    {"a date that is none", "REGMOVCC", "Command1",
     [](QWidget* w) {
         test::ScegliScrivendo(w->findChild<QComboBox*>(QStringLiteral("Combo1")), QStringLiteral("Cassa contante"));
         ut::Sostituisci(w->findChild<QLineEdit*>(QStringLiteral("text3")), QStringLiteral("100"));
         ut::Clic(w->findChild<QLineEdit*>(QStringLiteral("Text1")));
         ut::Digita(QStringLiteral("3102"));
     },
     QStringLiteral("La data inserita non è valida"),
     [](QWidget*) { ut::Sostituisci(QApplication::focusWidget(), QStringLiteral("01032025")); }},
    {"a name already registered", "REGFORN", "command1",
     [](QWidget* w) {
         ut::Clic(w->findChild<QLineEdit*>(QStringLiteral("Text1")));
         ut::Digita(QStringLiteral("Rossi Srl"));
     },
     QStringLiteral("Nominativo già registrato"),
     [](QWidget*) {
         static int nuovi = 0;
         ut::Sostituisci(QApplication::focusWidget(), QStringLiteral("Verdi Snc %1").arg(++nuovi));
     }},
    {"a name already registered", "VARFORN", "command1",
     [](QWidget* w) {
         test::ScegliScrivendo(w->findChild<QComboBox*>(QStringLiteral("Combo1")), QStringLiteral("Rossi Srl"));
         ut::Sostituisci(w->findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("Bianchi Spa"));
     },
     QStringLiteral("Nominativo già registrato"),
     [](QWidget*) { ut::Sostituisci(QApplication::focusWidget(), QStringLiteral("Rossi e figli Srl")); }},
    {"a description already registered", "DUPLICA", "command1",
     [](QWidget* w) { ut::Sostituisci(w->findChild<QLineEdit*>(QStringLiteral("text1")), QStringLiteral("Condominio Aurora")); },
     QStringLiteral("Descrizione già registrata"), nullptr, false},
};

TEST_F(RifiutiUscendo, ARefusalOnLeavingStopsTheButtonPressedFromTheField)
{
    for (const Rifiuto& r : kRifiuti) {
        for (Modo modo : {Modo::Clic, Modo::Scorciatoia}) {
            SCOPED_TRACE(std::string(r.finestra) + ", " + r.caso + ", " + NomeModo(modo));
            // The records as they were (a case put right has written).
            ASSERT_NO_FATAL_FAILURE(Archivi());
            NellaFinestra(r.finestra, [&](QWidget* w) {
                auto* pulsante = C<QAbstractButton>(w, r.pulsante);
                ASSERT_NE(pulsante, nullptr);
                if (modo == Modo::Scorciatoia && !r.scorciatoia)
                    return;
                messaggi->azzera();
                ASSERT_NO_FATAL_FAILURE(r.scrivi(w));
                ASSERT_TRUE(messaggi->vuoto()) << messaggi->testi().join(u'|').toStdString();
                QWidget* campo = QApplication::focusWidget();
                const QStringList prima = Scritto();
                Premi(pulsante, modo);
                EXPECT_EQ(messaggi->testi(), QStringList{r.messaggio});
                EXPECT_LE(messaggi->beep(), 2) << "a beep and the message's own";
                EXPECT_EQ(Scritto(), prima);
                EXPECT_FALSE(pulsante->isDown());
                EXPECT_EQ(QApplication::focusWidget(), campo);
                if (!r.correggi)
                    return;
                // Put right, the same button writes: the refusal alone
                // stopped it.
                messaggi->azzera();
                r.correggi(w);
                Premi(pulsante, modo);
                EXPECT_NE(Scritto(), prima) << messaggi->testi().join(u'|').toStdString();
                EXPECT_FALSE(pulsante->isDown());
            });
        }
    }
}

TEST_F(RifiutiUscendo, ARefusedDateIsNotTurnedIntoToday)
{
    for (const char* finestra : {"REGSPE", "REGMOVCC"}) {
        for (Modo modo : {Modo::Clic, Modo::Scorciatoia}) {
            SCOPED_TRACE(std::string(finestra) + ", " + NomeModo(modo));
            NellaFinestra(finestra, [&](QWidget* w) {
                const Rifiuto& r = *std::find_if(std::begin(kRifiuti), std::end(kRifiuti), [&](const Rifiuto& x) {
                    return QLatin1String(x.finestra) == QLatin1String(finestra);
                });
                auto* pulsante = C<QAbstractButton>(w, r.pulsante);
                auto* data = C<CampoData>(w, "Text1");
                ASSERT_TRUE(pulsante && data);
                messaggi->azzera();
                r.scrivi(w);
                const QStringList prima = Scritto();
                Premi(pulsante, modo);
                ASSERT_EQ(messaggi->conta(), 1);
                // The refused field shows its empty preset again; pressed
                // again at once, the button finds no date to register.
                EXPECT_TRUE(DataNonInserita(data->Testo())) << data->Testo().toStdString();
                Premi(pulsante, modo);
                EXPECT_EQ(Scritto(), prima);
                EXPECT_EQ(messaggi->testi(), (QStringList{r.messaggio, QStringLiteral("La data inserita non è valida")}));
                EXPECT_EQ(QApplication::focusWidget(), data);
                EXPECT_FALSE(pulsante->isDown());
            });
        }
    }
}

// Alt+C of "&Cancella" in a window of the work area presses the button as a
// click does, although the main window's menu "Condominio" has Alt+C too:
// the window the user is in has its letters first.
TEST_F(RifiutiUscendo, TheShortcutOfAButtonInTheWorkAreaGoesBeforeTheMenuBar)
{
    NellaFinestra("SUBINQ", [&](QWidget* w) {
        auto* cancella = C<QAbstractButton>(w, "Command3");
        ASSERT_NE(cancella, nullptr);
        w->findChild<QComboBox*>(QStringLiteral("Combo2"))->setFocus(Qt::TabFocusReason);
        ut::Premi(Qt::Key_Down);
        ASSERT_EQ(w->findChild<QComboBox*>(QStringLiteral("Combo3"))->currentText(), QStringLiteral("Bianchi Anna"));
        messaggi->azzera();
        messaggi->rispondi(7);
        Premi(cancella, Modo::Scorciatoia);
        QWidget* menu = QApplication::activePopupWidget();
        EXPECT_EQ(menu, nullptr) << menu->objectName().toStdString();
        if (menu != nullptr)
            menu->close();
        EXPECT_EQ(messaggi->testi().size(), 1) << "the question of \"&Cancella\"";
    });
}

// The program's message window, answered by Enter once it is up: the
// refusal is told inside the window's own event loop while the click or the
// shortcut that caused it is under way.
TEST_F(RifiutiUscendo, ARefusalAnsweredInTheMessageWindowStopsTheButton)
{
    messaggi.reset();
    const struct {
        const char* finestra;
        std::size_t rifiuto;  // in kRifiuti
    } casi[] = {{"REGSPE", 0}, {"ANNSCAD", 3}, {"REGFORN", 6}};
    for (const auto& c : casi) {
        const Rifiuto& r = kRifiuti[c.rifiuto];
        ASSERT_EQ(QLatin1String(r.finestra), QLatin1String(c.finestra));
        for (Modo modo : {Modo::Clic, Modo::Scorciatoia}) {
            SCOPED_TRACE(std::string(r.finestra) + ", " + r.caso + ", " + NomeModo(modo));
            NellaFinestra(r.finestra, [&](QWidget* w) {
                auto* pulsante = C<QAbstractButton>(w, r.pulsante);
                ASSERT_NE(pulsante, nullptr);
                r.scrivi(w);
                QWidget* campo = QApplication::focusWidget();
                const QStringList prima = Scritto();
                QStringList testi;
                {
                    test::InvioAiMessaggi utente;
                    Premi(pulsante, modo);
                    testi = utente.testi();
                }
                EXPECT_EQ(testi, QStringList{r.messaggio});
                EXPECT_EQ(Scritto(), prima);
                EXPECT_FALSE(pulsante->isDown());
                EXPECT_EQ(w->focusWidget(), campo);
            });
        }
    }
}

// A date field that refuses a date that is none when it is left, and its
// window; `preset`: the field shows the current year's preset on every entry;
// `preset_rifiutato`: the preset shown after a refusal is refused in its turn
// (elsewhere leaving it gives today's date or an empty field, as the window
// does with a preset the user left).
struct DataRifiutata {
    const char* finestra;
    const char* campo;
    bool preset;
    bool preset_rifiutato;
    // What makes the field ready to be typed into, when it is not at once.
    std::function<void(QWidget*)> prepara = {};
};

const DataRifiutata kDateRifiutate[] = {
    {"REGSPE", "Text1", true, true},
    {"REGACCR", "Text1", true, true},
    {"REGSPEIN", "Text1", true, true},
    {"REGSPECO", "Text1", true, true},
    {"REGACCR2", "Text1", true, true},
    {"REGSPEFO", "text1", true, true},
    {"REGMOVCC", "Text1", true, true},
    {"REGMOVFO", "Text1", true, true},
    {"REGSCAD2", "text1", true, true},
    {"RAGSCAD1", "text1", true, false},
    {"BOLL1", "text1", true, false},
    {"SUBPROP", "Text1", true, true},
    {"SUBINQ", "Text1", true, true},
    {"MAV", "text1", true, false},
    {"APRICONDO", "Text200", true, false},
    // The issue date keeps what it holds on entry.
    {"BOLL4", "Text6", false, false},
};

// Home, a date that is none typed, Tab: the refusal is told in the program's
// message window and answered with Enter. The focus comes back to the field
// as the window closes, and the field shows the current year's preset again
// where it shows it on every entry (as when the message is answered without
// its window), or keeps the date refused where it keeps its date; the preset
// left again is refused in its turn where the window refuses it, and a date
// typed over it is taken.
TEST_F(RifiutiUscendo, ADateRefusedInTheMessageWindowGetsThePresetBackWithTheFocus)
{
    messaggi.reset();
    const QString rifiuto = QStringLiteral("La data inserita non è valida");
    for (const DataRifiutata& c : kDateRifiutate) {
        SCOPED_TRACE(std::string(c.finestra) + " " + c.campo);
        NellaFinestra(c.finestra, [&](QWidget* w) {
            if (c.prepara)
                ASSERT_NO_FATAL_FAILURE(c.prepara(w));
            auto* data = C<CampoData>(w, c.campo);
            ASSERT_NE(data, nullptr);
            // The window has the keyboard before the user clicks in it.
            ut::Attiva(w->window());
            ut::Clic(data);
            ASSERT_EQ(QApplication::focusWidget(), data);
            ut::Premi(Qt::Key_Home);
            ut::Digita(QStringLiteral("31022015"));
            ASSERT_EQ(data->Testo(), QStringLiteral("31/02/2015"));
            test::InvioAiMessaggi utente;
            ut::Premi(Qt::Key_Tab);
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == data; }, 10000));
            EXPECT_EQ(utente.testi(), QStringList{rifiuto});
            EXPECT_EQ(data->Testo(), c.preset ? maschera_data : QStringLiteral("31/02/2015"));
            if (c.preset_rifiutato) {
                ut::Premi(Qt::Key_Tab);
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == data; }, 10000));
                EXPECT_EQ(utente.testi(), (QStringList{rifiuto, rifiuto}));
                EXPECT_EQ(data->Testo(), maschera_data);
            }
            const qsizetype detti = utente.testi().size();
            ut::Premi(Qt::Key_Home);
            ut::Digita(QStringLiteral("01032025"));
            ut::Premi(Qt::Key_Tab);
            EXPECT_EQ(utente.testi().size(), detti) << utente.testi().join(u'|').toStdString();
            EXPECT_NE(QApplication::focusWidget(), data);
            EXPECT_EQ(data->Testo(), QStringLiteral("01/03/2025"));
        });
    }
}

} // namespace rifiuti_uscendo_test
