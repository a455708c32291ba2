// Particle systems stepped with a fixed dt: emission rates, durations, lives,
// start-to-end colours, sizes and spin, gravity and radius motion, where live
// particles are kept when the emitter moves, seeded repeatability, and the
// single draw call (also after a lost context).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/render/GLContextRecovery.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "support/GLTest.h"
#include "support/HeadlessGL.h"

using namespace engine;

namespace {

// Steps particle systems by explicit time slices and compares live particles, counters and drawn
// pixels with values worked out by hand. Most tests start from a motionless, long-lived system and
// change what they study. To follow a single particle they set the rate to 1, step just over a
// second for one birth, then set the rate to 0 so that index 0 keeps meaning the same particle.
// Both fixtures seed the global random generator; the drawing one also sets up GL and resets the
// Director.
constexpr float kDt = 1.f / 60;

void run(ParticleSystem* ps, float seconds) {
    // Rounds instead of truncating: seconds / kDt may land just under a whole number, and 0.5 s
    // would then run 29 frames rather than 30.
    const int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) ps->update(kDt);
}

// Born at the emitter, no variance, long-lived unless a test says otherwise.
RefPtr<ParticleSystem> plainSystem(unsigned total = 500) {
    auto ps = ParticleSystem::create(total);
    EXPECT_TRUE(ps);
    ps->setLife(10);
    ps->setAngle(0);
    // Particles stay where they are born, so movement seen in a test comes from what that test
    // sets.
    ps->setSpeed(0);
    ps->setStartSize(8);
    return ps;
}

RefPtr<Texture2D> whiteTexture() {
    const char* key = "test:particle-white";
    // Reuses the cached texture when the key is known. White leaves the particle's colour
    // unchanged when the two are multiplied.
    if (Texture2D* t = TextureCache::getInstance()->textureForKey(key)) return t;
    std::vector<uint8_t> rgba(8 * 8 * 4, 255);
    Image image;
    EXPECT_TRUE(image.initWithRawData(8, 8, rgba.data(), false));
    return TextureCache::getInstance()->addImage(image, key);
}

class ParticleSystemTest : public ::testing::Test {
protected:
    // Random draws come from one global generator, so a fixed seed makes a test independent of
    // those run before it. TearDown leaves a fixed seed for the next one in the same way.
    void SetUp() override { Random::seed(1234); }
    void TearDown() override { Random::seed(5489); }
};

TEST_F(ParticleSystemTest, EmitsAtItsRate) {
    // Expected is rate times seconds. The longest run is 3 s against a life of 10 s, and the
    // largest count is 300 against a cap of 500, so nothing dies or is held back and live equals
    // emitted. At 600 per second a single frame has to produce ten births.
    const struct {
        float rate, seconds;
        unsigned expected;
    } cases[] = {
        {0, 2, 0}, {80, 1, 80}, {80, 0.5f, 40}, {10, 1, 10}, {1, 3, 3}, {600, 0.5f, 300},
    };
    for (const auto& c : cases) {
        auto ps = plainSystem();
        ps->setEmissionRate(c.rate);
        run(ps.get(), c.seconds);
        // One birth either way is rounding of the accumulated frame times.
        EXPECT_NEAR(ps->getParticleCount(), c.expected, 1) << c.rate << "/s for " << c.seconds << " s";
        EXPECT_EQ(ps->getEmittedCount(), ps->getParticleCount());
    }
}

TEST_F(ParticleSystemTest, RateZeroStopsBirthsButLetsParticlesLive) {
    auto ps = plainSystem();
    ps->setLife(1);
    ps->setEmissionRate(80);
    run(ps.get(), 0.5f);
    const unsigned born = ps->getParticleCount();
    // About 40 were born in half a second; without a fair number of them the checks below would
    // prove little.
    ASSERT_GT(born, 30u);
    ps->setEmissionRate(0);
    run(ps.get(), 0.25f);
    EXPECT_EQ(ps->getEmittedCount(), born);
    EXPECT_EQ(ps->getParticleCount(), born);  // none is a second old yet
    // A rate of 0 is a pause in births, not the end of the system as stopSystem or a finished
    // duration is.
    EXPECT_TRUE(ps->isActive());
    // After this the youngest particle is about 1.25 s old, past its life of 1 s.
    run(ps.get(), 1);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    // Back at 80 it starts afresh: no births saved up while it was at 0.
    ps->setEmissionRate(80);
    ps->update(kDt);
    // One frame at 80 per second is worth 1.33 births. Had the 1.25 s at rate 0 been saved up,
    // about 100 would appear at once.
    EXPECT_LE(ps->getParticleCount(), 2u);
}

