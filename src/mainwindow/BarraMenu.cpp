/*
 * Builds the main window's menu bar from one constant table and finds or enables its items by key.
 * Crea_barra_menu creates only the titles and leaves on the bar a helper object that fills a menu
 * the first time it opens or is looked up. Filling a menu also creates its sub-menus, still empty,
 * so a sub-menu can be reached only after the menu that opens it has been filled; TrovaMenu takes
 * care of that order. Clicks reach the program as the key of the item, through the single callback
 * given when the bar is built.
 */
#include "mainwindow/BarraMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QHash>
#include <QSet>

namespace zp {

namespace {

// One-letter aliases keep each row of the table on one line.
constexpr TipoVoceMenu C = TipoVoceMenu::Comando;
constexpr TipoVoceMenu S = TipoVoceMenu::SottoMenu;
// Key and caption stay empty because the fill reads only the type of a separator.
const VoceMenu SEP{TipoVoceMenu::Separatore, "", ""};

} // namespace

// Keys, not captions, identify items: "Visualizzazione movimenti" stands in three different menus.
// The key of an S item must equal the key of another entry of the table, because the sub-menu gets
// that key as its object name and Riempi looks up its contents by it; without such an entry the
// sub-menu would open empty.
const std::vector<MenuBarra>& TabellaBarraMenu()
{
    // Built at the first call and never changed afterwards, so the pointers to its entries kept by
    // BarraMenu_riempitore stay valid until the program ends. The order of the entries is the
    // order of the titles on the bar. The access letters of the titles are written here by hand
    // and must differ from one another; those of the items are worked out by TastiAccesso.
    static const std::vector<MenuBarra> tabella = {
        {"ma", "Archivi", 'A', {
            {C, "a1", "Scelta condominio"},
            SEP,
            {C, "a2", "Nuovo condominio"},
            SEP,
            {C, "a3", "Apertura archivi nuova gestione"},
        }},
        {"mb", "Condominio", 'C', {
            {C, "b1", "Visualizzazione scheda unità"},
            SEP,
            {C, "b2", "Variazione dati condominio"},
            {C, "b3", "Struttura condominio"},
            {C, "b3a", "Elenco"},
            SEP,
            {C, "b4", "Registrazione dati edificio"},
            {C, "b5", "Visualizzazione dati edificio"},
            SEP,
            {C, "b6", "Registrazione subentro proprietario"},
            {C, "b7", "Registrazione subentro inquilino"},
            SEP,
            {C, "b8", "Registrazione comproprietari"},
            SEP,
            {C, "b6x", "Registrazione dati catastali"},
            {C, "b7x", "Stampa registro anagrafica condominiale"},
            SEP,
            {C, "b9", "Variazione dati gestione"},
            SEP,
            {C, "b10", "Consolidamento gestione"},
        }},
        {"mc", "Parametri", 'P', {
            {C, "c1", "Registrazione tabella"},
            {C, "c2", "Visualizzazione tabelle"},
            {C, "c3", "Annullamento tabella"},
            SEP,
            {C, "c4", "Ripartizione tabelle supercondominio"},
            SEP,
            {C, "c5", "Valori tabelle per unità immobiliari"},
            SEP,
            {C, "c6", "Registrazione voce di spesa"},
            {C, "c7", "Variazione voce di spesa"},
            {C, "c8", "Elenco voci di spesa"},
            SEP,
            {C, "c9", "Copia tabelle e voci di spesa"},
            SEP,
            {C, "c10", "Parametri di gestione"},
        }},
        {"md", "Condòmini", 'D', {
            {C, "h1", "Registrazione"},
            {C, "h2", "Variazione"},
            {C, "h3", "Visualizzazione"},
            {C, "h4", "Annullamento"},
            {C, "h5", "Stampa elenco"},
            {C, "h6", "Stampa estratto conto"},
            {C, "h7", "Stampa sollecito pagamenti"},
            {C, "h8", "Registrazione manuale saldo precedente gestione"},
            {C, "h9", "Registrazione manuale scadenza"},
            {C, "h10", "Variazione/Annullamento scadenza"},
            {C, "h10a", "Situazione morosi"},
            {C, "h11", "Elenco scadenze non pagate"},
            {C, "h11x", "Situazione pagamenti"},
            {C, "h12", "Interessi di mora"},
            {C, "h13", "Inserimento credito prec. gestione nel bil. preventivo"},
            {C, "h14", "Ricerca unità"},
            SEP,
            {C, "h15", "Elenco generale nominativi"},
            {C, "h16", "Elenco generale morosi"},
        }},
        {"me", "Fornitori", 'F', {
            {C, "e1", "Visualizzazione"},
            {C, "e2", "Registrazione"},
            {C, "e3", "Variazione"},
            {C, "e4", "Annullamento"},
            {C, "e5", "Stampa elenco"},
            {C, "e6", "Stampa estratto conto"},
            {C, "e7", "Elenco fornitori con fatturato maggiore di ..."},
            {C, "e8", "Elenco scadenze non pagate"},
            {C, "e8x", "Situazione pagamenti"},
            {C, "e9", "Registrazione pagamento"},
            {C, "e10", "Registrazione pagamento parziale"},
            {C, "e11", "Annullamento pagamento"},
            {C, "e12", "Annullamento pagamento parziale"},
            {C, "e13", "Registrazione manuale scadenza"},
            {C, "e14", "Registrazione manuale saldo precedente gestione"},
            {C, "e15", "Annullamento scadenza"},
            SEP,
            {C, "e16", "Copia/aggiorna dati"},
            {C, "e8y", "Situazione generale pagamenti"},
        }},
        {"mf", "Bilancio", 'B', {
            {S, "mfs1", "Preventivo"},
            {S, "mfs2", "Straordinario"},
            {S, "mfs3", "Consuntivo"},
        }},
        {"mfs1", "", 0, {
            {C, "amf1", "Registrazione"},
            {C, "amf2", "Generazione"},
            {C, "amf3", "Stampa"},
            {C, "amf4", "Stampa ripartizione"},
            {C, "amf5", "Stampa ripartizione dettagliata per tabelle"},
            {C, "amf6", "Annullamento"},
        }},
        {"mfs2", "", 0, {
            {C, "bmf1", "Registrazione"},
            {C, "bmf2", "Generazione"},
            {C, "bmf3", "Stampa"},
            {C, "bmf4", "Stampa ripartizione"},
            {C, "bmf5", "Annullamento"},
        }},
        {"mfs3", "", 0, {
            {C, "cmf1", "Stampa ripartizione"},
            {C, "cmf2", "Stampa ripartizione dettagliata"},
        }},
        {"mj", "Contabilità", 'T', {
            {S, "mjs1", "Spese"},
            {S, "mjs2", "Accrediti"},
            {S, "mjs3", "Incassi"},
            {S, "mjs4", "Fondi"},
            {S, "mjs5", "Cassa"},
            {S, "mjs6", "Ritenute d'acconto"},
            {S, "mjs7", "Statistiche"},
            {C, "j1", "Visualizzazione registrazioni"},
            {C, "j2", "Stampa giornale"},
            {C, "j3", "Annullamento registrazioni"},
            {C, "j4", "Situazione economica/patrimoniale"},
        }},
        {"mjs1", "", 0, {
            {C, "aj2", "Registrazione spese con ripartizione tabellare"},
            {C, "aj3", "Registrazione spese individuali"},
            {C, "aj4", "Registrazione spese individuali collettive"},
            {C, "aj5", "Registrazione spese da contatore"},
            {C, "aj6", "Gestione consumo acqua"},
            {C, "aj7", "Visualizzazione spese"},
            {C, "aj8", "Stampa rendiconto spese"},
            {C, "aj9", "Ripartitore virtuale"},
        }},
        {"mjs2", "", 0, {
            {C, "bj2", "Registrazione accrediti con ripartizione tabellare"},
            {C, "bj3", "Registrazione accrediti individuali"},
            {C, "bj4", "Visualizzazione accrediti"},
            {C, "bj5", "Stampa accrediti"},
        }},
        {"mjs3", "", 0, {
            {C, "cj2", "Registrazione incasso da riferimento"},
            {C, "cj3", "Registrazione incasso manuale"},
            {C, "cj2a", "Reg. incasso da riferimento e stampa bollettino"},
            {C, "cj3a", "Reg. incasso manuale e stampa bollettino"},
            {C, "cj4", "Registrazione acconto"},
            {C, "cj5", "Dettaglio incassi"},
        }},
        {"mjs4", "", 0, {
            {C, "dj2", "Registrazione fondo"},
            {C, "dj3", "Variazione fondo"},
            {C, "dj4", "Registrazione movimenti"},
            {C, "dj5", "Visualizzazione movimenti"},
            {C, "dj6", "Stampa movimenti"},
            {C, "dj7", "Annullamento movimenti"},
            {C, "dj9", "Situazione fondi"},
        }},
        {"mjs5", "", 0, {
            {C, "ej1", "Visualizzazione movimenti"},
            {C, "ej2", "Stampa giornale cassa"},
            {C, "ej3", "Saldo cassa prec. gestione"},
            {C, "ej4", "Situazione cassa"},
            {C, "ej5", "Annullamento movimenti"},
        }},
        {"mjs6", "", 0, {
            {C, "kfj1", "Registrazione"},
            {C, "kfj2", "Visualizzazione registrazioni"},
            {C, "kfj5", "Annullamento registrazione"},
            SEP,
            {C, "kfj4", "Certificazione Unica 2015"},
            SEP,
            {C, "fj1", "(precedente) Registrazione"},
            {C, "fj2", "(precedente) Visualizzazione registrazioni"},
            {C, "fj3", "(precedente) Riepilogo per mod. 770"},
            {C, "fj4", "(precedente) Stampa certificazione"},
            {C, "fj5", "(precedente) Annullamento registrazione"},
        }},
        {"mjs7", "", 0, {
            {C, "gj1", "Spese"},
            {C, "gj2", "Preventivo/Spese"},
        }},
        {"mi", "Conti correnti", 'N', {
            {C, "o1", "Registrazione movimenti"},
            {C, "o2", "Visualizzazione movimenti"},
            {C, "o3", "Stampa movimenti"},
            {C, "o4", "Annullamento movimenti"},
            {C, "o5", "Registrazione conto corrente"},
            {C, "o6", "Visualizzazione conto corrente"},
            {C, "o7", "Variazione dati conto corrente"},
            {C, "o8", "Cancellazione conto corrente"},
            {C, "o9", "Situazione conti correnti"},
        }},
        {"mg", "Bollettini", 'L', {
            {C, "g1", "Stampa da scadenze"},
            {C, "g2", "Stampa da nominativo"},
            {C, "g2a", "Stampa riepilogativa"},
            {C, "g3", "Stampa ricevuta incasso da riferimento"},
            {C, "g4", "Stampa ricevuta incasso manuale"},
            {C, "g5", "Stampa moduli vari (singola)"},
            {C, "g6", "Stampa moduli vari (multipla)"},
            {C, "g7", "Emissione MAV"},
        }},
        {"mp", "Moduli", 'M', {
            {C, "p1", "Registrazione modulo"},
            {C, "p1a", "Registrazione modulo tipo 2"},
            {C, "p2", "Stampa tracciato"},
        }},
        {"mv", "Varie", 'V', {
            {C, "v1", "Agenda"},
            {C, "v2", "ZeplanoWrite"},
            {C, "v3", "Etichette"},
            {C, "v4", "Foglio elettronico"},
            {C, "v4x", "Gestione impegni"},
            {C, "v4y", "Gestione interventi"},
            {C, "v7x", "Invio Email"},
            {C, "v7", "Lettere convocazione/varie"},
            {C, "v5", "Rubrica"},
            {C, "v6", "Verbali"},
            SEP,
            {C, "v8", "Cancellazione archivi"},
            {C, "v9", "Duplicazione archivi"},
            SEP,
            {C, "v10", "Cambio password"},
            SEP,
            {C, "v11", "Backup archivi"},
            {C, "v12", "Ripristino archivi"},
            SEP,
            {C, "v13", "Ricostruzione indici"},
        }},
        {"mz", "?", '?', {
            {C, "z1", "Guida - Informazioni su ..."},
        }},
    };
    return tabella;
}

// Returns the caption in Qt's notation, where "&" marks the access letter and "&&" shows a plain
// ampersand. Case is ignored in the search, and the caption keeps its own. With 'D', "Condòmini"
// has no word beginning with d, so the second pass marks the first d inside it: "Con&dòmini".
QString DidascaliaConTasto(const QString& didascalia, char tasto)
{
    QString testo = didascalia;
    // Escaping comes before the marking; done afterwards, it would double the marker too and no
    // letter would be underlined.
    testo.replace(QLatin1Char('&'), QLatin1String("&&"));
    if (tasto == 0)
        return testo;
    const QChar lettera = QLatin1Char(tasto);
    // The letter is marked where it was chosen: at the beginning of a word
    // when a word begins with it, else at its first occurrence.
    for (int giro = 0; giro < 2; ++giro) {
        for (qsizetype i = 0; i < testo.size(); ++i) {
            if (testo[i] == QLatin1Char('&')) { // an escaped "&&": skip both
                ++i;
                continue;
            }
            // Any character that is neither letter nor digit starts a new word, so the a of
            // "d'acconto" and the p of "economica/patrimoniale" count as initials.
            const bool iniziale = i == 0 || !testo[i - 1].isLetterOrNumber();
            if ((giro == 1 || iniziale) && testo[i].toLower() == lettera.toLower()) {
                testo.insert(i, QLatin1Char('&'));
                return testo;
            }
        }
    }
    // Reached when the letter does not occur in the caption, which is then returned escaped but
    // without an access key.
    return testo;
}

// Gives each caption, in order, a lower-case letter not yet taken by an earlier one, or 0 when
// none is left. The result has one element per caption. For the items of "mfs1" it gives r, g, s,
// t, d, a: "Stampa ripartizione" finds s and r taken and falls back to the t of "Stampa", while
// the longer caption after it still has the initial d free.
std::vector<char> TastiAccesso(const std::vector<QString>& didascalie)
{
    // Only plain a to z can be chosen; accented letters, digits and signs give 0 and are passed
    // over.
    auto lettera = [](QChar c) -> char {
        const char16_t u = c.toLower().unicode();
        return (u >= u'a' && u <= u'z') ? static_cast<char>(u) : 0;
    };
    std::vector<char> tasti;
    tasti.reserve(didascalie.size());
    // The letters already assigned, in lower case, so that "S" and "s" count as the same key.
    QString presi;
    for (const QString& d : didascalie) {
        char scelto = 0;
        // First the initials of the words, then any letter.
        for (int giro = 0; giro < 2 && scelto == 0; ++giro) {
            for (qsizetype i = 0; i < d.size(); ++i) {
                const bool iniziale = i == 0 || !d[i - 1].isLetterOrNumber();
                if (giro == 0 && !iniziale)
                    continue;
                const char l = lettera(d[i]);
                if (l != 0 && !presi.contains(QLatin1Char(l))) {
                    scelto = l;
                    break;
                }
            }
        }
        if (scelto != 0)
            presi.append(QLatin1Char(scelto));
        // A 0 is stored as well, because Riempi reads captions and letters by the same index.
        tasti.push_back(scelto);
    }
    return tasti;
}

namespace {

// Fills the menus of a bar: each menu gets its items the first time it opens
// or is looked up, so that building the bar costs only its titles.
class BarraMenu_riempitore : public QObject {
public:
    // Being a child of the bar, the object lives as long as the bar and can be found again from it
    // by Di. The constructor indexes the whole table at once, so that Padre can answer for
    // sub-menus that have not been created yet.
    BarraMenu_riempitore(QMenuBar* barra, std::function<void(const QString& chiave)> alClic)
        : QObject(barra)
        , alClic_(std::move(alClic))
    {
        setObjectName(QLatin1String(kNome));
        for (const MenuBarra& m : TabellaBarraMenu()) {
            const QString chiave = QString::fromUtf8(m.chiave);
            tabella_.insert(chiave, &m);
            for (const VoceMenu& v : m.voci)
                if (v.tipo == TipoVoceMenu::SottoMenu)
                    padri_.insert(QString::fromUtf8(v.chiave), chiave);
        }
    }

