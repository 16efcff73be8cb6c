#include "platform/MisuraTesto.h"

#include "platform/TestoRtf.h"

#include <QLocale>
#include <QSet>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <limits>
#include <vector>

namespace zp {

namespace {

// The work is counted in 64ths of a unit.
constexpr int64_t kPartiUnita = 64;
constexpr int64_t kMassimoPartiLavoro = kMassimoLavoroTesto * kPartiUnita;
// Past this many tables around it nothing can be taken anyway: the shifts
// below stay far from the integer's end.
constexpr int kTabelleContateMisura = 30;
// A character inserted, in parts of a unit.
constexpr int64_t kPartiCarattereInserito = kPartiUnita / 16;
// A character of a document opened: its share of laying the document out
// to its end (some 0.3 microseconds).
constexpr int64_t kPartiCarattere = kPartiUnita / 32;
// A declaration of a style, or a rule of a style sheet.
constexpr int64_t kPartiDichiarazione = kPartiUnita / 4;

// What follows a blank, or a character of the scripts written without
// blanks (from U+2E80 on, where a line can break between any two): a line
// can break before it. A space that must not break a line (U+00A0, U+2007,
// U+202F) is no blank to the layout.
bool Interruzione_riga(QChar c)
{
    const char16_t u = c.unicode();
    if (u == 0x00A0 || u == 0x2007 || u == 0x202F)
        return false;
    return c.isSpace() || u >= 0x2E80;
}

// The characters since the last place a line can break.
class CorsaSenzaSpazi {
public:
    // False when the character makes the run longer than the limit.
    bool Aggiungi(QChar c)
    {
        if (Interruzione_riga(c)) {
            corsa_ = 0;
            return true;
        }
        return ++corsa_ <= kMassimoSenzaSpaziTesto;
    }
    void Interrompi() { corsa_ = 0; }

private:
    int64_t corsa_ = 0;
};

// What the memory and the fonts of a text come to, shared by the three
// readings: the first limit of these passed, or Nessuno.
class Ingombro {
public:
    // Bytes of memory the editor would hold (kMassimoMemoriaTesto).
    static constexpr int64_t kTesto = 5;          // a character read and shown
    static constexpr int64_t kRiga = 512;         // a paragraph or a line
    static constexpr int64_t kElemento = 768;     // an element of HTML, a run of RTF
    static constexpr int64_t kDichiarazione = 512; // a declaration of a style
    static constexpr int64_t kRegola = 768;       // a rule of a style sheet

    explicit Ingombro(qsizetype caratteri) : memoria_(int64_t(caratteri) * kTesto) {}

