// Test helper: while an object lives, every print of the print layer is
// recorded (the pages, the printer and the copies) instead of reaching a
// printer, and the machine offers the printers given (by default one
// system printer and the virtual PDF printer).
#pragma once

#include "platform/StampaDisegno.h"
#include "platform/Stampanti.h"

#include <QProcess>
#include <QStringList>
#include <optional>
#include <ostream>
#include <vector>

// Texts shown as text in the messages of failed checks.
#ifndef ZP_TEST_PRINTTO_QSTRING
#define ZP_TEST_PRINTTO_QSTRING
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& testo, std::ostream* os)
{
    *os << '"' << testo.toStdString() << '"';
}
QT_END_NAMESPACE
#endif

namespace zp::test {

struct StampaRegistrata {
    std::vector<PaginaStampa> pagine;
    QString stampante;
    int copie = 0;
};

class StampeRegistrate {
public:
    explicit StampeRegistrate(QStringList stampanti = {QStringLiteral("Ufficio"), kStampantePdf})
    {
        Imposta_stampanti_di_prova(std::move(stampanti));
        ImpostaStampaDiProva([this](const DocumentoStampa& d, const QString& stampante, int copie) {
            stampe_.push_back({d.pagine(), stampante, copie});
            return riuscita_;
        });
    }
    ~StampeRegistrate()
    {
        ImpostaStampaDiProva(nullptr);
        Imposta_stampanti_di_prova(std::nullopt);
    }
    StampeRegistrate(const StampeRegistrate&) = delete;
    StampeRegistrate& operator=(const StampeRegistrate&) = delete;

    // Makes the next prints fail (false) or succeed.
    void riuscita(bool esito) { riuscita_ = esito; }
    const std::vector<StampaRegistrata>& stampe() const { return stampe_; }
    int conta() const { return static_cast<int>(stampe_.size()); }
    const StampaRegistrata& ultima() const { return stampe_.back(); }

private:
    std::vector<StampaRegistrata> stampe_;
    bool riuscita_ = true;
};

// The text of a PDF file as pdftotext gives it: with `passo` (points per
// character) the text is laid out on that fixed pitch, so a fixed-pitch
// font's columns come back as written; without it, in reading order.
inline QString TestoPdf(const QString& file, double passo = 0)
{
    QStringList argomenti;
    if (passo > 0)
        argomenti << QStringLiteral("-fixed") << QString::number(passo);
    else
        argomenti << QStringLiteral("-raw");
    argomenti << file << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), argomenti);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The lines of a page of pdftotext's output with the blanks that the left
// margin gives each of them taken away (as many as the first line has) and
// those at the end dropped; the empty lines at the end of the page too.
inline QStringList RigheSenzaMargine(const QString& pagina)
{
    QStringList righe = pagina.split(QLatin1Char('\n'));
    while (!righe.isEmpty() && righe.last().trimmed().isEmpty())
        righe.removeLast();
    qsizetype margine = -1;
    for (const QString& r : righe) {
        if (r.trimmed().isEmpty())
            continue;
        qsizetype n = 0;
        while (n < r.size() && r.at(n) == QLatin1Char(' '))
            ++n;
        if (margine < 0 || n < margine)
            margine = n;
    }
    QStringList risultato;
    for (QString r : righe) {
        r = r.mid(std::max<qsizetype>(margine, 0));
        while (r.endsWith(QLatin1Char(' ')))
            r.chop(1);
        risultato << r;
    }
    return risultato;
}

} // namespace zp::test
