// The "movies" step: the intro movies the app plays before its cover, a
// 9:16 and a 9:19 one for the default language and for Japanese, Korean
// and Chinese ("intro/intro_9_16.mp4", "intro/ja/intro_9_19.mp4", ...). They
// go to the plain path, not res-low/: the app takes the full path of
// "intro/..." and the host plays the file as it is.
#include <cmath>
#include <string>
#include <vector>

#include "content/src/core/Pack.h"
#include "content/src/core/Registry.h"
#include "content/src/core/Text.h"
#include "content/src/movie/Jingle.h"
#include "content/src/movie/Mp4Writer.h"
#include "content/src/movie/TitleSequence.h"

namespace contentgen::movie {

namespace {

constexpr int kFps = 30;
constexpr int kSampleRate = 44100;
constexpr int kWidth = 720;

struct Language {
    const char* folder;  // "" for the default
    const char* title;
    const char* font;
};

struct Shape {
    const char* file;
    int height;
};

void writeMovies(Pack& pack) {
    const Language languages[] = {{"", "Tintwick", kLatinFont},
                                  {"ja/", "ティントウィック", kCjkFont},
                                  {"ko/", "틴트윅", kCjkFont},
                                  {"zh/", "廷特威克", kCjkFont}};
    const Shape shapes[] = {{"intro_9_16.mp4", 1280}, {"intro_9_19.mp4", 1520}};
    struct Job {
        Language language;
        Shape shape;
    };
    std::vector<Job> jobs;
    for (const Language& language : languages)
        for (const Shape& shape : shapes) jobs.push_back({language, shape});

    pack.parallelFor(jobs.size(), [&](size_t i) {
        const Job& job = jobs[i];
        const std::string path = std::string("intro/") + job.language.folder + job.shape.file;
        const TitleSequence sequence(kWidth, job.shape.height, job.language.title, job.language.font);
        const TitleTimes& times = sequence.times();
        MovieInput input;
        input.width = kWidth;
        input.height = job.shape.height;
        input.fps = kFps;
        input.frames = int(std::lround(times.length * kFps));
        input.sampleRate = kSampleRate;
        input.samples = renderJingle(times, sequence.letterCount(), kSampleRate);
        input.paint = [&](int index, cairo_surface_t* surface) {
            cairo_t* cr = cairo_create(surface);
            sequence.paint(cr, double(index) / kFps);
            cairo_destroy(cr);
            // The sheet shows each movie as it ends, just before the cover.
            if (index == input.frames - 1 && pack.wantsContactSheet())
                pack.addSheetTile("movies", path, path, surface);
        };
        std::string bytes, error;
        if (!encodeMp4(input, bytes, error)) pack.fail(error, path);
        pack.writeFile(path, bytes, "drawn and synthesised (content/src/movie/), " + videoEncoderName() + " and AAC");
    });
}

}  // namespace

CONTENTGEN_STEP("movies", &writeMovies);

}  // namespace contentgen::movie
