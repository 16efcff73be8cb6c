#include "LimiteSqlite.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>

#include <cstdio>
#include <cstdlib>

namespace prova {

namespace {

// A benchmark that cannot go on ends at once, without running the
// destructors of its globals (windows, archives) half-way through.
[[noreturn]] void Esci()
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(1);
}

[[noreturn]] void Fallito(sqlite3* db, const std::string& cosa)
{
    std::fprintf(stderr, "limite sqlite: %s: %s\n", cosa.c_str(), db ? sqlite3_errmsg(db) : "?");
    Esci();
}

void Esegui(sqlite3* db, const std::string& sql)
{
    char* errore = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &errore) != SQLITE_OK) {
        std::fprintf(stderr, "limite sqlite: %s: %s\n", sql.c_str(), errore ? errore : "?");
        Esci();
    }
}

// The page cache of every connection of a run, the one that writes (with
// the archives written attached, as a group of the store has them) and the
// ones that only read an archive: a read in key order or by key needs a few
// pages at a time, and each page of a larger cache would be memory touched
// for the first time, which costs more than reading the page again from
// the system's cache. A group's rewrite of more pages than that spills its
// pages to the file before the commit, which the journal keeps atomic: a
// 32 MB cache on the archives written made the limit of the final balance
// of 2,000 units touch 1,900 more pages (3,037 page faults against 1,110)
// and take 10-25% more than the same rows read and written plainly.
constexpr const char* kCacheScrittura = "-2048";
constexpr const char* kCacheLettura = "-2048";
// The connections that copy and compare the kept archives (outside the
// time).
constexpr const char* kCacheCopia = "-32768";

// A connection with the store's durability: rollback journal emptied after
// each commit, every commit synced, the page cache `cache` (as cache_size
// takes it).
sqlite3* Connessione(const std::string& file, const char* cache = kCacheCopia)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        Fallito(db, "open " + file);
    sqlite3_busy_timeout(db, 30000);
    Esegui(db, std::string("PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=FULL; PRAGMA cache_size=") + cache);
    return db;
}

// The whole database `da` copied over `a`, page for page, in one synced
// transaction of `a`.
void CopiaDatabase(const std::string& da, const std::string& a)
{
    sqlite3* sorgente = Connessione(da);
    sqlite3* destinazione = Connessione(a);
    sqlite3_backup* b = sqlite3_backup_init(destinazione, "main", sorgente, "main");
    if (!b) Fallito(destinazione, "backup " + da + " -> " + a);
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) Fallito(destinazione, "backup " + da + " -> " + a);
    sqlite3_close(sorgente);
    sqlite3_close(destinazione);
}

// Every value of the current row read, so that SQLite hands over its bytes.
long ToccaRiga(sqlite3_stmt* s)
{
    long n = 0;
    const int colonne = sqlite3_column_count(s);
    for (int c = 0; c < colonne; ++c) {
        switch (sqlite3_column_type(s, c)) {
        case SQLITE_INTEGER: n += static_cast<long>(sqlite3_column_int64(s, c)); break;
        case SQLITE_FLOAT: n += static_cast<long>(sqlite3_column_double(s, c)); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(s, c));
            const int byte = sqlite3_column_bytes(s, c);
            n += byte + (byte > 0 ? p[0] + p[byte - 1] : 0);
            break;
        }
        default: break;
        }
    }
    return n;
}

RigaSqlite RigaCorrente(sqlite3_stmt* s, int pos_pk)
{
    RigaSqlite r;
    const int colonne = sqlite3_column_count(s);
    r.colonne.resize(static_cast<std::size_t>(colonne));
    for (int c = 0; c < colonne; ++c) {
        RigaSqlite::Valore& v = r.colonne[static_cast<std::size_t>(c)];
        v.tipo = sqlite3_column_type(s, c);
        switch (v.tipo) {
        case SQLITE_INTEGER: v.intero = sqlite3_column_int64(s, c); break;
        case SQLITE_FLOAT: v.reale = sqlite3_column_double(s, c); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(s, c));
            v.byte.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, c)));
            break;
        }
        default: break;
        }
    }
    r.chiave = r.colonne[static_cast<std::size_t>(pos_pk)].byte;
    return r;
}

