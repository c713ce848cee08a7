/*
 * Prepares and writes the game's data: it packs pictures into one file with an index, and checks
 * or converts the text files. PrepareTextFiles reads each source text, hands it to the check or
 * converter that fits it, and returns the bytes in memory together with the collected errors;
 * WriteTextFiles then puts such a list on disk. The checks report problems as messages and keep
 * going, so one run can show several mistakes. A file with errors is still returned, which leaves
 * it to the caller to look at the error list before writing. Pack, index and texts go to disk
 * through WriteFileAtomic.
 */
#include "output_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fonts/page_layout.h"

namespace forge {

namespace fs = std::filesystem;

bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    // The result is not tested here because a folder that could not be made shows up as a failed
    // open below. A path without a folder part also goes on to that open.
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream, which flushes its buffer, before the rename. Without
        // it the file could be renamed while still incomplete, and Windows may refuse to rename an
        // open file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(tmp, path, ec);
    return !ec;
}

// Replaces the contents of bytes. An empty file gives true and an empty vector; a file that cannot
// be opened gives false and leaves bytes as they were.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Joins the pictures without gaps and lists each as "name begin end", where end is one past the
// last byte. Entries a and b of 10 and 5 bytes give "a 0 10" and "b 10 15". The fields are
// separated by spaces, so a name must not contain one. The entries are taken by value because they
// are sorted here.
std::string WriteImagePack(const std::string& outDir, std::vector<PackEntry> entries) {
    // Plain byte order is the order of 16-bit code units for ASCII names.
    std::sort(entries.begin(), entries.end(),
              [](const PackEntry& a, const PackEntry& b) { return a.name < b.name; });
    std::vector<uint8_t> pack;
    std::string index;
    for (const PackEntry& e : entries) {
        size_t begin = pack.size();
        pack.insert(pack.end(), e.bytes.begin(), e.bytes.end());
        index += e.name + " " + std::to_string(begin) + " " + std::to_string(pack.size()) + "\n";
    }
    // 0x7fffffff is the largest signed 32-bit number. The test comes before both writes, so an
    // oversized pack leaves the existing files untouched.
    if (pack.size() > 0x7fffffffu) return "the image pack is larger than the game's 32-bit offsets";
    if (!WriteFileAtomic(outDir + "/images/pack.pak", pack))
        return "cannot write " + outDir + "/images/pack.pak";
    if (!WriteFileAtomic(outDir + "/images/index.txt", std::vector<uint8_t>(index.begin(), index.end())))
        return "cannot write " + outDir + "/images/index.txt";
    return "";
}

namespace {

// Splits at any run of whitespace, so line breaks count the same as spaces. A tag or a ':' is
// recognised by the checks below when it stands as a token of its own.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    std::string t;
    while (ss >> t) out.push_back(t);
    return out;
}

// Besides bytes from 128 up, this rejects control characters other than newline, tab and carriage
// return. On failure, where receives the line of the first bad byte, counted from 1; on success it
// is not touched.
bool IsAscii(const std::string& text, std::string* where) {
    int line = 1;
    for (unsigned char c : text) {
        if (c == '\n') ++line;
        if (c >= 128 || (c < 32 && c != '\n' && c != '\t' && c != '\r')) {
            *where = "line " + std::to_string(line);
            return false;
        }
    }
    return true;
}

// UTF-8 to UTF-16 units; false on a malformed sequence.
bool Utf8To16(const std::string& s, std::u16string* out) {
    for (size_t i = 0; i < s.size();) {
        // The cast to unsigned matters: with a signed char, bytes from 0x80 up would be negative
        // and the range tests below would go wrong.
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        int n;
        // The leading bits give the sequence length n, and the rest of the byte starts the code
        // point. The bytes C3 A9 give n = 2 and cp = 3, and the loop below makes that (3 << 6) |
        // 0x29 = 0xE9. A continuation byte in first place falls through to the failure.
        if (c < 0x80)
            cp = c, n = 1;
        else if ((c >> 5) == 6)
            cp = c & 31, n = 2;
        else if ((c >> 4) == 14)
            cp = c & 15, n = 3;
        else if ((c >> 3) == 30)
            cp = c & 7, n = 4;
        else
            return false;
        // A sequence cut off by the end of the string fails here, before the loop would read past
        // it.
        if (i + n > s.size()) return false;
        for (int k = 1; k < n; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) return false;
            cp = (cp << 6) | (d & 63);
        }
        i += n;
        // Code points from 0x10000 up need two units, a surrogate pair. 0x1F600 less 0x10000 is
        // 0xF600, which splits into D83D and DE00. Length limits counted in units therefore count
        // such a character twice.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out->push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out->push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out->push_back(static_cast<char16_t>(cp));
        }
    }
    return true;
}

}  // namespace

