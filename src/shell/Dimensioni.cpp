#include "shell/Dimensioni.h"

#include "platform/widgets/LarghezzaCampo.h"

#include "shell/Principale.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace zp {

namespace {

// The font of a child window's title: the style draws the title of the
// active frame in bold.
QFont Carattere_titolo()
{
    QFont carattere = QApplication::font("QMdiSubWindowTitleBar");
    carattere.setBold(true);
    return carattere;
}

// The area that holds the windows: the main window's child area when there
// is one, else the screen's available part.
QRect Area_finestre(const QWidget* finestra)
{
    if (ServiziPrincipale* principale = Principale())
        if (QMdiArea* area = principale->AreaFinestre())
            return QRect(QPoint(0, 0), area->viewport()->size());
    const QScreen* schermo = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
    return schermo != nullptr ? schermo->availableGeometry() : QRect();
}

// Places the window when it is first shown.
class CollocaAllApertura : public QObject {
public:
    CollocaAllApertura(QWidget* finestra, std::function<void(QWidget*)> colloca)
        : QObject(finestra), colloca_(std::move(colloca))
    {
        finestra->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show) {
            oggetto->removeEventFilter(this);
            colloca_(static_cast<QWidget*>(oggetto));
            deleteLater();
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    std::function<void(QWidget*)> colloca_;
};

// Cuts the frame (`mossa`) down to the area when it is larger: a window of
// its own keeps the frame's margins within the area.
void Entro_area(QWidget* mossa, const QRect& area)
{
    const QSize cornice = mossa->frameGeometry().size();
    if (cornice.width() <= area.width() && cornice.height() <= area.height())
        return;
    const QSize margini = cornice - mossa->size();
    mossa->resize(mossa->size().boundedTo(area.size() - margini).expandedTo(QSize(0, 0)));
}

// Moves the frame (`mossa`) to `x`, `y` of the area, kept from going past
// its right and bottom edges while the area has room for it.
void Sposta_entro(QWidget* mossa, const QRect& area, int x, int y)
{
    const QSize cornice = mossa->frameGeometry().size();
    x = std::max(0, std::min(x, area.width() - cornice.width()));
    y = std::max(0, std::min(y, area.height() - cornice.height()));
    mossa->move(area.left() + x, area.top() + y);
}

// The title bar of a child window's frame as the frame draws it at the
// given width: the frame leaves a border of 4 pixels around it.
QStyleOptionTitleBar Barra_titolo(const QMdiSubWindow* cornice, int larghezza)
{
    QStyleOptionTitleBar opzioni;
    opzioni.initFrom(cornice);
    opzioni.subControls = QStyle::SC_All;
    opzioni.titleBarFlags = cornice->windowFlags();
    opzioni.titleBarState = int(cornice->windowState()) | QStyle::State_Active;
    opzioni.state |= QStyle::State_Active;
    opzioni.icon = cornice->windowIcon();
    opzioni.text = cornice->windowTitle();
    opzioni.fontMetrics = QFontMetrics(Carattere_titolo());
    const int altezza = cornice->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opzioni, cornice);
    constexpr int bordo = 4;
    opzioni.rect = QRect(bordo, bordo, std::max(larghezza - 2 * bordo, 0), altezza);
    return opzioni;
}

// The width a heading needs on two lines (its widest line, broken at the
// blank that makes it narrowest), with the room the style keeps around it.
int Intestazione_due_righe(const QHeaderView* colonne, int sezione, int margine)
{
    const QString testo = colonne->model()->headerData(sezione, colonne->orientation()).toString();
    const QFontMetrics misure(colonne->font());
    int larghezza = misure.horizontalAdvance(testo);
    for (qsizetype i = testo.indexOf(u' '); i >= 0; i = testo.indexOf(u' ', i + 1))
        larghezza = std::min(larghezza, std::max(misure.horizontalAdvance(testo.left(i)),
                                                 misure.horizontalAdvance(testo.mid(i + 1))));
    // (A couple of pixels keep the last letter clear of the rounding.)
    return larghezza + margine + 2;
}

// Keeps a grid's columns within it on each of its resizes, until the user
// sizes a column himself: each column has its own width (the one the
// window gave it) where the grid has room for all, and gives up room in
// proportion to it where not, never below what its values and its heading
// on two lines need.
class ColonneEntroGriglia : public QObject {
public:
    explicit ColonneEntroGriglia(QTableView* griglia) : QObject(griglia), griglia_(griglia)
    {
        QHeaderView* colonne = griglia->horizontalHeader();
        allineamento_ = colonne->defaultAlignment();
        elisione_ = colonne->textElideMode();
        altezza_minima_ = colonne->minimumHeight();
        griglia->viewport()->installEventFilter(this);
        colonne->viewport()->installEventFilter(this);
        Adatta();
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto == griglia_->horizontalHeader()->viewport() && evento->type() == QEvent::MouseButtonPress)
            deleteLater();  // the user's own widths from now on
        else if (oggetto == griglia_->viewport()
                 && (evento->type() == QEvent::Resize || evento->type() == QEvent::Show))
            Adatta();
        return QObject::eventFilter(oggetto, evento);
    }

private:
    // (A fit that changes the heading's height resizes the grid's view:
    // the fit runs again once it is over, at the view's new width.)
    void Adatta()
    {
        if (in_corso_) {
            ancora_ = true;
            return;
        }
        in_corso_ = true;
        for (int volta = 0; volta < 3; ++volta) {
            ancora_ = false;
            AdattaOra();
            if (!ancora_)
                break;
        }
        in_corso_ = false;
    }

