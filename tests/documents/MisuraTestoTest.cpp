// What a text would cost the word processor's editor, judged in one pass
// before the editor is given it: hostile texts refused for the limit they
// pass, sane documents taken. The verdicts rest on counts and depths only.
#include "support/TestiOstili.h"

#include "platform/MisuraTesto.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>

namespace zp::test {
namespace {

// Wraps a body in the smallest RTF document that names a font. The font table opens and closes its
// own groups before the body starts, so the body sits at depth 1, inside the outer brace alone.
// Depth counts in the cases below rely on this: 1,023 opening braces in the body make groups 1,024
// deep.
QString Rtf(const QString& corpo)
{
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}") + corpo + QStringLiteral("}");
}

// One row of the tables below: a text, how it is to be read, and the limit it must be refused for.
// Nessuno as the expected value means the text must be taken. The last member has a default, so
// rows that are not pasted inside a table leave it out.
struct CasoMisura {
    const char* nome;
    QString testo;
    GenereTesto genere;
    EccessoTesto atteso;
    int intorno = 0; // tables around where it goes
};

// Turns a verdict into words, so that a failed comparison prints which limit was expected and
// which was met instead of two bare numbers. The switch has no default, which lets a compiler warn
// when a new enumerator gets no name. A value outside the list falls through to the question mark.
const char* NomeEccesso(EccessoTesto e)
{
    switch (e) {
    case EccessoTesto::Nessuno: return "taken";
    case EccessoTesto::Dimensione: return "size";
    case EccessoTesto::Righe: return "lines";
    case EccessoTesto::Paragrafo: return "paragraph";
    case EccessoTesto::Annidamento: return "nesting";
    case EccessoTesto::Tabelle: return "tables";
    case EccessoTesto::Lavoro: return "work";
    case EccessoTesto::SenzaSpazi: return "run without a blank";
    case EccessoTesto::Formati: return "format changes";
    case EccessoTesto::Attributo: return "attribute";
    case EccessoTesto::Caratteri: return "fonts";
    case EccessoTesto::Memoria: return "memory";
    }
    return "?";
}

// Judges each text once and checks three things that must agree: the limit named, the yes or no of
// Accettato, and the reason in words, which is empty exactly when the text is taken. The
// expectations do not stop the loop, so one run reports each failing row, with its name beside the
// failure.
void VerificaCasi(const std::vector<CasoMisura>& casi)
{
    for (const CasoMisura& c : casi) {
        const GiudizioTesto g = Giudica_testo(c.testo, c.genere, c.intorno);
        EXPECT_STREQ(NomeEccesso(g.eccesso), NomeEccesso(c.atteso)) << c.nome;
        EXPECT_EQ(g.Accettato(), c.atteso == EccessoTesto::Nessuno) << c.nome;
        EXPECT_EQ(Motivo_testo(g).isEmpty(), g.Accettato()) << c.nome;
    }
}

