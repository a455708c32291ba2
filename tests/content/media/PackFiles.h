// Test helpers over the generated pack: the engine's file utilities set up
// as the app sets them (the pack as search path, "res-low" at scale 0.5),
// picture sizes in points, and decoded sounds.
#pragma once

#include <string>
#include <vector>

namespace media_test {

const std::string& packDir();

// Points to the pack and to "res-low" first, as the app's start-up does.
void usePackSearchPaths();

struct PictureSize {
    bool found = false;
    double width = 0;   // points: pixels / the scale of the folder it came from
    double height = 0;
};
PictureSize pictureSize(const std::string& name);

struct DecodedSound {
    bool ok = false;
    int rate = 0;
    std::vector<float> samples;  // mono, or the first channel
    double seconds() const { return rate ? double(samples.size()) / rate : 0.0; }
};
DecodedSound decodeMp3(const std::string& path);
DecodedSound decodeOgg(const std::string& path);

}  // namespace media_test
