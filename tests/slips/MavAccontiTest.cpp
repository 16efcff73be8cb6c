// "Emissione MAV" opened from the menu asks for what is still owed: an
// instalment paid in part by down payments gets a MAV for the rest, one
// paid in full by them gets none, as one marked paid, and the closing
// message counts both kinds. The amount asked is the one the receipt
// windows would receive.
#include "slips/IncassoFixture.h"

#include "dues/Incassi.h"
#include "mainwindow/Comandi.h"
#include "slips/MAV.h"
#include "storage/records/DatiMovimento.h"

#include <QFile>
#include <QTest>

namespace zp::test {
namespace {

class MavAccontiTest : public IncassoFixture {
protected:
    void SetUp() override
    {
        IncassoFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("bs")), QStringLiteral("bs")), 0);
        righe_pagina = 60;
        // Rossi's 30/06 instalment, Bianchi's of the same day and Bianchi's
        // 31/03 one, marked paid.
        MettiRiga("00000001", Riga("00001", "20240630", "Rata 2", TipoScadenza_RataPreventivo, 248.25));
        MettiRiga("00000002", Riga("00002", "20240630", "Rata 2", TipoScadenza_RataPreventivo, 300));
        DatiScadenza pagata = Riga("00002", "20240331", "Rata 1", TipoScadenza_RataPreventivo, 300);
        pagata.saldata = 1;
        MettiRiga("00000003", pagata);
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 3);
        file = cartella_dati + QStringLiteral("MAV.TXT");
    }
    void TearDown() override
    {
        delete Finestra(QStringLiteral("MAV"));
        IncassoFixture::TearDown();
    }

    // A down payment on Rossi's instalment, registered as the down payment
    // window registers it.
    static void AccontoRossi(double importo)
    {
        ASSERT_EQ(RegistraIncasso(QStringLiteral("00000001"), QStringLiteral("20240610"), QStringLiteral("00001"),
                                  Currency(importo), QStringLiteral("Acconto rata 2"), TipoMovimento_IncassoAcconto),
                  EsitoIncasso::Fatto);
    }

    // The amounts of the records "14" and the total of the record "EF".
    QStringList ImportiFile() const
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("nessun file")};
        QStringList importi;
        for (const QByteArray& r : f.readAll().split('\n')) {
            if (r.mid(1, 2) == "14") importi << QString::fromLatin1(r.mid(33, 13));
            if (r.mid(1, 2) == "EF") importi << QStringLiteral("EF ") + QString::fromLatin1(r.mid(52, 15));
        }
        return importi;
    }

    QString file;
};

TEST_F(MavAccontiTest, TheMavAsksWhatIsStillOwedAfterTheDownPayments)
{
    const QString saldata = QStringLiteral("1 rata già saldata non è stata inserita nel file MAV");
    const struct {
        const char* caso;
        double acconto; // a further down payment on Rossi's 248,25, before the emission
        QStringList file;
        QStringList distinta;
        QString messaggio;
        std::optional<Currency> aperta; // Rossi's instalment in the receipt windows
    } casi[] = {
        {"nothing paid on it",
         0,
         {"0000000030000", "0000000024825", "EF 000000000054825"},
         {"1   Bianchi Anna                        300,00", "2   Rossi Mario                         248,25",
          "Totale: 548,25"},
         saldata,
         Currency(248.25)},
        {"100,00 paid: 148,25 asked",
         100,
         {"0000000030000", "0000000014825", "EF 000000000044825"},
         {"1   Bianchi Anna                        300,00", "2   Rossi Mario                         148,25",
          "Totale: 448,25"},
         saldata,
         Currency(148.25)},
        {"100,00 and 148,25 paid: nothing owed, no MAV",
         148.25,
         {"0000000030000", "EF 000000000030000"},
         {"1   Bianchi Anna                        300,00", "Totale: 300,00"},
         saldata + QChar(13) + QStringLiteral("1 rata pagata con acconti non è stata inserita nel file MAV"),
         std::nullopt},
    };
    Esegui_comando(QStringLiteral("g7"));
    auto* w = qobject_cast<MAV*>(Finestra(QStringLiteral("MAV")));
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->text100, file);
    QTest::mouseClick(w->Check1, Qt::LeftButton, {}, QPoint(6, w->Check1->height() / 2));
    QTest::mouseClick(w->Option5, Qt::LeftButton, {}, QPoint(6, w->Option5->height() / 2));
    ASSERT_TRUE(w->Check1->isChecked());
    ASSERT_TRUE(w->Option5->isChecked());
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        if (c.acconto != 0) ASSERT_NO_FATAL_FAILURE(AccontoRossi(c.acconto));
        // The receipt windows see the same amount still open.
        std::optional<Currency> aperta;
        for (const ScadenzaAperta& s : ScadenzeAperte(QStringLiteral("00001")))
            if (s.chiave == QStringLiteral("00000001")) aperta = s.aperto;
        EXPECT_EQ(aperta, c.aperta);

        MessaggiRegistrati messaggi;
        const int prima = stampe.conta();
        QTest::mouseClick(w->command1, Qt::LeftButton);
        EXPECT_EQ(ImportiFile(), c.file);
        ASSERT_EQ(stampe.conta(), prima + 1);
        QStringList distinta;
        for (const PaginaStampa& p : stampe.ultima().pagine)
            for (const QString& r : RigheStampate(p))
                if (!r.isEmpty() && (r.front().isDigit() || r.startsWith(QStringLiteral("Totale"))))
                    distinta << r;
        EXPECT_EQ(distinta, c.distinta);
        ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join(u'|').toStdString();
        EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{c.messaggio, 48, QStringLiteral("Attenzione")}));
    }
}

TEST_F(MavAccontiTest, AnInstalmentOverpaidByDownPaymentsGetsNoMavAndSeveralAreCounted)
{
    // Rossi has paid more than his instalment, Bianchi's 30/06 one is paid
    // in full by two down payments.
    ASSERT_NO_FATAL_FAILURE(AccontoRossi(300));
    for (const double importo : {200.0, 100.0})
        ASSERT_EQ(RegistraIncasso(QStringLiteral("00000002"), QStringLiteral("20240610"), QStringLiteral("00002"),
                                  Currency(importo), QStringLiteral("Acconto"), TipoMovimento_IncassoAcconto),
                  EsitoIncasso::Fatto);
    Esegui_comando(QStringLiteral("g7"));
    auto* w = qobject_cast<MAV*>(Finestra(QStringLiteral("MAV")));
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->text100, file);
    QTest::mouseClick(w->Option5, Qt::LeftButton, {}, QPoint(6, w->Option5->height() / 2));
    MessaggiRegistrati messaggi;
    QTest::mouseClick(w->command1, Qt::LeftButton);
    EXPECT_EQ(ImportiFile(), QStringList{QStringLiteral("EF 000000000000000")});
    EXPECT_EQ(w->numero_mav(), 0);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().testo,
              QStringLiteral("1 rata già saldata non è stata inserita nel file MAV") + QChar(13)
                  + QStringLiteral("2 rate pagate con acconti non sono state inserite nel file MAV"));
}

} // namespace
} // namespace zp::test
