// Commands refused while another workstation's restore (or duplication),
// halted in the middle of its work, holds the data folder (or the
// condominium): each is told once, in words, which command is in the way
// and where; no bare report of the store's status, no wrong reason and no
// "not done" follows; nothing is written.
#include "maintenance/CondominioDiProva.h"
#include "closing/APRIGEST.h"
#include "condominium/CreaCondominio.h"
#include "maintenance/BACK2.h"
#include "maintenance/Manutenzione.h"
#include "platform/widgets/CampoData.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiRitenuta.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/PostazioneFiglia.h"
#include "support/RecordArchivio.h"
#include "support/RipristinoAltrove.h"
#include "support/Tastiera.h"
#include "support/TestSupport.h"
#include "withholding/REGRA.h"
#include "withholding/FinestraRitenute.h"

#include <QDir>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zp::test {
namespace {

class RifiutiDuranteRipristino : public ::testing::Test {
protected:
    TempDir dir, copie;
    MessaggiRegistrati messaggi;
    QString dati = QString::fromStdString(dir.path());

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(dati));
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        inizio_gestione = QStringLiteral("20250101");
        fine_gestione = QStringLiteral("20251231");
        gestione_euro = 1;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        ASSERT_EQ(Leggi(arch_condo, 0, 1, codice_condominio, rec_condo), 0);
        // A supplier for the withholding.
        DatiFornitore fornitore;
        fornitore.nominativo = "Acquedotto Srl";
        ScriviInAurora("ff", QStringLiteral("00001"), fornitore);
    }
    void TearDown() override
    {
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        arch_pr = arch_condo = 0;
    }
    template <class R> static void ScriviInAurora(const char* breve, const QString& chiave, const R& r)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0) << breve;
        ASSERT_EQ(Scrivi(h, chiave, r, 0), 0);
        ChiudiArchivio(h);
    }
    QStringList FileDi(const char* inizio) const
    {
        return QDir(dati).entryList({QLatin1String(inizio) + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    }
};

// The next period opened as the user opens it: its window filled in and
// its button clicked (the question answered by the test).
void AperturaDallaFinestra()
{
    APRIGEST w;
    MostraPerClic(&w);
    ScriviNelCampo(w.text500, QStringLiteral("Gestione 2026"));
    ScriviNelCampo(w.DataInizio, QStringLiteral("01012026"));
    ScriviNelCampo(w.DataFine, QStringLiteral("31122026"));
    Clicca(w.command1);
}

std::string NomeMacchinaRifiuti()
{
    char b[256] = {};
    ::gethostname(b, sizeof b - 1);
    return b;
}

TEST_F(RifiutiDuranteRipristino, EachCommandIsToldOnceInWordsWhichCommandIsInTheWay)
{
    const QString host = QString::fromStdString(NomeMacchinaRifiuti());
    const QString zip = QString::fromStdString(copie.path()) + QStringLiteral("aurora.zip");
    const QString registrazione = QStringLiteral("Impossibile registrare ora: sulla postazione \"%1\" è in corso il "
                                                 "ripristino di un backup. L'operazione non è stata eseguita: "
                                                 "riprovare quando avrà terminato.")
                                      .arg(host);
    const QString operazione = QStringLiteral("sulla postazione \"%1\" è in corso il ripristino di un backup").arg(host);
    const auto mc = FileDi("00101mc");

    struct Caso {
        const char* nome;
        std::function<void()> comando; // what the user does
        QStringList detti;             // what the user is told
    };
    // The withholding's window was open before the restore began.
    REGRA regra;
    MostraPerClic(&regra);
    const auto ritenuta = [&regra] {
        ScegliDallElenco(regra.combo1, QStringLiteral("Acquedotto Srl"));
        regra.text2->setFocus(Qt::OtherFocusReason);
        Riscrivi(regra.text2, QStringLiteral("1000"));
        QTest::keyClick(regra.text2, Qt::Key_Tab);
        Clicca(regra.command1);
    };
    const auto creazione = [] {
        QString codice;
        EXPECT_FALSE(Crea_condominio(CondominioDiProva(QStringLiteral("Cedro")), &codice));
    };
    const auto ripristino = [&zip] {
        BACK2 w;
        MostraPerClic(&w);
        ScriviNelCampo(w.Text1(), zip);
        Clicca(w.Command2());
    };
    const Caso casi[] = {
        {"withholding", ritenuta, {registrazione}},
        {"creation", creazione,
         {QStringLiteral("Impossibile eseguire ora la creazione del condominio: ") + operazione +
          QStringLiteral(". Riprovare quando l'altra postazione avrà terminato.")}},
        {"opening", AperturaDallaFinestra,
         {QStringLiteral("Impossibile eseguire ora l'apertura della gestione successiva: ") + operazione +
          QStringLiteral(". L'operazione non è stata eseguita: riprovare quando avrà terminato.")}},
        {"restore", ripristino,
         {QStringLiteral("Il ripristino non è stato effettuato\rSulla postazione \"%1\" è in corso il ripristino di un "
                         "backup: riprovare quando avrà terminato")
              .arg(host)}},
    };
    RipristinoAltrove altra;
    ASSERT_NO_FATAL_FAILURE(altra.Ferma(dati, zip, NomeArchivio(QStringLiteral("mc"))));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.azzera();
        c.comando();
        EXPECT_EQ(messaggi.testi().join(QStringLiteral("\n")).toStdString(), c.detti.join(QStringLiteral("\n")).toStdString());
    }
    EXPECT_EQ(altra.Riprendi(), 0);
    // Nothing of them was written: no condominium 002, no period 02, no
    // withholding, no movement.
    EXPECT_TRUE(FileDi("002").isEmpty()) << FileDi("002").join(' ').toStdString();
    EXPECT_TRUE(FileDi("00102").isEmpty()) << FileDi("00102").join(' ').toStdString();
    EXPECT_TRUE(RecordArchivio<DatiRitenuta>(NomeArchivio(QStringLiteral("mra"))).empty()) << "a withholding was registered";
    EXPECT_EQ(FileDi("00101mc"), mc);
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("mc")), h), 0);
    DatiMovimento m{};
    EXPECT_NE(LeggiSuccessivo(h, 0, m), 0) << "a movement was registered";
    ChiudiArchivio(h);

    // Once the restore has ended, the withholding tried again is made.
    messaggi.azzera();
    ritenuta();
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(' ').toStdString();
    EXPECT_EQ(RecordArchivio<DatiRitenuta>(NomeArchivio(QStringLiteral("mra"))).size(), 1u);
}

