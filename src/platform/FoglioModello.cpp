/*
 * Keeps the cells of one sheet in a map whose keys sort by row and then by column, so a block is
 * read by jumping to its first row and walking forward. Changes to contents end in Contenuti,
 * which raises a generation count; a formula's value is computed when somebody asks for it and
 * stays good while its cell carries the current count. Reading a value may therefore write to the
 * cache inside a const cell, so reads and edits must stay on one thread. Looks are edited through
 * the selection, while sorting, copying and shifting take an area and rewrite the formulas'
 * references as the cells move.
 */
#include "platform/FoglioModello.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace zp {

namespace {

// One formatter serves the whole program, not one sheet. It is returned by reference so that
// ImpostaFormattatore can replace it, and it lives in a function so that it exists before its
// first use, whatever order globals are built in.
FoglioFormattatore& Formattatore()
{
    static FoglioFormattatore f;
    return f;
}

// Deeper chains of formulas than this are reported as circular, so a long
// chain cannot exhaust the stack.
constexpr int ProfonditaMassima = 1500;

// Fifteen significant digits hide the rounding noise of binary fractions: 0.1 + 0.2 comes out as
// "0,3". No thousands separators are written.
QString NumeroSemplice(double numero)
{
    QString s = QString::number(numero, 'g', 15);
    s.replace(u'.', u',');
    return s;
}

// A number typed the Italian way: "1234", "-1.234,56", "12,5%", "3.14".
std::optional<double> NumeroItaliano(const QString& testo, bool& percento)
{
    // This pattern is tried first, so a point followed by groups of three digits separates
    // thousands: "1.234" is 1234. "3.14" and "1234.567" do not fit the grouping and fall to the
    // second pattern, where the point marks the decimals.
    static const QRegularExpression italiano(
        QStringLiteral("^([-+]?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?\\s*(%?)$"));
    static const QRegularExpression punto(QStringLiteral("^([-+]?)(\\d*)\\.(\\d+)\\s*(%?)$"));
    const QString t = testo.trimmed();
    QString cifre;
    QRegularExpressionMatch m = italiano.match(t);
    if (m.hasMatch()) {
        cifre = m.captured(1) + QString(m.captured(2)).remove(u'.');
        if (!m.captured(3).isEmpty())
            cifre += u'.' + m.captured(3);
        percento = !m.captured(4).isEmpty();
    } else {
        m = punto.match(t);
        if (!m.hasMatch())
            return std::nullopt;
        // The second pattern allows nothing before the point, so ".5" is completed to "0.5".
        cifre = m.captured(1) + (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2)) + u'.' + m.captured(3);
        percento = !m.captured(4).isEmpty();
    }
    bool ok = false;
    double n = cifre.toDouble(&ok);
    // A run of digits too long for a double is refused here, and the caller then treats the entry
    // as something other than a number.
    if (!ok || !std::isfinite(n))
        return std::nullopt;
    // The number returned is the fraction, 0.125 for "12,5%"; `percento` tells the caller that a
    // sign was typed. The flag has a meaning only when a number is returned.
    if (percento)
        n /= 100.0;
    return n;
}

// Order of the kinds of values in a sort: numbers, texts, errors, empty.
int Classe(const FoglioValore& v)
{
    switch (v.tipo) {
    case FoglioValore::Tipo::Numero:
        return 0;
    case FoglioValore::Tipo::Testo:
        return 1;
    case FoglioValore::Tipo::Errore:
        return 2;
    case FoglioValore::Tipo::Vuoto:
        break;
    }
    return 3;
}

// Negative, zero or positive, like a string comparison. Kinds are compared first, so a number
// precedes a text whatever their contents; texts and error codes ignore letter case, which makes
// "abc" and "ABC" equal.
int Confronta(const FoglioValore& a, const FoglioValore& b)
{
    const int ca = Classe(a), cb = Classe(b);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    if (ca == 0)
        return a.numero < b.numero ? -1 : (a.numero > b.numero ? 1 : 0);
    if (ca == 1 || ca == 2)
        return QString::compare(a.testo, b.testo, Qt::CaseInsensitive);
    return 0;
}

} // namespace

FoglioModello::FoglioModello(QObject* parent) : QObject(parent) {}

FoglioModello::~FoglioModello() = default;

void FoglioModello::ImpostaFormattatore(FoglioFormattatore formattatore)
{
    // Values are not touched, and no signal goes out: texts asked for from now on use the new
    // formatter.
    Formattatore() = std::move(formattatore);
}

QString FoglioModello::Formatta(double numero, const QString& formato)
{
    if (Formattatore())
        return Formattatore()(numero, formato);
    return NumeroSemplice(numero);
}

// ---- Contents ---------------------------------------------------------------

FoglioCella& FoglioModello::CellaScrivibile(int riga, int colonna)
{
    const uint64_t chiave = Chiave(riga, colonna);
    return Scrivibile(chiave, celle_.lower_bound(chiave))->second;
}

// Finds or makes the cell at `chiave`. `vicino` should be the first cell whose key is not below
// `chiave`; then no search is needed and a new cell is linked in just before it. Inserting into
// the map leaves other iterators valid, which the loops over areas rely on.
FoglioModello::MappaCelle::iterator FoglioModello::Scrivibile(uint64_t chiave, MappaCelle::iterator vicino)
{
    if (vicino != celle_.end() && vicino->first == chiave)
        return vicino;
    auto it = celle_.emplace_hint(vicino, chiave, FoglioCella{});
    // A new cell starts from the sheet's default look, which Semplifica compares with later; a
    // cell left with another look would stay in the map even when empty.
    it->second.stile = predefinito_;
    return it;
}

// May erase the cell, so a reference or iterator to it must not be used after this call.
void FoglioModello::Semplifica(int riga, int colonna)
{
    auto it = celle_.find(Chiave(riga, colonna));
    if (it != celle_.end())
        Semplifica(it);
}

// A cell without content and without a look of its own is not kept.
void FoglioModello::Semplifica(MappaCelle::iterator cella)
{
    if (cella->second.contenuto == FoglioContenuto::Vuota && cella->second.stile == predefinito_)
        celle_.erase(cella);
}

