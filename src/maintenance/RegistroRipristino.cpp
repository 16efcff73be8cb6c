#include "maintenance/RegistroRipristino.h"

#include "condominium/CreaCondominio.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"

#include <QDir>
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
                *errore = QStringLiteral("Il condominio %1 di questo backup è stato cancellato e il suo codice, %1, è "
                                         "ora di un altro condominio%2: il ripristino ne sostituirebbe gli archivi "
                                         "con quelli del backup. Nessun file della cartella dati è stato cambiato. Il "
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
        DatiCondominio r{};
        r.codice_usato = 1;
        r.attivo = 1;
        r.contrassegno = contrassegni.back();
        Struttura(appoggio, codice, periodi, r);
        const QString base = QStringLiteral("Condominio ") + codice;
        QString descrizione = base;
        for (int n = 2; date.contains(descrizione) || DescrizioneRegistrata(descrizione, codice, h); ++n)
            descrizione = base + QStringLiteral(" (%1)").arg(n);
        date.insert(descrizione);
        r.descrizione = descrizione.toStdString();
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

} // namespace zp
