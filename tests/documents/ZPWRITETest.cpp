// The word processor's windows: opened by their keys, saving and reopening a
// document, closing with unsaved changes, merge fields from the pop-up menu,
// printing with merge and the circular, the preview, the table dialog, the
// page dialog and the minutes list.
#include "FixtureDocumenti.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include "documents/CampiUnione.h"
#include "documents/EditorTesto.h"
#include "documents/FinestreDocumenti.h"
#include "documents/VERB.h"
#include "documents/WRITE1.h"
#include "documents/Write4.h"
#include "documents/ZPWRITE.h"
#include "documents/frmPageDlg.h"
#include "mainwindow/Comandi.h"
#include "output/StampeRegistrate.h"
#include "shell/MenuPopup.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTest>
#include <QTimer>
#include <memory>

namespace zp::test {
namespace {

// Exercises the word processor window and the windows around it (preview, table, page, minutes
// list) by pressing their buttons, menu commands and keys, then reading back the text, the written
// files and the recorded messages. Answers to dialogs are prepared before the action that needs
// them: `scelte` holds the path for a file dialog, `messaggi.rispondi` the button of a message
// box, `scelta_stampa` the print settings. Afterwards `dialoghi` and `messaggi` tell what was
// asked. Windows and tests also share globals such as `nome_documento`, `formato_pagina` and
// `apri_verbale`, so several tests check that these are set and cleared along with the window.
class ZpwriteTest : public FixtureDocumenti {
protected:
    // The base fixture is set up first, since the people are added to the archive it prepares. The
    // names list sorts by name, so Bianchi (00002) is index 0 and Rossi (00001) index 1: this is
    // why the tests choose index 1 to get Rossi. Bianchi has no telephone.
    void SetUp() override
    {
        FixtureDocumenti::SetUp();
        MettiPersona(QStringLiteral("00001"), "Rossi Mario", "011 123456");
        MettiPersona(QStringLiteral("00002"), "Bianchi Anna", "");
    }

    // Takes out the zero-width spaces (U+200B) that the editor's text may hold, so that the
    // expected strings can be written as a reader sees them. It works on the copy returned by
    // `toPlainText`, never on the document.
    static QString Testo(const ZPWRITE& w) { return w.Editor()->toPlainText().remove(QChar(0x200B)); }

    // Types the text at the end of the document, key by key.
    static void Scrivi(ZPWRITE& w, const QString& t)
    {
        // Moving to the end also drops a selection, so the typing adds to the text instead of
        // replacing what was selected.
        w.Editor()->moveCursor(QTextCursor::End);
        for (const QChar c : t) {
            const bool a_capo = c == QLatin1Char('\n');
            // A line break goes as the Return key carrying "\r"; other characters go with key code
            // 0 and are recognised by their text alone. Going through key events rather than the
            // document makes the window see the change as a user's, which is what raises
            // `testo_variato`.
            QKeyEvent premuto(QEvent::KeyPress, a_capo ? Qt::Key_Return : 0, Qt::NoModifier,
                              a_capo ? QStringLiteral("\r") : QString(c));
            QApplication::sendEvent(w.Editor(), &premuto);
        }
    }

    // Runs `azione` on the next modal dialog of the given class once it shows.
    template <class D> static void AlProssimo(std::function<void(D*)> azione)
    {
        // The zero timer fires at the first pass of an event loop, which here is the loop of the
        // modal dialog itself. It looks once and does not try again, so it must be set right
        // before the call that opens the dialog, with no events processed in between.
        QTimer::singleShot(0, [azione] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
                    azione(d);
                    // Leaves the loop at once: the action may have closed windows, and the
                    // remaining pointers of the copied list could then be stale.
                    return;
                }
        });
    }
};