// Dependencies between formulas are not tracked: raising the count makes each cached value stale
// at once. It has to happen before the signal, or a listener that reads values while handling it
// would get the old ones.
void FoglioModello::Contenuti()
{
    ++generazione_;
    emit cambiato();
}

// Stores the text as it is, without looking for numbers or formulas in it. An empty text clears
// the contents but keeps a look of the cell's own; without such a look the cell leaves the map.
void FoglioModello::ImpostaTesto(int riga, int colonna, const QString& testo)
{
    if (!FoglioArea{riga, colonna, riga, colonna}.Valida())
        return;
    FoglioCella& c = CellaScrivibile(riga, colonna);
    c.formula.reset();
    c.numero = 0;
    c.testo = testo;
    c.contenuto = testo.isEmpty() ? FoglioContenuto::Vuota : FoglioContenuto::Testo;
    Semplifica(riga, colonna);
    Contenuti();
}

void FoglioModello::ImpostaNumero(int riga, int colonna, double numero)
{
    // Infinities and NaN are refused, so a stored number is finite, and a refused call leaves the
    // cell as it was.
    if (!FoglioArea{riga, colonna, riga, colonna}.Valida() || !std::isfinite(numero))
        return;
    FoglioCella& c = CellaScrivibile(riga, colonna);
    c.formula.reset();
    c.testo.clear();
    c.numero = numero;
    c.contenuto = FoglioContenuto::Numero;
    Contenuti();
}

bool FoglioModello::ImpostaFormula(int riga, int colonna, const QString& formula)
{
    if (!FoglioArea{riga, colonna, riga, colonna}.Valida())
        return false;
    // The formula is read before the cell is looked up, so a text that cannot be read returns
    // false with the old contents intact and no empty cell left behind.
    auto f = FoglioFormula::Analizza(formula);
    if (!f)
        return false;
    FoglioCella& c = CellaScrivibile(riga, colonna);
    // The text kept is the formula's own normal form, without "=", and Formula and
    // TestoInserimento hand it out. It must be taken before the formula is moved into the cell on
    // the lines below.
    c.testo = f->Testo();
    c.numero = 0;
    c.formula = std::move(f);
    c.contenuto = FoglioContenuto::Formula;
    Contenuti();
    return true;
}

// Decides what typed text means, in a fixed order: a formula, a text forced by an apostrophe, a
// number, then plain text. The apostrophe has to be checked before the number, so that "'12" is
// kept as the text "12". A lone "=" is a text, while "=" followed by something unreadable returns
// false and is not stored as text.
bool FoglioModello::ImpostaDaInserimento(int riga, int colonna, const QString& inserito)
{
    if (inserito.startsWith(u'=') && inserito.size() > 1)
        return ImpostaFormula(riga, colonna, inserito.mid(1));
    if (inserito.startsWith(u'\'')) {
        ImpostaTesto(riga, colonna, inserito.mid(1));
        return true;
    }
    bool percento = false;
    if (const auto n = NumeroItaliano(inserito, percento)) {
        ImpostaNumero(riga, colonna, *n);
        // A percentage typed into a cell of general format shows as one.
        if (percento && Stile(riga, colonna).formato.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0) {
            const qsizetype virgola = inserito.indexOf(u',');
            // The 2 stands for the comma and the percent sign: in "12,5%" the length is 5 and the
            // comma is at 2, so 5 - 2 - 2 gives one decimal and the format "0,0%".
            const qsizetype decimali = virgola < 0 ? 0 : inserito.trimmed().size() - virgola - 2;
            CellaScrivibile(riga, colonna).stile.formato =
                decimali > 0 ? QStringLiteral("0,") + QString(decimali, u'0') + u'%' : QStringLiteral("0%");
        }
        return true;
    }
    ImpostaTesto(riga, colonna, inserito);
    return true;
}

// Null means an empty cell with the default look. The pointer goes into the map, so it holds only
// until the cell is removed or the cells are shifted, which rebuilds the map.
const FoglioCella* FoglioModello::Cella(int riga, int colonna) const
{
    auto it = celle_.find(Chiave(riga, colonna));
    return it == celle_.end() ? nullptr : &it->second;
}

FoglioContenuto FoglioModello::Contenuto(int riga, int colonna) const
{
    const FoglioCella* c = Cella(riga, colonna);
    return c ? c->contenuto : FoglioContenuto::Vuota;
}

// Computes first, without recursion, the formulas a formula depends on, in
// the order that lets each find the cells it reads already computed: a long
// chain of formulas then never goes deep.
void FoglioModello::PreparaCalcolo(uint64_t radice) const
{
    struct Passo {
        uint64_t chiave;
        std::vector<uint64_t> dipendenze;
        size_t prossima = 0;
    };
    // Lists the formulas that a cell reads and that have no value for the current generation.
    // Numbers, texts and formulas already computed need no preparation and are left out.
    auto dipendenze = [this](const FoglioCella& cella) {
        std::vector<uint64_t> d;
        for (const FoglioArea& a : cella.formula->Riferimenti()) {
            // Visits the stored cells of the block without stepping over empty positions or the
            // rest of each row. For B2:C9 a cell found at A3 makes the walk jump to B3, and one at
            // F3 makes it jump to B4.
            for (auto it = celle_.lower_bound(Chiave(a.riga1, a.colonna1));
                 it != celle_.end() && RigaDa(it->first) <= a.riga2;) {
                const int c = ColonnaDa(it->first);
                if (c < a.colonna1) {
                    it = celle_.lower_bound(Chiave(RigaDa(it->first), a.colonna1));
                    continue;
                }
                if (c > a.colonna2) {
                    it = celle_.lower_bound(Chiave(RigaDa(it->first) + 1, a.colonna1));
                    continue;
                }
                if (it->second.contenuto == FoglioContenuto::Formula && it->second.calcolata != generazione_)
                    d.push_back(it->first);
                ++it;
            }
        }
        return d;
    };
    // A depth-first visit with its own stack instead of recursion. With A1 reading B1 and B1
    // reading C1, all formulas, the visit from A1 leaves `ordine` as C1, B1, A1.
    std::map<uint64_t, int> stato; // 1 being visited, 2 done
    std::vector<uint64_t> ordine;
    std::vector<Passo> pila;
    pila.push_back({radice, dipendenze(celle_.at(radice))});
    stato[radice] = 1;
    while (!pila.empty()) {
        Passo& p = pila.back();
        if (p.prossima < p.dipendenze.size()) {
            // The index is advanced before anything is pushed: push_back may move the stack's
            // storage, and `p` must not be used after it.
            const uint64_t d = p.dipendenze[p.prossima++];
            if (stato.count(d))
                continue; // done already, or a circle
            stato[d] = 1;
            pila.push_back({d, dipendenze(celle_.at(d))});
            continue;
        }
        // Reached when the dependencies have been gone through, so they stand earlier in `ordine`,
        // except those that close a circle. Calcola reports the circle later.
        stato[p.chiave] = 2;
        ordine.push_back(p.chiave);
        pila.pop_back();
    }
    ordine.pop_back(); // the formula asked for is computed by the caller
    // While the flag is set, Calcola does not start a preparation of its own for each formula of
    // the list, though it is called at depth zero.
    preparando_ = true;
    for (uint64_t chiave : ordine)
        Calcola(chiave, celle_.at(chiave));
    preparando_ = false;
}

