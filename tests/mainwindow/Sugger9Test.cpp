/*
 * Drives the upgrade notice through real clicks and checks how it appears for each state of
 * "sugg9.dat" and what it leaves there. A missing file brings it modally, a first value of "n"
 * suppresses it, and the other contents tried bring it modeless. The fixture points the global
 * zp::cartella_dati at a temporary folder, so no test sees another's file. Tests go through
 * Mostra, which answers a modal notice from inside its loop but leaves a modeless one open to be
 * found with Notizia.
 */
#include <gtest/gtest.h>

#include "mainwindow/SUGGER9.h"
#include "storage/FileRR.h"
#include "storage/QRB1.h"
#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>

namespace {

// Both false means no notice came up; modale has a meaning only when mostrato is true.
struct Visto {
    bool mostrato = false;
    bool modale = false;
};

class Sugger9 : public ::testing::Test {
protected:
    void SetUp() override { zp::cartella_dati = cartella; }
    void TearDown() override
    {
        // The list is returned by value, so deleting a window does not change the one being
        // walked. A modeless notice left open here would be found by Notizia in the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<zp::SUGGER9*>(w))
                delete w;
    }

    zp::SUGGER9* Notizia() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<zp::SUGGER9*>(w); s && s->isVisible())
                return s;
        return nullptr;
    }

    // Shows the notice as the choice does; when it runs modally, the tick is
    // set as asked and OK pressed from inside its loop.
    Visto Mostra(bool spunta)
    {
        Visto visto;
        // Queued before the call because a modal notice does not return until it is closed: the
        // timer fires inside its loop, and without the click on OK the test would hang.
        QTimer::singleShot(0, [&] {
            if (auto* s = qobject_cast<zp::SUGGER9*>(QApplication::activeModalWidget())) {
                visto = {true, true};
                if (s->Check1->isChecked() != spunta)
                    zp::test::Clicca(s->Check1);
                zp::test::Clicca(s->command1);
            }
        });
        zp::Mostra_notizia_upgrade();
        // Still false after the call means no modal notice ran, so a visible one can only be
        // modeless.
        if (!visto.mostrato && Notizia() != nullptr)
            visto = {true, Notizia()->isModal()};
        return visto;
    }

    // A missing file and an empty one both give an empty array, so tests about absence ask
    // QFileInfo::exists instead.
    QByteArray ContenutoFile() const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Declared in order of use: cartella is built from dir, and file from cartella, with no
    // separator added between folder and name.
    zp::test::TempDir dir;
    const QString cartella = QString::fromStdString(dir.path());
    const QString file = cartella + QStringLiteral("sugg9.dat");
};

TEST_F(Sugger9, MissingFileShowsTheNoticeModallyUntilItIsDismissedWithTheTick)
{
    Visto visto = Mostra(false);
    EXPECT_TRUE(visto.mostrato);
    EXPECT_TRUE(visto.modale);
    // OK without the tick writes nothing, which is why the next call finds no file and is modal
    // again.
    EXPECT_FALSE(QFileInfo::exists(file));

    visto = Mostra(true);
    EXPECT_TRUE(visto.modale);
    EXPECT_EQ(ContenutoFile(), QByteArray("n\r\n"));

    visto = Mostra(false);
    EXPECT_FALSE(visto.mostrato);
}

TEST_F(Sugger9, AFirstValueOtherThanNShowsItModeless)
{
    // An empty file still counts as present, and "N" shows that the comparison heeds case.
    for (const QByteArray& contenuto : {QByteArray("s\r\n"), QByteArray(""), QByteArray("N\r\n"), QByteArray(" no")}) {
        QFile f(file);
        // Replaces the "n" written by the previous pass, which would keep the notice from showing.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenuto);
        f.close();

        const Visto visto = Mostra(true);
        EXPECT_TRUE(visto.mostrato) << contenuto.constData();
        EXPECT_FALSE(visto.modale) << contenuto.constData();
        // OK with the tick replaces the file with "n".
        zp::SUGGER9* notizia = Notizia();
        ASSERT_NE(notizia, nullptr);
        zp::test::MostraPerClic(notizia);
        if (!notizia->Check1->isChecked())
            zp::test::Clicca(notizia->Check1);
        zp::test::Clicca(notizia->command1);
        QApplication::processEvents();
        EXPECT_EQ(Notizia(), nullptr);
        EXPECT_EQ(ContenutoFile(), QByteArray("n\r\n"));
    }
}

