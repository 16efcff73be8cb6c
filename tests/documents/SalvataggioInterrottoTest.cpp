// The saves of the word processor, of a letter and of a label layout when
// the write is cut short half-way (a full disk): the earlier file stays as
// it was, no temporary file is left and the reason is told.
#include "documents/DocumentoZwd.h"
#include "platform/TestoErrore.h"
#include "documents/Etichette.h"
#include "documents/Lettere.h"
#include "platform/ScritturaFile.h"
#include "storage/QRB1.h"
#include "support/LimiteFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace zp::test {
namespace {

struct CasoSalvataggio {
    const char* nome;                 // the file's name
    std::function<bool(const QString&, QString*)> salva;
    QString prefisso;                 // what the error says before the reason
};

TEST(SalvataggioInterrotto, TheEarlierFileStaysAndTheReasonIsTold)
{
    TempDir dir;
    const QString cartella = QString::fromStdString(dir.path());
    const QString lungo = QString(3000, u'a') + QStringLiteral("\nfine");
    LayoutEtichette layout;
    layout.colonne = 3;
    layout.righe = 8;
    layout.righe_libere = {lungo, lungo, lungo, lungo, lungo};
    const CasoSalvataggio casi[] = {
        {"Avviso.txt",
         [&](const QString& p, QString* e) { return Salva_lettera(p, lungo, e); }, QString()},
        {"Indirizzi.eti", [&](const QString& p, QString* e) { return Salva_eti(p, layout, e); }, QString()},
        {"Verbale.zwd",
         [&](const QString& p, QString* e) {
             QTextDocument d;
             d.setPlainText(lungo);
             return Salva_file_documento(p, FormatoDocumento_proprio, d, PaginaDocumento{}, e) == EsitoFile::Fatto;
         },
         QString()},
        {"Nota.txt",
         [&](const QString& p, QString* e) {
             QTextDocument d;
             d.setPlainText(lungo);
             return Salva_file_documento(p, FormatoDocumento_testo, d, PaginaDocumento{}, e) == EsitoFile::Fatto;
         },
         QString()},
    };
    QStringList attesi;
    for (const CasoSalvataggio& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString percorso = cartella + QLatin1String(c.nome);
        ASSERT_TRUE(CreaFileProva(percorso, QByteArrayLiteral("contenuto di prima")));
        QString errore;
        bool salvato = true;
        {
            LimiteFile limite(1000);
            ASSERT_TRUE(limite.ok());
            salvato = c.salva(percorso, &errore);
        }
        EXPECT_FALSE(salvato);
        EXPECT_EQ(errore, c.prefisso + TestoErroreSistema(EFBIG));
        EXPECT_EQ(LeggiFileProva(percorso), QByteArrayLiteral("contenuto di prima"));
        // No temporary file beside it.
        attesi << QLatin1String(c.nome);
        attesi.sort();
        EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name), attesi);
        // Without the limit the same save is made.
        ASSERT_TRUE(c.salva(percorso, &errore)) << errore.toStdString();
        EXPECT_GT(LeggiFileProva(percorso).size(), 1000);
    }
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name), attesi);
}

// The same saves into the data folder, where the file or its folder was
// planted as a link to something outside or to nothing: the save fails
// naming the link, nothing is written or made where it points, the link
// stays; the same save beside it is made as before.
TEST(SalvataggioInterrotto, ALinkInTheDataFolderIsNeverWrittenThroughAndIsNamed)
{
    TempDir dir;
    const QString prima_cartella = cartella_dati;
    cartella_dati = QString::fromStdString(dir.path());
    LayoutEtichette layout;
    layout.colonne = 2;
    layout.righe = 4;
    const std::function<bool(const QString&, QString*)> salvataggi[] = {
        [](const QString& p, QString* e) { return Salva_lettera(p, QStringLiteral("Gentile condomino"), e); },
        [&](const QString& p, QString* e) { return Salva_eti(p, layout, e); },
        [](const QString& p, QString* e) {
            QTextDocument d;
            d.setPlainText(QStringLiteral("Verbale"));
            return Salva_file_documento(p, FormatoDocumento_proprio, d, PaginaDocumento{}, e) == EsitoFile::Fatto;
        },
    };
    const char* const nomi[] = {"Lettere/Avviso.txt", "Indirizzi.eti", "Verbali/Verbale.zwd"};
    for (std::size_t i = 0; i < std::size(salvataggi); ++i) {
        const QString file = cartella_dati + QLatin1String(nomi[i]);
        const QString cartella = QFileInfo(file).path();
        for (const bool della_cartella : {false, true}) {
            if (della_cartella && cartella + QLatin1Char('/') == cartella_dati)
                continue;
            for (const bool esiste : {true, false}) {
                SCOPED_TRACE(std::string(nomi[i]) + (della_cartella ? " folder" : " file") +
                             (esiste ? " outside" : " dangling"));
                TempDir fuori;
                const QString bersaglio = QString::fromStdString(fuori.path()) + QStringLiteral("bersaglio");
                QDir(cartella_dati).removeRecursively();
                ASSERT_TRUE(QDir().mkpath(cartella_dati));
                const QString collegamento = della_cartella ? cartella : file;
                if (!della_cartella)
                    ASSERT_TRUE(QDir().mkpath(cartella));
                if (esiste && della_cartella)
                    ASSERT_TRUE(QDir().mkpath(bersaglio));
                else if (esiste)
                    ASSERT_TRUE(CreaFileProva(bersaglio, QByteArrayLiteral("di un altro")));
                ASSERT_TRUE(QFile::link(bersaglio, collegamento));

                QString errore;
                EXPECT_FALSE(salvataggi[i](file, &errore));
                EXPECT_TRUE(errore.contains(TestoCollegamentoRifiutato(collegamento))) << errore.toStdString();
                EXPECT_TRUE(QFileInfo(collegamento).isSymLink());
                EXPECT_EQ(QFileInfo::exists(bersaglio), esiste);
                if (esiste && della_cartella)
                    EXPECT_EQ(QDir(bersaglio).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                              QStringList());
                else if (esiste)
                    EXPECT_EQ(LeggiFileProva(bersaglio), QByteArrayLiteral("di un altro"));
                EXPECT_EQ(QDir(QString::fromStdString(fuori.path()))
                              .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                              .size(),
                          esiste ? 1 : 0);
                // Beside the link the same save is made.
                const QString altro = cartella_dati + QStringLiteral("altro-") + QFileInfo(file).fileName();
                EXPECT_TRUE(salvataggi[i](altro, &errore)) << errore.toStdString();
            }
        }
    }
    cartella_dati = prima_cartella;
}

} // namespace
} // namespace zp::test
