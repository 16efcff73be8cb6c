/*
 * Builds the data a benchmark runs on: one condominium made through the program's own creation and
 * period-opening commands, then cheap duplicates of it made by copying its files and adding a
 * registry record. The steps talk through the program's globals (data folder, condominium and
 * period codes, open archive handles), so the globals must point at the right period before an
 * archive is named or opened. PrimoCondominio therefore calls Scegli after each change of period,
 * and the copying functions expect the registry it leaves open. The remaining functions stand
 * apart from those globals: a clock, a median, the open-file limits and a zip extraction.
 */
#include "UfficioDiProva.h"

#include "MisureComuni.h"
#include "closing/AperturaGestione.h"
#include "condominium/CreaCondominio.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/GruppoScritture.h"
#include "storage/Oggi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/records/DatiVoceSpesa.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace prova::ufficio {

using namespace zp;

DatiNuovoCondominio NuovoCondominio()
{
    DatiNuovoCondominio d;
    d.descrizione = QStringLiteral("Condominio 001");
    d.indirizzo = QStringLiteral("Via Roma 1");
    d.unita = kPersone;
    d.descrizione_gestione = QStringLiteral("Gestione 2023");
    d.data_inizio = QStringLiteral("01/01/2023");
    d.data_fine = QStringLiteral("31/12/2023");
    // With a single instalment the whole 100 percent sits at index 1; index 0 is left as it was.
    d.piano.numero_rate = 1;
    d.piano.date_rate = DateRate(QStringLiteral("31/01/2023"), 1, 12);
    d.piano.percentuali_rate[1] = 100;
    return d;
}

void Scegli(const QString& cartella, const QString& gestione)
{
    // The old handles are closed before the folder and codes change; zero means no open archive,
    // so a first call closes nothing.
    if (arch_pr != 0) ChiudiArchivio(arch_pr);
    if (arch_condo != 0) ChiudiArchivio(arch_condo);
    arch_pr = arch_condo = 0;
    cartella_dati = cartella;
    Apri_condo();
    codice_condominio = kPrimo;
    codice_gestione = gestione;
    Leggi(arch_condo, 0, 1, kPrimo, rec_condo);
    int32_t h = 0;
    DatiGestione g;
    // The name is built from the codes set just above, so this reads the chosen period's own
    // record. If the archive does not open, `g` keeps its defaults and the period dates below come
    // from them.
    if (ApriArchivio(NomeArchivio(QStringLiteral("ges")), h) == 0) {
        Leggi(h, 0, 1, QStringLiteral("1"), g);
        ChiudiArchivio(h);
    }
    gestione_euro = 1;
    inizio_gestione = QString::fromStdString(g.data_inizio);
    fine_gestione = QString::fromStdString(g.data_fine);
    ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
}

// Only the description and the dates are filled in, the rest of the request keeping its defaults.
// The new period follows the one the globals name, so PrimoCondominio calls Scegli between two
// openings.
bool ProssimaGestione(const QString& anno)
{
    DatiAperturaGestione d;
    d.descrizione = QStringLiteral("Gestione ") + anno;
    d.data_inizio = QStringLiteral("01/01/") + anno;
    d.data_fine = QStringLiteral("31/12/") + anno;
    return Apri_gestione_successiva(d);
}