// It is not enough for these texts to be refused: each must be refused for the limit named in its
// row. That matters where a text passes more than one. The plain line of 300,000 letters with no
// blank is over both the 262,144 characters of a paragraph and the 65,536 of an unbroken run, and
// the run is what must be told, while the same length in words is refused as a paragraph.
TEST(MisuraTesto, HostileTextsAreRefusedForTheLimitTheyPass)
{
    const auto html = GenereTesto::Html;
    const auto rtf = GenereTesto::Rtf;
    const auto semplice = GenereTesto::Semplice;
    // Some rows depend on sums. Three tables pasted where ten already stand make 13 levels, one
    // past the 12 allowed. Twelve nested tables are within that limit, so 200 copies of them are
    // refused for work, not for nesting. Non-breaking spaces do not end a run: 35,000 pairs of a
    // letter and such a space are 70,000 characters in one piece, past 65,536, and the RTF row
    // makes the same count with its own escape.
    std::vector<CasoMisura> casi = {
        {"20,000 nested tables", Tabelle_una_nell_altra(20000), html, EccessoTesto::Tabelle},
        {"13 nested tables", Tabelle_una_nell_altra(13), html, EccessoTesto::Tabelle},
        {"tables never closed", Ripeti_pezzo(QStringLiteral("<table><tr><td>a"), 1000), html, EccessoTesto::Tabelle},
        {"tables straight inside tables", Ripeti_pezzo(QStringLiteral("<table>"), 1000), html,
         EccessoTesto::Tabelle},
        {"3 nested tables pasted 10 tables deep", Tabelle_una_nell_altra(3), html, EccessoTesto::Tabelle, 10},
        {"nested lists", Ripeti_pezzo(QStringLiteral("<ul><li>a"), 4000), html, EccessoTesto::Annidamento},
        {"nested lists without items", Ripeti_pezzo(QStringLiteral("<ol>"), 2000), html, EccessoTesto::Annidamento},
        {"nested divs", Ripeti_pezzo(QStringLiteral("<div>a"), 2000) + Ripeti_pezzo(QStringLiteral("</div>"), 2000),
         html, EccessoTesto::Annidamento},
        {"nested quotations", Ripeti_pezzo(QStringLiteral("<blockquote>a"), 4000), html,
         EccessoTesto::Annidamento},
        {"nested definitions", Ripeti_pezzo(QStringLiteral("<dl><dt>a<dd>"), 1000), html,
         EccessoTesto::Annidamento},
        {"nested spans", Ripeti_pezzo(QStringLiteral("<span style='color:red'>a"), 2000), html,
         EccessoTesto::Annidamento},
        {"a flood of unclosed tags", Ripeti_pezzo(QStringLiteral("<b>"), 100000), html, EccessoTesto::Annidamento},
        {"a flood of unknown tags", Ripeti_pezzo(QStringLiteral("<x-y a=\"1\">"), 100000), html,
         EccessoTesto::Annidamento},
        {"a flood of empty tags", Ripeti_pezzo(QStringLiteral("<>"), 2000000), html, EccessoTesto::Lavoro},
        {"cells of nested tables", Ripeti_pezzo(Tabelle_una_nell_altra(12), 200), html, EccessoTesto::Lavoro},
        {"a million paragraphs", Ripeti_pezzo(QStringLiteral("<p>a</p>"), 1000000), html, EccessoTesto::Lavoro},
        {"a style sheet of 20,000 rules over 20,000 paragraphs",
         QStringLiteral("<style>") + Ripeti_pezzo(QStringLiteral(".c {color:red}\n"), 20000)
             + QStringLiteral("</style>") + Ripeti_pezzo(QStringLiteral("<p class=c>a</p>"), 20000),
         html, EccessoTesto::Lavoro},
        {"one paragraph of 300,000 characters", QStringLiteral("<p>") + Parole(300000), html,
         EccessoTesto::Paragrafo},
        {"RTF groups never closed", Rtf(Ripeti_pezzo(QStringLiteral("{"), 100000)), rtf, EccessoTesto::Annidamento},
        {"RTF nested groups", Rtf(Ripeti_pezzo(QStringLiteral("{\\b "), 2000) + Ripeti_pezzo(QStringLiteral("}"), 2000)),
         rtf, EccessoTesto::Annidamento},
        {"RTF row of 20,000 cells and 20,000 rows (a table 20,000 by 20,000)",
         Rtf(QStringLiteral("\\trowd\\intbl ") + Ripeti_pezzo(QStringLiteral("\\cell "), 20000)
             + Ripeti_pezzo(QStringLiteral("\\row "), 20000)),
         rtf, EccessoTesto::Lavoro},
        {"RTF of a million paragraphs", Rtf(Ripeti_pezzo(QStringLiteral("\\par "), 1000000)), rtf,
         EccessoTesto::Lavoro},
        {"RTF paragraph of 300,000 characters", Rtf(Parole(300000)), rtf, EccessoTesto::Paragrafo},
        {"a body that is no RTF, one line", Parole(300000), rtf, EccessoTesto::Paragrafo},
        {"a line of 300,000 characters", Parole(300000), semplice, EccessoTesto::Paragrafo},
        {"a line of 300,000 characters without a blank", QString(300000, QLatin1Char('a')), semplice,
         EccessoTesto::SenzaSpazi},
        {"a paragraph of 70,000 characters without a blank", QStringLiteral("<p>") + QString(70000, QLatin1Char('a')),
         html, EccessoTesto::SenzaSpazi},
        {"an RTF paragraph of 70,000 characters without a blank", Rtf(QString(70000, QLatin1Char('a'))), rtf,
         EccessoTesto::SenzaSpazi},
        {"70,000 characters held together by spaces that do not break a line",
         Ripeti_pezzo(QStringLiteral("a&nbsp;"), 10000) + Ripeti_pezzo(QStringLiteral("a") + QChar(0x00A0), 35000),
         html, EccessoTesto::SenzaSpazi},
        {"RTF characters held together by spaces that do not break a line",
         Rtf(Ripeti_pezzo(QStringLiteral("a\\~"), 35000)), rtf, EccessoTesto::SenzaSpazi},
        {"4 million lines of one character", Ripeti_pezzo(QStringLiteral("a\n"), 4194303), semplice,
         EccessoTesto::Righe},
        {"200,000 styled spans",
         In_paragrafi(QStringLiteral("<p>"), QStringLiteral("<span style=\"color:#f00\">a</span> "), 200000), html,
         EccessoTesto::Formati},
        {"a style attribute of 30 MB",
         QStringLiteral("<p style=\"") + Ripeti_pezzo(QStringLiteral("color:red;"), 3000000) + QStringLiteral("\">a</p>"),
         html, EccessoTesto::Attributo},
        {"20,000 fonts named", Numerati(QStringLiteral("<font face=\"Carattere %1\">a</font> "), 20000), html,
         EccessoTesto::Caratteri},
        {"a style sheet of 600,000 rules",
         QStringLiteral("<style>") + Ripeti_pezzo(QStringLiteral("p{color:red}"), 600000)
             + QStringLiteral("</style><p>a</p>"),
         html, EccessoTesto::Memoria},

        {"5 million lines", QString(5 * 1024 * 1024, QLatin1Char('\n')), semplice, EccessoTesto::Righe},
        {"5 million lines ended by CR", QString(5 * 1024 * 1024, QLatin1Char('\r')), semplice, EccessoTesto::Righe},
        {"300,000 lines ended by CR LF", Ripeti_pezzo(QStringLiteral("\r\n"), 300000), semplice, EccessoTesto::Righe},
    };
    VerificaCasi(casi);
}

