/*
 * Runs the commands of the sheet's cell menu against the loaded window. A menu key enters through
 * Comando_foglio, which picks the command; the command gets the window from Finestra, then changes
 * the model directly or opens a modal dialog through Mostra. The commands share the model's
 * selection, the window's changed flag and, for row and column sizes, the global
 * tipo_misura_foglio. Insertions, deletions, sums and accepted sorts set the flag; sizes, number
 * format and print settings leave it alone.
 */
#include "output/FoglioComandi.h"

#include "output/Foglio.h"
#include "output/FoglioDialoghi.h"
#include "platform/FoglioModello.h"
#include "platform/FoglioVista.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

namespace zp {

namespace {

// The loaded window, with any edit in progress confirmed; nullptr when
// there is none or the edit cannot be confirmed.
Foglio* Finestra()
{
    Foglio* f = Foglio::Istanza();
    if (!f)
        return nullptr;
    // A cell still being typed in is confirmed before the command runs; if that fails the command
    // is dropped, so callers need only test for nullptr.
    if (f->F1Book1()->StaModificando() && !f->F1Book1()->ConfermaModifica())
        return nullptr;
    return f;
}

// Shows the dialog of a command on the sheet's selection. A formatting
// command (`formato`) leaves the sheet as edited or not as it was: the sheet
// counts as edited through changes of what its cells hold.
template <class Dialogo> void Mostra(Foglio* f, bool formato)
{
    // The dialog reads the sheet in its constructor, so whatever it depends on must be set before
    // this line.
    Dialogo d(f->Modello());
    // Only the sort passes `formato` as false, so it is the one dialog that can mark the sheet as
    // changed.
    if (d.exec() == QDialog::Accepted && !formato)
        f->SegnaModificato();
    f->F1Book1()->setFocus(Qt::OtherFocusReason);
}

} // namespace

void Foglio_inserisci(int16_t tipo)
{
    if (Foglio* f = Finestra()) {
        // An insertion the model answers with false leaves the changed flag as it was.
        if (f->Modello().Inserisci(f->Modello().Selezione(), tipo))
            f->SegnaModificato();
    }
}

void Foglio_elimina(int16_t tipo)
{
    if (Foglio* f = Finestra()) {
        if (f->Modello().Elimina(f->Modello().Selezione(), tipo))
            f->SegnaModificato();
    }
}

void Foglio_altezza_riga()
{
    if (Foglio* f = Finestra()) {
        // Must precede Mostra: fogliod1 copies this global while it is being constructed.
        tipo_misura_foglio = 1;
        Mostra<fogliod1>(f, true);
    }
}

void Foglio_larghezza_colonna()
{
    if (Foglio* f = Finestra()) {
        tipo_misura_foglio = 2;
        Mostra<fogliod1>(f, true);
    }
}

void Foglio_misura()
{
    if (Foglio* f = Finestra())
        Mostra<fogliod1>(f, true);
}

void Foglio_larghezza_automatica()
{
    if (Foglio* f = Finestra()) {
        FoglioModello& m = f->Modello();
        const int ultima_colonna = m.UltimaColonna();
        const int ultima_riga = m.UltimaRiga();
        if (ultima_colonna < 1 || ultima_riga < 1)
            return;
        m.LarghezzaAutomatica(1, 1, ultima_riga, ultima_colonna, true);
    }
}

void Foglio_formato_numero()
{
    if (Foglio* f = Finestra())
        Mostra<fogliod2>(f, true);
}

void Foglio_ordinamento()
{
    if (Foglio* f = Finestra())
        Mostra<fogliod3>(f, false);
}

void Somma_automatica()
{
    Foglio* f = Finestra();
    if (!f)
        return;
    FoglioModello& m = f->Modello();
    const FoglioArea s = m.Selezione();
    int riga = 0, colonna = 0;
    // Must be tested first, because a single cell also passes the one-row test below.
    if (s.riga1 == s.riga2 && s.colonna1 == s.colonna2) {
        Beep();
        return;
    }
    if (s.riga1 == s.riga2) {
        // Columns 2 to 4 of row 7 put the sum in row 7, column 5.
        riga = s.riga1;
        colonna = s.colonna2 + 1;
    } else if (s.colonna1 == s.colonna2) {
        // Rows 2 to 6 of column 3 put the sum in row 7, column 3.
        riga = s.riga2 + 1;
        colonna = s.colonna1;
    } else {
        return;
    }
    // The edge is tested before ImpostaFormula is called, so a selection that reaches the last
    // column or row sends no position beyond the sheet. A formula the model turns down beeps as
    // well.
    if (riga > FoglioMaxRighe || colonna > FoglioMaxColonne
        || !m.ImpostaFormula(riga, colonna, QStringLiteral("Sum(") + FoglioRiferimentoArea(s) + u')')) {
        Beep();
        return;
    }
    f->SegnaModificato();
}

void Foglio_impostazioni_stampa()
{
    if (Foglio* f = Finestra())
        Mostra<FOGLIO2>(f, true);
}

bool Comando_foglio(const QString& chiave)
{
    static const char* const inserimenti[] = {"pop3a", "pop3b", "pop3c", "pop3d"};
    static const char* const eliminazioni[] = {"pop3e", "pop3f", "pop3g", "pop3h"};
    // Index i stands for kind i + 1: "pop3g" is at index 2, so it deletes with kind 3, whole rows.
    for (int16_t i = 0; i < 4; ++i) {
        if (chiave == QLatin1String(inserimenti[i])) {
            Foglio_inserisci(static_cast<int16_t>(i + 1));
            return true;
        }
        if (chiave == QLatin1String(eliminazioni[i])) {
            Foglio_elimina(static_cast<int16_t>(i + 1));
            return true;
        }
    }
    if (chiave == QLatin1String("pop3i"))
        Foglio_altezza_riga();
    else if (chiave == QLatin1String("pop3l"))
        Foglio_larghezza_colonna();
    else if (chiave == QLatin1String("pop3m"))
        Foglio_larghezza_automatica();
    else if (chiave == QLatin1String("pop3n"))
        Foglio_formato_numero();
    else if (chiave == QLatin1String("pop3o"))
        Foglio_ordinamento();
    else if (chiave == QLatin1String("pop3p"))
        Somma_automatica();
    else if (chiave == QLatin1String("pop3r"))
        Foglio_impostazioni_stampa();
    else
        return false;
    // True means the key belongs to a command, not that the command changed anything.
    return true;
}

std::vector<std::pair<QString, QString>> VociMenuFoglio()
{
    // The order here is the order of the menu. A new key also needs its branch in Comando_foglio,
    // which otherwise answers false.
    static const std::pair<const char*, const char*> voci[] = {
        {"pop3a", "Inserisci cella (sposta a destra)"},
        {"pop3b", "Inserisci cella (sposta in basso)"},
        {"pop3c", "Inserisci riga"},
        {"pop3d", "Inserisci colonna"},
        {"", ""},
        {"pop3e", "Elimina cella (sposta a sinistra)"},
        {"pop3f", "Elimina cella (sposta in alto)"},
        {"pop3g", "Elimina riga"},
        {"pop3h", "Elimina colonna"},
        {"", ""},
        {"pop3i", "Altezza riga"},
        {"pop3l", "Larghezza colonna"},
        {"pop3m", "Larghezza colonna automatica"},
        {"", ""},
        {"pop3n", "Formato numero"},
        {"pop3o", "Ordinamento"},
        {"pop3p", "Somma automatica"},
        {"", ""},
        {"pop3r", "Impostazioni stampa"},
    };
    std::vector<std::pair<QString, QString>> v;
    for (const auto& [k, d] : voci)
        v.emplace_back(QString::fromLatin1(k), QString::fromUtf8(d));
    return v;
}

} // namespace zp
