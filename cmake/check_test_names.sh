#!/usr/bin/env bash
# Checks that the names a test file defines at file scope (helpers in its
# anonymous namespace, static functions, fixtures, types, constants, macros)
# are unique within its folder under tests/.
#
# Each test program compiles the files of its folder together, several in
# one translation unit (unity build, see tests/CMakeLists.txt), so two files
# of one folder defining the same helper no longer compile, or, for a macro,
# quietly change the other file. Give such helpers distinct names, or put
# them in a namespace named after the file.
#
# Usage: check_test_names.sh [tests folder]. Exits 1 and lists every name
# defined in more than one file of a folder; prints nothing when all is well.
set -euo pipefail
radice=${1:-"$(dirname "$0")/../tests"}
cd "$radice"

# Prints "key<TAB>line" for every definition at namespace scope of a file:
# a type ("class Nome"), a variable or alias ("var Nome"), a function with
# its parameters ("fun Nome(int a)"; overloads with other parameters are
# allowed), a macro ("macro NOME", unless the file undefines it again).
# Comments, strings and the bodies of functions and classes are skipped.
estrai() {
    awk '
    function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); gsub(/[ \t]+/, " ", s); return s }
    # The statement gathered at namespace scope up to a "{" or ";".
    function definizione(testo, apertura,    t, nome, p, prof, i, c, fine) {
        t = trim(testo)
        if (t == "") return
        if (protetti) return apertura && t ~ /(^|[ \t])namespace( [A-Za-z_][A-Za-z_0-9:]*)?$/ ? "N" : "O"
        if (apertura && t ~ /(^|[ \t])namespace( [A-Za-z_][A-Za-z_0-9:]*)?$/) return "N"
        if (apertura && t ~ /^extern "C"$/) return "N"
        sub(/^template ?<.*> ?/, "", t)
        if (match(t, /(^|[ \t])(class|struct|union|enum class|enum struct|enum) [A-Za-z_][A-Za-z_0-9]*( final)?( ?:.*)?$/)) {
            nome = substr(t, RSTART, RLENGTH)
            sub(/^[ \t]*(class|struct|union|enum class|enum struct|enum) /, "", nome)
            sub(/[ :].*$/, "", nome)
            if (apertura) print "class\t" nome "\t\t" riga_inizio "\t" file
            return "O"
        }
        if (t ~ /^using [A-Za-z_][A-Za-z_0-9]* ?=/) {
            # Declaring an alias again for the same type is allowed.
            nome = t; sub(/^using /, "", nome); sub(/ ?=.*$/, "", nome)
            p = t; sub(/^[^=]*= ?/, "", p)
            print "alias\t" nome "\t" p "\t" riga_inizio "\t" file
            return "O"
        }
        if (t ~ /^(using|friend|typedef|static_assert|Q_[A-Z_]+)/) return "O"
        # A variable: an "=" at the outer level before any parenthesis.
        prof = 0; fine = 0
        for (i = 1; i <= length(t); i++) {
            c = substr(t, i, 1)
            if (c == "(" || c == "<" || c == "[") { if (c == "(" && prof == 0) break; if (c != "<") prof++ }
            else if (c == ")" || c == "]") prof--
            else if (c == "=" && prof == 0 && substr(t, i + 1, 1) != "=" && substr(t, i - 1, 1) !~ /[=!<>]/) { fine = i; break }
        }
        if (fine) {
            nome = substr(t, 1, fine - 1)
            sub(/(\[[^]]*\])+ ?$/, "", nome); nome = trim(nome)
            if (match(nome, /[A-Za-z_][A-Za-z_0-9]*$/) && index(nome, "operator") == 0)
                print "var\t" substr(nome, RSTART) "\t\t" riga_inizio "\t" file
            return "O"
        }
        # A variable with braces: "const QStringList kNomi{".
        if (apertura && t ~ /[A-Za-z_0-9>&*] [A-Za-z_][A-Za-z_0-9]*$/ && t !~ /\)/) {
            match(t, /[A-Za-z_][A-Za-z_0-9]*$/)
            print "var\t" substr(t, RSTART) "\t\t" riga_inizio "\t" file
            return "O"
        }
        # A function definition: the name before its last parenthesised list.
        if (apertura && t ~ /\)/) {
            sub(/( ?(const|noexcept|override|final|mutable)( ?\([^)]*\))?)* ?(-> ?[^()]*)?$/, "", t)
            prof = 0
            for (i = length(t); i >= 1; i--) {
                c = substr(t, i, 1)
                if (c == ")") prof++
                else if (c == "(") { prof--; if (prof == 0) break }
            }
            if (i < 1) return "O"
            p = trim(substr(t, i + 1, length(t) - i - 1))
            nome = trim(substr(t, 1, i - 1))
            if (match(nome, /(operator[^A-Za-z_0-9 ]+|[A-Za-z_][A-Za-z_0-9:]*)$/))
                print "fun\t" substr(nome, RSTART) "\t(" p ")\t" riga_inizio "\t" file
            return "O"
        }
        return "O"
    }
    FNR == 1 {
        if (NR > 1) fine_file()
        file = FILENAME; prof = 0; ambito = 0; commento = 0; grezza = ""; testo = ""; continua = 0
        livelli = 0; protetti = 0; ultima = ""
        split("", pila); split("", macro)
    }
    function fine_file(    nome) { for (nome in macro) print "macro\t" nome "\t\t" macro[nome] "\t" file }
    {
        linea = $0
        if (continua) { continua = (linea ~ /\\$/); next }
        if (!commento && grezza == "" && linea ~ /^[ \t]*#/) {
            continua = (linea ~ /\\$/)
            # A block "#ifndef X / #define X ... #endif" is defined once
            # whichever file comes first: its content may repeat.
            direttiva = linea; sub(/^[ \t]*#[ \t]*/, "", direttiva)
            if (direttiva ~ /^if/) {
                livelli++
                condizione[livelli] = ""
                if (direttiva ~ /^ifndef[ \t]/) { condizione[livelli] = direttiva; sub(/^ifndef[ \t]+/, "", condizione[livelli]); sub(/[ \t].*$/, "", condizione[livelli]) }
                ultima = "if"
                next
            }
            if (direttiva ~ /^endif/) { if (condizione[livelli] == "G") protetti--; livelli--; ultima = ""; next }
            if (match(linea, /^[ \t]*#[ \t]*define[ \t]+[A-Za-z_][A-Za-z_0-9]*/)) {
                nome = substr(linea, RSTART, RLENGTH); sub(/^.*define[ \t]+/, "", nome)
                if (ultima == "if" && livelli > 0 && condizione[livelli] == nome) { condizione[livelli] = "G"; protetti++ }
                else if (!protetti) macro[nome] = FNR
            } else if (match(linea, /^[ \t]*#[ \t]*undef[ \t]+[A-Za-z_][A-Za-z_0-9]*/)) {
                nome = substr(linea, RSTART, RLENGTH); sub(/^.*undef[ \t]+/, "", nome)
                delete macro[nome]
            }
            ultima = ""
            next
        }
        n = length(linea)
        for (i = 1; i <= n; i++) {
            c = substr(linea, i, 1)
            if (commento) {
                if (c == "*" && substr(linea, i + 1, 1) == "/") { commento = 0; i++ }
                continue
            }
            if (grezza != "") {
                if (substr(linea, i, length(grezza)) == grezza) { i += length(grezza) - 1; grezza = "" }
                continue
            }
            if (c == "/" && substr(linea, i + 1, 1) == "/") break
            if (c == "/" && substr(linea, i + 1, 1) == "*") { commento = 1; i++; continue }
            if (c == "\"" && substr(linea, i - 1, 1) == "R" && match(substr(linea, i), /^"[^ ()\\]*\(/)) {
                grezza = ")" substr(linea, i + 1, RLENGTH - 2) "\""
                i += RLENGTH - 1
                continue
            }
            if (c == "\"" || (c == "\047" && substr(linea, i - 1, 1) !~ /[0-9A-Fa-f]/)) {
                for (j = i + 1; j <= n; j++) {
                    d = substr(linea, j, 1)
                    if (d == "\\") { j++; continue }
                    if (d == c) break
                }
                i = j
                if (prof == ambito) testo = testo " \"\""
                continue
            }
            if (c == "{") {
                if (prof == ambito) {
                    tipo = definizione(testo, 1)
                    testo = ""
                    if (tipo == "N") ambito++
                }
                prof++
                pila[prof] = tipo
                tipo = ""
                continue
            }
            if (c == "}") {
                if (pila[prof] == "N" && prof == ambito) ambito--
                prof--
                if (prof == ambito) testo = ""
                continue
            }
            if (prof != ambito) continue
            if (c == ";") { definizione(testo, 0); testo = ""; continue }
            if (testo == "") riga_inizio = FNR
            testo = testo c
        }
        if (prof == ambito && testo != "") testo = testo " "
    }
    END { if (NR > 0) fine_file() }
    ' "$@"
}

errori=0
for cartella in */; do
    cartella=${cartella%/}
    [ "$cartella" = support ] && continue
    elenco=$(find "$cartella" -name '*.cpp' ! -name '*_helper.cpp' | sort)
    [ -n "$elenco" ] || continue
    mapfile -t file <<< "$elenco"
    # A name clashes when two files define it, except for overloads of a
    # function with other parameters and aliases of the same type.
    doppi=$(estrai "${file[@]}" | sort -t $'\t' -k2,2 -k5,5 -k1,1 -u |
            awk -F '\t' '
            {
                k = $1 " " $2
                if (!($2 in nomi)) { nomi[$2] = 1; ordine[++n] = $2 }
                dove[$2] = dove[$2] "  " $5 ":" $4 "  (" $1 " " $2 ($1 == "fun" ? $3 : "") ")\n"
                if (!(($2 SUBSEP $5) in visto)) { visto[$2, $5] = 1; file[$2]++ }
                if ($1 == "fun") { firma[$2, $3]++; if (firma[$2, $3] > 1) conflitto[$2] = 1; funzioni[$2] = 1 }
                else if ($1 == "alias") { if (!($2 in tipo)) tipo[$2] = $3; else if (tipo[$2] != $3) conflitto[$2] = 1; alias[$2] = 1 }
                else altri[$2] = 1
            }
            END {
                for (i = 1; i <= n; i++) {
                    x = ordine[i]
                    if (file[x] < 2) continue
                    if (altri[x] || (funzioni[x] && alias[x]) || conflitto[x]) printf " %s\n%s", x, dove[x]
                }
            }')
    if [ -n "$doppi" ]; then
        echo "tests/$cartella: names defined by more than one test file of the folder:"
        echo "$doppi"
        errori=1
    fi
done
if [ "$errori" -ne 0 ]; then
    cat <<'FINE'

The files of a test folder compile together (unity build), so a helper,
fixture, type, constant or macro private to one test file must have a name
no other file of its folder defines: rename one of them, or wrap the file's
helpers in a namespace named after the file (namespace elnom_test { ... }).
FINE
    exit 1
fi
