/*
 * Turns tab-separated manifest files into PictureSpec records and checks them. ReadManifestFolder
 * passes the .tsv files in sorted order through ReadManifestFile to ParseManifest, where one row
 * yields as many specs as ExpandPattern makes names from its first field, and Substitute fits the
 * row's parameters to each name. Syntax faults throw ForgeError and end the reading at once,
 * whereas ValidateManifest looks at the finished list and returns its faults together. Parameter
 * values stay text until a caller asks Params for a type, so a malformed number is noticed only at
 * that point.
 */
#include "manifest.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace forge {

namespace {

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// Because empty fields vanish, a column left blank would shift the later ones to the left. A row
// therefore needs a placeholder such as "none" for the key or "-" for the check.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == '\t') {
            out.push_back(Trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(Trim(cur));
    // Several tabs may align the columns: empty fields between columns are dropped.
    std::vector<std::string> fields;
    for (auto& f : out)
        if (!f.empty()) fields.push_back(f);
    return fields;
}

// Accepts an optional minus and digits, nothing else: "+5", "-" and "5 " fail. *out is written
// only on success.
bool ParseInt(const std::string& s, int* out) {
    if (s.empty()) return false;
    size_t i = 0;
    bool neg = false;
    if (s[0] == '-') neg = true, i = 1;
    if (i >= s.size()) return false;
    long v = 0;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        v = v * 10 + (s[i] - '0');
        // Tested after each digit, so the value that reaches the cast lies within plus or minus
        // 1000000000 and fits an int.
        if (v > 1000000000) return false;
    }
    *out = static_cast<int>(neg ? -v : v);
    return true;
}

// "WxH" with '*' (free) or "auto" for a side; auto gives -1, '*' gives -1 only where allowed.
bool ParseSize(const std::string& s, int* w, int* h, bool allowStar) {
    if (s == "auto") {
        *w = *h = -1;
        return true;
    }
    // "auto" as a whole was handled above; here one side may still be free, so "autox20" gives -1
    // and 20.
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    std::string a = s.substr(0, x), b = s.substr(x + 1);
    auto side = [&](const std::string& t, int* v) {
        if (t == "auto" || (allowStar && t == "*")) {
            *v = -1;
            return true;
        }
        // A given side must be positive, so "0x20" is refused and cannot be mistaken for a free
        // side. *w may already be changed when the height fails.
        return ParseInt(t, v) && *v > 0;
    };
    return side(a, w) && side(b, h);
}

// Cuts at blanks outside quotes and removes the quotes themselves: text="two words" size=3 gives
// text=two words and size=3. A quote may open in the middle of an item, and there is no escape for
// a literal one.
std::vector<std::string> SplitParams(const std::string& text, const std::string& where) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t')) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (quoted) throw ForgeError(where + ": unclosed quote in the parameters");
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Puts the values of one expanded name into a parameter. $1 to $9 are the chosen values of the
// groups from left to right, $f is the zero-based position in the last group and $n the size of
// that group. For the name a2_y.gif from a{1..3}_{x,y}.gif, "$1/$f/$n" becomes "2/1/2".
std::string Substitute(const std::string& value, const Expansion& e) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '$' && i + 1 < value.size()) {
            char c = value[i + 1];
            // Just one digit is read, so "$12" is $1 followed by "2". A number beyond the existing
            // groups fails the test and stays in the text as written.
            if (c >= '1' && c <= '9' && size_t(c - '1') < e.values.size()) {
                out += e.values[c - '1'];
                ++i;
                continue;
            }
            if (c == 'f') {
                // A name without groups counts as a single picture: position 0 of 1.
                out += std::to_string(e.indices.empty() ? 0 : e.indices.back());
                ++i;
                continue;
            }
            if (c == 'n') {
                out += std::to_string(e.sizes.empty() ? 1 : e.sizes.back());
                ++i;
                continue;
            }
        }
        out += value[i];
    }
    return out;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string Params::Str(const std::string& key, const std::string& fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
}

