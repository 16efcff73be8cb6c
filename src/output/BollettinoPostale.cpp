#include "output/BollettinoPostale.h"

#include "output/ImportoInLettere.h"
#include "storage/Bollettini.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Numeri.h"
#include "storage/QRB1.h"

#include <QPainter>
#include <cmath>

namespace zp {

namespace {

// --- Geometry of the slip, in millimetres of the printed page ------------
//
// The texts of the slip are written at fixed places of the page; the
// picture is drawn so that its boxes and lines fall under them. Everything
// below is measured on the page and turned into the picture's own
// millimetres (before the 77 % scale) when the picture is drawn.

// Width of one character of "courier new" at a size in points: the font
// is fixed-pitch, 0.6 of its size.
double LarghezzaCarattereCourier(double punti) { return 0.6 * punti * 25.4 / 72.0; }
// Height of one line of "courier new" at a size in points.
double AltezzaRigaCourier(double punti) { return 1.1328 * punti * 25.4 / 72.0; }

// A row of boxes that a spaced text written at (x, y) in "courier new" of
// the given size fills, one character in each box.
struct Caselle {
    double x;
    double y;
    int numero;
    double punti;
};

constexpr Caselle kContoSinistra{31, 121, 12, 9};
constexpr Caselle kContoDestra{162, 121, 12, 9};
constexpr Caselle kImportoSinistra{91, 121, 9, 10};
constexpr Caselle kImportoDestra{251, 121, 9, 10};
constexpr Caselle kBeneficiarioDestra{139, 136, 35, 10};
constexpr Caselle kNominativoDestra{182, 158, 25, 10};
constexpr Caselle kIndirizzoDestra{182, 173, 25, 10};
constexpr Caselle kCapDestra{182, 181, 5, 10};
constexpr Caselle kCittaDestra{208, 181, 19, 10};

// The slip's frame, the line between its two parts and the right end of
// the lines of the left part.
constexpr double kSlipSinistra = 6.0;
constexpr double kSlipDestra = 290.0;
constexpr double kSlipAlto = 106.0;
constexpr double kSlipBasso = 196.0;
constexpr double kSlipDivisione = 133.0;
constexpr double kFineRigheSinistra = 131.0;
constexpr double kFineRigheDestra = 288.0;

const QColor kInchiostro(0, 60, 120);
const QColor kFascia(225, 236, 247);

// Resolution of the picture: twice 96 dots per inch.
constexpr int kFattorePixel = 2;
constexpr int kLarghezzaPixel = 1403;
constexpr int kAltezzaPixel = 992;

class DisegnoBollettino {
public:
    explicit DisegnoBollettino(QImage& immagine)
        : painter_(&immagine), pixelPerMm_(immagine.dotsPerMeterX() / 1000.0)
    {
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::TextAntialiasing);
    }

    // A point of the page, in the picture's pixels.
    QPointF p(double x, double y) const
    {
        return {(x - kBollettinoSinistra) / (kBollettinoScala / 100.0) * pixelPerMm_,
                (y - kBollettinoAlto) / (kBollettinoScala / 100.0) * pixelPerMm_};
    }
    QRectF r(double x, double y, double larghezza, double altezza) const
    {
        return QRectF(p(x, y), p(x + larghezza, y + altezza));
    }
    double spessore(double mm) const { return mm / (kBollettinoScala / 100.0) * pixelPerMm_; }

    void linea(double x1, double y1, double x2, double y2, double mm = 0.25, Qt::PenStyle stile = Qt::SolidLine)
    {
        QPen penna(kInchiostro, spessore(mm), stile);
        painter_.setPen(penna);
        painter_.drawLine(p(x1, y1), p(x2, y2));
    }

    void rettangolo(double x, double y, double larghezza, double altezza, const QColor& sfondo, double mm = 0.25)
    {
        painter_.setPen(QPen(kInchiostro, spessore(mm)));
        painter_.setBrush(sfondo.isValid() ? QBrush(sfondo) : QBrush(Qt::NoBrush));
        painter_.drawRect(r(x, y, larghezza, altezza));
    }

