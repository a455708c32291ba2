// Reading a layout file of about 200 nodes with three timelines: the JSON
// parse alone, and the whole read (nodes, pictures from the texture cache,
// timelines). Files come from an in-memory file system, installed for each
// benchmark and replaced by the platform's own after it, so the benchmarks that
// run later still find the content pack.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/layout/LayoutParser.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "support/HeadlessGL.h"

namespace {

// 1 root layer, 20 groups of a node with 4 sprites and 5 nodes below it:
// 201 nodes; three timelines of 40 tracks with 3 keyframes each.
std::string generatedLayout() {
    std::string nodes;
    for (int g = 0; g < 20; ++g) {
        if (g) nodes += ",";
        nodes += R"({"class": "Node", "id": "g)" + std::to_string(g) + R"(", "properties": {"tag": )" +
                 std::to_string(g + 1) + R"(, "position": {"x": )" + std::to_string(g * 5) +
                 R"(, "y": 50, "unit": "percent"}, "contentSize": [120, 80]}, "children": [)";
        for (int c = 0; c < 9; ++c) {
            if (c) nodes += ",";
            bool sprite = c < 4;
            nodes += std::string(R"({"class": ")") + (sprite ? "Sprite" : "Node") + R"(", "id": "g)" +
                     std::to_string(g) + "c" + std::to_string(c) + R"J(", "member": "@tag(part)", "properties": {)J" +
                     (sprite ? R"("picture": "pictures/dot.png", )" : "") + R"("tag": )" + std::to_string(c + 1) +
                     R"(, "position": [)" + std::to_string(c * 10) + R"(, 5], "scale": 1.5, "rotation": 10, "opacity": 200}})";
        }
        nodes += "]}";
    }
    std::string timelines;
    const char* props[] = {"position", "scale", "rotation", "opacity"};
    for (int t = 0; t < 3; ++t) {
        if (t) timelines += ",";
        timelines += R"({"id": )" + std::to_string(t) + R"(, "name": "t)" + std::to_string(t) +
                     R"(", "length": 2, "next": )" + std::to_string((t + 1) % 3) +
                     (t == 0 ? R"(, "autoPlay": true)" : "") + R"(, "tracks": [)";
        for (int k = 0; k < 40; ++k) {
            if (k) timelines += ",";
            int g = k % 20, c = (k / 20 + t) % 9;
            const char* p = props[(k + t) % 4];
            std::string v0 = std::string(p) == "position" ? "[0, 0]" : "1";
            std::string v1 = std::string(p) == "position" ? "[30, 40]" : "2";
            timelines += R"({"node": "g)" + std::to_string(g) + "c" + std::to_string(c) + R"(", "property": ")" + p +
                         R"(", "keyframes": [{"time": 0, "value": )" + v0 + R"(, "easing": "inOut"}, {"time": 1, "value": )" +
                         v1 + R"(, "easing": "backOut"}, {"time": 2, "value": )" + v0 + "}]}";
        }
        timelines += R"J(], "callbacks": [{"time": 1, "text": "@play(part)"}], "sounds": [{"time": 0.5, "file": "sound/pop.mp3"}]})J";
    }
    return R"({"format": "layout", "version": 1, "root": {"class": "Layer", "children": [)" + nodes +
           R"(]}, "timelines": [)" + timelines + "]}";
}

// The generated file and the in-memory files, for the length of one
// benchmark.
struct Setup {
    std::string text;
    bool ok = false;

    Setup() {
        if (!testsupport::HeadlessGL::ensure()) return;
        text = generatedLayout();
        auto memory = std::make_unique<engine::MemoryFileSystem>();
        std::vector<uint8_t> px(16 * 16 * 4, 255);
        engine::Image image;
        std::vector<uint8_t> png;
        if (!image.initWithRawData(16, 16, px.data(), true) || !image.encodePNG(png)) return;
        memory->addFile("/bench/pictures/dot.png", std::string(png.begin(), png.end()));
        memory->addFile("/bench/generated.ccbi", text);
        engine::FileUtils::getInstance()->setBackend(std::move(memory));
        engine::FileUtils::getInstance()->setSearchPaths({"/bench"});
        ok = true;
    }
    ~Setup() {
        if (!ok) return;
        // The picture came from the memory files; it must not stay cached
        // under a path the desktop files do not have.
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->setBackend(nullptr);  // the platform's own
        engine::FileUtils::getInstance()->reset();
    }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;
};

void BM_LayoutParse200Nodes(benchmark::State& state) {
    const Setup setup;
    if (!setup.ok) {
        state.SkipWithError("no headless GL context");
        return;
    }
    engine::LayoutDiagnostics diagnostics;
    diagnostics.setLogging(false);
    engine::LayoutParser parser(engine::NodeLoaderRegistry::shared(), diagnostics);
    for (auto _ : state) {
        auto doc = parser.parse(setup.text, "generated.ccbi");
        benchmark::DoNotOptimize(doc.get());
    }
    state.counters["errors"] = static_cast<double>(diagnostics.errorCount());
}
BENCHMARK(BM_LayoutParse200Nodes)->Unit(benchmark::kMicrosecond);

void BM_LayoutRead200Nodes(benchmark::State& state) {
    const Setup setup;
    if (!setup.ok) {
        state.SkipWithError("no headless GL context");
        return;
    }
    engine::LayoutReader reader;
    size_t nodes = 0;
    for (auto _ : state) {
        engine::RefPtr<engine::Node> root = reader.readFile("generated.ccbi", nullptr, engine::Size(1080, 1920));
        benchmark::DoNotOptimize(root.get());
        if (root) nodes = 1 + root->getChildrenCount() * 10;
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["errors"] = static_cast<double>(reader.diagnostics().errorCount());
}
BENCHMARK(BM_LayoutRead200Nodes)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
