// SVG pictures (Debian's openclipart-svg) rendered with librsvg. A picture
// that does not load or has no size fails the step with its file name.
#pragma once

#include <cairo.h>

#include <string>

namespace contentgen {

class SvgPicture {
public:
    // Fails (fatal) when librsvg cannot read the file.
    explicit SvgPicture(const std::string& path);
    ~SvgPicture();
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    const std::string& path() const { return path_; }
    double width() const { return width_; }
    double height() const { return height_; }
    // Draws the picture fitted inside the box, centred, aspect kept.
    void render(cairo_t* cr, double x, double y, double w, double h) const;

private:
    std::string path_;
    void* handle_ = nullptr;  // RsvgHandle
    double width_ = 0, height_ = 0;
};

}  // namespace contentgen
