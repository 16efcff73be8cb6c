// The design canvas of the visual form designer: a vertically scrolling
// area holding one A4 page (11900 x 16840 twips, drawn at 15 twips to the
// pixel) with its grey grid, the box labels, the column marks and the red
// dashed guide line of the central block. Every label keeps its place and
// size in twips; its top is given, as the designer reads it, from the top
// of the visible part of the canvas.
#pragma once

#include "printforms/GeometriaModulo.h"

#include <QLabel>
#include <QScrollArea>
#include <functional>

namespace zp {

inline constexpr double kTwipPerPixel = 15.0;

class TelaModulo;

// A label of the canvas (a box LKK or a column mark LRR).
class EtichettaTela : public QLabel {
    Q_OBJECT

public:
    EtichettaTela(TelaModulo* tela, int indice, bool colonna);

    int Indice() const { return indice_; }
    bool Colonna() const { return colonna_; }

    // Place and size in twips; Top() is from the visible top of the canvas.
    double Left() const { return left_; }
    double Top() const;
    double Width() const { return width_; }
    double Height() const { return height_; }
    double TopPagina() const { return top_pagina_; }
    Rettangolo Rett() const { return {left_, Top(), width_, height_}; }
    void ImpostaLeft(double twip);
    void ImpostaTop(double twip);
    void ImpostaWidth(double twip);   // a negative width is refused
    void ImpostaHeight(double twip);  // a negative height is refused
    void ImpostaRett(const Rettangolo& r);

    QColor Sfondo() const { return sfondo_; }
    void ImpostaSfondo(const QColor& colore);

    // Pointer shape (Puntatore values).
    int Puntatore() const { return puntatore_; }
    void ImpostaPuntatore(int valore);

    // The window receives the mouse: press, move, release (button 1 the
    // left one, 2 the right one) with the pointer in twips within the
    // label, and the click that follows every release on the label.
    std::function<void(EtichettaTela*, int pulsante, double x, double y)> mouseDown, mouseMove, mouseUp;
    std::function<void(EtichettaTela*)> click;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void Riposiziona();
    int Pulsante(Qt::MouseButton b) const;

    TelaModulo* tela_;
    int indice_;
    bool colonna_;
    double left_ = 0, top_pagina_ = 0, width_ = 0, height_ = 0;
    QColor sfondo_ = Qt::white;
    int puntatore_ = 0;
    bool premuto_ = false;
};

class TelaModulo : public QScrollArea {
    Q_OBJECT

public:
    explicit TelaModulo(QWidget* parent = nullptr);

    // The page widget the labels lie on.
    QWidget* Pagina() const { return pagina_; }
    // Vertical scroll offset in twips; 0 scrolls back to the top.
    double Scroll() const;
    void ImpostaScroll(double twip);

    // The grid lines: horizontal (59) and vertical (41) positions in twips.
    const std::vector<int>& LineeOrizzontali() const { return orizzontali_; }
    const std::vector<int>& LineeVerticali() const { return verticali_; }

    // The guide line of the central block, in page twips.
    void MostraGuida(double x1, double x2, double y_pagina);
    void NascondiGuida();
    bool GuidaVisibile() const { return guida_visibile_; }
    double GuidaX1() const { return guida_x1_; }
    double GuidaX2() const { return guida_x2_; }
    double GuidaY() const { return guida_y_; }

private:
    class PaginaTela;
    QWidget* pagina_;
    std::vector<int> orizzontali_, verticali_;
    bool guida_visibile_ = false;
    double guida_x1_ = 0, guida_x2_ = 0, guida_y_ = 0;
};

} // namespace zp
