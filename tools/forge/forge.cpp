/*
 * Runs the forge from the manifest to the finished output. RunForge reads and validates the specs,
 * has PaintAll turn them into encoded pictures on several threads, prepares the text files with
 * the fonts just painted, and then writes what the options ask for. Failures travel as text:
 * PaintOne leaves its message in Painted::error, and RunForge gathers such messages, prints them
 * together and returns 1. Picture and page faults are collected before the pack folder is written,
 * so a refused run does not get as far as replacing its files.
 */
#include "forge.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

#include "codecs.h"
#include "fonts/freetype_text.h"
#include "fonts/page_layout.h"
#include "mockups.h"
#include "output_files.h"
#include "painters/painter.h"
#include "sheet.h"
#include "sound/sound_files.h"

namespace forge {

namespace {

// Carries one spec through painting, size checks, composing and encoding, and stops at the first
// step that fails. An empty error means success, so a failing step has to set it before returning.
Painted PaintOne(const PictureSpec& spec, const Options& options) {
    Painted out;
    out.spec = spec;
    auto it = Painters().find(spec.painter);
    if (it == Painters().end()) {
        out.error = spec.where + ": " + spec.name + ": unknown painter '" + spec.painter + "'";
        return out;
    }
    // Two seeds are passed: one from the picture's own name, one from the family, which is the
    // unexpanded name pattern and thus the same for all pictures of a manifest row.
    PaintContext ctx{spec,
                     spec.width,
                     spec.height,
                     spec.frame,
                     spec.count,
                     spec.row,
                     spec.rows,
                     SeedFromName(spec.name),
                     SeedFromName(spec.family),
                     options.fontDir};
    Canvas canvas;
    try {
        canvas = it->second(ctx);
    } catch (const ForgeError& e) {
        // Errors from Params already begin with the manifest position, so it is put in front only
        // when the message lacks it.
        std::string what = e.what();
        out.error = what.rfind(spec.where, 0) == 0 ? what : spec.where + ": " + spec.name + ": " + what;
        return out;
    }
    // A side that is not positive in the spec, as "auto" gives, accepts whatever the painter drew,
    // but an empty canvas is refused in any case.
    if ((spec.width > 0 && canvas.Width() != spec.width) ||
        (spec.height > 0 && canvas.Height() != spec.height) || canvas.Width() <= 0 || canvas.Height() <= 0) {
        out.error = spec.where + ": " + spec.name + ": painter '" + spec.painter + "' drew " +
                    std::to_string(canvas.Width()) + "x" + std::to_string(canvas.Height()) + " instead of " +
                    std::to_string(spec.width) + "x" + std::to_string(spec.height);
        return out;
    }
    // ValidateManifest can test this rule only when both sides are fixed, so an auto size meets it
    // here for the first time, with the size actually drawn.
    std::string v = spec.check.Violation(canvas.Width(), canvas.Height());
    if (!v.empty()) {
        out.error = spec.where + ": " + spec.name + ": " + v;
        return out;
    }
    // Composing can fail by a returned message or by an exception; both end up in err and take the
    // same way out.
    std::string err;
    try {
        err = ComposePicture(canvas, spec, &out.picture);
    } catch (const ForgeError& e) {
        err = e.what();
    }
    if (!err.empty()) {
        out.error = spec.where + ": " + spec.name + ": " + err;
        return out;
    }
    out.bytes = spec.IsJpeg() ? EncodeJpeg(out.picture, spec.params.Int("quality", 90), &err)
                              : EncodeGif(out.picture, &err);
    // Empty bytes are the sign of a failed encoding, for GIF and JPEG alike.
    if (out.bytes.empty()) out.error = spec.where + ": " + spec.name + ": " + err;
    return out;
}

}  // namespace

std::vector<Painted> PaintAll(const std::vector<PictureSpec>& specs, const Options& options) {
    // Set before the threads start, so the folder does not change while painters run.
    SetFontFolder(options.fontDir);
    std::vector<Painted> results(specs.size());
    int jobs = options.jobs;
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here; 16
    // becomes 8. A positive number from the options is taken without that cap.
    if (jobs <= 0) jobs = std::max(1, std::min(8, static_cast<int>(std::thread::hardware_concurrency())));
    std::atomic<size_t> next{0};
    // The atomic counter gives an index to one thread alone, and results already has its full
    // size, so the threads write to separate elements and need no lock. The order of the results
    // does not depend on which thread finishes first.
    auto work = [&]() {
        for (size_t i = next++; i < specs.size(); i = next++) results[i] = PaintOne(specs[i], options);
    };
    std::vector<std::thread> threads;
    // The calling thread works too, so 4 jobs start 3 threads.
    for (int j = 1; j < jobs; ++j) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    return results;
}

int RunForge(const Options& options) {
    auto start = std::chrono::steady_clock::now();
    std::vector<PictureSpec> specs;
    try {
        specs = ReadManifestFolder(options.manifestDir);
    } catch (const ForgeError& e) {
        std::fprintf(stderr, "kovrane-forge: %s\n", e.what());
        return 1;
    }
    // Unknown painters join the other manifest faults so that one run reports both. Specs that
    // --only would leave out are checked as well.
    std::vector<std::string> errors = ValidateManifest(specs);
    for (const PictureSpec& s : specs)
        if (!Painters().count(s.painter))
            errors.push_back(s.where + ": " + s.name + ": unknown painter '" + s.painter + "'");

    if (!errors.empty()) {
        for (const auto& e : errors) std::fprintf(stderr, "kovrane-forge: %s\n", e.c_str());
        std::fprintf(stderr, "kovrane-forge: refused (%zu fault(s))\n", errors.size());
        return 1;
    }

    // A name matches in part, a group only in full: "tree" selects big_tree1.gif by its name and
    // everything in tree.tsv by its group.
    std::vector<PictureSpec> chosen;
    for (const PictureSpec& s : specs)
        if (options.only.empty() || s.name.find(options.only) != std::string::npos || s.group == options.only)
            chosen.push_back(s);
    std::vector<Painted> painted = PaintAll(chosen, options);
    for (const Painted& p : painted)
        if (!p.error.empty()) errors.push_back(p.error);
    if (!errors.empty()) {
        for (const auto& e : errors) std::fprintf(stderr, "kovrane-forge: %s\n", e.c_str());
        std::fprintf(stderr, "kovrane-forge: refused (%zu fault(s))\n", errors.size());
        return 1;
    }

    // The text files: the help pages are laid out with the fonts just painted, and the pictures
    // they place must be in the pack too.
    std::vector<TextFile> texts;
    // With --only the font strips may be missing from the painted pictures, and the pages could
    // not be measured, so the text files are left out.
    if (!options.dataDir.empty() && options.only.empty()) {
        std::vector<std::string> pageImages;
        texts = PrepareTextFiles(options.dataDir, PageFonts(painted), &pageImages, &errors);
        std::set<std::string> names;
        for (const PictureSpec& s : specs) names.insert(s.name);
        for (const std::string& n : pageImages)
            if (!names.count(n))
                errors.push_back("a help page places picture " + n + ", which the manifest lacks");
        if (!errors.empty()) {
            for (const auto& e : errors) std::fprintf(stderr, "kovrane-forge: %s\n", e.c_str());
            std::fprintf(stderr, "kovrane-forge: refused (%zu fault(s))\n", errors.size());
            return 1;
        }
    }

    if (!options.outDir.empty()) {
        // This is a notice and not a failure: the run goes on to the sheet and the screens.
        if (!options.only.empty()) {
            std::fprintf(stderr, "kovrane-forge: --only paints a part of the pack; it writes no pack\n");
        } else {
            std::vector<std::string> textErrors = WriteTextFiles(options.outDir, texts);
            if (!textErrors.empty()) {
                for (const auto& e : textErrors) std::fprintf(stderr, "kovrane-forge: %s\n", e.c_str());
                return 1;
            }
            std::vector<PackEntry> entries;
            size_t total = 0;
            for (const Painted& p : painted) {
                entries.push_back({p.spec.name, p.bytes});
                total += p.bytes.size();
            }
            std::string err = WriteImagePack(options.outDir, std::move(entries));
            if (!err.empty()) {
                std::fprintf(stderr, "kovrane-forge: %s\n", err.c_str());
                return 1;
            }
            if (!options.quiet)
                std::printf("kovrane-forge: %zu pictures, %zu bytes in images/pack.pak\n", painted.size(),
                            total);
            // The sound errors are all printed before the run gives up.
            std::vector<std::string> soundErrors = sound::WriteSoundFiles(options.outDir);
            for (const auto& e : soundErrors) std::fprintf(stderr, "kovrane-forge: %s\n", e.c_str());
            if (!soundErrors.empty()) return 1;
        }
    }
    // The pages go on under their names without the four characters of ".txt", so "credits.txt"
    // becomes "credits". Without text files the list stays empty.
    std::vector<PageText> pages;
    for (const TextFile& t : texts)
        if (t.name == "instructions.txt" || t.name == "credits.txt")
            pages.push_back(
                {t.name.substr(0, t.name.size() - 4), std::string(t.bytes.begin(), t.bytes.end())});
    // The sheet and the screens do not depend on outDir, so a run that writes no pack can still
    // produce them.
    if (!options.sheetPath.empty()) {
        std::string err = WriteContactSheet(options.sheetPath, painted, pages);
        if (!err.empty()) {
            std::fprintf(stderr, "kovrane-forge: %s\n", err.c_str());
            return 1;
        }
    }
    if (!options.screensDir.empty()) {
        for (const Mockup& m : MakeMockups(painted, pages)) {
            std::string file = m.title;
            // The title serves as the file name: "main menu" would become main_menu.png.
            for (char& ch : file)
                if (ch == ' ') ch = '_';
            std::string err;
            std::vector<uint8_t> png = EncodePng(m.screen.width, m.screen.height, m.screen.rgb, &err);
            if (png.empty() || !WriteFileAtomic(options.screensDir + "/" + file + ".png", png)) {
                std::fprintf(stderr, "kovrane-forge: cannot write the screen %s\n", file.c_str());
                return 1;
            }
        }
    }
    if (!options.quiet) {
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("kovrane-forge: done in %.0f ms\n", ms);
    }
    return 0;
}

}  // namespace forge
