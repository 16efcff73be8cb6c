#include "condominium/CreaCondominio.h"

#include "platform/FileSpeciali.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/Date.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiGestione.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioneNota.h"
#include "storage/GestioniCartella.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <exception>
#include <optional>
#include <set>
#include <map>

namespace zp {

namespace {
namespace creazione_interna {

const QString kPrimaGestione = QStringLiteral("01");

QString Codice(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// The hourglass while the creation runs.
class PuntatoreOccupato {
public:
    PuntatoreOccupato()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            attivo_ = true;
        }
    }
    ~PuntatoreOccupato() { Ripristina(); }
    void Ripristina()
    {
        // The message box takes every busy pointer away itself.
        if (attivo_ && QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        attivo_ = false;
    }

private:
    bool attivo_ = false;
};

DatiCondominio RecordRegistro(const DatiNuovoCondominio& d, double contrassegno)
{
    DatiCondominio r{};
    ScriviRegistro(d, r);
    r.ultima_tabella = 0;
    r.contrassegno = contrassegno;
    return r;
}

DatiGestione RecordGestione(const DatiNuovoCondominio& d, double contrassegno)
{
    DatiGestione g{};
    g.contrassegno = contrassegno;
    g.descrizione = d.descrizione_gestione.toStdString();
    g.data_inizio = Data_aaaammgg(d.data_inizio).toStdString();
    g.data_fine = Data_aaaammgg(d.data_fine).toStdString();
    ScriviPianoRate(d.piano, g);
    g.importi_euro = 1.0;
    g.saldo_precedente = 0;
    g.arrotondamento = 0;
    g.preventivo_definitivo = 0;
    g.consolidata = 0;
    return g;
}

// One creation: every archive of the new condominium, with its first
// records, and its registry record are made in the operation's own folder;
// the operation then moves the archives into the data folder and writes the
// registry record last, all or nothing across a crash.
class Creazione {
public:
    // `contrassegno`: the new condominium's (NuovoContrassegno).
    Creazione(const QString& codice, const QString& appoggio, double contrassegno)
        : codice_(codice), appoggio_(appoggio), contrassegno_(contrassegno), archivi_(codice, kPrimaGestione, appoggio)
    {
    }

    bool Esegui(const DatiNuovoCondominio& dati)
    {
        // Every record of the creation (period, cash, cash account) is one
        // group, kept only when the whole creation succeeds.
        GruppoScritture gruppo;
        if (!archivi_.Crea("ges", 663) ||
            !archivi_.ScriviPrimoRecord("ges", RecordGestione(dati, contrassegno_), kArchivioGestione, 1310, 780, 1313))
            return false;
        for (const char* breve : {"ted", "edi", "tab", "spe", "pp", "ff", "bp", "bs", "mc", "sd", "sf", "mra", "Kra",
                                  "cc", "mcc"})
            if (!archivi_.Crea(breve, Posizione(breve)))
                return false;
        if (!archivi_.Crea("cas", 680) ||
            !archivi_.ScriviPrimoRecord("cas", DatiCassa{}, kArchivioCassa, 1318, 681, 1318))
            return false;
        for (const char* breve : {"mca", "fon", "mfo", "pr"})
            if (!archivi_.Crea(breve, Posizione(breve)))
                return false;
        if (!Contatori())
            return false;
        gruppo.Conferma();
        Errore_archivi(4, kArchivioGestione, 780);
        if (stato_archivi != 0)
            return false;

        // The registry record, live, written into the registry by the
        // operation once every archive is in place.
        return ScriviRegistroInAppoggio(appoggio_, codice_, RecordRegistro(dati, contrassegno_));
    }

    // Closes what a failure left open.
    void Chiudi()
    {
        for (int32_t* h : {&pr_, &cc_}) {
            if (*h) {
                vmx::VmxClose(*h);
                *h = 0;
            }
        }
        archivi_.Chiudi();
    }

private:
    static int16_t Posizione(const char* breve)
    {
        for (const ArchivioNuovo& a : ArchiviNuovoCondominio())
            if (qstrcmp(a.breve, breve) == 0)
                return a.posizione;
        return 0;
    }

    QString Nome(const char* breve) const { return archivi_.Nome(breve); }

