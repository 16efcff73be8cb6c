// Shared fixture of the visual form tests: a fresh data directory, helpers
// that store records straight into the three archives and read every
// record of a form back.
#pragma once

#include "printforms/ModuloVisualeModello.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCampoModulo.h"
#include "storage/records/DatiModuloVisuale.h"
#include "storage/records/DatiRigheModulo.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <map>

namespace zp::test {

// Points the global data directory and parameters at a fresh temporary folder for each test and
// puts the old values back afterwards. Tests build records with Campo and Colonna, store them with
// Memorizza, and after running the code under test compare the result of TuttoRegistrato with what
// they expect. Both storage helpers open and close the three archives themselves, through the
// shared handles arch_modulo2, arch_modulo2c and arch_modulo2r. The comparison operators at the
// end let whole records, and maps of them, be compared.
class FixtureModuliVisuali : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals are saved before they are replaced, since TearDown restores them from these
        // copies.
        cartella_ = cartella_dati;
        param_ = rec_param;
        cartella_dati = QString::fromStdString(dir.path());
        rec_param = Parametri{};
        rec_param.carattere = "Courier New";
        rec_param.dimensione = 10;
    }
    void TearDown() override
    {
        // Objects released with deleteLater are destroyed here, while the test's directory and
        // parameters are still in force; with no event loop running they would otherwise outlive
        // the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cartella_dati = cartella_;
        rec_param = param_;
    }

    // A defined box with fixed text: content type 2 goes with testo. The font size is text, not a
    // number.
    static DatiCampoModulo Campo(double x, double y, const char* testo, const char* dimensione = "10",
                                 double altezza = 0.5)
    {
        DatiCampoModulo c;
        c.definito = 1;
        c.posizione = 1;
        c.x = x;
        c.y = y;
        c.larghezza = 4;
        c.altezza = altezza;
        c.carattere = "Arial";
        c.dimensione = dimensione;
        c.colore_sfondo = 16777215;
        c.bordi = "Nessuno";
        c.allineamento = "Sinistra";
        c.tipo_contenuto = 2;
        c.testo = testo;
        return c;
    }

    // A column that shows a code: content type 1 goes with codice.
    static DatiRigheModulo Colonna(double larghezza, const char* codice)
    {
        DatiRigheModulo r;
        r.larghezza = larghezza;
        r.carattere = "Courier New";
        r.dimensione = "9";
        r.allineamento = "Destra";
        r.colore = 16777215;
        r.tipo_contenuto = 1;
        r.codice = codice;
        return r;
    }

    // Stores a form record by record, as another program might have.
    static void Memorizza(const QString& nome, const DatiModuloVisuale& testata,
                          const std::map<int, DatiCampoModulo>& campi, const std::map<int, DatiRigheModulo>& colonne)
    {
        // The form is stored under its plain name, while boxes and columns get a key made from the
        // name and their number, the int of the map.
        Apri_modulo2();
        ASSERT_EQ(Scrivi(arch_modulo2, nome, testata, 0), 0);
        for (const auto& [n, c] : campi)
            ASSERT_EQ(Scrivi(arch_modulo2c, QString::fromStdString(DatiCampoModulo::chiave(nome.toStdString(), n)), c, 0), 0);
        for (const auto& [n, r] : colonne)
            ASSERT_EQ(Scrivi(arch_modulo2r, QString::fromStdString(DatiRigheModulo::chiave(nome.toStdString(), n)), r, 0), 0);
        Chiudi_modulo2();
    }

    struct Registrato {
        std::map<QString, DatiModuloVisuale> testate;
        std::map<QString, DatiCampoModulo> campi;
        std::map<QString, DatiRigheModulo> colonne;
    };

    // Every record of the three archives, by key.
    static Registrato TuttoRegistrato()
    {
        Registrato r;
        Apri_modulo2();
        QString chiave;
        DatiModuloVisuale t;
        // Each archive is read from its start until LeggiSuccessivo returns something other than
        // 0. The record variable is reused, and the map keeps a copy of it under the key just
        // read.
        Inizio(arch_modulo2, 0);
        while (LeggiSuccessivo(arch_modulo2, 0, t, &chiave) == 0)
            r.testate[chiave] = t;
        DatiCampoModulo c;
        Inizio(arch_modulo2c, 0);
        while (LeggiSuccessivo(arch_modulo2c, 0, c, &chiave) == 0)
            r.campi[chiave] = c;
        DatiRigheModulo col;
        Inizio(arch_modulo2r, 0);
        while (LeggiSuccessivo(arch_modulo2r, 0, col, &chiave) == 0)
            r.colonne[chiave] = col;
        Chiudi_modulo2();
        return r;
    }

    // The map is ordered by key, so the list comes out sorted whatever the order of writing.
    static QStringList Chiavi(const std::map<QString, DatiCampoModulo>& m)
    {
        QStringList k;
        for (const auto& [chiave, _] : m)
            k << chiave;
        return k;
    }
    static QStringList Chiavi(const std::map<QString, DatiRigheModulo>& m)
    {
        QStringList k;
        for (const auto& [chiave, _] : m)
            k << chiave;
        return k;
    }

    // Created with the fixture object, hence before SetUp, and removed only after TearDown has
    // restored the old directory.
    test::TempDir dir;

private:
    QString cartella_;
    Parametri param_;
};

} // namespace zp::test

// Records compared field by field.
namespace zp {
// Comparing two maps with == needs this operator for their values.
inline bool operator==(const DatiCampoModulo& a, const DatiCampoModulo& b)
{
    // Only what toRecord carries is compared, and numbers must match exactly, without tolerance.
    return toRecord(a) == toRecord(b);
}
inline bool operator==(const DatiRigheModulo& a, const DatiRigheModulo& b)
{
    return toRecord(a) == toRecord(b);
}
inline bool operator==(const DatiModuloVisuale& a, const DatiModuloVisuale& b)
{
    return toRecord(a) == toRecord(b);
}
} // namespace zp
