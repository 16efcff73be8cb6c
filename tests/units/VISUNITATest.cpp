// The unit card: the list of units, the persons of the unit chosen and
// what a missing person gives, the unit's ledger split between the owner's
// and the tenant's side with their totals, the two tabs' options moving
// together, and the telephone and e-mail labels.
#include "units/FixtureSchede.h"
#include "units/VISUNITA.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QPointer>
#include <QUrl>

using namespace zp;

namespace {

// Gives the tests four persons, two units and rows chosen to separate the two sides of unit 01001.
// The side follows the kind of payer on the row, not the person's code: new owner and new tenant
// go with owner and tenant. Estratto_unita is tested directly for the split, and the card for what
// it shows of it.
class VisunitaTest : public zp::test::FixtureSchede {
protected:
    void SetUp() override
    {
        FixtureSchede::SetUp();
        MettiPersonaCompleta("00052", "Rossi Mario", "011 1", "rossi@example.it");
        MettiPersonaCompleta("00053", "Bianchi Anna", "011 2", "bianchi@example.it");
        MettiPersonaCompleta("00054", "Verdi Luca", "011 3", "");
        MettiPersonaCompleta("00055", "Neri Carla", "011 4", "neri@example.it");
        MettiUnita("01001", "Appartamento", "A", "1", "2", "00052", "00053");
        MettiUnita("01002", "Box", "B", "T", "7", "00054");
        // Unit 3 of the building has no record.

        // Unit 01001, with a tenant, and a row of the next unit between its
        // rows in date order.
        MettiRiga("20240110", "00052", "01001", "Rata prop", 100, 0);
        MettiRiga("20240110", "00053", "01001", "Rata inq", 40, 0, TipoScadenza_RataPreventivo,
                  TipoPagante_Inquilino);
        MettiRiga("20240111", "00054", "01002", "Rata box", 11, 0);
        // Settled, as the last argument says, and dated between the other rows: it is still listed
        // and still counts in the owner's total.
        MettiRiga("20240115", "00055", "01001", "Rata nuovo prop", 60, 0, TipoScadenza_RataPreventivo,
                  TipoPagante_NuovoProprietario, 1);
        MettiRiga("20240120", "00054", "01001", "Rata nuovo inq", 20, 0, TipoScadenza_RataPreventivo,
                  TipoPagante_NuovoInquilino);
        MettiRiga("20240201", "00052", "01001", "Versamento", 0, 250, TipoScadenza_Pagamento);
        // Payer kind 5 belongs to neither side, so this 9,00 appears in no expected ledger or
        // total, with or without a tenant.
        MettiRiga("20240205", "00052", "01001", "Altro pagante", 9, 0, TipoScadenza_Addebito, 5);
        // Types 12 and 9 are left out of the ledger. One row stands on each side, so that both
        // sides are seen to skip them; either would shift its total by 70.
        MettiRiga("20240210", "00052", "01001", "Compensata", 70, 0, 12);
        MettiRiga("20240210", "00053", "01001", "Compensata inq", 70, 0, 9, TipoPagante_Inquilino);
        MettiRiga("20240515", "00053", "01001", "Oggi", 5, 0, TipoScadenza_Manuale, TipoPagante_Inquilino);
        MettiRiga("20240516", "00052", "01001", "Domani", 1000, 0);
    }

    // Looks a control up by type and object name. EXPECT is used because ASSERT can only stand in
    // a function returning void; a wrong name is thus reported before the caller uses the pointer.
    template <class T> static T* Trova(VISUNITA& w, const char* nome)
    {
        T* controllo = w.findChild<T*>(QLatin1String(nome));
        EXPECT_NE(controllo, nullptr) << nome;
        return controllo;
    }
    static QString Testo(VISUNITA& w, const char* nome) { return Trova<QLabel>(w, nome)->text(); }

    // Finds the unit by its key in Combo100 and uses that position in Combo1, so it relies on the
    // two lists being parallel. activated is emitted by hand because setting the index from code
    // does not send it.
    static void Scegli(VISUNITA& w, const QString& chiave)
    {
        auto* chiavi = Trova<QComboBox>(w, "Combo100");
        const int i = chiavi->findText(chiave);
        ASSERT_GE(i, 0) << chiave.toStdString();
        auto* unita = Trova<QComboBox>(w, "Combo1");
        unita->setCurrentIndex(i);
        emit unita->activated(i);
    }