// The counterpart of the refusals: texts that are long, badly closed or full of odd content, yet
// ordinary for an editor to meet. Many stand close to a hostile row above. Two thousand unclosed
// spans are refused as nesting, while 30,000 paragraphs that each leave a font and a bold open are
// taken. A change that tightens a count has to keep both tests passing.
TEST(MisuraTesto, SaneDocumentsAreTaken)
{
    const auto html = GenereTesto::Html;
    const auto rtf = GenereTesto::Rtf;
    const auto semplice = GenereTesto::Semplice;
    // The body really nests three tables, each inside a cell of the one before. The rest is there
    // to look like markup without being it: the script holds a bare less-than sign and a div that
    // is never closed, and the comment holds three table tags with no end. To an HTML reader both
    // are plain content, not elements.
    const QString lettera = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Convocazione</title>"
        "<link rel=\"stylesheet\" href=\"a.css\"><style>p {margin: 0} .firma {text-align: right}</style>"
        "<script>if (a < b) { document.write('<div>'); }</script></head><body>"
        "<!-- <table><table><table> -->"
        "<p>Gentile condomino,<br>la assemblea <b>è convocata</b> il <i>3 marzo</i>.</p>"
        "<table border=1><tr><th>Punto</th><th>Oggetto</th></tr>"
        "<tr><td>1</td><td><table><tr><td>bilancio</td><td><table><tr><td>preventivo</td></tr></table></td></tr>"
        "</table></td></tr></table><p class=firma>L'amministratore</p><img src=\"logo.png\"><hr></body></html>");
    // Several rows are large only in parts that are not laid out as text. The 300,000 braces after
    // \bin are picture bytes and open no group, the 800,000 hex digits are a 400 KB picture, and
    // the script is not a paragraph. The 10 MB address of the image is far beyond 65,536
    // characters, but that limit is for format attributes. Others sit exactly on a limit: 11
    // tables pasted into one make 12, and 262,143 line ends make 262,144 lines, the last one
    // empty.
    std::vector<CasoMisura> casi = {
        {"a letter with its head, style, script, comment and three nested tables", lettera, html,
         EccessoTesto::Nessuno},
        {"12 nested tables", Tabelle_una_nell_altra(12), html, EccessoTesto::Nessuno},
        {"11 nested tables pasted into a table", Tabelle_una_nell_altra(11), html, EccessoTesto::Nessuno, 1},
        {"a flat document of 30,000 paragraphs",
         Ripeti_pezzo(QStringLiteral("<p>Paragrafo 12345</p>\n"), 30000), html, EccessoTesto::Nessuno},
        {"a long report: 30,000 paragraphs of five formats each",
         Ripeti_pezzo(QStringLiteral("<p><span style='font-weight:600'>Voce</span> <i>di</i> <b>spesa</b> "
                                        "<u>n.</u> 1</p>\n"),
                         30000),
         html, EccessoTesto::Nessuno},
        {"paragraphs and formats never closed",
         Ripeti_pezzo(QStringLiteral("<p><font face=Arial><b>Paragrafo di una pagina di prima"), 30000), html,
         EccessoTesto::Nessuno},
        {"items of a list never closed", QStringLiteral("<ul>") + Ripeti_pezzo(QStringLiteral("<li>voce"), 30000),
         html, EccessoTesto::Nessuno},
        {"rows and cells never closed",
         QStringLiteral("<table>") + Ripeti_pezzo(QStringLiteral("<tr><td>a<td>b<td>c"), 10000), html,
         EccessoTesto::Nessuno},
        {"a form of 600 fields, each kept open by Qt's reader",
         QStringLiteral("<form>") + Ripeti_pezzo(QStringLiteral("<input name=campo>testo "), 600)
             + QStringLiteral("</form><p>fine</p>"),
         html, EccessoTesto::Nessuno},
        {"cells with no table", Ripeti_pezzo(QStringLiteral("<td>a"), 10000), html, EccessoTesto::Nessuno},
        {"a table of 10,000 rows", QStringLiteral("<table>")
                                       + Ripeti_pezzo(QStringLiteral("<tr><td>1</td><td>Rossi</td><td>10,00</td>"
                                                                        "<td>20,00</td></tr>"),
                                                         10000)
                                       + QStringLiteral("</table>"),
         html, EccessoTesto::Nessuno},
        {"unmatched closing tags", Ripeti_pezzo(QStringLiteral("a</b></div></table>"), 30000), html,
         EccessoTesto::Nessuno},
        {"preformatted text of 300,000 characters in lines",
         QStringLiteral("<pre>") + Ripeti_pezzo(QStringLiteral("riga di testo preformattato\n"), 12000)
             + QStringLiteral("</pre>"),
         html, EccessoTesto::Nessuno},
        {"a script of 300,000 characters", QStringLiteral("<script>") + QString(300000, QLatin1Char('x'))
                                               + QStringLiteral("</script><p>a</p>"),
         html, EccessoTesto::Nessuno},
        {"RTF of 30,000 paragraphs",
         Rtf(Ripeti_pezzo(QStringLiteral("\\pard\\ql {\\plain\\f0\\fs20 Paragrafo di testo.}\\par\r\n"), 30000)),
         rtf, EccessoTesto::Nessuno},
        {"RTF of 3,000 rows of 10 cells",
         Rtf(Ripeti_pezzo(QStringLiteral("\\trowd\\cellx900\\cellx1800") + Ripeti_pezzo(
                                                                                  QStringLiteral("\\pard\\intbl c\\cell "), 10)
                                 + QStringLiteral("\\row\r\n"),
                             3000)),
         rtf, EccessoTesto::Nessuno},
        {"RTF with a picture of 400 KB in one paragraph",
         Rtf(QStringLiteral("{\\pict\\pngblip ") + QString(800000, QLatin1Char('a')) + QStringLiteral("}\\par")), rtf,
         EccessoTesto::Nessuno},
        {"RTF with a picture of raw bytes holding braces",
         Rtf(QStringLiteral("{\\pict\\pngblip\\bin300000 ") + QString(300000, QLatin1Char('{'))
             + QStringLiteral("}\\par")),
         rtf, EccessoTesto::Nessuno},
        {"RTF with a long style sheet and fonts",
         Rtf(QStringLiteral("{\\stylesheet ") + QString(300000, QLatin1Char('s')) + QStringLiteral("}text\\par")), rtf,
         EccessoTesto::Nessuno},
        {"RTF groups 1,024 deep", Rtf(Ripeti_pezzo(QStringLiteral("{"), 1023) + Ripeti_pezzo(QStringLiteral("}"), 1023)),
         rtf, EccessoTesto::Nessuno},
        {"a plain text of 100,000 lines",
         Ripeti_pezzo(QStringLiteral("Riga di testo semplice di una lettera qualsiasi.\r\n"), 100000), semplice,
         EccessoTesto::Nessuno},
        {"a line of 262,144 characters", Parole(262144), semplice, EccessoTesto::Nessuno},
        {"262,144 lines", QString(256 * 1024 - 1, QLatin1Char('\n')), semplice, EccessoTesto::Nessuno},
        {"a page of e-mail with a picture of 10 MB in itself",
         QStringLiteral("<p>Foto:<img src=\"data:image/png;base64,") + QString(10 * 1024 * 1024, QLatin1Char('A'))
             + QStringLiteral("\"></p>"),
         html, EccessoTesto::Nessuno},
        {"a letter in two fonts and three sizes",
         Ripeti_pezzo(QStringLiteral("<p style=\"font-family: Arial; font-size: 10pt\"><font face=\"Times New Roman\" "
                                     "size=4>Oggetto</font> <span style=\"font-family: 'Arial'; font-size: 12pt\">"
                                     "testo</span></p>"),
                      3000),
         html, EccessoTesto::Nessuno},
    };
    VerificaCasi(casi);
}

