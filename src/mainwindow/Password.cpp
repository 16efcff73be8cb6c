/*
 * Turns a password into the text to store and checks typed text against it. Both paths meet in
 * Pbkdf2_sha256: storing uses a new random salt and the constants below, while checking takes
 * iterations, salt and digest length from the stored text. Changing the iteration count or the
 * lengths therefore leaves texts already stored verifiable.
 */
#include "mainwindow/Password.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace zp {

namespace {

const QString kSchemaPassword = QStringLiteral("pbkdf2-sha256");
constexpr int kIterazioniPassword = 100000;
constexpr int kLunghezzaSalePassword = 16;
constexpr int kLunghezzaDigestPassword = 32;

// Comparison whose time does not depend on where the digests differ.
bool Digest_uguali(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

// The cut comes before the trim, so leading blanks use up places: two blanks and 15 letters keep
// 13 letters.
QString Password_effettiva(const QString& testo)
{
    return testo.left(kLunghezzaPassword).trimmed();
}

QByteArray Pbkdf2_sha256(const QByteArray& password, const QByteArray& sale, int iterazioni, int lunghezza)
{
    QByteArray risultato;
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, password);
    // Each block adds 32 bytes and the surplus is cut at the end: a length of 40 takes two blocks,
    // 64 bytes.
    for (quint32 blocco = 1; risultato.size() < lunghezza; ++blocco) {
        QByteArray indice(4, '\0');
        indice[0] = static_cast<char>((blocco >> 24) & 0xff);
        indice[1] = static_cast<char>((blocco >> 16) & 0xff);
        indice[2] = static_cast<char>((blocco >> 8) & 0xff);
        indice[3] = static_cast<char>(blocco & 0xff);
        // reset() drops the previous message but keeps the key.
        hmac.reset();
        hmac.addData(sale);
        hmac.addData(indice);
        QByteArray u = hmac.result();
        QByteArray t = u;
        for (int i = 1; i < iterazioni; ++i) {
            hmac.reset();
            hmac.addData(u);
            u = hmac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = static_cast<char>(t[j] ^ u[j]);
        }
        risultato.append(t);
    }
    return risultato.left(lunghezza);
}

QString Cifra_password(const QString& password)
{
    const QString effettiva = Password_effettiva(password);
    if (effettiva.isEmpty())
        return QString();
    QByteArray sale(kLunghezzaSalePassword, '\0');
    // The same password gives a different text at each call, so stored texts cannot be compared
    // with each other.
    QRandomGenerator::system()->generate(sale.begin(), sale.end());
    const QByteArray digest = Pbkdf2_sha256(effettiva.toUtf8(), sale, kIterazioniPassword, kLunghezzaDigestPassword);
    return kSchemaPassword + u'$' + QString::number(kIterazioniPassword) + u'$' + QString::fromLatin1(sale.toBase64()) + u'$'
           + QString::fromLatin1(digest.toBase64());
}

bool Verifica_password(const QString& digitata, const QString& memorizzata)
{
    // Base64 never contains '$', so a well-formed text gives exactly four parts; an empty one
    // gives one part and is refused.
    const QStringList parti = memorizzata.split(u'$');
    if (parti.size() != 4 || parti[0] != kSchemaPassword)
        return false;
    bool ok = false;
    const int iterazioni = parti[1].toInt(&ok);
    if (!ok || iterazioni < 1 || iterazioni > 10000000)
        return false;
    const auto sale = QByteArray::fromBase64Encoding(parti[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto atteso = QByteArray::fromBase64Encoding(parti[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An empty digest would ask for zero derived bytes and so match every password.
    if (!sale || !atteso || atteso.decoded.isEmpty())
        return false;
    const QByteArray digest =
        Pbkdf2_sha256(digitata.trimmed().toUtf8(), sale.decoded, iterazioni, static_cast<int>(atteso.decoded.size()));
    return Digest_uguali(digest, atteso.decoded);
}

} // namespace zp
