// Test helper of the maintenance tests: a data folder with "Aurora" (001,
// in use, period 01), its backups written as the backup writes them, and
// the restore run through its window as the user runs it.
#pragma once

#include "maintenance/BACK2.h"
#include "maintenance/Backup.h"
#include "maintenance/CondominioDiProva.h"
#include "maintenance/Manutenzione.h"
#include "mainwindow/SCELTA.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "support/Utente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace zp::test {

class RipristinoDiProva : public ::testing::Test {
protected:
    TempDir dir;
    TempDir uscita;
    QString dati = QString::fromStdString(dir.path());
    QString dest = QString::fromStdString(uscita.path());
    MessaggiRegistrati messaggi;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(dati));
        Scegli(QStringLiteral("001"));
        messaggi.azzera();
    }
    void TearDown() override { ChiudiArchiviDiProva(); }

    // The condominium `codice` chosen in its period 01, as the choice
    // leaves it.
    void Scegli(const QString& codice)
    {
        ChiudiArchivio(arch_pr);
        arch_pr = 0;
        codice_condominio = codice;
        codice_gestione = QStringLiteral("01");
        inizio_gestione = QStringLiteral("20250101");
        fine_gestione = QStringLiteral("20251231");
        gestione_euro = 1;
        ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
        Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
        GestioneScelta(false);
    }

    // The zip `nome` of the files `files` (full paths) as the backup writes
    // them, with the registry and the counters closed meanwhile; those of
    // `come_sono` taken as they stand, unchecked.
    QString Zip(const QString& nome, const QStringList& files, const QStringList& come_sono = {})
    {
        const QString zip = dest + nome;
        ArchiviChiusi chiusi;
        EXPECT_EQ(ScriviZip(zip, files, {}, nullptr, nullptr, come_sono), 0);
        return zip;
    }

    // Restores `zip` through the restore window as the user does: the path
    // typed, "Ripristina dati elenco condomìni" as asked, "OK".
    void DallaFinestra(const QString& zip, bool con_registro = true)
    {
        auto w = std::make_unique<BACK2>();
        MostraPerClic(w.get());
        utente::Sostituisci(w->Text1(), QDir::toNativeSeparators(zip));
        if (w->Check1()->isChecked() != con_registro)
            Clicca(w->Check1());
        Clicca(w->Command2());
        EXPECT_FALSE(w->isVisible());
    }

    DatiCondominio Registro(const QString& codice)
    {
        DatiCondominio r{};
        EXPECT_EQ(Leggi(arch_condo, 0, 1, codice, r), 0);
        return r;
    }

    // The descriptions "Scelta condominio" offers, in its order.
    static QStringList ElencoDellaScelta()
    {
        SCELTA scelta;
        QStringList voci;
        for (int i = 0; i < scelta.combo1->count(); ++i)
            voci << scelta.combo1->itemText(i);
        return voci;
    }
};

} // namespace zp::test