// Condominium "001" made by the program in the data folder `cartella`,
// empty: its persons, suppliers and expense item written in its first
// period, the next two periods opened (which carry them), its dues and
// invoices written in the last one.
bool PrimoCondominio(const QString& cartella)
{
    cartella_dati = cartella;
    rec_param = Parametri{};
    data_oggi = QStringLiteral("12/12/2025");
    if (!PreparaArchiviIniziali(cartella)) return false;
    Apri_condo();
    // No condominium is in use while the first is created. Any code other than "001" ends the
    // preparation, because everything after this relies on that code.
    codice_condominio.clear();
    QString codice;
    if (!Crea_condominio(NuovoCondominio(), &codice) || codice != kPrimo) return false;

    Scegli(cartella, QStringLiteral("01"));
    {
        // The block confirms and ends this group before the next period is opened, since that
        // opening has to carry these records over.
        GruppoScritture gruppo;
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("pp")), h) != 0) return false;
        for (int p = 1; p <= kPersone; ++p) {
            DatiNominativo n;
            // 7 and 101 share no factor, so the 20 names differ, and they do not follow the codes:
            // person 14 gets 98, person 15 gets 105 % 101 = 4.
            n.nominativo = "Persona " + std::to_string((p * 7) % 101);
            Scrivi(h, prova::Cifre(p, 5), n, 0);
        }
        ChiudiArchivio(h);
        if (ApriArchivio(NomeArchivio(QStringLiteral("ff")), h) != 0) return false;
        prova::ScriviFornitori(h, kFornitori);
        ChiudiArchivio(h);
        if (ApriArchivio(NomeArchivio(QStringLiteral("spe")), h) != 0) return false;
        DatiVoceSpesa v;
        v.descrizione = kVoce;
        Scrivi(h, QString::fromStdString(kVoce), v, 0);
        ChiudiArchivio(h);
        if (gruppo.Conferma() != 0) return false;
    }
    if (!ProssimaGestione(QStringLiteral("2024"))) return false;
    Scegli(cartella, QStringLiteral("02"));
    if (!ProssimaGestione(QStringLiteral("2025"))) return false;
    Scegli(cartella, kUltima);

    // One group covers the dues, the invoices and the counter; an early return leaves it
    // unconfirmed.
    GruppoScritture gruppo;
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("sd")), h) != 0) return false;
    int n = 0;
    // 20 persons by 12 instalments give keys 00000001 to 00000240. Person 3 has unit "01003"; its
    // instalment for March is dated "20250310" and, 3 being a multiple of 3, is credited with the
    // same 83 it is debited, while those of January and February stay unpaid.
    for (int p = 1; p <= kPersone; ++p)
        for (int r = 1; r <= kRatePersona; ++r)
            Scrivi(h, prova::Cifre(++n),
                   prova::RigaScadenza(prova::Cifre(p, 5), QStringLiteral("01") + prova::Cifre(p, 3),
                                       QStringLiteral("2025%1").arg(r, 2, 10, QLatin1Char('0')) + QStringLiteral("10"),
                                       TipoScadenza_RataPreventivo, 80 + p, r % 3 == 0 ? 80 + p : 0),
                   0);
    ChiudiArchivio(h);
    if (ApriArchivio(NomeArchivio(QStringLiteral("sf")), h) != 0) return false;
    // Numbering restarts for the invoices; the last value, 10 * 10 = 100, is also what the counter
    // is set to below.
    n = 0;
    for (int f = 1; f <= kFornitori; ++f)
        for (int i = 1; i <= kFattureFornitore; ++i) {
            // Odd invoices carry an amount due, even ones an amount paid: for supplier 2, invoice
            // 3 is 100 + 20 + 3 = 123 due and invoice 4 is 124 paid.
            DatiScadenzaFornitore r;
            r.data = QStringLiteral("2025%1").arg(i, 2, 10, QLatin1Char('0')).toStdString() + "15";
            r.codice_fornitore = ChiaveContatore(QStringLiteral("conto"), f).toStdString();
            r.fornitore_data = r.codice_fornitore + r.data;
            r.descrizione = "Fattura " + std::to_string(i);
            (i % 2 ? r.importo_dovuto : r.importo_pagato) = 100 + f * 10 + i;
            Scrivi(h, prova::Cifre(++n), r, 0);
        }
    ChiudiArchivio(h);
    // The invoices taken their numbers, as a registration takes them.
    return ImpostaContatore(arch_pr, QStringLiteral("sf"), n) == 0 && gruppo.Conferma() == 0;
}

