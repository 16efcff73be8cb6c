// The lists of archives that the index rebuild, the deletion, the
// duplication and the restore walk.
#include "maintenance/ArchiviManutenzione.h"

#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"

namespace zp {

// The list is built once, on the first call, and the reference stays good until the program ends.
// Each entry's scope decides which codes FileRicostruzione puts before the short name, so a wrong
// scope here leads to another file name.
const std::vector<ArchivioManutenzione>& ArchiviRicostruzione()
{
    using A = AmbitoArchivio;
    static const std::vector<ArchivioManutenzione> elenco = {
        {"ges", A::Gestione},   {"ted", A::Condominio}, {"edi", A::Gestione},   {"tab", A::Condominio},
        {"spe", A::Condominio}, {"pp", A::Gestione},    {"ff", A::Gestione},    {"bp", A::Gestione},
        {"bs", A::Gestione},    {"mc", A::Gestione},    {"sd", A::Gestione},    {"sf", A::Gestione},
        {"mra", A::Condominio}, {"cc", A::Gestione},    {"mcc", A::Gestione},   {"cas", A::Gestione},
        {"mca", A::Gestione},   {"fon", A::Gestione},   {"mfo", A::Gestione},   {"pr", A::Gestione},
        {"param", A::Globale},  {"gg", A::Globale},     {"condo", A::Globale},
    };
    return elenco;
}

// Nothing is put between the parts, so `cartella` must already end with its separator. With
// "dati/", "001" and "02", `ges` gives "dati/00102ges.isd", `ted` gives "dati/001ted.isd" and
// `condo` gives "dati/condo.isd".
QString FileRicostruzione(const ArchivioManutenzione& a, const QString& cartella, const QString& condominio,
                          const QString& gestione)
{
    QString n = cartella;
    if (a.ambito != AmbitoArchivio::Globale)
        n += condominio;
    if (a.ambito == AmbitoArchivio::Gestione)
        n += gestione;
    return n + QLatin1String(a.breve) + QStringLiteral(".isd");
}

const std::vector<const char*>& ArchiviGestioneDaCancellare()
{
    // The same sixteen names as in ArchiviGestioneDaDuplicare and the period entries of
    // ArchiviRicostruzione, but with `cas` last. The three lists are written by hand: a new period
    // archive has to be added to each.
    static const std::vector<const char*> e = {"ges", "edi", "pp",  "ff",  "bp",  "bs",  "mc", "sd",
                                               "sf",  "cc",  "mcc", "mca", "fon", "mfo", "pr", "cas"};
    return e;
}

const std::vector<const char*>& ArchiviCondominioDaCancellare()
{
    // `Kra` is in this list alone, not in the rebuild's or the duplication's.
    static const std::vector<const char*> e = {"ted", "tab", "spe", "mra", "Kra"};
    return e;
}

const std::vector<const char*>& ArchiviCondominioDaDuplicare()
{
    static const std::vector<const char*> e = {"ted", "tab", "spe", "mra"};
    return e;
}

const std::vector<const char*>& ArchiviGestioneDaDuplicare()
{
    static const std::vector<const char*> e = {"ges", "edi", "pp",  "ff",  "bp",  "bs",  "mc", "sd",
                                               "sf",  "cc",  "mcc", "cas", "mca", "fon", "mfo", "pr"};
    return e;
}

// Built from the catalogue at each call, so an archive added there is included without a change
// here. The names carry no ".isd", unlike FileRicostruzione's: "001" and "02" give "00102ges" and
// "001ted".
QStringList ArchiviGestioneIntera(const QString& condominio, const QString& gestione)
{
    QStringList nomi;
    // Entries of any other scope match neither branch and are left out.
    for (const VoceCatalogo& a : Catalogo()) {
        if (a.ambito == Ambito::Gestione)
            nomi << condominio + gestione + QLatin1String(a.breve);
        else if (a.ambito == Ambito::Condominio && a.numero != kArchivioRitenute) // not the withholdings'
            nomi << condominio + QLatin1String(a.breve);
    }
    return nomi;
}

} // namespace zp
