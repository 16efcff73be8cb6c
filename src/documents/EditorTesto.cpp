/*
 * Lays out, edits and prints rich text on a page measured in twips, and draws the matching ruler.
 * The page and the zoom meet in one routine, which sets the layout's resolution, margins and wrap
 * width; each change of either runs through it again. Counting and drawing pages instead build a
 * separate pagination from the document and the page, where the zoom plays no part. Merge fields
 * are runs of characters carrying a number as a format property: clipboard, paste and typing all
 * test that property. The ruler holds no measures of its own and reads page, zoom and scroll from
 * the editor at each paint.
 */
#include "documents/EditorTesto.h"

#include "documents/CampiUnione.h"
#include "documents/ImpaginaDocumento.h"
#include "platform/MisuraTesto.h"
#include "platform/TestoRtf.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <cmath>

namespace zp {

EditorTesto::EditorTesto(QWidget* parent) : TestoRicco(parent)
{
    setObjectName(QStringLiteral("VisualWriter1"));
    setAcceptRichText(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    document()->setDefaultFont(f);
    // With this mode the width set in ApplicaImpaginazione counts as pixels, independent of the
    // window's size.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    // One pixel is enough: the image is never painted on and only lends its resolution to the
    // layout. It must exist before ApplicaImpaginazione sets that resolution.
    dispositivo_ = QImage(1, 1, QImage::Format_ARGB32);
    ApplicaImpaginazione();
    connect(this, &QTextEdit::cursorPositionChanged, this, &EditorTesto::FuoriDaiCampi);
}

void EditorTesto::ImpostaPagina(const PaginaDocumento& pagina)
{
    pagina_ = pagina;
    ApplicaImpaginazione();
}

void EditorTesto::ImpostaZoom(int percento)
{
    // Zero or less would give the layout no resolution and the ruler a centimetre step that never
    // advances; the previous zoom stays.
    if (percento <= 0)
        return;
    zoom_ = percento;
    ApplicaImpaginazione();
}

// The text runs as wide as on the page; the zoom enlarges the layout's
// resolution, so letters, margins and width grow together.
void EditorTesto::ApplicaImpaginazione()
{
    const double fattore = zoom_ / 100.0;
    // An inch is 0.0254 m, so this turns dots per inch into dots per metre. At zoom 200 the
    // resolution doubles, and fonts sized in points double in pixels with it.
    const int dpm = qRound(kDpiImpaginazione * fattore / 0.0254);
    dispositivo_.setDotsPerMeterX(dpm);
    dispositivo_.setDotsPerMeterY(dpm);
    // The layout keeps the pointer, hence a member and not a local image.
    document()->documentLayout()->setPaintDevice(&dispositivo_);
    QTextFrameFormat f = document()->rootFrame()->frameFormat();
    f.setLeftMargin(Pixel_pagina(pagina_.margine_sin) * fattore);
    f.setRightMargin(Pixel_pagina(pagina_.margine_des) * fattore);
    f.setTopMargin(Pixel_pagina(pagina_.margine_sup) * fattore);
    f.setBottomMargin(Pixel_pagina(pagina_.margine_inf) * fattore);
    document()->rootFrame()->setFrameFormat(f);
    setLineWrapColumnOrWidth(std::max(1, qRound(Pixel_pagina(pagina_.larghezza) * fattore)));
    // The whole text is marked for a new layout, since lines measured at the old resolution would
    // otherwise remain.
    document()->markContentsDirty(0, document()->characterCount());
    viewport()->update();
}

int EditorTesto::Pagine() const
{
    // The pagination is rebuilt at each call, so the count follows the current text, at the cost
    // of a full pass.
    return ImpaginaDocumento(*document(), pagina_).Pagine();
}

void EditorTesto::DisegnaPagina(QPainter& pittore, int numero, double dpi) const
{
    const ImpaginaDocumento impagina(*document(), pagina_);
    // The factor goes from layout resolution to device resolution, then applies the print scale: a
    // device with twice the layout's dpi at scale 50 gives 1.
    impagina.Disegna(pittore, numero, dpi / kDpiImpaginazione * scala_stampa_ / 100.0);
}

void EditorTesto::MostraCaratteriControllo(bool mostra)
{
    caratteri_controllo_ = mostra;
    QTextOption o = document()->defaultTextOption();
    QTextOption::Flags flag = o.flags();
    flag.setFlag(QTextOption::ShowTabsAndSpaces, mostra);
    flag.setFlag(QTextOption::ShowLineAndParagraphSeparators, mostra);
    o.setFlags(flag);
    document()->setDefaultTextOption(o);
}

void EditorTesto::PosizioneCursore(int& pagina, int& riga, int& colonna) const
{
    const QTextCursor c = textCursor();
    const QTextBlock b = c.block();
    const QTextLayout* l = b.layout();
    const int nel_blocco = c.position() - b.position();
    colonna = nel_blocco + 1;
    double y = 0;
    double altezza_riga = QFontMetricsF(document()->defaultFont()).lineSpacing();
    if (l && l->lineCount() > 0) {
        const QTextLine linea = l->lineForTextPosition(nel_blocco);
        if (linea.isValid()) {
            // The column counts from the start of the wrapped line, not of the paragraph: offset
            // 25 in a line starting at 20 is column 6.
            colonna = nel_blocco - linea.textStart() + 1;
            y = l->position().y() + linea.y();
            altezza_riga = linea.height();
        }
    }
    const double fattore = zoom_ / 100.0;
    const double alto = Pixel_pagina(pagina_.margine_sup) * fattore;
    // The floor of 1 keeps the divisions below valid when the margins use up the page height.
    const double corpo = std::max(1.0, Pixel_pagina(pagina_.altezza - pagina_.margine_sup - pagina_.margine_inf) * fattore);
    const double nel_testo = std::max(0.0, y - alto);
    pagina = static_cast<int>(nel_testo / corpo) + 1;
    riga = static_cast<int>(std::fmod(nel_testo, corpo) / std::max(1.0, altezza_riga)) + 1;
}

void EditorTesto::contextMenuEvent(QContextMenuEvent* e)
{
    if (menu_contestuale) {
        menu_contestuale();
        e->accept();
        return;
    }
    QTextEdit::contextMenuEvent(e);
}

void EditorTesto::keyPressEvent(QKeyEvent* e)
{
    // Plain Insert is consumed even with no callback set; with a modifier, as in Shift+Insert, it
    // goes on to Qt.
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier) {
        if (tasto_ins)
            tasto_ins();
        e->accept();
        return;
    }
    // The typing format is cleaned before Qt inserts the character, which would otherwise inherit
    // the field's number.
    FuoriDaiCampi();
    QTextEdit::keyPressEvent(e);
}

namespace {

// The editor's own clipboard format: the selection as RTF, which keeps the
// merge fields with their numbers.
const QString kFormatoCampi = QStringLiteral("application/x-zeplano-rtf");

bool Ha_campi(const QTextDocument& d)
{
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid() && it.fragment().charFormat().property(kProprietaCampoRtf).toInt() > 0)
                return true;
    return false;
}

} // namespace

