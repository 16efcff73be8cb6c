#include "slips/FileMav.h"

#include "platform/Currency.h"
#include "platform/ScritturaFile.h"
#include "storage/CodicePagina1252.h"

#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <stdexcept>

namespace zp {

namespace {

constexpr int64_t kMassimoImportoRecordMav = 9999999999999LL;   // 13 figures
constexpr int64_t kMassimoTotaleMav = 999999999999999LL;  // 15 figures

QString TestoMav(const std::string& s)
{
    return QString::fromStdString(s);
}

// A record in the file: its 120 bytes and CR LF.
constexpr int kRigaFileMav = kLunghezzaRecordMav + 2;

// A record built field by field straight in the file's bytes, each field at
// its width; texts are turned into the code page field by field.
class RigaMav {
public:
    RigaMav() { r_.reserve(kRigaFileMav); }
    // A record of the MAV: blank, type and progressive number.
    RigaMav(const char* tipo, int progressivo) : RigaMav()
    {
        fisso(" ").fisso(tipo).cifre(progressivo, 7);
    }

    RigaMav& fisso(const char* testo)
    {
        r_.append(testo);
        return *this;
    }
    RigaMav& carattere(char c)
    {
        r_.append(c);
        return *this;
    }
    // A text left-aligned in its field: padded with blanks, cut to its
    // first characters.
    RigaMav& sinistra(const QString& testo, int larghezza)
    {
        return spazi(larghezza - testo1252(testo, larghezza));
    }
    RigaMav& sinistra(const std::string& testo, int larghezza)
    {
        // Printable ASCII, the usual text, stays as it is, byte for byte.
        if (std::all_of(testo.begin(), testo.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
            const int n = std::min(static_cast<int>(testo.size()), larghezza);
            r_.append(testo.data(), n);
            return spazi(larghezza - n);
        }
        return sinistra(TestoMav(testo), larghezza);
    }
    // A text right-aligned in its field; a longer one keeps its first
    // characters.
    RigaMav& destra(const QString& testo, int larghezza)
    {
        const QString t = TestoPerCodicePagina1252(testo);
        spazi(larghezza - static_cast<int>(std::min<qsizetype>(t.size(), larghezza)));
        scrivi1252(QStringView(t).left(larghezza));
        return *this;
    }
    RigaMav& cifre(int64_t valore, int larghezza)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%0*lld", larghezza, static_cast<long long>(valore));
        r_.append(buffer);
        return *this;
    }
    RigaMav& spazi(int n)
    {
        if (n > 0) r_.append(n, ' ');
        return *this;
    }
    // The record completed with blanks to its 120 bytes, then CR LF.
    QByteArray fine()
    {
        if (r_.size() > kLunghezzaRecordMav) r_.truncate(kLunghezzaRecordMav);
        spazi(kLunghezzaRecordMav - static_cast<int>(r_.size()));
        r_.append("\r\n", 2);
        return std::move(r_);
    }

private:
    // Appends at most `larghezza` characters of the text in the code page;
    // returns how many.
    int testo1252(const QString& testo, int larghezza)
    {
        const QString t = TestoPerCodicePagina1252(testo);
        const auto n = static_cast<int>(std::min<qsizetype>(t.size(), larghezza));
        scrivi1252(QStringView(t).left(n));
        return n;
    }
    void scrivi1252(QStringView t)
    {
        const qsizetype inizio = r_.size();
        r_.resize(inizio + t.size());
        ScriviCodicePagina1252(t, r_.data() + inizio);
    }

