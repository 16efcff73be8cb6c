// Units and persons as the tests of the print forms for persons and of the
// letters and labels write them into the period's archives: a unit with its
// owner, tenant, changes of hands and co-owners; a person taken away.
#pragma once

#include "storage/Archivi.h"
#include "storage/records/DatiUnita.h"

#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace zp::test {

// A unit as the tests describe it.
struct UnitaPersone {
    const char* chiave;          // building and unit, "01001"
    const char* proprietario = "";
    const char* inquilino = "";
    int16_t subentro_proprietario = 0;
    const char* nuovo_proprietario = "";
    int16_t subentro_inquilino = 0;
    const char* nuovo_inquilino = "";
    std::initializer_list<const char*> comproprietari = {};
};

// Writes the unit into "edi": staircase "A", floor "1", the flat from its
// key.
inline void MettiUnita(const UnitaPersone& p, const std::string& descrizione = "Appartamento")
{
    DatiUnita u;
    const std::string chiave = p.chiave;
    u.codice_edificio = chiave.substr(0, 2);
    u.interno = chiave.substr(2);
    u.scala = "A";
    u.piano = "1";
    u.descrizione = descrizione;
    u.codice_proprietario = p.proprietario;
    u.codice_inquilino = p.inquilino;
    u.subentro_proprietario = p.subentro_proprietario;
    u.codice_nuovo_proprietario = p.nuovo_proprietario;
    u.subentro_inquilino = p.subentro_inquilino;
    u.codice_nuovo_inquilino = p.nuovo_inquilino;
    size_t i = 1;
    for (const char* c : p.comproprietari)
        u.codici_comproprietari[i++] = c;
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("edi")), h), 0);
    ASSERT_EQ(Scrivi(h, QString::fromStdString(chiave), u, 0), 0);
    ChiudiArchivio(h);
}

// Takes the person away from "pp".
inline void TogliPersona(const QString& codice)
{
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pp")), h), 0);
    Cancella(h, codice);
    ChiudiArchivio(h);
}

} // namespace zp::test
