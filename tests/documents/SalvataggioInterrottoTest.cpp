// The saves of the word processor, of a letter and of a label layout when
// the write is cut short half-way (a full disk): the earlier file stays as
// it was, no temporary file is left and the reason is told.
#include "documents/DocumentoZwd.h"
#include "documents/Etichette.h"
#include "documents/Lettere.h"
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
        EXPECT_EQ(errore, c.prefisso + QString::fromLocal8Bit(std::strerror(EFBIG)));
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

} // namespace
} // namespace zp::test