    // Removes one record behind the card's back. The archive is given by its short name, opened
    // with 0 as success, and closed again so that the card's own access does not meet an open
    // handle.
    static void Cancella_record(const char* breve, const QString& chiave)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0);
        Cancella(h, chiave);
        ChiudiArchivio(h);
    }
};

} // namespace

TEST_F(VisunitaTest, TheListHoldsEveryRegisteredUnitInBuildingOrder)
{
    struct Caso {
        bool super;
        QStringList righe;
        const char* intestazione;
    };
    // The lines are laid out in fixed columns: 21 characters for the building when it is shown, 16
    // for the unit, 6 each for stair and floor, then the number. The heading uses the same widths,
    // so both must change together. A missing stair stays as six blanks, as in the line of 02002.
    const Caso casi[] = {
        {false,
         {"Appartamento    A     1     2=01001", "Box             B     T     7=01002"},
         "Unità           Scala Piano Interno"},
        {true,
         {"Palazzina A          Appartamento    A     1     2=01001",
          "Palazzina A          Box             B     T     7=01002",
          "Palazzina B          Negozio               T     1=02002"},
         "Edificio             Unità           Scala Piano Interno"},
    };
    // Stored for both cases, but the first declares a single building, so 02002 must stay out of
    // that list even though its record exists.
    MettiUnita("02002", "Negozio", "", "T", "1", "00054");
    // A unit beyond the building's unit count is not listed.
    MettiUnita("02003", "Soffitta", "", "5", "", "00054");
    for (const Caso& c : casi) {
        // All the building data is set again on each pass, before the list is read and before the
        // card is built, so neither case depends on the one before.
        rec_condo.supercondominio = c.super ? 1 : 0;
        rec_condo.numero_edifici = c.super ? 2 : 1;
        rec_condo.nomi_edifici[1] = "Palazzina A";
        rec_condo.nomi_edifici[2] = "Palazzina B";
        rec_condo.unita_per_edificio[2] = 2;
        QStringList righe;
        for (const VoceUnitaScheda& v : Elenco_unita_scheda())
            righe << v.riga + QLatin1Char('=') + v.chiave;
        EXPECT_EQ(righe, c.righe) << c.super;

        VISUNITA w;
        // The heading holds an accented letter in UTF-8, which reading it as Latin-1 would break
        // into two characters.
        EXPECT_EQ(Testo(w, "Label13"), QString::fromUtf8(c.intestazione));
        auto* elenco = Trova<QComboBox>(w, "Combo1");
        ASSERT_EQ(elenco->count(), c.righe.size());
        // The visible line is the expected entry without its "=key" part; the key is kept only in
        // Combo100.
        EXPECT_EQ(elenco->itemText(elenco->count() - 1), c.righe.last().section(QLatin1Char('='), 0, 0));
        EXPECT_EQ(elenco->currentIndex(), -1);
        EXPECT_TRUE(Trova<QComboBox>(w, "Combo100")->isHidden());
    }
}

