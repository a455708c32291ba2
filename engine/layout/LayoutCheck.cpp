// The layout-file validator's walk over documents and the files they name.
#include "engine/layout/LayoutCheck.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/layout/LayoutParser.h"
#include "engine/layout/NodeLoaderRegistry.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Walks a parsed layout document and follows the file names in it, reporting those that cannot be
// found. checkLayoutFile opens the top file and hands its document to check(), which visits the
// node tree and then the timelines. A property that names a layout file leads through embedded()
// to open() and back into check() for that file, so the walk recurses across files. Two lists of
// full paths steer it: one stops cycles and deep nesting, the other stops repeated checks.
class Checker {
public:
    Checker(const NodeLoaderRegistry& registry, const LayoutCheckOptions& options, LayoutDiagnostics& diagnostics)
        : registry_(registry), diag_(diagnostics) {
        parseOptions_.extraClasses = options.extraClasses;
    }

    // The document of a file, or null (reported at the referrer, or at the
    // file itself when there is none).
    std::unique_ptr<LayoutDocument> open(const std::string& name, const std::string& full,
                                         const std::string& referrer, const std::string& referrerPath) {
        // A sub-file's problem is the embedding file's, at the sub-file node.
        auto report = [&](const std::string& problem) {
            // Without a referrer this is the top file, so the problem is reported on the file
            // itself with an empty path.
            if (referrer.empty()) {
                diag_.error(name, std::string(), "file " + problem);
            } else {
                diag_.error(referrer, referrerPath, "layout file '" + name + "' " + problem);
            }
        };
        FileUtils* files = FileUtils::getInstance();
        if (full.empty() || !files->isFileExist(full)) {
            report("not found");
            return nullptr;
        }
        std::string text = files->getStringFromFile(full);
        if (text.empty()) {
            report("is empty or cannot be read");
            return nullptr;
        }
        // Parse problems are filed under the opened file's own name, unlike the problems above,
        // which go to the referrer.
        LayoutParser parser(registry_, diag_, parseOptions_);
        return parser.parse(text, name);
    }

    void check(const std::string& name, const LayoutDocument& doc, const std::string& full) {
        stack_.push_back(full);
        checked_.push_back(full);
        // The parser gives no document without a root, so root is not null here.
        node(name, *doc.root);
        for (const TimelineDescription& t : doc.timelines) {
            for (size_t ti = 0; ti < t.tracks.size(); ++ti) {
                const TrackDescription& track = t.tracks[ti];
                // Other tracks hold numbers, flags or colors in their keyframes and name no file.
                if (track.property != TrackProperty::Picture) continue;
                for (size_t ki = 0; ki < track.keyframes.size(); ++ki) {
                    picture(name, t.path + "/tracks/" + std::to_string(ti) + "/keyframes/" + std::to_string(ki) + "/value",
                            track.keyframes[ki].value.text);
                }
            }
            for (size_t si = 0; si < t.sounds.size(); ++si) {
                const std::string& file = t.sounds[si].file;
                // The last four characters are taken as the extension: "click.wav" has nine, so
                // "click" is kept and "click.ogg" is tried. A name of four characters or fewer is
                // used as it stands.
                std::string ogg = file.size() > 4 ? file.substr(0, file.size() - 4) + ".ogg" : file;
                FileUtils* files = FileUtils::getInstance();
                if (!files->isFileExist(file) && !files->isFileExist(ogg)) {
                    // A missing sound is a warning, so it does not make checkLayoutFile return
                    // false; a missing picture does.
                    diag_.warning(name, t.path + "/sounds/" + std::to_string(si) + "/file",
                                  "sound '" + file + "' not found");
                }
            }
        }
        stack_.pop_back();
    }

private:
    void picture(const std::string& name, const std::string& path, const std::string& file) {
        if (!FileUtils::getInstance()->isFileExist(file)) diag_.error(name, path, "picture '" + file + "' not found");
    }

