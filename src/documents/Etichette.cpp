/*
 * Turns a LayoutEtichette (sheet, grid, measures, font, alignment, free lines) into sheets of
 * labels, and reads and writes it as a twenty-line text. The Verifica functions refuse a layout
 * that cannot be printed, each with a message and usually the field to correct. Label texts come
 * from the free lines or from the name and supplier archives. Disponi_etichette and
 * Anteprima_etichette send them cell by cell to a SuperficieEtichette: settings first, then the
 * document, then one table per sheet. FogliEtichette is a surface that records those calls and
 * later draws the recorded sheets on a painter, an image or a paged device. Measures are
 * millimetres in the layout, twips on the surface and pixels only while drawing.
 */
#include "documents/Etichette.h"

#include "units/Destinatari.h"
#include "documents/DocumentoZwd.h"
#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"
#include "platform/StampaSceltaStampante.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QRegularExpression>
#include <QTextLayout>
#include <QFontMetricsF>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace zp {

namespace {

// A number as the layout file writes it: plain decimal form with a blank
// before a non-negative number, a point before the decimals.
QString Numero_eti(double valore)
{
    // Clears rounding residue and negative zero, which would otherwise be written as "-0" or with
    // an exponent.
    if (std::abs(valore) < 1e-12)
        valore = 0;
    const QString n = QString::number(valore, 'g', 12);
    return valore >= 0 ? QLatin1Char(' ') + n : n;
}

// Takes the whole line as one number, with comma or point for the decimals: "279,4" gives 279.4,
// "297 mm" is refused. On false valore keeps what it had.
bool Leggi_numero_eti(const QString& riga, double& valore)
{
    QString t = riga.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    valore = v;
    return true;
}

// The number at the start of the line after leading blanks; 0 when the
// line does not start with one.
double Numero_iniziale_eti(const QString& riga)
{
    // Matches only the front of the line, so "297 mm" gives 297 and ",5" gives 0.5, where
    // Leggi_numero_eti would refuse the first.
    static const QRegularExpression numero(QStringLiteral("^\\s*([-+]?(\\d+([.,]\\d*)?|[.,]\\d+))"));
    const QRegularExpressionMatch m = numero.match(riga);
    if (!m.hasMatch())
        return 0;
    QString t = m.captured(1);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

// Accepts English and Italian words, the #true# form and the numbers 1, -1 and 0, whatever the
// case. On false the text was none of these and valore is unchanged.
bool Leggi_vero_falso_eti(const QString& riga, bool& valore)
{
    const QString t = riga.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("vero") || t == QLatin1String("#true#")
        || t == QLatin1String("1") || t == QLatin1String("-1")) {
        valore = true;
        return true;
    }
    if (t == QLatin1String("false") || t == QLatin1String("falso") || t == QLatin1String("#false#")
        || t == QLatin1String("0")) {
        valore = false;
        return true;
    }
    return false;
}

// A value of the layout as the geometry takes it: finite, and far from
// what would overflow (twips).
double Finito(double v)
{
    constexpr double kLimite = 1e12;
    // NaN and both infinities become 0, not the limit; only finite values are clamped.
    return std::isfinite(v) ? std::clamp(v, -kLimite, kLimite) : 0.0;
}

// A label's width or height in twips: a size below none is none.
double Misura_twips(double mm)
{
    // Finito runs twice because a finite number of millimetres can still leave the range once
    // multiplied into twips.
    return std::max(Finito(Twips_da_mm(Finito(mm))), 0.0);
}

// Sends the settings common to print and preview. Both callers do this before InizioDocumento,
// which in FogliEtichette clears the sheets but leaves these settings in place. The right and
// bottom margins are 0, since the grid is placed from the left and top alone.
void Prepara_superficie_etichette(SuperficieEtichette& s, const LayoutEtichette& layout)
{
    s.Carattere(layout.carattere);
    if (layout.tipo_foglio == 4)
        s.Carta(256);
    s.AltezzaCarta(Finito(Altezza_foglio_twips(layout)));
    s.Margini(Finito(Twips_da_mm(Finito(layout.margine_sn_mm))), 0, Finito(Twips_da_mm(Finito(layout.margine_alto_mm))),
              0);
}

// Holds the replacement for the printer dialog. It is handed out by reference so that one function
// can set it and another call it; while it is empty the built-in dialog is used.
std::function<bool(SceltaStampanteEtichette&)>& Dialogo_stampante_etichette()
{
    static std::function<bool(SceltaStampanteEtichette&)> dialogo;
    return dialogo;
}

} // namespace

QFont CarattereEtichette::font() const
{
    // A size of 0, a negative one and NaN all fail the test below and give 10 points, while 0.5 is
    // raised to 1.
    QFont f(nome);
    // A size of none is the dialog's first; any other within what a font takes.
    f.setPointSizeF(dimensione > 0 ? std::min(std::max(dimensione, 1.0), kMassimaDimensioneCarattere) : 10.0);
    f.setBold(grassetto);
    f.setItalic(corsivo);
    f.setStrikeOut(barrato);
    f.setUnderline(sottolineato);
    return f;
}

const QStringList& Voci_allineamento()
{
    static const QStringList voci = {
        QStringLiteral("in alto a sinistra"),  QStringLiteral("in alto e centrato"),
        QStringLiteral("in alto a destra"),    QStringLiteral("in basso a sinistra"),
        QStringLiteral("in basso e centrato"), QStringLiteral("in basso a destra"),
        QStringLiteral("centrato a sinistra"), QStringLiteral("centrato"),
        QStringLiteral("centrato a destra")};
    return voci;
}

