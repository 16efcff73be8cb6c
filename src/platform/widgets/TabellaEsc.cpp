// The windows that answer Esc, and how. Every other window leaves Esc to
// its controls and does nothing.
#include "platform/widgets/RegoleTastiera.h"

#include <QHash>
#include <QString>

namespace zp {

namespace {

struct VoceEsc {
    const char* finestra;
    AzioneEsc azione;
};

constexpr AzioneEsc C = AzioneEsc::Chiude;
constexpr AzioneEsc A = AzioneEsc::Annulla;

const VoceEsc kTabellaEsc[] = {
    // Windows that close on Esc, whatever control has the focus: the views,
    // the situations, the movement cancellations and the agenda (whose
    // closing saves the day's note).
    {"VISTAB", C}, {"VISEDIF", C}, {"LISTAPC", C}, {"RUBRICA", C}, {"VISPROP", C}, {"VISUNITA", C},
    {"TROVA", C}, {"VISCC", C}, {"SITCC", C}, {"SITFON", C}, {"ANNMOVC", C}, {"ANNMOVFO", C}, {"ANNMOVCA", C},
    {"VISMOVCC", C}, {"VISMOVFO", C}, {"VISMOVCA", C}, {"SITSCAFF", C}, {"VISFORN", C}, {"SITSCAFF2", C},
    {"SITSCAFF3", C}, {"VISSPESE", C}, {"VISSPES", C}, {"VISSPE", C}, {"SITSCAD", C}, {"SITSCAD2", C},
    {"VISINC", C}, {"VISACCR", C}, {"VISRAK", C}, {"VISRA", C}, {"AGENDA", C}, {"CommonDialog1", C},
    // Windows whose "&Annulla" is the cancel button Esc presses: the
    // windows of the persons' cards and cadastral data, the accounts, funds,
    // cash and movements, and the spreadsheet's dialogs.
    {"ANNPROP", A}, {"STAPROP", A}, {"REGCOMP", A}, {"ELNOM", A}, {"REGCATASTO", A}, {"STACATASTO", A},
    {"REGCC", A}, {"VARCC", A}, {"ANNCC", A}, {"REGFON", A}, {"VARFON", A}, {"VARCASSA", A}, {"REGMOVCC", A},
    {"REGMOVFO", A}, {"STAMOVCC", A}, {"STAMOVFO", A}, {"STAMOVCA", A}, {"FOGLIO2", A}, {"fogliod1", A},
    {"fogliod2", A}, {"fogliod3", A},
};

} // namespace

AzioneEsc EscDellaFinestra(const QString& nome)
{
    static const QHash<QString, AzioneEsc> tabella = [] {
        QHash<QString, AzioneEsc> t;
        for (const VoceEsc& voce : kTabellaEsc)
            t.insert(QString::fromLatin1(voce.finestra), voce.azione);
        return t;
    }();
    return tabella.value(nome, AzioneEsc::Nessuna);
}

} // namespace zp