    // A caption with its top at (x, y), size in points on the page.
    void didascalia(double x, double y, const QString& testo, double punti, bool grassetto = false)
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(punti / (kBollettinoScala / 100.0));
        f.setBold(grassetto);
        f.setStyleStrategy(QFont::PreferNoShaping);
        f.setHintingPreference(QFont::PreferNoHinting);
        painter_.setFont(f);
        painter_.setPen(kInchiostro);
        const QFontMetricsF m(f, painter_.device());
        painter_.drawText(p(x, y) + QPointF(0, m.ascent()), testo);
    }

    void caselle(const Caselle& c)
    {
        const double passo = 2 * LarghezzaCarattereCourier(c.punti);
        const double sinistra = c.x - LarghezzaCarattereCourier(c.punti) / 2;
        const double alto = c.y - 0.15;
        const double altezza = AltezzaRigaCourier(c.punti) + 0.2;
        painter_.setPen(QPen(kInchiostro, spessore(0.2)));
        painter_.setBrush(Qt::white);
        for (int i = 0; i < c.numero; ++i)
            painter_.drawRect(r(sinistra + i * passo, alto, passo, altezza));
    }

    // The comma between the whole part and the cents of an amount's boxes.
    void virgola(const Caselle& c)
    {
        const double passo = 2 * LarghezzaCarattereCourier(c.punti);
        const double x = c.x - LarghezzaCarattereCourier(c.punti) / 2 + 7 * passo;
        const double y = c.y - 0.15 + AltezzaRigaCourier(c.punti) + 0.2; // the boxes' bottom
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(kInchiostro);
        painter_.drawEllipse(p(x, y), spessore(0.4), spessore(0.4));
        linea(x + 0.3, y, x - 0.2, y + 1.0, 0.3);
    }

    void euro(double x, double y)
    {
        didascalia(x, y, QStringLiteral("€"), 16, true);
    }

private:
    QPainter painter_;
    double pixelPerMm_;
};

