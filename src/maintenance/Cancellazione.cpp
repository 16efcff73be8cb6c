// The deletion of a period or a condominium, and the duplication of the
// condominium in use.
#include "maintenance/Manutenzione.h"

#include "condominium/CreaCondominio.h"
#include "maintenance/BACK1.h"
#include "platform/FileSpeciali.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Archivi.h"
#include "storage/ArchiviDaLeggere.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioneNota.h"
#include "storage/GestioniCartella.h"
#include "storage/GestioniIncomplete.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace zp {

namespace cancellazione_interna {

QString NomeFileArchivio(const QString& nome, const char* estensione)
{
    const QFileInfo fi(nome);
    const QString dir = fi.absolutePath();
    const QString trovato = TrovaSenzaMaiuscole(dir, fi.fileName() + QLatin1Char('.') + QLatin1String(estensione));
    return trovato.isEmpty() ? QString() : QDir(dir).filePath(trovato);
}

} // namespace cancellazione_interna

using namespace cancellazione_interna;

bool CopiaArchivio(const QString& da, const QString& a)
{
    for (const char* e : {"ISM", "ISD", "ISF"}) {
        const QString sorgente = NomeFileArchivio(da, e);
        if (sorgente.isEmpty())
            return false;
        QString destinazione = NomeFileArchivio(a, e);
        if (destinazione.isEmpty())
            destinazione = a + QLatin1Char('.') + QLatin1String(e);
        // The store's journal of an archive replaced must not be played into
        // it; removed in its folder, a link as a link.
        RimuoviFileSenzaCollegamenti(destinazione + QStringLiteral("-journal"));
        RimuoviFileSenzaCollegamenti(QFile::decodeName(
            QByteArray::fromStdString(vmx::VmxJournalFile(QFile::encodeName(destinazione).toStdString()))));
        if (!CopiaFileCoerente(sorgente, destinazione))
            return false;
    }
    return true;
}

