/*
 * Gives the budget windows their common construction, buttons and error message, with two free
 * helpers for percentages and drop-down lists.
 */
#include "budget/FinestraBilancio.h"

#include "condominium/Tabelle.h"
#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/UscitaCampo.h"
#include "storage/Messaggio.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

namespace zp {

namespace finestrabilancio_detail {

} // namespace finestrabilancio_detail

FinestraBilancio::FinestraBilancio(const char* nome, const QString& titolo, bool centrata)
{
    setObjectName(QLatin1String(nome));
    setWindowTitle(titolo);
    // The window is deleted once its close is accepted, so a pointer kept to it must not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    Prepara_finestra(this, centrata);
}

QPushButton* FinestraBilancio::Pulsante(const char* nome, const QString& testo)
{
    auto* p = new QPushButton(testo, this);
    p->setObjectName(QLatin1String(nome));
    p->setAutoDefault(false);
    return p;
}

QPushButton* FinestraBilancio::PulsanteChiudi(const char* nome, const QString& testo)
{
    QPushButton* p = Pulsante(nome, testo);
    connect(p, &QPushButton::clicked, this, &QWidget::close);
    SegnaAnnulla(p);
    return p;
}

void FinestraBilancio::Errore(const QString& testo, QWidget* campo, const QString& titolo)
{
    Beep();
    Messaggio(testo, 48, titolo);
    // The focus moves after the Messaggio call, and stays where it is when `campo` is null.
    if (campo) campo->setFocus();
}

QString TestoPercentuale(double valore)
{
    // QString::number ignores the locale and writes a point, hence the replacement: 33.333 becomes
    // "33.33", then "33,33".
    return QString::number(valore, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

void CancellaSceltaConCanc(QComboBox* lista)
{
    CancSvuotaLista(lista);
}

} // namespace zp
