// Printing a document on a printer of the print layer.
#include "platform/StampaDisegno.h"
#include "platform/Stampanti.h"

#include "platform/ScritturaFile.h"
#include "platform/StampaSceltaStampante.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>

#include <algorithm>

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

// The print itself; Stampa_pdf() adds what follows a failure.
EsitoStampa StampaSuStampante(const ScritturaPdf& scrivi, const QString& stampante, int copie, const QString& file_pdf,
                              const QString& titolo, QString* errore)
{
    const auto fallita = [errore](const QString& motivo) {
        if (errore)
            *errore = motivo;
        return EsitoStampa::Fallito;
    };
    QString nome = stampante;
    if (nome.isEmpty()) {
        const EsitoStampa scelta = Stampante_senza_scelta(nome, copie, QApplication::activeWindow(), errore);
        if (scelta != EsitoStampa::Stampato)
            return scelta;
    }
    if (nome.isEmpty() || !Stampante_collegata())
        return fallita(QStringLiteral("Nessuna stampante disponibile"));
    copie = std::max(copie, 1);
    if (Stampante_virtuale(nome)) {
        if (file_pdf.isEmpty())
            return EsitoStampa::Annullato;
        // Made in memory and written in one piece: a write cut short (a full
        // disk) is seen, and the file is replaced only once the new one is
        // complete.
        QBuffer memoria;
        memoria.open(QIODevice::WriteOnly);
        QString motivo = QStringLiteral("il documento non può essere scritto");
        if (scrivi(memoria, copie) && ScriviFileIntero(file_pdf, memoria.data(), &motivo))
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
    if (!scrivi(pdf, copie))
        return fallita(Stampa_non_riuscita(nome));
    pdf.close();
    // After: the print service took the job.
    if (Invia_lavoro_pdf(nome, titolo.isEmpty() ? QStringLiteral("Zeplano") : titolo, pdf.data()) == 0)
        return fallita(Servizio_stampa_raggiungibile() ? Stampa_non_riuscita(nome) : kNessunaStampanteRaggiungibile);
    return EsitoStampa::Stampato;
}

// A failed print: a printer the user named for want of a default one is
// asked for again after it failed.
EsitoStampa DopoLaStampa(EsitoStampa esito, const QString& stampante, const QString& motivo, QString* errore)
{
    if (esito == EsitoStampa::Fallito) {
        Dimentica_stampante_scelta(stampante);
        if (errore)
            *errore = motivo;
    }
    return esito;
}

} // namespace

EsitoStampa Stampa_pdf(const ScritturaPdf& scrivi, const QString& stampante, int copie, const QString& file_pdf,
                       QString* errore, const QString& titolo)
{
    QString motivo;
    const EsitoStampa esito = StampaSuStampante(scrivi, stampante, copie, file_pdf, titolo, &motivo);
    return DopoLaStampa(esito, stampante, motivo, errore);
}

EsitoStampa Stampa_documento(const DocumentoStampa& documento, const QString& stampante, int copie,
                             const QString& file_pdf, QString* errore)
{
    if (stampa_di_prova) {
        const QString nome = stampante.isEmpty() ? Stampante_predefinita() : stampante;
        const bool fatto = stampa_di_prova(documento, nome, copie);
        return DopoLaStampa(fatto ? EsitoStampa::Stampato : EsitoStampa::Fallito, stampante, QString(), errore);
    }
    return Stampa_pdf([&documento](QIODevice& destinazione, int n) {
        return Scrivi_pdf(documento, destinazione, nullptr, n);
    }, stampante, copie, file_pdf, errore);
}

} // namespace zp
