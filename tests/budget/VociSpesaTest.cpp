// Expense items: the rules of an item, its registration, change, deletion,
// list, and the copy of items and tables from another condominium.
#include "support/AltraPostazione.h"
#include "support/ProcessiInsieme.h"
#include "support/ScritturaDuranteComando.h"
#include "FixtureBilancio.h"

#include "budget/COPIASPE.h"
#include "budget/REGSPESE.h"
#include "budget/VARSPESE.h"
#include "budget/VISSPESE.h"
#include "budget/VociSpesa.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <QTableWidget>
#include <sys/wait.h>
#include <unistd.h>

namespace zp::test {
namespace {

// ControllaVoce reports one number per form: 0 accepts it, 1 to 7 name the check that stopped it.
// The rows of the table mostly differ from an accepted form in a single point, so the number
// expected tells which rule was applied. The two calls after the table show that the check on the
// description can be left out.
TEST(RegoleVoce, ControlliInOrdine)
{
    // Stands in for the lookup of a table's type. An empty code and "003" both give no type, yet
    // the cases below expect different results: an individual item with no code is accepted, one
    // with the unreadable "003" is refused by check 3. The rule must therefore look at the code
    // itself and not just at the missing type.
    auto tipo = [](const QString& c) -> std::optional<int16_t> {
        if (c == QLatin1String("001")) return TipoTabella_Millesimale;
        if (c == QLatin1String("002")) return TipoTabella_Contatori;
        return std::nullopt; // "003": cannot be read
    };
    // Builds a form that has a description, so check 1 stays out of the way. The text of the table
    // is filled in exactly when there is a code: "001" gives "Tabella 001", and an empty code
    // leaves both empty, which is how a form with no table looks.
    auto modulo = [](const char* tabella, bool individuale, double p, double q, const char* categoria = "Generali") {
        ModuloVoce m;
        m.descrizione = QStringLiteral("Pulizie");
        m.categoria = QString::fromUtf8(categoria);
        m.codice_tabella = QString::fromLatin1(tabella);
        m.testo_tabella = *tabella ? QStringLiteral("Tabella ") + m.codice_tabella : QString();
        m.individuale = individuale;
        m.percentuale_proprietario = p;
        m.percentuale_inquilino = q;
        return m;
    };
    // The expected number goes with the combination of kind, table and shares. A meters table
    // stops an ordinary item (2) but not an individual one; an individual item needs one share at
    // 100 and the other at 0, so 50 and 50 gives 4 although the sum is right. The sum itself
    // counts for ordinary items: 30 + 30 gives 7, while 33.33 + 66.67 must be taken as 100.
    struct Caso {
        const char* nome;
        ModuloVoce m;
        int controllo;
    } casi[] = {
        {"ordinaria", modulo("001", false, 70, 30), 0},
        {"ordinaria su contatori", modulo("002", false, 100, 0), 2},
        {"individuale con millesimi", modulo("001", true, 100, 0), 3},
        {"individuale con tabella illeggibile", modulo("003", true, 100, 0), 3},
        {"individuale 50 e 50", modulo("", true, 50, 50), 4},
        {"individuale senza tabella", modulo("", true, 100, 0), 0},
        {"individuale solo inquilino", modulo("", true, 0, 100), 0},
        {"individuale su contatori", modulo("002", true, 0, 100), 0},
        {"senza categoria", modulo("001", false, 100, 0, ""), 5},
        {"senza tabella", modulo("", false, 100, 0), 6},
        {"somma diversa da 100", modulo("001", false, 30, 30), 7},
        {"percentuali con decimali", modulo("001", false, 33.33, 66.67), 0},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ControllaVoce(c.m, tipo, true).controllo, c.controllo) << c.nome;
    ModuloVoce vuota = modulo("001", false, 100, 0);
    vuota.descrizione.clear();
    EXPECT_EQ(ControllaVoce(vuota, tipo, true).controllo, 1);
    // The third argument decides whether the description is checked. The same form with an empty
    // description gives 1 when it is true and passes when it is false, so a caller that passes
    // false must get the item's name in some other way.
    EXPECT_EQ(ControllaVoce(vuota, tipo, false).controllo, 0);
    const auto e3 = ControllaVoce(modulo("001", true, 100, 0), tipo, true);
    // Besides its number, check 3 asks the caller to clear the chosen table. The registration test
    // below relies on this: after that message the window's table list has no selection, and the
    // next click gets as far as check 4.
    EXPECT_TRUE(e3.svuota_tabella);
    EXPECT_EQ(e3.titolo, QString());
}

TEST(RegoleVoce, ComposizioneDelRecord)
{
    ModuloVoce m;
    m.descrizione = QStringLiteral("Acqua");
    // With a category of 30 characters the combined field is the category directly followed by the
    // description, with nothing between them.
    m.categoria = QString(30, u'C');
    m.codice_tabella = QStringLiteral("007");
    m.supercondominio = true;
    m.secondo_data = true;
    m.individuale = true;
    m.accredito = true;
    m.percentuale_proprietario = 100;
    // The second argument says whether the current condominium is a supercondominium. It overrides
    // the form: with false the form's flag is stored as 0, and with true the same form gives 1.
    DatiVoceSpesa v = ComponiVoce(m, false);
    EXPECT_EQ(v.supercondominio, 0); // not a supercondominium
    EXPECT_EQ(v.numero_tabella, 7);
    // The type joins two ticks: individual counts 1 and credit counts 2, so both together give 3.
    // The windows' tests store 2 for a credit alone and 3 when both boxes are ticked.
    EXPECT_EQ(v.tipo_voce, 3);
    EXPECT_EQ(v.criterio_subentro, 1.0);
    EXPECT_EQ(v.categoria_descrizione, std::string(30, 'C') + "Acqua");
    EXPECT_EQ(ComponiVoce(m, true).supercondominio, 1);
    // The text is a prefix for the type followed by the table's name, so an individual item
    // without a table keeps the prefix's trailing space. Type 3 shows its prefix alone even when a
    // name is passed, and type 0 shows the name alone.
    EXPECT_EQ(TestoTabellaVoce(1, QString()), QStringLiteral("(Spesa individuale) "));
    EXPECT_EQ(TestoTabellaVoce(2, QStringLiteral("Scale")), QStringLiteral("(Accredito) Scale"));
    EXPECT_EQ(TestoTabellaVoce(3, QStringLiteral("Scale")), QStringLiteral("(Accredito individuale)"));
    EXPECT_EQ(TestoTabellaVoce(0, QStringLiteral("Scale")), QStringLiteral("Scale"));
}

// Drives the real windows with clicks and keys and then reads the records back from the archives.
// Table 1 is millesimal and table 2 is a meters table because the rules treat the two kinds
// differently; the copy tests have to delete both before they can start.
class VociTest : public FixtureBilancio {
protected:
    void SetUp() override
    {
        FixtureBilancio::SetUp();
        RegistraTutteLeFinestre();
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Tabella(2, "Acqua fredda", TipoTabella_Contatori);
    }
    // Runs the command that opens the window and looks the window up by name. A null result is
    // reported with EXPECT, since the fatal assertions of GoogleTest cannot be used in a function
    // that returns a value. Callers must therefore check the pointer before using it.
    template <class W> W* ApriCon(const char* chiave, const char* nome)
    {
        Esegui_comando(QLatin1String(chiave));
        auto* w = qobject_cast<W*>(Finestra(QLatin1String(nome)));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // The source condominium "002" with tables 1, 2 and 5 and the item
    // "Pulizie" on table 5 (and, when asked, "Giardino" too).
    void CondominioSorgente(bool giardino)
    {
        DatiCondominio altro;
        altro.descrizione = "Condominio Borea";
        altro.attivo = 1;
        Scrivi(arch_condo, QStringLiteral("002"), altro, 0);
        // The source condominium needs its own item and table archives before anything is put in
        // them. A failed assertion here leaves just this helper, not the test that called it.
        for (const char* b : {"spe", "tab"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b), QStringLiteral("002"), QString()), QLatin1String(b)),
                      0);
        DatiTabella t;
        // The numbers have a gap on purpose: with 1, 2 and 5 the highest number differs from the
        // count of tables, which lets the copy tests tell the two apart. The key is built as "00"
        // plus the number, so it suits one digit only.
        for (int n : {1, 2, 5}) {
            t.descrizione = "T" + std::to_string(n);
            Metti(NomeArchivio(QStringLiteral("tab"), QStringLiteral("002"), QString()), QStringLiteral("00%1").arg(n),
                  t);
        }
        DatiVoceSpesa v;
        v.descrizione = "Pulizie";
        v.numero_tabella = 5;
        Metti(NomeArchivio(QStringLiteral("spe"), QStringLiteral("002"), QString()), QStringLiteral("Pulizie"), v);
        if (giardino) {
            v.descrizione = "Giardino";
            Metti(NomeArchivio(QStringLiteral("spe"), QStringLiteral("002"), QString()), QStringLiteral("Giardino"), v);
        }
    }
};

TEST_F(VociTest, RegistrazioneDaComandoConControlliEScrittura)
{
    Voce("Luce scale", "Generali", 1);
    auto* w = ApriCon<REGSPESE>("c6", "REGSPESE");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->List1->count(), 1);
    EXPECT_EQ(w->combo1->count(), 2);
    EXPECT_EQ(w->Combo2->count(), 2);
    EXPECT_FALSE(w->Option1->isEnabled());
    EXPECT_EQ(w->text2->text(), QStringLiteral("100,00"));
    MostraPerClic(w);

