#pragma once

#include <array>
#include <string>
#include <vector>

// The plain table that stands in for the dialogs' list: up to nine rows of
// three cell texts.  Cells are held in code page 1251, as the records file
// holds them, so a table can be written back byte for byte; the window and
// the trace take them as UTF-8.
namespace shtormal {

using RowCells = std::array<std::string, 3>;

class RecordsTable {
public:
    void Clear() { rows_.clear(); }
    void InsertRow(const RowCells& cp1251Cells) { rows_.push_back(cp1251Cells); }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const RowCells& Cp1251Row(int i) const { return rows_.at(static_cast<std::size_t>(i)); }
    RowCells Utf8Row(int i) const;

private:
    std::vector<RowCells> rows_;
};

}  // namespace shtormal
