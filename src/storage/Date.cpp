#include "storage/Date.h"

#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"
#include "storage/Numeri.h"
#include "storage/QRB1.h"

namespace zp {

namespace {

// The serial of 30/12/1899, the day 0 of the serials.
constexpr qint64 kGiornoZero = 2415019;

// n characters from position pos (1-based); empty beyond the end.
QString mezzo(const QString& s, qsizetype pos, qsizetype n)
{
    return s.mid(pos - 1, n);
}

// The value of a day, month or year written with digits only, -1 otherwise.
int numeroDiCifre(const QString& s)
{
    if (s.isEmpty())
        return -1;
    int v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

bool bisestile(int anno)
{
    return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
}

int giorniDelMese(int mese, int anno)
{
    switch (mese) {
    case 2:
        return bisestile(anno) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

} // namespace

bool DataValida(QString& data)
{
    if (data == u"__/__/__")
        data.clear();
    if (data == u"__/__/____")
        data.clear();
    if (Val(data) == 0.0)
        data.clear();
    if (data.size() != 10 || data.contains(u'_'))
        return false;
    // A day, month or year that is not all digits would give a stored date out
    // of order.
    const int giorno = numeroDiCifre(data.left(2));
    const int mese = numeroDiCifre(mezzo(data, 4, 2));
    const int anno = numeroDiCifre(data.right(4));
    if (giorno < 1 || giorno > 31)
        return false;
    if (mese < 1 || mese > 12)
        return false;
    if (giorno > giorniDelMese(mese, anno))
        return false;
    return anno >= 1901 && anno <= 2050;
}

bool Controllo_data(QString& data)
{
    if (DataValida(data))
        return true;
    Beep();
    // The refusal ends the command: what another user left in the folders
    // of its operations is told in the same message.
    Messaggio(QStringLiteral("La data inserita non è valida") + Coda_rifiuto(), 48, QStringLiteral("Errore"));
    return false;
}

bool Data_in_gestione(const QString& data)
{
    if (DataNelPeriodo(data, inizio_gestione, fine_gestione))
        return true;
    Beep();
    Messaggio(QStringLiteral("La data inserita non è compresa nel periodo di gestione del condominio"), 48,
              QStringLiteral("Errore"));
    return false;
}

bool DataNelPeriodo(const QString& data, const QString& inizio, const QString& fine)
{
    const QString chiave = Data_aaaammgg(data);
    return !(chiave < inizio || chiave > fine);
}

QString Data_aaaammgg(const QString& data)
{
    return data.right(4) + mezzo(data, 4, 2) + data.left(2);
}

QString Data_ggmmaaaa(const QString& data)
{
    return data.right(2) + mezzo(data, 5, 2) + data.left(4);
}

QString Data_con_barre(const QString& data)
{
    return data.left(2) + u'/' + mezzo(data, 3, 2) + u'/' + data.right(4);
}

int32_t SerialeData(const QDate& giorno)
{
    return static_cast<int32_t>(giorno.toJulianDay() - kGiornoZero);
}

QDate DataDaSeriale(int32_t seriale)
{
    return QDate::fromJulianDay(kGiornoZero + seriale);
}

QString DataInTesto(const QDate& giorno)
{
    return giorno.toString(QStringLiteral("dd/MM/yyyy"));
}

QString DataInChiave(const QDate& giorno)
{
    return giorno.toString(QStringLiteral("yyyyMMdd"));
}

QDate DataDaTesto(const QString& data)
{
    if (data.size() != 10)
        return {};
    const int giorno = numeroDiCifre(data.left(2));
    const int mese = numeroDiCifre(mezzo(data, 4, 2));
    const int anno = numeroDiCifre(data.right(4));
    if (giorno < 0 || mese < 0 || anno < 0)
        return {};
    return QDate(anno, mese, giorno);
}

QDate DataDaChiave(const QString& data)
{
    if (data.size() != 8)
        return {};
    const int anno = numeroDiCifre(data.left(4));
    const int mese = numeroDiCifre(data.mid(4, 2));
    const int giorno = numeroDiCifre(data.right(2));
    if (giorno < 0 || mese < 0 || anno < 0)
        return {};
    return QDate(anno, mese, giorno);
}

bool GiornoDaChiave(std::string_view data, int64_t& giorno)
{
    // A digit is one byte of UTF-8 and any other byte no digit: eight bytes
    // all digits are the only texts DataDaChiave reads as numbers.
    if (data.size() != 8)
        return false;
    int cifre[8];
    for (int i = 0; i < 8; ++i) {
        const char c = data[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9')
            return false;
        cifre[i] = c - '0';
    }
    const int anno = cifre[0] * 1000 + cifre[1] * 100 + cifre[2] * 10 + cifre[3];
    const int mese = cifre[4] * 10 + cifre[5];
    const int g = cifre[6] * 10 + cifre[7];
    // Year 0 is no year of the calendar, as for QDate.
    if (anno < 1 || mese < 1 || mese > 12 || g < 1 || g > giorniDelMese(mese, anno))
        return false;
    // The Julian day of the Gregorian calendar (QDate's for every year
    // from 1 on): the year taken from March, February last.
    const int64_t a = (14 - mese) / 12;
    const int64_t y = anno + 4800 - a;
    const int64_t m = mese + 12 * a - 3;
    giorno = g + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    return true;
}

} // namespace zp
