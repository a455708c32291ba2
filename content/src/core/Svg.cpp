// librsvg 2.5x: load, size, render into a viewport.
#include "content/src/core/Svg.h"

#include <librsvg/rsvg.h>

#include <algorithm>

#include "content/src/core/Error.h"

namespace contentgen {

// Loads a picture once, settles its size, and then draws it as often as needed. The constructor
// leaves a handle and a positive size for render to use, and the destructor releases the handle.
// GLib errors are copied into a string and freed before fatal throws.
SvgPicture::SvgPicture(const std::string& path) : path_(path) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        std::string message = error && error->message ? error->message : "unknown error";
        if (error) g_error_free(error);
        fatal("SVG does not load: " + message, path);
    }
    handle_ = handle;
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        // Without a usable size of its own, the picture takes the extents of its inked area; the
        // null id means the whole document.
        RsvgRectangle ink{}, logical{};
        if (rsvg_handle_get_geometry_for_element(handle, nullptr, &ink, &logical, nullptr)) {
            w = ink.width;
            h = ink.height;
        }
    }
    if (w <= 0 || h <= 0) fatal("SVG has no size", path);
    width_ = w;
    height_ = h;
}

SvgPicture::~SvgPicture() {
    if (handle_) g_object_unref(static_cast<RsvgHandle*>(handle_));
}

void SvgPicture::render(cairo_t* cr, double x, double y, double w, double h) const {
    // A 200 by 100 picture in a 100 by 100 box gets scale 0.5, is drawn 100 by 50 and starts 25
    // below the top.
    const double s = std::min(w / width_, h / height_);
    const double dw = width_ * s, dh = height_ * s;
    RsvgRectangle viewport{x + (w - dw) / 2, y + (h - dh) / 2, dw, dh};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(static_cast<RsvgHandle*>(handle_), cr, &viewport, &error)) {
        std::string message = error && error->message ? error->message : "unknown error";
        if (error) g_error_free(error);
        fatal("SVG does not render: " + message, path_);
    }
}

}  // namespace contentgen
