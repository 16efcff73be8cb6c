// VISCC "Conto corrente": shows a chosen account with its balance.
#pragma once

#include "platform/widgets/TestoRicco.h"
#include "treasury/FinestraTesoreria.h"

#include <QLabel>
#include <QTabWidget>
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
    TestoRicco* RichTextBox1 = nullptr;

    void Combo1_Click();
};

} // namespace zp
