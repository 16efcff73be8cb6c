#include "platform/Stampanti.h"

#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPrinterInfo>

#include <cups/cups.h>
#include <algorithm>
#include <cstdlib>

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

QString Stampante_predefinita_sistema()
{
    if (stampanti_di_prova)
        return Stampante_predefinita();
    // The same lookup as the system's own print commands: the user's
    // settings (LPDEST, PRINTER, lpoptions), then the print service's
    // default.
    cups_dest_t* destinazione = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!destinazione)
        return QString();
    QString nome = QString::fromUtf8(destinazione->name);
    if (destinazione->instance)
        nome += QLatin1Char('/') + QString::fromUtf8(destinazione->instance);
    cupsFreeDests(1, destinazione);
    return nome;
}

bool Servizio_stampa_raggiungibile()
{
    if (stampanti_di_prova)
        return true;
    // A print server on the network that does not answer is given up after
    // a few seconds.
    constexpr int kAttesaServerMs = 5000;
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                kAttesaServerMs, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

StatoStampante Stato_stampante(const QString& nome)
{
    // "name/instance" is an instance of the user's settings on the printer
    // "name".
    const QByteArray coda = nome.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray istanza = nome.section(QLatin1Char('/'), 1).toUtf8();
    cups_dest_t* destinazione = cupsGetNamedDest(CUPS_HTTP_DEFAULT, coda.constData(),
                                                 istanza.isEmpty() ? nullptr : istanza.constData());
    if (!destinazione)
        return Servizio_stampa_raggiungibile() ? StatoStampante::Inesistente : StatoStampante::ServizioAssente;
    const char* accetta =
        cupsGetOption("printer-is-accepting-jobs", destinazione->num_options, destinazione->options);
    const char* stato = cupsGetOption("printer-state", destinazione->num_options, destinazione->options);
    StatoStampante risultato = StatoStampante::Pronta;
    if (accetta && qstricmp(accetta, "true") != 0)
        risultato = StatoStampante::RifiutaLavori;
    else if (stato && std::atoi(stato) == IPP_PSTATE_STOPPED)
        risultato = StatoStampante::Ferma;
    cupsFreeDests(1, destinazione);
    return risultato;
}

int Invia_lavoro_pdf(const QString& stampante, const QString& titolo, const QByteArray& pdf, QString* errore)
{
    const QByteArray coda = stampante.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray nome_lavoro = titolo.toUtf8();
    const auto motivo = [errore] {
        if (errore)
            *errore = QString::fromUtf8(cupsLastErrorString());
    };
    const int lavoro = cupsCreateJob(CUPS_HTTP_DEFAULT, coda.constData(), nome_lavoro.constData(), 0, nullptr);
    if (lavoro <= 0) {
        motivo();
        return 0;
    }
    bool inviato = cupsStartDocument(CUPS_HTTP_DEFAULT, coda.constData(), lavoro, nome_lavoro.constData(),
                                     CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    if (inviato)
        inviato = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), static_cast<size_t>(pdf.size())) ==
                  HTTP_STATUS_CONTINUE;
    // The answer of the print service is read in any case: it is the one
    // that says whether the job was taken.
    const ipp_status_t esito = cupsFinishDocument(CUPS_HTTP_DEFAULT, coda.constData());
    if (inviato && esito <= IPP_STATUS_OK_CONFLICTING)
        return lavoro;
    motivo();
    // A job created but not taken whole would stay in the queue, empty or
    // cut short.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, coda.constData(), lavoro, 0);
    return 0;
}

bool Stampante_virtuale(const QString& nome)
{
    return nome == kStampantePdf;
}

double Larghezza_foglio_stampante(const QString& nome)
{
    constexpr double kLarghezzaA4 = 210.0;
    if (Stampante_virtuale(nome) || stampanti_di_prova)
        return kLarghezzaA4;
    const QPageSize foglio = QPrinterInfo::printerInfo(nome).defaultPageSize();
    if (!foglio.isValid())
        return kLarghezzaA4;
    const QSizeF mm = foglio.size(QPageSize::Millimeter);
    return mm.width() > 0 ? std::min(mm.width(), mm.height() > 0 ? mm.height() : mm.width()) : kLarghezzaA4;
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
    // A Windows font the system lacks is offered when the font with its
    // metrics is there: the program draws it with that one (see
    // Imposta_caratteri_programma). Told from the list of families, without
    // loading the font itself.
    for (const Sostituto_metrico& s : kSostitutiMetrici) {
        const QString nome = QString::fromLatin1(s.nome);
        if (!caratteri.contains(nome, Qt::CaseInsensitive) && caratteri.contains(QLatin1String(s.metrico)))
            caratteri.append(nome);
    }
    caratteri.removeDuplicates();
    return caratteri;
}

bool Carattere_stampante(const QString& nome)
{
    if (caratteri_di_prova)
        return caratteri_di_prova->contains(nome);
    const QStringList famiglie = QFontDatabase::families();
    if (famiglie.contains(nome))
        return true;
    for (const Sostituto_metrico& s : kSostitutiMetrici)
        if (nome == QLatin1String(s.nome))
            return !famiglie.contains(nome, Qt::CaseInsensitive) && famiglie.contains(QLatin1String(s.metrico));
    return false;
}

QString Carattere_effettivo(const QString& nome)
{
    QFont carattere(nome);
    return QFontInfo(carattere).family();
}

void Imposta_caratteri_programma()
{
    for (const Sostituto_metrico& s : kSostitutiMetrici)
        QFont::insertSubstitution(QString::fromLatin1(s.nome), QString::fromLatin1(s.metrico));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("monospace"), QStringLiteral("DejaVu Sans Mono"));
}

void Misura_elenco_caratteri(QComboBox* elenco)
{
    elenco->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    elenco->setMinimumContentsLength(16);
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
