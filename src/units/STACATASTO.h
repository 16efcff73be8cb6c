// STACATASTO "Stampa registro anagrafe condominiale": the condominium
// registry of the current condominium and period, unit by unit in the order
// of the units' sort key: the unit with its cadastral data, its owner, its
// co-owners and its tenant, each person with the fiscal code.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <string>

class QCheckBox;
class QPushButton;

namespace zp {

struct DatiUnita;


// The lines of the registry's column heading: units, persons, separator.
QStringList Intestazione_registro_anagrafe();

// The unit line: the unit line of the lists (description 16, staircase 6,
// floor 6) with the interior in 10 characters, then foglio, particella and
// subalterno in 11 each. The interior is printed whole (one longer than its
// column is followed by one blank and the line grows); the cadastral values
// are cut: foglio and particella to their first 10 characters, subalterno to
// its first 11, so their columns stay in place.
QString Riga_unita_registro(const DatiUnita& unita);

// A person line: the name in 31 characters (a longer one whole, followed by
// a blank), then the fiscal code.
QString Riga_persona_registro(const QString& nome, const QString& codice_fiscale);

// The block of a unit: unit line, owner line (printed also for nobody),
// co-owner lines, "Inquilino" and the tenant line when there is a tenant,
// separator. Persons are read from arch_pp, which the caller keeps open. The
// owner is Proprietario_unita's (the former owner read first when a change
// of owner is registered); an owner, former owner or tenant that cannot be
// read gives a beep and "Il nominativo non risulta più registrato" and counts
// as nobody; a co-owner that cannot be read is left out.
QStringList Blocco_unita_registro(const DatiUnita& unita);

// Prints the registry (with `anteprima` in the preview window first). A new
// page with the page heading starts after the unit block that takes the
// page's line count past righe_pagina, when a unit follows. Nothing is
// printed when edi or pp cannot be opened (the failure is reported).
void Stampa_registro_anagrafe(bool anteprima);

class STACATASTO : public QWidget {
    Q_OBJECT

public:
    explicit STACATASTO(QWidget* genitore = nullptr);

    QCheckBox* Check10 = nullptr;     // "Anteprima di stampa"
    QPushButton* Command1 = nullptr;  // "OK", pressed by Enter
    QPushButton* Command2 = nullptr;  // "&Annulla", pressed by Escape

    void Command1_Click();
};

} // namespace zp