// Gives a formula's value, from the cache when it belongs to the current generation. Otherwise the
// outermost call first prepares the formulas it depends on, then computes this one; the cells read
// on the way come back here through Valore.
FoglioValore FoglioModello::Calcola(uint64_t chiave, const FoglioCella& cella) const
{
    if (cella.calcolata == generazione_)
        return cella.valore;
    if (profondita_ == 0 && !preparando_ && !cella.in_calcolo)
        PreparaCalcolo(chiave);
    // A formula met again while it is still being computed depends on itself. The depth limit
    // gives the same error, and is a second guard behind the preparation, which normally keeps the
    // depth small.
    if (cella.in_calcolo || profondita_ >= ProfonditaMassima)
        return FoglioValore::Errore(QStringLiteral("#CIRC!"));
    // Mark and depth are set before the formula reads its cells and undone after it; without the
    // mark, a circle would go round until the depth limit stopped it.
    cella.in_calcolo = true;
    ++profondita_;
    FoglioValore v = cella.formula->Calcola([this](int r, int c) { return Valore(r, c); });
    --profondita_;
    cella.in_calcolo = false;
    // A value caught in a circle is not kept: the cells of the circle are
    // computed again, each seeing the circle.
    if (!(v.tipo == FoglioValore::Tipo::Errore && v.testo == QLatin1String("#CIRC!") && profondita_ > 0)) {
        // At depth zero even "#CIRC!" is kept, since no formula further out is waiting. With A1
        // reading B1 and B1 reading A1, asking for A1 prepares B1 first, which keeps the error; A1
        // then reads it from the cache and gets the same.
        cella.valore = v;
        cella.calcolata = generazione_;
    }
    return v;
}

// The point where all reading meets: formulas, displayed texts, sorting and column fitting get
// their values here. A missing cell and one with only a look both give the empty value.
FoglioValore FoglioModello::Valore(int riga, int colonna) const
{
    const uint64_t chiave = Chiave(riga, colonna);
    auto it = celle_.find(chiave);
    if (it == celle_.end())
        return {};
    const FoglioCella* c = &it->second;
    switch (c->contenuto) {
    case FoglioContenuto::Vuota:
        return {};
    case FoglioContenuto::Testo:
        return FoglioValore::Testo(c->testo);
    case FoglioContenuto::Numero:
        return FoglioValore::Numero(c->numero);
    case FoglioContenuto::Formula:
        return Calcola(chiave, *c);
    }
    return {};
}

// A text, an error or an empty cell gives 0, so the result alone cannot tell these from a real
// zero; Valore can.
double FoglioModello::Numero(int riga, int colonna) const
{
    const FoglioValore v = Valore(riga, colonna);
    return v.tipo == FoglioValore::Tipo::Numero ? v.numero : 0.0;
}

// The text as displayed. The number format applies to numbers, also to those a formula yields;
// texts and error codes are returned unchanged.
QString FoglioModello::Testo(int riga, int colonna) const
{
    const FoglioValore v = Valore(riga, colonna);
    switch (v.tipo) {
    case FoglioValore::Tipo::Numero:
        return Formatta(v.numero, Stile(riga, colonna).formato);
    case FoglioValore::Tipo::Testo:
    case FoglioValore::Tipo::Errore:
        return v.testo;
    case FoglioValore::Tipo::Vuoto:
        break;
    }
    return {};
}

QString FoglioModello::Formula(int riga, int colonna) const
{
    const FoglioCella* c = Cella(riga, colonna);
    return c && c->contenuto == FoglioContenuto::Formula ? c->testo : QString();
}

// What an editor should show, written so that ImpostaDaInserimento reads it back as the same kind
// of contents: the text "12" is given as "'12", and a text that begins with an apostrophe gets a
// second one, since one is taken off on entry.
QString FoglioModello::TestoInserimento(int riga, int colonna) const
{
    const FoglioCella* c = Cella(riga, colonna);
    if (!c)
        return {};
    switch (c->contenuto) {
    case FoglioContenuto::Formula:
        return u'=' + c->testo;
    case FoglioContenuto::Numero:
        return NumeroSemplice(c->numero);
    case FoglioContenuto::Testo: {
        // A text that would be read back as a number or a formula keeps
        // the apostrophe that makes it a text.
        bool percento = false;
        if (c->testo.startsWith(u'=') || c->testo.startsWith(u'\'') || NumeroItaliano(c->testo, percento))
            return u'\'' + c->testo;
        return c->testo;
    }
    case FoglioContenuto::Vuota:
        break;
    }
    return {};
}

FoglioStile FoglioModello::Stile(int riga, int colonna) const
{
    const FoglioCella* c = Cella(riga, colonna);
    return c ? c->stile : predefinito_;
}

// Keys sort by row first, so the first cell with contents met from the end lies in the last row.
// Gives 0 when no cell has contents.
int FoglioModello::UltimaRiga() const
{
    for (auto it = celle_.rbegin(); it != celle_.rend(); ++it)
        if (it->second.contenuto != FoglioContenuto::Vuota)
            return RigaDa(it->first);
    return 0;
}

// The last column may occur in any row, so the order of the keys does not help and the whole map
// is read.
int FoglioModello::UltimaColonna() const
{
    int ultima = 0;
    for (const auto& [chiave, c] : celle_)
        if (c.contenuto != FoglioContenuto::Vuota)
            ultima = std::max(ultima, ColonnaDa(chiave));
    return ultima;
}

