// A person listed or shown before a change is the one it acts on: another
// workstation deletes the person a window listed and registers another
// under the same code while the window shows him; the user then deletes or
// changes him. Nothing is done to the other person, and the window says
// why.
#include "units/ANNPROP.h"
#include "units/FixtureUnita.h"
#include "units/VARPROP.h"

#include "support/AltraPostazione.h"
#include "support/ClicFinestra.h"
#include "support/ProcessiInsieme.h"
#include "support/Utente.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace zp;
using zp::test::MessaggiRegistrati;
using zp::test::MessaggioRegistrato;

namespace {

class NominativiSostituiti : public zp::test::FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        // No registry in this folder: none left open by an earlier test is
        // to be opened again around the other workstation.
        if (arch_condo != 0)
            ChiudiArchivio(arch_condo);
        arch_condo = 0;
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("sd")), QStringLiteral("sd")), 0);
        MettiPersona(QStringLiteral("00052"), "Rossi Mario");
        MettiPersona(QStringLiteral("00058"), "Verdi Carla");
    }
    // The other workstation: "00058" deleted, then `altra` registered under
    // the same code.
    static int Sostituisci(const DatiNominativo& altra)
    {
        int32_t pp = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("pp")), pp) != 0) return 2;
        const bool fatto =
            Cancella(pp, QStringLiteral("00058")) == 0 && Scrivi(pp, QStringLiteral("00058"), altra, 1) == 0;
        ChiudiArchivio(pp);
        return fatto ? 0 : 3;
    }
};

} // namespace

TEST_F(NominativiSostituiti, APersonReplacedMeanwhileIsNotDeleted)
{
    ANNPROP w;
    zp::test::MostraPerClic(&w);
    zp::test::ScegliDallElenco(w.Nomi(), QStringLiteral("Verdi Carla"));
    test::AltraPostazioneAllaDomanda altra([] {
        DatiNominativo p;
        p.nominativo = "Moretti Ivo";
        return Sostituisci(p);
    });
    zp::test::Clicca(w.findChild<QPushButton*>(QStringLiteral("command1")));
    EXPECT_EQ(altra.esiti, std::vector<int>{0});
    ASSERT_EQ(altra.detti.size(), 2u);
    EXPECT_EQ(altra.detti[1],
              (MessaggioRegistrato{QStringLiteral("Il nominativo \"Verdi Carla\" non è stato eliminato: nel frattempo "
                                                  "è stato cambiato o eliminato da un'altra postazione. Nulla è stato "
                                                  "eliminato."),
                                   48, QStringLiteral("Attenzione")}));
    const auto persone = Tutti<DatiNominativo>("pp");
    ASSERT_EQ(persone.count(QStringLiteral("00058")), 1u);
    EXPECT_EQ(persone.at(QStringLiteral("00058")).nominativo, "Moretti Ivo");
    // The list shows the persons as they are now.
    EXPECT_EQ(w.Nomi()->findText(QStringLiteral("Verdi Carla")), -1);
    EXPECT_NE(w.Nomi()->findText(QStringLiteral("Moretti Ivo")), -1);
}

TEST_F(NominativiSostituiti, APersonReplacedMeanwhileUnderHisNameIsNotChanged)
{
    VARPROP w;
    zp::test::MostraPerClic(&w);
    zp::test::ScegliDallElenco(w.Scelta(), QStringLiteral("Verdi Carla"));
    ASSERT_EQ(w.Campi().Text1->text(), QStringLiteral("Verdi Carla"));
    zp::test::ScriviNelCampo(w.Campi().text7, QStringLiteral("011 777"));

    // Meanwhile, on another workstation.
    ChiudiArchivio(arch_pr);
    arch_pr = 0;
    EXPECT_EQ(test::ProcessiInsieme({[] {
                  DatiNominativo p;
                  p.nominativo = "Verdi Carla";
                  p.indirizzo = "Via Po 9";
                  return Sostituisci(p);
              }}),
              std::vector<int>{0});
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);

    MessaggiRegistrati msg;
    zp::test::Clicca(w.findChild<QPushButton*>(QStringLiteral("Command1")));
    ASSERT_FALSE(msg.vuoto()) << "changed without a word";
    EXPECT_EQ(msg.ultimo(),
              (MessaggioRegistrato{QStringLiteral("I dati del nominativo non sono stati variati: nel frattempo il "
                                                  "nominativo è stato cambiato o eliminato da un'altra postazione. "
                                                  "Sceglierlo di nuovo per vedere i suoi dati come sono ora."),
                                   48, QStringLiteral("Errore")}));
    const DatiNominativo p = Tutti<DatiNominativo>("pp").at(QStringLiteral("00058"));
    EXPECT_EQ(p.indirizzo, "Via Po 9");
    EXPECT_EQ(p.telefono, "");
    // What the user typed stays.
    EXPECT_EQ(w.Campi().text7->text(), QStringLiteral("011 777"));

    // The name typed again in the list and left: he is shown as he is now,
    // and the change typed again is made.
    zp::test::ScegliScrivendo(w.Scelta(), QStringLiteral("Verdi Carla"));
    zp::test::utente::Clic(w.Campi().text7);
    EXPECT_EQ(w.Campi().Text2->text(), QStringLiteral("Via Po 9"));
    EXPECT_EQ(w.Campi().text7->text(), QString());
    zp::test::ScriviNelCampo(w.Campi().text7, QStringLiteral("011 777"));
    msg.azzera();
    zp::test::Clicca(w.findChild<QPushButton*>(QStringLiteral("Command1")));
    EXPECT_TRUE(msg.vuoto()) << msg.testi().join(u'|').toStdString();
    const DatiNominativo dopo = Tutti<DatiNominativo>("pp").at(QStringLiteral("00058"));
    EXPECT_EQ(dopo.indirizzo, "Via Po 9");
    EXPECT_EQ(dopo.telefono, "011 777");
}
