// Test helper: the pages of a report as its preview shows them, on a sheet
// where a page holds as many lines as fit and a report's wide lines wrap.
#pragma once

#include "output/ANTEP.h"
#include "output/Modali.h"
#include "platform/StampaDocumento.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <vector>

namespace zp::test {

// Courier New of `punti` points on A4 portrait with margins of 10 mm, and as
// many lines a page as fit: a page of single lines holds righe_pagina + 1.
// Returns the lines that fit on a page. (The settings come back with an
// ImpostazioniStampaProva of the test.)
inline int FoglioPieno(int punti)
{
    carattere_stampa = QStringLiteral("Courier New");
    dimensione_carattere = static_cast<int16_t>(punti);
    margine_alto = QStringLiteral("10mm");
    margine_sinistro = QStringLiteral("10mm");
    rec_param.orientamento = 0;
    const int entrano = static_cast<int>((297.0 - 10 - 10) / AltezzaRigaMm({QStringLiteral("Courier New"), double(punti)}));
    righe_pagina = static_cast<int16_t>(entrano - 1);
    return entrano;
}

// The preview window unloaded, and what it left to delete deleted: the
// next test opens a preview of its own.
inline void ScaricaAnteprima()
{
    if (ANTEP::Caricata())
        ANTEP::Finestra().Scarica();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Keeps the pages of the preview as it is shown, before anything closes it.
class PagineMostrate : public QObject {
public:
    PagineMostrate() { QCoreApplication::instance()->installEventFilter(this); }
    ~PagineMostrate() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show)
            if (auto* antep = qobject_cast<ANTEP*>(oggetto)) {
                ++mostrate;
                pagine.clear();
                for (const PaginaStampa& p : antep->Documento().pagine())
                    pagine.push_back(p.righe());
            }
        return false;
    }
    std::vector<QStringList> pagine;
    int mostrate = 0;
};

// Clicks `pulsante` (with the window's preview box ticked) and returns the
// lines of each page the preview shows, closing the preview (here, or by a
// closer of the fixture's).
inline std::vector<QStringList> PagineAnteprima(QAbstractButton* pulsante)
{
    PagineMostrate mostrate;
    {
        AlOgniModale<ANTEP> chiudi([](ANTEP* a) { a->close(); });
        Clicca(pulsante);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mostrate.mostrate, 1) << "the preview was shown once";
    return mostrate.pagine;
}

// Checks that no page holds more lines than `entrano`, and that a line
// matching `prima` (the first line of a wrapped row) is followed on its page
// by a line matching `seconda` (its second); returns the text `prima`
// captures (its first group) of every row, page by page in order.
inline QStringList RigheInOrdine(const std::vector<QStringList>& pagine, int entrano, const QRegularExpression& prima,
                                 const QRegularExpression& seconda)
{
    QStringList trovate;
    for (std::size_t p = 0; p < pagine.size(); ++p) {
        const QStringList& righe = pagine[p];
        EXPECT_LE(righe.size(), entrano) << "page " << p + 1;
        for (qsizetype r = 0; r < righe.size(); ++r) {
            const QRegularExpressionMatch m = prima.match(righe[r]);
            if (!m.hasMatch())
                continue;
            trovate << m.captured(1);
            EXPECT_TRUE(r + 1 < righe.size() && seconda.match(righe[r + 1]).hasMatch())
                << "page " << p + 1 << ", the row " << m.captured(1).toStdString() << " kept whole";
        }
    }
    return trovate;
}

} // namespace zp::test
