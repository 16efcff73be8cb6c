#include "closing/AperturaGestione.h"

#include "closing/Consuntivo.h"
#include "closing/ScansioneArchivio.h"
#include "condominium/CreaCondominio.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Archivi.h"
#include "storage/ArchiviDaLeggere.h"
#include "storage/Contatori.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioniCartella.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/MessaggiTrattenuti.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiProgressivo.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace zp {

namespace {
namespace apertura_interna {

// The value of a counter of the current period; a counter never written
// counts as 0. False when it could not be read (reported).
bool LeggiContatoreCorrente(const char* nome, int32_t& valore)
{
    DatiProgressivo r{};
    Leggi(arch_pr, 0, 1, QLatin1String(nome), r);
    if (stato_archivi == vmx::kNotFound) {
        valore = 0;
        return true;
    }
    Errore_archivi(5, kArchivioProgressivi, 900);
    if (stato_archivi != 0)
        return false;
    valore = r.valore;
    return true;
}

class Apertura {
public:
    // The archives are made in `cartella` (the operation's own folder).
    Apertura(const QString& gestione, const QString& cartella) : archivi_(codice_condominio, gestione, cartella) {}

    bool Esegui(const DatiAperturaGestione& dati)
    {
        DatiGestione corrente{};
        if (!LeggiRecordUnico(Apri_ges, Chiudi_ges, arch_ges, corrente, kArchivioGestione, 85))
            return false;

        int32_t conto = 0, mra = 0;
        if (!LeggiContatoreCorrente("conto", conto) || !LeggiContatoreCorrente("mra", mra))
            return false;

        // Every record of the new period is one group; the archives are
        // made in the operation's folder, which a failure removes whole.
        GruppoScritture gruppo;
        for (const ArchivioApertura& a : ArchiviGestioneSuccessiva()) {
            if (!archivi_.Crea(a.breve, a.posizione))
                return false;
            const QString breve = QLatin1String(a.breve);
            if (breve == QLatin1String("ges")) {
                if (!archivi_.ScriviPrimoRecord("ges", GestioneSuccessiva(corrente, dati), kArchivioGestione, 1310, 780))
                    return false;
            } else if (breve == QLatin1String("cas")) {
                if (!archivi_.ScriviPrimoRecord("cas", DatiCassa{}, kArchivioCassa, 1318, 681))
                    return false;
            } else if (breve == QLatin1String("pr")) {
                if (!Contatori(conto + 100, mra + 200))
                    return false;
            }
        }

        if (!Copia<DatiNominativo>("pp", 952, Apri_pp, Chiudi_pp, arch_pp, NominativoSuccessivo) ||
            !Copia<DatiUnita>("edi", 1959, Apri_edi, Chiudi_edi, arch_edi, UnitaSuccessiva) ||
            !Copia<DatiFornitore>("ff", 1952, Apri_ff, Chiudi_ff, arch_ff, FornitoreSuccessivo) ||
            !Copia<DatiContoCorrente>("cc", 1953, Apri_cc, Chiudi_cc, arch_cc, ContoSuccessivo) ||
            !Copia<DatiFondo>("fon", 1954, Apri_fon, Chiudi_fon, arch_fon, FondoSuccessivo))
            return false;

        gruppo.Conferma();
        Errore_archivi(4, kArchivioGestione, 780);
        return stato_archivi == 0;
    }

    // Closes the archive left open by a failure.
    void Chiudi() { archivi_.Chiudi(); }

private:
    bool Contatori(int32_t conto, int32_t mra)
    {
        if (!archivi_.Apri("pr", kArchivioProgressivi, 707))
            return false;
        for (const auto& [nome, posizione] : ContatoriGestioneSuccessiva()) {
            int32_t valore = 0;
            if (qstrcmp(nome, "conto") == 0)
                valore = conto;
            else if (qstrcmp(nome, "mra") == 0)
                valore = mra;
            ImpostaContatore(archivi_.Aperto(), QLatin1String(nome), valore);
            Errore_archivi(4, kArchivioProgressivi, posizione);
            if (stato_archivi != 0)
                return false;
        }
        return archivi_.Chiudi(kArchivioProgressivi, 769);
    }