TEST_F(ZpwriteTest, TheKeysOpenTheWordProcessorAndTheMinutesList)
{
    RegistraFinestreDocumenti();
    const std::pair<const char*, const char*> chiavi[] = {{"v2", "ZPWRITE"}, {"v6", "VERB"}};
    for (const auto& [chiave, nome] : chiavi) {
        // The command's row is checked before it is run: it must name the right window, open it
        // non-modally and have no windows to close first.
        const RigaComando* r = TrovaComando(QLatin1String(chiave));
        ASSERT_NE(r, nullptr) << chiave;
        EXPECT_EQ(QString::fromLatin1(r->finestra), QLatin1String(nome));
        EXPECT_EQ(r->apertura, Apertura::NonModale);
        EXPECT_FALSE(r->finestreChiuse);
        Esegui_comando(QLatin1String(chiave));
        QWidget* w = Finestra(QLatin1String(nome));
        ASSERT_NE(w, nullptr) << nome;
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(Finestra(QStringLiteral("ZPWRITE"))->windowTitle(), QStringLiteral("ZeplanoWrite"));
    EXPECT_EQ(Finestra(QStringLiteral("VERB"))->windowTitle(), QStringLiteral("Verbali"));
    Finestra(QStringLiteral("VERB"))->close();
    Finestra(QStringLiteral("ZPWRITE"))->close();
    QApplication::processEvents();
}

TEST_F(ZpwriteTest, LoadFillsTheZoomAndTheNamesList)
{
    ZPWRITE w;
    EXPECT_EQ(w.Combo1()->count(), 12);
    EXPECT_EQ(w.Combo1()->currentText(), QStringLiteral("100"));
    EXPECT_EQ(w.Editor()->Zoom(), 100);
    // Choosing a value in the box is enough to change the editor's zoom; there is no separate
    // confirmation.
    w.Combo1()->setCurrentText(QStringLiteral("150"));
    EXPECT_EQ(w.Editor()->Zoom(), 150);
    ASSERT_EQ(w.Combo2()->count(), 2);
    EXPECT_EQ(w.Combo2()->itemText(0), QStringLiteral("Bianchi Anna") + QString(30, QLatin1Char(' ')) + "00002")
        << "by name, 30 blanks, the code";
    // A fresh window has no person chosen, and in that state inserting data in the fields does
    // nothing.
    EXPECT_EQ(w.Combo2()->currentIndex(), -1);
    // The buttons are numbered from 1 to 16, not from 0. Other tests rely on these numbers, for
    // instance 1 for a new text, 3 for saving and 13 for the control characters.
    for (int i = 1; i <= 16; ++i)
        EXPECT_NE(w.Pulsante(i), nullptr) << i;
    EXPECT_EQ(w.Pulsante(14)->text(), QStringLiteral("Inserisce dati nei campi"));
    EXPECT_EQ(w.testo_variato, 0);
    Scrivi(w, QStringLiteral("x"));
    EXPECT_EQ(w.testo_variato, 1);
    w.Editor()->clear();
    EXPECT_EQ(w.testo_variato, 0) << "an empty text counts as unchanged";
}

TEST_F(ZpwriteTest, ASavedDocumentReopensWithTheSamePageAndText)
{
    // Width, height and four margins, all different, so that two values swapped on the way to the
    // file or back would be noticed.
    const PaginaDocumento pagina{12240, 15840, 1000, 1100, 1200, 1300};
    const QString file = Percorso("lettera.zwd");
    {
        ZPWRITE w;
        w.Editor()->ImpostaPagina(pagina);
        Scrivi(w, QStringLiteral("Egregio condomino,\nla assemblea è convocata."));
        // The path must be in place before the command runs, because the save command asks for it
        // through the file dialog.
        scelte = {file};
        ASSERT_TRUE(w.Comando_salva());
        EXPECT_EQ(w.testo_variato, 0);
        EXPECT_EQ(nome_documento, file);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("ZeplanoWrite (") + file + ")");
        EXPECT_TRUE(messaggi.vuoto());
    }
    EXPECT_TRUE(nome_documento.isEmpty()) << "closing the window clears the name";
    const QByteArray dati = Leggi_file(file);
    // The first 30 bytes of the file are the header, which depends on the page; the document's
    // text comes after it.
    EXPECT_EQ(dati.left(30).toHex(), Testa_documento(pagina).toHex());

    ZPWRITE w;
    scelte = {QStringLiteral("\"") + file + QStringLiteral("\"")}; // quotes are removed
    w.Comando_apri();
    ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Testo(w), QStringLiteral("Egregio condomino,\nla assemblea è convocata."));
    EXPECT_EQ(w.Editor()->Pagina(), pagina);
    // Opening a document also copies its page size into the shared `formato_pagina`, not just into
    // the editor.
    EXPECT_EQ(formato_pagina.altezza, 15840);
    EXPECT_EQ(formato_pagina.larghezza, 12240);
    EXPECT_EQ(w.testo_variato, 0);
    const DialogoFile& d = dialoghi.back();
    EXPECT_EQ(d.titolo, QStringLiteral("Apri"));
    EXPECT_EQ(d.flag, 6148);
    EXPECT_EQ(d.indice_filtro, 1);
    EXPECT_EQ(d.cartella, cartella_dati);
}

TEST_F(ZpwriteTest, FailedLoadsAreReportedAndKeepTheDocument)
{
    ZPWRITE w;
    Scrivi(w, QStringLiteral("mio testo"));
    // Marks the text as saved. Otherwise the `Comando_apri` further down would first ask whether
    // to save, and that question would mix with the load errors counted here.
    w.testo_variato = 0;
    {
        QFile f(Percorso("tipo7.zwd"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray b(30, '\0');
        // The first byte of the 30-byte header is the type. With 7 there, opening the file by its
        // .zwd name is refused, although the text that follows is sound.
        b[0] = 7;
        f.write(b + "{\\rtf1 dal file\\par}");
    }
    QString nome = Percorso("tipo7.zwd");
    w.Apri_documento(nome);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Wrong file type: ") + nome, 48, QString()}));
    EXPECT_EQ(Testo(w), QStringLiteral("mio testo"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ZeplanoWrite"));

    QString manca = Percorso("manca.zwd");
    w.Apri_documento(manca);
    // The wording follows the extension: a missing .zwd "cannot be opened", a missing .rtf "cannot
    // be loaded".
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Impossibile aprire il file: ") + manca);
    QString manca_rtf = Percorso("manca.rtf");
    w.Apri_documento(manca_rtf);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Impossibile caricare il file: ") + manca_rtf);
    EXPECT_EQ(Testo(w), QStringLiteral("mio testo"));

    // The same file from the minutes list is read as a document with a page.
    apri_verbale = 1;
    // With `apri_verbale` at 1 the open command takes its path from here and needs no answer in
    // `scelte`. It puts the flag back to 0 itself, so that the next open does not take this path
    // again.
    percorso_verbale = Percorso("tipo7.zwd");
    w.Comando_apri();
    EXPECT_EQ(apri_verbale, 0);
    EXPECT_EQ(Testo(w), QStringLiteral("dal file"));
}

TEST_F(ZpwriteTest, ClosingAChangedDocument)
{
    // "No": closes without saving.
    {
        auto* w = new ZPWRITE;
        // The window has to live on the heap for this: closing it deletes it, and the guarded
        // pointer shows whether that really happened.
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<ZPWRITE> guardia(w);
        w->show();
        Scrivi(*w, QStringLiteral("bozza"));
        messaggi.rispondi(7);
        EXPECT_TRUE(w->close());
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(messaggi.ultimo(),
                  (MessaggioRegistrato{QStringLiteral("Il testo è stato variato.\n\rVuoi salvare?"), 36,
                                       QStringLiteral("ZeplanoWrite")}));
        // Deletion on close is only posted, so the deferred deletes are delivered by hand before
        // the pointer is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guardia.isNull());
    }
    // "Yes" and the save dialog cancelled: the window stays with its text.
    ZPWRITE w;
    w.show();
    Scrivi(w, QStringLiteral("importante"));
    messaggi.rispondi(6);
    // An empty path stands for a cancelled file dialog. The close is then refused as a whole, and
    // the text keeps its changed mark so that the question will come again.
    scelte = {QString()};
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Testo(w), QStringLiteral("importante"));
    EXPECT_EQ(w.testo_variato, 1);

    // "Yes" and a save that fails: the same.
    QDir().mkpath(Percorso("cartella.zwd"));
    // A folder already has the chosen name, so the file cannot be opened for writing. This makes
    // the save fail without touching any permissions.
    messaggi.rispondi(6);
    scelte = {Percorso("cartella.zwd")};
    EXPECT_FALSE(w.close());
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Impossibile aprire il file: ") +
                                                          Percorso("cartella.zwd"),
                                                      48, QString()}));
    EXPECT_TRUE(w.isVisible());

    // The open command keeps the changed document when its save is cancelled.
    messaggi.rispondi(6);
    scelte = {QString()};
    // The count is taken before the command because earlier steps have already recorded dialogs.
    // One more means that the save dialog came up and that its cancelling also stopped the
    // opening.
    const size_t dialoghi_prima = dialoghi.size();
    w.Comando_apri();
    EXPECT_EQ(dialoghi.size(), dialoghi_prima + 1) << "only the save dialog, no open dialog";
    EXPECT_EQ(Testo(w), QStringLiteral("importante"));

    // "Yes" and a good save: closes, the file holds the text.
    messaggi.rispondi(6);
    scelte = {Percorso("salvato.zwd")};
    EXPECT_TRUE(w.close());
    QTextDocument letto;
    PaginaDocumento p;
    // Reads the file back without a window, so the check rests on what was written to disk and not
    // on the editor's state.
    ASSERT_EQ(Carica_file_documento(Percorso("salvato.zwd"), 3, false, letto, p), EsitoFile::Fatto);
    EXPECT_EQ(letto.toPlainText(), QStringLiteral("importante"));
}