QStringList CancellaArchivi(const QString& condominio, const QString& gestione, bool* avvisato, QString* motivo)
{
    // What another user left in its operation's folder is told once it is over.
    AvvisoCartelleLasciate lasciate;
    if (avvisato)
        *avvisato = false;
    auto perche = [motivo](int16_t st) {
        if (motivo)
            *motivo = MotivoOperazioneFallita(st, QStringLiteral("la cancellazione"));
    };
    std::vector<QString> nomi;
    for (const char* b : ArchiviGestioneDaCancellare())
        nomi.push_back(NomeArchivio(QLatin1String(b), condominio, gestione));
    auto tutti = [&] {
        QStringList n;
        for (const QString& a : nomi)
            n << QFileInfo(a).fileName();
        return n;
    };

    // Every archive goes, and with the last period the registry record
    // becomes a free slot, as one operation: all of it or nothing, also
    // across a crash. It holds the condominium: no other workstation opens,
    // deletes, duplicates or restores it meanwhile.
    vmx::Operazione operazione;
    const std::string nome_operazione =
        QStringLiteral("cancellazione-%1-%2").arg(condominio, gestione).toStdString();
    const int16_t stato = operazione.Inizia(
        cartella_dati.toStdString(), nome_operazione, {AmbitoCondominio(condominio)},
        QStringLiteral("la cancellazione della gestione %1 del condominio %2")
            .arg(gestione, NomeCondominioOperazione(condominio))
            .toStdString());
    if (stato == vmx::kBusy) {
        AvvisaOperazioneInCorso(operazione, QStringLiteral("la cancellazione degli archivi"));
        if (avvisato)
            *avvisato = true;
    }
    if (stato != 0) {
        if (stato != vmx::kBusy)
            perche(stato);
        return tutti();
    }
    // Whether it is the condominium's last period is decided now, from the
    // periods the folder holds: another workstation may have opened or
    // deleted one since the window listed them. The period is held from
    // now on, and the condominium's names read once: the deletion finds its
    // files among them.
    std::vector<std::string> nomi_condominio;
    std::vector<std::string> archivi;
    for (const QString& a : nomi)
        archivi.push_back(QFile::encodeName(a).toStdString());
    if (const int16_t tenuta = operazione.TieniELeggi(archivi, condominio.toStdString(), nomi_condominio);
        tenuta != 0) {
        // Told as the hold of the period at the confirmation is.
        perche(tenuta);
        return tutti();
    }
    // What it checked before, again under the hold: nothing that is no file
    // (a folder, a named pipe, a link another user put there) at the name
    // of one of the period's archives, which the program did not make and
    // does not take away.
    const std::vector<DifettoGestione> non_file =
        NonFileTraINomi(cartella_dati, condominio, gestione, nomi_condominio);
    if (!non_file.empty()) {
        operazione.Annulla();
        if (motivo)
            *motivo = QStringLiteral("Al posto ") + (non_file.size() == 1 ? QStringLiteral("di un archivio")
                                                                          : QStringLiteral("di alcuni archivi"))
                + QStringLiteral(" della gestione c'è qualcosa che non è un file: ")
                + Testo_difetti_gestione(non_file, cartella_dati)
                + QStringLiteral(". Farlo eliminare o rinominare da chi l'ha messo, poi ripetere la cancellazione.");
        return tutti();
    }
    // By the names read: the condominium goes with its last period, once
    // no other period of it is left, whole or broken by another user (its
    // files would be left without their condominium).
    const bool ultima = GestioniCartella(condominio, nomi_condominio).SolaElencata(condominio, gestione) &&
                        CondominioRegistrato(condominio);
    if (ultima) {
        for (const char* b : ArchiviCondominioDaCancellare())
            nomi.push_back(NomeArchivio(QLatin1String(b), condominio, QString()));
        // The condominium leaves the registry first: it is never listed
        // without its archives.
        DatiCondominio libero{};
        libero.codice_usato = 1;
        libero.attivo = 0;
        if (!ScriviRegistroInAppoggio(QString::fromStdString(operazione.Appoggio()), condominio, libero))
            return tutti();
        operazione.Scrivi("condo", QFileInfo(NomeArchivio(QStringLiteral("condo"))).fileName().toStdString());
    }
    for (const QString& a : nomi)
        operazione.Togli(QFileInfo(a).fileName().toStdString());
    bool completare = false;
    const int16_t confermata = operazione.Conferma(&completare);
    if (confermata == 0)
        return {};
    if (!completare)
        perche(confermata);
    if (completare) {
        // Done, but not all carried out: the recovery goes on with it.
        vmx::VmxRecuperaOperazioni(cartella_dati.toStdString(), nome_operazione);
    }
    QStringList rimasti;
    for (const QString& a : nomi)
        for (const char* e : {"ISM", "ISD", "ISF"})
            if (!NomeFileArchivio(a, e).isEmpty()) {
                rimasti << QFileInfo(a).fileName();
                break;
            }
    return rimasti;
}