TEST_F(ParticleSystemTest, TotalParticlesCapsTheLiveCount) {
    auto ps = plainSystem(5);
    ps->setEmissionRate(1000);
    run(ps.get(), 1);
    EXPECT_EQ(ps->getParticleCount(), 5u);
    EXPECT_TRUE(ps->isFull());
    // Lowering the cap below the live count drops the surplus at once instead of waiting for
    // particles to die.
    ps->setTotalParticles(3);
    EXPECT_EQ(ps->getParticleCount(), 3u);
}

TEST_F(ParticleSystemTest, DurationStopsEmissionAndLivesRunOut) {
    auto ps = plainSystem();
    ps->setLife(0.5f);
    ps->setEmissionRate(20);
    ps->setDuration(1);
    run(ps.get(), 1);
    EXPECT_FALSE(ps->isActive());
    const unsigned long emitted = ps->getEmittedCount();
    EXPECT_NEAR(emitted, 20, 1);
    // At 1.25 s the last births are about a quarter second old, half of their life, so some must
    // still be there.
    run(ps.get(), 0.25f);
    EXPECT_EQ(ps->getEmittedCount(), emitted);
    EXPECT_GT(ps->getParticleCount(), 0u);
    // Now at 1.55 s, past 1.5 s, when a particle born at the very end of the duration would die.
    run(ps.get(), 0.3f);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    // Reset starts over; stop ends emission at once.
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getEmittedCount(), 0u);
    run(ps.get(), 0.5f);
    EXPECT_NEAR(ps->getEmittedCount(), 10, 1);
    ps->stopSystem();
    // At 20 per second, 0.2 s would have added four births, more than the tolerance of 1.
    run(ps.get(), 0.2f);
    EXPECT_NEAR(ps->getEmittedCount(), 10, 1);
}

