#include "units/REGEDIF.h"

#include "platform/widgets/DelegatoNumero.h"
#include "platform/widgets/ListaScelta.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/Numeri.h"
#include "storage/Parametri.h"
#include "units/ComuniUnita.h"
#include "units/Nominativi.h"
#include "units/Unita.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <utility>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <functional>

namespace zp {

namespace {

// Column widths in twips.
constexpr int kRegedifLarghezze[] = {600, 2200, 750, 750, 1100, 3950, 3950, 1000};

// A cell's drop-down list: it opens as the cell's edit starts, before any
// further key, so that the keys that follow move through the list the user
// sees and Return takes the person highlighted. Opened by a double-click on
// the cell, it appears under the pointer while the button is still down:
// the release of that click chooses nothing, wherever it falls and however
// long the button was held; a click on the list (pressed and released on
// it) chooses.
class ListaCellaRegedif : public QComboBox {
public:
    using QComboBox::QComboBox;

    // Called when the list closes, chosen from or not.
    std::function<void()> chiusa;
    // The user has moved the highlight since the list opened (the arrows,
    // Page Up and Down, Home, End, a name found by its beginning): only
    // then does Tab take the name highlighted.
    bool mossa = false;

    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (chiusa)
            chiusa();
    }

    void showPopup() override
    {
        QComboBox::showPopup();
        premuta_ = false;
        mossa = false;
        // Filters installed last see the events first: this one runs before
        // the list's own choice on the release.
        if (!sorvegliata_) {
            sorvegliata_ = true;
            view()->viewport()->installEventFilter(this);
        }
    }

protected:
    void showEvent(QShowEvent* evento) override
    {
        QComboBox::showEvent(evento);
        if (!aperta_) {
            aperta_ = true;
            showPopup();
        }
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto == view()->viewport()) {
            if (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick)
                premuta_ = true;
            else if (evento->type() == QEvent::MouseButtonRelease && !premuta_)
                return true;
        }
        return QComboBox::eventFilter(oggetto, evento);
    }

private:
    bool aperta_ = false;
    bool sorvegliata_ = false;
    // The list has been pressed since it opened.
    bool premuta_ = false;
};

// The description, owner and tenant cells: a value from a list, never typed.
// The entry chosen in the list goes into the cell at once.
class DelegatoListaRegedif : public QStyledItemDelegate {
public:
    DelegatoListaRegedif(const QStringList* voci, int larghezza_lista, QObject* genitore)
        : QStyledItemDelegate(genitore), voci_(voci), larghezza_lista_(larghezza_lista)
    {
    }

    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* lista = new ListaCellaRegedif(genitore);
        lista->setObjectName(QStringLiteral("ListaCella"));
        lista->addItems(*voci_);
        lista->setMaxVisibleItems(16);
        lista->view()->setMinimumWidth(larghezza_lista_);
        auto* delegato = const_cast<DelegatoListaRegedif*>(this);
        lista->view()->installEventFilter(delegato);
        connect(lista, &QComboBox::activated, delegato, [delegato, lista] {
            emit delegato->commitData(lista);
            emit delegato->closeEditor(lista, QAbstractItemDelegate::NoHint);
        });
        // The list is the cell's edit: closed without a choice (Esc, F4,
        // Alt+Up, a click elsewhere), the edit ends and the cell keeps its
        // value. A choice, which closes the list first, has then ended it.
        lista->chiusa = [delegato, lista = QPointer<ListaCellaRegedif>(lista)] {
            QMetaObject::invokeMethod(
                delegato,
                [delegato, lista] {
                    if (lista && lista->isVisible() && !lista->view()->isVisible())
                        emit delegato->closeEditor(lista, QAbstractItemDelegate::NoHint);
                },
                Qt::QueuedConnection);
        };
        return lista;
    }

    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        auto* lista = static_cast<QComboBox*>(editor);
        const QString attuale = indice.data(Qt::EditRole).toString();
        int posizione = lista->findText(attuale, Qt::MatchExactly);
        if (posizione < 0 && !attuale.isEmpty()) {
            lista->insertItem(0, attuale);
            posizione = 0;
        }
        lista->setCurrentIndex(posizione);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const override
    {
        auto* lista = static_cast<QComboBox*>(editor);
        if (lista->currentIndex() >= 0)
            modello->setData(indice, lista->currentText(), Qt::EditRole);
    }

