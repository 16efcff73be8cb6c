#include "budget/COPIASPE.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ArchiviDaLeggere.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiVoceSpesa.h"
#include "storage/ErroreArchivi.h"
#include "storage/FileNonLeggibili.h"
#include "storage/GestioniCartella.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/TenutaArchivi.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>
#include <utility>
#include <vector>

namespace zp {

namespace copiaspe_detail {

void RileggiCondominio()
{
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    Errore_archivi(5, kArchivioCondominio, 1309);
}

// Every record of the archive `breve` of the condominium `sorgente`, in
// key order: 0, or the status of the failure.
template <class R> int16_t LeggiSorgente(const char* breve, const QString& sorgente, std::vector<std::pair<QString, R>>& righe)
{
    int32_t h = 0;
    if (const int16_t aperto = ApriArchivio(NomeArchivio(QLatin1String(breve), sorgente, QString()), h); aperto != 0)
        return aperto;
    R rec;
    QString chiave;
    Inizio(h, 0);
    int16_t letto = 0;
    while ((letto = LeggiSuccessivo(h, 0, rec, &chiave)) == 0)
        righe.emplace_back(chiave, rec);
    ChiudiArchivio(h);
    return letto == vmx::kNotFound ? 0 : letto;
}

// Inserts every record read from the source not yet present in the current
// archive; `massimo` the highest key copied, as a number.
template <class R> bool CopiaRighe(const std::vector<std::pair<QString, R>>& righe, int32_t destinazione,
                                   int numero_archivio, int posizione, int& massimo)
{
    R presente;
    for (const auto& [chiave, rec] : righe) {
        if (Leggi(destinazione, 0, 1, chiave, presente) == 0) continue; // left as it is
        if (Scrivi(destinazione, chiave, rec, 1) != 0) {
            Errore_archivi(4, static_cast<int16_t>(numero_archivio), static_cast<int16_t>(posizione));
            return false;
        }
        massimo = std::max(massimo, chiave.toInt());
    }
    return true;
}

// What the copy from the condominium `sorgente` (`descrizione` in the list)
// is told when its archive `breve` could not be held or read with the
// status `stato`, nothing copied: that the condominium is gone (`sparita`
// set), or whose is a file of it that this user may not read; empty when
// the store's report says it (Errore_archivi).
QString SorgenteNonLetta(const QString& sorgente, const QString& descrizione, const char* breve, int16_t stato,
                         bool& sparita)
{
    const QString nome = descrizione.trimmed().isEmpty()
                             ? QStringLiteral("con codice ") + sorgente
                             : QLatin1Char('"') + descrizione.trimmed() + QLatin1Char('"');
    const QString altro = QStringLiteral("scegliere un altro condominio da cui copiare le voci di spesa e le tabelle");
    // Deleted on another workstation: no archive of it is left (one alone
    // missing is the store's to report).
    if (stato == vmx::kMissing) {
        NomeDiArchivio letto;
        std::vector<std::string> nomi;
        vmx::VmxFolderNames(QFile::encodeName(cartella_dati).toStdString(),
                            QFile::encodeName(sorgente).toStdString() + "*", nomi);
        if (std::any_of(nomi.begin(), nomi.end(), [&](const std::string& n) {
                return LeggiNomeArchivio(QFile::decodeName(QByteArray::fromStdString(n)), &letto) &&
                       letto.condominio == sorgente;
            }))
            return QString();
        sparita = true;
        return QStringLiteral("Il condominio ") + nome +
               QStringLiteral(" da cui copiare non c'è più: è stato eliminato da un'altra postazione. Non è stato "
                              "copiato nulla: ") +
               altro + QLatin1Char('.');
    }
    // A file of it that another user made for himself alone.
    const QString altrui = NonLeggibileDellArchivio(NomeArchivio(QLatin1String(breve), sorgente, QString()));
    if (!altrui.isEmpty())
        return QStringLiteral("Impossibile leggere le voci di spesa e le tabelle del condominio ") + nome +
               QStringLiteral(": ") + TestoLetturaNegata(altrui) +
               QStringLiteral(". Non è stato copiato nulla: ") + ConsiglioLetturaNegata() +
               QStringLiteral(" e ripetere la copia, oppure ") + altro + QLatin1Char('.');
    return QString();
}

// Whether the condominium's tables (arch_tab, open) hold any table.
bool TabelleRegistrate()
{
    Inizio(arch_tab, 0);
    DatiTabella t;
    return LeggiSuccessivo(arch_tab, 0, t) == 0;
}

} // namespace copiaspe_detail

bool CopiaVociETabelle(const QString& sorgente, const QString& descrizione, bool* sparita)
{
    if (sparita) *sparita = false;
    // A source that could not be read, told in words when they say more
    // than the store's report: nothing was copied, nor registered.
    auto non_letta = [&](const char* breve, int16_t stato, int16_t archivio, int16_t posizione) {
        bool andata = false;
        const QString testo = copiaspe_detail::SorgenteNonLetta(sorgente, descrizione, breve, stato, andata);
        stato_archivi = stato;
        if (testo.isEmpty())
            Errore_archivi(2, archivio, posizione);
        else
            Rifiuto_spiegato(testo, QStringLiteral("Attenzione"));
        if (sparita) *sparita = andata;
        copiaspe_detail::RileggiCondominio();
        return false;
    };
    auto rifiuta = [] {
        Beep();
        Messaggio(QStringLiteral("L'operazione non può essere effettuata. Ci sono delle tabelle già registrate."), 48,
                  QString());
        copiaspe_detail::RileggiCondominio();
        return false;
    };
    // Every archive the copy reads or writes is looked at before the first
    // is read: one another user damaged, emptied or moved away is told in
    // one message, nothing copied. This condominium's first, before its
    // tables are counted.
    const QStringList archivi = {NomeArchivio(QStringLiteral("spe"), codice_condominio, QString()),
                                 NomeArchivio(QStringLiteral("tab"), codice_condominio, QString()),
                                 NomeArchivio(QStringLiteral("spe"), sorgente, QString()),
                                 NomeArchivio(QStringLiteral("tab"), sorgente, QString())};
    ArchivioNonLeggibile guasto;
    auto non_leggibili = [&guasto](const QStringList& nomi) {
        guasto = PrimoArchivioNonLeggibile(nomi, LetturaArchivi::Apertura);
        return static_cast<bool>(guasto);
    };
    // Tells it, once nothing is held.
    auto mostra = [&] {
        using G = ArchivioNonLeggibile::Guasto;
        const qsizetype i = archivi.indexOf(guasto.archivio);
        // A source deleted on another workstation, or a file of it that
        // another user made for himself, is told as such: another
        // condominium may be chosen.
        bool andata = false;
        QString testo;
        if (i >= 2 && (guasto.guasto == G::Manca || guasto.guasto == G::LetturaNegata))
            testo = copiaspe_detail::SorgenteNonLetta(sorgente, descrizione, i == 2 ? "spe" : "tab",
                                                      guasto.guasto == G::Manca ? vmx::kMissing : vmx::kDiskError,
                                                      andata);
        if (!testo.isEmpty())
            Rifiuto_spiegato(testo, QStringLiteral("Attenzione"));
        else
            Rifiuto_spiegato(Testo_archivio_non_leggibile(
                guasto, QStringLiteral("La copia delle voci di spesa e delle tabelle non è stata effettuata: nessun "
                                       "dato è stato modificato.")));
        if (sparita) *sparita = andata;
        // The registry that cannot be read is not read again.
        if (i >= 0)
            copiaspe_detail::RileggiCondominio();
        return false;
    };
    if (non_leggibili(archivi.mid(0, 2)))
        return mostra();
    // The registry, which takes this condominium's count of tables, judged
    // at its name (the program keeps it open: another file put in its place
    // since is found).
    guasto = PrimoArchivioNonLeggibile({NomeArchivio(QStringLiteral("condo"))}, LetturaArchivi::Apertura, true);
    if (guasto)
        return mostra();
    Apri_tab();
    const bool con_tabelle = copiaspe_detail::TabelleRegistrate();
    Chiudi_tab();
    if (con_tabelle)
        return rifiuta();
    // The source's items and tables as they stand at one moment: its own
    // archives are held alone while they are read (a registration of
    // another workstation under way there is waited for, none comes in
    // between), then let go before anything is written here.
    std::vector<std::pair<QString, DatiVoceSpesa>> voci;
    std::vector<std::pair<QString, DatiTabella>> tabelle;
    {
        TenutaArchivi tenuta;
        int16_t letto = tenuta.Prendi({NomeArchivio(QStringLiteral("spe"), sorgente, QString()),
                                       NomeArchivio(QStringLiteral("tab"), sorgente, QString())},
                                      QStringLiteral("la copia delle voci di spesa e delle tabelle dal condominio ") +
                                          sorgente);
        if (letto != 0) {
            tenuta.Rilascia();
            stato_archivi = letto;
            if (letto != vmx::kBusy)
                return non_letta("spe", letto, kArchivioSpese, 2312);
            Rifiuto_spiegato(Testo_gestione_occupata(QStringLiteral("la copia delle voci di spesa e delle tabelle")),
                             QStringLiteral("Archivio in uso"));
            copiaspe_detail::RileggiCondominio();
            return false;
        }
        // The source's, looked at under the hold before they are read
        // (this condominium's again too).
        if (non_leggibili(archivi)) {
            tenuta.Rilascia();
            return mostra();
        }
        int16_t archivio = kArchivioSpese, posizione = 2312;
        const char* breve = "spe";
        letto = copiaspe_detail::LeggiSorgente("spe", sorgente, voci);
        if (letto == 0) {
            archivio = kArchivioTabella;
            posizione = 1312;
            breve = "tab";
            letto = copiaspe_detail::LeggiSorgente("tab", sorgente, tabelle);
        }
        tenuta.Rilascia();
        // What could not be read is told, and nothing is copied.
        if (letto != 0)
            return non_letta(breve, letto, archivio, posizione);
    }
    Apri_spe();
    Apri_tab();
    int massima_tabella = 0, ignorato = 0;
    bool ok = true;
    bool registrate = false;
    {
        // The condominium's record is read again under its archive's lock,
        // with the items and tables taken too; and the tables are looked at
        // again: another workstation may have registered one, or copied
        // them, since the check above.
        GruppoScritture gruppo;
        ok = gruppo.Prendi({{arch_spe, kArchivioSpese}, {arch_tab, kArchivioTabella}, {arch_condo, kArchivioCondominio}},
                           2312) == 0;
        registrate = ok && copiaspe_detail::TabelleRegistrate();
        ok = ok && !registrate &&
             copiaspe_detail::CopiaRighe(voci, arch_spe, kArchivioSpese, 2312, ignorato) &&
             copiaspe_detail::CopiaRighe(tabelle, arch_tab, kArchivioTabella, 1312, massima_tabella);
        if (ok) {
            copiaspe_detail::RileggiCondominio();
            recw_condo = rec_condo;
            recw_condo.ultima_tabella = static_cast<int16_t>(massima_tabella + 1);
            if (Scrivi(arch_condo, codice_condominio, recw_condo, 2) != 0) {
                Errore_archivi(2, kArchivioCondominio, 774);
                ok = false;
            }
        }
        if (ok && gruppo.Conferma() != 0) {
            Errore_archivi(4, kArchivioSpese, 2312);
            ok = false;
        }
    }
    Chiudi_spe();
    Chiudi_tab();
    if (registrate)
        return rifiuta();
    copiaspe_detail::RileggiCondominio();
    return ok;
}

COPIASPE::COPIASPE() : FinestraBilancio("COPIASPE", QStringLiteral("Copia voci di spese e tabelle"), true)
{
    auto* g = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("Copia le voci di spesa e le tabelle dal condominio"), this);
    label->setObjectName(QStringLiteral("Label1"));
    g->addWidget(label, 0, 0);
    combo1 = new QComboBox(this);
    combo1->setObjectName(QStringLiteral("combo1"));
    combo1->setMinimumWidth(320);
    g->addWidget(combo1, 1, 0);
    combo100 = new QComboBox(this);
    combo100->setObjectName(QStringLiteral("combo100"));
    combo100->hide();
    command1 = Pulsante("command1", QStringLiteral("OK"));
    Command2 = PulsanteChiudi("Command2");
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(command1);
    p->addWidget(Command2);
    g->addLayout(p, 2, 0);
    connect(command1, &QPushButton::clicked, this, &COPIASPE::command1_Click);

    const std::string corrente = rec_condo.descrizione;
    DatiCondominio c;
    QString chiave;
    Inizio(arch_condo, 1);
    while (LeggiSuccessivo(arch_condo, 1, c, &chiave) == 0) {
        if (c.descrizione == corrente) continue;
        // Codes that hold no condominium have no description: nothing to copy.
        if (c.descrizione.empty()) continue;
        combo1->addItem(QString::fromStdString(c.descrizione));
        combo100->addItem(chiave);
    }
    combo1->setCurrentIndex(-1);
    copiaspe_detail::RileggiCondominio();
}

void COPIASPE::command1_Click()
{
    const int i = combo1->currentIndex();
    if (combo1->currentText().isEmpty() || i < 0) return;
    bool sparita = false;
    if (CopiaVociETabelle(combo100->itemText(i), combo1->itemText(i), &sparita)) {
        close();
        return;
    }
    // A source deleted elsewhere is no longer offered: another is chosen.
    if (sparita) {
        combo1->removeItem(i);
        combo100->removeItem(i);
        combo1->setCurrentIndex(-1);
        combo1->setFocus();
    }
}

} // namespace zp