// "sugg9.dat" planted as a link to a file outside the data folder or to
// none: the notice shows, and OK with the tick writes nothing where it
// points, names the link and closes the notice.
TEST_F(Sugger9, ALinkInPlaceOfTheFileIsNeitherReadNorWrittenThroughAndIsNamedOnce)
{
    for (const bool esiste : {true, false}) {
        SCOPED_TRACE(esiste);
        zp::test::TempDir fuori;
        const QString bersaglio = QString::fromStdString(fuori.path()) + QStringLiteral("bersaglio");
        if (esiste) {
            QFile f(bersaglio);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Read through the link, this "s" would make the notice modeless; the modal one
            // expected below proves it was not read.
            f.write("s\r\n");
        }
        // Removes the link left by the first pass, not its target; QFile::link fails when the name
        // is taken.
        QFile::remove(file);
        ASSERT_TRUE(QFile::link(bersaglio, file));
        zp::test::MessaggiRegistrati messaggi;
        // Read as no file (nothing read through the link, whatever it names):
        // the notice comes modally, and the tick and OK given from inside its
        // loop write nothing through the link, which is named once.
        const Visto visto = Mostra(true);
        EXPECT_TRUE(visto.mostrato);
        EXPECT_TRUE(visto.modale);
        QApplication::processEvents();
        EXPECT_EQ(Notizia(), nullptr);
        EXPECT_EQ(messaggi.testi(), QStringList{zp::TestoNonFile(file, zp::Voce::Collegamento)});
        EXPECT_TRUE(QFileInfo(file).isSymLink());
        EXPECT_EQ(QFileInfo::exists(bersaglio), esiste);
        if (esiste) {
            QFile f(bersaglio);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("s\r\n"));
        }
    }
}

TEST_F(Sugger9, TheWindowExistsOnceAndItsCloseBoxWritesNothing)
{
    // An "s" makes the notice modeless, so it stays open after Mostra returns.
    ASSERT_TRUE(zp::ScriviPrimoValore(file, QStringLiteral("s")));
    Mostra(false);
    zp::SUGGER9* prima = Notizia();
    ASSERT_NE(prima, nullptr);
    EXPECT_EQ(prima->windowTitle(), QStringLiteral("Informazioni upgrade"));
    EXPECT_FALSE(prima->Check1->isChecked());
    EXPECT_EQ(prima->Check1->text(), QStringLiteral("Non mostrare più in futuro"));
    Mostra(false);
    EXPECT_EQ(Notizia(), prima);

    // Ticked first, so that the unchanged file is due to closing without OK and not to a missing
    // tick.
    prima->Check1->setChecked(true);
    prima->close();
    QApplication::processEvents();
    EXPECT_EQ(Notizia(), nullptr);
    EXPECT_EQ(ContenutoFile(), QByteArray("s\r\n"));
}

TEST_F(Sugger9, TheNoticeTextLineByLine)
{
    const QStringList righe = zp::SUGGER9::Testo_notizia().split(QStringLiteral("\r\n"));
    ASSERT_EQ(righe.size(), 19); // 18 lines, each ended by CR LF
    EXPECT_EQ(righe[0], QStringLiteral("CERTIFICAZIONE UNICA 2015"));
    EXPECT_TRUE(righe[1].isEmpty());
    EXPECT_EQ(righe[2], QStringLiteral("Variazioni programma:"));
    EXPECT_EQ(righe[10], QStringLiteral("Scheda fornitore:"));
    EXPECT_EQ(righe[16], QStringLiteral("Per la Certificazione Unica 2015 è presente la relativa voce nel menù "
                                        "Contabilità\\Ritenute acconto, con le"));
    EXPECT_EQ(righe[17], QStringLiteral("istruzioni per la compilazione nella scheda Guida della funzione."));
    EXPECT_TRUE(righe[18].isEmpty());
}

TEST_F(Sugger9, AnUnwritableDataDirectoryIsNotReported)
{
    // This subfolder is never created: the file is missing, so the notice is modal, and OK must
    // still close it for Mostra to return.
    zp::cartella_dati = cartella + QStringLiteral("manca/");
    const Visto visto = Mostra(true);
    EXPECT_TRUE(visto.modale);
    EXPECT_FALSE(QFileInfo::exists(zp::cartella_dati + QStringLiteral("sugg9.dat")));
}

} // namespace
