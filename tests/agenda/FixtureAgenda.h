// A data directory with the registry, the agenda notes and a condominium
// in use with its suppliers and owners, for the agenda, the commitments
// and the works.
#pragma once

#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiImpegno.h"
#include "storage/records/DatiIntervento.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiNotaAgenda.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QString>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace zp::test {

// Fixture for the agenda tests. SetUp leaves the condominium registry open on the shared handle
// arch_condo for the whole test, while the helpers below open an archive, do one thing and close
// it again, so no other handle stays open between calls.
class AgendaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        // rec_param is a global, so without this reset it would carry values over from the test
        // that ran before.
        rec_param = Parametri{};
        ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
        Apri_condo();
        ASSERT_EQ(stato_archivi, 0);
        codice_condominio = QStringLiteral("002");
        codice_gestione = QStringLiteral("01");
        inizio_gestione = QStringLiteral("20150101");
        fine_gestione = QStringLiteral("20151231");
        data_oggi = QStringLiteral("10/03/2015");
        maschera_data = QStringLiteral("__/__/2015");
        inizio_anno = QStringLiteral("01/01/2015");
        utente = QStringLiteral("amministratore");
        // The registry must be open by now, because these calls write through arch_condo. Codes
        // are inserted out of order, and by name Aurora (002) comes before Tigli (001), so a list
        // by name can be told from one by code.
        Condominio("002", "Condominio Aurora", 1);
        Condominio("001", "Residenza Tigli", 1);
        Condominio("005", "Vecchio Borgo", 0); // a code freed by a deletion
        // Makes rec_condo, the current condominium's record, agree with codice_condominio set
        // above.
        Leggi(arch_condo, 0, 1, QStringLiteral("002"), rec_condo);
        for (const char* b : {"ff", "pp"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QString::fromLatin1(b)), QString::fromLatin1(b)), 0) << b;
    }
    // Runs before the members are destroyed, so the registry is closed while dir still exists.
    void TearDown() override { ChiudiArchivio(arch_condo); }

    // A failed ASSERT here leaves only this helper, not SetUp or the test that called it.
    void Condominio(const char* codice, const char* nome, int16_t attivo)
    {
        DatiCondominio c;
        c.descrizione = nome;
        c.attivo = attivo;
        c.codice_usato = 1;
        ASSERT_EQ(Scrivi(arch_condo, QString::fromLatin1(codice), c, 0), 0);
    }
    // The open is an ASSERT, since nothing can follow without a handle, but the write is an EXPECT
    // so that a failed write still reaches the close.
    template <class R> void Scrivi1(const QString& nome, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(nome, h), 0);
        EXPECT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }
    void Fornitore(const char* codice, const char* nome)
    {
        DatiFornitore f;
        f.nominativo = nome;
        Scrivi1(NomeArchivio(QStringLiteral("ff")), QString::fromLatin1(codice), f);
    }
    void Nominativo(const char* codice, const char* nome)
    {
        DatiNominativo n;
        n.nominativo = nome;
        Scrivi1(NomeArchivio(QStringLiteral("pp")), QString::fromLatin1(codice), n);
    }
    // Every record of a global archive, by key.
    template <class R> std::vector<std::pair<QString, R>> Tutti(const char* breve)
    {
        std::vector<std::pair<QString, R>> tutti;
        int32_t h = 0;
        // An archive that can't be opened gives an empty vector, the same result as an archive
        // without records.
        if (ApriArchivio(cartella_dati + QString::fromLatin1(breve), h) != 0)
            return tutti;
        Inizio(h, 0);
        R r;
        QString k;
        // Any nonzero status ends the walk. The record r is reused at each step, so the vector
        // takes a copy.
        while (LeggiSuccessivo(h, 0, r, &k) == 0)
            tutti.push_back({k, r});
        ChiudiArchivio(h);
        return tutti;
    }
    // False means either that the archive didn't open or that the key wasn't read. The outcome is
    // kept in ok so that the archive is closed on both results of the read.
    template <class R> bool Leggi1(const char* breve, const QString& chiave, R& rec)
    {
        int32_t h = 0;
        if (ApriArchivio(cartella_dati + QString::fromLatin1(breve), h) != 0)
            return false;
        const bool ok = Leggi(h, 0, 1, chiave, rec) == 0;
        ChiudiArchivio(h);
        return ok;
    }
    // A commitment stored under a key.
    DatiImpegno Impegno(const char* chiave, const char* termine, int16_t priorita, int16_t stato,
                        const char* descrizione = "Verifica")
    {
        DatiImpegno i;
        i.data_termine = termine;
        i.data_richiesta = "20150101";
        i.descrizione = descrizione;
        i.priorita = priorita;
        i.stato = stato;
        i.tipo_richiedente = TipoRichiedente_Amministratore;
        Apri_imp();
        EXPECT_EQ(Scrivi(arch_imp, QString::fromLatin1(chiave), i, 0), 0);
        Chiudi_imp();
        return i;
    }
    // The two dates have different forms: prevista is stored as 20150401, fatto as 21/03/2015,
    // just as the record holds them.
    DatiIntervento Intervento(const char* chiave, const char* prevista, int16_t stato,
                              const char* descrizione = "Potatura", const char* fatto = "")
    {
        DatiIntervento i;
        i.data_prevista = prevista;
        i.descrizione = descrizione;
        i.fornitore = "Verde Srl";
        i.condominio = "Condominio Aurora";
        i.stato = stato;
        i.data_effettuato = fatto;
        Apri_int();
        EXPECT_EQ(Scrivi(arch_int, QString::fromLatin1(chiave), i, 0), 0);
        Chiudi_int();
        return i;
    }

    TempDir dir;
    MessaggiRegistrati messaggi;
};

} // namespace zp::test
