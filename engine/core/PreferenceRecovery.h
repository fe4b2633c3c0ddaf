#pragma once
// What can still be read of a damaged preference file: every row of the preference table that
// lies whole on a page of the file, whatever pages around it are lost (a broken header, pages
// overwritten, the file cut short). The file's journal beside it is applied to a scratch copy
// first, so the rows found are its last committed ones. The damaged file and its journal are
// only read, never changed.
//
// A row counts only when its record has exactly the table's shape (a text key, a kind from 0 to
// 3, a value of that kind) and fits its page; pages the file lists as free are skipped, and of
// two rows under one key the later written (the higher row id) is kept.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine::preference_file {

// How a value's type is saved in the table's kind column.
enum Kind { kBool = 0, kInt = 1, kFloat = 2, kString = 3 };

struct Row {
  std::string key;
  Kind kind = kInt;
  std::variant<int, double, std::string> value;
};

// The readable rows of file, one per key; empty when nothing is readable. note says what was
// skipped (a journal that could not be applied, a file too large to read).
std::vector<Row> ReadableRows(const std::string& file, std::string& note);

}  // namespace engine::preference_file
