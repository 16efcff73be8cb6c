// The rich-text boxes of the windows opened by their commands, pasted into
// by Ctrl+V as a user does: what a box could not lay out at a user's pace
// is refused in one message and the box keeps its text; a sane paste goes
// in, rich where the box takes rich text and plain where it takes plain
// text; a box read only takes nothing and says nothing. "Incolla" of the
// right button's menu, where the box has it, judges its text the same way.
// The hostile data offers the box a Markdown first, which Qt would read
// even in a box of plain text, an HTML of 20,000 tables one inside the
// other (which crashes Qt's layout), and a plain text of a million lines
// (which would take Qt minutes): whatever the box reads is hostile. Each
// box is then left by Tab.
#include <gtest/gtest.h>

#include "mainwindow/Avvio.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/CondominioAurora.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/PrincipaleDiProva.h"
#include "output/Modali.h"
#include "platform/widgets/TestoRicco.h"
#include "shell/MenuPopup.h"
#include "shell/RegistroFinestre.h"
#include "storage/Archivi.h"
#include "storage/Oggi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "suppliers/COPIAFF.h"
#include "support/MessaggiRegistrati.h"
#include "support/SchedaInVista.h"
#include "support/TestSupport.h"
#include "support/TestiOstili.h"
#include "support/Utente.h"
#include "support/VoceMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMdiArea>
#include <QMimeData>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace incollacaselle_test {

using namespace zp;
namespace uc = zp::test::utente;

// How a box takes a paste.
enum class Presa { Ricca, Semplice, SolaLettura };

struct CasellaFinestra {
    const char* finestra;
    const char* casella;
    Presa presa;
    bool menu_testo = false; // the right button opens the text menu
};

const CasellaFinestra kCaselleFinestre[] = {
    {"REGPROP", "RichTextBox1", Presa::Semplice},
    {"VARPROP", "RichTextBox1", Presa::Semplice},
    {"VISPROP", "RichTextBox1", Presa::SolaLettura},
    {"SOLL", "TextBox1", Presa::Semplice},
    {"RAGSCAD1", "Text3", Presa::SolaLettura},
    {"REGFORN", "RichTextBox1", Presa::Semplice},
    {"VARFORN", "RichTextBox1", Presa::Semplice},
    {"VISFORN", "RichTextBox1", Presa::SolaLettura},
    {"COPIAFF", "Text3", Presa::SolaLettura},
    {"REGCC", "RichTextBox1", Presa::Semplice},
    {"VARCC", "RichTextBox1", Presa::Semplice},
    {"VISCC", "RichTextBox1", Presa::SolaLettura},
    {"BOLL7", "TextBox1", Presa::Semplice, true},
    {"AGENDA", "RichTextBox1", Presa::Ricca, true},
    {"POSTA1", "TextBox1", Presa::Semplice},
    {"LETTERE", "TextBox2", Presa::Semplice},
    {"LETTERE", "TextBox1", Presa::Semplice},
};

// The clipboard holding the data, Markdown first.
void AppuntiCaselle(const QString& markdown, const QString& html, const QString& testo)
{
    auto* dati = new QMimeData;
    dati->setData(QStringLiteral("text/markdown"), markdown.toUtf8());
    dati->setHtml(html);
    dati->setText(testo);
    QApplication::clipboard()->setMimeData(dati);
}

int TabelleNellaCasella(const QTextEdit* casella)
{
    int tabelle = 0;
    const std::function<void(QTextFrame*)> conta = [&](QTextFrame* cornice) {
        if (qobject_cast<QTextTable*>(cornice))
            ++tabelle;
        for (QTextFrame* figlio : cornice->childFrames())
            conta(figlio);
    };
    conta(casella->document()->rootFrame());
    return tabelle;
}

// A click of the right button on the box, as the platform gives it: the
// press, the release, then the request of a context menu; and the item
// `voce` of the text menu it opens clicked.
void VoceMenuTesto(QTextEdit* casella, const QString& voce)
{
    QWidget* area = casella->viewport();
    const QPoint punto(10, 10);
    QTest::mousePress(area, Qt::RightButton, {}, punto);
    QTest::mouseRelease(area, Qt::RightButton, {}, punto);
    QContextMenuEvent richiesta(QContextMenuEvent::Mouse, punto, area->mapToGlobal(punto));
    QApplication::sendEvent(area, &richiesta);
    ASSERT_NO_FATAL_FAILURE(test::ClicVoceMenu(QStringLiteral("PopMenu1"), voce));
}

bool InGrassetto(const QTextEdit* casella, const QString& parola)
{
    const QTextCursor trovato = casella->document()->find(parola);
    return !trovato.isNull() && trovato.charFormat().fontWeight() >= QFont::Bold;
}

class IncollaCaselle : public test::ProvaPrincipaleAurora {
protected:

    // Opens the window `nome` by its command key, the main window active,
    // and runs `prova` on it while it is open (a modal window from within
    // its own loop, then closed).
    void ConFinestra(const char* nome, const std::function<void(QWidget*)>& prova)
    {
        const RigaComando* comando = nullptr;
        for (const RigaComando& riga : TabellaComandi())
            if (QLatin1String(riga.finestra) == QLatin1String(nome))
                comando = &riga;
        ASSERT_NE(comando, nullptr) << nome;
        uc::Attiva(principale.get());
        if (comando->apertura == Apertura::Modale) {
            bool provata = false;
            test::AlProssimoModale<QWidget>([&](QWidget* w) {
                ASSERT_EQ(w->objectName(), QLatin1String(nome));
                prova(w);
                provata = true;
                w->close();
            });
            Esegui_comando(QString::fromUtf8(comando->chiave));
            QApplication::processEvents();
            EXPECT_TRUE(provata) << nome;
            return;
        }
        Esegui_comando(QString::fromUtf8(comando->chiave));
        QApplication::processEvents();
        QWidget* w = Finestra(QLatin1String(nome));
        ASSERT_NE(w, nullptr) << nome;
        prova(w);
        principale->AreaFinestre()->closeAllSubWindows();
        QApplication::processEvents();
    }
};

