/*
 * Turns a menu key into an opened window. TabellaComandi holds the fixed rows, TrovaComando scans
 * them for a key, and Esegui_comando takes the row it finds through the checks that may stop it
 * before MostraFinestra is called. The rows carry only names and flags, so no window class is
 * needed here; the window registry is asked about a name when the command runs. Nothing is
 * reported back: an unknown key and a command held back by the closed-windows rule both end in a
 * plain return.
 */
#include "mainwindow/Comandi.h"

namespace zp {

namespace {

// Short forms that keep the table's columns narrow; the unnamed namespace confines such brief
// names to this file.
constexpr Apertura N = Apertura::NonModale;
constexpr Apertura M = Apertura::Modale;

} // namespace

// Hands out one shared table by reference, so callers may keep pointers to its rows: the vector is
// const and never grows. In these rows the closed-windows flag is set only for modal windows, and
// "z1" (ABOUT) is the one modal row without it.
const std::vector<RigaComando>& TabellaComandi()
{
    // Built on the first call and reused afterwards. Keys must stay unique, since the lookup stops
    // at the first match and a later duplicate would never run. The window name is passed to the
    // registry exactly as spelled here, mixed case included ("Parges", "Foglio").
    static const std::vector<RigaComando> tabella = {
        {"a1", "SCELTA", M, true},
        {"a2", "APRICONDO", M, true},
        {"a3", "APRIGEST", M, true},
        {"b1", "VISUNITA", N, false},
        {"b2", "VARCONDO", M, true},
        {"b3", "LISTAPC", N, false},
        {"b3a", "ELCOND", N, false},
        {"b4", "REGEDIF", N, false},
        {"b5", "VISEDIF", N, false},
        {"b6", "SUBPROP", N, false},
        {"b7", "SUBINQ", N, false},
        {"b8", "REGCOMP", N, false},
        {"b6x", "REGCATASTO", N, false},
        {"b7x", "STACATASTO", N, false},
        {"b9", "VARGES", N, false},
        {"b10", "CONSOL", M, true},
        {"c1", "REGTAB", N, false},
        {"c2", "VISTAB", N, false},
        {"c3", "ANNTAB", M, true},
        {"c4", "REGTED", N, false},
        {"c5", "REGVAL", N, false},
        {"c6", "REGSPESE", N, false},
        {"c7", "VARSPESE", N, false},
        {"c8", "VISSPESE", N, false},
        {"c9", "COPIASPE", M, true},
        {"c10", "Parges", N, false},
        {"h1", "REGPROP", N, false},
        {"h2", "VARPROP", N, false},
        {"h3", "VISPROP", N, false},
        {"h4", "ANNPROP", M, true},
        {"h5", "STAPROP", N, false},
        {"h6", "STEC", N, false},
        {"h7", "SOLL", N, false},
        {"h8", "REGSCAD", N, false},
        {"h9", "REGSCAD2", N, false},
        {"h10", "ANNSCAD", M, true},
        {"h10a", "SITMOR", N, false},
        {"h11", "SITSCAD", N, false},
        {"h11x", "SITSCAD2", N, false},
        {"h12", "REGMORA", N, false},
        {"h13", "RAGSCAD1", N, false},
        {"h14", "TROVA", N, false},
        {"h15", "ELNOM", N, false},
        {"h16", "SITMOR2", N, false},
        {"e1", "VISFORN", N, false},
        {"e2", "REGFORN", N, false},
        {"e3", "VARFORN", N, false},
        {"e4", "ANNFORN", M, true},
        {"e5", "STAFORN", N, false},
        {"e6", "STECFF", N, false},
        {"e7", "STAFORN2", N, false},
        {"e8", "SITSCAFF", N, false},
        {"e8x", "SITSCAFF2", N, false},
        {"e9", "REGPAG", N, false},
        {"e10", "REGPAG2", N, false},
        {"e11", "ANNSCAFO3", M, true},
        {"e12", "ANNSCAFO2", M, true},
        {"e13", "REGSCAFO", N, false},
        {"e14", "REGSCAF2", N, false},
        {"e15", "ANNSCAFO", M, true},
        {"e16", "COPIAFF", M, true},
        {"e8y", "SITSCAFF3", N, false},
        {"e17", "INSALDO", M, true}, // no menu item carries it
        {"amf1", "REGPREV", N, false},
        {"amf2", "GENPREV", N, false},
        {"amf3", "STAPREV", N, false},
        {"amf4", "STAPREV2", N, false},
        {"amf5", "STAPREV3", N, false},
        {"amf6", "ANNPREV", M, true},
        {"bmf1", "REGSTRA", N, false},
        {"bmf2", "GENSTRA", N, false},
        {"bmf3", "STASTRA2", N, false},
        {"bmf4", "STASTRA", N, false},
        {"bmf5", "ANNSTRA", M, true},
        {"cmf1", "STACONS1", N, false},
        {"cmf2", "STACONS2", N, false},
        {"aj2", "REGSPE", N, false},
        {"aj3", "REGSPEIN", N, false},
        {"aj4", "REGSPECO", N, false},
        {"aj5", "REGCONT", N, false},
        {"aj6", "REGCONT5", N, false},
        {"aj7", "VISSPES", N, false},
        {"aj8", "STASPE", N, false},
        {"aj9", "RIPVIRT", N, false},
        {"bj2", "REGACCR", N, false},
        {"bj3", "REGACCR2", N, false},
        {"bj4", "VISACCR", N, false},
        {"bj5", "STAACCR", N, false},
        {"cj2", "REGINC", N, false},
        {"cj3", "REGINC2", N, false},
        {"cj2a", "REGINCT", N, false},
        {"cj3a", "REGINC2T", N, false},
        {"cj4", "REGINC3", N, false},
        {"cj5", "VISINC", N, false},
        {"dj2", "REGFON", N, false},
        {"dj3", "VARFON", N, false},
        {"dj4", "REGMOVFO", N, false},
        {"dj5", "VISMOVFO", N, false},
        {"dj6", "STAMOVFO", N, false},
        {"dj7", "ANNMOVFO", M, true},
        {"dj8", "REGSPEFO", N, false},
        {"dj9", "SITFON", N, false},
        {"ej1", "VISMOVCA", N, false},
        {"ej2", "STAMOVCA", N, false},
        {"ej3", "VARCASSA", N, false},
        {"ej4", "SITCASSA", N, false},
        {"ej5", "ANNMOVCA", M, true},
        {"kfj1", "REGRAK", N, false},
        {"kfj2", "VISRAK", N, false},
        {"kfj5", "ANNRAK", M, true},
        {"kfj4", "CU2015", N, false},
        {"fj1", "REGRA", N, false},
        {"fj2", "VISRA", N, false},
        {"fj3", "STARA", N, false},
        {"fj4", "STARA2", N, false},
        {"fj5", "ANNRA", M, true},
        {"gj1", "STAT1", N, false},
        {"gj2", "STAT2", N, false},
        {"j1", "VISSPE", N, false},
        {"j2", "STAGIORN", N, false},
        {"j3", "ANNSPE", M, true},
        {"j4", "SITECON", N, false},
        {"o1", "REGMOVCC", N, false},
        {"o2", "VISMOVCC", N, false},
        {"o3", "STAMOVCC", N, false},
        {"o4", "ANNMOVC", M, true},
        {"o5", "REGCC", N, false},
        {"o6", "VISCC", N, false},
        {"o7", "VARCC", N, false},
        {"o8", "ANNCC", M, true},
        {"o9", "SITCC", N, false},
        {"g1", "BOLL1", N, false},
        {"g2", "BOLL2", N, false},
        {"g2a", "BOLL8", N, false},
        {"g3", "BOLL3", N, false},
        {"g4", "BOLL4", N, false},
        {"g5", "BOLL6", N, false},
        {"g6", "BOLL7", N, false},
        {"g7", "MAV", N, false},
        {"p1", "REGMOD2", N, false},
        {"p1a", "REGVISUAL", N, false},
        {"p2", "TRACMOD", N, false},
        {"v1", "AGENDA", N, false},
        {"v2", "ZPWRITE", N, false},
        {"v3", "ETIC", N, false},
        {"v4", "Foglio", N, false},
        {"v4x", "IMP1", N, false},
        {"v4y", "INTER1", N, false},
        {"v7x", "POSTA1", N, false},
        {"v7", "LETTERE", N, false},
        {"v5", "RUBRICA", N, false},
        {"v6", "VERB", N, false},
        {"v8", "cancella", M, true},
        {"v9", "DUPLICA", M, true},
        {"v10", "PASSW", M, true},
        {"v11", "BACK1", M, true},
        {"v12", "BACK2", M, true},
        {"v13", "VALL2", M, true},
        {"z1", "ABOUT", M, false},
    };
    return tabella;
}

// The pointer returned refers into the shared table, so the caller must not delete it.
const RigaComando* TrovaComando(const QString& chiave)
{
    // The whole key is compared, case included: "b3a" passes over "b3" and finds ELCOND, while
    // "B3" finds nothing. The loop variable must stay a reference, because the address of a copy
    // would dangle after the return.
    for (const RigaComando& r : TabellaComandi())
        if (chiave == QLatin1String(r.chiave))
            return &r;
    return nullptr;
}

// For example, "c10" gives Parges, non-modal and without the rule, so it goes straight from the
// registry check to MostraFinestra; "a1" gives SCELTA, which must pass Regola_finestre_chiuse
// before it opens modally.
void Esegui_comando(const QString& chiave)
{
    const RigaComando* riga = TrovaComando(chiave);
    if (riga == nullptr)
        return;
    // A window whose subsystem has not registered it yet: the item stays in
    // the menu and does nothing.
    const QString nome = QString::fromUtf8(riga->finestra);
    // Finestra is asked only when no registration is found, and either answer is enough to go on.
    // This stands before the closed-windows rule so that a command with nothing to open never
    // applies it.
    if (!FinestraRegistrata(nome) && Finestra(nome) == nullptr)
        return;
    // The rule is called only for rows that ask for it; when it returns false the command ends and
    // its window is not shown.
    if (riga->finestreChiuse && !Regola_finestre_chiuse())
        return;
    MostraFinestra(nome, riga->apertura);
}

} // namespace zp
