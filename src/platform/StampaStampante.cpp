// Printing a document on a printer of the print layer.
#include "platform/StampaDisegno.h"
#include "platform/Stampanti.h"

#include "platform/StampaSceltaStampante.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>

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

QString Stampa_non_riuscita(const QString& stampante)
{
    return QStringLiteral("La stampa su ") + stampante + QStringLiteral(" non è riuscita");
}

namespace {

// The print itself; Stampa_documento() adds what follows a failure.
EsitoStampa StampaSuStampante(const DocumentoStampa& documento, const QString& stampante, int copie,
                              const QString& file_pdf, QString* errore)
{
    const auto fallita = [errore](const QString& motivo) {
        if (errore)
            *errore = motivo;
        return EsitoStampa::Fallito;
    };
    QString nome = stampante;
    if (nome.isEmpty() && !stampa_di_prova) {
        const EsitoStampa scelta = Stampante_senza_scelta(nome, copie, QApplication::activeWindow(), errore);
        if (scelta != EsitoStampa::Stampato)
            return scelta;
    } else if (nome.isEmpty()) {
        nome = Stampante_predefinita();
    }
    if (stampa_di_prova)
        return stampa_di_prova(documento, nome, copie) ? EsitoStampa::Stampato : EsitoStampa::Fallito;
    if (nome.isEmpty())
        return fallita(QStringLiteral("Nessuna stampante disponibile"));
    if (Stampante_virtuale(nome)) {
        if (file_pdf.isEmpty())
            return EsitoStampa::Annullato;
        QString motivo;
        if (Scrivi_pdf(documento, file_pdf, &motivo))
            return EsitoStampa::Stampato;
        return fallita(QStringLiteral("Il file ") + QDir::toNativeSeparators(file_pdf) +
                       QStringLiteral(" non può essere creato: ") + motivo);
    }
    // Before: the printer is there, takes jobs and is not stopped (a job on
    // a stopped printer would look printed while it waits in the queue).
    switch (Stato_stampante(nome)) {
    case StatoStampante::Pronta:
        break;
    case StatoStampante::ServizioAssente:
        return fallita(kNessunaStampanteRaggiungibile);
    case StatoStampante::Ferma:
    case StatoStampante::RifiutaLavori:
    case StatoStampante::Inesistente:
        return fallita(Stampa_non_riuscita(nome));
    }
    // The pages go to the print service as one PDF document, the copies one
    // after the other.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    if (!Scrivi_pdf(documento, pdf, nullptr, copie))
        return fallita(Stampa_non_riuscita(nome));
    pdf.close();
    // After: the print service took the job.
    if (Invia_lavoro_pdf(nome, QStringLiteral("Zeplano"), pdf.data()) == 0)
        return fallita(Servizio_stampa_raggiungibile() ? Stampa_non_riuscita(nome) : kNessunaStampanteRaggiungibile);
    return EsitoStampa::Stampato;
}

} // namespace

EsitoStampa Stampa_documento(const DocumentoStampa& documento, const QString& stampante, int copie,
                             const QString& file_pdf, QString* errore)
{
    QString motivo;
    const EsitoStampa esito = StampaSuStampante(documento, stampante, copie, file_pdf, &motivo);
    if (esito == EsitoStampa::Fallito) {
        // A printer the user named for want of a default one is asked for
        // again after it failed.
        Dimentica_stampante_scelta(stampante);
        if (errore)
            *errore = motivo;
    }
    return esito;
}

} // namespace zp
