/*
 * Keeps numbered fields inside a text document by means of a property on the character format,
 * with no list kept beside it. Every operation scans the document again for the runs that carry a
 * number, so positions are never reused after an edit. Reading, writing and counting rest on that
 * scan, and filling in a person's data reads each field and writes back those that hold a
 * placeholder. Renumbering after a paste does its own scan, because it needs the separate runs and
 * not their joined extent.
 */
#include "documents/CampiUnione.h"

#include "platform/TestoRtf.h"
#include "storage/Archivi.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <map>
#include <set>

namespace zp {

namespace {

// A format needs at least one character to sit on, so an empty field holds this invisible one.
// Testo_campo takes it out again.
constexpr char16_t kMarcaCampoVuoto = 0x200B;

// Positions in the document, `fine` being the one after the last character; -1 until a run is
// found.
struct EstensioneCampo {
    int inizio = -1;
    int fine = -1;
    QTextCharFormat formato;
};

// Position and format of every field of the document, by number.
std::map<int, EstensioneCampo> Estensioni(const QTextDocument& d)
{
    std::map<int, EstensioneCampo> campi;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid())
                continue;
            const int n = f.charFormat().property(kProprietaCampoRtf).toInt();
            if (n <= 0)
                continue;
            // A field partly in bold is made of several fragments with the same number: 10..14 and
            // 14..20 become 10..20. The extent covers whatever lies between the runs, and the
            // format kept is that of the first.
            EstensioneCampo& e = campi[n];
            if (e.inizio < 0 || f.position() < e.inizio) {
                e.inizio = f.position();
                e.formato = f.charFormat();
            }
            e.fine = std::max(e.fine, f.position() + f.length());
        }
    }
    return campi;
}

bool Estensione(const QTextDocument& d, int numero, EstensioneCampo& e)
{
    const auto campi = Estensioni(d);
    const auto it = campi.find(numero);
    if (it == campi.end())
        return false;
    e = it->second;
    return true;
}

} // namespace

const std::array<CampoUnione, 9>& Campi_unione()
{
    static const std::array<CampoUnione, 9> campi = {{
        {"[Cognome nome]", &DatiNominativo::nominativo},
        {"[Indirizzo]", &DatiNominativo::indirizzo},
        {"[Cap]", &DatiNominativo::cap},
        {"[Città]", &DatiNominativo::citta},
        {"[Prov.]", &DatiNominativo::provincia},
        {"[Telefono]", &DatiNominativo::telefono},
        {"[Email]", &DatiNominativo::email},
        {"[Fax]", &DatiNominativo::fax},
        {"[Codice fiscale]", &DatiNominativo::codice_fiscale},
    }};
    return campi;
}

bool Testo_campo(const QTextDocument& documento, int numero, QString& testo)
{
    EstensioneCampo e;
    if (!Estensione(documento, numero, e))
        return false;
    // The cursor's constructor wants a non-const document; here it only selects and reads.
    QTextCursor c(const_cast<QTextDocument*>(&documento));
    c.setPosition(e.inizio);
    c.setPosition(e.fine, QTextCursor::KeepAnchor);
    testo = c.selectedText();
    testo.remove(QChar(kMarcaCampoVuoto));
    return true;
}

bool Scrivi_campo(QTextDocument& documento, int numero, const QString& testo)
{
    EstensioneCampo e;
    if (!Estensione(documento, numero, e))
        return false;
    QTextCursor c(&documento);
    c.setPosition(e.inizio);
    c.setPosition(e.fine, QTextCursor::KeepAnchor);
    // The whole field takes the format of its first run, so differences of format inside it are
    // lost on writing.
    QTextCharFormat f = e.formato;
    f.setProperty(kProprietaCampoRtf, numero);
    QString t = testo;
    // A line feed would make insertText start a new paragraph; the line separator breaks the line
    // within the same one.
    t.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    // Inserting an empty text over the selection would delete the field and its number with it.
    c.insertText(t.isEmpty() ? QString(QChar(kMarcaCampoVuoto)) : t, f);
    return true;
}