    // The description of an item already registered, on leaving the field.
    ScriviNelCampo(w->text1, QStringLiteral("Luce scale"));
    // Leaving the field with Tab is what starts the search for an item of the same name. After the
    // message the focus is back on the description, so the user can correct it at once.
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Spesa già registrata"), 48, QString()}));
    EXPECT_EQ(QApplication::focusWidget(), w->text1);

    // An ordinary item on a meters table, then the category missing.
    messaggi.azzera();
    // The spaces around the name must not reach the archive: further down the item is looked up
    // under the key "Pulizie".
    ScriviNelCampo(w->text1, QStringLiteral("  Pulizie  "));
    ScegliDallElenco(w->Combo2, QStringLiteral("Acqua fredda"));
    // Two rules are broken here, because no category has been chosen yet either. The meters table
    // is reported first, being check 2 against check 5; once the table is changed, the next click
    // brings up the missing category.
    Clicca(w->command1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("La spesa deve essere individuale per la tabella contatore selezionata"));
    ScegliDallElenco(w->Combo2, QStringLiteral("Generale"));
    Clicca(w->command1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Non è stata inserita la categoria"), 48, QStringLiteral("Errore")}));

    // 30 % to the owner: the tenant takes 70.
    ScegliDallElenco(w->combo1, w->combo1->itemText(0));
    ScriviNelCampo(w->text2, QStringLiteral("30"));
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(w->text3->text(), QStringLiteral("70,00"));
    Clicca(w->Check2);
    ASSERT_TRUE(w->Check2->isChecked());
    EXPECT_EQ(w->Check1->text(), QStringLiteral("Accredito individuale"));
    // Emptying the recorder first makes the test that follows meaningful: no message at all after
    // the click means that the item passed every check of the window.
    messaggi.azzera();
    Clicca(w->command1);
    EXPECT_TRUE(messaggi.vuoto());
    const auto voci = Tutti<DatiVoceSpesa>("spe");
    ASSERT_TRUE(voci.count(QStringLiteral("Pulizie")));
    const DatiVoceSpesa& v = voci.at(QStringLiteral("Pulizie"));
    EXPECT_EQ(v.categoria, "Generali");
    EXPECT_EQ(v.numero_tabella, 1);
    EXPECT_EQ(v.tipo_voce, 2);
    EXPECT_EQ(v.percentuale_proprietario, 30);
    EXPECT_EQ(v.percentuale_inquilino, 70);
    EXPECT_EQ(v.categoria_descrizione, CategoriaDescrizioneVoce("Generali", "Pulizie"));
    // The form is ready for the next item.
    EXPECT_EQ(w->text1->text(), QString());
    EXPECT_FALSE(w->Check2->isChecked());
    EXPECT_EQ(w->List1->count(), 2);
    // The description and the credit tick are cleared after a registration, but the category stays
    // chosen, so several items of one category can be entered in a row.
    EXPECT_EQ(w->combo1->currentText(), QStringLiteral("Generali"));

    // An individual item with a millesimal table: the table is cleared.
    ScriviNelCampo(w->text1, QStringLiteral("Riparazione"));
    Clicca(w->Check1);
    ASSERT_TRUE(w->Check1->isChecked());
    EXPECT_FALSE(w->Option3->isEnabled());
    Clicca(w->Check2);
    ASSERT_TRUE(w->Check2->isChecked());
    EXPECT_EQ(w->Check1->text(), QStringLiteral("Accredito individuale"));
    // No table has been picked since "Generale" was chosen for the previous item, so the form
    // still holds it. That is why an individual item is refused here for its table.
    Clicca(w->command1);
    EXPECT_EQ(messaggi.ultimo().testo,
              QStringLiteral("Una spesa individuale non può avere una tabella associata (ad eccezione di una tabella contatore)"));
    EXPECT_EQ(w->Combo2->currentIndex(), -1);
    // The refusal has cleared the table, so the same click now goes one check further and stops on
    // the shares, which are not yet 100 and 0.
    Clicca(w->command1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Una spesa individuale deve essere solo per il proprietario o solo per l'inquilino"));
    ScriviNelCampo(w->text2, QStringLiteral("100"));
    utente::Premi(Qt::Key_Tab);
    messaggi.azzera();
    Clicca(w->command1);
    EXPECT_TRUE(messaggi.vuoto());
    const DatiVoceSpesa r = Tutti<DatiVoceSpesa>("spe").at(QStringLiteral("Riparazione"));
    EXPECT_EQ(r.tipo_voce, 3);
    // An item without a table is stored with table number 0.
    EXPECT_EQ(r.numero_tabella, 0);
}

TEST_F(VociTest, VariazioneEdEliminazione)
{
    Voce("Pulizie", "Generali", 1, 70, 30);
    // An individual item whose category is not among those the window offers. It stands for a
    // record older than the present list of categories, and no movement names it, so it can be
    // deleted.
    DatiVoceSpesa vecchia = Voce("Vecchia", "Categoria sparita", 0, 100, 0, 1);
    // A movement in the "mc" archive that names the item is enough to make it count as used. The
    // item "Vecchia" has none, which is why the two deletions below end differently.
    DatiMovimento m;
    m.voce_spesa = "Pulizie";
    Metti("mc", QStringLiteral("00000001"), m);

    auto* w = ApriCon<VARSPESE>("c7", "VARSPESE");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Combo3->count(), 2);
    MostraPerClic(w);
    ScegliDallElenco(w->Combo3, QStringLiteral("Pulizie"));
    EXPECT_EQ(w->combo1->currentText(), QStringLiteral("Generali"));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("Generale"));
    EXPECT_EQ(w->text2->text(), QStringLiteral("70,00"));
    ScriviNelCampo(w->text2, QStringLiteral("60"));
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(w->text3->text(), QStringLiteral("40,00"));
    Clicca(w->command1);
    EXPECT_EQ(Tutti<DatiVoceSpesa>("spe").at(QStringLiteral("Pulizie")).percentuale_inquilino, 40);
    // A registered change empties the form: the shares go back to zero and no item is chosen. The
    // item has to be picked again before the next step.
    EXPECT_EQ(w->text2->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->Combo3->currentIndex(), -1);

