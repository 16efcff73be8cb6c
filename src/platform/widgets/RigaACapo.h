// A row of controls that goes on to a new line where the width ends, as a
// paragraph's words do: a window narrower than the whole row keeps every
// control in view, one line under the other.
#pragma once

#include <QLayout>
#include <QList>

namespace zp {

class RigaACapo : public QLayout {
public:
    explicit RigaACapo(int spazio = 2, QWidget* genitore = nullptr);
    ~RigaACapo() override;

    void addItem(QLayoutItem* elemento) override;
    int count() const override;
    QLayoutItem* itemAt(int indice) const override;
    QLayoutItem* takeAt(int indice) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int larghezza) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rettangolo) override;

private:
    // Lays the controls out in `rettangolo` (only measures when `disponi` is
    // false); the height the lines take.
    int Disponi(const QRect& rettangolo, bool disponi) const;

    QList<QLayoutItem*> elementi_;
    int spazio_;
};

} // namespace zp
