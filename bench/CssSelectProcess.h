#pragma once
// css-select, the library a tag search is measured against, run by node on
// markup of the same tree (bench/css-select/select.mjs). One node process
// serves every selector of a benchmark; it times each selectAll itself, so
// the figure holds neither node's start nor the pipe.
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace bench {

struct SelectTiming {
  double seconds = 0;
  size_t found = 0;
};

class CssSelectProcess {
 public:
  // Starts node on the markup; on failure Failure() says why (no node, the
  // package not installed by `npm ci` in bench/css-select, ...).
  explicit CssSelectProcess(const std::string& markup);
  ~CssSelectProcess();
  CssSelectProcess(const CssSelectProcess&) = delete;
  CssSelectProcess& operator=(const CssSelectProcess&) = delete;

  const std::string& Failure() const { return failure_; }
  // One selectAll; empty when the process does not answer.
  std::optional<SelectTiming> Select(const std::string& selector);

 private:
  std::string failure_;
  std::string treeFile_;
  int pid_ = -1;
  int toNode_ = -1;
  FILE* fromNode_ = nullptr;
};

}  // namespace bench