    QByteArray r_;
};

// The 120 characters of a record of the file.
QString TestoRecordMav(const QByteArray& riga)
{
    return TestoDaCodicePagina1252(riga.left(kLunghezzaRecordMav));
}

QByteArray RigaFileMav(const QString& record)
{
    QByteArray b(kRigaFileMav, Qt::Uninitialized);
    ScriviCodicePagina1252(record, b.data());
    b[kLunghezzaRecordMav] = '\r';
    b[kLunghezzaRecordMav + 1] = '\n';
    return b;
}

// Writes the figures of a whole number at `destinazione`, `larghezza`
// figures with leading zeros.
void CifreInMav(char* destinazione, int64_t valore, int larghezza)
{
    for (int i = larghezza - 1; i >= 0; --i) {
        destinazione[i] = static_cast<char>('0' + valore % 10);
        valore /= 10;
    }
}

char ValutaMav(bool euro)
{
    return euro ? 'E' : 'I';
}

// The numeric value of a text read as far as it forms a number, blanks
// ignored: an optional sign, figures, a decimal point and figures. Rounded
// half away from zero; 0 when nothing forms a number.
int64_t ValoreNumericoMav(const QString& testo)
{
    qsizetype i = 0;
    const qsizetype n = testo.size();
    auto salta = [&] {
        while (i < n && testo[i] == u' ') ++i;
    };
    salta();
    bool negativo = false;
    if (i < n && (testo[i] == u'-' || testo[i] == u'+')) {
        negativo = testo[i] == u'-';
        ++i;
    }
    int64_t intero = 0;
    bool cifre = false;
    for (salta(); i < n && testo[i] >= u'0' && testo[i] <= u'9'; salta()) {
        if (intero > kMassimoTotaleMav) return 0;
        intero = intero * 10 + (testo[i].unicode() - u'0');
        cifre = true;
        ++i;
    }
    if (i < n && testo[i] == u'.') {
        ++i;
        salta();
        if (i < n && testo[i] >= u'5' && testo[i] <= u'9') ++intero;
    }
    if (!cifre) return 0;
    return negativo ? -intero : intero;
}

// The instalment's number of a record "51": its key in "sd" as a number,
// 0 when it does not fit the field's ten figures.
int64_t NumeroRataMav(const QString& chiave)
{
    // The usual key: eight figures.
    if (chiave.size() == 8) {
        int64_t numero = 0;
        bool cifre = true;
        for (const QChar c : chiave) {
            cifre = cifre && c >= u'0' && c <= u'9';
            numero = numero * 10 + (c.unicode() - u'0');
        }
        if (cifre) return numero;
    }
    const int64_t numero = ValoreNumericoMav(chiave);
    return numero < 0 || numero > 9999999999LL ? 0 : numero;
}

} // namespace

QString CodiceBancaMav(const QString& testo)
{
    int64_t v = ValoreNumericoMav(testo);
    if (v < 0 || v > 99999) v = 0;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%05lld", static_cast<long long>(v));
    return QString::fromLatin1(buffer);
}

std::optional<int64_t> ImportoMav(Currency importo, bool euro)
{
    try {
        if (importo.isNegative()) return std::nullopt;
        if (euro) importo = importo * 100;
        const int64_t unita = importo.roundHalfAwayFromZero(0).raw() / Currency::kScala;
        if (unita > kMassimoImportoRecordMav) return std::nullopt;
        return unita;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<int64_t> ImportoMav(double addebito, bool euro)
{
    try {
        return ImportoMav(Currency(addebito), euro);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString DataCreazioneMav(const QString& data)
{
    return data.mid(0, 2) + data.mid(3, 2) + data.mid(8, 2);
}

namespace {

// The start of the opening and closing records (IM, EF): their type, the
// sender, the receiving bank, the creation date and the support's name.
RigaMav TestaMav(const char* tipo, const BancaMav& banca, const QString& data_creazione)
{
    RigaMav r;
    r.fisso(" ")
        .fisso(tipo)
        .destra(banca.sia, 5)
        .sinistra(CodiceBancaMav(banca.abi), 5)
        .sinistra(data_creazione, 6)
        .sinistra(banca.supporto, 20);
    return r;
}

// The records as lines of the file.
QByteArray LineaIM(const BancaMav& banca, const QString& data_creazione, bool euro)
{
    return TestaMav("IM", banca, data_creazione)
        .spazi(74)
        .carattere(ValutaMav(euro))
        .fisso("000000")
        .fine();
}

QByteArray Linea14(const BancaMav& banca, int progressivo, const DatiScadenza& scadenza, int64_t importo, bool euro)
{
    const QString data = TestoMav(scadenza.data);
    return RigaMav("14", progressivo)
        .spazi(12)
        .sinistra(data.mid(6, 2) + data.mid(4, 2) + data.mid(2, 2), 6)
        .fisso("07000")
        .cifre(importo, 13)
        .fisso("-")
        .sinistra(CodiceBancaMav(banca.abi), 5)
        .sinistra(CodiceBancaMav(banca.cab), 5)
        .spazi(34)
        .destra(banca.sia, 5)
        .fisso("4")
        .spazi(22)
        .carattere(ValutaMav(euro))
        .fine();
}

QByteArray Linea20(int progressivo, const DatiCondominio& condominio)
{
    return RigaMav("20", progressivo).sinistra(condominio.descrizione, 48).sinistra(condominio.citta, 24).fine();
}

QByteArray Linea30(int progressivo, const DatiNominativo& persona)
{
    return RigaMav("30", progressivo)
        .sinistra(persona.nominativo, 30)
        .spazi(30)
        .sinistra(persona.codice_fiscale, 50)
        .fine();
}

QByteArray Linea40(int progressivo, const DatiNominativo& persona)
{
    return RigaMav("40", progressivo)
        .sinistra(persona.indirizzo, 30)
        .sinistra(persona.cap, 5)
        .sinistra(persona.citta, 23)
        .sinistra(persona.provincia, 2)
        .fine();
}

QByteArray Linea50(int progressivo, const DatiScadenza& scadenza)
{
    return RigaMav("50", progressivo).sinistra(scadenza.descrizione, 40).fine();
}

QByteArray Linea51(int progressivo, const QString& chiave)
{
    return RigaMav("51", progressivo).cifre(NumeroRataMav(chiave), 10).fine();
}

QByteArray Linea70(int progressivo)
{
    return RigaMav("70", progressivo).spazi(84).fisso("E").fine();
}

QByteArray LineaEF(const BancaMav& banca, const QString& data_creazione, int mav, int64_t totale, bool euro)
{
    return TestaMav("EF", banca, data_creazione)
        .spazi(6)
        .cifre(mav, 7)
        .cifre(totale, 15)
        .fisso("000000000000000")
        .cifre(7LL * mav + 2, 7)
        .spazi(24)
        .carattere(ValutaMav(euro))
        .fisso("000000")
        .fine();
}

} // namespace

QString RecordIM(const BancaMav& banca, const QString& data_creazione, bool euro)
{
    return TestoRecordMav(LineaIM(banca, data_creazione, euro));
}

QString Record14(const BancaMav& banca, int progressivo, const DatiScadenza& scadenza, int64_t importo, bool euro)
{
    return TestoRecordMav(Linea14(banca, progressivo, scadenza, importo, euro));
}

QString Record20(int progressivo, const DatiCondominio& condominio)
{
    return TestoRecordMav(Linea20(progressivo, condominio));
}

QString Record30(int progressivo, const DatiNominativo& persona)
{
    return TestoRecordMav(Linea30(progressivo, persona));
}

QString Record40(int progressivo, const DatiNominativo& persona)
{
    return TestoRecordMav(Linea40(progressivo, persona));
}

QString Record50(int progressivo, const DatiScadenza& scadenza)
{
    return TestoRecordMav(Linea50(progressivo, scadenza));
}

QString Record51(int progressivo, const QString& chiave)
{
    return TestoRecordMav(Linea51(progressivo, chiave));
}

QString Record70(int progressivo)
{
    return TestoRecordMav(Linea70(progressivo));
}

QString RecordEF(const BancaMav& banca, const QString& data_creazione, int mav, int64_t totale, bool euro)
{
    return TestoRecordMav(LineaEF(banca, data_creazione, mav, totale, euro));
}

const DatiNominativo& RataMav::Persona() const
{
    static const DatiNominativo vuota;
    return persona ? *persona : vuota;
}

QStringList ContenutoFileMav::Record() const
{
    QStringList r;
    for (qsizetype i = 0; i + kLunghezzaRecordMav <= dati.size(); i += kRigaFileMav)
        r << TestoDaCodicePagina1252(dati.mid(i, kLunghezzaRecordMav));
    return r;
}

QByteArray DatiFileMav(const QStringList& record)
{
    QByteArray dati;
    dati.reserve(record.size() * kRigaFileMav);
    for (const QString& r : record) dati += RigaFileMav(r);
    return dati;
}

ContenutoFileMav CompilaFileMav(const BancaMav& banca, bool euro, const DatiCondominio& condominio,
                                const std::vector<RataMav>& rate, const QString& data_creazione)
{
    ContenutoFileMav f;
    f.scritte.reserve(rate.size());
    f.importi.reserve(rate.size());
    // The file is written straight in its bytes. The records that differ
    // from one MAV to the next only in a few figures are built once and
    // copied: the bank's and the condominium's records, each person's two
    // and each reason's one.
    f.dati.resize(static_cast<qsizetype>(rate.size() * 7 + 2) * kRigaFileMav);
    char* p = f.dati.data();
    // The progressive number's figures, written once per MAV and copied
    // into its seven records.
    char figure[7];
    auto aggiungi = [&p, &figure](const QByteArray& riga) {
        std::memcpy(p, riga.constData(), kRigaFileMav);
        std::memcpy(p + 3, figure, sizeof figure);
        p += kRigaFileMav;
    };
    const QByteArray im = LineaIM(banca, data_creazione, euro);
    std::memcpy(p, im.constData(), kRigaFileMav);
    p += kRigaFileMav;
    const QByteArray modello14 = Linea14(banca, 0, DatiScadenza{}, 0, euro);
    const QByteArray modello20 = Linea20(0, condominio);
    const QByteArray modello51 = Linea51(0, QString());
    const QByteArray modello70 = Linea70(0);
    std::unordered_map<const DatiNominativo*, std::pair<QByteArray, QByteArray>> persone;
    std::unordered_map<std::string, QByteArray> causali;
    // The MAV before's person and reason: the instalments of one person
    // follow each other in the list.
    const DatiNominativo* persona_prima = nullptr;
    const std::pair<QByteArray, QByteArray>* righe_persona = nullptr;
    const std::string* causale_prima = nullptr;
    const QByteArray* riga_causale = nullptr;
    int progressivo = 0;
    for (int i = 0; i < static_cast<int>(rate.size()); ++i) {
        const RataMav& r = rate[static_cast<size_t>(i)];
        if (!r.persona_trovata) {
            f.escluse.push_back({i, QStringLiteral("nominativo non trovato")});
            continue;
        }
        const std::optional<int64_t> importo = r.dovuto ? ImportoMav(*r.dovuto, euro) : std::nullopt;
        if (!importo) {
            f.escluse.push_back({i, r.dovuto && r.dovuto->isNegative() ? QStringLiteral("importo negativo")
                                                                       : QStringLiteral("importo troppo elevato")});
            continue;
        }
        if (f.totale + *importo > kMassimoTotaleMav) {
            f.escluse.push_back({i, QStringLiteral("totale del file troppo elevato")});
            continue;
        }
        ++progressivo;
        f.totale += *importo;
        f.scritte.push_back(i);
        f.importi.push_back(*importo);
        CifreInMav(figure, progressivo, 7);

        const std::string& data = r.scadenza.data;
        if (data.size() == 8 && std::all_of(data.begin(), data.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            char* r14 = p;
            aggiungi(modello14);
            const size_t posizioni[6] = {6, 7, 4, 5, 2, 3};
            for (int k = 0; k < 6; ++k) r14[22 + k] = data[posizioni[k]];
            CifreInMav(r14 + 33, *importo, 13);
        } else {
            aggiungi(Linea14(banca, progressivo, r.scadenza, *importo, euro));
        }
        aggiungi(modello20);
        const DatiNominativo& persona = r.Persona();
        if (&persona != persona_prima) {
            auto pe = persone.find(&persona);
            if (pe == persone.end())
                pe = persone
                         .emplace(&persona, std::pair<QByteArray, QByteArray>(Linea30(0, persona),
                                                                              Linea40(0, persona)))
                         .first;
            persona_prima = &persona;
            righe_persona = &pe->second;
        }
        aggiungi(righe_persona->first);
        aggiungi(righe_persona->second);
        if (!causale_prima || *causale_prima != r.scadenza.descrizione) {
            auto c = causali.find(r.scadenza.descrizione);
            if (c == causali.end())
                c = causali.emplace(r.scadenza.descrizione, Linea50(0, r.scadenza)).first;
            causale_prima = &c->first;
            riga_causale = &c->second;
        }
        aggiungi(*riga_causale);
        char* r51 = p;
        aggiungi(modello51);
        CifreInMav(r51 + 10, NumeroRataMav(r.chiave), 10);
        aggiungi(modello70);
    }
    const QByteArray ef = LineaEF(banca, data_creazione, progressivo, f.totale, euro);
    std::memcpy(p, ef.constData(), kRigaFileMav);
    p += kRigaFileMav;
    f.dati.truncate(p - f.dati.constData());
    return f;
}

bool ScriviFileMav(const QString& percorso, const QByteArray& dati, QString* errore)
{
    return ScriviFileIntero(percorso, dati, errore);
}

} // namespace zp
