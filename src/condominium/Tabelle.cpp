/*
 * Gives the table windows their access to the archives, along with number and placement helpers. A
 * new table takes two steps: Nuovo_numero_tabella yields the number, then Registra_tabella inserts
 * the table under the key Chiave_tabella makes of it. Archive calls leave their outcome in the
 * shared stato_archivi, which must be tested before the next call replaces it. Changes run inside
 * a GruppoScritture and count once Conferma succeeds; numbering, registering and deleting first
 * read again under the lock what they depend on. For the split, the same column list must serve
 * Leggi_ripartizione and Scrivi_ripartizione.
 */
#include "condominium/Tabelle.h"
#include "platform/widgets/Tastierino.h"
#include "shell/Dimensioni.h"

#include "storage/Archivi.h"
#include "storage/ArchiviGruppo.h"
#include "storage/ErroreArchivi.h"
#include "storage/Formato.h"
#include "storage/GruppoScritture.h"
#include "storage/QRB1.h"
#include "storage/Sfondo.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <tuple>

namespace zp {

// Table numbers index these arrays directly, so both need 901 elements for number 900 to be valid;
// a change to one size alone stops the build.
static_assert(std::tuple_size_v<decltype(DatiUnita::valori_tabelle)> == kUltimaTabellaPossibile + 1);
static_assert(std::tuple_size_v<decltype(DatiRipartizioneEdificio::valori_tabelle)> ==
              kUltimaTabellaPossibile + 1);

// Padding to three digits makes text order and number order agree: "009" comes before "010", while
// "9" would come after "10".
QString Chiave_tabella(int numero)
{
    return QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0'));
}

int Numero_tabella(const QString& chiave)
{
    bool ok = false;
    const int n = chiave.trimmed().toInt(&ok);
    return ok ? n : 0;
}

namespace {

// Reads all tables in the order of the given index. An archive that does not open gives an empty
// list and is not closed.
std::vector<TabellaRegistrata> Leggi_tabelle_per_indice(int indice)
{
    std::vector<TabellaRegistrata> tabelle;
    Apri_tab();
    if (stato_archivi == 0) {
        Inizio(arch_tab, indice);
        TabellaRegistrata t;
        while (LeggiSuccessivo(arch_tab, indice, t.dati, &t.chiave) == 0)
            tabelle.push_back(t);
        Chiudi_tab();
    }
    return tabelle;
}

} // namespace

std::vector<TabellaRegistrata> Tabelle_per_descrizione()
{
    return Leggi_tabelle_per_indice(1);
}

std::vector<TabellaRegistrata> Tabelle_per_numero()
{
    return Leggi_tabelle_per_indice(0);
}

std::optional<TabellaRegistrata> Cerca_tabella(const QString& descrizione)
{
    const QString testo = descrizione.trimmed();
    // Answered before the archive is opened.
    if (testo.isEmpty())
        return std::nullopt;
    std::optional<TabellaRegistrata> trovata;
    Apri_tab();
    if (stato_archivi == 0) {
        TabellaRegistrata t;
        // The index key is cut to the field's 30 characters: only a whole
        // match counts.
        if (Leggi(arch_tab, 1, 1, testo, t.dati, &t.chiave) == 0 &&
            QString::fromStdString(t.dati.descrizione) == testo)
            trovata = t;
        Chiudi_tab();
    }
    return trovata;
}

int Nuovo_numero_tabella()
{
    // The counter is read again under its archive's write lock, so that a
    // table registered meanwhile from another workstation is counted and two
    // workstations never take the same number.
    GruppoScritture gruppo;
    if (gruppo.Prendi({{arch_condo, kArchivioCondominio}}, 774) != 0)
        return -1;
    // Reads into the shared rec_condo, so the count starts from the stored record and not from the
    // copy in memory.
    if (Leggi(arch_condo, 0, 1, codice_condominio, rec_condo) != 0) {
        Errore_archivi(5, kArchivioCondominio, 774);
        return -1;
    }
    // Tested before the increase, so the record stays as read: at 899 the caller still gets 900,
    // at 900 it gets 0.
    if (rec_condo.ultima_tabella >= kUltimaTabellaPossibile)
        return 0;
    // The increase must precede the copy, because the write takes recw_condo. A counter at 41
    // becomes 42, and the table's key "042".
    ++rec_condo.ultima_tabella;
    Copia_record_condo();
    Scrivi(arch_condo, codice_condominio, recw_condo, 2);
    if (stato_archivi == 0)
        gruppo.Conferma();
    Errore_archivi(4, kArchivioCondominio, 774);
    return stato_archivi == 0 ? rec_condo.ultima_tabella : -1;
}

EsitoNuovaTabella Registra_tabella(const QString& chiave, const DatiTabella& t)
{
    // Both checks and the insertion happen while the group holds the lock, so no other workstation
    // can change the tables between them.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri({Apri_tab, Chiudi_tab, &arch_tab, kArchivioTabella}) || archivi.Prendi(gruppo, 780) != 0)
        return EsitoNuovaTabella::Errore;
    const QString descrizione = QString::fromStdString(t.descrizione);
    DatiTabella letta;
    // The index key is cut to the field's 30 characters: only a whole match
    // counts (as Cerca_tabella).
    if (Leggi(arch_tab, 1, 1, descrizione, letta) == 0 && QString::fromStdString(letta.descrizione) == descrizione) {
        gruppo.Conferma(); // nothing written
        return EsitoNuovaTabella::Doppia;
    }
    // An empty base key settles the matter without a lookup. The record read into letta is not
    // used: only its existence counts.
    if (t.tipo == TipoTabella_Mista &&
        (t.tabella_base.empty() || Leggi(arch_tab, 0, 1, QString::fromStdString(t.tabella_base), letta) != 0)) {
        gruppo.Conferma(); // nothing written
        return EsitoNuovaTabella::SenzaBase;
    }
    Scrivi(arch_tab, chiave, t, 1);
    if (stato_archivi == 0)
        gruppo.Conferma();
    Errore_archivi(4, kArchivioTabella, 780);
    return stato_archivi == 0 ? EsitoNuovaTabella::Registrata : EsitoNuovaTabella::Errore;
}

namespace {

// Whether an expense item (arch_spe, open) names the table.
UsoTabella Uso_tabella_in(const QString& chiave)
{
    // Expense items hold the table's number and not its key, so "007" is compared as 7.
    const int numero = Numero_tabella(chiave);
    UsoTabella uso;
    Inizio(arch_spe, 1);
    DatiVoceSpesa voce;
    while (LeggiSuccessivo(arch_spe, 1, voce) == 0) {
        if (voce.numero_tabella == numero) {
            // The first item found is enough; its description goes back so that the caller can
            // name it.
            uso = {UsoTabella::VoceSpesa, QString::fromStdString(voce.descrizione)};
            break;
        }
    }
    // Status 1 is the ordinary end of the scan. Any other status with no item found leaves unread
    // items that might name the table, so it must not pass as free.
    if (uso.tipo == UsoTabella::Libera && stato_archivi != 1)
        uso.tipo = UsoTabella::Sconosciuto; // the scan broke off
    return uso;
}

} // namespace

UsoTabella Uso_tabella(const QString& chiave)
{
    UsoTabella uso;
    Apri_spe();
    if (stato_archivi != 0) {
        // Without the expense items the use cannot be ruled out.
        uso.tipo = UsoTabella::Sconosciuto;
        return uso;
    }
    uso = Uso_tabella_in(chiave);
    Chiudi_spe();
    return uso;
}

UsoTabella Elimina_tabella(const QString& chiave, const QString& descrizione, bool* eliminata)
{
    *eliminata = false;
    // The table and the expense items are read again under their write
    // locks: the table listed, not another one under its key, and an item
    // put on it meanwhile at another workstation keeps it; none can be put
    // on it until it is gone.
    UsoTabella uso;
    // Set first, so that the early returns for a failed opening, lock or read never look like a
    // free table.
    uso.tipo = UsoTabella::Sconosciuto;
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri({Apri_spe, Chiudi_spe, &arch_spe, kArchivioSpese}) ||
        !archivi.Apri({Apri_tab, Chiudi_tab, &arch_tab, kArchivioTabella}) || archivi.Prendi(gruppo, 774) != 0)
        return uso;
    DatiTabella ora;
    // 0 means found and 1 not there; both are answers to go on with, while any other status is a
    // failure and is reported.
    const int16_t letta = Leggi(arch_tab, 0, 1, chiave, ora);
    if (letta != 0 && letta != 1) {
        Errore_archivi(5, kArchivioTabella, 774);
        return uso;
    }
    if (letta == 1 || QString::fromStdString(ora.descrizione) != descrizione) {
        uso.tipo = UsoTabella::Cambiata;
        return uso;
    }
    // Uses the inner scan because the expense items are already open and locked here; Uso_tabella
    // would open and close them itself.
    uso = Uso_tabella_in(chiave);
    if (uso.tipo != UsoTabella::Libera)
        return uso;
    Cancella(arch_tab, chiave);
    // Status 1 is accepted too, as the table is then gone anyway. The result stays Libera even
    // when the deletion fails, so callers must look at eliminata.
    if (stato_archivi == 0 || stato_archivi == 1)
        *eliminata = gruppo.Conferma() == 0;
    Errore_archivi(6, kArchivioTabella, 774);
    return uso;
}