    EccessoTesto Memoria(int64_t byte)
    {
        memoria_ += byte;
        return memoria_ > kMassimoMemoriaTesto ? EccessoTesto::Memoria : EccessoTesto::Nessuno;
    }
    // A change of the characters' format.
    EccessoTesto Formato() { return ++formati_ > kMassimoFormatiTesto ? EccessoTesto::Formati : EccessoTesto::Nessuno; }
    // A font named, its letter case aside: only a digest of each distinct
    // name is kept, whatever its length (two names of one digest count as
    // one, which only takes a document the limit might refuse).
    EccessoTesto Carattere(QStringView nome)
    {
        nome = nome.trimmed();
        if (nome.isEmpty())
            return EccessoTesto::Nessuno;
        uint64_t impronta = 14695981039346656037ULL; // FNV-1a
        for (const QChar c : nome) {
            impronta ^= c.toCaseFolded().unicode();
            impronta *= 1099511628211ULL;
        }
        famiglie_.insert(impronta);
        return famiglie_.size() > kMassimoCaratteriTesto ? EccessoTesto::Caratteri : EccessoTesto::Nessuno;
    }

private:
    int64_t memoria_;
    int64_t formati_ = 0;
    QSet<uint64_t> famiglie_;
};

int64_t Massimo_di(EccessoTesto eccesso)
{
    switch (eccesso) {
    case EccessoTesto::Nessuno: return 0;
    case EccessoTesto::Dimensione: return kMassimoDimensioneTesto;
    case EccessoTesto::Righe: return kMassimoRigheTesto;
    case EccessoTesto::Paragrafo: return kMassimoParagrafoTesto;
    case EccessoTesto::Annidamento: return kMassimoAnnidamentoTesto;
    case EccessoTesto::Tabelle: return kMassimoTabelleTesto;
    case EccessoTesto::Lavoro: return kMassimoLavoroTesto;
    case EccessoTesto::SenzaSpazi: return kMassimoSenzaSpaziTesto;
    case EccessoTesto::Formati: return kMassimoFormatiTesto;
    case EccessoTesto::Attributo: return kMassimoAttributoTesto;
    case EccessoTesto::Caratteri: return kMassimoCaratteriTesto;
    case EccessoTesto::Memoria: return kMassimoMemoriaTesto;
    }
    return 0;
}

GiudizioTesto OltreLimite(EccessoTesto eccesso)
{
    return GiudizioTesto{eccesso, 0, Massimo_di(eccesso)};
}

// `parti` times two for each of `tabelle` tables around.
int64_t Per_tabelle_intorno(int64_t parti, int tabelle)
{
    return parti << std::min(std::max(tabelle, 0), kTabelleContateMisura);
}

// a * b, held at a value past every limit instead of overflowing.
int64_t Prodotto_saturo(int64_t a, int64_t b)
{
    constexpr int64_t kTetto = std::numeric_limits<int64_t>::max() / 4;
    if (a == 0 || b == 0)
        return 0;
    return a > kTetto / b ? kTetto : a * b;
}

// --- Plain text --------------------------------------------------------------------------

// One paragraph a line, as QTextDocument::setPlainText makes them: lines end
// at LF, CR, CR LF or the paragraph separator. A line is half a unit of
// work and a character 1/32, as one of HTML (laid out to its end, 262,144
// lines of one character take 1.6 seconds, 15 MB of lines of 60
// characters 5, 100 million characters in long lines 13); inserted, each
// costs as in an insertion.
GiudizioTesto Misura_testo_semplice(QStringView t, bool inserito, int intorno)
{
    int64_t righe = 1;
    int64_t paragrafo = 0;
    const int64_t parti_riga = Per_tabelle_intorno(inserito ? 2 * kPartiUnita : kPartiUnita / 2, intorno);
    const int64_t parti_carattere = Per_tabelle_intorno(inserito ? kPartiCarattereInserito : kPartiCarattere, intorno);
    int64_t parti = parti_riga;
    CorsaSenzaSpazi corsa;
    const qsizetype n = t.size();
    Ingombro ingombro(n);
    if (ingombro.Memoria(Ingombro::kRiga) != EccessoTesto::Nessuno)
        return OltreLimite(EccessoTesto::Memoria);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (c == u'\n' || c == u'\r' || c == QChar(0x2029)) {
            if (c == u'\r' && i + 1 < n && t[i + 1] == u'\n')
                ++i;
            if (++righe > kMassimoRigheTesto)
                return OltreLimite(EccessoTesto::Righe);
            if (ingombro.Memoria(Ingombro::kRiga) != EccessoTesto::Nessuno)
                return OltreLimite(EccessoTesto::Memoria);
            paragrafo = 0;
            corsa.Interrompi();
            parti += parti_riga;
        } else if (++paragrafo > kMassimoParagrafoTesto) {
            return OltreLimite(EccessoTesto::Paragrafo);
        } else if (!corsa.Aggiungi(c)) {
            return OltreLimite(EccessoTesto::SenzaSpazi);
        } else {
            parti += parti_carattere;
        }
        if (parti > kMassimoPartiLavoro)
            return OltreLimite(EccessoTesto::Lavoro);
    }
    return {};
}

// --- HTML --------------------------------------------------------------------------------

// What Qt's HTML reader makes of the elements that change where the next
// one goes. Any other element is Altro (kept open until closed).
enum class TipoTag : uint8_t {
    Altro,
    Blocco,   // blockquote, center, div, h1..h6, ol, ul
    P,
    Li,
    Td,
    Th,
    Tr,
    Table,
    Sezione,  // thead, tbody, tfoot
    Caption,
    Dd,
    Dt,
    Dl,
    Body,     // body, qt
    Head,
    Pre,
    Style,
    Nascosto, // script, title: not shown
    Vuoto,    // br, img, meta: never hold anything
    Riga,     // hr: a block that holds nothing
};

struct NomeTipoTag {
    const char* nome;
    TipoTag tipo;
};

constexpr NomeTipoTag kElementiHtml[] = {
    {"blockquote", TipoTag::Blocco}, {"body", TipoTag::Body}, {"br", TipoTag::Vuoto},
    {"caption", TipoTag::Caption}, {"center", TipoTag::Blocco}, {"dd", TipoTag::Dd}, {"div", TipoTag::Blocco},
    {"dl", TipoTag::Dl}, {"dt", TipoTag::Dt}, {"h1", TipoTag::Blocco}, {"h2", TipoTag::Blocco},
    {"h3", TipoTag::Blocco}, {"h4", TipoTag::Blocco}, {"h5", TipoTag::Blocco}, {"h6", TipoTag::Blocco},
    {"head", TipoTag::Head}, {"hr", TipoTag::Riga}, {"img", TipoTag::Vuoto}, {"li", TipoTag::Li},
    {"meta", TipoTag::Vuoto}, {"ol", TipoTag::Blocco}, {"p", TipoTag::P}, {"pre", TipoTag::Pre},
    {"qt", TipoTag::Body}, {"script", TipoTag::Nascosto}, {"style", TipoTag::Style}, {"table", TipoTag::Table},
    {"tbody", TipoTag::Sezione}, {"td", TipoTag::Td}, {"tfoot", TipoTag::Sezione}, {"th", TipoTag::Th},
    {"thead", TipoTag::Sezione}, {"title", TipoTag::Nascosto}, {"tr", TipoTag::Tr}, {"ul", TipoTag::Blocco},
};

TipoTag Elemento_html_di(QStringView nome)
{
    if (nome.size() > 10)
        return TipoTag::Altro;
    for (const NomeTipoTag& k : kElementiHtml)
        if (nome.compare(QLatin1StringView(k.nome), Qt::CaseInsensitive) == 0)
            return k.tipo;
    return TipoTag::Altro;
}

// Shown as a block of its own (Qt's "display: block").
bool Blocco_html(TipoTag t)
{
    switch (t) {
    case TipoTag::Blocco: case TipoTag::P: case TipoTag::Li: case TipoTag::Td: case TipoTag::Th: case TipoTag::Caption:
    case TipoTag::Dd: case TipoTag::Dt: case TipoTag::Dl: case TipoTag::Body: case TipoTag::Pre: case TipoTag::Riga:
        return true;
    default:
        return false;
    }
}

// Where an element starts, a new paragraph starts.
bool Inizia_paragrafo_html(TipoTag t)
{
    return Blocco_html(t) || t == TipoTag::Table || t == TipoTag::Tr || t == TipoTag::Sezione;
}

// The elements Qt's reader takes only inside certain others: it goes up
// past the open ones until it finds one.
bool Ammesso_html(TipoTag figlio, TipoTag genitore)
{
    switch (figlio) {
    case TipoTag::Dd: return genitore == TipoTag::Dt || genitore == TipoTag::Dl;
    case TipoTag::Dt: return genitore == TipoTag::Dl;
    case TipoTag::Tr: return genitore == TipoTag::Table || genitore == TipoTag::Sezione;
    case TipoTag::Td: case TipoTag::Th: return genitore == TipoTag::Tr;
    case TipoTag::Sezione: case TipoTag::Caption: return genitore == TipoTag::Table;
    case TipoTag::Body: return genitore != TipoTag::Head;
    default: return true;
    }
}

// Reads an HTML text as Qt's reader (QTextHtmlParser) does: every "<"
// starts a tag; a new element goes under the innermost open one, except
// where the reader puts it higher (a paragraph or an item of a list closes
// the one open, a cell goes to its row, a row to its table, ...) or makes
// the table and row a lone cell lacks; a closing tag closes the innermost
// open element of its name and all inside it, or nothing. Each tag looks
// along the open elements (at most kMassimoAnnidamentoTesto) and counts at
// least a unit of work: whatever the text, no more than
// kMassimoLavoroTesto tags are read.
class MisuraHtml {
public:
    MisuraHtml(QStringView t, int intorno, bool inserito)
        : t_(t), n_(t.size()), intorno_(intorno),
          parti_carattere_(inserito ? kPartiCarattereInserito : kPartiCarattere), ingombro_(t.size())
    {
    }

