// What a step sees of the pack being written: the output root, writers that
// create folders and replace files atomically, the manifest record of where
// each file came from, a per-step random seed, tiles for the contact sheet,
// nested parallel work and clear fatal errors.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "content/src/core/Random.h"

namespace contentgen {

class PackState;

class Pack {
public:
    Pack(PackState& state, std::string stepName);

    const std::string& stepName() const { return step_; }
    const std::filesystem::path& root() const;
    // The curated lists and hand-written inputs (content/data).
    const std::filesystem::path& dataDir() const;
    // Debian's openclipart-svg pictures.
    const std::filesystem::path& clipartDir() const;

    // The same for every run of this step; independent of other steps.
    uint64_t seed() const { return seed_; }
    Random random(std::string_view stream = "") const { return Random(seed_).derive(stream); }

    // relPath is relative to the root, with '/' separators. Each writer
    // records the file in the manifest with the given source, or with
    // "generated" when none is given; record() can add more sources later.
    void writePng(const std::string& relPath, cairo_surface_t* surface, const std::string& source = "");
    void writeFile(const std::string& relPath, const std::string& bytes, const std::string& source = "");
    // Fails when the text is not valid JSON, so no broken file reaches the app.
    void writeJson(const std::string& relPath, const std::string& text, const std::string& source = "");
    void record(const std::string& relPath, const std::string& source);

    [[noreturn]] void fail(const std::string& message, const std::string& file = "") const;

    bool wantsContactSheet() const;
    // Adds a copy of the surface to the contact sheet under the group's
    // heading; tiles are sorted by (group, key), so the order of calls from
    // parallel work does not matter. Does nothing without --contact-sheet.
    void addSheetTile(const std::string& group, const std::string& key, const std::string& label,
                      cairo_surface_t* tile);

    // Runs body(0..count-1) on the generator's workers and waits.
    void parallelFor(size_t count, const std::function<void(size_t)>& body);

private:
    PackState& state_;
    std::string step_;
    uint64_t seed_;
};

}  // namespace contentgen
