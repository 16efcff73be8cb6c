// "Tabelle": the allocation tables of the current condominium, in
// description order, with their type and the composition of a mixed table.
// It only reads; the Esc key closes it (the platform's keyboard rules).
#pragma once

#include <QWidget>

class QTableWidget;

namespace zp {

class VISTAB : public QWidget {
    Q_OBJECT

public:
    explicit VISTAB(QWidget* parent = nullptr);

    QTableWidget* Grid1() const { return grid1_; }

private:
    void Riempi_griglia();

    QTableWidget* grid1_ = nullptr;
};

} // namespace zp