// Reads a sign, digits and an optional fraction. "-2.5" collects 2, adds 5 * 0.1 and applies the
// sign at the end; ".5" and "5." are accepted as well.
double Params::Num(const std::string& key, double fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    // Parsed by hand so that the locale never changes a number.
    const std::string& s = it->second;
    size_t i = 0;
    double sign = 1;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) sign = s[i++] == '-' ? -1 : 1;
    double v = 0;
    bool any = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        v = v * 10 + (s[i++] - '0'), any = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            v += (s[i++] - '0') * scale;
            scale *= 0.1;
            any = true;
        }
    }
    // At least one digit must have been seen and the whole text used up, so an empty value, "-",
    // "1e3" and "12px" throw instead of giving a partial number.
    if (!any || i != s.size())
        throw ForgeError(m_where + ": parameter " + key + "=" + s + " is not a number");
    return sign * v;
}

int Params::Int(const std::string& key, int fallback) const {
    // The cast drops the fraction towards zero: "2.9" gives 2 and "-2.9" gives -2.
    return static_cast<int>(Num(key, fallback));
}

Rgb Params::Color(const std::string& key, Rgb fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    auto c = ParseColor(it->second);
    if (!c) throw ForgeError(m_where + ": parameter " + key + "=" + it->second + " is not a colour #rrggbb");
    return *c;
}

bool Params::Bool(const std::string& key, bool fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    // A value that is present but not one of these three words reads as false, even when the
    // fallback is true.
    return it->second == "1" || it->second == "yes" || it->second == "true";
}

std::vector<double> Params::List(const std::string& key) const {
    std::vector<double> out;
    std::string s = Str(key);
    std::stringstream ss(s);
    std::string item;
    // A scratch Params lets the items go through the same number parser as single values. It takes
    // over m_where so that an error still names the manifest row.
    Params one;
    one.m_where = m_where;
    // "1,2.5" gives two numbers. An empty item between two commas reaches Num and throws, while a
    // single comma at the end adds nothing.
    while (std::getline(ss, item, ',')) {
        one.Set("v", item);
        out.push_back(one.Num("v", 0));
    }
    return out;
}

// Returns an empty string when the size obeys the rule, otherwise a message. A negative side in
// the rule is free: it is left out of the comparison and printed as "*". With min=10x*, a size of
// 8x50 gives "size 8x50 breaks its rule: at least 10x*".
std::string SizeCheck::Violation(int w, int h) const {
    auto fmt = [](int a, int b) {
        return (a < 0 ? std::string("*") : std::to_string(a)) + "x" +
               (b < 0 ? std::string("*") : std::to_string(b));
    };
    std::string rule;
    bool bad = false;
    switch (kind) {
        case CheckKind::kNone:
            return "";
        case CheckKind::kExact:
            rule = "exactly " + fmt(width, height);
            bad = (width >= 0 && w != width) || (height >= 0 && h != height);
            break;
        case CheckKind::kMin:
            rule = "at least " + fmt(width, height);
            bad = (width >= 0 && w < width) || (height >= 0 && h < height);
            break;
        case CheckKind::kMax:
            rule = "at most " + fmt(width, height);
            bad = (width >= 0 && w > width) || (height >= 0 && h > height);
            break;
    }
    if (!bad) return "";
    return "size " + std::to_string(w) + "x" + std::to_string(h) + " breaks its rule: " + rule;
}

// Expands the brace groups of a name into all combinations. The groups on the right vary fastest:
// a{1..2}_{x,y}.gif gives a1_x, a1_y, a2_x and a2_y. Each Expansion also records the value,
// position and group size it was built from, one entry per group, and the three lists stay equally
// long.
std::vector<Expansion> ExpandPattern(const std::string& pattern) {
    // Starts with one empty expansion, not with none: literal text is appended to the existing
    // entries and groups multiply them, so an empty list would stay empty.
    std::vector<Expansion> result{{}};
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] != '{') {
            for (auto& e : result) e.name += pattern[i];
            ++i;
            continue;
        }
        // The next closing brace ends the group, so groups cannot be nested.
        size_t close = pattern.find('}', i);
        if (close == std::string::npos) throw ForgeError("unclosed '{' in name " + pattern);
        std::string body = pattern.substr(i + 1, close - i - 1);
        std::vector<std::string> values;
        std::stringstream ss(body);
        std::string item;
        while (std::getline(ss, item, ',')) {
            size_t dots = item.find("..");
            if (dots == std::string::npos) {
                values.push_back(item);
                continue;
            }
            std::string a = item.substr(0, dots), b = item.substr(dots + 2);
            // lo and hi are set only if ParseInt succeeds, and the order of the tests keeps them
            // from being read before that. Its limit on the values also keeps hi - lo within int.
            int lo, hi;
            if (!ParseInt(a, &lo) || !ParseInt(b, &hi) || hi < lo || hi - lo > 5000)
                throw ForgeError("bad range {" + item + "} in name " + pattern);
            // A leading zero in the lower bound asks for padding to that bound's width: {08..11}
            // gives 08, 09, 10, 11, whereas {8..11} gives 8, 9, 10, 11.
            size_t pad = (a.size() > 1 && a[0] == '0') ? a.size() : 0;
            for (int v = lo; v <= hi; ++v) {
                std::string t = std::to_string(v);
                while (t.size() < pad) t = "0" + t;
                values.push_back(t);
            }
        }
        if (values.empty()) throw ForgeError("empty group {} in name " + pattern);
        std::vector<Expansion> next;
        for (const auto& e : result) {
            for (size_t k = 0; k < values.size(); ++k) {
                Expansion n = e;
                n.name += values[k];
                n.values.push_back(values[k]);
                n.indices.push_back(static_cast<int>(k));
                n.sizes.push_back(static_cast<int>(values.size()));
                next.push_back(std::move(n));
            }
        }
        result = std::move(next);
        // Continues behind the closing brace, so braces do not get into the names.
        i = close + 1;
    }
    return result;
}