// Each limit, at its value and one past it: the text at the limit is taken,
// the one past it refused for that limit.
TEST(MisuraTesto, EachLimitTakesATextAtItAndRefusesOneMore)
{
    const auto html = GenereTesto::Html;
    const auto semplice = GenereTesto::Semplice;
    // Each entry carries a function that builds a text of a given measure, so the two texts judged
    // here come from the same recipe and differ by one unit. The verdict on the larger must also
    // report the limit itself in massimo, not the count it found.
    for (const TestoAlLimite& c : Testi_al_limite()) {
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(Giudica_testo(c.testo(c.limite), c.genere).Accettato());
        const GiudizioTesto g = Giudica_testo(c.testo(c.limite + 1), c.genere);
        EXPECT_STREQ(NomeEccesso(g.eccesso), NomeEccesso(c.eccesso));
        EXPECT_EQ(g.massimo, c.limite);
    }

    // The memory: 380,000 rules of a style sheet are some 485 MB, 420,000
    // some 537.
    const auto foglio = [](int regole) {
        return QStringLiteral("<style>") + Ripeti_pezzo(QStringLiteral("p{color:red}"), regole)
            + QStringLiteral("</style><p>a</p>");
    };
    // The two sheets stand about 5% on either side of 512 MB, which at roughly 1.3 KB a rule is
    // reached near 400,000 rules. This limit is an estimate and not an exact count, so it is not
    // tried one unit apart. If the estimated cost of a rule moves by more than that margin, one of
    // the two checks fails and the counts need choosing again.
    EXPECT_TRUE(Giudica_testo(foglio(380000), html).Accettato());
    const GiudizioTesto g = Giudica_testo(foglio(420000), html);
    EXPECT_EQ(g.eccesso, EccessoTesto::Memoria);
    EXPECT_EQ(Motivo_testo(g), QStringLiteral("richiederebbe più di 512 MB di memoria"));

    // The characters of a plain text are work, as those of HTML: 15.5
    // million in long lines are taken, 16.5 million refused.
    const QString grande = Ripeti_pezzo(Parole(200000) + QStringLiteral("\n"), 83);
    EXPECT_TRUE(Giudica_testo(QStringView(grande).first(15500000), semplice).Accettato());
    EXPECT_EQ(Giudica_testo(grande, semplice).eccesso, EccessoTesto::Lavoro);
}

