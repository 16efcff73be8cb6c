// The word processor's print preview "Anteprima": two pages side by side,
// drawn by the editor at a print scale that fits a page into the picture;
// the spinner chooses the pair of pages. However the preview is closed, the
// editor's print scale returns to what it was.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

namespace zp {

class EditorTesto;

class PaginaAnteprima : public QWidget {
    Q_OBJECT

public:
    PaginaAnteprima(EditorTesto* editor, QWidget* parent);
    void ImpostaNumero(int numero);
    int Numero() const { return numero_; }
    // True when the page shown exists (else the picture stays blank).
    bool Disegnata() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    EditorTesto* editor_;
    int numero_ = 1;
};

class WRITE1 : public QDialog {
    Q_OBJECT

public:
    WRITE1(EditorTesto* editor, QWidget* parent = nullptr);
    ~WRITE1() override;

    QSpinBox* Spin() const { return spin_; }
    PaginaAnteprima* Picture1() const { return picture1_; }
    PaginaAnteprima* Picture2() const { return picture2_; }
    QLabel* Label1() const { return label1_; }
    QPushButton* Cancel() const { return cancel_; }
    int ScalaConservata() const { return scala_conservata_; }

    void done(int r) override;

private:
    void Mostra_pagine();
    void Ripristina_scala();

    EditorTesto* editor_;
    QSpinBox* spin_;
    PaginaAnteprima* picture1_;
    PaginaAnteprima* picture2_;
    QLabel* label1_;
    QPushButton* cancel_;
    int scala_conservata_ = 100;
    bool ripristinata_ = false;
};

} // namespace zp
