// Every way a document reaches the word processor's editor, as a user takes
// it: "Apri" with the open dialog, the minutes list, "Inserisci testo" of
// the editor's menu, a paste, the table dialog. A document the editor could
// not lay out at a user's pace (tables inside tables, lists or tags nested
// thousands deep, a paragraph of millions of characters, a file larger than
// any document) is refused in one box saying why, and the editor keeps what
// it had; sane documents open as they always did. The verdicts rest on
// counts and depths, never on time: a hostile file that the editor were
// given would crash the test or hang it.
#include "FixtureDocumenti.h"
#include "support/TestiOstili.h"
#include "output/Modali.h"
#include "support/ClicFinestra.h"
#include "support/SceltaFile.h"
#include "support/VoceMenu.h"

#include "documents/EditorTesto.h"
#include "documents/FinestreDocumenti.h"
#include "documents/VERB.h"
#include "documents/Write4.h"
#include "documents/ZPWRITE.h"
#include "platform/MisuraTesto.h"
#include "shell/MenuPopup.h"
#include "shell/RegistroFinestre.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <sys/stat.h>
#include <tuple>

namespace zp::test {
namespace {

// The deepest nesting of tables in a frame of the document.
int TabelleAnnidateIn(QTextFrame* cornice)
{
    // The depth is that of the deepest child, plus one if the frame is itself a table. For a table
    // inside a table it gives 1 for the inner, 2 for the outer and still 2 for the root frame,
    // which is no table.
    int massimo = 0;
    for (QTextFrame* figlio : cornice->childFrames())
        massimo = std::max(massimo, TabelleAnnidateIn(figlio));
    return massimo + (qobject_cast<QTextTable*>(cornice) ? 1 : 0);
}

// The advice that closes the boxes of both "Apri" and "Inserisci testo"; a refused paste has its
// own.
const QString kPassoApertura = QStringLiteral(
    "Aprirlo con il programma che lo ha creato e salvarlo in una forma più semplice (ad esempio come solo testo, "
    ".txt) o diviso in più documenti.");

// The reason is set into a sentence after "Il documento ", so it must start with its verb, as "ha
// più di..." or "è di...".
QString RifiutoCaricamento(const QString& percorso, const QString& motivo)
{
    return QStringLiteral("Impossibile caricare il file: ") + percorso + QChar(13) + QStringLiteral("Il documento ")
        + motivo + QStringLiteral(": ZeplanoWrite non riesce a impaginarlo in tempi utili.") + QChar(13)
        + kPassoApertura;
}

// Holds the window under test and the steps a user takes in it. The steps go through real buttons,
// menus and dialogs, so a test covers the path from the click to the message box and not just the
// check on the text.
class AperturaDocumenti : public FixtureDocumenti {
protected:
    void SetUp() override
    {
        FixtureDocumenti::SetUp();
        // The window's own file dialog, answered as a user does.
        Imposta_scelta_file(nullptr);
        w_ = std::make_unique<ZPWRITE>();
        MostraPerClic(w_.get());
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. A test may have released it
        // already; resetting an empty pointer does nothing.
        w_.reset();
        FixtureDocumenti::TearDown();
    }

    void ScriviFile(const QString& nome, const QByteArray& dati)
    {
        QFile f(Percorso(nome));
        // A failed ASSERT leaves only this helper: the test calling it goes on, with the failure
        // recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(dati), dati.size());
    }

    // The next file dialog, titled `titolo`, given the file.
    static void RispondiDialogo(const QString& titolo, const QString& percorso)
    {
        // This only arranges the answer and must come before the click that opens the dialog: a
        // modal dialog holds the click until it is closed, so nothing after it could answer.
        AlProssimoModale<QFileDialog>([titolo, percorso](QFileDialog* d) {
            EXPECT_EQ(d->windowTitle(), titolo);
            ScegliFile(d, percorso);
            // accept() is protected in QFileDialog but public in QDialog, so the call goes through
            // the base class; being virtual, it still runs the file dialog's own.
            static_cast<QDialog*>(d)->accept();
        });
    }

    // "Apri", and the file chosen in its dialog.
    void Apri(const QString& nome)
    {
        RispondiDialogo(QStringLiteral("Apri"), Percorso(nome));
        Clicca(w_->Pulsante(2));
        // Lets the events queued by the opening be handled before the test looks at the window.
        QApplication::processEvents();
    }