QString Composizione_mista(double quota_fissa, const std::optional<QString>& descrizione_base,
                           const QString& chiave_base)
{
    // Three cases: a base found gives its description, a blank key says that none was given, and a
    // key without a table is quoted, as in "(tabella 012 non più registrata)".
    QString base;
    if (descrizione_base)
        base = *descrizione_base;
    else if (chiave_base.trimmed().isEmpty())
        base = QStringLiteral("(tabella non indicata)");
    else
        base = QStringLiteral("(tabella ") + chiave_base.trimmed() + QStringLiteral(" non più registrata)");
    return Format(quota_fissa, QStringLiteral("00.00")) +
           QStringLiteral("% quota fissa, rimamente quota secondo tabella ") + base;
}

std::vector<ColonnaRipartizione> Colonne_ripartizione()
{
    std::vector<ColonnaRipartizione> colonne;
    for (const TabellaRegistrata& t : Tabelle_per_numero()) {
        // The number is kept beside the description because columns skip numbers: with tables 1, 2
        // and 5, the third column belongs to number 5.
        const int numero = Numero_tabella(t.chiave);
        // Meter tables are not split among the buildings; a number outside
        // the value arrays has no place in them.
        if (t.dati.tipo == TipoTabella_Contatori || numero < 1 || numero > kUltimaTabellaPossibile)
            continue;
        colonne.push_back({numero, QString::fromStdString(t.dati.descrizione)});
    }
    return colonne;
}