// Unlike UltimaRiga this also counts cells kept only for their look, so that operations on whole
// columns reach them.
int FoglioModello::UltimaRigaUsata() const
{
    return celle_.empty() ? 0 : RigaDa(celle_.rbegin()->first);
}

int FoglioModello::UltimaColonnaUsata() const
{
    int ultima = 0;
    for (const auto& [chiave, c] : celle_)
        ultima = std::max(ultima, ColonnaDa(chiave));
    return ultima;
}

// ---- Selection ------------------------------------------------------------

void FoglioModello::Seleziona(int riga1, int colonna1, int riga2, int colonna2)
{
    auto riga = [](int r) { return std::clamp(r, 1, FoglioMaxRighe); };
    auto colonna = [](int c) { return std::clamp(c, 1, FoglioMaxColonne); };
    // The corners may come in any order and may lie outside the sheet: (5, 3) to (2, 300) becomes
    // rows 2 to 5, columns 3 to 256.
    selezione_ = {std::min(riga(riga1), riga(riga2)), std::min(colonna(colonna1), colonna(colonna2)),
                  std::max(riga(riga1), riga(riga2)), std::max(colonna(colonna1), colonna(colonna2))};
    // The active cell stays where it is when the new selection contains it, and otherwise goes to
    // the top left corner. It therefore lies inside the selection after this call.
    if (!selezione_.Contiene(riga_attiva_, colonna_attiva_)) {
        riga_attiva_ = selezione_.riga1;
        colonna_attiva_ = selezione_.colonna1;
    }
    emit selezioneCambiata();
}

QString FoglioModello::RiferimentoSelezione() const
{
    return FoglioRiferimentoArea(selezione_);
}

// Makes one cell both active and the whole selection; coordinates beyond the sheet are brought to
// its edge.
void FoglioModello::ImpostaCellaAttiva(int riga, int colonna)
{
    riga_attiva_ = std::clamp(riga, 1, FoglioMaxRighe);
    colonna_attiva_ = std::clamp(colonna, 1, FoglioMaxColonne);
    selezione_ = {riga_attiva_, colonna_attiva_, riga_attiva_, colonna_attiva_};
    emit selezioneCambiata();
}

void FoglioModello::ImpostaRigaAttiva(int riga)
{
    ImpostaCellaAttiva(riga, colonna_attiva_);
}

void FoglioModello::ImpostaColonnaAttiva(int colonna)
{
    ImpostaCellaAttiva(riga_attiva_, colonna);
}

// Moves the active cell within the selection without changing the selection. A cell outside it is
// ignored, and no signal is sent.
void FoglioModello::SpostaCellaAttiva(int riga, int colonna)
{
    if (!selezione_.Contiene(riga, colonna))
        return;
    riga_attiva_ = riga;
    colonna_attiva_ = colonna;
    emit selezioneCambiata();
}

// ---- Looks ------------------------------------------------------------------

FoglioArea FoglioModello::Utile(const FoglioArea& area) const
{
    // A selection of whole columns or rows is cut at the last used row or column, so that a change
    // of look does not create tens of thousands of cells. With nothing stored the end becomes 0
    // and the area is no longer valid, which callers must check before looping.
    FoglioArea a = area;
    if (a.riga1 == 1 && a.riga2 == FoglioMaxRighe)
        a.riga2 = UltimaRigaUsata();
    if (a.colonna1 == 1 && a.colonna2 == FoglioMaxColonne)
        a.colonna2 = UltimaColonnaUsata();
    return a;
}

// Runs `modifica` on the look of each cell in the area, making the cells that are missing. A cell
// that ends up empty and with the default look is removed again.
void FoglioModello::ApplicaStile(const FoglioArea& area, const std::function<void(FoglioStile&)>& modifica)
{
    const FoglioArea a = Utile(area);
    if (!a.Valida())
        return;
    // The cells of a row are visited in key order: each is found or made
    // next to the one before, without searching the whole sheet again.
    for (int r = a.riga1; r <= a.riga2; ++r) {
        auto prossima = celle_.lower_bound(Chiave(r, a.colonna1));
        for (int c = a.colonna1; c <= a.colonna2; ++c) {
            auto it = Scrivibile(Chiave(r, c), prossima);
            modifica(it->second.stile);
            // Taken before Semplifica, which may erase `it`; afterwards the iterator could no
            // longer be advanced.
            prossima = std::next(it);
            Semplifica(it);
        }
    }
    Contenuti();
}

void FoglioModello::ImpostaCarattere(const QString& nome, double dimensione, bool grassetto, bool corsivo,
                                     bool sottolineato, bool barrato, int32_t colore, bool contorno, bool ombra)
{
    // A blank name or a size of 0 or less leaves that property as each cell has it, so a mixed
    // selection keeps its fonts. The other properties are overwritten in every case.
    ApplicaStile(selezione_, [&](FoglioStile& s) {
        if (!nome.trimmed().isEmpty())
            s.carattere.nome = nome.trimmed();
        if (dimensione > 0)
            s.carattere.dimensione = dimensione;
        s.carattere.grassetto = grassetto;
        s.carattere.corsivo = corsivo;
        s.carattere.sottolineato = sottolineato;
        s.carattere.barrato = barrato;
        s.carattere.colore = colore;
        s.carattere.contorno = contorno;
        s.carattere.ombra = ombra;
    });
}

void FoglioModello::ImpostaAllineamento(int16_t orizzontale, bool a_capo, int16_t verticale, int16_t rotazione)
{
    // A horizontal value outside 1 to 7 or a vertical one outside 1 to 3 leaves that alignment
    // alone; wrapping and rotation are always set.
    ApplicaStile(selezione_, [&](FoglioStile& s) {
        if (orizzontale >= 1 && orizzontale <= 7)
            s.orizzontale = orizzontale;
        s.a_capo = a_capo;
        if (verticale >= 1 && verticale <= 3)
            s.verticale = verticale;
        s.rotazione = rotazione;
    });
}

