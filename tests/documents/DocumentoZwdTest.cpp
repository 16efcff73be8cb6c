// The document files: the head of the own format byte by byte, the formats
// by extension, the minutes-folder rule, the save that never leaves a
// half-written file, and the proposals of the save dialog.
#include "FixtureDocumenti.h"

#include "documents/DocumentoZwd.h"
#include "platform/TestoRtf.h"

#include <QFileInfo>
#include <QTextDocument>
#include <QtEndian>

namespace zp::test {
namespace {

// Checks how documents go to disk and come back in the own, rich text, HTML and plain text
// formats. The first tests work on bytes in memory, comparing the head of the own format with one
// built by hand from little-endian integers. Later ones save and load real files in the fixture's
// folder, writing some by hand to get old, wrong or broken content. The rest cover the choice of
// format by extension, the minutes folder and the save dialog; there the fixture supplies the
// answers in advance and records what was shown.
QByteArray Int32(int32_t v)
{
    QByteArray b(4, '\0');
    // The byte order is fixed here whatever the machine, so the expected bytes do not depend on
    // where the test runs.
    qToLittleEndian<int32_t>(v, b.data());
    return b;
}

TEST(DocumentoZwd, TheHeadIsTypeThenPageWithHeightBeforeWidth)
{
    // Six different values, so that two swapped fields cannot pass unnoticed.
    const PaginaDocumento p{11906, 16837, 1134, 1418, 1701, 1985};
    const QByteArray t = Testa_documento(p);
    // 4 bytes of type, six page values of 4 bytes each and 2 bytes of paper format make 30.
    ASSERT_EQ(t.size(), 30);
    // The four margins come first, then height 16837 before width 11906, the reverse of their
    // order in PaginaDocumento. The two zero bytes are the paper format.
    const QByteArray atteso = Int32(23) + Int32(1134) + Int32(1418) + Int32(1701) + Int32(1985) + Int32(16837)
                              + Int32(11906) + QByteArray("\0\0", 2);
    EXPECT_EQ(t.toHex(), atteso.toHex());
    EXPECT_EQ(t.left(4).toHex(), QByteArray("17000000"));

    TestaDocumento letta;
    ASSERT_EQ(Leggi_testa_documento(t + "corpo", false, letta), EsitoTesta::Letta);
    EXPECT_EQ(letta.tipo, 23);
    EXPECT_EQ(letta.corpo, 30);
    EXPECT_EQ(letta.pagina, p);
    EXPECT_EQ(letta.formato.formato_carta, 0);
    EXPECT_EQ(letta.formato.altezza, 16837);
    EXPECT_EQ(letta.formato.larghezza, 11906);
}

TEST(DocumentoZwd, TheHeadsKindsAreReadByTheirType)
{
    struct Caso {
        QByteArray dati;
        bool verbale;
        EsitoTesta esito;
        qsizetype corpo;
    };
    // The record in file order: four margins, height 5000, width 6000 and paper format 3. It takes
    // 26 bytes, so after the type the body starts at 30.
    const QByteArray pagina = Codifica_formato_pagina({100, 200, 300, 400, 5000, 6000, 3});
    // For an ordinary document type 20 has no page record, 23 has one and 7 is refused. With the
    // minute flag the type does not matter and the page record is read even after 20. "short"
    // leaves 9 bytes of the 30 needed, and a single byte does not even hold the type.
    const Caso casi[] = {
        {Int32(20) + "x", false, EsitoTesta::Letta, 4},
        {Int32(23) + pagina + "x", false, EsitoTesta::Letta, 30},
        {Int32(7) + pagina + "x", false, EsitoTesta::TipoErrato, 0},
        {Int32(7) + pagina + "x", true, EsitoTesta::Letta, 30}, // a minute is read as type 23
        {Int32(20) + pagina + "x", true, EsitoTesta::Letta, 30},
        {Int32(23) + "short", false, EsitoTesta::Troncata, 0},
        {QByteArray("\x17", 1), false, EsitoTesta::Troncata, 0},
    };
    for (const Caso& c : casi) {
        TestaDocumento t;
        EXPECT_EQ(Leggi_testa_documento(c.dati, c.verbale, t), c.esito) << c.dati.toHex().constData();
        // The offset is compared only for heads that were read; the 0 in the failing rows is a
        // filler.
        if (c.esito == EsitoTesta::Letta)
            EXPECT_EQ(t.corpo, c.corpo) << c.dati.toHex().constData();
    }
    TestaDocumento t20;
    // Four bytes are a complete type 20 head. With no page stored, the page becomes A4 with
    // margins of 1440.
    Leggi_testa_documento(Int32(20), false, t20);
    EXPECT_EQ(t20.pagina, (PaginaDocumento{11906, 16837, 1440, 1440, 1440, 1440}));
    TestaDocumento t23;
    Leggi_testa_documento(Int32(23) + pagina, false, t23);
    EXPECT_EQ(t23.formato.formato_carta, 3);
    // Width and height change places on the way from the file record: 5000, 6000 becomes 6000,
    // 5000, while the margins keep their order.
    EXPECT_EQ(t23.pagina, (PaginaDocumento{6000, 5000, 100, 200, 300, 400}));
}

TEST(DocumentoZwd, FormatsByTheNamesEnd)
{
    struct Caso {
        const char* nome;
        int16_t apertura;
        int16_t salvataggio;
    };
    // The two numbers differ only for an unknown or absent extension: such a file is opened as
    // plain text (1) but saved in the own format (3). Letter case does not count.
    const Caso casi[] = {
        {"lettera.zwd", 3, 3},  {"LETTERA.ZWD", 3, 3},   {"assemblea.ver", 3, 3}, {"nota.rtf", 5, 5},
        {"pagina.htm", 4, 4},   {"pagina.HTML", 4, 4},   {"pagina.html", 4, 4},   {"testo.txt", 1, 1},
        {"vecchio.doc", 1, 3},  {"senza", 1, 3},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(Formato_apertura(QLatin1String(c.nome)), c.apertura) << c.nome;
        EXPECT_EQ(Formato_salvataggio(QLatin1String(c.nome)), c.salvataggio) << c.nome;
    }
}

TEST_F(FixtureDocumenti, AMinuteChosenOutsideItsFolderGoesIntoItAfterOneQuestion)
{
    // The path is passed by reference: the rule may rewrite it, and returns whether the save can
    // go on.
    QString dentro = Percorso("verbali/assemblea.ver");
    ASSERT_TRUE(Regola_cartella_verbali(dentro));
    EXPECT_EQ(dentro, Percorso("verbali/assemblea.ver"));
    EXPECT_TRUE(messaggi.vuoto()) << "inside the folder nothing is asked";

    QString fuori = QStringLiteral("/altrove/cartella/assemblea.ver");
    // The answer has to be queued before the call that shows the message.
    messaggi.rispondi(1);
    ASSERT_TRUE(Regola_cartella_verbali(fuori));
    EXPECT_EQ(fuori, Percorso("verbali/assemblea.ver"));
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().stile, 49);
    EXPECT_EQ(messaggi.ultimo().testo,
              QStringLiteral("Il documento è stato chiesto di salvarlo come Verbale. Verrà salvato nella cartella "
                             "predefinita contenente i verbali."));
    EXPECT_GE(messaggi.beep(), 1);