    // The editor's right-button menu, and its item `voce` clicked.
    void VoceMenuEditor(const QString& voce)
    {
        // A scroll area receives mouse and menu events on its viewport, so the event is sent
        // there, with the point given both in its coordinates and in those of the screen.
        QWidget* area = w_->Editor()->viewport();
        const QPoint punto(10, 10);
        QContextMenuEvent clic(QContextMenuEvent::Mouse, punto, area->mapToGlobal(punto));
        QApplication::sendEvent(area, &clic);
        ASSERT_NO_FATAL_FAILURE(test::ClicVoceMenu(QStringLiteral("PopMenu6"), voce));
    }

    // A click on the text `testo` of the editor.
    void CliccaSulTesto(const QString& testo)
    {
        EditorTesto* e = w_->Editor();
        const QTextCursor dove = e->document()->find(testo);
        ASSERT_FALSE(dove.isNull()) << testo.toStdString();
        // find() returns a cursor with the word selected. The copy is moved to the start of the
        // word, which drops the selection and gives the place of the caret there; one pixel to its
        // right the click falls on the first letter.
        QTextCursor prima(dove);
        prima.setPosition(dove.selectionStart());
        QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, e->cursorRect(prima).center() + QPoint(1, 0));
        QApplication::processEvents();
    }

    // What the window shows and keeps of its document.
    struct Stato {
        // The HTML carries formats and tables as well as text, so a change that leaves the words
        // alike still shows.
        QString html;
        QString titolo;
        QString nome;
        int16_t variato;
        // Compares all four members; one added later is taken into the comparison by itself.
        bool operator==(const Stato&) const = default;
    };
    Stato Adesso() const
    {
        return Stato{w_->Editor()->toHtml(), w_->windowTitle(), nome_documento, w_->testo_variato};
    }

    // A letter open in the window, as the user had it.
    void LetteraAperta()
    {
        QTextDocument d;
        d.setPlainText(QStringLiteral("Gentile condomino,\nla assemblea è convocata."));
        // Written with the program's own saving function and opened through the dialog, so the
        // tests start from a document that has a name and a title, both of which a refusal must
        // leave alone.
        ASSERT_EQ(Salva_file_documento(Percorso("lettera.zwd"), FormatoDocumento_proprio, d, PaginaDocumento{}),
                  EsitoFile::Fatto);
        Apri(QStringLiteral("lettera.zwd"));
        ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
        // Checked here because the tests compare the editor with this state: an empty editor
        // staying empty would prove little.
        ASSERT_EQ(w_->Editor()->toPlainText(), QStringLiteral("Gentile condomino,\nla assemblea è convocata."));
    }

