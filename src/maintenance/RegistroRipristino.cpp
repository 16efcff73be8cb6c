#include "maintenance/RegistroRipristino.h"

#include "condominium/CreaCondominio.h"
#include "storage/Archivi.h"
#include "storage/GestioniCartella.h"
#include "storage/QRB1.h"
#include "platform/vmx/Vmx.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <array>
#include <functional>

namespace zp {

namespace registro_ripristino_interno {

// The primary keys of an archive of the operation's folder (none when it
// cannot be opened): only the first value of each record is decoded.
template <class R>
QStringList Chiavi(const QString& nome)
{
    QStringList chiavi;
    int32_t h = 0;
    if (ApriArchivio(nome, h) != 0)
        return chiavi;
    R r{};
    QString chiave;
    Inizio(h, 0);
    while (LeggiSuccessivoIniziali(h, 0, r, 1, &chiave) == 0)
        chiavi << chiave;
    ChiudiArchivio(h);
    return chiavi;
}

// The mark of the period record of an archive "ges" (0 when it cannot be
// read).
double ContrassegnoGestione(const QString& nome)
{
    DatiGestione g{};
    int32_t h = 0;
    if (ApriArchivio(nome, h) != 0)
        return 0.0;
    if (Leggi(h, 0, 1, QStringLiteral("1"), g) != 0)
        g.contrassegno = 0.0;
    ChiudiArchivio(h);
    return g.contrassegno;
}

// The buildings, their units and the last allocation table of the
// condominium `codice`, as its archives in `appoggio` show them: each
// building's units up to the highest unit number found in any period, the
// buildings of the split among buildings (a supercondominium's), the
// highest table number.
void Struttura(const QString& appoggio, const QString& codice, const QStringList& gestioni, DatiCondominio& r)
{
    std::array<int, 100> unita{};
    int edifici = 0;
    for (const QString& g : gestioni)
        for (const QString& k : Chiavi<DatiUnita>(appoggio + codice + g + QStringLiteral("edi"))) {
            const int b = k.left(2).toInt();
            if (b < 1 || b > 99)
                continue;
            edifici = std::max(edifici, b);
            unita[static_cast<size_t>(b)] = std::max(unita[static_cast<size_t>(b)], k.mid(2).toInt());
        }
    bool ripartiti = false;
    for (const QString& k : Chiavi<DatiRipartizioneEdificio>(appoggio + codice + QStringLiteral("ted"))) {
        const int b = k.toInt();
        if (b >= 1 && b <= 99) {
            edifici = std::max(edifici, b);
            ripartiti = true;
        }
    }
    r.supercondominio = ripartiti || edifici > 1 ? 1 : 0;
    r.numero_edifici = static_cast<int16_t>(std::max(edifici, 1));
    for (int b = 1; b <= r.numero_edifici; ++b) {
        r.nomi_edifici[static_cast<size_t>(b)] =
            r.supercondominio ? QStringLiteral("Edificio %1").arg(b).toStdString() : std::string("Edificio unico");
        r.unita_per_edificio[static_cast<size_t>(b)] = static_cast<int16_t>(unita[static_cast<size_t>(b)]);
    }
    int ultima = 0;
    for (const QString& k : Chiavi<DatiTabella>(appoggio + codice + QStringLiteral("tab")))
        ultima = std::max(ultima, k.toInt());
    r.ultima_tabella = static_cast<int16_t>(ultima);
}

// Whether a free registry record still holds its condominium's buildings
// and units (a deletion of another version emptied only its description,
// address and fiscal code): they are kept when it is registered again.
bool EdificiTenuti(const DatiCondominio& libero)
{
    if (libero.numero_edifici < 1 || libero.numero_edifici > 99)
        return false;
    for (int b = 1; b <= libero.numero_edifici; ++b)
        if (libero.unita_per_edificio[static_cast<size_t>(b)] > 0)
            return true;
    return false;
}

// The record of a condominium registered again under `codice`: live, with
// the mark `contrassegno`, its buildings from the free record `libero` when
// it holds them, else from its archives in `dove` (a folder's path with its
// final "/"), and a description "Condominio NNN" that neither `date` nor
// the registry `h` holds for another code.
DatiCondominio RegistratoDiNuovo(const QString& dove, const QString& codice, const QStringList& periodi,
                                 const DatiCondominio& libero, double contrassegno, QSet<QString>& date, int32_t h)
{
    DatiCondominio r{};
    r.codice_usato = 1;
    r.attivo = 1;
    r.contrassegno = contrassegno;
    Struttura(dove, codice, periodi, r);
    if (EdificiTenuti(libero)) {
        r.supercondominio = libero.supercondominio;
        r.numero_edifici = libero.numero_edifici;
        r.nomi_edifici = libero.nomi_edifici;
        r.unita_per_edificio = libero.unita_per_edificio;
        r.ultima_tabella = std::max(r.ultima_tabella, libero.ultima_tabella);
    }
    const QString base = QStringLiteral("Condominio ") + codice;
    QString descrizione = base;
    for (int n = 2; date.contains(descrizione) || DescrizioneRegistrata(descrizione, codice, h); ++n)
        descrizione = base + QStringLiteral(" (%1)").arg(n);
    date.insert(descrizione);
    r.descrizione = descrizione.toStdString();
    return r;
}

// The marks (other than 0) of the condominiums a registry keeps, each with
// its code and description: a period carrying one of them under another
// code is a copy of that condominium's.
class ContrassegniPresi {
public:
    void Prendi(double contrassegno, const QString& codice, const QString& descrizione)
    {
        if (contrassegno != 0.0)
            presi_.emplace(contrassegno, std::make_pair(codice, descrizione));
    }
    // The live records of the registry `h`.
    void PrendiDalRegistro(int32_t h, const std::function<bool(const QString&)>& tenuto = {})
    {
        DatiCondominio r{};
        QString chiave;
        Inizio(h, 0);
        while (LeggiSuccessivo(h, 0, r, &chiave) == 0)
            if (r.attivo == 1 && (!tenuto || tenuto(chiave)))
                Prendi(r.contrassegno, chiave, QString::fromStdString(r.descrizione));
    }
    // The condominium (code and description) of another code than `codice`
    // whose mark is `contrassegno`; nullptr when none.
    const std::pair<QString, QString>* Di(double contrassegno, const QString& codice) const
    {
        if (contrassegno == 0.0)
            return nullptr;
        const auto it = presi_.find(contrassegno);
        return it == presi_.end() || it->second.first == codice ? nullptr : &it->second;
    }

private:
    std::map<double, std::pair<QString, QString>> presi_;
};

// Of the periods `periodi` of `codice`, whose archives are in `dove`, those
// carrying the mark of another condominium of `presi` go into `copie`
// (`dal_backup` saying where they are); the others are returned, the mark
// of the last of them into `contrassegno`.
QStringList SenzaCopie(const QString& dove, const QString& codice, const QStringList& periodi,
                       const ContrassegniPresi& presi, bool dal_backup, std::vector<GestioneCopia>& copie,
                       double& contrassegno)
{
    QStringList propri;
    contrassegno = 0.0;
    for (const QString& g : periodi) {
        const double c = ContrassegnoGestione(dove + codice + g + QStringLiteral("ges"));
        if (const auto* di = presi.Di(c, codice)) {
            copie.push_back({codice, g, di->first, di->second, dal_backup});
            continue;
        }
        propri << g;
        contrassegno = c;
    }
    return propri;
}

} // namespace registro_ripristino_interno

using namespace registro_ripristino_interno;

std::vector<CondominioAltrui> CondominiAltrui(const QString& cartella, const QString& appoggio,
                                              const std::map<QString, QStringList>& gestioni,
                                              const QString& registro_backup, bool con_registro)
{
    std::vector<CondominioAltrui> altrui;
    const int16_t stato = stato_archivi;
    int32_t h = 0, b = 0;
    if (ApriArchivio(QDir(cartella).filePath(QStringLiteral("condo")), h) != 0) {
        stato_archivi = stato;
        return altrui;
    }
    if (registro_backup.isEmpty() || ApriArchivio(registro_backup, b) != 0)
        b = 0;
    // The marks of the backup's condominiums, code by code.
    std::map<QString, std::vector<double>> contrassegni;
    for (const auto& [codice, periodi] : gestioni)
        for (const QString& g : periodi)
            contrassegni[codice].push_back(ContrassegnoGestione(appoggio + codice + g + QStringLiteral("ges")));
    if (con_registro && b) {
        // The backup's registry over a code of which the folder holds
        // periods: its record would name them.
        for (const auto& [codice, periodi] : GestioniInPiedi(cartella)) {
            DatiCondominio r{};
            if (!contrassegni.count(codice) && Leggi(b, 0, 1, codice, r) == 0 && r.attivo == 1)
                contrassegni[codice].push_back(r.contrassegno);
        }
    }
    for (const auto& [codice, suoi] : contrassegni) {
        DatiCondominio registrato{};
        if (suoi.empty() || Leggi(h, 0, 1, codice, registrato) != 0 || registrato.attivo != 1)
            continue;
        if (std::all_of(suoi.begin(), suoi.end(), [&](double c) { return c == registrato.contrassegno; }))
            continue; // the same condominium
        CondominioAltrui a{codice, QString(), QString::fromStdString(registrato.descrizione)};
        DatiCondominio nel_backup{};
        if (b && Leggi(b, 0, 1, codice, nel_backup) == 0 && nel_backup.attivo == 1)
            a.nel_backup = QString::fromStdString(nel_backup.descrizione);
        altrui.push_back(a);
    }
    if (b)
        ChiudiArchivio(b);
    ChiudiArchivio(h);
    stato_archivi = stato;
    return altrui;
}

QString TestoCondominiAltrui(const std::vector<CondominioAltrui>& altrui)
{
    auto tra_virgolette = [](const QString& d) {
        return QStringLiteral("\"") + d + QLatin1Char('"');
    };
    QString testo;
    if (altrui.size() == 1) {
        const CondominioAltrui& a = altrui.front();
        testo = QStringLiteral("Il codice %1 del condominio di questo backup%2 è, in questa cartella dati, di un altro "
                               "condominio%3: il condominio del backup può esservi stato cancellato (e il codice preso "
                               "da un condominio creato dopo), oppure il backup è di un'altra cartella dati o di un "
                               "altro studio. Il ripristino sostituirebbe gli archivi di quel condominio con quelli del "
                               "backup.")
                    .arg(a.codice,
                         a.nel_backup.isEmpty() ? QString() : QStringLiteral(" (") + tra_virgolette(a.nel_backup) +
                                                                  QLatin1Char(')'),
                         a.nella_cartella.isEmpty() ? QString() : QStringLiteral(" (") +
                                                                      tra_virgolette(a.nella_cartella) +
                                                                      QLatin1Char(')'));
    } else {
        QStringList righe;
        for (const CondominioAltrui& a : altrui)
            righe << QStringLiteral("%1: nel backup %2, in questa cartella dati %3")
                         .arg(a.codice,
                              a.nel_backup.isEmpty() ? QStringLiteral("un altro condominio")
                                                     : tra_virgolette(a.nel_backup),
                              a.nella_cartella.isEmpty() ? QStringLiteral("un altro condominio")
                                                         : tra_virgolette(a.nella_cartella));
        testo = QStringLiteral("I codici di questi condomìni del backup sono, in questa cartella dati, di altri "
                               "condomìni:") +
                QChar(13) + righe.join(QChar(13)) + QChar(13) +
                QStringLiteral("I condomìni del backup possono esservi stati cancellati (e i codici presi da "
                               "condomìni creati dopo), oppure il backup è di un'altra cartella dati o di un altro "
                               "studio. Il ripristino sostituirebbe gli archivi di quei condomìni con quelli del "
                               "backup.");
    }
    return testo + QStringLiteral(" Nessun file della cartella dati è stato cambiato. Il backup non si ripristina in "
                                  "questa cartella dati, con la casella \"Ripristina dati elenco condomìni\" "
                                  "selezionata o no. Per riavere %1 del backup senza toccare quelli di questa "
                                  "cartella dati, ripristinarlo nella cartella dati da cui viene, oppure ripristinare "
                                  "un backup di tutti gli archivi di quella cartella in una cartella dati a sé, vuota.")
                       .arg(altrui.size() == 1 ? QStringLiteral("il condominio") : QStringLiteral("i condomìni"));
}

void RegistriDelRipristino(const QString& cartella, const QString& appoggio,
                           const std::map<QString, QStringList>& gestioni,
                           std::vector<std::pair<QString, DatiCondominio>>& registri,
                           std::vector<CondominioRiportato>& riportati, std::vector<GestioneCopia>& copie)
{
    registri.clear();
    riportati.clear();
    copie.clear();
    const int16_t stato = stato_archivi;
    int32_t h = 0;
    if (ApriArchivio(QDir(cartella).filePath(QStringLiteral("condo")), h) != 0) {
        stato_archivi = stato;
        return;
    }
    ContrassegniPresi presi;
    presi.PrendiDalRegistro(h);
    QSet<QString> date; // the descriptions given by this restore
    for (const auto& [codice, periodi] : gestioni) {
        DatiCondominio registrato{};
        if (periodi.isEmpty() || Leggi(h, 0, 1, codice, registrato) != 0 || registrato.attivo == 1)
            continue; // no record; or live, the backup's condominium (CondominiAltrui)
        // A free record: the condominium of the backup is registered again
        // under its code, with a description of its own, unless its periods
        // are copies of another condominium's.
        double contrassegno = 0.0;
        const QStringList propri = SenzaCopie(appoggio, codice, periodi, presi, true, copie, contrassegno);
        if (propri.isEmpty())
            continue;
        const DatiCondominio r = RegistratoDiNuovo(appoggio, codice, propri, registrato, contrassegno, date, h);
        const QString descrizione = QString::fromStdString(r.descrizione);
        presi.Prendi(contrassegno, codice, descrizione);
        registri.emplace_back(codice, r);
        riportati.push_back({codice, descrizione, registrato.codice_usato != 0});
    }
    ChiudiArchivio(h);
    stato_archivi = stato;
}

bool CondominioAttivoNelRegistro(const QString& registro, const QString& codice)
{
    const int16_t stato = stato_archivi;
    int32_t h = 0;
    bool attivo = false;
    if (ApriArchivio(registro, h) == 0) {
        DatiCondominio r{};
        attivo = Leggi(h, 0, 1, codice, r) == 0 && r.attivo == 1;
        ChiudiArchivio(h);
    }
    stato_archivi = stato;
    return attivo;
}

void RegistriTenuti(const QString& cartella, const QString& appoggio, const QString& registro_backup,
                    const std::map<QString, QStringList>& gestioni,
                    std::vector<std::pair<QString, DatiCondominio>>& registri,
                    std::vector<CondominioRiportato>& tenuti, std::vector<GestioneCopia>& copie,
                    const QStringList& non_intere)
{
    registri.clear();
    tenuti.clear();
    copie.clear();
    const QString dati = QDir(cartella).path() + QLatin1Char('/');
    // The periods of the folder's own that stand as the program makes them
    // (the restore of every archive looks at the whole folder anyway): a
    // name that is no period of ours (an empty file, a link, a named pipe,
    // a database copied alone) makes no condominium and is never opened.
    const std::map<QString, QStringList> della_cartella = GestioniInPiedi(cartella);
    std::map<QString, bool> codici; // code -> whether the backup holds periods of it
    for (const auto& [codice, periodi] : della_cartella)
        codici[codice] = false;
    for (const auto& [codice, periodi] : gestioni)
        if (!periodi.isEmpty())
            codici[codice] = true;
    for (const QString& codice : non_intere)
        codici.emplace(codice, true);

    const int16_t stato = stato_archivi;
    int32_t nuovo = 0, vecchio = 0;
    if (ApriArchivio(registro_backup, nuovo) != 0) {
        stato_archivi = stato;
        return;
    }
    if (ApriArchivio(dati + QStringLiteral("condo"), vecchio) != 0)
        vecchio = 0;
    // The marks of the condominiums the backup's registry keeps once
    // restored: a period carrying one of them under another code is a
    // copy.
    ContrassegniPresi presi;
    presi.PrendiDalRegistro(nuovo, [&](const QString& codice) { return codici.count(codice) != 0; });
    // Then those the folder registers and keeps: registered condominiums,
    // whichever code comes first, before any code whose record is free.
    for (const auto& [codice, dal_backup] : codici) {
        DatiCondominio nel_backup{}, prima{};
        if ((Leggi(nuovo, 0, 1, codice, nel_backup) != 0 || nel_backup.attivo != 1) && vecchio &&
            Leggi(vecchio, 0, 1, codice, prima) == 0 && prima.attivo == 1 && !presi.Di(prima.contrassegno, codice))
            presi.Prendi(prima.contrassegno, codice, QString::fromStdString(prima.descrizione));
    }
    QSet<QString> date;
    for (const auto& [codice, dal_backup] : codici) {
        DatiCondominio nel_backup{};
        const bool letto = Leggi(nuovo, 0, 1, codice, nel_backup) == 0;
        if (letto && nel_backup.attivo == 1)
            continue;
        const QString dove = dal_backup ? appoggio : dati;
        const auto nel_backup_periodi = gestioni.find(codice);
        const QStringList periodi = !dal_backup ? della_cartella.at(codice)
                                    : nel_backup_periodi != gestioni.end() ? nel_backup_periodi->second
                                                                           : QStringList();
        DatiCondominio prima{};
        const bool prima_letto = vecchio && Leggi(vecchio, 0, 1, codice, prima) == 0;
        if (prima_letto && prima.attivo == 1) {
            if (const auto* di = presi.Di(prima.contrassegno, codice)) {
                // Registered here with another condominium's mark: its
                // periods are copies, and it is not kept.
                for (const QString& g : periodi)
                    copie.push_back({codice, g, di->first, di->second, dal_backup});
                continue;
            }
            // The folder's record kept as it was; its description, when
            // the backup's registry gives it to another code, made unique.
            const QString base = QString::fromStdString(prima.descrizione);
            QString descrizione = base;
            for (int n = 2; date.contains(descrizione) || DescrizioneRegistrata(descrizione, codice, nuovo); ++n)
                descrizione = base + QStringLiteral(" (%1)").arg(n);
            date.insert(descrizione);
            prima.descrizione = descrizione.toStdString();
            presi.Prendi(prima.contrassegno, codice, descrizione);
            registri.emplace_back(codice, prima);
            CondominioRiportato c{codice, descrizione, false};
            c.dalla_cartella = true;
            c.mantenuto = true;
            if (descrizione != base)
                c.descrizione_prima = base;
            tenuti.push_back(c);
            continue;
        }
        double contrassegno = 0.0;
        const QStringList propri = SenzaCopie(dove, codice, periodi, presi, dal_backup, copie, contrassegno);
        if (propri.isEmpty())
            continue;
        const DatiCondominio libero = prima_letto ? prima : (letto ? nel_backup : DatiCondominio{});
        const DatiCondominio r = RegistratoDiNuovo(dove, codice, propri, libero, contrassegno, date, nuovo);
        presi.Prendi(contrassegno, codice, QString::fromStdString(r.descrizione));
        registri.emplace_back(codice, r);
        CondominioRiportato c{codice, QString::fromStdString(r.descrizione), libero.codice_usato != 0};
        c.dalla_cartella = true;
        tenuti.push_back(c);
    }
    // A condominium the backup's registry keeps live with no period
    // standing once restored would be offered with none to choose: its
    // record is freed, as the deletion of its last period frees it.
    DatiCondominio r{};
    QString chiave;
    Inizio(nuovo, 0);
    while (LeggiSuccessivo(nuovo, 0, r, &chiave) == 0) {
        if (r.attivo != 1 || codici.count(chiave))
            continue;
        DatiCondominio libero{};
        libero.codice_usato = 1;
        registri.emplace_back(chiave, libero);
        CondominioRiportato c{chiave, QString::fromStdString(r.descrizione), false};
        c.tolto = true;
        tenuti.push_back(c);
    }
    if (vecchio)
        ChiudiArchivio(vecchio);
    ChiudiArchivio(nuovo);
    stato_archivi = stato;
}

} // namespace zp
