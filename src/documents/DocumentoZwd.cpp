/*
 * Converts word-processor documents between bytes and a QTextDocument in four formats, and asks
 * the user for file names. Loading checks the size, reads the bytes, decodes the head or the
 * character set, judges the text and only then fills the document. Saving builds the whole byte
 * array in memory before a file is opened. The format is an argument, which Formato_apertura and
 * Formato_salvataggio derive from a name's ending. The dialogs here go through Scegli_file, so one
 * installed function can answer in place of them.
 */
#include "documents/DocumentoZwd.h"

#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"
#include "platform/TestoRtf.h"
#include "platform/widgets/FiltriFile.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>
#include <QStringConverter>
#include <QTextDocument>
#include <QtEndian>
#include <algorithm>
#include <array>

namespace zp {

DatiFormatoPagina formato_pagina;
QString nome_documento;
int16_t apri_verbale = 0;
QString percorso_verbale;

namespace {

// The function lives in a local static, built at the first call, so installing one does not depend
// on the order in which globals are initialised. It starts empty, and Scegli_file tests it for
// that before calling it.
std::function<QString(const DialogoFile&)>& SceltaFileInstallata()
{
    static std::function<QString(const DialogoFile&)> f;
    return f;
}

// Characters 0x80 to 0x9F of the Windows code page 1252 (0 where unused).
constexpr std::array<char16_t, 32> kZwd1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of one UTF-16 unit in code page 1252, or -1 when the page has none. The curly
// apostrophe U+2019 is entry 18 of the table and gives 0x80 + 18 = 0x92. The control characters
// U+0080 to U+009F and both halves of a surrogate pair give -1.
int Byte1252(char16_t u)
{
    // ASCII and the range 0xA0 to 0xFF have the same values in Unicode and in 1252, so the table
    // covers just the 32 places between them.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (size_t i = 0; i < kZwd1252.size(); ++i)
        if (kZwd1252[i] == u && u != 0)
            return static_cast<int>(0x80 + i);
    return -1;
}

QString Ultimi(const QString& s, int n)
{
    return s.right(n).toUpper();
}

// The text between the editor and the file for each format.
QString Rtf_da_byte(const QByteArray& b)
{
    // RTF is 7-bit; stray 8-bit bytes are taken in code page 1252.
    QString s;
    // Each byte becomes exactly one character, so the final length is known beforehand.
    s.reserve(b.size());
    for (const char ch : b) {
        const auto u = static_cast<unsigned char>(ch);
        // Byte 0x80 becomes the euro sign. An unused place such as 0x81 keeps its own value, so no
        // byte is dropped or refused.
        if (u >= 0x80 && u <= 0x9F && kZwd1252[u - 0x80] != 0)
            s += QChar(kZwd1252[u - 0x80]);
        else
            s += QChar(static_cast<char16_t>(u));
    }
    return s;
}

} // namespace

PaginaDocumento Pagina_senza_formato()
{
    return PaginaDocumento{11906, 16837, 1440, 1440, 1440, 1440};
}

// The fields are written one at a time at fixed offsets: six 32-bit values from 0 to 20, then the
// paper index at 24. Copying the struct itself would also bring in its padding and the byte order
// of the machine.
QByteArray Codifica_formato_pagina(const DatiFormatoPagina& f)
{
    QByteArray b(kLunghezzaFormatoPagina, '\0');
    char* p = b.data();
    // This order is the file layout and must match the offsets of Decodifica_formato_pagina: left,
    // top, right and bottom margins, then height before width.
    const int32_t v[6] = {f.margine_sin, f.margine_sup, f.margine_des, f.margine_inf, f.altezza, f.larghezza};
    for (int i = 0; i < 6; ++i)
        qToLittleEndian<int32_t>(v[i], p + 4 * i);
    qToLittleEndian<int16_t>(f.formato_carta, p + 24);
    return b;
}

DatiFormatoPagina Decodifica_formato_pagina(const QByteArray& byte)
{
    QByteArray b = byte.left(kLunghezzaFormatoPagina);
    // After this the buffer has exactly 26 bytes, so the fixed offsets below stay inside it. An
    // array of 10 bytes gets 16 zeros: its first two margins are read whole and the fields from
    // offset 12 on become 0.
    b.append(QByteArray(kLunghezzaFormatoPagina - b.size(), '\0'));
    const char* p = b.constData();
    DatiFormatoPagina f;
    f.margine_sin = qFromLittleEndian<int32_t>(p);
    f.margine_sup = qFromLittleEndian<int32_t>(p + 4);
    f.margine_des = qFromLittleEndian<int32_t>(p + 8);
    f.margine_inf = qFromLittleEndian<int32_t>(p + 12);
    f.altezza = qFromLittleEndian<int32_t>(p + 16);
    f.larghezza = qFromLittleEndian<int32_t>(p + 20);
    f.formato_carta = qFromLittleEndian<int16_t>(p + 24);
    return f;
}

// The result is 4 + 26 = 30 bytes, the same length as kTestaConPagina, where Leggi_testa_documento
// expects the body to start.
QByteArray Testa_documento(const PaginaDocumento& pagina)
{
    QByteArray b(4, '\0');
    qToLittleEndian<int32_t>(TipoDocumento_con_pagina, b.data());
    // Copied by name, because the two page structs hold width and height in opposite order.
    DatiFormatoPagina f;
    f.margine_sin = pagina.margine_sin;
    f.margine_sup = pagina.margine_sup;
    f.margine_des = pagina.margine_des;
    f.margine_inf = pagina.margine_inf;
    f.altezza = pagina.altezza;
    f.larghezza = pagina.larghezza;
    f.formato_carta = 0;
    return b + Codifica_formato_pagina(f);
}

// Fills `testa` completely only when it returns Letta; on TipoErrato just the type found is set,
// and the body offset must not be used after either failure.
EsitoTesta Leggi_testa_documento(const QByteArray& dati, bool come_verbale, TestaDocumento& testa)
{
    if (dati.size() < kTestaSenzaPagina && !come_verbale)
        return EsitoTesta::Troncata;
    // A minute shorter than 4 bytes gets past the first test, so the size is checked again before
    // the read. Its type is then forced to 23 and the 30-byte test below reports it as truncated.
    int32_t tipo = dati.size() >= 4 ? qFromLittleEndian<int32_t>(dati.constData()) : 0;
    if (come_verbale)
        tipo = TipoDocumento_con_pagina;
    testa.tipo = tipo;
    if (tipo != TipoDocumento_con_pagina && tipo != TipoDocumento_senza_pagina)
        return EsitoTesta::TipoErrato;
    // Type 20 carries no page, so the body starts at byte 4 and `testa.formato` is left alone.
    // Carica_file_documento therefore hands `formato` on for type 23 alone.
    if (tipo == TipoDocumento_senza_pagina) {
        testa.pagina = Pagina_senza_formato();
        testa.corpo = kTestaSenzaPagina;
        return EsitoTesta::Letta;
    }
    // A file of exactly 30 bytes passes, with an empty body.
    if (dati.size() < kTestaConPagina)
        return EsitoTesta::Troncata;
    testa.formato = Decodifica_formato_pagina(dati.mid(4, kLunghezzaFormatoPagina));
    testa.pagina.margine_sin = testa.formato.margine_sin;
    testa.pagina.margine_sup = testa.formato.margine_sup;
    testa.pagina.margine_des = testa.formato.margine_des;
    testa.pagina.margine_inf = testa.formato.margine_inf;
    testa.pagina.larghezza = testa.formato.larghezza;
    testa.pagina.altezza = testa.formato.altezza;
    testa.corpo = kTestaConPagina;
    return EsitoTesta::Letta;
}

int16_t Formato_apertura(const QString& nome_file)
{
    // The dot is not part of the comparison. A name ending in ".html" has "TML" as its last three
    // characters, hence the separate test on four.
    const QString e = Ultimi(nome_file, 3);
    if (e == QLatin1String("ZWD") || e == QLatin1String("VER")) return FormatoDocumento_proprio;
    if (e == QLatin1String("RTF")) return FormatoDocumento_rtf;
    if (e == QLatin1String("HTM") || Ultimi(nome_file, 4) == QLatin1String("HTML")) return FormatoDocumento_html;
    return FormatoDocumento_testo;
}

// Differs from Formato_apertura in its fallback: "atto.doc" is opened as plain text but saved in
// the own format. So "TXT" has to be named here, while "ZWD" and "VER" reach the own format
// through the last line.
int16_t Formato_salvataggio(const QString& nome_file)
{
    const QString e = Ultimi(nome_file, 3);
    if (e == QLatin1String("RTF")) return FormatoDocumento_rtf;
    if (e == QLatin1String("HTM") || Ultimi(nome_file, 4) == QLatin1String("HTML")) return FormatoDocumento_html;
    if (e == QLatin1String("TXT")) return FormatoDocumento_testo;
    return FormatoDocumento_proprio;
}

bool E_verbale(const QString& nome_file)
{
    return Ultimi(nome_file, 3) == QLatin1String("VER");
}

QString Cartella_verbali()
{
    // The start-up creates "Verbali"; a folder of the same name in other
    // letter case is the same folder for the user, so it is taken as found.
    const QDir dati(cartella_dati);
    // The names found are appended to `cartella_dati` with no separator between, so that path must
    // already end with one. The result has no closing slash, which Regola_cartella_verbali counts
    // on.
    const QStringList cartelle = dati.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& c : cartelle)
        if (c.compare(QLatin1String("verbali"), Qt::CaseInsensitive) == 0)
            return cartella_dati + c;
    return cartella_dati + QStringLiteral("Verbali");
}