void Lega(sqlite3_stmt* s, int i, const RigaSqlite::Valore& v)
{
    switch (v.tipo) {
    case SQLITE_INTEGER: sqlite3_bind_int64(s, i, v.intero); break;
    case SQLITE_FLOAT: sqlite3_bind_double(s, i, v.reale); break;
    case SQLITE_TEXT: sqlite3_bind_text(s, i, v.byte.data(), static_cast<int>(v.byte.size()), SQLITE_STATIC); break;
    case SQLITE_BLOB: sqlite3_bind_blob(s, i, v.byte.data(), static_cast<int>(v.byte.size()), SQLITE_STATIC); break;
    default: sqlite3_bind_null(s, i); break;
    }
}

void Passo(sqlite3* db, sqlite3_stmt* s, const char* cosa)
{
    if (sqlite3_step(s) != SQLITE_DONE) Fallito(db, cosa);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

// The rows of an archive's output that were there already: those whose data
// alone changed through `dati`, the others whole (their `n` columns) through
// `intera`.
void AggiornaCambiate(sqlite3* db, const UscitaArchivio& u, std::size_t n, int pos_data, sqlite3_stmt* dati,
                      sqlite3_stmt* intera)
{
    for (std::size_t i = 0; i < u.cambiate.size(); ++i) {
        const RigaSqlite& r = u.cambiate[i];
        if (u.solo_dati[i]) {
            Lega(dati, 1, r.colonne[static_cast<std::size_t>(pos_data)]);
            sqlite3_bind_text(dati, 2, r.chiave.data(), static_cast<int>(r.chiave.size()), SQLITE_STATIC);
            Passo(db, dati, "update");
        } else {
            for (std::size_t c = 0; c < n; ++c)
                Lega(intera, static_cast<int>(c + 1), r.colonne[c]);
            sqlite3_bind_text(intera, static_cast<int>(n + 1), r.chiave.data(), static_cast<int>(r.chiave.size()),
                              SQLITE_STATIC);
            Passo(db, intera, "update");
        }
    }
}

} // namespace

struct LimiteSqlite::Archivio {
    QString nome;
    std::string file;      // the program's database
    std::string originale; // as kept
    std::string copia;     // the limit's copy
    std::string alias;     // its name when attached
    std::vector<std::string> colonne;
    int pos_pk = 0;
    int pos_data = 1;
    UscitaArchivio uscita;
    bool attaccato = false;
    sqlite3* lettura = nullptr; // its own connection in a run
};

LimiteSqlite::LimiteSqlite(const QString& cartella_dati)
{
    const QString cartella = QDir(cartella_dati).absoluteFilePath(QStringLiteral("limite"));
    QDir().mkpath(cartella);
    cartella_ = cartella.toStdString() + "/";
}

LimiteSqlite::~LimiteSqlite()
{
    Finisci();
}