QImage DisegnaBollettino()
{
    QImage immagine(kLarghezzaPixel * kFattorePixel, kAltezzaPixel * kFattorePixel, QImage::Format_RGB32);
    const int dpm = static_cast<int>(std::lround(96.0 * kFattorePixel / 0.0254));
    immagine.setDotsPerMeterX(dpm);
    immagine.setDotsPerMeterY(dpm);
    immagine.fill(Qt::white);
    DisegnoBollettino d(immagine);

    // Frame, header bands and the line between the two parts.
    d.rettangolo(kSlipSinistra, kSlipAlto, kSlipDestra - kSlipSinistra, kSlipBasso - kSlipAlto, QColor(), 0.35);
    d.rettangolo(kSlipSinistra, kSlipAlto, kSlipDivisione - kSlipSinistra, 11, kFascia, 0.25);
    d.rettangolo(kSlipDivisione, kSlipAlto, kSlipDestra - kSlipDivisione, 11, kFascia, 0.25);
    d.linea(kSlipDivisione, kSlipAlto, kSlipDivisione, kSlipBasso, 0.3, Qt::DashLine);

    // Left part: the payer's receipt.
    d.didascalia(8, 107.6, QStringLiteral("CONTI CORRENTI POSTALI"), 7, true);
    d.didascalia(8, 111.6, QStringLiteral("Ricevuta di Versamento"), 6.5);
    d.euro(123, 107.2);
    d.didascalia(8, 122.0, QStringLiteral("sul C/C n."), 6);
    d.caselle(kContoSinistra);
    d.didascalia(78.5, 122.0, QStringLiteral("di Euro"), 6);
    d.caselle(kImportoSinistra);
    d.virgola(kImportoSinistra);
    d.didascalia(8, 128.8, QStringLiteral("IMPORTO IN LETTERE"), 5);
    d.linea(35, 131.9, kFineRigheSinistra, 131.9, 0.2);
    d.didascalia(8, 134.3, QStringLiteral("INTESTATO A"), 5);
    d.linea(15, 141.9, kFineRigheSinistra, 141.9, 0.2);
    d.didascalia(8, 149.4, QStringLiteral("CAUSALE"), 5);
    d.linea(15, 156.9, kFineRigheSinistra, 156.9, 0.2);
    d.didascalia(8, 162.4, QStringLiteral("ESEGUITO DA"), 5);
    d.linea(15, 169.9, kFineRigheSinistra, 169.9, 0.2);
    d.didascalia(8, 173.8, QStringLiteral("VIA"), 5);
    d.linea(15, 176.9, kFineRigheSinistra, 176.9, 0.2);
    d.didascalia(8, 179.4, QStringLiteral("CAP - LOCALITA'"), 5);
    d.linea(15, 186.9, kFineRigheSinistra, 186.9, 0.2);
    d.didascalia(8, 189.6, QStringLiteral("BOLLO DELL'UFFICIO POSTALE"), 5);

    // Right part: for the account holder.
    d.didascalia(135, 107.6, QStringLiteral("CONTI CORRENTI POSTALI"), 7, true);
    d.didascalia(135, 111.6, QStringLiteral("Ricevuta di Accredito"), 6.5);
    d.euro(280, 107.2);
    d.didascalia(135, 122.0, QStringLiteral("sul C/C n."), 6);
    d.caselle(kContoDestra);
    d.didascalia(238, 122.0, QStringLiteral("di Euro"), 6);
    d.caselle(kImportoDestra);
    d.virgola(kImportoDestra);
    d.didascalia(135, 128.8, QStringLiteral("IMPORTO IN LETTERE"), 5);
    d.linea(170, 131.9, kFineRigheDestra, 131.9, 0.2);
    d.didascalia(139, 133.2, QStringLiteral("INTESTATO A"), 5);
    d.caselle(kBeneficiarioDestra);
    d.didascalia(139, 147.6, QStringLiteral("CAUSALE"), 5);
    d.linea(139, 154.9, kFineRigheDestra, 154.9, 0.2);
    d.didascalia(139, 159.4, QStringLiteral("ESEGUITO DA"), 5);
    d.caselle(kNominativoDestra);
    d.didascalia(139, 174.4, QStringLiteral("VIA - PIAZZA"), 5);
    d.caselle(kIndirizzoDestra);
    d.didascalia(172, 182.4, QStringLiteral("CAP"), 5);
    d.caselle(kCapDestra);
    d.didascalia(207, 178.0, QStringLiteral("LOCALITA'"), 5);
    d.caselle(kCittaDestra);
    d.linea(135, 188.6, kFineRigheDestra, 188.6, 0.2);
    d.didascalia(139, 189.6, QStringLiteral("IMPORTANTE: NON SCRIVERE NELLA ZONA SOTTOSTANTE"), 5);
    return immagine;
}

QString TestoBollettino(const std::string& s) { return QString::fromStdString(s); }

// Writes a paragraph at (x, y) mm.
void ScriviA(DocumentoStampa& d, double x, double y, const QString& testo)
{
    d.impostaPosizione(x, y);
    d.paragrafo(testo);
}

// Writes a paragraph at x mm on the next line.
void ScriviSotto(DocumentoStampa& d, double x, const QString& testo)
{
    d.impostaPosizione(x, d.posizioneY());
    d.paragrafo(testo);
}

// Writes a text of the slip at (x, y): whole, at the given size or smaller
// when it would run past `limite` (the end of its line on the slip).
void ScriviNelloSpazio(DocumentoStampa& d, double x, double y, const QString& testo, double punti,
                       double limite = kFineRigheSinistra)
{
    CarattereStampa c = d.carattere();
    c.dimensione = punti;
    const double spazio = limite - x;
    const double larghezza = LarghezzaTestoMm(testo, c);
    if (larghezza > spazio && larghezza > 0) {
        c.dimensione = std::max(punti * spazio / larghezza, 1.0);
        while (c.dimensione > 1.0 && LarghezzaTestoMm(testo, c) > spazio)
            c.dimensione = std::max(c.dimensione - 0.1, 1.0);
    }
    d.impostaDimensione(c.dimensione);
    ScriviA(d, x, y, testo);
    d.impostaDimensione(punti);
}

