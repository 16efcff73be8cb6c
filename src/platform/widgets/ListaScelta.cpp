#include "platform/widgets/ListaScelta.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace zp {

namespace {

// Watches the keys of a list and of its line editor.
class TastiLista : public QObject {
public:
    TastiLista(QComboBox* lista, std::function<bool(const QKeyEvent*)> tasto)
        : QObject(lista), lista_(lista), tasto_(std::move(tasto))
    {
        lista->installEventFilter(this);
        if (lista->lineEdit())
            lista->lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || (oggetto != lista_ && oggetto != lista_->lineEdit()))
            return false;
        return tasto_(static_cast<const QKeyEvent*>(evento));
    }

private:
    QComboBox* lista_;
    std::function<bool(const QKeyEvent*)> tasto_;
};

bool CtrlA(const QKeyEvent* tasto)
{
    return (tasto->key() == Qt::Key_A && (tasto->modifiers() & Qt::ControlModifier))
           || tasto->text() == QString(QChar(1));
}

} // namespace

void CancSvuotaLista(QComboBox* lista)
{
    new TastiLista(lista, [lista](const QKeyEvent* tasto) {
        if (tasto->key() != Qt::Key_Delete)
            return false;
        lista->setCurrentIndex(-1);
        if (lista->isEditable())
            lista->setEditText(QString());
        return true;
    });
}

void CtrlARiempieLista(QComboBox* lista, std::function<void()> riempi, DopoCtrlA dopo)
{
    new TastiLista(lista, [riempi = std::move(riempi), dopo](const QKeyEvent* tasto) {
        if (!CtrlA(tasto))
            return false;
        riempi();
        return dopo == DopoCtrlA::Fermo;
    });
}

} // namespace zp