std::vector<PictureSpec> ParseManifest(const std::string& text, const std::string& group,
                                       const std::string& fileName) {
    std::vector<PictureSpec> out;
    std::stringstream ss(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(ss, line)) {
        // Counted before blank and comment rows are skipped, so the position in a message matches
        // the row in an editor.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        std::string where = fileName + ":" + std::to_string(lineNo);
        std::vector<std::string> f = SplitTabs(line);
        // Parameters may be missing altogether; the five fields before them may not.
        if (f.size() < 5)
            throw ForgeError(where + ": expected name, size, key, check, painter and parameters");
        PictureSpec base;
        base.group = group;
        base.family = f[0];
        base.where = where;
        if (!ParseSize(f[1], &base.width, &base.height, false))
            throw ForgeError(where + ": bad size '" + f[1] + "' (WxH or auto)");
        if (f[2] != "none") {
            unsigned v = 0;
            // Exactly four hex digits must follow the prefix, so the value fits 16 bits: 0xF81F is
            // 63519, while 0xFF is refused.
            bool ok = f[2].size() == 6 && f[2][0] == '0' && (f[2][1] == 'x' || f[2][1] == 'X');
            for (size_t k = 2; ok && k < f[2].size(); ++k) {
                char c = static_cast<char>(std::tolower(static_cast<unsigned char>(f[2][k])));
                if (c >= '0' && c <= '9')
                    v = v * 16 + unsigned(c - '0');
                else if (c >= 'a' && c <= 'f')
                    v = v * 16 + unsigned(c - 'a' + 10);
                else
                    ok = false;
            }
            if (!ok) throw ForgeError(where + ": bad key '" + f[2] + "' (0xRRRR or none)");
            base.key = static_cast<uint16_t>(v);
        }
        if (f[3] != "-") {
            size_t eq = f[3].find('=');
            // Without "=" the kind stays empty and is refused below, so eq is a real position by
            // the time the size is cut out behind it.
            std::string kind = eq == std::string::npos ? "" : f[3].substr(0, eq);
            if (kind == "exact")
                base.check.kind = CheckKind::kExact;
            else if (kind == "min")
                base.check.kind = CheckKind::kMin;
            else if (kind == "max")
                base.check.kind = CheckKind::kMax;
            else
                throw ForgeError(where + ": bad check '" + f[3] + "' (-, exact=, min= or max=)");
            if (!ParseSize(f[3].substr(eq + 1), &base.check.width, &base.check.height, true))
                throw ForgeError(where + ": bad size in check '" + f[3] + "'");
        }
        base.painter = f[4];
        std::string paramText;
        // The remaining columns are joined by single blanks, so parameters may be spread over
        // several tabbed columns.
        for (size_t k = 5; k < f.size(); ++k) paramText += (k > 5 ? " " : "") + f[k];
        std::vector<std::string> rawParams = SplitParams(paramText, where);
        std::vector<Expansion> names;
        try {
            names = ExpandPattern(f[0]);
        } catch (const ForgeError& e) {
            // ExpandPattern knows the pattern alone, so the file and row are added here.
            throw ForgeError(where + ": " + e.what());
        }
        for (const Expansion& e : names) {
            // The specs of a row start from the same base and differ in name, in substituted
            // parameters and in their position within the groups.
            PictureSpec s = base;
            s.name = e.name;
            // Has to begin with where: PaintOne compares that prefix to avoid naming the position
            // twice.
            s.params.m_where = where + " (" + e.name + ")";
            for (const std::string& p : rawParams) {
                if (p == "-") continue;  // an empty parameter column
                size_t eq = p.find('=');
                if (eq == std::string::npos || eq == 0)
                    throw ForgeError(where + ": parameter '" + p + "' is not key=value");
                // The first "=" divides key from value, so a value may contain more of them.
                // Substitution comes after the splitting, so an inserted value with blanks stays
                // in one piece.
                s.params.Set(p.substr(0, eq), Substitute(p.substr(eq + 1), e));
            }
            // The last group gives frame and count, the one before it row and rows.
            // unit{1..3}_{1..8}.gif gives unit2_5.gif frame 4 of 8 and row 1 of 3. Groups further
            // left reach the painter through $1 and the like.
            if (!e.indices.empty()) {
                s.frame = e.indices.back();
                s.count = e.sizes.back();
            }
            if (e.indices.size() >= 2) {
                s.row = e.indices[e.indices.size() - 2];
                s.rows = e.sizes[e.sizes.size() - 2];
            }
            out.push_back(std::move(s));
        }
    }
    return out;
}