// `percorso` is both input and result. When the user refuses it is left as it was, and the caller
// must not save.
bool Regola_cartella_verbali(QString& percorso)
{
    if (!E_verbale(percorso))
        return true;
    const QString cartella = Cartella_verbali();
    // Compared in upper case, so a path that differs from the folder only in letter case raises no
    // question.
    if (!percorso.toUpper().startsWith(cartella.toUpper())) {
        Beep();
        const int16_t r = Messaggio(QStringLiteral("Il documento è stato chiesto di salvarlo come Verbale. "
                                                   "Verrà salvato nella cartella predefinita contenente i verbali."),
                                    49, QString());
        if (r != 1)
            return false;
    }
    // The name from its last separator on (either kind of slash).
    const qsizetype barra = std::max(percorso.lastIndexOf(QLatin1Char('\\')), percorso.lastIndexOf(QLatin1Char('/')));
    // The name keeps its leading separator, since the folder ends without one: "C:\tmp\a.ver"
    // gives "\a.ver". A bare name gets a slash of its own.
    const QString nome = barra >= 0 ? percorso.mid(barra) : QStringLiteral("/") + percorso;
    percorso = cartella + nome;
    return true;
}

QString Testo_da_byte(const QByteArray& byte)
{
    QByteArray b = byte;
    // The byte order mark settles the encoding; its three bytes are cut so that they do not show
    // up as a character in the text.
    if (b.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(b.mid(3));
    // Stateless makes a sequence cut off at the end count as an error too. A text ending in the
    // lone byte 0xE8 is thus not UTF-8 and is read as 1252, where it is "è".
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The QString forces the decoding to run here. The call operator returns a lazy proxy, and
    // with `auto` hasError() would be asked before anything was decoded.
    const QString utf8 = decoder(b);
    if (!decoder.hasError())
        return utf8;
    return Rtf_da_byte(b);
}

QByteArray Byte_da_testo(const QString& testo)
{
    QString t = testo;
    // Existing CR LF pairs are reduced to LF first; otherwise the next step would turn them into
    // CR CR LF.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    QByteArray out;
    out.reserve(t.size());
    for (const QChar c : t) {
        const int b = Byte1252(c.unicode());
        // One character outside the code page switches the whole text to UTF-8, so the two
        // encodings are never mixed in a file. The line ends are already CR LF by then.
        if (b < 0)
            return t.toUtf8();
        out += static_cast<char>(b);
    }
    return out;
}

EsitoLettura Leggi_file_documento(const QString& percorso, QByteArray& dati, GiudizioTesto& giudizio)
{
    // The size first, so that a file larger than any document is never
    // read into memory; then the size read (the file may have grown).
    dati.clear();
    giudizio = GiudizioTesto{};
    const QFileInfo info(percorso);
    if (info.isFile())
        giudizio = Giudica_dimensione(info.size());
    // Letto here does not mean that there is content: a refusal by size is told by `giudizio`
    // alone, so callers must test both.
    if (!giudizio.Accettato())
        return EsitoLettura::Letto;
    // Only a plain file is read, never waited on, and no further than any
    // document may be (it may have grown since).
    bool intero = true;
    const EsitoLettura esito = LeggiFileFino(percorso, kMassimoDimensioneTesto, dati, intero, nullptr, true);
    // The file went past the limit while being read. Its size is asked again for the judgement,
    // but taken as at least one byte over the limit in case it has shrunk meanwhile.
    if (esito == EsitoLettura::Letto && !intero)
        giudizio = Giudica_dimensione(std::max<int64_t>(QFileInfo(percorso).size(), kMassimoDimensioneTesto + 1));
    return esito;
}

QString Passo_file_non_impaginabile()
{
    return QStringLiteral("Aprirlo con il programma che lo ha creato e salvarlo in una forma più semplice "
                          "(ad esempio come solo testo, .txt) o diviso in più documenti.");
}

EsitoFile Carica_file_documento(const QString& nome_file, int16_t formato, bool come_verbale,
                                QTextDocument& documento, PaginaDocumento& pagina, DatiFormatoPagina* letto,
                                GiudizioTesto* giudizio)
{
    QByteArray dati;
    GiudizioTesto misura;
    // The text is judged before the document is given it: a document the
    // editor cannot lay out at a user's pace (tables inside tables, a
    // paragraph of millions of characters, ...) never reaches it.
    const auto impaginabile = [&](QStringView testo, GenereTesto genere) {
        // The caller's `giudizio` is overwritten by this second judgement, so after a refusal it
        // holds the reason that applied, size or text.
        misura = Giudica_testo(testo, genere);
        if (giudizio)
            *giudizio = misura;
        return misura.Accettato();
    };
    if (Leggi_file_documento(nome_file, dati, misura) != EsitoLettura::Letto)
        return formato == FormatoDocumento_proprio ? EsitoFile::NonAperto : EsitoFile::NonCaricato;
    if (giudizio)
        *giudizio = misura;
    if (!misura.Accettato())
        return EsitoFile::NonImpaginabile;

    switch (formato) {
    case FormatoDocumento_proprio: {
        TestaDocumento testa;
        const EsitoTesta e = Leggi_testa_documento(dati, come_verbale, testa);
        if (e == EsitoTesta::TipoErrato)
            return EsitoFile::TipoErrato;
        if (e == EsitoTesta::Troncata)
            return EsitoFile::NonCaricato;
        const QString corpo = Rtf_da_byte(dati.mid(testa.corpo));
        if (!impaginabile(corpo, GenereTesto::Rtf))
            return EsitoFile::NonImpaginabile;
        if (!LeggiRtf(corpo, documento))
            return EsitoFile::NonCaricato;
        // Clears the folder that an earlier HTML load may have left in the same document object,
        // against which relative names would otherwise be resolved.
        documento.setBaseUrl(QUrl());
        // The page is assigned after the last step that can fail, so a refused file leaves the
        // caller's page unchanged.
        pagina = testa.pagina;
        if (letto && testa.tipo == TipoDocumento_con_pagina)
            *letto = testa.formato;
        return EsitoFile::Fatto;
    }
    case FormatoDocumento_rtf: {
        const QString rtf = Rtf_da_byte(dati);
        if (!impaginabile(rtf, GenereTesto::Rtf))
            return EsitoFile::NonImpaginabile;
        PaginaRtf p;
        if (!LeggiRtf(rtf, documento, &p))
            return EsitoFile::NonCaricato;
        documento.setBaseUrl(QUrl());
        // Only what the file carries changes the page.
        if (p.larghezza > 0) pagina.larghezza = p.larghezza;
        if (p.altezza > 0) pagina.altezza = p.altezza;
        if (p.margine_sin > 0) pagina.margine_sin = p.margine_sin;
        if (p.margine_sup > 0) pagina.margine_sup = p.margine_sup;
        if (p.margine_des > 0) pagina.margine_des = p.margine_des;
        if (p.margine_inf > 0) pagina.margine_inf = p.margine_inf;
        return EsitoFile::Fatto;
    }
    case FormatoDocumento_html: {
        // The decoder follows a byte order mark or the charset the HTML declares. It is invalid
        // when Qt does not support that charset, and the bytes are then read as UTF-8.
        auto decoder = QStringDecoder::decoderForHtml(dati);
        const QString html = decoder.isValid() ? QString(decoder(dati)) : QString::fromUtf8(dati);
        if (!impaginabile(html, GenereTesto::Html))
            return EsitoFile::NonImpaginabile;
        // The pictures it names by a relative name stand beside it.
        documento.setBaseUrl(QUrl::fromLocalFile(QFileInfo(nome_file).absolutePath() + QLatin1Char('/')));
        // The base URL must already be set when the HTML is given. Its closing slash matters:
        // resolving a relative name replaces whatever follows the last slash, so without it the
        // folder's own name would be lost.
        documento.setHtml(html);
        return EsitoFile::Fatto;
    }
    default: {
        const QString testo = Testo_da_byte(dati);
        if (!impaginabile(testo, GenereTesto::Semplice))
            return EsitoFile::NonImpaginabile;
        documento.setBaseUrl(QUrl());
        documento.setPlainText(testo);
        return EsitoFile::Fatto;
    }
    }
}

EsitoFile Salva_file_documento(const QString& percorso, int16_t formato, const QTextDocument& documento,
                               const PaginaDocumento& pagina, QString* errore)
{
    QByteArray dati;
    switch (formato) {
    case FormatoDocumento_proprio:
        // The page travels in the binary head, so ScriviRtf gets none here, unlike in the RTF case
        // below. toLatin1 replaces characters above 0xFF, so the RTF text must contain none.
        dati = Testa_documento(pagina) + ScriviRtf(documento).toLatin1();
        break;
    case FormatoDocumento_rtf: {
        const PaginaRtf p{pagina.larghezza, pagina.altezza, pagina.margine_sin,
                          pagina.margine_sup, pagina.margine_des, pagina.margine_inf};
        dati = ScriviRtf(documento, &p).toLatin1();
        break;
    }
    case FormatoDocumento_html:
        dati = documento.toHtml().toUtf8();
        break;
    default: {
        QString t = documento.toPlainText();
        t.remove(QChar(0x200B)); // the mark of an empty merge field
        t.remove(QChar::ObjectReplacementCharacter); // where a picture stands: plain text has none
        dati = Byte_da_testo(t);
        break;
    }
    }
    ScritturaFile f(percorso);
    const bool aperto = f.apri();
    // The chain stops at the first failure, so concludi() is not reached after an incomplete
    // write.
    if (aperto && f.scrivi(dati) && f.concludi())
        return EsitoFile::Fatto;
    if (errore)
        *errore = f.errore();
    // `aperto` tells apart a file that could not be opened from one that failed later. The own
    // format alone reports the first as NonAperto.
    return !aperto && formato == FormatoDocumento_proprio ? EsitoFile::NonAperto : EsitoFile::NonSalvato;
}

QString Scegli_file(const DialogoFile& d)
{
    if (SceltaFileInstallata())
        return SceltaFileInstallata()(d);
    QFileDialog dlg(nullptr, d.titolo, d.cartella);
    dlg.setAcceptMode(d.salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(d.salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Bit 2 of the flag asks for confirmation before overwriting. 2054 is 2048 + 4 + 2 and
    // contains it.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !(d.flag & 2));
    Imposta_filtri_file(dlg, d.filtro, d.indice_filtro);
    if (!d.estensione.isEmpty())
        dlg.setDefaultSuffix(QString(d.estensione).remove(QLatin1Char('.')));
    if (!d.nome_file.isEmpty())
        dlg.selectFile(d.nome_file);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

void Imposta_scelta_file(std::function<QString(const DialogoFile&)> scelta)
{
    SceltaFileInstallata() = std::move(scelta);
}

QString Scegli_file_pdf_stampa()
{
    DialogoFile d;
    d.salva = true;
    d.titolo = QStringLiteral("Salva PDF");
    d.filtro = QStringLiteral("PDF (*.pdf)|*.pdf");
    d.estensione = QStringLiteral(".pdf");
    d.flag = 2054;
    return Scegli_file(d);
}

QString Scegli_file_salvataggio()
{
    // The name the window's dialog last held.
    static QString nome_dialogo;
    DialogoFile d;
    d.salva = true;
    d.titolo = QStringLiteral("Salva");
    d.filtro = QStringLiteral("ZeplanoWrite (*.zwd)|*.zwd|Verbale (*.ver)|*.ver|Rich Text Format (*.rtf)|*.rtf|"
                              "Hypertext Markup Language(*.htm, *.html)|*.htm|Solo testo (*.txt)|*.txt");
    // Five characters are the least that leave a name before a four-character ending.
    // "C:/doc/atto.rtf" proposes "C:/doc/atto" with the extension ".rtf".
    if (nome_documento.size() >= 5) {
        d.estensione = nome_documento.right(4);
        nome_dialogo = nome_documento.left(nome_documento.size() - 4);
    } else {
        d.estensione = QStringLiteral(".zwd");
    }
    d.nome_file = nome_dialogo;
    d.flag = 2054;
    const QString scelto = Scegli_file(d);
    // A cancelled dialog keeps the earlier name. For a new document, whose `nome_documento` is
    // empty, that name is what the next dialog proposes.
    if (!scelto.isEmpty())
        nome_dialogo = scelto;
    return scelto;
}

} // namespace zp
