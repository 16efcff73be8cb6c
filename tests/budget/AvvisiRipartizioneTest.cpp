// What the user sees of the allocation of a budget: the message of an item
// whose table is missing, once per allocation (so once per building of a
// line split among the buildings, a building of value 0 included), and the
// item windows' options without frame captions.
#include "FixtureBilancio.h"

#include "budget/GENPREV.h"
#include "budget/REGSPESE.h"
#include "budget/VARSPESE.h"
#include "support/ClicFinestra.h"

#include <QGroupBox>
#include <QLabel>

namespace zp::test {
namespace {

class AvvisiRipartizione : public FixtureBilancio {
protected:
    void SetUp() override
    {
        FixtureBilancio::SetUp();
        RegistraTutteLeFinestre();
    }
};

int Conta(const QStringList& testi, const QString& testo)
{
    int n = 0;
    for (const QString& t : testi)
        n += t == testo;
    return n;
}

TEST_F(AvvisiRipartizione, AMissingTableIsToldOncePerBuildingOfTheLine)
{
    // Three buildings; the second has no value in the table of the split.
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 3;
    SalvaCondominio();
    Persona("00100", "Rossi Mario");
    Tabella(1, "Generale", TipoTabella_Millesimale);
    for (int b = 1; b <= 3; ++b) {
        Unita(b, 1, "Appartamento", "00100", "", {{1, 1000}});
        Edificio(b, {{1, 1000}, {7, b == 2 ? 0.0 : 500.0}});
    }
    Voce("Tetto", "Generali", 7, 100, 0, 0, 1); // the whole supercondominium, table 7 gone
    Voce("Scale", "Generali", 8);                // one building, table 8 gone
    Voce("Pulizie", "Generali", 1);
    Riga(0, "Tetto", "Tetto", 900);
    Riga(1, "Scale", "Scale", 100, "02");
    Riga(2, "Pulizie", "Pulizie", 300, "01");

    Esegui_comando(QStringLiteral("amf2"));
    auto* w = qobject_cast<GENPREV*>(Finestra(QStringLiteral("GENPREV")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    ASSERT_FALSE(w->Check2->isChecked()); // a provisional generation
    Clicca(w->command1);
    const QStringList testi = messaggi.testi();
    EXPECT_EQ(Conta(testi, QStringLiteral("Tetto: La tabella corrispondente non risulta più registrata")), 3)
        << testi.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta(testi, QStringLiteral("Scale: La tabella corrispondente non risulta più registrata")), 1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Operazione effettuata"), 64, QString()}));
    // The lines whose table is missing allocate nothing; the other one does.
    const auto unita = Tutti<DatiUnita>("edi");
    EXPECT_DOUBLE_EQ(unita.at(QStringLiteral("01001")).preventivo_proprietario, 300);
    EXPECT_DOUBLE_EQ(unita.at(QStringLiteral("02001")).preventivo_proprietario, 0);
    EXPECT_DOUBLE_EQ(unita.at(QStringLiteral("03001")).preventivo_proprietario, 0);
}

// The scope and the rule of change of an item are two groups of options
// with no caption of their own, in the registration and in the change.
TEST_F(AvvisiRipartizione, TheItemWindowsGroupTheirOptionsWithoutCaptions)
{
    Tabella(1, "Generale", TipoTabella_Millesimale);
    Voce("Pulizie", "Generali", 1);
    for (const auto& [comando, nome] : {std::pair{"c6", "REGSPESE"}, std::pair{"c7", "VARSPESE"}}) {
        SCOPED_TRACE(nome);
        Esegui_comando(QLatin1String(comando));
        QWidget* w = Finestra(QLatin1String(nome));
        ASSERT_NE(w, nullptr);
        MostraPerClic(w);
        const QList<QGroupBox*> gruppi = w->findChildren<QGroupBox*>();
        EXPECT_EQ(gruppi.size(), 2);
        for (const QGroupBox* g : gruppi)
            EXPECT_TRUE(g->title().isEmpty()) << g->title().toStdString();
        for (const QLabel* l : w->findChildren<QLabel*>()) {
            EXPECT_NE(l->text(), QStringLiteral("Ripartizione"));
            EXPECT_NE(l->text(), QStringLiteral("Subentro"));
        }
        w->close();
    }
}

} // namespace
} // namespace zp::test