int Allineamento_qt(int codice)
{
    static const int flag[9] = {
        Qt::AlignTop | Qt::AlignLeft,        Qt::AlignTop | Qt::AlignHCenter,
        Qt::AlignTop | Qt::AlignRight,       Qt::AlignBottom | Qt::AlignLeft,
        Qt::AlignBottom | Qt::AlignHCenter,  Qt::AlignBottom | Qt::AlignRight,
        Qt::AlignVCenter | Qt::AlignLeft,    Qt::AlignCenter,
        Qt::AlignVCenter | Qt::AlignRight};
    // A code outside 0 to 8 is drawn at the top left.
    return (codice >= 0 && codice <= 8) ? flag[codice] : flag[0];
}

// Rounds to four decimals of a twip, so measures that should be equal do not differ by
// floating-point residue. It does not guard against overflow or NaN: the callers here wrap it in
// Finito where that matters.
double Twips_da_mm(double mm)
{
    return std::round(mm * kTwipsPerMm * 10000.0) / 10000.0;
}

// Only type 4 uses the height typed in the layout. Type 1 and any unknown type give the 297 mm of
// A4.
double Altezza_foglio_twips(const LayoutEtichette& layout)
{
    switch (layout.tipo_foglio) {
    // At 1440 twips to the inch, 15840 is an 11 inch sheet and the 17280 below a 12 inch one.
    case 2: return 15840.0;
    case 3: return 17280.0;
    case 4: return Twips_da_mm(layout.altezza_foglio_mm);
    default: return Twips_da_mm(297.0);
    }
}

// Gives for type 4 the same code that Prepara_superficie_etichette sends to the surface, and 0 for
// the other types.
int Codice_carta(const LayoutEtichette& layout)
{
    return layout.tipo_foglio == 4 ? 256 : 0;
}

QString Descrizione_carattere(const CarattereEtichette& carattere)
{
    // Numero_eti already starts with a blank, so two blanks stand between name and size.
    return carattere.nome + QLatin1Char(' ') + Numero_eti(carattere.dimensione);
}

// ---- ".eti" files ---------------------------------------------------------------------

QByteArray Testo_eti(const LayoutEtichette& l)
{
    // Booleans are written as English words whatever the language of the system;
    // Leggi_vero_falso_eti reads them back.
    auto vf = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
    QStringList righe;
    // The order of these values is the file format: Applica_eti finds each one by its line number
    // alone. An unknown sheet type is written as 1. The four label measures go out in tenths of a
    // millimetre, so 70.5 mm is written as 705, while the sheet height stays in millimetres.
    righe << QString::number(l.tipo_foglio >= 1 && l.tipo_foglio <= 4 ? l.tipo_foglio : 1)
          << Numero_eti(l.altezza_foglio_mm) << Numero_eti(l.colonne) << Numero_eti(l.righe)
          << Numero_eti(l.larghezza_mm * 10) << Numero_eti(l.altezza_mm * 10) << Numero_eti(l.margine_sn_mm * 10)
          << Numero_eti(l.margine_alto_mm * 10) << l.carattere.nome << Numero_eti(l.carattere.dimensione)
          << vf(l.carattere.grassetto) << vf(l.carattere.corsivo) << vf(l.carattere.barrato)
          << vf(l.carattere.sottolineato) << Numero_eti(l.allineamento);
    for (const QString& t : l.righe_libere)
        righe << t;
    QString testo;
    for (const QString& r : righe)
        testo += r + QLatin1Char('\n');
    return Byte_da_testo(testo);
}

