#include "platform/widgets/CampoNumero.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/RegoleTastiera.h"

#include "platform/widgets/CampoData.h"
#include "platform/widgets/ContestoCampi.h"
#include "platform/widgets/UscitaCampo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTimer>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>

#include <algorithm>

namespace zp {

// --- The rule ------------------------------------------------------------------------------------

namespace {

bool TutteCifre(QStringView t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// "1.234.567": groups of three digits after a first group of one to three.
bool GruppiMigliaia(QStringView t)
{
    const QStringList gruppi = t.toString().split(u'.');
    if (gruppi.size() < 2)
        return false;
    for (qsizetype g = 0; g < gruppi.size(); ++g) {
        const QString& gruppo = gruppi[g];
        if (!TutteCifre(gruppo) || (g == 0 ? gruppo.isEmpty() || gruppo.size() > 3 : gruppo.size() != 3))
            return false;
    }
    return true;
}

// Where the decimals of `corpo` (a text of digits, points and commas, its
// sign left out) begin as the field reads it, typed or left: at the comma;
// with none, at a point that is the decimal comma (the first point in a
// field with no thousands point, else a single point followed by at most
// two digits: "200.50", "7.5", "12."). -1: the text is all whole part, its
// points thousands points.
qsizetype SeparatoreDecimale(QStringView corpo, bool senza_migliaia)
{
    const qsizetype virgola = corpo.indexOf(u',');
    if (virgola >= 0)
        return virgola;
    const qsizetype punto = corpo.indexOf(u'.');
    if (punto < 0 || senza_migliaia)
        return punto;
    return corpo.count(u'.') == 1 && corpo.size() - punto - 1 <= 2 ? punto : -1;
}

// The whole digits of `intero` that count: its leading zeros and
// thousands points do not.
qsizetype CifreDellIntero(QStringView intero)
{
    qsizetype cifre = 0;
    for (const QChar c : intero)
        if (c >= u'0' && c <= u'9' && (cifre > 0 || c != u'0'))
            ++cifre;
    return cifre;
}

const QString kNumeroNonValido = QStringLiteral("Il numero inserito non è valido");

LetturaNumero Rifiuto(const QString& errore)
{
    LetturaNumero l;
    l.errore = errore;
    return l;
}

// LeggiNumero, a point read as the decimal comma wherever it stands when
// `senza_migliaia`.
LetturaNumero LeggiConPunto(const QString& testo, const RegolaNumero& regola, bool senza_migliaia)
{
    const QString t = testo.trimmed();
    const bool meno = t.startsWith(u'-');
    const QString corpo = meno ? t.mid(1) : t;
    if (meno && !regola.negativi)
        return Rifiuto(QStringLiteral("Il numero inserito non può essere negativo"));
    if (!std::all_of(corpo.begin(), corpo.end(),
                     [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.' || c == u','; }))
        return Rifiuto(kNumeroNonValido);

    // "1.234,56", "1234,56", "200.50", "1.234": points before the decimals
    // only as thousands points.
    const qsizetype separatore_decimale = SeparatoreDecimale(corpo, senza_migliaia);
    const bool separatore = separatore_decimale >= 0;
    QString intero = separatore ? corpo.left(separatore_decimale) : corpo;
    const QString decimali = separatore ? corpo.mid(separatore_decimale + 1) : QString();
    if (!TutteCifre(decimali))
        return Rifiuto(kNumeroNonValido);
    if (intero.contains(u'.')) {
        if (!GruppiMigliaia(intero))
            return Rifiuto(kNumeroNonValido);
        intero.remove(u'.');
    }

    if (CifreDellIntero(intero) > regola.interi)
        return Rifiuto(QStringLiteral("Il numero inserito ha più di %1 cifre prima della virgola").arg(regola.interi));
    QString decimali_veri = decimali;
    while (decimali_veri.endsWith(u'0'))
        decimali_veri.chop(1);
    if (decimali_veri.size() > std::max(regola.decimali, 0)) {
        if (regola.decimali <= 0)
            return Rifiuto(QStringLiteral("Il numero inserito non può avere decimali"));
        if (regola.decimali == 1)
            return Rifiuto(QStringLiteral("Il numero inserito può avere al massimo 1 decimale"));
        return Rifiuto(QStringLiteral("Il numero inserito può avere al massimo %1 decimali").arg(regola.decimali));
    }

    LetturaNumero l;
    l.testo = (meno ? QStringLiteral("-") : QString()) + intero + (separatore ? QStringLiteral(",") + decimali : QString());
    const QString numero = (meno ? QStringLiteral("-") : QString()) + (intero.isEmpty() ? QStringLiteral("0") : intero)
                           + (decimali_veri.isEmpty() ? QString() : QStringLiteral(".") + decimali_veri);
    const std::optional<Currency> valore = Currency::parse(numero);
    if (!valore)
        return Rifiuto(kNumeroNonValido);
    if ((regola.minimo && valore->toDouble() < *regola.minimo) || (regola.massimo && valore->toDouble() > *regola.massimo)) {
        // A bound that is a whole number is told as one ("tra 0 e 32767"),
        // another with the field's decimals.
        const auto limite = [&regola](double v) {
            const Currency c(v);
            return TestoNumero(c, c == c.trunc(0) ? 0 : std::max(regola.decimali, 0));
        };
        return Rifiuto(QStringLiteral("Il numero inserito deve essere compreso tra %1 e %2")
                           .arg(limite(regola.minimo.value_or(0)),
                                regola.massimo ? limite(*regola.massimo) : QStringLiteral("...")));
    }
    l.valore = valore;
    return l;
}

// The number `testo` shows, read as LeggiConPunto reads it with no limit
// of digits.
Currency ValoreSenzaLimiti(const QString& testo, bool senza_migliaia)
{
    RegolaNumero senza_limiti;
    senza_limiti.interi = 15;
    senza_limiti.decimali = 4;
    senza_limiti.negativi = true;
    return LeggiConPunto(testo, senza_limiti, senza_migliaia).valore.value_or(Currency());
}

} // namespace

bool SenzaMigliaia(const RegolaNumero& regola)
{
    return regola.decimali > 0 && regola.interi < 4;
}

LetturaNumero LeggiNumero(const QString& testo, const RegolaNumero& regola)
{
    return LeggiConPunto(testo, regola, SenzaMigliaia(regola));
}

ValidatoreNumero::ValidatoreNumero(int interi, int decimali, bool negativi, QObject* parent)
    : QValidator(parent)
{
    regola_.interi = interi;
    regola_.decimali = decimali;
    regola_.negativi = negativi;
}

void ValidatoreNumero::ImpostaCifre(int interi, int decimali)
{
    regola_.interi = interi;
    regola_.decimali = decimali;
    emit changed();
}

void ValidatoreNumero::ImpostaLimiti(double minimo, double massimo)
{
    regola_.minimo = minimo;
    regola_.massimo = massimo;
    emit changed();
}

QValidator::State ValidatoreNumero::validate(QString& testo, int& /*posizione*/) const
{
    // A field with no decimals (an amount in lire, a count) never shows a
    // comma: typed, from the keypad's decimal key or pasted, it is refused
    // as it comes rather than when the field is left.
    const bool virgola = regola_.decimali > 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        const bool preso = (c >= u'0' && c <= u'9') || c == u'.' || (c == u',' && virgola)
                           || (c == u'-' && i == 0 && regola_.negativi);
        if (!preso)
            return Invalid;
    }
    // Nor a whole digit beyond the field's ("1234567" typed in a field of
    // six shows "123456"; pasted, it is refused whole), the text read as it
    // is read when the field is left ("123.4567" is 1234567, "1234.56" has
    // four whole digits), nor a digit after the comma beyond its decimals
    // ("12,345" typed in a field of two shows "12,34"): leaving the field
    // has nothing to tell of either. A point is counted as the decimal comma
    // only where the field has no thousands point (at most three whole
    // digits): elsewhere "12.34" may yet become "12.345".
    const QStringView corpo = QStringView(testo).mid(testo.startsWith(u'-') ? 1 : 0);
    const qsizetype separatore = SeparatoreDecimale(corpo, SenzaMigliaia(regola_));
    if (CifreDellIntero(separatore < 0 ? corpo : corpo.left(separatore)) > regola_.interi)
        return Invalid;
    if (separatore >= 0 && (corpo[separatore] == u',' || SenzaMigliaia(regola_))) {
        const QStringView dopo = corpo.mid(separatore + 1);
        if (std::count_if(dopo.begin(), dopo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }) > regola_.decimali)
            return Invalid;
    }
    // What is typed is judged as a whole when the field is left.
    return Acceptable;
}

Currency ValoreNumero(const QString& testo)
{
    return ValoreSenzaLimiti(testo, false);
}

QString TestoNumero(Currency valore, int decimali, bool migliaia)
{
    decimali = std::clamp(decimali, 0, 4);
    QString t = valore.roundHalfAwayFromZero(decimali).toString();
    if (decimali > 0) {
        const qsizetype punto = t.indexOf(u'.');
        if (punto < 0)
            t += u'.' + QString(decimali, u'0');
        else
            t = t.leftJustified(punto + 1 + decimali, u'0');
    }
    t.replace(u'.', u',');
    if (migliaia) {
        // A point before every group of three whole digits from the right.
        const qsizetype inizio = t.startsWith(u'-') ? 1 : 0;
        const qsizetype virgola = t.indexOf(u',');
        for (qsizetype i = (virgola < 0 ? t.size() : virgola) - 3; i > inizio; i -= 3)
            t.insert(i, u'.');
    }
    return t;
}

QString ValoreIncollato(const QString& appunti)
{
    const auto bianco = [](QChar c) { return c.isSpace() && c != u'\n' && c != u'\r'; };
    QString t = appunti;
    const auto senza_bianchi = [&] {
        while (!t.isEmpty() && bianco(t.back()))
            t.chop(1);
        qsizetype i = 0;
        while (i < t.size() && bianco(t[i]))
            ++i;
        t.remove(0, i);
    };
    senza_bianchi();
    if (t.endsWith(QLatin1String("\r\n")))
        t.chop(2);
    else if (t.endsWith(u'\n') || t.endsWith(u'\r'))
        t.chop(1);
    senza_bianchi();
    return t;
}

// --- The field --------------------------------------------------------------------------------------

CampoNumero::CampoNumero(const QString& nome, int interi, int decimali, bool negativi, QWidget* parent)
    : QLineEdit(parent), validatore_(new ValidatoreNumero(interi, decimali, negativi, this))
{
    setObjectName(nome);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(validatore_);
    InstallaRegoleTastiera();
}

void CampoNumero::ImpostaCifre(int interi, int decimali)
{
    // A field given its digits anew is a number field again.
    if (solo_cifre_) {
        solo_cifre_ = false;
        delete validator();
        setValidator(validatore_);
        setMaxLength(32767);
        setAcceptDrops(true);
    }
    validatore_->ImpostaCifre(interi, decimali);
}

void CampoNumero::ImpostaNegativi(bool negativi)
{
    validatore_->ImpostaNegativi(negativi);
}

void CampoNumero::ImpostaLimiti(double minimo, double massimo)
{
    validatore_->ImpostaLimiti(minimo, massimo);
}

QString CampoNumero::TestoPiuLungo() const
{
    const RegolaNumero& regola = validatore_->Regola();
    if (solo_cifre_)
        return QString(regola.interi, QLatin1Char('0'));
    int interi = regola.interi;
    if (regola.minimo || regola.massimo) {
        const double limite = std::max(std::abs(regola.minimo.value_or(0.0)), std::abs(regola.massimo.value_or(0.0)));
        interi = std::clamp(int(QString::number(std::floor(limite), 'f', 0).size()), 1, std::max(regola.interi, 1));
    }
    QString t(std::max(interi, 1), QLatin1Char('0'));
    if (migliaia_)
        for (qsizetype i = t.size() - 3; i > 0; i -= 3)
            t.insert(i, QLatin1Char('.'));
    if (regola.decimali > 0) {
        t += QLatin1Char(',');
        t += QString(regola.decimali, QLatin1Char('0'));
    }
    if (regola.negativi && regola.minimo.value_or(-1.0) < 0)
        t.prepend(QLatin1Char('-'));
    return t;
}

LetturaNumero CampoNumero::Lettura() const
{
    if (!solo_cifre_)
        return LeggiNumero(text(), validatore_->Regola());
    // The digits a code holds, as typed: a number would not hold 16 of them.
    LetturaNumero l;
    l.testo = text();
    l.valore = Valore();
    return l;
}

Currency CampoNumero::Valore() const
{
    return ValoreSenzaLimiti(text(), !solo_cifre_ && SenzaMigliaia(validatore_->Regola()));
}

int CampoNumero::Interi() const
{
    return validatore_->Interi();
}

int CampoNumero::Decimali() const
{
    return validatore_->Decimali();
}

namespace {

// Digits only, at most `lunghezza`: a key or a paste that would make the
// text anything else is refused whole.
class ValidatoreCifre : public QValidator {
public:
    ValidatoreCifre(int lunghezza, QObject* parent) : QValidator(parent), lunghezza_(lunghezza) {}

    State validate(QString& testo, int& /*posizione*/) const override
    {
        if (testo.size() > lunghezza_)
            return Invalid;
        for (const QChar c : testo)
            if (c < u'0' || c > u'9')
                return Invalid;
        return Acceptable;
    }

private:
    int lunghezza_;
};

} // namespace

void CampoNumero::SoloCifre(int lunghezza)
{
    validatore_->ImpostaCifre(lunghezza, 0);
    validatore_->ImpostaNegativi(false);
    migliaia_ = false;
    setMaxLength(lunghezza);
    setValidator(new ValidatoreCifre(lunghezza, this));
    // A text dropped on the field would be cut to its length.
    setAcceptDrops(false);
    solo_cifre_ = true;
}

namespace {
// A refusal being told: the focus moves it causes judge nothing.
bool rifiuto_in_corso = false;

} // namespace

bool CampoNumero::Verifica()
{
    const LetturaNumero lettura = Lettura();
    if (lettura.valore)
        return true;
    Rifiuta(lettura.errore);
    return false;
}

void CampoNumero::Rifiuta(const QString& errore)
{
    if (rifiuto_in_corso)
        return;
    rifiuto_in_corso = true;
    ErroreCampo(errore);
    setFocus(Qt::OtherFocusReason);
    selectAll();
    rifiuto_in_corso = false;
}


bool CampoNumero::GiudicaPrimaDelPulsante()
{
    if (!giudica_uscendo_ || isReadOnly())
        return true;
    const LetturaNumero lettura = Lettura();
    if (!lettura.valore) {
        Rifiuta(lettura.errore);
        return false;
    }
    if (riscrivi_uscendo_)
        ImpostaValore(*lettura.valore);
    else if (lettura.testo != text())
        setText(lettura.testo);
    return true;
}

void CampoNumero::keyPressEvent(QKeyEvent* evento)
{
    if (invio_rifiutato_ && (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        && !isReadOnly()) {
        BeepCampo();
        evento->accept();
        return;
    }
    // Enter ends the typing as leaving the field does: a text the rule
    // refuses goes no further (to the window's default button).
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && giudica_uscendo_ && !isReadOnly()) {
        const LetturaNumero lettura = Lettura();
        if (!lettura.valore) {
            Rifiuta(lettura.errore);
            evento->accept();
            return;
        }
        if (lettura.testo != text())
            setText(lettura.testo);
    }

    if (evento->matches(QKeySequence::Paste) && !isReadOnly()) {
        Incolla(QApplication::clipboard()->text());
        evento->accept();
        return;
    }

    if (punti_rifiutati_ && evento->text() == QLatin1String(".") && !(evento->modifiers() & Qt::KeypadModifier)
        && !isReadOnly()) {
        BeepCampo();
        evento->accept();
        return;
    }

    QKeyEvent* tasto = evento;
    // The numeric keypad's decimal key types the decimal comma.
    const bool decimale_tastierino =
        virgola_tastierino_ && (evento->modifiers() & Qt::KeypadModifier)
        && (evento->key() == Qt::Key_Period || evento->key() == Qt::Key_Comma || evento->text() == QLatin1String(".")
            || evento->text() == QLatin1String(","));
    QKeyEvent virgola(evento->type(), Qt::Key_Comma, evento->modifiers() & ~Qt::KeypadModifier, QStringLiteral(","),
                      evento->isAutoRepeat(), static_cast<ushort>(evento->count()));
    if (decimale_tastierino)
        tasto = &virgola;

    const QString prima = text();
    const bool selezione = hasSelectedText();
    QLineEdit::keyPressEvent(tasto);
    if (tasto == &virgola)
        evento->setAccepted(virgola.isAccepted());

    // A character typed that left the text as it was has been refused: the
    // user hears it.
    const QString scritto = tasto->text();
    const bool carattere = !scritto.isEmpty() && scritto.at(0).isPrint()
                           && !(tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (carattere && !isReadOnly() && text() == prima && hasSelectedText() == selezione) {
        BeepCampo();
        evento->accept();
    }
}

void CampoNumero::Incolla(const QString& appunti)
{
    if (isReadOnly())
        return;
    // The line editor would cut a paste to the field's length before its
    // rule sees it: a paste the field would not take whole is refused whole,
    // as its keys would be.
    const QString valore = ValoreIncollato(appunti);
    QString dopo = text();
    const int inizio = hasSelectedText() ? selectionStart() : cursorPosition();
    dopo.replace(inizio, selectionLength(), valore);
    int posizione = inizio + static_cast<int>(valore.size());
    if ((valore.isEmpty() && !hasSelectedText()) || dopo.size() > maxLength()
        || validator()->validate(dopo, posizione) == QValidator::Invalid) {
        BeepCampo();
        return;
    }
    insert(valore);
}

void CampoNumero::focusInEvent(QFocusEvent* evento)
{
    QLineEdit::focusInEvent(evento);
    // Entering the field by Tab or a click selects its whole text, so that
    // what is typed replaces it ("0,00", a click, "50" gives 50). A click
    // places the caret as it is pressed: its release selects the text,
    // unless the press dragged a selection of its own.
    seleziona_al_rilascio_ = evento->reason() == Qt::MouseFocusReason;
    if (evento->reason() == Qt::TabFocusReason || evento->reason() == Qt::BacktabFocusReason)
        selectAll();
}

void CampoNumero::mouseReleaseEvent(QMouseEvent* evento)
{
    QLineEdit::mouseReleaseEvent(evento);
    if (!seleziona_al_rilascio_)
        return;
    seleziona_al_rilascio_ = false;
    if (evento->button() == Qt::LeftButton && !hasSelectedText())
        selectAll();
}

void CampoNumero::focusOutEvent(QFocusEvent* evento)
{
    // The text is judged when the user leaves the field for another control
    // of the window (the platform's one rule of leaving: by any key, but not
    // by a click on its cancel button): going to another window or a pop-up,
    // or closing the window, judges nothing.
    const bool giudica = giudica_uscendo_ && !rifiuto_in_corso && !isReadOnly() && FuocoTraCampi(evento->reason())
                         && Uscita_dal_modulo(evento, this);
    const LetturaNumero lettura = giudica ? Lettura() : LetturaNumero();
    if (giudica && lettura.valore) {
        if (riscrivi_uscendo_)
            ImpostaValore(*lettura.valore);
        else if (lettura.testo != text())
            setText(lettura.testo);
    }
    QLineEdit::focusOutEvent(evento);
    // The click or shortcut that moved the focus is stopped by the
    // keyboard rules once the focus is back (RegoleTastiera).
    if (giudica && !lettura.valore)
        Rifiuta(lettura.errore);
}

} // namespace zp