    // Named by a registration of the period: not deleted.
    ScegliDallElenco(w->Combo3, QStringLiteral("Pulizie"));
    Clicca(w->Command3);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non è possibile cancellare la voce di spesa indicata"));

    // A category no longer in the settings shows none and stops "Registra".
    ScegliDallElenco(w->Combo3, QStringLiteral("Vecchia"));
    EXPECT_EQ(w->combo1->currentText(), QString());
    EXPECT_TRUE(w->Check1->isChecked());
    Clicca(w->command1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non è stata inserita la categoria"));

    // The answer 7 declines the question, so both items stay. It serves for one question: the
    // second click is answered without it, and the item goes.
    messaggi.rispondi(7);
    Clicca(w->Command3);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Cancellare la voce di spesa registrata?"));
    EXPECT_EQ(Tutti<DatiVoceSpesa>("spe").size(), 2u);
    Clicca(w->Command3);
    EXPECT_EQ(Tutti<DatiVoceSpesa>("spe").size(), 1u);
    EXPECT_EQ(w->Combo3->count(), 1);
}

TEST_F(VociTest, ElencoPerCategoriaEPerTabellaEFoglio)
{
    rec_condo.supercondominio = 1;
    Voce("Pulizie", "Generali", 1, 70, 30);
    Voce("Acqua", "Generali", 2, 100, 0, 1);
    // Table 9 is not registered. The row can still be shown, because an individual credit has a
    // fixed text that does not use the table's name.
    Voce("Rimborso", "Altre", 9, 100, 0, 3);
    Voce("Senza tabella", "Altre", 0, 100, 0, 1);
    auto* w = ApriCon<VISSPESE>("c8", "VISSPESE");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Righe().size(), 4u);
    // The list opens sorted by category and then by description: "Rimborso" and "Senza tabella"
    // under "Altre", then "Acqua" and "Pulizie" under "Generali". Hence row 1 is the individual
    // item without a table and row 3 carries the 70,00 of "Pulizie".
    EXPECT_EQ(w->Righe()[0][1], QStringLiteral("Rimborso"));
    EXPECT_EQ(w->Righe()[0][2], QStringLiteral("(Accredito individuale)"));
    EXPECT_EQ(w->Righe()[1][2], QStringLiteral("(Spesa individuale) "));
    EXPECT_EQ(w->Righe()[3][3], QStringLiteral("70,00"));
    EXPECT_EQ(w->Righe()[3][5], QStringLiteral("Singolo edificio"));
    // The two rows of "Altre" share one merged cell in the category column.
    EXPECT_EQ(w->TDBGrid1->rowSpan(0, 0), 2);

