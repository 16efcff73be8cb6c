// The checks of archives made on threads of their own as the archives are
// given: each outcome is the one the store's check gives (a sound archive,
// one with a page overwritten, one cut short, a file that is no archive),
// whether it is asked for before or after the check is made.
#include <gtest/gtest.h>

#include "platform/VmxTestUtil.h"
#include "platform/vmx/VmxControlli.h"

#include <ostream>
#include <string>
#include <vector>

using namespace vmxtest;

namespace {

// An outcome as the check gives it: the description only of an archive
// it opened.
struct EsitoControllo {
    int16_t stato = -1;
    std::string risposta, layout;
    int chiave = -1, flags = -1;
    bool operator==(const EsitoControllo& a) const
    {
        return stato == a.stato && risposta == a.risposta &&
               (stato != 0 || (layout == a.layout && chiave == a.chiave && flags == a.flags));
    }
    friend std::ostream& operator<<(std::ostream& o, const EsitoControllo& e)
    {
        return o << e.stato << " \"" << e.risposta << "\" " << e.chiave << " " << e.flags << " " << e.layout;
    }
};

// The archives of the test: sound ones of some records each, one with a
// page overwritten, one cut short, a file that is no archive.
std::vector<std::string> Archivi(const std::string& cartella)
{
    std::vector<std::string> ism;
    for (int a = 0; a < 12; ++a) {
        const std::string nome = cartella + "a" + std::to_string(a);
        int32_t h = 0;
        EXPECT_EQ(vmx::VmxCreate(nome, kKeyLength, 0, 0, 0, kLayout), 0);
        EXPECT_EQ(vmx::VmxOpen(nome, 0, 0, h), 0);
        vmx::VmxGroupBegin();
        for (int r = 0; r < 200; ++r)
            vmx::VmxPut(h, std::to_string(10000000 + r), row("C" + std::to_string(r % 9), "20250101", std::string(300, 't')), 0);
        EXPECT_EQ(vmx::VmxGroupCommit(), 0);
        vmx::VmxClose(h);
        ism.push_back(nome + ".ISM");
    }
    std::string pagina = fileBytes(ism[3]);
    for (std::size_t i = 8192; i < 11000 && i < pagina.size(); ++i) pagina[i] = static_cast<char>(i * 31 % 256);
    writeFile(ism[3], pagina);
    const std::string intero = fileBytes(ism[5]);
    writeFile(ism[5], intero.substr(0, intero.size() / 2));
    writeFile(cartella + "niente.ISM", "non sono un archivio");
    ism.push_back(cartella + "niente.ISM");
    return ism;
}

EsitoControllo Diretto(const std::string& ism)
{
    EsitoControllo e;
    e.stato = vmx::VmxCheck(ism, e.risposta, e.chiave, e.flags, e.layout);
    return e;
}

TEST(ControlliArchivi, OgniEsitoEQuelloDelControlloDelloStore)
{
    zp::test::TempDir dir;
    const std::vector<std::string> ism = Archivi(dir.path());
    std::vector<EsitoControllo> attesi;
    for (const std::string& f : ism) attesi.push_back(Diretto(f));
    EXPECT_EQ(attesi[0].risposta, "ok");
    EXPECT_NE(attesi[3], attesi[0]);
    EXPECT_NE(attesi[5], attesi[0]);
    EXPECT_NE(attesi.back().stato, 0);

    // Asked for as soon as given (made by the caller, or waited for), or
    // once all are given; one thread or several.
    for (const std::size_t thread : {std::size_t(1), std::size_t(3)}) {
        for (const bool subito : {true, false}) {
            SCOPED_TRACE(std::to_string(thread) + (subito ? " asked at once" : " asked after"));
            vmx::ControlliArchivi controlli(thread);
            std::vector<EsitoControllo> trovati(ism.size());
            auto chiedi = [&](std::size_t i) {
                EsitoControllo& e = trovati[i];
                EXPECT_TRUE(controlli.Esito(ism[i], e.stato, e.risposta, e.chiave, e.flags, e.layout));
            };
            for (std::size_t i = 0; i < ism.size(); ++i) {
                controlli.Aggiungi(ism[i]);
                if (subito) chiedi(i);
            }
            if (!subito)
                for (std::size_t i = ism.size(); i-- > 0;) chiedi(i);
            EXPECT_EQ(trovati, attesi);
            EsitoControllo e;
            EXPECT_FALSE(controlli.Esito(dir.path() + "mai.ISM", e.stato, e.risposta, e.chiave, e.flags, e.layout));
        }
    }
    // Given and never asked for: dropped or waited for when it goes.
    {
        vmx::ControlliArchivi controlli;
        for (const std::string& f : ism) controlli.Aggiungi(f);
    }
}

} // namespace