TEST_F(ZpwriteTest, NewTextStartsAFreshDocumentInTheSameWindow)
{
    ZPWRITE w;
    w.show();
    w.setWindowState(Qt::WindowMaximized);
    w.Editor()->ImpostaPagina(PaginaDocumento{8418, 11906, 500, 500, 500, 500});
    w.Combo1()->setCurrentText(QStringLiteral("50"));
    // This path need not exist: it is there only to see the name being cleared.
    nome_documento = QStringLiteral("/x/lettera.zwd");
    w.testo_variato = 0;
    // Text, zoom, name and page return to their defaults, while the window itself stays as it is,
    // maximized included.
    w.Nuovo_testo();
    EXPECT_TRUE(messaggi.vuoto()) << "an unchanged document asks nothing";
    EXPECT_TRUE(w.Editor()->document()->isEmpty());
    EXPECT_EQ(w.Combo1()->currentText(), QStringLiteral("100"));
    EXPECT_TRUE(nome_documento.isEmpty());
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(w.Editor()->Pagina(), PaginaDocumento{});
}

TEST_F(ZpwriteTest, NewTextPutsBackTheControlCharactersAndTheInsertKeyOfAFreshWindow)
{
    RegistraFinestreDocumenti();
    Esegui_comando(QStringLiteral("v2"));
    auto* w = qobject_cast<ZPWRITE*>(Finestra(QStringLiteral("ZPWRITE")));
    ASSERT_NE(w, nullptr);
    EditorTesto* e = w->Editor();
    // Control characters shown and the Insert key pressed once.
    QTest::mouseClick(w->Pulsante(13), Qt::LeftButton);
    QTest::keyClick(e, Qt::Key_Insert);
    // Both modes must really be on beforehand, or the checks after the new text would pass without
    // proving anything.
    ASSERT_TRUE(e->CaratteriControllo());
    ASSERT_TRUE(e->overwriteMode());
    QTest::mouseClick(w->Pulsante(1), Qt::LeftButton);
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_FALSE(e->CaratteriControllo());
    EXPECT_FALSE(e->overwriteMode());
    // The window keeps its own counters beside the editor's state, and the two must be reset
    // together. If a counter stayed at 1 while the editor was already off, the next press would
    // switch off again instead of on.
    EXPECT_EQ(w->caratteri_controllo, 0);
    EXPECT_EQ(w->stato_tasto_ins, 0);
    // As in a window just opened: one press of each turns them on again.
    QTest::keyClick(e, Qt::Key_Insert);
    EXPECT_TRUE(e->overwriteMode());
    QTest::mouseClick(w->Pulsante(13), Qt::LeftButton);
    EXPECT_TRUE(e->CaratteriControllo());
    w->testo_variato = 0;
    w->close();
    QApplication::processEvents();
}

TEST_F(ZpwriteTest, ThePictureDialogOffersItsFourKinds)
{
    // A bare widget takes the place of the main window as owner of the pop-up menu. It is declared
    // before the word processor, so it outlives it.
    auto principale = std::make_unique<QWidget>();
    Crea_menu_popup(principale.get());
    ZPWRITE w;
    scelte = {QString()};
    Esegui_comando_popup(QStringLiteral("pop6b"));
    ASSERT_FALSE(dialoghi.empty());
    EXPECT_EQ(dialoghi.back().titolo, QStringLiteral("Inserisci immagine"));
    EXPECT_EQ(dialoghi.back().filtro,
              QStringLiteral("Windows Bitmap(.BMP)|*.bmp|Graphics Interchange Format(.GIF)|*.gif|"
                             "Tagged Image Format(.TIF)|*.tif|Windows Metafile(.WMF)|*.wmf"));
    EXPECT_EQ(dialoghi.back().indice_filtro, 1);
    EXPECT_EQ(w.Editor()->toPlainText(), QString());
}

TEST_F(ZpwriteTest, PlainTextIsSavedInTheCodePageWithoutThePicture)
{
    auto principale = std::make_unique<QWidget>();
    Crea_menu_popup(principale.get());
    ZPWRITE w;
    // Both special characters lie outside ASCII: in Windows-1252 "à" is the byte E0 and the euro
    // sign 80, which tells that code page from Latin-1 and from UTF-8.
    Scrivi(w, QStringLiteral("Città €\n"));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(Percorso("logo.bmp")));
    scelte = {Percorso("logo.bmp")};
    Esegui_comando_popup(QStringLiteral("pop6b"));
    // A picture counts as one object replacement character in the plain text. Finding it here
    // makes sure there is a picture for the save to leave out.
    ASSERT_TRUE(w.Editor()->toPlainText().contains(QChar(QChar::ObjectReplacementCharacter)));
    Scrivi(w, QStringLiteral("fine"));
    const struct {
        const char* file;
        QByteArray byte;
    } casi[] = {
        {"lettera.txt", QByteArray("Citt\xE0 \x80\r\nfine")},
        {"LETTERA2.TXT", QByteArray("Citt\xE0 \x80\r\nfine")},
    };
    // On the second turn the document already has a name, yet the save button takes the newly
    // chosen one.
    for (const auto& c : casi) {
        scelte = {Percorso(c.file)};
        QTest::mouseClick(w.Pulsante(3), Qt::LeftButton);
        ASSERT_EQ(nome_documento, Percorso(c.file));
        EXPECT_EQ(Leggi_file(Percorso(c.file)).toHex(' '), c.byte.toHex(' ')) << c.file;
    }
}

