// The contact sheet: every painted picture on one PNG, grouped by manifest file, with its name,
// so that a person can judge the set as a whole.
#pragma once

#include <string>
#include <vector>

namespace forge {

struct Painted;

// Returns an empty string or the error.
struct PageText;
std::string WriteContactSheet(const std::string& path, const std::vector<Painted>& painted,
                              const std::vector<PageText>& pages);

}  // namespace forge
