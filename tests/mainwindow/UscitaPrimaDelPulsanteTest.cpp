// A button pressed straight from a field, by a click or by its shortcut
// (Alt and its underlined letter), acts only after the field's leaving has
// run, as after Tab: the same entry finished the three ways stores the same
// records, prints the same and says the same, in every window whose field
// computes, looks up or loads something when it is left. Each way runs in a
// program of its own, opened on a new condominium, the window opened by its
// command.
#include <gtest/gtest.h>

#include "agenda/FinestreAgenda.h"
#include "budget/FinestreBilancio.h"
#include "closing/FinestreChiusura.h"
#include "cu/FinestreCU.h"
#include "condominium/FinestreCondominio.h"
#include "documents/FinestreDocumenti.h"
#include "dues/FinestreScadenze.h"
#include "expenses/FinestreSpese.h"
#include "extraordinary/FinestreStraordinari.h"
#include "mainwindow/FinestrePrincipale.h"
#include "maintenance/FinestreManutenzione.h"
#include "output/FinestreStampe.h"
#include "printforms/FinestreModuli.h"
#include "reports/FinestreReport.h"
#include "mainwindow/PrincipaleDiProva.h"
#include "shell/FinestreArchivi.h"
#include "slips/FinestreBollettini.h"
#include "suppliers/FinestreFornitori.h"
#include "treasury/FinestreTesoreria.h"
#include "units/FinestreUnita.h"
#include "water/FinestreAcqua.h"
#include "withholding/FinestreRitenute.h"
#include "condominium/CreaCondominio.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/SCELTA.h"
#include "mainwindow/CondominioAurora.h"
#include "output/FoglioServizio.h"
#include "output/StampeRegistrate.h"
#include "platform/FoglioModello.h"
#include "platform/Stampanti.h"
#include "platform/vmx/Vmx.h"
#include "printforms/ModuliTesto.h"
#include "shell/RegistroFinestre.h"
#include "storage/Archivi.h"
#include "storage/Bollettini.h"
#include "storage/Contatori.h"
#include "storage/FileRR.h"
#include "storage/Oggi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCampoModulo.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiModulo.h"
#include "storage/records/DatiModuloVisuale.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiRitenuta.h"
#include "storage/records/DatiRitenutaCU.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiStraordinario.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/Tastiera.h"
#include "support/TestSupport.h"
#include "support/Utente.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <tuple>
#include <vector>

namespace {
namespace uscita_prima_del_pulsante {

using namespace zp;
namespace utente = zp::test::utente;

// How the entry is finished.
enum class Fine { TabPoiClic, Clic, Scorciatoia };
constexpr Fine kFini[] = {Fine::TabPoiClic, Fine::Clic, Fine::Scorciatoia};

const char* NomeFine(Fine fine)
{
    switch (fine) {
    case Fine::TabPoiClic: return "Tab then a click";
    case Fine::Clic: return "a click from the field";
    case Fine::Scorciatoia: return "Alt+letter from the field";
    }
    return "";
}

// Presses `pulsante` the way given, from the field that has the focus (a
// window that closes as it registers takes its button with it).
void Premi(QAbstractButton* pulsante, Fine fine)
{
    const QPointer<QAbstractButton> premuto = pulsante;
    switch (fine) {
    case Fine::TabPoiClic:
        utente::Premi(Qt::Key_Tab);
        test::Clicca(pulsante);
        break;
    case Fine::Clic:
        test::Clicca(pulsante);
        break;
    case Fine::Scorciatoia: {
        const QKeyCombination tasto = pulsante->shortcut()[0];
        ASSERT_NE(tasto.key(), Qt::Key_unknown) << pulsante->objectName().toStdString();
        utente::Premi(tasto.key(), tasto.keyboardModifiers());
        // The button shows its press for a moment, then acts.
        EXPECT_TRUE(QTest::qWaitFor([&premuto] { return premuto.isNull() || !premuto->isDown(); }, 30000));
        break;
    }
    }
    QApplication::processEvents();
}

// Every record of an archive of the current period (or of the data folder),
// one line each: its key and the values that are not empty or 0, by their
// position in the record.
QStringList Contenuto(const char* breve)
{
    QStringList righe;
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QLatin1String(breve)), h) != 0)
        return {QStringLiteral("%1 non aperto").arg(QLatin1String(breve))};
    Inizio(h, 0);
    for (;;) {
        std::string indice, chiave;
        vmx::Record record;
        if (vmx::VmxGet(h, 0, 2, std::string(), indice, chiave, record) != 0)
            break;
        QString riga = QLatin1String(breve) + u' ' + QString::fromStdString(chiave) + u':';
        for (size_t i = 0; i < record.size(); ++i) {
            const QString valore = std::visit(
                [](const auto& v) -> QString {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::string>)
                        return QString::fromStdString(v).trimmed();
                    else if constexpr (std::is_same_v<T, double>)
                        return v == 0 ? QString() : QString::number(v, 'g', 15);
                    else
                        return v == 0 ? QString() : QString::number(v);
                },
                record[i]);
            if (!valore.isEmpty())
                riga += QStringLiteral(" %1=%2").arg(i).arg(valore);
        }
        righe << riga;
    }
    ChiudiArchivio(h);
    return righe;
}