TEST_F(ZpwriteTest, AFailedSaveNamesTheFileOnly)
{
    QDir().mkpath(Percorso("cartella.txt"));
    QDir().mkpath(Percorso("cartella.rtf"));
    QDir().mkpath(Percorso("cartella.zwd"));
    // Folders standing in place of the files, and a file inside a folder that does not exist, make
    // each save fail. The message depends on the format: .zwd says "aprire", the other three
    // "salvare".
    const struct {
        const char* file;
        const char* messaggio;
    } casi[] = {
        {"cartella.txt", "Impossibile salvare il file: "},
        {"cartella.rtf", "Impossibile salvare il file: "},
        {"manca/lettera.htm", "Impossibile salvare il file: "},
        {"cartella.zwd", "Impossibile aprire il file: "},
    };
    ZPWRITE w;
    Scrivi(w, QStringLiteral("testo"));
    for (const auto& c : casi) {
        // Clears the earlier turn's message, so that a count of 1 means exactly one message for
        // this file.
        messaggi.azzera();
        scelte = {Percorso(c.file)};
        QTest::mouseClick(w.Pulsante(3), Qt::LeftButton);
        ASSERT_EQ(messaggi.conta(), 1) << c.file;
        EXPECT_EQ(messaggi.ultimo(),
                  (MessaggioRegistrato{QString::fromUtf8(c.messaggio) + Percorso(c.file), 48, QString()}));
        EXPECT_EQ(w.testo_variato, 1);
    }
}

TEST_F(ZpwriteTest, SavingAMinuteGoesToTheMinutesFolder)
{
    ZPWRITE w;
    Scrivi(w, QStringLiteral("Verbale del 3 marzo"));
    messaggi.rispondi(1);
    scelte = {QStringLiteral("/altrove/assemblea.ver")};
    ASSERT_TRUE(w.Comando_salva());
    // Only the file name of the chosen path is kept: "/altrove/assemblea.ver" ends up as
    // "verbali/assemblea.ver" under the data folder. The message box answered with 1 lets this go
    // ahead.
    EXPECT_EQ(nome_documento, Percorso("verbali/assemblea.ver"));
    EXPECT_TRUE(QFile::exists(Percorso("verbali/assemblea.ver")));
    EXPECT_EQ(Leggi_file(Percorso("verbali/assemblea.ver")).left(4).toHex(), QByteArray("17000000"));

    Scrivi(w, QStringLiteral("!"));
    // The same question answered with 2 gives up the save: the command returns false, no file
    // appears and the text stays marked as changed.
    messaggi.rispondi(2);
    scelte = {QStringLiteral("/altrove/altro.ver")};
    EXPECT_FALSE(w.Comando_salva());
    EXPECT_FALSE(QFile::exists(Percorso("verbali/altro.ver")));
    EXPECT_EQ(w.testo_variato, 1);
}

TEST_F(ZpwriteTest, ThePopupMenuActsOnTheEditor)
{
    auto principale = std::make_unique<QWidget>();
    Crea_menu_popup(principale.get());
    // Held by a pointer so that the window can be destroyed before the menu at the end of the
    // test.
    auto w = std::make_unique<ZPWRITE>();
    Scrivi(*w, QStringLiteral("Gentile "));
    Esegui_comando_popup(QStringLiteral("pop66a"));
    Esegui_comando_popup(QStringLiteral("pop66g"));
    Scrivi(*w, QStringLiteral(" fine"));
    EXPECT_EQ(Testo(*w), QStringLiteral("Gentile [Cognome nome][Telefono] fine"));
    EXPECT_EQ(Conta_campi(*w->Editor()->document()), 2);
    QString t;
    // Fields are numbered from 1 in the order they were inserted, so number 2 is the telephone.
    ASSERT_TRUE(Testo_campo(*w->Editor()->document(), 2, t));
    EXPECT_EQ(t, QStringLiteral("[Telefono]")) << "text typed after a field is not part of it";

    Esegui_comando_popup(QStringLiteral("pop6g"));
    EXPECT_EQ(w->Editor()->textCursor().selectedText().remove(QChar(0x200B)), Testo(*w));

    // Insert a text file and a rich-text file at the cursor.
    {
        QFile f(Percorso("inserto.rtf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 {\\b grassetto}\\par}");
    }
    // The previous command selected the whole text. Moving to the end drops that selection, which
    // the inserted file would otherwise replace.
    w->Editor()->moveCursor(QTextCursor::End);
    scelte = {Percorso("inserto.rtf")};
    Esegui_comando_popup(QStringLiteral("pop6c"));
    // The inserted text joins the current line: the paragraph mark that closes the file adds no
    // empty line after it.
    EXPECT_TRUE(Testo(*w).endsWith(QStringLiteral(" finegrassetto"))) << Testo(*w).toStdString();
    EXPECT_EQ(dialoghi.back().titolo, QStringLiteral("Inserisci testo"));
    scelte = {Percorso("manca.txt")};
    Esegui_comando_popup(QStringLiteral("pop6c"));
    EXPECT_EQ(messaggi.ultimo(),
              (MessaggioRegistrato{QStringLiteral("Non è possibile inserire il file: ") + Percorso("manca.txt"), 48,
                                   QString()}));

    // A picture.
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(Percorso("logo.png")));
    scelte = {Percorso("logo.png")};
    Esegui_comando_popup(QStringLiteral("pop6b"));
    EXPECT_TRUE(w->Editor()->toPlainText().contains(QChar(QChar::ObjectReplacementCharacter)));
    EXPECT_EQ(dialoghi.back().titolo, QStringLiteral("Inserisci immagine"));

    // The picture goes into the saved file and back.
    scelte = {Percorso("con_immagine.zwd")};
    ASSERT_TRUE(w->Comando_salva());
    QTextDocument letto;
    PaginaDocumento p;
    ASSERT_EQ(Carica_file_documento(Percorso("con_immagine.zwd"), 3, false, letto, p), EsitoFile::Fatto);
    EXPECT_TRUE(letto.toPlainText().contains(QChar(QChar::ObjectReplacementCharacter)));
    // The merge fields survive the round trip as fields, numbers included, and not merely as text
    // in brackets.
    EXPECT_EQ(Numeri_campi(letto), (std::vector<int>{1, 2}));

    // Once the window is gone the menu's commands do nothing.
    w.reset();
    Esegui_comando_popup(QStringLiteral("pop66a"));
}

