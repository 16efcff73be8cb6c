// Deletion of an owner or tenant of the current period. A person is deleted
// only when nothing of the period still names him: no unit as owner,
// tenant, new owner, new tenant or co-owner, and no row of the owners'
// ledger. A check that cannot read the archives deletes nothing.
#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace zp {

enum class UsoNominativo {
    Libero,        // nothing names the person
    InUso,         // a unit or a ledger row names the person
    ErroreLettura, // edi or sd could not be read (reported): unknown
    // Elimina_nominativo: the code holds no person, or one of another name
    // than the list showed (deleted, renamed or replaced meanwhile).
    Cambiato,
};

// Whether anything of the period names the person with code `codice` (the
// 5-digit pp key): every unit's owner, tenant, new owner, new tenant and
// co-owners, and the person's rows in the ledger. Opens and closes edi and
// sd.
UsoNominativo Uso_nominativo(const QString& codice);

// Deletes the person's record from pp when, read again under the write
// locks of edi, sd and pp, nothing names him: Libero when he is gone; InUso
// when something names him (nothing deleted); Cambiato when the code holds
// no person or, `nome_listato` given, one of another name (nothing
// deleted); ErroreLettura when an archive could not be taken or the
// deletion failed (reported).
UsoNominativo Elimina_nominativo(const QString& codice, const QString* nome_listato = nullptr);

class ANNPROP : public QWidget {
    Q_OBJECT

public:
    explicit ANNPROP(QWidget* genitore = nullptr);

    QComboBox* Nomi() const { return combo1; }
    QComboBox* Codici() const { return combo100; }

    // "&Elimina": the checks, the question, the deletion.
    void command1_Click();
    // "&Annulla": closes the window.
    void Command2_Click();

private:
    void Riempi_elenchi();

    QLabel* Label1 = nullptr;
    QComboBox* combo1 = nullptr;
    QComboBox* combo100 = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace zp