// A text inserted where the cursor is (a paste, a drop, a file inserted) is
// laid out whole at once: its lines and characters are work, and a long run
// of characters with no blank is refused, where the same text opened as a
// document is taken.
TEST(MisuraTesto, AnInsertedTextCountsWhatItsLayoutAtOnceCosts)
{
    const auto html = GenereTesto::Html;
    const auto rtf = GenereTesto::Rtf;
    const auto semplice = GenereTesto::Semplice;
    const QString parole = Ripeti_pezzo(QStringLiteral("parola "), 143); // 1,001 characters
    // Holds only the verdict expected on insertion, because opening has the same answer for each
    // row. A row added here must therefore be a text that passes all the limits of opening, or the
    // first check of the loop fails.
    const struct {
        const char* nome;
        QString testo;
        GenereTesto genere;
        EccessoTesto inserito; // opened, each is taken
        int intorno = 0;
    } casi[] = {
        {"260,000 lines", Ripeti_pezzo(QStringLiteral("riga\n"), 260000), semplice, EccessoTesto::Lavoro},
        {"200,000 lines of 10 characters", Ripeti_pezzo(parole.left(10) + QStringLiteral("\n"), 200000), semplice,
         EccessoTesto::Lavoro},
        {"10,000 paragraphs of 1,000 characters", Ripeti_pezzo(QStringLiteral("<p>") + parole + QStringLiteral("</p>"), 10000),
         html, EccessoTesto::Lavoro},
        {"200 lines pasted 11 tables deep", Ripeti_pezzo(QStringLiteral("riga\n"), 200), semplice,
         EccessoTesto::Lavoro, 11},
        {"a letter of 30 lines", Ripeti_pezzo(parole.left(60) + QStringLiteral("\r\n"), 30), semplice,
         EccessoTesto::Nessuno},
        {"50,000 lines", Ripeti_pezzo(QStringLiteral("Riga di testo semplice.\n"), 50000), semplice,
         EccessoTesto::Nessuno},
        {"a paragraph of 200,000 characters in words", Ripeti_pezzo(QStringLiteral("parola "), 200000 / 7), semplice,
         EccessoTesto::Nessuno},
        {"70,000 characters of a script written without blanks", QString(70000, QChar(0x4E2D)), semplice,
         EccessoTesto::Nessuno},
        {"70,000 characters broken by line breaks",
         QStringLiteral("<p>") + Ripeti_pezzo(QString(1000, QLatin1Char('a')) + QStringLiteral("<br>"), 70), html,
         EccessoTesto::Nessuno},
        {"a flat document of 30,000 paragraphs", Ripeti_pezzo(QStringLiteral("<p>Paragrafo 12345</p>\n"), 30000),
         html, EccessoTesto::Nessuno},
        {"3 lines pasted 11 tables deep", QStringLiteral("uno\ndue\ntre"), semplice, EccessoTesto::Nessuno, 11},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The same text goes through both judgements with the same number of tables around it, so
        // a difference in the verdicts comes from the way it enters the editor and not from the
        // text.
        EXPECT_TRUE(Giudica_testo(c.testo, c.genere, c.intorno).Accettato());
        const GiudizioTesto g = Giudica_inserimento(c.testo, c.genere, c.intorno);
        EXPECT_STREQ(NomeEccesso(g.eccesso), NomeEccesso(c.inserito));
        EXPECT_EQ(Motivo_testo(g).isEmpty(), g.Accettato());
    }
    EXPECT_EQ(Motivo_testo(Giudica_inserimento(QString(70000, QLatin1Char('a')), semplice)),
              QStringLiteral("ha più di 65.536 caratteri di seguito senza uno spazio"));
    // A text with too much to lay out is told so in terms of what it has too much of. Plain lines
    // are described as lines and characters, while a million HTML paragraphs are described as
    // paragraphs, table cells and format elements, so the user reads a reason that fits the text.
    EXPECT_EQ(Motivo_testo(Giudica_inserimento(Ripeti_pezzo(QStringLiteral("riga\n"), 260000), semplice)),
              QStringLiteral("ha troppe righe e caratteri da impaginare"));
    EXPECT_EQ(Motivo_testo(Giudica_inserimento(Ripeti_pezzo(QStringLiteral("<p>a</p>"), 1000000), html)),
              QStringLiteral("ha troppi paragrafi, celle di tabella ed elementi di formato da impaginare"));
}