    // Copies every record of a current archive into the same archive of the
    // next period under the same key.
    template <class R, class F>
    bool Copia(const char* breve, int16_t posizione, void (*apri)(), void (*chiudi)(), int32_t& corrente,
               F trasforma)
    {
        const int16_t archivio = ArchiviInCreazione::Numero(breve);
        if (!archivi_.Apri(breve, archivio, 1318))
            return false;
        apri();
        bool ok = stato_archivi == 0;
        if (ok) {
            // A scan that breaks off would leave the copy short.
            ok = ScorriArchivio<R>(corrente, 1, archivio, posizione, [&](const R& r, const QString& chiave) {
                Scrivi(archivi_.Aperto(), chiave, trasforma(r), 1);
                Errore_archivi(4, archivio, posizione);
                return stato_archivi == 0;
            });
            chiudi();
        }
        archivi_.Chiudi();
        return ok;
    }

    ArchiviInCreazione archivi_;
};

} // namespace apertura_interna
} // namespace

const std::vector<ArchivioApertura>& ArchiviGestioneSuccessiva()
{
    static const std::vector<ArchivioApertura> archivi = {
        {"ges", 663}, {"edi", 667}, {"pp", 670},  {"ff", 671},  {"bp", 672},  {"bs", 673},
        {"mc", 674},  {"sd", 675},  {"sf", 676},  {"cc", 678},  {"mcc", 679}, {"cas", 680},
        {"mca", 682}, {"fon", 683}, {"mfo", 684}, {"pr", 706},
    };
    return archivi;
}

const std::vector<std::pair<const char*, int16_t>>& ContatoriGestioneSuccessiva()
{
    static const std::vector<std::pair<const char*, int16_t>> contatori = [] {
        std::vector<std::pair<const char*, int16_t>> c = {
            {"sd", 708},       {"bp", 709},        {"bv", 711},       {"f74", 712},      {"or", 713},
            {"bc", 714},       {"rr", 715},        {"mc", 716},       {"mm", 717},       {"ia", 718},
            {"ic", 720},       {"iv", 719},        {"mp", 3003},      {"conto", 721},    {"mra", 752},
            {"dati", 722},     {"xx", 723},        {"yy", 724},       {"scaclird", 725}, {"scaclitr", 726},
            {"agente", 727},   {"scafornrd", 728}, {"giornale", 729}, {"destinaz", 730}, {"codpag", 731},
        };
        static const char* const fv[] = {"fv1", "fv2", "fv3", "fv4", "fv5", "fv6", "fv7", "fv8", "fv9"};
        for (int i = 0; i < 9; ++i)
            c.emplace_back(fv[i], static_cast<int16_t>(733 + i));
        static const char* const prot[] = {"prot1", "prot2", "prot3", "prot4", "prot5", "prot6", "prot7"};
        for (int i = 0; i < 7; ++i)
            c.emplace_back(prot[i], static_cast<int16_t>(742 + i));
        c.emplace_back("prot8", 750);
        c.emplace_back("prot9", 751);
        static const char* const co[] = {"co1", "co2", "co3", "co4", "co5", "co6", "co7", "co8", "co9"};
        for (int i = 0; i < 9; ++i)
            c.emplace_back(co[i], static_cast<int16_t>(2431 + i));
        c.emplace_back("sf", 752);
        c.emplace_back("mcc", 753);
        c.emplace_back("mca", 754);
        c.emplace_back("mfo", 755);
        return c;
    }();
    return contatori;
}

QString DataRataAnnoSuccessivo(const QString& data)
{
    const QDate giorno = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
    if (data.size() != 10 || !giorno.isValid())
        return QString();
    const int anno = giorno.year() + 1;
    int g = giorno.day();
    if (giorno.month() == 2 && g == 29 && !QDate::isLeapYear(anno))
        g = 28;
    return QStringLiteral("%1/%2/%3")
        .arg(g, 2, 10, QLatin1Char('0'))
        .arg(giorno.month(), 2, 10, QLatin1Char('0'))
        .arg(anno, 4, 10, QLatin1Char('0'));
}

