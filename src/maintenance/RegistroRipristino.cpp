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

} // namespace registro_ripristino_interno

using namespace registro_ripristino_interno;

int RegistriDelRipristino(const QString& cartella, const QString& appoggio,
                          const std::map<QString, QStringList>& gestioni,
                          std::vector<std::pair<QString, DatiCondominio>>& registri,
                          std::vector<CondominioRiportato>& riportati, QString* errore)
{
    registri.clear();
    riportati.clear();
    const int16_t stato = stato_archivi;
    int32_t h = 0;
    if (ApriArchivio(QDir(cartella).filePath(QStringLiteral("condo")), h) != 0) {
        stato_archivi = stato;
        return 0;
    }
    int esito = 0;
    QSet<QString> date; // the descriptions given by this restore
    for (const auto& [codice, periodi] : gestioni) {
        DatiCondominio registrato{};
        if (periodi.isEmpty() || Leggi(h, 0, 1, codice, registrato) != 0)
            continue;
        std::vector<double> contrassegni;
        for (const QString& g : periodi)
            contrassegni.push_back(ContrassegnoGestione(appoggio + codice + g + QStringLiteral("ges")));
        if (registrato.attivo == 1) {
            if (std::all_of(contrassegni.begin(), contrassegni.end(),
                            [&](double c) { return c == registrato.contrassegno; }))
                continue; // the same condominium
            const QString altro = QString::fromStdString(registrato.descrizione);
            if (errore)
                *errore = QStringLiteral("Il codice %1 del condominio di questo backup è, in questa cartella dati, di un "
                                         "altro condominio%2: il condominio del backup può esservi stato cancellato "
                                         "(e il codice preso da un condominio creato dopo), oppure il backup è di "
                                         "un'altra cartella dati o di un altro studio. Il ripristino sostituirebbe "
                                         "gli archivi di quel condominio con quelli del backup. Nessun file della cartella dati è stato cambiato. Il "
                                         "condominio del backup si riporta ripristinando un backup di tutti gli "
                                         "archivi (fatto con la casella \"Backup di tutti gli archivi della "
                                         "directory di Zeplano\"), che contiene anche l'elenco dei condomìni, con la "
                                         "casella \"Ripristina dati elenco condomìni\" selezionata.")
                              .arg(codice, altro.isEmpty() ? QString() : QStringLiteral(" (\"") + altro +
                                                                              QStringLiteral("\")"));
            esito = -11;
            break;
        }
        // A free record: the condominium of the backup is registered again
        // under its code, with a description of its own.
        const DatiCondominio r =
            RegistratoDiNuovo(appoggio, codice, periodi, registrato, contrassegni.back(), date, h);
        const QString descrizione = QString::fromStdString(r.descrizione);
        registri.emplace_back(codice, r);
        riportati.push_back({codice, descrizione, registrato.codice_usato != 0});
    }
    ChiudiArchivio(h);
    stato_archivi = stato;
    if (esito != 0) {
        registri.clear();
        riportati.clear();
    }
    return esito;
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
                    std::vector<CondominioRiportato>& tenuti)
{
    registri.clear();
    tenuti.clear();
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

    const int16_t stato = stato_archivi;
    int32_t nuovo = 0, vecchio = 0;
    if (ApriArchivio(registro_backup, nuovo) != 0) {
        stato_archivi = stato;
        return;
    }
    if (ApriArchivio(dati + QStringLiteral("condo"), vecchio) != 0)
        vecchio = 0;
    QSet<QString> date;
    for (const auto& [codice, dal_backup] : codici) {
        DatiCondominio nel_backup{};
        const bool letto = Leggi(nuovo, 0, 1, codice, nel_backup) == 0;
        if (letto && nel_backup.attivo == 1)
            continue;
        DatiCondominio prima{};
        const bool prima_letto = vecchio && Leggi(vecchio, 0, 1, codice, prima) == 0;
        if (prima_letto && prima.attivo == 1) {
            // The folder's record kept as it was; its description, when
            // the backup's registry gives it to another code, made unique.
            const QString base = QString::fromStdString(prima.descrizione);
            QString descrizione = base;
            for (int n = 2; date.contains(descrizione) || DescrizioneRegistrata(descrizione, codice, nuovo); ++n)
                descrizione = base + QStringLiteral(" (%1)").arg(n);
            date.insert(descrizione);
            prima.descrizione = descrizione.toStdString();
            registri.emplace_back(codice, prima);
            CondominioRiportato c{codice, descrizione, false};
            c.dalla_cartella = true;
            c.mantenuto = true;
            if (descrizione != base)
                c.descrizione_prima = base;
            tenuti.push_back(c);
            continue;
        }
        const QString dove = dal_backup ? appoggio : dati;
        const QStringList periodi = dal_backup ? gestioni.at(codice) : della_cartella.at(codice);
        const DatiCondominio libero = prima_letto ? prima : (letto ? nel_backup : DatiCondominio{});
        const DatiCondominio r = RegistratoDiNuovo(
            dove, codice, periodi, libero, ContrassegnoGestione(dove + codice + periodi.back() + QStringLiteral("ges")),
            date, nuovo);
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
