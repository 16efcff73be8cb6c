/*
 * Builds the telematic file of the certifications as fixed-length text records and writes it in
 * code page 1252. LineeFileCU sets the order of the records; each record function joins
 * fixed-width fields, and those of types D and H add code/value pairs collected in a CoppieCU.
 * ChiudiRecordCU then brings every record to the same length. ControllaFileCU and PercorsoFileCU
 * answer beforehand whether the data can be written and where, each by a string whose emptiness
 * has the opposite meaning: no objection for the first, no usable path for the second.
 */
#include "cu/FileCU.h"

#include "platform/ScritturaFile.h"
#include "storage/CodiceFiscale.h"
#include "storage/QRB1.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace zp {

namespace {

// Length of a record before its closing "A", CR and LF, which bring it to 1900 characters.
constexpr int kLunghezzaRecordCU = 1897;

// Upper case character by character, so that no text changes its length.
QString MaiuscoloCU(const QString& testo)
{
    QString m = testo;
    for (QChar& c : m)
        c = c.toUpper();
    return m;
}

// A positional field: left-aligned, padded with blanks, cut to the width.
// A control character typed in a field (a line break, a tab) becomes a
// blank and a character the code page lacks one "?", as in every file for
// banks and offices, so that each record stays one line of its length.
QString CampoCU(const QString& testo, int larghezza)
{
    // The text is filtered before it is cut, so the width is counted on the characters that really
    // go into the file.
    return TestoPerCodicePagina1252(testo).left(larghezza).leftJustified(larghezza, u' ');
}

// A positional text field from a control: upper case, not trimmed.
QString CampoTestoCU(const QString& testo, int larghezza)
{
    return CampoCU(MaiuscoloCU(testo), larghezza);
}

// Digits typed, preceded by as many zeros as make the width.
QString CifreCU(const QString& cifre, int larghezza)
{
    // The last argument also cuts longer text, keeping its leftmost characters, so the field never
    // grows. With width 6, "123" gives "000123".
    return cifre.rightJustified(larghezza, u'0', true);
}

// The code/value pairs of the D and H records.
class CoppieCU {
public:
    // Values are filtered as the positional fields are (CampoCU).
    void Sinistra(const char* codice, const QString& valore)
    {
        // A pair is 24 characters, 8 of code and 16 of value, so every code passed in must have
        // exactly 8 characters or the pairs after it shift.
        testo_ += QLatin1String(codice) + CampoCU(valore, 16);
    }
    void Destra(const char* codice, const QString& valore)
    {
        // The value is cut to its first 16 characters, then pushed right: "31122014" is written
        // after 8 blanks.
        testo_ += QLatin1String(codice) + TestoPerCodicePagina1252(valore).left(16).rightJustified(16, u' ');
    }
    // Up to 16 characters one pair; longer, a second pair with "+" and
    // characters 17 to 31.
    void Divisa(const char* codice, const QString& fonte)
    {
        // Filtering comes before the split so that both pieces are measured on the final text. A
        // value of 20 characters gives a first pair with characters 1 to 16 and a second, under
        // the same code, with "+", characters 17 to 20 and 11 blanks. Anything past character 31
        // is dropped.
        const QString valore = TestoPerCodicePagina1252(fonte);
        Sinistra(codice, valore.left(16));
        if (valore.size() > 16) Sinistra(codice, u'+' + valore.mid(16, 15));
    }
    // The usual source: the text trimmed and upper-cased, written when not empty.
    void SeSinistra(const char* codice, const QString& fonte)
    {
        const QString v = MaiuscoloCU(fonte.trimmed());
        if (!v.isEmpty()) Sinistra(codice, v);
    }
    void SeDestra(const char* codice, const QString& fonte)
    {
        const QString v = MaiuscoloCU(fonte.trimmed());
        if (!v.isEmpty()) Destra(codice, v);
    }
    void SeDivisa(const char* codice, const QString& fonte)
    {
        const QString v = MaiuscoloCU(fonte.trimmed());
        if (!v.isEmpty()) Divisa(codice, v);
    }
    const QString& Testo() const { return testo_; }

private:
    QString testo_;
};

// Completes a record: blanks to 1897, then "A", CR and LF.
QString ChiudiRecordCU(const QString& record)
{
    // The last argument cuts a record that is too long, so the "A" is at position 1898 whatever
    // the content.
    return record.leftJustified(kLunghezzaRecordCU, u' ', true) + QStringLiteral("A\r\n");
}

// The first 46 characters shared by the D and H records (1+16+8+16+5), ending with the row number
// on five digits: row 7 gives "00007". The number is formatted on its own literal, so a "%1" typed
// in a code is not taken for a placeholder. The code in cell 0 is trimmed but keeps its case, as
// in pair DA002001.
QString ParteFissaCU(const char* tipo, const TestataCU& t, const RigaCU& riga, int numero)
{
    return QLatin1String(tipo) + CampoTestoCU(t.codice_fiscale, 16) + QStringLiteral("00000001")
        + CampoCU(riga[0].trimmed(), 16) + QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0'));
}

} // namespace

