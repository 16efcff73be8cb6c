// Deletion of a person: who is refused (any role in a unit, a co-owner, a
// ledger row), the question before the deletion, the lists rebuilt after
// it, and the failed reads that delete nothing.
#include "units/ANNPROP.h"
#include "units/FixtureUnita.h"

#include "storage/records/DatiScadenza.h"
#include "support/AltraPostazione.h"
#include "support/ClicFinestra.h"
#include "support/ProcessiInsieme.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

using namespace zp;
using zp::test::MessaggiRegistrati;
using zp::test::MessaggioRegistrato;

namespace {

// Prepares eight persons, two units and one ledger row so that each way of being in use has a
// person to stand for it. Codes 00052 to 00057 are named somewhere; 00058 and 00059 are named
// nowhere, and the deletion tests rely on 00058 staying free. A new record in SetUp that names
// 00058 would turn those tests into refusals.
class ANNPROPTest : public zp::test::FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        // The ledger archive has to exist before a row is put in it, and also for the check
        // itself, which treats an archive it cannot read as a failure and not as an empty one.
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("sd")), QStringLiteral("sd")), 0);
        // The codes do not follow the order of the names, so a list sorted by code instead of by
        // name would be noticed.
        const std::pair<const char*, const char*> persone[] = {
            {"00052", "Rossi Mario"},   {"00053", "Bianchi Anna"}, {"00054", "Conti Luca"},
            {"00055", "Neri Paola"},    {"00056", "Galli Sara"},   {"00057", "Ferri Ugo"},
            {"00058", "Verdi Carla"},   {"00059", "Amato Elio"},
        };
        for (const auto& [codice, nome] : persone)
            MettiPersona(QLatin1String(codice), nome);

        DatiUnita u;
        u.codice_edificio = "01";
        u.codice_proprietario = "00052";
        u.codice_inquilino = "00053";
        // The incoming owner and tenant are set together with their flags, and neither person has
        // another role.
        u.subentro_proprietario = 1;
        u.codice_nuovo_proprietario = "00054";
        u.subentro_inquilino = 1;
        u.codice_nuovo_inquilino = "00055";
        // The owner is also a co-owner here, in a slot that follows two unset ones.
        u.codici_comproprietari[2] = "00052";
        Metti("edi", QStringLiteral("01001"), u);
        DatiUnita box;
        box.codice_edificio = "01";
        box.codice_proprietario = "00052";
        // This person is named nowhere else, and far along the array: a search that ends at the
        // first unset slot would take her for free.
        box.codici_comproprietari[50] = "00056";
        Metti("edi", QStringLiteral("01002"), box);

        DatiScadenza riga;
        riga.data = "20240115";
        riga.codice_nominativo = "00057";
        // The code and the date joined, "00057" + "20240115"; it has to agree with the two fields
        // above.
        riga.nominativo_data = "0005720240115";
        riga.addebito = 120;
        Metti("sd", QStringLiteral("00000001"), riga);
    }

    // The window shown, the name chosen from its list.
    static void Scegli(ANNPROP& w, const QString& nome)
    {
        // The window must be on screen before the choice, which is made with clicks on the list.
        zp::test::MostraPerClic(&w);
        zp::test::ScegliDallElenco(w.Nomi(), nome);
    }

    // A click on "&Elimina".
    static void Elimina(ANNPROP& w) { zp::test::Clicca(w.findChild<QPushButton*>(QStringLiteral("command1"))); }

    static QStringList Voci(const QComboBox* lista)
    {
        QStringList voci;
        for (int i = 0; i < lista->count(); ++i)
            voci << lista->itemText(i);
        return voci;
    }
};

} // namespace

TEST_F(ANNPROPTest, ListsHoldTheNamesInOrderWithTheirCodesAndNothingChosen)
{
    ANNPROP w;
    EXPECT_EQ(Voci(w.Nomi()), (QStringList{"Amato Elio", "Bianchi Anna", "Conti Luca", "Ferri Ugo", "Galli Sara",
                                           "Neri Paola", "Rossi Mario", "Verdi Carla"}));
    EXPECT_EQ(Voci(w.Codici()),
              (QStringList{"00059", "00053", "00054", "00057", "00056", "00055", "00052", "00058"}));
    EXPECT_EQ(w.Nomi()->currentIndex(), -1);
    // isHidden tells that the list itself was hidden; it does not become true just because the
    // window around it has not been shown.
    EXPECT_TRUE(w.Codici()->isHidden());
}