template <class R> void Metti(const char* breve, const QString& chiave, const R& record)
{
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0) << breve;
    ASSERT_EQ(Scrivi(h, chiave, record, 0), 0) << breve;
    ChiudiArchivio(h);
}

template <class R> std::optional<R> Prendi(const char* breve, const char* chiave)
{
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QLatin1String(breve)), h) != 0)
        return std::nullopt;
    R record;
    const bool letto = Leggi(h, 0, 1, QLatin1String(chiave), record) == 0;
    ChiudiArchivio(h);
    if (!letto)
        return std::nullopt;
    return record;
}

template <class R> std::vector<R> Tutti(const char* breve)
{
    std::vector<R> tutti;
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QLatin1String(breve)), h) != 0)
        return tutti;
    Inizio(h, 0);
    R record;
    while (LeggiSuccessivo(h, 0, record) == 0)
        tutti.push_back(record);
    ChiudiArchivio(h);
    return tutti;
}

// --- The records the cases start from ------------------------------------------------

void Persona(const char* codice, const char* nome)
{
    DatiNominativo p;
    p.nominativo = nome;
    Metti("pp", QLatin1String(codice), p);
}

void Unita(const char* chiave, const char* descrizione, const char* proprietario)
{
    DatiUnita u;
    u.codice_edificio = "01";
    u.descrizione = descrizione;
    u.scala = "A";
    u.piano = "1";
    u.interno = chiave + 3;
    u.codice_proprietario = proprietario;
    Metti("edi", QLatin1String(chiave), u);
}

void Scadenza(const char* chiave, const char* persona, const char* unita, const char* data, double addebito)
{
    DatiScadenza s;
    s.data = data;
    s.data_scadenza = data;
    s.codice_nominativo = persona;
    s.codice_unita = unita;
    s.nominativo_data = s.codice_nominativo + s.data;
    s.unita_data = s.codice_unita + s.data;
    s.tipo = TipoScadenza_RataPreventivo;
    s.soggetto = TipoPagante_Proprietario;
    s.addebito = addebito;
    s.descrizione = "Rata 1";
    Metti("sd", QLatin1String(chiave), s);
}

void Voce(const char* descrizione, int16_t tipo, double proprietario = 100, double inquilino = 0,
          int16_t tabella = 1)
{
    DatiVoceSpesa v;
    v.descrizione = descrizione;
    v.tipo_voce = tipo;
    v.numero_tabella = tabella;
    v.percentuale_proprietario = proprietario;
    v.percentuale_inquilino = inquilino;
    Metti("spe", QLatin1String(descrizione), v);
}

void Tabella(const char* chiave, const char* descrizione, int16_t tipo)
{
    DatiTabella t;
    t.descrizione = descrizione;
    t.tipo = tipo;
    Metti("tab", QLatin1String(chiave), t);
}

void Contatore(const char* nome, int valore)
{
    int32_t pr = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), pr), 0);
    ImpostaContatore(pr, QLatin1String(nome), valore);
    ChiudiArchivio(pr);
}

// Rossi Mario owns the flat 01001 and owes its instalment 00000001 of
// 31/01/2025: 120 (or `addebito`).
void RossiConUnaRata(double addebito = 120)
{
    Persona("00001", "Rossi Mario");
    Unita("01001", "Appartamento", "00001");
    Scadenza("00000001", "00001", "01001", "20250131", addebito);
    Contatore("sd", 1);
}