    GiudizioTesto Misura()
    {
        Limite(ingombro_.Memoria(0));
        while (i_ < n_ && esito_.Accettato()) {
            const QChar c = t_[i_++];
            if (c == QLatin1Char('<'))
                Marcatore();
            else
                Carattere(c);
        }
        // A style sheet the text leaves open: its last declaration.
        if (stili_ > 0 && esito_.Accettato())
            Dichiarazione(t_.sliced(inizio_dichiarazione_));
        return esito_;
    }

private:
    struct Aperto {
        QStringView nome;
        TipoTag tipo;
    };

    void Lavoro(int64_t parti)
    {
        parti_ += parti;
        if (parti_ > kMassimoPartiLavoro && esito_.Accettato())
            esito_ = OltreLimite(EccessoTesto::Lavoro);
    }

    // The first limit passed is the one told.
    void Limite(EccessoTesto eccesso)
    {
        if (eccesso != EccessoTesto::Nessuno && esito_.Accettato())
            esito_ = OltreLimite(eccesso);
    }

    // One declaration of a style ("color: red"), of a style attribute or
    // of a style sheet: its work and memory, and the fonts it names.
    void Dichiarazione(QStringView d)
    {
        d = d.trimmed();
        if (d.isEmpty())
            return;
        Lavoro(kPartiDichiarazione);
        Limite(ingombro_.Memoria(Ingombro::kDichiarazione));
        const qsizetype due_punti = d.indexOf(QLatin1Char(':'));
        if (due_punti < 0)
            return;
        const QStringView nome = d.first(due_punti).trimmed();
        if (nome.compare(u"font-family", Qt::CaseInsensitive) == 0 || nome.compare(u"font", Qt::CaseInsensitive) == 0)
            Limite(ingombro_.Carattere(d.sliced(due_punti + 1)));
    }

    // A style attribute: declarations separated by ";".
    void Stile(QStringView stile)
    {
        qsizetype inizio = 0;
        for (qsizetype k = 0; k <= stile.size() && esito_.Accettato(); ++k)
            if (k == stile.size() || stile[k] == QLatin1Char(';')) {
                Dichiarazione(stile.sliced(inizio, k - inizio));
                inizio = k + 1;
            }
    }

    int Tabelle() const { return tabelle_ + intorno_; }

    // What the reader spends looking along the open elements: 1/512 of a
    // unit for each.
    int64_t Risalita() const { return static_cast<int64_t>(pila_.size()) * kPartiUnita / 512; }

