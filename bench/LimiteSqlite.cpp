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
#include <functional>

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

// The key and the record of the current row (columns 0 and 1 of "SELECT
// pk, data"), read so that SQLite hands over their bytes: what a command
// that uses the row needs of it, and no more.
long ToccaRiga(sqlite3_stmt* s)
{
    long n = 0;
    for (int c = 0; c < 2; ++c) {
        const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(s, c));
        const int byte = sqlite3_column_bytes(s, c);
        n += byte + (byte > 0 ? p[0] + p[byte - 1] : 0);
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
}

// A statement of the connection that writes, prepared once (by its text).
using Prepara = std::function<sqlite3_stmt*(const std::string& sql)>;

// The statement that inserts a row into the archive with columns `colonne`
// (the database `schema` of the connection).
sqlite3_stmt* Inserimento(const std::string& schema, const std::vector<std::string>& colonne, const Prepara& prepara)
{
    std::string nomi, segnaposto;
    for (std::size_t c = 0; c < colonne.size(); ++c) {
        nomi += (c ? ", " : "") + colonne[c];
        segnaposto += (c ? ", ?" : "?") + std::to_string(c + 1);
    }
    return prepara("INSERT INTO " + schema + ".records(" + nomi + ") VALUES(" + segnaposto + ")");
}

void InserisciRiga(sqlite3* db, sqlite3_stmt* inserisci, const RigaSqlite& r)
{
    for (std::size_t c = 0; c < r.colonne.size(); ++c)
        Lega(inserisci, static_cast<int>(c + 1), r.colonne[c]);
    Passo(db, inserisci, "insert");
}

// The statement that rewrites a row's columns `quali` (bit c: column c),
// their values its parameters in column order, its key the last one;
// nullptr when there are none.
sqlite3_stmt* Aggiornamento(const std::string& schema, const std::vector<std::string>& colonne, uint64_t quali,
                            const Prepara& prepara)
{
    std::string sql = "UPDATE " + schema + ".records SET ";
    int parametro = 0;
    for (std::size_t c = 0; c < colonne.size(); ++c) {
        if (!(quali >> c & 1)) continue;
        if (parametro++) sql += ", ";
        sql += colonne[c] + " = ?" + std::to_string(parametro);
    }
    if (parametro == 0) return nullptr;
    return prepara(sql + " WHERE pk = ?" + std::to_string(parametro + 1));
}

void AggiornaRiga(sqlite3* db, sqlite3_stmt* aggiorna, const RigaSqlite& r, uint64_t quali)
{
    if (!aggiorna) return;
    int parametro = 0;
    for (std::size_t c = 0; c < r.colonne.size(); ++c)
        if (quali >> c & 1) Lega(aggiorna, ++parametro, r.colonne[c]);
    sqlite3_bind_text(aggiorna, parametro + 1, r.chiave.data(), static_cast<int>(r.chiave.size()), SQLITE_STATIC);
    Passo(db, aggiorna, "update");
}

// The output `u` of an archive with columns `colonne` (the database
// `schema` of `db`) written as the least work writes it: the inserted rows
// from `da` to `fine`, and when `cambiate` the rewritten rows, each setting
// only the columns the run changed (the record alone where its index keys
// stayed the same: no index touched), and the deleted rows.
void ScriviUscita(sqlite3* db, const std::string& schema, const std::vector<std::string>& colonne,
                  const UscitaArchivio& u, std::size_t da, std::size_t fine, bool cambiate, const Prepara& prepara)
{
    if (da < fine) {
        sqlite3_stmt* inserisci = Inserimento(schema, colonne, prepara);
        for (std::size_t i = da; i < fine; ++i)
            InserisciRiga(db, inserisci, u.nuove[i]);
    }
    if (!cambiate) return;
    // One statement for each set of columns changed (mostly one set).
    std::vector<std::pair<uint64_t, sqlite3_stmt*>> aggiornamenti;
    for (std::size_t i = 0; i < u.cambiate.size(); ++i) {
        const uint64_t quali = u.colonne_cambiate[i];
        auto it = std::find_if(aggiornamenti.begin(), aggiornamenti.end(),
                               [quali](const auto& a) { return a.first == quali; });
        if (it == aggiornamenti.end())
            it = aggiornamenti.insert(aggiornamenti.end(), {quali, Aggiornamento(schema, colonne, quali, prepara)});
        AggiornaRiga(db, it->second, u.cambiate[i], quali);
    }
    if (u.tolte.empty()) return;
    sqlite3_stmt* togli = prepara("DELETE FROM " + schema + ".records WHERE pk = ?1");
    for (const std::string& k : u.tolte) {
        sqlite3_bind_text(togli, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        Passo(db, togli, "delete");
    }
}

} // namespace