    MostraPerClic(w);
    Clicca(w->Command1);
    EXPECT_EQ(w->Righe()[0][2], QStringLiteral("(Accredito individuale)"));
    EXPECT_EQ(w->Righe()[3][2], QStringLiteral("Generale"));
    Clicca(w->Command2);
    FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 6), QStringLiteral("Ripartizione"));
    EXPECT_EQ(f.Testo(2, 1), QString());
    // Sheet rows and columns count from 1 and the items start at row 3, after the headings, so
    // list row 3 lands on sheet row 6 and list column 2 on sheet column 3.
    EXPECT_EQ(f.Testo(6, 3), QStringLiteral("Generale"));
    EXPECT_EQ(f.Testo(6, 4), QStringLiteral("70,00"));
    // The share is written as text, so the sheet shows "70,00" just as the list does.
    EXPECT_EQ(f.Contenuto(6, 4), FoglioContenuto::Testo);
}

// The two orders of the list share the letter O: it takes the focus to the
// next of the two after the focus and sorts nothing; Enter then sorts by
// the order reached. From the list it reaches "&Ordina per tabella", then
// "&Ordina per categoria".
TEST_F(VociTest, TheLetterOfBothOrdersReachesTheNextOfThemAndEnterSorts)
{
    // The tables are crossed with the categories so that the two orders differ. By category
    // "Acqua" (Altre) comes first; by table "Pulizie" does, because its table 2 is named "Acqua
    // fredda" and sorts before "Generale". Sorting by table number would give the same order as by
    // category and stop the test below.
    Voce("Pulizie", "Generali", 2, 70, 30);
    Voce("Acqua", "Altre", 1, 70, 30);
    auto* w = ApriCon<VISSPESE>("c8", "VISSPESE");
    ASSERT_NE(w, nullptr);
    utente::Attiva(w);
    const auto descrizioni = [w] {
        QStringList d;
        for (const auto& riga : w->Righe())
            d << riga[1];
        return d;
    };
    // The two orders, as the clicks give them: the list left by table.
    Clicca(w->XPButton201);
    const QStringList per_categoria = descrizioni();
    Clicca(w->Command1);
    const QStringList per_tabella = descrizioni();
    ASSERT_NE(per_tabella, per_categoria);

    utente::ClicRiga(w->TDBGrid1, 0);
    ASSERT_EQ(QApplication::focusWidget(), w->TDBGrid1);
    // The order of this list is the order in which the focus must travel, starting from the grid.
    // At both stops the button must not be pressed and the rows must still be those sorted by
    // table.
    for (QAbstractButton* raggiunto : QList<QAbstractButton*>{w->Command1, w->XPButton201}) {
        utente::Premi(Qt::Key_O, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), raggiunto);
        EXPECT_FALSE(raggiunto->isDown());
        EXPECT_EQ(descrizioni(), per_tabella);
    }
    utente::Premi(Qt::Key_Return);
    // The sort may come after the key press has been handled, so the test keeps events running
    // until the rows change, for ten seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return descrizioni() == per_categoria; }, 10000));
}