TEST_F(ZpwriteTest, AFieldCutOrCopiedAndPastedWithTheKeysIsStillAField)
{
    auto principale = std::make_unique<QWidget>();
    Crea_menu_popup(principale.get());
    // Each case: the keys that take the field (ctrl+X or ctrl+C) and that
    // move to where it is pasted, the text after the paste, the fields then
    // and their merge with Rossi.
    struct Caso {
        const char* nome;
        Qt::Key tasto;
        Qt::Key dove;
        const char* testo;
        int campi;
        const char* unito;
    } casi[] = {
        {"copy to the end", Qt::Key_C, Qt::Key_End, "Gentile [Cognome nome], tel. [Telefono].[Cognome nome]!", 3,
         "Gentile Rossi Mario, tel. 011 123456.Rossi Mario!"},
        {"copy beside it", Qt::Key_C, Qt::Key_Right, "Gentile [Cognome nome][Cognome nome]!, tel. [Telefono].", 3,
         "Gentile Rossi MarioRossi Mario!, tel. 011 123456."},
        {"cut", Qt::Key_X, Qt::Key_End, "Gentile , tel. [Telefono].[Cognome nome]!", 2,
         "Gentile , tel. 011 123456.Rossi Mario!"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ZPWRITE w;
        w.show();
        // Real key presses need a window that is active and an editor that has the focus, hence
        // the activation, the processing of events and the click on the page.
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        QApplication::processEvents();
        EditorTesto* e = w.Editor();
        QTest::mouseClick(e->viewport(), Qt::LeftButton);
        QTest::keyClicks(e, QStringLiteral("Gentile "));
        Esegui_comando_popup(QStringLiteral("pop66a"));
        QTest::keyClicks(e, QStringLiteral(", tel. "));
        Esegui_comando_popup(QStringLiteral("pop66g"));
        QTest::keyClicks(e, QStringLiteral("."));
        ASSERT_EQ(Testo(w), QStringLiteral("Gentile [Cognome nome], tel. [Telefono]."));

        // The user selects "[Cognome nome]" with shift and the arrows, takes
        // it, and pastes it at the end of the text.
        QTest::keyClick(e, Qt::Key_Home);
        // "Gentile " is 8 characters long and "[Cognome nome]" 14. Home starts the count at the
        // beginning of the line, and the assertion below confirms that the field, and nothing
        // else, is selected.
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(e, Qt::Key_Right);
        for (int i = 0; i < 14; ++i)
            QTest::keyClick(e, Qt::Key_Right, Qt::ShiftModifier);
        ASSERT_EQ(e->textCursor().selectedText(), QStringLiteral("[Cognome nome]"));
        QTest::keyClick(e, c.tasto, Qt::ControlModifier);
        // After a copy the field is still selected, and this key also drops the selection: End
        // goes to the end of the line, Right to just after the field. Pasting without moving would
        // replace the original.
        QTest::keyClick(e, c.dove);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        // What is typed after the pasted field is not part of it.
        QTest::keyClicks(e, QStringLiteral("!"));
        EXPECT_EQ(Testo(w), QLatin1String(c.testo));
        // A copy adds a third field to the two already there, while a cut and paste leaves two.
        EXPECT_EQ(Conta_campi(*e->document()), c.campi);
        // The placeholders print with the person's data and come back.
        w.Combo2()->setCurrentIndex(1); // Rossi Mario
        scelta_stampa = {kStampantePdf, 1, false, 1, 1};
        scelte = {Percorso("incollato.pdf")};
        // The merge happens for the print alone: the PDF holds Rossi's data, and the editor shows
        // the placeholders again as soon as the call returns.
        w.Stampa();
        const QString stampato = TestoPdf(Percorso("incollato.pdf"));
        EXPECT_TRUE(stampato.contains(QLatin1String(c.unito))) << stampato.toStdString();
        EXPECT_EQ(Testo(w), QLatin1String(c.testo));
    }
}

TEST_F(ZpwriteTest, InsertingDataInTheFieldsKeepsThemForGood)
{
    ZPWRITE w;
    QTextCursor c = w.Editor()->textCursor();
    Inserisci_campo(c, QStringLiteral("[Cognome nome]"));
    c.insertText(QStringLiteral(" tel. "));
    Inserisci_campo(c, QStringLiteral("[Telefono]"));
    w.Inserisci_dati_campi();
    EXPECT_EQ(Testo(w), QStringLiteral("[Cognome nome] tel. [Telefono]")) << "no person chosen: nothing";
    w.Combo2()->setCurrentIndex(1); // Rossi Mario, 00001
    w.Inserisci_dati_campi();
    EXPECT_EQ(Testo(w), QStringLiteral("Rossi Mario tel. 011 123456"));
    // After the first merge the text holds Rossi's data and no placeholders, so choosing Bianchi
    // and inserting again cannot overwrite it.
    w.Combo2()->setCurrentIndex(0); // the fields hold data now, nothing new is merged
    w.Inserisci_dati_campi();
    EXPECT_EQ(Testo(w), QStringLiteral("Rossi Mario tel. 011 123456"));
}

TEST_F(ZpwriteTest, PrintingMergesACopyAndPutsThePlaceholdersBack)
{
    ZPWRITE w;
    QTextCursor c = w.Editor()->textCursor();
    for (int i = 0; i < 150; ++i)
        c.insertText(QStringLiteral("Riga %1\n").arg(i));
    Inserisci_campo(c, QStringLiteral("[Cognome nome]"));
    const int pagine = w.Editor()->Pagine();
    ASSERT_GE(pagine, 3);
    const QString prima = Testo(w);
    w.Combo2()->setCurrentIndex(1);
    w.testo_variato = 0;

    // Pages 2 to 3 in 2 copies: four sheets.
    scelta_stampa = {kStampantePdf, 2, true, 2, 3};
    scelte = {Percorso("stampa.pdf")};
    w.Stampa();
    EXPECT_EQ(pagine_dialogo, pagine);
    EXPECT_EQ(Pagine_pdf(Percorso("stampa.pdf")), 4);
    EXPECT_EQ(Testo(w), prima) << "the placeholders stay";
    // Merging and putting back alters the text twice, but a print must not leave the document
    // marked as changed.
    EXPECT_EQ(w.testo_variato, 0);
    EXPECT_TRUE(messaggi.vuoto());

    // A cancelled dialog prints nothing.
    stampa_confermata = false;
    scelte = {Percorso("annullata.pdf")};
    w.Stampa();
    EXPECT_FALSE(QFile::exists(Percorso("annullata.pdf")));

    // The circular: one job per recipient, the whole document, placeholders back.
    w.Label1()->setText(QStringLiteral("00001"));
    w.Circolare();
    w.Label1()->setText(QStringLiteral("00099")); // no longer in the archive: no data
    w.Circolare();
    // The circular prints the document from first to last page, once: the range and the two copies
    // still set in `scelta_stampa` from the earlier print do not apply to it.
    EXPECT_EQ(Pagine_pdf(Percorso("Temp/Circolare 00001.pdf")), pagine);
    EXPECT_EQ(Pagine_pdf(Percorso("Temp/Circolare 00099.pdf")), pagine);
    const QByteArray con_dati = Leggi_file(Percorso("Temp/Circolare 00001.pdf"));
    EXPECT_GT(con_dati.size(), 0);
    EXPECT_EQ(Testo(w), prima);
}

TEST_F(ZpwriteTest, ThePreviewShowsPairsAndRestoresThePrintScale)
{
    ZPWRITE w;
    w.Editor()->ImpostaScalaStampa(100);
    {
        WRITE1 a(w.Editor());
        MostraPerClic(&a);
        EXPECT_EQ(a.Spin()->maximum(), 0) << "one page: the spinner cannot move";
        // The label names a pair of pages even when the second does not exist; in that case the
        // right-hand picture is simply not drawn.
        EXPECT_EQ(a.Label1()->text(), QStringLiteral("Pagina  1 - 2"));
        EXPECT_TRUE(a.Picture1()->Disegnata());
        EXPECT_FALSE(a.Picture2()->Disegnata());
        // While the preview is open it changes the print scale of the editor it was given. Every
        // way of leaving must put the 100 back, or later prints would come out reduced.
        EXPECT_LT(w.Editor()->ScalaStampa(), 100) << "the page fits into the picture";
        EXPECT_GT(w.Editor()->ScalaStampa(), 0);
        Clicca(a.Cancel());
        EXPECT_EQ(w.Editor()->ScalaStampa(), 100);
    }
    QTextCursor c = w.Editor()->textCursor();
    QTextBlockFormat salto;
    // A page break before each new block gives exactly five pages with one character on each.
    salto.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertText(QStringLiteral("1"));
    for (int i = 2; i <= 5; ++i) {
        c.insertBlock(salto);
        c.insertText(QString::number(i));
    }
    ASSERT_EQ(w.Editor()->Pagine(), 5);
    {
        WRITE1 a(w.Editor());
        // The spinner counts pairs from 0: five pages make three pairs, so its maximum is 2. At
        // value 2 the pair is pages 2 x 2 + 1 = 5 and 6, and page 6 does not exist.
        EXPECT_EQ(a.Spin()->maximum(), 2);
        a.Spin()->setValue(2);
        EXPECT_EQ(a.Label1()->text(), QStringLiteral("Pagina  5 - 6"));
        EXPECT_TRUE(a.Picture1()->Disegnata());
        EXPECT_FALSE(a.Picture2()->Disegnata());
        a.reject(); // Esc or the close box
        EXPECT_EQ(w.Editor()->ScalaStampa(), 100);
    }
    {
        WRITE1 a(w.Editor());
        a.grab(); // paints both pages
    } // destroyed without closing: the scale is restored all the same
    EXPECT_EQ(w.Editor()->ScalaStampa(), 100);
}

TEST_F(ZpwriteTest, TheTableDialogInsertsRowsByColumns)
{
    ZPWRITE w;
    Write4 d(w.Editor());
    MostraPerClic(&d);
    EXPECT_EQ(d.Combo1()->count(), 99);
    EXPECT_EQ(d.Combo1()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(d.Combo2()->count(), 19);
    // The column list runs from 2 to 20, so an item's number is its index plus 2 and there are 19
    // of them.
    EXPECT_EQ(d.Combo2()->itemText(18), QStringLiteral("20"));
    d.Combo1()->setCurrentText(QStringLiteral("3"));
    d.Combo2()->setCurrentText(QStringLiteral("4"));
    Clicca(d.command1());
    // The cursor is left inside the new table, which is also where the border command looks for
    // the table to change.
    QTextTable* t = w.Editor()->textCursor().currentTable();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rows(), 3);
    EXPECT_EQ(t->columns(), 4);
    const int bordo = static_cast<int>(t->format().border());
    w.Bordi_tabella();
    EXPECT_NE(static_cast<int>(w.Editor()->textCursor().currentTable()->format().border()), bordo);

    Write4 annulla(w.Editor());
    MostraPerClic(&annulla);
    Clicca(annulla.Command2());
    int tabelle = 0;
    // Tables are child frames of the document's root frame. The single one found is from the first
    // dialog; the cancelled one added none.
    for (QTextFrame* f : w.Editor()->document()->rootFrame()->childFrames())
        tabelle += qobject_cast<QTextTable*>(f) ? 1 : 0;
    EXPECT_EQ(tabelle, 1);
}

TEST_F(ZpwriteTest, ThePageDialogEditsThePageInCentimetres)
{
    ZPWRITE w;
    // "OK" stores the page, then the editor takes it.
    AlProssimo<frmPageDlg>([](frmPageDlg* d) {
        EXPECT_EQ(d->txtPaperWidth()->text(), QStringLiteral("21,00"));
        EXPECT_EQ(d->txtPaperHeight()->text(), QStringLiteral("29,69"));
        EXPECT_EQ(d->cboPaperSize()->currentText(), QStringLiteral("A4"));
        EXPECT_TRUE(d->btnOK()->isEnabled());
        d->txtLeftMargin()->setText(QStringLiteral("0"));
        EXPECT_FALSE(d->btnOK()->isEnabled());
        // The two margins of 10,5 add up to the full 21 cm width of the sheet, so no room is left
        // for text and "OK" is disabled.
        d->txtLeftMargin()->setText(QStringLiteral("10,5"));
        d->txtRightMargin()->setText(QStringLiteral("10,5"));
        EXPECT_FALSE(d->btnOK()->isEnabled()) << "the side margins leave no room";
        d->txtLeftMargin()->setText(QStringLiteral("2"));
        d->txtRightMargin()->setText(QStringLiteral("1,5"));
        d->cboPaperSize()->setCurrentIndex(3);
        d->Scelta_carta(3); // the user's choice of "Lettera"
        EXPECT_EQ(d->txtPaperWidth()->text(), QStringLiteral("21,59"));
        EXPECT_EQ(d->txtPaperHeight()->text(), QStringLiteral("27,94"));
        // Entry 5 has no size of its own and leaves the measures as they are. It is also the entry
        // recognised when the height becomes 29,8, which matches none of the listed papers.
        d->Scelta_carta(5);
        EXPECT_EQ(d->txtPaperWidth()->text(), QStringLiteral("21,59"));
        d->txtPaperHeight()->setText(QStringLiteral("29,8"));
        d->Riconosci();
        EXPECT_EQ(d->cboPaperSize()->currentIndex(), 5);
        d->txtPaperWidth()->setText(QStringLiteral("21"));
        // The dialog showed the A4 height as 29,69; the usual 29,7 is recognised as A4 as well.
        d->txtPaperHeight()->setText(QStringLiteral("29,7"));
        d->Riconosci();
        EXPECT_EQ(d->cboPaperSize()->currentIndex(), 0);
        Clicca(d->btnOK());
    });
    w.zpwrite_dialog1();
    // The page is kept in twips at 567 per centimetre: 21 gives 11907, 29,7 gives 16839,9 rounded
    // to 16840, and the left margin of 2 gives 1134. The right margin of 1,5 gives 850,5 and is
    // stored as 850. The two margins of 1440 were not touched.
    EXPECT_EQ(w.Editor()->Pagina(), (PaginaDocumento{11907, 16840, 1134, 1440, 850, 1440}));
    EXPECT_EQ(formato_pagina.formato_carta, 0);

    // "&Annulla" after changes: the editor's page stays.
    const PaginaDocumento prima = w.Editor()->Pagina();
    AlProssimo<frmPageDlg>([](frmPageDlg* d) {
        d->txtTopMargin()->setText(QStringLiteral("5"));
        Clicca(d->btnCancel());
    });
    w.zpwrite_dialog1();
    EXPECT_EQ(w.Editor()->Pagina(), prima);
}

TEST_F(ZpwriteTest, TheMinutesListOpensAMinuteInTheWordProcessor)
{
    RegistraFinestreDocumenti();
    VERB v;
    EXPECT_EQ(v.List1()->count(), 0) << "an empty folder: an empty list";
    v.Apri(); // nothing chosen: nothing happens
    EXPECT_EQ(Finestra(QStringLiteral("ZPWRITE")), nullptr);

    QTextDocument d;
    d.setPlainText(QStringLiteral("Verbale di assemblea"));
    const PaginaDocumento p{11906, 16837, 1000, 1000, 1000, 1000};
    ASSERT_EQ(Salva_file_documento(Percorso("verbali/2024 assemblea.ver"), 3, d, p), EsitoFile::Fatto);
    ASSERT_EQ(Salva_file_documento(Percorso("verbali/Bilancio.ver"), 3, d, p), EsitoFile::Fatto);
    // A document that is not a minute, in the same folder, to show that the list takes the .ver
    // files and leaves others out.
    ASSERT_EQ(Salva_file_documento(Percorso("verbali/lettera.zwd"), 3, d, p), EsitoFile::Fatto);
    v.show();
    QEvent attiva(QEvent::WindowActivate);
    // The activation event is sent by hand, so that the reading of the folder does not depend on
    // the window system giving the window the focus.
    QApplication::sendEvent(&v, &attiva);
    ASSERT_EQ(v.List1()->count(), 2) << "the list is read again when the window is activated";
    EXPECT_EQ(v.List1()->item(0)->text(), QStringLiteral("2024 assemblea"));
    EXPECT_EQ(v.List1()->item(1)->text(), QStringLiteral("Bilancio"));

    // A double click chooses the line and opens nothing: only "OK" opens.
    const QRect riga = v.List1()->visualItemRect(v.List1()->item(1));
    QTest::mouseClick(v.List1()->viewport(), Qt::LeftButton, {}, riga.center());
    QTest::mouseDClick(v.List1()->viewport(), Qt::LeftButton, {}, riga.center());
    EXPECT_EQ(v.List1()->currentRow(), 1);
    EXPECT_EQ(Finestra(QStringLiteral("ZPWRITE")), nullptr);
    EXPECT_EQ(apri_verbale, 0);
    QTest::mouseClick(v.command1(), Qt::LeftButton);
    auto* w = qobject_cast<ZPWRITE*>(Finestra(QStringLiteral("ZPWRITE")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Testo(*w), QStringLiteral("Verbale di assemblea"));
    // The list shows names without folder or extension, but the word processor receives the full
    // path, and `apri_verbale` is already back to 0 once the minute is loaded.
    EXPECT_EQ(nome_documento, Percorso("verbali/Bilancio.ver"));
    EXPECT_EQ(w->Editor()->Pagina(), p);
    EXPECT_EQ(apri_verbale, 0);
    EXPECT_TRUE(v.isVisible()) << "the list stays open";
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}


TEST_F(ZpwriteTest, InsertKeyAndControlCharactersToggle)
{
    ZPWRITE w;
    MostraPerClic(&w);
    QKeyEvent ins(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(w.Editor(), &ins);
    EXPECT_EQ(w.stato_tasto_ins, 1);
    EXPECT_TRUE(w.Editor()->overwriteMode());
    QApplication::sendEvent(w.Editor(), &ins);
    EXPECT_EQ(w.stato_tasto_ins, 0);
    EXPECT_FALSE(w.Editor()->overwriteMode());

    Clicca(w.Pulsante(13));
    EXPECT_EQ(w.caratteri_controllo, 1);
    EXPECT_TRUE(w.Editor()->CaratteriControllo());
    // The button's checked state is the reverse of the counter: it is checked while the control
    // characters are hidden.
    EXPECT_FALSE(w.Pulsante(13)->isChecked());
    Clicca(w.Pulsante(13));
    EXPECT_EQ(w.caratteri_controllo, 0);
    EXPECT_FALSE(w.Editor()->CaratteriControllo());
    EXPECT_TRUE(w.Pulsante(13)->isChecked());
}

// The window at its own size: the list of names stands in sight, a click
// on it and the person's initial choose him, and a click on "Inserisce dati
// nei campi" merges his data.
TEST_F(ZpwriteTest, APersonIsChosenAndMergedAtTheWindowsOwnSize)
{
    ZPWRITE w;
    utente::Attiva(&w);
    // At 96 dots per inch a pixel is 15 twips, so 11000 twips are about 733 pixels, under the
    // limit of 800.
    ASSERT_LT(w.width(), 800) << "the window at its own size, 11000 twips";
    QComboBox* nomi = w.Combo2();
    ASSERT_TRUE(nomi->isVisible());
    // The box's position is translated into the window's coordinates, since it may sit inside
    // another widget; the whole of it must fall within the window.
    const QRect posto(nomi->mapTo(&w, QPoint(0, 0)), nomi->size());
    EXPECT_TRUE(w.rect().contains(posto)) << posto.x() << "," << posto.y() << " " << posto.width() << " in "
                                          << w.width();
    QTextCursor c = w.Editor()->textCursor();
    Inserisci_campo(c, QStringLiteral("[Cognome nome]"));
    utente::Clic(nomi);
    // The click may have opened the list. Closing it leaves the focus on the box, so that the
    // initial typed next reaches the box itself.
    if (nomi->view()->isVisible())
        nomi->hidePopup();
    ASSERT_EQ(QApplication::focusWidget(), nomi);
    utente::Digita(QStringLiteral("R"));
    // The name is 11 characters long; the rest of the item, the blanks and the code, is left out
    // of the comparison.
    EXPECT_EQ(nomi->currentText().left(11), QStringLiteral("Rossi Mario"));
    auto* inserisci = w.findChild<QPushButton*>(QStringLiteral("CSCmdBtn14"));
    ASSERT_NE(inserisci, nullptr);
    ASSERT_TRUE(inserisci->isVisible());
    utente::Clic(inserisci);
    EXPECT_EQ(Testo(w), QStringLiteral("Rossi Mario"));
}

// The page of the word processor keeps Tab as a character typed.
TEST_F(ZpwriteTest, ThePageKeepsTabAsACharacter)
{
    ZPWRITE w;
    utente::Attiva(&w);
    utente::Clic(w.Editor()->viewport());
    ASSERT_EQ(QApplication::focusWidget(), w.Editor());
    utente::Digita(QStringLiteral("a"));
    utente::Premi(Qt::Key_Tab);
    utente::Digita(QStringLiteral("b"));
    // In a plain form Tab would move the focus to the next control. Here it has to stay, so that
    // the "b" typed after it lands in the same text.
    EXPECT_EQ(QApplication::focusWidget(), w.Editor());
    EXPECT_EQ(Testo(w), QStringLiteral("a\tb"));
}

TEST_F(ZpwriteTest, TheNamesListsDeleteKeyLeavesNoPerson)
{
    ZPWRITE w;
    w.Combo2()->setCurrentIndex(1);
    QKeyEvent canc(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // Delete on the list goes back to the state of a fresh window, with no person chosen to merge.
    QApplication::sendEvent(w.Combo2(), &canc);
    EXPECT_EQ(w.Combo2()->currentIndex(), -1);
}

} // namespace
} // namespace zp::test
namespace zp::test {
namespace {

// The font box of the formatting bar is a plain list: the letters typed of
// a font's name stay as typed and change nothing; the whole name typed and
// left, or a font chosen from the list, is the font of what is typed next.
TEST_F(ZpwriteTest, TheFontBoxKeepsLettersTypedAndTakesAFontNamedWholeOrChosen)
{
    RegistraFinestreDocumenti();
    Esegui_comando(QStringLiteral("v2"));
    auto* w = qobject_cast<ZPWRITE*>(Finestra(QStringLiteral("ZPWRITE")));
    ASSERT_NE(w, nullptr);
    utente::Attiva(w);
    auto* caratteri = w->findChild<QComboBox*>(QStringLiteral("Carattere"));
    ASSERT_NE(caratteri, nullptr);
    // Two different fonts are needed, one to type and one to choose, so that the second change
    // cannot be mistaken for the first. They are taken from the end of the list.
    ASSERT_GE(caratteri->count(), 2);
    // Reads the font that the next typed character would get, not that of existing text. It is
    // empty when the format names no family.
    const auto famiglia = [w] {
        const QStringList f = w->Editor()->currentCharFormat().fontFamilies().toStringList();
        return f.isEmpty() ? QString() : f.first();
    };
    const QString prima = famiglia();
    const QString scelto = caratteri->itemText(caratteri->count() - 1);
    const QString scritto = caratteri->itemText(caratteri->count() - 2);
    // Empties the box as a user would and types into it, but does not leave it: a typed name takes
    // effect on leaving, so the caller presses Tab when it wants that.
    const auto scrivi = [&](const QString& testo) {
        utente::Clic(caratteri->lineEdit());
        utente::Premi(Qt::Key_A, Qt::ControlModifier);
        utente::Premi(Qt::Key_Delete);
        utente::Digita(testo);
    };
    // The beginning of a name: as typed, the font as it was.
    scrivi(scritto.left(3));
    EXPECT_EQ(caratteri->currentText(), scritto.left(3));
    utente::Premi(Qt::Key_Tab);
    // Leaving the box with an incomplete name neither completes it nor falls back to another
    // entry.
    EXPECT_EQ(caratteri->currentText(), scritto.left(3));
    EXPECT_EQ(famiglia(), prima);
    // A whole name typed and left.
    scrivi(scritto);
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(famiglia(), QFont(scritto).family());
    // A font chosen from the list.
    ScegliDallElenco(caratteri, scelto);
    EXPECT_EQ(famiglia(), QFont(scelto).family());
    // Clears the changed mark so that closing does not ask whether to save.
    w->testo_variato = 0;
    w->close();
    QApplication::processEvents();
}

} // namespace
} // namespace zp::test