// Rossi Mario owns the flat 01001, whose water meter last read 120: the
// item "Acqua" charges by the meters of table 002.
void LetturaAcqua()
{
    Persona("00001", "Rossi Mario");
    DatiUnita u;
    u.codice_edificio = "01";
    u.descrizione = "Appartamento";
    u.codice_proprietario = "00001";
    u.valori_tabelle[2] = 120;
    Metti("edi", QStringLiteral("01001"), u);
    Tabella("002", "Contatori acqua", TipoTabella_Contatori);
    Voce("Acqua", TipoVoce_SpesaIndividuale, 100, 0, 2);
}

// A text-grid receipt: its number, its date, the name and the amount.
void Ricevuta()
{
    ModuloTesto t;
    t.Azzera(10);
    t.nome = QStringLiteral("Ricevuta");
    t.colonne = 60;
    t.righe = 2;
    t.righe_testo[1] = QStringLiteral("Ricevuta n. [16]     del [20]");
    t.righe_testo[2] = QStringLiteral("[01]                          euro [18]       ");
    ASSERT_EQ(ScriviModulo(t), 0);
}

void FornitoreStudioRossi()
{
    DatiFornitore f;
    f.nominativo = "Studio Rossi";
    Metti("ff", QStringLiteral("00001"), f);
}

// --- The window's controls -------------------------------------------------------------