TEST(MisuraTesto, TheReasonOfEachNewLimitIsSaidInWords)
{
    // The expected words are narrow strings holding accented letters, which is why they go through
    // fromUtf8 before the comparison. The numbers in them are written in the Italian way, with a
    // point between the thousands, and must follow the limits if these change.
    const struct {
        EccessoTesto eccesso;
        const char* motivo;
    } casi[] = {
        {EccessoTesto::Righe, "ha più di 262.144 righe"},
        {EccessoTesto::SenzaSpazi, "ha più di 65.536 caratteri di seguito senza uno spazio"},
        {EccessoTesto::Formati,
         "ha più di 131.072 cambi di formato del testo (grassetto, colori, caratteri, collegamenti)"},
        {EccessoTesto::Attributo,
         "ha un attributo di formato (uno stile, il nome di un carattere) di più di 65.536 caratteri"},
        {EccessoTesto::Caratteri, "usa più di 1.024 tipi di carattere diversi"},
        {EccessoTesto::Memoria, "richiederebbe più di 512 MB di memoria"},
    };
    // Pairs two lists by verdict: each text is built one unit past its limit, judged, and its
    // reason compared with the row that has the same verdict. A verdict with no row is passed
    // over, so a new limit needs a text in Testi_al_limite as well as a row here for its wording
    // to be checked.
    for (const TestoAlLimite& t : Testi_al_limite()) {
        const GiudizioTesto g = Giudica_testo(t.testo(t.limite + 1), t.genere);
        for (const auto& c : casi)
            if (c.eccesso == g.eccesso)
                EXPECT_EQ(Motivo_testo(g), QString::fromUtf8(c.motivo)) << t.nome;
    }
}

