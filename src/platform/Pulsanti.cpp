/*
 * Makes named buttons and lines them up in a row.
 */
#include "platform/Pulsanti.h"

namespace zp {

QPushButton* NuovoPulsante(const char* nome, const QString& testo, QWidget* parent)
{
    auto* pulsante = new QPushButton(testo, parent);
    pulsante->setObjectName(QString::fromLatin1(nome));
    return pulsante;
}

QHBoxLayout* RigaPulsanti(std::initializer_list<QPushButton*> pulsanti)
{
    auto* riga = new QHBoxLayout;
    // Takes the spare width, pushing the buttons right.
    riga->addStretch();
    for (QPushButton* pulsante : pulsanti)
        riga->addWidget(pulsante);
    // Still without a parent: the caller must install it.
    return riga;
}

} // namespace zp