bool LimiteSqlite::Conserva(const QString& archivio)
{
    auto a = std::make_unique<Archivio>();
    a->nome = archivio;
    a->file = archivio.toStdString() + ".ISM";
    if (!QFileInfo::exists(QString::fromStdString(a->file))) {
        std::fprintf(stderr, "limite sqlite: %s missing\n", a->file.c_str());
        return false;
    }
    a->alias = "a" + std::to_string(archivi_.size());
    const std::string base = cartella_ + a->alias + "_" + QFileInfo(archivio).fileName().toStdString();
    a->originale = base + ".orig";
    a->copia = base + ".db";
    CopiaDatabase(a->file, a->originale);
    CopiaDatabase(a->originale, a->copia);
    sqlite3* db = Connessione(a->originale);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(records)", -1, &s, nullptr) != SQLITE_OK) Fallito(db, "table_info");
    while (sqlite3_step(s) == SQLITE_ROW) {
        const std::string nome = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        if (nome == "pk") a->pos_pk = static_cast<int>(a->colonne.size());
        if (nome == "data") a->pos_data = static_cast<int>(a->colonne.size());
        a->colonne.push_back(nome);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    archivi_.push_back(std::move(a));
    return true;
}

void LimiteSqlite::Ripristina()
{
    Finisci();
    for (const auto& a : archivi_) {
        CopiaDatabase(a->originale, a->file);
        CopiaDatabase(a->originale, a->copia);
    }
}

void LimiteSqlite::RaccogliUscita()
{
    for (const auto& a : archivi_) {
        sqlite3* db = Connessione(a->originale);
        sqlite3_stmt* s = nullptr;
        const std::string attacca = "ATTACH DATABASE ?1 AS dopo";
        if (sqlite3_prepare_v2(db, attacca.c_str(), -1, &s, nullptr) != SQLITE_OK) Fallito(db, attacca);
        sqlite3_bind_text(s, 1, a->file.c_str(), -1, SQLITE_TRANSIENT);
        Passo(db, s, "attach");
        sqlite3_finalize(s);

        UscitaArchivio u;
        auto righe = [&](const char* sql, std::vector<RigaSqlite>& dove) {
            sqlite3_stmt* q = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) != SQLITE_OK) Fallito(db, sql);
            while (sqlite3_step(q) == SQLITE_ROW)
                dove.push_back(RigaCorrente(q, a->pos_pk));
            sqlite3_finalize(q);
        };
        righe("SELECT * FROM dopo.records WHERE pk NOT IN (SELECT pk FROM main.records) ORDER BY pk", u.nuove);
        righe("SELECT * FROM (SELECT * FROM dopo.records EXCEPT SELECT * FROM main.records)"
              " WHERE pk IN (SELECT pk FROM main.records) ORDER BY pk",
              u.cambiate);
        std::vector<RigaSqlite> tolte;
        righe("SELECT * FROM main.records WHERE pk NOT IN (SELECT pk FROM dopo.records) ORDER BY pk", tolte);
        for (const RigaSqlite& r : tolte)
            u.tolte.push_back(r.chiave);

        // A rewritten row whose index keys stayed the same needs its record
        // only.
        sqlite3_stmt* prima = nullptr;
        const char* sql = "SELECT * FROM main.records WHERE pk = ?1";
        if (sqlite3_prepare_v2(db, sql, -1, &prima, nullptr) != SQLITE_OK) Fallito(db, sql);
        for (const RigaSqlite& r : u.cambiate) {
            sqlite3_bind_text(prima, 1, r.chiave.data(), static_cast<int>(r.chiave.size()), SQLITE_STATIC);
            bool uguali = false;
            if (sqlite3_step(prima) == SQLITE_ROW) {
                const RigaSqlite p = RigaCorrente(prima, a->pos_pk);
                uguali = true;
                for (std::size_t c = 0; c < r.colonne.size(); ++c)
                    if (static_cast<int>(c) != a->pos_data && !(r.colonne[c] == p.colonne[c])) uguali = false;
            }
            sqlite3_reset(prima);
            u.solo_dati.push_back(uguali);
        }
        sqlite3_finalize(prima);
        sqlite3_close(db);
        a->uscita = std::move(u);
    }
}

LimiteSqlite::Archivio& LimiteSqlite::Trova(const QString& archivio)
{
    for (const auto& a : archivi_)
        if (a->nome == archivio) return *a;
    std::fprintf(stderr, "limite sqlite: %s not kept\n", archivio.toStdString().c_str());
    Esci();
}

const LimiteSqlite::Archivio& LimiteSqlite::Trova(const QString& archivio) const
{
    return const_cast<LimiteSqlite*>(this)->Trova(archivio);
}

const UscitaArchivio& LimiteSqlite::Uscita(const QString& archivio) const
{
    return Trova(archivio).uscita;
}

void LimiteSqlite::Esegui(const char* sql)
{
    prova::Esegui(sessione_, sql);
}

