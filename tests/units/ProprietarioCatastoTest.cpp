// The owner of a unit as the registration of the cadastral data shows it
// and as the condominium registry prints it: one rule for both windows, the
// former owner read first when a change of owner is registered, each person
// no longer registered reported once.
#include "units/FixtureStampaUnita.h"
#include "units/REGCATASTO.h"
#include "units/STACATASTO.h"
#include "units/Unita.h"

#include "output/StampeRegistrate.h"
#include "support/ClicFinestra.h"
#include "support/InvioAiMessaggi.h"
#include "support/Tastiera.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <tuple>

using namespace zp;

namespace {

class ProprietarioCatastoTest : public test::FixtureStampaUnita {
protected:
    void SetUp() override
    {
        FixtureStampaUnita::SetUp();
        ImpostaStampa(QStringLiteral("15mm"), 50);
        for (const auto& [codice, nome, cf] : {std::tuple{"00052", "Rossi Mario", "RSSMRA70A01L219X"},
                                              std::tuple{"00053", "Bianchi Anna", "BNCNNA80B41F205Y"}}) {
            DatiNominativo p;
            p.nominativo = nome;
            p.codice_fiscale = cf;
            Metti("pp", QLatin1String(codice), p);
        }
        rec_condo.unita_per_edificio[1] = 1;
    }

    // Unit 01001 with these owners.
    static void UnitaConProprietari(int16_t subentro, const char* proprietario, const char* nuovo)
    {
        DatiUnita u;
        u.codice_edificio = "01";
        u.descrizione = "Appartamento";
        u.scala = "A";
        u.piano = "1";
        u.interno = "2";
        u.subentro_proprietario = subentro;
        u.codice_proprietario = proprietario;
        u.codice_nuovo_proprietario = nuovo;
        u.chiave_ordinamento = ChiaveOrdinamentoUnita(u.codice_edificio, u.scala, u.piano, u.interno);
        Metti("edi", QStringLiteral("01001"), u);
    }

    // The owner shown by the registration of the cadastral data once the
    // unit is chosen.
    static QString ProprietarioMostrato()
    {
        REGCATASTO w;
        test::MostraPerClic(&w);
        auto* lista = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
        test::ScegliDallElenco(lista, lista->itemText(0));
        return w.findChild<QLabel*>(QStringLiteral("Label50"))->text();
    }

    // The owner line of the registry printed by "OK" (the line after the
    // unit line, which follows the nine lines of the heading).
    QString ProprietarioStampato() const
    {
        const int prima = stampe.conta();
        STACATASTO w;
        test::MostraPerClic(&w);
        test::Clicca(w.Command1);
        if (stampe.conta() != prima + 1)
            return QStringLiteral("(printed %1 times)").arg(stampe.conta() - prima);
        const QStringList righe = stampe.ultima().pagine.at(0).righe();
        return righe.value(10).trimmed();
    }

    test::StampeRegistrate stampe;
};

// REGCATASTO and STACATASTO side by side: the same owner, the same messages.
TEST_F(ProprietarioCatastoTest, TheRegistryPrintsTheOwnerTheCadastralWindowShowsWithTheSameMessages)
{
    const struct {
        const char* perche;
        int16_t subentro;
        const char* proprietario;
        const char* nuovo;
        const char* nome;    // as the window shows it
        const char* riga;    // as the registry prints it
        int messaggi;        // "Il nominativo non risulta più registrato"
    } casi[] = {
        {"the owner", 0, "00052", "", "Rossi Mario", "Rossi Mario                    RSSMRA70A01L219X", 0},
        {"a change registered: the new owner", 1, "00052", "00053", "Bianchi Anna",
         "Bianchi Anna                   BNCNNA80B41F205Y", 0},
        {"a change registered, the former owner no longer registered", 1, "00099", "00053", "Bianchi Anna",
         "Bianchi Anna                   BNCNNA80B41F205Y", 1},
        {"a change registered without a new owner: nobody", 1, "00052", "", "", "", 0},
        {"a change registered without a new owner, the former one gone", 1, "00099", "", "", "", 1},
        {"an owner no longer registered", 0, "00099", "", "", "", 1},
        {"a new owner no longer registered", 1, "00052", "00098", "", "", 1},
        {"both the former and the new owner gone", 1, "00099", "00098", "", "", 2},
        {"a change not registered: the new owner is not read", 0, "00052", "00098", "Rossi Mario",
         "Rossi Mario                    RSSMRA70A01L219X", 0},
        {"no owner code", 0, "", "", "", "", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.perche);
        UnitaConProprietari(c.subentro, c.proprietario, c.nuovo);
        const std::vector<test::MessaggioRegistrato> attesi(
            static_cast<size_t>(c.messaggi), {"Il nominativo non risulta più registrato", 48, "Errore"});
        {
            test::MessaggiRegistrati messaggi;
            EXPECT_EQ(ProprietarioMostrato(), QString::fromUtf8(c.nome)) << "REGCATASTO";
            EXPECT_EQ(messaggi.messaggi(), attesi) << "REGCATASTO";
            EXPECT_GE(messaggi.beep(), 2 * c.messaggi) << "REGCATASTO: a beep before each message and its own";
        }
        {
            test::MessaggiRegistrati messaggi;
            EXPECT_EQ(ProprietarioStampato(), QString::fromUtf8(c.riga)) << "STACATASTO";
            EXPECT_EQ(messaggi.messaggi(), attesi) << "STACATASTO";
            EXPECT_GE(messaggi.beep(), 2 * c.messaggi) << "STACATASTO: a beep before each message and its own";
        }
    }
}

// The print reports the former owner gone in the real message window, and
// once it is answered prints the new owner.
TEST_F(ProprietarioCatastoTest, TheRegistryReportsAFormerOwnerGoneInTheMessageWindow)
{
    UnitaConProprietari(1, "00099", "00053");
    test::InvioAiMessaggi invio;
    EXPECT_EQ(ProprietarioStampato(), QStringLiteral("Bianchi Anna                   BNCNNA80B41F205Y"));
    EXPECT_EQ(invio.viste(), 1);
    EXPECT_EQ(invio.testi(), QStringList{QStringLiteral("Il nominativo non risulta più registrato")});
}

} // namespace
