// Common ground of the spreadsheet tests: a data directory of its own, the
// settings of the external program, the programs that would be started,
// and no window left loaded afterwards.
#pragma once

#include "output/Foglio.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace zp::test {

struct ProgrammaAvviato {
    QString programma;
    QStringList argomenti;
    // The comparison is field by field, so a file path glued to the program's name differs from
    // one passed as a separate argument.
    bool operator==(const ProgrammaAvviato&) const = default;
};

class FoglioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dati_ = std::make_unique<TempDir>();
        // The globals are saved before anything is changed, because TearDown restores them for the
        // tests that follow.
        cartella_precedente_ = cartella_dati;
        parametri_precedenti_ = rec_param;
        cartella_dati = QString::fromStdString(dati_->path());
        // No slash is put between the directory and "Temp", neither here nor in Temp().
        QDir().mkpath(cartella_dati + QStringLiteral("Temp"));
        rec_param.foglio_esterno = 0;
        rec_param.percorso_foglio.clear();
        // Nothing is really started. The function holds this, so TearDown must remove it before
        // the fixture is gone; the result is read at each call, so a test may change it midway.
        ImpostaAvvioProgramma([this](const QString& programma, const QStringList& argomenti) {
            avviati_.push_back({programma, argomenti});
            return avvio_riuscito_;
        });
    }

    void TearDown() override
    {
        // Destroying a widget sends it no close event, so an edited sheet goes without a question.
        delete Foglio::Istanza();
        ImpostaAvvioProgramma(nullptr);
        ImpostaCaricatoreFoglio(nullptr);
        Foglio::ImpostaSceltaFile(nullptr);
        Foglio::ImpostaMenuFoglio(nullptr);
        Foglio::ImpostaMenuTesto(nullptr);
        cartella_dati = cartella_precedente_;
        rec_param = parametri_precedenti_;
    }

    QString Temp(const QString& nome) const { return cartella_dati + QStringLiteral("Temp/") + nome; }

    // The external program at a path with blanks.
    void ConProgrammaEsterno(bool riesce = true)
    {
        rec_param.foglio_esterno = 1;
        rec_param.percorso_foglio = "/opt/Il mio foglio/bin/foglio calcolo";
        avvio_riuscito_ = riesce;
    }

    MessaggiRegistrati messaggi_;
    std::vector<ProgrammaAvviato> avviati_;
    bool avvio_riuscito_ = true;

private:
    std::unique_ptr<TempDir> dati_;
    QString cartella_precedente_;
    Parametri parametri_precedenti_;
};

// Brackets around each argument show where one ends, even when it contains blanks.
inline void PrintTo(const ProgrammaAvviato& p, std::ostream* os)
{
    *os << p.programma.toStdString() << " [" << p.argomenti.join(QStringLiteral("] [")).toStdString() << "]";
}

} // namespace zp::test