DatiGestione GestioneSuccessiva(const DatiGestione& corrente, const DatiAperturaGestione& dati)
{
    DatiGestione g{};
    g.descrizione = dati.descrizione.toStdString();
    g.data_inizio = Data_aaaammgg(dati.data_inizio).toStdString();
    g.data_fine = Data_aaaammgg(dati.data_fine).toStdString();
    g.numero_rate = corrente.numero_rate;
    g.rate_manuali = corrente.rate_manuali;
    for (int i = 1; i <= 12; ++i) {
        g.date_rate[i] = DataRataAnnoSuccessivo(QString::fromStdString(corrente.date_rate[i])).toStdString();
        g.percentuali_rate[i] = corrente.percentuali_rate[i];
    }
    g.importi_euro = 1.0; // a new period is always in euro
    g.contrassegno = corrente.contrassegno; // the condominium's own
    return g;
}

DatiNominativo NominativoSuccessivo(const DatiNominativo& r)
{
    DatiNominativo n = r;
    n.riserva11 = n.riserva12 = n.riserva13 = n.riserva14 = 0;
    return n;
}

DatiUnita UnitaSuccessiva(const DatiUnita& r)
{
    DatiUnita u = r;
    if (r.subentro_proprietario == 1)
        u.codice_proprietario = r.codice_nuovo_proprietario;
    if (r.subentro_inquilino == 1)
        u.codice_inquilino = r.codice_nuovo_inquilino;
    u.subentro_proprietario = 0;
    u.subentro_inquilino = 0;
    u.data_subentro_proprietario.clear();
    u.data_subentro_inquilino.clear();
    u.codice_nuovo_proprietario.clear();
    u.codice_nuovo_inquilino.clear();
    u.riserva10.clear();
    u.riserva11.clear();
    for (double DatiUnita::*c : kTotaliConsuntivo)
        u.*c = 0;
    u.preventivo_inquilino_bis = 0;
    return u;
}

DatiFornitore FornitoreSuccessivo(const DatiFornitore& r)
{
    DatiFornitore f = r;
    f.saldo_precedente = f.aumento_saldo = f.diminuzione_saldo = f.saldo = 0;
    return f;
}

DatiContoCorrente ContoSuccessivo(const DatiContoCorrente& r)
{
    DatiContoCorrente c = r;
    c.saldo_movimenti = c.saldo_precedente = 0;
    return c;
}

DatiFondo FondoSuccessivo(const DatiFondo& r)
{
    DatiFondo f = r;
    f.saldo_movimenti = f.saldo_precedente = 0;
    return f;
}

namespace {

// The operation of opening the next period of the current condominium.
std::string NomeOperazioneApertura(const QString& successiva)
{
    return QStringLiteral("apertura-%1-%2").arg(codice_condominio, successiva).toStdString();
}

// Whether the period in use is still in the data folder: its period
// archive is there (one that does not open for another reason is told
// with the archives read).
bool GestioneInUsoPresente()
{
    int32_t h = 0;
    const int16_t stato = ApriArchivio(NomeArchivio(QStringLiteral("ges")), h);
    if (stato == 0)
        ChiudiArchivio(h);
    stato_archivi = 0;
    return stato != vmx::kMissing;
}

} // namespace

namespace {

// Whether the lines `righe` of a recovery tell the opening of the period
// `successiva` completed.
bool AperturaCompletata(const std::vector<std::string>& righe, const QString& successiva)
{
    const std::string completata = "\"" + NomeOperazioneApertura(successiva) + "\" completata";
    return std::any_of(righe.begin(), righe.end(),
                       [&](const std::string& r) { return r.find(completata) != std::string::npos; });
}

} // namespace

