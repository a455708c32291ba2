// Writers and helpers behind Pack; all safe to call from parallel work.
#include "content/src/core/Pack.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "content/src/core/Error.h"
#include "content/src/core/PackState.h"
#include "content/src/core/PngWrite.h"

namespace contentgen {

namespace fs = std::filesystem;

// Puts a step's output on disk and keeps the shared account of it. The JSON and PNG writers check
// or encode their input, then go through writeFile, which checks the path, replaces the file and
// records it in PackState under the step's name. Failures leave as a ContentError. PackState
// guards its manifest and tiles with one mutex, because bodies started by parallelFor may write
// and record at the same time.
void fatal(const std::string& message, const std::string& file) { throw ContentError(message, file); }

namespace {

// A relative path that stays inside the root: no absolute paths, no "..".
bool safeRelativePath(const std::string& relPath) {
    // The trailing slash needs its own test: getline yields just "a" for "a/", with no empty last
    // part, whereas "a//b" does give an empty part and fails in the loop.
    if (relPath.empty() || relPath.front() == '/' || relPath.back() == '/') return false;
    if (relPath.find('\\') != std::string::npos) return false;
    std::istringstream parts(relPath);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") return false;
    }
    return true;
}

// Shared by every Pack in the process, so two threads writing at once, even to the same target,
// get different temporary names.
std::atomic<uint64_t> temporaryCounter{0};

}  // namespace

// The seed is hashed from step_, not from the parameter, which has been moved from by then; this
// relies on step_ being declared before seed_.
Pack::Pack(PackState& state, std::string stepName)
    : state_(state), step_(std::move(stepName)), seed_(hashName(step_)) {}

const fs::path& Pack::root() const { return state_.settings().outRoot; }
const fs::path& Pack::dataDir() const { return state_.settings().dataDir; }
const fs::path& Pack::clipartDir() const { return state_.settings().clipartDir; }

void Pack::fail(const std::string& message, const std::string& file) const { throw ContentError(message, file); }

void Pack::writeFile(const std::string& relPath, const std::string& bytes, const std::string& source) {
    if (!safeRelativePath(relPath)) fail("path leaves the pack or is malformed", relPath);
    const fs::path target = root() / relPath;
    std::error_code ec;
    // A folder that already exists is not an error here, so parallel writers can share one.
    fs::create_directories(target.parent_path(), ec);
    if (ec) fail("cannot create folder: " + ec.message(), relPath);
    // Temporary in the same folder, renamed over the target: a reader never
    // sees half a file, and an interrupted run leaves the old one.
    const fs::path temporary =
        target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(++temporaryCounter));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Closing before the test flushes the buffer, so an error that shows up only at that
        // point, such as a full disk, is still noticed.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            fail("cannot write file", relPath);
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        // A separate code keeps the rename's error in ec for the message below.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        fail("cannot replace file: " + ec.message(), relPath);
    }
    // Recorded only after the rename, so a failed write adds nothing to the manifest.
    state_.record(step_, relPath, source.empty() ? "generated" : source, bytes.size());
}

void Pack::writePng(const std::string& relPath, cairo_surface_t* surface, const std::string& source) {
    const std::string bytes = encodePng(surface);
    if (bytes.empty()) fail("cannot encode PNG (surface missing or in error)", relPath);
    writeFile(relPath, bytes, source);
}

void Pack::writeJson(const std::string& relPath, const std::string& text, const std::string& source) {
    // Strict, as the app reads the pack.
    rapidjson::Document parsed;
    // The parsed tree is thrown away and the text is written unchanged. The iterative parser keeps
    // deep nesting from using up the call stack.
    parsed.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (parsed.HasParseError()) {
        fail(std::string("generated JSON does not parse: ") + rapidjson::GetParseError_En(parsed.GetParseError()) +
                 " at byte " + std::to_string(parsed.GetErrorOffset()),
             relPath);
    }
    writeFile(relPath, text, source);
}

// A size of 0 tells PackState to leave the recorded size alone.
void Pack::record(const std::string& relPath, const std::string& source) { state_.record(step_, relPath, source, 0); }

bool Pack::wantsContactSheet() const { return state_.settings().contactSheet; }

void Pack::addSheetTile(const std::string& group, const std::string& key, const std::string& label,
                        cairo_surface_t* tile) {
    if (!wantsContactSheet() || !tile) return;
    cairo_surface_flush(tile);
    const int w = cairo_image_surface_get_width(tile);
    const int h = cairo_image_surface_get_height(tile);
    // The tile is copied so that the caller may go on drawing on its surface or destroy it; the
    // shared pointer frees the copy with its last user.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, tile, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    state_.addTile(SheetTile{group, key, label, std::shared_ptr<cairo_surface_t>(copy, cairo_surface_destroy)});
}

void Pack::parallelFor(size_t count, const std::function<void(size_t)>& body) {
    std::vector<std::function<void()>> tasks;
    tasks.reserve(count);
    // The index is captured by value and body by reference, which is valid because run returns
    // only after all the tasks have finished.
    for (size_t i = 0; i < count; ++i) tasks.push_back([&body, i] { body(i); });
    state_.pool().run(std::move(tasks));
}

PackState::PackState(Settings settings) : settings_(std::move(settings)), pool_(settings_.jobs) {}

void PackState::record(const std::string& step, const std::string& relPath, const std::string& source,
                       uint64_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    ManifestEntry& entry = manifest_[relPath];
    // The first step to record a path stays its owner; later calls can only update the size and
    // add sources.
    if (entry.step.empty()) entry.step = step;
    if (bytes) entry.bytes = bytes;
    for (const std::string& s : entry.sources) {
        // Duplicates are dropped, after the size has already been updated.
        if (s == source) return;
    }
    // A real source replaces the placeholder.
    if (entry.sources.size() == 1 && entry.sources[0] == "generated" && source != "generated") entry.sources.clear();
    else if (source == "generated" && !entry.sources.empty()) return;
    entry.sources.push_back(source);
}

std::map<std::string, ManifestEntry> PackState::manifest() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return manifest_;
}

void PackState::addTile(SheetTile tile) {
    std::lock_guard<std::mutex> lock(mutex_);
    tiles_.push_back(std::move(tile));
}

std::vector<SheetTile> PackState::tiles() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The vector is a copy, but its tiles share their surfaces with the stored ones.
    return tiles_;
}

}  // namespace contentgen