    void Carattere(QChar c)
    {
        if (nascosti_ > 0) {
            if (stili_ > 0 && (c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char(';'))) {
                // A style sheet: a rule is matched against every element
                // after it; each declaration is read into one.
                if (c == QLatin1Char('{')) {
                    ++regole_;
                    Lavoro(kPartiDichiarazione);
                    Limite(ingombro_.Memoria(Ingombro::kRegola));
                } else {
                    Dichiarazione(t_.sliced(inizio_dichiarazione_, i_ - 1 - inizio_dichiarazione_));
                }
                inizio_dichiarazione_ = i_;
            }
            return;
        }
        Lavoro(Per_tabelle_intorno(parti_carattere_, Tabelle()));
        if (pre_ > 0 && c == QLatin1Char('\n'))
            paragrafo_ = 0; // each line of preformatted text is a paragraph
        else if (++paragrafo_ > kMassimoParagrafoTesto && esito_.Accettato())
            esito_ = OltreLimite(EccessoTesto::Paragrafo);
        if (!corsa_.Aggiungi(c) && esito_.Accettato())
            esito_ = OltreLimite(EccessoTesto::SenzaSpazi);
    }

    void Spazi()
    {
        while (i_ < n_ && t_[i_].isSpace())
            ++i_;
    }

    // A tag's name or an attribute as the reader reads a word: in double or
    // single quotes, or up to a blank, ">", "/>", "<" or "=".
    QStringView Parola()
    {
        if (i_ < n_ && (t_[i_] == QLatin1Char('"') || t_[i_] == QLatin1Char('\''))) {
            const QChar virgolette = t_[i_++];
            const qsizetype inizio = i_;
            while (i_ < n_ && t_[i_] != virgolette)
                ++i_;
            const QStringView parola = t_.sliced(inizio, i_ - inizio);
            if (i_ < n_)
                ++i_;
            return parola;
        }
        const qsizetype inizio = i_;
        while (i_ < n_) {
            const QChar c = t_[i_];
            if (c == QLatin1Char('>') || (c == QLatin1Char('/') && i_ + 1 < n_ && t_[i_ + 1] == QLatin1Char('>'))
                || c == QLatin1Char('<') || c == QLatin1Char('=') || c.isSpace())
                break;
            ++i_;
        }
        return t_.sliced(inizio, i_ - inizio);
    }

    void Attributi()
    {
        while (i_ < n_ && esito_.Accettato()) {
            Spazi();
            if (i_ >= n_ || t_[i_] == QLatin1Char('>') || t_[i_] == QLatin1Char('/'))
                return;
            const QStringView nome = Parola();
            if (nome.isEmpty())
                return;
            if (nome.size() > kMassimoAttributoTesto)
                Limite(EccessoTesto::Attributo);
            Spazi();
            if (i_ < n_ && t_[i_] == QLatin1Char('=')) {
                ++i_;
                Spazi();
                Attributo(nome, Parola());
            }
        }
    }

    // What the reader makes of an attribute's value.
    void Attributo(QStringView nome, QStringView valore)
    {
        // The bytes of a picture written in the page itself are no style.
        const bool immagine =
            nome.compare(u"src", Qt::CaseInsensitive) == 0 || nome.compare(u"background", Qt::CaseInsensitive) == 0;
        if (!immagine && valore.size() > kMassimoAttributoTesto)
            Limite(EccessoTesto::Attributo);
        else if (nome.compare(u"style", Qt::CaseInsensitive) == 0)
            Stile(valore);
        else if (nome.compare(u"face", Qt::CaseInsensitive) == 0)
            Limite(ingombro_.Carattere(valore));
    }

    void Marcatore()
    {
        Spazi();
        if (i_ < n_ && t_[i_] == QLatin1Char('!')) {
            // A comment, or a declaration such as <!DOCTYPE ...>.
            ++i_;
            if (t_.sliced(i_).startsWith(u"--")) {
                const qsizetype fine = t_.indexOf(u"-->", i_ + 2);
                i_ = fine < 0 ? n_ : fine + 3;
            } else {
                while (i_ < n_ && t_[i_++] != QLatin1Char('>')) {
                }
            }
            return;
        }
        if (i_ < n_ && t_[i_] == QLatin1Char('/')) {
            ++i_;
            const QStringView nome = Parola().trimmed();
            while (i_ < n_ && t_[i_++] != QLatin1Char('>')) {
            }
            Chiusura(nome);
            return;
        }
        const QStringView nome = Parola();
        if (i_ < n_ && t_[i_].isSpace())
            Attributi();
        bool chiuso = false; // "<x/>": an element with nothing inside
        while (i_ < n_ && t_[i_] != QLatin1Char('>')) {
            if (t_[i_] == QLatin1Char('/'))
                chiuso = true;
            ++i_;
        }
        if (i_ < n_)
            ++i_;
        Apertura(nome, chiuso);
    }

