// The copy of the expense items and tables of another condominium while a
// workstation there registers and deletes tables with items on them, one
// after the other, from before the first copy until after the last one:
// every copy is the source as it stood at one moment, no item copied on a
// table the copy lacks, no table copied past the table counter.
#include "FixtureBilancio.h"

#include "budget/COPIASPE.h"
#include "budget/VociSpesa.h"
#include "condominium/Tabelle.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiTabella.h"
#include "support/PostazioneFiglia.h"
#include "support/RecordArchivio.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

namespace zp::test {
namespace {

// The copies made while the other workstation registers.
constexpr int kCopieVociDuranteRegistrazioni = 40;

// Empty when every item of `voci` names a table of `tabelle` (or none) and
// no table is past the counter `ultima` (the last number given); otherwise
// each fault, one a line.
std::string VociSuTabelle(const std::map<QString, DatiVoceSpesa>& voci, const std::map<QString, DatiTabella>& tabelle,
                          int ultima)
{
    std::string guasti;
    for (const auto& [k, v] : voci)
        if (v.numero_tabella != 0 && !tabelle.count(Chiave_tabella(v.numero_tabella)))
            guasti += "item " + k.toStdString() + " on the table " + std::to_string(v.numero_tabella) +
                      " the condominium lacks\n";
    for (const auto& [k, t] : tabelle)
        if (k.toInt() > ultima)
            guasti += "table " + k.toStdString() + " past the counter " + std::to_string(ultima) + "\n";
    return guasti;
}

// Aurora (001, without tables: the copies go there) and Borea (002, the
// source: a table with many items, its own period's registrations).
class CopiaVociDuranteRegistrazioni : public FixtureBilancio {
protected:
    void SetUp() override
    {
        FixtureBilancio::SetUp();
        DatiCondominio borea;
        borea.descrizione = "Condominio Borea";
        borea.attivo = 1;
        borea.ultima_tabella = 999;
        Scrivi(arch_condo, QStringLiteral("002"), borea, 0);
        for (const char* b : {"spe", "tab"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b), QStringLiteral("002"), QString()), QLatin1String(b)),
                      0);
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("mc"), QStringLiteral("002"), QStringLiteral("02")),
                               QStringLiteral("mc")),
                  0);
        DatiTabella generale;
        generale.descrizione = "Generale";
        generale.tipo = TipoTabella_Millesimale;
        Metti(NomeArchivio(QStringLiteral("tab"), QStringLiteral("002"), QString()), QStringLiteral("001"), generale);
        for (int n = 0; n < 150; ++n) {
            DatiVoceSpesa v;
            v.descrizione = QStringLiteral("Voce %1").arg(n, 3, 10, QLatin1Char('0')).toStdString();
            v.categoria = "Generali";
            v.numero_tabella = 1;
            v.percentuale_proprietario = 100;
            Metti(NomeArchivio(QStringLiteral("spe"), QStringLiteral("002"), QString()),
                  QString::fromStdString(v.descrizione), v);
        }
    }

    // One round of Borea's workstation: a table registered with an item on
    // it, then the item and the table deleted. The tables take the numbers
    // from 2 to 901 in turn, the counter standing past them all: however
    // many rounds a machine runs, none is without its table.
    static void TabellaConVoce(int n)
    {
        const int numero = 2 + n % 900;
        DatiTabella t;
        t.descrizione = QStringLiteral("Tabella %1").arg(n).toStdString();
        t.tipo = TipoTabella_Millesimale;
        const QString chiave = Chiave_tabella(numero);
        if (Registra_tabella(chiave, t) != EsitoNuovaTabella::Registrata)
            return;
        DatiVoceSpesa v;
        v.descrizione = QStringLiteral("Zona %1").arg(n).toStdString();
        v.categoria = "Generali";
        v.numero_tabella = static_cast<int16_t>(numero);
        v.percentuale_proprietario = 100;
        if (ScriviVoceSpesa(v, chiave, true) == EsitoScritturaVoce::Scritta)
            CancellaVoceSpesa(QString::fromStdString(v.descrizione));
        bool eliminata = false;
        Elimina_tabella(chiave, QString::fromStdString(t.descrizione), &eliminata);
    }

    static std::map<QString, DatiTabella> TabelleDi(const QString& condominio)
    {
        return RecordArchivio<DatiTabella>(NomeArchivio(QStringLiteral("tab"), condominio, QString()));
    }
    static std::map<QString, DatiVoceSpesa> VociDi(const QString& condominio)
    {
        return RecordArchivio<DatiVoceSpesa>(NomeArchivio(QStringLiteral("spe"), condominio, QString()));
    }
};