// The opening of the next period confirmed while another workstation's
// duplication of the condominium, begun meanwhile and halted at its first
// sync, holds it: told once, in words, which command is in the way; no
// period 02 is made. The duplication then ends.
TEST_F(RifiutiDuranteRipristino, AnOpeningRefusedByADuplicationIsToldOnceInWords)
{
    PostazioneFiglia duplica(3);
    QStringList detti;
    bool fermo = false;
    ImpostaRispostaMessaggio([&](const QString& testo, int16_t stile, const QString&) -> int16_t {
        detti << testo;
        if (stile != 292)
            return 1;
        // The duplication begins while the user reads the question.
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        arch_pr = arch_condo = 0;
        duplica.Avvia([](PostazioneFiglia&) {
            Apri_condo();
            QString codice;
            return DuplicaCondominio(QStringLiteral("Cedro"), &codice);
        }, 1);
        fermo = duplica.Fermo();
        Apri_condo();
        ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
        return 6;
    });
    AperturaDallaFinestra();
    ImpostaRispostaMessaggio(nullptr);
    ASSERT_TRUE(fermo) << "the duplication ended before its first sync";
    EXPECT_EQ(detti.join(QStringLiteral("\n")).toStdString(),
              QStringLiteral("Confermare l'operazione.\nImpossibile eseguire ora l'apertura della gestione successiva: "
                             "sulla postazione \"%1\" è in corso la duplicazione del condominio 001 \"Aurora\". "
                             "Riprovare quando l'altra postazione avrà terminato.")
                  .arg(QString::fromStdString(NomeMacchinaRifiuti()))
                  .toStdString());
    ::kill(duplica.pid, SIGCONT);
    EXPECT_EQ(duplica.Fine(), 0);
    EXPECT_TRUE(FileDi("00102").isEmpty()) << FileDi("00102").join(' ').toStdString();
}

} // namespace
} // namespace zp::test

