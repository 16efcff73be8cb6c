#include "platform/StampaSceltaStampante.h"

#include "platform/Stampanti.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zp {

StampaSceltaStampante::StampaSceltaStampante(const QString& stampante, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Stampa"));
    setModal(true);

    stampanti_ = new QComboBox(this);
    stampanti_->setObjectName(QStringLiteral("Stampanti"));
    stampanti_->addItems(Elenco_stampanti());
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
    layout->addLayout(campi);
    layout->addLayout(bottoni);
}

QString StampaSceltaStampante::stampante() const
{
    return stampanti_->currentText();
}

int StampaSceltaStampante::copie() const
{
    return copie_->value();
}

} // namespace zp