    void Apertura(QStringView nome, bool chiuso)
    {
        // Every tag is an element of the reader, with its style worked out.
        const TipoTag tipo = Elemento_html_di(nome);
        Lavoro(regole_ / 2);
        if (nome.isEmpty()) {
            // A tag with no name: an element that never holds another.
            Lavoro(Per_tabelle_intorno(kPartiUnita, Tabelle()));
            return;
        }
        size_t p = pila_.size();
        if (tipo == TipoTag::Td && !Aperto_sotto(p, TipoTag::Tr)) {
            Spingi(QStringView(u"table"), TipoTag::Table);
            Spingi(QStringView(u"tr"), TipoTag::Tr);
            p = pila_.size();
        }
        if (tipo == TipoTag::Tr && !Aperto_sotto(p, TipoTag::Table)) {
            Spingi(QStringView(u"table"), TipoTag::Table);
            p = pila_.size();
        }
        if (tipo == TipoTag::P) {
            // A paragraph closes the one open and the inline elements in it.
            size_t q = p;
            while (q > 0 && !Blocco_html(pila_[q - 1].tipo))
                --q;
            if (q > 0 && pila_[q - 1].tipo == TipoTag::P)
                p = q;
        }
        if ((tipo == TipoTag::P || tipo == TipoTag::Li) && p > 0 && pila_[p - 1].tipo == tipo)
            --p;
        while (p > 0 && !Ammesso_html(tipo, pila_[p - 1].tipo))
            --p;
        Taglia(p);
        Lavoro(Per_tabelle_intorno(kPartiUnita, Tabelle()) + Risalita());
        Limite(ingombro_.Memoria(Ingombro::kElemento));
        // An element inside a paragraph (bold, a span, a link, a font, or
        // one the reader does not know) gives its text a format of its own.
        if (tipo == TipoTag::Altro && nascosti_ == 0)
            Limite(ingombro_.Formato());
        if (Inizia_paragrafo_html(tipo))
            paragrafo_ = 0;
        if (Inizia_paragrafo_html(tipo) || tipo == TipoTag::Vuoto)
            corsa_.Interrompi(); // a line break, a picture: a place to break the line too
        if (chiuso || tipo == TipoTag::Vuoto || tipo == TipoTag::Riga)
            return;
        Spingi(nome, tipo);
    }

    void Chiusura(QStringView nome)
    {
        Lavoro(Per_tabelle_intorno(kPartiUnita, Tabelle()) + Risalita());
        Limite(ingombro_.Memoria(Ingombro::kElemento));
        size_t q = pila_.size();
        while (q > 0 && pila_[q - 1].nome.compare(nome, Qt::CaseInsensitive) != 0)
            --q;
        if (q > 0)
            Taglia(q - 1);
    }

    // An element of the kind open among the first `fino` of the stack.
    bool Aperto_sotto(size_t fino, TipoTag tipo) const
    {
        for (size_t q = fino; q > 0; --q)
            if (pila_[q - 1].tipo == tipo)
                return true;
        return false;
    }

    void Conta(TipoTag tipo, int verso)
    {
        switch (tipo) {
        case TipoTag::Table: tabelle_ += verso; break;
        case TipoTag::Pre: pre_ += verso; break;
        case TipoTag::Style:
            stili_ += verso;
            nascosti_ += verso;
            inizio_dichiarazione_ = i_;
            break;
        case TipoTag::Head: case TipoTag::Nascosto: nascosti_ += verso; break;
        default: break;
        }
    }

    void Spingi(QStringView nome, TipoTag tipo)
    {
        if (tipo == TipoTag::Table || tipo == TipoTag::Tr)
            Lavoro(Per_tabelle_intorno(kPartiUnita, Tabelle())); // the reader's own table and row for a lone cell
        pila_.push_back(Aperto{nome, tipo});
        Conta(tipo, +1);
        if (!esito_.Accettato())
            return;
        if (static_cast<int>(pila_.size()) > kMassimoAnnidamentoTesto)
            esito_ = OltreLimite(EccessoTesto::Annidamento);
        else if (Tabelle() > kMassimoTabelleTesto)
            esito_ = OltreLimite(EccessoTesto::Tabelle);
    }

    void Taglia(size_t quanti)
    {
        while (pila_.size() > quanti) {
            Conta(pila_.back().tipo, -1);
            pila_.pop_back();
        }
    }

    QStringView t_;
    qsizetype i_ = 0;
    qsizetype n_ = 0;
    int intorno_ = 0;
    int64_t parti_carattere_;
    CorsaSenzaSpazi corsa_;
    std::vector<Aperto> pila_;
    int tabelle_ = 0;
    int pre_ = 0;
    int nascosti_ = 0;
    int stili_ = 0;
    int64_t regole_ = 0;
    qsizetype inizio_dichiarazione_ = 0; // in a style sheet, where the declaration read began
    int64_t parti_ = 0;
    int64_t paragrafo_ = 0;
    Ingombro ingombro_;
    GiudizioTesto esito_;
};

// --- RTF ---------------------------------------------------------------------------------

// Reads an RTF text as the program's reader (TestoRtf.h) does: groups,
// paragraphs, the text shown (not the fonts, colours, pictures, fields'
// instructions and other destinations it leaves out) and its tables, rows
// of cells whose table it makes as wide as its widest row.
class MisuraRtf {
public:
    MisuraRtf(QStringView t, int intorno) : t_(t), n_(t.size()), intorno_(intorno), ingombro_(t.size()) {}

