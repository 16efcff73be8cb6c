// A registration names an expense item, a supplier, an account or a fund
// that another workstation deletes while the registration runs: the
// deletion holds its archives until it ends, and the registration, waiting
// for them, finds the record gone and writes nothing, saying why once, in
// words. No registration is left naming what no longer exists.
#include "expenses/Registrazione.h"
#include "FixtureSpese.h"
#include "budget/VociSpesa.h"
#include "suppliers/Fornitori.h"
#include "support/SpeseDiProva.h"
#include "support/ScritturaDuranteComando.h"
#include "treasury/Tesoreria.h"

#include <functional>

namespace zp::test {
namespace {

// Adds to the fixture one builder of registrations, so that the cases below differ just in which
// record they name.
class RiferimentiRegistrazioneTest : public FixtureSpese {
protected:
    // Builds a sample expense and adds the references whose arguments are not empty. A fund also
    // changes the movement's type, and an account also marks the expense as paid. With ("",
    // "00003", "") the result is a paid expense on account 00003, with no supplier and no fund.
    // With all three empty it names just what the sample itself carries.
    static Registrazione SpesaDa(const QString& fornitore, const QString& conto, const QString& fondo)
    {
        Registrazione r = SpesaTabellareDiProva(QStringLiteral("Pulizia marzo"));
        r.movimento.codice_fornitore = fornitore.toStdString();
        r.fornitore = fornitore;
        r.fondo = fondo;
        if (!fondo.isEmpty()) r.movimento.tipo = TipoMovimento_UtilizzoFondo;
        if (!conto.isEmpty()) {
            // The paid state is held twice, in the movement record and in the registration around
            // it, and both copies are set so that they agree.
            r.movimento.pagata = 1;
            r.pagata = true;
            r.conto = conto;
            r.descrizione_conto = QStringLiteral("Pagamento pulizie");
        }
        return r;
    }
};

TEST_F(RiferimentiRegistrazioneTest, ARecordDeletedMeanwhileIsNotNamedByANewRegistration)
{
    // Account and fund are created once, before the loop, because each is deleted just by its own
    // case. The expense item has to be put back at each turn.
    Conto("00003", "Posta");
    Fondo("Fondo vuoto");
    struct Caso {
        const char* nome;
        Registrazione registrazione;
        // Reduces the deletion's own outcome type to one bool, so that four functions with
        // different enums fit the same table. It is true for a completed deletion and false for
        // any other outcome.
        std::function<bool()> cancella;
        QString detto;
    };
    // The full sentence is compared, including the Italian agreement ("cancellata" for the item,
    // "cancellato" for the others). Supplier and account are given by code, 00007 and 00003, yet
    // the message must show their names, "Idraulica Rossi" and "Posta".
    const Caso casi[] = {
        {"expense item", SpesaDa(QString(), QString(), QString()),
         [] { return CancellaVoceSpesa(QStringLiteral("Pulizia scale")) == EsitoCancellazioneVoce::Cancellata; },
         QStringLiteral("La voce di spesa \"Pulizia scale\" non risulta più registrata: nel frattempo è stata "
                        "cancellata da un'altra postazione, oppure gli archivi della gestione sono stati sostituiti "
                        "(ad esempio con il ripristino di un backup). Nulla è stato registrato.")},
        {"supplier", SpesaDa(QStringLiteral("00007"), QString(), QString()),
         [] { return CancellaFornitore(QStringLiteral("00007")) == EsitoCancellazioneFornitore::Cancellato; },
         QStringLiteral("Il fornitore \"Idraulica Rossi\" non risulta più registrato: nel frattempo è stato "
                        "cancellato da un'altra postazione, oppure gli archivi della gestione sono stati sostituiti "
                        "(ad esempio con il ripristino di un backup). Nulla è stato registrato.")},
        {"account", SpesaDa(QString(), QStringLiteral("00003"), QString()),
         [] { return CancellaConto(QStringLiteral("00003")) == EsitoConto::Fatto; },
         QStringLiteral("Il conto corrente \"Posta\" non risulta più registrato: nel frattempo è stato cancellato "
                        "da un'altra postazione, oppure gli archivi della gestione sono stati sostituiti (ad esempio "
                        "con il ripristino di un backup). Nulla è stato registrato.")},
        {"fund", SpesaDa(QString(), QString(), QStringLiteral("Fondo vuoto")),
         [] { return CancellaFondo(QStringLiteral("Fondo vuoto")) == EsitoFondo::Fatto; },
         QStringLiteral("Il fondo \"Fondo vuoto\" non risulta più registrato: nel frattempo è stato cancellato da "
                        "un'altra postazione, oppure gli archivi della gestione sono stati sostituiti (ad esempio "
                        "con il ripristino di un backup). Nulla è stato registrato.")},
    };
    MessaggiRegistrati messaggi;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The item deleted by the first case is there again for the others.
        Voce("Pulizia scale", TipoVoce_SpesaDaRipartire, 0, 0);
        messaggi.azzera();
        // Declared outside the lambda, which fills it by reference, so that the outcome can be
        // checked after both commands have ended.
        EsitoRegistrazione esito;
        EXPECT_EQ(ScritturaDuranteComando(c.cancella, [&] { esito = Registra(c.registrazione); }), 0);
        EXPECT_FALSE(esito.fatto);
        // Once, in words: no second box.
        EXPECT_EQ(messaggi.testi(), QStringList{c.detto}) << messaggi.testi().join(u'|').toStdString();
        // The four archives are read in every case, whichever record was deleted. They are not
        // emptied between cases, so a row written by one case would make the following ones fail
        // too.
        EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
        EXPECT_TRUE(Tutti<DatiScadenzaFornitore>("sf").empty());
        EXPECT_TRUE(Tutti<DatiMovimentoConto>("mcc").empty());
        EXPECT_TRUE(Tutti<DatiMovimentoFondo>("mfo").empty());
    }
}

} // namespace
} // namespace zp::test
