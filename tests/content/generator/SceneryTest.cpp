// The scenes behind the pages of the curated list: a child leafing through a
// category never meets the same background twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "content/src/pages/PageList.h"
#include "content/src/pages/Scenery.h"

namespace contentgen {
namespace {

namespace fs = std::filesystem;

std::string words(const SceneLook& look) { return look.landmark + (look.extras.empty() ? "" : " with " + look.extras); }

// Landmark and extras together must differ across the category, and the
// landmark alone across neighbours (four places either way). The first five
// pages keep the pictures the app's tests compare against, so pairs within
// them are left as they are.
TEST(SceneryTest, EveryPageOfACategoryHasABackgroundOfItsOwn) {
    const std::vector<PageDef> pages =
        readPageList(fs::path(CONTENTGEN_DATA_DIR) / "pages.txt", "/usr/share/openclipart/svg");
    std::map<int, std::vector<const PageDef*>> categories;
    for (const PageDef& page : pages) categories[page.category].push_back(&page);
    for (const auto& [category, list] : categories) {
        for (size_t j = 5; j < list.size(); ++j) {
            const PageDef& b = *list[j];
            const SceneLook lb = sceneLook(b.scene, b.number - 1);
            for (size_t i = 0; i < j; ++i) {
                const PageDef& a = *list[i];
                if (a.scene != b.scene) continue;
                const SceneLook la = sceneLook(a.scene, a.number - 1);
                SCOPED_TRACE(std::to_string(category) + "/" + std::to_string(a.number) + " and /" +
                             std::to_string(b.number) + " (" + b.scene + ")");
                EXPECT_NE(words(la), words(lb));
                if (j - i <= 4) {
                    EXPECT_NE(la.landmark, lb.landmark);
                }
            }
        }
    }
}

}  // namespace
}  // namespace contentgen