struct LimiteSqlite::Archivio {
    QString nome;
    std::string file;      // the program's database
    std::string originale; // as kept
    std::string copia;     // the limit's copy
    std::string alias;     // its name when attached
    std::string schema;    // in a run: its database in the connection that writes ("main" or its alias)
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
    if (a->colonne.size() > 64) {
        std::fprintf(stderr, "limite sqlite: %s has more than 64 columns\n", a->file.c_str());
        return false;
    }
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

        // A rewritten row needs only the columns that changed: its record
        // alone where its index keys stayed the same.
        sqlite3_stmt* prima = nullptr;
        const char* sql = "SELECT * FROM main.records WHERE pk = ?1";
        if (sqlite3_prepare_v2(db, sql, -1, &prima, nullptr) != SQLITE_OK) Fallito(db, sql);
        for (const RigaSqlite& r : u.cambiate) {
            sqlite3_bind_text(prima, 1, r.chiave.data(), static_cast<int>(r.chiave.size()), SQLITE_STATIC);
            uint64_t quali = 0;
            if (sqlite3_step(prima) == SQLITE_ROW) {
                const RigaSqlite p = RigaCorrente(prima, a->pos_pk);
                for (std::size_t c = 0; c < r.colonne.size(); ++c)
                    if (!(r.colonne[c] == p.colonne[c])) quali |= uint64_t{1} << c;
            }
            sqlite3_reset(prima);
            u.colonne_cambiate.push_back(quali);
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

namespace {

// `archivio` attached to `db` as `alias`, with the store's durability and,
// when given, the page cache `cache`.
void Attacca(sqlite3* db, const std::string& archivio, const std::string& alias, const char* cache)
{
    sqlite3_stmt* s = nullptr;
    const std::string attacca = "ATTACH DATABASE ?1 AS " + alias;
    if (sqlite3_prepare_v2(db, attacca.c_str(), -1, &s, nullptr) != SQLITE_OK) Fallito(db, attacca);
    sqlite3_bind_text(s, 1, archivio.c_str(), -1, SQLITE_TRANSIENT);
    Passo(db, s, "attach");
    sqlite3_finalize(s);
    std::string pragma = "PRAGMA " + alias + ".journal_mode=TRUNCATE; PRAGMA " + alias + ".synchronous=FULL";
    if (cache) pragma += std::string("; PRAGMA ") + alias + ".cache_size=" + cache;
    Esegui(db, pragma);
}

} // namespace

void LimiteSqlite::Inizia(const std::vector<QString>& scritti)
{
    Finisci();
    if (scritti.size() > 11) {
        std::fprintf(stderr, "limite sqlite: more than 10 archives attached\n");
        Esci();
    }
    // The first archive written is the connection's own database, the
    // others attached to it: no file but the archives.
    for (const QString& nome : scritti) {
        Archivio& a = Trova(nome);
        if (!sessione_) {
            sessione_ = Connessione(a.copia, kCacheScrittura);
            a.schema = "main";
        } else {
            Attacca(sessione_, a.copia, a.alias, kCacheScrittura);
            a.schema = a.alias;
        }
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
        a->schema.clear();
    }
    if (sessione_) sqlite3_close(sessione_);
    sessione_ = nullptr;
}

sqlite3* LimiteSqlite::Lettura(Archivio& a, std::string& schema)
{
    if (a.attaccato) {
        schema = a.schema;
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
    sqlite3_stmt* s = Preparata(istruzioni_, db, "SELECT pk, data FROM " + schema + ".records ORDER BY " + ordine);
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
    sqlite3_stmt* s = Preparata(istruzioni_, db, "SELECT pk, data FROM " + schema + ".records WHERE pk = ?1");
    sqlite3_bind_text(s, 1, chiave.data(), static_cast<int>(chiave.size()), SQLITE_STATIC);
    const bool trovata = sqlite3_step(s) == SQLITE_ROW;
    if (trovata) benchmark::DoNotOptimize(ToccaRiga(s));
    sqlite3_reset(s);
    return trovata;
}

void LimiteSqlite::Contatori(const QString& pr, const std::vector<std::string>& contatori)
{
    Archivio& a = Trova(pr);
    if (!a.attaccato) {
        std::fprintf(stderr, "limite sqlite: %s written but not attached\n", pr.toStdString().c_str());
        Esci();
    }
    // Each counter as the run left it: a row rewritten or (a counter new to
    // the archive) inserted. Only the counters' archive is written, so only
    // it commits: one synced transaction for all of them.
    const UscitaArchivio& u = a.uscita;
    const Prepara prepara = [this](const std::string& sql) { return Preparata(istruzioni_, sessione_, sql); };
    Esegui("BEGIN");
    for (const std::string& c : contatori) {
        LeggiChiave(pr, c);
        std::size_t i = 0;
        while (i < u.cambiate.size() && u.cambiate[i].chiave != c)
            ++i;
        if (i < u.cambiate.size()) {
            AggiornaRiga(sessione_, Aggiornamento(a.schema, a.colonne, u.colonne_cambiate[i], prepara), u.cambiate[i],
                         u.colonne_cambiate[i]);
            continue;
        }
        i = 0;
        while (i < u.nuove.size() && u.nuove[i].chiave != c)
            ++i;
        if (i == u.nuove.size()) {
            std::fprintf(stderr, "limite sqlite: counter %s not changed by the run\n", c.c_str());
            Esci();
        }
        InserisciRiga(sessione_, Inserimento(a.schema, a.colonne, prepara), u.nuove[i]);
    }
    Esegui("COMMIT");
}

void LimiteSqlite::Contatore(const QString& pr, const std::string& contatore)
{
    Contatori(pr, {contatore});
}

void LimiteSqlite::Transazione(const std::vector<Parte>& parti)
{
    // Deferred: each archive takes its write lock at its first write, as in
    // a group of the store, and only the archives written commit (several:
    // one atomic commit through SQLite's super-journal).
    Esegui("BEGIN");
    for (const Parte& p : parti) {
        Archivio& a = Trova(p.archivio);
        if (!a.attaccato) {
            std::fprintf(stderr, "limite sqlite: %s written but not attached\n", p.archivio.toStdString().c_str());
            Esci();
        }
        const UscitaArchivio& u = a.uscita;
        const std::size_t fine = p.quante < 0 ? u.nuove.size()
                                              : std::min(u.nuove.size(), p.da + static_cast<std::size_t>(p.quante));
        ScriviUscita(sessione_, a.schema, a.colonne, u, p.da, fine, p.cambiate,
                     [this](const std::string& sql) { return Preparata(istruzioni_, sessione_, sql); });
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
        s << static_cast<quint32>(a->uscita.colonne_cambiate.size());
        for (uint64_t c : a->uscita.colonne_cambiate)
            s << static_cast<quint64>(c);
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
            quint64 c = 0;
            s >> c;
            a->uscita.colonne_cambiate.push_back(c);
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
    if (attaccati.size() > 11) {
        std::fprintf(stderr, "limite sqlite: more than 10 archives attached\n");
        Esci();
    }
    // The first archive is the connection's own database, the others are
    // attached to it; SQLite's default page caches.
    sqlite3* db = nullptr;
    for (Archivio* a : attaccati) {
        if (!db) {
            if (sqlite3_open_v2(a->copia.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
                != SQLITE_OK)
                Fallito(db, "open " + a->copia);
            sqlite3_busy_timeout(db, 30000);
            prova::Esegui(db, "PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=FULL");
            a->schema = "main";
        } else {
            Attacca(db, a->copia, a->alias, nullptr);
            a->schema = a->alias;
        }
    }
    long somma = 0;
    for (const QString& nome : letti) {
        const Archivio& a = Trova(nome);
        sqlite3_stmt* s = nullptr;
        const std::string sql = "SELECT pk, data FROM " + a.schema + ".records ORDER BY pk";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) Fallito(db, sql);
        while (sqlite3_step(s) == SQLITE_ROW)
            somma += ToccaRiga(s);
        sqlite3_finalize(s);
    }
    benchmark::DoNotOptimize(somma);
    std::map<std::string, sqlite3_stmt*> istruzioni;
    prova::Esegui(db, "BEGIN");
    for (const QString& nome : Scritti()) {
        const Archivio& a = Trova(nome);
        ScriviUscita(db, a.schema, a.colonne, a.uscita, 0, a.uscita.nuove.size(), true,
                     [&istruzioni, db](const std::string& sql) { return Preparata(istruzioni, db, sql); });
    }
    prova::Esegui(db, "COMMIT");
    for (auto& [chiave, s] : istruzioni)
        sqlite3_finalize(s);
    sqlite3_close(db);
    for (Archivio* a : attaccati)
        a->schema.clear();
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
        std::vector<std::string> contatori;
        for (const std::vector<RigaSqlite>* righe : {&Uscita(pr).cambiate, &Uscita(pr).nuove})
            for (const RigaSqlite& c : *righe)
                contatori.push_back(c.chiave);
        Contatori(pr, contatori);
    }
    if (!parti.empty()) Transazione(parti);
    Finisci();
}

} // namespace prova
