// Texts in the Windows-1252 code page, one byte per character.
#include "storage/CodicePagina1252.h"

#include <gtest/gtest.h>

namespace zp::test {

TEST(CodicePagina1252, EveryCharacterOfTheCodePageGoesBackToItsByte)
{
    QByteArray tutti;
    for (int b = 0; b < 256; ++b) tutti.append(static_cast<char>(b));
    const QString testo = TestoDaCodicePagina1252(tutti);
    ASSERT_EQ(testo.size(), 256);
    EXPECT_EQ(testo.at(0x80), QChar(0x20AC)); // the euro sign
    EXPECT_EQ(testo.at(0xE0), QChar(0xE0));
    // The five bytes the code page leaves unused have no character to
    // come back to.
    QByteArray attesi = tutti;
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) attesi[b] = '?';
    EXPECT_EQ(TestoCodicePagina1252(testo), attesi);
}

TEST(CodicePagina1252, FixedWidthTextsKeepOneUnitPerByte)
{
    const std::pair<QString, QString> casi[] = {
        {QStringLiteral("Rossi Mario"), QStringLiteral("Rossi Mario")},
        {QStringLiteral("Città € «Né»"), QStringLiteral("Città € «Né»")},
        {QStringLiteral("a\tb\r\nc\x7f" "d"), QStringLiteral("a b  c d")},
        {QString(QChar(0x85)) + QStringLiteral("x"), QStringLiteral(" x")},   // a control of the second half
        {QStringLiteral("Čapek"), QStringLiteral("?apek")},                  // outside the code page
        {QString::fromUtf8("\xf0\x9f\x98\x80!"), QStringLiteral("?!")},       // beyond the basic plane: one "?"
        {QString(), QString()},
    };
    for (const auto& [testo, atteso] : casi) {
        const QString pulito = TestoPerCodicePagina1252(testo);
        EXPECT_EQ(pulito, atteso) << testo.toStdString();
        EXPECT_EQ(TestoCodicePagina1252(pulito).size(), pulito.size());
        EXPECT_EQ(TestoDaCodicePagina1252(TestoCodicePagina1252(pulito)), pulito);
    }
}

} // namespace zp::test
