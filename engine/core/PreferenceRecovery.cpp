/*
 * Digs preference rows out of a damaged SQLite file by reading its pages directly, without
 * trusting its tree of pages. BytesWithJournal loads the file, with its journal merged in when
 * that works, and Pages cuts the bytes into numbered pages and learns which are free. ReadableRows
 * then walks the pages in order, and for each table-leaf cell Payload gathers the bytes and Decode
 * accepts or rejects them as a row. A failure at one cell or page skips only that one, so damage
 * in one place does not hide rows elsewhere.
 */
#include "engine/core/PreferenceRecovery.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace engine::preference_file {
namespace {

namespace fs = std::filesystem;

// A preference file is small; one past this is not read.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
constexpr size_t kHeaderBytes = 100;
constexpr unsigned char kTableLeaf = 0x0D;

std::optional<std::string> ReadAll(const fs::path& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return std::move(out).str();
}

bool WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return bool(out);
}

uint32_t Be(const unsigned char* p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

// SQLite's variable-length integer at p (before end); its length, 0 when it runs past end.
size_t Varint(const unsigned char* p, const unsigned char* end, uint64_t& v) {
  // Each of the first eight bytes gives seven bits and a top bit meaning that more follows; a
  // ninth gives all eight, filling 64 bits. For example 0x81 0x00 reads as (1 << 7) | 0 = 128,
  // with length 2.
  v = 0;
  for (size_t i = 0; i < 9; ++i) {
    if (p + i >= end) return 0;
    if (i == 8) {
      v = (v << 8) | p[i];
      return 9;
    }
    v = (v << 7) | (p[i] & 0x7f);
    if (!(p[i] & 0x80)) return i + 1;
  }
  return 0;
}

// The file's pages, as the header describes them (a header that gives no page size is taken
// for the default one).
class Pages {
 public:
  explicit Pages(std::string bytes) : bytes_(std::move(bytes)) {
    const auto* h = reinterpret_cast<const unsigned char*>(bytes_.data());
    if (bytes_.size() >= kHeaderBytes) {
      uint32_t size = Be(h + 16, 2);
      // The two-byte field cannot hold 65536, so 1 stands for it.
      if (size == 1) size = 65536;
      if (size >= 512 && size <= 65536 && (size & (size - 1)) == 0) {
        size_ = size;
        // The reserved tail of each page is taken off only when more than 480 bytes remain;
        // otherwise usable_ stays 0 and becomes the whole page below. Payload subtracts from this
        // number and relies on it being large enough.
        if (h[20] < size_ - 480) usable_ = size_ - h[20];
        freeTrunk_ = Be(h + 32, 4);
      }
    }
    if (usable_ == 0) usable_ = size_;
    // Rounds up: 10000 bytes in pages of 4096 count as 3 pages, padded to 12288 bytes, so a
    // pointer from Page has a full page behind it.
    count_ = (bytes_.size() + size_ - 1) / size_;
    bytes_.resize(count_ * size_, '\0');  // a page cut short reads as zeros past the cut
    // Runs last, because it goes through Page, which needs the final bytes_, size_ and count_.
    MarkFreePages();
  }

  size_t count() const { return count_; }
  size_t usable() const { return usable_; }
  // Page n (from 1); null past the end.
  const unsigned char* Page(uint64_t n) const {
    if (n == 0 || n > count_) return nullptr;
    return reinterpret_cast<const unsigned char*>(bytes_.data()) + (n - 1) * size_;
  }
  bool IsFree(uint64_t n) const { return free_.count(n) > 0; }

 private:
  // Pages on the free list hold rows that were replaced or removed: never read back.
  void MarkFreePages() {
    // Each trunk page holds the number of the next trunk, a count of leaves and then the leaf
    // numbers. A damaged list may loop or claim too many leaves: a trunk met twice ends the walk,
    // and the leaf index is held inside the page.
    uint64_t trunk = freeTrunk_;
    for (size_t hops = 0; trunk && hops < count_; ++hops) {
      const unsigned char* p = Page(trunk);
      if (!p || !free_.insert(trunk).second) return;
      const uint32_t leaves = Be(p + 4, 4);
      for (uint32_t i = 0; i < leaves && 8 + 4 * size_t(i) + 4 <= usable_; ++i)
        free_.insert(Be(p + 8 + 4 * i, 4));
      trunk = Be(p, 4);
    }
  }

  std::string bytes_;
  size_t size_ = 4096;
  size_t usable_ = 0;
  size_t count_ = 0;
  uint32_t freeTrunk_ = 0;
  std::unordered_set<uint64_t> free_;
};

// The payload of the table-leaf cell at cell (its page ends at end), its overflow pages
// followed; false when any part of it is unreadable.
bool Payload(const Pages& pages, const unsigned char* cell, const unsigned char* end,
             std::string& out, int64_t& rowid) {
  uint64_t size = 0, id = 0;
  const size_t a = Varint(cell, end, size);
  if (!a) return false;
  const size_t b = Varint(cell + a, end, id);
  // A size larger than all the pages together is damage; refusing it here also bounds what is
  // gathered below.
  if (!b || size > pages.count() * pages.usable()) return false;
  rowid = int64_t(id);
  const uint64_t u = pages.usable();
  // A payload over maxLocal keeps only its start in the cell. With u = 4096, maxLocal is 4061 and
  // minLocal 489; a size of 5000 gives k = 489 + 4511 % 4092 = 908, so 908 bytes are local and
  // 4092 fill one overflow page. A size of 4062 gives k = 4062, over the limit, so 489 stay local.
  const uint64_t maxLocal = u - 35, minLocal = (u - 12) * 32 / 255 - 23;
  uint64_t local = size;
  if (size > maxLocal) {
    const uint64_t k = minLocal + (size - minLocal) % (u - 4);
    local = k <= maxLocal ? k : minLocal;
  }
  const unsigned char* start = cell + a + b;
  // When the payload spills over, the four bytes after the local part must fit too, as they name
  // the first overflow page.
  if (start + local > end || (local < size && start + local + 4 > end)) return false;
  out.assign(reinterpret_cast<const char*>(start), local);
  if (local == size) return true;
  uint64_t next = Be(start + local, 4);
  for (size_t hops = 0; out.size() < size; ++hops) {
    const unsigned char* page = pages.Page(next);
    // The hop limit ends a chain that loops. A chain entering a free page belongs to a removed row
    // or is broken, so the whole payload is refused.
    if (!page || hops >= pages.count() || pages.IsFree(next)) return false;
    const size_t take = size_t(std::min<uint64_t>(u - 4, size - out.size()));
    out.append(reinterpret_cast<const char*>(page + 4), take);
    next = Be(page, 4);
  }
  return true;
}

// A value of a record: its serial type and its bytes.
struct Column {
  uint64_t type = 0;
  const unsigned char* body = nullptr;
  size_t size = 0;
};

// Serial types below 10 have fixed sizes, and 10 and 11 are refused. From 12 on, even types are
// blobs and odd ones text, with the length in the number: type 19 is text of (19 - 12) / 2 = 3
// bytes.
size_t BodySize(uint64_t type, bool& valid) {
  static constexpr size_t kFixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
  valid = type != 10 && type != 11;
  return type < 10 ? kFixed[type] : type < 12 ? 0 : size_t((type - 12) / 2);
}

// Types 8 and 9 are the constants 0 and 1 and have no body. The others are big-endian and
// sign-extended: v starts as all ones when the top bit is set, so the single byte 0xFE gives -2.
std::optional<int64_t> Integer(const Column& c) {
  if (c.type == 8) return 0;
  if (c.type == 9) return 1;
  if (c.type < 1 || c.type > 6) return std::nullopt;
  uint64_t v = c.body[0] & 0x80 ? ~uint64_t(0) : 0;
  for (size_t i = 0; i < c.size; ++i) v = (v << 8) | c.body[i];
  return int64_t(v);
}

// The record as a row of the table, when it has exactly the table's shape.
std::optional<Row> Decode(const std::string& payload) {
  const auto* p = reinterpret_cast<const unsigned char*>(payload.data());
  const unsigned char* end = p + payload.size();
  uint64_t headerSize = 0;
  size_t at = Varint(p, end, headerSize);
  if (!at || headerSize > payload.size() || headerSize < at) return std::nullopt;
  Column columns[3];
  size_t count = 0, body = headerSize;
  while (at < headerSize) {
    uint64_t type = 0;
    const size_t n = Varint(p + at, p + headerSize, type);
    bool valid = false;
    const size_t size = BodySize(type, valid);
    // body never passes payload.size(), so the subtraction cannot wrap. The count is tested before
    // the array is written, which keeps a fourth column out.
    if (!n || !valid || count == 3 || size > payload.size() - body) return std::nullopt;
    columns[count++] = {type, p + body, size};
    at += n;
    body += size;
  }
  // The bodies must end exactly where the payload does. Rows of SQLite's own schema table, which
  // have five columns, are already turned away in the loop.
  if (count != 3 || body != payload.size()) return std::nullopt;
  const Column &key = columns[0], &kind = columns[1], &value = columns[2];
  const std::optional<int64_t> k = Integer(kind);
  if (key.type < 13 || key.type % 2 == 0 || !k || *k < kBool || *k > kString) return std::nullopt;
  Row row;
  row.key.assign(reinterpret_cast<const char*>(key.body), key.size);
  row.kind = Kind(*k);
  const std::optional<int64_t> number = Integer(value);
  switch (row.kind) {
    // Both kinds are stored in the variant as int, and the store's Recover reads both with
    // std::get<int>; the range test keeps the narrowing exact.
    case kBool:
    case kInt:
      if (!number || *number < std::numeric_limits<int>::min() ||
          *number > std::numeric_limits<int>::max())
        return std::nullopt;
      row.value = int(*number);
      break;
    case kFloat:
      if (value.type == 7) {
        uint64_t bits = 0;
        for (size_t i = 0; i < 8; ++i) bits = (bits << 8) | value.body[i];
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        row.value = d;
      } else if (number) {
        row.value = double(*number);
      } else {
        return std::nullopt;
      }
      break;
    case kString:
      // A null is taken as empty text, matching how PreferenceStore::Init loads one.
      if (value.type == 0) {
        row.value = std::string();
      } else if (value.type >= 13 && value.type % 2 == 1) {
        row.value = std::string(reinterpret_cast<const char*>(value.body), value.size);
      } else {
        return std::nullopt;
      }
      break;
  }
  return row;
}

// The bytes of file with its journal applied, on a scratch copy beside it; the file's own
// bytes when there is no journal or it cannot be applied (said in note).
std::optional<std::string> BytesWithJournal(const std::string& file, std::string& note) {
  std::optional<std::string> bytes = ReadAll(file);
  if (!bytes) {
    note = "the file cannot be read or is too large";
    return std::nullopt;
  }
  std::error_code ec;
  const fs::path journal = file + "-wal";
  // A journal of 32 bytes or less has room for its header but no frames, so there is nothing to
  // apply.
  if (!fs::exists(journal, ec) || fs::file_size(journal, ec) <= 32 || ec) return bytes;
  const std::optional<std::string> wal = ReadAll(journal);
  const std::string scratch = file + ".reading";
  std::string patched = *bytes;
  // SQLite refuses a file whose first 16 bytes are wrong, so they are restored, in the scratch
  // copy only.
  if (patched.size() >= sizeof kMagic) patched.replace(0, sizeof kMagic, kMagic, sizeof kMagic);
  std::optional<std::string> applied;
  if (wal && WriteAll(scratch, patched) && WriteAll(scratch + "-wal", *wal)) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
            SQLITE_OK) {
      // The copy is closed before it is read back. Clearing db makes the close below a no-op; that
      // one is for a failed open or checkpoint, where a handle may still exist.
      sqlite3_close(db);
      db = nullptr;
      applied = ReadAll(scratch);
    }
    sqlite3_close(db);
  }
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(scratch + suffix, ec);
  if (applied) return applied;
  note = "its journal could not be applied; rows written since its last checkpoint are lost";
  return bytes;
}

}  // namespace