void LimiteSqlite::Inizia(const std::vector<QString>& scritti)
{
    Finisci();
    if (scritti.size() > 10) {
        std::fprintf(stderr, "limite sqlite: more than 10 archives attached\n");
        Esci();
    }
    sessione_ = Connessione(cartella_ + "principale.db", kCacheScrittura);
    for (const QString& nome : scritti) {
        Archivio& a = Trova(nome);
        sqlite3_stmt* s = nullptr;
        const std::string attacca = "ATTACH DATABASE ?1 AS " + a.alias;
        if (sqlite3_prepare_v2(sessione_, attacca.c_str(), -1, &s, nullptr) != SQLITE_OK) Fallito(sessione_, attacca);
        sqlite3_bind_text(s, 1, a.copia.c_str(), -1, SQLITE_TRANSIENT);
        Passo(sessione_, s, "attach");
        sqlite3_finalize(s);
        prova::Esegui(sessione_, "PRAGMA " + a.alias + ".journal_mode=TRUNCATE; PRAGMA " + a.alias +
                                     ".synchronous=FULL; PRAGMA " + a.alias + ".cache_size=" + kCacheScrittura);
        a.attaccato = true;
    }
}

void LimiteSqlite::Finisci()
{
    for (auto& [chiave, s] : istruzioni_)
        sqlite3_finalize(s);
    istruzioni_.clear();
    for (const auto& a : archivi_) {
        if (a->lettura) sqlite3_close(a->lettura);
        a->lettura = nullptr;
        a->attaccato = false;
    }
    if (sessione_) sqlite3_close(sessione_);
    sessione_ = nullptr;
}

sqlite3* LimiteSqlite::Lettura(Archivio& a, std::string& schema)
{
    if (a.attaccato) {
        schema = a.alias;
        return sessione_;
    }
    if (!a.lettura) a.lettura = Connessione(a.copia, kCacheLettura);
    schema = "main";
    return a.lettura;
}

namespace {

// A statement prepared once per connection of a run.
sqlite3_stmt* Preparata(std::map<std::string, sqlite3_stmt*>& cache, sqlite3* db, const std::string& sql)
{
    const std::string chiave = std::to_string(reinterpret_cast<std::uintptr_t>(db)) + "|" + sql;
    auto it = cache.find(chiave);
    if (it != cache.end()) return it->second;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) Fallito(db, sql);
    cache.emplace(chiave, s);
    return s;
}

} // namespace

int LimiteSqlite::Leggi(const QString& archivio, int indice)
{
    Archivio& a = Trova(archivio);
    std::string schema;
    sqlite3* db = Lettura(a, schema);
    const std::string ordine = indice == 0 ? "pk" : "k" + std::to_string(indice) + ", pk";
    sqlite3_stmt* s = Preparata(istruzioni_, db, "SELECT * FROM " + schema + ".records ORDER BY " + ordine);
    int n = 0;
    long somma = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        somma += ToccaRiga(s);
        ++n;
    }
    sqlite3_reset(s);
    benchmark::DoNotOptimize(somma);
    // An archive read whole by a connection of its own is done with: the
    // connection is closed, and its cache's memory goes to the next one.
    if (a.lettura) {
        const std::string prefisso = std::to_string(reinterpret_cast<std::uintptr_t>(db)) + "|";
        for (auto it = istruzioni_.begin(); it != istruzioni_.end();) {
            if (it->first.compare(0, prefisso.size(), prefisso) != 0) {
                ++it;
                continue;
            }
            sqlite3_finalize(it->second);
            it = istruzioni_.erase(it);
        }
        sqlite3_close(a.lettura);
        a.lettura = nullptr;
    }
    return n;
}

bool LimiteSqlite::LeggiChiave(const QString& archivio, const std::string& chiave)
{
    Archivio& a = Trova(archivio);
    std::string schema;
    sqlite3* db = Lettura(a, schema);
    sqlite3_stmt* s = Preparata(istruzioni_, db, "SELECT * FROM " + schema + ".records WHERE pk = ?1");
    sqlite3_bind_text(s, 1, chiave.data(), static_cast<int>(chiave.size()), SQLITE_STATIC);
    const bool trovata = sqlite3_step(s) == SQLITE_ROW;
    if (trovata) benchmark::DoNotOptimize(ToccaRiga(s));
    sqlite3_reset(s);
    return trovata;
}

