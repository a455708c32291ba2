// contentgen: writes the app's default content pack.
//   contentgen --out DIR [--only STEP[,STEP]] [--contact-sheet PNG] [--jobs N]
//              [--data DIR] [--clipart DIR] [--list]
//   contentgen --survey DIR --contact-sheet PNG   (choosing clipart by eye)
// Every registered step runs (in parallel on N workers), then manifest.json
// lists every file with its sources. Any step's failure prints the step and
// the file concerned and exits with status 1; bad arguments exit with 2.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/src/core/ContactSheet.h"
#include "content/src/core/Error.h"
#include "content/src/core/Manifest.h"
#include "content/src/core/Pack.h"
#include "content/src/core/PackState.h"
#include "content/src/core/Registry.h"
#include "content/src/pages/Survey.h"

#ifndef CONTENTGEN_DATA_DIR
// Used only when the build defines no directory of its own; being relative, it is looked up from
// the working directory.
#define CONTENTGEN_DATA_DIR "content/data"
#endif

namespace fs = std::filesystem;
using namespace contentgen;

namespace {

// The defaults here stand for whatever the command line leaves out; an empty path means the
// argument was not given.
struct Options {
    fs::path out;
    fs::path sheet;
    fs::path data = CONTENTGEN_DATA_DIR;
    fs::path clipart = "/usr/share/openclipart/svg";
    std::vector<std::string> only;
    // 0 means not given: parse accepts only 1 to 256, so main can take 0 as the sign to choose a
    // count itself.
    int jobs = 0;
    fs::path survey;
    bool list = false;
};

void usage(FILE* to) {
    std::fprintf(to,
                 "usage: contentgen --out DIR [--only STEP[,STEP]] [--contact-sheet PNG] [--jobs N]\n"
                 "                  [--data DIR] [--clipart DIR] [--list]\n");
}

// Fills o from left to right, so a repeated argument overrides the earlier one, except --only,
// which adds to the list. On false the reason is already on stderr, and main adds the usage text
// and exits with 2. --help ends the program from in here with status 0.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "contentgen: %s needs a value\n", name);
                return nullptr;
            }
            // Moves the outer loop's i as well, so the value is not read again as an argument of
            // its own.
            return argv[++i];
        };
        if (a == "--list") {
            o.list = true;
        } else if (a == "--help" || a == "-h") {
            usage(stdout);
            std::exit(0);
        } else if (a == "--out" || a == "--contact-sheet" || a == "--data" || a == "--clipart" ||
                   a == "--only" || a == "--jobs" || a == "--survey") {
            const char* v = value(a.c_str());
            if (!v) return false;
            if (a == "--out") o.out = v;
            else if (a == "--contact-sheet") o.sheet = v;
            else if (a == "--data") o.data = v;
            else if (a == "--clipart") o.clipart = v;
            else if (a == "--survey") o.survey = v;
            else if (a == "--only") {
                std::stringstream parts(v);
                std::string part;
                // Empty names are dropped: "layouts,,movies" gives two steps.
                while (std::getline(parts, part, ',')) {
                    if (!part.empty()) o.only.push_back(part);
                }
            } else {
                char* end = nullptr;
                const long n = std::strtol(v, &end, 10);
                // The whole value must be a number: "8x" leaves end at the x and is refused. An
                // empty value converts to 0 and fails the range check, as does a number too large
                // for a long, which strtol clamps.
                if (!end || *end || n < 1 || n > 256) {
                    std::fprintf(stderr, "contentgen: --jobs wants a number from 1 to 256, not \"%s\"\n", v);
                    return false;
                }
                o.jobs = int(n);
            }
        } else {
            std::fprintf(stderr, "contentgen: unknown argument \"%s\"\n", a.c_str());
            return false;
        }
    }
    if (!o.list && o.survey.empty() && o.out.empty()) {
        std::fprintf(stderr, "contentgen: --out DIR is required\n");
        return false;
    }
    return true;
}

