/*
 * Makes named controls with new and hands them back as raw pointers: Qt deletes them with the
 * parent passed in, while the row of buttons has no parent until the caller places it.
 */
#include "platform/Controlli.h"

#include <QFontDatabase>
#include <QFontInfo>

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
    // Added before the buttons, the stretch takes up the spare width and keeps them at the right.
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

QFont CarattereFisso()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    // QFontInfo describes the font actually found, which may differ from the one asked for.
    if (!QFontInfo(f).fixedPitch()) {
        const int punti = f.pointSize();
        f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        if (punti > 0) f.setPointSize(punti);
    }
    return f;
}

} // namespace zp