    void AdattaOra()
    {
        QHeaderView* colonne = griglia_->horizontalHeader();
        if (griglia_->model() == nullptr || colonne->isHidden() || griglia_->viewport()->width() <= 0)
            return;
        // A width given since the last fit (by the window) is the column's
        // own.
        struct Colonna {
            int sezione, propria, minima, larghezza;
        };
        std::vector<Colonna> visibili;
        int totale = 0;
        const QFontMetrics misure(colonne->font());
        for (int c = 0; c < colonne->count(); ++c) {
            if (colonne->isSectionHidden(c))
                continue;
            if (const auto data = date_.find(c); data == date_.end() || data->second != colonne->sectionSize(c))
                proprie_[c] = colonne->sectionSize(c);
            // What the column needs: its values, and its heading on two
            // lines with the room the style keeps around a heading.
            const QString testo = griglia_->model()->headerData(c, Qt::Horizontal).toString();
            const int margine = std::max(colonne->sectionSizeHint(c) - misure.horizontalAdvance(testo), 0);
            const QAbstractItemView* vista = griglia_;
            const int minima =
                std::min(proprie_[c], std::max({Intestazione_due_righe(colonne, c, margine),
                                                vista->sizeHintForColumn(c), colonne->minimumSectionSize()}));
            visibili.push_back({c, proprie_[c], minima, proprie_[c]});
            totale += proprie_[c];
        }
        // Each gives up room in proportion to its own width; what one
        // cannot give the others give, in further rounds.
        int eccesso = totale - griglia_->viewport()->width();
        for (int giro = 0; giro < 8 && eccesso > 0; ++giro) {
            int riducibile = 0;
            for (const Colonna& c : visibili)
                if (c.larghezza > c.minima)
                    riducibile += c.propria;
            if (riducibile <= 0)
                break;
            const int da_dare = eccesso;
            for (Colonna& c : visibili) {
                if (c.larghezza <= c.minima || eccesso <= 0)
                    continue;
                const int dato =
                    std::min({c.larghezza - c.minima, eccesso, (da_dare * c.propria + riducibile - 1) / riducibile});
                c.larghezza -= dato;
                eccesso -= dato;
            }
        }
        bool a_capo = false;
        for (const Colonna& c : visibili) {
            if (colonne->sectionSize(c.sezione) != c.larghezza)
                colonne->resizeSection(c.sezione, c.larghezza);
            date_[c.sezione] = c.larghezza;
            a_capo = a_capo || c.larghezza < colonne->sectionSizeHint(c.sezione);
        }
        // The headings that no longer hold on one line take two.
        if (a_capo) {
            colonne->setTextElideMode(Qt::ElideNone);
            colonne->setDefaultAlignment(Qt::Alignment(int(allineamento_) | Qt::TextWordWrap));
            const int due_righe = misure.boundingRect(QRect(0, 0, 1000, 1000), 0, QStringLiteral("A\nA")).height();
            colonne->setMinimumHeight(
                std::max(altezza_minima_, colonne->sizeHint().height() + due_righe - misure.height()));
        } else {
            colonne->setTextElideMode(elisione_);
            colonne->setDefaultAlignment(allineamento_);
            colonne->setMinimumHeight(altezza_minima_);
        }
    }

