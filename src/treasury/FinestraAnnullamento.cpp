/*
 * Builds a window in which listed movements are selected and cancelled together; the derived class
 * says where the rows come from and how they are cancelled. Riempi_lista reads the rows and their
 * owner, keeps both and shows a line for each row, and Command1_Click finds the selected rows
 * again by position and passes them to Annulla. The constructor leaves the list empty: Righe is
 * pure virtual and the derived part does not exist yet, so Riempi_lista has to be called later.
 */
#include "treasury/FinestraAnnullamento.h"
#include "platform/widgets/ListaScelta.h"

#include "platform/widgets/RigheConChiave.h"
#include "storage/Messaggio.h"
#include "treasury/RigheTesoreria.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zp {

FinestraAnnullamento::FinestraAnnullamento(const char* nome, const QString& titolo, bool centrata,
                                           const QString& etichetta_scelta)
    : FinestraTesoreria(nome, titolo, centrata)
{
    auto* v = new QVBoxLayout(this);
    const QFont fisso = CarattereFisso();
    // With an empty caption no list of choices is made and Combo1 stays null.
    if (!etichetta_scelta.isEmpty()) {
        auto* l = new QLabel(etichetta_scelta, this);
        l->setObjectName(QStringLiteral("Label1"));
        v->addWidget(l);
        Combo1 = NuovaListaScelta("Combo1", this);
        ListaDaScegliere(Combo1);
        v->addWidget(Combo1);
    }
    Label11 = new QLabel(IntestazioneColonneStampa(TipoStampaMovimenti::Fondo), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setFont(fisso);
    v->addWidget(Label11);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    NascondiChiaveRighe(List1);
    List1->setFont(fisso);
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    // The line with its key, which stays out of sight at the right.
    List1->setMinimumWidth(QFontMetrics(fisso).horizontalAdvance(QString(78, u'M')) + 30);
    List1->setMinimumHeight(QFontMetrics(fisso).height() * 14);
    v->addWidget(List1);
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Elimina"), this);
    Command2 = PulsanteAnnulla();
    v->addLayout(RigaPulsanti({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, &FinestraAnnullamento::Command1_Click);
}

void FinestraAnnullamento::Riempi_lista()
{
    List1->clear();
    // Rows and owner are kept together, so a cancellation works on what was listed even if the
    // choice in the window has changed since.
    elencate_ = Righe();
    proprietario_ = Proprietario();
    for (const RigaMovimento& r : elencate_) {
        auto* voce = new QListWidgetItem(RigaAnnullamento(r), List1);
        voce->setData(Qt::UserRole, r.chiave);
    }
}

void FinestraAnnullamento::Command1_Click()
{
    if (Messaggio(Conferma(), 292, QStringLiteral("Attenzione")) != 6) return;
    std::vector<RigaMovimento> scelte;
    // Line i of List1 stands for row i of elencate_, so the list must not be sorted or edited
    // outside Riempi_lista.
    for (int i = 0; i < List1->count() && i < static_cast<int>(elencate_.size()); ++i)
        if (List1->item(i)->isSelected()) scelte.push_back(elencate_[static_cast<size_t>(i)]);
    const EsitoAnnullamentiElencati esito = Annulla(proprietario_, scelte);
    if (!esito.cambiate.empty()) {
        // Another workstation changed or deleted some of them after the
        // list was read: nothing is cancelled, and the list shows the rows
        // as they are now.
        QString righe;
        for (const RigaMovimento& r : esito.cambiate)
            righe += QStringLiteral("\n") + RigaElencoMovimento(r).trimmed();
        Beep();
        Messaggio(QStringLiteral("Nessun movimento è stato annullato: nel frattempo un'altra postazione ha cambiato o "
                                 "eliminato:") +
                      righe + QStringLiteral("\nL'elenco ora mostra i movimenti come sono registrati."),
                  48, QStringLiteral("Attenzione"));
    }
    // Read again after a cancellation and after a refusal alike, since the kept rows may no longer
    // match the archive.
    Riempi_lista();
}

} // namespace zp