// For the edge styles, a negative value leaves the edge as it is, 0 takes it away and a higher one
// draws it. The four single edges go to each cell of the area, `contorno` only to its outer sides;
// it is applied after them, so it wins on the outside.
void FoglioModello::ImpostaBordi(int16_t contorno, int16_t sinistro, int16_t destro, int16_t alto, int16_t basso,
                                 int16_t ombreggiatura, int32_t colore_contorno, int32_t colore_sinistro,
                                 int32_t colore_destro, int32_t colore_alto, int32_t colore_basso)
{
    const FoglioArea a = Utile(selezione_);
    if (!a.Valida())
        return;
    // An edge belongs to one cell: giving it to a cell takes it from the
    // neighbour that shares it, so the line drawn is the one set last.
    auto lato = [&](int r, int c, FoglioBordo FoglioStile::*proprio, FoglioBordo FoglioStile::*vicino, int vr, int vc,
                    int16_t stile, int32_t colore) {
        if (stile < 0)
            return;
        const uint64_t chiave = Chiave(r, c);
        auto it = Scrivibile(chiave, celle_.lower_bound(chiave));
        // An edge without a line gets the colour -1, whatever colour was passed, so removed edges
        // compare equal.
        it->second.stile.*proprio = {stile, stile == 0 ? -1 : colore};
        if (FoglioArea{vr, vc, vr, vc}.Valida()) {
            auto v = celle_.find(Chiave(vr, vc));
            if (v != celle_.end()) {
                // Clearing the neighbour's edge may leave it with nothing of its own. It is then
                // dropped; erasing one map cell does not disturb the iterator to the other.
                v->second.stile.*vicino = {};
                Semplifica(v);
            }
        }
        Semplifica(it);
    };
    // Each cell of the area, visited row by row in key order: found or made
    // next to the one before, its neighbours in the row are the cells
    // beside it in the map, and it is given all its edges at once.
    const bool righe = sinistro >= 0 || destro >= 0 || alto >= 0 || basso >= 0;
    for (int r = a.riga1; righe && r <= a.riga2; ++r) {
        auto prossima = celle_.lower_bound(Chiave(r, a.colonna1));
        for (int c = a.colonna1; c <= a.colonna2; ++c) {
            const uint64_t chiave = Chiave(r, c);
            auto it = Scrivibile(chiave, prossima);
            FoglioStile& s = it->second.stile;
            auto togli = [this](MappaCelle::iterator v, FoglioBordo FoglioStile::*vicino) {
                v->second.stile.*vicino = {};
                Semplifica(v);
            };
            // When left and right are both given, a line between two cells of the area ends up as
            // the left edge of the right-hand cell: that cell is visited later and clears the
            // right edge set just before.
            if (sinistro >= 0) {
                s.sinistro = {sinistro, sinistro == 0 ? -1 : colore_sinistro};
                if (c > 1 && it != celle_.begin()) {
                    auto v = std::prev(it);
                    if (v->first == Chiave(r, c - 1)) togli(v, &FoglioStile::destro);
                }
            }
            if (destro >= 0) {
                s.destro = {destro, destro == 0 ? -1 : colore_destro};
                auto v = std::next(it);
                if (v != celle_.end() && v->first == Chiave(r, c + 1) && FoglioArea{r, c + 1, r, c + 1}.Valida())
                    togli(v, &FoglioStile::sinistro);
            }
            if (alto >= 0) {
                s.alto = {alto, alto == 0 ? -1 : colore_alto};
                // The cells above and below are not next to this one in the map, so they are
                // searched for by key. The test of the area keeps the search from going past the
                // first and last row.
                if (FoglioArea{r - 1, c, r - 1, c}.Valida()) {
                    auto v = celle_.find(Chiave(r - 1, c));
                    if (v != celle_.end()) togli(v, &FoglioStile::basso);
                }
            }
            if (basso >= 0) {
                s.basso = {basso, basso == 0 ? -1 : colore_basso};
                if (FoglioArea{r + 1, c, r + 1, c}.Valida()) {
                    auto v = celle_.find(Chiave(r + 1, c));
                    if (v != celle_.end()) togli(v, &FoglioStile::alto);
                }
            }
            // Read only now, because the right-hand neighbour may have been erased above, and
            // before Semplifica can erase `it`.
            prossima = std::next(it);
            Semplifica(it);
        }
    }
    if (contorno >= 0) {
        for (int r = a.riga1; r <= a.riga2; ++r) {
            lato(r, a.colonna1, &FoglioStile::sinistro, &FoglioStile::destro, r, a.colonna1 - 1, contorno, colore_contorno);
            lato(r, a.colonna2, &FoglioStile::destro, &FoglioStile::sinistro, r, a.colonna2 + 1, contorno, colore_contorno);
        }
        for (int c = a.colonna1; c <= a.colonna2; ++c) {
            lato(a.riga1, c, &FoglioStile::alto, &FoglioStile::basso, a.riga1 - 1, c, contorno, colore_contorno);
            lato(a.riga2, c, &FoglioStile::basso, &FoglioStile::alto, a.riga2 + 1, c, contorno, colore_contorno);
        }
    }
    // Any value above 0 gives the same pattern and colour; 0 or less leaves the fill alone and
    // does not remove one.
    if (ombreggiatura > 0) {
        for (int r = a.riga1; r <= a.riga2; ++r) {
            auto prossima = celle_.lower_bound(Chiave(r, a.colonna1));
            for (int c = a.colonna1; c <= a.colonna2; ++c) {
                auto it = Scrivibile(Chiave(r, c), prossima);
                it->second.stile.motivo = 1;
                it->second.stile.colore_primo_piano = 0xC0C0C0;
                prossima = std::next(it);
            }
        }
    }
    Contenuti();
}

void FoglioModello::ImpostaFormatoNumero(const QString& formato)
{
    // A blank format means "general", the name that ImpostaDaInserimento looks for before it gives
    // a typed percentage its own format.
    const QString f = formato.trimmed().isEmpty() ? QStringLiteral("general") : formato;
    ApplicaStile(selezione_, [&](FoglioStile& s) { s.formato = f; });
}

// Answers for the active cell alone, even when the selection mixes formats.
QString FoglioModello::FormatoNumero() const
{
    return Stile(riga_attiva_, colonna_attiva_).formato;
}

