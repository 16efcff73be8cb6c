// The rich-text engine: what the editor writes reads back the same, and the
// RTF of other programs reads as its text and formatting.
#include "platform/StampaRtf.h"
#include "platform/TestoRtf.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

namespace zp {
namespace {

// Builds the character format a test writes with. A colour left out is an invalid QColor and is
// not set at all, so the format has no foreground or background property, which is different from
// having a black or white one. Weight is likewise set only for bold, while italic and underline
// are set either way.
QTextCharFormat Carattere(const QString& famiglia, double punti, bool grassetto, bool corsivo, bool sottolineato,
                          QColor colore = QColor(), QColor sfondo = QColor())
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{famiglia});
    f.setFontPointSize(punti);
    if (grassetto) f.setFontWeight(QFont::Bold);
    f.setFontItalic(corsivo);
    f.setFontUnderline(sottolineato);
    if (colore.isValid()) f.setForeground(colore);
    if (sfondo.isValid()) f.setBackground(sfondo);
    return f;
}

// The fragments of a block as (text, format) pairs.
std::vector<std::pair<QString, QTextCharFormat>> Frammenti(const QTextBlock& b)
{
    // Qt keeps neighbouring text of equal format in one fragment, so the length of this list is
    // the number of format runs in the block. The tests check it before indexing, and an empty
    // block gives an empty list.
    std::vector<std::pair<QString, QTextCharFormat>> v;
    for (auto it = b.begin(); !it.atEnd(); ++it)
        v.emplace_back(it.fragment().text(), it.fragment().charFormat());
    return v;
}

TEST(TestoRtf, FormattedParagraphsReadBackAsWritten)
{
    QTextDocument d;
    QTextCursor c(&d);
    QTextBlockFormat centrato;
    centrato.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centrato);
    c.insertText(QStringLiteral("Verbale d'assemblea"), Carattere("Times New Roman", 14, true, false, false));
    QTextBlockFormat destra;
    destra.setAlignment(Qt::AlignRight);
    c.insertBlock(destra);
    c.insertText(QStringLiteral("Città: "), Carattere("Arial", 10, false, true, false, QColor(200, 0, 0)));
    // Braces and the backslash are RTF syntax, so they come back only if the writer escapes them.
    // The tab, the euro sign and the omega each need a form of their own too.
    c.insertText(QStringLiteral("Torino {€ 1.234,56}\tΩ\\"),
                 Carattere("Arial", 10, false, false, true, QColor(), QColor(255, 255, 0)));
    QTextBlockFormat giustificato;
    giustificato.setAlignment(Qt::AlignJustify);
    c.insertBlock(giustificato);
    c.insertBlock(QTextBlockFormat()); // an empty last paragraph is kept

    QTextDocument letto;
    ASSERT_TRUE(LeggiRtf(ScriviRtf(d), letto));
    // Four blocks: centred, right-aligned, then a justified one and a plain one, both empty. The
    // assertion stops the test here, since the checks below walk from block to block.
    ASSERT_EQ(letto.blockCount(), 4);
    EXPECT_EQ(letto.toPlainText(), d.toPlainText());

    const QTextBlock b0 = letto.begin();
    EXPECT_EQ(b0.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const auto f0 = Frammenti(b0);
    ASSERT_EQ(f0.size(), 1u);
    EXPECT_EQ(f0[0].second.fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});
    EXPECT_EQ(f0[0].second.fontPointSize(), 14);
    EXPECT_EQ(f0[0].second.fontWeight(), QFont::Bold);

    const QTextBlock b1 = b0.next();
    EXPECT_TRUE(b1.blockFormat().alignment() & Qt::AlignRight);
    const auto f1 = Frammenti(b1);
    ASSERT_EQ(f1.size(), 2u);
    EXPECT_TRUE(f1[0].second.fontItalic());
    EXPECT_EQ(f1[0].second.foreground().color(), QColor(200, 0, 0));
    EXPECT_TRUE(f1[1].second.fontUnderline());
    EXPECT_EQ(f1[1].second.background().color(), QColor(255, 255, 0));
    EXPECT_EQ(f1[1].first, QStringLiteral("Torino {€ 1.234,56}\tΩ\\"));
    EXPECT_EQ(b1.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
}

