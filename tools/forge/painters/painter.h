// Painters: small functions that draw one picture from its parameters. They are looked up by
// the manifest's painter name; each gets the picture's size, its place in its family and a
// seed taken from its file name, and returns the painted canvas.
#pragma once

#include <map>
#include <string>

#include "core/canvas.h"
#include "core/rng.h"
#include "manifest.h"

namespace forge {

struct PaintContext {
    const PictureSpec& spec;
    int width;   // -1 when the painter decides
    int height;  // -1 when the painter decides
    int frame;   // index in the family's last name group
    int count;
    int row;  // index in the group before it
    int rows;
    uint64_t seed;        // from the file name
    uint64_t familySeed;  // from the family's name pattern: shared by its frames
    const std::string& fontDir;

    const Params& P() const { return spec.params; }
    // Animation phase in [0, 1): frame / count.
    double Phase() const { return count > 0 ? double(frame) / count : 0.0; }
    // Progress through the family in [0, 1]: frame / (count - 1).
    double Progress() const { return count > 1 ? double(frame) / (count - 1) : 0.0; }
};

using PainterFn = Canvas (*)(const PaintContext&);

// Painters by name. Registering goes through operator[], which refuses a name taken already: two
// painter files that chose one name would otherwise overwrite each other without a word.
class PainterMap : public std::map<std::string, PainterFn> {
public:
    PainterFn& operator[](const std::string& name) {
        const auto [it, added] = try_emplace(name, nullptr);
        if (!added) throw ForgeError("two painters are called '" + name + "'");
        return it->second;
    }
};

// Every painter by name, in a std::map so that every listing is in name order. Each painter
// file adds its own through its Register function, called from registry.cpp.
const PainterMap& Painters();

// The size a painter draws at when the manifest gives one, else its own choice.
inline int SizeOr(int given, int fallback) {
    return given > 0 ? given : fallback;
}

}  // namespace forge
