/*
 * Lets the user pick recipients from two lists, one in name order and one in unit order, of which
 * one shows at a time. Riempi reads the options, gets both orders from one call to
 * Elenco_destinatari and has Carica build the lines, all chosen. From then on the choice lives in
 * the list items themselves, and Scelta_riga reads it alike for tick boxes and selections. Codici
 * turns the chosen lines of the list on screen into codes. The constructor leaves both lists
 * empty, so Riempi, Scegli or a click on an option has to come first.
 */
#include "units/SelezioneDestinatari.h"

#include "platform/widgets/RigheConChiave.h"
#include "storage/records/DatiCondominio.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zp {

namespace {

// The hourglass while a list is built.
class ClessidraSelezione {
public:
    ClessidraSelezione() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ClessidraSelezione() { QApplication::restoreOverrideCursor(); }
    // Not copyable: each restore takes one cursor off Qt's stack, so a copy would take off one it
    // never put there.
    ClessidraSelezione(const ClessidraSelezione&) = delete;
    ClessidraSelezione& operator=(const ClessidraSelezione&) = delete;
};

QListWidget* Lista_selezione(QWidget* parent, const char* nome, SceltaRighe scelta_righe)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(nome));
    if (scelta_righe == SceltaRighe::SelezioneMultipla)
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    NascondiChiaveRighe(l);
    QFont f(QStringLiteral("Courier New"));
    // Where Courier New is not installed, the hint asks for another typewriter face, so that the
    // padded columns still line up under the header.
    f.setStyleHint(QFont::TypeWriter);
    l->setFont(f);
    l->setUniformItemSizes(true);
    // The lines must stay in the order they were loaded, since that order is the only difference
    // in how the two lists are built.
    l->setSortingEnabled(false);
    return l;
}

// Whether a line shows a tick box (one given a tick state).
bool Con_spunta(const QListWidgetItem* voce)
{
    return voce->data(Qt::CheckStateRole).isValid();
}

// Whether a line counts as chosen: ticked where it has a tick box, selected
// otherwise.
bool Scelta_riga(const QListWidgetItem* voce)
{
    // The test for a tick box is needed because checkState() gives Unchecked for an item without
    // one, and a selected line would then never count.
    return Con_spunta(voce) ? voce->checkState() == Qt::Checked : voce->isSelected();
}

} // namespace

SelezioneDestinatari::SelezioneDestinatari(const NomiSelezione& nomi, QWidget* parent, SceltaRighe scelta_righe)
    : QWidget(parent), scelta_righe_(scelta_righe)
{
    proprietari_ = new QRadioButton(QStringLiteral("Proprietari"), this);
    proprietari_->setObjectName(QString::fromLatin1(nomi.proprietari));
    inquilini_ = new QRadioButton(QStringLiteral("Inquilini"), this);
    inquilini_->setObjectName(QString::fromLatin1(nomi.inquilini));
    entrambi_ = new QRadioButton(QStringLiteral("Entrambi"), this);
    entrambi_->setObjectName(QString::fromLatin1(nomi.entrambi));
    entrambi_->setChecked(true);
    comproprietari_ = new QCheckBox(QStringLiteral("Anche comproprietari"), this);
    comproprietari_->setObjectName(QString::fromLatin1(nomi.comproprietari));
    ordina_ = new QPushButton(QStringLiteral("&Ordina per nominativo"), this);
    ordina_->setObjectName(QString::fromLatin1(nomi.ordina));
    elimina_ = new QPushButton(QStringLiteral("&Elimina nominativi doppi"), this);
    elimina_->setObjectName(QString::fromLatin1(nomi.elimina));
    intestazione_ = new QLabel(this);
    intestazione_->setObjectName(QString::fromLatin1(nomi.intestazione));
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    intestazione_->setFont(f);
    list1_ = Lista_selezione(this, "List1", scelta_righe);
    list2_ = Lista_selezione(this, "List2", scelta_righe);
    // Hidden explicitly, so that Lista_attiva finds List2 even before the window is first shown.
    list1_->hide();

    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(proprietari_);
    opzioni->addWidget(inquilini_);
    opzioni->addWidget(entrambi_);
    opzioni->addSpacing(12);
    opzioni->addWidget(comproprietari_);
    opzioni->addStretch();
    opzioni->addWidget(ordina_);
    opzioni->addWidget(elimina_);
    // List2 and List1 share their place: one shows, the other is hidden.
    auto* liste = new QGridLayout;
    liste->addWidget(list1_, 0, 0);
    liste->addWidget(list2_, 0, 0);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(opzioni);
    l->addWidget(intestazione_);
    l->addLayout(liste, 1);

    // The clicked signal comes from the user and not from setChecked, so setting an option in code
    // fills nothing by itself.
    connect(proprietari_, &QRadioButton::clicked, this, [this] { Riempi(); });
    connect(inquilini_, &QRadioButton::clicked, this, [this] { Riempi(); });
    connect(entrambi_, &QRadioButton::clicked, this, [this] { Riempi(); });
    connect(comproprietari_, &QCheckBox::clicked, this, &SelezioneDestinatari::Clic_comproprietari);
    connect(ordina_, &QPushButton::clicked, this, &SelezioneDestinatari::Ordina_per_nome);
    connect(elimina_, &QPushButton::clicked, this, &SelezioneDestinatari::Elimina_nominativi_doppi);
    Aggiorna_intestazione();
}

// Riempi does not refresh the header: after a change of rec_condo this has to be called as well.
void SelezioneDestinatari::Aggiorna_intestazione()
{
    intestazione_->setText(Intestazione_destinatari(rec_condo));
}

