/*
 * Converts forms between the designer's working copy and the stored record, and runs the
 * operations on the archive. A save goes from ScriviModulo through RecordModulo to
 * ArchivioModuli::Scrivi; ControllaModulo is not called on that path, so the caller checks first.
 * Reads and writes pass through the shared records rec_modulo and recw_modulo, and outcomes
 * through stato_archivi. The free functions each hold an ArchivioModuli for the length of one
 * operation.
 */
#include "printforms/ModuliTesto.h"

#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/QRB1.h"

#include <cmath>

namespace zp {

QString ChiaveModulo(const QString& nome)
{
    return nome.left(kLunghezzaNomeModulo);
}

// Only the line arrays are reset, index 0 included; name, counts and paper settings keep their
// values.
void ModuloTesto::Azzera(int16_t dimensione)
{
    righe_testo.fill(QStringLiteral(" "));
    dimensioni.fill(dimensione);
    grassetto.fill(0);
}

DatiModulo RecordModulo(const ModuloTesto& modulo)
{
    DatiModulo r;
    r.colonne = static_cast<int16_t>(modulo.colonne);
    r.righe = static_cast<int16_t>(modulo.righe);
    r.tipo_carta = modulo.tipo_carta;
    r.lunghezza_cm = modulo.lunghezza_cm;
    r.orientamento = modulo.orientamento;
    for (int i = 1; i <= kRigheModulo; ++i) {
        const auto k = static_cast<size_t>(i);
        const QString& testo = modulo.righe_testo[k];
        r.righe_testo[k] = testo.isEmpty() ? std::string(" ") : testo.toStdString();
        r.dimensioni_riga[k] = modulo.dimensioni[k];
        r.grassetto_riga[k] = modulo.grassetto[k];
    }
    return r;
}

void CaricaModulo(const DatiModulo& record, ModuloTesto& modulo)
{
    modulo.colonne = record.colonne;
    modulo.righe = record.righe;
    modulo.tipo_carta = record.tipo_carta;
    modulo.lunghezza_cm = record.lunghezza_cm;
    modulo.orientamento = record.orientamento;
    for (int i = 1; i <= kRigheModulo; ++i) {
        const auto k = static_cast<size_t>(i);
        modulo.righe_testo[k] = QString::fromStdString(record.righe_testo[k]);
        // Halves round away from zero: a stored 9.5 becomes 10 points.
        modulo.dimensioni[k] = static_cast<int16_t>(std::lround(record.dimensioni_riga[k]));
        modulo.grassetto[k] = record.grassetto_riga[k];
    }
}

ControlloModulo ControllaModulo(const ModuloTesto& modulo)
{
    if (modulo.nome.isEmpty())
        return ControlloModulo::NomeVuoto;
    if (modulo.colonne == 0)
        return ControlloModulo::ColonneMancanti;
    if (modulo.righe == 0)
        return ControlloModulo::RigheMancanti;
    // A length is demanded for continuous paper only. The first failed check is the one returned,
    // so later gaps show up once it is filled.
    if (modulo.tipo_carta == TipoCarta_ModuloContinuo && modulo.lunghezza_cm == 0)
        return ControlloModulo::LunghezzaMancante;
    return ControlloModulo::Valido;
}

// --- The archive ---------------------------------------------------------------------------

ArchivioModuli::ArchivioModuli()
{
    Apri_modulo();
    // The outcome is kept at once, since later operations use the same status variable.
    aperto_ = stato_archivi == 0;
}

ArchivioModuli::~ArchivioModuli()
{
    // An archive that did not open has nothing to close: its failure was
    // reported once, by the opening.
    if (aperto_)
        Chiudi_modulo();
}

bool ArchivioModuli::Leggi(const QString& nome)
{
    if (!aperto_)
        return false;
    // The zp:: prefix is required: inside the class the plain name would find this method, not the
    // archive function.
    return zp::Leggi(arch_modulo, 0, 1, ChiaveModulo(nome), rec_modulo) == 0;
}

QStringList ArchivioModuli::Nomi()
{
    QStringList nomi;
    if (!aperto_)
        return nomi;
    if (Inizio(arch_modulo, 0) != 0)
        return nomi;
    DatiModulo letto;
    QString chiave;
    // Any status other than 0 ends the list, so a failed read returns the names gathered so far.
    while (LeggiSuccessivo(arch_modulo, 0, letto, &chiave) == 0)
        nomi << chiave;
    return nomi;
}

int16_t ArchivioModuli::Scrivi(const QString& nome, const DatiModulo& record, bool solo_nuovo)
{
    recw_modulo = record;
    if (aperto_) {
        zp::Scrivi(arch_modulo, ChiaveModulo(nome), recw_modulo, solo_nuovo ? 1 : 0);
    } else {
        // A closed archive gets a status of its own, so the failure takes the same reporting path
        // as a failed write.
        stato_archivi = vmx::kMissing;
    }
    // Copied before the report, so the returned value does not depend on what Errore_archivi does
    // to the shared status.
    const int16_t stato = stato_archivi;
    // Status 2 goes unreported only for an insert; Errore_archivi is called after every other
    // outcome, success included.
    if (solo_nuovo && stato == 2)
        return stato;
    Errore_archivi(4, kArchivioModuli, 1480);
    return stato;
}

void ArchivioModuli::Cancella(const QString& nome)
{
    if (aperto_)
        zp::Cancella(arch_modulo, ChiaveModulo(nome));
}

bool LeggiModulo(const QString& nome, DatiModulo& record)
{
    ArchivioModuli archivio;
    if (!archivio.Leggi(nome))
        return false;
    // The caller's record is overwritten only after a successful read; on false it is unchanged.
    record = rec_modulo;
    return true;
}

QStringList NomiModuli()
{
    ArchivioModuli archivio;
    return archivio.Nomi();
}

int16_t ScriviModulo(const ModuloTesto& modulo)
{
    ArchivioModuli archivio;
    return archivio.Scrivi(modulo.nome, RecordModulo(modulo));
}

void CancellaModulo(const QString& nome)
{
    ArchivioModuli archivio;
    archivio.Cancella(nome);
}

} // namespace zp
