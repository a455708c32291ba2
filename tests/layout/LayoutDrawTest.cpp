// A layout file drawn: the tree the reader builds shows where the file
// says, and its auto-play timeline changes what is drawn.
#include <gtest/gtest.h>

#include <vector>

#include "engine/layout/LayoutReader.h"
#include "engine/scene/RenderTexture.h"
#include "layout/LayoutFixture.h"

using namespace engine;
using layouttest::LayoutFixture;

namespace {

class LayoutDrawTest : public LayoutFixture {
protected:
    // RGBA at (x, y), GL coordinates.
    static std::vector<int> pixel(RenderTexture* rt, int x, int y) {
        std::vector<uint8_t> px = rt->getFrameBuffer()->readPixels();
        const uint8_t* p = &px[(static_cast<size_t>(y) * rt->getFrameBuffer()->width() + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static void draw(RenderTexture* rt, Node* root) {
        rt->beginWithClear(0, 0, 0, 0);
        root->visit();
        rt->end();
    }
};

}  // namespace

TEST_F(LayoutDrawTest, FileDrawsWhereItSaysAndItsTimelineFadesTheSprite) {
    RefPtr<Node> root = read("draw.ccbi", nullptr, Size(64, 64));
    ASSERT_TRUE(root);
    enterStage(root.get());
    auto rt = RenderTexture::create(64, 64);
    ASSERT_TRUE(rt);
    const std::vector<int> red{255, 0, 0, 255}, blue{0, 0, 255, 255};

    draw(rt.get(), root.get());
    // The 4 x 2 picture scaled by 4 is 16 x 8 around the middle.
    EXPECT_EQ(pixel(rt.get(), 32, 32), red);
    EXPECT_EQ(pixel(rt.get(), 25, 29), red);
    EXPECT_EQ(pixel(rt.get(), 22, 32), blue);
    EXPECT_EQ(pixel(rt.get(), 32, 38), blue);
    EXPECT_EQ(pixel(rt.get(), 2, 2), blue);

    step(4, 0.25f);
    draw(rt.get(), root.get());
    EXPECT_EQ(pixel(rt.get(), 32, 32), blue);
}
