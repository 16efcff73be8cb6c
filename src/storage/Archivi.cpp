#include "storage/Archivi.h"

#include "storage/records/DatiCampoModulo.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiImpegno.h"
#include "storage/records/DatiIntervento.h"
#include "storage/records/DatiModulo.h"
#include "storage/records/DatiModuloVisuale.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiMovimentoFondo.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiNotaAgenda.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiRigaPreventivo.h"
#include "storage/records/DatiRigheModulo.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiRitenuta.h"
#include "storage/records/DatiRitenutaCU.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/records/DatiStraordinario.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiTariffaAcqua.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Parametri.h"

#include <QDir>

#include <cstring>
#include <vector>

namespace zp {

int32_t arch_condo = 0, arch_param = 0, arch_param2 = 0, arch_imp = 0, arch_int = 0, arch_modulo = 0,
        arch_modulo2 = 0, arch_modulo2c = 0, arch_modulo2r = 0, arch_gg = 0, arch_Kra = 0, arch_mra = 0,
        arch_spe = 0, arch_tab = 0, arch_tab2 = 0, arch_ted = 0, arch_ges = 0, arch_edi = 0, arch_pp = 0,
        arch_ff = 0, arch_bp = 0, arch_bs = 0, arch_mc = 0, arch_sd = 0, arch_sd2 = 0, arch_sf = 0,
        arch_sf2 = 0, arch_cc = 0, arch_mcc = 0, arch_cas = 0, arch_mca = 0, arch_fon = 0, arch_mfo = 0,
        arch_pr = 0, arch_pr_succ = 0, arch_sd_succ = 0, arch_sf_altra = 0;

// The agenda's key is a day serial of 8 digits followed by the user name.
constexpr int kChiaveAgenda = 40;

const std::vector<VoceCatalogo>& Catalogo()
{
    using A = Ambito;
    static const std::vector<VoceCatalogo> catalogo = {
        {"condo", A::Globale, 3, 0, 3, DatiCondominio::layout, "DatiCondominio"},
        {"param", A::Globale, 1, 0, 22, Parametri::layout, "Parametri"},
        {"param2", A::Globale, 1, 0, 29, DatiTariffaAcqua::layout, "DatiTariffaAcqua"},
        {"imp", A::Globale, 8, 0, 40, DatiImpegno::layout, "DatiImpegno"},
        {"int", A::Globale, 8, 0, 41, DatiIntervento::layout, "DatiIntervento"},
        {"modulo", A::Globale, 40, 0, 23, DatiModulo::layout, "DatiModulo"},
        {"modulo2", A::Globale, 40, 0, 37, DatiModuloVisuale::layout, "DatiModuloVisuale"},
        {"modulo2c", A::Globale, 43, 0, 38, DatiCampoModulo::layout, "DatiCampoModulo"},
        {"modulo2r", A::Globale, 42, 0, 39, DatiRigheModulo::layout, "DatiRigheModulo"},
        {"gg", A::Globale, kChiaveAgenda, 0, 21, DatiNotaAgenda::layout, "DatiNotaAgenda"},
        {"tab", A::Condominio, 3, 0, 6, DatiTabella::layout, "DatiTabella"},
        {"spe", A::Condominio, 30, 0, 11, DatiVoceSpesa::layout, "DatiVoceSpesa"},
        {"ted", A::Condominio, 2, 0, 9, DatiRipartizioneEdificio::layout, "DatiRipartizioneEdificio"},
        {"mra", A::Condominio, 8, 0, 28, DatiRitenuta::layout, "DatiRitenuta"},
        {"Kra", A::Condominio, 8, 0, 28, DatiRitenutaCU::layout, "DatiRitenutaCU"},
        {"ges", A::Gestione, 3, 0, 5, DatiGestione::layout, "DatiGestione"},
        {"edi", A::Gestione, 5, 8192, 8, DatiUnita::layout, "DatiUnita"},
        {"pp", A::Gestione, 5, 0, 7, DatiNominativo::layout, "DatiNominativo"},
        {"ff", A::Gestione, 5, 0, 10, DatiFornitore::layout, "DatiFornitore"},
        {"bp", A::Gestione, 5, 0, 12, DatiRigaPreventivo::layout, "DatiRigaPreventivo"},
        {"bs", A::Gestione, 30, 0, 13, DatiStraordinario::layout, "DatiStraordinario"},
        {"mc", A::Gestione, 8, 0, 27, DatiMovimento::layout, "DatiMovimento"},
        {"sd", A::Gestione, 8, 0, 14, DatiScadenza::layout, "DatiScadenza"},
        {"sf", A::Gestione, 8, 0, 26, DatiScadenzaFornitore::layout, "DatiScadenzaFornitore"},
        {"cc", A::Gestione, 5, 0, 15, DatiContoCorrente::layout, "DatiContoCorrente"},
        {"mcc", A::Gestione, 8, 0, 16, DatiMovimentoConto::layout, "DatiMovimentoConto"},
        {"cas", A::Gestione, 1, 0, 17, DatiCassa::layout, "DatiCassa"},
        {"mca", A::Gestione, 8, 0, 18, DatiMovimentoCassa::layout, "DatiMovimentoCassa"},
        {"fon", A::Gestione, 30, 0, 19, DatiFondo::layout, "DatiFondo"},
        {"mfo", A::Gestione, 8, 0, 20, DatiMovimentoFondo::layout, "DatiMovimentoFondo"},
        {"pr", A::Gestione, 10, 0, 4, DatiProgressivo::layout, "DatiProgressivo"},
    };
    return catalogo;
}

const VoceCatalogo* CercaCatalogo(const QString& breve)
{
    // Every file name of the folder is read through here: only the short
    // names of its length are compared.
    static const std::vector<std::vector<const VoceCatalogo*>> per_lunghezza = [] {
        std::vector<std::vector<const VoceCatalogo*>> l;
        for (const auto& v : Catalogo()) {
            const size_t n = std::strlen(v.breve);
            if (l.size() <= n)
                l.resize(n + 1);
            l[n].push_back(&v);
        }
        return l;
    }();
    if (static_cast<size_t>(breve.size()) >= per_lunghezza.size())
        return nullptr;
    for (const VoceCatalogo* v : per_lunghezza[static_cast<size_t>(breve.size())])
        if (breve.compare(QLatin1String(v->breve), Qt::CaseInsensitive) == 0)
            return v;
    return nullptr;
}

QString NomeArchivio(const QString& breve, const QString& condominio, const QString& gestione)
{
    const VoceCatalogo* v = CercaCatalogo(breve);
    Ambito ambito = v ? v->ambito : Ambito::Globale;
    QString nome = cartella_dati;
    if (ambito != Ambito::Globale) nome += condominio;
    if (ambito == Ambito::Gestione) nome += gestione;
    return nome + breve;
}

QString NomeArchivio(const QString& breve)
{
    return NomeArchivio(breve, codice_condominio, codice_gestione);
}

QString CodiceGestioneSuccessiva(const QString& gestione)
{
    return QStringLiteral("%1").arg(gestione.toInt() + 1, 2, 10, QLatin1Char('0'));
}

int16_t CreaArchivio(const QString& nome, const QString& breve)
{
    const VoceCatalogo* v = CercaCatalogo(breve);
    if (!v) {
        stato_archivi = vmx::kBadArgument;
        return stato_archivi;
    }
    stato_archivi = vmx::VmxCreate(nome.toStdString(), v->lunghezza_chiave, v->flags, 0, 0, v->layout);
    return stato_archivi;
}

namespace {

// True for the name of a period's counters: the short name "pr" after the
// condominium and period codes.
bool NomeContatori(const QString& nome)
{
    const QString foglia = nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1);
    if (foglia.size() < 7 || !foglia.endsWith(QLatin1String("pr"), Qt::CaseInsensitive)) return false;
    for (int i = 0; i < foglia.size() - 2; ++i)
        if (!foglia.at(i).isDigit()) return false;
    return true;
}

} // namespace

