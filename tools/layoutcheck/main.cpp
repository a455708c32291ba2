// layoutcheck FILE...: checks layout files as the app's reader would read
// them and prints one line per problem ("file: /path/in/document: message").
// Exit status: 0 when no file has an error, 1 when one has, 2 for bad usage.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/layout/LayoutCheck.h"
#include "engine/layout/NodeLoaderRegistry.h"
#include "engine/platform/FileUtils.h"

namespace {

// The engine's own debug lines would repeat what the report says.
class SilentSink : public engine::LogSink {
public:
    void write(const std::string&, const std::string&) override {}
};

// Goes to stderr even for --help, so stdout carries nothing but problem lines.
void usage() {
    std::fprintf(stderr,
                 "usage: layoutcheck [--search-path DIR]... [--class NAME]... FILE...\n"
                 "  --search-path DIR  where sub-files, pictures and sounds are looked up\n"
                 "                     (each checked file's own folder is searched too)\n"
                 "  --class NAME       accept a class the app registers (checked as a plain Node)\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> searchPaths;
    std::vector<std::string> files;
    engine::LayoutCheckOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last, with no value after it, fails this test and falls through to the
        // unknown-option branch: "layoutcheck a --class" exits with 2.
        if ((arg == "--search-path" || arg == "--class") && i + 1 < argc) {
            std::string value = argv[++i];
            if (arg == "--class") {
                options.extraClasses.insert(value);
            } else {
                // Normalising is purely textual, so a directory that does not exist is accepted
                // here without complaint.
                searchPaths.push_back(std::filesystem::absolute(value).lexically_normal().string());
            }
        } else if (arg == "-h" || arg == "--help") {
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            // A lone "-" lands here too; a file whose name starts with a dash has to be passed as
            // "./-name".
            std::fprintf(stderr, "layoutcheck: unknown option %s\n", arg.c_str());
            usage();
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        usage();
        return 2;
    }

    SilentSink silent;
    engine::setLogSink(&silent);
    engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
    size_t errors = 0, warnings = 0;
    for (const std::string& file : files) {
        std::filesystem::path full = std::filesystem::absolute(file).lexically_normal();
        // Copied afresh for each file, so one file's folder is not searched for the next. The
        // --search-path directories come first in the list.
        std::vector<std::string> paths = searchPaths;
        paths.push_back(full.parent_path().string());
        fileUtils->setSearchPaths(paths);
        // Lookups cached under the previous file's search paths must not answer for this one.
        fileUtils->purgeCachedEntries();

        engine::LayoutDiagnostics diagnostics;
        diagnostics.setLogging(false);
        engine::checkLayoutFile(full.string(), engine::NodeLoaderRegistry::shared(), options, diagnostics);
        for (const engine::LayoutIssue& issue : diagnostics.issues()) {
            // Issues carry the absolute path: run in /w, "ui/../a" is checked as /w/a but printed
            // as "ui/../a". Issues naming another file keep their path.
            engine::LayoutIssue shown = issue;
            // The checked file under the name it was given on the command line.
            if (shown.file == full.string()) shown.file = file;
            std::printf("%s\n", shown.toString().c_str());
            if (issue.severity == engine::LayoutIssue::Severity::Error) {
                ++errors;
            } else {
                ++warnings;
            }
        }
    }
    // The sink lives on this stack frame, so it is unhooked before main returns.
    engine::setLogSink(nullptr);
    if (errors || warnings) {
        std::fprintf(stderr, "layoutcheck: %zu error(s), %zu warning(s)\n", errors, warnings);
    }
    // Warnings alone still give 0: three warnings and no error print the summary and succeed.
    return errors ? 1 : 0;
}
