// The findings of one whole-data check: eight lists of text lines, in the
// order in which they are filled and shown.
#pragma once
#include <string>
#include <vector>

// Lists of a CHECK_RESULT_REC, in order.
enum CheckList {
  CHECK_FILE = 0,  // ファイル
  CHECK_MAP,       // 地図
  CHECK_DPT,       // 基準点
  CHECK_KPT,       // 筆界点
  CHECK_TLN,       // 仮行政界線
  CHECK_KLN,       // 筆界線
  CHECK_KDT,       // 筆
  CHECK_ZKK,       // 図郭
  CHECK_LIST_COUNT
};

// One finding list: Shift-JIS lines in the order they were found.
class CheckLines {
 public:
  int GetCount() const { return static_cast<int>(lines_.size()); }
  // The line at i; an index out of range is a programming error and gives
  // the empty text.
  const std::string& GetAt(int i) const;
  const std::vector<std::string>& GetLines() const { return lines_; }

  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void RemoveAll() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

struct CHECK_RESULT_REC {
  CheckLines lists[CHECK_LIST_COUNT];

  CheckLines& operator[](CheckList list) { return lists[list]; }
  const CheckLines& operator[](CheckList list) const { return lists[list]; }

  // Lines in all eight lists.
  int GetTotalCount() const;
  void RemoveAll();
};