    bool Contatori()
    {
        ApriArchivio(Nome("pr"), pr_);
        Errore_archivi(2, kArchivioProgressivi, 707);
        if (stato_archivi != 0) {
            pr_ = 0;
            return false;
        }
        int16_t posizione = 708;
        for (const auto& [nome, valore] : ContatoriNuovoCondominio()) {
            ImpostaContatore(pr_, QLatin1String(nome), valore);
            Errore_archivi(4, kArchivioProgressivi, posizione++);
            if (stato_archivi != 0)
                return false;
        }

        // The cash account takes the next number of "conto".
        ApriArchivio(Nome("cc"), cc_);
        Errore_archivi(2, kArchivioConti, 1318);
        if (stato_archivi != 0) {
            cc_ = 0;
            return false;
        }
        DatiContoCorrente cassa{};
        cassa.descrizione = DescrizioneCassaContante;
        const QString conto = QStringLiteral("conto");
        for (;;) {
            const int32_t numero = PrendiNumero(pr_, conto, 1150, 1151);
            if (numero < 0)
                return false;
            Scrivi(cc_, ChiaveContatore(conto, numero), cassa, 1);
            if (stato_archivi == vmx::kDuplicate)
                continue;
            Errore_archivi(4, kArchivioConti, 1152);
            if (stato_archivi != 0)
                return false;
            break;
        }
        ChiudiArchivio(cc_);
        cc_ = 0;
        Errore_archivi(3, kArchivioConti, 1318);
        if (stato_archivi != 0)
            return false;
        ChiudiArchivio(pr_);
        pr_ = 0;
        Errore_archivi(3, kArchivioProgressivi, 769);
        return stato_archivi == 0;
    }

