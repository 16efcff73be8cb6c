/*
 * Holds the payment codes with their texts in one constant table and converts between a code, its
 * text and the list item shown for it. VoceCausaleCU puts the code in a fixed three-character
 * column and CodiceVoceCausale reads it back from there, so the two must change together.
 * VociCausaliCU and TestoCausaleCU both walk the table, whose order is therefore also the order of
 * the list.
 */
#include "withholding/CausaliCU.h"

namespace zp {

// The array lives as long as the program, so callers may keep the reference and the pointers in
// it. The size 27 is written twice here and once in the header: an extra entry does not compile
// until they all change, while a missing one would leave a last entry with null pointers. Codes
// must stay within two characters, because CodiceVoceCausale reads no more.
const std::array<CausaleCU, 27>& CausaliCU()
{
    // The text of "H" ends with one blank, as the model prints it.
    static const std::array<CausaleCU, 27> tabella = {{
        {"A", "prestazioni di lavoro autonomo rientranti nell’esercizio di arte o professione abituale"},
        {"B", "utilizzazione economica, da parte dell’autore o dell’inventore, di opere dell’ingegno, di brevetti industriali e di processi, formule o informazioni relativi ad esperienze acquisite in campo industriale, commerciale o scientifico"},
        {"C", "utili derivanti da contratti di associazione in partecipazione e da contratti di cointeressenza, quando l’apporto è costituito esclusivamente dalla prestazione di lavoro"},
        {"D", "utili spettanti ai soci promotori ed ai soci fondatori delle società di capitali"},
        {"E", "levata di protesti cambiari da parte dei segretari comunali"},
        {"G", "indennità corrisposte per la cessazione di attività sportiva professionale"},
        {"H", "indennità corrisposte per la cessazione dei rapporti di agenzia delle persone fisiche e delle società di persone con esclusione delle somme maturate entro il 31 dicembre 2003, già imputate per competenza e tassate come reddito d’impresa "},
        {"I", "indennità corrisposte per la cessazione da funzioni notarili"},
        {"L", "redditi derivanti dall’utilizzazione economica di opere dell’ingegno, di brevetti industriali e di processi, formule e informazioni relativi a esperienze acquisite in campo industriale, commerciale o scientifico, che sono percepiti dagli aventi causa a titolo gratuito (ad es. eredi e legatari dell’autore e inventore)"},
        {"L1", "redditi derivanti dall’utilizzazione economica di opere dell’ingegno, di brevetti industriali e di processi, formule e informazioni relativi a esperienze acquisite in campo industriale, commerciale o scientifico, che sono percepiti da soggetti che abbiano acquistato a titolo oneroso i diritti alla loro utilizzazione"},
        {"M", "prestazioni di lavoro autonomo non esercitate abitualmente"},
        {"M1", "redditi derivanti dall’assunzione di obblighi di fare, di non fare o permettere"},
        {"N", "indennità di trasferta, rimborso forfetario di spese, premi e compensi erogati nell’esercizio diretto di attività sportive dilettantistiche; in relazione a rapporti di collaborazione coordinata e continuativa di carattere amministrativo-gestionale di natura non professionale resi a favore di società e associazioni sportive dilettantistiche e di cori, bande e filodrammatiche da parte del direttore e dei collaboratori tecnici"},
        {"O", "prestazioni di lavoro autonomo non esercitate abitualmente, per le quali non sussiste l’obbligo di iscrizione alla gestione separata (Circ. INPS n. 104/2001)"},
        {"O1", "redditi derivanti dall’assunzione di obblighi di fare, di non fare o permettere, per le quali non sussiste l’obbligo di iscrizione alla gestione separata (Circ. INPS n. 104/2001)"},
        {"P", "compensi corrisposti a soggetti non residenti privi di stabile organizzazione per l’uso o la concessione in uso di attrezzature industriali, commerciali o scientifiche che si trovano nel territorio dello Stato ovvero a società svizzere o stabili organizzazioni di società svizzere che possiedono i requisiti di cui all’art. 15, comma 2 dell’Accordo tra la Comunità europea e la Confederazione svizzera del 26 ottobre 2004 (pubblicato in G.U.C.E. del 29 dicembre 2004 n.L385/30)"},
        {"Q", "provvigioni corrisposte ad agente o rappresentante di commercio monomandatario"},
        {"R", "provvigioni corrisposte ad agente o rappresentante di commercio plurimandatario"},
        {"S", "provvigioni corrisposte a commissionario"},
        {"T", "provvigioni corrisposte a mediatore"},
        {"U", "provvigioni corrisposte a procacciatore di affari"},
        {"V", "provvigioni corrisposte a incaricato per le vendite a domicilio; provvigioni corrisposte a incaricato per la vendita porta a porta e per la vendita ambulante di giornali quotidiani e periodici (L. 25 febbraio 1987, n. 67)"},
        {"V1", "redditi derivanti da attività commerciali non esercitate abitualmente (ad esempio, provvigioni corrisposte per prestazioni occasionali ad agente o rappresentante di commercio, mediatore, procacciatore d’affari o incaricato per le vendite a domicilio)"},
        {"W", "corrispettivi erogati nel 2014 per prestazioni relative a contratti d’appalto cui si sono resi applicabili le disposizioni contenute nell’art. 25-ter del D.P.R. n. 600 del 29 settembre 1973"},
        {"X", "canoni corrisposti nel 2004 da società o enti residenti ovvero da stabili organizzazioni di società estere di cui all’art. 26-quater, comma 1, lett. a) e b) del D.P.R. 600 del 29 settembre 1973, a società o stabili organizzazioni di società, situate in altro stato membro dell’Unione Europea in presenza dei requisiti di cui al citato art. 26-quater, del D.P.R. 600 del 29 settembre 1973, per i quali è stato effettuato, nell’anno 2006, il rimborso della ritenuta ai sensi dell’art. 4 del D.Lgs. 30 maggio 2005 n. 143"},
        {"Y", "canoni corrisposti dal 1° gennaio 2005 al 26 luglio 2005 da società o enti residenti ovvero da stabili organizzazioni di società estere di cui all’art. 26-quater, comma 1, lett. a) e b) del D.P.R. n. 600 del 29 settembre 1973, a società o stabili organizzazioni di società, situate in altro stato membro dell’Unione Europea in presenza dei requisiti di cui al citato art. 26-quater, del D.P.R. n. 600 del 29 settembre 1973, per i quali è stato effettuato, nell’anno 2006, il rimborso della ritenuta ai sensi dell’art. 4 del D.Lgs. 30 maggio 2005 n. 143"},
        {"Z", "titolo diverso dai precedenti"},
    }};
    return tabella;
}

// Pads the code so that the texts start at the same position: "A" is followed by two blanks, "L1"
// by one. The text is added untrimmed, so the closing blank of "H" is kept.
QString VoceCausaleCU(const CausaleCU& causale)
{
    // The codes are plain ASCII, but the texts hold accented letters and typographic apostrophes,
    // which would come out garbled if read as Latin-1.
    return QString::fromLatin1(causale.codice).leftJustified(3, u' ') + QString::fromUtf8(causale.testo);
}

// Item i of the result belongs to entry i of the table, so a row number in an unsorted list filled
// from it also finds the causale.
QStringList VociCausaliCU()
{
    QStringList voci;
    for (const CausaleCU& c : CausaliCU())
        voci << VoceCausaleCU(c);
    return voci;
}

// Undoes the padding of VoceCausaleCU: an item starting with "L1 " gives "L1", while one starting
// with "A" and two blanks gives "A" and a blank, which the trim removes. A bare code such as "M1"
// comes back unchanged. Other text simply yields its first two characters, with no check against
// the table.
QString CodiceVoceCausale(const QString& voce)
{
    return voce.left(2).trimmed();
}

// Searches the table from the top for an exact match. Neither "a" nor "A" with its padding finds
// anything, so the text of a list item must go through CodiceVoceCausale first.
QString TestoCausaleCU(const QString& codice)
{
    for (const CausaleCU& c : CausaliCU())
        if (codice == QLatin1String(c.codice)) return QString::fromUtf8(c.testo);
    // An empty code also ends here, since no entry has one.
    return QString();
}

} // namespace zp
