// The condominium password as it is stored in the registry.
//
// A condominium's password is at most 15 characters; blanks around it do not
// count and letter case does. The registry never holds the password itself:
// DatiCondominio.password holds either the empty text (no password) or a
// salted, slow digest of it (PBKDF2-HMAC-SHA256 with a random salt), written
// as text:
//
//     pbkdf2-sha256$<iterations>$<salt, base64>$<digest, base64>
//
// so that reading the registry file does not reveal the password.
#pragma once

#include <QByteArray>
#include <QString>

namespace zp {

// Longest password: longer texts are cut to this many characters.
constexpr int kLunghezzaPassword = 15;

// The password that counts for a typed text: its first 15 characters without
// leading and trailing blanks.
QString Password_effettiva(const QString& testo);

// The text to store for a new password: empty when the password is empty or
// only blanks (the condominium then has no password), else the digest.
QString Cifra_password(const QString& password);

// True when the typed text, without leading and trailing blanks, is the
// password whose stored form is given. A stored text not in the form above
// accepts nothing.
bool Verifica_password(const QString& digitata, const QString& memorizzata);

// PBKDF2 with HMAC-SHA256 (RFC 8018): the derived key of the given length.
QByteArray Pbkdf2_sha256(const QByteArray& password, const QByteArray& sale, int iterazioni, int lunghezza);

} // namespace zp