void FoglioModello::ImpostaRiempimento(int16_t motivo, int32_t primo_piano, int32_t sfondo)
{
    ApplicaStile(selezione_, [&](FoglioStile& s) {
        s.motivo = motivo;
        s.colore_primo_piano = primo_piano;
        s.colore_sfondo = sfondo;
    });
}

// ---- Sizes --------------------------------------------------------------------

int FoglioModello::LarghezzaColonna(int colonna) const
{
    auto it = larghezze_.find(colonna);
    return it == larghezze_.end() ? LarghezzaPredefinita : it->second;
}

int FoglioModello::AltezzaRiga(int riga) const
{
    auto it = altezze_.find(riga);
    return it == altezze_.end() ? AltezzaPredefinita : it->second;
}

// Columns may be given in either order and are cut to the sheet. `predefinita` drops the stored
// width, so the column follows the default again and `larghezza` is then not used. Only the signal
// is sent, without a new generation, since no formula depends on sizes.
void FoglioModello::ImpostaLarghezzaColonne(int colonna1, int colonna2, int larghezza, bool predefinita)
{
    if (larghezza < 0)
        return;
    const int da = std::max(1, std::min(colonna1, colonna2));
    const int a = std::min(FoglioMaxColonne, std::max(colonna1, colonna2));
    for (int c = da; c <= a; ++c) {
        if (predefinita)
            larghezze_.erase(c);
        else
            larghezze_[c] = larghezza;
    }
    emit cambiato();
}

void FoglioModello::ImpostaAltezzaRighe(int riga1, int riga2, int altezza, bool predefinita)
{
    if (altezza < 0)
        return;
    const int da = std::max(1, std::min(riga1, riga2));
    const int a = std::min(FoglioMaxRighe, std::max(riga1, riga2));
    for (int r = da; r <= a; ++r) {
        if (predefinita)
            altezze_.erase(r);
        else
            altezze_[r] = altezza;
    }
    emit cambiato();
}

// Fits columns to the widest displayed text found in the given rows, so formulas may be computed
// here. Only stored cells are visited, which makes a call on the whole sheet cost as much as its
// contents.
void FoglioModello::LarghezzaAutomatica(int riga1, int colonna1, int riga2, int colonna2, bool predefinita)
{
    const FoglioArea a{std::max(1, std::min(riga1, riga2)), std::max(1, std::min(colonna1, colonna2)),
                       std::min(FoglioMaxRighe, std::max(riga1, riga2)), std::min(FoglioMaxColonne, std::max(colonna1, colonna2))};
    if (!a.Valida())
        return;
    // Texts are measured at 96 dots an inch, where a pixel is 15 twips, in
    // a font four times as large so the measure grows evenly with the zoom;
    // room is left for the margins on both sides and the grid line, and a
    // little more for fonts that round their size up at some zooms.
    // A large sheet repeats few fonts and many texts: each font's metrics
    // and each text's width in it are measured once.
    struct Misure {
        QFontMetricsF metriche;
        QHash<QString, double> larghezze;
    };
    std::map<std::tuple<QString, int, bool, bool>, Misure> misure;
    std::map<int, double> larghezze;
    // Column 0 lies before the first real column, so the walk starts at the beginning of the row;
    // cells to the left or right of the area are skipped one by one.
    for (auto it = celle_.lower_bound(Chiave(a.riga1, 0)); it != celle_.end() && RigaDa(it->first) <= a.riga2; ++it) {
        const int c = ColonnaDa(it->first);
        const FoglioCella& cella = it->second;
        if (c < a.colonna1 || c > a.colonna2 || cella.contenuto == FoglioContenuto::Vuota)
            continue;
        // Such cells do not count towards the width, as their text is not laid out on one line of
        // its own length.
        if (cella.stile.orizzontale == 7 || cella.stile.a_capo)
            continue;
        const QString testo = Testo(RigaDa(it->first), c);
        // Points to pixels, times four: a size of 12 gives 12 * 96 / 72 * 4 = 64. The measured
        // width is divided by 4 again further down.
        const int pixel = std::max(1, qRound(cella.stile.carattere.dimensione * 96.0 / 72.0 * 4.0));
        const auto chiave = std::make_tuple(cella.stile.carattere.nome, pixel, cella.stile.carattere.grassetto,
                                            cella.stile.carattere.corsivo);
        auto m = misure.find(chiave);
        if (m == misure.end()) {
            QFont font(cella.stile.carattere.nome);
            font.setPixelSize(pixel);
            font.setBold(cella.stile.carattere.grassetto);
            font.setItalic(cella.stile.carattere.corsivo);
            m = misure.emplace(chiave, Misure{QFontMetricsF(font), {}}).first;
        }
        auto w = m->second.larghezze.constFind(testo);
        if (w == m->second.larghezze.constEnd())
            w = m->second.larghezze.insert(testo, m->second.metriche.horizontalAdvance(testo) / 4.0 * 1.03);
        larghezze[c] = std::max(larghezze[c], *w);
    }
    for (int c = a.colonna1; c <= a.colonna2; ++c) {
        auto it = larghezze.find(c);
        // Whole pixels, then 15 twips each plus 105 for the margins: a widest text of 40.2 gives
        // 41 * 15 + 105 = 720. A column where nothing was measured keeps its width, or returns to
        // the default when `predefinita` is set.
        if (it != larghezze.end())
            larghezze_[c] = static_cast<int>(std::ceil(it->second)) * 15 + 105;
        else if (predefinita)
            larghezze_.erase(c);
    }
    emit cambiato();
}

void FoglioModello::ImpostaCaratterePredefinito(const QString& nome, double dimensione)
{
    // The old default is copied before it changes, as it is the only way to recognise the cells
    // that still follow it. A cell that differs in anything, such as bold, keeps its former font
    // too.
    const FoglioStile prima = predefinito_;
    if (!nome.trimmed().isEmpty())
        predefinito_.carattere.nome = nome.trimmed();
    if (dimensione > 0)
        predefinito_.carattere.dimensione = dimensione;
    // Cells that only had the old default look take the new one.
    for (auto& [chiave, c] : celle_)
        if (c.stile == prima)
            c.stile = predefinito_;
    emit cambiato();
}

// ---- Structure ----------------------------------------------------------------