QMimeData* EditorTesto::createMimeDataFromSelection() const
{
    QMimeData* dati = QTextEdit::createMimeDataFromSelection();
    QTextDocument scelta;
    scelta.setDefaultFont(document()->defaultFont());
    // The selection is copied into a document of its own, so that the search for fields and the
    // RTF cover just what was selected.
    QTextCursor(&scelta).insertFragment(textCursor().selection());
    if (!Ha_campi(scelta))
        return dati;
    // The editor's own data lists a fixed set of formats: its contents go
    // into plain data with the fields' format beside them.
    auto* con_campi = new QMimeData;
    for (const QString& formato : dati->formats())
        con_campi->setData(formato, dati->data(formato));
    // Each format has been copied by now, and the base class handed over ownership of this object.
    delete dati;
    con_campi->setData(kFormatoCampi, ScriviRtf(scelta).toUtf8());
    return con_campi;
}

bool EditorTesto::canInsertFromMimeData(const QMimeData* dati) const
{
    return dati->hasFormat(kFormatoCampi) || QTextEdit::canInsertFromMimeData(dati);
}

void EditorTesto::insertFromMimeData(const QMimeData* dati)
{
    if (!isReadOnly() && dati != nullptr && dati->hasFormat(kFormatoCampi)) {
        const QString rtf = QString::fromUtf8(dati->data(kFormatoCampi));
        QTextCursor c = textCursor();
        // A refused paste ends here; falling through would offer the same data to the base class.
        if (!Incollabile(Giudica_inserimento(rtf, GenereTesto::Rtf, Tabelle_intorno(c))))
            return;
        // Taken before the insertion, which moves the cursor: start and final position then bound
        // the text to renumber.
        const int inizio = c.selectionStart();
        // One step of undo for the paste and the new numbers.
        c.beginEditBlock();
        const bool inserito = InserisciRtf(rtf, c);
        if (inserito)
            Rinumera_campi_incollati(*document(), inizio, c.position());
        c.endEditBlock();
        if (inserito) {
            // The cursor is a copy, so the editor's own has to be set to the end of the paste.
            setTextCursor(c);
            ensureCursorVisible();
            return;
        }
    }
    // Other data, or fields that could not be read: what Qt's editor takes.
    TestoRicco::insertFromMimeData(dati);
}

