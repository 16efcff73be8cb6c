// Archive access: names, the catalogue of every archive, the open and close
// procedures of each archive with its handle, typed reads and writes through
// the record buffers, and the creation of the archives a data directory must
// hold before the program can start.
#pragma once

#include "platform/vmx/Vmx.h"
#include "storage/QRB1.h"
#include "storage/RecordIO.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zp {

// Where an archive lives: directly in the data directory, per condominium,
// per period, or in the next period of the current condominium.
enum class Ambito { Globale, Condominio, Gestione };

struct VoceCatalogo {
    const char* breve;       // short name, as in the file name ("edi", "Kra")
    Ambito ambito;
    int lunghezza_chiave;    // primary-key length
    int flags;               // creation flags (8192 for "edi")
    int numero;              // number in the archive error tables
    const char* layout;      // layout string of its record type
    const char* tipo;        // record type name
};

// Every archive of the program, once.
const std::vector<VoceCatalogo>& Catalogo();
// The entry of a short name (letter case ignored); nullptr when unknown.
const VoceCatalogo* CercaCatalogo(const QString& breve);

// Archive-name rule: data directory, then the condominium code for
// per-condominium and per-period archives, then the period code for
// per-period archives, then the short name.
QString NomeArchivio(const QString& breve);                       // current context
QString NomeArchivio(const QString& breve, const QString& condominio, const QString& gestione);
// The next period's code: the current code plus one, at least two digits.
QString CodiceGestioneSuccessiva(const QString& gestione);

// Creates an archive by name with the key length, flags and layout of its
// catalogue entry. Sets and returns stato_archivi.
int16_t CreaArchivio(const QString& nome, const QString& breve);

// Handles of the archives.
extern int32_t arch_condo, arch_param, arch_param2, arch_imp, arch_int, arch_modulo, arch_modulo2,
    arch_modulo2c, arch_modulo2r, arch_gg, arch_Kra, arch_mra, arch_spe, arch_tab, arch_tab2, arch_ted,
    arch_ges, arch_edi, arch_pp, arch_ff, arch_bp, arch_bs, arch_mc, arch_sd, arch_sd2, arch_sf,
    arch_sf2, arch_cc, arch_mcc, arch_cas, arch_mca, arch_fon, arch_mfo, arch_pr, arch_pr_succ,
    arch_sd_succ, arch_sf_altra;

// Open and close procedures: each opens one archive of the current context
// into its handle (creating it first where the archive is created on demand)
// and reports failures through Errore_archivi.
void Apri_condo();
void Apri_param();   void Chiudi_param();
void Apri_param2();  void Chiudi_param2();
void Apri_imp();     void Chiudi_imp();
void Apri_int();     void Chiudi_int();
void Apri_modulo();  void Chiudi_modulo();
void Apri_modulo2(); void Chiudi_modulo2();
void Apri_Kra();     void Chiudi_Kra();
void Apri_mra();     void Chiudi_mra();
void Apri_spe();     void Chiudi_spe();
void Apri_tab();     void Chiudi_tab();
void Apri_tab2();    void Chiudi_tab2();
void Apri_ted();     void Chiudi_ted();
void Apri_ges();     void Chiudi_ges();
void Apri_edi();     void Chiudi_edi();
void Apri_pp();      void Chiudi_pp();
void Apri_ff();      void Chiudi_ff();
void Apri_bp();      void Chiudi_bp();
void Apri_bs();      void Chiudi_bs();
void Apri_mc();      void Chiudi_mc();
void Apri_sd();      void Chiudi_sd();
void Apri_sd2();     void Chiudi_sd2();
void Apri_sf();      void Chiudi_sf();
void Apri_sf2();     void Chiudi_sf2();
void Apri_cc();      void Chiudi_cc();
void Apri_mcc();     void Chiudi_mcc();
void Apri_cas();     void Chiudi_cas();
void Apri_mca();     void Chiudi_mca();
void Apri_fon();     void Chiudi_fon();
void Apri_mfo();     void Chiudi_mfo();
void Apri_pr_succ(); void Chiudi_pr_succ();
void Apri_sd_succ(); void Chiudi_sd_succ();

// Opens an archive by its full name (other condominiums and periods, the
// current period's counters, the agenda); sets and returns stato_archivi.
// The counters' archive ("pr") is opened outside the groups of writes: its
// writes always commit at once.
int16_t ApriArchivio(const QString& nome, int32_t& handle);
int16_t ChiudiArchivio(int32_t handle);