void FoglioModello::SpostaCelle(const FoglioSpostamento& s)
{
    // The keys change with the positions, so the cells are moved into a new map. Cells the shift
    // gives no place to are left behind and vanish with the old one.
    std::map<uint64_t, FoglioCella> nuove;
    for (auto& [chiave, c] : celle_) {
        const auto dove = s.Cella(RigaDa(chiave), ColonnaDa(chiave));
        if (dove)
            nuove.emplace(Chiave(dove->first, dove->second), std::move(c));
    }
    celle_ = std::move(nuove);
}

void FoglioModello::SpostaFormule(const FoglioSpostamento& s)
{
    // Formulas anywhere on the sheet may refer to the shifted cells, so all of them are visited,
    // also those that did not move. The stored text is written again only when a reference
    // changed.
    for (auto& [chiave, c] : celle_)
        if (c.formula && c.formula->Sposta(s))
            c.testo = c.formula->Testo();
}

// Carries the sizes along with their rows or columns. Deleting 2 at 3 drops the sizes of 3 and 4
// and gives that of 5 to 3; on insertion, sizes pushed beyond `massimo` are dropped.
void FoglioModello::SpostaMisure(std::map<int, int>& misure, int inizio, int quantita, int massimo)
{
    std::map<int, int> nuove;
    for (const auto& [i, m] : misure) {
        if (i < inizio)
            nuove[i] = m;
        else if (quantita > 0 && i + quantita <= massimo)
            nuove[i + quantita] = m;
        else if (quantita < 0 && i >= inizio - quantita)
            nuove[i + quantita] = m;
    }
    misure = std::move(nuove);
}

// The kind says what moves: 1 the cells to the right, 2 the cells below, 3 whole rows, 4 whole
// columns. For C2:D4, kind 1 shifts by 2 columns from column 3 within rows 2 to 4, and kind 3
// shifts by 3 rows from row 2 across all columns.
bool FoglioModello::Inserisci(const FoglioArea& area, int16_t tipo)
{
    if (!area.Valida() || tipo < 1 || tipo > 4)
        return false;
    FoglioSpostamento s;
    s.colonne = tipo == 1 || tipo == 4;
    s.inizio = s.colonne ? area.colonna1 : area.riga1;
    s.quantita = s.colonne ? area.Colonne() : area.Righe();
    s.banda1 = tipo == 1 ? area.riga1 : (tipo == 2 ? area.colonna1 : 1);
    s.banda2 = tipo == 1 ? area.riga2 : (tipo == 2 ? area.colonna2 : (tipo == 3 ? FoglioMaxColonne : FoglioMaxRighe));
    // Checked before anything moves, so a refusal leaves the sheet untouched: no contents may be
    // pushed off the edge. Cells with only a look do not prevent the insertion and are lost there.
    for (const auto& [chiave, c] : celle_)
        if (c.contenuto != FoglioContenuto::Vuota && !s.Cella(RigaDa(chiave), ColonnaDa(chiave)))
            return false;
    SpostaCelle(s);
    SpostaFormule(s);
    if (tipo == 3)
        SpostaMisure(altezze_, s.inizio, s.quantita, FoglioMaxRighe);
    if (tipo == 4)
        SpostaMisure(larghezze_, s.inizio, s.quantita, FoglioMaxColonne);
    Contenuti();
    return true;
}

// The kinds are those of Inserisci, with the shift turned round. For C2:D4, kind 2 removes those
// cells and lifts what lies below them in columns 3 and 4 by 3 rows.
bool FoglioModello::Elimina(const FoglioArea& area, int16_t tipo)
{
    if (!area.Valida() || tipo < 1 || tipo > 4)
        return false;
    FoglioSpostamento s;
    s.colonne = tipo == 1 || tipo == 4;
    s.inizio = s.colonne ? area.colonna1 : area.riga1;
    s.quantita = -(s.colonne ? area.Colonne() : area.Righe());
    s.banda1 = tipo == 1 ? area.riga1 : (tipo == 2 ? area.colonna1 : 1);
    s.banda2 = tipo == 1 ? area.riga2 : (tipo == 2 ? area.colonna2 : (tipo == 3 ? FoglioMaxColonne : FoglioMaxRighe));
    SpostaCelle(s);
    SpostaFormule(s);
    if (tipo == 3)
        SpostaMisure(altezze_, s.inizio, s.quantita, FoglioMaxRighe);
    if (tipo == 4)
        SpostaMisure(larghezze_, s.inizio, s.quantita, FoglioMaxColonne);
    Contenuti();
    return true;
}

void FoglioModello::Cancella(int riga1, int colonna1, int riga2, int colonna2, int16_t tipo)
{
    FoglioArea a{riga1, colonna1, riga2, colonna2};
    // Four times -1 stands for the whole sheet. A -1 in only some of the places makes the area
    // invalid, and nothing is cleared.
    if (riga1 == -1 && colonna1 == -1 && riga2 == -1 && colonna2 == -1)
        a = {1, 1, FoglioMaxRighe, FoglioMaxColonne};
    if (!a.Valida() || tipo < 1 || tipo > 3)
        return;
    for (auto it = celle_.lower_bound(Chiave(a.riga1, 0)); it != celle_.end() && RigaDa(it->first) <= a.riga2;) {
        const int c = ColonnaDa(it->first);
        if (c < a.colonna1 || c > a.colonna2) {
            ++it;
            continue;
        }
        FoglioCella& cella = it->second;
        // Kind 1 clears contents and look, 2 only the look, 3 only the contents.
        if (tipo == 1 || tipo == 3) {
            cella.contenuto = FoglioContenuto::Vuota;
            cella.testo.clear();
            cella.numero = 0;
            cella.formula.reset();
        }
        if (tipo == 1 || tipo == 2)
            cella.stile = predefinito_;
        if (cella.contenuto == FoglioContenuto::Vuota && cella.stile == predefinito_)
            it = celle_.erase(it);
        else
            ++it;
    }
    Contenuti();
}