int Inserisci_campo(QTextCursor& cursore, const QString& testo)
{
    const std::vector<int> numeri = Numeri_campi(*cursore.document());
    // The list is ascending, so the last is the highest: fields 2 and 3 give 4, and the free 1 is
    // not reused. It is read before the insertion, so fields in a selection about to be replaced
    // still count.
    const int numero = numeri.empty() ? 1 : numeri.back() + 1;
    QTextCharFormat f = cursore.charFormat();
    f.setProperty(kProprietaCampoRtf, numero);
    cursore.insertText(testo.isEmpty() ? QString(QChar(kMarcaCampoVuoto)) : testo, f);
    // What is typed next is not part of the field.
    QTextCharFormat dopo = f;
    dopo.clearProperty(kProprietaCampoRtf);
    cursore.setCharFormat(dopo);
    return numero;
}

std::vector<int> Numeri_campi(const QTextDocument& documento)
{
    std::vector<int> n;
    for (const auto& [numero, e] : Estensioni(documento))
        n.push_back(numero);
    return n;
}

// Works in two passes, because changing formats while walking the fragments would upset the walk.
// Changing a format moves no text, so the positions collected stay good for the second pass.
void Rinumera_campi_incollati(QTextDocument& documento, int inizio, int fine)
{
    struct Pezzo {
        int inizio;
        int fine;
        int numero;
    };
    std::vector<Pezzo> incollati;
    std::set<int> altrove;
    int massimo = 0;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int n = f.isValid() ? f.charFormat().property(kProprietaCampoRtf).toInt() : 0;
            if (n <= 0)
                continue;
            massimo = std::max(massimo, n);
            // A field pasted against one of the same number makes one run
            // with it: the part inside the paste is the pasted field.
            const int da = std::max(f.position(), inizio);
            const int a = std::min(f.position() + f.length(), fine);
            if (da < a)
                incollati.push_back({da, a, n});
            if (f.position() < inizio || f.position() + f.length() > fine)
                altrove.insert(n);
        }
    }
    // Each number pasted is changed once, so a field made of several runs
    // stays one field.
    std::map<int, int> nuovi;
    for (const Pezzo& p : incollati) {
        // The number occurs only inside the paste, as after cut and paste, so it stays.
        if (!altrove.count(p.numero))
            continue;
        auto [it, nuovo] = nuovi.try_emplace(p.numero, 0);
        if (nuovo)
            it->second = ++massimo;
        QTextCursor c(&documento);
        c.setPosition(p.inizio);
        c.setPosition(p.fine, QTextCursor::KeepAnchor);
        // Holds the number alone, so merging it leaves the font and the other attributes as they
        // were.
        QTextCharFormat f;
        f.setProperty(kProprietaCampoRtf, it->second);
        c.mergeCharFormat(f);
    }
}

// Stops at the first gap: fields 1, 2 and 4 give 2.
int Conta_campi(const QTextDocument& documento)
{
    const auto campi = Estensioni(documento);
    int n = 0;
    while (n < kMassimoCampiUnione && campi.count(n + 1))
        ++n;
    return n;
}

void Compila_campi(QTextDocument& documento, int da, int a, const DatiNominativo& persona)
{
    for (int k = da; k <= a; ++k) {
        QString t;
        if (!Testo_campo(documento, k, t))
            continue;
        // The whole text must equal the placeholder, case included, so "Cap: [Cap]" is left alone.
        // `t` is not read again after a write, so data that looks like a placeholder is not
        // replaced in turn.
        for (const CampoUnione& c : Campi_unione()) {
            if (t == QString::fromUtf8(c.segnaposto))
                Scrivi_campo(documento, k, QString::fromStdString(persona.*(c.campo)));
        }
    }
}

bool Leggi_persona_unione(const QString& codice, DatiNominativo& persona)
{
    if (codice.trimmed().isEmpty())
        return false;
    Apri_pp();
    // Read into a local record, so that a failed read leaves `persona` as it was.
    DatiNominativo letto;
    const bool trovato = Leggi(arch_pp, 0, 1, codice, letto) == 0;
    Chiudi_pp();
    if (trovato)
        persona = letto;
    return trovato;
}

QString Codice_da_voce(const QString& voce)
{
    // An item ending in "00012" gives "00012"; one shorter than 5 characters is returned whole.
    return voce.right(5);
}

} // namespace zp