int DuplicaCondominio(const QString& descrizione, QString* codice, QString* errore)
{
    // What another user left in its operation's folder is told once it is over.
    AvvisoCartelleLasciate lasciate;
    const QString non_fatta = QStringLiteral("La duplicazione non è stata effettuata: nessun dato è stato modificato.");
    // The registry, where the new code is looked for and which takes the new
    // condominium, judged at its name (the program keeps it open: another
    // file put in its place since is found): one that cannot be read is
    // told as such, never as the codes used up or the condominium deleted.
    const auto RegistroNonLeggibile = [] {
        return PrimoArchivioNonLeggibile({NomeArchivio(QStringLiteral("condo"))}, LetturaArchivi::Apertura, true);
    };
    if (const ArchivioNonLeggibile registro = RegistroNonLeggibile()) {
        Rifiuto_spiegato(Testo_archivio_non_leggibile(registro, non_fatta));
        return 4;
    }
    // A creation or duplication that a crash interrupted is completed or
    // removed first, so that its code is either live or free.
    vmx::VmxRecuperaOperazioni(cartella_dati.toStdString(), "condominio-");

    // The copies are made in the operation's own folder; the operation then
    // moves them into the data folder and writes the registry record last.
    // Both the condominium copied and the new one are held: neither is
    // deleted, restored or taken by another workstation meanwhile.
    vmx::Operazione operazione;
    QString nuovo;
    // Codes found taken once held: the next free one is taken instead.
    QStringList presi{codice_condominio};
    for (;;) {
        nuovo = CodiceLibero(presi);
        if (nuovo.isEmpty())
            return 1;
        stato_archivi = operazione.Inizia(cartella_dati.toStdString(), NomeOperazioneCondominio(nuovo),
                                          {AmbitoCondominio(codice_condominio), AmbitoCondominio(nuovo),
                                           AmbitoDescrizioniCondomini()},
                                          ("la duplicazione del condominio " +
                                           NomeCondominioOperazione(codice_condominio))
                                              .toStdString());
        if (stato_archivi == vmx::kBusy) {
            AvvisaOperazioneInCorso(operazione, QStringLiteral("la duplicazione del condominio"));
            return 4;
        }
        if (stato_archivi != 0) {
            Errore_archivi(4, kArchivioCondominio, 773);
            return 3;
        }
        // The new code is still free now that it is held: not registered
        // meanwhile, and none of its archives put in the folder since it was
        // chosen.
        if (CodiceCondominioLibero(nuovo))
            break;
        presi << nuovo;
    }
    // A refusal is told once nothing is held any more: neither the two
    // condominiums nor the period copied wait on the user's answer.
    vmx::TenutaGestioni tenuta;
    auto rifiuta = [&](const std::function<void()>& dillo) {
        tenuta.Rilascia();
        operazione.Annulla();
        dillo();
        return 4;
    };
    // The copy is the period as it stands at one moment: the period copied
    // and the condominium's own archives are held alone from before the
    // first archive is read until the last one is copied. The registrations
    // of other workstations under way are waited for (they are copied
    // whole); those that come meanwhile wait for the copy, or are told that
    // it is running. Each archive is still read as the backup reads it.
    std::vector<std::string> copiati;
    for (const char* b : ArchiviCondominioDaDuplicare())
        copiati.push_back(QFile::encodeName(NomeArchivio(QLatin1String(b), codice_condominio, QString())).toStdString());
    for (const char* b : ArchiviGestioneDaDuplicare())
        copiati.push_back(
            QFile::encodeName(NomeArchivio(QLatin1String(b), codice_condominio, codice_gestione)).toStdString());
    // The period not held (or not held all along): why, as for an
    // operation that could not begin, nothing made.
    auto non_tenuta = [&](int16_t stato) {
        const QString motivo = MotivoOperazioneFallita(stato, QStringLiteral("la duplicazione del condominio"));
        return rifiuta([&] {
            if (!motivo.isEmpty()) {
                Rifiuto_spiegato(motivo);
                return;
            }
            stato_archivi = stato;
            Errore_archivi(4, kArchivioGestione, 773);
        });
    };
    if (const int16_t tenuti = tenuta.Prendi(copiati, ("la duplicazione del condominio " +
                                                       NomeCondominioOperazione(codice_condominio))
                                                          .toStdString());
        tenuti != 0)
        return non_tenuta(tenuti);
    // What it relies on, checked again now that it holds them: the period
    // copied is still there (another workstation may have deleted it, or
    // the whole condominium, since it was chosen here).
    if (const InUsoEliminato eliminato = InUsoEliminatoOra(); eliminato != InUsoEliminato::Niente)
        return rifiuta([eliminato] {
            if (!Rifiuto_in_uso_eliminato())
                Rifiuto_spiegato(
                    Testo_in_uso_eliminato(eliminato, QStringLiteral("L'operazione non è stata eseguita: ")));
        });
    // The registry judged again, now that it is held.
    if (const ArchivioNonLeggibile registro = RegistroNonLeggibile())
        return rifiuta([&] { Rifiuto_spiegato(Testo_archivio_non_leggibile(registro, non_fatta)); });
    if (!CondominioRegistrato(codice_condominio))
        return rifiuta([] {
            Messaggio(QStringLiteral("Il condominio non è più in archivio: è stato cancellato da un'altra postazione. "
                                     "La duplicazione non è stata effettuata."),
                      48, QStringLiteral("Errore"));
        });
    // The description, which the window found free: no other workstation
    // registers one until this duplication ends.
    if (DescrizioneRegistrata(descrizione.trimmed()))
        return rifiuta([] {
            Beep();
            Messaggio(QStringLiteral("Descrizione già registrata: un altro condominio con questa descrizione è stato "
                                     "appena registrato da un'altra postazione. La duplicazione non è stata "
                                     "effettuata."),
                      48, QStringLiteral("Errore"));
        });
    // Every archive copied is read whole before the first is copied: one
    // that another user damaged, emptied, replaced or moved away would make
    // a condominium whose books are wrong. The first one found is told,
    // with what to do, and nothing is made.
    {
        QStringList sorgenti;
        for (const std::string& a : copiati)
            sorgenti << QFile::decodeName(QByteArray::fromStdString(a));
        if (const ArchivioNonLeggibile guasto = PrimoArchivioNonLeggibile(sorgenti, LetturaArchivi::Intera)) {
            if (errore) {
                NomeDiArchivio letto;
                LeggiNomeArchivio(QFileInfo(guasto.archivio).fileName() + QStringLiteral(".ISM"), &letto);
                *errore = letto.breve;
            }
            tenuta.Rilascia();
            operazione.Annulla();
            Rifiuto_spiegato(Testo_archivio_non_leggibile(guasto, non_fatta));
            return 2;
        }
    }
    // The new condominium's mark, its own (its period "01" carries it too).
    const double contrassegno = NuovoContrassegno();
    const QString appoggio = QString::fromStdString(operazione.Appoggio());
    std::vector<QString> foglie;
    int16_t persa = 0; // the hold of the period lost while it was copied
    {
        ArchiviChiusi chiusi(false);
        auto copia = [&](const char* b, const QString& gestione_da, const QString& gestione_a) {
            const QString foglia = QFileInfo(NomeArchivio(QLatin1String(b), nuovo, gestione_a)).fileName();
            foglie.push_back(foglia);
            if (CopiaArchivio(NomeArchivio(QLatin1String(b), codice_condominio, gestione_da), appoggio + foglia))
                return true;
            if (errore)
                *errore = QLatin1String(b);
            return false;
        };
        for (const char* b : ArchiviCondominioDaDuplicare())
            if (!copia(b, QString(), QString()))
                return 2;
        for (const char* b : ArchiviGestioneDaDuplicare())
            if (!copia(b, codice_gestione, QStringLiteral("01")))
                return 2;
        // The copy's period record carries the new condominium's mark, not
        // the one it was copied from.
        int32_t h = 0;
        DatiGestione g{};
        bool segnato = ApriArchivio(appoggio + QFileInfo(NomeArchivio(QStringLiteral("ges"), nuovo,
                                                                      QStringLiteral("01"))).fileName(),
                                    h) == 0;
        if (segnato) {
            segnato = Leggi(h, 0, 1, QStringLiteral("1"), g) == 0;
            if (segnato && g.contrassegno != contrassegno) {
                g.contrassegno = contrassegno;
                segnato = Scrivi(h, QStringLiteral("1"), g, 2) == 0;
            }
            ChiudiArchivio(h);
        }
        if (!segnato) {
            if (errore)
                *errore = QStringLiteral("ges");
            return 2;
        }
        // Copied only while the period was held all along: its holds' file
        // deleted or replaced meanwhile let other workstations write it
        // unseen.
        persa = tenuta.TenuteSempre();
    }
    if (persa != 0)
        return non_tenuta(persa);
    // The copies are made: the other workstations write the period again.
    tenuta.Rilascia();

    DatiCondominio r{};
    if (Leggi(arch_condo, 0, 1, codice_condominio, r) != 0) {
        Errore_archivi(5, kArchivioCondominio, 1309);
        return 3;
    }
    rec_condo = r;
    r.descrizione = descrizione.trimmed().toStdString();
    r.codice_usato = 1;
    r.attivo = 1;
    r.contrassegno = contrassegno;
    if (!ScriviRegistroInAppoggio(appoggio, nuovo, r) ||
        !ConfermaCondominio(operazione, nuovo, foglie, QStringLiteral("La duplicazione del condominio")))
        return 3;
    if (codice)
        *codice = nuovo;
    return 0;
}

} // namespace zp