    std::unique_ptr<ZPWRITE> w_;
};

TEST_F(AperturaDocumenti, HostileDocumentsAreRefusedInOneBoxAndTheEditorKeepsItsDocument)
{
    LetteraAperta();
    // The .zwd and .ver files are this heading followed by an RTF body, so their cases show that
    // the body is judged behind it as in a plain .rtf.
    const QByteArray testa = Testa_documento(PaginaDocumento{});
    // Each case pairs a file with the reason expected for it. Most are far past their limit, but
    // "tredici.html" has 13 nested tables against the 12 allowed, and "aperte.htm" never closes
    // its tables, so the depth cannot rest on closing tags.
    struct Caso {
        const char* file;
        QByteArray dati;
        const char* motivo;
    } casi[] = {
        {"tabelle.htm", Tabelle_una_nell_altra(20000).toUtf8(), "ha tabelle una dentro l'altra su più di 12 livelli"},
        {"tredici.html", Tabelle_una_nell_altra(13).toUtf8(), "ha tabelle una dentro l'altra su più di 12 livelli"},
        {"aperte.htm", Ripeti_pezzo(QStringLiteral("<table><tr><td>a"), 20000).toUtf8(),
         "ha tabelle una dentro l'altra su più di 12 livelli"},
        {"elenchi.htm", Ripeti_pezzo(QStringLiteral("<ul><li>voce"), 20000).toUtf8(),
         "ha più di 1.024 livelli di elementi uno dentro l'altro"},
        {"riquadri.htm",
         (Ripeti_pezzo(QStringLiteral("<div>a<blockquote>b"), 10000) + Ripeti_pezzo(QStringLiteral("</blockquote></div>"), 10000))
             .toUtf8(),
         "ha più di 1.024 livelli di elementi uno dentro l'altro"},
        {"marcatori.htm", Ripeti_pezzo(QStringLiteral("<b><font color=red>"), 100000).toUtf8(),
         "ha più di 1.024 livelli di elementi uno dentro l'altro"},
        {"paragrafo.htm", (QStringLiteral("<p>") + Parole(300000)).toUtf8(),
         "ha un paragrafo di più di 262.144 caratteri"},
        {"vuoti.htm", Ripeti_pezzo(QStringLiteral("<>"), 1000000).toUtf8(),
         "ha troppi paragrafi, celle di tabella ed elementi di formato da impaginare"},
        {"gruppi.rtf", ("{\\rtf1 " + QByteArray(200000, '{')), "ha più di 1.024 livelli di elementi uno dentro l'altro"},
        {"griglia.rtf",
         "{\\rtf1 \\trowd\\intbl " + Ripeti_pezzo(QStringLiteral("\\cell "), 20000).toLatin1()
             + Ripeti_pezzo(QStringLiteral("\\row "), 20000).toLatin1() + "}",
         "ha troppi paragrafi, celle di tabella ed elementi di formato da impaginare"},
        {"gruppi.zwd", testa + "{\\rtf1 " + QByteArray(200000, '{'),
         "ha più di 1.024 livelli di elementi uno dentro l'altro"},
        {"gruppi.ver", testa + "{\\rtf1 " + QByteArray(200000, '{'),
         "ha più di 1.024 livelli di elementi uno dentro l'altro"},
        {"riga.txt", Parole(300000).toUtf8(), "ha un paragrafo di più di 262.144 caratteri"},
        {"righe.txt", QByteArray(5 * 1024 * 1024, '\n'), "ha più di 262.144 righe"},
        {"riga.doc", Parole(300000).toUtf8(), "ha un paragrafo di più di 262.144 caratteri"},
        {"codice.txt", QByteArray(300000, 'a'), "ha più di 65.536 caratteri di seguito senza uno spazio"},
        {"lettere.txt", QByteArray("a\n").repeated(4194303), "ha più di 262.144 righe"},
        {"formati.htm",
         In_paragrafi(QStringLiteral("<p>"), QStringLiteral("<span style=\"color:#f00\">a</span> "), 200000).toUtf8(),
         "ha più di 131.072 cambi di formato del testo (grassetto, colori, caratteri, collegamenti)"},
        {"stile.htm",
         (QStringLiteral("<p style=\"") + Ripeti_pezzo(QStringLiteral("color:red;"), 3000000)
          + QStringLiteral("\">a</p>"))
             .toUtf8(),
         "ha un attributo di formato (uno stile, il nome di un carattere) di più di 65.536 caratteri"},
    };
    // Taken once, before the loop: every refusal is compared with the letter as first opened, so
    // small changes cannot add up unnoticed from one file to the next.
    const Stato prima = Adesso();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        // Emptied for each file, so the count of one below means one box for this file alone.
        messaggi.azzera();
        ScriviFile(QLatin1String(c.file), c.dati);
        Apri(QLatin1String(c.file));
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(messaggi.ultimo(),
                  (MessaggioRegistrato{RifiutoCaricamento(Percorso(c.file), QString::fromUtf8(c.motivo)), 48, QString()}));
        EXPECT_TRUE(Adesso() == prima) << "the editor, its title and its name stay as they were";
    }

