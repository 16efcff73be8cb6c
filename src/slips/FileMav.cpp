#include "slips/FileMav.h"

#include "storage/CodicePagina1252.h"
#include "storage/Currency.h"

#include <QSaveFile>
#include <stdexcept>

namespace zp {

namespace {

constexpr int64_t kMassimoImportoRecordMav = 9999999999999LL;   // 13 figures
constexpr int64_t kMassimoTotaleMav = 999999999999999LL;  // 15 figures

QString TestoMav(const std::string& s)
{
    return QString::fromStdString(s);
}

// A text left-aligned in its field: padded with blanks, cut to its first
// characters.
QString SinistraMav(const QString& testo, int larghezza)
{
    return TestoPerCodicePagina1252(testo).leftJustified(larghezza, u' ', true);
}

// A text right-aligned in its field; a longer one keeps its first characters.
QString DestraMav(const QString& testo, int larghezza)
{
    const QString t = TestoPerCodicePagina1252(testo);
    return t.size() >= larghezza ? t.left(larghezza) : t.rightJustified(larghezza, u' ');
}

QString CifreMav(int64_t valore, int larghezza)
{
    return QStringLiteral("%1").arg(valore, larghezza, 10, QLatin1Char('0'));
}

QString ProgressivoMav(const char* tipo, int progressivo)
{
    return QStringLiteral(" ") + QLatin1String(tipo) + CifreMav(progressivo, 7);
}

QString ChiudiMav(const QString& record)
{
    return record.leftJustified(kLunghezzaRecordMav, u' ', true);
}

QChar ValutaMav(bool euro)
{
    return euro ? u'E' : u'I';
}

// The numeric value of a text read as far as it forms a number, blanks
// ignored: an optional sign, figures, a decimal point and figures. Rounded
// half away from zero; 0 when nothing forms a number.
int64_t ValoreNumericoMav(const QString& testo)
{
    QString t = testo;
    t.remove(u' ');
    int i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negativo = t[i++] == u'-';
    int64_t intero = 0;
    bool cifre = false;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        if (intero > kMassimoTotaleMav) return 0;
        intero = intero * 10 + (t[i].unicode() - u'0');
        cifre = true;
        ++i;
    }
    if (i < t.size() && t[i] == u'.' && i + 1 < t.size() && t[i + 1].unicode() >= u'5' && t[i + 1].unicode() <= u'9')
        ++intero;
    if (!cifre) return 0;
    return negativo ? -intero : intero;
}

} // namespace

QString CodiceBancaMav(const QString& testo)
{
    int64_t v = ValoreNumericoMav(testo);
    if (v < 0 || v > 99999) v = 0;
    return CifreMav(v, 5);
}