TEST(TestoRtf, WritesOnlyAsciiAndCarriesThePage)
{
    QTextDocument d;
    d.setPlainText(QStringLiteral("àèìòù € Ω"));
    // The values follow the order of the members: width, height, then the left, top, right and
    // bottom margins, as the checks after the reading show.
    const PaginaRtf pagina{11906, 16837, 1134, 1418, 1134, 1418};
    const QString rtf = ScriviRtf(d, &pagina);
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 128) << "non-ASCII in the RTF";
    // The three forms a non-ASCII character can take here. In Windows-1252 the letter à is byte E0
    // and the euro sign is byte 80, so both are written as hex escapes. Omega is not in that code
    // page and is written by its Unicode number in decimal, 03A9 being 937, with a question mark
    // for readers that do not know the escape.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\'e0")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\'80")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\u937?")));
    QTextDocument letto;
    PaginaRtf p;
    ASSERT_TRUE(LeggiRtf(rtf, letto, &p));
    EXPECT_EQ(letto.toPlainText(), QStringLiteral("àèìòù € Ω"));
    EXPECT_EQ(p.larghezza, 11906);
    EXPECT_EQ(p.altezza, 16837);
    EXPECT_EQ(p.margine_sin, 1134);
    EXPECT_EQ(p.margine_sup, 1418);
    EXPECT_EQ(p.margine_des, 1134);
    EXPECT_EQ(p.margine_inf, 1418);

    // A fresh structure is used because p still holds the page read above. Its width must stay 0,
    // which is how a caller can tell that the text gave no page.
    PaginaRtf senza;
    ASSERT_TRUE(LeggiRtf(ScriviRtf(d), letto, &senza));
    EXPECT_EQ(senza.larghezza, 0) << "a text without a page says nothing of it";
}

TEST(TestoRtf, TablesAndTheirBordersReadBack)
{
    QTextDocument d;
    QTextCursor c(&d);
    c.insertText(QStringLiteral("Prima"));
    c.insertBlock();
    QTextTableFormat tf;
    tf.setBorder(1);
    QTextTable* t = c.insertTable(3, 4, tf);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k)
            t->cellAt(r, k).firstCursorPosition().insertText(QStringLiteral("r%1c%2").arg(r).arg(k));
    // A second paragraph inside one cell checks that a paragraph break in a table is not taken for
    // the end of the cell or of the row.
    QTextCursor cella = t->cellAt(1, 1).lastCursorPosition();
    cella.insertBlock();
    cella.insertText(QStringLiteral("seconda riga"));
    // The last position of the table is still inside its last cell. Moving to the next block steps
    // out of it, so that the closing word lands after the table and not in it.
    c = t->lastCursorPosition();
    c.movePosition(QTextCursor::NextBlock);
    c.insertText(QStringLiteral("Dopo"));

    QTextDocument letto;
    ASSERT_TRUE(LeggiRtf(ScriviRtf(d), letto));
    QTextTable* lt = nullptr;
    for (QTextFrame* f : letto.rootFrame()->childFrames())
        if ((lt = qobject_cast<QTextTable*>(f)))
            break;
    ASSERT_NE(lt, nullptr);
    EXPECT_EQ(lt->rows(), 3);
    EXPECT_EQ(lt->columns(), 4);
    EXPECT_GT(lt->format().border(), 0);
    // Selects a cell from its first to its last position. QTextCursor gives the breaks between
    // paragraphs of a selection as U+2029 and not as a newline, hence the separator in the
    // expected text of cell (1, 1).
    auto testo = [&](int r, int k) {
        QTextCursor x = lt->cellAt(r, k).firstCursorPosition();
        x.setPosition(lt->cellAt(r, k).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return x.selectedText();
    };
    EXPECT_EQ(testo(2, 3), QStringLiteral("r2c3"));
    EXPECT_EQ(testo(1, 1), QStringLiteral("r1c1") + QChar(QChar::ParagraphSeparator) + QStringLiteral("seconda riga"));
    EXPECT_EQ(letto.begin().text(), QStringLiteral("Prima"));
    EXPECT_EQ(letto.lastBlock().text(), QStringLiteral("Dopo"));

    // Without borders the table reads back without them.
    tf.setBorder(0);
    // Changes the table already in the document and reads the result into the same target as
    // before. Since the loop checks each table it finds, a bordered table left over from the first
    // reading would fail it too.
    t->setFormat(tf);
    ASSERT_TRUE(LeggiRtf(ScriviRtf(d), letto));
    for (QTextFrame* f : letto.rootFrame()->childFrames())
        if (auto* x = qobject_cast<QTextTable*>(f))
            EXPECT_EQ(x->format().border(), 0);
}

TEST(TestoRtf, PicturesAndMergeFieldsReadBack)
{
    QTextDocument d;
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(QColor(10, 120, 200));
    d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo")), img);
    QTextCursor c(&d);
    c.insertText(QStringLiteral("Gentile "));
    QTextCharFormat campo;
    campo.setProperty(kProprietaCampoRtf, 7);
    c.insertText(QStringLiteral("[Cognome nome]"), campo);
    // The empty format is given on purpose. Without one, the cursor would go on with the format of
    // the field, and the comma would become part of it instead of a fragment of its own.
    c.insertText(QStringLiteral(", "), QTextCharFormat());
    QTextImageFormat f;
    f.setName(QStringLiteral("logo"));
    f.setWidth(12);
    f.setHeight(8);
    c.insertImage(f);

    QTextDocument letto;
    ASSERT_TRUE(LeggiRtf(ScriviRtf(d), letto));
    const auto fr = Frammenti(letto.begin());
    // The four fragments are the greeting, the field, the comma and the picture, in that order.
    ASSERT_EQ(fr.size(), 4u);
    EXPECT_EQ(fr[1].first, QStringLiteral("[Cognome nome]"));
    EXPECT_EQ(fr[1].second.property(kProprietaCampoRtf).toInt(), 7);
    EXPECT_FALSE(fr[0].second.hasProperty(kProprietaCampoRtf));
    ASSERT_TRUE(fr[3].second.isImageFormat());
    const QTextImageFormat li = fr[3].second.toImageFormat();
    EXPECT_EQ(li.width(), 12);
    EXPECT_EQ(li.height(), 8);
    // The picture is looked up by the name found in the document read, which need not be the one
    // it was written under. Its own size must still be 6 by 4 pixels, although it is shown at 12
    // by 8: the two sizes travel separately.
    const QImage letta = letto.resource(QTextDocument::ImageResource, QUrl(li.name())).value<QImage>();
    ASSERT_FALSE(letta.isNull());
    EXPECT_EQ(letta.size(), QSize(6, 4));
    EXPECT_EQ(letta.pixelColor(2, 2), QColor(10, 120, 200));
}

