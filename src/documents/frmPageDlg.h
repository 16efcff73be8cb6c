// The page dialog "Formato pagina": the four margins and the paper's width
// and height in centimetres, with the list of standard papers. It edits the
// shared page format formato_pagina, and only on "OK".
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zp {

class frmPageDlg : public QDialog {
    Q_OBJECT

public:
    explicit frmPageDlg(QWidget* parent = nullptr);

    QLineEdit* txtLeftMargin() const { return sin_; }
    QLineEdit* txtTopMargin() const { return sup_; }
    QLineEdit* txtRightMargin() const { return des_; }
    QLineEdit* txtBottomMargin() const { return inf_; }
    QLineEdit* txtPaperWidth() const { return larghezza_; }
    QLineEdit* txtPaperHeight() const { return altezza_; }
    QComboBox* cboPaperSize() const { return carta_; }
    QPushButton* btnOK() const { return ok_; }
    QPushButton* btnCancel() const { return annulla_; }

    // A paper chosen by the user: its size goes to the two fields
    // ("Personalizzato" changes nothing).
    void Scelta_carta(int indice);
    // The list follows the width and height typed.
    void Riconosci();
    void Ok();

private:
    void Verifica();

    QLineEdit* sin_;
    QLineEdit* sup_;
    QLineEdit* des_;
    QLineEdit* inf_;
    QLineEdit* larghezza_;
    QLineEdit* altezza_;
    QComboBox* carta_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

} // namespace zp