// Returns bare names without the folder, which is why Copia puts the folder in front of each.
QStringList FilePrimo(const QString& cartella)
{
    return QDir(cartella).entryList({kPrimo + QStringLiteral("*.IS?"), kPrimo + QStringLiteral("*.is?")},
                                    QDir::Files | QDir::Hidden | QDir::System);
}

// Condominium `codice` as a copy of "001": its files under its code and its
// record in the registry (open under arch_condo) named "Condominio <code>".
bool Copia(const QString& da, const QStringList& file, const QString& a, int numero)
{
    // Only the leading code changes: for number 7, "001" plus the rest of the name becomes "007"
    // plus the same rest. Both folders must end with their separator, and QFile::copy refuses to
    // overwrite, so an existing target makes the copy fail.
    const QString codice = prova::Cifre(numero, 3);
    for (const QString& f : file)
        if (!QFile::copy(da + f, a + codice + f.mid(kPrimo.size()))) {
            std::fprintf(stderr, "%s could not be copied to %s\n", f.toStdString().c_str(),
                         (codice + f.mid(kPrimo.size())).toStdString().c_str());
            return false;
        }
    // The registry record comes after the files, so a condominium whose files failed to copy is
    // not registered. All fields but the description are those of "001".
    DatiCondominio c;
    if (Leggi(arch_condo, 0, 1, kPrimo, c) != 0) return false;
    c.descrizione = "Condominio " + codice.toStdString();
    GruppoScritture gruppo;
    Scrivi(arch_condo, codice, c, 0);
    return stato_archivi == 0 && gruppo.Conferma() == 0;
}

// The list of files is read once for all the copies. The first failure stops the loop and leaves
// the earlier copies in place; a range with `da` above `a` copies nothing and succeeds.
bool Copie(const QString& cartella, int da, int a)
{
    const QStringList file = FilePrimo(cartella);
    for (int n = da; n <= a; ++n)
        if (!Copia(cartella, file, cartella, n)) {
            std::fprintf(stderr, "condominium %d could not be copied\n", n);
            return false;
        }
    return true;
}

// Only the difference between two readings has a meaning; changes to the system's date do not
// disturb it.
double Adesso()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Takes its own copy because it sorts. An even count averages the two middle values: 4, 1, 3, 2
// gives (2 + 3) / 2 = 2.5.
double Mediana(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void LimitiPredefiniti()
{
    rlimit l{};
    if (::getrlimit(RLIMIT_NOFILE, &l) != 0) return;
    // The hard limit is lowered too, which an unprivileged process cannot undo, and programs
    // started from this one inherit both. Taking the minimum of each keeps the soft limit within
    // the hard one, as setrlimit requires.
    l.rlim_max = std::min<rlim_t>(l.rlim_max, 4096);
    l.rlim_cur = std::min<rlim_t>(l.rlim_cur, 1024);
    ::setrlimit(RLIMIT_NOFILE, &l);
}

bool EstraiZip(const QString& zip, const QString& cartella, bool ogni_file)
{
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &errore);
    if (!z) return false;
    bool ok = true;
    std::vector<char> buf(1 << 16);
    for (zip_int64_t i = 0; ok && i < zip_get_num_entries(z, 0); ++i) {
        const QString nome = QString::fromUtf8(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        // O_EXCL makes a file already there a failure instead of overwriting it.
        const int fd = ::open(QFile::encodeName(cartella + nome).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        ok = f && fd >= 0;
        zip_int64_t n = 0;
        while (ok && (n = zip_fread(f, buf.data(), buf.size())) > 0)
            ok = ::write(fd, buf.data(), static_cast<size_t>(n)) == n;
        // zip_fread gives 0 at the end of an entry and a negative number on error, so `n == 0`
        // tells a complete read from a broken one. The sync comes before the close, while the
        // descriptor is still valid.
        ok = ok && n == 0 && (!ogni_file || ::fsync(fd) == 0);
        if (fd >= 0) ::close(fd);
        if (f) zip_fclose(f);
    }
    // The archive was only read, so it is released without any attempt to write it back.
    zip_discard(z);
    return ok;
}

} // namespace prova::ufficio
