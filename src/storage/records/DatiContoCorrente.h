#pragma once
#include "storage/RecordIO.h"

namespace zp {

// Name of the account that stands for the cash on hand; every new
// condominium starts with it.
inline constexpr const char* DescrizioneCassaContante = "Cassa contante";

// A bank account of the period (archive "cc", key: the account code
// "00000" from the counter "conto", shared with persons and suppliers).
// The account's balance is saldo_precedente + saldo_movimenti.
struct DatiContoCorrente {
    static constexpr const char* layout = "x30$,$,$,$,$,$,$,$,$,$,#,#,#,#,#,$,$";
    std::string descrizione;  // name of the account; index 1
    std::string indirizzo;    // address of the bank
    std::string citta;
    std::string numero_conto;
    std::string abi;          // bank code
    std::string cab;          // branch code
    std::string telefono;
    std::string contatto;     // further contact, shown under the telephone
    std::string fax;
    std::string note;         // rich text
    double saldo_movimenti = 0;  // sum of dare - avere over the account's movements
    double saldo_precedente = 0; // balance brought forward from the previous period
    double riserva13 = 0;
    double riserva14 = 0;
    double riserva15 = 0;
    std::string riserva16;
    std::string riserva17;

    template <class V> void campi(V& v)
    {
        v(descrizione); v(indirizzo); v(citta); v(numero_conto); v(abi); v(cab);
        v(telefono); v(contatto); v(fax); v(note); v(saldo_movimenti);
        v(saldo_precedente); v(riserva13); v(riserva14); v(riserva15);
        v(riserva16); v(riserva17);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiContoCorrente rec_cc, recw_cc;

// Copies the read buffer into the write buffer, all 17 fields, before an
// account is rewritten with its new balance.
void Copia_record_cc();

} // namespace zp
