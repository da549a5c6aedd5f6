#include "utility/directory_search.h"

#include <filesystem>

namespace utility {

namespace fs = std::filesystem;

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Glob matching with backtracking to the last '*': linear in practice, never recursive.
bool Glob(std::string_view mask, std::string_view name) {
  size_t m = 0, n = 0, starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == '?' || Lower(mask[m]) == Lower(name[n]))) {
      ++m;
      ++n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

bool Wanted(const fs::directory_entry& entry, SearchKind kind) {
  std::error_code ec;
  fs::file_status status = entry.status(ec);  // follows links; a dangling link does not exist
  if (ec || !fs::exists(status)) return false;
  if (kind == SearchKind::OrdinaryFiles) return fs::is_regular_file(status);
  return !fs::is_directory(status);
}

}  // namespace

bool MatchesMask(std::string_view mask, std::string_view name) {
  if (Glob(mask, name)) return true;
  if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
    return Glob(mask.substr(0, mask.size() - 2), name);
  return false;
}

std::vector<std::string> FindFiles(std::string_view pattern, SearchKind kind) {
  std::vector<std::string> names;
  std::string_view mask = pattern;
  fs::path folder = ".";
  if (size_t slash = pattern.rfind('/'); slash != std::string_view::npos) {
    folder = std::string(pattern.substr(0, slash + 1));
    mask = pattern.substr(slash + 1);
  }
  if (mask.empty()) return names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (kind == SearchKind::OrdinaryFiles && name.front() == '.') continue;
    if (!MatchesMask(mask, name) || !Wanted(*it, kind)) continue;
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace utility