// ---- Records ------------------------------------------------------------------------

QString DataFileCU(const QString& data)
{
    // Picks the digits by position, so the date must have two-digit day and month and a four-digit
    // year: "31/12/2014" gives "31122014". Empty input gives empty output.
    return data.mid(0, 2) + data.mid(3, 2) + data.right(4);
}

// The code written here is that of whoever sends the file: the intermediary if there is one,
// otherwise the agent. The two-digit value before it changes with the same choice.
QString RecordA_CU(const TestataCU& t)
{
    const bool intermediario = t.ConIntermediario();
    return ChiudiRecordCU(QStringLiteral("A") + QString(14, u' ') + QStringLiteral("CUR15")
                          + (intermediario ? QStringLiteral("10") : QStringLiteral("01"))
                          + CampoTestoCU(intermediario ? t.cf_intermediario : t.codice_fiscale, 16));
}

// The two flags after the 65 blanks tell the kinds of communication apart: "10" for an annulment,
// "01" for a substitution, "00" for an ordinary one. The row count passed in is written on eight
// digits.
QString RecordB_CU(const TestataCU& t, int righe)
{
    const bool intermediario = t.ConIntermediario();
    // Only the first two characters of the chosen entry are used; a blank choice becomes "00",
    // keeping the field two characters wide.
    QString carica = t.carica.left(2);
    if (carica.trimmed().isEmpty()) carica = QStringLiteral("00");
    QString r = QStringLiteral("B") + CampoTestoCU(t.codice_fiscale, 16) + QStringLiteral("00000001")
        + QString(65, u' ') + (t.tipo == TipoComunicazioneCU::Annullamento ? u'1' : u'0')
        + (t.tipo == TipoComunicazioneCU::Sostitutiva ? u'1' : u'0') + CampoTestoCU(t.cognome, 24)
        + CampoTestoCU(t.nome, 20) + CampoTestoCU(t.denominazione, 60) + CampoTestoCU(t.email, 100)
        + CampoTestoCU(t.telefono, 12) + QString(12, u' ') + CampoTestoCU(t.cf_rappresentante, 16)
        + CampoTestoCU(carica, 2) + CampoTestoCU(t.cognome_rappresentante, 24)
        + CampoTestoCU(t.nome_rappresentante, 20)
        + (t.cf_societa.trimmed().isEmpty() ? QString(11, u'0') : CampoTestoCU(t.cf_societa, 11))
        + QStringLiteral("00000000") + QStringLiteral("%1").arg(righe, 8, 10, QLatin1Char('0')) + QStringLiteral("01");
    // Both branches add 26 characters (16+1+8+1), so the record has the same layout with or
    // without an intermediary.
    if (intermediario)
        r += CampoTestoCU(t.cf_intermediario, 16) + QString::number(t.impegno).left(1)
            + CampoCU(DataFileCU(t.data_impegno), 8) + u'1';
    else
        r += QString(16, u' ') + QStringLiteral("0") + QStringLiteral("00000000") + QStringLiteral("0");
    return ChiudiRecordCU(r);
}

