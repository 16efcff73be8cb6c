// The cell editor of a grid column of numbers. A cell is edited in a
// CampoNumero with the column's rule (a column of readings or of persons
// takes digits only: no decimals and no sign), so what is typed or pasted
// into a cell is filtered exactly as in the number field of a window (a
// whole digit beyond the column's, or a digit after the comma beyond its
// decimals, is refused as it comes, with a beep). When the edit ends, the
// cell's whole text is judged as the field judges it: a number goes into
// the cell as its plain text ("1234,5", the thousands points gone, a point
// typed as the decimal comma made the comma), an emptied cell stays empty,
// and anything else is refused with the field's message: the editor stays
// open when the edit is ended with Return or Tab or the focus leaves it for
// another control, and the cell keeps the value it had when the edit is
// ended otherwise (an arrow key, a click on another cell). A cell is never
// given a text that is not a number.
#pragma once

#include "platform/Currency.h"

#include <QStyledItemDelegate>

#include <optional>

namespace zp {

class DelegatoNumero : public QStyledItemDelegate {
    Q_OBJECT

public:
    DelegatoNumero(int interi, int decimali, bool negativi, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opzioni,
                          const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const override;

    // What the text of a cell of this column reads as, by the number
    // field's rule: the plain text of its number ("1234,5"), an empty text
    // for an empty one; nothing when the text is not a number the column
    // takes, with the field's message in `errore`.
    std::optional<QString> Lettura(const QString& testo, QString* errore = nullptr) const;

    // Whether an open editor of a number cell holds a text its cell takes
    // (any other editor: true). A grid that must store what is being typed
    // asks before it commits, and stops when the answer is no: the refusal
    // has then been told.
    static bool Accettabile(QWidget* editor);

    // A column whose cells take no point typed, neither a thousands point
    // nor one for the decimal comma: the key is dropped with a beep (the
    // keypad's decimal key types the comma). A value pasted is read as ever.
    void RifiutaPunti() { punti_ = false; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // Tells the refusal of the editor's text; the editor keeps the focus.
    void Rifiuta(QWidget* editor) const;

    int interi_, decimali_;
    bool negativi_;
    bool punti_ = true;
    // A refusal is being told: the focus leaving the editor for the message
    // neither commits nor closes it.
    mutable bool rifiutando_ = false;
};

} // namespace zp
