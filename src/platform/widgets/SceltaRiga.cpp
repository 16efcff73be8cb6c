#include "platform/widgets/SceltaRiga.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPersistentModelIndex>

namespace zp {

namespace {

// The line last chosen, and whether a mouse press landed on it: the click
// that follows such a press chooses it again.
class StatoSceltaRiga : public QObject {
public:
    explicit StatoSceltaRiga(QAbstractItemView* vista) : QObject(vista), vista_(vista)
    {
        vista->viewport()->installEventFilter(this);
    }

    // The current line when the user has it selected, else an invalid index.
    QModelIndex Scelta() const
    {
        const QModelIndex corrente = vista_->currentIndex();
        const QItemSelectionModel* selezione = vista_->selectionModel();
        if (!corrente.isValid() || selezione == nullptr || !selezione->isSelected(corrente)) return {};
        return corrente;
    }

    static bool StessaRiga(const QModelIndex& a, const QModelIndex& b)
    {
        return a.isValid() && b.isValid() && a.row() == b.row() && a.parent() == b.parent();
    }

    QPersistentModelIndex ultima;
    bool premuta_sulla_scelta = false;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(evento);
            premuta_sulla_scelta = StessaRiga(vista_->indexAt(mouse->position().toPoint()), Scelta());
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    QAbstractItemView* vista_;
};

} // namespace

void SuSceltaRiga(QAbstractItemView* vista, QObject* contesto, std::function<void(const QModelIndex&)> scelta)
{
    auto* stato = new StatoSceltaRiga(vista);
    // The current index and the selection move one after the other, in an
    // order that differs between the mouse and the keyboard: the line counts
    // as chosen once it is both, and only once.
    auto verifica = [stato, scelta] {
        const QModelIndex riga = stato->Scelta();
        if (!riga.isValid()) {
            stato->ultima = QPersistentModelIndex();
            return;
        }
        if (StatoSceltaRiga::StessaRiga(riga, stato->ultima)) return;
        stato->ultima = riga;
        scelta(riga);
    };
    QItemSelectionModel* selezione = vista->selectionModel();
    QObject::connect(selezione, &QItemSelectionModel::currentChanged, contesto, verifica);
    QObject::connect(selezione, &QItemSelectionModel::selectionChanged, contesto, verifica);
    QObject::connect(vista, &QAbstractItemView::clicked, contesto, [stato, scelta](const QModelIndex& indice) {
        const bool di_nuovo = stato->premuta_sulla_scelta;
        stato->premuta_sulla_scelta = false;
        const QModelIndex riga = stato->Scelta();
        if (di_nuovo && StatoSceltaRiga::StessaRiga(indice, riga)) scelta(riga);
    });
}

} // namespace zp