protected:
    // While the list is open, every key goes to it, whichever control the
    // key was given to: the highlight moves where the user sees it, and
    // Return takes what is highlighted.
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* lista = dynamic_cast<ListaCellaRegedif*>(oggetto);
        if (lista != nullptr && evento->type() == QEvent::KeyPress && lista->view()->isVisible()) {
            auto* tasto = static_cast<QKeyEvent*>(evento);
            if (TabNellaLista(lista, tasto))
                return true;
            if (!Iniziale(lista, tasto)) {
                Spostamento(lista, tasto);
                QCoreApplication::sendEvent(lista->view(), evento);
            }
            return true;
        }
        // The keys the open list is given itself: the characters are this
        // rule's, the others the list's.
        if (auto* vista = qobject_cast<QAbstractItemView*>(oggetto)) {
            auto* propria =
                dynamic_cast<ListaCellaRegedif*>(vista->parent() != nullptr ? vista->parent()->parent() : nullptr);
            if (evento->type() != QEvent::KeyPress || propria == nullptr || !vista->isVisible())
                return false;
            auto* tasto = static_cast<QKeyEvent*>(evento);
            if (TabNellaLista(propria, tasto) || Iniziale(propria, tasto))
                return true;
            Spostamento(propria, tasto);
            return false;
        }
        return QStyledItemDelegate::eventFilter(oggetto, evento);
    }

private:
    // Tab (Shift+Tab) in the open list takes the name the user moved to or
    // typed, as Return does, and goes on to the next (previous) cell, which
    // opens its own list when it is one: the owner chosen, Tab opens the
    // tenant's. The highlight the list opened with is no choice: with
    // nothing moved, the cell stays as it was.
    bool TabNellaLista(ListaCellaRegedif* lista, const QKeyEvent* tasto)
    {
        const Qt::KeyboardModifiers modificatori = tasto->modifiers() & ~Qt::KeypadModifier;
        if ((tasto->key() != Qt::Key_Tab && tasto->key() != Qt::Key_Backtab)
            || (modificatori & ~Qt::ShiftModifier) != Qt::NoModifier)
            return false;
        const bool avanti = tasto->key() == Qt::Key_Tab && modificatori == Qt::NoModifier;
        const bool scelta = lista->mossa;
        const QModelIndex evidenziata = lista->view()->currentIndex();
        if (scelta && evidenziata.isValid())
            lista->setCurrentIndex(evidenziata.row());
        lista->hidePopup();
        auto* delegato = const_cast<DelegatoListaRegedif*>(this);
        if (scelta)
            emit delegato->commitData(lista);
        emit delegato->closeEditor(lista, avanti ? QAbstractItemDelegate::EditNextItem
                                                 : QAbstractItemDelegate::EditPreviousItem);
        return true;
    }

    // The keys that move the highlight of the open list.
    static void Spostamento(ListaCellaRegedif* lista, const QKeyEvent* tasto)
    {
        switch (tasto->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (!(tasto->modifiers() & Qt::AltModifier))
                lista->mossa = true;
            break;
        default:
            break;
        }
    }

    // The characters typed in the open list move its highlight by the
    // beginning of the names, by the rule of every list of the program
    // (what is typed in a row adds up: "Ro" goes on to "Romano"); Return
    // then takes the name highlighted. False for a key that is no
    // character.
    static bool Iniziale(ListaCellaRegedif* lista, const QKeyEvent* tasto)
    {
        if ((tasto->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier)
            return false;
        QAbstractItemView* vista = lista->view();
        const QSignalBlocker fermo(lista);
        // The search starts from the name highlighted (the arrows move it);
        // when nothing begins with what was typed, the cell's name stays
        // the list's.
        const int prima = lista->currentIndex();
        if (vista->currentIndex().isValid())
            lista->setCurrentIndex(vista->currentIndex().row());
        bool trovata = false;
        const bool carattere = ScegliPerIniziale(lista, tasto->text(), &trovata);
        if (!trovata) {
            lista->setCurrentIndex(prima);
            return carattere;
        }
        lista->mossa = true;
        vista->setCurrentIndex(lista->model()->index(lista->currentIndex(), lista->modelColumn()));
        return true;
    }

private:
    const QStringList* voci_;
    int larghezza_lista_;
};