    // Finds the helper of a bar, or nullptr when Crea_barra_menu has not run on it. The class has
    // no Q_OBJECT macro, so findChild cannot tell its type: the search goes by name and
    // dynamic_cast checks the result.
    static BarraMenu_riempitore* Di(QMenuBar* barra)
    {
        return dynamic_cast<BarraMenu_riempitore*>(
            barra->findChild<QObject*>(QLatin1String(kNome), Qt::FindDirectChildrenOnly));
    }

    // The menu that opens the sub-menu with this key; empty for a bar menu
    // or a sub-menu no item opens.
    QString Padre(const QString& chiaveMenu) const { return padri_.value(chiaveMenu); }

    // Makes the menu ready to be filled when it opens.
    void Prepara(QMenu* menu)
    {
        // The signal comes at every opening; Riempi itself makes sure that only the first one adds
        // items.
        QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] { Riempi(menu); });
    }

    // Adds the items of the menu, once.
    void Riempi(QMenu* menu)
    {
        // The object name is the link between a menu and its table entry, so it must be set before
        // the menu is opened or looked up.
        const MenuBarra* m = tabella_.value(menu->objectName());
        if (m == nullptr || riempiti_.contains(menu))
            return;
        riempiti_.insert(menu);

        std::vector<QString> didascalie;
        for (const VoceMenu& v : m->voci)
            if (v.tipo != TipoVoceMenu::Separatore)
                didascalie.push_back(QString::fromUtf8(v.didascalia));
        // All captions are gathered first, because each letter depends on those given to the items
        // above it.
        const std::vector<char> tasti = TastiAccesso(didascalie);

        // Index into didascalie and tasti, which leave separators out; it therefore advances only
        // on commands and sub-menus.
        size_t n = 0;
        for (const VoceMenu& v : m->voci) {
            switch (v.tipo) {
            case TipoVoceMenu::Separatore:
                menu->addSeparator();
                break;
            case TipoVoceMenu::Comando: {
                const QString chiave = QString::fromUtf8(v.chiave);
                QAction* a = menu->addAction(DidascaliaConTasto(didascalie[n], tasti[n]));
                ++n;
                a->setObjectName(chiave);
                // TrovaVoceMenu compares this value, so an item without it could not be found by
                // key.
                a->setData(chiave);
                a->setEnabled(true);
                // With an empty callback the items are still created but do nothing when chosen.
                // The lambda keeps its own copy of the callback and of the key.
                if (alClic_)
                    QObject::connect(a, &QAction::triggered, a, [alClic = alClic_, chiave] { alClic(chiave); });
                break;
            }
            case TipoVoceMenu::SottoMenu: {
                // The parent is the menu being filled, itself a descendant of the bar, so the
                // recursive findChild in TrovaMenu reaches the sub-menu. Its items are not added
                // here but at its own first opening or lookup.
                auto* sotto = new QMenu(DidascaliaConTasto(didascalie[n], tasti[n]), menu);
                ++n;
                sotto->setObjectName(QString::fromUtf8(v.chiave));
                Prepara(sotto);
                menu->addMenu(sotto);
                break;
            }
            }
        }
    }

private:
    static constexpr const char* kNome = "BarraMenu_riempitore";