// Fills the layout while reading, so when it returns false the fields of the lines before the bad
// one already hold the file's values. A caller that must keep the old layout has to pass a copy.
bool Applica_eti(const QByteArray& byte, LayoutEtichette& l)
{
    QString testo = Testo_da_byte(byte);
    testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList righe = testo.split(QLatin1Char('\n'));
    // A final line break makes split add an empty last piece, which would count as a line and
    // could hide that the file is one short.
    if (testo.endsWith(QLatin1Char('\n')))
        righe.removeLast();
    // Numbers lines from 1, as the cases below do. It does not check the range itself: the test at
    // the top of the loop does.
    auto riga = [&](int n) { return righe.at(n - 1); };
    auto numero = [&](int n, double& v) { return n <= righe.size() && Leggi_numero_eti(riga(n), v); };
    double v = 0;
    // All twenty lines must be there, or the file is refused; lines after the twentieth are
    // ignored.
    for (int n = 1; n <= 20; ++n) {
        if (n > righe.size())
            return false;
        switch (n) {
        case 1: {
            // Any text other than 1 to 4 is not an error and leaves the sheet type the layout
            // already had.
            const QString t = riga(1).trimmed();
            if (t == QLatin1String("1") || t == QLatin1String("2") || t == QLatin1String("3")) {
                l.tipo_foglio = t.toInt();
                l.altezza_foglio_mm = 0;
            } else if (t == QLatin1String("4")) {
                l.tipo_foglio = 4;
            }
            break;
        }
        case 2: {
            // A height the field cannot hold (negative, or past its digits)
            // is no height, as a line that starts with no number.
            const double altezza = Numero_iniziale_eti(riga(2));
            // Kept to hundredths of a millimetre: 279.446 becomes 279.45.
            l.altezza_foglio_mm = altezza >= 0 && altezza <= kMassimaMisuraMm ? std::round(altezza * 100) / 100 : 0;
            break;
        }
        case 3:
        case 4:
            // The upper limit has half a unit added because the value is rounded afterwards: 2.5
            // columns become 3, and nothing accepted here can round to more than the maximum. Zero
            // is let through; Verifica_stampa_etichette refuses it before printing.
            if (!numero(n, v) || v < 0 || v >= kMassimoColonneRighe + 0.5)
                return false;
            (n == 3 ? l.colonne : l.righe) = static_cast<int>(std::lround(v));
            break;
        case 5:
        case 6:
        case 7:
        case 8: {
            // Tenths of a millimetre, with at most one decimal (the field's
            // two), from 0 to the field's largest.
            if (!numero(n, v) || v < 0 || v / 10.0 > kMassimaMisuraMm || std::abs(v * 10 - std::round(v * 10)) > 1e-6)
                return false;
            double* campo[] = {&l.larghezza_mm, &l.altezza_mm, &l.margine_sn_mm, &l.margine_alto_mm};
            *campo[n - 5] = std::round(v * 10) / 100.0;
            break;
        }
        case 9: l.carattere.nome = riga(9); break;
        case 10:
            if (!numero(n, v) || v < 0 || v > kMassimaDimensioneCarattere)
                return false;
            // A size of 0 is kept as it is; font() turns it into 10 points when drawing.
            l.carattere.dimensione = v;
            break;
        case 11:
        case 12:
        case 13:
        case 14: {
            bool b = false;
            if (!Leggi_vero_falso_eti(riga(n), b))
                return false;
            bool* campo[] = {&l.carattere.grassetto, &l.carattere.corsivo, &l.carattere.barrato,
                             &l.carattere.sottolineato};
            *campo[n - 11] = b;
            break;
        }
        case 15:
            // Must be a whole number, because it is used as an index into the nine alignments.
            if (!numero(n, v) || v < 0 || v > 8 || v != std::floor(v))
                return false;
            l.allineamento = static_cast<int>(v);
            break;
        default: l.righe_libere[static_cast<size_t>(n - 16)] = riga(n).left(kLunghezzaRigaLibera); break;
        }
    }
    return true;
}

bool Salva_eti(const QString& percorso, const LayoutEtichette& layout, QString* errore)
{
    return ScriviFileIntero(percorso, Testo_eti(layout), errore);
}

bool Apri_eti(const QString& percorso, LayoutEtichette& layout)
{
    // The file the user chose: only a plain file is read, never waited on,
    // and never one far larger than a layout's 20 lines can make.
    constexpr qint64 kMassimoFileEti = 64 * 1024;
    // A missing file has size 0 here and passes; the read below then decides.
    if (QFileInfo(percorso).size() > kMassimoFileEti)
        return false;
    QByteArray dati;
    if (LeggiFileIntero(percorso, dati, nullptr, true) != EsitoLettura::Letto)
        return false;
    // A failure here can leave the layout partly changed, as Applica_eti sets fields while it
    // reads.
    return Applica_eti(dati, layout);
}

