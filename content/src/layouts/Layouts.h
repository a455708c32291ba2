// Every layout file of the pack ("animation/*.ccbi") with the child tags and
// timelines the screens rely on.
#pragma once

#include <string>
#include <vector>

namespace contentgen::layouts {

struct LayoutFile {
    std::string path;  // e.g. "animation/done_crayon.ccbi"
    std::string text;  // the JSON document
};

std::vector<LayoutFile> layoutFiles();

}  // namespace contentgen::layouts
