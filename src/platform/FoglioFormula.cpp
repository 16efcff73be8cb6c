/*
 * Turns the text of a formula into a list of elements, checks its grammar, computes it and
 * rewrites its references. Scomponi cuts the text into elements, and Calcolatore reads them by
 * recursive descent, first without a cell reader when Analizza checks the grammar, then with one
 * on each Calcola. The elements hold references as row and column numbers, so Sposta and Trasla
 * change those in place and Testo spells the formula again from them. A fault of grammar ends in
 * nullopt, while an error such as #DIV/0! is an ordinary value that passes through the computation
 * to the result.
 */
#include "platform/FoglioFormula.h"

#include <cmath>
#include <limits>

namespace zp {

namespace {

using Elemento = FoglioFormula::Elemento;
using Tipo = FoglioFormula::Elemento::Tipo;

// Function names as the workbook spells them, with the Italian names the
// user may type.
QString NomeFunzione(const QString& nome)
{
    // Upper case and lower case are the same here, and an Italian name comes back as its English
    // one: "media" gives "AVERAGE". The rest of the code therefore compares English names alone.
    // An unknown name gives an empty string, which Scomponi takes as a fault.
    const QString n = nome.toUpper();
    static const std::pair<const char*, const char*> alias[] = {
        {"SOMMA", "SUM"}, {"MEDIA", "AVERAGE"}, {"CONTA.NUMERI", "COUNT"},
        {"ARROTONDA", "ROUND"}, {"ASS", "ABS"},
    };
    for (const auto& [it, en] : alias)
        if (n == QLatin1String(it))
            return QString::fromLatin1(en);
    // A name added here also needs its number of arguments in Funzione and a branch in Applica;
    // without that branch it would fall through to the last line there and be computed as INT.
    static const char* const note[] = {"SUM", "AVERAGE", "MIN", "MAX", "COUNT", "ROUND", "ABS", "INT"};
    for (const char* f : note)
        if (n == QLatin1String(f))
            return n;
    return {};
}

const char* const codici_errore[] = {"#DIV/0!", "#REF!", "#VALUE!", "#NAME?", "#NUM!", "#N/A", "#CIRC!"};

// Reads "$B$3" from position i; advances i past it.
bool LeggiCella(const QString& t, qsizetype& i, int& riga, int& colonna, bool& fissa_riga, bool& fissa_colonna)
{
    // Works on a copy, so `i` moves only when a whole cell has been read. The row, column and `$`
    // flags may be written before a failure and count only when the result is true.
    qsizetype j = i;
    fissa_colonna = j < t.size() && t[j] == u'$';
    if (fissa_colonna)
        ++j;
    const qsizetype inizio_lettere = j;
    while (j < t.size() && t[j].isLetter() && t[j].unicode() < 128)
        ++j;
    // A function name of up to three letters, such as SUM, passes this test and is turned away
    // below for want of digits.
    if (j == inizio_lettere || j - inizio_lettere > 3)
        return false;
    const QString lettere = t.mid(inizio_lettere, j - inizio_lettere);
    fissa_riga = j < t.size() && t[j] == u'$';
    if (fissa_riga)
        ++j;
    const qsizetype inizio_cifre = j;
    while (j < t.size() && t[j].isDigit())
        ++j;
    // Seven digits at most keep the number well inside an int before it is compared with the last
    // row.
    if (j == inizio_cifre || j - inizio_cifre > 7)
        return false;
    // A name that goes on with letters, digits, "." or "(" is not a cell.
    if (j < t.size() && (t[j].isLetterOrNumber() || t[j] == u'.' || t[j] == u'_' || t[j] == u'('))
        return false;
    colonna = FoglioNumeroColonna(lettere);
    riga = t.mid(inizio_cifre, j - inizio_cifre).toInt();
    if (colonna < 1 || riga < 1 || riga > FoglioMaxRighe)
        return false;
    i = j;
    return true;
}

// Cuts the text into elements without judging their order, which is left to Calcolatore: ")1("
// gets through here. Spaces are dropped and one leading "=" is optional. An unknown character, a
// broken number or a text with no elements gives nullopt.
std::optional<std::vector<Elemento>> Scomponi(const QString& testo)
{
    std::vector<Elemento> e;
    qsizetype i = 0;
    const QString t = testo;
    while (i < t.size() && t[i].isSpace())
        ++i;
    if (i < t.size() && t[i] == u'=')
        ++i;
    while (i < t.size()) {
        const QChar ch = t[i];
        if (ch.isSpace()) {
            ++i;
            continue;
        }
        Elemento el;
        if (ch.isDigit() || (ch == u'.' && i + 1 < t.size() && t[i + 1].isDigit())) {
            qsizetype j = i;
            while (j < t.size() && t[j].isDigit())
                ++j;
            if (j < t.size() && t[j] == u'.') {
                ++j;
                while (j < t.size() && t[j].isDigit())
                    ++j;
            }
            // The exponent is taken only if a digit follows, with or without a sign. In "1E+" the
            // number ends at 1, and the E is then read as a name and refused.
            if (j < t.size() && (t[j] == u'E' || t[j] == u'e')) {
                qsizetype k = j + 1;
                if (k < t.size() && (t[k] == u'+' || t[k] == u'-'))
                    ++k;
                if (k < t.size() && t[k].isDigit()) {
                    while (k < t.size() && t[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            el.tipo = Tipo::Numero;
            el.testo = t.mid(i, j - i);
            bool ok = false;
            el.numero = el.testo.toDouble(&ok);
            // A number too large for a double, such as 1E999, is refused here instead of entering
            // the formula as infinity.
            if (!ok || !std::isfinite(el.numero))
                return std::nullopt;
            i = j;
        } else if (ch.isLetter() || ch == u'$') {
            int r = 0, c = 0;
            bool fr = false, fc = false;
            qsizetype j = i;
            // A cell is tried before a function name. LeggiCella refuses a name followed by "(",
            // so the two cannot be confused.
            if (LeggiCella(t, j, r, c, fr, fc)) {
                el.riga1 = el.riga2 = r;
                el.colonna1 = el.colonna2 = c;
                el.fissa_riga1 = el.fissa_riga2 = fr;
                el.fissa_colonna1 = el.fissa_colonna2 = fc;
                el.tipo = Tipo::Riferimento;
                qsizetype k = j;
                while (k < t.size() && t[k].isSpace())
                    ++k;
                if (k < t.size() && t[k] == u':') {
                    ++k;
                    while (k < t.size() && t[k].isSpace())
                        ++k;
                    // After a colon a second cell must follow, though spaces are allowed on both
                    // sides of the colon. "A1:" alone makes the whole formula invalid.
                    if (!LeggiCella(t, k, r, c, fr, fc))
                        return std::nullopt;
                    el.tipo = Tipo::Area;
                    // The corners in order, whichever way they were typed.
                    el.riga1 = std::min(el.riga1, r);
                    // For "B3:A1" the first cell set both rows to 3 and both columns to 2; the
                    // second brings the minimums down to 1, and the block becomes rows 1 to 3,
                    // columns 1 to 2.
                    el.riga2 = std::max(el.riga2, r);
                    el.colonna1 = std::min(el.colonna1, c);
                    el.colonna2 = std::max(el.colonna2, c);
                    el.fissa_riga2 = fr;
                    el.fissa_colonna2 = fc;
                    j = k;
                }
                i = j;
            } else {
                qsizetype j2 = i;
                while (j2 < t.size() && (t[j2].isLetterOrNumber() || t[j2] == u'.' || t[j2] == u'_'))
                    ++j2;
                qsizetype k = j2;
                while (k < t.size() && t[k].isSpace())
                    ++k;
                const QString nome = NomeFunzione(t.mid(i, j2 - i));
                // A name must be a known function with "(" after it, so a bare word is a fault.
                // The parenthesis is only looked at here and becomes an element of its own on a
                // later turn.
                if (nome.isEmpty() || k >= t.size() || t[k] != u'(')
                    return std::nullopt;
                el.tipo = Tipo::Funzione;
                el.testo = nome;
                i = j2;
            }
        } else if (ch == u'#') {
            bool trovato = false;
            for (const char* codice : codici_errore) {
                const QLatin1String c(codice);
                // Case is ignored in the text, and the element keeps the spelling of the table.
                if (t.mid(i, c.size()).compare(c, Qt::CaseInsensitive) == 0) {
                    el.tipo = Tipo::Errore;
                    el.testo = c;
                    i += c.size();
                    trovato = true;
                    break;
                }
            }
            if (!trovato)
                return std::nullopt;
        } else if (ch == u'(') {
            el.tipo = Tipo::Aperta;
            ++i;
        } else if (ch == u')') {
            el.tipo = Tipo::Chiusa;
            ++i;
        } else if (ch == u',' || ch == u';') {
            // Comma and semicolon mean the same and are not told apart afterwards; Testo writes a
            // comma for both. A comma is thus no decimal sign: "1,5" is cut into 1, a separator
            // and 5.
            el.tipo = Tipo::Separatore;
            ++i;
        } else if (ch == u'+' || ch == u'-' || ch == u'*' || ch == u'/' || ch == u'^') {
            el.tipo = Tipo::Operatore;
            el.testo = ch;
            ++i;
        } else if (ch == u'%') {
            el.tipo = Tipo::Percento;
            ++i;
        } else {
            return std::nullopt;
        }
        e.push_back(el);
    }
    if (e.empty())
        return std::nullopt;
    return e;
}

// The value of an operand in arithmetic: an empty cell counts 0, a text
// that holds a number counts that number.
FoglioValore ComeNumero(const FoglioValore& v)
{
    switch (v.tipo) {
    case FoglioValore::Tipo::Vuoto:
        return FoglioValore::Numero(0);
    case FoglioValore::Tipo::Numero:
    case FoglioValore::Tipo::Errore:
        return v;
    case FoglioValore::Tipo::Testo: {
        bool ok = false;
        const double n = v.testo.trimmed().toDouble(&ok);
        if (ok)
            return FoglioValore::Numero(n);
        return FoglioValore::Errore(QStringLiteral("#VALUE!"));
    }
    }
    return v;
}

FoglioValore Finito(double n)
{
    // Catches both overflow and results that are not numbers: 1E308*10 becomes #NUM! instead of
    // infinity.
    if (!std::isfinite(n))
        return FoglioValore::Errore(QStringLiteral("#NUM!"));
    return FoglioValore::Numero(n);
}

// Rounding half away from zero to `cifre` decimals, on the number's
// 15-digit decimal form.
double Arrotonda(double n, int cifre)
{
    const double scala = std::pow(10.0, cifre);
    // The passage through 15 digits removes the binary remainder: 1.005 * 100 is held as
    // 100.49999999999999, which would round down to 100. Written with 15 digits it is 100.5, which
    // rounds to 101 and gives 1.01.
    const double x = QString::number(n * scala, 'g', 15).toDouble();
    return std::round(x) / scala;
}

// Reads and, with a cell reader, computes the elements by recursive
// descent. Without a reader it only checks the grammar.
class Calcolatore {
public:
    // Keeps a reference to the elements and a pointer to the reader, so both must outlive this
    // object. One object serves for one reading, since the position is not set back.
    Calcolatore(const std::vector<Elemento>& e, const std::function<FoglioValore(int, int)>* cella)
        : e_(e), cella_(cella)
    {
    }

    // Reads the whole formula; nullopt on a fault of grammar.
    std::optional<FoglioValore> Formula()
    {
        FoglioValore v = Espressione();
        // Elements left over are a fault as well: in "1 2" the expression ends after the 1 and the
        // position stops short of the end.
        if (errore_ || i_ != e_.size())
            return std::nullopt;
        // A formula that only points to an empty cell gives 0, not an empty value. In a check
        // without a reader this is also where an empty result becomes a value.
        if (v.tipo == FoglioValore::Tipo::Vuoto)
            return FoglioValore::Numero(0);
        return v;
    }

private:
    bool Fine() const { return i_ >= e_.size(); }
    const Elemento* Corrente() const { return Fine() ? nullptr : &e_[i_]; }
    bool Operatore(const char* op) const
    {
        const Elemento* c = Corrente();
        return c && c->tipo == Tipo::Operatore && c->testo == QLatin1String(op);
    }

    // The weakest operators sit at the top of the descent: a sum is made of Termine, a product of
    // Potenza, a power of Unaria. The loop groups from the left, so 10-4-3 is (10-4)-3 = 3. Once
    // `errore_` is set the loops stop and the calls unwind.
    FoglioValore Espressione()
    {
        FoglioValore v = Termine();
        while (!errore_ && (Operatore("+") || Operatore("-"))) {
            const bool piu = Operatore("+");
            ++i_;
            FoglioValore w = Termine();
            v = Binaria(v, w, piu ? '+' : '-');
        }
        return v;
    }

    FoglioValore Termine()
    {
        FoglioValore v = Potenza();
        while (!errore_ && (Operatore("*") || Operatore("/"))) {
            const bool per = Operatore("*");
            ++i_;
            FoglioValore w = Potenza();
            v = Binaria(v, w, per ? '*' : '/');
        }
        return v;
    }

    // Powers group from the left as well, so 2^3^2 is 8^2 = 64. Each side is read by Unaria, so a
    // sign binds tighter than the power: -2^2 is (-2)^2 = 4, and 2^-1 is accepted and gives 0.5.
    FoglioValore Potenza()
    {
        FoglioValore v = Unaria();
        while (!errore_ && Operatore("^")) {
            ++i_;
            FoglioValore w = Unaria();
            v = Binaria(v, w, '^');
        }
        return v;
    }

    // Signs may be stacked, since each one calls this method again. Percent signs follow the
    // operand and are applied before the sign in front: -50% is first 0.5, then -0.5. Each further
    // percent sign divides by 100 again. An error value passes through unchanged.
    FoglioValore Unaria()
    {
        if (Operatore("-") || Operatore("+")) {
            const bool meno = Operatore("-");
            ++i_;
            FoglioValore v = ComeNumero(Unaria());
            if (v.tipo == FoglioValore::Tipo::Numero && meno)
                v.numero = -v.numero;
            return v;
        }
        FoglioValore v = Primario();
        while (!errore_ && Corrente() && Corrente()->tipo == Tipo::Percento) {
            ++i_;
            v = ComeNumero(v);
            if (v.tipo == FoglioValore::Tipo::Numero)
                v.numero /= 100.0;
        }
        return v;
    }

    FoglioValore Binaria(const FoglioValore& a, const FoglioValore& b, char op)
    {
        // During the grammar check there are no cell values, so nothing is computed; both operands
        // have already been read, which is all the check needs.
        if (!cella_)
            return {};
        const FoglioValore x = ComeNumero(a);
        // The left operand is looked at first, so when both sides hold errors the left one is the
        // result.
        if (x.tipo == FoglioValore::Tipo::Errore)
            return x;
        const FoglioValore y = ComeNumero(b);
        if (y.tipo == FoglioValore::Tipo::Errore)
            return y;
        switch (op) {
        case '+':
            return Finito(x.numero + y.numero);
        case '-':
            return Finito(x.numero - y.numero);
        case '*':
            return Finito(x.numero * y.numero);
        case '/':
            if (y.numero == 0.0)
                return FoglioValore::Errore(QStringLiteral("#DIV/0!"));
            return Finito(x.numero / y.numero);
        default:
            // What remains here is "^". A negative base with a fractional exponent, such as
            // (-8)^0.5, has no real value and comes out of Finito as #NUM!.
            return Finito(std::pow(x.numero, y.numero));
        }
    }

    FoglioValore Valore(int riga, int colonna) const
    {
        return cella_ ? (*cella_)(riga, colonna) : FoglioValore{};
    }

    // Reads one operand and leaves the position just after it. An operator, a separator or the end
    // of the list where an operand should stand sets `errore_`. The pointer `c` stays good while
    // the position moves, because the element list does not change during a reading.
    FoglioValore Primario()
    {
        const Elemento* c = Corrente();
        if (!c) {
            errore_ = true;
            return {};
        }
        switch (c->tipo) {
        case Tipo::Numero:
            ++i_;
            return FoglioValore::Numero(c->numero);
        case Tipo::Errore:
            ++i_;
            return FoglioValore::Errore(c->testo);
        case Tipo::Riferimento:
            ++i_;
            return Valore(c->riga1, c->colonna1);
        case Tipo::Area:
            // A block outside a function has no single value.
            ++i_;
            // A block of one cell, such as A1:A1, does have a single value and is read as that
            // cell.
            if (c->riga1 == c->riga2 && c->colonna1 == c->colonna2)
                return Valore(c->riga1, c->colonna1);
            return FoglioValore::Errore(QStringLiteral("#VALUE!"));
        case Tipo::Aperta: {
            ++i_;
            FoglioValore v = Espressione();
            if (!Corrente() || Corrente()->tipo != Tipo::Chiusa) {
                errore_ = true;
                return {};
            }
            ++i_;
            return v;
        }
        case Tipo::Funzione:
            return Funzione();
        default:
            errore_ = true;
            return {};
        }
    }

    // One argument of a function: the values of a block, or one value.
    struct Argomento {
        std::vector<FoglioValore> valori;
        bool area = false;
    };

    FoglioValore Funzione()
    {
        const QString nome = e_[i_].testo;
        ++i_;
        if (!Corrente() || Corrente()->tipo != Tipo::Aperta) {
            errore_ = true;
            return {};
        }
        ++i_;
        std::vector<Argomento> argomenti;
        // Empty parentheses are read without a fault at this point; the count of arguments below
        // then refuses them, as each function needs at least one.
        if (Corrente() && Corrente()->tipo == Tipo::Chiusa) {
            ++i_;
        } else {
            for (;;) {
                argomenti.push_back(LeggiArgomento());
                if (errore_)
                    return {};
                const Elemento* s = Corrente();
                if (s && s->tipo == Tipo::Separatore) {
                    ++i_;
                    continue;
                }
                if (s && s->tipo == Tipo::Chiusa) {
                    ++i_;
                    break;
                }
                errore_ = true;
                return {};
            }
        }
        const size_t n = argomenti.size();
        // ROUND takes exactly two arguments, ABS and INT one, and the others one or more. A wrong
        // count is a fault of grammar, so Analizza refuses the formula before it is ever computed.
        const bool unoODue = nome == QLatin1String("ROUND") ? n == 2
                           : (nome == QLatin1String("ABS") || nome == QLatin1String("INT")) ? n == 1
                                                                                             : n >= 1;
        if (!unoODue) {
            errore_ = true;
            return {};
        }
        if (!cella_)
            return {};
        return Applica(nome, argomenti);
    }

    Argomento LeggiArgomento()
    {
        Argomento a;
        const Elemento* c = Corrente();
        const Elemento* dopo = i_ + 1 < e_.size() ? &e_[i_ + 1] : nullptr;
        // A reference counts as standing alone when the next element ends the argument. In
        // SUM(A1:A3) the block is read cell by cell, while in SUM(A1+1) the argument goes through
        // Espressione and gives one value.
        const bool solo = !dopo || dopo->tipo == Tipo::Separatore || dopo->tipo == Tipo::Chiusa;
        if (c && c->tipo == Tipo::Area && solo) {
            ++i_;
            a.area = true;
            if (cella_)
                for (int r = c->riga1; r <= c->riga2; ++r)
                    for (int col = c->colonna1; col <= c->colonna2; ++col)
                        a.valori.push_back(Valore(r, col));
            return a;
        }
        if (c && c->tipo == Tipo::Riferimento && solo) {
            // A single cell passed on its own is read like a block: a text
            // in it is left out of a sum.
            ++i_;
            a.area = true;
            if (cella_)
                a.valori.push_back(Valore(c->riga1, c->colonna1));
            return a;
        }
        a.valori.push_back(Espressione());
        return a;
    }

    // Flattens the arguments into one list of numbers and then chooses the function by name.
    // Values are met in the order of the arguments, and the first error found is returned. A value
    // from an expression goes through ComeNumero, so there an empty value counts 0 and a text that
    // is no number gives #VALUE!.
    FoglioValore Applica(const QString& nome, const std::vector<Argomento>& argomenti)
    {
        using T = FoglioValore::Tipo;
        // The numbers of the arguments: in blocks the texts and empty cells
        // are left out; an error anywhere is the result.
        std::vector<double> numeri;
        for (const Argomento& a : argomenti) {
            for (const FoglioValore& v : a.valori) {
                if (v.tipo == T::Errore)
                    return v;
                if (a.area) {
                    if (v.tipo == T::Numero)
                        numeri.push_back(v.numero);
                    continue;
                }
                const FoglioValore x = ComeNumero(v);
                if (x.tipo == T::Errore)
                    return x;
                numeri.push_back(x.numero);
            }
        }
        if (nome == QLatin1String("SUM")) {
            double s = 0;
            for (double x : numeri)
                s += x;
            return Finito(s);
        }
        if (nome == QLatin1String("AVERAGE")) {
            // With no numbers a mean would divide by zero, so the error is given outright. SUM of
            // nothing is 0, and MIN and MAX answer 0 as well, since min_element and max_element
            // must not be dereferenced on an empty list.
            if (numeri.empty())
                return FoglioValore::Errore(QStringLiteral("#DIV/0!"));
            double s = 0;
            for (double x : numeri)
                s += x;
            return Finito(s / static_cast<double>(numeri.size()));
        }
        if (nome == QLatin1String("MIN") || nome == QLatin1String("MAX")) {
            if (numeri.empty())
                return FoglioValore::Numero(0);
            return FoglioValore::Numero(nome == QLatin1String("MIN") ? *std::min_element(numeri.begin(), numeri.end())
                                                                     : *std::max_element(numeri.begin(), numeri.end()));
        }
        if (nome == QLatin1String("COUNT"))
            return FoglioValore::Numero(static_cast<double>(numeri.size()));
        // The functions below read fixed places in the list. Since Funzione has settled the number
        // of arguments, this test guarantees that numeri[0] exists, and numeri[1] for ROUND.
        if (numeri.size() != argomenti.size())
            return FoglioValore::Errore(QStringLiteral("#VALUE!"));
        if (nome == QLatin1String("ROUND"))
            return Finito(Arrotonda(numeri[0], static_cast<int>(std::trunc(numeri[1]))));
        if (nome == QLatin1String("ABS"))
            return FoglioValore::Numero(std::fabs(numeri[0]));
        // INT is what remains. It goes down to the next whole number, also below zero: -1.5 gives
        // -2.
        return FoglioValore::Numero(std::floor(numeri[0]));
    }

    const std::vector<Elemento>& e_;
    const std::function<FoglioValore(int, int)>* cella_;
    size_t i_ = 0;
    bool errore_ = false;
};

QString TestoCella(int riga, int colonna, bool fissa_riga, bool fissa_colonna)
{
    QString s;
    if (fissa_colonna)
        s += u'$';
    s += FoglioNomeColonna(colonna);
    if (fissa_riga)
        s += u'$';
    s += QString::number(riga);
    return s;
}

// The element keeps its place in the list, and Primario accepts an error wherever it accepts a
// reference, so the formula stays grammatical and computes to #REF! where that operand is used.
void InErrore(Elemento& el)
{
    el.tipo = Tipo::Errore;
    el.testo = QStringLiteral("#REF!");
}

} // namespace

QString FoglioNomeColonna(int colonna)
{
    if (colonna < 1 || colonna > FoglioMaxColonne)
        return {};
    QString nome;
    int n = colonna;
    while (n > 0) {
        // The letters have no zero, hence the n - 1 in both steps. For 28 the remainder is 27 % 26
        // = 1, B, and 27 / 26 leaves 1, which gives A: "AB". A column outside the sheet has an
        // empty name.
        const int resto = (n - 1) % 26;
        nome.prepend(QChar(u'A' + resto));
        n = (n - 1) / 26;
    }
    return nome;
}

int FoglioNumeroColonna(const QString& nome)
{
    if (nome.isEmpty() || nome.size() > 3)
        return 0;
    int n = 0;
    for (QChar ch : nome) {
        const char16_t u = ch.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        // The reverse of FoglioNomeColonna: "AB" is 1 * 26 + 2 = 28. The limit of three letters
        // keeps the sum far from overflow, and 0 stands for a name that is no column of the sheet.
        n = n * 26 + (u - u'A' + 1);
    }
    return n <= FoglioMaxColonne ? n : 0;
}

QString FoglioRiferimento(int riga, int colonna)
{
    return FoglioNomeColonna(colonna) + QString::number(riga);
}

QString FoglioRiferimentoArea(const FoglioArea& area)
{
    return FoglioRiferimento(area.riga1, area.colonna1) + u':' + FoglioRiferimento(area.riga2, area.colonna2);
}

std::optional<FoglioArea> FoglioLeggiArea(const QString& testo)
{
    const auto e = Scomponi(testo);
    // The text must be one cell or one block and nothing else, though a leading "=" is allowed
    // because Scomponi skips it. A single cell comes back as a block whose corners are equal.
    if (!e || e->size() != 1)
        return std::nullopt;
    const Elemento& el = e->front();
    if (el.tipo != Tipo::Riferimento && el.tipo != Tipo::Area)
        return std::nullopt;
    FoglioArea a{el.riga1, el.colonna1, el.riga2, el.colonna2};
    if (!a.Valida())
        return std::nullopt;
    return a;
}

std::optional<std::pair<int, int>> FoglioSpostamento::Cella(int riga, int colonna) const
{
    // `p` refers to the coordinate that moves and `o` is the one across it. The parameters are
    // copies, so changing `p` changes the pair returned below and nothing of the caller's.
    int& p = colonne ? colonna : riga;
    const int o = colonne ? riga : colonna;
    const int massimo = colonne ? FoglioMaxColonne : FoglioMaxRighe;
    if (o < banda1 || o > banda2 || p < inizio || quantita == 0)
        return std::make_pair(riga, colonna);
    if (quantita > 0) {
        p += quantita;
        if (p > massimo)
            return std::nullopt;
    } else {
        // A negative quantity takes out the positions from `inizio` up to inizio - quantita - 1.
        // With inizio 5 and quantita -2, rows 5 and 6 are gone and give nullopt, while row 7 moves
        // to 5.
        if (p < inizio - quantita)
            return std::nullopt;
        p += quantita;
    }
    return std::make_pair(riga, colonna);
}

std::optional<FoglioArea> FoglioSpostamento::Area(const FoglioArea& area) const
{
    FoglioArea a = area;
    int& p1 = colonne ? a.colonna1 : a.riga1;
    int& p2 = colonne ? a.colonna2 : a.riga2;
    const int o1 = colonne ? a.riga1 : a.colonna1;
    const int o2 = colonne ? a.riga2 : a.colonna2;
    const int massimo = colonne ? FoglioMaxColonne : FoglioMaxRighe;
    if (quantita == 0 || o1 < banda1 || o2 > banda2)
        return a; // outside the band, or across its edge
    if (quantita > 0) {
        if (p1 >= inizio)
            p1 += quantita;
        // Each end moves on its own, so an insertion inside the block widens it: two rows inserted
        // at 3 turn rows 2 to 5 into 2 to 7. The last end is cut at the edge of the sheet, and the
        // block is lost only when its first end is pushed past that edge.
        if (p2 >= inizio)
            p2 += quantita;
        if (p1 > massimo)
            return std::nullopt;
        p2 = std::min(p2, massimo);
        return a;
    }
    const int n = -quantita;
    const int fine = inizio + n - 1;
    // An end inside the removed stretch closes up to it: the first end to the first position that
    // moves in, the last to the one just before. Removing rows 3 and 4 turns 2 to 5 into 2 to 3
    // and 4 to 6 into 3 to 4. Rows 3 to 4 themselves give 3 and 2, which have crossed, so nothing
    // is left of the block.
    const int q1 = p1 < inizio ? p1 : (p1 <= fine ? inizio : p1 - n);
    const int q2 = p2 < inizio ? p2 : (p2 <= fine ? inizio - 1 : p2 - n);
    if (q2 < q1)
        return std::nullopt;
    p1 = q1;
    p2 = q2;
    return a;
}

std::optional<FoglioFormula> FoglioFormula::Analizza(const QString& testo)
{
    auto e = Scomponi(testo);
    if (!e)
        return std::nullopt;
    // A reading without cells: its value is thrown away and only the grammar counts. It must be
    // finished before the elements are moved into the formula, because it refers to them where
    // they are.
    Calcolatore controllo(*e, nullptr);
    if (!controllo.Formula())
        return std::nullopt;
    FoglioFormula f;
    f.elementi_ = std::move(*e);
    return f;
}

// Writes the formula in one settled form: no leading "=", no spaces, English function names and
// commas between arguments. Numbers keep the digits that were typed, as their text is stored
// beside their value.
QString FoglioFormula::Testo() const
{
    QString s;
    for (const Elemento& el : elementi_) {
        switch (el.tipo) {
        case Tipo::Numero:
        case Tipo::Funzione:
        case Tipo::Operatore:
        case Tipo::Errore:
            s += el.testo;
            break;
        case Tipo::Riferimento:
            s += TestoCella(el.riga1, el.colonna1, el.fissa_riga1, el.fissa_colonna1);
            break;
        case Tipo::Area:
            s += TestoCella(el.riga1, el.colonna1, el.fissa_riga1, el.fissa_colonna1) + u':'
               + TestoCella(el.riga2, el.colonna2, el.fissa_riga2, el.fissa_colonna2);
            break;
        case Tipo::Aperta:
            s += u'(';
            break;
        case Tipo::Chiusa:
            s += u')';
            break;
        case Tipo::Separatore:
            s += u',';
            break;
        case Tipo::Percento:
            s += u'%';
            break;
        }
    }
    return s;
}

// `cella` is called for the references as they are reached, on every computation, as no result is
// kept here. An element list that does not read as a formula, such as an empty one, gives #NAME?.
FoglioValore FoglioFormula::Calcola(const std::function<FoglioValore(int, int)>& cella) const
{
    Calcolatore c(elementi_, &cella);
    const auto v = c.Formula();
    return v ? *v : FoglioValore::Errore(QStringLiteral("#NAME?"));
}

// Follows cells that were moved by an insertion or a removal. The `$` signs play no part, because
// the reference must go on pointing to the same cell. The result tells whether any element
// changed, a loss to #REF! included.
bool FoglioFormula::Sposta(const FoglioSpostamento& s)
{
    bool cambiata = false;
    for (Elemento& el : elementi_) {
        if (el.tipo == Tipo::Riferimento) {
            const auto nuova = s.Cella(el.riga1, el.colonna1);
            if (!nuova) {
                InErrore(el);
                cambiata = true;
            } else if (nuova->first != el.riga1 || nuova->second != el.colonna1) {
                el.riga1 = el.riga2 = nuova->first;
                el.colonna1 = el.colonna2 = nuova->second;
                cambiata = true;
            }
        } else if (el.tipo == Tipo::Area) {
            const FoglioArea prima{el.riga1, el.colonna1, el.riga2, el.colonna2};
            const auto nuova = s.Area(prima);
            if (!nuova) {
                InErrore(el);
                cambiata = true;
            } else if (!(*nuova == prima)) {
                el.riga1 = nuova->riga1;
                el.colonna1 = nuova->colonna1;
                el.riga2 = nuova->riga2;
                el.colonna2 = nuova->colonna2;
                cambiata = true;
            }
        }
    }
    return cambiata;
}

// Moves the references as when a formula is copied elsewhere: coordinates marked with `$` stay,
// the others shift by the given rows and columns. With one row and no columns, A$1 stays as it is
// and A1 becomes A2.
bool FoglioFormula::Trasla(int righe, int colonne)
{
    bool cambiata = false;
    auto muovi = [&](int& valore, bool fissa, int di, int massimo) {
        if (fissa || di == 0)
            return true;
        valore += di;
        cambiata = true;
        return valore >= 1 && valore <= massimo;
    };
    for (Elemento& el : elementi_) {
        if (el.tipo != Tipo::Riferimento && el.tipo != Tipo::Area)
            continue;
        // The single `&` is deliberate in effect: unlike `&&` it runs both calls, so the column is
        // moved even when the row has already left the sheet.
        bool dentro = muovi(el.riga1, el.fissa_riga1, righe, FoglioMaxRighe)
                    & muovi(el.colonna1, el.fissa_colonna1, colonne, FoglioMaxColonne);
        if (el.tipo == Tipo::Area) {
            dentro = dentro & muovi(el.riga2, el.fissa_riga2, righe, FoglioMaxRighe);
            dentro = dentro & muovi(el.colonna2, el.fissa_colonna2, colonne, FoglioMaxColonne);
            if (dentro) {
                if (el.riga1 > el.riga2)
                    std::swap(el.riga1, el.riga2);
                if (el.colonna1 > el.colonna2)
                    std::swap(el.colonna1, el.colonna2);
            }
        } else {
            // A single cell is stored as two equal corners, and Riferimenti reads both, so the
            // second must follow the first.
            el.riga2 = el.riga1;
            el.colonna2 = el.colonna1;
        }
        if (!dentro)
            InErrore(el);
    }
    return cambiata;
}

// Gives the blocks the formula reads, in the order written and with repeats kept. References
// turned into #REF! are no longer among them, since their elements have changed type.
std::vector<FoglioArea> FoglioFormula::Riferimenti() const
{
    std::vector<FoglioArea> r;
    for (const Elemento& el : elementi_)
        if (el.tipo == Tipo::Riferimento || el.tipo == Tipo::Area)
            r.push_back({el.riga1, el.colonna1, el.riga2, el.colonna2});
    return r;
}

} // namespace zp