TEST_F(ParticleSystemTest, ColourSizeAndSpinGoFromStartToEndOverEachLife) {
    auto ps = plainSystem();
    ps->setLife(1);
    ps->setStartColor(Color4F(1, 0, 0, 1));
    ps->setEndColor(Color4F(0, 0, 1, 0));
    ps->setStartSize(10);
    ps->setEndSize(30);
    ps->setStartSpin(0);
    ps->setEndSpin(90);
    ps->setEmissionRate(1);
    ps->update(1.001f);  // exactly one particle, born now at age 0
    ASSERT_EQ(ps->getParticleCount(), 1u);
    // No second particle may be born while this one is sampled.
    ps->setEmissionRate(0);
    // Each property runs linearly over a life of 1 s. At age 0.9 the size is 10 + 20 * 0.9 = 28,
    // the spin 90 * 0.9 = 81, and red has dropped to 0.1.
    const struct {
        float age;
        Color4F colour;
        float size, spin;
    } samples[] = {
        {0, {1, 0, 0, 1}, 10, 0},
        {0.25f, {0.75f, 0, 0.25f, 0.75f}, 15, 22.5f},
        {0.5f, {0.5f, 0, 0.5f, 0.5f}, 20, 45},
        {0.9f, {0.1f, 0, 0.9f, 0.1f}, 28, 81},
    };
    float age = 0;
    for (const auto& s : samples) {
        // Steps by the difference between sample ages; the first step is 0 and must leave the
        // particle as it was born.
        ps->update(s.age - age);
        age = s.age;
        const ParticleSystem::ParticleState p = ps->particleAt(0);
        EXPECT_NEAR(p.age, s.age, 1e-4f);
        EXPECT_NEAR(p.color.r, s.colour.r, 1e-4f) << s.age;
        EXPECT_NEAR(p.color.g, s.colour.g, 1e-4f) << s.age;
        EXPECT_NEAR(p.color.b, s.colour.b, 1e-4f) << s.age;
        EXPECT_NEAR(p.color.a, s.colour.a, 1e-4f) << s.age;
        EXPECT_NEAR(p.size, s.size, 1e-3f) << s.age;
        EXPECT_NEAR(p.rotation, s.spin, 1e-3f) << s.age;
    }
    // Takes the age from 0.9 to the full life of 1, which ends the particle.
    ps->update(0.1f);
    EXPECT_EQ(ps->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, EndSizeMayFollowTheStartSize) {
    // The marker itself, and the marker after all sizes were scaled by 4.
    for (float endSize : {ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE, -4.f}) {
        auto ps = plainSystem();
        ps->setStartSize(12 * 4);
        // Start sizes are 48 plus or minus 16, which is where the lower bound of 32 below comes
        // from.
        ps->setStartSizeVar(4 * 4);
        ps->setEndSize(endSize);
        ps->setEmissionRate(50);
        run(ps.get(), 0.5f);
        // With no births, and no deaths in a life of 10 s, index i means the same particle in both
        // loops.
        ps->setEmissionRate(0);
        const unsigned n = ps->getParticleCount();
        ASSERT_GT(n, 20u);
        std::vector<float> born;
        for (unsigned i = 0; i < n; ++i) born.push_back(ps->particleAt(i).size);
        // Read as a real size, the negative end value would make particles shrink visibly within
        // this second.
        run(ps.get(), 1);
        for (unsigned i = 0; i < n; ++i) {
            EXPECT_FLOAT_EQ(ps->particleAt(i).size, born[i]) << endSize;
            EXPECT_GE(born[i], 32.f);
        }
    }
}

TEST_F(ParticleSystemTest, VariancesStayInRangeAndRepeatWithTheSameSeed) {
    // Builds a new system on each call, so the generator is the one thing that carries over
    // between two samples.
    auto sample = [] {
        auto ps = plainSystem();
        ps->setLifeVar(2);
        ps->setPosVar(Vec2(30, 5));
        ps->setStartColor(Color4F(0.5f, 0.5f, 0.5f, 1));
        // 0.5 plus or minus 1 reaches from -0.5 to 1.5, and the size below, 10 plus or minus 20,
        // goes down to -10, so both clamps come into play.
        ps->setStartColorVar(Color4F(1, 1, 1, 1));
        ps->setStartSize(10);
        ps->setStartSizeVar(20);
        ps->setEmissionRate(100);
        // One big step: all of the roughly 100 births fall into a single update.
        ps->update(1.f);
        std::vector<ParticleSystem::ParticleState> states;
        for (unsigned i = 0; i < ps->getParticleCount(); ++i) states.push_back(ps->particleAt(i));
        return states;
    };
    Random::seed(42);
    const auto a = sample();
    Random::seed(42);
    const auto b = sample();
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 90u);
    // Guards against variance being ignored: identical particles would pass every range check in
    // the loop.
    bool coloursDiffer = false;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].color, b[i].color);
        EXPECT_GE(a[i].life, 8.f);
        EXPECT_LE(a[i].life, 12.f);
        EXPECT_LE(std::fabs(a[i].position.x), 30.f);
        EXPECT_LE(std::fabs(a[i].position.y), 5.f);
        // Colours are clamped into [0, 1]; sizes never go negative.
        for (float ch : {a[i].color.r, a[i].color.g, a[i].color.b, a[i].color.a}) {
            EXPECT_GE(ch, 0.f);
            EXPECT_LE(ch, 1.f);
        }
        EXPECT_GE(a[i].size, 0.f);
        coloursDiffer = coloursDiffer || a[i].color != a[0].color;
    }
    EXPECT_TRUE(coloursDiffer);
}

TEST_F(ParticleSystemTest, GravityModeMotion) {
    // Over one second a constant acceleration of 100 moves a particle by 100 / 2 = 50. Stepping at
    // 60 Hz misses that by about 0.83, hence the wider tolerance of 1.5 where something
    // accelerates. The outward case starts with speed 10 because a particle exactly at the centre
    // has no outward direction: 10 + 50 = 60.
    const struct {
        const char* name;
        float angle, speed;
        Vec2 gravity;
        float radialAccel;
        Vec2 after1s;  // Euler steps at 60 Hz
        float tolerance;
    } cases[] = {
        {"right", 0, 100, {0, 0}, 0, {100, 0}, 0.5f},
        {"up", 90, 50, {0, 0}, 0, {0, 50}, 0.5f},
        {"down at -90", -90, 50, {0, 0}, 0, {0, -50}, 0.5f},
        {"falling", 0, 0, {0, -100}, 0, {0, -50}, 1.5f},
        {"thrown right, falling", 0, 60, {0, -100}, 0, {60, -50}, 1.5f},
        {"pushed outwards", 0, 10, {0, 0}, 100, {60, 0}, 1.5f},
    };
    for (const auto& c : cases) {
        auto ps = plainSystem();
        ps->setAngle(c.angle);
        ps->setSpeed(c.speed);
        ps->setGravity(c.gravity);
        ps->setRadialAccel(c.radialAccel);
        ps->setEmissionRate(1);
        ps->update(1.001f);
        ps->setEmissionRate(0);
        ASSERT_EQ(ps->getParticleCount(), 1u);
        run(ps.get(), 1);
        const Vec2 p = ps->particleAt(0).position;
        EXPECT_NEAR(p.x, c.after1s.x, c.tolerance) << c.name;
        EXPECT_NEAR(p.y, c.after1s.y, c.tolerance) << c.name;
    }
}

