// A condominium with its period in a temporary data directory, for the tests
// of the extraordinary budgets: the ordinary budget's fixture (registry,
// archives, helpers for units, tables, items, budget lines and the period
// record) plus the archive of the extraordinary budgets and their windows.
#pragma once

#include "budget/FixtureBilancio.h"
// The tests open their windows through the commands.
#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"
#include "output/Foglio.h"

namespace zp::test {

using ChiusuraAnteprimaStraordinario = ChiusuraAnteprimaBilancio;

class FixtureStraordinario : public FixtureBilancio {
protected:
    void SetUp() override
    {
        FixtureBilancio::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("bs")), QStringLiteral("bs")), 0);
    }
    void TearDown() override
    {
        for (const char* f : {"REGSTRA", "GENSTRA", "STASTRA2", "STASTRA", "ANNSTRA"})
            delete Finestra(QLatin1String(f));
        FixtureBilancio::TearDown();
    }
};

} // namespace zp::test
