// The intro movie's pictures: a colour wash sweeps in the sky, the sun
// rises, hills and a fan of crayons bounce up, the title pops in letter by
// letter in the covers' lettering, stars burst round it and the friends of
// the cover hop along the bottom. The last picture is close to the cover
// that follows the movie.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace contentgen::movie {

// Seconds; the jingle follows the same beats.
struct TitleTimes {
    double wash = 0.0;        // the colour wash starts
    double crayons = 0.75;    // the first crayon lands ...
    double crayonStep = 0.1;  // ... and each next one this much later
    double letters = 1.55;    // the first letter pops ...
    double letterStep = 0.13; // ... then the others
    double stars = 0.0;       // set from the letters: just after the last one
    double length = 4.5;
};
TitleTimes titleTimes(int letterCount);

class TitleSequence {
public:
    // Lettering is laid out once for the size; `font` is a pango family.
    TitleSequence(int width, int height, const std::string& title, const std::string& font);
    ~TitleSequence();
    TitleSequence(const TitleSequence&) = delete;
    TitleSequence& operator=(const TitleSequence&) = delete;

    const TitleTimes& times() const { return times_; }
    int letterCount() const { return int(letters_.size()); }
    // Paints the picture at `seconds` over the whole surface.
    void paint(cairo_t* cr, double seconds) const;

private:
    struct Sprite;
    int width_, height_;
    TitleTimes times_;
    std::vector<std::unique_ptr<Sprite>> letters_;
    std::vector<std::unique_ptr<Sprite>> friends_;
};

}  // namespace contentgen::movie
