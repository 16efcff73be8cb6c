// Test helper: the tab of a window's tabs that holds a control brought to
// the front by a click on its tab, as the user does before using the
// control.
#pragma once

#include "support/Utente.h"

#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace zp::test {

// Call through ASSERT_NO_FATAL_FAILURE.
inline void SchedaInVista(QWidget* controllo)
{
    for (QWidget* w = controllo; w != nullptr; w = w->parentWidget()) {
        auto* schede = qobject_cast<QTabWidget*>(w);
        if (schede == nullptr)
            continue;
        for (int i = 0; i < schede->count(); ++i)
            if (schede->widget(i)->isAncestorOf(controllo) && schede->currentIndex() != i) {
                QTabBar* barra = schede->tabBar();
                utente::Clic(barra, barra->tabRect(i).center());
                ASSERT_EQ(schede->currentIndex(), i) << controllo->objectName().toStdString();
            }
    }
    ASSERT_TRUE(controllo->isVisible()) << controllo->objectName().toStdString();
}

} // namespace zp::test