std::vector<PictureSpec> ReadManifestFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ForgeError("cannot read manifest " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::filesystem::path p(path);
    // The file name without its extension becomes the group that --only can select: units.tsv
    // gives "units".
    return ParseManifest(ss.str(), p.stem().string(), p.filename().string());
}

std::vector<PictureSpec> ReadManifestFolder(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // With ec a folder that cannot be opened gives an empty loop and not an exception, so the
    // error is tested afterwards. Subfolders are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".tsv")
            files.push_back(entry.path().string());
    if (ec) throw ForgeError("cannot list manifest folder " + folder);
    // Directory order is unspecified; sorting makes the order of the specs, and with it which of
    // two duplicates counts as the first, the same on each run.
    std::sort(files.begin(), files.end());
    std::vector<PictureSpec> all;
    for (const auto& f : files) {
        auto part = ReadManifestFile(f);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

std::vector<std::string> ValidateManifest(const std::vector<PictureSpec>& specs) {
    std::vector<std::string> errors;
    std::map<std::string, std::string> seen, seenLower;
    for (const PictureSpec& s : specs) {
        auto it = seen.find(s.name);
        if (it != seen.end()) {
            errors.push_back(s.where + ": duplicate name " + s.name + " (first at " + it->second + ")");
            // A repeated name skips the remaining checks, since its first occurrence has already
            // been through the name checks.
            continue;
        }
        seen[s.name] = s.where;
        std::string low = Lower(s.name);
        auto lt = seenLower.find(low);
        if (lt != seenLower.end())
            errors.push_back(s.where + ": name " + s.name + " differs only in case from one at " +
                             lt->second);
        seenLower[low] = s.where;

        // More than 4 characters means that something stands before the extension.
        bool okName = s.name.size() <= 63 && s.name.size() > 4;
        size_t dot = s.name.rfind('.');
        std::string ext = dot == std::string::npos ? "" : s.name.substr(dot);
        okName = okName && (ext == ".gif" || ext == ".jpg");
        // Without a dot the extension is empty and okName already false, so the loop does not run
        // with dot at npos. The last dot was searched, so an earlier one, as in a.b.gif, is met
        // here and refused.
        for (size_t k = 0; okName && k < dot; ++k) {
            unsigned char c = static_cast<unsigned char>(s.name[k]);
            okName = std::isalnum(c) || c == '_' || c == '-';
        }
        if (!okName)
            errors.push_back(
                s.where + ": " + s.name +
                " is not a picture name the game can ask for ([A-Za-z0-9_]+.gif or .jpg, at most 63)");
        if (s.IsJpeg() && s.key)
            errors.push_back(s.where + ": " + s.name +
                             " is a JPEG with a colour key; lossy pixels cannot keep a key");
        // An auto side has no size yet; PaintOne applies the rule to such pictures after painting.
        if (s.width > 0 && s.height > 0) {
            std::string v = s.check.Violation(s.width, s.height);
            if (!v.empty()) errors.push_back(s.where + ": " + s.name + ": " + v);
        }
    }
    return errors;
}

}  // namespace forge