template <class T> T* C(QWidget* finestra, const char* nome)
{
    T* c = finestra->findChild<T*>(QLatin1String(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

// An item of a list chosen with the keyboard: typed and confirmed with
// Enter in a list that takes typing, reached with Home and Down in one that
// does not.
void Scegli(QWidget* finestra, const char* lista, const char* testo)
{
    auto* l = C<QComboBox>(finestra, lista);
    ASSERT_NE(l, nullptr);
    const QString voce = QString::fromUtf8(testo);
    if (l->isEditable()) {
        test::ScegliScrivendo(l, voce);
        return;
    }
    l->setFocus(Qt::TabFocusReason);
    utente::Premi(Qt::Key_Home);
    for (int i = 0; i < l->count() && l->currentText() != voce; ++i)
        utente::Premi(Qt::Key_Down);
    ASSERT_EQ(l->currentText(), voce);
}

// A click on the field, its text selected with Ctrl+A and typed over: the
// focus stays in the field.
void Scrivi(QWidget* finestra, const char* campo, const char* testo)
{
    auto* c = C<QWidget>(finestra, campo);
    ASSERT_NE(c, nullptr);
    utente::Sostituisci(c, QString::fromUtf8(testo));
}

// The same, then Tab.
void Compila(QWidget* finestra, const char* campo, const char* testo)
{
    Scrivi(finestra, campo, testo);
    utente::Premi(Qt::Key_Tab);
}

// --- The cases ------------------------------------------------------------------------------

struct Caso {
    const char* nome;
    const char* finestra;
    std::function<void()> dati;               // records written before the window opens
    std::function<void(QWidget*)> compila;    // the entry, the focus left in the field
    const char* pulsante;                     // pressed from the field
    std::function<void(QWidget*)> dopo;       // what the user does next (may be empty)
    std::vector<const char*> archivi;         // read back
    // What the records (and the window, while it is open) must hold.
    std::function<void(QWidget*)> verifica;
    // What else the button gave, beside records and prints (may be empty).
    std::function<QStringList()> altro = nullptr;
    // The button prints.
    bool stampa = false;
};

// The cells of the first rows and columns of the sheet, row by row.
QStringList Foglio()
{
    QStringList righe;
    FoglioModello& f = F1Book1();
    for (int r = 1; r <= 4; ++r) {
        QStringList celle;
        for (int c = 1; c <= 8; ++c)
            celle << f.Testo(r, c);
        righe << celle.join(u'|');
    }
    return righe;
}

const std::vector<Caso>& Casi()
{
    static const std::vector<Caso> casi = {
        {"REGINC: the due's number", "REGINC", [] { RossiConUnaRata(); },
         [](QWidget* w) {
             Scegli(w, "Combo4", "Cassa contante");
             Scrivi(w, "Text2", "1");
         },
         "Command1", nullptr, {"sd", "mc", "cc", "mcc", "cas", "mca"},
         [](QWidget*) {
             const auto mov = Prendi<DatiMovimento>("mc", "00000001");
             ASSERT_TRUE(mov);
             EXPECT_EQ(mov->descrizione, "Incasso Rossi Mario");
             EXPECT_EQ(mov->dare, 120);
             const auto due = Prendi<DatiScadenza>("sd", "00000001");
             ASSERT_TRUE(due);
             EXPECT_EQ(due->saldata, 1);
         }},
        {"REGINCT: the due's number, the receipt printed", "REGINCT",
         [] {
             RossiConUnaRata();
             Ricevuta();
         },
         [](QWidget* w) {
             Scegli(w, "Combo4", "Cassa contante");
             Scegli(w, "Combo2", "Ricevuta");
             Scrivi(w, "Text2", "1");
         },
         "Command1", nullptr, {"sd", "mc", "cc", "mcc", "cas", "mca"},
         [](QWidget*) {
             const auto mov = Prendi<DatiMovimento>("mc", "00000001");
             ASSERT_TRUE(mov);
             EXPECT_EQ(mov->descrizione, "Incasso Rossi Mario");
             EXPECT_EQ(mov->dare, 120);
         },
         nullptr, true},
        // 31/01 to 09/03/2025 is 37 days: at 10% a year on 1000,
        // 37 * 10 / 360 * 1000 / 100 = 10.277..., stored to the cent below.
        {"REGMORA: the rate retyped", "REGMORA",
         [] {
             RossiConUnaRata(1000);
             Voce("Interessi", 1);
         },
         [](QWidget* w) {
             Scegli(w, "combo1", "Rossi Mario");
             Compila(w, "text6", "5");
             utente::ClicRiga(C<QListWidget>(w, "List1"), 0);
             Scegli(w, "combo2", "Interessi");
             Scrivi(w, "text6", "10");
         },
         "command1", nullptr, {"sd", "mc"},
         [](QWidget*) {
             const auto interessi = Prendi<DatiScadenza>("sd", "00000002");
             ASSERT_TRUE(interessi);
             EXPECT_EQ(interessi->addebito, 10.27);
             EXPECT_EQ(interessi->interessi_mora, 1);
         }},
        // 31/01 to 31/03/2025 is 59 days: 59 * 10 / 360 * 1000 / 100 = 16.388...
        {"REGMORA: the end date retyped", "REGMORA",
         [] {
             RossiConUnaRata(1000);
             Voce("Interessi", 1);
         },
         [](QWidget* w) {
             Scegli(w, "combo1", "Rossi Mario");
             Compila(w, "text6", "10");
             utente::ClicRiga(C<QListWidget>(w, "List1"), 0);
             Scegli(w, "combo2", "Interessi");
             Scrivi(w, "text1", "31032025");
         },
         "command1", nullptr, {"sd", "mc"},
         [](QWidget*) {
             const auto interessi = Prendi<DatiScadenza>("sd", "00000002");
             ASSERT_TRUE(interessi);
             EXPECT_EQ(interessi->addebito, 16.38);
         }},
        {"REGSPECO: the individual amount", "REGSPECO",
         [] {
             Persona("00001", "Rossi Mario");
             Persona("00002", "Bianchi Anna");
             Unita("01001", "Appartamento", "00001");
             Unita("01002", "Negozio", "00002");
             Voce("Riparazione citofono", TipoVoce_SpesaIndividuale);
         },
         [](QWidget* w) {
             Scegli(w, "Combo1", "Riparazione citofono");
             Scrivi(w, "Text2", "Citofoni");
             auto* unita = C<QListWidget>(w, "List1");
             ASSERT_EQ(unita->count(), 2);
             utente::ClicRiga(unita, 0);
             utente::ClicRiga(unita, 1);
             Scrivi(w, "text3", "50");
         },
         "Command1", nullptr, {"sd", "mc", "cas", "mca"},
         [](QWidget*) {
             const auto mov = Tutti<DatiMovimento>("mc");
             ASSERT_EQ(mov.size(), 2u);
             for (const DatiMovimento& m : mov) {
                 EXPECT_EQ(m.avere, 50);
                 EXPECT_EQ(m.descrizione, "Citofoni");
             }
         }},
        {"REGRAK: the gross amount retyped", "REGRAK", [] { FornitoreStudioRossi(); },
         [](QWidget* w) {
             Scegli(w, "combo1", "Studio Rossi");
             Compila(w, "Text804", "1000");
             Compila(w, "Text809", "200");
             Scrivi(w, "Text804", "2000");
         },
         "command1", nullptr, {"Kra"},
         [](QWidget*) {
             const auto r = Tutti<DatiRitenutaCU>("Kra");
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].lordo, 2000);
             EXPECT_EQ(r[0].imponibile, 2000);
             EXPECT_EQ(r[0].ritenuta, 200);
         }},
        {"REGRAK: the withholding retyped", "REGRAK", [] { FornitoreStudioRossi(); },
         [](QWidget* w) {
             Scegli(w, "combo1", "Studio Rossi");
             Compila(w, "Text804", "1000");
             Compila(w, "Text809", "200");
             Scrivi(w, "Text809", "250");
         },
         "command1", nullptr, {"Kra"},
         [](QWidget*) {
             const auto r = Tutti<DatiRitenutaCU>("Kra");
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].lordo, 1000);
             EXPECT_EQ(r[0].imponibile, 1000);
             EXPECT_EQ(r[0].ritenuta, 250);
         }},
        {"REGRA: the amount subject retyped", "REGRA", [] { FornitoreStudioRossi(); },
         [](QWidget* w) {
             Scegli(w, "combo1", "Studio Rossi");
             Compila(w, "text2", "1000");
             Scrivi(w, "text2", "2000");
         },
         "command1", nullptr, {"mra"},
         [](QWidget*) {
             const auto r = Tutti<DatiRitenuta>("mra");
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].imponibile, 2000);
             EXPECT_EQ(r[0].aliquota, 20);
             EXPECT_EQ(r[0].ritenuta, 400);
             EXPECT_EQ(r[0].importo_corrisposto, 1600);
         }},
        // On a visual form the window keeps what the number's leaving
        // showed.
        {"BOLL3: the due's number", "BOLL3",
         [] {
             RossiConUnaRata();
             DatiModuloVisuale v;
             v.righe = 10;
             v.colonne = 2;
             Apri_modulo2();
             ASSERT_EQ(Scrivi(arch_modulo2, QStringLiteral("Avviso"), v, 0), 0);
             Chiudi_modulo2();
         },
         [](QWidget* w) {
             Scegli(w, "Combo2", "_Avviso");
             Scrivi(w, "text2", "1");
         },
         "command1", nullptr, {"sd"},
         [](QWidget* w) {
             ASSERT_NE(w, nullptr);
             EXPECT_EQ(C<QLabel>(w, "Label3")->text(), QStringLiteral("Rossi Mario"));
             EXPECT_EQ(C<QLabel>(w, "Label12")->text(), QStringLiteral("120,00"));
             EXPECT_EQ(boll_numero[1], 1);
             EXPECT_EQ(boll_importo[1], 120);
         },
         nullptr, true},
        // The budget named is loaded as the name is left: the line inserted
        // joins its two lines.
        {"REGSTRA: the budget's name", "REGSTRA",
         [] {
             DatiTabella t;
             t.descrizione = "Millesimi generali";
             Metti("tab", QStringLiteral("001"), t);
             Voce("Facciata", TipoVoce_SpesaDaRipartire);
             DatiStraordinario b;
             b.descrizione = "Rifacimento facciata";
             b.voci_spesa[0] = "Facciata";
             b.importi[0] = 1200;
             b.voci_spesa[1] = "Facciata";
             b.importi[1] = 300;
             Metti("bs", QStringLiteral("Rifacimento facciata"), b);
         },
         [](QWidget* w) {
             // The item typed in its auto-completing list: "Fa" shows it.
             auto* voce = C<QComboBox>(w, "combo1");
             ASSERT_NE(voce, nullptr);
             voce->setFocus(Qt::TabFocusReason);
             utente::Digita(QStringLiteral("Fa"));
             ASSERT_EQ(voce->currentText(), QStringLiteral("Facciata"));
             Compila(w, "text2", "500");
             Scrivi(w, "Combo3", "Rifacimento facciata");
         },
         "Command1", [](QWidget* w) { test::Clicca(C<QPushButton>(w, "Command3")); }, {"bs"},
         [](QWidget*) {
             const auto b = Prendi<DatiStraordinario>("bs", "Rifacimento facciata");
             ASSERT_TRUE(b);
             EXPECT_EQ(b->importi[0], 1200);
             EXPECT_EQ(b->importi[1], 300);
             EXPECT_EQ(b->importi[2], 500);
         }},
        // The stored form named is loaded as the name is left, and saved
        // again as it was.
        {"REGVISUAL: the form's name", "REGVISUAL",
         [] {
             DatiCampoModulo c;
             c.definito = 1;
             c.posizione = 1;
             c.x = 2;
             c.y = 3;
             c.larghezza = 4;
             c.altezza = 0.5;
             c.carattere = "Arial";
             c.dimensione = "10";
             c.colore_sfondo = 16777215;
             c.bordi = "Nessuno";
             c.allineamento = "Sinistra";
             c.tipo_contenuto = 2;
             c.testo = "Avviso di pagamento";
             Apri_modulo2();
             ASSERT_EQ(Scrivi(arch_modulo2, QStringLiteral("Avviso"), DatiModuloVisuale{}, 0), 0);
             ASSERT_EQ(Scrivi(arch_modulo2c, QString::fromStdString(DatiCampoModulo::chiave("Avviso", 1)), c, 0), 0);
             Chiudi_modulo2();
         },
         [](QWidget* w) { Scrivi(w, "Combo5", "Avviso"); }, "Command12", nullptr,
         {"modulo2", "modulo2c", "modulo2r"},
         [](QWidget*) {
             const auto c = Prendi<DatiCampoModulo>("modulo2c", "Avviso001");
             ASSERT_TRUE(c);
             EXPECT_EQ(c->testo, "Avviso di pagamento");
             EXPECT_EQ(c->x, 2);
         }},
        // "% Proprietario" left: "% Inquilino" takes the rest.
        {"REGSPESE: the owner's percentage", "REGSPESE",
         [] { Tabella("001", "Millesimi generali", TipoTabella_Millesimale); },
         [](QWidget* w) {
             Scrivi(w, "text1", "Pulizia scale");
             Scegli(w, "combo1", "Generali");
             Scegli(w, "Combo2", "Millesimi generali");
             Scrivi(w, "text2", "30");
         },
         "command1", nullptr, {"spe"},
         [](QWidget*) {
             const auto v = Prendi<DatiVoceSpesa>("spe", "Pulizia scale");
             ASSERT_TRUE(v);
             EXPECT_EQ(v->percentuale_proprietario, 30);
             EXPECT_EQ(v->percentuale_inquilino, 70);
         }},
        // The first due date left: the four quarterly dates follow it.
        {"VARGES: the first instalment's date", "VARGES", nullptr,
         [](QWidget* w) {
             auto* schede = C<QTabWidget>(w, "TabPro1");
             ASSERT_NE(schede, nullptr);
             QTabBar* barra = schede->tabBar();
             utente::Clic(barra, barra->tabRect(1).center());
             ASSERT_EQ(schede->currentIndex(), 1);
             Scrivi(w, "Text200", "28022025");
         },
         "Command1", nullptr, {"ges"},
         [](QWidget*) {
             const auto g = Prendi<DatiGestione>("ges", "1");
             ASSERT_TRUE(g);
             EXPECT_EQ(g->numero_rate, 4);
             EXPECT_EQ(g->date_rate[1], "28/02/2025");
             EXPECT_EQ(g->date_rate[2], "28/05/2025");
             EXPECT_EQ(g->date_rate[4], "28/11/2025");
         }},
        // The stored text form named is loaded as the name is left, and
        // saved again as it was.
        {"REGMOD2: the form's name", "REGMOD2", [] { Ricevuta(); },
         [](QWidget* w) { Scrivi(w, "Combo1", "Ricevuta"); }, "Command1", nullptr, {"modulo"},
         [](QWidget*) {
             const auto m = Prendi<DatiModulo>("modulo", "Ricevuta");
             ASSERT_TRUE(m);
             EXPECT_EQ(m->colonne, 60);
             EXPECT_EQ(m->righe, 2);
             EXPECT_EQ(QString::fromStdString(m->righe_testo[1]).trimmed(),
                       QStringLiteral("Ricevuta n. [16]     del [20]"));
         }},
        // The price of a step left: the amounts follow it. 135 - 120 = 15
        // steps at 2,50.
        {"REGCONT: the price retyped", "REGCONT", [] { LetturaAcqua(); },
         [](QWidget* w) {
             Scegli(w, "combo1", "Acqua");
             Compila(w, "text3", "2");
             auto* letture = C<QTableWidget>(w, "TDBGrid1");
             ASSERT_NE(letture, nullptr);
             test::DigitaInCella(letture, 0, 7, QStringLiteral("135"));
             Scrivi(w, "Text2", "Acqua marzo");
             Scrivi(w, "text3", "2,5");
         },
         "command1", nullptr, {"sd", "mc", "edi"},
         [](QWidget*) {
             const auto mov = Tutti<DatiMovimento>("mc");
             ASSERT_EQ(mov.size(), 1u);
             EXPECT_EQ(mov[0].avere, 37.5);
         }},
        // "A&zzera prec." straight from the price: the price left hands the
        // focus on to the supplier, then the previous readings are zeroed
        // and the grid has the focus. 120 steps at 2.
        {"REGCONT: the previous readings zeroed from the price", "REGCONT", [] { LetturaAcqua(); },
         [](QWidget* w) {
             Scegli(w, "combo1", "Acqua");
             utente::Premi(Qt::Key_Tab);
             auto* letture = C<QTableWidget>(w, "TDBGrid1");
             ASSERT_NE(letture, nullptr);
             test::DigitaInCella(letture, 0, 7, QStringLiteral("120"));
             Scrivi(w, "text3", "2");
         },
         "Command3", nullptr, {"mc", "edi"},
         [](QWidget* w) {
             ASSERT_NE(w, nullptr);
             auto* letture = C<QTableWidget>(w, "TDBGrid1");
             ASSERT_NE(letture, nullptr);
             EXPECT_EQ(w->focusWidget(), letture)
                 << (w->focusWidget() != nullptr ? w->focusWidget()->objectName().toStdString() : "none");
             EXPECT_EQ(letture->item(0, 6)->text(), QStringLiteral("0"));
             EXPECT_EQ(letture->item(0, 8)->text(), QStringLiteral("240,00"));
             EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
         }},
        // The start date left lists the registrations from it; the copy
        // takes what the list shows. Filling the list gives the focus to the
        // grid, which refuses nothing: a click or the shortcut straight from
        // the date fills the list and copies it.
        {"VISRA: the start date", "VISRA",
         [] {
             FornitoreStudioRossi();
             for (const auto& [chiave, data, imponibile] :
                  {std::tuple{"00000001", "20250105", 1000.0}, std::tuple{"00000002", "20250120", 500.0}}) {
                 DatiRitenuta r;
                 r.data = data;
                 r.codice_fornitore = "00001";
                 r.fornitore_data = std::string("00001") + data;
                 r.imponibile = imponibile;
                 r.aliquota = 20;
                 r.ritenuta = imponibile / 5;
                 r.importo_corrisposto = imponibile - r.ritenuta;
                 Metti("mra", QLatin1String(chiave), r);
             }
         },
         [](QWidget* w) { Scrivi(w, "Text1", "10012025"); }, "Command1", nullptr, {"mra"},
         [](QWidget*) {
             FoglioModello& f = F1Book1();
             EXPECT_EQ(f.Testo(2, 1), QStringLiteral("20/01/2025"));
             EXPECT_EQ(f.Testo(3, 1), QString());
         },
         [] { return Foglio(); }},
    };
    return casi;
}