// Staircase, floor and interior: free text up to a length.
class DelegatoTestoRegedif : public QStyledItemDelegate {
public:
    DelegatoTestoRegedif(int lunghezza, QObject* genitore) : QStyledItemDelegate(genitore), lunghezza_(lunghezza) {}

    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(genitore, opzione, indice);
        if (auto* campo = qobject_cast<QLineEdit*>(editor))
            campo->setMaxLength(lunghezza_);
        return editor;
    }

private:
    int lunghezza_;
};

// Persons: the platform's digits cell, up to three digits, shown as a
// number.
class DelegatoPersoneRegedif : public DelegatoNumero {
public:
    explicit DelegatoPersoneRegedif(QObject* genitore) : DelegatoNumero(3, 0, false, genitore) {}

    QString displayText(const QVariant& valore, const QLocale& locale) const override
    {
        const QString testo = valore.toString();
        if (testo.isEmpty())
            return testo;
        return Format(Val(testo), QStringLiteral("##0"));
    }

    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const override
    {
        DelegatoNumero::initStyleOption(opzione, indice);
        opzione->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

} // namespace

REGEDIF::REGEDIF(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("REGEDIF"));
    setWindowTitle(QStringLiteral("Registrazione dati edificio"));

    Label1 = new QLabel(QStringLiteral("Edificio"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(Pixel_unita(4000));
    Label1->setBuddy(Combo1);
    Combo100 = Lista_nascosta_unita2("Combo100", this);

    auto* titolo = new QLabel(QStringLiteral("Unità immobiliari edificio"), this);
    titolo->setObjectName(QStringLiteral("TDBGrid1Caption"));
    titolo->setAlignment(Qt::AlignCenter);
    titolo->setFrameShape(QFrame::StyledPanel);
    titolo->setAutoFillBackground(true);
    titolo->setBackgroundRole(QPalette::Button);
    titolo->setMargin(3);

    TDBGrid1 = new GrigliaUnita(1, false, this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));

    Command1 = Pulsante_unita2(QStringLiteral("&Registra"), "Command1", this);
    Command2 = Pulsante_unita2(QStringLiteral("&Annulla"), "Command2", this);

    auto* riga_edificio = new QHBoxLayout;
    riga_edificio->addWidget(Label1);
    riga_edificio->addWidget(Combo1);
    riga_edificio->addStretch(1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(riga_edificio);
    auto* blocco_griglia = new QVBoxLayout;
    blocco_griglia->setSpacing(0);
    blocco_griglia->addWidget(titolo);
    blocco_griglia->addWidget(TDBGrid1, 1);
    disposizione->addLayout(blocco_griglia, 1);
    disposizione->addLayout(pulsanti);

    // The grid: its columns, the unit number in a frozen pane of its own and
    // the two lists.
    for (const std::string& d : rec_param.descrizioni_unita)
        if (!d.empty())
            descrizioni_ << QString::fromStdString(d);
    persone_ = Elenco_nominativi();
    std::vector<int> larghezze;
    int larghezza_totale = 0;
    for (int twips : kRegedifLarghezze) {
        larghezze.push_back(Pixel_unita(twips));
        larghezza_totale += larghezze.back();
    }
    TDBGrid1->ImpostaColonne({QString(), QStringLiteral("Descrizione"), QStringLiteral("Scala"),
                              QStringLiteral("Piano"), QStringLiteral("Interno"), QStringLiteral("Proprietario"),
                              QStringLiteral("Inquilino"), QStringLiteral("Persone")},
                             larghezze);
    VistaGriglia* vista = TDBGrid1->Scorrevole();
    vista->setItemDelegateForColumn(Descrizione, new DelegatoListaRegedif(&descrizioni_, Pixel_unita(2200), vista));
    vista->setItemDelegateForColumn(Scala, new DelegatoTestoRegedif(5, vista));
    vista->setItemDelegateForColumn(Piano, new DelegatoTestoRegedif(5, vista));
    vista->setItemDelegateForColumn(Interno, new DelegatoTestoRegedif(8, vista));
    vista->setItemDelegateForColumn(Proprietario, new DelegatoListaRegedif(&persone_, Pixel_unita(3950), vista));
    vista->setItemDelegateForColumn(Inquilino, new DelegatoListaRegedif(&persone_, Pixel_unita(3950), vista));
    vista->setItemDelegateForColumn(Persone, new DelegatoPersoneRegedif(vista));
    vista->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                           | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    vista->installEventFilter(this);
    connect(vista->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, vista](const QModelIndex& cella) {
        const bool tab = std::exchange(tab_, false);
        const int colonna = cella.column();
        if (!tab || !cella.isValid() || !(cella.flags() & Qt::ItemIsEditable)
            || (colonna != Descrizione && colonna != Proprietario && colonna != Inquilino))
            return;
        QMetaObject::invokeMethod(
            vista,
            [vista, cella = QPersistentModelIndex(cella)] {
                if (cella.isValid() && vista->currentIndex() == cella && !vista->InModifica() && vista->hasFocus())
                    vista->edit(cella);
            },
            Qt::QueuedConnection);
    });
    TDBGrid1->setMinimumSize(larghezza_totale + TDBGrid1->Larghezza_cornici(), Pixel_unita(4200));

    connect(Combo1, &QComboBox::activated, this, &REGEDIF::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &REGEDIF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &REGEDIF::Command2_Click);

    Prepara_finestra_unita(this);
    Virgola_tastierino_unita(this);
    if (!Condominio_con_edifici()) {
        Label1->hide();
        Combo1->hide();
        unita_ = Unita_edificio(1);
        Carica_griglia(Codice_edificio(1));
    } else {
        for (const EdificioCondominio& e : Edifici_condominio()) {
            Combo1->addItem(e.nome);
            Combo100->addItem(QStringLiteral("%1").arg(e.unita, 3, 10, QLatin1Char('0')));
        }
        Combo1->setCurrentIndex(-1);
    }
}

bool REGEDIF::eventFilter(QObject* oggetto, QEvent* evento)
{
    VistaGriglia* vista = TDBGrid1->Scorrevole();
    if (oggetto == vista && evento->type() == QEvent::KeyPress && !vista->InModifica()) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        const QModelIndex attuale = vista->currentIndex();
        const int colonna = attuale.column();
        const bool da_lista = colonna == Descrizione || colonna == Proprietario || colonna == Inquilino;
        const QString testo = tasto->text();
        if (da_lista && colonna == Inquilino && attuale.isValid()
            && (testo == QLatin1String(".") || tasto->key() == Qt::Key_Delete)) {
            // The tenant's cell emptied: the next save removes the tenant.
            TDBGrid1->ImpostaTesto(attuale.row(), Inquilino, QString());
            return true;
        }
        // Any other character typed on a cell filled from a list is
        // refused: its edit does not start and the cell keeps its value.
        // Only the list sets these cells: F2, F4, Alt+Down or a click open
        // it, and in the open list the characters choose by the beginning
        // of the names.
        const Qt::KeyboardModifiers modificatori = tasto->modifiers() & ~Qt::KeypadModifier;
        if (da_lista && attuale.isValid() && !testo.isEmpty() && testo.at(0).isPrint()
            && (modificatori & ~Qt::ShiftModifier) == Qt::NoModifier)
            return true;
        // Tab (Shift+Tab) onto a cell filled from a list opens its list, as
        // leaving an edited cell by Tab does.
        tab_ = (tasto->key() == Qt::Key_Tab || tasto->key() == Qt::Key_Backtab)
               && (modificatori & ~Qt::ShiftModifier) == Qt::NoModifier;
    }
    return QWidget::eventFilter(oggetto, evento);
}