namespace {

// Always returns false, so a check can report and leave in one statement. The field is optional: a
// null dove is skipped and the message is shown all the same.
bool Rifiuta_layout(const QString& messaggio, CampoEtichette campo, CampoEtichette* dove)
{
    if (dove)
        *dove = campo;
    Beep();
    Messaggio(messaggio, 48, QString());
    return false;
}

// A measure in millimetres as a message shows it: "210", "279,4", "304,76".
QString Testo_mm(double mm)
{
    QString t = QString::number(std::round(mm * 100) / 100, 'f', 2);
    // The two fixed decimals guarantee a point, where this loop stops: "210.00" loses two zeros
    // and then the point, and the zero of 210 itself survives.
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// The `quante` labels of `passo` twips laid from `inizio` on a side of the
// sheet `lato` twips long: those that start on it. Half a twip is no part
// of a label: one that starts at the edge, or ends at the start, is off.
FilaEtichette Fila_nel_foglio(double inizio, double passo, double lato, qint64 quante)
{
    constexpr double kMezzoTwip = 0.5;
    FilaEtichette f;
    // Everything is brought into a finite range first, so the divisions and the conversions to
    // qint64 below cannot overflow.
    inizio = Finito(inizio);
    passo = std::max(Finito(passo), 0.0);
    lato = Finito(lato);
    if (quante <= 0 || inizio >= lato - kMezzoTwip)
        return f;
    // Handled apart because the formulas below divide by the step. With a negative start such
    // labels lie off the sheet and the row stays empty.
    if (passo == 0) {
        // Labels of no size all stand at the margin.
        if (inizio >= 0)
            f.ultima = quante;
        return f;
    }
    // The first whose far edge is past the sheet's start, the last that
    // starts before its far edge.
    const double prima = std::max(1.0, std::floor((kMezzoTwip - inizio) / passo) + 1);
    // With start 0, step 100, side 250 and 5 labels, ceil(249.5 / 100) gives 3: the third starts
    // at 200 and counts although it runs past the edge. With start -250, the first is floor(250.5
    // / 100) + 1 = 3, which covers -50 to 50.
    const double ultima = std::min(static_cast<double>(quante), std::ceil((lato - kMezzoTwip - inizio) / passo));
    // Compared while still doubles, before the conversion; here the whole row lies before the
    // sheet.
    if (prima > ultima)
        return f;
    f.prima = static_cast<qint64>(prima);
    f.ultima = static_cast<qint64>(ultima);
    return f;
}

// Gives "1 riga" or "3 righe"; the nouns are UTF-8 text.
QString Quante(qint64 n, const char* una, const char* tante)
{
    return n == 1 ? QStringLiteral("1 ") + QString::fromUtf8(una) : QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(tante);
}

} // namespace

// Checks what the grid cannot do without, one field at a time, and stops at the first that is
// missing. Whether the labels fit on the sheet is left to Verifica_misure_etichette and
// Verifica_larghezza_etichette.
bool Verifica_stampa_etichette(const LayoutEtichette& layout, int numero, CampoEtichette* campo)
{
    // Nothing to print is refused silently: no message, and campo is left alone.
    if (numero <= 0)
        return false;
    // Written as a negated comparison so that NaN is refused too, which "<= 0" would let through.
    if (layout.tipo_foglio == 4 && !(layout.altezza_foglio_mm > 0))
        return Rifiuta_layout(QStringLiteral("Non è stato inserita l'altezza del foglio personalizzato"),
                              CampoEtichette::AltezzaFoglio, campo);
    if (layout.colonne <= 0)
        return Rifiuta_layout(QStringLiteral("Non è stato inserito il numero di colonne"), CampoEtichette::Colonne,
                              campo);
    if (layout.righe <= 0)
        return Rifiuta_layout(QStringLiteral("Non è stato inserito il numero di righe"), CampoEtichette::Righe, campo);
    return true;
}

// Uses the same conversions as the drawing surface receives, so check, preview and print agree on
// where a column falls. A column only has to start on the sheet: on 210 mm without margin, labels
// 70 mm wide give 3 columns, as a fourth would start exactly at the edge.
FilaEtichette Colonne_nel_foglio(const LayoutEtichette& layout, double larghezza_foglio_mm)
{
    return Fila_nel_foglio(Finito(Twips_da_mm(Finito(layout.margine_sn_mm))), Misura_twips(layout.larghezza_mm),
                           Finito(Twips_da_mm(Finito(larghezza_foglio_mm))), layout.colonne);
}

// Needs no sheet size from the caller, because the height follows from the sheet type while the
// width does not.
FilaEtichette Righe_nel_foglio(const LayoutEtichette& layout)
{
    return Fila_nel_foglio(Finito(Twips_da_mm(Finito(layout.margine_alto_mm))), Misura_twips(layout.altezza_mm),
                           Finito(Altezza_foglio_twips(layout)), layout.righe);
}

// The label sizes are checked first because a size of 0 makes every row count as on the sheet, and
// the tests after it would prove nothing.
bool Verifica_misure_etichette(const LayoutEtichette& layout, CampoEtichette* campo)
{
    if (!(layout.larghezza_mm > 0))
        return Rifiuta_layout(QStringLiteral("Non è stata inserita la larghezza delle etichette"),
                              CampoEtichette::Larghezza, campo);
    if (!(layout.altezza_mm > 0))
        return Rifiuta_layout(QStringLiteral("Non è stata inserita l'altezza delle etichette"), CampoEtichette::Altezza,
                              campo);
    // Taken back from twips, so the message shows the height the calculation really used, whatever
    // the sheet type.
    const double foglio = Finito(Altezza_foglio_twips(layout)) / kTwipsPerMm;
    // With a margin of 0 or more the count starts at the first row, so a count of 0 can only mean
    // that the margin reaches the foot of the sheet.
    if (!(layout.margine_alto_mm >= 0) || Righe_nel_foglio(layout).quante() == 0)
        return Rifiuta_layout(QStringLiteral("Il margine alto deve essere minore dell'altezza del foglio (%1 mm)")
                                  .arg(Testo_mm(foglio)),
                              CampoEtichette::MargineAlto, campo);
    const qint64 righe = Righe_nel_foglio(layout).quante();
    // On a 297 mm sheet without margin, rows 70 mm high start at 0, 70, 140, 210 and 280: five
    // pass, and asking for six gives a message naming 5 as the most. The count is at least 1 here,
    // so the wording needs only "entra" for one and "entrano" for more.
    if (righe < layout.righe)
        return Rifiuta_layout(QStringLiteral("Nel foglio alto %1 mm entra%2 al massimo %3 di etichette alte %4 mm "
                                             "sotto il margine alto di %5 mm: ridurre il numero di righe, l'altezza "
                                             "delle etichette o il margine alto")
                                  .arg(Testo_mm(foglio), righe == 1 ? QString() : QStringLiteral("no"),
                                       Quante(righe, "riga", "righe"), Testo_mm(layout.altezza_mm),
                                       Testo_mm(layout.margine_alto_mm)),
                              CampoEtichette::Righe, campo);
    return true;
}

// Kept apart from the other measures because the sheet width comes from the caller, not from the
// layout. It does not test the label width: with a width of 0 all columns would count as on the
// sheet, and Verifica_misure_etichette is what refuses that.
bool Verifica_larghezza_etichette(const LayoutEtichette& layout, double larghezza_foglio_mm, CampoEtichette* campo)
{
    if (!(layout.margine_sn_mm >= 0) || Colonne_nel_foglio(layout, larghezza_foglio_mm).quante() == 0)
        return Rifiuta_layout(
            QStringLiteral("Il margine sinistro deve essere minore della larghezza del foglio (%1 mm)")
                .arg(Testo_mm(larghezza_foglio_mm)),
            CampoEtichette::MargineSinistro, campo);
    const qint64 colonne = Colonne_nel_foglio(layout, larghezza_foglio_mm).quante();
    if (colonne < layout.colonne)
        return Rifiuta_layout(QStringLiteral("Nel foglio largo %1 mm entra%2 al massimo %3 di etichette larghe %4 mm "
                                             "dopo il margine sinistro di %5 mm: ridurre il numero di colonne, la "
                                             "larghezza delle etichette o il margine sinistro")
                                  .arg(Testo_mm(larghezza_foglio_mm), colonne == 1 ? QString() : QStringLiteral("no"),
                                       Quante(colonne, "colonna", "colonne"), Testo_mm(layout.larghezza_mm),
                                       Testo_mm(layout.margine_sn_mm)),
                              CampoEtichette::Colonne, campo);
    return true;
}

// Concerns the whole print and not one field, so it reports none. A total of 0 passes.
bool Verifica_totale_etichette(qint64 totale)
{
    if (totale <= kMassimoEtichette)
        return true;
    Messaggio(QStringLiteral("Le etichette da stampare sono %1: se ne possono stampare al massimo %2 per volta.")
                  .arg(totale)
                  .arg(kMassimoEtichette),
              48, QString());
    return false;
}

// ---- Label texts -------------------------------------------------------------------------

QString Etichetta_libera(const LayoutEtichette& layout)
{
    // Empty lines are joined like the others, so the text below them keeps its place and they
    // count in the height used for bottom and centred alignment.
    QStringList r;
    for (const QString& t : layout.righe_libere)
        r << t;
    return r.join(QLatin1Char('\r'));
}

// Three lines parted by carriage returns, which Impagina later turns into line breaks. Post code,
// town and province share the last one, and an empty value still leaves its blank.
QString Etichetta_indirizzo(const std::string& nominativo, const std::string& indirizzo, const std::string& cap,
                            const std::string& citta, const std::string& provincia)
{
    return QString::fromStdString(nominativo) + QLatin1Char('\r') + QString::fromStdString(indirizzo)
           + QLatin1Char('\r') + QString::fromStdString(cap) + QLatin1Char(' ') + QString::fromStdString(citta)
           + QLatin1Char(' ') + QString::fromStdString(provincia);
}

// Keeps the order of the codes and puts the copies of one name side by side: codes A and B with 2
// copies give A, A, B, B. A code that is not found gives no label, and copie of 0 or less gives
// none at all.
QStringList Etichette_nominativi(const QStringList& codici, int copie)
{
    QStringList testi;
    Apri_pp();
    for (const QString& codice : codici) {
        DatiNominativo p;
        Leggi(arch_pp, 0, 1, codice, p);
        // The outcome is taken before Errore_archivi runs, so the choice to skip the name rests on
        // the read alone.
        const bool trovato = stato_archivi == 0;
        Errore_archivi(5, kArchivioNominativi, 7801);
        if (!trovato)
            continue;
        const QString t = Etichetta_indirizzo(p.nominativo, p.indirizzo, p.cap, p.citta, p.provincia);
        for (int i = 0; i < copie; ++i)
            testi << t;
    }
    Chiudi_pp();
    return testi;
}

QStringList Etichette_fornitori(const QStringList& codici, int copie)
{
    QStringList testi;
    Apri_ff();
    for (const QString& codice : codici) {
        DatiFornitore f;
        // Unlike the names above, a supplier that cannot be read is skipped without calling
        // Errore_archivi.
        if (Leggi(arch_ff, 0, 1, codice, f) != 0)
            continue;
        const QString t = Etichetta_indirizzo(f.nominativo, f.indirizzo, f.cap, f.citta, f.provincia);
        for (int i = 0; i < copie; ++i)
            testi << t;
    }
    Chiudi_ff();
    return testi;
}

// Pads the fields to 31, 31 and 50 characters, so the code starts after 112 when they fit.
// leftJustified does not cut, so a longer field moves all that follows to the right.
QString Riga_fornitore(const DatiFornitore& f, const QString& codice)
{
    return QString::fromStdString(f.nominativo).leftJustified(31) + QString::fromStdString(f.indirizzo).leftJustified(31)
           + QString::fromStdString(f.citta).leftJustified(50) + codice;
}

QStringList Elenco_fornitori()
{
    QStringList righe;
    Apri_ff();
    // An archive that did not open gives an empty list, and is not closed either.
    if (stato_archivi == 0) {
        Inizio(arch_ff, 1);
        DatiFornitore f;
        QString codice;
        // Inizio comes before this loop, which reads by the same index 1 until the status is no
        // longer 0, be it the end or an error.
        while (LeggiSuccessivo(arch_ff, 1, f, &codice) == 0)
            righe << Riga_fornitore(f, codice);
        Chiudi_ff();
    }
    Ordina_destinatari(righe);
    return righe;
}

// ---- The label print surface -----------------------------------------------------------

void FogliEtichette::Carattere(const CarattereEtichette& c)
{
    // Each setting is kept twice: as a value for drawing, and as a line in chiamate that records
    // the order of the calls.
    carattere = c;
    chiamate << QStringLiteral("carattere ") + Descrizione_carattere(c);
}
void FogliEtichette::Carta(int codice)
{
    codice_carta = codice;
    chiamate << QStringLiteral("carta %1").arg(codice);
}
void FogliEtichette::AltezzaCarta(double twips)
{
    altezza_carta = twips;
    chiamate << QStringLiteral("altezza %1").arg(twips, 0, 'f', 4);
}
void FogliEtichette::Margini(double sinistro, double destro, double alto, double basso)
{
    margine_sinistro = sinistro;
    margine_destro = destro;
    margine_alto = alto;
    margine_basso = basso;
    chiamate << QStringLiteral("margini %1 %2 %3 %4").arg(sinistro).arg(destro).arg(alto).arg(basso);
}
void FogliEtichette::InizioDocumento()
{
    // Only the sheets are cleared. Font, paper and margins were set before this call and must
    // survive it, and chiamate goes on growing from one document to the next.
    fogli.clear();
    chiamate << QStringLiteral("inizio documento");
}
// Adds no sheet: that is done by InizioTabella, which follows it.
void FogliEtichette::NuovaPagina()
{
    chiamate << QStringLiteral("nuova pagina");
}
void FogliEtichette::FineDocumento()
{
    chiamate << QStringLiteral("fine documento");
}
void FogliEtichette::InizioTabella()
{
    fogli.emplace_back();
    chiamate << QStringLiteral("inizio tabella");
}
void FogliEtichette::ImpostaTabella(int righe, int colonne, double larghezza_colonna, double altezza_riga,
                                    int allineamento)
{
    // A table set without InizioTabella still gets a sheet to go on, as back() on an empty list is
    // undefined.
    if (fogli.empty())
        fogli.emplace_back();
    FoglioEtichette& f = fogli.back();
    f.righe = righe;
    f.colonne = colonne;
    f.larghezza_colonna = larghezza_colonna;
    f.altezza_riga = altezza_riga;
    f.allineamento = allineamento;
    chiamate << QStringLiteral("tabella %1x%2 %3 %4 %5")
                    .arg(righe)
                    .arg(colonne)
                    .arg(larghezza_colonna, 0, 'f', 4)
                    .arg(altezza_riga, 0, 'f', 4)
                    .arg(allineamento);
}
void FogliEtichette::Cella(int riga, int colonna, const QString& testo)
{
    if (fogli.empty())
        fogli.emplace_back();
    // Rows and columns count from 1. Writing a cell twice replaces its text, and cells are not
    // noted in chiamate.
    fogli.back().celle[{riga, colonna}] = testo;
}
void FogliEtichette::FineTabella()
{
    chiamate << QStringLiteral("fine tabella");
}

// Counts the filled cells over all sheets, those with empty text included.
int FogliEtichette::etichette() const
{
    int n = 0;
    for (const FoglioEtichette& f : fogli)
        n += static_cast<int>(f.celle.size());
    return n;
}

namespace {

// One label's text laid within its cell: each line broken within the
// label's width (between words, inside a word too long for the width), and
// only as many lines laid as the label's height shows, the first at least.
struct TestoEtichetta {
    std::unique_ptr<QTextLayout> impaginazione;
    int dentro = 0;       // the lines drawn: those whole inside the label's height, else the first, cut
    qreal occupata = 0;   // the height they take
};

// The texts of a document laid once each: the labels of a print carry the
// same few texts over and over (the free text, each name's copies), and
// laying a text costs far more than drawing it.
class TestiEtichette {
public:
    const TestoEtichetta& Testo(const QString& testo, const QFont& font, QPaintDevice* dispositivo, QSizeF misura,
                                int allineamento)
    {
        // Texts are looked up by their words alone, so a change in anything else that shapes the
        // lines must empty the whole store. It is also emptied when full, which bounds memory when
        // every label differs; the reference returned is therefore good only until the next call.
        if (misura != misura_ || font != font_ || dispositivo != dispositivo_ || allineamento != allineamento_
            || testi_.size() >= kMassimiTesti) {
            testi_.clear();
            misura_ = misura;
            font_ = font;
            dispositivo_ = dispositivo;
            allineamento_ = allineamento;
        }
        // A text not seen before gets an empty entry here and is laid out at once.
        std::unique_ptr<TestoEtichetta>& t = testi_[testo];
        if (!t)
            t = Impagina(testo);
        return *t;
    }

private:
    static constexpr size_t kMassimiTesti = 256;