    QString codice_, appoggio_;
    double contrassegno_;
    ArchiviInCreazione archivi_;
    int32_t pr_ = 0;
    int32_t cc_ = 0;
};

// Takes a free code for this workstation, none of `esclusi`: its registry
// record stays locked until the creation ends, so that two workstations
// creating a condominium at the same moment never take the same code. The
// record as it was before goes to `originale`; empty when no code is free.
QString PrenotaCodice(DatiCondominio& originale, bool& bloccato, const QStringList& esclusi)
{
    QStringList occupati; // codes another workstation is creating on
    for (;;) {
        const QString codice = CodiceLibero(esclusi + occupati);
        bloccato = false;
        if (codice.isEmpty()) {
            if (occupati.isEmpty())
                return codice;
            // Every free code is being taken: once those creations end,
            // their codes are no longer free.
            QThread::msleep(50);
            occupati.clear();
            continue;
        }
        const int16_t esito = vmx::VmxLock(arch_condo, codice.toStdString());
        if (esito == vmx::kLocked) {
            occupati << codice;
            continue;
        }
        bloccato = esito == 0;
        if (Leggi(arch_condo, 0, 1, codice, originale) == 0 &&
            (originale.codice_usato == 0 || originale.attivo == 0))
            return codice;
        if (bloccato)
            vmx::VmxUnlock(arch_condo, codice.toStdString());
        occupati << codice;
    }
}

// Reads the current condominium's record back into rec_condo.
void RileggiCondominioCorrente()
{
    if (!codice_condominio.isEmpty())
        Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
}


// Whether the file name `nome` (with its extension) is that of an archive
// of the condominium `codice`, by the rule of the lists (LeggiNomeArchivio).
bool NomeArchivioDelCodice(const QString& nome, const QString& codice)
{
    NomeDiArchivio letto;
    return LeggiNomeArchivio(nome, &letto) && letto.condominio == codice;
}

} // namespace creazione_interna
} // namespace

QString ArchiviInCreazione::Nome(const char* breve) const
{
    const QString nome = NomeArchivio(QLatin1String(breve), condominio_, gestione_);
    if (cartella_.isEmpty() || !nome.startsWith(cartella_dati))
        return nome;
    return cartella_ + nome.mid(cartella_dati.size());
}

int16_t ArchiviInCreazione::Numero(const char* breve)
{
    const VoceCatalogo* v = CercaCatalogo(QLatin1String(breve));
    return static_cast<int16_t>(v ? v->numero : 0);
}

bool ArchiviInCreazione::Crea(const char* breve, int16_t posizione)
{
    const QString nome = Nome(breve);
    if (!cartella_.isEmpty()) {
        // The archive will replace what has its name in the data folder:
        // never a file that is not an archive of ours. (A new condominium
        // takes a code with no archive in the folder, and replaces none:
        // ConfermaCondominio.)
        int32_t h = 0;
        const int16_t esito = vmx::VmxOpen(NomeArchivio(QLatin1String(breve), condominio_, gestione_).toStdString(),
                                           0, 0, h);
        if (esito == 0)
            vmx::VmxClose(h);
        if (esito != 0 && esito != vmx::kMissing) {
            stato_archivi = esito;
            Errore_archivi(1, Numero(breve), posizione);
            return false;
        }
    }
    CreaArchivio(nome, QLatin1String(breve));
    Errore_archivi(1, Numero(breve), posizione);
    return stato_archivi == 0;
}

bool ArchiviInCreazione::Apri(const char* breve, int16_t archivio, int16_t posizione)
{
    ApriArchivio(Nome(breve), aperto_);
    Errore_archivi(2, archivio, posizione);
    if (stato_archivi != 0) {
        aperto_ = 0;
        return false;
    }
    return true;
}

bool ArchiviInCreazione::Chiudi(int16_t archivio, int16_t posizione)
{
    if (aperto_ == 0 && posizione < 0)
        return true;
    ChiudiArchivio(aperto_);
    aperto_ = 0;
    if (posizione < 0)
        return true;
    Errore_archivi(3, archivio, posizione);
    return stato_archivi == 0;
}

const std::vector<ArchivioNuovo>& ArchiviNuovoCondominio()
{
    static const std::vector<ArchivioNuovo> archivi = {
        {"ges", 663}, {"ted", 666}, {"edi", 667}, {"tab", 668}, {"spe", 669}, {"pp", 670}, {"ff", 671},
        {"bp", 672},  {"bs", 673},  {"mc", 674},  {"sd", 675},  {"sf", 676},  {"mra", 677}, {"Kra", 677},
        {"cc", 678},  {"mcc", 679}, {"cas", 680}, {"mca", 682}, {"fon", 683}, {"mfo", 684}, {"pr", 706},
    };
    return archivi;
}

const std::vector<std::pair<const char*, int32_t>>& ContatoriNuovoCondominio()
{
    static const std::vector<std::pair<const char*, int32_t>> contatori = [] {
        std::vector<std::pair<const char*, int32_t>> c;
        for (const char* nome : {"sd", "bp", "bv", "f74", "or", "bc", "rr", "mc", "mm", "ia", "ic", "iv", "mp",
                                 "conto", "dati", "xx", "yy", "scaclird", "scaclitr", "agente", "scafornrd",
                                 "giornale", "destinaz", "codpag", "magaz"})
            c.emplace_back(nome, 0);
        static const char* const serie[] = {"fv1",   "fv2",   "fv3",   "fv4",   "fv5",   "fv6",   "fv7",
                                            "fv8",   "fv9",   "prot1", "prot2", "prot3", "prot4", "prot5",
                                            "prot6", "prot7", "prot8", "prot9", "co1",   "co2",   "co3",
                                            "co4",   "co5",   "co6",   "co7",   "co8",   "co9"};
        for (const char* nome : serie)
            c.emplace_back(nome, 0);
        for (const char* nome : {"mra", "sf", "mcc", "mca", "mfo"})
            c.emplace_back(nome, 0);
        for (auto& [nome, valore] : c) {
            if (qstrcmp(nome, "conto") == 0)
                valore = 50;
            else if (qstrcmp(nome, "magaz") == 0)
                valore = 1;
        }
        return c;
    }();
    return contatori;
}

QString CodiceLibero(const QStringList& esclusi)
{
    DatiCondominio r{};
    // Codes free in the registry with archives in the folder: looked up
    // once each, as both passes meet them.
    QStringList con_archivi;
    for (int passo = 0; passo < 2; ++passo) {
        for (int n = 1; n <= 999; ++n) {
            const QString codice = creazione_interna::Codice(n);
            if (esclusi.contains(codice) || con_archivi.contains(codice) || Leggi(arch_condo, 0, 1, codice, r) != 0)
                continue;
            if (!(passo == 0 ? r.codice_usato == 0 : r.attivo == 0))
                continue;
            // A free record whose code's archives stand in the folder
            // (restored, copied or left there while the registry knows of
            // no condominium of it) is passed over: they are not the new
            // condominium's to replace.
            if (!ArchiviCheTengonoIlCodice(codice, ArchiviCondominioCreato(codice)).isEmpty()) {
                con_archivi << codice;
                continue;
            }
            return codice;
        }
    }
    return QString();
}

QStringList ArchiviDelCodice(const QString& codice)
{
    QStringList trovati;
    if (codice.isEmpty())
        return trovati;
    std::vector<std::string> nomi;
    vmx::VmxFolderNames(QFile::encodeName(cartella_dati).toStdString(), QFile::encodeName(codice).toStdString() + "*",
                        nomi);
    for (const std::string& n : nomi) {
        const QString nome = QFile::decodeName(QByteArray::fromStdString(n));
        if (creazione_interna::NomeArchivioDelCodice(nome, codice))
            trovati << nome;
    }
    return trovati;
}

QStringList ArchiviCheTengonoIlCodice(const QString& codice, const std::vector<QString>& foglie)
{
    QStringList tengono;
    const QStringList nomi = ArchiviDelCodice(codice);
    if (nomi.isEmpty())
        return tengono;
    const std::map<QString, QStringList> in_piedi = GestioniInPiediTraINomi(cartella_dati, nomi);
    const QStringList periodi = in_piedi.count(codice) ? in_piedi.at(codice) : QStringList();
    for (const QString& n : nomi) {
        NomeDiArchivio letto;
        LeggiNomeArchivio(n, &letto);
        const bool di_un_periodo = !letto.gestione.isEmpty() && periodi.contains(letto.gestione);
        const QString base = n.chopped(4);
        const bool al_suo_posto = std::any_of(foglie.begin(), foglie.end(), [&](const QString& f) {
            return f.compare(base, Qt::CaseInsensitive) == 0;
        });
        if (di_un_periodo || al_suo_posto)
            tengono << n;
    }
    return tengono;
}

namespace {
// The marks' generator a test started (ImpostaSemeContrassegni).
std::optional<QRandomGenerator64> generatore_contrassegni;
} // namespace

void ImpostaSemeContrassegni(quint32 seme)
{
    if (seme != 0)
        generatore_contrassegni.emplace(seme);
    else
        generatore_contrassegni.reset();
}

double NuovoContrassegno(int32_t registro)
{
    if (registro == 0)
        registro = arch_condo;
    // The marks the registry holds, none of which is drawn again.
    const int16_t stato = stato_archivi;
    std::set<double> presi;
    DatiCondominio r{};
    Inizio(registro, 0);
    while (LeggiSuccessivo(registro, 0, r) == 0)
        presi.insert(r.contrassegno);
    stato_archivi = stato;
    // Whole numbers up to 2^53 are held exactly by a double.
    QRandomGenerator* sorgente =
        generatore_contrassegni ? &*generatore_contrassegni : QRandomGenerator::system();
    double n = 0.0;
    while (n == 0.0 || presi.count(n))
        n = static_cast<double>(sorgente->generate64() >> 11);
    return n;
}

void ScriviRegistro(const DatiNuovoCondominio& d, DatiCondominio& r)
{
    r.descrizione = d.descrizione.toStdString();
    r.indirizzo = d.indirizzo.toStdString();
    r.citta = d.citta.toStdString();
    r.provincia = d.provincia.toStdString();
    r.cap = d.cap.toStdString();
    r.codice_fiscale = d.codice_fiscale.toStdString();
    r.conto_corrente_postale = d.conto_corrente_postale.toStdString();
    r.codice_usato = 1;
    r.attivo = 1;
    if (d.supercondominio) {
        r.supercondominio = 1;
        const int n = std::min<int>(static_cast<int>(d.edifici.size()), 99);
        r.numero_edifici = static_cast<int16_t>(n);
        for (int i = 1; i <= n; ++i) {
            r.nomi_edifici[i] = d.edifici[i - 1].descrizione.toStdString();
            r.unita_per_edificio[i] = d.edifici[i - 1].unita;
        }
    } else {
        r.supercondominio = 0;
        r.numero_edifici = 1;
        r.nomi_edifici[1] = "Edificio unico";
        r.unita_per_edificio[1] = d.unita;
    }
}

bool DescrizioneCondominioUsata(const QString& descrizione, const QString& escluso)
{
    if (descrizione.isEmpty())
        return false;
    // A creation or duplication that a crash interrupted is completed or
    // removed first: its description is then in the registry or nowhere.
    vmx::VmxRecuperaOperazioni(cartella_dati.toStdString(), "condominio-");
    return DescrizioneRegistrata(descrizione, escluso);
}

bool DescrizioneRegistrata(const QString& descrizione, const QString& escluso, int32_t registro)
{
    if (descrizione.isEmpty())
        return false;
    if (registro == 0)
        registro = arch_condo;
    const int16_t stato = stato_archivi;
    const std::string cercata = descrizione.toStdString();
    DatiCondominio r{};
    QString primaria;
    Leggi(registro, 1, 1, descrizione, r, &primaria);
    bool usata = false;
    while (!usata && stato_archivi == 0 && r.descrizione == cercata) {
        usata = primaria != escluso;
        if (!usata)
            LeggiSuccessivo(registro, 1, r, &primaria);
    }
    stato_archivi = stato;
    return usata;
}

std::string NomeOperazioneCondominio(const QString& codice)
{
    return QStringLiteral("condominio-%1").arg(codice).toStdString();
}

int AmbitoCondominio(const QString& codice)
{
    // Codes are "001" to "999"; any other text still gets a part of its
    // own, the same on every workstation.
    bool numero = false;
    const int n = codice.toInt(&numero);
    if (numero && n > 0 && n < 1000)
        return n;
    uint32_t h = 2166136261u;
    for (const char c : codice.toUtf8())
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return 1000 + static_cast<int>(h % 60000u);
}

int AmbitoDescrizioniCondomini()
{
    // Next to the parts of the codes "001" to "999", so that its place in
    // the file of the parts stays near the others. A code that is no such
    // number may share it: the two then only exclude each other.
    return 1000;
}

QString NomeCondominioOperazione(const QString& codice)
{
    int32_t h = 0;
    DatiCondominio r{};
    if (ApriArchivio(NomeArchivio(QStringLiteral("condo")), h) == 0) {
        const bool letto = Leggi(h, 0, 1, codice, r) == 0;
        ChiudiArchivio(h);
        if (letto && !r.descrizione.empty())
            return codice + QStringLiteral(" \"") + QString::fromStdString(r.descrizione) + QLatin1Char('"');
    }
    return codice;
}

bool CodiceCondominioLibero(const QString& codice)
{
    const int16_t stato = stato_archivi;
    DatiCondominio r{};
    const bool libero = Leggi(arch_condo, 0, 1, codice, r) == 0 && (r.codice_usato == 0 || r.attivo == 0) &&
                        ArchiviCheTengonoIlCodice(codice, ArchiviCondominioCreato(codice)).isEmpty();
    stato_archivi = stato;
    return libero;
}

bool CondominioRegistrato(const QString& codice)
{
    return CondominioNelRegistroOra(codice) == CondominioNelRegistro::Attivo;
}

bool CondominioCancellato(const QString& codice)
{
    return CondominioNelRegistroOra(codice) == CondominioNelRegistro::Libero;
}

void AvvisaOperazioneInCorso(const vmx::Operazione& operazione, const QString& comando)
{
    const vmx::OperazioneInCorso& chi = operazione.InCorso();
    const QString altra =
        chi.descrizione.empty()
            ? QStringLiteral("su un'altra postazione è in corso un'altra operazione sugli stessi archivi")
            : QStringLiteral("sulla postazione \"%1\" è in corso %2")
                  .arg(QString::fromStdString(chi.postazione), QString::fromStdString(chi.descrizione));
    // Told in words: the command says nothing more of its refusal.
    Rifiuto_spiegato(QStringLiteral("Impossibile eseguire ora ") + comando + QStringLiteral(": ") + altra +
                     QStringLiteral(". Riprovare quando l'altra postazione avrà terminato."));
}

bool VariaCondominio(const QString& codice, const DatiNuovoCondominio& dati)
{
    // What another user left in its operation's folder is told once it is over.
    AvvisoCartelleLasciate lasciate;
    vmx::Operazione operazione;
    stato_archivi = operazione.Inizia(cartella_dati.toStdString(), "variazione-condominio-" + codice.toStdString(),
                                      {AmbitoCondominio(codice), AmbitoDescrizioniCondomini()},
                                      ("la variazione dei dati del condominio " + NomeCondominioOperazione(codice))
                                          .toStdString());
    if (stato_archivi == vmx::kBusy) {
        AvvisaOperazioneInCorso(operazione, QStringLiteral("la variazione dei dati del condominio"));
        return false;
    }
    if (stato_archivi != 0) {
        Errore_archivi(4, kArchivioCondominio, 772);
        return false;
    }
    // What the window checked, again now that no creation, duplication,
    // deletion or other change of these can run.
    if (!CondominioRegistrato(codice)) {
        Beep();
        Messaggio(QStringLiteral("Il condominio non è più in archivio: è stato cancellato da un'altra postazione. I "
                                 "dati del condominio non sono stati variati."),
                  48, QStringLiteral("Errore"));
        return false;
    }
    if (DescrizioneRegistrata(dati.descrizione.trimmed(), codice)) {
        Beep();
        Messaggio(QStringLiteral("Descrizione già registrata: un altro condominio con questa descrizione è stato "
                                 "appena registrato da un'altra postazione. I dati del condominio non sono stati "
                                 "variati."),
                  48, QStringLiteral("Errore"));
        return false;
    }
    // The record is read again under the registry's write lock: a password
    // changed meanwhile at another workstation (which holds only that lock)
    // is not overwritten with the one read before.
    GruppoScritture gruppo;
    if (gruppo.Prendi({{arch_condo, kArchivioCondominio}}, 772) != 0)
        return false;
    DatiCondominio r{};
    Leggi(arch_condo, 0, 1, codice, r);
    Errore_archivi(5, kArchivioCondominio, 772);
    if (stato_archivi != 0)
        return false;
    ScriviRegistro(dati, r);
    if (Scrivi(arch_condo, codice, r, 2) == 0)
        gruppo.Conferma();
    Errore_archivi(4, kArchivioCondominio, 772);
    return stato_archivi == 0;
}

bool ScriviRegistroInAppoggio(const QString& appoggio, const QString& codice, const DatiCondominio& registro)
{
    return ScriviRegistroInAppoggio(appoggio, {{codice, registro}});
}

bool ScriviRegistroInAppoggio(const QString& appoggio,
                              const std::vector<std::pair<QString, DatiCondominio>>& registri, QString* errore)
{
    const QString nome = appoggio + QStringLiteral("condo");
    // Reported, or described when asked.
    auto fallito = [&](int16_t operazione) {
        if (!errore) {
            Errore_archivi(operazione, kArchivioCondominio, 772);
            return stato_archivi != 0;
        }
        if (stato_archivi != 0)
            *errore = QStringLiteral("Impossibile scrivere l'elenco dei condomìni nella cartella ") +
                      QDir::toNativeSeparators(appoggio) + QStringLiteral(" (") + Testo_stato(stato_archivi) +
                      QStringLiteral(")");
        return stato_archivi != 0;
    };
    CreaArchivio(nome, QStringLiteral("condo"));
    if (fallito(1))
        return false;
    int32_t h = 0;
    ApriArchivio(nome, h);
    if (fallito(2))
        return false;
    bool scritto = true;
    for (const auto& [codice, registro] : registri) {
        Scrivi(h, codice, registro, 0);
        if (fallito(4)) {
            scritto = false;
            break;
        }
    }
    ChiudiArchivio(h);
    return scritto;
}

std::vector<QString> ArchiviCondominioCreato(const QString& codice)
{
    std::vector<QString> foglie;
    for (const ArchivioNuovo& a : ArchiviNuovoCondominio()) {
        const VoceCatalogo* v = CercaCatalogo(QLatin1String(a.breve));
        const bool periodo = v && v->ambito == Ambito::Gestione;
        foglie.push_back(QFileInfo(NomeArchivio(QLatin1String(a.breve), codice,
                                                periodo ? QStringLiteral("01") : QString()))
                             .fileName());
    }
    return foglie;
}

namespace {

// What the user is told of a creation or duplication (`cosa`) of the
// condominium `codice` not carried out since its archives `comparsi` (file
// names) were found in the data folder once it had made its own.
QString TestoArchiviComparsi(const QString& cosa, const QString& codice, const QStringList& comparsi)
{
    QStringList nomi;
    for (const QString& n : comparsi.mid(0, 3))
        nomi << QLatin1Char('"') + n + QLatin1Char('"');
    const QString elenco = nomi.join(QStringLiteral(", "))
        + (comparsi.size() > 3 ? QStringLiteral(" e altri %1").arg(comparsi.size() - 3) : QString());
    return cosa + QStringLiteral(" non è stata effettuata: mentre era in corso, nella cartella dei dati sono stati "
                                 "messi archivi del condominio ")
        + codice + QStringLiteral(" (") + elenco
        + QStringLiteral("), che il programma non ha creato e non sostituisce. Nessun archivio è stato cambiato. "
                         "Ripetere l'operazione: sarà preso il primo codice libero.");
}

// What the user is told of a creation or duplication (`cosa`) of the
// condominium `codice` done but not carried out to its end (its registry
// record not written): what stopped it, and that the next start of the
// program completes it, once the cause is removed. `guasto` is the store's
// failure that stopped it.
QString TestoCondominioDaCompletare(const QString& cosa, const QString& codice, const vmx::VmxFailure& guasto,
                                    int16_t stato)
{
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(guasto.file)));
    const QString cartella = QDir::toNativeSeparators(file.absolutePath());
    QString perche;
    QString rimedio;
    switch (guasto.cause) {
    case vmx::VmxCause::NotAFile: {
        // A folder, a named pipe, a socket, a device: named as it is.
        Voce voce = VoceAlNome(guasto.file);
        if (voce == Voce::Nessuna || voce == Voce::File || voce == Voce::Collegamento)
            voce = Voce::Cartella;
        perche = QStringLiteral("al posto del file \"") + file.fileName() + QStringLiteral("\" della cartella dei dati \"")
            + cartella + QStringLiteral("\" c'è ") + DescrizioneVoce(voce)
            + QStringLiteral(", e senza quel file nessun archivio può essere scritto");
        rimedio = QStringLiteral("Eliminare (o rinominare) ") + NomeVoce(voce) + QStringLiteral(" \"") + file.fileName()
            + QStringLiteral("\" e riavviare il programma");
        break;
    }
    case vmx::VmxCause::LockNotWritable:
        perche = QStringLiteral("il file \"") + file.fileName() + QStringLiteral("\" della cartella dei dati \"") + cartella
            + QStringLiteral("\" appartiene a un altro utente e questo utente non ha il permesso di scriverlo");
        rimedio = QStringLiteral("Far concedere a tutti gli utenti il permesso di scrittura sul file e riavviare il "
                                 "programma");
        break;
    case vmx::VmxCause::HoldLost:
        perche = QStringLiteral("il file \"") + file.fileName() + QStringLiteral("\" della cartella dei dati \"") + cartella
            + QStringLiteral("\" è stato eliminato o sostituito mentre l'operazione era in corso");
        rimedio = QStringLiteral("Riavviare il programma");
        break;
    default:
        perche = QStringLiteral("la scrittura degli archivi non è riuscita (") + Testo_stato(stato) + QLatin1Char(')');
        rimedio = QStringLiteral("Rimuovere la causa dell'errore e riavviare il programma");
        break;
    }
    return cosa + QStringLiteral(" è stata confermata, ma non è stato possibile portarla a termine: ") + perche
        + QStringLiteral(". Il condominio ") + codice
        + QStringLiteral(" non compare ancora tra i condomini e nessuno dei suoi archivi può essere usato. ") + rimedio
        + QStringLiteral(": all'avvio l'operazione sarà completata.");
}

} // namespace