TEST_F(ParticleSystemTest, RadiusModeCirclesTheSource) {
    auto ps = plainSystem();
    ps->setMode(ParticleSystem::Mode::Radius);
    ps->setLife(2);
    ps->setAngle(0);
    ps->setStartRadius(100);
    ps->setEndRadius(0);
    ps->setRotatePerSecond(90);
    ps->setSourcePosition(Vec2(10, 20));
    ps->setEmissionRate(1);
    ps->update(1.001f);
    ps->setEmissionRate(0);
    // Angle 0 at radius 100 from the source: (10 + 100, 20).
    const Vec2 born = ps->particleAt(0).position;
    EXPECT_NEAR(born.x, 110, 1e-3f);
    EXPECT_NEAR(born.y, 20, 1e-3f);
    // Radius and angle both change linearly with age, so one large step is as exact as many small
    // ones. Radius 50 at 90 degrees gives (10, 20 + 50).
    ps->update(1.f);  // half its life: a quarter turn, half the radius
    const Vec2 half = ps->particleAt(0).position;
    EXPECT_NEAR(half.x, 10, 1e-3f);
    EXPECT_NEAR(half.y, 70, 1e-3f);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatLiveParticlesFollow) {
    // Free ignores both moves, Relative takes the parent's (0, 30) but not the emitter's (50, 0),
    // and Grouped takes both.
    const struct {
        ParticleSystem::PositionType type;
        Vec2 expectedWorld;  // of the particle born at the emitter
    } cases[] = {
        // The emitter starts at (100, 0) inside a parent at (0, 0); then the
        // emitter moves by (50, 0) and the parent by (0, 30).
        {ParticleSystem::PositionType::Free, {100, 0}},
        {ParticleSystem::PositionType::Relative, {100, 30}},
        {ParticleSystem::PositionType::Grouped, {150, 30}},
    };
    for (const auto& c : cases) {
        auto parent = Node::create();
        auto ps = plainSystem();
        parent->addChild(ps);
        ps->setPosition(100, 0);
        ps->setPositionType(c.type);
        ps->setEmissionRate(1);
        ps->update(1.001f);
        ps->setEmissionRate(0);
        ps->setPosition(150, 0);
        parent->setPosition(0, 30);
        // One more step after both moves, so the system can take them into account before the
        // particle is read.
        ps->update(kDt);
        // A particle's position is given in the emitter's own space, so it must be converted
        // before the three types can be compared.
        const Vec2 world = ps->convertToWorldSpace(ps->particleAt(0).position);
        EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-3f) << static_cast<int>(c.type);
        EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-3f) << static_cast<int>(c.type);
    }
}

TEST_F(ParticleSystemTest, EmissionFollowsTheEmittersRotation) {
    // Turned a quarter clockwise, an emitter shooting right shoots down.
    auto parent = Node::create();
    auto ps = plainSystem();
    parent->addChild(ps);
    ps->setRotation(90);
    ps->setSpeed(100);
    ps->setEmissionRate(1);
    ps->update(1.001f);
    ps->setEmissionRate(0);
    run(ps.get(), 0.5f);
    const Vec2 world = ps->convertToWorldSpace(ps->particleAt(0).position);
    // Half a second at speed 100 covers 50 units, straight down after the turn.
    EXPECT_NEAR(world.x, 0, 0.5f);
    EXPECT_NEAR(world.y, -50, 0.5f);
}

class ParticleDrawTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::resetForTesting();
        Random::seed(99);
    }
    // Undoes SetUp in reverse, so the director lets go of its nodes while GL is still there.
    void TearDown() override {
        Director::resetForTesting();
        Random::seed(5489);
        GLTest::TearDown();
    }
    // Premultiplied RGBA of target pixel (x, y), GL rows (bottom first).
    static std::vector<int> pixel(RenderTexture* rt, int x, int y) {
        // Reads back the whole target for one pixel, which is fine for these small sizes; x and y
        // must lie inside it.
        std::vector<uint8_t> px = rt->getFrameBuffer()->readPixels();
        // Rows are stored one after another with four bytes per pixel, so the offset is (y * width
        // + x) * 4.
        const uint8_t* p = &px[(static_cast<size_t>(y) * rt->getFrameBuffer()->width() + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(ParticleDrawTest, DrawsAllParticlesInOneCall) {
    auto rt = RenderTexture::create(64, 64);
    auto ps = plainSystem(300);
    ASSERT_TRUE(rt && ps);
    ps->setTexture(whiteTexture().get());
    ps->setPosition(32, 32);
    ps->setPosVar(Vec2(20, 20));
    ps->setStartColor(Color4F(1, 0, 0, 1));
    ps->setEndColor(Color4F(1, 0, 0, 1));
    ps->setStartSize(6);
    ps->setEmissionRate(300);
    ps->update(1.f);
    // Exact, because the count that 1 s at 300 per second gives is also the system's cap.
    ASSERT_EQ(ps->getParticleCount(), 300u);
    rt->beginWithClear(0, 0, 0, 0);
    // Reset after the clear, so the count covers the visit alone.
    GLStateCache::resetDrawCalls();
    ps->visit();
    EXPECT_EQ(GLStateCache::drawCalls(), 1u);
    rt->end();
    // A single particle in the middle, half transparent, premultiplied.
    ps->resetSystem();
    // Without position variance the one particle sits exactly at the emitter, in the middle of the
    // target.
    ps->setPosVar(Vec2());
    ps->setStartColor(Color4F(0, 1, 0, 0.5f));
    ps->setEndColor(Color4F(0, 1, 0, 0.5f));
    ps->setEmissionRate(1);
    ps->update(1.001f);
    ASSERT_EQ(ps->getParticleCount(), 1u);
    rt->beginWithClear(0, 0, 0, 0);
    ps->visit();
    rt->end();
    const std::vector<int> centre = pixel(rt.get(), 32, 32);
    // Half of 255 is 127.5. Premultiplied, green carries the same half as alpha.
    EXPECT_NEAR(centre[1], 128, 2);
    EXPECT_NEAR(centre[3], 128, 2);
    EXPECT_EQ(centre[0], 0);
    EXPECT_EQ(pixel(rt.get(), 40, 32)[3], 0);  // 6 points wide: nothing 8 away
    // No texture: nothing drawn, nothing broken.
    ps->setTexture(nullptr);
    GLStateCache::resetDrawCalls();
    ps->visit();
    EXPECT_EQ(GLStateCache::drawCalls(), 0u);
}

TEST_F(ParticleDrawTest, RunsOnTheStageAndRemovesItselfWhenDone) {
    Director* d = Director::getInstance();
    d->setFrameSize(testsupport::HeadlessGL::kSurfaceWidth, testsupport::HeadlessGL::kSurfaceHeight);
    auto scene = Scene::create();
    auto ps = plainSystem();
    ps->setTexture(whiteTexture().get());
    ps->setLife(0.25f);
    ps->setDuration(0.5f);
    // 80 per second for 0.5 s gives 40 births, and the last of them dies by 0.75 s.
    ps->setEmissionRate(80);
    ps->setAutoRemoveOnFinish(true);
    scene->addChild(ps);
    d->runWithScene(scene.get());
    d->mainLoop(0);  // the scene goes on the stage at the end of this frame
    for (int i = 0; i < 30; ++i) d->mainLoop(kDt);
    EXPECT_NEAR(ps->getEmittedCount(), 40, 1);
    // Emission has ended at 0.5 s but particles are still alive, so the system must not have
    // removed itself yet.
    EXPECT_EQ(ps->getParent(), scene.get());
    // Brings the time to about 0.83 s, past the last death.
    for (int i = 0; i < 20; ++i) d->mainLoop(kDt);
    EXPECT_EQ(ps->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Off the stage nothing advances.
    ps->resetSystem();
    // The local reference keeps the removed system alive; being active again after the reset is
    // not enough to make it advance.
    for (int i = 0; i < 10; ++i) d->mainLoop(kDt);
    EXPECT_EQ(ps->getEmittedCount(), 0u);
}

TEST_F(ParticleDrawTest, DrawsAgainAfterALostContext) {
    auto ps = plainSystem();
    ps->setTexture(whiteTexture().get());
    ps->setPosition(16, 16);
    ps->setStartSize(10);
    ps->setEmissionRate(1);
    // The particle is born before the context goes, so it must survive the loss together with the
    // texture.
    ps->update(1.001f);
    // The order matters: back up while the old context still exists, lose it, then rebuild in the
    // new one.
    GLContextRecovery::backupBeforeBackground();
    ASSERT_TRUE(testsupport::HeadlessGL::loseAndRecreateContext());
    GLContextRecovery::recreateAfterContextLoss();
    // Created in the new context, so the result depends on the texture and the particle system
    // having recovered, not on the target.
    auto rt = RenderTexture::create(32, 32);
    rt->beginWithClear(0, 0, 0, 0);
    ps->visit();
    rt->end();
    EXPECT_EQ(pixel(rt.get(), 16, 16), (std::vector<int>{255, 255, 255, 255}));
}

}  // namespace