    // Only answer 1 was accepted above; each of these refuses the save. The upper-case extension
    // shows that ".VER" counts as a minute too.
    for (int16_t risposta : {int16_t(0), int16_t(2), int16_t(7)}) {
        QString rifiutato = QStringLiteral("/altrove/assemblea.VER");
        messaggi.rispondi(risposta);
        EXPECT_FALSE(Regola_cartella_verbali(rifiutato)) << risposta;
    }
    // Another extension is left where the user put it, with the path unchanged.
    QString lettera = QStringLiteral("/altrove/lettera.zwd");
    EXPECT_TRUE(Regola_cartella_verbali(lettera));
    EXPECT_EQ(lettera, QStringLiteral("/altrove/lettera.zwd"));
}

TEST_F(FixtureDocumenti, AnOwnDocumentSavedReopensWithThePageAndText)
{
    QTextDocument d;
    d.setPlainText(QStringLiteral("Convocazione\nAssemblea ordinaria"));
    // A page other than A4, so a load that fell back to the default page would fail the
    // comparison.
    const PaginaDocumento p{12240, 15840, 1000, 1100, 1200, 1300};
    const QString file = Percorso("lettera.zwd");
    ASSERT_EQ(Salva_file_documento(file, FormatoDocumento_proprio, d, p), EsitoFile::Fatto);
    const QByteArray dati = Leggi_file(file);
    EXPECT_EQ(dati.left(30).toHex(), Testa_documento(p).toHex());
    EXPECT_TRUE(dati.mid(30).startsWith("{\\rtf1")) << "the body starts at byte 30";

    QTextDocument letto;
    PaginaDocumento pagina;
    DatiFormatoPagina formato;
    ASSERT_EQ(Carica_file_documento(file, FormatoDocumento_proprio, false, letto, pagina, &formato), EsitoFile::Fatto);
    EXPECT_EQ(letto.toPlainText(), d.toPlainText());
    EXPECT_EQ(pagina, p);
    EXPECT_EQ(formato.formato_carta, 0);
}

TEST_F(FixtureDocumenti, ATypeTwentyFileOpensOnAnA4PageWithItsBodyAtByteFour)
{
    QTextDocument d;
    d.setPlainText(QStringLiteral("vecchio documento"));
    const QString file = Percorso("vecchio.zwd");
    {
        // The inner block matters: the QFile destructor closes the file, so all its bytes are on
        // disk before the load reads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The body follows the type directly, with no page record between them.
        f.write(Int32(20) + ScriviRtf(d).toLatin1());
    }
    QTextDocument letto;
    // Starting values unlike A4 prove that the load sets the page itself.
    PaginaDocumento pagina{100, 100, 1, 1, 1, 1};
    ASSERT_EQ(Carica_file_documento(file, FormatoDocumento_proprio, false, letto, pagina), EsitoFile::Fatto);
    EXPECT_EQ(letto.toPlainText(), QStringLiteral("vecchio documento"));
    EXPECT_EQ(pagina, (PaginaDocumento{11906, 16837, 1440, 1440, 1440, 1440}));
}

TEST_F(FixtureDocumenti, FailedLoadsLeaveTheDocumentAndPage)
{
    QTextDocument d;
    d.setPlainText(QStringLiteral("resta"));
    // Marker values, checked once after all four failed loads together with the text "resta".
    PaginaDocumento p{1, 2, 3, 4, 5, 6};
    {
        QFile f(Percorso("tipo7.zwd"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The page record is complete, so the type is the only reason for the refusal.
        f.write(Int32(7) + Codifica_formato_pagina({}) + "{\\rtf1 x}");
    }
    EXPECT_EQ(Carica_file_documento(Percorso("tipo7.zwd"), 3, false, d, p), EsitoFile::TipoErrato);
    EXPECT_EQ(Carica_file_documento(Percorso("manca.zwd"), 3, false, d, p), EsitoFile::NonAperto);
    // A missing file gives NonCaricato in rich text but NonAperto in the own format: the result
    // depends on the format as well as on the cause.
    EXPECT_EQ(Carica_file_documento(Percorso("manca.rtf"), 5, false, d, p), EsitoFile::NonCaricato);
    {
        QFile f(Percorso("rotto.rtf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Both groups are left open, so the reader fails after it has already met some text; none
        // of it may reach the document.
        f.write("{\\rtf1 {\\b aperto");
    }
    EXPECT_EQ(Carica_file_documento(Percorso("rotto.rtf"), 5, false, d, p), EsitoFile::NonCaricato);
    EXPECT_EQ(d.toPlainText(), QStringLiteral("resta"));
    EXPECT_EQ(p, (PaginaDocumento{1, 2, 3, 4, 5, 6}));
}

TEST_F(FixtureDocumenti, RichTextCarriesThePageAndKeepsTheEditorsWhenItHasNone)
{
    QTextDocument d;
    d.setPlainText(QStringLiteral("nota"));
    const PaginaDocumento p{8418, 11906, 700, 800, 900, 1000};
    ASSERT_EQ(Salva_file_documento(Percorso("nota.rtf"), 5, d, p), EsitoFile::Fatto);
    QTextDocument letto;
    PaginaDocumento pagina;
    ASSERT_EQ(Carica_file_documento(Percorso("nota.rtf"), 5, false, letto, pagina), EsitoFile::Fatto);
    EXPECT_EQ(pagina, p);

    {
        QFile f(Percorso("senza.rtf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 solo testo\\par}");
    }
    PaginaDocumento prima{1, 2, 3, 4, 5, 6};
    ASSERT_EQ(Carica_file_documento(Percorso("senza.rtf"), 5, false, letto, prima), EsitoFile::Fatto);
    // Rich text without page data keeps the caller's page, unlike a type 20 file, which sets A4.
    EXPECT_EQ(prima, (PaginaDocumento{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(letto.toPlainText(), QStringLiteral("solo testo"));
}

TEST_F(FixtureDocumenti, TextAndHtmlFilesReadBack)
{
    QTextDocument d;
    d.setPlainText(QStringLiteral("Città: Torino\nTotale € 10"));
    ASSERT_EQ(Salva_file_documento(Percorso("t.txt"), 1, d, {}), EsitoFile::Fatto);
    // "à" is the single byte E0 and "€" is 80, and the one line break becomes two bytes.
    EXPECT_EQ(Leggi_file(Percorso("t.txt")), QByteArray("Citt\xE0: Torino\r\nTotale \x80 10"))
        << "Windows code page with CR LF";
    ASSERT_EQ(Salva_file_documento(Percorso("t.html"), 4, d, {}), EsitoFile::Fatto);
    for (const char* nome : {"t.txt", "t.html"}) {
        QTextDocument letto;
        PaginaDocumento p;
        ASSERT_EQ(Carica_file_documento(Percorso(nome), Formato_apertura(QLatin1String(nome)), false, letto, p),
                  EsitoFile::Fatto);
        EXPECT_EQ(letto.toPlainText(), d.toPlainText()) << nome;
    }
    // Valid UTF-8 is read as such: C3 A0 is "à". In the next check E0 alone is not valid UTF-8, so
    // it is read in the Windows code page and gives the same text.
    EXPECT_EQ(Testo_da_byte("gi\xC3\xA0"), QStringLiteral("già"));
    EXPECT_EQ(Testo_da_byte("gi\xE0"), QStringLiteral("già"));
    EXPECT_EQ(Byte_da_testo(QStringLiteral("Ω")), QByteArray("\xCE\xA9")) << "beyond the code page: UTF-8";
}

// Saving over a longer file leaves only the new document; a save that
// cannot be written leaves the old file whole.
TEST_F(FixtureDocumenti, SavingWritesANewFileInPlaceOfTheOld)
{
    const QString file = Percorso("lungo.zwd");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Far longer than the new document. Writing over the start without cutting the rest would
        // leave the size at 100000 and a tail of x's.
        f.write(QByteArray(100000, 'x'));
    }
    QTextDocument d;
    d.setPlainText(QStringLiteral("breve"));
    ASSERT_EQ(Salva_file_documento(file, 3, d, {}), EsitoFile::Fatto);
    const QByteArray dati = Leggi_file(file);
    EXPECT_LT(dati.size(), 5000);
    EXPECT_FALSE(dati.contains("xxxx"));
    QTextDocument letto;
    PaginaDocumento p;
    ASSERT_EQ(Carica_file_documento(file, 3, false, letto, p), EsitoFile::Fatto);
    EXPECT_EQ(letto.toPlainText(), QStringLiteral("breve"));

    // A folder where the file should go cannot take it.
    QDir().mkpath(Percorso("cartella.zwd"));
    // The same obstacle is reported as NonAperto for the own format and NonSalvato for rich text.
    // A missing parent folder is not created by the save.
    EXPECT_EQ(Salva_file_documento(Percorso("cartella.zwd"), 3, d, {}), EsitoFile::NonAperto);
    EXPECT_EQ(Salva_file_documento(Percorso("cartella.zwd"), 5, d, {}), EsitoFile::NonSalvato);
    EXPECT_EQ(Salva_file_documento(Percorso("manca/x.zwd"), 3, d, {}), EsitoFile::NonAperto);
}

TEST_F(FixtureDocumenti, TheSaveDialogProposesTheDocumentsNameAndExtension)
{
    nome_documento.clear();
    // An empty choice stands for a cancelled dialog. The result is then empty and the dialog is
    // shown once, not repeated.
    scelte = {QString(), QString()};
    EXPECT_TRUE(Scegli_file_salvataggio().isEmpty());
    ASSERT_EQ(dialoghi.size(), 1u);
    EXPECT_EQ(dialoghi[0].estensione, QStringLiteral(".zwd"));
    EXPECT_EQ(dialoghi[0].titolo, QStringLiteral("Salva"));
    EXPECT_EQ(dialoghi[0].flag, 2054);
    EXPECT_TRUE(dialoghi[0].salva);
    EXPECT_EQ(dialoghi[0].filtro,
              QStringLiteral("ZeplanoWrite (*.zwd)|*.zwd|Verbale (*.ver)|*.ver|Rich Text Format (*.rtf)|*.rtf|"
                             "Hypertext Markup Language(*.htm, *.html)|*.htm|Solo testo (*.txt)|*.txt"));

    nome_documento = QStringLiteral("/dati/lettere/lettera.rtf");
    scelte = {QStringLiteral("/dati/lettere/lettera2.rtf")};
    EXPECT_EQ(Scegli_file_salvataggio(), QStringLiteral("/dati/lettere/lettera2.rtf"));
    EXPECT_EQ(dialoghi[1].estensione, QStringLiteral(".rtf"));
    // The extension is proposed separately, so it is taken off the name: "lettera.rtf" gives
    // "lettera" and ".rtf".
    EXPECT_EQ(dialoghi[1].nome_file, QStringLiteral("/dati/lettere/lettera"));

    // A name too short to carry an extension: ".zwd", and the name the
    // dialog last held.
    nome_documento = QStringLiteral("a.tx");
    // The returned path is ignored, as only the recorded proposal matters here.
    Scegli_file_salvataggio();
    EXPECT_EQ(dialoghi[2].estensione, QStringLiteral(".zwd"));
    EXPECT_EQ(dialoghi[2].nome_file, QStringLiteral("/dati/lettere/lettera2.rtf"));
}


TEST_F(FixtureDocumenti, TheMinutesFolderIsFoundInAnyLetterCase)
{
    EXPECT_EQ(Cartella_verbali(), Percorso("verbali"));
    // The existing folder must go first, or the search would still find it. With none left the
    // answer is the default spelling "Verbali", and once "VERBALI" exists its own spelling is
    // returned.
    ASSERT_TRUE(QDir(Percorso("verbali")).removeRecursively());
    EXPECT_EQ(Cartella_verbali(), Percorso("Verbali")) << "the folder the start-up creates";
    QDir().mkpath(Percorso("VERBALI"));
    EXPECT_EQ(Cartella_verbali(), Percorso("VERBALI"));
}

} // namespace
} // namespace zp::test