std::optional<int64_t> ImportoMav(double addebito, bool euro)
{
    try {
        Currency importo(addebito);
        if (importo.isNegative()) return std::nullopt;
        if (euro) importo = importo * 100;
        const int64_t unita = importo.roundHalfAwayFromZero(0).raw() / Currency::kScala;
        if (unita > kMassimoImportoRecordMav) return std::nullopt;
        return unita;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString DataCreazioneMav(const QString& data)
{
    return data.mid(0, 2) + data.mid(3, 2) + data.mid(8, 2);
}

QString RecordIM(const BancaMav& banca, const QString& data_creazione, bool euro)
{
    return ChiudiMav(QStringLiteral(" IM") + DestraMav(banca.sia, 5) + CodiceBancaMav(banca.abi) + SinistraMav(data_creazione, 6)
                  + SinistraMav(banca.supporto, 20) + QString(74, u' ') + ValutaMav(euro) + QStringLiteral("000000"));
}

QString Record14(const BancaMav& banca, int progressivo, const DatiScadenza& scadenza, int64_t importo, bool euro)
{
    const QString data = TestoMav(scadenza.data);
    return ChiudiMav(ProgressivoMav("14", progressivo) + QString(12, u' ')
                  + SinistraMav(data.mid(6, 2) + data.mid(4, 2) + data.mid(2, 2), 6) + QStringLiteral("07000")
                  + CifreMav(importo, 13) + u'-' + CodiceBancaMav(banca.abi) + CodiceBancaMav(banca.cab)
                  + QString(34, u' ') + DestraMav(banca.sia, 5) + u'4' + QString(22, u' ') + ValutaMav(euro));
}

QString Record20(int progressivo, const DatiCondominio& condominio)
{
    return ChiudiMav(ProgressivoMav("20", progressivo) + SinistraMav(TestoMav(condominio.descrizione), 48)
                  + SinistraMav(TestoMav(condominio.citta), 24));
}

QString Record30(int progressivo, const DatiNominativo& persona)
{
    return ChiudiMav(ProgressivoMav("30", progressivo) + SinistraMav(TestoMav(persona.nominativo), 30) + QString(30, u' ')
                  + SinistraMav(TestoMav(persona.codice_fiscale), 50));
}

QString Record40(int progressivo, const DatiNominativo& persona)
{
    return ChiudiMav(ProgressivoMav("40", progressivo) + SinistraMav(TestoMav(persona.indirizzo), 30)
                  + SinistraMav(TestoMav(persona.cap), 5) + SinistraMav(TestoMav(persona.citta), 23)
                  + SinistraMav(TestoMav(persona.provincia), 2));
}

QString Record50(int progressivo, const DatiScadenza& scadenza)
{
    return ChiudiMav(ProgressivoMav("50", progressivo) + SinistraMav(TestoMav(scadenza.descrizione), 40));
}

QString Record51(int progressivo, const QString& chiave)
{
    int64_t numero = ValoreNumericoMav(chiave);
    if (numero < 0 || numero > 9999999999LL) numero = 0;
    return ChiudiMav(ProgressivoMav("51", progressivo) + CifreMav(numero, 10));
}

QString Record70(int progressivo)
{
    return ChiudiMav(ProgressivoMav("70", progressivo) + QString(84, u' ') + u'E');
}

QString RecordEF(const BancaMav& banca, const QString& data_creazione, int mav, int64_t totale, bool euro)
{
    return ChiudiMav(QStringLiteral(" EF") + DestraMav(banca.sia, 5) + CodiceBancaMav(banca.abi) + SinistraMav(data_creazione, 6)
                  + SinistraMav(banca.supporto, 20) + QString(6, u' ') + CifreMav(mav, 7) + CifreMav(totale, 15)
                  + QString(15, u'0') + CifreMav(7LL * mav + 2, 7) + QString(24, u' ') + ValutaMav(euro)
                  + QStringLiteral("000000"));
}

ContenutoFileMav CompilaFileMav(const BancaMav& banca, bool euro, const DatiCondominio& condominio,
                                const std::vector<RataMav>& rate, const QString& data_creazione)
{
    ContenutoFileMav f;
    f.record.reserve(static_cast<qsizetype>(rate.size()) * 7 + 2);
    f.record << RecordIM(banca, data_creazione, euro);
    int progressivo = 0;
    for (int i = 0; i < static_cast<int>(rate.size()); ++i) {
        const RataMav& r = rate[static_cast<size_t>(i)];
        if (!r.scadenza_trovata) {
            f.escluse.push_back({i, QStringLiteral("rata non trovata")});
            continue;
        }
        if (!r.persona_trovata) {
            f.escluse.push_back({i, QStringLiteral("nominativo non trovato")});
            continue;
        }
        const std::optional<int64_t> importo = ImportoMav(r.scadenza.addebito, euro);
        if (!importo) {
            f.escluse.push_back({i, r.scadenza.addebito < 0 ? QStringLiteral("importo negativo")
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
        f.record << Record14(banca, progressivo, r.scadenza, *importo, euro) << Record20(progressivo, condominio)
                 << Record30(progressivo, r.persona) << Record40(progressivo, r.persona)
                 << Record50(progressivo, r.scadenza) << Record51(progressivo, r.chiave) << Record70(progressivo);
    }
    f.record << RecordEF(banca, data_creazione, progressivo, f.totale, euro);
    return f;
}

bool ScriviFileMav(const QString& percorso, const QStringList& record, QString* errore)
{
    QSaveFile file(percorso);
    auto fallito = [&file, errore] {
        if (errore) *errore = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fallito();
    QByteArray dati;
    dati.reserve(static_cast<qsizetype>(record.size()) * (kLunghezzaRecordMav + 2));
    for (const QString& r : record) dati += TestoCodicePagina1252(r) + QByteArrayLiteral("\r\n");
    if (file.write(dati) != dati.size()) return fallito();
    if (!file.commit()) {
        if (errore) *errore = file.errorString();
        return false;
    }
    return true;
}

} // namespace zp