// Accepts 50 to 99 names, each of at most 99 capitals and digits. An empty result means the file
// passed.
std::vector<std::string> CheckPlanetNames(const std::string& text) {
    std::vector<std::string> errors;
    std::string where;
    if (!IsAscii(text, &where)) errors.push_back("planetnames.txt: not plain ASCII at " + where);
    std::vector<std::string> names = Tokens(text);
    if (names.size() < 50)
        errors.push_back("planetnames.txt: " + std::to_string(names.size()) +
                         " names, the galaxy needs at least 50");
    if (names.size() > 99) errors.push_back("planetnames.txt: more than 99 names; the rest would be ignored");
    for (const std::string& n : names) {
        bool ok = n.size() <= 99;
        for (unsigned char c : n) ok = ok && (std::isupper(c) || std::isdigit(c));
        if (!ok) errors.push_back("planetnames.txt: '" + n + "' is not capitals and digits only");
    }
    return errors;
}

// Walks the tokens once, stepping over the arguments of well-formed tags so that they are not
// counted as words. Picture names are appended to pageImages in page order, repeats included, so
// one list can gather the names of several pages.
std::vector<std::string> CheckHelpPage(const std::string& text, const std::string& file,
                                       std::vector<std::string>* pageImages) {
    std::vector<std::string> errors;
    std::string where;
    if (!IsAscii(text, &where)) errors.push_back(file + ": not plain ASCII at " + where);
    std::vector<std::string> t = Tokens(text);
    int texts = 0, images = 0;
    size_t paragraph = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].size() > 51)
            errors.push_back(file + ": token longer than 51 characters: " + t[i].substr(0, 20) + "...");
        if (t[i] == "<text") {
            ++texts;
            paragraph = 0;
            // "%i %i %i>": font code, x, gap; the last number carries the '>'.
            bool ok = i + 3 < t.size() && t[i + 3].size() > 1 && t[i + 3].back() == '>';
            // atoi gives 0 for text that is not a number, which the range test then rejects. For
            // "<text 2 10 5>" the tokens are "<text", "2", "10" and "5>", so the font is 2.
            int font = ok ? std::atoi(t[i + 1].c_str()) : 0;
            if (!ok || font < 1 || font > 5)
                errors.push_back(file + ": malformed <text tag (want <text FONT X GAP>, font 1-5)");
            i += 3;
            continue;
        }
        if (t[i] == "<image") {
            ++images;
            // "%i %i %i %s >": x, y, key, name, then a lone '>'.
            bool ok = i + 5 < t.size() && t[i + 5] == ">";
            if (!ok) {
                errors.push_back(file + ": malformed <image tag (want <image X Y KEY NAME >)");
                // Only the tag word itself is skipped here, so what follows a malformed tag is
                // read as ordinary tokens.
                continue;
            }
            const std::string& name = t[i + 4];
            if (name.size() > 49) errors.push_back(file + ": picture name longer than 49: " + name);
            pageImages->push_back(name);
            i += 5;
            continue;
        }
        if (texts == 0) continue;  // words before the first paragraph are never shown
        // Each word counts with one separator: "ab cde" makes 3 + 4 = 7. An image tag inside a
        // paragraph does not reset the count; the next <text does.
        paragraph += t[i].size() + 1;
        if (paragraph > 499) errors.push_back(file + ": a paragraph is longer than 499 characters");
    }
    if (texts > 39) errors.push_back(file + ": more than 39 <text paragraphs");
    if (images > 100) errors.push_back(file + ": more than 100 <image tags");
    if (texts == 0) errors.push_back(file + ": no <text paragraph, the page would be empty");
    return errors;
}

// Looks for CHANGESTATE commands outside comments and checks that their arguments are present. A
// lone ':' token switches comment on or off, so the same mark opens and closes it.
std::vector<std::string> CheckParameterFile(const std::string& text, const std::string& file) {
    std::vector<std::string> errors;
    std::string where;
    if (!IsAscii(text, &where)) errors.push_back(file + ": not plain ASCII at " + where);
    std::vector<std::string> t = Tokens(text);
    bool comment = false;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].size() > 299) errors.push_back(file + ": token longer than 299 characters");
        if (t[i] == ":") {
            comment = !comment;
            continue;
        }
        if (comment || t[i] != "CHANGESTATE") continue;
        if (i + 1 >= t.size()) {
            errors.push_back(file + ": CHANGESTATE without a key at the end");
            break;
        }
        const std::string& key = t[i + 1];
        // rfind with position 0 tests for a prefix. A key in m_ takes two numbers and one in g_
        // takes one; 0 marks an unknown key.
        size_t numbers = key.rfind("m_", 0) == 0 ? 2 : (key.rfind("g_", 0) == 0 ? 1 : 0);
        if (numbers == 0)
            errors.push_back(file + ": CHANGESTATE " + key + ": the key must start with m_ or g_");
        if (i + 1 + numbers >= t.size())
            errors.push_back(file + ": CHANGESTATE " + key + " lacks its numbers");
        // Steps over the key and its numbers. For "CHANGESTATE m_a 1 2" at i = 0 this gives 3, and
        // the loop's own step moves on to token 4.
        i += 1 + numbers;
    }
    if (comment)
        errors.push_back(file + ": odd number of ':' comment toggles; the end of the file is comment");
    return errors;
}

