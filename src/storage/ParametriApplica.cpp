/*
 * Moves the settings between the archive "param", the global records and the parts of the program
 * that use them. A read fills rec_param. A write refreshes rec_param under a lock, edits a copy in
 * recw_param, stores that and reads it back, so rec_param ends up holding what the archive has.
 * The print settings are then copied into the working context and the appearance goes through one
 * installed function. The remaining helpers convert margins and colours and give the order of the
 * settings lists.
 */
#include "storage/ParametriApplica.h"

#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/QRB1.h"
#include "platform/Stampanti.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace zp {

namespace {

constexpr int16_t kOpScrittura = 4;
constexpr int16_t kOpLettura = 5;

// Returned by reference, so that installing and calling act on the same object, which is created
// on first use.
ApplicaAspetto& funzioneAspetto()
{
    static ApplicaAspetto f;
    return f;
}

} // namespace

bool Leggi_record_param(int16_t posizione)
{
    Apri_param();
    Leggi(arch_param, 0, 1, "1", rec_param);
    // Taken before the error report and the close, so the result speaks of the read alone.
    const bool letto = stato_archivi == 0;
    Errore_archivi(kOpLettura, kArchivioParametri, posizione);
    Chiudi_param();
    return letto;
}

void Scrivi_record_param(const std::function<void(Parametri&)>& modifica, int16_t pos_scrittura,
                         int16_t pos_rilettura)
{
    Apri_param();
    {
        // The record is read again under the archive's write lock: every
        // field that modifica leaves alone keeps what is stored now, and
        // settings saved meanwhile at another workstation (another dialog's
        // fields) are not overwritten with those this one read before.
        GruppoScritture gruppo;
        if (gruppo.Prendi({{arch_param, kArchivioParametri}}, pos_scrittura) != 0) {
            Chiudi_param();
            return;
        }
        if (Leggi(arch_param, 0, 1, "1", rec_param) == 1)
            stato_archivi = 0; // none stored yet: written from the one this process has
        Errore_archivi(kOpLettura, kArchivioParametri, pos_rilettura);
        if (stato_archivi != 0) {
            Chiudi_param();
            return;
        }
        Copia_record_param();
        if (modifica) modifica(recw_param);
        // Confirmed only after a write that returned 0; on any other result the group ends
        // unconfirmed.
        if (Scrivi(arch_param, "1", recw_param, 0) == 0)
            gruppo.Conferma();
        Errore_archivi(kOpScrittura, kArchivioParametri, pos_scrittura);
    }
    // Only recw_param was changed so far: this read brings the new values into rec_param.
    Leggi(arch_param, 0, 1, "1", rec_param);
    Errore_archivi(kOpLettura, kArchivioParametri, pos_rilettura);
    Chiudi_param();
}

QString Margine_mm(double millimetri)
{
    QString testo = QString::number(millimetri, 'g', 15);
    // Needs the point as well, so 0 stays "0mm" while -0.5 becomes "-.5mm".
    if (testo.startsWith(QLatin1String("0.")))
        testo.remove(0, 1);
    else if (testo.startsWith(QLatin1String("-0.")))
        testo.remove(1, 1);
    return testo + QLatin1String("mm");
}

void Applica_parametri_stampa(const Parametri& p)
{
    carattere_stampa = QString::fromStdString(p.carattere);
    dimensione_carattere = p.dimensione;
    righe_pagina = p.righe_per_pagina;
    margine_alto = Margine_mm(p.margine_sup_mm);
    margine_sinistro = Margine_mm(p.margine_sin_mm);
}

void Imposta_applica_aspetto(ApplicaAspetto funzione)
{
    funzioneAspetto() = std::move(funzione);
}

void Applica_aspetto(const Parametri& p)
{
    if (funzioneAspetto()) funzioneAspetto()(p);
}

QColor Colore_schede_stile(int16_t stile)
{
    switch (stile) {
    // Red is the low byte: 0xF7F0D7 is red 215, green 240, blue 247.
    case 1: return Colore_da_valore(0xF7F0D7);
    case 2: return Colore_da_valore(0xFFD3BD);
    case 3: return Colore_da_valore(0xE0E0E0);
    default: return QColor();
    }
}

QColor Colore_da_valore(int32_t valore)
{
    if (valore < 0)
        return QGuiApplication::palette().color(QPalette::Window);
    const auto v = static_cast<uint32_t>(valore);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

// The result lies between 0 and 16777215, so it is never taken for a system colour. Transparency
// is dropped.
int32_t Valore_da_colore(const QColor& colore)
{
    const QColor c = colore.toRgb();
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

QString Cartella_programma()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString Percorso_file_rr()
{
    return Cartella_programma() + QLatin1String("rr");
}

bool Precede_alfabetico(const QString& a, const QString& b)
{
    // "Box" and "box" tie here; the character codes then put "Box" first. Equal texts give false
    // both ways, as std::sort requires.
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    if (c != 0) return c < 0;
    return a < b;
}

QStringList Caratteri_stampante()
{
    QStringList famiglie = Caratteri_con_sostituti();
    std::sort(famiglie.begin(), famiglie.end(), Precede_alfabetico);
    return famiglie;
}

} // namespace zp
