// Printing a document on a printer of the print layer.
#include "platform/StampaDisegno.h"
#include "platform/Stampanti.h"

#include <QDir>
#include <QPrinter>

namespace zp {

namespace {

StampaDiProva stampa_di_prova;

} // namespace

void ImpostaStampaDiProva(StampaDiProva stampa)
{
    stampa_di_prova = std::move(stampa);
}

bool StampaDiProvaImpostata()
{
    return static_cast<bool>(stampa_di_prova);
}

EsitoStampa Stampa_documento(const DocumentoStampa& documento, const QString& stampante, int copie,
                             const QString& file_pdf, QString* errore)
{
    const QString nome = stampante.isEmpty() ? Stampante_predefinita() : stampante;
    if (stampa_di_prova)
        return stampa_di_prova(documento, nome, copie) ? EsitoStampa::Stampato : EsitoStampa::Fallito;
    if (nome.isEmpty()) {
        if (errore)
            *errore = QStringLiteral("Nessuna stampante disponibile");
        return EsitoStampa::Fallito;
    }
    if (Stampante_virtuale(nome)) {
        if (file_pdf.isEmpty())
            return EsitoStampa::Annullato;
        QString motivo;
        if (Scrivi_pdf(documento, file_pdf, &motivo))
            return EsitoStampa::Stampato;
        if (errore)
            *errore = QStringLiteral("Il file ") + QDir::toNativeSeparators(file_pdf) +
                      QStringLiteral(" non può essere creato: ") + motivo;
        return EsitoStampa::Fallito;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!Imposta_stampante(printer, nome)) {
        if (errore)
            *errore = QStringLiteral("La stampante ") + nome + QStringLiteral(" non è disponibile");
        return EsitoStampa::Fallito;
    }
    printer.setDocName(QStringLiteral("Zeplano"));
    if (!Stampa_su(documento, printer, copie)) {
        if (errore)
            *errore = QStringLiteral("La stampa su ") + nome + QStringLiteral(" non è riuscita");
        return EsitoStampa::Fallito;
    }
    return EsitoStampa::Stampato;
}

} // namespace zp
