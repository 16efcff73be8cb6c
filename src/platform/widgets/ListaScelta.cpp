#include "platform/widgets/ListaScelta.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace zp {

namespace {

// Marks a list that completes what is typed into it.
constexpr const char* kCompleta = "zp_completa";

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

// What has been typed in a list, and when.
struct Iniziali {
    QPointer<QComboBox> lista;
    QString testo;
    QElapsedTimer tempo;
};

// What was typed is forgotten when the focus moves: typing in the list
// again starts anew.
Iniziali& InizialiDigitate()
{
    static Iniziali iniziali;
    static const bool seguito = [] {
        if (auto* applicazione = qobject_cast<QApplication*>(QCoreApplication::instance()))
            QObject::connect(applicazione, &QApplication::focusChanged, applicazione, [] {
                InizialiDigitate().lista = nullptr;
            });
        return true;
    }();
    (void)seguito;
    return iniziali;
}

// The first entry of the list from `da` on (round to the first) that
// begins with `inizio`; -1 when none does.
int EntrataCheInizia(const QComboBox* lista, const QString& inizio, int da)
{
    const int quante = lista->count();
    for (int k = 0; k < quante; ++k) {
        const int i = (std::max(da, 0) + k) % quante;
        if (lista->itemText(i).startsWith(inizio, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

// A text in the list that names none of its entries leaves no entry
// chosen, the text staying as typed. False when the text is empty or an
// entry's.
bool NessunaVoce(QComboBox* lista)
{
    const QString testo = lista->currentText();
    if (testo.isEmpty() || lista->findText(testo, Qt::MatchFixedString) >= 0)
        return false;
    if (lista->currentIndex() >= 0) {
        lista->setCurrentIndex(-1);
        lista->setEditText(testo);
    }
    return true;
}

} // namespace

void ListaDaDigitare(QComboBox* lista, Digitazione modo)
{
    if (lista == nullptr)
        return;
    if (modo == Digitazione::Completata) {
        CompletaDigitando(lista);
    } else {
        lista->setEditable(true);
        lista->setInsertPolicy(QComboBox::NoInsert);
        lista->setCompleter(nullptr);
    }
    QObject::connect(lista->lineEdit(), &QLineEdit::editingFinished, lista, [lista] {
        const QString testo = lista->currentText();
        const int attuale = lista->currentIndex();
        if (testo.isEmpty()) {
            // The text erased: no entry is chosen.
            if (attuale >= 0)
                lista->setCurrentIndex(-1);
            return;
        }
        if (attuale >= 0 && lista->itemText(attuale) == testo)
            return;
        const int voce = lista->findText(testo, Qt::MatchFixedString);
        if (voce >= 0) {
            lista->setCurrentIndex(voce);
            emit lista->activated(voce);
            emit lista->textActivated(lista->itemText(voce));
        } else {
            NessunaVoce(lista);
        }
    });
}

void ListaCompletamento(QComboBox* lista)
{
    ListaDaDigitare(lista, Digitazione::Completata);
}

void CompletaDigitando(QComboBox* lista)
{
    if (lista == nullptr)
        return;
    lista->setProperty(kCompleta, true);
    lista->setEditable(true);
    lista->setInsertPolicy(QComboBox::NoInsert);
    if (lista->completer() == nullptr)
        lista->setCompleter(new QCompleter(lista->model(), lista));
    lista->completer()->setCompletionMode(QCompleter::InlineCompletion);
    lista->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    lista->completer()->setCompletionRole(Qt::DisplayRole);
}

bool ListaCheCompleta(const QComboBox* lista)
{
    return lista != nullptr && lista->property(kCompleta).toBool();
}

void ListaSenzaCompletamento(QComboBox* lista)
{
    if (lista != nullptr && lista->isEditable() && !ListaCheCompleta(lista) && lista->completer() != nullptr)
        lista->setCompleter(nullptr);
}

void SuSceltaLista(QComboBox* lista, QObject* contesto, std::function<void()> scelta)
{
    QObject::connect(lista, qOverload<int>(&QComboBox::activated), contesto, [scelta](int) { scelta(); });
    if (QLineEdit* riga = lista->lineEdit())
        QObject::connect(riga, &QLineEdit::editingFinished, contesto, [lista, scelta] {
            if (NessunaVoce(lista))
                scelta();
        });
}

void SuVoceDallElenco(QComboBox* lista, QObject* contesto, std::function<void()> scelta)
{
    // The list sets the line to the entry it chooses, which leaves the
    // line unmodified; a text the user typed, and that the list takes on
    // leaving or on Return when it is an entry's, leaves it modified.
    QPointer<QLineEdit> riga = lista->lineEdit();
    if (riga != nullptr)
        new TastiLista(lista, [riga](const QKeyEvent* tasto) {
            // An arrow takes the entry next to the current one, whatever
            // was typed.
            if (riga != nullptr
                && (tasto->key() == Qt::Key_Up || tasto->key() == Qt::Key_Down || tasto->key() == Qt::Key_PageUp
                    || tasto->key() == Qt::Key_PageDown))
                riga->setModified(false);
            return false;
        });
    QObject::connect(lista, qOverload<int>(&QComboBox::activated), contesto, [riga, scelta](int) {
        if (riga == nullptr || !riga->isModified())
            scelta();
    });
}

void ListaDaScegliere(QComboBox* lista)
{
    if (lista == nullptr || !lista->isEditable())
        return;
    QPointer<QLineEdit> riga = lista->lineEdit();
    lista->setEditable(false);
    delete riga.data();
}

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

bool ScegliPerIniziale(QComboBox* lista, const QString& testo, bool* trovata)
{
    if (trovata != nullptr)
        *trovata = false;
    if (lista == nullptr || testo.isEmpty()
        || !std::all_of(testo.begin(), testo.end(), [](QChar c) { return c.isPrint(); }))
        return false;
    Iniziali& iniziali = InizialiDigitate();
    const bool segue = iniziali.lista == lista && iniziali.tempo.isValid()
                       && iniziali.tempo.elapsed() <= QApplication::keyboardInputInterval();
    iniziali.lista = lista;
    iniziali.tempo.start();
    iniziali.testo = segue ? iniziali.testo + testo : testo;

    const QString& inizio = iniziali.testo;
    const int attuale = lista->currentIndex();
    const QString primo = inizio.left(1).toCaseFolded();
    const bool ripetuto = inizio.size() > 1 && inizio.toCaseFolded().count(primo) == inizio.size();
    // "Ass" from the current entry on; "a", "aa" from the next one.
    const int scelta = inizio.size() > 1 && !ripetuto ? EntrataCheInizia(lista, inizio, attuale)
                                                      : EntrataCheInizia(lista, inizio.left(1), attuale + 1);
    if (trovata != nullptr)
        *trovata = scelta >= 0;
    if (scelta >= 0 && scelta != attuale) {
        lista->setCurrentIndex(scelta);
        Q_EMIT lista->activated(scelta);
        Q_EMIT lista->textActivated(lista->itemText(scelta));
    }
    return true;
}

} // namespace zp
