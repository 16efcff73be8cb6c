#pragma once

#include <QStyledItemDelegate>

namespace zp {

// The cell editor of a grid column of numbers: a CampoNumero with the given
// rule (a column of readings takes digits only: CampoNumero with no decimals
// and no sign).
class DelegatoNumero : public QStyledItemDelegate {
    Q_OBJECT

public:
    DelegatoNumero(int interi, int decimali, bool negativi, QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opzioni,
                          const QModelIndex& indice) const override;

private:
    int interi_, decimali_;
    bool negativi_;
};

} // namespace zp
