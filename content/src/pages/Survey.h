// contentgen --survey DIR: a contact sheet of every picture under DIR that
// passes the automatic filter, labelled with its path, to choose the curated
// lists by eye.
#pragma once

#include <filesystem>

namespace contentgen {

class PackState;

void surveyClipart(PackState& state, const std::filesystem::path& dir);

}  // namespace contentgen