// What a way of finishing the entry left: the records of the archives
// read back, the prints, the messages and the beeps.
struct Esito {
    QStringList archivi;
    QStringList stampe;
    QStringList messaggi;
    QStringList altro;
    int beep = 0;
};

class UscitaPrimaDelPulsante : public ::testing::TestWithParam<size_t> {
protected:
    // A program on a new condominium of its own, the main window shown.
    void Avvia()
    {
        dir = std::make_unique<test::TempDir>();
        programma = QString::fromStdString(dir->path());
        Imposta_fine_programma([](int) {});
        ImpostaOggi(QDate(2025, 3, 9));
        // Aurora's mark, which its period carries, the same in every run.
        ImpostaSemeContrassegni(1);
        Imposta_caratteri_di_prova(QStringList{QStringLiteral("Courier New"), QStringLiteral("Arial")});
        rec_param = Parametri{};
        arch_condo = 0;
        arch_pr = 0;
        principale = std::make_unique<MDIForm1>();
        ASSERT_TRUE(Carica_MDIForm1(programma));
        // The program's own windows, registered again: another test may
        // have put its own in their place.
        for (void (*registra)() :
             {RegistraFinestreArchivi, RegistraFinestreStampe, RegistraFinestreCondominio, RegistraFinestreUnita,
              RegistraFinestreTesoreria, RegistraFinestreFornitori, RegistraFinestreBilancio, RegistraFinestreSpese,
              RegistraFinestreScadenze, RegistraFinestreChiusura, RegistraFinestreModuli,
              RegistraFinestreStraordinari, RegistraFinestreBollettini, RegistraFinestreReport,
              RegistraFinestreDocumenti, RegistraFinestreRitenute, RegistraFinestreCU, RegistraFinestreAcqua,
              RegistraFinestreAgenda,
              RegistraFinestreManutenzione, RegistraFinestrePrincipale})
            registra();
        principale->resize(1600, 1000);
        principale->show();
        ASSERT_NO_FATAL_FAILURE(test::CreaEScegliAurora(programma));
    }
    void Ferma()
    {
        Scarica_foglio();
        test::ChiudiPrincipale(principale);
        ImpostaSemeContrassegni(0);
        Imposta_caratteri_di_prova(std::nullopt);
        dir.reset();
    }
    void TearDown() override { Ferma(); }

