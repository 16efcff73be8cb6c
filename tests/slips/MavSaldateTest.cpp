// "Emissione MAV" opened from the menu: an instalment already paid gets no
// MAV and no line of the list, and the closing message says how many were
// left out; a file that cannot be written is told by the system's words.
#include "FixtureBollettini.h"
#include "platform/TestoErrore.h"

#include "slips/MAV.h"
#include "platform/widgets/CampoData.h"

#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace zp::test {
namespace {

// Drives the MAV window as a user would, with key and mouse events, and checks three results: the
// amounts in the written file, the list sent to print and the message shown at the end. SetUp adds
// a paid instalment to the fixture's sample data, so the tests start with one to be left out.
// Tests open the window with ApriMav, choose the instalments, press command1 and read the file
// back with ImportiFile. TearDown deletes the window before the base fixture is taken down.
class MavSaldateTest : public FixtureBollettini {
protected:
    void SetUp() override
    {
        FixtureBollettini::SetUp();
        // A fatal assertion in the base SetUp ends only that function, so without this check the
        // lines below would run on a half-prepared fixture.
        if (HasFatalFailure()) return;
        VerdiEBianchi();
        // Verdi's second instalment of 01/04/2015, paid in full.
        Scadenza(2, "00001", "01002", "20150401", TipoScadenza_RataPreventivo, 110.5, "Rata 2", "", 1);
        // Messages recorded while the data was prepared are dropped, because the tests count from
        // zero.
        messaggi.azzera();
        file = cartella_dati + QStringLiteral("MAV.TXT");
    }
    void TearDown() override
    {
        delete Finestra(QStringLiteral("MAV"));
        FixtureBollettini::TearDown();
    }

    MAV* ApriMav()
    {
        Esegui_comando(QStringLiteral("g7"));
        // Null when the window is missing or of another class; callers assert on it before
        // touching its widgets.
        return qobject_cast<MAV*>(Finestra(QStringLiteral("MAV")));
    }
    // The amount of each record "14" of the file, as written.
    QStringList ImportiFile() const
    {
        QFile f(file);
        // A missing file gives a marker text instead of an empty list, so a comparison fails with
        // a readable reason.
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("nessun file")};
        QStringList importi;
        for (const QByteArray& r : f.readAll().split('\n'))
            if (r.mid(1, 2) == "14") importi << QString::fromLatin1(r.mid(33, 13));
        return importi;
    }

    QString file;
};

TEST_F(MavSaldateTest, APaidInstalmentGetsNoMavAndTheCountIsTold)
{
    const struct {
        const char* caso;
        const char* data; // "Solo la rata del:", or every instalment
        // Hundredths filled with zeros to 13 digits: 1.234,50 is written as 0000000123450.
        QStringList importi;
        QStringList righe_distinta;
        // Empty when no message at all is expected.
        QString messaggio;
    } casi[] = {
        {"Tutte le rate",
         nullptr,
         {"0000000123450", "0000000010000", "0000000100000"},
         {"1   Bianchi Luca                      1.234,50", "2   Verdi Anna                          100,00",
          "3   Verdi Anna                        1.000,00"},
         QStringLiteral("1 rata già saldata non è stata inserita nel file MAV")},
        {"Solo la rata del 01/04/2015",
         "01/04/2015",
         {"0000000123450", "0000000010000"},
         {"1   Bianchi Luca                      1.234,50", "2   Verdi Anna                          100,00"},
         QStringLiteral("1 rata già saldata non è stata inserita nel file MAV")},
        {"Solo la rata del 01/10/2015: nothing paid that day",
         "01/10/2015",
         {"0000000100000"},
         {"1   Verdi Anna                        1.000,00"},
         QString()},
    };
    MAV* w = ApriMav();
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->text100, file);
    // The click falls 6 pixels from the left edge at half height, on the box itself; the centre of
    // a wide widget could miss it.
    QTest::mouseClick(w->Check1, Qt::LeftButton, {}, QPoint(6, w->Check1->height() / 2));
    ASSERT_TRUE(w->Check1->isChecked());
    // One window and one file serve the three cases in turn. The last expects a single amount
    // after a case that wrote two, so the file must be rewritten, not appended to.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        if (c.data) {
            QTest::mouseClick(w->Option6, Qt::LeftButton, {}, QPoint(6, w->Option6->height() / 2));
            w->text1->ImpostaTesto(QString::fromLatin1(c.data));
        } else {
            QTest::mouseClick(w->Option5, Qt::LeftButton, {}, QPoint(6, w->Option5->height() / 2));
        }
        messaggi.azzera();
        // The count before the click is also the index of the print that the click adds.
        const int prima = stampe.conta();
        QTest::mouseClick(w->command1, Qt::LeftButton);
        EXPECT_EQ(ImportiFile(), c.importi);
        ASSERT_EQ(stampe.conta(), prima + 1);
        const QStringList righe = RigheStampate(prima);
        QStringList elencate;
        // Headings and blank lines are passed over: a line of the list starts with its number.
        for (const QString& r : righe)
            if (!r.isEmpty() && r.front().isDigit()) elencate << r;
        EXPECT_EQ(elencate, c.righe_distinta);
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        } else {
            ASSERT_EQ(messaggi.conta(), 1);
            EXPECT_EQ(messaggi.ultimo().testo, c.messaggio);
        }
    }
}

TEST_F(MavSaldateTest, SeveralPaidInstalmentsAreCounted)
{
    // With the paid instalment from SetUp this makes two, which also calls for the plural wording.
    Scadenza(5, "00002", "01002", "20151001", TipoScadenza_RataPreventivo, 99, "Rata 5", "", 1);
    MAV* w = ApriMav();
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->text100, file);
    QTest::mouseClick(w->Option5, Qt::LeftButton, {}, QPoint(6, w->Option5->height() / 2));
    QTest::mouseClick(w->command1, Qt::LeftButton);
    // The three unpaid instalments are still written.
    EXPECT_EQ(ImportiFile().size(), 3);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("2 rate già saldate non sono state inserite nel file MAV"));
}

TEST_F(MavSaldateTest, AFileThatCannotBeWrittenIsToldByTheSystemsDescriptionAlone)
{
    MAV* w = ApriMav();
    ASSERT_NE(w, nullptr);
    // The folder "manca" does not exist, hence ENOENT when the file is opened for writing.
    QTest::keyClicks(w->text100, cartella_dati + QStringLiteral("manca/MAV.TXT"));
    QTest::mouseClick(w->Option5, Qt::LeftButton, {}, QPoint(6, w->Option5->height() / 2));
    QTest::mouseClick(w->command1, Qt::LeftButton);
    // One message only: the paid instalment from SetUp is not counted in a second one when the
    // file fails.
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo(),
              (MessaggioRegistrato{TestoErroreSistema(ENOENT), 48, QStringLiteral("Errore")}));
}

} // namespace
} // namespace zp::test