    void node(const std::string& name, const NodeDescription& desc) {
        const NodeLoader* loader = registry_.find(desc.loaderName);
        for (const auto& p : desc.properties) {
            const PropertyDef* def = loader ? loader->findProperty(p.first) : nullptr;
            if (!def) continue;
            if (def->type == PropertyType::Picture) picture(name, desc.path + "/properties/" + p.first, p.second.text);
            if (def->type == PropertyType::LayoutFile) {
                // A timelineName counts only beside the "file" of a loader that embeds files;
                // other layout-file properties are just opened and checked.
                bool subFile = loader->embedsFile() && p.first == "file";
                const PropertyValue* timeline = subFile ? desc.find("timelineName") : nullptr;
                embedded(name, desc, p.first, p.second.text, timeline ? timeline->text : std::string());
            }
        }
        const PropertyValue* stretch = loader && loader->embedsFile() ? desc.find("stretchFactor") : nullptr;
        // 0 and negative factors are refused, and exactly kMaxStretch passes. A node without the
        // property is not reported.
        if (stretch && !(stretch->floatValue > 0.f && stretch->floatValue <= LayoutParser::kMaxStretch)) {
            diag_.error(name, desc.path + "/properties/stretchFactor",
                        "\"stretchFactor\" must be above 0 and at most 1000: 1 used");
        }
        for (const auto& child : desc.children) node(name, *child);
    }

    // A layout file named by a property; `timeline`, when not empty, is the
    // timeline it must have.
    void embedded(const std::string& name, const NodeDescription& desc, const std::string& property,
                  const std::string& file, const std::string& timeline) {
        const std::string where = desc.path + "/properties/" + property;
        std::string full = FileUtils::getInstance()->fullPathForFilename(file);
        // If B embeds C and C embeds B, stack_ ends in B, C when B comes up again, and the walk
        // stops there. An empty path skips this test so that open() can report the file as not
        // found.
        if (!full.empty() && std::find(stack_.begin(), stack_.end(), full) != stack_.end()) {
            diag_.error(name, where, "sub-file '" + file + "' embeds itself: left out");
            return;
        }
        // With 16 files on the stack a 17th is refused, which also bounds the recursion between
        // check(), node() and embedded().
        if (stack_.size() >= 16) {
            diag_.error(name, where, "sub-files nest deeper than 16 files: '" + file + "' left out");
            return;
        }
        // A file that could not be opened or parsed never enters checked_, so it is reported for
        // each node that names it.
        bool seen = std::find(checked_.begin(), checked_.end(), full) != checked_.end();
        if (seen && timeline.empty()) return;
        // A file embedded many times is checked once; its timeline names are
        // checked for every node that picks one.
        LayoutDiagnostics quiet;
        quiet.setLogging(false);
        std::unique_ptr<LayoutDocument> doc;
        if (seen) {
            // The file is parsed again just for its timeline names. The second Checker writes to
            // the quiet diagnostics, so problems reported the first time are not counted twice.
            Checker again(registry_, {}, quiet);
            doc = again.open(file, full, name, where);
        } else {
            doc = open(file, full, name, where);
        }
        if (!doc) return;
        if (!timeline.empty()) {
            bool found = std::any_of(doc->timelines.begin(), doc->timelines.end(),
                                     [&](const TimelineDescription& t) { return t.name == timeline; });
            if (!found) {
                diag_.error(name, desc.path + "/properties/timelineName",
                            "Unexpected timeline Name '" + timeline + "'! ('" + file +
                                "' has no such timeline and keeps its own)");
            }
        }
        if (!seen) check(file, *doc, full);
    }

    const NodeLoaderRegistry& registry_;
    LayoutDiagnostics& diag_;
    LayoutParseOptions parseOptions_;
    // Full paths of the files being walked now, outermost first; check() pushes and pops them.
    std::vector<std::string> stack_;
    // Full paths of the files whose check has begun; entries stay until the Checker goes away.
    std::vector<std::string> checked_;
};

}  // namespace

bool checkLayoutFile(const std::string& path, const NodeLoaderRegistry& registry, const LayoutCheckOptions& options,
                     LayoutDiagnostics& diagnostics) {
    // The diagnostics may already hold errors from earlier files, so success means that the count
    // did not grow. Warnings do not affect it.
    size_t before = diagnostics.errorCount();
    Checker checker(registry, options, diagnostics);
    std::unique_ptr<LayoutDocument> doc = checker.open(path, path, std::string(), std::string());
    if (doc) checker.check(path, *doc, path);
    return diagnostics.errorCount() == before;
}

}  // namespace engine
