#include "platform/StampaRtf.h"

#include "platform/TestoRtf.h"

#include <QChar>
#include <QTextBlock>
#include <QTextDocument>

namespace zp {

namespace {

// A line of a note as the print shows it: a tab moves to the next multiple of
// eight characters.
QString RigaConTabulazioni(const QString& riga)
{
    QString out;
    for (const QChar c : riga) {
        if (c == QLatin1Char('\t'))
            out += QString(8 - out.size() % 8, QLatin1Char(' '));
        else
            out += c;
    }
    return out;
}

} // namespace

QStringList ParagrafiRtf(const QString& rtf)
{
    if (!E_rtf(rtf)) {
        QString semplice = rtf;
        semplice.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        semplice.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return semplice.split(QLatin1Char('\n'));
    }
    // The program's one reader of rich text; the paragraphs and the line
    // breaks inside them are the lines, table cells one after the other.
    QTextDocument documento;
    if (!LeggiRtf(rtf, documento) || documento.isEmpty())
        return {};
    QStringList paragrafi;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        QString testo = b.text();
        testo.remove(QChar(QChar::ObjectReplacementCharacter));
        for (const QString& riga : testo.split(QChar(QChar::LineSeparator)))
            paragrafi << RigaConTabulazioni(riga);
    }
    return paragrafi;
}

} // namespace zp