TEST_F(IncollaCaselle, EachRichTextBoxRefusesWhatItCouldNotLayOutInOneMessageAndTakesASanePaste)
{
    const QString ostile_html = test::Tabelle_una_nell_altra(20000);
    const QString ostile_markdown = test::Tabelle_una_nell_altra(13);
    const QString ostile_testo = test::Ripeti_pezzo(QStringLiteral("riga\n"), 1000000);
    const QString dopo = QStringLiteral(": il programma non riesce a impaginarlo in tempi utili.");
    const QString rifiuto_ricco = QStringLiteral("Impossibile incollare il testo.") + QChar(13)
        + QStringLiteral("Il testo ha tabelle una dentro l'altra su più di 12 livelli") + dopo + QChar(13)
        + QStringLiteral("Copiarlo a parti più piccole, oppure copiarlo da un programma che lo dia come solo testo.");
    const QString rifiuto_semplice = QStringLiteral("Impossibile incollare il testo.") + QChar(13)
        + QStringLiteral("Il testo ha troppe righe e caratteri da impaginare") + dopo + QChar(13)
        + QStringLiteral("Copiarlo a parti più piccole.");

    for (const CasellaFinestra& c : kCaselleFinestre) {
        SCOPED_TRACE(std::string(c.finestra) + " " + c.casella);
        ConFinestra(c.finestra, [&](QWidget* w) {
            auto* casella = w->findChild<TestoRicco*>(QLatin1String(c.casella));
            ASSERT_NE(casella, nullptr);
            ASSERT_NO_FATAL_FAILURE(test::SchedaInVista(casella));
            uc::Clic(casella->viewport());
            ASSERT_EQ(QApplication::focusWidget(), casella);
            // A few words at the end of what the box shows (SOLL's e-mail
            // comes with its text).
            uc::Premi(Qt::Key_End, Qt::ControlModifier);
            uc::Digita(QStringLiteral("Nota "));
            const QString html_prima = casella->toHtml();
            const QString testo_prima = casella->toPlainText();
            EXPECT_EQ(testo_prima.endsWith(QStringLiteral("Nota ")), c.presa != Presa::SolaLettura);

            // Hostile, whatever the box reads.
            messaggi.azzera();
            AppuntiCaselle(ostile_markdown, ostile_html, ostile_testo);
            uc::Premi(Qt::Key_V, Qt::ControlModifier);
            if (c.presa == Presa::SolaLettura) {
                EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
            } else {
                ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join(u'|').toStdString();
                EXPECT_EQ(messaggi.ultimo(),
                          (test::MessaggioRegistrato{c.presa == Presa::Ricca ? rifiuto_ricco : rifiuto_semplice, 48,
                                                     QStringLiteral("Errore")}));
            }
            EXPECT_EQ(casella->toHtml(), html_prima);
            EXPECT_EQ(QApplication::focusWidget(), casella);

            // The text menu's "Incolla" pastes the plain text.
            if (c.menu_testo) {
                messaggi.azzera();
                ASSERT_NO_FATAL_FAILURE(VoceMenuTesto(casella, QStringLiteral("Incolla")));
                ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join(u'|').toStdString();
                EXPECT_EQ(messaggi.ultimo(),
                          (test::MessaggioRegistrato{rifiuto_semplice, 48, QStringLiteral("Errore")}));
                EXPECT_EQ(casella->toHtml(), html_prima);
                uc::Attiva(w->window());
                uc::Clic(casella->viewport());
                uc::Premi(Qt::Key_End, Qt::ControlModifier);
            }

            // Sane: rich where the box takes rich text, its plain text
            // where it takes plain text (the Markdown never read).
            messaggi.azzera();
            AppuntiCaselle(QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |\n"),
                           QStringLiteral("<p><b>Gentile</b> condomino</p>"), QStringLiteral("Gentile condomino"));
            uc::Premi(Qt::Key_V, Qt::ControlModifier);
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
            EXPECT_EQ(TabelleNellaCasella(casella), 0);
            switch (c.presa) {
            case Presa::SolaLettura:
                EXPECT_EQ(casella->toHtml(), html_prima);
                EXPECT_TRUE(casella->isReadOnly());
                break;
            case Presa::Semplice:
                EXPECT_EQ(casella->toPlainText(), testo_prima + QStringLiteral("Gentile condomino"));
                EXPECT_FALSE(InGrassetto(casella, QStringLiteral("Gentile")));
                break;
            case Presa::Ricca:
                EXPECT_EQ(casella->toPlainText(), testo_prima + QStringLiteral("Gentile condomino"));
                EXPECT_TRUE(InGrassetto(casella, QStringLiteral("Gentile")));
                break;
            }

            // A text box of a window: Tab leaves it and writes nothing in it.
            const QString html_dopo = casella->toHtml();
            uc::Premi(Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), casella);
            EXPECT_EQ(casella->toHtml(), html_dopo);
        });
    }
}

} // namespace incollacaselle_test