    QTableView* griglia_;
    std::map<int, int> proprie_;  // each column's own width
    std::map<int, int> date_;     // the width the last fit gave it
    Qt::Alignment allineamento_;
    Qt::TextElideMode elisione_;
    int altezza_minima_ = 0;
    bool in_corso_ = false;
    bool ancora_ = false;
};

} // namespace

void Colonne_entro_griglia(QTableView* griglia)
{
    if (griglia != nullptr && !griglia->property("zp_colonne_entro").toBool()) {
        griglia->setProperty("zp_colonne_entro", true);
        new ColonneEntroGriglia(griglia);
    }
}

int Pixel_da_twips(const QWidget* controllo, int twips)
{
    const int dpi = controllo != nullptr ? controllo->logicalDpiX() : 96;
    return (twips * dpi + 720) / 1440;
}

void Dimensione_in_twips(QWidget* finestra, int larghezza, int altezza)
{
    finestra->resize(Pixel_da_twips(finestra, larghezza), (altezza * finestra->logicalDpiY() + 720) / 1440);
    finestra->setProperty("zp_dimensione_propria", true);
}

void Altezza_in_twips(QWidget* finestra, int altezza)
{
    const int larghezza = finestra->isVisible() ? finestra->width() : 0;
    const QSize voluta =
        finestra->sizeHint().expandedTo(QSize(larghezza, (altezza * finestra->logicalDpiY() + 720) / 1440));
    auto* cornice = qobject_cast<QMdiSubWindow*>(finestra->parentWidget());
    if (cornice != nullptr && cornice->mdiArea() != nullptr)
        cornice->resize(voluta + (cornice->frameGeometry().size() - finestra->size()));
    else
        finestra->resize(voluta);
}