namespace {

// Building 7 has the key "07".
QString Chiave_edificio_ted(int edificio)
{
    return QStringLiteral("%1").arg(edificio, 2, 10, QLatin1Char('0'));
}

} // namespace

MatriceRipartizione Leggi_ripartizione(const std::vector<ColonnaRipartizione>& colonne, int numero_edifici)
{
    // The matrix has its full size before anything is read, so callers can index it whatever
    // happens below. A negative count becomes 0, since as an unsigned size it would be enormous.
    MatriceRipartizione valori(static_cast<std::size_t>(std::max(numero_edifici, 0)),
                               std::vector<std::optional<double>>(colonne.size()));
    Apri_ted();
    if (stato_archivi != 0)
        return valori;
    for (int b = 1; b <= numero_edifici; ++b) {
        DatiRipartizioneEdificio rec;
        if (Leggi(arch_ted, 0, 1, Chiave_edificio_ted(b), rec) != 0)
            continue;
        // Values are picked by table number and not by column position. A record that was read
        // fills all its cells, zeros included.
        for (std::size_t c = 0; c < colonne.size(); ++c)
            valori[static_cast<std::size_t>(b - 1)][c] = rec.valori_tabelle[static_cast<std::size_t>(colonne[c].numero)];
    }
    Chiudi_ted();
    return valori;
}