void LimiteSqlite::Contatore(const QString& pr, const std::string& contatore)
{
    Archivio& a = Trova(pr);
    const UscitaArchivio& u = a.uscita;
    std::size_t i = 0;
    while (i < u.cambiate.size() && u.cambiate[i].chiave != contatore)
        ++i;
    if (i == u.cambiate.size()) {
        std::fprintf(stderr, "limite sqlite: counter %s not changed by the run\n", contatore.c_str());
        Esci();
    }
    // Only the counters' archive is written, so only it commits.
    Esegui("BEGIN");
    LeggiChiave(pr, contatore);
    sqlite3_stmt* s = Preparata(istruzioni_, sessione_, "UPDATE " + a.alias + ".records SET data = ?1 WHERE pk = ?2");
    Lega(s, 1, u.cambiate[i].colonne[static_cast<std::size_t>(a.pos_data)]);
    sqlite3_bind_text(s, 2, contatore.data(), static_cast<int>(contatore.size()), SQLITE_STATIC);
    Passo(sessione_, s, "counter");
    Esegui("COMMIT");
}

void LimiteSqlite::Transazione(const std::vector<Parte>& parti)
{
    // Deferred: each archive takes its write lock at its first write, as in
    // a group of the store, and only the archives written commit.
    Esegui("BEGIN");
    for (const Parte& p : parti) {
        Archivio& a = Trova(p.archivio);
        if (!a.attaccato) {
            std::fprintf(stderr, "limite sqlite: %s written but not attached\n", p.archivio.toStdString().c_str());
            Esci();
        }
        const UscitaArchivio& u = a.uscita;
        const std::size_t n = a.colonne.size();
        std::string segnaposto, tutte;
        for (std::size_t c = 0; c < n; ++c) {
            segnaposto += (c ? ", ?" : "?") + std::to_string(c + 1);
            tutte += (c ? ", " : "") + a.colonne[c] + " = ?" + std::to_string(c + 1);
        }
        sqlite3_stmt* inserisci =
            Preparata(istruzioni_, sessione_, "INSERT INTO " + a.alias + ".records VALUES(" + segnaposto + ")");
        const std::size_t fine = p.quante < 0 ? u.nuove.size()
                                              : std::min(u.nuove.size(), p.da + static_cast<std::size_t>(p.quante));
        for (std::size_t i = p.da; i < fine; ++i) {
            for (std::size_t c = 0; c < n; ++c)
                Lega(inserisci, static_cast<int>(c + 1), u.nuove[i].colonne[c]);
            Passo(sessione_, inserisci, "insert");
        }
        if (!p.cambiate) continue;
        sqlite3_stmt* dati =
            Preparata(istruzioni_, sessione_, "UPDATE " + a.alias + ".records SET data = ?1 WHERE pk = ?2");
        sqlite3_stmt* intera = Preparata(istruzioni_, sessione_,
                                         "UPDATE " + a.alias + ".records SET " + tutte + " WHERE pk = ?" +
                                             std::to_string(n + 1));
        AggiornaCambiate(sessione_, u, n, a.pos_data, dati, intera);
        sqlite3_stmt* togli =
            Preparata(istruzioni_, sessione_, "DELETE FROM " + a.alias + ".records WHERE pk = ?1");
        for (const std::string& k : u.tolte) {
            sqlite3_bind_text(togli, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
            Passo(sessione_, togli, "delete");
        }
    }
    Esegui("COMMIT");
}

namespace {

void ScriviTesto(QDataStream& s, const std::string& t)
{
    s << QByteArray(t.data(), static_cast<qsizetype>(t.size()));
}

std::string LeggiTesto(QDataStream& s)
{
    QByteArray b;
    s >> b;
    return b.toStdString();
}

void ScriviRiga(QDataStream& s, const RigaSqlite& r)
{
    ScriviTesto(s, r.chiave);
    s << static_cast<quint32>(r.colonne.size());
    for (const RigaSqlite::Valore& v : r.colonne) {
        s << static_cast<qint32>(v.tipo) << static_cast<qint64>(v.intero) << v.reale;
        ScriviTesto(s, v.byte);
    }
}

RigaSqlite LeggiRiga(QDataStream& s)
{
    RigaSqlite r;
    r.chiave = LeggiTesto(s);
    quint32 n = 0;
    s >> n;
    r.colonne.resize(n);
    for (RigaSqlite::Valore& v : r.colonne) {
        qint32 tipo = 0;
        qint64 intero = 0;
        s >> tipo >> intero >> v.reale;
        v.tipo = tipo;
        v.intero = intero;
        v.byte = LeggiTesto(s);
    }
    return r;
}

void ScriviRighe(QDataStream& s, const std::vector<RigaSqlite>& righe)
{
    s << static_cast<quint32>(righe.size());
    for (const RigaSqlite& r : righe)
        ScriviRiga(s, r);
}

std::vector<RigaSqlite> LeggiRighe(QDataStream& s)
{
    quint32 n = 0;
    s >> n;
    std::vector<RigaSqlite> righe;
    righe.reserve(n);
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i)
        righe.push_back(LeggiRiga(s));
    return righe;
}

} // namespace

