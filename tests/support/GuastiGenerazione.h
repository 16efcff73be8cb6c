// Test helper: the archives a generation of instalments reads, each
// damaged by another user in every form it meets, with the part of the one
// message that must name it; the period's counters, kept open since the
// period was chosen, damaged in place or replaced by another file; records
// overwritten in a sound archive.
#pragma once

#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "support/ArchivioGuasto.h"
#include "support/MessaggiRegistrati.h"

#include <QFileInfo>
#include <QString>

#include <initializer_list>
#include <vector>

namespace zp::test {

struct CasoGuasto {
    const char* breve;
    FormaGuasto forma;
    QString detto; // a part of the message
};

// What a damaged database is said to be.
inline const QString kDettoDanneggiato =
    QStringLiteral(" non è più un archivio del programma: è stato sostituito o danneggiato");

// Whether `forma` leaves at the database's name a file that is no archive.
inline bool FormaDanneggiata(FormaGuasto forma)
{
    return forma == FormaGuasto::Troncato || forma == FormaGuasto::Casuale || forma == FormaGuasto::DatabaseVuoto ||
           forma == FormaGuasto::Sostituito;
}

// The cases of the archives `letti` (of the current period or condominium,
// condominium 001 "Condominio Aurora", period `gestione`) and of the
// counters; `righe`, those whose records are overwritten.
inline std::vector<CasoGuasto> CasiGuastoGenerazione(std::initializer_list<const char*> letti,
                                                     std::initializer_list<const char*> righe, const char* gestione)
{
    std::vector<CasoGuasto> casi;
    for (const char* breve : letti) {
        const QString file = QFileInfo(NomeArchivio(QLatin1String(breve))).fileName() + QStringLiteral(".ISM");
        casi.push_back({breve, FormaGuasto::Spostato, QStringLiteral("manca il file \"") + file + QLatin1Char('"')});
        for (FormaGuasto f : {FormaGuasto::Troncato, FormaGuasto::Casuale, FormaGuasto::DatabaseVuoto,
                              FormaGuasto::Sostituito})
            casi.push_back({breve, f, QStringLiteral(" il file \"") + file + QLatin1Char('"')});
        // What stands there named, and taking it away the first step.
        casi.push_back({breve, FormaGuasto::Cartella,
                        QStringLiteral("c'è una cartella, messa lì da un altro utente o da un altro programma. Far "
                                       "eliminare o rinominare da chi l'ha messa la cartella \"") +
                            file + QLatin1Char('"')});
        casi.push_back({breve, FormaGuasto::Pipe,
                        QStringLiteral("c'è una pipe con nome (FIFO), messa lì da un altro utente o da un altro "
                                       "programma. Far eliminare o rinominare da chi l'ha messa la pipe \"") +
                            file + QLatin1Char('"')});
    }
    // The counters: the file at the name is judged, not the one the program
    // keeps open.
    for (FormaGuasto f :
         {FormaGuasto::Troncato, FormaGuasto::Casuale, FormaGuasto::DatabaseVuoto, FormaGuasto::Sostituito})
        casi.push_back({"pr", f,
                        QStringLiteral("Nella gestione %1 del condominio Condominio Aurora (codice 001) il file "
                                       "\"001%1pr.ISM\" (archivio \"progressivi\")")
                            .arg(QLatin1String(gestione))});
    for (const char* breve : righe)
        casi.push_back(
            {breve, FormaGuasto::Righe, QStringLiteral(" contiene dati danneggiati, che non si possono leggere.")});
    return casi;
}

// The one message that refused a generation for the case `c`: an error
// naming what is wrong, saying what was not done (`esito`, when the
// generation was refused as one: a budget not registered is said alone),
// never another workstation's work, with the step that puts it right.
inline void ControllaRifiuto(const MessaggioRegistrato& m, const CasoGuasto& c, const QString& esito)
{
    EXPECT_EQ(m.stile, 48);
    EXPECT_TRUE(m.testo.contains(c.detto)) << m.testo.toStdString();
    if (!esito.isEmpty()) {
        EXPECT_EQ(m.titolo, QStringLiteral("Errore"));
        EXPECT_TRUE(m.testo.contains(esito)) << m.testo.toStdString();
        EXPECT_TRUE(m.testo.contains(QStringLiteral("\"Ripristino archivi\" (menu Varie)"))) << m.testo.toStdString();
    }
    if (FormaDanneggiata(c.forma))
        EXPECT_TRUE(m.testo.contains(kDettoDanneggiato)) << m.testo.toStdString();
    EXPECT_FALSE(m.testo.contains(QStringLiteral("un'altra postazione"))) << m.testo.toStdString();
}

// After the case `c`: the counters put back are open again, as a new
// choice of the period opens them.
inline void RiapriContatori(const CasoGuasto& c)
{
    if (QLatin1String(c.breve) != QLatin1String("pr"))
        return;
    ChiudiArchivio(arch_pr);
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
}

} // namespace zp::test