    std::function<void(const QString& chiave)> alClic_;
    QHash<QString, const MenuBarra*> tabella_;
    // From the key of a sub-menu to the key of the menu whose item opens it, for example "mjs1" to
    // "mj".
    QHash<QString, QString> padri_;
    // The menus already filled. Filling one again would duplicate its items.
    QSet<const QMenu*> riempiti_;
};

} // namespace

// Menu1 must not be null, and the call is meant for once per bar, since a second one would add all
// the titles again. No item exists when it returns; code that needs one goes through TrovaMenu or
// TrovaVoceMenu, which fill the menu first.
void Crea_barra_menu(QMenuBar* Menu1, std::function<void(const QString& chiave)> alClic)
{
    auto* riempitore = new BarraMenu_riempitore(Menu1, std::move(alClic));
    for (const MenuBarra& m : TabellaBarraMenu()) {
        const QString chiaveMenu = QString::fromUtf8(m.chiave);
        QMenu* menu = nullptr;
        if (!m.sottoMenu())
            menu = Menu1->addMenu(DidascaliaConTasto(QString::fromUtf8(m.didascalia), m.tastoAccesso));
        else if (riempitore->Padre(chiaveMenu).isEmpty()) // a sub-menu no item opens: kept out of sight
            menu = new QMenu(Menu1);
        else // made when the menu that opens it is filled
            continue;
        menu->setObjectName(chiaveMenu);
        riempitore->Prepara(menu);
    }
}

