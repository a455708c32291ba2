// The chrome, layout, sound and string steps write the same bytes on every
// run: nothing in them may depend on the clock, thread timing or the order
// in which parallel work finishes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>
#include <string>

namespace media_test {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> readTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(entry.path(), root).string()] = bytes.str();
    }
    return files;
}

fs::path generate(const fs::path& out, int jobs) {
    fs::remove_all(out);
    const std::string command = std::string("\"") + CONTENTGEN_PATH + "\" --out \"" + out.string() +
                                "\" --only chrome,layouts,sounds,strings --jobs " + std::to_string(jobs) + " > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return out;
}

TEST(PackDeterminism, TwoRunsWithDifferentWorkerCountsWriteTheSameBytes) {
    const fs::path base = fs::temp_directory_path() / ("media_determinism_" + std::to_string(::getpid()));
    const auto first = readTree(generate(base / "a", 6));
    const auto second = readTree(generate(base / "b", 2));
    fs::remove_all(base);
    ASSERT_GT(first.size(), 500u);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [path, bytes] : first) {
        auto other = second.find(path);
        ASSERT_NE(other, second.end()) << path;
        EXPECT_TRUE(bytes == other->second) << path << " differs between runs";
    }
}

}  // namespace
}  // namespace media_test