namespace {

// What stands at the names of the next period's archives and is no period
// (GestioneInPiedi), named in one box; nothing of it is opened.
void RifiutaNomiDiAltri(const QStringList& nomi)
{
    QStringList elenco;
    for (const QString& n : nomi)
        elenco << QLatin1Char('"') + n + QLatin1Char('"');
    const bool uno = nomi.size() == 1;
    Rifiuto_spiegato(
        QStringLiteral("La gestione successiva non è stata aperta: nella cartella dei dati \"") +
            QDir::toNativeSeparators(QDir::cleanPath(cartella_dati)) + QStringLiteral("\", ai nomi dei suoi archivi, ") +
            (uno ? QStringLiteral("c'è ") + elenco.front() +
                       QStringLiteral(", che non è un archivio di una gestione creata dal programma")
                 : QStringLiteral("ci sono ") + elenco.join(QStringLiteral(", ")) +
                       QStringLiteral(", che non formano una gestione creata dal programma")) +
            QStringLiteral(" (una copia fatta a mano, o quanto vi ha lasciato un altro utente). Il programma non ") +
            (uno ? QStringLiteral("lo apre né lo modifica") : QStringLiteral("li apre né li modifica")) +
            QStringLiteral(", e non ha creato nessun archivio. Dopo averne controllato il contenuto, ") +
            (uno ? QStringLiteral("spostarlo altrove (o rinominarlo)")
                 : QStringLiteral("spostarli altrove (o rinominarli)")) +
            QStringLiteral(" e ripetere l'operazione."),
        QStringLiteral("Errore"));
}

// The next period as its archive "ges" opens, once its files make a
// period or none of its names is there.
StatoGestioneSuccessiva GestioneSuccessivaPresente(const QString& successiva)
{
    int32_t h = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("ges"), codice_condominio, successiva), h);
    if (stato_archivi == 0) {
        ChiudiArchivio(h);
        return StatoGestioneSuccessiva::GiaAperta;
    }
    if (stato_archivi == vmx::kMissing)
        return StatoGestioneSuccessiva::DaAprire;
    // Being made by another workstation's operation (its opening, ...):
    // which, and where.
    if (stato_archivi == vmx::kBusy) {
        Rifiuto_spiegato(Testo_gestione_occupata(QStringLiteral("l'apertura della gestione successiva")),
                         QStringLiteral("Archivio in uso"));
        return StatoGestioneSuccessiva::Illeggibile;
    }
    // Creating over it would empty what is there.
    Errore_archivi(2, kArchivioGestione, 1310);
    return StatoGestioneSuccessiva::Illeggibile;
}

} // namespace

StatoGestioneSuccessiva ControllaGestioneSuccessiva()
{
    const QString successiva = CodiceGestioneSuccessiva(codice_gestione);
    if (successiva.size() > 2)
        return StatoGestioneSuccessiva::OltreUltima;
    // An opening a crash interrupted is completed or removed first: the
    // period is then whole or absent.
    vmx::VmxRecuperaOperazioni(cartella_dati.toStdString(), NomeOperazioneApertura(successiva));
    // Only the names are looked at first: an archive opened where a copy
    // of its database stands alone would be made whole beside it. Where
    // none is, the open says whether another workstation's operation is
    // putting the period in place (a restore).
    if (NomiDellaGestione(cartella_dati, codice_condominio, successiva).isEmpty() ||
        GestioneInPiedi(cartella_dati, codice_condominio, successiva))
        return GestioneSuccessivaPresente(successiva);
    // Some of its names, and no period: another workstation may be putting
    // it in place (an opening, a restore), which holds it until it is
    // whole. Held here for the look, the names are read again once it is
    // over.
    vmx::TenutaGestioni tenuta;
    stato_archivi = tenuta.Prendi({NomeArchivio(QStringLiteral("ges"), codice_condominio, successiva).toStdString()},
                                  QStringLiteral("l'apertura della gestione %1 del condominio %2")
                                      .arg(successiva, NomeCondominioOperazione(codice_condominio))
                                      .toStdString());
    if (stato_archivi == vmx::kBusy) {
        Rifiuto_spiegato(Testo_gestione_occupata(QStringLiteral("l'apertura della gestione successiva")),
                         QStringLiteral("Archivio in uso"));
        return StatoGestioneSuccessiva::Illeggibile;
    }
    Errore_archivi(1, kArchivioGestione, 663);
    if (stato_archivi != 0)
        return StatoGestioneSuccessiva::Illeggibile;
    const QStringList nomi = NomiDellaGestione(cartella_dati, codice_condominio, successiva);
    if (nomi.isEmpty() || GestioneInPiedi(cartella_dati, codice_condominio, successiva)) {
        tenuta.Rilascia();
        return GestioneSuccessivaPresente(successiva);
    }
    tenuta.Rilascia(); // before the box
    RifiutaNomiDiAltri(nomi);
    return StatoGestioneSuccessiva::Illeggibile;
}