// Sorts the rows of the area by one column, or its columns by one row. The sign of `chiave` gives
// the direction, and 0 is refused as it has none.
bool FoglioModello::Ordina(const FoglioArea& area, bool per_righe, int chiave)
{
    if (!area.Valida() || chiave == 0)
        return false;
    const bool discendente = chiave < 0;
    const int k = std::abs(chiave);
    const int primo = per_righe ? area.colonna1 : area.riga1;
    const int ultimo = per_righe ? area.colonna2 : area.riga2;
    // The key may be a line of the sheet or a place within the area; the sheet's line wins when it
    // falls inside. For columns 2 to 4, a key of 3 is column 3, while 1 is the first column of the
    // area, 2; a key of 5 would give 6 and is refused.
    const int linea_chiave = (k >= primo && k <= ultimo) ? k : primo + k - 1;
    if (linea_chiave < primo || linea_chiave > ultimo)
        return false;

    // The lines that change places: rows (by rows) or columns.
    const int inizio = per_righe ? area.riga1 : area.colonna1;
    const int quante = per_righe ? area.Righe() : area.Colonne();
    // The keys are read before any cell moves, because formulas among them would give other values
    // once the block is taken apart.
    std::vector<FoglioValore> chiavi(quante);
    for (int i = 0; i < quante; ++i)
        chiavi[i] = per_righe ? Valore(inizio + i, linea_chiave) : Valore(linea_chiave, inizio + i);
    std::vector<int> ordine(quante);
    std::iota(ordine.begin(), ordine.end(), 0);
    // Stable, so lines with equal keys keep their order in both directions. Descending order swaps
    // the comparison instead of reversing the result, which would turn equal lines round.
    std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) {
        const bool va = chiavi[a].tipo == FoglioValore::Tipo::Vuoto, vb = chiavi[b].tipo == FoglioValore::Tipo::Vuoto;
        if (va || vb)
            return !va && vb; // empty cells last in both orders
        const int c = Confronta(chiavi[a], chiavi[b]);
        return discendente ? c > 0 : c < 0;
    });

    // Takes the block's cells out, then puts each back in its new line;
    // a formula moves its relative references with its cell.
    std::map<uint64_t, FoglioCella> tolte;
    for (auto it = celle_.lower_bound(Chiave(area.riga1, 0)); it != celle_.end() && RigaDa(it->first) <= area.riga2;) {
        const int c = ColonnaDa(it->first);
        if (c >= area.colonna1 && c <= area.colonna2) {
            tolte.emplace(it->first, std::move(it->second));
            it = celle_.erase(it);
        } else {
            ++it;
        }
    }
    // `ordine` tells which old line comes to each place; the cells need the opposite, where an old
    // line goes. Keys 30, 10, 20 give `ordine` 1, 2, 0 and new positions 2, 0, 1.
    std::vector<int> nuova_posizione(quante);
    for (int i = 0; i < quante; ++i)
        nuova_posizione[ordine[i]] = i;
    for (auto& [ch, cella] : tolte) {
        int r = RigaDa(ch), c = ColonnaDa(ch);
        const int vecchia = (per_righe ? r : c) - inizio;
        const int spostamento = nuova_posizione[vecchia] - vecchia;
        (per_righe ? r : c) += spostamento;
        // References move by as many lines as their own cell did and only in the direction of the
        // sort. Formulas outside the block are not changed and go on reading the same positions.
        if (cella.formula && cella.formula->Trasla(per_righe ? spostamento : 0, per_righe ? 0 : spostamento))
            cella.testo = cella.formula->Testo();
        celle_.emplace(Chiave(r, c), std::move(cella));
    }
    Contenuti();
    return true;
}

// The block numbers its cells from (1, 1) and remembers where it came from, which Incolla needs to
// shift the references. It holds copies, so later edits of the sheet do not reach it.
FoglioModello::Blocco FoglioModello::Copia(const FoglioArea& area) const
{
    Blocco b;
    const FoglioArea a = Utile(area);
    if (!a.Valida())
        return b;
    b.righe = a.Righe();
    b.colonne = a.Colonne();
    b.riga_origine = a.riga1;
    b.colonna_origine = a.colonna1;
    for (auto it = celle_.lower_bound(Chiave(a.riga1, 0)); it != celle_.end() && RigaDa(it->first) <= a.riga2; ++it) {
        const int c = ColonnaDa(it->first);
        if (c >= a.colonna1 && c <= a.colonna2)
            b.celle.emplace(Chiave(RigaDa(it->first) - a.riga1 + 1, c - a.colonna1 + 1), it->second);
    }
    return b;
}

void FoglioModello::Incolla(const Blocco& blocco, int riga, int colonna)
{
    if (blocco.righe < 1 || blocco.colonne < 1)
        return;
    // A block that would pass the last row or column is cut there, and the cells that do not fit
    // are skipped below.
    const FoglioArea destinazione{riga, colonna, std::min(FoglioMaxRighe, riga + blocco.righe - 1),
                                  std::min(FoglioMaxColonne, colonna + blocco.colonne - 1)};
    if (!destinazione.Valida())
        return;
    // The destination is emptied first, so positions that are empty in the block become empty in
    // the sheet too, and lose their look.
    for (auto it = celle_.lower_bound(Chiave(destinazione.riga1, 0));
         it != celle_.end() && RigaDa(it->first) <= destinazione.riga2;) {
        const int c = ColonnaDa(it->first);
        if (c >= destinazione.colonna1 && c <= destinazione.colonna2)
            it = celle_.erase(it);
        else
            ++it;
    }
    for (const auto& [ch, cella] : blocco.celle) {
        const int r = riga + RigaDa(ch) - 1, c = colonna + ColonnaDa(ch) - 1;
        if (!destinazione.Contiene(r, c))
            continue;
        FoglioCella copia = cella;
        copia.calcolata = 0;
        // The shift runs from the block's origin to the new corner: a block copied at B2 and
        // pasted at D5 moves relative references 3 rows down and 2 columns right.
        if (copia.formula && copia.formula->Trasla(riga - blocco.riga_origine, colonna - blocco.colonna_origine))
            copia.testo = copia.formula->Testo();
        celle_[Chiave(r, c)] = std::move(copia);
    }
    Contenuti();
}

// The default look and the formatter remain. The selection goes back to A1 before either signal is
// sent, so listeners do not see the old selection on the empty sheet.
void FoglioModello::Svuota()
{
    celle_.clear();
    larghezze_.clear();
    altezze_.clear();
    selezione_ = {};
    riga_attiva_ = colonna_attiva_ = 1;
    Contenuti();
    emit selezioneCambiata();
}

} // namespace zp