// Typed access through the record buffers; each sets stato_archivi and
// returns it. A read that does not find leaves the buffer as it was. A
// stored record whose values do not convert to the record type (an archive
// of another layout, a damaged one) answers 14 and leaves the buffer as it
// was: it never comes back as blanks that a rewrite would store.
template <class R>
int16_t Leggi(int32_t handle, int indice, int modo, const QString& chiave, R& rec,
              QString* chiave_primaria = nullptr, QString* chiave_indice = nullptr)
{
    std::string ik, pk;
    // The values of the last record of this type read, reused: a scan of
    // thousands of records allocates its values once.
    thread_local vmx::Record r;
    stato_archivi = vmx::VmxGet(handle, indice, modo, chiave.toStdString(), ik, pk, r);
    if (stato_archivi == 0) {
        // The buffer is filled only by a record of its shape, which fills
        // every member of it.
        if (!fitsRecord<R>(r)) {
            stato_archivi = vmx::kDiskError;
            return stato_archivi;
        }
        fromRecord(r, rec);
        if (chiave_primaria) *chiave_primaria = QString::fromStdString(pk);
        if (chiave_indice) *chiave_indice = QString::fromStdString(ik);
    }
    return stato_archivi;
}

// Reads the next record of a scan (mode 2) or the previous one (mode 4).
template <class R>
int16_t LeggiSuccessivo(int32_t handle, int indice, R& rec, QString* chiave_primaria = nullptr,
                        QString* chiave_indice = nullptr)
{
    return Leggi(handle, indice, 2, QString(), rec, chiave_primaria, chiave_indice);
}

// Reads the next record of a scan (mode 2) giving only its first `n`
// values (all of them when it has fewer): the members after them keep what
// they held, and the store does not decode them. Statuses as Leggi's.
template <class R>
int16_t LeggiSuccessivoIniziali(int32_t handle, int indice, R& rec, std::size_t n, QString* chiave_primaria = nullptr)
{
    std::string ik, pk;
    thread_local vmx::Record r;
    stato_archivi = vmx::VmxGetLeading(handle, indice, 2, std::string(), ik, pk, r, n);
    if (stato_archivi == 0) {
        if (!fitsRecordLeading<R>(r, n)) {
            stato_archivi = vmx::kDiskError;
            return stato_archivi;
        }
        fromRecordLeading(r, rec);
        if (chiave_primaria) *chiave_primaria = QString::fromStdString(pk);
    }
    return stato_archivi;
}

// Reads a record of a scan's rows (vmx::VmxGetNextRows) straight from its
// stored bytes into `rec` (only its first `n` values with `n`, the members
// after them keeping what they held): 0, or 14 for a damaged record or one
// that does not convert, which may leave part of it in the buffer: for a
// scan that stops at its first failure.
template <class R>
int16_t LeggiRiga(const vmx::ScanRows& righe, const vmx::ScanRow& riga, R& rec, std::size_t n = SIZE_MAX)
{
    vmx::RecordView v;
    return vmx::VmxOpenRow(righe, riga, v) && fromView(v, rec, n) ? int16_t{0} : vmx::kDiskError;
}

// The same, only the members of `piano` filled (the others of `rec` keep
// what they held).
template <class R>
int16_t LeggiRiga(const vmx::ScanRows& righe, const vmx::ScanRow& riga, R& rec, const PianoLettura<R>& piano)
{
    vmx::RecordView v;
    return vmx::VmxOpenRow(righe, riga, v) && piano.Leggi(v, rec) ? int16_t{0} : vmx::kDiskError;
}

template <class R> int16_t Scrivi(int32_t handle, const QString& chiave, const R& rec, int modo)
{
    // The values of the last record of this type written, reused.
    thread_local vmx::Record r;
    toRecordInto(rec, r);
    stato_archivi = vmx::VmxPut(handle, chiave.toStdString(), r, modo);
    return stato_archivi;
}

int16_t Cancella(int32_t handle, const QString& chiave);
int16_t Inizio(int32_t handle, int indice); // VmxBOF
int16_t Flush(int32_t handle);

// Creates in the data directory the archives the program needs before it
// can start, when they are missing: the condominium registry with a free
// record for every code "001" to "999", the settings record, the agenda
// notes and the text-grid print forms. Returns false when one could not be
// created (stato_archivi holds the status).
bool PreparaArchiviIniziali(const QString& cartella);

} // namespace zp