namespace {

// The period in use held alone by the opening, with the messages of the
// run kept meanwhile: no other workstation waits for it while the user
// reads one.
class TenutaGestioneInUso {
public:
    TenutaGestioneInUso() { TrattieniMessaggi(); }
    ~TenutaGestioneInUso() { Lascia(); }
    TenutaGestioneInUso(const TenutaGestioneInUso&) = delete;
    TenutaGestioneInUso& operator=(const TenutaGestioneInUso&) = delete;
    // Lets the period go, then shows what was kept.
    void Lascia()
    {
        if (lasciata_)
            return;
        lasciata_ = true;
        tenuta.Rilascia();
        LasciaMessaggi();
    }
    vmx::TenutaGestioni tenuta;

private:
    bool lasciata_ = false;
};

} // namespace

bool Apri_gestione_successiva(const DatiAperturaGestione& dati)
{
    const QString successiva = CodiceGestioneSuccessiva(codice_gestione);
    // The next period is built in a folder of its own and moved into the
    // data folder whole. The operation holds the condominium: no other
    // workstation opens, deletes, duplicates or restores it meanwhile.
    // What another user left in its operation's folder is told once it is over.
    AvvisoCartelleLasciate lasciate;
    // The messages of the run are kept while the period in use is held,
    // and shown once it is let go (the operation ended before them).
    TenutaGestioneInUso periodo;
    vmx::Operazione operazione;
    // What a crash left of an opening of this period (here or at another
    // workstation) is completed first, told by its line.
    std::vector<std::string> recuperate;
    stato_archivi = operazione.Inizia(cartella_dati.toStdString(), NomeOperazioneApertura(successiva),
                                      {AmbitoCondominio(codice_condominio)},
                                      QStringLiteral("l'apertura della gestione %1 del condominio %2")
                                          .arg(successiva, NomeCondominioOperazione(codice_condominio))
                                          .toStdString(),
                                      &recuperate);
    if (stato_archivi == vmx::kBusy) {
        AvvisaOperazioneInCorso(operazione, QStringLiteral("l'apertura della gestione successiva"));
        return false;
    }
    Errore_archivi(1, kArchivioGestione, 663);
    if (stato_archivi != 0)
        return false;
    // The period in use is held alone from here until everything carried
    // from it has been read: the registrations of other workstations under
    // way are waited for, and none is written meanwhile (they wait, or are
    // told this command holds it), so the next period is built from the
    // books as they stood at one moment, never from archives read one after
    // another while they change. Let go before the next period is put in
    // place.
    vmx::TenutaGestioni& tenuta = periodo.tenuta;
    stato_archivi = tenuta.Prendi({NomeArchivio(QStringLiteral("ges")).toStdString()},
                                  QStringLiteral("l'apertura della gestione %1 del condominio %2")
                                      .arg(successiva, NomeCondominioOperazione(codice_condominio))
                                      .toStdString(),
                                  vmx::kLockWaitMs, vmx::kPrefissoOperazione + NomeOperazioneApertura(successiva));
    if (stato_archivi == vmx::kBusy) {
        Rifiuto_spiegato(Testo_gestione_occupata(QStringLiteral("l'apertura della gestione successiva")),
                         QStringLiteral("Archivio in uso"));
        return false;
    }
    Errore_archivi(4, kArchivioGestione, 663);
    if (stato_archivi != 0)
        return false;
    // What the opening relies on, checked again now that no other
    // workstation can change it until the period is in place: the
    // condominium is still in the registry with the period in use (another
    // workstation may have deleted them since this one chose them) ...
    const QString non_aperta = QStringLiteral("La gestione successiva non è stata aperta: nessun dato è stato modificato.");
    // (the registry judged at its name first: one that cannot be read is
    // told as such, not as the condominium deleted)
    if (const ArchivioNonLeggibile registro =
            PrimoArchivioNonLeggibile({NomeArchivio(QStringLiteral("condo"))}, LetturaArchivi::Apertura)) {
        Rifiuto_spiegato(Testo_archivio_non_leggibile(registro, non_aperta));
        return false;
    }
    const bool registrato = CondominioRegistrato(codice_condominio);
    if (!registrato || !GestioneInUsoPresente()) {
        Rifiuto_spiegato((registrato ? QStringLiteral("La gestione in uso non è più in archivio: è stata cancellata")
                                     : QStringLiteral("Il condominio non è più in archivio: è stato cancellato")) +
                         QStringLiteral(" da un'altra postazione. La gestione successiva non è stata aperta."));
        return false;
    }
    // ... and the next period is not there yet: it may have been opened
    // since the window looked, and the user is told so, since doing it again
    // would only find it open. Who opened it is not known (another
    // workstation, or another program on this one), unless it is the
    // opening a crash interrupted that this command has just completed.
    switch (ControllaGestioneSuccessiva()) {
    case StatoGestioneSuccessiva::DaAprire:
        break;
    case StatoGestioneSuccessiva::GiaAperta:
        Rifiuto_spiegato(AperturaCompletata(recuperate, successiva)
                             ? QStringLiteral("Gli archivi della gestione successiva sono stati già aperti: la loro "
                                              "apertura, rimasta interrotta, è stata completata ora da questa "
                                              "postazione, che non ha creato nessun altro archivio.")
                             : QStringLiteral("Gli archivi della gestione successiva sono stati già aperti nel "
                                              "frattempo: l'operazione non ha creato nessun archivio."));
        return false;
    default:
        return false;
    }
    // Every archive carried from is looked at before the first is read: one
    // that another user damaged, emptied or moved away would give a next
    // period without its persons, units, suppliers, accounts or funds. The
    // first one found is told, with what to do, and nothing is made.
    {
        QStringList letti;
        for (const char* b : {"ges", "pr", "pp", "edi", "ff", "cc", "fon"})
            letti << NomeArchivio(QLatin1String(b));
        if (const ArchivioNonLeggibile guasto = PrimoArchivioNonLeggibile(letti, LetturaArchivi::Apertura)) {
            Rifiuto_spiegato(Testo_archivio_non_leggibile(guasto, non_aperta));
            return false;
        }
    }
    apertura_interna::Apertura apertura(successiva, QString::fromStdString(operazione.Appoggio()));
    bool ok = false;
    try {
        ok = apertura.Esegui(dati);
    } catch (...) {
        ok = false;
    }
    apertura.Chiudi();
    if (!ok)
        return false; // the operation's folder goes with `operazione`
    // Carried only when the period was held all along: its holds' file
    // deleted or replaced meanwhile let other workstations write it unseen.
    stato_archivi = tenuta.TenuteSempre();
    Errore_archivi(4, kArchivioGestione, 663);
    if (stato_archivi != 0)
        return false;
    periodo.Lascia();

    // The period record last: once it is there, every archive is.
    for (auto it = ArchiviGestioneSuccessiva().rbegin(); it != ArchiviGestioneSuccessiva().rend(); ++it)
        operazione.Metti(QFileInfo(NomeArchivio(QLatin1String(it->breve), codice_condominio, successiva))
                             .fileName()
                             .toStdString());
    bool completare = false;
    stato_archivi = operazione.Conferma(&completare);
    if (stato_archivi != 0 && completare) {
        // Done but not yet in place: the recovery puts it there.
        vmx::VmxRecuperaOperazioni(cartella_dati.toStdString(), NomeOperazioneApertura(successiva));
        return ControllaGestioneSuccessiva() == StatoGestioneSuccessiva::GiaAperta;
    }
    Errore_archivi(1, kArchivioGestione, 663);
    return stato_archivi == 0;
}

} // namespace zp