// Turns UTF-8 quotes, a quote line followed by its author line, into UTF-16 with the low byte
// first and no byte order mark. Kept lines retain their leading blanks, and each ends in a newline
// unit.
std::vector<uint8_t> ConvertQuotes(const std::string& utf8, std::vector<std::string>* errors) {
    std::vector<std::string> lines;
    std::stringstream ss(utf8);
    std::string line;
    while (std::getline(ss, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines and '#' lines only separate records in the source.
        std::string trimmed = line;
        // On a line of blanks the search returns npos, so the erase removes everything and the
        // line counts as empty.
        trimmed.erase(0, trimmed.find_first_not_of(" \t"));
        if (trimmed.empty() || trimmed[0] == '#') continue;
        lines.push_back(line);
    }
    if (lines.size() % 2 != 0) errors->push_back("quotes: a quote without its author line");
    // Integer division counts complete pairs: 37 lines are 18 records plus the unpaired line
    // reported above.
    if (lines.size() / 2 < 18)
        errors->push_back("quotes: " + std::to_string(lines.size() / 2) +
                          " records, the loading screen picks among the first 18");
    if (lines.size() / 2 > 30) errors->push_back("quotes: more than 30 records; the rest would be dropped");
    std::u16string all;
    for (const std::string& l : lines) {
        std::u16string u;
        if (!Utf8To16(l, &u)) {
            errors->push_back("quotes: not valid UTF-8: " + l.substr(0, 30));
            continue;
        }
        if (u.size() >= 254)
            errors->push_back("quotes: line of " + std::to_string(u.size()) +
                              " units (at most 253): " + l.substr(0, 30));
        all += u;
        all += u'\n';
    }
    if (all.size() > 9999) errors->push_back("quotes: more than 9999 units; the rest would not be read");
    std::vector<uint8_t> out;
    for (char16_t c : all) {
        // Low byte first: 0x00E9 becomes E9 00.
        out.push_back(static_cast<uint8_t>(c & 0xFF));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    return out;
}

// Returns the files in the order of the items below, with the quotes last under their new name
// quotes_u.txt. Missing files are left out of the result, and errors and pageImages are appended
// to rather than cleared.
std::vector<TextFile> PrepareTextFiles(const std::string& dataDir, const std::map<int, PageFont>& fonts,
                                       std::vector<std::string>* pageImages,
                                       std::vector<std::string>* errors) {
    std::vector<TextFile> files;
    auto read = [&](const std::string& name, std::string* text) {
        std::vector<uint8_t> b;
        if (!ReadFileBytes(dataDir + "/" + name, &b)) return false;
        text->assign(b.begin(), b.end());
        return true;
    };
    struct Item {
        const char* name;
        bool required;
    };
    // base.aas comes with the combat tuning; without it the game starts from init.aas alone.
    const Item items[] = {{"init.aas", true},
                          {"base.aas", false},
                          {"planetnames.txt", true},
                          {"instructions.txt", true},
                          {"credits.txt", true}};
    for (const Item& item : items) {
        std::string text;
        if (!read(item.name, &text)) {
            if (item.required) errors->push_back("missing data/" + std::string(item.name));
            continue;
        }
        std::string name = item.name;
        std::vector<std::string> e;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".aas") {
            e = CheckParameterFile(text, name);
        } else if (name == "planetnames.txt") {
            e = CheckPlanetNames(text);
        } else {
            // The layout comes before the check, so the limits on tokens and paragraphs are
            // measured on the resolved text that goes into the output, not on the source.
            text = LayOutPage(text, fonts).resolved;
            e = CheckHelpPage(text, name, pageImages);
        }
        errors->insert(errors->end(), e.begin(), e.end());
        files.push_back({name, std::vector<uint8_t>(text.begin(), text.end())});
    }
    std::string quotes;
    if (!read("quotes.txt", &quotes)) {
        errors->push_back("missing data/quotes.txt");
    } else {
        std::vector<uint8_t> bytes = ConvertQuotes(quotes, errors);
        if (bytes.size() > 20000)
            errors->push_back("quotes_u.txt: more than 20000 bytes; the rest would not be read");
        files.push_back({"quotes_u.txt", bytes});
    }
    return files;
}

// Goes on after a failed file and reports each failure. Each file is replaced as a whole, but the
// set is not: after an error, new and old files can stand side by side.
std::vector<std::string> WriteTextFiles(const std::string& outDir, const std::vector<TextFile>& files) {
    std::vector<std::string> errors;
    for (const TextFile& f : files)
        if (!WriteFileAtomic(outDir + "/" + f.name, f.bytes))
            errors.push_back("cannot write " + outDir + "/" + f.name);
    return errors;
}

}  // namespace forge
