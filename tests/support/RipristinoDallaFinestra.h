// Test helper: a restore made through the restore window as the user makes
// it. The test file that uses it includes "maintenance/BACK2.h" too (its
// library).
#pragma once

#include "maintenance/BACK2.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace zp::test {

// Restores `zip` through the restore window: the path typed, "Ripristina
// dati elenco condomìni" ticked or not, "OK". Called under
// ASSERT_NO_FATAL_FAILURE.
inline void RipristinoDallaFinestra(const QString& zip, bool con_registro)
{
    auto w = std::make_unique<BACK2>();
    MostraPerClic(w.get());
    utente::Sostituisci(w->Text1(), QDir::toNativeSeparators(zip));
    if (w->Check1()->isChecked() != con_registro)
        Clicca(w->Check1());
    ASSERT_EQ(w->Check1()->isChecked(), con_registro);
    Clicca(w->Command2());
    EXPECT_FALSE(w->isVisible());
}

} // namespace zp::test