    GiudizioTesto Misura()
    {
        gruppi_.push_back(Gruppo{});
        Limite(ingombro_.Memoria(0));
        for (i_ = 0; i_ < n_ && esito_.Accettato(); ++i_) {
            const QChar c = t_[i_];
            if (c == QLatin1Char('{')) {
                gruppi_.push_back(gruppi_.back());
                asterisco_ = false;
                if (static_cast<int>(gruppi_.size()) - 1 > kMassimoAnnidamentoTesto)
                    esito_ = OltreLimite(EccessoTesto::Annidamento);
            } else if (c == QLatin1Char('}')) {
                if (gruppi_.size() > 1) {
                    const bool font = Stato().dest == Destinazione::Font;
                    gruppi_.pop_back();
                    if (font && Stato().dest != Destinazione::Font)
                        Fine_nome_font(i_); // the table's last font, without its ";"
                }
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                continue;
            } else if (c != QLatin1Char('\\')) {
                Testo(c);
            } else if (i_ + 1 < n_) {
                Controllo();
            }
        }
        if (esito_.Accettato())
            Chiudi_tabella();
        return esito_;
    }

private:
    // Where the text of a group goes.
    enum class Destinazione : uint8_t { Testo, Salta, Immagine, Font };
    // The format of the characters, as the reader makes it (TestoRtf.cpp).
    struct Formato {
        int font = -1;
        int dimensione = 0;
        int colore = 0;
        int sfondo = 0;
        uint8_t stili = 0; // bold, italic, underline, strike-out
        bool operator==(const Formato&) const = default;
    };
    // The state of each open group, copied from the group around it.
    struct Gruppo {
        Destinazione dest = Destinazione::Testo;
        bool in_tabella = false; // its paragraphs are cells of a table
        Formato formato;
    };

    Gruppo& Stato() { return gruppi_.back(); }

    // The first limit passed is the one told.
    void Limite(EccessoTesto eccesso)
    {
        if (eccesso != EccessoTesto::Nessuno && esito_.Accettato())
            esito_ = OltreLimite(eccesso);
    }

    // A character of a font's name in the font table.
    void Carattere_font(QChar c)
    {
        if (c == QLatin1Char(';')) {
            Fine_nome_font(i_);
            return;
        }
        if (nome_font_ == 0)
            inizio_font_ = i_;
        if (++nome_font_ > kMassimoAttributoTesto)
            Limite(EccessoTesto::Attributo);
    }

    void Fine_nome_font(qsizetype fine)
    {
        if (nome_font_ > 0)
            Limite(ingombro_.Carattere(t_.sliced(inizio_font_, fine - inizio_font_)));
        nome_font_ = 0;
    }
    int Tabelle() { return intorno_ + (Stato().in_tabella ? 1 : 0); }

    void Lavoro(int64_t parti)
    {
        parti_ += parti;
        Verifica_lavoro();
    }

    void Verifica_lavoro()
    {
        // The table being read counts already as wide as its widest row.
        const int64_t celle = Prodotto_saturo(righe_ + (celle_riga_ > 0 ? 1 : 0), colonne_);
        const int64_t griglia = Per_tabelle_intorno(Prodotto_saturo(celle, 2 * kPartiUnita), intorno_ + 1);
        if (parti_ + griglia > kMassimoPartiLavoro && esito_.Accettato())
            esito_ = OltreLimite(EccessoTesto::Lavoro);
    }

    // A character of the text; one written as a control word counts as a
    // letter.
    void Testo(QChar c = QLatin1Char('a'))
    {
        if (Stato().dest == Destinazione::Font)
            Carattere_font(c);
        if (Stato().dest != Destinazione::Testo)
            return;
        // Text outside a table after its last row ends the table.
        if (!Stato().in_tabella && riga_vista_)
            Chiudi_tabella();
        // Text in another format than the text before it: a run of its own.
        if (!formato_visto_ || Stato().formato != ultimo_formato_) {
            if (formato_visto_)
                Limite(ingombro_.Formato());
            Limite(ingombro_.Memoria(Ingombro::kElemento));
            ultimo_formato_ = Stato().formato;
            formato_visto_ = true;
        }
        Lavoro(Per_tabelle_intorno(kPartiUnita / 8, Tabelle()));
        if (++paragrafo_ > kMassimoParagrafoTesto && esito_.Accettato())
            esito_ = OltreLimite(EccessoTesto::Paragrafo);
        if (!corsa_.Aggiungi(c) && esito_.Accettato())
            esito_ = OltreLimite(EccessoTesto::SenzaSpazi);
    }

    void Paragrafo()
    {
        if (Stato().dest != Destinazione::Testo)
            return;
        if (!Stato().in_tabella)
            Chiudi_tabella();
        paragrafo_ = 0;
        corsa_.Interrompi();
        Lavoro(Per_tabelle_intorno(2 * kPartiUnita, Tabelle()));
        Limite(ingombro_.Memoria(Ingombro::kRiga));
    }

    void Chiudi_tabella()
    {
        if (celle_riga_ > 0)
            ++righe_;
        const int64_t celle = Prodotto_saturo(righe_, colonne_);
        parti_ += Per_tabelle_intorno(Prodotto_saturo(celle, 2 * kPartiUnita), intorno_ + 1);
        righe_ = colonne_ = celle_riga_ = 0;
        riga_vista_ = false;
        Verifica_lavoro();
    }

