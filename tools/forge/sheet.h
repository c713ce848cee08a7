// The contact sheet: every painted picture, grouped by manifest file, with its name, so that a
// person can judge the set as a whole. It is written as pages at most 4096 pixels high:
// sheet.png becomes sheet-1.png, sheet-2.png, ...
#pragma once

#include <string>
#include <vector>

namespace forge {

struct Painted;

// Returns an empty string or the error.
struct PageText;
std::string WriteContactSheet(const std::string& path, const std::vector<Painted>& painted,
                              const std::vector<PageText>& pages);
// The file of page N (from 1) of the sheet asked for as path.
std::string SheetPagePath(const std::string& path, int page);

}  // namespace forge