    // A file larger than any document: refused before it is read.
    messaggi.azzera();
    {
        QFile f(Percorso("enorme.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Gives the file its size without writing contents. One byte past 128 MB is shown as 129
        // MB: the size in the message is rounded up, so that it never reads as equal to the limit.
        ASSERT_TRUE(f.resize(kMassimoDimensioneTesto + 1));
    }
    Apri(QStringLiteral("enorme.txt"));
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().testo,
              RifiutoCaricamento(Percorso("enorme.txt"), QStringLiteral("è di 129 MB, più dei 128 MB che si possono aprire")));
    EXPECT_TRUE(Adesso() == prima);
}

// Each limit of the editor through "Apri": the document at the limit opens,
// the one just past it is refused in one box and the document open stays;
// an RTF body is judged alike in the program's own format.
TEST_F(AperturaDocumenti, EachLimitOpensTheDocumentAtItAndRefusesTheOneJustPastIt)
{
    // Lighter than Stato: it compares the plain text, the title, the name and the changed flag,
    // but not the formats.
    const auto stato = [this] {
        return std::make_tuple(w_->Editor()->toPlainText(), w_->windowTitle(), nome_documento, w_->testo_variato);
    };
    int numero = 0;
    for (const TestoAlLimite& c : Testi_al_limite()) {
        SCOPED_TRACE(c.nome);
        // An RTF case runs twice, as .rtf and as .zwd, with the same limit expected for both.
        QStringList estensioni{QLatin1String(c.estensione)};
        if (c.genere == GenereTesto::Rtf)
            estensioni << QStringLiteral(".zwd");
        for (const QString& estensione : estensioni) {
            SCOPED_TRACE(estensione.toStdString());
            // Builds the contents for a given count, so the two files of a case differ only by the
            // one unit that passes the limit. The heading of a .zwd is added outside the count.
            const auto dati = [&](int64_t quanti) {
                const QByteArray testo = c.testo(quanti).toUtf8();
                return estensione == QLatin1String(".zwd") ? Testa_documento(PaginaDocumento{}) + testo : testo;
            };
            // The number grows with each pair, so no file is written over another and the name
            // kept by the window tells which one is open.
            const QString al_limite = QStringLiteral("limite%1").arg(++numero) + estensione;
            ScriviFile(al_limite, dati(c.limite));
            messaggi.azzera();
            Apri(al_limite);
            ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(nome_documento, Percorso(al_limite));
            // No message is not enough: the document must really have arrived in the editor.
            EXPECT_FALSE(w_->Editor()->document()->isEmpty());

            // Taken again for each pair, since the document at the limit has just replaced the
            // earlier one.
            const auto prima = stato();
            const QString oltre = QStringLiteral("oltre%1").arg(numero) + estensione;
            ScriviFile(oltre, dati(c.limite + 1));
            Apri(oltre);
            ASSERT_EQ(messaggi.conta(), 1);
            // The expected reason is worded by the program's own Motivo_testo from the limit of
            // the case, so this checks which limit was passed; the wording itself is spelled out
            // in the test of hostile documents.
            const GiudizioTesto oltre_il_limite{c.eccesso, 0, c.limite, c.genere};
            EXPECT_EQ(messaggi.ultimo(),
                      (MessaggioRegistrato{RifiutoCaricamento(Percorso(oltre), Motivo_testo(oltre_il_limite)), 48,
                                           QString()}));
            EXPECT_TRUE(stato() == prima) << "the document open stays as it was";
        }
    }

    // A document that would hold more memory than the limit: refused too.
    messaggi.azzera();
    // Small on disk but not in memory: 500,000 rules of 12 characters are 6 million characters,
    // far below the 128 MB allowed for a file, and the text to lay out is a single letter.
    ScriviFile(QStringLiteral("regole.htm"),
               (QStringLiteral("<style>") + Ripeti_pezzo(QStringLiteral("p{color:red}"), 500000)
                + QStringLiteral("</style><p>a</p>"))
                   .toUtf8());
    const auto prima = stato();
    Apri(QStringLiteral("regole.htm"));
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().testo,
              RifiutoCaricamento(Percorso("regole.htm"), QStringLiteral("richiederebbe più di 512 MB di memoria")));
    EXPECT_TRUE(stato() == prima);
}