int16_t ApriArchivio(const QString& nome, int32_t& handle)
{
    stato_archivi = vmx::VmxOpen(nome.toStdString(), 0, 3, handle);
    if (stato_archivi == 0 && NomeContatori(nome)) vmx::VmxOutsideGroups(handle);
    return stato_archivi;
}

int16_t ChiudiArchivio(int32_t handle)
{
    stato_archivi = vmx::VmxClose(handle);
    return stato_archivi;
}

int16_t Cancella(int32_t handle, const QString& chiave)
{
    stato_archivi = vmx::VmxDelete(handle, chiave.toStdString());
    return stato_archivi;
}

int16_t Inizio(int32_t handle, int indice)
{
    stato_archivi = vmx::VmxBOF(handle, indice);
    return stato_archivi;
}

int16_t Flush(int32_t handle)
{
    stato_archivi = vmx::VmxFlush(handle);
    return stato_archivi;
}

namespace {

// How an archive created on demand reports its creation: imp, int and
// param2 report the creation itself; Kra and the visual forms report the
// second open (so a failed second open shows twice).
enum class SuRichiesta { No, RiportaCreazione, RiportaSecondaApertura };

void apri(int32_t& handle, const QString& nome, const char* breve, int16_t posizione,
          SuRichiesta creazione = SuRichiesta::No, int16_t posizione_creazione = 0)
{
    const VoceCatalogo* v = CercaCatalogo(QLatin1String(breve));
    const int16_t numero = static_cast<int16_t>(v ? v->numero : 0);
    ApriArchivio(nome, handle);
    if (creazione != SuRichiesta::No && stato_archivi == vmx::kMissing) {
        CreaArchivio(nome, QLatin1String(breve));
        if (creazione == SuRichiesta::RiportaCreazione)
            Errore_archivi(1, numero, posizione_creazione);
        ApriArchivio(nome, handle);
        if (creazione == SuRichiesta::RiportaSecondaApertura)
            Errore_archivi(2, numero, posizione);
    }
    const int16_t stato = stato_archivi;
    Errore_archivi(2, numero, posizione);
    // Not open: its close has nothing to do (the refusal was told once).
    if (stato != 0)
        handle = 0;
    stato_archivi = stato;
}

void chiudi(int32_t handle, const char* breve, int16_t posizione)
{
    if (handle == 0) {
        stato_archivi = 0;
        return;
    }
    const VoceCatalogo* v = CercaCatalogo(QLatin1String(breve));
    ChiudiArchivio(handle);
    Errore_archivi(3, static_cast<int16_t>(v ? v->numero : 0), posizione);
}

} // namespace

