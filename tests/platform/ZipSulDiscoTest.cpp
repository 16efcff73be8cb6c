// A zip written straight into its file in large pieces: any zip tool reads
// it back byte for byte (entries larger than the pieces, small ones, an
// empty one), and so do large reads of it; nothing at its name is ever
// written over, a write cut short fails the zip, and a file that is no zip
// is told so.
#include "platform/ZipSulDisco.h"
#include "support/LimiteFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <string>
#include <vector>

namespace zp::test {
namespace {

std::string Casuali(std::size_t quanti, unsigned seme)
{
    std::mt19937 caso(seme);
    std::string s(quanti, '\0');
    for (char& c : s) c = static_cast<char>(caso());
    return s;
}

// Adds the entry `nome` holding `dati` (kept alive by the caller), stored
// or compressed.
bool Aggiungi(zip_t* z, const std::string& nome, const std::string& dati, bool memorizzata)
{
    zip_source_t* s = zip_source_buffer(z, dati.data(), dati.size(), 0);
    const zip_int64_t i = s ? zip_file_add(z, nome.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
    if (i < 0) {
        if (s) zip_source_free(s);
        return false;
    }
    return zip_set_file_compression(z, static_cast<zip_uint64_t>(i), memorizzata ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                    0) == 0;
}

TEST(ZipSulDisco, OgniVoceSiRileggeUgualeDaUnoZipQualsiasi)
{
    TempDir dir;
    const QString percorso = QString::fromStdString(dir.path()) + QStringLiteral("prova.zip");
    const std::vector<std::pair<std::string, std::string>> voci = {
        {"grande.ISM", Casuali(11 * 1000 * 1000 + 7, 1)}, // past the pieces gathered and sent on
        {"piccola.ISF", "marcatore"},
        {"vuota.ISD", ""},
        {"media.ISM", Casuali(5 * 1000 * 1000, 2)},
        {"ripetuta.ISD", std::string(3 * 1000 * 1000, 'r')},
    };
    int codice = -1;
    zip_t* z = CreaZipSulDisco(percorso, &codice);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(codice, 0);
    for (std::size_t i = 0; i < voci.size(); ++i)
        ASSERT_TRUE(Aggiungi(z, voci[i].first, voci[i].second, i != 4));
    ASSERT_EQ(zip_close(z), 0) << zip_strerror(z);

    // Read back by the library on its own, and through large reads; every
    // entry in small pieces and in pieces larger than the reads.
    for (const bool grandi : {false, true}) {
        for (const std::size_t pezzo : {std::size_t(7000), std::size_t(3) << 20}) {
            SCOPED_TRACE(std::string(grandi ? "large reads " : "the library's reads ") + std::to_string(pezzo));
            int errore = 0;
            zip_t* letto = nullptr;
            if (grandi) {
                const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
                ASSERT_GE(fd, 0);
                letto = ApriZipSulDisco(fd, ZIP_CHECKCONS, &errore);
                if (!letto) ::close(fd);
            } else {
                letto = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errore);
            }
            ASSERT_NE(letto, nullptr) << errore;
            ASSERT_EQ(zip_get_num_entries(letto, 0), static_cast<zip_int64_t>(voci.size()));
            for (std::size_t v = voci.size(); v-- > 0;) {
                const auto& [nome, dati] = voci[v];
                SCOPED_TRACE(nome);
                zip_file_t* f = zip_fopen(letto, nome.c_str(), 0);
                ASSERT_NE(f, nullptr);
                std::string back(dati.size() + pezzo, '\0');
                zip_int64_t tot = 0, n = 0;
                while ((n = zip_fread(f, back.data() + tot,
                                      std::min(pezzo, back.size() - static_cast<std::size_t>(tot)))) > 0)
                    tot += n;
                EXPECT_EQ(n, 0); // the checksum of the entry checked at its end
                back.resize(static_cast<std::size_t>(tot));
                EXPECT_TRUE(back == dati);
                zip_fclose(f);
            }
            zip_discard(letto);
        }
    }
}

// A file that is no zip is told so, the descriptor left to the caller.
TEST(ZipSulDisco, UnFileCheNonEUnoZipLoDiceELasciaIlDescrittore)
{
    TempDir dir;
    const QString percorso = QString::fromStdString(dir.path()) + QStringLiteral("non.zip");
    ASSERT_TRUE(CreaFileProva(percorso, QByteArray(100000, 'n')));
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int codice = 0;
    EXPECT_EQ(ApriZipSulDisco(fd, ZIP_CHECKCONS, &codice), nullptr);
    EXPECT_EQ(codice, ZIP_ER_NOZIP);
    EXPECT_EQ(::close(fd), 0);
}

TEST(ZipSulDisco, NienteAlSuoNomeVieneSovrascrittoEUnaScritturaTroncataFallisce)
{
    TempDir dir;
    const QString percorso = QString::fromStdString(dir.path()) + QStringLiteral("prova.zip");
    ASSERT_TRUE(CreaFileProva(percorso, QByteArrayLiteral("di un altro")));
    const std::string dati = Casuali(200000, 3);
    {
        int codice = -1;
        zip_t* z = CreaZipSulDisco(percorso, &codice);
        ASSERT_NE(z, nullptr);
        ASSERT_TRUE(Aggiungi(z, "a.ISM", dati, true));
        EXPECT_NE(zip_close(z), 0);
        EXPECT_EQ(zip_error_code_zip(zip_get_error(z)), ZIP_ER_OPEN);
        zip_discard(z);
    }
    EXPECT_EQ(LeggiFileProva(percorso), QByteArrayLiteral("di un altro"));

    const QString altro = QString::fromStdString(dir.path()) + QStringLiteral("troncato.zip");
    int codice = -1;
    zip_t* z = CreaZipSulDisco(altro, &codice);
    ASSERT_NE(z, nullptr);
    ASSERT_TRUE(Aggiungi(z, "a.ISM", dati, true));
    {
        LimiteFile limite(50000);
        ASSERT_TRUE(limite.ok());
        EXPECT_NE(zip_close(z), 0);
    }
    EXPECT_EQ(zip_error_code_zip(zip_get_error(z)), ZIP_ER_WRITE);
    EXPECT_EQ(zip_error_code_system(zip_get_error(z)), EFBIG);
    zip_discard(z);
}

} // namespace
} // namespace zp::test
