// A data directory holding the archive of the text-grid print forms, the
// message box answered and recorded, and the settings the forms read.
#pragma once

#include "output/ANTEP.h"
#include "printforms/ModuliTesto.h"
#include "storage/Archivi.h"
#include "storage/records/DatiModulo.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <memory>

namespace zp::test {

class FixtureModuli : public ::testing::Test {
protected:
    void SetUp() override
    {
        param_ = rec_param;
        carattere_ = carattere_stampa;
        dimensione_ = dimensione_carattere;
        cartella_ = cartella_dati;
        cartella_dati = QString::fromStdString(dir.path());
        rec_param = Parametri{};
        rec_param.dimensione = 10;
        carattere_stampa = QStringLiteral("Courier New");
        dimensione_carattere = 10;
        messaggi = std::make_unique<MessaggiRegistrati>();
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("modulo")), QStringLiteral("modulo")), 0);
    }
    void TearDown() override
    {
        if (ANTEP::Caricata())
            ANTEP::Finestra().Scarica();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messaggi.reset();
        rec_param = param_;
        carattere_stampa = carattere_;
        dimensione_carattere = dimensione_;
        cartella_dati = cartella_;
    }

    // Removes the archive of the forms, as on a data directory without it.
    void TogliArchivio() { ASSERT_EQ(vmx::VmxKill(NomeArchivio(QStringLiteral("modulo")).toStdString()), 0); }

    // The stored record of a name, read straight from the archive.
    bool LeggiDiretto(const QString& chiave, DatiModulo& r)
    {
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("modulo")), h) != 0)
            return false;
        const bool trovato = Leggi(h, 0, 1, chiave, r) == 0;
        ChiudiArchivio(h);
        return trovato;
    }
    void ScriviDiretto(const QString& chiave, const DatiModulo& r)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("modulo")), h), 0);
        ASSERT_EQ(Scrivi(h, chiave, r, 0), 0);
        ChiudiArchivio(h);
    }

    TempDir dir;
    std::unique_ptr<MessaggiRegistrati> messaggi;

private:
    Parametri param_;
    QString carattere_;
    int16_t dimensione_ = 0;
    QString cartella_;
};

} // namespace zp::test