TEST_F(VisunitaTest, TheLedgerGoesToTheOwnersOrTheTenantsSide)
{
    struct Caso {
        bool con_inquilino;
        const char* fino_a;
        QStringList proprietario;
        const char* totale_proprietario;
        QStringList inquilino;
        const char* totale_inquilino;
    };
    // With a tenant, up to 15 May: owner 100 + 60 - 250 = -90, a credit; tenant 40 + 20 + 5 = 65.
    // Without a limit the owner gains 1.000 and turns to a debt of 910, while the tenant has no
    // later row. Without a tenant everything falls on the owner: 225 - 250 = -25, and the tenant's
    // side is an empty ledger with a debt of zero.
    const Caso casi[] = {
        {true, "20240515",
         {"10/01/2024|Rata prop|100,00|", "15/01/2024|Rata nuovo prop|60,00|", "01/02/2024|Versamento||250,00"},
         "Totale a credito: 90,00",
         {"10/01/2024|Rata inq|40,00|", "20/01/2024|Rata nuovo inq|20,00|", "15/05/2024|Oggi|5,00|"},
         "Totale a debito: 65,00"},
        {true, "",
         {"10/01/2024|Rata prop|100,00|", "15/01/2024|Rata nuovo prop|60,00|", "01/02/2024|Versamento||250,00",
          "16/05/2024|Domani|1.000,00|"},
         "Totale a debito: 910,00",
         {"10/01/2024|Rata inq|40,00|", "20/01/2024|Rata nuovo inq|20,00|", "15/05/2024|Oggi|5,00|"},
         "Totale a debito: 65,00"},
        // No tenant: the tenant's rows stand with the owner's, in date order.
        {false, "20240515",
         {"10/01/2024|Rata prop|100,00|", "10/01/2024|Rata inq|40,00|", "15/01/2024|Rata nuovo prop|60,00|",
          "20/01/2024|Rata nuovo inq|20,00|", "01/02/2024|Versamento||250,00", "15/05/2024|Oggi|5,00|"},
         "Totale a credito: 25,00", {}, "Totale a debito: 0,00"},
    };
    for (const Caso& c : casi) {
        // The split follows the argument alone. Unit 01001 does have a tenant on record, yet with
        // false the ledger treats it as having none.
        const EstrattoUnita e = Estratto_unita(QStringLiteral("01001"), c.con_inquilino, QLatin1String(c.fino_a));
        // Names the case in a failure: the flag as 1 or 0, followed by the limit, such as
        // 120240515.
        const std::string caso = std::to_string(c.con_inquilino) + c.fino_a;
        EXPECT_EQ(Righe(e.proprietario, 4), c.proprietario) << caso;
        EXPECT_EQ(e.totale_proprietario.Didascalia() + QLatin1Char(' ') + e.totale_proprietario.Importo(),
                  QLatin1String(c.totale_proprietario))
            << caso;
        EXPECT_EQ(Righe(e.inquilino, 4), c.inquilino) << caso;
        EXPECT_EQ(e.totale_inquilino.Didascalia() + QLatin1Char(' ') + e.totale_inquilino.Importo(),
                  QLatin1String(c.totale_inquilino))
            << caso;
    }
    // The next unit keeps to its own row.
    EXPECT_EQ(Righe(Estratto_unita(QStringLiteral("01002"), false, QString()).proprietario, 4),
              (QStringList{"11/01/2024|Rata box|11,00|"}));
}

