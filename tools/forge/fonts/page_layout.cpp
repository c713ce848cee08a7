/*
 * Computes where the paragraphs and pictures of a help page land, measured with the fonts of
 * freshly painted strips. PageFonts scans the strips into a map by font code; LayOutPage takes
 * that map and the page source, cuts the source into tokens, walks the paragraphs downwards with
 * WrappedHeight and writes the computed rows back into the text. Token positions are kept from the
 * first cut to the last replacement, so the rest of the source keeps its exact bytes. The PageFont
 * entries point into the painted vector, which must stay alive and unmoved while the map is in
 * use.
 */
#include "fonts/page_layout.h"

#include <cctype>
#include <cstdlib>

#include "forge.h"

namespace forge {

std::map<int, PageFont> PageFonts(const std::vector<Painted>& painted) {
    const struct {
        int code;
        const char* file;
        int indent;
    } table[] = {{1, "smartfontnorm_green.gif", 0},
                 {2, "smartfontsmall_blue.gif", 10},
                 {3, "smartfontsmall_gold.gif", 10},
                 {4, "smartfontsmall_yellow.gif", 10},
                 {5, "smartfontbig.gif", 0}};
    std::map<int, PageFont> out;
    for (const auto& t : table)
        for (const Painted& p : painted)
            if (p.spec.name == t.file && p.spec.key) {
                // The scan settings come from the strip's own manifest row, so a change there
                // reaches the layout without an edit here.
                const Params& pr = p.spec.params;
                PageFont f;
                f.picture = &p.picture;
                f.font = ScanStrip(p.picture, *p.spec.key, pr.Int("first", 33), pr.Int("spacing", 1),
                                   pr.Int("space", 6));
                f.indent = t.indent;
                out[t.code] = f;
            }
    return out;
}

namespace {

// A space adds spaceWidth alone, other characters add the spacing too. The loop variable is
// unsigned so that a byte above 127 still gives a positive index into the width table.
int Measure(const StripFont& f, const std::string& word) {
    int w = 0;
    for (unsigned char c : word) w += c == ' ' ? f.spaceWidth : f.width[c] + f.spacing;
    return w;
}

// The words of DrawTextWrapped: cut at every space; the last character always closes the last
// word and belongs to it.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // "ab cd " gives "ab" and "cd ": the final space stays on the last word and counts in its
        // width.
        if (i + 1 == text.size()) {
            cur += c;
            words.push_back(cur);
            break;
        }
        if (c == ' ') {
            words.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    return words;
}

}  // namespace

int WrappedHeight(const PageFont& f, const std::string& text, int maxWidth) {
    int lineH = f.font.stripHeight - 3;
    int pen = 0, indent = f.indent, y = 0;
    for (const std::string& w : Words(text)) {
        if (w.empty()) break;  // not through empty words
        int width = Measure(f.font, w);
        // With indent 10 and a space of 6, a first word of 90 pixels fits (100 < 195) and moves
        // the pen to 96. A second such word reaches 196 and wraps. The indent is dropped at the
        // first wrap, so later lines have the full width.
        if (pen + width + indent >= maxWidth) {
            pen = 0;
            indent = 0;
            y += lineH;
        }
        pen += width + f.font.spaceWidth;
    }
    // y counts the finished lines, so the line still open is added here; empty text therefore
    // takes one line.
    return y + lineH;
}

PageLayout LayOutPage(const std::string& src, const std::map<int, PageFont>& fonts) {
    struct Token {
        size_t pos, len;
        std::string text;
    };
    std::vector<Token> tokens;
    for (size_t i = 0; i < src.size();) {
        while (i < src.size() && std::isspace(static_cast<unsigned char>(src[i]))) ++i;
        size_t start = i;
        while (i < src.size() && !std::isspace(static_cast<unsigned char>(src[i]))) ++i;
        if (i > start) tokens.push_back({start, i - start, src.substr(start, i - start)});
    }
    PageLayout out;
    // Paragraph 0 collects the words before the first tag; it has no font.
    out.paragraphs.push_back({});
    // Runs parallel to out.paragraphs, entry for entry, so a paragraph must not be added without
    // its gap.
    std::vector<int> gapAfter(1, 0);
    struct Pending {
        size_t token;
        int paragraph, offset;
    };
    std::vector<Pending> pending;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        // A tag with too few tokens after it fails this test and ends up as ordinary text in the
        // last branch.
        if (t == "<text" && i + 3 < tokens.size()) {
            PageParagraph p;
            p.font = std::atoi(tokens[i + 1].text.c_str());
            p.x = std::atoi(tokens[i + 2].text.c_str());
            out.paragraphs.push_back(p);
            gapAfter.push_back(std::atoi(tokens[i + 3].text.c_str()));
            i += 3;
        } else if (t == "<image" && i + 5 < tokens.size()) {
            PagePicture pic;
            pic.x = std::atoi(tokens[i + 1].text.c_str());
            pic.key = std::atoi(tokens[i + 3].text.c_str());
            pic.name = tokens[i + 4].text;
            const std::string& y = tokens[i + 2].text;
            // An "@" row depends on heights not yet measured, so the token and the paragraph open
            // at this point are noted and resolved after the walk.
            if (!y.empty() && y[0] == '@')
                pending.push_back(
                    {i + 2, static_cast<int>(out.paragraphs.size()) - 1, std::atoi(y.c_str() + 1)});
            else
                pic.y = std::atoi(y.c_str());
            out.pictures.push_back(pic);
            i += 5;
        } else {
            out.paragraphs.back().text += t + " ";
        }
    }
    // The game's page walk: each paragraph with a font takes its wrapped height, then the gap
    // its tag gave and 5 pixels more.
    std::vector<int> ends(out.paragraphs.size(), 10);
    int y = 10;
    for (size_t p = 0; p < out.paragraphs.size(); ++p) {
        PageParagraph& para = out.paragraphs[p];
        para.y = y;
        auto f = fonts.find(para.font);
        if (f == fonts.end()) {
            ends[p] = y;
            continue;
        }
        // From y = 10, a paragraph 12 high with gap 4 ends at 22, and the next one starts at 31. A
        // picture row "@8" after the first becomes 30.
        int h = WrappedHeight(f->second, para.text);
        ends[p] = y + h;
        y += h + gapAfter[p] + 5;
    }
    out.resolved = src;
    // Replace from the back so earlier offsets stay valid.
    std::vector<std::pair<size_t, std::string>> edits;
    // pending was filled in token order, so the edits are ordered by position too, which the
    // backward walk relies on.
    for (const Pending& pd : pending) {
        int value = ends[size_t(pd.paragraph)] + pd.offset;
        edits.push_back({pd.token, std::to_string(value)});
    }
    for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
        const Token& tk = tokens[it->first];
        out.resolved.replace(tk.pos, tk.len, it->second);
    }
    // Fill in the resolved rows of the pictures.
    for (size_t i = 0, pi = 0; i < tokens.size(); ++i) {
        // pi follows the pictures in the order the first pass stored them, one step for each
        // complete image tag.
        if (tokens[i].text != "<image" || i + 5 >= tokens.size()) continue;
        for (const Pending& pd : pending)
            if (pd.token == i + 2) out.pictures[pi].y = ends[size_t(pd.paragraph)] + pd.offset;
        ++pi;
        i += 5;
    }
    return out;
}

}  // namespace forge
