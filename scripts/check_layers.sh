#!/usr/bin/env bash
# Checks that the code depends one way: a file of a subsystem folder under
# src/ never includes a header of a folder higher in the subsystem list of
# CMakeLists.txt (platform lowest, mainwindow highest). src/main.cpp, which
# wires the program together, may include everything. Exits 1 and lists
# every offending line when one is found.
set -euo pipefail
cd "$(dirname "$0")/.."

# The subsystem list, lowest first, as CMakeLists.txt gives it.
mapfile -t ordine < <(sed -n '/^set(ZEPLANO_SUBSYSTEMS/,/)/p' CMakeLists.txt |
    sed 's/set(ZEPLANO_SUBSYSTEMS//; s/)//' | tr -s ' \t' '\n\n' | sed '/^$/d')
if [ ${#ordine[@]} -lt 2 ]; then
    echo "check_layers: subsystem list not found in CMakeLists.txt" >&2
    exit 2
fi
declare -A livello
for i in "${!ordine[@]}"; do livello[${ordine[$i]}]=$i; done

errori=0
# Every folder of src/ has its place in the list.
for cartella in src/*/; do
    nome=$(basename "$cartella")
    if [ -z "${livello[$nome]+x}" ]; then
        echo "src/$nome: folder missing from the subsystem list of CMakeLists.txt"
        errori=$((errori + 1))
    fi
done
for sub in "${ordine[@]}"; do
    [ -d "src/$sub" ] || continue
    while IFS= read -r riga; do
        file=${riga%%:*}
        resto=${riga#*:}
        num=${resto%%:*}
        incluso=${resto#*\"}
        incluso=${incluso%%/*}
        if [ -n "${livello[$incluso]+x}" ] && [ "${livello[$incluso]}" -gt "${livello[$sub]}" ]; then
            echo "$file:$num: $sub includes $incluso, which is above it: ${resto#*:}"
            errori=$((errori + 1))
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "src/$sub" || true)
done
if [ $errori -gt 0 ]; then
    echo "check_layers: $errori include(s) against the order of the subsystems" >&2
    exit 1
fi
echo "check_layers: every include goes down the subsystem list (${ordine[*]})"
