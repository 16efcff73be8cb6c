/*
 * Saves a compilation as two text files with the same name, ".cug" for the header and ".cu1" for
 * the rows, and reads them back. Both hold one value per line with no labels, so a value is known
 * by its position alone and the writing and reading orders must change together. Saving writes the
 * header first and undoes it if the rows fail. Opening checks the line counts and the two list
 * positions before it builds anything, and hands the result over at the end.
 */
#include "cu/SalvataggioCU.h"

#include "cu/RigheCU.h"
#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"
#include "storage/QRB1.h"

#include <QDir>
#include <QFile>

namespace zp {

namespace {

// Three type flags, 21 texts and two list positions make 26.
constexpr int kLineeTestataCU = 26;
// The 43 cells and the empty line that closes a row: 44.
constexpr int kLineeRigaCU = kCelleRigaCU + 1;

// Puts all lines into one buffer and writes it with a single call. `errore` is set on failure
// without a test, so it must not be null.
bool ScriviLineeCU(const QString& percorso, const QStringList& linee, QString* errore)
{
    QByteArray dati;
    for (const QString& l : linee)
        dati += TestoCodicePagina1252(l) + QByteArrayLiteral("\r\n");
    QString motivo;
    if (ScriviFileIntero(percorso, dati, &motivo))
        return true;
    *errore = TestoFileNonScritto(percorso, motivo);
    return false;
}

// The lines of a file; false when it cannot be read or a line lacks its
// CR LF.
bool LeggiLineeCU(const QString& percorso, QStringList& linee, QString* errore = nullptr)
{
    // Only a plain file, never waited on nor reached through a link at its
    // name.
    QByteArray dati;
    if (LeggiFileIntero(percorso, dati, errore) != EsitoLettura::Letto) return false;
    linee.clear();
    // An empty file is valid and has no lines: it is what saving a compilation without rows
    // produces. An empty header is turned down later by its line count.
    if (dati.isEmpty()) return true;
    if (!dati.endsWith("\r\n")) return false;
    // "a", CR LF, "b", CR LF splits at LF into "a" with CR, "b" with CR and an empty tail; the
    // tail goes, and the loop takes off the CRs.
    QList<QByteArray> parti = dati.split('\n');
    parti.removeLast(); // what follows the last line end
    for (const QByteArray& l : parti) {
        if (!l.endsWith('\r')) return false;
        linee << TestoDaCodicePagina1252(l.chopped(1));
    }
    return true;
}

// ApriCompilazioneCU compares these words exactly, case included.
QString Vero(bool si)
{
    return si ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// Appended without a separator, so cartella_dati has to end with one.
QString CartellaCompilazioniCU()
{
    return cartella_dati + QStringLiteral("CU2015/Dati/");
}

QStringList LineeTestataCU(const CompilazioneCU& c)
{
    const TestataCU& t = c.testata;
    return {Vero(t.tipo == TipoComunicazioneCU::Ordinaria),
            Vero(t.tipo == TipoComunicazioneCU::Sostitutiva),
            Vero(t.tipo == TipoComunicazioneCU::Annullamento),
            t.protocollo,
            t.progressivo,
            t.codice_fiscale,
            t.denominazione,
            t.cognome,
            t.nome,
            t.comune,
            t.provincia,
            t.cap,
            t.indirizzo,
            t.telefono,
            t.email,
            t.codice_attivita,
            t.codice_sede,
            t.cf_rappresentante,
            t.cf_societa,
            t.cognome_rappresentante,
            t.nome_rappresentante,
            t.cf_intermediario,
            t.data_impegno,
            t.data_certificazione,
            QString::number(c.voce_carica),
            QString::number(c.voce_impegno)};
}

// Two rows give 88 lines, and no rows give an empty list and so an empty file.
QStringList LineeRigheCU(const std::vector<RigaCU>& righe)
{
    QStringList linee;
    for (const RigaCU& r : righe) {
        for (const QString& cella : r)
            linee << cella;
        linee << QString();
    }
    return linee;
}

// Returns an empty string on success, otherwise the message to show. Every check on the name, the
// folder and both paths comes before the first write, so a refusal there leaves an earlier
// compilation as it was.
QString SalvaCompilazioneCU(const QString& nome, const CompilazioneCU& c)
{
    // The name becomes part of a path: a separator in it would point to another folder, and a NUL
    // could cut the path short.
    if (nome.trimmed().isEmpty() || nome.contains(u'/') || nome.contains(u'\\') || nome.contains(QChar(0)))
        return QStringLiteral("Il codice fiscale \"%1\" non può essere il nome di un file").arg(nome);
    const QString cartella = CartellaCompilazioniCU();
    if (QString motivo; !CreaCartella(cartella, &motivo)) return motivo;
    const QString testata = cartella + nome + QStringLiteral(".cug");
    // A header planted as a link is neither read nor written through, nor
    // is anything else than a plain file at either name (a named pipe, a
    // socket, a folder): named before anything is written.
    for (const QString& f : {testata, cartella + nome + QStringLiteral(".cu1")}) {
        if (const QString collegamento = CollegamentoNelPercorso(f); !collegamento.isEmpty())
            return TestoFileNonScritto(f, TestoCollegamentoRifiutato(collegamento));
        if (const Voce voce = VoceAlNome(QFile::encodeName(f).toStdString());
            voce != Voce::Nessuna && voce != Voce::File)
            return TestoFileNonScritto(f, TestoNonFile(f, voce));
    }
    // The header as it was, put back when the rows cannot be written: the
    // two files of a compilation always belong together.
    QByteArray vecchi_dati;
    QString motivo;
    const EsitoLettura letta = LeggiFileIntero(testata, vecchi_dati, &motivo);
    const bool esisteva = letta == EsitoLettura::Letto;
    // A header that exists but cannot be read could not be put back later, so saving stops before
    // overwriting it.
    if (letta == EsitoLettura::Errore) return motivo;
    // Something else than a plain file at the header's name is named, and
    // nothing is written.
    if (letta == EsitoLettura::NonFile) return TestoFileNonScritto(testata, motivo);
    QString errore;
    if (!ScriviLineeCU(testata, LineeTestataCU(c), &errore)) return errore;
    if (!ScriviLineeCU(cartella + nome + QStringLiteral(".cu1"), LineeRigheCU(c.righe), &errore)) {
        // With no earlier header the new one is removed; otherwise CompilazioniSalvateCU, which
        // looks at headers alone, would list a compilation whose rows were not saved.
        if (esisteva)
            ScriviFileIntero(testata, vecchi_dati);
        else
            RimuoviFileSenzaCollegamenti(testata);
        return errore;
    }
    return QString();
}

// On false `c` is unchanged, because the data are gathered in a local object and moved at the end.
// A wrong line count or an unreadable position also gives false, without a reason being set in
// `motivo` here.
bool ApriCompilazioneCU(const QString& nome, CompilazioneCU& c, QString* motivo)
{
    const QString cartella = CartellaCompilazioniCU();
    QStringList testata, righe;
    if (!LeggiLineeCU(cartella + nome + QStringLiteral(".cug"), testata, motivo) || testata.size() < kLineeTestataCU)
        return false;
    if (!LeggiLineeCU(cartella + nome + QStringLiteral(".cu1"), righe, motivo) || righe.size() % kLineeRigaCU != 0)
        return false;
    bool ok_carica = false, ok_impegno = false;
    // Text that is not a number, an empty line included, clears the flag and the whole file is
    // refused; "13" and "13.0" both give 13.
    const int carica = qRound(testata[24].trimmed().toDouble(&ok_carica));
    const int impegno = qRound(testata[25].trimmed().toDouble(&ok_impegno));
    if (!ok_carica || !ok_impegno) return false;

    CompilazioneCU letta;
    TestataCU& t = letta.testata;
    t.tipo = testata[2] == QLatin1String("True")   ? TipoComunicazioneCU::Annullamento
             : testata[1] == QLatin1String("True") ? TipoComunicazioneCU::Sostitutiva
                                                   : TipoComunicazioneCU::Ordinaria;
    QString* campi[] = {&t.protocollo,        &t.progressivo,      &t.codice_fiscale,
                        &t.denominazione,     &t.cognome,          &t.nome,
                        &t.comune,            &t.provincia,        &t.cap,
                        &t.indirizzo,         &t.telefono,         &t.email,
                        &t.codice_attivita,   &t.codice_sede,      &t.cf_rappresentante,
                        &t.cf_societa,        &t.cognome_rappresentante, &t.nome_rappresentante,
                        &t.cf_intermediario,  &t.data_impegno,     &t.data_certificazione};
    for (int i = 0; i < 21; ++i)
        *campi[i] = testata[3 + i];
    // An ordinary communication refers to no earlier one, so saved references are dropped.
    if (t.tipo == TipoComunicazioneCU::Ordinaria) {
        t.protocollo.clear();
        t.progressivo.clear();
    }
    letta.voce_carica = carica;
    letta.voce_impegno = impegno;
    const QStringList cariche = VociCaricaCU();
    // A position outside the list gives an empty role text, while voce_carica keeps the number as
    // read.
    t.carica = carica >= 0 && carica < cariche.size() ? cariche[carica] : QString();
    t.impegno = impegno == 1 || impegno == 2 ? impegno : 0;
    for (int r = 0; r + kLineeRigaCU <= righe.size(); r += kLineeRigaCU) {
        RigaCU riga;
        for (int i = 0; i < kCelleRigaCU; ++i)
            riga[static_cast<std::size_t>(i)] = righe[r + i];
        letta.righe.push_back(riga);
    }
    c = std::move(letta);
    return true;
}

// The names come back sorted and without the four characters of ".cug", ready to be passed to
// ApriCompilazioneCU. A missing folder gives an empty list.
QStringList CompilazioniSalvateCU()
{
    QStringList nomi;
    const QDir cartella(CartellaCompilazioniCU());
    for (const QString& f : cartella.entryList({QStringLiteral("*.cug")}, QDir::Files, QDir::Name))
        nomi << f.left(f.size() - 4);
    return nomi;
}

} // namespace zp
