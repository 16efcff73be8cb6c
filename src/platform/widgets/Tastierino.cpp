#include "platform/widgets/Tastierino.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace zp {

namespace {

// Watches the key events of the whole program and turns the keypad's
// decimal key into a comma when it reaches the window or one of its
// controls (combo boxes forward keys to inner editors, so a filter on the
// application sees them all).
class VirgolaTastierino : public QObject {
public:
    explicit VirgolaTastierino(QWidget* finestra) : QObject(finestra), finestra_(finestra)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease) return false;
        auto* tasto = static_cast<QKeyEvent*>(evento);
        if (!(tasto->modifiers() & Qt::KeypadModifier)) return false;
        const bool decimale = tasto->key() == Qt::Key_Period || tasto->key() == Qt::Key_Comma
                              || tasto->text() == QLatin1String(".") || tasto->text() == QLatin1String(",");
        if (!decimale) return false;
        auto* controllo = qobject_cast<QWidget*>(oggetto);
        if (!controllo || (controllo != finestra_ && !finestra_->isAncestorOf(controllo))) return false;
        QKeyEvent virgola(tasto->type(), Qt::Key_Comma, tasto->modifiers() & ~Qt::KeypadModifier,
                          QStringLiteral(","), tasto->isAutoRepeat(), static_cast<ushort>(tasto->count()));
        QCoreApplication::sendEvent(controllo, &virgola);
        return true;
    }

private:
    QWidget* finestra_;
};

} // namespace

void AbilitaVirgolaTastierino(QWidget* finestra)
{
    if (finestra) new VirgolaTastierino(finestra);
}

} // namespace zp