TEST_F(VociTest, CopiaVociETabelleDaUnAltroCondominio)
{
    // The source condominium "002" with three tables and two items.
    CondominioSorgente(true);

    // With tables registered the copy is refused.
    EXPECT_FALSE(CopiaVociETabelle(QStringLiteral("002")));
    EXPECT_EQ(messaggi.ultimo().testo,
              QStringLiteral("L'operazione non può essere effettuata. Ci sono delle tabelle già registrate."));

    Cancella1("tab", QStringLiteral("001"));
    Cancella1("tab", QStringLiteral("002"));
    // An item with the same name as one of the source's. Its own category, "Mia", shows afterwards
    // whether the copy replaced it.
    DatiVoceSpesa mia = Voce("Giardino", "Mia", 1);
    EXPECT_TRUE(CopiaVociETabelle(QStringLiteral("002")));
    EXPECT_EQ(Tutti<DatiTabella>("tab").size(), 3u);
    const auto voci = Tutti<DatiVoceSpesa>("spe");
    EXPECT_EQ(voci.size(), 2u);
    EXPECT_EQ(voci.at(QStringLiteral("Giardino")).categoria, "Mia"); // left as it was
    // Tables keep their numbers when copied, so the item's reference to table 5 still holds
    // without being renumbered.
    EXPECT_EQ(voci.at(QStringLiteral("Pulizie")).numero_tabella, 5);
    // The counter ends one past the highest number copied, 5 + 1, and not at the count of 3
    // tables.
    EXPECT_EQ(rec_condo.ultima_tabella, 6);

    // The window: modal, the current condominium not listed.
    bool modale = false;
    int voci_lista = -1;
    // Queued before the command because the window is modal and the command does not return until
    // it is closed. The function runs inside the window's own event loop and must close it, or the
    // test would hang. The starting values, false and -1, remain if the window is not found.
    QTimer::singleShot(0, [&] {
        if (auto* c = qobject_cast<COPIASPE*>(Finestra(QStringLiteral("COPIASPE")))) {
            modale = c->windowModality() != Qt::NonModal;
            voci_lista = c->combo1->count();
            EXPECT_EQ(c->combo1->findText(QStringLiteral("Condominio Aurora")), -1);
            c->close();
        }
    });
    Esegui_comando(QStringLiteral("c9"));
    EXPECT_TRUE(modale);
    EXPECT_EQ(voci_lista, 1);
}