bool LimiteSqlite::Salva() const
{
    QFile f(QString::fromStdString(cartella_ + "limite.dat"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QDataStream s(&f);
    s << static_cast<quint32>(archivi_.size());
    for (const auto& a : archivi_) {
        s << a->nome;
        for (const std::string* t : {&a->file, &a->originale, &a->copia, &a->alias})
            ScriviTesto(s, *t);
        s << static_cast<quint32>(a->colonne.size());
        for (const std::string& c : a->colonne)
            ScriviTesto(s, c);
        s << static_cast<qint32>(a->pos_pk) << static_cast<qint32>(a->pos_data);
        ScriviRighe(s, a->uscita.nuove);
        ScriviRighe(s, a->uscita.cambiate);
        s << static_cast<quint32>(a->uscita.solo_dati.size());
        for (bool b : a->uscita.solo_dati)
            s << b;
        s << static_cast<quint32>(a->uscita.tolte.size());
        for (const std::string& k : a->uscita.tolte)
            ScriviTesto(s, k);
    }
    return s.status() == QDataStream::Ok && f.flush();
}

bool LimiteSqlite::Carica()
{
    Finisci();
    archivi_.clear();
    QFile f(QString::fromStdString(cartella_ + "limite.dat"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    QDataStream s(&f);
    quint32 n = 0;
    s >> n;
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        auto a = std::make_unique<Archivio>();
        s >> a->nome;
        for (std::string* t : {&a->file, &a->originale, &a->copia, &a->alias})
            *t = LeggiTesto(s);
        quint32 colonne = 0;
        s >> colonne;
        for (quint32 c = 0; c < colonne; ++c)
            a->colonne.push_back(LeggiTesto(s));
        qint32 pk = 0, data = 0;
        s >> pk >> data;
        a->pos_pk = pk;
        a->pos_data = data;
        a->uscita.nuove = LeggiRighe(s);
        a->uscita.cambiate = LeggiRighe(s);
        quint32 m = 0;
        s >> m;
        for (quint32 j = 0; j < m; ++j) {
            bool b = false;
            s >> b;
            a->uscita.solo_dati.push_back(b);
        }
        s >> m;
        for (quint32 j = 0; j < m; ++j)
            a->uscita.tolte.push_back(LeggiTesto(s));
        archivi_.push_back(std::move(a));
    }
    return s.status() == QDataStream::Ok;
}

std::vector<QString> LimiteSqlite::Scritti() const
{
    std::vector<QString> scritti;
    for (const auto& a : archivi_)
        if (!a->uscita.nuove.empty() || !a->uscita.cambiate.empty() || !a->uscita.tolte.empty())
            scritti.push_back(a->nome);
    return scritti;
}

void LimiteSqlite::Riferimento(const std::vector<QString>& letti)
{
    Finisci();
    std::vector<Archivio*> attaccati;
    for (const QString& nome : letti)
        attaccati.push_back(&Trova(nome));
    for (const QString& nome : Scritti())
        if (std::find(attaccati.begin(), attaccati.end(), &Trova(nome)) == attaccati.end())
            attaccati.push_back(&Trova(nome));
    if (attaccati.size() > 10) {
        std::fprintf(stderr, "limite sqlite: more than 10 archives attached\n");
        Esci();
    }
    sqlite3* db = nullptr;
    const std::string principale = cartella_ + "principale.db";
    if (sqlite3_open_v2(principale.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        Fallito(db, "open " + principale);
    sqlite3_busy_timeout(db, 30000);
    for (Archivio* a : attaccati) {
        sqlite3_stmt* s = nullptr;
        const std::string attacca = "ATTACH DATABASE ?1 AS " + a->alias;
        if (sqlite3_prepare_v2(db, attacca.c_str(), -1, &s, nullptr) != SQLITE_OK) Fallito(db, attacca);
        sqlite3_bind_text(s, 1, a->copia.c_str(), -1, SQLITE_TRANSIENT);
        Passo(db, s, "attach");
        sqlite3_finalize(s);
        prova::Esegui(db, "PRAGMA " + a->alias + ".journal_mode=TRUNCATE; PRAGMA " + a->alias + ".synchronous=FULL");
    }
    long somma = 0;
    for (const QString& nome : letti) {
        const Archivio& a = Trova(nome);
        sqlite3_stmt* s = nullptr;
        const std::string sql = "SELECT * FROM " + a.alias + ".records ORDER BY pk";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) Fallito(db, sql);
        while (sqlite3_step(s) == SQLITE_ROW)
            somma += ToccaRiga(s);
        sqlite3_finalize(s);
    }
    benchmark::DoNotOptimize(somma);
    prova::Esegui(db, "BEGIN");
    for (const QString& nome : Scritti()) {
        const Archivio& a = Trova(nome);
        const UscitaArchivio& u = a.uscita;
        const std::size_t n = a.colonne.size();
        std::string segnaposto, tutte;
        for (std::size_t c = 0; c < n; ++c) {
            segnaposto += (c ? ", ?" : "?") + std::to_string(c + 1);
            tutte += (c ? ", " : "") + a.colonne[c] + " = ?" + std::to_string(c + 1);
        }
        auto prepara = [db](const std::string& sql) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) Fallito(db, sql);
            return s;
        };
        sqlite3_stmt* inserisci = prepara("INSERT INTO " + a.alias + ".records VALUES(" + segnaposto + ")");
        for (const RigaSqlite& r : u.nuove) {
            for (std::size_t c = 0; c < n; ++c)
                Lega(inserisci, static_cast<int>(c + 1), r.colonne[c]);
            Passo(db, inserisci, "insert");
        }
        sqlite3_finalize(inserisci);
        sqlite3_stmt* dati = prepara("UPDATE " + a.alias + ".records SET data = ?1 WHERE pk = ?2");
        sqlite3_stmt* intera =
            prepara("UPDATE " + a.alias + ".records SET " + tutte + " WHERE pk = ?" + std::to_string(n + 1));
        AggiornaCambiate(db, u, n, a.pos_data, dati, intera);
        sqlite3_finalize(dati);
        sqlite3_finalize(intera);
        sqlite3_stmt* togli = prepara("DELETE FROM " + a.alias + ".records WHERE pk = ?1");
        for (const std::string& k : u.tolte) {
            sqlite3_bind_text(togli, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
            Passo(db, togli, "delete");
        }
        sqlite3_finalize(togli);
    }
    prova::Esegui(db, "COMMIT");
    sqlite3_close(db);
}

void LimiteSqlite::Gruppo(const std::vector<QString>& letti, const QString& pr)
{
    Gruppo(
        [&letti](LimiteSqlite& l) {
            for (const QString& a : letti)
                l.Leggi(a);
        },
        pr);
}

void LimiteSqlite::Gruppo(const std::function<void(LimiteSqlite&)>& letture, const QString& pr)
{
    const std::vector<QString> scritti = Scritti();
    Inizia(scritti);
    letture(*this);
    std::vector<Parte> parti;
    for (const QString& a : scritti) {
        if (a != pr) {
            parti.push_back({a});
            continue;
        }
        for (const RigaSqlite& c : Uscita(pr).cambiate)
            Contatore(pr, c.chiave);
    }
    Transazione(parti);
    Finisci();
}

} // namespace prova