// A line of the statement: due date, amount, reason, staircase, floor, flat
// and reference number in the columns of the statement's heading.
QString RigaEstratto(int i)
{
    const auto r = static_cast<size_t>(i);
    const QString scadenza = boll_scadenza[r].isEmpty() ? QString(10, QLatin1Char(' '))
                                                        : Data_con_barre(Data_ggmmaaaa(boll_scadenza[r]));
    return scadenza + ColonnaCifra(Format(boll_importo[r], QStringLiteral("###,#00.00")), 11) +
           QLatin1Char(' ') + ColonnaTesto(boll_causale[r], 41) + ColonnaTesto(boll_scala[r], 6) +
           ColonnaTesto(boll_piano[r], 6) + ColonnaTesto(boll_interno[r], 9) + NumeroInTesto(boll_numero[r]);
}

} // namespace

const QImage& ImmagineBollettino()
{
    static const QImage immagine = DisegnaBollettino();
    return immagine;
}

QString CifreBollettino(Currency importo)
{
    const Currency arrotondato = importo.roundHalfAwayFromZero(2);
    const int64_t centesimi_totali = arrotondato.abs().raw() / (Currency::kScala / 100);
    QString intero = QString::number(centesimi_totali / 100);
    if (arrotondato.isNegative())
        intero.prepend(QLatin1Char('-'));
    if (intero.size() < 7)
        intero = QString(7 - intero.size(), QLatin1Char(' ')) + intero;
    const QString cifre = intero + QStringLiteral("%1").arg(centesimi_totali % 100, 2, 10, QLatin1Char('0'));
    QString spaziate;
    for (qsizetype i = 0; i < cifre.size(); ++i) {
        if (i > 0)
            spaziate += QLatin1Char(' ');
        spaziate += cifre.at(i);
    }
    return spaziate;
}

QString Spaziato(const QString& testo)
{
    QString spaziato;
    spaziato.reserve(testo.size() * 2);
    for (const QChar c : testo) {
        spaziato += c;
        spaziato += QLatin1Char(' ');
    }
    return spaziato;
}