TEST_F(CopiaVociDuranteRegistrazioni, EveryCopyIsTheSourceAtOneMoment)
{
    // Nothing of the store open: the process forked now shares no connection.
    ChiudiArchivio(arch_pr);
    ChiudiArchivio(arch_condo);
    arch_pr = arch_condo = 0;
    PostazioneFiglia borea;
    borea.Avvia([](PostazioneFiglia& f) -> int {
        codice_condominio = QStringLiteral("002");
        Apri_condo();
        Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
        return f.GiraFinoAlVia([](int32_t giro) { TabellaConVoce(giro); });
    });
    ASSERT_TRUE(borea.Ascolta());
    Apri_condo();
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);

    for (int n = 1; n <= kCopieVociDuranteRegistrazioni; ++n) {
        SCOPED_TRACE("copy " + std::to_string(n));
        // Aurora without tables nor items, as a condominium the copy takes.
        for (const auto& [k, t] : TabelleDi(QStringLiteral("001")))
            Cancella1("tab", k);
        for (const auto& [k, v] : VociDi(QStringLiteral("001")))
            Cancella1("spe", k);
        messaggi.azzera();
        ASSERT_TRUE(CopiaVociETabelle(QStringLiteral("002"))) << messaggi.testi().join('|').toStdString();
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        const auto voci = VociDi(QStringLiteral("001"));
        EXPECT_GE(voci.size(), 150u);
        EXPECT_EQ(VociSuTabelle(voci, TabelleDi(QStringLiteral("001")), rec_condo.ultima_tabella), "");
    }

    const int32_t giri = borea.Giri();
    ASSERT_GE(giri, 1);
    EXPECT_EQ(borea.Fine(), 0);
    std::printf("rounds of Borea meanwhile: %d\n", giri);
    DatiCondominio sorgente;
    ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("002"), sorgente), 0);
    EXPECT_EQ(VociSuTabelle(VociDi(QStringLiteral("002")), TabelleDi(QStringLiteral("002")), sorgente.ultima_tabella),
              "");
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
}

// A source whose items or tables cannot be read (their archive gone): the
// copy tells it in one message, naming the file of that condominium and
// what to do, and writes nothing, neither items nor tables nor the table
// counter (it used to report it and copy the rest as if done).
TEST_F(CopiaVociDuranteRegistrazioni, ASourceThatCannotBeReadIsToldAndNothingIsWritten)
{
    DatiCondominio sorgente;
    ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("002"), sorgente), 0);
    const QString nome = QString::fromStdString(sorgente.descrizione).trimmed() + QStringLiteral(" (codice 002)");
    for (const char* breve : {"spe", "tab"}) {
        SCOPED_TRACE(breve);
        const QDir d(cartella_dati);
        for (const QString& n : d.entryList({QStringLiteral("002") + QLatin1String(breve) + QStringLiteral(".*")},
                                            QDir::Files))
            ASSERT_TRUE(QFile::remove(d.filePath(n)));
        const auto tabelle = TabelleDi(QStringLiteral("001"));
        const auto voci = VociDi(QStringLiteral("001"));
        DatiCondominio prima;
        ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), prima), 0);
        messaggi.azzera();
        EXPECT_FALSE(CopiaVociETabelle(QStringLiteral("002")));
        const bool spe = qstrcmp(breve, "spe") == 0;
        EXPECT_EQ(messaggi.testi(),
                  QStringList(QStringLiteral("La copia delle voci di spesa e delle tabelle non è stata effettuata: "
                                             "nessun dato è stato modificato. Nel condominio ") +
                              nome + QStringLiteral(" manca il file \"002") + QLatin1String(breve) +
                              QStringLiteral(".ISM\" (archivio \"") +
                              (spe ? QStringLiteral("spese") : QStringLiteral("tabella")) +
                              QStringLiteral("\"), eliminato o spostato da un altro utente o da un altro programma. "
                                             "Rimettere il file al suo posto, oppure ripristinare un backup del "
                                             "condominio ") +
                              nome + QStringLiteral(" con \"Ripristino archivi\" (menu Varie), e ripetere "
                                                    "l'operazione.")));
        EXPECT_EQ(TabelleDi(QStringLiteral("001")).size(), tabelle.size());
        EXPECT_EQ(VociDi(QStringLiteral("001")).size(), voci.size());
        DatiCondominio dopo;
        ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), dopo), 0);
        EXPECT_EQ(dopo.ultima_tabella, prima.ultima_tabella);
        ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(breve), QStringLiteral("002"), QString()),
                               QLatin1String(breve)),
                  0);
    }
}

} // namespace
} // namespace zp::test