TEST(MisuraTesto, TheSizeOfAFileIsJudgedBeforeItIsRead)
{
    // This judgement takes a size alone, with no text, which is what allows it to come before the
    // reading. The limit itself is still taken.
    EXPECT_TRUE(Giudica_dimensione(kMassimoDimensioneTesto).Accettato());
    const GiudizioTesto g = Giudica_dimensione(kMassimoDimensioneTesto + 1);
    EXPECT_EQ(g.eccesso, EccessoTesto::Dimensione);
    // The size told is rounded up to whole megabytes. The file is a single unit over 128 MB, and
    // rounding to the nearest would tell the user that 128 MB is more than the 128 MB allowed.
    EXPECT_EQ(Motivo_testo(g), QStringLiteral("è di 129 MB, più dei 128 MB che si possono aprire"));
    EXPECT_EQ(Motivo_testo(Giudica_testo(Tabelle_una_nell_altra(20000), GenereTesto::Html)),
              QStringLiteral("ha tabelle una dentro l'altra su più di 12 livelli"));
    EXPECT_EQ(Motivo_testo(Giudica_testo(Parole(300000), GenereTesto::Semplice)),
              QStringLiteral("ha un paragrafo di più di 262.144 caratteri"));
}

} // namespace
} // namespace zp::test