std::vector<Row> ReadableRows(const std::string& file, std::string& note) {
  std::optional<std::string> bytes = BytesWithJournal(file, note);
  if (!bytes) return {};
  const Pages pages(std::move(*bytes));
  struct Found {
    Row row;
    int64_t rowid;
  };
  std::unordered_map<std::string, Found> newest;
  std::string payload;
  for (size_t n = 1; n <= pages.count(); ++n) {
    if (pages.IsFree(n)) continue;
    const unsigned char* page = pages.Page(n);
    const unsigned char* end = page + pages.usable();
    // Page 1 begins with the file header, so its page header comes 100 bytes later, yet cell
    // offsets still count from the start of the page.
    const size_t head = n == 1 ? kHeaderBytes : 0;
    if (page[head] != kTableLeaf) continue;
    const size_t cells = Be(page + head + 3, 2);
    const size_t pointers = head + 8;
    if (pointers + 2 * cells > pages.usable()) continue;
    for (size_t i = 0; i < cells; ++i) {
      const size_t offset = Be(page + pointers + 2 * i, 2);
      // A cell cannot lie inside the pointer array or past the usable part; such an offset is
      // damage.
      if (offset < pointers + 2 * cells || offset >= pages.usable()) continue;
      int64_t rowid = 0;
      if (!Payload(pages, page + offset, end, payload, rowid)) continue;
      std::optional<Row> row = Decode(payload);
      if (!row) continue;
      std::string key = row->key;
      auto it = newest.find(key);
      // An old copy of a row may survive on another page. Row ids decide between the two, not the
      // order of pages; on equal ids the first found stays.
      if (it == newest.end())
        newest.emplace(std::move(key), Found{std::move(*row), rowid});
      else if (rowid > it->second.rowid)
        it->second = Found{std::move(*row), rowid};
    }
  }
  std::vector<Row> rows;
  rows.reserve(newest.size());
  for (auto& [key, found] : newest) rows.push_back(std::move(found.row));
  return rows;
}

}  // namespace engine::preference_file