QString REGEDIF::Codice_edificio_scelto() const
{
    if (Combo1->isHidden())
        return Codice_edificio(1);
    return Codice_edificio(Combo1->currentIndex() + 1);
}

void REGEDIF::Combo1_Click(int posizione)
{
    if (posizione < 0 || posizione >= Combo100->count())
        return;
    Combo1->setCurrentIndex(posizione);
    unita_ = Combo100->itemText(posizione).toInt();
    Carica_griglia(Codice_edificio_scelto());
}

void REGEDIF::Carica_griglia(const QString& codice_edificio)
{
    const std::vector<RigaEdificio> righe = Leggi_unita_edificio(codice_edificio, unita_);
    TDBGrid1->ImpostaRighe(static_cast<int>(righe.size()));
    for (int r = 0; r < static_cast<int>(righe.size()); ++r) {
        const RigaEdificio& riga = righe[static_cast<std::size_t>(r)];
        TDBGrid1->ImpostaTesto(r, Numero, QString::number(r + 1));
        if (!riga.registrata)
            continue;
        TDBGrid1->ImpostaTesto(r, Descrizione, riga.descrizione);
        TDBGrid1->ImpostaTesto(r, Scala, riga.scala);
        TDBGrid1->ImpostaTesto(r, Piano, riga.piano);
        TDBGrid1->ImpostaTesto(r, Interno, riga.interno);
        TDBGrid1->ImpostaTesto(r, Proprietario, riga.proprietario);
        TDBGrid1->ImpostaTesto(r, Inquilino, riga.inquilino);
        TDBGrid1->ImpostaTesto(r, Persone, riga.persone);
    }
    for (int r = 0; r < static_cast<int>(righe.size()); ++r)
        for (int c = Numero; c < NumeroColonne; ++c)
            if (QStandardItem* cella = TDBGrid1->Modello()->item(r, c))
                cella->setEditable(c != Numero);
    TDBGrid1->setFocus();
}