// The other side of the limits: large or untidy but ordinary files, with unclosed paragraphs and
// tags among them, must open without a box. A limit made stricter would show here first.
TEST_F(AperturaDocumenti, SaneDocumentsOpenAsBefore)
{
    // The last two numbers are checked differently. Paragraphs are a minimum: 2000 RTF rows of two
    // cells give at least 4000. The depth of tables is exact: in "convocazione.html" two nested
    // tables inside an outer one make 3, and "dodici.htm" stands right at the limit of 12.
    struct Caso {
        const char* file;
        QByteArray dati;
        const char* contiene;
        int paragrafi;      // at least
        int tabelle;        // nested, the deepest
    } casi[] = {
        {"piatto.htm", Ripeti_pezzo(QStringLiteral("<p>Paragrafo di testo</p>\n"), 30000).toUtf8(), "Paragrafo", 30000,
         0},
        {"convocazione.html",
         ("<html><head><title>Convocazione</title><style>p {margin: 0}</style></head><body><p>Gentile condomino,"
          "<table border=1><tr><td>Punto</td><td>"
          + Tabelle_una_nell_altra(2, QStringLiteral("bilancio preventivo")) + "</td></tr></table></body></html>")
             .toUtf8(),
         "bilancio preventivo", 3, 3},
        {"dodici.htm", Tabelle_una_nell_altra(12).toUtf8(), "x", 1, 12},
        {"antico.htm", Ripeti_pezzo(QStringLiteral("<p><font face=Arial><b>Paragrafo di una pagina d'altri tempi"), 5000)
                           .toUtf8(),
         "altri tempi", 5000, 0},
        {"elenco.htm", ("<ul>" + Ripeti_pezzo(QStringLiteral("<li>voce"), 5000)).toUtf8(), "voce", 5000, 0},
        {"lungo.txt",
         Ripeti_pezzo(QStringLiteral("Riga di testo semplice di una lettera qualsiasi.\r\n"), 100000).toUtf8(),
         "qualsiasi", 100000, 0},
        {"tabella.rtf",
         "{\\rtf1\\ansi " + Ripeti_pezzo(QStringLiteral("\\trowd\\cellx900\\cellx1800\\pard\\intbl a\\cell b\\cell \\row\r\n"), 2000)
                                .toLatin1()
             + "\\pard fine\\par}",
         "fine", 4000, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        messaggi.azzera();
        ScriviFile(QLatin1String(c.file), c.dati);
        Apri(QLatin1String(c.file));
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
        QTextDocument* d = w_->Editor()->document();
        EXPECT_TRUE(d->toPlainText().contains(QLatin1String(c.contiene)));
        EXPECT_GE(d->blockCount(), c.paragrafi);
        // Counted in the laid-out document, not in the source, so tables dropped or flattened on
        // the way would be noticed.
        EXPECT_EQ(TabelleAnnidateIn(d->rootFrame()), c.tabelle);
        EXPECT_EQ(nome_documento, Percorso(c.file));
        EXPECT_EQ(w_->windowTitle(), QStringLiteral("ZeplanoWrite (") + Percorso(c.file) + QLatin1Char(')'));
    }
}

TEST_F(AperturaDocumenti, TheMinutesListOpensAHostileMinuteToTheSameRefusal)
{
    // Makes the windows known by name, so that the list can open the word processor and Finestra
    // can find it below.
    RegistraFinestreDocumenti();
    w_.reset(); // the list opens the word processor itself
    ScriviFile(QStringLiteral("verbali/assemblea.ver"), Testa_documento(PaginaDocumento{}) + "{\\rtf1 " + QByteArray(100000, '{'));
    VERB v;
    MostraPerClic(&v);
    // The activation is sent by hand, so the test does not depend on the desktop giving the window
    // focus; the list is read only after it.
    QEvent attiva(QEvent::WindowActivate);
    QApplication::sendEvent(&v, &attiva);
    ASSERT_EQ(v.List1()->count(), 1);
    ClicRiga(v.List1(), 0);
    Clicca(v.command1());
    // The cast gives null when no such window is open, so the check after it covers both a missing
    // window and one of another type.
    auto* w = qobject_cast<ZPWRITE*>(Finestra(QStringLiteral("ZPWRITE")));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().testo,
              RifiutoCaricamento(Cartella_verbali() + QStringLiteral("/assemblea.ver"),
                                 QStringLiteral("ha più di 1.024 livelli di elementi uno dentro l'altro")));
    // Here no earlier document is there to keep: the refused minute must leave the new window
    // empty, without a name and with its plain title.
    EXPECT_TRUE(w->Editor()->document()->isEmpty());
    EXPECT_TRUE(nome_documento.isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ZeplanoWrite"));
    // The request to open a minute must not stay pending after the refusal.
    EXPECT_EQ(apri_verbale, 0);
    w->close();
    // Deferred deletions normally wait for the event loop; run here, a window that deletes itself
    // on closing is gone before the list and the fixture are.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AperturaDocumenti, InsertingATextFileGoesThroughTheSameCheckWhereTheCursorIs)
{
    // The popup menus are created on this widget, and the editor's right-button menu is looked up
    // among them, so it must exist before the first click and last for the whole test.
    auto principale = std::make_unique<QWidget>();
    Crea_menu_popup(principale.get());
    LetteraAperta();
    const Stato prima = Adesso();
    // Inserted, a text is laid out whole at once: a million lines, which
    // the editor opens as a document, are too many to insert.
    const struct {
        const char* file;
        QByteArray dati;
        const char* motivo;
    } ostili[] = {
        {"gruppi.rtf", "{\\rtf1 " + QByteArray(200000, '{'), "ha più di 1.024 livelli di elementi uno dentro l'altro"},
        {"milione.txt", QByteArray("riga\r\n").repeated(1000000), "ha troppe righe e caratteri da impaginare"},
    };
    for (const auto& c : ostili) {
        SCOPED_TRACE(c.file);
        messaggi.azzera();
        ScriviFile(QString::fromUtf8(c.file), c.dati);
        // The answer to the dialog is arranged first, because the menu item opens it at once.
        RispondiDialogo(QStringLiteral("Inserisci testo"), Percorso(QString::fromUtf8(c.file)));
        VoceMenuEditor(QStringLiteral("Inserisci testo"));
        ASSERT_EQ(messaggi.conta(), 1);
        // Spelled out instead of using RifiutoCaricamento, because the first line differs: it
        // speaks of inserting, not of loading.
        EXPECT_EQ(messaggi.ultimo().testo,
                  QStringLiteral("Non è possibile inserire il file: ") + Percorso(c.file) + QChar(13)
                      + QStringLiteral("Il documento ") + QString::fromUtf8(c.motivo)
                      + QStringLiteral(": ZeplanoWrite non riesce a impaginarlo in tempi utili.") + QChar(13)
                      + kPassoApertura);
        EXPECT_TRUE(Adesso() == prima);
    }

    // A sane text goes in.
    messaggi.azzera();
    // After two refusals the same menu item must still work, so a refusal leaves nothing behind
    // that blocks the next insertion.
    ScriviFile(QStringLiteral("righe.txt"), "prima riga\r\nseconda riga\r\n");
    RispondiDialogo(QStringLiteral("Inserisci testo"), Percorso("righe.txt"));
    VoceMenuEditor(QStringLiteral("Inserisci testo"));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(w_->Editor()->toPlainText().contains(QStringLiteral("seconda riga")));
}

// What counts is the depth reached in the document, that of the cursor plus that of what comes in,
// so the same clipboard can be accepted in one place and refused in another.
TEST_F(AperturaDocumenti, APasteOrATableTheEditorCouldNotLayOutWhereItGoesIsRefused)
{
    LetteraAperta();
    EditorTesto* e = w_->Editor();
    // Offers HTML and plain text together, as programs usually do. A refused paste must not fall
    // back on the plain text: the editor would change, and the comparison of states would show it.
    // The clipboard takes ownership of the data, so nothing is deleted here.
    const auto appunti = [](const QString& html) {
        auto* dati = new QMimeData;
        dati->setHtml(html);
        dati->setText(QStringLiteral("testo semplice"));
        QApplication::clipboard()->setMimeData(dati);
    };
    const QString rifiuto = QStringLiteral("Impossibile incollare il testo.") + QChar(13)
        + QStringLiteral("Il testo ha tabelle una dentro l'altra su più di 12 livelli: ZeplanoWrite non riesce a "
                         "impaginarlo in tempi utili.")
        + QChar(13) + QStringLiteral("Copiarlo a parti più piccole, oppure copiarlo da un programma che lo dia come solo testo.");

    // Ctrl+V, and the "Incolla" button, of 20,000 tables one inside the other.
    const Stato prima = Adesso();
    appunti(Tabelle_una_nell_altra(20000));
    // Puts the cursor in the letter, outside any table. The state was taken before, which is fine
    // because it does not include the cursor.
    CliccaSulTesto(QStringLiteral("assemblea"));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{rifiuto, 48, QString()}));
    Clicca(w_->Pulsante(8));
    // The messages were not cleared in between: the second box is the one of the button, which
    // goes through the same check as the keys.
    EXPECT_EQ(messaggi.conta(), 2);
    EXPECT_TRUE(Adesso() == prima);

    // Eleven levels go in; two more inside the innermost would be thirteen.
    messaggi.azzera();
    appunti(Tabelle_una_nell_altra(11, QStringLiteral("dentro")));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(TabelleAnnidateIn(e->document()->rootFrame()), 11);
    CliccaSulTesto(QStringLiteral("dentro"));
    // Makes sure the click landed in the innermost table; from a shallower cell the paste below
    // could be within the limit and the test would prove nothing.
    ASSERT_EQ(Tabelle_intorno(e->textCursor()), 11);
    const Stato con_tabelle = Adesso();
    // Two levels are harmless alone, but 11 around the cursor and 2 coming in make 13.
    appunti(Tabelle_una_nell_altra(2));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().testo, rifiuto);
    EXPECT_TRUE(Adesso() == con_tabelle);
    // One level gives 11 + 1 = 12, exactly the limit, so it goes in.
    appunti(Tabelle_una_nell_altra(1, QStringLiteral("ultima")));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    // Still the one box of the refused paste: this one added none.
    EXPECT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(TabelleAnnidateIn(e->document()->rootFrame()), 12);

    // "Tabella" there: no table inside the twelfth, and no dialog asking
    // for one.
    messaggi.azzera();
    CliccaSulTesto(QStringLiteral("ultima"));
    ASSERT_EQ(Tabelle_intorno(e->textCursor()), 12);
    const Stato dodici = Adesso();
    // Set before the click in case the dialog did open: it would be dismissed at once and counted,
    // instead of holding the test forever.
    AlOgniModale<Write4> dialoghi_tabella([](Write4* d) { d->reject(); });
    // The button adds one level itself, so with 12 around the cursor the answer is known before
    // any size is asked for.
    Clicca(w_->Pulsante(15));
    EXPECT_EQ(dialoghi_tabella.aperti(), 0);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo(),
              (MessaggioRegistrato{QStringLiteral("Impossibile inserire una tabella: il cursore è dentro 12 tabelle una "
                                                  "dentro l'altra, il massimo che ZeplanoWrite impagina in tempi utili.")
                                       + QChar(13)
                                       + QStringLiteral("Portare il cursore fuori da una di quelle tabelle e inserirla lì."),
                                   48, QString()}));
    EXPECT_TRUE(Adesso() == dodici);
}

