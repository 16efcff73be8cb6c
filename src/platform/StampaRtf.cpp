#include "platform/StampaRtf.h"

#include <QChar>
#include <array>
#include <vector>

namespace zp {

namespace {

// Characters 0x80 to 0x9F of the Windows code page 1252 (0 where unused).
constexpr std::array<char16_t, 32> kWindows1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QChar CarattereWindows1252(int byte)
{
    if (byte >= 0x80 && byte <= 0x9F && kWindows1252[static_cast<size_t>(byte - 0x80)] != 0)
        return QChar(kWindows1252[static_cast<size_t>(byte - 0x80)]);
    return QChar(static_cast<char16_t>(byte));
}

// Destinations whose content is not text of the document.
bool DestinazioneDaSaltare(const QString& parola)
{
    static const QStringList nomi = {
        QStringLiteral("fonttbl"),   QStringLiteral("colortbl"),     QStringLiteral("stylesheet"),
        QStringLiteral("info"),      QStringLiteral("pict"),         QStringLiteral("object"),
        QStringLiteral("header"),    QStringLiteral("footer"),       QStringLiteral("headerl"),
        QStringLiteral("headerr"),   QStringLiteral("headerf"),      QStringLiteral("footerl"),
        QStringLiteral("footerr"),   QStringLiteral("footerf"),      QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"), QStringLiteral("generator"),
        QStringLiteral("xmlnstbl"),  QStringLiteral("themedata"),    QStringLiteral("datastore"),
        QStringLiteral("latentstyles"), QStringLiteral("filetbl"),   QStringLiteral("revtbl"),
        QStringLiteral("pgdsctbl"),  QStringLiteral("fldinst"),      QStringLiteral("bkmkstart"),
        QStringLiteral("bkmkend")};
    return nomi.contains(parola);
}

struct GruppoRtf {
    bool salta = false;
    int uc = 1; // characters that follow a \u as its replacement
};

} // namespace

QStringList ParagrafiRtf(const QString& rtf)
{
    if (!rtf.trimmed().startsWith(QLatin1String("{\\rtf"))) {
        QString semplice = rtf;
        semplice.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        semplice.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return semplice.split(QLatin1Char('\n'));
    }

    QStringList paragrafi;
    QString riga;
    std::vector<GruppoRtf> gruppi{GruppoRtf{}};
    int da_saltare = 0; // replacement characters still to skip after \u
    const qsizetype n = rtf.size();
    auto aggiungi = [&](QChar c) {
        if (da_saltare > 0) {
            --da_saltare;
            return;
        }
        if (!gruppi.back().salta)
            riga += c;
    };

    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = rtf.at(i);
        if (c == QLatin1Char('{')) {
            gruppi.push_back(gruppi.back());
            da_saltare = 0;
        } else if (c == QLatin1Char('}')) {
            if (gruppi.size() > 1)
                gruppi.pop_back();
            da_saltare = 0;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            continue;
        } else if (c != QLatin1Char('\\')) {
            aggiungi(c);
        } else if (i + 1 < n) {
            const QChar d = rtf.at(++i);
            if (d == QLatin1Char('\\') || d == QLatin1Char('{') || d == QLatin1Char('}')) {
                aggiungi(d);
            } else if (d == QLatin1Char('\'')) {
                bool ok = false;
                const int byte = rtf.mid(i + 1, 2).toInt(&ok, 16);
                i += 2;
                if (ok)
                    aggiungi(CarattereWindows1252(byte));
            } else if (d == QLatin1Char('*')) {
                gruppi.back().salta = true;
            } else if (d == QLatin1Char('~')) {
                aggiungi(QChar(0x00A0));
            } else if (d == QLatin1Char('_')) {
                aggiungi(QLatin1Char('-'));
            } else if (d.isLetter() && d.unicode() < 128) {
                qsizetype fine = i;
                while (fine < n && rtf.at(fine).unicode() < 128 && rtf.at(fine).isLetter())
                    ++fine;
                const QString parola = rtf.mid(i, fine - i);
                qsizetype inizio_numero = fine;
                if (fine < n && rtf.at(fine) == QLatin1Char('-'))
                    ++fine;
                while (fine < n && rtf.at(fine).isDigit())
                    ++fine;
                bool con_numero = false;
                const int numero = rtf.mid(inizio_numero, fine - inizio_numero).toInt(&con_numero);
                if (fine < n && rtf.at(fine) == QLatin1Char(' '))
                    ++fine; // the blank that ends a control word is not text
                i = fine - 1;

                if (parola == QLatin1String("par") || parola == QLatin1String("line")) {
                    if (!gruppi.back().salta) {
                        paragrafi << riga;
                        riga.clear();
                    }
                } else if (parola == QLatin1String("tab")) {
                    if (!gruppi.back().salta)
                        riga += QString(8 - riga.size() % 8, QLatin1Char(' '));
                } else if (parola == QLatin1String("u") && con_numero) {
                    aggiungi(QChar(static_cast<char16_t>(numero < 0 ? numero + 65536 : numero)));
                    da_saltare = gruppi.back().uc;
                } else if (parola == QLatin1String("uc") && con_numero) {
                    gruppi.back().uc = std::max(numero, 0);
                } else if (DestinazioneDaSaltare(parola)) {
                    gruppi.back().salta = true;
                }
            }
        }
    }
    if (!riga.isEmpty())
        paragrafi << riga;
    return paragrafi;
}

} // namespace zp