SceltaDestinatari SelezioneDestinatari::Scelta() const
{
    if (proprietari_->isChecked())
        return SceltaDestinatari::Proprietari;
    if (inquilini_->isChecked())
        return SceltaDestinatari::Inquilini;
    return SceltaDestinatari::Entrambi;
}

void SelezioneDestinatari::Scegli(SceltaDestinatari scelta)
{
    switch (scelta) {
    case SceltaDestinatari::Proprietari: proprietari_->setChecked(true); break;
    case SceltaDestinatari::Inquilini: inquilini_->setChecked(true); break;
    case SceltaDestinatari::Entrambi: entrambi_->setChecked(true); break;
    }
    // Needed because setChecked above emits no clicked signal, and the lists would keep the lines
    // of the former option.
    Riempi();
}

void SelezioneDestinatari::Clic_comproprietari()
{
    // Co-owners play no part when only tenants are listed. A refill would change nothing but the
    // user's choice, since it chooses every line again.
    if (Scelta() != SceltaDestinatari::Inquilini)
        Riempi();
}

void SelezioneDestinatari::Carica(QListWidget* lista, const QStringList& righe)
{
    lista->setUpdatesEnabled(false);
    lista->clear();
    lista->addItems(righe);
    if (scelta_righe_ == SceltaRighe::Spunte) {
        for (int i = 0; i < lista->count(); ++i) {
            QListWidgetItem* voce = lista->item(i);
            voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
            // Giving the item a check state is what makes its tick box appear, and what Con_spunta
            // later looks for.
            voce->setCheckState(Qt::Checked);
        }
    }
    // With nobody listed there is no current line and nothing to hand over.
    // The first line becomes the current one without changing the choice.
    if (lista->count() > 0)
        lista->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // In this mode the lines get no check state, so being selected is their whole choice.
    if (scelta_righe_ == SceltaRighe::SelezioneMultipla)
        lista->selectAll();
    lista->setUpdatesEnabled(true);
}

void SelezioneDestinatari::Riempi()
{
    ClessidraSelezione clessidra;
    const SceltaDestinatari scelta = Scelta();
    // The box is only disabled, not cleared: its tick is back in use when the user returns to an
    // option with owners.
    comproprietari_->setEnabled(scelta != SceltaDestinatari::Inquilini);
    Mostra_per_unita();
    list1_->clear();
    list2_->clear();
    const ElencoDestinatari elenco = Elenco_destinatari(scelta, comproprietari_->isChecked(), rec_condo);
    Carica(list1_, elenco.per_nome);
    Carica(list2_, elenco.per_unita);
}

void SelezioneDestinatari::Ordina_per_nome()
{
    Mostra(list1_, list2_);
}

void SelezioneDestinatari::Mostra_per_unita()
{
    Mostra(list2_, list1_);
}

void SelezioneDestinatari::Mostra(QListWidget* mostrata, QListWidget* nascosta)
{
    // The focus in the list hidden goes to the one in its place.
    const bool fuoco = nascosta->hasFocus();
    // The focus is noted before the swap because hiding a widget takes the focus away from it, and
    // it is given back only once the other list is shown.
    mostrata->show();
    nascosta->hide();
    if (fuoco)
        mostrata->setFocus(Qt::OtherFocusReason);
}

QStringList SelezioneDestinatari::Righe(const QListWidget* lista)
{
    QStringList righe;
    righe.reserve(lista->count());
    for (int i = 0; i < lista->count(); ++i)
        righe << lista->item(i)->text();
    return righe;
}

std::vector<bool> SelezioneDestinatari::Spunte(const QListWidget* lista)
{
    // Entry i belongs to line i, the same order as in Righe, so the two results can be used side
    // by side.
    std::vector<bool> spunte(static_cast<size_t>(lista->count()));
    for (int i = 0; i < lista->count(); ++i)
        spunte[static_cast<size_t>(i)] = Scelta_riga(lista->item(i));
    return spunte;
}

void SelezioneDestinatari::Elimina_nominativi_doppi()
{
    ClessidraSelezione clessidra;
    // Each list is treated on its own lines and its own choice. No line is removed: duplicates
    // only lose their tick or selection.
    for (QListWidget* lista : {list1_, list2_}) {
        std::vector<bool> spunte = Spunte(lista);
        Elimina_doppi(Righe(lista), spunte);
        for (int i = 0; i < lista->count(); ++i) {
            QListWidgetItem* voce = lista->item(i);
            // Only a line that was chosen and is no longer wanted is touched, so this can take a
            // choice away but never add one. If the flags go from 1,1,0 to 1,0,0, just the second
            // line changes.
            if (spunte[static_cast<size_t>(i)] || !Scelta_riga(voce))
                continue;
            if (Con_spunta(voce))
                voce->setCheckState(Qt::Unchecked);
            else
                voce->setSelected(false);
        }
    }
}

QListWidget* SelezioneDestinatari::Lista_attiva() const
{
    // isHidden tells which list was put away by Mostra, whereas isVisible would be false for both
    // while the window itself is not on screen.
    return list2_->isHidden() ? list1_ : list2_;
}

QStringList SelezioneDestinatari::Codici() const
{
    const QListWidget* lista = Lista_attiva();
    // Lines and flags come from the same list, so they agree in length and position; choices made
    // in the hidden list do not count.
    return Codici_spuntati(Righe(lista), Spunte(lista));
}

} // namespace zp
