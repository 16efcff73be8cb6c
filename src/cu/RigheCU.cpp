/*
 * Converts between the entry fields of a certification and its row of 43 cells, and supplies the
 * lists and column settings that go with them. Writing a row normalizes the fields by groups of
 * cells, and reading one back trims the cells and splits the advance payment off into a flag. The
 * cell number is the shared key: the conversions, the headings and the widths all count in the
 * same order, so moving a cell means changing them together. No state is kept between calls.
 */
#include "cu/RigheCU.h"

#include "withholding/CausaliCU.h"

namespace zp {

namespace {

QString MaiuscoloRigaCU(const QString& testo)
{
    QString m = testo;
    for (QChar& c : m)
        c = c.toUpper();
    return m;
}

} // namespace

// Nothing is checked here: an empty or malformed field goes into the row as it is, apart from the
// normalizing below.
RigaCU RigaDaCampi(const CampiRigaCU& campi, bool anticipazione)
{
    RigaCU r;
    for (int i : {0, 1, 2, 3})
        r[i] = MaiuscoloRigaCU(campi[i]).trimmed();
    // A date only partly typed differs from the mask and is kept, underscores included.
    r[4] = campi[4] == QLatin1String("__/__/____") ? QString() : campi[4];
    // These cells keep their outer spaces, unlike cells 0 to 3; CampiDaRiga drops them when the
    // row is selected.
    for (int i = 5; i <= 19; ++i)
        r[i] = MaiuscoloRigaCU(campi[i]);
    // Takes the code off the front of the list entry. A one-letter code keeps the space after it,
    // which is why VoceDaCodice trims before comparing.
    r[20] = campi[20].left(2);
    r[21] = campi[21].trimmed();
    // The flag decides this cell; whatever campi[22] holds is ignored.
    r[22] = anticipazione ? QStringLiteral("X") : QString();
    r[23] = campi[23];
    r[24] = campi[24];
    r[25] = campi[25].trimmed();
    for (int i = 26; i <= 42; ++i)
        r[i] = campi[i];
    return r;
}

// Not an exact inverse of RigaDaCampi: outer spaces are lost, so selecting a row and writing it
// back can change its cells.
CampiDaRigaCU CampiDaRiga(const RigaCU& riga)
{
    CampiDaRigaCU c;
    for (int i = 0; i < kCelleRigaCU; ++i)
        c.campi[i] = riga[i].trimmed();
    if (c.campi[3] != QLatin1String("M") && c.campi[3] != QLatin1String("F")) c.campi[3].clear();
    c.campi[22].clear();
    // Looks at the row's own cell, not the trimmed copy cleared just above, so "X" followed by a
    // space does not count as an advance payment.
    c.anticipazione = riga[22] == QLatin1String("X");
    return c;
}

// The comparison is case-sensitive and the first match wins. Cell "T" finds the entry "T" and not
// "T1", since both characters are compared. An empty cell finds the empty first entry, position 0,
// in the lists that have one.
int VoceDaCodice(const QStringList& voci, const QString& cella)
{
    const QString codice = cella.trimmed();
    for (int i = 0; i < voci.size(); ++i)
        if (voci[i].left(2).trimmed() == codice) return i;
    return -1;
}

// The empty entry at 0 makes position and code agree: "13 Amministratore di condominio" is at 13.
// Saved compilations store the position and not the text, so inserting or reordering entries would
// change the role of those already saved.
QStringList VociCaricaCU()
{
    return {
        QString(),
        QStringLiteral("01 Rappresentante legale, negoziale o di fatto, socio amministratore"),
        QStringLiteral("02 Rappresentante di minore, inabilitato o interdetto, ovvero curatore dell’eredità giacente"),
        QStringLiteral("03 Curatore fallimentare"),
        QStringLiteral("04 Commissario liquidatore (liquidazione coatta amministrativa ovvero amministrazione straordinaria)"),
        QStringLiteral("05 Commissario giudiziale"),
        QStringLiteral("06 Rappresentante fiscale di soggetto non residente"),
        QStringLiteral("07 Erede"),
        QStringLiteral("08 Liquidatore (liquidazione volontaria"),
        QStringLiteral("09 Soggetto tenuto a presentare la dichiarazione ai fini IVA per conto del soggetto estinto a seguito di operazioni straordinarie o altre trasformazioni sostanziali soggettive (cessionario d’azienda, società beneficiaria, incorporante, conferitaria, ecc.)"),
        QStringLiteral("10 Rappresentante fiscale di soggetto non residente con le limitazioni di cui all’art. 44, comma 3, del D.L. n. 331/1993"),
        QStringLiteral("11 Soggetto esercente l’attività tutoria del minore o interdetto in relazione alla funzione istituzionale rivestita"),
        QStringLiteral("12 Liquidatore (liquidazione volontaria di ditta individuale - periodo ante messa in liquidazione)"),
        QStringLiteral("13 Amministratore di condominio"),
        QStringLiteral("14 Soggetto che sottoscrive la dichiarazione per conto di una pubblica amministrazione"),
        QStringLiteral("15 Commissario liquidatore di una pubblica amministrazione"),
    };
}

// The positions 1 and 2 are the values of TestataCU::impegno, and 0 means none chosen; the order
// must stay.
QStringList VociImpegnoCU()
{
    return {QString(), QStringLiteral("Comunicazione predisposta dal contribuente"),
            QStringLiteral("Comunicazione predisposta da chi effettua l'invio")};
}

QStringList VociCausaliRigaCU()
{
    return QStringList{QString()} + VociCausaliCU();
}

QStringList VociCategorieCU()
{
    return {QString(), "A", "B", "C", "D", "E", "F", "G", "H", "K", "L", "M", "N", "P",
            "Q", "R", "S", "T", "T1", "T2", "T3", "T4", "U", "V", "W", "Y", "Z", "Z2"};
}

// The position is the cell number, so 22 is the advance payment and 23 the gross amount. Headings
// such as "Prov." and "Codice" occur more than once, so a column cannot be found by its text.
QStringList IntestazioniRigaCU()
{
    return {
        QStringLiteral("Cod. fiscale"),
        QStringLiteral("Cognome"),
        QStringLiteral("Nome"),
        QStringLiteral("Sesso"),
        QStringLiteral("Data nasc."),
        QStringLiteral("Comune"),
        QStringLiteral("Prov."),
        QStringLiteral("Categ."),
        QStringLiteral("Eventi"),
        QStringLiteral("Dom. fiscale 1/01/2014 Comune"),
        QStringLiteral("Prov."),
        QStringLiteral("Codice"),
        QStringLiteral("Dom. fiscale 1/01/2015 Comune"),
        QStringLiteral("Prov."),
        QStringLiteral("Codice"),
        QStringLiteral("C.F. rappresentante"),
        QStringLiteral("Codice identif. estero"),
        QStringLiteral("Residenza estera"),
        QStringLiteral("Via e numero civico"),
        QStringLiteral("Cod. stato"),
        QStringLiteral("Causale"),
        QStringLiteral("Anno"),
        QStringLiteral("Anticipaz."),
        QStringLiteral("Ammontare lordo corrisposto"),
        QStringLiteral("Somme non soggette per regime convenz."),
        QStringLiteral("Cod."),
        QStringLiteral("Altre somme non soggette"),
        QStringLiteral("Imponibile"),
        QStringLiteral("Ritenute a titolo di acconto"),
        QStringLiteral("Ritenute a titolo di imposta"),
        QStringLiteral("Ritenute sospese"),
        QStringLiteral("Addiz. regionale a titolo d'acconto"),
        QStringLiteral("Addiz. regionale a titolo d'imposta"),
        QStringLiteral("Addizionale regionale sospesa"),
        QStringLiteral("Addiz. comunale a titolo d'acconto"),
        QStringLiteral("Addiz. comunale a titolo d'imposta"),
        QStringLiteral("Addizionale comunale sospesa"),
        QStringLiteral("Imponibile anni precedenti"),
        QStringLiteral("Ritenute operate anni precedenti"),
        QStringLiteral("Contrib. prev. a carico soggetto erogante"),
        QStringLiteral("Contr. prev. a carico del percepiente"),
        QStringLiteral("Spese rimborsate"),
        QStringLiteral("Ritenute rimborsate"),
    };
}

// Shows cells 0 to 6, 20 and 23 to 28 and hides the others, which still hold their data. A value
// left out would shift the later widths and leave a zero at the end without a compile error.
std::array<int, kCelleRigaCU + 1> LarghezzeRigaCU()
{
    return {90, 90, 90, 40, 80, 80, 70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 65, 0, 0, 130, 130, 40, 130, 130, 130, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30};
}

} // namespace zp