void REGEDIF::Command1_Click()
{
    if (!Combo1->isHidden() && Combo1->currentIndex() < 0) {
        Beep();
        return;
    }
    VistaGriglia* vista = TDBGrid1->Scorrevole();
    // A number of persons that is no number has been refused: nothing is
    // written.
    if (!TDBGrid1->ConfermaModifica())
        return;
    if (TDBGrid1->Modello()->rowCount() > 0)
        vista->setCurrentIndex(TDBGrid1->Modello()->index(0, Descrizione));
    TDBGrid1->setFocus();

    std::vector<RigaEdificio> righe(static_cast<std::size_t>(TDBGrid1->Modello()->rowCount()));
    for (int r = 0; r < static_cast<int>(righe.size()); ++r) {
        RigaEdificio& riga = righe[static_cast<std::size_t>(r)];
        riga.descrizione = TDBGrid1->Testo(r, Descrizione);
        riga.scala = TDBGrid1->Testo(r, Scala);
        riga.piano = TDBGrid1->Testo(r, Piano);
        riga.interno = TDBGrid1->Testo(r, Interno);
        riga.proprietario = TDBGrid1->Testo(r, Proprietario);
        riga.inquilino = TDBGrid1->Testo(r, Inquilino);
        riga.persone = TDBGrid1->Testo(r, Persone);
    }
    if (const std::optional<ErroreEdificio> errore = Controlla_unita_edificio(righe)) {
        Beep();
        Messaggio(errore->messaggio, 48, QStringLiteral("Errore"));
        if (errore->sposta_cella) {
            vista->setCurrentIndex(TDBGrid1->Modello()->index(errore->riga, errore->colonna));
            TDBGrid1->setFocus();
        }
        return;
    }
    Salva_unita_edificio(Codice_edificio_scelto(), righe);

    if (Combo1->isHidden()) {
        close();
        return;
    }
    unita_ = 0;
    TDBGrid1->ImpostaRighe(0);
    Combo1->setCurrentIndex(-1);
    Combo1->setFocus();
}

void REGEDIF::Command2_Click()
{
    close();
}

} // namespace zp
