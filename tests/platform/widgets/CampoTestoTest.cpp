// The text field that refuses some characters: a key that types one, or a
// paste that holds one, is refused whole with a beep.
#include "platform/widgets/CampoTesto.h"
#include "storage/Messaggio.h"
#include "support/MessaggiRegistrati.h"
#include "support/Tastiera.h"

#include <gtest/gtest.h>

using namespace zp;
using namespace zp::test;

TEST(CampoTestoTest, ACharacterRefusedIsRefusedTypedOrPasted)
{
    const struct {
        const char* caso;
        const char* digitato;
        const char* incollato; // nullptr: nothing pasted
        const char* atteso;
        int beep;
    } casi[] = {
        {"typed", "No'me", nullptr, "Nome", 1},
        {"the paste whole", "Nome", "l'altro", "Nome", 1},
        {"a paste without it", "Nome", " 2", "Nome 2", 0},
        {"other characters", "a\"b-c", nullptr, "a\"b-c", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati messaggi;
        CampoTesto campo(QStringLiteral("Combo5"), QStringLiteral("'"));
        Digita(&campo, QString::fromUtf8(c.digitato));
        if (c.incollato)
            Incolla(&campo, QString::fromUtf8(c.incollato));
        EXPECT_EQ(campo.text(), QString::fromUtf8(c.atteso));
        EXPECT_EQ(messaggi.beep(), c.beep);
    }
}