TEST_F(ANNPROPTest, APersonStillNamedIsRefusedAndKept)
{
    const struct {
        const char* nome;
        const char* ruolo;
    } casi[] = {
        {"Rossi Mario", "owner"},
        {"Bianchi Anna", "tenant"},
        {"Conti Luca", "new owner"},
        {"Neri Paola", "new tenant"},
        {"Galli Sara", "co-owner only"},
        {"Ferri Ugo", "ledger row only"},
    };
    // A new window and a new recorder for each case, so the count of one message belongs to this
    // click alone.
    for (const auto& c : casi) {
        ANNPROP w;
        Scegli(w, QString::fromUtf8(c.nome));
        MessaggiRegistrati msg;
        Elimina(w);
        ASSERT_EQ(msg.conta(), 1) << c.ruolo;
        EXPECT_EQ(msg.ultimo(), (MessaggioRegistrato{QStringLiteral("Il nominativo selezionato non si può eliminare"),
                                                     48, QStringLiteral("Attenzione")}))
            << c.ruolo;
        EXPECT_GE(msg.beep(), 1) << c.ruolo;
        // A refusal leaves the choice as it was, and all eight persons in the archive.
        EXPECT_EQ(w.Nomi()->currentText(), QString::fromUtf8(c.nome)) << c.ruolo;
        EXPECT_EQ(Tutti<DatiNominativo>("pp").size(), 8u) << c.ruolo;
    }
    // Nothing else was touched: the units and the ledger keep their codes.
    EXPECT_EQ(Tutti<DatiUnita>("edi").at(QStringLiteral("01002")).codici_comproprietari[50], "00056");
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 1u);
}

TEST_F(ANNPROPTest, AFreePersonIsDeletedOnlyAfterYes)
{
    ANNPROP w;
    Scegli(w, QStringLiteral("Verdi Carla"));
    {
        // The inner block ends the first recorder before the second one starts, so the two answers
        // and their messages stay apart.
        MessaggiRegistrati msg;
        // With 7 as the answer the person is kept; the answer 6 further down deletes her.
        msg.rispondi(7);
        Elimina(w);
        ASSERT_EQ(msg.conta(), 1);
        EXPECT_EQ(msg.ultimo(),
                  (MessaggioRegistrato{QStringLiteral("Cancellare il nominativo registrato?"), 292,
                                       QStringLiteral("Attenzione")}));
    }
    EXPECT_EQ(Tutti<DatiNominativo>("pp").count(QStringLiteral("00058")), 1u);
    EXPECT_EQ(w.Nomi()->count(), 8);
    EXPECT_EQ(w.Nomi()->currentText(), QStringLiteral("Verdi Carla"));

    MessaggiRegistrati msg;
    msg.rispondi(6);
    // The name is not chosen again: the choice that survived the first answer is the one deleted
    // now.
    Elimina(w);
    EXPECT_EQ(msg.testi(), QStringList{QStringLiteral("Cancellare il nominativo registrato?")});
    const auto pp = Tutti<DatiNominativo>("pp");
    EXPECT_EQ(pp.size(), 7u);
    EXPECT_EQ(pp.count(QStringLiteral("00058")), 0u);
    // The lists are read again: the name is gone, every other name keeps its
    // code at its position, and nothing is chosen.
    EXPECT_FALSE(Voci(w.Nomi()).contains(QStringLiteral("Verdi Carla")));
    ASSERT_EQ(w.Nomi()->count(), 7);
    ASSERT_EQ(w.Codici()->count(), 7);
    // The two lists are tied by position alone. Taking the name out of one and not the other would
    // shift every later pair, so each name is checked against the record stored under its code.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(QString::fromStdString(pp.at(w.Codici()->itemText(i)).nominativo), w.Nomi()->itemText(i));
    EXPECT_EQ(w.Nomi()->currentIndex(), -1);
}

TEST_F(ANNPROPTest, NoChoiceDoesNothing)
{
    ANNPROP w;
    zp::test::MostraPerClic(&w);
    MessaggiRegistrati msg;
    Elimina(w);
    EXPECT_TRUE(msg.vuoto());
    // Not even a beep: without a choice the button has no effect at all.
    EXPECT_EQ(msg.beep(), 0);
    EXPECT_EQ(Tutti<DatiNominativo>("pp").size(), 8u);
}