TEST_F(AperturaDocumenti, PicturesOfAnHtmlDocumentAreReadOnlyFromPlainFilesOfBoundedSize)
{
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(Percorso("logo.png")));
    // A pipe with no writer: opening it to read in the ordinary way would wait without end, just
    // as reading /dev/zero would never reach an end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Percorso("tubo")).constData(), 0600), 0);
    // The device and the pipe are named by plain paths, the picture by a file URL, and a letter
    // stands around each image so that the text can be checked afterwards.
    const QString html = QStringLiteral("<p>a<img src=\"/dev/zero\">b<img src=\"%1\">c<img src=\"%2\">d</p>")
                             .arg(Percorso("tubo"), QUrl::fromLocalFile(Percorso("logo.png")).toString());
    ScriviFile(QStringLiteral("immagini.htm"), html.toUtf8());
    Apri(QStringLiteral("immagini.htm"));
    ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
    // Drawn: each picture is asked for; a device or a pipe is never read or waited on.
    w_->Editor()->viewport()->grab();
    QTextDocument* d = w_->Editor()->document();
    // The real picture must still load, or refusing every picture would pass the test.
    const QImage letto =
        d->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(Percorso("logo.png"))).value<QImage>();
    EXPECT_EQ(letto.size(), QSize(8, 8));
    for (const QString& nome : {QStringLiteral("/dev/zero"), Percorso("tubo")}) {
        const QVariant r = d->resource(QTextDocument::ImageResource, QUrl(nome));
        // What is not read is replaced by a mark: an image that is there, but not of the 8 by 8
        // size of the real one.
        EXPECT_FALSE(r.value<QImage>().isNull()) << "the mark of a missing picture: " << nome.toStdString();
        EXPECT_NE(r.value<QImage>().size(), QSize(8, 8));
    }
    // Each image stands in the text as one replacement character; without them the four letters
    // remain, so no text was lost around the pictures.
    EXPECT_EQ(d->toPlainText().remove(QChar::ObjectReplacementCharacter), QStringLiteral("abcd"));
}

