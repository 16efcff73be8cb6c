// Test helper of the main-window tests: the new-condominium window filled as
// a user fills it.
#pragma once

#include "condominium/APRICONDO.h"
#include "condominium/PianoRate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

namespace zp::test {

// Fills the new-condominium window with a simple condominium of 12 units and
// its first period.
inline void CompilaCondominio(zp::APRICONDO* w, const QString& descrizione)
{
    w->Pagine->Text1->setText(descrizione);
    w->Pagine->Text2->setText(QStringLiteral("Via Roma 12"));
    w->Pagine->text3->setText(QStringLiteral("Bergamo"));
    w->Pagine->Text4->setText(QStringLiteral("BG"));
    w->Pagine->Text5->setText(QStringLiteral("24121"));
    w->Pagine->text10->setText(QStringLiteral("12"));
    w->text500->setText(QStringLiteral("Gestione 2025"));
    w->DataInizio->setText(QStringLiteral("01/01/2025"));
    w->DataFine->setText(QStringLiteral("31/12/2025"));
    w->Piano->Combo1()->setCurrentIndex(3);
    w->Piano->SceltaNumero();
    const auto date = zp::DateRate(QStringLiteral("31/01/2025"), 4, 3);
    for (int i = 1; i <= 4; ++i)
        w->Piano->Rata(i)->setText(date[i]);
}

} // namespace zp::test