QString RecordD_CU(const TestataCU& t, const RigaCU& riga, int numero)
{
    // An ordinary communication writes zeros here even if a protocol or progressive is still
    // filled in. For the other kinds the typed digits are padded on the left, and an empty field
    // becomes zeros.
    const bool ordinaria = t.tipo == TipoComunicazioneCU::Ordinaria;
    const QString protocollo = ordinaria || t.protocollo.isEmpty() ? QString(17, u'0') : CifreCU(t.protocollo, 17);
    const QString progressivo = ordinaria || t.progressivo.isEmpty() ? QString(6, u'0') : CifreCU(t.progressivo, 6);
    const QChar operazione = t.tipo == TipoComunicazioneCU::Sostitutiva    ? u'S'
                             : t.tipo == TipoComunicazioneCU::Annullamento ? u'A'
                                                                           : u' ';
    // The fixed part is 89 characters, 46 shared and 43 of its own, so 1808 remain: room for 75
    // pairs of 24, with 8 blanks over.
    const QString fissa = ParteFissaCU("D", t, riga, numero) + protocollo + progressivo + QString(14, u' ')
        + operazione + QString(4, u' ') + u'1';

    CoppieCU c;
    // This pair is written even when its value is blank, unlike the "Se" calls below, which leave
    // out empty fields altogether. The pairs therefore have no fixed position: it is the code that
    // tells what a value is.
    c.Sinistra("DA001001", MaiuscoloCU(t.codice_fiscale));
    c.SeDivisa("DA001002", t.denominazione);
    c.SeDivisa("DA001002", t.cognome);
    c.SeDivisa("DA001003", t.nome);
    c.SeDivisa("DA001004", t.comune);
    c.SeSinistra("DA001005", t.provincia);
    c.SeSinistra("DA001006", t.cap);
    c.SeDivisa("DA001007", t.indirizzo);
    c.SeSinistra("DA001008", t.telefono);
    c.SeDivisa("DA001009", t.email);
    c.SeSinistra("DA001010", t.codice_attivita);
    c.SeSinistra("DA001011", t.codice_sede);
    if (!riga[0].trimmed().isEmpty()) c.Sinistra("DA002001", riga[0].trimmed());
    c.SeDivisa("DA002002", riga[1]);
    c.SeDivisa("DA002003", riga[2]);
    c.SeSinistra("DA002004", riga[3]);
    if (!riga[4].isEmpty()) c.Destra("DA002005", DataFileCU(riga[4]));
    c.SeDivisa("DA002006", riga[5]);
    c.SeSinistra("DA002007", riga[6]);
    c.SeSinistra("DA002008", riga[7]);
    c.SeDestra("DA002009", riga[8]);
    c.SeDivisa("DA002020", riga[9]);
    c.SeSinistra("DA002021", riga[10]);
    c.SeSinistra("DA002022", riga[11]);
    c.SeDivisa("DA002023", riga[12]);
    c.SeSinistra("DA002024", riga[13]);
    c.SeSinistra("DA002025", riga[14]);
    c.SeSinistra("DA002030", riga[15]);
    c.SeSinistra("DA002040", riga[16]);
    c.SeDivisa("DA002041", riga[17]);
    c.SeDivisa("DA002042", riga[18]);
    c.SeDestra("DA002043", riga[19]);
    // Dates go through DataFileCU first, since with the slashes they would take 10 characters
    // instead of 8.
    if (!t.data_certificazione.isEmpty()) c.Destra("DA003001", DataFileCU(t.data_certificazione));
    c.Destra("DA003002", QStringLiteral("1"));
    return ChiudiRecordCU(fissa + c.Testo());
}

QString RecordH_CU(const TestataCU& t, const RigaCU& riga, int numero)
{
    // The 43 blanks stand in place of the protocol, progressive and operation fields of the D
    // record, so the pairs start after 89 characters in both.
    const QString fissa = ParteFissaCU("H", t, riga, numero) + QString(43, u' ');
    CoppieCU c;
    c.SeSinistra("AU001001", riga[20]);
    c.SeDestra("AU001002", riga[21]);
    // The check box cell holds "X" when ticked; the file wants "1", and an unticked box writes no
    // pair.
    if (riga[22].trimmed().toUpper() == QLatin1String("X")) c.Destra("AU001003", QStringLiteral("1"));
    static const char* const codici[] = {"AU001004", "AU001005", "AU001006", "AU001007", "AU001008", "AU001009",
                                         "AU001010", "AU001011", "AU001012", "AU001013", "AU001014", "AU001015",
                                         "AU001016", "AU001017", "AU001018", "AU001019", "AU001020", "AU001021",
                                         "AU001022", "AU001023"};
    // The codes run in step with cells 23 to 42: i = 0 puts cell 23 under AU001004, i = 19 puts
    // cell 42 under AU001023. A change in the order of the cells must be matched in the table.
    for (int i = 0; i < 20; ++i)
        c.SeDestra(codici[i], riga[static_cast<std::size_t>(23 + i)]);
    return ChiudiRecordCU(fissa + c.Testo());
}

// The closing totals must agree with what LineeFileCU has put in the file: the last one is zero
// for an annulment because no H record is written then. With 12 certifications the count is
// "000000012".
QString RecordZ_CU(int certificazioni, bool annullamento)
{
    const QString d = QStringLiteral("%1").arg(certificazioni, 9, 10, QLatin1Char('0'));
    return ChiudiRecordCU(QStringLiteral("Z") + QString(14, u' ') + QStringLiteral("000000001")
                          + QStringLiteral("000000000") + d + QStringLiteral("000000000")
                          + (annullamento ? QStringLiteral("000000000") : d));
}