    std::unique_ptr<TestoEtichetta> Impagina(const QString& testo) const
    {
        auto t = std::make_unique<TestoEtichetta>();
        QString righe = testo;
        // One layout takes a single paragraph; the line separator breaks the line inside it where
        // a carriage return would not.
        righe.replace(QLatin1Char('\r'), QChar::LineSeparator);
        t->impaginazione = std::make_unique<QTextLayout>(righe, font_, dispositivo_);
        QTextLayout& impaginazione = *t->impaginazione;
        // Only the horizontal part goes to the layout. The vertical one depends on the height used
        // and is applied in Disegna_testo_etichetta.
        QTextOption opzioni(Qt::Alignment(allineamento_ & Qt::AlignHorizontal_Mask));
        opzioni.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        impaginazione.setTextOption(opzioni);
        // QTextLine::height() leaves the leading out by default, so it is added by hand between
        // lines and not above the first.
        const QFontMetricsF metrica(font_, dispositivo_);
        const qreal interlinea = metrica.leading();
        qreal altezza = 0;
        impaginazione.beginLayout();
        for (;;) {
            QTextLine riga = impaginazione.createLine();
            if (!riga.isValid())
                break;
            riga.setLineWidth(misura_.width());
            if (impaginazione.lineCount() > 1)
                altezza += interlinea;
            riga.setPosition(QPointF(0, altezza));
            altezza += riga.height();
            // The lines below the label's foot are never drawn: none more is laid.
            if (altezza > misura_.height() + 0.01)
                break;
            // Reached only by a line that fits whole. In a label 50 high with lines of 20 and no
            // leading, the heights are 20, 40 and 60: the third line was made but breaks off
            // above, leaving 2 lines and 40 taken.
            t->dentro = impaginazione.lineCount();
        }
        impaginazione.endLayout();
        // A label lower than one line still shows its first line, cut at the edge.
        if (t->dentro == 0 && impaginazione.lineCount() > 0)
            t->dentro = 1;
        // Measured from the last line drawn and not from the running height, which may include the
        // line that did not fit.
        if (t->dentro > 0) {
            const QTextLine ultima = impaginazione.lineAt(t->dentro - 1);
            t->occupata = ultima.y() + ultima.height();
        }
        return t;
    }

