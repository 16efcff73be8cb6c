// The untick of repeated names that keeps one ticked line for every person
// who had one, whichever of his lines it was.
#include "units/Destinatari.h"

#include <gtest/gtest.h>

namespace zp {
namespace {

QString RigaSpuntati(const QString& nome, const char* codice)
{
    return nome.leftJustified(31) + QStringLiteral("Box             ") + QString(51, ' ') + QLatin1String(codice);
}

TEST(DestinatariSpuntatiTest, EveryNameWithATickKeepsExactlyOne)
{
    const QString rossi = QStringLiteral("Rossi Mario");
    const QString lungo = QString(30, 'M');
    struct Caso {
        const char* nome;
        QStringList righe;
        std::vector<bool> prima;
        std::vector<bool> dopo;
    } casi[] = {
        {"first ticked line kept, later ones unticked",
         {RigaSpuntati(rossi, "00001"), RigaSpuntati("Bianchi", "00002"), RigaSpuntati(rossi, "00001")},
         {true, true, true},
         {true, true, false}},
        // The first line of the name was unticked by hand: the person keeps
        // his next ticked line instead of receiving nothing.
        {"unticked first line: the next ticked one stays",
         {RigaSpuntati(rossi, "00001"), RigaSpuntati(rossi, "00001"), RigaSpuntati(rossi, "00001")},
         {false, true, true},
         {false, true, false}},
        {"a name without any tick stays as it was",
         {RigaSpuntati(rossi, "00001"), RigaSpuntati(rossi, "00001"), RigaSpuntati("Verdi", "00004")},
         {false, false, true},
         {false, false, true}},
        {"equal first 30 characters are one name",
         {RigaSpuntati(lungo + "A", "00001"), RigaSpuntati(lungo + "B", "00002")},
         {true, true},
         {true, false}},
        {"letter case and blanks make names different",
         {RigaSpuntati("ROSSI MARIO", "00001"), RigaSpuntati(rossi, "00001"), RigaSpuntati(" Rossi Mario", "00001")},
         {true, true, true},
         {true, true, true}},
        {"no lines", {}, {}, {}},
    };
    for (const Caso& c : casi) {
        std::vector<bool> spunte = c.prima;
        Elimina_doppi_spuntati(c.righe, spunte);
        EXPECT_EQ(spunte, c.dopo) << c.nome;
    }
}

} // namespace
} // namespace zp
