/*
 * Turns the fixed-width records of a telematic file into lists of texts with a place in
 * millimetres, then draws those lists in the preview window. LeggiPagineCU checks the first two
 * lines and hands each record to a page builder, which draws nothing. The front page takes its
 * values by character position; the other two mostly look up code/value fields in a table of
 * places. StampaPagineCU is a separate step that needs only the finished pages and writes their
 * texts over the background pictures.
 */
#include "cu/StampaCU.h"

#include "cu/FileCU.h"
#include "output/ANTEP.h"
#include "platform/FileSpeciali.h"
#include "storage/CodiceFiscale.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QFile>

#include <map>
#include <set>
#include <utility>

namespace zp {

namespace {

using PostoCU = std::pair<double, double>;

// Positions count from 1 and both ends belong to the field, so (2, 17) becomes mid(1, 16), 16
// characters. A record too short for the field gives a shorter or empty text, not an error.
QString CampoPosizioniCU(const QString& record, int da, int a)
{
    return record.mid(da - 1, a - da + 1);
}

QString SegnoXCU(const QString& valore)
{
    return valore == QLatin1String("1") ? QStringLiteral("X") : QString();
}

// Leading zeros go and one blank is put in front: "00000012" gives " 12". Blank or non-numeric
// text converts to 0 and so gives " 0".
QString NumeroCU(const QString& valore)
{
    return u' ' + QString::number(valore.trimmed().toLongLong());
}

// In a fixed-pitch font the padding lines the amounts up on their last character. A value longer
// than 18 characters is kept whole and runs further right.
QString Destra18CU(const QString& valore)
{
    return valore.rightJustified(18, u' ');
}

} // namespace

std::vector<CampoRecordCU> CampiRecordCU(const QString& record, bool grezzo)
{
    std::vector<CampoRecordCU> campi;
    // Offset 89 is position 90. A last piece shorter than 24 characters is not read.
    for (int p = 89; p + 24 <= record.size() && p <= 1889; p += 24) {
        const QString campo = record.mid(p, 24);
        if (campo.trimmed().isEmpty()) continue;
        // The 24 characters are two that are passed over, three for the row, three for the column
        // and 16 for the value: "AU001004" before a value gives row 1, column 4. Row or column
        // text that is not a number becomes 0, which the tables of places do not hold.
        const QString valore = campo.mid(8, 16);
        campi.push_back({campo.mid(2, 3).toInt(), campo.mid(5, 3).toInt(), grezzo ? valore : valore.trimmed()});
    }
    return campi;
}

QString CaselleTestataCU(const QString& codice)
{
    // Blanks after each of the first 15 characters. They add up to 24, so the result is 40
    // characters long whatever the code.
    static const int spazi[15] = {2, 2, 1, 2, 2, 1, 2, 2, 1, 2, 1, 1, 2, 2, 1};
    // Padded and also cut to 16, so that c.at(i) below stays in range for a short or long code.
    const QString c = codice.leftJustified(16, u' ', true);
    QString t;
    for (int i = 0; i < 16; ++i) {
        t += c.at(i);
        if (i < 15) t += QString(spazi[i], u' ');
    }
    return t;
}

// Values are taken untrimmed, so a blank field still adds a text made of blanks, which leaves no
// mark on the page.
PaginaCU PaginaFrontespizioCU(const QString& record)
{
    PaginaCU p;
    p.modello = ModelloPaginaCU::Frontespizio;
    auto scrivi = [&p](double x, double y, const QString& testo) { p.valori.push_back({x, y, testo}); };
    auto campo = [&record](int da, int a) { return CampoPosizioniCU(record, da, a); };
    scrivi(113, 35, CaselleTestataCU(campo(2, 17)));
    scrivi(40, 60, campo(2, 17));
    scrivi(60, 48, SegnoXCU(campo(91, 91)));
    scrivi(120, 48, SegnoXCU(campo(92, 92)));
    scrivi(40, 72, campo(93, 116));
    scrivi(120, 72, campo(117, 136));
    // Shares the place (40, 72) with positions 93 to 116 above, so the two are readable only when
    // one of them is blank.
    scrivi(40, 72, campo(137, 196));
    scrivi(40, 85, campo(297, 308));
    scrivi(85, 85, campo(197, 296));
    scrivi(40, 98, campo(321, 336));
    scrivi(115, 98, campo(337, 338));
    // Eleven zeros count as no code, and nothing is added to the page for them.
    if (campo(383, 393) != QLatin1String("00000000000")) scrivi(138, 98, Codice_caselle(campo(383, 393)));
    scrivi(40, 109, campo(339, 362));
    scrivi(121, 109, campo(363, 382));
    scrivi(75, 120, NumeroCU(campo(402, 409)));
    scrivi(75, 133, campo(412, 427));
    // A blank or all-zero date converts to 0 and is left out, instead of being spread over the
    // date boxes.
    if (campo(429, 436).trimmed().toLongLong() > 0) scrivi(58, 150, Data_caselle(campo(429, 436)));
    if (campo(428, 428).trimmed().toInt() > 0) scrivi(185, 140, campo(428, 428));
    return p;
}

PaginaCU PaginaDatiAnagraficiCU(const QString& record)
{
    // `data` sends the value through Data_caselle; `continua` marks a value that may go on in the
    // next field.
    struct Posto {
        double x, y;
        bool data;
        bool continua;
    };
    // Keyed by the row and column of the field's code. A field with no entry here is not printed,
    // so printing a further one takes only a new entry.
    static const std::map<std::pair<int, int>, Posto> posti = {
        {{1, 1}, {42, 49, false, false}},   {{1, 2}, {92, 49, false, true}},    {{1, 3}, {150, 49, false, true}},
        {{1, 4}, {42, 57, false, true}},    {{1, 5}, {110, 57, false, false}},  {{1, 6}, {118, 57, false, false}},
        {{1, 7}, {135, 57, false, true}},   {{1, 8}, {42, 65, false, false}},   {{1, 9}, {92, 65, false, true}},
        {{1, 10}, {160, 65, false, false}}, {{1, 11}, {177, 65, false, false}}, {{2, 1}, {42, 73, false, false}},
        {{2, 2}, {92, 73, false, true}},    {{2, 3}, {150, 73, false, true}},   {{2, 4}, {42, 85, false, false}},
        {{2, 5}, {49, 85, true, false}},    {{2, 6}, {78, 85, false, true}},    {{2, 7}, {125, 85, false, false}},
        {{2, 8}, {150, 85, false, false}},  {{2, 9}, {165, 85, false, false}},  {{2, 20}, {42, 98, false, true}},
        {{2, 21}, {160, 98, false, false}}, {{2, 22}, {177, 98, false, false}}, {{2, 23}, {42, 110, false, true}},
        {{2, 24}, {160, 110, false, false}}, {{2, 25}, {177, 110, false, false}}, {{2, 30}, {42, 122, false, false}},
        {{2, 40}, {42, 134, false, false}}, {{2, 41}, {88, 134, false, true}},  {{2, 42}, {42, 146, false, true}},
        {{2, 43}, {177, 146, false, false}}, {{3, 1}, {42, 159, true, false}},
    };
    PaginaCU p;
    p.modello = ModelloPaginaCU::DatiAnagrafici;
    p.valori.push_back({162, 24, QStringLiteral("2014")});
    // Read raw because the joining below needs the trailing blanks of the first part.
    const std::vector<CampoRecordCU> campi = CampiRecordCU(record, true);
    for (std::size_t i = 0; i < campi.size(); ++i) {
        const auto posto = posti.find({campi[i].riga, campi[i].colonna});
        if (posto == posti.end()) continue;
        QString valore = campi[i].valore; // as it stands, blanks included
        // A value longer than 16 characters goes on in the next non-blank field, under the same
        // column and starting with "+". "SAN GIOVANNI IN " followed by "+FIORE" gives "SAN
        // GIOVANNI IN FIORE"; trimming the first part beforehand would give "INFIORE". mid(1, 15)
        // drops the "+".
        if (posto->second.continua && i + 1 < campi.size() && campi[i + 1].colonna == campi[i].colonna
            && campi[i + 1].valore.trimmed().startsWith(u'+')) {
            // Joined before trimming: a blank at the joint stays.
            valore += campi[i + 1].valore.trimmed().mid(1, 15);
            // The continuation is used up here; otherwise the next turn would print it again, "+"
            // included, at the same place.
            ++i;
        }
        valore = valore.trimmed();
        p.valori.push_back({posto->second.x, posto->second.y, posto->second.data ? Data_caselle(valore) : valore});
    }
    return p;
}

PaginaCU PaginaLavoroAutonomoCU(const QString& record)
{
    // How a value is written: as it is, as an X when it is "1", or right-aligned to 18 characters.
    enum class Forma { Testo, SegnoX, Destra18 };
    struct Posto {
        double x, y;
        Forma forma;
    };
    // The column alone is the key, since the loop below takes only fields of row 1.
    static const std::map<int, Posto> posti = {
        {1, {45, 40, Forma::Testo}},       {2, {60, 52, Forma::Testo}},       {3, {77, 52, Forma::SegnoX}},
        {4, {105, 52, Forma::Destra18}},   {5, {155, 52, Forma::Destra18}},   {6, {47, 65, Forma::Testo}},
        {7, {56, 65, Forma::Destra18}},    {8, {105, 65, Forma::Destra18}},   {9, {155, 65, Forma::Destra18}},
        {10, {56, 78, Forma::Destra18}},   {11, {105, 78, Forma::Destra18}},  {12, {155, 78, Forma::Destra18}},
        {13, {56, 90, Forma::Destra18}},   {14, {105, 90, Forma::Destra18}},  {15, {155, 90, Forma::Destra18}},
        {16, {56, 102, Forma::Destra18}},  {17, {105, 102, Forma::Destra18}}, {18, {155, 102, Forma::Destra18}},
        {19, {56, 115, Forma::Destra18}},  {20, {105, 115, Forma::Destra18}}, {21, {155, 115, Forma::Destra18}},
        {22, {56, 127, Forma::Destra18}},  {23, {105, 127, Forma::Destra18}},
    };
    PaginaCU p;
    p.modello = ModelloPaginaCU::LavoroAutonomo;
    p.valori.push_back({42, 8, CampoPosizioniCU(record, 26, 41)});
    p.valori.push_back({183, 8, NumeroCU(CampoPosizioniCU(record, 18, 25))});
    // Trimmed values are needed here: SegnoXCU compares with exactly "1", so a padded "1" would
    // leave the box empty.
    for (const CampoRecordCU& c : CampiRecordCU(record)) {
        if (c.riga != 1) continue;
        const auto posto = posti.find(c.colonna);
        if (posto == posti.end()) continue;
        const QString testo = posto->second.forma == Forma::SegnoX     ? SegnoXCU(c.valore)
                              : posto->second.forma == Forma::Destra18 ? Destra18CU(c.valore)
                                                                       : c.valore;
        p.valori.push_back({posto->second.x, posto->second.y, testo});
    }
    return p;
}

// `pagine` is emptied at once and first filled after the last check, so a caller that gets a
// message always has an empty list.
QString LeggiPagineCU(const QString& percorso, std::vector<PaginaCU>& pagine, bool* errore_lettura)
{
    pagine.clear();
    if (errore_lettura) *errore_lettura = false;
    // Sets the flag and passes the message through. The two "non è valido" returns do not use it,
    // which lets the caller tell a file that cannot be read from one with the wrong content.
    auto errore = [errore_lettura](const QString& motivo) {
        if (errore_lettura) *errore_lettura = true;
        return motivo;
    };
    // The file the user chose: only a plain file is read, never waited on.
    QByteArray dati;
    QString motivo;
    const EsitoLettura letto = LeggiFileIntero(percorso, dati, &motivo, true);
    if (letto == EsitoLettura::Mancante) return errore(QStringLiteral("Il file non esiste"));
    if (letto != EsitoLettura::Letto) return errore(motivo);
    QList<QByteArray> righe = dati.split('\n');
    // A file ending in a line feed splits into one empty piece too many. Dropping it keeps the
    // line count true and makes an empty file end up with no lines at all.
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    if (righe.isEmpty()) return errore(QStringLiteral("Il file è vuoto"));
    // Lines are decoded one by one, without the CR. Windows-1252 has one byte per character, so
    // positions in the text are the positions in the record.
    auto linea = [&righe](int i) {
        QByteArray b = righe[i];
        if (b.endsWith('\r')) b.chop(1);
        return TestoDaCodicePagina1252(b);
    };
    if (linea(0).mid(15, 5) != QLatin1String("CUR15")) return QStringLiteral("Il file non è valido");
    if (righe.size() < 2) return errore(QStringLiteral("Il file termina dopo il primo record"));
    const QString b = linea(1);
    if (!b.startsWith(u'B')) return QStringLiteral("Il file non è valido, manca record B");
    pagine.push_back(PaginaFrontespizioCU(b));
    for (int i = 2; i < righe.size(); ++i) {
        const QString r = linea(i);
        if (r.startsWith(u'D')) pagine.push_back(PaginaDatiAnagraficiCU(r));
        else if (r.startsWith(u'H')) pagine.push_back(PaginaLavoroAutonomoCU(r));
    }
    return QString();
}

QImage ImmaginePaginaCU(ModelloPaginaCU modello, QString* errore)
{
    const int numero = modello == ModelloPaginaCU::Frontespizio     ? 1
                       : modello == ModelloPaginaCU::DatiAnagrafici ? 2
                                                                    : 3;
    QByteArray dati;
    if (LeggiFileIntero(cartella_dati + QStringLiteral("CU2015/Modello/pagina%1.jpg").arg(numero), dati, errore)
        != EsitoLettura::Letto)
        return QImage();
    // Bytes that do not decode as a picture also give a null image, but `errore` is not set for
    // them.
    return QImage::fromData(dati);
}

void StampaPagineCU(const std::vector<PaginaCU>& pagine)
{
    ANTEP& antep = ANTEP::Finestra();
    DocumentoStampa& d = antep.Documento();
    d.impostaAnteprima(true);
    d.iniziaDocumento();
    d.impostaCarattere(QStringLiteral("COURIER NEW"));
    d.impostaDimensione(9);
    d.impostaOrientamento(0);
    // What stands at a picture's name in place of its file is told once.
    QImage immagini[3];
    QStringList non_lette;
    for (int i = 0; i < 3; ++i) {
        QString errore;
        immagini[i] = ImmaginePaginaCU(static_cast<ModelloPaginaCU>(i), &errore);
        if (!errore.isEmpty()) non_lette << errore;
    }
    if (!non_lette.isEmpty()) Messaggio(non_lette.join(QChar(13)), 48, QStringLiteral("Attenzione"));
    bool prima = true;
    for (const PaginaCU& p : pagine) {
        // The break comes before every page but the first, so three pages make two breaks and no
        // empty sheet follows the last.
        if (!prima) d.nuovaPagina();
        prima = false;
        const QImage& immagine = immagini[static_cast<int>(p.modello)];
        // Drawn before the texts, which would otherwise be covered by it.
        if (!immagine.isNull()) d.immagine(immagine, 0, 0, 77.0);
        // Empty texts, such as the X of a box not ticked, are passed over.
        for (const ValoreStampaCU& v : p.valori)
            if (!v.testo.isEmpty()) d.testo(v.x, v.y, v.testo);
    }
    d.fineDocumento();
    antep.Mostra();
}

} // namespace zp
