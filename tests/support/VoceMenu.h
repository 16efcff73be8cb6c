// Test helper: the item of an open pop-up menu of the program clicked as
// the user does.
#pragma once

#include "shell/MenuPopup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace zp::test {

// The item `voce` of the pop-up menu `nome` (opened by the right button
// just clicked) clicked. Call through ASSERT_NO_FATAL_FAILURE.
inline void ClicVoceMenu(const QString& nome, const QString& voce)
{
    QApplication::processEvents();
    QMenu* menu = Menu_popup_principale()->Menu(nome);
    ASSERT_NE(menu, nullptr) << nome.toStdString();
    ASSERT_TRUE(menu->isVisible()) << "the menu " << nome.toStdString() << " opens";
    QAction* azione = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == voce)
            azione = a;
    ASSERT_NE(azione, nullptr) << voce.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(azione).center());
    QApplication::processEvents();
}

} // namespace zp::test