bool ConfermaCondominio(vmx::Operazione& operazione, const QString& codice, const std::vector<QString>& foglie,
                        const QString& cosa)
{
    // The code was taken with no archive of it in the folder: one there now
    // was put there by hand meanwhile, and is not this command's to replace.
    if (!ArchiviCheTengonoIlCodice(codice, foglie).isEmpty()) {
        Rifiuto_spiegato(TestoArchiviComparsi(cosa, codice, ArchiviDelCodice(codice)));
        stato_archivi = vmx::kDuplicate;
        return false;
    }
    for (const QString& f : foglie)
        operazione.Metti(f.toStdString());
    // The registry record last: a condominium is live only with its archives.
    operazione.Scrivi("condo", QFileInfo(NomeArchivio(QStringLiteral("condo"))).fileName().toStdString());
    bool completare = false;
    stato_archivi = operazione.Conferma(&completare);
    if (stato_archivi != 0 && completare) {
        const int16_t stato = stato_archivi;
        const vmx::VmxFailure guasto = vmx::VmxLastFailure();
        // Done, but not yet in place: the recovery puts it there.
        vmx::VmxRecuperaOperazioni(cartella_dati.toStdString(), NomeOperazioneCondominio(codice));
        DatiCondominio r{};
        if (Leggi(arch_condo, 0, 1, codice, r) == 0 && r.attivo == 1)
            return true;
        // What stopped it is still there: the next start completes it.
        Rifiuto_spiegato(TestoCondominioDaCompletare(cosa, codice, guasto, stato));
        stato_archivi = stato;
        return false;
    }
    Errore_archivi(1, kArchivioCondominio, 772);
    return stato_archivi == 0;
}

