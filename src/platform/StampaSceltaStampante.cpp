/*
 * Lets the user pick a printer and a number of copies, and settles which printer a print goes to
 * when none was named. That choice tries the system's default first, then the answer kept from an
 * earlier dialog, and opens the dialog last. The kept answer is shared by the choosing and the
 * forgetting function, so a failed print can make the next one ask again.
 */
#include "platform/StampaSceltaStampante.h"

#include "platform/Stampanti.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zp {

namespace {

// The user's answer when there is no default printer.
QString stampante_scelta;

} // namespace

StampaSceltaStampante::StampaSceltaStampante(const QString& stampante, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Stampa"));
    setModal(true);

    avviso_ = new QLabel(this);
    avviso_->setObjectName(QStringLiteral("Avviso"));
    avviso_->setWordWrap(true);
    avviso_->hide();

    stampanti_ = new QComboBox(this);
    stampanti_->setObjectName(QStringLiteral("Stampanti"));
    stampanti_->addItems(Elenco_stampanti());
    // findText gives -1 for a name not in the list, so the default printer is tried next and then
    // the first row: -1 becomes 0 through std::max.
    int indice = stampanti_->findText(stampante);
    if (indice < 0)
        indice = stampanti_->findText(Stampante_predefinita());
    stampanti_->setCurrentIndex(std::max(indice, 0));
    stampanti_->setMinimumContentsLength(30);

    copie_ = new QSpinBox(this);
    copie_->setObjectName(QStringLiteral("Copie"));
    copie_->setRange(1, 99);
    copie_->setValue(1);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Ok"));
    ok_->setDefault(true);
    // With no printer to list, only cancelling or closing the dialog is left.
    ok_->setEnabled(stampanti_->count() > 0);
    annulla_ = new QPushButton(QStringLiteral("Annulla"), this);
    annulla_->setObjectName(QStringLiteral("Annulla"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);

    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Stampante:"), stampanti_);
    campi->addRow(QStringLiteral("Copie:"), copie_);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch(1);
    bottoni->addWidget(ok_);
    bottoni->addWidget(annulla_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(avviso_);
    layout->addLayout(campi);
    layout->addLayout(bottoni);
}

void StampaSceltaStampante::impostaAvviso(const QString& testo)
{
    avviso_->setText(testo);
    avviso_->setVisible(!testo.isEmpty());
}

QString StampaSceltaStampante::stampante() const
{
    return stampanti_->currentText();
}

int StampaSceltaStampante::copie() const
{
    return copie_->value();
}

EsitoStampa Stampante_senza_scelta(QString& stampante, int& copie, QWidget* padre, QString* errore)
{
    if (Elenco_stampanti().isEmpty()) {
        if (errore)
            *errore = QStringLiteral("Nessuna stampante disponibile");
        return EsitoStampa::Fallito;
    }
    // From here to the kept answer, copie stays as the caller passed it; only the dialog changes
    // it.
    const QString predefinita = Stampante_predefinita_sistema();
    if (!predefinita.isEmpty()) {
        stampante = predefinita;
        return EsitoStampa::Stampato;
    }
    // An empty default means either that none is set or that the service did not answer; this
    // check tells the two apart before the user is bothered.
    if (!Servizio_stampa_raggiungibile()) {
        if (errore)
            *errore = kNessunaStampanteRaggiungibile;
        return EsitoStampa::Fallito;
    }
    // The list is read again because the kept printer may have been removed since it was chosen.
    if (!stampante_scelta.isEmpty() && Elenco_stampanti().contains(stampante_scelta)) {
        stampante = stampante_scelta;
        return EsitoStampa::Stampato;
    }
    StampaSceltaStampante dialogo(QString(), padre);
    dialogo.impostaAvviso(kNessunaStampantePredefinita);
    if (dialogo.exec() != QDialog::Accepted || dialogo.stampante().isEmpty())
        return EsitoStampa::Annullato;
    stampante = dialogo.stampante();
    copie = dialogo.copie();
    // Kept only after an accepted dialog, so cancelling leaves nothing new to reuse.
    stampante_scelta = stampante;
    return EsitoStampa::Stampato;
}

void Dimentica_stampante_scelta(const QString& stampante)
{
    // Stampa_documento passes the name its own caller gave, which is empty when the printer came
    // from the question, so empty has to clear whatever is kept.
    if (stampante.isEmpty() || stampante == stampante_scelta)
        stampante_scelta.clear();
}

} // namespace zp
