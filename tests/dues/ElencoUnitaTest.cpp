// The list of units of the windows that choose a unit for a due: as wide as
// the window gives it, with or without the building's name in front.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"

#include <QComboBox>

namespace zp::test {
namespace {

class ElencoUnitaTest : public FixtureScadenze {};

// REGSCAD, REGSCAD2 and STEC, in a condominium and in a supercondominium:
// the list of units opens 4695 twips wide, 7215 with the buildings, at the
// screen's twips per pixel.
TEST_F(ElencoUnitaTest, TheListOfUnitsHasItsWidthWithAndWithoutTheBuildings)
{
    RegistraFinestreScadenze();
    const struct {
        const char* finestra;
        const char* elenco;
    } finestre[] = {{"REGSCAD", "Combo1"}, {"REGSCAD2", "Combo1"}, {"STEC", "Combo2"}};
    for (const bool super : {false, true}) {
        rec_condo.supercondominio = super ? 1 : 0;
        rec_condo.numero_edifici = 1;
        rec_condo.nomi_edifici[1] = "Palazzina con un nome lungo";
        for (const auto& f : finestre) {
            SCOPED_TRACE(std::string(f.finestra) + (super ? " supercondominium" : ""));
            QWidget* w = MostraFinestra(QLatin1String(f.finestra), Apertura::FinestraPropria);
            ASSERT_NE(w, nullptr);
            MostraPerClic(w);
            auto* elenco = w->findChild<QComboBox*>(QLatin1String(f.elenco));
            ASSERT_NE(elenco, nullptr);
            const int twips = super ? 7215 : 4695;
            EXPECT_EQ(elenco->width(), (twips * elenco->logicalDpiX() + 720) / 1440);
            delete Finestra(QLatin1String(f.finestra));
        }
    }
}

} // namespace
} // namespace zp::test
