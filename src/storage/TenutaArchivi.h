// The archives of another condominium (its periods, its own archives) held
// alone while a command reads them to copy them here: what it copies is
// what they held at one moment, whatever the other workstations register
// there meanwhile (they wait for the reading, or are told which command
// holds them). The store's holds of the periods (vmx::TenutaGestioni) for
// the parts of the program that do not work with the store's own names.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace vmx {
class TenutaGestioni;
}

namespace zp {

class TenutaArchivi {
public:
    TenutaArchivi();
    ~TenutaArchivi(); // lets them go
    TenutaArchivi(const TenutaArchivi&) = delete;
    TenutaArchivi& operator=(const TenutaArchivi&) = delete;

    // Holds alone the places of the archives `archivi` (full names, as
    // NomeArchivio gives them), described to the other workstations as
    // `descrizione` ("la copia ..."): the registrations under way there are
    // waited for (about 10 s at most). 0 when held; otherwise the store's
    // status (85 when another workstation kept them: VmxLastFailure says
    // which command, when it is one), nothing held.
    int16_t Prendi(const std::vector<QString>& archivi, const QString& descrizione);
    // Lets them go: the other workstations write them again.
    void Rilascia();

private:
    std::unique_ptr<vmx::TenutaGestioni> tenuta_;
};

} // namespace zp