// An HTML letter opened with "Apri" shows the pictures it names by a name
// relative to it from beside it (or from the folder above, "../"), through
// a link to a picture too; never from the program's working folder, and
// never waiting on a pipe named so, or on a link to one.
TEST_F(AperturaDocumenti, APictureNamedRelativeToTheDocumentIsReadBesideIt)
{
    // Every picture gets a side of its own, so its size tells which file was read: 8 beside the
    // letter, 6 in its subfolder, 5 in the folder above and 4 in the working folder.
    const auto immagine = [](int lato, Qt::GlobalColor colore) {
        QImage i(lato, lato, QImage::Format_RGB32);
        i.fill(colore);
        return i;
    };
    ASSERT_TRUE(QDir().mkpath(Percorso("lettere/foto")));
    ASSERT_TRUE(QDir().mkpath(Percorso("lavoro")));
    ASSERT_TRUE(immagine(8, Qt::red).save(Percorso("lettere/pic.png")));
    ASSERT_TRUE(immagine(6, Qt::green).save(Percorso("lettere/foto/firma.png")));
    ASSERT_TRUE(immagine(5, Qt::yellow).save(Percorso("sopra.png")));
    ASSERT_TRUE(immagine(4, Qt::blue).save(Percorso("lavoro/pic.png")));
    // A link to a regular picture must be followed, giving the 6 by 6 one, while the link to the
    // pipe made below must not be: what counts is what the link leads to.
    ASSERT_EQ(::symlink(QFile::encodeName(Percorso("lettere/foto/firma.png")).constData(),
                        QFile::encodeName(Percorso("lettere/collegata.png")).constData()),
              0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(Percorso("lettere/tubo.png")).constData(), 0600), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(Percorso("lettere/tubo.png")).constData(),
                        QFile::encodeName(Percorso("lettere/al_tubo.png")).constData()),
              0);
    ScriviFile(QStringLiteral("lettere/lettera.htm"),
               "<p>Gentile condomino,<img src=\"pic.png\"> <img src=\"foto/firma.png\"> <img src=\"../sopra.png\"> "
               "<img src=\"collegata.png\"> <img src=\"tubo.png\"> <img src=\"al_tubo.png\"></p>");
    // The program works in another folder, where a picture of the same name
    // stands.
    const QString lavoro = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Percorso("lavoro")));
    Apri(QStringLiteral("lettere/lettera.htm"));
    // Put back before the next check: a failed ASSERT leaves the test at once and would pass the
    // changed folder on to the tests after it.
    QDir::setCurrent(lavoro);
    ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
    const QImage disegnata = w_->Editor()->viewport()->grab().toImage();
    QTextDocument* d = w_->Editor()->document();
    const auto letta = [d](const char* nome) {
        return d->resource(QTextDocument::ImageResource, QUrl(QString::fromUtf8(nome))).value<QImage>();
    };
    // The loaded picture may use another pixel format than the drawn one, so the expected image is
    // converted before the two are compared pixel by pixel.
    EXPECT_EQ(letta("pic.png"), immagine(8, Qt::red).convertToFormat(letta("pic.png").format()));
    EXPECT_EQ(letta("foto/firma.png").size(), QSize(6, 6));
    EXPECT_EQ(letta("../sopra.png").size(), QSize(5, 5));
    EXPECT_EQ(letta("collegata.png").size(), QSize(6, 6));
    for (const char* nome : {"tubo.png", "al_tubo.png"}) {
        EXPECT_FALSE(letta(nome).isNull()) << "the mark of a missing picture: " << nome;
        EXPECT_NE(letta(nome).size(), QSize(8, 8)) << nome;
    }
    // Drawn: the letter's own picture, red, and nothing of the working
    // folder's blue one.
    bool rosso = false;
    bool blu = false;
    for (int y = 0; y < disegnata.height(); ++y)
        for (int x = 0; x < disegnata.width(); ++x) {
            const QColor c = disegnata.pixelColor(x, y);
            rosso = rosso || c == QColor(Qt::red);
            blu = blu || c == QColor(Qt::blue);
        }
    EXPECT_TRUE(rosso);
    EXPECT_FALSE(blu);

    // Pasted, a relative name stands for nothing: not the working folder's picture.
    Clicca(w_->Pulsante(1));
    // Set again for the paste, so that the blue picture would be the one found if the bare name
    // were looked up from the working folder.
    ASSERT_TRUE(QDir::setCurrent(Percorso("lavoro")));
    auto* dati = new QMimeData;
    dati->setHtml(QStringLiteral("<p>incollata<img src=\"pic.png\"></p>"));
    QApplication::clipboard()->setMimeData(dati);
    // The key is handled as a user's would be, so the editor is given the focus first.
    w_->Editor()->setFocus();
    QTest::keyClick(w_->Editor(), Qt::Key_V, Qt::ControlModifier);
    // Painting makes the editor ask for its pictures, so this must happen while the working folder
    // is still the changed one.
    w_->Editor()->viewport()->grab();
    QDir::setCurrent(lavoro);
    EXPECT_TRUE(w_->Editor()->toPlainText().contains(QStringLiteral("incollata")));
    // The blue picture is 4 by 4; any other result, an empty image included, shows that it was not
    // taken.
    EXPECT_NE(letta("pic.png").size(), QSize(4, 4));
}

} // namespace
} // namespace zp::test
