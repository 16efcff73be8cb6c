// The registry fixture for the tests of the prints of the registry: the
// print settings (margins, type, lines a page) are set for the test and given
// back afterwards, and the preview is unloaded.
#pragma once

#include "units/FixtureUnita.h"

#include "output/ANTEP.h"

#include <QCoreApplication>
#include <QEvent>

namespace zp::test {

class FixtureStampaUnita : public FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        alto_ = margine_alto;
        sinistro_ = margine_sinistro;
        carattere_ = carattere_stampa;
        dimensione_ = dimensione_carattere;
        righe_ = righe_pagina;
    }
    void TearDown() override
    {
        if (ANTEP::Caricata())
            ANTEP::Finestra().Scarica();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        margine_alto = alto_;
        margine_sinistro = sinistro_;
        carattere_stampa = carattere_;
        dimensione_carattere = dimensione_;
        righe_pagina = righe_;
        FixtureUnita::TearDown();
    }

    // The print in Courier New at 8 points with these margins (both the top
    // and the left one) and lines a page.
    static void ImpostaStampa(const QString& margine, int16_t righe)
    {
        margine_alto = margine;
        margine_sinistro = margine;
        carattere_stampa = QStringLiteral("Courier New");
        dimensione_carattere = 8;
        righe_pagina = righe;
    }

private:
    QString alto_, sinistro_, carattere_;
    int16_t dimensione_ = 0, righe_ = 0;
};

} // namespace zp::test
