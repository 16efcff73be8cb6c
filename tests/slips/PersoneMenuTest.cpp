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
    const struct {
        const char* chiave;
        const char* nome;
        const char* titolo;
    } finestre[] = {{"g2a", "BOLL8", "Stampa bollettino riepilogativo"},
                    {"g4", "BOLL4", "Stampa ricevuta incasso (inserimento dati manuale)"},
                    {"g5", "BOLL6", "Stampa moduli vari"},
                    {"g6", "BOLL7", "Stampa moduli vari"}};
    for (const auto& f : finestre) {
        Esegui_comando(QLatin1String(f.chiave));
        QWidget* w = Finestra(QLatin1String(f.nome));
        ASSERT_NE(w, nullptr) << f.nome;
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->isModal());
        EXPECT_EQ(w->objectName(), QLatin1String(f.nome));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(f.titolo));
        Esegui_comando(QLatin1String(f.chiave));
        EXPECT_EQ(Finestra(QLatin1String(f.nome)), w);
    }
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
}

} // namespace
} // namespace zp::test
