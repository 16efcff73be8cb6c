/*
 * Builds the recipient selection dialog and, on OK, prints one circular letter per ticked code by
 * driving the word processor window. Each code goes into that window's Label1, and its Circolare()
 * reads the code from there and prints a merged copy, so the label has to be set before each call.
 * The codes are collected before the editor window is looked up or opened.
 */
#include "documents/WRITE5.h"

#include "condominium/Tabelle.h"
#include "units/SelezioneDestinatari.h"
#include "documents/ZPWRITE.h"
#include "shell/RegistroFinestre.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zp {

WRITE5::WRITE5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WRITE5"));
    setWindowTitle(QStringLiteral("Selezione"));
    selezione_ = new SelezioneDestinatari(NomiSelezione{}, this);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("command1"));
    annulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla_->setObjectName(QStringLiteral("Command2"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(ok_);
    pulsanti->addWidget(annulla_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(selezione_, 1);
    l->addLayout(pulsanti);
    connect(ok_, &QPushButton::clicked, this, &WRITE5::Invia);
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    resize(Pixel(this, 11000), Pixel(this, 6500));
    Prepara_finestra(this);
    selezione_->Scegli(SceltaDestinatari::Entrambi);
}

void WRITE5::Invia()
{
    const QStringList codici = selezione_->Codici();
    // With no line ticked nothing is printed and no editor is opened, but the dialog still closes
    // as accepted.
    if (!codici.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // An editor already open comes first, because the letter to print is the document it
        // holds.
        auto* editor = qobject_cast<ZPWRITE*>(Finestra(QStringLiteral("ZPWRITE")));
        if (editor == nullptr)
            editor = qobject_cast<ZPWRITE*>(MostraFinestra(QStringLiteral("ZPWRITE"), Apertura::NonModale));
        if (editor != nullptr) {
            // A print that did not go through ends the circular there: the
            // message has said so, and the recipients after it are not
            // printed either.
            for (const QString& codice : codici) {
                editor->Label1()->setText(codice);
                if (!editor->Circolare())
                    break;
            }
        }
        QApplication::restoreOverrideCursor();
    }
    accept();
}

} // namespace zp