TEST(TestoRtf, OtherProgramsRtfReadsAsItsText)
{
    // Holds what other writers add around the text: a generator, a style sheet, a bookmark and a
    // field, whose instruction must not show while its result, 3, must. Font sizes are in half
    // points, so \fs24 is 12 points. The colour table starts with an empty entry, number 0, which
    // makes \cf1 the blue one.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1 Courier New;}}\r\n"
        "{\\colortbl ;\\red0\\green0\\blue255;}{\\*\\generator Riched20;}{\\stylesheet{\\s0 Normal;}}\r\n"
        "\\pard\\qc\\f1\\fs24\\cf1 Titolo\\par\r\n"
        "\\pard Un {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} e {\\*\\bkmkstart x}\\u8364? \\'e8\\line fine\\par}");
    QTextDocument d;
    ASSERT_TRUE(LeggiRtf(rtf, d));
    ASSERT_EQ(d.blockCount(), 2);
    const QTextBlock b = d.begin();
    EXPECT_EQ(b.text(), QStringLiteral("Titolo"));
    EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignHCenter);
    const auto f = Frammenti(b);
    EXPECT_EQ(f[0].second.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    EXPECT_EQ(f[0].second.fontPointSize(), 12);
    EXPECT_EQ(f[0].second.foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(b.next().text(), QStringLiteral("Un 3 e € è") + QChar(QChar::LineSeparator) + QStringLiteral("fine"));
    EXPECT_FALSE(b.next().blockFormat().alignment() & Qt::AlignHCenter) << "\\pard resets the alignment";
}

TEST(TestoRtf, UnclosedGroupsAreRefusedAndLeaveTheDocument)
{
    QTextDocument d;
    d.setPlainText(QStringLiteral("resta"));
    // The bold group is closed and the outer one is not, which shows only when the text ends. By
    // then there are readable words, and still none of them may have reached the document.
    EXPECT_FALSE(LeggiRtf(QStringLiteral("{\\rtf1 {\\b non chiuso}"), d));
    EXPECT_EQ(d.toPlainText(), QStringLiteral("resta"));
    QTextCursor c(&d);
    c.movePosition(QTextCursor::End);
    EXPECT_FALSE(InserisciRtf(QStringLiteral("{\\rtf1 {"), c));
    EXPECT_EQ(d.toPlainText(), QStringLiteral("resta"));
}

TEST(TestoRtf, InsertionJoinsTheCursorsParagraph)
{
    QTextDocument d;
    d.setPlainText(QStringLiteral("AB"));
    QTextCursor c(&d);
    c.setPosition(1);
    // The cursor stands between A and B. The first paragraph inserted continues the one before the
    // cursor and the last is joined to what follows it, so the final \par adds no empty line
    // between "due" and B.
    ASSERT_TRUE(InserisciRtf(QStringLiteral("{\\rtf1 uno\\par {\\b due}\\par}"), c));
    EXPECT_EQ(d.toPlainText(), QStringLiteral("Auno\ndueB"));
    // Plain text inserts as text.
    QTextCursor f(&d);
    f.movePosition(QTextCursor::End);
    // Without an RTF header the text is inserted as it is, and the CR LF pair counts as one break.
    ASSERT_TRUE(InserisciRtf(QStringLiteral("x\r\ny"), f));
    EXPECT_TRUE(d.toPlainText().endsWith(QStringLiteral("Bx\ny")));
}

// The print layer's plain paragraphs come from the same reader.
TEST(TestoRtf, ThePrintLayersParagraphsUseTheSameReader)
{
    // Here \line starts a new string, unlike in the editor's document, where it stays within the
    // block. Two \par in a row give an empty string between them, while one that ends the text
    // adds nothing after it, as the second case shows.
    EXPECT_EQ(ParagrafiRtf(QStringLiteral("{\\rtf1 a\\tab b\\line c\\par\\par d}")),
              (QStringList{QStringLiteral("a       b"), QStringLiteral("c"), QString(), QStringLiteral("d")}));
    EXPECT_EQ(ParagrafiRtf(QStringLiteral("{\\rtf1 uno\\par due\\par}")),
              (QStringList{QStringLiteral("uno"), QStringLiteral("due")}));
}

} // namespace
} // namespace zp