bool Crea_condominio(const DatiNuovoCondominio& dati, QString* codice_creato)
{
    creazione_interna::PuntatoreOccupato puntatore;
    // What another user left in its operation's folder is told once it is over.
    AvvisoCartelleLasciate lasciate;
    // A creation or duplication that a crash interrupted is completed or
    // removed first, so that its code is either live or free.
    vmx::VmxRecuperaOperazioni(cartella_dati.toStdString(), "condominio-");
    DatiCondominio originale{};
    bool bloccato = false;
    QString codice;
    bool riuscita = false;
    bool descrizione_presa = false;
    const unsigned spiegati = Rifiuti_spiegati();
    // Codes found taken once held: the next free one is taken instead.
    QStringList presi;
    for (;;) {
        codice = creazione_interna::PrenotaCodice(originale, bloccato, presi);
        if (codice.isEmpty()) {
            puntatore.Ripristina();
            Messaggio(QStringLiteral("Non si possono aprire più condomini. Cancellare quelli inutilizzati e ripetere "
                                     "l'operazione."),
                      48, QString());
            creazione_interna::RileggiCondominioCorrente();
            return false;
        }
        vmx::Operazione operazione;
        stato_archivi = operazione.Inizia(cartella_dati.toStdString(), NomeOperazioneCondominio(codice),
                                          {AmbitoCondominio(codice), AmbitoDescrizioniCondomini()},
                                          ("la creazione del condominio " + codice).toStdString());
        if (stato_archivi == vmx::kBusy)
            AvvisaOperazioneInCorso(operazione, QStringLiteral("la creazione del condominio"));
        else
            Errore_archivi(1, kArchivioCondominio, 772);
        // The code is still free now that no other operation can take it:
        // not registered meanwhile, and none of its archives put in the
        // folder since it was chosen. Else the next free code is taken.
        if (stato_archivi == 0 && !CodiceCondominioLibero(codice)) {
            if (bloccato)
                vmx::VmxUnlock(arch_condo, codice.toStdString());
            bloccato = false;
            presi << codice;
            continue;
        }
        // The description, which the window found free, is still free: no
        // other workstation registers one until this creation ends.
        if (stato_archivi == 0 && DescrizioneRegistrata(dati.descrizione.trimmed())) {
            descrizione_presa = true;
            stato_archivi = vmx::kDuplicate;
        }
        if (stato_archivi == 0) {
            const QString appoggio = QString::fromStdString(operazione.Appoggio());
            creazione_interna::Creazione creazione(codice, appoggio, NuovoContrassegno());
            try {
                riuscita = creazione.Esegui(dati);
            } catch (const std::exception&) {
                riuscita = false;
            }
            creazione.Chiudi();
            if (riuscita)
                riuscita = ConfermaCondominio(operazione, codice, ArchiviCondominioCreato(codice),
                                              QStringLiteral("La creazione del condominio"));
        }
        break;
    }
    if (!riuscita) {
        if (bloccato)
            vmx::VmxUnlock(arch_condo, codice.toStdString());
        creazione_interna::RileggiCondominioCorrente();
        puntatore.Ripristina();
        // A creation done but not carried out to its end has said so.
        if (Rifiuti_spiegati() != spiegati)
            return false;
        Beep();
        Messaggio(descrizione_presa
                      ? QStringLiteral("Descrizione già registrata: un altro condominio con questa descrizione è stato "
                                       "appena registrato da un'altra postazione. Il condominio non è stato creato.")
                      : QStringLiteral("Il condominio non è stato creato. Gli archivi già creati sono stati "
                                       "eliminati."),
                  48, QStringLiteral("Errore"));
        return false;
    }
    if (bloccato)
        vmx::VmxUnlock(arch_condo, codice.toStdString());
    creazione_interna::RileggiCondominioCorrente();
    if (codice_creato)
        *codice_creato = codice;
    return true;
}

} // namespace zp
