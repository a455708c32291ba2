// Costs of the sparkle effects and of labels: one frame of simulation and
// the one-call draw of a full particle system, and rendering a label's text
// (Latin and Korean) into its texture.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/render/FrameBufferTexture.h"
#include "engine/render/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "support/HeadlessGL.h"

namespace {

using namespace engine;

// Like the finger sparkle: rate 80, about a second of life, so ~80 alive;
// the argument scales it up.
RefPtr<ParticleSystem> sparkle(unsigned alive) {
    Random::seed(7);
    auto ps = ParticleSystem::create(alive);
    ps->setLife(1);
    ps->setLifeVar(0.2f);
    ps->setEmissionRate(static_cast<float>(alive));
    ps->setAngleVar(180);
    ps->setSpeed(60);
    ps->setSpeedVar(20);
    ps->setGravity(Vec2(0, -40));
    ps->setPosVar(Vec2(20, 20));
    ps->setStartSize(24);
    ps->setEndSize(4);
    ps->setStartColorVar(Color4F(1, 1, 1, 1));
    ps->setEndColor(Color4F(1, 1, 1, 0));
    for (int i = 0; i < 120; ++i) ps->update(1.f / 60);
    return ps;
}

void BM_ParticleUpdate(benchmark::State& state) {
    auto ps = sparkle(static_cast<unsigned>(state.range(0)));
    for (auto _ : state) ps->update(1.f / 60);
    state.counters["alive"] = ps->getParticleCount();
}
BENCHMARK(BM_ParticleUpdate)->Arg(80)->Arg(500)->Arg(2000);

void BM_ParticleDraw(benchmark::State& state) {
    if (!testsupport::HeadlessGL::ensure()) {
        state.SkipWithError(testsupport::HeadlessGL::error().c_str());
        return;
    }
    auto ps = sparkle(static_cast<unsigned>(state.range(0)));
    std::vector<uint8_t> white(16 * 16 * 4, 255);
    Image image;
    image.initWithRawData(16, 16, white.data(), false);
    auto texture = Texture2D::createWithImage(image);
    ps->setTexture(texture.get());
    ps->setPosition(270, 480);
    auto target = FrameBufferTexture::create(540, 960);
    target->beginWithClear(0, 0, 0, 0);
    for (auto _ : state) ps->visit();
    target->readPixels();  // waits for the GPU, so the draws are counted in
    target->end();
    state.counters["alive"] = ps->getParticleCount();
}
BENCHMARK(BM_ParticleDraw)->Arg(80)->Arg(500)->Arg(2000)->UseRealTime();

void BM_LabelSetString(benchmark::State& state) {
    const bool korean = state.range(0) != 0;
    // Two texts so every iteration renders again.
    const std::string texts[2] = {
        korean ? "\xEC\x83\x89\xEC\xB9\xA0\xED\x95\xB4\xEC\x9A\x94 1" : "Store v1.2.3 - colour",
        korean ? "\xEC\x83\x89\xEC\xB9\xA0\xED\x95\xB4\xEC\x9A\x94 2" : "Store v1.2.4 - colour"};
    auto label = Label::create(texts[0], "system", 40);
    if (!label->hasFont()) {
        state.SkipWithError("no font");
        return;
    }
    int i = 0;
    for (auto _ : state) label->setString(texts[++i & 1]);
}
BENCHMARK(BM_LabelSetString)->Arg(0)->Arg(1)->UseRealTime();

}  // namespace
