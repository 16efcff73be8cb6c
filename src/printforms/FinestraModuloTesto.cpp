/*
 * Prepares a window and its numeric fields: the constructor sets name, title, background and the
 * keypad comma, while placement waits for the first show event. CampoNumeroModulo reads its number
 * through Valore() and writes it back as text, so callers deal in numbers and not in commas.
 */
#include "printforms/FinestraModuloTesto.h"
#include "shell/Dimensioni.h"

#include "platform/widgets/Tastierino.h"
#include "storage/Sfondo.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace zp {

FinestraModuloTesto::FinestraModuloTesto(const char* nome, const QString& titolo)
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(titolo);
    ApplicaSfondo(this);
    AbilitaVirgolaTastierino(this);
}

void FinestraModuloTesto::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A show event comes at each showing; the flag keeps a window that is hidden and shown again
    // where the user left it.
    if (!posizionata_) {
        posizionata_ = true;
        Posiziona();
    }
}

void FinestraModuloTesto::Posiziona()
{
    Colloca_al_centro(this, 8);
}

CampoNumeroModulo::CampoNumeroModulo(const char* nome, int cifre, int massimo, int decimali, QWidget* parent)
    : CampoNumero(QString::fromLatin1(nome), cifre, decimali, false, parent), decimali_(decimali)
{
    ImpostaLimiti(0, massimo);
    // A count (of columns, of lines) takes digits only.
    if (decimali <= 0)
        SoloCifre(cifre);
    // Room for the digits, the comma and the decimals: 3 digits with 1 decimal count 5 characters,
    // measured as 7 zeros plus 12 pixels.
    const int larghezza = cifre + (decimali > 0 ? decimali + 1 : 0);
    setMaximumWidth(fontMetrics().horizontalAdvance(QString(larghezza + 2, QLatin1Char('0'))) + 12);
}

double CampoNumeroModulo::numero() const
{
    return Valore().toDouble();
}

int CampoNumeroModulo::intero() const
{
    return static_cast<int>(std::trunc(numero()));
}

void CampoNumeroModulo::impostaNumero(double valore)
{
    // With one decimal 12.5 is shown as "12,5" but 12 as "12"; without decimals the fraction is
    // cut, so 12.9 gives "12".
    if (decimali_ > 0 && valore != std::trunc(valore))
        setText(QString::number(valore, 'f', decimali_).replace(QLatin1Char('.'), QLatin1Char(',')));
    else
        setText(QString::number(static_cast<long long>(std::trunc(valore))));
}

QFont CarattereModuloTesto(double punti)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(punti);
    return f;
}

QPushButton* PulsanteModuloTesto(const char* nome, const QString& testo, QWidget* parent)
{
    auto* pulsante = new QPushButton(testo, parent);
    pulsante->setObjectName(QString::fromLatin1(nome));
    return pulsante;
}

} // namespace zp