void Misura_griglie(QWidget* finestra, const QSize& massimo)
{
    constexpr int righe_mostrate = 10;
    for (QTableView* griglia : finestra->findChildren<QTableView*>()) {
        if (griglia->isHidden() || griglia->model() == nullptr || griglia->parentWidget() == nullptr
            || griglia->parentWidget()->layout() == nullptr)
            continue;
        griglia->ensurePolished();
        const int cornice = 2 * griglia->frameWidth();
        const int barra = griglia->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, griglia);

        QHeaderView* colonne = griglia->horizontalHeader();
        // Each column at least as wide as its heading, which then shows
        // whole.
        if (!colonne->isHidden())
            for (int c = 0; c < colonne->count(); ++c) {
                if (colonne->isSectionHidden(c) || colonne->sectionResizeMode(c) == QHeaderView::Stretch
                    || colonne->sectionResizeMode(c) == QHeaderView::ResizeToContents)
                    continue;
                const int intestazione = colonne->sectionSizeHint(c);
                if (colonne->sectionSize(c) > 0 && colonne->sectionSize(c) < intestazione)
                    colonne->resizeSection(c, intestazione);
            }
        int larghezza = cornice;
        for (int c = 0; c < colonne->count(); ++c)
            if (!colonne->isSectionHidden(c))
                larghezza += colonne->sectionSize(c);
        const QHeaderView* righe = griglia->verticalHeader();
        if (!righe->isHidden())
            larghezza += righe->sizeHint().width();
        if (griglia->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            larghezza += barra;

        int altezza = 0;
        const int da_mostrare = std::min(griglia->model()->rowCount(griglia->rootIndex()), righe_mostrate);
        if (da_mostrare > 0) {
            altezza = cornice;
            if (!colonne->isHidden())
                altezza += colonne->sizeHint().height();
            for (int r = 0; r < da_mostrare; ++r)
                if (!righe->isSectionHidden(r))
                    altezza += righe->sectionSize(r);
            if (griglia->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
                altezza += barra;
        }
        const QSize minima = griglia->minimumSize()
                                 .expandedTo(QSize(larghezza, altezza).boundedTo(massimo))
                                 .boundedTo(griglia->maximumSize());
        if (minima != griglia->minimumSize())
            griglia->setMinimumSize(minima);
    }
}

QSize Dimensione_necessaria(QWidget* finestra)
{
    finestra->ensurePolished();
    // Each text field shows its longest text whole.
    Larghezze_dai_massimi(finestra);
    // The grids within the area, less room for the window's other
    // controls and its frame; in a window of a size of its own, within
    // that size (their columns scroll).
    if (finestra->property("zp_dimensione_propria").toBool())
        Misura_griglie(finestra, QSize(0, 0));
    else if (const QRect area = Area_finestre(finestra); area.isValid())
        Misura_griglie(finestra, (area.size() - QSize(80, 200)).expandedTo(QSize(0, 0)));
    if (QLayout* disposizione = finestra->layout())
        disposizione->activate();

    QSize dimensione = finestra->testAttribute(Qt::WA_Resized) ? finestra->size() : finestra->sizeHint();
    dimensione = dimensione.expandedTo(QSize(0, 0))
                     .expandedTo(finestra->minimumSizeHint())
                     .expandedTo(finestra->minimumSize());

    // Controls placed by position: the rectangle they cover, with the
    // margin they keep on the left and at the top kept on the other sides.
    if (finestra->layout() == nullptr) {
        QRect coperto;
        for (QObject* figlio : finestra->children()) {
            auto* controllo = qobject_cast<QWidget*>(figlio);
            if (controllo == nullptr || controllo->isWindow() || controllo->isHidden())
                continue;
            coperto |= controllo->geometry();
        }
        if (coperto.isValid())
            dimensione = dimensione.expandedTo(QSize(coperto.right() + 1 + std::max(coperto.left(), 0),
                                                     coperto.bottom() + 1 + std::max(coperto.top(), 0)));
    }
    return dimensione.boundedTo(finestra->maximumSize());
}

int Larghezza_titolo(const QMdiSubWindow* cornice)
{
    const QString titolo = cornice->windowTitle();
    if (titolo.isEmpty())
        return 0;
    const int larghezza = std::max(cornice->width(), 200);
    const QStyleOptionTitleBar opzioni = Barra_titolo(cornice, larghezza);
    const int etichetta =
        cornice->style()->subControlRect(QStyle::CC_TitleBar, &opzioni, QStyle::SC_TitleBarLabel, cornice).width();
    // The label's width grows one for one with the frame's; the style
    // keeps 14 pixels of the label clear of the title (it elides the title
    // to the rest), and a couple of pixels more keep the last letter clear
    // of the rounding.
    return larghezza - etichetta + opzioni.fontMetrics.horizontalAdvance(titolo) + 14 + 2;
}

void Adatta_finestra(QWidget* finestra)
{
    const QSize dimensione = Dimensione_necessaria(finestra);
    if (dimensione.isValid() && (!finestra->testAttribute(Qt::WA_Resized) || dimensione != finestra->size()))
        finestra->resize(dimensione);
}

void Adatta_cornice(QMdiSubWindow* cornice, const QSize& dimensione)
{
    cornice->ensurePolished();
    QSize esterna = dimensione.grownBy(cornice->contentsMargins());
    esterna = esterna.expandedTo(cornice->minimumSizeHint());
    esterna.setWidth(std::max(esterna.width(), Larghezza_titolo(cornice)));
    cornice->resize(esterna.boundedTo(cornice->maximumSize()));
}

QRect Area_collocazione(QWidget* finestra, QWidget** cornice)
{
    *cornice = finestra;
    if (auto* sotto = qobject_cast<QMdiSubWindow*>(finestra->parentWidget())) {
        *cornice = sotto;
        if (QMdiArea* mdi = sotto->mdiArea())
            return QRect(QPoint(0, 0), mdi->viewport()->size());
    } else if (finestra->isWindow()) {
        if (const QScreen* schermo = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen())
            return schermo->availableGeometry();
    }
    return {};
}

void Colloca(QWidget* finestra, int sinistra, int alto)
{
    QWidget* mossa = nullptr;
    const QRect area = Area_collocazione(finestra, &mossa);
    if (!area.isValid())
        return;
    Entro_area(mossa, area);
    const int x = sinistra >= 0 ? sinistra : (area.width() - mossa->frameGeometry().width()) / 2;
    Sposta_entro(mossa, area, x, alto);
}

void Colloca_all_apertura(QWidget* finestra, int sinistra, int alto)
{
    new CollocaAllApertura(finestra, [sinistra, alto](QWidget* w) { Colloca(w, sinistra, alto); });
}

void Colloca_al_centro(QWidget* finestra, int parte)
{
    QWidget* mossa = nullptr;
    const QRect area = Area_collocazione(finestra, &mossa);
    if (!area.isValid() || parte <= 0)
        return;
    Entro_area(mossa, area);
    const QSize libero = area.size() - mossa->frameGeometry().size();
    Sposta_entro(mossa, area, libero.width() / 2, libero.height() / parte);
}

void Colloca_al_centro_all_apertura(QWidget* finestra, int parte)
{
    new CollocaAllApertura(finestra, [parte](QWidget* w) { Colloca_al_centro(w, parte); });
}

} // namespace zp
