// A data directory with the period's owners and tenants for the tests of the
// word processor, the answers of its file and print dialogs, and helpers to
// read back the files it writes.
#pragma once

#include "documents/DocumentoZwd.h"
#include "documents/ZPWRITE.h"
#include "platform/Stampanti.h"
#include "storage/Archivi.h"
#include "storage/records/DatiNominativo.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <deque>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#ifndef ZP_TEST_PRINTTO_QSTRING
#define ZP_TEST_PRINTTO_QSTRING
// Stands in the global namespace, where QString is declared, because GoogleTest finds it by
// argument-dependent lookup. The macro guard lets another test header carry the same definition.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif

namespace zp::test {

class FixtureDocumenti : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's globals outlive a test, so each SetUp points them at the new directory and
        // resets them. File names are appended without a separator, so this path has to end in
        // one.
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        rec_param = Parametri{};
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("pp")), QStringLiteral("pp")), 0);
        QDir().mkpath(cartella_dati + QStringLiteral("verbali"));
        nome_documento.clear();
        apri_verbale = 0;
        percorso_verbale.clear();
        formato_pagina = DatiFormatoPagina{};
        // Each request is recorded first, then takes the next answer. With none left it gets a
        // null string, as from a cancelled dialog: after one queued path, the first request
        // returns it and the second returns nothing.
        Imposta_scelta_file([this](const DialogoFile& d) {
            dialoghi.push_back(d);
            if (scelte.empty())
                return QString();
            const QString s = scelte.front();
            scelte.pop_front();
            return s;
        });
        // The page count is kept even when the print is refused; the caller's choice is
        // overwritten only on confirmation.
        Imposta_dialogo_stampa_write([this](int pagine, SceltaStampaWrite& s) {
            pagine_dialogo = pagine;
            if (!stampa_confermata)
                return false;
            s = scelta_stampa;
            return true;
        });
        Imposta_stampanti_di_prova(QStringList{kStampantePdf});
    }
    void TearDown() override
    {
        // The two callbacks hold this fixture's pointer, so they must go before it is destroyed.
        Imposta_scelta_file(nullptr);
        Imposta_dialogo_stampa_write(nullptr);
        Imposta_stampanti_di_prova(std::nullopt);
    }

    // Only name and telephone vary; the persons share the other fields, so tests can tell them
    // apart only by these and the code. Returns void because ASSERT_EQ needs it.
    static void MettiPersona(const QString& codice, const std::string& nome, const std::string& telefono)
    {
        DatiNominativo p;
        p.nominativo = nome;
        p.indirizzo = "Via Po 3";
        p.cap = "10123";
        p.citta = "Torino";
        p.provincia = "TO";
        p.telefono = telefono;
        p.email = "posta@esempio.it";
        p.fax = "011 555";
        p.codice_fiscale = "RSSMRA70A01L219X";
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pp")), h), 0);
        ASSERT_EQ(Scrivi(h, codice, p, 0), 0);
        ChiudiArchivio(h);
    }

    QString Percorso(const QString& nome) const { return cartella_dati + nome; }

    // A file that cannot be opened reads as empty, just like an empty one.
    static QByteArray Leggi_file(const QString& percorso)
    {
        QFile f(percorso);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    // Pages of a PDF file written by the print layer.
    static int Pagine_pdf(const QString& percorso)
    {
        // Latin-1 maps each byte to one character, so the binary parts of the PDF cannot upset the
        // decoding.
        const QString pdf = QString::fromLatin1(Leggi_file(percorso));
        // The last class leaves out the page tree: "/Type /Page" before a line break counts,
        // "/Type /Pages" does not.
        return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    }

    TempDir dir;
    MessaggiRegistrati messaggi;
    std::deque<QString> scelte;          // answers of the file dialogs, in order
    std::vector<DialogoFile> dialoghi;   // the file dialogs asked
    bool stampa_confermata = true;
    SceltaStampaWrite scelta_stampa{kStampantePdf, 1, false, 1, 1};
    int pagine_dialogo = 0;
};

} // namespace zp::test
