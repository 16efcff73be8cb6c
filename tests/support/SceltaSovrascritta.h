// Test helper: the entry chosen in an editable list typed over, as a user
// does it, with a text that names none of its entries.
#pragma once

#include "support/Utente.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

#include <functional>

namespace zp::test {

// A click in the list's text, Home, Shift+End and `testo` typed over it.
inline void ScriviSopraLaScelta(QComboBox* lista, const QString& testo)
{
    utente::Clic(lista->lineEdit());
    utente::Premi(Qt::Key_Home);
    utente::Premi(Qt::Key_End, Qt::ShiftModifier);
    utente::Digita(testo);
}

// Tab out of the list typed over with `testo`: the focus goes on, no entry
// is chosen, the text stays as typed and nothing the window showed of the
// entry chosen before is left (`mostrato`, the texts of those controls).
inline void TabSenzaScelta(QComboBox* lista, const QString& testo, const std::function<QStringList()>& mostrato)
{
    utente::Premi(Qt::Key_Tab);
    EXPECT_FALSE(lista->hasFocus());
    EXPECT_EQ(lista->currentIndex(), -1);
    EXPECT_EQ(lista->currentText(), testo);
    EXPECT_EQ(mostrato().join(QString()), QString()) << mostrato().join(u'|').toStdString();
}

} // namespace zp::test
