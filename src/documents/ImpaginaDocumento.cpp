/*
 * Lays out a private copy of a document at a fixed 96 pixels per inch and draws its pages, scaled,
 * on whatever painter is given. The constructor does the whole layout, and the later calls only
 * read it, so page breaks do not depend on the output device. Stampa_pagine builds one such layout
 * and draws from it the pages of a list, such as one made by Sequenza_stampa.
 */
#include "documents/ImpaginaDocumento.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>
#include <set>

namespace zp {

namespace {

// A device of the reference resolution for the layout's font metrics.
QPaintDevice* DispositivoRiferimento()
{
    // Static because the layout keeps only a pointer to its paint device. One pixel is enough, as
    // just the resolution matters: 96 / 0.0254 rounds to 3780 dots per metre.
    static QImage immagine = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(kDpiImpaginazione / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return &immagine;
}

// The pictures of the document go with the copy.
void CopiaImmagini(const QTextDocument& da, QTextDocument& a)
{
    // Names already handled, so a picture used several times is looked up and added once.
    std::set<QString> fatte;
    for (QTextBlock b = da.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QString nome = f.toImageFormat().name();
            if (!fatte.insert(nome).second)
                continue;
            const QVariant r = da.resource(QTextDocument::ImageResource, QUrl(nome));
            if (r.isValid())
                a.addResource(QTextDocument::ImageResource, QUrl(nome), r);
        }
    }
}

} // namespace

std::unique_ptr<QTextDocument> Copia_documento(const QTextDocument& documento)
{
    std::unique_ptr<QTextDocument> copia(documento.clone());
    CopiaImmagini(documento, *copia);
    return copia;
}

double Pixel_pagina(int32_t twips)
{
    return twips * kDpiImpaginazione / 1440.0;
}

// The margins go into the root frame of the copy and the page size then splits the text into
// pages; the source document is not changed.
ImpaginaDocumento::ImpaginaDocumento(const QTextDocument& documento, const PaginaDocumento& pagina)
    : copia_(documento.clone())
{
    CopiaImmagini(documento, *copia_);
    copia_->documentLayout()->setPaintDevice(DispositivoRiferimento());
    larghezza_ = Pixel_pagina(pagina.larghezza);
    altezza_ = Pixel_pagina(pagina.altezza);
    QTextFrameFormat f = copia_->rootFrame()->frameFormat();
    f.setLeftMargin(Pixel_pagina(pagina.margine_sin));
    f.setRightMargin(Pixel_pagina(pagina.margine_des));
    f.setTopMargin(Pixel_pagina(pagina.margine_sup));
    f.setBottomMargin(Pixel_pagina(pagina.margine_inf));
    f.setPadding(0);
    f.setBorder(0);
    copia_->rootFrame()->setFrameFormat(f);
    copia_->setPageSize(QSizeF(larghezza_, altezza_));
}

ImpaginaDocumento::~ImpaginaDocumento() = default;

int ImpaginaDocumento::Pagine() const
{
    return std::max(1, copia_->pageCount());
}

double ImpaginaDocumento::LarghezzaPagina() const
{
    return larghezza_;
}

double ImpaginaDocumento::AltezzaPagina() const
{
    return altezza_;
}

void ImpaginaDocumento::Disegna(QPainter& pittore, int numero, double scala) const
{
    if (numero < 1 || numero > Pagine())
        return;
    pittore.save();
    pittore.scale(scala, scala);
    // The pages lie one below the other in a single tall layout. An A4 page is 16837 * 96 / 1440 =
    // 1122.5 pixels high, so page 3 starts at about 2244.9 and is moved up by that much. The
    // scaling comes first, so this shift is in reference pixels.
    const double alto = (numero - 1) * altezza_;
    pittore.translate(0, -alto);
    const QRectF taglio(0, alto, larghezza_, altezza_);
    // Without the clip, parts of the neighbouring pages could show around this one.
    pittore.setClipRect(taglio);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = taglio;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    copia_->documentLayout()->draw(&pittore, ctx);
    pittore.restore();
}

std::vector<int> Sequenza_stampa(int da, int a, int copie)
{
    std::vector<int> s;
    for (int c = 0; c < copie; ++c)
        for (int p = da; p <= a; ++p)
            s.push_back(p);
    return s;
}

bool Stampa_pagine(const QTextDocument& documento, const PaginaDocumento& pagina, QPagedPaintDevice& dispositivo,
                   const std::vector<int>& pagine, int scala_percento)
{
    const ImpaginaDocumento impagina(documento, pagina);
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    // A 1200 dpi device at 50 percent gives 1200 / 96 * 0.5 = 6.25 device pixels per reference
    // pixel, used for both directions.
    const double scala = dispositivo.logicalDpiX() / kDpiImpaginazione * scala_percento / 100.0;
    bool primo = true;
    for (const int n : pagine) {
        // Starting the painter already opens the first sheet, so a new one is asked for only
        // between pages; a call after each page would leave a blank sheet at the end.
        if (!primo)
            dispositivo.newPage();
        primo = false;
        impagina.Disegna(p, n, scala);
    }
    return p.end();
}

} // namespace zp
