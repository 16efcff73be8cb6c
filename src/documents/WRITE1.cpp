/*
 * Shows an editor's pages two at a time, each drawn by a small page widget that asks the editor to
 * paint. The dialog borrows the editor's print scale: it saves it, sets one at which a whole page
 * fits, and puts the old one back on closing. The editor must outlive the dialog, whose destructor
 * may still use it.
 */
#include "documents/WRITE1.h"

#include "condominium/Tabelle.h"
#include "documents/EditorTesto.h"
#include "storage/Sfondo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace zp {

PaginaAnteprima::PaginaAnteprima(EditorTesto* editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    // Tells Qt not to clear the background, which obliges paintEvent to cover the whole widget, as
    // its white fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaginaAnteprima::ImpostaNumero(int numero)
{
    numero_ = numero;
    update();
}

bool PaginaAnteprima::Disegnata() const
{
    // Pages count from 1. With three pages the second pair is 3 and 4, and the picture for 4 stays
    // white.
    return numero_ >= 1 && numero_ <= editor_->Pagine();
}

void PaginaAnteprima::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!Disegnata())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    editor_->DisegnaPagina(p, numero_, logicalDpiX());
}

WRITE1::WRITE1(EditorTesto* editor, QWidget* parent) : QDialog(parent), editor_(editor)
{
    setObjectName(QStringLiteral("WRITE1"));
    setWindowTitle(QStringLiteral("Anteprima"));
    picture1_ = new PaginaAnteprima(editor, this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture2_ = new PaginaAnteprima(editor, this);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    const QSize dimensione(Pixel(this, 4500), Pixel(this, 6300));
    picture1_->setFixedSize(dimensione);
    picture2_->setFixedSize(dimensione);
    spin_ = new QSpinBox(this);
    spin_->setObjectName(QStringLiteral("Spin"));
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    cancel_ = new QPushButton(QStringLiteral("Chiudi"), this);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* pagine = new QHBoxLayout;
    pagine->addWidget(picture1_);
    pagine->addWidget(picture2_);
    auto* sotto = new QHBoxLayout;
    sotto->addWidget(spin_);
    sotto->addWidget(label1_);
    sotto->addStretch();
    sotto->addWidget(cancel_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(pagine);
    l->addLayout(sotto);
    ApplicaSfondo(this);

    // Pairs of pages: v shows 2v + 1 and 2v + 2.
    spin_->setMinimum(0);
    spin_->setMaximum(0);
    const int n = editor_->Pagine();
    // The last pair: 3 or 4 pages give 1, 5 pages give 2. Up to two pages the box stays fixed at
    // 0.
    if (n > 2)
        spin_->setMaximum((n - 1) / 2);

    // A whole page fits into the picture.
    scala_conservata_ = editor_->ScalaStampa();
    const double dpi = picture1_->logicalDpiY() > 0 ? picture1_->logicalDpiY() : 96.0;
    // Pixels to twips, 1440 to the inch: 420 pixels at 96 dpi are 6300. For a page of 16838 by
    // 11906 twips, 6300 high gives 37 percent and 4500 wide gives 38; the smaller is taken, so
    // neither side is cut.
    const double alto_twips = dimensione.height() * 1440.0 / dpi;
    const double largo_twips = dimensione.width() * 1440.0 / dpi;
    const int h = static_cast<int>(std::lround(alto_twips * 100.0 / editor_->Pagina().altezza));
    const int w = static_cast<int>(std::lround(largo_twips * 100.0 / editor_->Pagina().larghezza));
    editor_->ImpostaScalaStampa(h < w ? h : w);

    connect(spin_, &QSpinBox::valueChanged, this, &WRITE1::Mostra_pagine);
    // The box already stands at 0 and sends no signal, so the first pair is shown by hand.
    Mostra_pagine();
}

WRITE1::~WRITE1()
{
    Ripristina_scala();
}

void WRITE1::Mostra_pagine()
{
    const int v = spin_->value();
    picture1_->ImpostaNumero(2 * v + 1);
    picture2_->ImpostaNumero(2 * v + 2);
    label1_->setText(QStringLiteral("Pagina  %1 - %2").arg(2 * v + 1).arg(2 * v + 2));
}

void WRITE1::Ripristina_scala()
{
    // Runs once: a scale set in the editor between closing and destruction is not overwritten by
    // the destructor.
    if (ripristinata_)
        return;
    ripristinata_ = true;
    editor_->ImpostaScalaStampa(scala_conservata_);
}

void WRITE1::done(int r)
{
    // "Chiudi" and the close box both end here.
    Ripristina_scala();
    // Called after the restoring, so that whoever is told of the end finds the editor's own scale.
    QDialog::done(r);
}

} // namespace zp
