#include "suppliers/CopiaFornitori.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ArchiviDaLeggere.h"
#include "storage/Contatori.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioniCartella.h"
#include "storage/GestioniIncomplete.h"
#include "storage/GruppoScritture.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/Formato.h"
#include "storage/QRB1.h"
#include "suppliers/Fornitori.h"

#include <QFile>

#include <sys/stat.h>

namespace zp {

namespace fornitori_copia {

QString QCop(const std::string& s)
{
    return QString::fromStdString(s);
}

// The next number of the target period's counter "conto", under its short
// lock; -1 when it cannot be read or written (reported), with the status in
// `aperto` when its archive did not open.
int32_t NumeroDestinazione(const QString& condominio, const QString& gestione, int16_t& aperto)
{
    int32_t pr = 0;
    aperto = ApriArchivio(NomeArchivio(QStringLiteral("pr"), condominio, gestione), pr);
    if (aperto != 0) return -1;
    const int32_t numero = PrendiNumero(pr, QStringLiteral("conto"), 1150, 1151);
    ChiudiArchivio(pr);
    return numero;
}

// Looks a name up exactly in the target's name index: 0 when the target
// has a supplier of that name (his code in `codice`), 1 when it has none,
// any other status when the index could not be read.
int16_t CercaNome(int32_t ff, const QString& nome, DatiFornitore& trovato, QString& codice)
{
    const int16_t stato = Leggi(ff, 1, 1, nome, trovato, &codice);
    if (stato == 0 && QCop(trovato.nominativo) != nome) return 1;
    return stato;
}

} // namespace fornitori_copia

using namespace fornitori_copia;

QStringList CondominiPerCopia()
{
    QStringList voci;
    Inizio(arch_condo, 1);
    DatiCondominio c;
    QString codice;
    while (LeggiSuccessivo(arch_condo, 1, c, &codice) == 0) {
        if (codice == codice_condominio || QCop(c.descrizione).trimmed().isEmpty()) continue;
        voci << ColonnaTesto(QCop(c.descrizione), 40) + codice;
    }
    return voci;
}

namespace fornitori_copia {

// The condominium's mark, as its registry record holds it (0: one made
// before marks were kept, whose periods all carry 0).
double ContrassegnoCondominio(const QString& condominio)
{
    DatiCondominio registro{};
    const int16_t stato = stato_archivi;
    const double contrassegno = Leggi(arch_condo, 0, 1, condominio, registro) == 0 ? registro.contrassegno : 0.0;
    stato_archivi = stato;
    return contrassegno;
}

// Whether the period `gestione` of `condominio` is one the program made
// there, as far as its files tell: the database of its period record is at
// the name the program gives it (not only at that name in other letters, as
// a copy by hand or from elsewhere names it).
bool PeriodoDelProgramma(const QString& condominio, const QString& gestione)
{
    struct stat sb {};
    return ::lstat(QFile::encodeName(NomeArchivio(QStringLiteral("ges"), condominio, gestione) +
                                     QStringLiteral(".ISM"))
                       .constData(),
                   &sb) == 0 &&
           S_ISREG(sb.st_mode);
}

} // namespace fornitori_copia

QStringList GestioniPerCopia(const QString& condominio)
{
    const double contrassegno = ContrassegnoCondominio(condominio);
    QStringList voci;
    for (const GestioneTrovata& g : GestioniCondominio(condominio)) {
        if (!g.letta || !PeriodoDelProgramma(condominio, g.codice)) continue;
        if (contrassegno != 0.0 && g.record.contrassegno != 0.0 && g.record.contrassegno != contrassegno) continue;
        voci << ColonnaTesto(QCop(g.record.descrizione), 25) + g.codice;
    }
    return voci;
}

DestinazioniCopia DestinazioniCopiaFornitori(const QStringList& condomini, ModoCopia modo)
{
    DestinazioniCopia d;
    const QString esito =
        modo == ModoCopia::Copia
            ? QStringLiteral("La copia dei fornitori non è stata effettuata: nessun dato è stato modificato.")
            : QStringLiteral("L'aggiornamento dei fornitori non è stato effettuato: nessun dato è stato modificato.");
    // The archive `nome` (full name) looked at; with `scritto`, its
    // database must be the program's own. True when it cannot be read,
    // the message then made.
    auto non_leggibile = [&](const QString& nome, bool scritto) {
        const ArchivioNonLeggibile guasto = PrimoArchivioNonLeggibile({nome}, LetturaArchivi::Apertura, scritto);
        if (guasto)
            d.rifiuto = Testo_archivio_non_leggibile(guasto, esito);
        return static_cast<bool>(guasto);
    };
    // Every archive of a period, in the catalogue's order; the suppliers
    // (and for a copy the counters) written.
    auto periodo_non_leggibile = [&](const QString& condominio, const QString& gestione) {
        for (const VoceCatalogo& v : Catalogo()) {
            if (v.ambito != Ambito::Gestione) continue;
            const QString breve = QLatin1String(v.breve);
            const bool scritto =
                breve == QLatin1String("ff") || (modo == ModoCopia::Copia && breve == QLatin1String("pr"));
            if (non_leggibile(NomeArchivio(breve, condominio, gestione), scritto)) return true;
        }
        return false;
    };
    // The registry, whose marks tell which periods are the condominium's,
    // and the current period's suppliers, copied from.
    if (non_leggibile(NomeArchivio(QStringLiteral("condo")), false) ||
        non_leggibile(NomeArchivio(QStringLiteral("ff")), false))
        return d;
    for (const QString& voce : condomini) {
        const QString codice = voce.right(3);
        // A period of it that the lists offer but that does not stand (an
        // archive of it removed, renamed or replaced by another user) cannot
        // be written: the command is not carried out over it, and each such
        // period of the condominium is named with what is wrong with it and
        // what to do.
        {
            const double contrassegno = ContrassegnoCondominio(codice);
            const GestioniCartella cartella(codice);
            SituazioneIncompleta situazione;
            QStringList rotte;
            for (const GestioneNellaCartella& g : cartella.Elencate(codice)) {
                if (g.in_piedi || (g.letta && contrassegno != 0.0 && g.record.contrassegno != 0.0 &&
                                   g.record.contrassegno != contrassegno))
                    continue;
                situazione.unica = cartella.SolaElencata(codice, g.codice);
                rotte << Testo_gestione_non_usabile(codice, voce.chopped(3).trimmed(), g, situazione,
                                                    DoveIncompleta::Elenco);
            }
            if (!rotte.isEmpty()) {
                d.rifiuto = esito + QLatin1Char(' ') + rotte.join(QLatin1Char(' '));
                return d;
            }
        }
        const QStringList gestioni = GestioniPerCopia(codice);
        // None that stands: a period whose archives are in the folder but
        // cannot be read is told, from the last one down.
        if (gestioni.isEmpty()) {
            const QStringList periodi = GestioniCartella(codice).Di(codice);
            for (auto p = periodi.crbegin(); p != periodi.crend(); ++p)
                if (PeriodoDelProgramma(codice, *p) && periodo_non_leggibile(codice, *p)) return d;
        }
        for (const QString& g : gestioni)
            if (periodo_non_leggibile(codice, g.right(2))) return d;
        d.condomini.emplace_back(voce, gestioni);
    }
    return d;
}

QStringList CopiaFornitoriInGestione(const QString& condominio, const QString& gestione, const QStringList& nomi,
                                     ModoCopia modo, CondominiNonLetti::Motivo* non_aperto, bool* fallita)
{
    QStringList registro;
    if (non_aperto) *non_aperto = {};
    if (fallita) *fallita = false;
    // A write that failed, reported: the group takes back what it wrote.
    auto fallisce = [&] {
        Errore_archivi(4, kArchivioFornitori, 1152);
        if (fallita) *fallita = true;
    };
    Apri_ff();
    if (stato_archivi != 0) return registro;
    int32_t ff = 0;
    // A target that cannot be opened (another user's, damaged) is told with
    // why, not passed over in silence.
    auto non_aperta = [&](const char* breve, int16_t stato) {
        if (non_aperto)
            *non_aperto =
                CondominiNonLetti::MotivoArchivioNonAperto(condominio, QLatin1String(breve), gestione, stato);
        stato_archivi = 0;
    };
    auto chiudi = [&] {
        if (ff) ChiudiArchivio(ff);
        Chiudi_ff();
        stato_archivi = 0;
        return registro;
    };
    if (const int16_t aperto = ApriArchivio(NomeArchivio(QStringLiteral("ff"), condominio, gestione), ff);
        aperto != 0) {
        ff = 0;
        non_aperta("ff", aperto);
        return chiudi();
    }
    const bool copia = modo == ModoCopia::Copia;
    // A look-up that failed says nothing of the target's suppliers: the
    // supplier is left out, not inserted a second time, and the log says so.
    auto ricerca_fallita = [&](const QString& nome, int16_t stato) {
        registro << (copia ? QStringLiteral("Non registrato: ") : QStringLiteral("Non aggiornato: ")) + nome +
                        QStringLiteral(" (ricerca del nominativo non riuscita, errore ") + QString::number(stato) +
                        QLatin1Char(')');
    };
    // The current period's suppliers by name (those it still has).
    std::vector<std::pair<QString, DatiFornitore>> attuali;
    for (const QString& nome : nomi)
        if (!CodiceFornitore(nome).isEmpty()) attuali.emplace_back(nome, rec_ff);

    // A copy takes the numbers of the suppliers the target lacks as one
    // block of its counter "conto", before the group (no counter's lock is
    // waited for while the group holds the suppliers).
    int32_t numero = 0, ultimo = -1;
    if (copia) {
        int quanti = 0;
        for (auto a = attuali.begin(); a != attuali.end();) {
            DatiFornitore destinazione;
            QString codice;
            const int16_t ricerca = CercaNome(ff, a->first, destinazione, codice);
            if (ricerca == 1) {
                ++quanti;
                ++a;
                continue;
            }
            if (ricerca != 0) ricerca_fallita(a->first, ricerca);
            a = attuali.erase(a); // there already, or not looked up
        }
        if (quanti == 0) return chiudi();
        int32_t pr = 0;
        if (const int16_t aperto = ApriArchivio(NomeArchivio(QStringLiteral("pr"), condominio, gestione), pr);
            aperto != 0) {
            // Without its counters nothing can be registered there.
            non_aperta("pr", aperto);
            return chiudi();
        }
        ultimo = PrendiNumero(pr, QStringLiteral("conto"), 1150, 1151, quanti);
        ChiudiArchivio(pr);
        if (ultimo < 0) return chiudi();
        numero = ultimo - quanti + 1;
    }

    // Every supplier written into the period is one group: the period has
    // all of them or, after any failure or a crash, none. Each name is
    // looked up again under the suppliers' write lock: another workstation
    // copying or registering the same supplier meanwhile leaves one of that
    // name, and a balance it moved is not overwritten by an update.
    QStringList fatti;
    GruppoScritture gruppo;
    if (gruppo.Prendi({{ff, kArchivioFornitori}}, 1152) != 0) {
        if (fallita) *fallita = true; // reported by the group
        return chiudi();
    }
    for (const auto& [nome, attuale] : attuali) {
        DatiFornitore destinazione;
        QString codice;
        const int16_t ricerca = CercaNome(ff, nome, destinazione, codice);
        if (ricerca != 0 && ricerca != 1) {
            ricerca_fallita(nome, ricerca);
            continue;
        }
        if (copia) {
            if (ricerca == 0) continue; // registered there meanwhile
            DatiFornitore nuovo = attuale;
            nuovo.saldo_precedente = 0;
            nuovo.aumento_saldo = 0;
            nuovo.diminuzione_saldo = 0;
            nuovo.saldo = 0;
            // A number found taken in the target gives way to a new one.
            int16_t esito = vmx::kDuplicate, contatori = 0;
            for (int tentativi = 0; esito == vmx::kDuplicate && numero >= 0 && tentativi < 1000; ++tentativi) {
                if (numero > ultimo) {
                    numero = ultimo = NumeroDestinazione(condominio, gestione, contatori);
                    if (contatori != 0) non_aperta("pr", contatori);
                    if (numero < 0) break;
                }
                esito = Scrivi(ff, ChiaveContatore(QStringLiteral("conto"), numero), nuovo, 1);
                ++numero;
            }
            if (esito != 0) {
                if (numero >= 0) {
                    stato_archivi = esito;
                    fallisce();
                } else if (contatori == 0 && fallita) {
                    *fallita = true; // the counter's failure reported
                }
                return chiudi();
            }
            fatti << QStringLiteral("Registrato: ") + nome;
        } else {
            if (ricerca != 0) continue; // missing there: not added
            DatiFornitore aggiornato = attuale;
            aggiornato.nominativo = destinazione.nominativo;
            aggiornato.saldo_precedente = destinazione.saldo_precedente;
            aggiornato.aumento_saldo = destinazione.aumento_saldo;
            aggiornato.diminuzione_saldo = destinazione.diminuzione_saldo;
            aggiornato.saldo = destinazione.saldo;
            if (Scrivi(ff, codice, aggiornato, 2) != 0) {
                fallisce();
                return chiudi();
            }
            fatti << QStringLiteral("Aggiornato: ") + nome;
        }
    }
    if (gruppo.Conferma() == 0)
        registro << fatti;
    else
        fallisce();
    return chiudi();
}

} // namespace zp