// Returns the menu already filled, or nullptr for a null bar or an unknown or empty key. Looking
// up "mfs1" on a new bar finds nothing at first, so the call repeats itself for its parent "mf";
// filling "mf" creates "mfs1", which is then found and filled in turn.
QMenu* TrovaMenu(QMenuBar* Menu1, const QString& chiaveMenu)
{
    if (Menu1 == nullptr || chiaveMenu.isEmpty())
        return nullptr;
    QMenu* menu = Menu1->findChild<QMenu*>(chiaveMenu);
    BarraMenu_riempitore* riempitore = BarraMenu_riempitore::Di(Menu1);
    // A bar without the helper was not built by Crea_barra_menu: its menus are returned as they
    // are.
    if (riempitore == nullptr)
        return menu;
    if (menu == nullptr) {
        // A sub-menu exists once the menu that opens it has been filled.
        const QString padre = riempitore->Padre(chiaveMenu);
        // The inner call matters for its effect, the filling of the parent, and not only for its
        // result. The recursion stops at a bar menu, which has no parent key.
        if (padre.isEmpty() || TrovaMenu(Menu1, padre) == nullptr)
            return nullptr;
        menu = Menu1->findChild<QMenu*>(chiaveMenu);
        if (menu == nullptr)
            return nullptr;
    }
    riempitore->Riempi(menu);
    return menu;
}

// chiaveMenu must name the menu that holds the item directly: "aj2" is found under "mjs1", not
// under "mj". Items that open a sub-menu carry no data and are not found here; TrovaMenu serves
// for those.
QAction* TrovaVoceMenu(QMenuBar* Menu1, const QString& chiaveMenu, const QString& chiaveVoce)
{
    QMenu* menu = TrovaMenu(Menu1, chiaveMenu);
    // An empty key would match the first separator or sub-menu item, whose data reads as an empty
    // string.
    if (menu == nullptr || chiaveVoce.isEmpty())
        return nullptr;
    for (QAction* a : menu->actions())
        if (a->data().toString() == chiaveVoce)
            return a;
    return nullptr;
}

// May be called before the menu has ever been opened: the lookup fills it, and since a menu is
// filled only once, the state set here is not reset at the first opening. False means that no such
// item was found and nothing changed.
bool AbilitaVoceMenu(QMenuBar* Menu1, const QString& chiaveMenu, const QString& chiaveVoce, bool disponibile)
{
    QAction* a = TrovaVoceMenu(Menu1, chiaveMenu, chiaveVoce);
    if (a == nullptr)
        return false;
    a->setEnabled(disponibile);
    return true;
}

} // namespace zp
