#include "platform/Controlli.h"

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
    riga->addStretch();
    for (QPushButton* pulsante : pulsanti)
        riga->addWidget(pulsante);
    return riga;
}

QRadioButton* NuovaOpzione(const char* nome, const QString& testo, QWidget* parent)
{
    auto* opzione = new QRadioButton(testo, parent);
    opzione->setObjectName(QString::fromLatin1(nome));
    return opzione;
}

QLineEdit* NuovoCampoTesto(const char* nome, int lunghezza, QWidget* parent)
{
    auto* campo = new QLineEdit(parent);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setMaxLength(lunghezza);
    return campo;
}

} // namespace zp
