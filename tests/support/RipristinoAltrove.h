// Another workstation restoring a backup of the data folder (made of the
// folder as it is, its periods made whole, so the books stay the same),
// halted at the first sync of the restore where it holds the period of an
// archive: every command of this workstation on that period, or on the
// folder, meets the restore. The test file that uses it includes
// "maintenance/Manutenzione.h" too (its library).
#pragma once

#include "maintenance/Manutenzione.h"
#include "platform/vmx/VmxDetail.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Archivi.h"
#include "support/GestioniIntere.h"
#include "support/PostazioneFiglia.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace zp::test {

class RipristinoAltrove {
public:
    // `zip`: where the backup is written; `archivio`: the full name of an
    // archive of the period to be held. This workstation's counters and
    // registry are closed while the restore's process starts, and opened
    // again once it is halted: they stay open across the restore, as a
    // workstation's are while another one restores.
    void Ferma(const QString& dati, const QString& zip, const QString& archivio)
    {
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        arch_pr = arch_condo = 0;
        ASSERT_NO_FATAL_FAILURE(CompletaGestioni(dati));
        ASSERT_EQ(ScriviZip(zip, SelezioneBackup(dati, QString(), QString(), true)), 0);
        for (int sync = 1;; ++sync) {
            figlia_ = std::make_unique<PostazioneFiglia>(3);
            figlia_->Avvia(
                [&](PostazioneFiglia&) {
                    QString errore;
                    return Ripristina(zip, dati, false, {}, &errore) == 0 ? 0 : 1;
                },
                sync);
            ASSERT_TRUE(figlia_->Fermo()) << "the restore never held the period: " << figlia_->come;
            vmx::TenutaGestioni prova;
            if (prova.Prendi({archivio.toStdString()}, "prova", 0) == vmx::kBusy) {
                Riapri();
                return;
            }
            figlia_->Continua();
            ASSERT_EQ(figlia_->Fine(), 0) << figlia_->come;
        }
    }
    // Lets the restore end: its exit status (0 when done).
    int Riprendi()
    {
        if (!figlia_)
            return -1;
        figlia_->Continua();
        const int esito = figlia_->Fine();
        figlia_.reset();
        return esito;
    }
    ~RipristinoAltrove()
    {
        if (figlia_) {
            figlia_->Continua();
            figlia_->Fine();
        }
    }

private:
    static void Riapri()
    {
        Apri_condo();
        if (!codice_gestione.isEmpty())
            ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
    }
    std::unique_ptr<PostazioneFiglia> figlia_;
};

} // namespace zp::test
