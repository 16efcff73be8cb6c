#include "storage/CodiceFiscale.h"

#include "storage/Messaggio.h"

#include <array>

namespace zp {

namespace {

// Values of a letter (A to Z) or of a digit (0 to 9, as A to J) in an odd
// position of the personal code.
constexpr std::array<int, 26> kValoriDispari = {1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 2,  4,  18,
                                                20, 11, 3,  6,  8,  12, 14, 16, 10, 22, 25, 24, 23};

// The index of a character in the tables (A or 0 = 0 ... Z = 25), -1 for any
// other character.
int indice(QChar c)
{
    if (c >= u'A' && c <= u'Z')
        return c.unicode() - u'A';
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    return -1;
}

} // namespace

QChar CarattereControlloCodiceFiscale(const QString& primi15)
{
    if (primi15.size() < 15)
        return {};
    int somma = 0;
    for (int i = 0; i < 15; ++i) {
        const int k = indice(primi15[i]);
        if (k < 0)
            return {};
        // Positions counted from 1: odd ones take the table, even ones the
        // index itself.
        somma += (i % 2 == 0) ? kValoriDispari[static_cast<size_t>(k)] : k;
    }
    return QChar(u'A' + somma % 26);
}

EsitoCodiceFiscale VerificaCodiceFiscale(QString& codice)
{
    if (codice.trimmed().isEmpty())
        return EsitoCodiceFiscale::Vuoto;
    if (codice.size() != 16)
        return EsitoCodiceFiscale::Errato;
    codice = codice.toUpper();
    const QChar controllo = CarattereControlloCodiceFiscale(codice.left(15));
    if (controllo.isNull() || codice[15] != controllo)
        return EsitoCodiceFiscale::NonCorretto;
    return EsitoCodiceFiscale::Corretto;
}

void Controllo_codice_fiscale(QString& codice)
{
    switch (VerificaCodiceFiscale(codice)) {
    case EsitoCodiceFiscale::Errato:
        Messaggio(QStringLiteral("Il codice fiscale è errato"), 48, QString());
        break;
    case EsitoCodiceFiscale::NonCorretto:
        Messaggio(QStringLiteral("Il codice fiscale non è corretto"), 48, QString());
        break;
    case EsitoCodiceFiscale::Vuoto:
    case EsitoCodiceFiscale::Corretto:
        break;
    }
}

int CifraControlloCodiceNumerico(const QString& primi10)
{
    auto cifra = [&](int i) {
        if (i >= primi10.size())
            return 0;
        const QChar c = primi10[i];
        return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
    };
    int somma = 0;
    for (int i = 0; i < 10; ++i) {
        if (i % 2 == 0) {
            somma += cifra(i);
        } else {
            const int doppio = 2 * cifra(i);
            somma += doppio / 10 + doppio % 10;
        }
    }
    return (10 - somma % 10) % 10;
}

bool CodiceNumericoCorretto(const QString& codice)
{
    if (codice.isEmpty())
        return true;
    if (codice.size() != 11 || codice == u"00000000000")
        return false;
    return codice[10] == QChar(u'0' + CifraControlloCodiceNumerico(codice.left(10)));
}

void Controllo_codice_numerico(const QString& codice)
{
    if (CodiceNumericoCorretto(codice))
        return;
    Beep();
    Messaggio(QStringLiteral("Il codice fiscale non è corretto"), 64, QString());
}

QString Codice_caselle(const QString& codice)
{
    static constexpr std::array<int, 15> kSpazi = {2, 2, 1, 1, 2, 1, 2, 2, 2, 1, 1, 2, 2, 1, 2};
    QString out;
    for (int slot = 0; slot < 16; ++slot) {
        if (slot < codice.size())
            out += codice[slot];
        if (slot < 15)
            out += QString(kSpazi[static_cast<size_t>(slot)], u' ');
    }
    return out;
}

QString Data_caselle(const QString& data)
{
    return data.left(2) + QStringLiteral("   ") + data.mid(2, 2) + QStringLiteral("   ") + data.right(4);
}

} // namespace zp