// Two workstations copying the items and tables into the condominium at
// once, each having found no table there: one copies, the other finds the
// tables the first registered and is refused, and the tables are the
// source's, once.
TEST_F(VociTest, DueCopieInsiemeUnaSolaRegistraLeTabelle)
{
    CondominioSorgente(false);
    Cancella1("tab", QStringLiteral("001"));
    Cancella1("tab", QStringLiteral("002"));
    ASSERT_TRUE(Tutti<DatiTabella>("tab").empty());

    // Nothing of the store open: the processes forked now share no connection.
    ChiudiArchivio(arch_pr);
    ChiudiArchivio(arch_condo);
    arch_pr = arch_condo = 0;
    // Runs in a process of its own, so it opens the archives for itself. The result travels as an
    // exit code: 0 for a copy made, 1 for a refusal.
    const auto copia = [] {
        Apri_condo();
        return CopiaVociETabelle(QStringLiteral("002")) ? 0 : 1;
    };
    int copiate = 0, rifiutate = 0;
    for (const int esito : ProcessiInsieme({copia, copia})) {
        (esito == 0 ? copiate : rifiutate) += 1;
        // The count above puts anything other than 0 among the refusals, so a process that ended
        // in some other way is caught here.
        EXPECT_TRUE(esito == 0 || esito == 1) << esito;
    }
    Apri_condo();
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    // The copy was made by another process, so the condominium's record in this one is out of
    // date. It must be read again before the table counter is checked.
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);

    EXPECT_EQ(copiate, 1);
    EXPECT_EQ(rifiutate, 1);
    const auto tabelle = Tutti<DatiTabella>("tab");
    ASSERT_EQ(tabelle.size(), 3u);
    EXPECT_EQ(tabelle.at(QStringLiteral("005")).descrizione, "T5");
    EXPECT_EQ(Tutti<DatiVoceSpesa>("spe").at(QStringLiteral("Pulizie")).numero_tabella, 5);
    EXPECT_EQ(rec_condo.ultima_tabella, 6);
}

// Another workstation registers an expense on the item while the user is
// asked to confirm its deletion: the item is kept, and the window says why.
TEST_F(VociTest, UnaVoceUsataNelFrattempoDaUnAltraPostazioneNonECancellata)
{
    Voce("Pulizie", "Generali", 1, 70, 30);
    auto* w = ApriCon<VARSPESE>("c7", "VARSPESE");
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    w->Combo3->setCurrentIndex(w->Combo3->findText(QStringLiteral("Pulizie")));
    // The function runs while the confirmation is on screen, after the window has already found
    // the item unused. A movement present beforehand is refused without this question, as in the
    // test of change and deletion, so here it is the check made after the answer that counts.
    AltraPostazioneAllaDomanda altra([] {
        DatiMovimento m;
        m.voce_spesa = "Pulizie";
        Metti("mc", QStringLiteral("00000001"), m);
        return 0;
    });
    Clicca(w->findChild<QPushButton*>(QStringLiteral("Command3")));
    EXPECT_EQ(altra.esiti, std::vector<int>{0});
    // The question comes first and then the reason for the refusal: the deletion was confirmed and
    // still not carried out.
    ASSERT_EQ(altra.detti.size(), 2u);
    EXPECT_EQ(altra.detti[0].testo, QStringLiteral("Cancellare la voce di spesa registrata?"));
    EXPECT_EQ(altra.detti[1], (MessaggioRegistrato{QStringLiteral("La voce di spesa non è stata cancellata: nel frattempo "
                                                            "un'altra postazione vi ha registrato una spesa"),
                                             48, QString()}));
    EXPECT_EQ(Tutti<DatiVoceSpesa>("spe").count(QStringLiteral("Pulizie")), 1u);
    // The item stays chosen after the refusal, unlike after a successful change, which clears the
    // choice.
    EXPECT_EQ(w->Combo3->currentText(), QStringLiteral("Pulizie"));
}

