// VISCC "Conto corrente": shows a chosen account with its balance.
#pragma once

#include "treasury/FinestraTesoreria.h"

#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>
#include <array>

namespace zp {

class VISCC : public FinestraTesoreria {
    Q_OBJECT

public:
    VISCC();
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr; // hidden: the code at the same position
    QTabWidget* TabPro1 = nullptr;
    std::array<QLabel*, 11> Label{}; // Label1 .. Label10 (index 0 unused)
    QTextEdit* RichTextBox1 = nullptr;

    void Combo1_Click();
};

} // namespace zp
