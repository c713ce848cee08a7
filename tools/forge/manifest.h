// The manifest: every picture the game reads, one line per file or per family of frames, with
// its size, colour key, size rule, painter and the painter's parameters. It is data, kept in
// tools/forge/manifest/*.tsv; this module reads and expands it.
//
// Line format (tab-separated; '#' starts a comment line):
//   name  size  key  check  painter  params
// name:    the file name; "{a..b}" (zero-padded like a) and "{x,y,z}" expand a family of frames,
//          several groups give rows and frames ("r{1,2}_f{01..04}.gif").
// size:    WxH, or "auto" / "autoxH" / "Wxauto" when the painter decides (fonts).
// key:     0xRRRR (RGB565) or none.
// check:   "-", or exact=WxH, min=WxH, max=WxH ("*" for a free side): the size rule the game's
//          drawing code imposes; a picture that breaks it is refused.
// painter: the name of a painter function.
// params:  space-separated key=value pairs; values may be "quoted". "$1", "$2" stand for the
//          values of the name's groups, "$f" for the frame index and "$n" for the frame count.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/color.h"

namespace forge {

struct ForgeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Params {
  public:
    void Set(const std::string& key, const std::string& value) { m_values[key] = value; }
    bool Has(const std::string& key) const { return m_values.count(key) != 0; }
    std::string Str(const std::string& key, const std::string& fallback = "") const;
    double Num(const std::string& key, double fallback) const;
    int Int(const std::string& key, int fallback) const;
    Rgb Color(const std::string& key, Rgb fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
    // Numbers separated by commas: "1,2.5,3".
    std::vector<double> List(const std::string& key) const;
    const std::map<std::string, std::string>& All() const { return m_values; }
    std::string m_where;  // "file:line", for messages

  private:
    std::map<std::string, std::string> m_values;
};

enum class CheckKind { kNone, kExact, kMin, kMax };

struct SizeCheck {
    CheckKind kind = CheckKind::kNone;
    int width = -1;  // -1: that side is free
    int height = -1;
    // Empty when the size keeps the rule, else why not.
    std::string Violation(int w, int h) const;
};

struct PictureSpec {
    std::string name;
    int width = 0;  // -1 when the painter decides
    int height = 0;
    std::optional<uint16_t> key;
    SizeCheck check;
    std::string painter;
    Params params;
    std::string group;   // the manifest file the line comes from, without ".tsv"
    std::string family;  // the line's name pattern
    int frame = 0, count = 1, row = 0, rows = 1;
    std::string where;  // "file:line"
    bool IsJpeg() const { return name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0; }
};

// Reads one manifest file; throws ForgeError with the file and line on a malformed line.
std::vector<PictureSpec> ReadManifestFile(const std::string& path);
// Reads every *.tsv of a folder in name order.
std::vector<PictureSpec> ReadManifestFolder(const std::string& folder);
// Parses manifest text (for tests and for ReadManifestFile).
std::vector<PictureSpec> ParseManifest(const std::string& text, const std::string& group,
                                       const std::string& fileName);

// The refusals that need no painting: duplicate names (also names differing only in case),
// names the game cannot ask for, keyed JPEGs, declared sizes that break their rule.
// Returns one message per fault.
std::vector<std::string> ValidateManifest(const std::vector<PictureSpec>& specs);

// Expands "{..}" groups of a name pattern; each result with the index of its value per group.
struct Expansion {
    std::string name;
    std::vector<std::string> values;
    std::vector<int> indices;
    std::vector<int> sizes;
};
std::vector<Expansion> ExpandPattern(const std::string& pattern);

}  // namespace forge