TEST_F(VisunitaTest, ChoosingAUnitShowsItsPersonsAndBothLedgers)
{
    DatiUnita u;
    {
        auto unita = Tutti<DatiUnita>("edi");
        // The stored record is read and changed rather than built anew, so the owner and the
        // tenant from SetUp stay in it.
        u = unita[QStringLiteral("01001")];
    }
    u.subentro_proprietario = 1;
    u.codice_nuovo_proprietario = "00055";
    u.data_subentro_proprietario = "20240115";
    // A change of tenant flagged but naming nobody shows nothing.
    u.subentro_inquilino = 1;
    u.data_subentro_inquilino = "20240120";
    // Co-owners may sit in any slots with gaps between them. The list skips the empty slots, keeps
    // slot order, and drops an unregistered code without a message, unlike the owner and the
    // tenants.
    u.codici_comproprietari[2] = "00054";
    u.codici_comproprietari[5] = "00099"; // no longer in pp: left out
    u.codici_comproprietari[7] = "00055";
    Metti("edi", QStringLiteral("01001"), u);

    // In place before the card is built, so that a message from its construction would be recorded
    // too.
    test::MessaggiRegistrati messaggi;
    VISUNITA w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Scheda unità "));
    EXPECT_TRUE(Trova<QRadioButton>(w, "Option2")->isChecked());
    EXPECT_TRUE(Trova<QRadioButton>(w, "Option4")->isChecked());
    // The captions stand there before any unit is chosen, while the amounts are filled in only by
    // a choice.
    EXPECT_EQ(Testo(w, "Label30"), QStringLiteral("Totale a debito:"));
    EXPECT_EQ(Testo(w, "Label2"), QStringLiteral("Totale a debito:"));
    EXPECT_EQ(Intestazioni(Trova<QTableWidget>(w, "Grid2")), (QStringList{"Data", "Descrizione", "Dare", "Avere"}));

    Scegli(w, QStringLiteral("01001"));
    struct Atteso {
        const char* etichetta;
        const char* testo;
    };
    const Atteso attesi[] = {
        {"Label50", "Rossi Mario"}, {"Label51", "011 1"}, {"Label52", "rossi@example.it"},
        {"Label60", "Bianchi Anna"}, {"Label61", "011 2"}, {"Label62", "bianchi@example.it"},
        {"Label70", "Neri Carla"}, {"Label71", "011 4"}, {"Label72", "neri@example.it"},
        {"Label73", "15/01/2024"}, {"Label80", ""}, {"Label81", ""}, {"Label83", ""},
        {"Label30", "Totale a credito:"}, {"Label20", "90,00"}, {"Label2", "Totale a debito:"},
        {"Label200", "65,00"},
    };
    for (const Atteso& a : attesi)
        EXPECT_EQ(Testo(w, a.etichetta), QString::fromUtf8(a.testo)) << a.etichetta;
    QStringList comproprietari;
    for (int i = 0; i < Trova<QListWidget>(w, "List1")->count(); ++i)
        comproprietari << Trova<QListWidget>(w, "List1")->item(i)->text();
    // Both names have ten characters and are followed by 32 blanks, so the code starts after 42
    // characters in either line.
    EXPECT_EQ(comproprietari, (QStringList{"Verdi Luca" + QString(32, QLatin1Char(' ')) + "00054",
                                           "Neri Carla" + QString(32, QLatin1Char(' ')) + "00055"}));
    EXPECT_EQ(Righe(Trova<QTableWidget>(w, "Grid2")),
              (QStringList{"10/01/2024|Rata inq|40,00|", "20/01/2024|Rata nuovo inq|20,00|", "15/05/2024|Oggi|5,00|"}));
    EXPECT_TRUE(messaggi.vuoto());

    // Another unit replaces everything: no tenant, no change, no co-owner.
    Scegli(w, QStringLiteral("01002"));
    for (const char* nome : {"Label60", "Label61", "Label70", "Label73"})
        EXPECT_EQ(Testo(w, nome), QString()) << nome;
    EXPECT_EQ(Testo(w, "Label50"), QStringLiteral("Verdi Luca"));
    EXPECT_EQ(Trova<QListWidget>(w, "List1")->count(), 0);
    EXPECT_EQ(Trova<QTableWidget>(w, "Grid2")->rowCount(), 0);
    EXPECT_EQ(Testo(w, "Label200"), QStringLiteral("0,00"));
    EXPECT_EQ(Testo(w, "Label2"), QStringLiteral("Totale a debito:"));
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(VisunitaTest, APersonNoLongerRegisteredGivesOneMessageEachAndTheRestIsShown)
{
    DatiUnita u = Tutti<DatiUnita>("edi")[QStringLiteral("01001")];
    // Two codes missing from the archive, the owner's and the new tenant's, next to a valid tenant
    // and a valid co-owner. The failed lookups must not stop the rest of the card from being
    // filled.
    u.codice_proprietario = "00091";
    u.subentro_inquilino = 1;
    u.codice_nuovo_inquilino = "00092";
    u.data_subentro_inquilino = "20240301";
    u.codici_comproprietari[1] = "00055";
    Metti("edi", QStringLiteral("01001"), u);

    test::MessaggiRegistrati messaggi;
    VISUNITA w;
    Scegli(w, QStringLiteral("01001"));
    const test::MessaggioRegistrato atteso{QStringLiteral("Il nominativo non risulta più registrato"), 48,
                                           QStringLiteral("Errore")};
    // Comparing the whole list checks the texts and the count at once: one message for each
    // missing person, even though the two are identical.
    EXPECT_EQ(messaggi.messaggi(), (std::vector<test::MessaggioRegistrato>{atteso, atteso}));
    EXPECT_GE(messaggi.beep(), 2);
    // Label83 is empty although the record has a date for the change of tenant: the date is shown
    // only together with a person who is found.
    for (const char* nome : {"Label50", "Label51", "Label52", "Label80", "Label83"})
        EXPECT_EQ(Testo(w, nome), QString()) << nome;
    EXPECT_EQ(Testo(w, "Label60"), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(Trova<QListWidget>(w, "List1")->count(), 1);
    EXPECT_EQ(Trova<QTableWidget>(w, "Grid1")->rowCount(), 3);
    EXPECT_EQ(Testo(w, "Label200"), QStringLiteral("65,00"));

    // A unit removed since the list was read: no persons, no message, and
    // nothing of the unit shown before.
    Cancella_record("edi", QStringLiteral("01002"));
    Scegli(w, QStringLiteral("01002"));
    EXPECT_EQ(messaggi.conta(), 2);
    for (const char* nome : {"Label50", "Label60", "Label70", "Label80"})
        EXPECT_EQ(Testo(w, nome), QString()) << nome;
    EXPECT_EQ(Trova<QListWidget>(w, "List1")->count(), 0);
    EXPECT_EQ(Righe(Trova<QTableWidget>(w, "Grid1")), (QStringList{"11/01/2024|Rata box|11,00|"}));
}

TEST_F(VisunitaTest, TheOptionsOfTheTwoTabsMoveTogether)
{
    VISUNITA w;
    test::MostraPerClic(&w);
    auto* o1 = Trova<QRadioButton>(w, "Option1");
    auto* o2 = Trova<QRadioButton>(w, "Option2");
    auto* o3 = Trova<QRadioButton>(w, "Option3");
    auto* o4 = Trova<QRadioButton>(w, "Option4");
    auto* g1 = Trova<QTableWidget>(w, "Grid1");
    auto* g2 = Trova<QTableWidget>(w, "Grid2");
    // Before a unit is chosen the options switch and nothing loads.
    test::CliccaNellaScheda(o3);
    EXPECT_TRUE(o1->isChecked());
    EXPECT_EQ(g1->rowCount(), 0);
    EXPECT_EQ(Testo(w, "Label20"), QString());
    test::CliccaNellaScheda(o2);
    EXPECT_TRUE(o4->isChecked());

    Scegli(w, QStringLiteral("01001"));
    // The last click left the options on today, so the row of 16 May is not among these three.
    EXPECT_EQ(g1->rowCount(), 3);
    struct Caso {
        QRadioButton* cliccato;
        QRadioButton* prop;
        QRadioButton* inq;
        int righe_prop;
        const char* totale_prop;
    };
    // The cases are run in this order on one card, and each click switches to the period opposite
    // to the one left by the click before. Both tabs are used for both directions, so every option
    // has to move its partner and reload the ledger.
    const Caso casi[] = {
        {o3, o1, o3, 4, "910,00"},
        {o2, o2, o4, 3, "90,00"},
        {o1, o1, o3, 4, "910,00"},
        {o4, o2, o4, 3, "90,00"},
    };
    for (const Caso& c : casi) {
        test::CliccaNellaScheda(c.cliccato);
        EXPECT_TRUE(c.prop->isChecked()) << c.cliccato->objectName().toStdString();
        EXPECT_TRUE(c.inq->isChecked()) << c.cliccato->objectName().toStdString();
        EXPECT_EQ(g1->rowCount(), c.righe_prop) << c.cliccato->objectName().toStdString();
        // The tenant has no row after 15 May, so this side keeps three rows whichever period is
        // chosen.
        EXPECT_EQ(g2->rowCount(), 3);
        EXPECT_EQ(Testo(w, "Label20"), QLatin1String(c.totale_prop)) << c.cliccato->objectName().toStdString();
    }
}

TEST_F(VisunitaTest, AClickOnALabelDialsOrHandsTheAddressOver)
{
    VISUNITA w;
    Scegli(w, QStringLiteral("01001"));
    struct Caso {
        const char* etichetta;
        const char* numero;
    };
    // A single click is enough here, where the person card wants a double one. Label71 is empty
    // because the unit has no new owner, and the empty number still replaces the earlier value.
    for (const Caso& c : {Caso{"Label51", "011 1"}, Caso{"Label61", "011 2"}, Caso{"Label71", ""}}) {
        numero_telefono = QStringLiteral("prima");
        Clic(Trova<QLabel>(w, c.etichetta));
        EXPECT_EQ(numero_telefono, QLatin1String(c.numero)) << c.etichetta;
    }
    Clic(Trova<QLabel>(w, "Label62"));
    // The new owner's address is empty: nothing handed over.
    Clic(Trova<QLabel>(w, "Label72"));
    // Two labels were clicked and one address arrived, the tenant's.
    ASSERT_EQ(aperti.size(), 1u);
    EXPECT_EQ(aperti[0].path(), QStringLiteral("bianchi@example.it"));
}

TEST_F(VisunitaTest, EscapeClosesTheCard)
{
    auto* w = new VISUNITA;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QPointer<VISUNITA> guardia(w);
    PremiEsc(w);
    // Delivers the deferred deletion that WA_DeleteOnClose leaves pending after Escape; before it
    // the card is closed but still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guardia.isNull());
}