    void Controllo()
    {
        const QChar d = t_[++i_];
        if (d == QLatin1Char('\\') || d == QLatin1Char('{') || d == QLatin1Char('}') || d == QLatin1Char('~')
            || d == QLatin1Char('_')) {
            Testo();
        } else if (d == QLatin1Char('\'')) {
            // A character by its code (a blank too).
            bool esadecimale = false;
            const int codice = t_.sliced(i_ + 1, std::min<qsizetype>(2, n_ - i_ - 1)).toInt(&esadecimale, 16);
            i_ += 2;
            Testo(esadecimale ? QChar(static_cast<char16_t>(codice)) : QLatin1Char('a'));
        } else if (d == QLatin1Char('*')) {
            asterisco_ = true;
        } else if (d == QLatin1Char('\r') || d == QLatin1Char('\n')) {
            Paragrafo();
        } else if (d.unicode() < 128 && d.isLetter()) {
            Parola();
        }
    }

    void Parola()
    {
        qsizetype fine = i_;
        while (fine < n_ && t_[fine].unicode() < 128 && t_[fine].isLetter())
            ++fine;
        const QStringView parola = t_.sliced(i_, fine - i_);
        const qsizetype inizio_numero = fine;
        if (fine < n_ && t_[fine] == QLatin1Char('-'))
            ++fine;
        while (fine < n_ && t_[fine].isDigit())
            ++fine;
        bool con_numero = false;
        const int numero = t_.sliced(inizio_numero, fine - inizio_numero).toInt(&con_numero);
        if (fine < n_ && t_[fine] == QLatin1Char(' '))
            ++fine;
        i_ = fine - 1;

        Gruppo& s = Stato();
        if (asterisco_) {
            // An optional destination: left out, but for a picture's frame.
            asterisco_ = false;
            if (parola != u"shppict")
                s.dest = Destinazione::Salta;
            return;
        }
        if (s.dest == Destinazione::Salta)
            return;
        if (parola == u"pict") {
            s.dest = Destinazione::Immagine;
        } else if (parola == u"fonttbl") {
            s.dest = Destinazione::Font;
        } else if (parola == u"colortbl" || parola == u"fldinst" || Destinazione_senza_testo_rtf(parola)) {
            s.dest = Destinazione::Salta;
        } else if (s.dest == Destinazione::Immagine) {
            if (parola == u"bin" && con_numero)
                i_ += std::max(numero, 0); // the picture's raw bytes
        } else if (s.dest == Destinazione::Font) {
            // Control words of a font's entry: no part of its name.
        } else if (parola == u"line" || parola == u"tab") {
            Testo(QLatin1Char(' ')); // a place to break the line
        } else if ((parola == u"u" && con_numero) || parola == u"emdash" || parola == u"endash"
                   || parola == u"bullet" || parola == u"lquote" || parola == u"rquote" || parola == u"ldblquote"
                   || parola == u"rdblquote") {
            Testo(parola == u"u" ? QChar(static_cast<char16_t>(numero < 0 ? numero + 65536 : numero))
                                 : QLatin1Char('a'));
        } else if (Formato_rtf(s.formato, parola, con_numero ? numero : 1)) {
            // A change of the characters' format, seen at the next text.
        } else if (parola == u"par" || parola == u"sect" || parola == u"page") {
            Paragrafo();
        } else if (parola == u"pard") {
            s.in_tabella = false;
        } else if (parola == u"intbl") {
            s.in_tabella = true;
        } else if (parola == u"cell") {
            s.in_tabella = true;
            Paragrafo();
            colonne_ = std::max(colonne_, ++celle_riga_);
            Verifica_lavoro();
        } else if (parola == u"row") {
            ++righe_;
            celle_riga_ = 0;
            riga_vista_ = true;
            Verifica_lavoro();
        } else if (parola == u"trowd") {
            celle_riga_ = 0;
        }
    }

    // The control words of the characters' format the reader knows; true
    // for one of them.
    static bool Formato_rtf(Formato& f, QStringView parola, int valore)
    {
        const auto stile = [&f](uint8_t bit, bool acceso) {
            f.stili = acceso ? (f.stili | bit) : (f.stili & ~bit);
            return true;
        };
        if (parola == u"plain") {
            f = Formato{};
            return true;
        }
        if (parola == u"f") { f.font = valore; return true; }
        if (parola == u"fs") { f.dimensione = valore; return true; }
        if (parola == u"cf") { f.colore = valore; return true; }
        if (parola == u"cb" || parola == u"chcbpat" || parola == u"highlight") { f.sfondo = valore; return true; }
        if (parola == u"b") return stile(1, valore != 0);
        if (parola == u"i") return stile(2, valore != 0);
        if (parola == u"ul") return stile(4, valore != 0);
        if (parola == u"ulnone") return stile(4, false);
        if (parola == u"strike") return stile(8, valore != 0);
        return false;
    }

    QStringView t_;
    qsizetype i_ = 0;
    qsizetype n_ = 0;
    int intorno_ = 0;
    CorsaSenzaSpazi corsa_;
    Ingombro ingombro_;
    // The format of the last text, and the name being read in the font table.
    Formato ultimo_formato_;
    bool formato_visto_ = false;
    qsizetype inizio_font_ = 0;
    int64_t nome_font_ = 0;
    std::vector<Gruppo> gruppi_;
    bool asterisco_ = false;
    int64_t paragrafo_ = 0;
    int64_t parti_ = 0;
    // The table being read: its rows, its widest row, the cells of the
    // row being read, and whether a row has ended.
    int64_t righe_ = 0;
    int64_t colonne_ = 0;
    int64_t celle_riga_ = 0;
    bool riga_vista_ = false;
    GiudizioTesto esito_;
};

QString Numero_italiano(int64_t n)
{
    return QLocale(QLocale::Italian, QLocale::Italy).toString(static_cast<qlonglong>(n));
}

} // namespace