// Removes what an earlier run of the same steps wrote and this run did not,
// so a renamed or dropped file does not linger in the pack. Only files named
// in our own manifest are ever removed.
void removeStale(const fs::path& root, const std::map<std::string, ManifestEntry>& old,
                 const std::map<std::string, ManifestEntry>& now, const std::set<std::string>& ran) {
    for (const auto& [path, entry] : old) {
        // A file stays if the new manifest lists it, or if its step did not run this time and so
        // had no chance to write it again.
        if (now.count(path) || !ran.count(entry.step)) continue;
        // An absolute path would replace root in the join below, ".." could climb out of it, and
        // an empty path would name root itself; such entries are skipped.
        if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) continue;
        std::error_code ec;
        fs::remove(root / path, ec);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        usage(stderr);
        return 2;
    }
    std::vector<Step> steps = registeredSteps();
    if (o.list) {
        for (const Step& s : steps) std::printf("%s\n", s.name.c_str());
        return 0;
    }
    if (!o.only.empty()) {
        std::vector<Step> chosen;
        // Keeps the order given on the command line. An unknown name stops the run here, before
        // the output directory is created.
        for (const std::string& name : o.only) {
            bool found = false;
            for (const Step& s : steps) {
                if (s.name == name) {
                    chosen.push_back(s);
                    found = true;
                }
            }
            if (!found) {
                std::fprintf(stderr, "contentgen: no step named \"%s\" (see --list)\n", name.c_str());
                return 2;
            }
        }
        steps = chosen;
    }
    // hardware_concurrency may return 0 when the count is unknown, which max lifts to 1. 4 cores
    // give 4 jobs and 16 give 6; only --jobs goes higher.
    if (o.jobs == 0) o.jobs = int(std::max(1u, std::min(6u, std::thread::hardware_concurrency())));
    // A survey ends inside this block, so it needs no --out, runs no steps and leaves any manifest
    // alone.
    if (!o.survey.empty()) {
        if (o.sheet.empty()) {
            std::fprintf(stderr, "contentgen: --survey needs --contact-sheet PNG\n");
            return 2;
        }
        Settings settings;
        settings.clipartDir = o.clipart;
        settings.contactSheet = true;
        settings.jobs = o.jobs;
        PackState state(settings);
        try {
            surveyClipart(state, o.survey.is_absolute() ? o.survey : o.clipart / o.survey);
            writeContactSheets(o.sheet, state.tiles());
        } catch (const ContentError& e) {
            std::fprintf(stderr, "contentgen: survey: %s: %s\n", e.file().c_str(), e.what());
            return 1;
        }
        return 0;
    }

    const auto started = std::chrono::steady_clock::now();
    std::error_code ec;
    fs::create_directories(o.out, ec);
    if (ec) {
        std::fprintf(stderr, "contentgen: cannot create %s: %s\n", o.out.c_str(), ec.message().c_str());
        return 1;
    }
    const fs::path manifestPath = o.out / kManifestName;
    // Read before the steps run, because the file is replaced further down while its old entries
    // are still needed for merging and for removing stale files.
    const auto oldManifest = readManifest(manifestPath);

    Settings settings;
    settings.outRoot = o.out;
    settings.dataDir = o.data;
    settings.clipartDir = o.clipart;
    settings.contactSheet = !o.sheet.empty();
    settings.jobs = o.jobs;
    PackState state(settings);

    // Guards errors while the steps run on several workers. The reads after the run take no lock
    // and so rely on run() returning only when every task has ended.
    std::mutex errorsMutex;
    std::vector<std::string> errors;
    std::vector<std::function<void()>> tasks;
    std::set<std::string> ran;
    for (const Step& step : steps) {
        ran.insert(step.name);
        // The step is captured by value, the shared state by reference. Exceptions are turned into
        // messages inside the task, so one failed step does not keep the others from reporting
        // theirs.
        tasks.push_back([&state, &errorsMutex, &errors, step] {
            Pack pack(state, step.name);
            std::string message;
            try {
                step.run(pack);
                return;
            } catch (const ContentError& e) {
                message = "step \"" + step.name + "\"" + (e.file().empty() ? "" : ": " + e.file()) + ": " + e.what();
            } catch (const std::exception& e) {
                message = "step \"" + step.name + "\": " + e.what();
            }
            std::lock_guard<std::mutex> lock(errorsMutex);
            errors.push_back(message);
        });
    }
    state.pool().run(std::move(tasks));
    // Steps finish in varying order, so sorting keeps the report stable. Returning here leaves the
    // old manifest in place and removes nothing.
    if (!errors.empty()) {
        std::sort(errors.begin(), errors.end());
        for (const std::string& e : errors) std::fprintf(stderr, "contentgen: %s\n", e.c_str());
        std::fprintf(stderr, "contentgen: the pack in %s is incomplete\n", o.out.c_str());
        return 1;
    }

    std::map<std::string, ManifestEntry> manifest = state.manifest();
    // Carries over the entries of steps that did not run: after --only movies, the old "layouts"
    // files stay listed. Old entries of steps that did run are left out unless written again,
    // which is what marks them stale.
    for (const auto& [path, entry] : oldManifest) {
        if (!ran.count(entry.step) && !manifest.count(path)) manifest[path] = entry;
    }
    // Done while the old manifest is still on disk: if the run stops before the rename, the next
    // one still finds the stale files listed.
    removeStale(o.out, oldManifest, manifest, ran);
    {
        // Written beside the manifest and then renamed over it, so a failed write leaves the
        // previous manifest whole.
        const fs::path temporary = o.out / ".manifest.json.tmp";
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::string text = manifestJson(manifest);
        out.write(text.data(), std::streamsize(text.size()));
        out.close();
        // Checked after close, since buffered data may only reach the disk, and fail, there.
        if (!out) {
            std::fprintf(stderr, "contentgen: cannot write %s\n", manifestPath.c_str());
            return 1;
        }
        fs::rename(temporary, manifestPath, ec);
        if (ec) {
            std::fprintf(stderr, "contentgen: cannot write %s: %s\n", manifestPath.c_str(), ec.message().c_str());
            return 1;
        }
    }

    // By now the pack and its manifest are complete; a failure here affects only the sheet and the
    // exit status.
    if (!o.sheet.empty()) {
        try {
            writeContactSheets(o.sheet, state.tiles());
        } catch (const ContentError& e) {
            std::fprintf(stderr, "contentgen: contact sheet: %s: %s\n", e.file().c_str(), e.what());
            return 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The file count includes entries carried over from earlier runs.
    std::printf("contentgen: %zu steps, %zu files in %s (%.1f s, %d jobs)\n", steps.size(), manifest.size(),
                o.out.c_str(), seconds, o.jobs);
    return 0;
}