// Another workstation deletes what the window shows, or registers the item
// it is registering, while its "Registra" waits for the items and the
// tables: nothing is written back, and the window says why.
TEST_F(VociTest, UnaVoceOUnaTabellaCambiateNelFrattempoDaUnAltraPostazioneNonSonoScritteSopra)
{
    enum class Altra { CancellaVoce, CancellaTabella, RegistraVoce };
    struct Caso {
        const char* nome;
        bool variazione; // VARSPESE, else REGSPESE
        Altra altra;
        MessaggioRegistrato detto;
    };
    const Caso casi[] = {
        {"VARSPESE, item deleted", true, Altra::CancellaVoce,
         {QStringLiteral("La voce di spesa non è stata variata: nel frattempo è stata cancellata da un'altra "
                         "postazione"),
          48, QString()}},
        {"VARSPESE, table deleted", true, Altra::CancellaTabella,
         {QStringLiteral("La voce di spesa non è stata registrata: nel frattempo la tabella scelta è stata "
                         "cancellata da un'altra postazione"),
          48, QStringLiteral("Errore")}},
        {"REGSPESE, item registered", false, Altra::RegistraVoce,
         {QStringLiteral("Spesa già registrata"), 48, QString()}},
        {"REGSPESE, table deleted", false, Altra::CancellaTabella,
         {QStringLiteral("La voce di spesa non è stata registrata: nel frattempo la tabella scelta è stata "
                         "cancellata da un'altra postazione"),
          48, QStringLiteral("Errore")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Some cases delete this table, so it is registered again on every pass, and the items are
        // reset to the single "Pulizie" on it.
        Tabella(3, "Scale", TipoTabella_Millesimale);
        for (const auto& [chiave, v] : Tutti<DatiVoceSpesa>("spe")) Cancella1("spe", chiave);
        Voce("Pulizie", "Generali", 3, 70, 30);
        // The two windows are of different types. What follows needs just the button to click and
        // the widget to delete, so both branches hand these over through common base types.
        QPushButton* registra = nullptr;
        QWidget* finestra = nullptr;
        if (c.variazione) {
            auto* w = ApriCon<VARSPESE>("c7", "VARSPESE");
            ASSERT_NE(w, nullptr);
            MostraPerClic(w);
            ScegliDallElenco(w->Combo3, QStringLiteral("Pulizie"));
            ASSERT_EQ(w->Combo2->currentText(), QStringLiteral("Scale"));
            registra = w->command1;
            finestra = w;
        } else {
            auto* w = ApriCon<REGSPESE>("c6", "REGSPESE");
            ASSERT_NE(w, nullptr);
            MostraPerClic(w);
            ScriviNelCampo(w->text1, QStringLiteral("Giardino"));
            ScegliDallElenco(w->combo1, QStringLiteral("Generali"));
            ScegliDallElenco(w->Combo2, QStringLiteral("Scale"));
            registra = w->command1;
            finestra = w;
        }
        messaggi.azzera();
        const Altra altra = c.altra;
        // Takes the other workstation's write and the window's click, and brings them together so
        // that the write is done while the click is waiting for the archives. The window therefore
        // has to check the item and the table after its wait; what it read on opening is already
        // old.
        const int esito = ScritturaDuranteComando(
            [altra] {
                int32_t h = 0;
                if (altra == Altra::CancellaTabella)
                    return ApriArchivio(NomeArchivio(QStringLiteral("tab")), h) == 0 &&
                           Cancella(h, QStringLiteral("003")) == 0;
                if (ApriArchivio(NomeArchivio(QStringLiteral("spe")), h) != 0) return false;
                if (altra == Altra::CancellaVoce) return Cancella(h, QStringLiteral("Pulizie")) == 0;
                // The other workstation's "Giardino" has category "Riscaldamento" and table 1,
                // while the window is about to register the same name under "Generali" on table 3.
                // The category found at the end tells whose record was kept.
                DatiVoceSpesa v;
                v.descrizione = "Giardino";
                v.categoria = "Riscaldamento";
                v.numero_tabella = 1;
                v.percentuale_proprietario = 100;
                return Scrivi(h, QStringLiteral("Giardino"), v, 1) == 0;
            },
            [registra] { Clicca(registra); });
        EXPECT_EQ(esito, 0);
        // Exactly one message is expected; if the count differs, the texts recorded are printed to
        // show what was said.
        ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join(u'|').toStdString();
        EXPECT_EQ(messaggi.ultimo(), c.detto);
        const auto voci = Tutti<DatiVoceSpesa>("spe");
        switch (c.altra) {
        case Altra::CancellaVoce:
            EXPECT_EQ(voci.count(QStringLiteral("Pulizie")), 0u) << "a deleted item written back";
            break;
        case Altra::CancellaTabella:
            EXPECT_EQ(voci.count(QStringLiteral("Giardino")), 0u) << "an item written on a deleted table";
            ASSERT_EQ(voci.count(QStringLiteral("Pulizie")), 1u);
            EXPECT_EQ(voci.at(QStringLiteral("Pulizie")).percentuale_proprietario, 70)
                << "an item changed onto a deleted table";
            break;
        case Altra::RegistraVoce:
            ASSERT_EQ(voci.count(QStringLiteral("Giardino")), 1u);
            EXPECT_EQ(voci.at(QStringLiteral("Giardino")).categoria, "Riscaldamento")
                << "the other workstation's item replaced";
            break;
        }
        // The window is deleted so that the next pass opens a new one, filled from the archives as
        // they have just been reset.
        delete finestra;
    }
}

// Another workstation changes the item the window shows after the user
// chose it (another table and shares, as when it deletes it and registers
// it again): neither the window's change nor its deletion acts on it, the
// window says so, and the other workstation's item stays.
TEST_F(VociTest, UnaVoceCambiataDopoLaSceltaNonEVariataNeCancellata)
{
    for (const bool cancella : {false, true}) {
        SCOPED_TRACE(cancella ? "deletion" : "change");
        Tabella(3, "Scale", TipoTabella_Millesimale);
        for (const auto& [chiave, v] : Tutti<DatiVoceSpesa>("spe")) Cancella1("spe", chiave);
        Voce("Pulizie", "Generali", 3, 70, 30);
        auto* w = ApriCon<VARSPESE>("c7", "VARSPESE");
        ASSERT_NE(w, nullptr);
        MostraPerClic(w);
        ScegliDallElenco(w->Combo3, QStringLiteral("Pulizie"));
        ASSERT_EQ(w->Combo2->currentText(), QStringLiteral("Scale"));
        messaggi.azzera();
        if (cancella) {
            // The item is replaced under the same name during the question, so looking for the key
            // alone would find it and delete it. The window has to compare the record with the one
            // it showed.
            AltraPostazioneAllaDomanda altra([] {
                Voce("Pulizie", "Generali", 1, 60, 40);
                return 0;
            });
            Clicca(w->findChild<QPushButton*>(QStringLiteral("Command3")));
            EXPECT_EQ(altra.esiti, std::vector<int>{0});
            ASSERT_EQ(altra.detti.size(), 2u);
            EXPECT_EQ(altra.detti[1],
                      (MessaggioRegistrato{QStringLiteral("La voce di spesa non è stata cancellata: nel frattempo è "
                                                          "stata cambiata o eliminata da un'altra postazione. "
                                                          "Sceglierla di nuovo per vederla come è registrata ora."),
                                           48, QString()}));
        } else {
            // The other workstation's change waits for the window's
            // "Registra" to wait for the items.
            QPushButton* registra = w->command1;
            EXPECT_EQ(ScritturaDuranteComando(
                          [] {
                              // Written in its group, the archive kept open until it ends.
                              int32_t h = 0;
                              if (ApriArchivio(NomeArchivio(QStringLiteral("spe")), h) != 0) return false;
                              // The record is read as it is stored and given the same table and
                              // shares as in the deletion branch, so the checks at the end serve
                              // for both.
                              DatiVoceSpesa v = Tutti<DatiVoceSpesa>("spe").at(QStringLiteral("Pulizie"));
                              v.numero_tabella = 1;
                              v.percentuale_proprietario = 60;
                              v.percentuale_inquilino = 40;
                              return Scrivi(h, QStringLiteral("Pulizie"), v, 2) == 0;
                          },
                          [registra] { Clicca(registra); }),
                      0);
            const MessaggioRegistrato detto{QStringLiteral("La voce di spesa non è stata variata: nel frattempo è "
                                                           "stata cambiata da un'altra postazione. Sceglierla di "
                                                           "nuovo per vederla come è registrata ora."),
                                            48, QString()};
            EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{detto});
        }
        const auto voci = Tutti<DatiVoceSpesa>("spe");
        ASSERT_EQ(voci.count(QStringLiteral("Pulizie")), 1u);
        // Table 1 and 60 are the other workstation's values. Had the window written its own form,
        // these would be table 3 and 70.
        EXPECT_EQ(voci.at(QStringLiteral("Pulizie")).numero_tabella, 1);
        EXPECT_EQ(voci.at(QStringLiteral("Pulizie")).percentuale_proprietario, 60);
        delete w;
    }
}

} // namespace
} // namespace zp::test