void ComponiBollettinoPostale(DocumentoStampa& d)
{
    // 1. One landscape page, no preview; "courier new" 9; margins nearly 0.
    d.impostaAnteprima(false);
    d.impostaOrientamento(1);
    d.iniziaDocumento();
    d.impostaCarattere(QStringLiteral("courier new"));
    d.impostaDimensione(9);
    d.impostaGrassetto(false);
    d.impostaCorsivo(false);
    d.impostaSottolineato(false);
    d.impostaColoreTesto(Qt::black);
    d.impostaAllineamento(AllineamentoStampa::Sinistra);
    d.impostaMargineSinistro(QStringLiteral("5twip"));
    d.impostaMargineAlto(QStringLiteral("0mm"));
    d.impostaMargineDestro(QStringLiteral("0mm"));
    d.impostaMargineBasso(QStringLiteral("0mm"));

    // 2. The blank slip.
    d.immagine(ImmagineBollettino(), kBollettinoSinistra, kBollettinoAlto, kBollettinoScala);

    // 3. Sender and addressee of the statement.
    ScriviA(d, 5, 5, TestoBollettino(rec_condo.descrizione));
    ScriviSotto(d, 5, TestoBollettino(rec_condo.indirizzo) + QLatin1Char(' ') + TestoBollettino(rec_condo.citta));
    ScriviA(d, 210, 60, QStringLiteral("Spett."));
    ScriviSotto(d, 210, TestoBollettino(rec_pp.nominativo));
    ScriviSotto(d, 210, TestoBollettino(rec_pp.indirizzo));
    ScriviSotto(d, 210, TestoBollettino(rec_pp.cap) + QLatin1Char(' ') + TestoBollettino(rec_pp.citta) + QLatin1Char(' ') +
                            TestoBollettino(rec_pp.provincia));
    ScriviA(d, 5, 20, QStringLiteral("ESTRATTO CONTO IMPORTI DA PAGARE"));
    ScriviSotto(d, 5, QStringLiteral("Scadenza      Importo Causale                                  "
                                     "Scala Piano Interno  Rif."));

    // 4. The lines 1 to 20 with an amount.
    for (int i = 1; i <= 20; ++i) {
        if (boll_importo[static_cast<size_t>(i)] == 0)
            continue;
        ScriviSotto(d, 5, RigaEstratto(i));
    }

    // 5. The total, as the caller gave it.
    ScriviSotto(d, 5, QStringLiteral("---------------------"));
    ScriviSotto(d, 5, QStringLiteral("TOTALE:   ") +
                          ColonnaCifra(Format(boll_totale, QStringLiteral("###,##0.00")), 11));

    // 6-8. The slip.
    const QString cifre = CifreBollettino(Currency(boll_totale));
    // Figures beyond the nine boxes go on the left of the first box.
    const double oltre = (cifre.size() - 17) * LarghezzaCarattereCourier(10);
    Importo_in_lettere();
    const QString lettere = stringa_appoggio;

    d.impostaDimensione(10);
    ScriviA(d, kImportoSinistra.x - oltre, kImportoSinistra.y, cifre);
    ScriviA(d, kImportoDestra.x - oltre, kImportoDestra.y, cifre);
    d.impostaDimensione(9);
    ScriviA(d, kContoSinistra.x, kContoSinistra.y, Spaziato(TestoBollettino(rec_condo.conto_corrente_postale)));
    ScriviA(d, kContoDestra.x, kContoDestra.y, Spaziato(TestoBollettino(rec_condo.conto_corrente_postale)));
    d.impostaDimensione(10);
    ScriviA(d, kBeneficiarioDestra.x, kBeneficiarioDestra.y, Spaziato(TestoBollettino(rec_condo.descrizione).left(35)));
    d.impostaDimensione(9);
    ScriviA(d, 139, 151, QStringLiteral("Spese condominiali"));
    d.impostaDimensione(10);
    ScriviA(d, kNominativoDestra.x, kNominativoDestra.y, Spaziato(TestoBollettino(rec_pp.nominativo).left(25)));
    ScriviA(d, kIndirizzoDestra.x, kIndirizzoDestra.y, Spaziato(TestoBollettino(rec_pp.indirizzo).left(25)));
    ScriviA(d, kCapDestra.x, kCapDestra.y, Spaziato(TestoBollettino(rec_pp.cap).left(5)));
    ScriviA(d, kCittaDestra.x, kCittaDestra.y, Spaziato(TestoBollettino(rec_pp.citta).left(19)));
    d.impostaDimensione(9);
    ScriviNelloSpazio(d, 35, 128, lettere, 9);
    ScriviNelloSpazio(d, 170, 128, lettere, 9, kFineRigheDestra);
    ScriviNelloSpazio(d, 15, 138, TestoBollettino(rec_condo.descrizione), 9);
    ScriviNelloSpazio(d, 15, 153, QStringLiteral("Spese condominiali"), 9);
    ScriviNelloSpazio(d, 15, 166, TestoBollettino(rec_pp.nominativo), 9);
    ScriviNelloSpazio(d, 15, 173, TestoBollettino(rec_pp.indirizzo), 9);
    ScriviNelloSpazio(d, 15, 183, TestoBollettino(rec_pp.cap) + QLatin1Char(' ') + TestoBollettino(rec_pp.citta), 9);
    ScriviA(d, 0, 100, QString(153, QLatin1Char('-')));
}

} // namespace zp