// Procedures of the archives of the current context, with the positions
// their failures are reported with.
#define ZP_ARCHIVIO(breve, handle, apertura, chiusura)                                             \
    void Apri_##handle() { apri(arch_##handle, NomeArchivio(QStringLiteral(breve)), breve, apertura); } \
    void Chiudi_##handle() { chiudi(arch_##handle, breve, chiusura); }

ZP_ARCHIVIO("param", param, 1310, 1313)
ZP_ARCHIVIO("modulo", modulo, 29, 48)
ZP_ARCHIVIO("mra", mra, 1318, 1318)
ZP_ARCHIVIO("spe", spe, 2312, 55)
ZP_ARCHIVIO("tab", tab, 1312, 55)
ZP_ARCHIVIO("tab", tab2, 1313, 56)
ZP_ARCHIVIO("ted", ted, 313, 55)
ZP_ARCHIVIO("ges", ges, 1310, 1313)
ZP_ARCHIVIO("edi", edi, 1312, 55)
ZP_ARCHIVIO("pp", pp, 1318, 1318)
ZP_ARCHIVIO("ff", ff, 1318, 1318)
ZP_ARCHIVIO("bp", bp, 318, 319)
ZP_ARCHIVIO("bs", bs, 318, 319)
ZP_ARCHIVIO("mc", mc, 1318, 1318)
ZP_ARCHIVIO("sd", sd, 1318, 1318)
ZP_ARCHIVIO("sd", sd2, 1318, 1318)
ZP_ARCHIVIO("sf", sf, 1318, 1318)
ZP_ARCHIVIO("sf", sf2, 1318, 1318)
ZP_ARCHIVIO("cc", cc, 1318, 1318)
ZP_ARCHIVIO("mcc", mcc, 1318, 1318)
ZP_ARCHIVIO("cas", cas, 1318, 1318)
ZP_ARCHIVIO("mca", mca, 1318, 1318)
ZP_ARCHIVIO("fon", fon, 1318, 1318)
ZP_ARCHIVIO("mfo", mfo, 1318, 1318)
#undef ZP_ARCHIVIO

void Apri_condo()
{
    apri(arch_condo, NomeArchivio(QStringLiteral("condo")), "condo", 1310);
}

