/*
 * Forwards the holds to vmx::TenutaGestioni, turning Qt names into the std::string lists it takes.
 */
#include "storage/TenutaArchivi.h"

#include "platform/vmx/VmxOperazione.h"

#include <QFile>

namespace zp {

TenutaArchivi::TenutaArchivi() : tenuta_(std::make_unique<vmx::TenutaGestioni>()) {}

// Defined here because unique_ptr needs the complete TenutaGestioni to delete it, and the header
// only declares it.
TenutaArchivi::~TenutaArchivi() = default;

int16_t TenutaArchivi::Prendi(const std::vector<QString>& archivi, const QString& descrizione)
{
    std::vector<std::string> nomi;
    nomi.reserve(archivi.size());
    for (const QString& a : archivi)
        nomi.push_back(QFile::encodeName(a).toStdString());
    return tenuta_->Prendi(nomi, descrizione.toStdString());
}

void TenutaArchivi::Rilascia()
{
    tenuta_->Rilascia();
}

} // namespace zp
