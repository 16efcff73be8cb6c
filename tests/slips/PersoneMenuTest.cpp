// The summary slip, the manual receipt and the print forms for persons are
// opened from the menu "Bollettini" as modeless windows, once each.
#include "FixtureBollettini.h"

namespace zp::test {
namespace {

class PersoneMenuTest : public FixtureBollettini {
protected:
    void TearDown() override
    {
        for (const char* f : {"BOLL8", "BOLL4", "BOLL6", "BOLL7"})
            delete Finestra(QLatin1String(f));
        FixtureBollettini::TearDown();
    }
};

TEST_F(PersoneMenuTest, TheMenuOpensEachWindowModelessOnce)
{
    ControllaFinestreMenu({{"g2a", "BOLL8", "Stampa bollettino riepilogativo"},
                           {"g4", "BOLL4", "Stampa ricevuta incasso (inserimento dati manuale)"},
                           {"g5", "BOLL6", "Stampa moduli vari"},
                           {"g6", "BOLL7", "Stampa moduli vari"}});
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
}

} // namespace
} // namespace zp::test
