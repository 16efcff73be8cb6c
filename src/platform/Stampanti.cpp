#include "platform/Stampanti.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace zp {

namespace {

std::optional<QStringList> stampanti_di_prova;
std::optional<QStringList> caratteri_di_prova;

// Windows font names and the fonts with the same metrics that stand for them.
struct Sostituto_metrico {
    const char* nome;
    const char* metrico;
};
constexpr Sostituto_metrico kSostitutiMetrici[] = {
    {"Courier New", "Liberation Mono"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
};

} // namespace

QStringList Elenco_stampanti()
{
    if (stampanti_di_prova)
        return *stampanti_di_prova;
    QStringList elenco = QPrinterInfo::availablePrinterNames();
    elenco.removeAll(kStampantePdf);
    elenco.append(kStampantePdf);
    return elenco;
}

QString Stampante_predefinita()
{
    const QStringList elenco = Elenco_stampanti();
    if (elenco.isEmpty())
        return QString();
    if (!stampanti_di_prova) {
        const QString predefinita = QPrinterInfo::defaultPrinterName();
        if (!predefinita.isEmpty() && elenco.contains(predefinita))
            return predefinita;
    }
    return elenco.first();
}

bool Stampante_virtuale(const QString& nome)
{
    return nome == kStampantePdf;
}

bool Imposta_stampante(QPrinter& stampante, const QString& nome, const QString& file_pdf)
{
    if (!Elenco_stampanti().contains(nome))
        return false;
    if (Stampante_virtuale(nome)) {
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(file_pdf);
        return true;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(nome);
    if (info.isNull())
        return false;
    stampante.setOutputFormat(QPrinter::NativeFormat);
    stampante.setPrinterName(nome);
    return true;
}

bool Stampante_collegata()
{
    // The virtual printer is always there, so only a test list can leave the
    // program without a printer; the system's printers need not be asked.
    return !(stampanti_di_prova && stampanti_di_prova->isEmpty());
}

std::optional<QStringList> Elenco_caratteri_stampante()
{
    if (!Stampante_collegata())
        return std::nullopt;
    if (caratteri_di_prova)
        return *caratteri_di_prova;
    QStringList caratteri = Caratteri_con_sostituti();
    caratteri.sort();
    return caratteri;
}

QStringList Caratteri_con_sostituti()
{
    QStringList caratteri = QFontDatabase::families();
    for (const Sostituto_metrico& s : kSostitutiMetrici) {
        const QString nome = QString::fromLatin1(s.nome);
        if (!caratteri.contains(nome, Qt::CaseInsensitive) && Carattere_effettivo(nome) == QLatin1String(s.metrico))
            caratteri.append(nome);
    }
    caratteri.removeDuplicates();
    return caratteri;
}

bool Carattere_stampante(const QString& nome)
{
    if (caratteri_di_prova)
        return caratteri_di_prova->contains(nome);
    if (QFontDatabase::families().contains(nome))
        return true;
    for (const Sostituto_metrico& s : kSostitutiMetrici)
        if (nome == QLatin1String(s.nome))
            return Carattere_effettivo(nome) == QLatin1String(s.metrico);
    return false;
}

QString Carattere_effettivo(const QString& nome)
{
    QFont carattere(nome);
    return QFontInfo(carattere).family();
}

void Imposta_stampanti_di_prova(std::optional<QStringList> stampanti)
{
    stampanti_di_prova = std::move(stampanti);
}

void Imposta_caratteri_di_prova(std::optional<QStringList> caratteri)
{
    caratteri_di_prova = std::move(caratteri);
}

} // namespace zp