void Apri_param2()
{
    apri(arch_param2, NomeArchivio(QStringLiteral("param2")), "param2", 29, SuRichiesta::RiportaCreazione, 29);
}
void Chiudi_param2() { chiudi(arch_param2, "param2", 1313); }

void Apri_imp()
{
    apri(arch_imp, NomeArchivio(QStringLiteral("imp")), "imp", 29, SuRichiesta::RiportaCreazione, 229);
}
void Chiudi_imp() { chiudi(arch_imp, "imp", 48); }

void Apri_int()
{
    apri(arch_int, NomeArchivio(QStringLiteral("int")), "int", 29, SuRichiesta::RiportaCreazione, 229);
}
void Chiudi_int() { chiudi(arch_int, "int", 48); }

void Apri_Kra()
{
    apri(arch_Kra, NomeArchivio(QStringLiteral("Kra")), "Kra", 29, SuRichiesta::RiportaSecondaApertura);
}
void Chiudi_Kra() { chiudi(arch_Kra, "Kra", 1318); }

void Apri_modulo2()
{
    apri(arch_modulo2, NomeArchivio(QStringLiteral("modulo2")), "modulo2", 29, SuRichiesta::RiportaSecondaApertura);
    apri(arch_modulo2c, NomeArchivio(QStringLiteral("modulo2c")), "modulo2c", 29, SuRichiesta::RiportaSecondaApertura);
    apri(arch_modulo2r, NomeArchivio(QStringLiteral("modulo2r")), "modulo2r", 29, SuRichiesta::RiportaSecondaApertura);
}
void Chiudi_modulo2()
{
    chiudi(arch_modulo2, "modulo2", 48);
    chiudi(arch_modulo2c, "modulo2c", 48);
    chiudi(arch_modulo2r, "modulo2r", 48);
}

void Apri_pr_succ()
{
    apri(arch_pr_succ, NomeArchivio(QStringLiteral("pr"), codice_condominio, CodiceGestioneSuccessiva(codice_gestione)),
         "pr", 21322);
}
void Chiudi_pr_succ() { chiudi(arch_pr_succ, "pr", 21320); }

void Apri_sd_succ()
{
    apri(arch_sd_succ, NomeArchivio(QStringLiteral("sd"), codice_condominio, CodiceGestioneSuccessiva(codice_gestione)),
         "sd", 21318);
}
void Chiudi_sd_succ() { chiudi(arch_sd_succ, "sd", 21320); }

namespace {

// Creates one initial archive when it is missing and lets the caller fill it.
template <class Riempi> bool preparaArchivio(const QString& cartella, const char* breve, Riempi riempi)
{
    const QString nome = cartella + QLatin1String(breve);
    int32_t h = 0;
    if (ApriArchivio(nome, h) == 0) {
        ChiudiArchivio(h);
        return true;
    }
    if (stato_archivi != vmx::kMissing) return false; // damaged: never overwrite it
    if (CreaArchivio(nome, QLatin1String(breve)) != 0) return false;
    if (ApriArchivio(nome, h) != 0) return false;
    // The first records in one group: one commit instead of one per record.
    GruppoScritture gruppo;
    bool ok = riempi(h);
    if (ok) ok = gruppo.Conferma() == 0;
    else gruppo.Annulla();
    const int16_t stato = stato_archivi;
    Flush(h);
    ChiudiArchivio(h);
    stato_archivi = stato;
    return ok;
}

} // namespace

bool PreparaArchiviIniziali(const QString& cartella)
{
    QDir().mkpath(cartella);
    bool ok = preparaArchivio(cartella, "condo", [](int32_t h) {
        DatiCondominio libero{};
        for (int codice = 1; codice <= 999; ++codice) {
            if (Scrivi(h, QStringLiteral("%1").arg(codice, 3, 10, QLatin1Char('0')), libero, 1) != 0)
                return false;
        }
        return true;
    });
    ok = ok && preparaArchivio(cartella, "param", [](int32_t h) {
        Parametri iniziali{};
        ImpostaParametriIniziali(iniziali);
        return Scrivi(h, QStringLiteral("1"), iniziali, 0) == 0;
    });
    ok = ok && preparaArchivio(cartella, "gg", [](int32_t) { return true; });
    ok = ok && preparaArchivio(cartella, "modulo", [](int32_t) { return true; });
    return ok;
}

} // namespace zp
