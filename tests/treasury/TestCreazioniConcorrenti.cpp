// An account or a fund registered at two workstations at once under one
// description (in any letter case) is registered once: the description is
// looked at again with the archive held, just before the insert.
#include "FixtureTesoreria.h"
#include "storage/Contatori.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/ProcessiInsieme.h"
#include "support/ScritturaDuranteComando.h"
#include "treasury/REGCC.h"
#include "treasury/REGFON.h"
#include "treasury/ModuloConto.h"
#include "treasury/Tesoreria.h"

#include <QLineEdit>
#include <functional>
#include <memory>

namespace zp::test {
namespace {

using CreazioniConcorrentiTest = TesoreriaTest;

int ContiDescritti(const QString& descrizione)
{
    int n = 0;
    for (const VoceConto& c : ElencoConti())
        n += c.descrizione.compare(descrizione, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return n;
}

int FondiDescritti(const QString& descrizione)
{
    int n = 0;
    for (const QString& f : ElencoFondi())
        n += f.compare(descrizione, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return n;
}

bool RegistraContoDescritto(const char* descrizione)
{
    DatiContoCorrente dati;
    dati.descrizione = descrizione;
    return RegistraConto(dati) == EsitoConto::Fatto;
}

// The other workstation registers "BANCA NUOVA" inside its group and
// confirms it once the window's registration waits for the archive: the
// window has found the description free before, and registers nothing.
TEST_F(CreazioniConcorrentiTest, ADescriptionTakenMeanwhileIsNotRegisteredAgain)
{
    struct Caso {
        const char* nome;
        std::function<bool()> altra;
        std::function<int()> conta;
        const char* detto;
    };
    const QString descrizione = QStringLiteral("Banca Nuova");
    const Caso casi[] = {
        {"REGCC",
         [] {
             return ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) == 0 &&
                    RegistraContoDescritto("BANCA NUOVA");
         },
         [&descrizione] { return ContiDescritti(descrizione); }, "Conto corrente già registrato"},
        {"REGFON", [] { return RegistraFondo(QStringLiteral("BANCA NUOVA"), 0) == EsitoFondo::Fatto; },
         [&descrizione] { return FondiDescritti(descrizione); }, "Fondo già registrato"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.azzera();
        std::unique_ptr<QWidget> w;
        QLineEdit* testo = nullptr;
        QPushButton* registra = nullptr;
        if (std::string(c.nome) == "REGCC") {
            auto* f = new REGCC;
            testo = f->modulo.Text1;
            registra = f->command1;
            w.reset(f);
        } else {
            auto* f = new REGFON;
            testo = f->Text1;
            registra = f->command1;
            w.reset(f);
        }
        MostraPerClic(w.get());
        ScriviNelCampo(testo, descrizione);
        EXPECT_EQ(ScritturaDuranteComando(c.altra, [registra] { Clicca(registra); }), 0);
        EXPECT_EQ(c.conta(), 1);
        EXPECT_EQ(messaggi.testi(), QStringList{QString::fromUtf8(c.detto)});
    }
}

// Two workstations released together, each registering the account and
// the fund under one description in its own letter case: one of each, every
// time.
TEST_F(CreazioniConcorrentiTest, TwoWorkstationsReleasedTogetherRegisterOneAccountAndOneFund)
{
    for (int giro = 0; giro < 4; ++giro) {
        SCOPED_TRACE(giro);
        const QString descrizione = QStringLiteral("Deposito %1").arg(giro);
        ChiudiArchivio(arch_pr);
        arch_pr = 0;
        auto lavoro = [giro](bool maiuscolo) {
            return [giro, maiuscolo] {
                if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0)
                    return 9;
                QString d = QStringLiteral("Deposito %1").arg(giro);
                if (maiuscolo)
                    d = d.toUpper();
                DatiContoCorrente dati;
                dati.descrizione = d.toStdString();
                const EsitoConto conto = RegistraConto(dati);
                const EsitoFondo fondo = RegistraFondo(d, 0);
                return (conto == EsitoConto::Fatto ? 1 : 0) + (fondo == EsitoFondo::Fatto ? 2 : 0);
            };
        };
        const std::vector<int> esiti = ProcessiInsieme({lavoro(false), lavoro(true)});
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        ASSERT_EQ(esiti.size(), 2u);
        EXPECT_EQ(ContiDescritti(descrizione), 1);
        EXPECT_EQ(FondiDescritti(descrizione), 1);
        // Each was registered by exactly one of them.
        EXPECT_EQ((esiti[0] & 1) + (esiti[1] & 1), 1) << esiti[0] << " " << esiti[1];
        EXPECT_EQ((esiti[0] & 2) + (esiti[1] & 2), 2) << esiti[0] << " " << esiti[1];
    }
}

} // namespace
} // namespace zp::test