GiudizioTesto Giudica_dimensione(int64_t byte)
{
    if (byte > kMassimoDimensioneTesto)
        return GiudizioTesto{EccessoTesto::Dimensione, byte, kMassimoDimensioneTesto};
    return {};
}

namespace {

GiudizioTesto Giudica(QStringView testo, GenereTesto genere, int tabelle_intorno, bool inserito)
{
    if (genere == GenereTesto::Rtf && !E_rtf(testo))
        genere = GenereTesto::Semplice;
    GiudizioTesto g = Giudica_dimensione(testo.size());
    if (g.Accettato()) {
        if (genere == GenereTesto::Html)
            g = MisuraHtml(testo, tabelle_intorno, inserito).Misura();
        else if (genere == GenereTesto::Rtf)
            g = MisuraRtf(testo, tabelle_intorno).Misura();
        else
            g = Misura_testo_semplice(testo, inserito, tabelle_intorno);
    }
    g.genere = genere;
    return g;
}

} // namespace

GiudizioTesto Giudica_testo(QStringView testo, GenereTesto genere, int tabelle_intorno)
{
    return Giudica(testo, genere, tabelle_intorno, false);
}

GiudizioTesto Giudica_inserimento(QStringView testo, GenereTesto genere, int tabelle_intorno)
{
    return Giudica(testo, genere, tabelle_intorno, true);
}

int Tabelle_intorno(const QTextCursor& cursore)
{
    int tabelle = 0;
    for (QTextFrame* f = cursore.currentFrame(); f != nullptr; f = f->parentFrame())
        if (qobject_cast<QTextTable*>(f) != nullptr)
            ++tabelle;
    return tabelle;
}

QString Motivo_testo(const GiudizioTesto& g)
{
    const QString limite = Numero_italiano(g.massimo);
    switch (g.eccesso) {
    case EccessoTesto::Nessuno:
        return QString();
    case EccessoTesto::Dimensione: {
        constexpr int64_t kMb = 1024 * 1024;
        return QStringLiteral("è di %1 MB, più dei %2 MB che si possono aprire")
            .arg(Numero_italiano((g.trovato + kMb - 1) / kMb), Numero_italiano(g.massimo / kMb));
    }
    case EccessoTesto::Righe:
        return QStringLiteral("ha più di %1 righe").arg(limite);
    case EccessoTesto::Paragrafo:
        return QStringLiteral("ha un paragrafo di più di %1 caratteri").arg(limite);
    case EccessoTesto::Annidamento:
        return QStringLiteral("ha più di %1 livelli di elementi uno dentro l'altro").arg(limite);
    case EccessoTesto::Tabelle:
        return QStringLiteral("ha tabelle una dentro l'altra su più di %1 livelli").arg(limite);
    case EccessoTesto::Lavoro:
        if (g.genere == GenereTesto::Semplice)
            return QStringLiteral("ha troppe righe e caratteri da impaginare");
        return QStringLiteral("ha troppi paragrafi, celle di tabella ed elementi di formato da impaginare");
    case EccessoTesto::SenzaSpazi:
        return QStringLiteral("ha più di %1 caratteri di seguito senza uno spazio").arg(limite);
    case EccessoTesto::Formati:
        return QStringLiteral("ha più di %1 cambi di formato del testo (grassetto, colori, caratteri, collegamenti)")
            .arg(limite);
    case EccessoTesto::Attributo:
        return QStringLiteral("ha un attributo di formato (uno stile, il nome di un carattere) di più di %1 caratteri")
            .arg(limite);
    case EccessoTesto::Caratteri:
        return QStringLiteral("usa più di %1 tipi di carattere diversi").arg(limite);
    case EccessoTesto::Memoria:
        return QStringLiteral("richiederebbe più di %1 MB di memoria").arg(Numero_italiano(g.massimo / (1024 * 1024)));
    }
    return QString();
}

QString Spiegazione_non_impaginabile(const GiudizioTesto& giudizio, const QString& soggetto, const QString& chi,
                                     const QString& passo)
{
    return soggetto + QLatin1Char(' ') + Motivo_testo(giudizio) + QStringLiteral(": ") + chi
        + QStringLiteral(" non riesce a impaginarlo in tempi utili.") + QChar(13) + passo;
}

QString Rifiuto_incolla(const GiudizioTesto& giudizio, const QString& chi)
{
    // A plain text is already the simplest form: only its parts can be smaller.
    const QString passo = giudizio.genere == GenereTesto::Semplice
        ? QStringLiteral("Copiarlo a parti più piccole.")
        : QStringLiteral("Copiarlo a parti più piccole, oppure copiarlo da un programma che lo dia come solo testo.");
    return QStringLiteral("Impossibile incollare il testo.") + QChar(13)
        + Spiegazione_non_impaginabile(giudizio, QStringLiteral("Il testo"), chi, passo);
}

} // namespace zp