// Text typed just after or before a merge field is not part of it.
void EditorTesto::FuoriDaiCampi()
{
    QTextCursor c = textCursor();
    if (c.hasSelection())
        return;
    const QTextCharFormat prima = c.charFormat();
    const int campo = prima.property(kProprietaCampoRtf).toInt();
    if (campo <= 0)
        return;
    QTextCursor dopo(c);
    // The same number on both sides of the cursor means it stands within the field, where typing
    // keeps the property. After the last character of field 3 the next one lacks that number, and
    // the property is dropped.
    if (dopo.movePosition(QTextCursor::NextCharacter) && dopo.charFormat().property(kProprietaCampoRtf).toInt() == campo
        && !c.atBlockEnd())
        return; // inside the field
    QTextCharFormat f = prima;
    f.clearProperty(kProprietaCampoRtf);
    // With no selection this changes only the format of the text typed next; the field's
    // characters keep theirs.
    c.setCharFormat(f);
    setTextCursor(c);
}

// The editor is not owned and is read at each paint, so it must outlive the ruler's last one.
RighelloEditor::RighelloEditor(EditorTesto* editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("VWRuler1"));
    connect(editor->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize RighelloEditor::sizeHint() const
{
    return QSize(200, fontMetrics().height() + 8);
}

void RighelloEditor::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const PaginaDocumento& pg = editor_->Pagina();
    const double fattore = editor_->Zoom() / 100.0;
    // The ruler stands beside the editor, not around it: the two are matched
    // through screen coordinates.
    const double x0 = mapFromGlobal(editor_->viewport()->mapToGlobal(QPoint(0, 0))).x() - editor_->horizontalScrollBar()->value();
    const double larghezza = Pixel_pagina(pg.larghezza) * fattore;
    const double sin = Pixel_pagina(pg.margine_sin) * fattore;
    const double des = Pixel_pagina(pg.margine_des) * fattore;
    p.fillRect(QRectF(x0, 2, larghezza, height() - 4), Qt::white);
    p.fillRect(QRectF(x0, 2, sin, height() - 4), QColor(200, 200, 200));
    p.fillRect(QRectF(x0 + larghezza - des, 2, des, height() - 4), QColor(200, 200, 200));
    p.setPen(Qt::black);
    // 567 twips make a centimetre (1440 / 2.54).
    const double cm = Pixel_pagina(567) * fattore;
    for (int i = 0; i * cm <= larghezza; ++i) {
        const double x = x0 + i * cm;
        // Every fifth centimetre, zero included, gets the longer tick.
        p.drawLine(QPointF(x, height() - 4), QPointF(x, height() - (i % 5 == 0 ? 10 : 7)));
        // Numbers are left out once centimetres shrink to 12 pixels or less, where they would run
        // together.
        if (i > 0 && cm > 12)
            p.drawText(QRectF(x - 10, 1, 20, height() - 8), Qt::AlignCenter, QString::number(i));
    }
}

} // namespace zp