    // The window `nome` opened by its command key, the main window active.
    QWidget* Apri(const char* nome)
    {
        for (const RigaComando& riga : TabellaComandi()) {
            if (QLatin1String(riga.finestra) != QLatin1String(nome))
                continue;
            utente::Attiva(principale.get());
            Esegui_comando(QString::fromUtf8(riga.chiave));
            QApplication::processEvents();
            return Finestra(QLatin1String(nome));
        }
        return nullptr;
    }

    // The case finished the way given, in a program of its own.
    void Esegui(const Caso& caso, Fine fine, Esito& esito)
    {
        ASSERT_NO_FATAL_FAILURE(Avvia());
        test::StampeRegistrate stampe;
        if (caso.dati)
            ASSERT_NO_FATAL_FAILURE(caso.dati());
        QWidget* w = Apri(caso.finestra);
        ASSERT_NE(w, nullptr);
        const QPointer<QWidget> finestra = w;
        const QPointer<QPushButton> pulsante = C<QPushButton>(w, caso.pulsante);
        ASSERT_NE(pulsante, nullptr);
        test::MessaggiRegistrati messaggi;
        ASSERT_NO_FATAL_FAILURE(caso.compila(w));
        QWidget* campo = QApplication::focusWidget();
        ASSERT_NE(campo, nullptr);
        ASSERT_NE(campo, pulsante.data());
        ASSERT_NO_FATAL_FAILURE(Premi(pulsante, fine));
        EXPECT_TRUE(pulsante.isNull() || !pulsante->isDown());
        if (caso.dopo)
            ASSERT_NO_FATAL_FAILURE(caso.dopo(w));
        for (const char* archivio : caso.archivi)
            esito.archivi << Contenuto(archivio);
        for (const test::StampaRegistrata& s : stampe.stampe()) {
            esito.stampe << QStringLiteral("%1 pagine, %2 copie su %3")
                                .arg(s.pagine.size())
                                .arg(s.copie)
                                .arg(s.stampante);
            for (const PaginaStampa& p : s.pagine)
                esito.stampe << p.righe();
        }
        for (const test::MessaggioRegistrato& m : messaggi.messaggi())
            esito.messaggi << m.testo;
        esito.beep = messaggi.beep();
        if (caso.altro)
            esito.altro = caso.altro();
        if (caso.verifica)
            caso.verifica(finestra.data());
        Ferma();
    }

