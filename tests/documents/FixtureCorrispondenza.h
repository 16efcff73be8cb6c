// The word processor's data directory with the period's units and
// suppliers too, for the tests of the recipient selection, the letters, the
// e-mails and the labels; the e-mail hand-over is recorded instead of
// reaching a mail program.
#pragma once

#include "FixtureDocumenti.h"
#include "slips/UnitaPersone.h"

#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiUnita.h"
#include "units/Email.h"

#include <QUrl>
#include <QUrlQuery>
#include <initializer_list>

namespace zp::test {

class FixtureCorrispondenza : public FixtureDocumenti {
protected:
    void SetUp() override
    {
        FixtureDocumenti::SetUp();
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("edi")), QStringLiteral("edi")), 0);
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("ff")), QStringLiteral("ff")), 0);
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Aurora";
        rec_condo.indirizzo = "Via Roma 1";
        rec_condo.citta = "Torino";
        margine_alto = QStringLiteral("10mm");
        margine_sinistro = QStringLiteral("15mm");
        allegato_email_aperti.clear();
        ImpostaApriCollegamento([this](const QUrl& u) {
            allegato_email_aperti.push_back(u);
            return true;
        });
    }
    void TearDown() override
    {
        ImpostaApriCollegamento(nullptr);
        FixtureDocumenti::TearDown();
    }

    static void MettiFornitore(const QString& codice, const std::string& nome, const std::string& cap = "20100")
    {
        DatiFornitore f;
        f.nominativo = nome;
        f.indirizzo = "Corso Italia 5";
        f.cap = cap;
        f.citta = "Milano";
        f.provincia = "MI";
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ff")), h), 0);
        ASSERT_EQ(Scrivi(h, codice, f, 0), 0);
        ChiudiArchivio(h);
    }

    // The links handed to the mail program (mode 0), in order.
    std::vector<QUrl> allegato_email_aperti;

    QString Parametro(size_t n, const QString& nome) const
    {
        return QUrlQuery(allegato_email_aperti.at(n)).queryItemValue(nome, QUrl::FullyDecoded);
    }
};

} // namespace zp::test