void Scrivi_ripartizione(const std::vector<ColonnaRipartizione>& colonne, const MatriceRipartizione& valori)
{
    Apri_ted();
    if (stato_archivi != 0)
        return;
    GruppoScritture gruppo; // every building's row, or none
    for (std::size_t r = 0; r < valori.size(); ++r) {
        // Starts from zeros and not from the stored record, so table numbers without a column are
        // written as 0.
        DatiRipartizioneEdificio rec{};
        for (std::size_t c = 0; c < colonne.size() && c < valori[r].size(); ++c)
            rec.valori_tabelle[static_cast<std::size_t>(colonne[c].numero)] = valori[r][c].value_or(0.0);
        Scrivi(arch_ted, Chiave_edificio_ted(static_cast<int>(r) + 1), rec, 0);
        Errore_archivi(4, kArchivioRipartizioneEdifici, 809);
        // The first failure ends the loop, since the rows count only together.
        if (gruppo.Stato() != 0)
            break; // reported; nothing of the group is left
    }
    // Confirmed once, after the last row and before the archive is closed.
    if (gruppo.Stato() == 0 && gruppo.Conferma() != 0)
        Errore_archivi(4, kArchivioRipartizioneEdifici, 809);
    Chiudi_ted();
}

std::optional<double> Numero_cella(const QString& testo)
{
    // Takes "12", "12,5", "12,", ",5" and "-3"; refuses an empty text, a lone comma, "1.5" and
    // "1,2,3".
    static const QRegularExpression numero(QStringLiteral("^-?([0-9]+(,[0-9]*)?|,[0-9]+)$"));
    const QString t = testo.trimmed();
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    QString punto = t;
    punto.replace(QLatin1Char(','), QLatin1Char('.'));
    if (punto.endsWith(QLatin1Char('.')))
        punto.chop(1);
    bool ok = false;
    const double v = punto.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString Testo_cella(double valore)
{
    // Fixed notation never yields an exponent. 12.5 goes from "12.500000000" to "12.5" and then
    // "12,5"; for 100 the point stops the stripping, so the zeros of the whole part survive.
    QString t = QString::number(valore, 'f', 9);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    // A tiny negative such as -0.0000000001 is cut to "-0" by the steps above and would show a
    // meaningless sign.
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

int Pixel(const QWidget* w, int twips)
{
    const int dpi = w ? w->logicalDpiX() : 96;
    // An inch has 1440 twips; the added 720 is half of that and rounds to the nearest pixel. 2500
    // twips at 96 dpi are 166.67 and give 167.
    return (twips * dpi + 720) / 1440;
}

namespace {

// Places a window the first time it is shown.
class PosizioneInizialeFinestra : public QObject {
public:
    // Belongs to the window, so it goes with it even if the window is never shown.
    PosizioneInizialeFinestra(QWidget* finestra, bool centrata) : QObject(finestra), centrata_(centrata)
    {
        finestra->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show) {
            Posiziona(static_cast<QWidget*>(oggetto));
            // Works once: later shows leave the window where the user put it. The object is
            // running its own event filter here, so deletion has to wait for the event loop.
            oggetto->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    void Posiziona(QWidget* finestra) const { Colloca_al_centro(finestra, centrata_ ? 2 : 8); }

    bool centrata_;
};

} // namespace

void Prepara_finestra(QWidget* finestra, bool centrata_verticalmente)
{
    ApplicaSfondo(finestra);
    // Needs no variable, as the window owns the object; it must be in place before the first show.
    new PosizioneInizialeFinestra(finestra, centrata_verticalmente);
}

void Virgola_tastierino(QWidget* finestra)
{
    AbilitaVirgolaTastierino(finestra);
}

} // namespace zp