TEST_F(ANNPROPTest, AnArchiveThatCannotBeReadDeletesNothing)
{
    for (const char* mancante : {"edi", "sd"}) {
        SCOPED_TRACE(mancante);
        ANNPROP w;
        Scegli(w, QStringLiteral("Verdi Carla"));
        // The archive is taken away after the window has filled its lists, so the read that fails
        // is the one made by the deletion. Each pass removes one of the two archives the check
        // depends on.
        ASSERT_TRUE(QFile::rename(NomeArchivio(QLatin1String(mancante)) + QStringLiteral(".ISM"),
                                  NomeArchivio(QLatin1String(mancante)) + QStringLiteral(".via")));
        MessaggiRegistrati msg;
        Elimina(w);
        // Put back before the expectations, so the next pass starts with both archives whatever
        // the outcome of this one.
        ASSERT_TRUE(QFile::rename(NomeArchivio(QLatin1String(mancante)) + QStringLiteral(".via"),
                                  NomeArchivio(QLatin1String(mancante)) + QStringLiteral(".ISM")));
        // The failure is reported; no question is asked and the person stays.
        EXPECT_FALSE(msg.vuoto());
        EXPECT_FALSE(msg.testi().contains(QStringLiteral("Cancellare il nominativo registrato?")));
        EXPECT_EQ(Tutti<DatiNominativo>("pp").count(QStringLiteral("00058")), 1u);
    }
}

TEST_F(ANNPROPTest, UseOfAPersonAsTheCheckSeesIt)
{
    EXPECT_EQ(Uso_nominativo(QStringLiteral("00056")), UsoNominativo::InUso);
    EXPECT_EQ(Uso_nominativo(QStringLiteral("00057")), UsoNominativo::InUso);
    EXPECT_EQ(Uso_nominativo(QStringLiteral("00058")), UsoNominativo::Libero);
    // A code that only begins like a named one is free.
    EXPECT_EQ(Uso_nominativo(QStringLiteral("0005")), UsoNominativo::Libero);
}

TEST_F(ANNPROPTest, EscPressesAnnullaAndClosesTheWindow)
{
    // Made with new because the window deletes itself on closing; the QPointer turns null once
    // that has happened.
    auto* w = new ANNPROP;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<ANNPROP> guardia = w;
    w->show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the names list and not to the window, as it would when the user is in the
    // list.
    QApplication::sendEvent(w->Nomi(), &esc);
    // Deletion on close is only posted, so it has to be delivered here before the pointer is
    // looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guardia.isNull());
}

// Another workstation gives the person a unit or writes a due for him while
// the user is asked to confirm his deletion: the person is kept, and the
// window says why.
TEST_F(ANNPROPTest, APersonUsedMeanwhileAtAnotherWorkstationIsNotDeleted)
{
    for (const char* altrove : {"edi", "sd"}) {
        SCOPED_TRACE(altrove);
        ANNPROP w;
        Scegli(w, QStringLiteral("Verdi Carla"));
        // The function runs while the question is open, when the first check has already found the
        // person free. A deletion relying on that check alone would go through, so use has to be
        // looked for again after the answer.
        test::AltraPostazioneAllaDomanda altra([altrove] {
            if (std::string(altrove) == "edi") {
                DatiUnita u;
                u.codice_edificio = "01";
                u.codice_inquilino = "00058";
                // The fixture has no unit 01009, so this record adds a use without touching the
                // others.
                Metti("edi", QStringLiteral("01009"), u);
            } else {
                DatiScadenza riga;
                riga.data = "20240301";
                riga.codice_nominativo = "00058";
                riga.nominativo_data = "0005820240301";
                riga.addebito = 80;
                Metti("sd", QStringLiteral("00000009"), riga);
            }
            return 0;
        });
        Elimina(w);
        // A single 0 shows that the other workstation wrote once, and therefore that the question
        // was asked once.
        EXPECT_EQ(altra.esiti, std::vector<int>{0});
        ASSERT_EQ(altra.detti.size(), 2u);
        EXPECT_EQ(altra.detti[0].testo, QStringLiteral("Cancellare il nominativo registrato?"));
        EXPECT_EQ(altra.detti[1], (MessaggioRegistrato{QStringLiteral("Il nominativo selezionato non è stato eliminato: nel "
                                                                "frattempo un'altra postazione lo ha usato"),
                                                 48, QStringLiteral("Attenzione")}));
        EXPECT_EQ(Tutti<DatiNominativo>("pp").count(QStringLiteral("00058")), 1u);
        // As after a plain refusal, the name stays chosen.
        EXPECT_EQ(w.Nomi()->currentText(), QStringLiteral("Verdi Carla"));
        // The next case begins with the person free again.
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(altrove)), h), 0);
        Cancella(h, std::string(altrove) == "edi" ? QStringLiteral("01009") : QStringLiteral("00000009"));
        ChiudiArchivio(h);
    }
}
