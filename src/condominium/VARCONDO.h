// The window "Variazione dati condominio": changes the current
// condominium's registry record (description, address data, fiscal code,
// postal account, simple or supercondominium with its buildings). After the
// save the main window's title shows the new description and the window
// closes.
#pragma once

#include <QDialog>

class QPushButton;
class QTabWidget;

namespace zp {

class PagineCondominio;

class VARCONDO : public QDialog {
    Q_OBJECT

public:
    explicit VARCONDO(QWidget* parent = nullptr);

    PagineCondominio* Pagine;
    QTabWidget* TabPro1;
    QPushButton* Command1;
    QPushButton* Command2;

    // Shows the current condominium's record held in rec_condo.
    void Carica();
    // "Registra": the checks, the rewrite of the record, the title, the
    // window closed.
    void Registra();
    bool Controlla();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    bool posizionata_ = false;
};

} // namespace zp
