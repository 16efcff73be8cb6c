#include "maintenance/cancella.h"

#include "condominium/Tabelle.h"
#include "maintenance/BACK1.h"
#include "maintenance/Manutenzione.h"
#include "platform/widgets/UscitaCampo.h"
#include "storage/Archivi.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <QEvent>

namespace zp {

cancella::cancella(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Cancellazione archivi"));
    const QFont courier(QStringLiteral("Courier New"), 10);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("combo1"));
    combo1_->setFont(courier);
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("combo2"));
    combo2_->setFont(courier);
    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    combo3_->hide();
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("command1"));
    command2_ = new QPushButton(QStringLiteral("&Annulla"), this);
    command2_->setObjectName(QStringLiteral("Command2"));

    auto* griglia = new QGridLayout;
    griglia->addWidget(new QLabel(QStringLiteral("Condominio"), this), 0, 0);
    griglia->addWidget(combo1_, 0, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Gestione"), this), 1, 0);
    griglia->addWidget(combo2_, 1, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1_);
    pulsanti->addWidget(command2_);
    pulsanti->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(griglia);
    layout->addLayout(pulsanti);
    resize(Pixel(this, 6500), sizeHint().height());

    connect(combo1_, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    SuUscita(combo1_, this, [this] { Combo1_LostFocus(); });
    connect(command1_, &QPushButton::clicked, this, &cancella::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);

    Prepara_finestra(this, true);

    // Every condominium but the one in use, which is left out by its code
    // whatever record the registry's buffer holds.
    const QSignalBlocker blocco(combo1_);
    for (const QString& d : Descrizioni_condomini())
        if (Codice_da_descrizione(d) != codice_condominio)
            combo1_->addItem(d);
    combo1_->setCurrentIndex(-1);
}

void cancella::ElencaGestioni(bool con_codice)
{
    if (combo1_->currentText().isEmpty())
        return;
    combo2_->clear();
    combo3_->clear();
    for (const GestioneElencata& g : Gestioni_condominio(Codice_da_descrizione(combo1_->currentText()))) {
        combo2_->addItem(con_codice ? g.descrizione + QString(20, QLatin1Char(' ')) + g.codice : g.descrizione);
        combo3_->addItem(g.codice);
    }
    combo2_->setCurrentIndex(combo2_->count() - 1);
}

void cancella::Combo1_Click()
{
    ElencaGestioni(false);
}

void cancella::Combo1_LostFocus()
{
    // The list is written again with the codes: the period chosen stays
    // chosen (leaving the condominium list, e.g. with a click on "OK", must
    // not move the choice onto another period to be deleted).
    const QString scelta = combo3_->itemText(combo2_->currentIndex());
    ElencaGestioni(true);
    const int indice = scelta.isEmpty() ? -1 : combo3_->findText(scelta);
    if (indice >= 0)
        combo2_->setCurrentIndex(indice);
}

void cancella::Command1_Click()
{
    if (combo1_->currentText().isEmpty()) {
        Beep();
        Messaggio(QStringLiteral("Non è stata selezionato il condominio"), 48, QStringLiteral("Errore"));
        return;
    }
    if (combo2_->currentText().isEmpty() && combo2_->currentIndex() < 0) {
        Beep();
        Messaggio(QStringLiteral("Non è stata selezionata la gestione"), 48, QStringLiteral("Errore"));
        return;
    }
    if (Messaggio(QStringLiteral("Cancellare gli archivi?"), 292, QStringLiteral("Attenzione")) != 6)
        return;
    if (Messaggio(QStringLiteral("Riconfernare la cancellazione degli archivi?"), 292, QStringLiteral("Attenzione")) != 6)
        return;
    const QString condominio = Codice_da_descrizione(combo1_->currentText());
    if (condominio.isEmpty() || condominio == codice_condominio) {
        Messaggio(QStringLiteral("Archivi azienda non aperti"), 48, QStringLiteral("Errore"));
        return;
    }
    const QString gestione = combo3_->itemText(combo2_->currentIndex());
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("ges"), condominio, gestione), h) != 0) {
        Messaggio(QStringLiteral("Archivi non aperti"), 48, QStringLiteral("Errore"));
        return;
    }
    ChiudiArchivio(h);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool avvisato = false;
    QString motivo;
    const QStringList rimasti = CancellaArchivi(condominio, gestione, &avvisato, &motivo);
    QApplication::restoreOverrideCursor();
    // Refused while another workstation works on the condominium: the
    // window stays, the user repeats the command later.
    if (avvisato)
        return;
    if (!rimasti.isEmpty()) {
        Beep();
        Messaggio(QStringLiteral("Non è stato possibile cancellare i seguenti archivi:") + QChar(13) +
                      rimasti.join(QStringLiteral(", ")) + (motivo.isEmpty() ? QString() : QChar(13) + motivo),
                  48, QStringLiteral("Errore"));
    }
    close();
}

void cancella::closeEvent(QCloseEvent* e)
{
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    QWidget::closeEvent(e);
}

} // namespace zp