    std::unique_ptr<test::TempDir> dir;
    QString programma;
    std::unique_ptr<MDIForm1> principale;
};

TEST_P(UscitaPrimaDelPulsante, TheSameEntryFinishedAnyWayStoresTheSame)
{
    const Caso& caso = Casi().at(GetParam());
    SCOPED_TRACE(caso.nome);
    std::map<Fine, Esito> esiti;
    for (Fine fine : kFini) {
        SCOPED_TRACE(NomeFine(fine));
        ASSERT_NO_FATAL_FAILURE(Esegui(caso, fine, esiti[fine]));
    }
    const Esito& tab = esiti[Fine::TabPoiClic];
    EXPECT_FALSE(tab.archivi.isEmpty());
    EXPECT_EQ(!tab.stampe.isEmpty(), caso.stampa);
    for (Fine fine : {Fine::Clic, Fine::Scorciatoia}) {
        SCOPED_TRACE(NomeFine(fine));
        const Esito& e = esiti[fine];
        EXPECT_EQ(e.archivi, tab.archivi);
        EXPECT_EQ(e.stampe, tab.stampe);
        EXPECT_EQ(e.messaggi, tab.messaggi);
        EXPECT_EQ(e.altro, tab.altro);
        EXPECT_EQ(e.beep, tab.beep);
    }
}

INSTANTIATE_TEST_SUITE_P(Finestre, UscitaPrimaDelPulsante, ::testing::Range<size_t>(0, Casi().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             const Caso& caso = Casi().at(info.param);
                             return std::string(caso.finestra) + "_" +
                                    std::to_string(info.param);
                         });

} // namespace uscita_prima_del_pulsante
} // namespace