// Two rows give A, B, D, H, D, H, Z, and the D and H of a row carry the same number. An annulment
// has no H records, so its single row gives A, B, D, Z. After the loop the counter equals the
// number of rows and serves as the total of the Z record.
QStringList LineeFileCU(const TestataCU& t, const std::vector<RigaCU>& righe)
{
    const bool annullamento = t.tipo == TipoComunicazioneCU::Annullamento;
    QStringList linee;
    linee << RecordA_CU(t) << RecordB_CU(t, static_cast<int>(righe.size()));
    int numero = 0;
    for (const RigaCU& riga : righe) {
        ++numero;
        linee << RecordD_CU(t, riga, numero);
        if (!annullamento) linee << RecordH_CU(t, riga, numero);
    }
    linee << RecordZ_CU(numero, annullamento);
    return linee;
}

// ---- Writing ------------------------------------------------------------------------

QString ControllaFileCU(const TestataCU& t, int righe)
{
    // A date equal to the bare mask counts as missing, just like an empty one.
    const QString maschera = QStringLiteral("__/__/____");
    const bool annullamento = t.tipo == TipoComunicazioneCU::Annullamento;
    if (t.codice_fiscale.trimmed().isEmpty())
        return QStringLiteral("Non è stato inserito il codice fiscale. Il file non viene generato.");
    if (t.cognome.trimmed().isEmpty() && t.denominazione.trimmed().isEmpty())
        return QStringLiteral("Non è stata inserita la denominazione");
    if (t.ConIntermediario()) {
        if (t.data_impegno.trimmed().isEmpty() || t.data_impegno == maschera)
            return QStringLiteral("Non è stata inserita la data dell'impegno");
        if (t.impegno != 1 && t.impegno != 2)
            return QStringLiteral("Non è stato selezionato il tipo di impegno a trasmettere la dichiarazione");
    }
    if (t.data_certificazione.trimmed().isEmpty() || t.data_certificazione == maschera)
        return QStringLiteral("Non è stata inserita la data della certificazione");
    if (!annullamento && righe == 0) return QStringLiteral("Non è stato inserito nessun dato certificazione");
    // The header holds one protocol and one progressive, and RecordD_CU repeats them on every row,
    // so an annulment can only refer to a single certification.
    if (annullamento && righe != 1)
        return QStringLiteral("In caso di annullamento deve essere inserito un solo mominativo corrispondente alla "
                              "certificazione da annullare");
    if (annullamento && t.protocollo.isEmpty())
        return QStringLiteral("In caso di annullamento certificazione deve essere inserito il protocollo");
    if (annullamento && t.progressivo.isEmpty())
        return QStringLiteral("In caso di annullamento certificazione deve essere inserito il progressivo");
    if (righe > kMassimoRigheCU)
        return QStringLiteral("Un file può contenere al massimo 32.766 certificazioni. Il file non viene generato.");
    return QString();
}

// Accepts 11 digits with a correct check, or 16 characters that pass the personal code check. The
// digits are compared with '0' to '9' because QChar's own digit test also accepts those of other
// scripts.
bool CodiceFileCU(const QString& codice_fiscale)
{
    QString codice = codice_fiscale.trimmed();
    if (codice.size() == 11)
        return std::all_of(codice.cbegin(), codice.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })
            && CodiceNumericoCorretto(codice);
    return codice.size() == 16 && VerificaCodiceFiscale(codice) == EsitoCodiceFiscale::Corretto;
}

// The code becomes the file name, so it is checked before it enters the path; a refused code gives
// an empty path. The folder is joined without a separator, so cartella_dati must already end with
// one.
QString PercorsoFileCU(const QString& codice_fiscale)
{
    if (!CodiceFileCU(codice_fiscale))
        return QString();
    return cartella_dati + QStringLiteral("CU2015/") + codice_fiscale.trimmed() + QStringLiteral(".cur");
}

// Of the rules in ControllaFileCU only the limit on rows is enforced here, so the caller has to
// run the others first. On failure it returns false and, if errore is not null, leaves the reason
// there.
bool ScriviFileCU(const QString& percorso, const TestataCU& t, const std::vector<RigaCU>& righe, QString* errore)
{
    auto fallito = [errore](const QString& motivo) {
        if (errore) *errore = motivo;
        return false;
    };
    if (righe.size() > static_cast<std::size_t>(kMassimoRigheCU))
        return fallito(QStringLiteral("Troppe certificazioni"));
    const QFileInfo info(percorso);
    if (QString motivo; !CreaCartella(info.absolutePath(), &motivo))
        return fallito(motivo);
    // The whole file is put together in memory and handed over in one call. The lines already end
    // with CR and LF, so nothing is added between them.
    QByteArray dati;
    for (const QString& linea : LineeFileCU(t, righe))
        dati += TestoCodicePagina1252(linea);
    QString motivo;
    if (!ScriviFileIntero(percorso, dati, &motivo))
        return fallito(TestoFileNonScritto(percorso, motivo));
    return true;
}

} // namespace zp