    std::unordered_map<QString, std::unique_ptr<TestoEtichetta>> testi_;
    QSizeF misura_;
    QFont font_;
    QPaintDevice* dispositivo_ = nullptr;
    int allineamento_ = 0;
};

// One label's text inside its rectangle, aligned as the layout says, the
// lines that do not fit in the label's height left out, and whatever is
// drawn clipped to the rectangle, so nothing reaches the next label.
void Disegna_testo_etichetta(QPainter& painter, const QRectF& riquadro, int allineamento, const TestoEtichetta& t)
{
    if (t.dentro == 0)
        return;
    // Top alignment is the default. When centring a single line higher than the label, the
    // difference is negative and the line is cut equally above and below.
    qreal alto = riquadro.top();
    if (allineamento & Qt::AlignBottom)
        alto = riquadro.bottom() - t.occupata;
    else if (allineamento & Qt::AlignVCenter)
        alto = riquadro.top() + (riquadro.height() - t.occupata) / 2;
    // The clip must be undone after each label; otherwise the next one would intersect with it and
    // show nothing.
    painter.save();
    painter.setClipRect(riquadro, Qt::IntersectClip);
    // Each line already carries its own height within the layout, so all are drawn from the same
    // origin.
    for (int i = 0; i < t.dentro; ++i)
        t.impaginazione->lineAt(i).draw(&painter, QPointF(riquadro.left(), alto));
    painter.restore();
}

void Disegna_foglio(const FogliEtichette& fogli, QPainter& painter, int pagina, double pixel_per_mm,
                    TestiEtichette& testi)
{
    // A page that does not exist draws nothing and is not an error.
    if (pagina < 0 || pagina >= static_cast<int>(fogli.fogli.size()))
        return;
    const FoglioEtichette& f = fogli.fogli[static_cast<size_t>(pagina)];
    painter.save();
    const QFont font = fogli.carattere.font();
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Margins and cells go from twips to millimetres here and to pixels below. With a 10 mm margin
    // and columns of 70 mm, column 2 starts at 10 + (2 - 1) * 70 = 80 mm, which is about 945
    // pixels at 300 dpi.
    const double x0 = fogli.margine_sinistro / kTwipsPerMm;
    const double y0 = fogli.margine_alto / kTwipsPerMm;
    const double w = f.larghezza_colonna / kTwipsPerMm;
    const double h = f.altezza_riga / kTwipsPerMm;
    const QSizeF misura(w * pixel_per_mm, h * pixel_per_mm);
    // Without a device the page has no size, so no label meets it and none is drawn.
    const QPaintDevice* dispositivo = painter.device();
    const QRectF pagina_intera(0, 0, dispositivo ? dispositivo->width() : 0, dispositivo ? dispositivo->height() : 0);
    for (const auto& [cella, testo] : f.celle) {
        const QRectF riquadro((x0 + (cella.second - 1) * w) * pixel_per_mm, (y0 + (cella.first - 1) * h) * pixel_per_mm,
                              misura.width(), misura.height());
        // A label off the page, or of no size, shows nothing: it is not laid out.
        if (!riquadro.intersects(pagina_intera))
            continue;
        const int allineamento = Allineamento_qt(f.allineamento);
        Disegna_testo_etichetta(painter, riquadro, allineamento,
                                testi.Testo(testo, font, painter.device(), misura, allineamento));
    }
    painter.restore();
}

// The sheet's height in millimetres as drawn: the layout's, or A4's when
// it has none.
double Altezza_disegnata_mm(double altezza_carta)
{
    return altezza_carta > 0 && std::isfinite(altezza_carta) ? altezza_carta / kTwipsPerMm : 297.0;
}

} // namespace

// The texts are laid out afresh for this one sheet; Stampa instead keeps them over all sheets and
// copies. The width plays no part, as the device's own size decides which labels are seen.
void FogliEtichette::Disegna(QPainter& painter, int pagina, double pixel_per_mm, double larghezza_mm) const
{
    Q_UNUSED(larghezza_mm);
    TestiEtichette testi;
    Disegna_foglio(*this, painter, pagina, pixel_per_mm, testi);
}

QImage FogliEtichette::Immagine(int pagina, double dpi, double larghezza_mm) const
{
    const double altezza_mm = Altezza_disegnata_mm(altezza_carta);
    // The sheet shown whole: one far taller or wider than paper is drawn
    // smaller, so the picture stays within a few megabytes.
    constexpr double kMassimiPixel = 4096;
    const double lato = std::max(larghezza_mm, altezza_mm);
    // A sheet 5000 mm high at 96 dpi would need about 18898 pixels, so the resolution drops to
    // about 20.8 dpi. A4 at 96 dpi needs about 1123 and keeps its own.
    if (lato * dpi / 25.4 > kMassimiPixel)
        dpi = kMassimiPixel * 25.4 / lato;
    const double ppm = dpi / 25.4;
    // At least one pixel each way, since an image without size is null and cannot be painted on.
    QImage img(std::max(1, static_cast<int>(std::lround(larghezza_mm * ppm))),
               std::max(1, static_cast<int>(std::lround(altezza_mm * ppm))), QImage::Format_RGB32);
    // Font sizes are in points and become pixels through the image's resolution. It must be set
    // before the painter starts, or text would not shrink with a reduced sheet.
    img.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    // A new QImage holds undefined pixels until it is filled.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    Disegna(p, pagina, ppm, larghezza_mm);
    return img;
}

// Draws the sheets in order and repeats the whole run for each copy: two sheets in two copies come
// out as 1, 2, 1, 2. It returns false when the device cannot start, give a new page or finish.
bool FogliEtichette::Stampa(QPagedPaintDevice& dispositivo, double larghezza_mm, int copie) const
{
    const double larghezza = larghezza_mm > 0 ? larghezza_mm : 210.0;
    const double altezza = Altezza_disegnata_mm(altezza_carta);
    // Set before the painter begins, so that the first page has this size too. The page margins
    // are 0 because the layout's own are added while drawing and would otherwise count on top of
    // them.
    dispositivo.setPageLayout(QPageLayout(QPageSize(QSizeF(larghezza, altezza), QPageSize::Millimeter, QString(),
                                                    QPageSize::ExactMatch),
                                          QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    // One scale serves both directions.
    const double ppm = dispositivo.logicalDpiX() / 25.4;
    TestiEtichette testi;
    bool primo = true;
    for (int c = 0; c < std::max(copie, 1); ++c) {
        for (size_t k = 0; k < fogli.size(); ++k) {
            // A page already exists after begin(), so a new one is asked for before every sheet
            // except the very first.
            if (!primo && !dispositivo.newPage()) {
                p.end();
                return false;
            }
            primo = false;
            Disegna_foglio(*this, p, static_cast<int>(k), ppm, testi);
        }
    }
    return p.end();
}

// Fills each sheet row by row, left to right, and starts another when it is full. With 3 columns
// and 8 rows, 50 texts give sheets of 24, 24 and 2 labels.
void Disponi_etichette(SuperficieEtichette& s, const LayoutEtichette& layout, const QStringList& testi)
{
    Prepara_superficie_etichette(s, layout);
    s.InizioDocumento();
    // Widened before multiplying so that a large grid does not overflow int. A grid with no cells
    // must leave here, because the loop below would never use up a text and never end.
    const qsizetype per_foglio = static_cast<qsizetype>(std::max(layout.colonne, 0)) * std::max(layout.righe, 0);
    if (testi.isEmpty() || per_foglio == 0) {
        s.FineDocumento();
        return;
    }
    qsizetype i = 0;
    while (i < testi.size()) {
        // The previous table is closed before the page changes, and the last one after the loop,
        // so each InizioTabella has its FineTabella.
        if (i > 0) {
            s.FineTabella();
            s.NuovaPagina();
        }
        s.InizioTabella();
        s.ImpostaTabella(layout.righe, layout.colonne, Misura_twips(layout.larghezza_mm),
                         Misura_twips(layout.altezza_mm), layout.allineamento);
        for (int r = 1; r <= layout.righe && i < testi.size(); ++r)
            for (int c = 1; c <= layout.colonne && i < testi.size(); ++c)
                s.Cella(r, c, testi.at(i++));
    }
    s.FineTabella();
    s.FineDocumento();
}

// Shows one sheet with the free text in every visible cell, whatever the print will carry. The
// table still gets the full grid of the layout, so cells keep their true row and column.
void Anteprima_etichette(SuperficieEtichette& s, const LayoutEtichette& layout, double larghezza_foglio_mm)
{
    Prepara_superficie_etichette(s, layout);
    s.InizioDocumento();
    s.InizioTabella();
    s.ImpostaTabella(layout.righe, layout.colonne, Misura_twips(layout.larghezza_mm), Misura_twips(layout.altezza_mm),
                     layout.allineamento);
    // Only the cells the sheet shows, and no more than a print could fill:
    // the work is the same whatever the grid typed.
    const QString testo = Etichetta_libera(layout);
    const FilaEtichette colonne = Colonne_nel_foglio(layout, larghezza_foglio_mm);
    const FilaEtichette righe = Righe_nel_foglio(layout);
    // A limit on the cells still to be filled. The rows are capped before multiplying, so the
    // product cannot grow with both sides of the grid.
    qint64 celle = std::min(colonne.quante() * std::min(righe.quante(), kMassimoEtichette), kMassimoEtichette);
    for (qint64 r = righe.prima; r <= righe.ultima && celle > 0; ++r)
        for (qint64 c = colonne.prima; c <= colonne.ultima && celle > 0; ++c, --celle)
            s.Cella(static_cast<int>(r), static_cast<int>(c), testo);
    s.FineTabella();
    s.FineDocumento();
}

bool Chiedi_stampante_etichette(SceltaStampanteEtichette& scelta)
{
    // A replacement dialog takes over completely: its answer is returned as it is.
    if (Dialogo_stampante_etichette())
        return Dialogo_stampante_etichette()(scelta);
    StampaSceltaStampante dialogo(scelta.stampante, QApplication::activeWindow());
    // An accepted dialog without a printer counts as a refusal. On every refusal here scelta stays
    // as it was.
    if (dialogo.exec() != QDialog::Accepted || dialogo.stampante().isEmpty())
        return false;
    scelta.stampante = dialogo.stampante();
    scelta.copie = dialogo.copie();
    return true;
}

// Replaces the dialog for all later calls; an empty function brings the built-in one back.
void Imposta_dialogo_stampante_etichette(std::function<bool(SceltaStampanteEtichette&)> dialogo)
{
    Dialogo_stampante_etichette() = std::move(dialogo);
}

} // namespace zp
