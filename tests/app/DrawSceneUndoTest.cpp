// Undo states, resume and the saved page of the colouring scene, on the small
// fixture page: strokes are scripted touches, frames run at a fixed step,
// pixels are read back from the render textures and files from the data
// folder.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fstream>
#include <iterator>

#include "DrawSceneFixture.h"
#include "FileUtil.h"
#include "Popups.h"
#include "engine/base/Log.h"
#include "engine/base/WorkQueue.h"
#include "engine/director/HostEntries.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Premultiply.h"

namespace drawtest {
namespace {

using engine::Vec2;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

class DrawSceneUndo : public DrawSceneTest {
protected:
    void writeContent() override {
        DrawSceneTest::writeContent();
        for (const char* f : {"images/ui/done/done_btn_en.png", "images/ui/done/done_btn_t_en.png"}) {
            dir.write(f, solidPng(8, 8, {255, 255, 255, 255}));
        }
        dir.write("animation/done_btn.ccbi",
                  R"({"format":"layout","version":1,"timelines":[],"root":{"class":"Node"}})");
    }
    std::string data(const std::string& name) const { return dir / "data/" + name; }

    void frame() { engine::Director::getInstance()->mainLoop(1.f / 60); }
    // Runs frames until the running chain of writes has been picked up;
    // each waits for the writer first, since a frame with nothing to draw
    // takes no time.
    void settleSaves() {
        for (int i = 0; i < 2000 && !layer->undoStore().isSaverIdle(); ++i) {
            engine::WorkQueue::waitAllIdle(std::chrono::seconds(10));
            frame();
        }
        ASSERT_TRUE(layer->undoStore().isSaverIdle());
    }
    // Runs frames until the texture cache and the undo store's loaders have
    // delivered what was asked.
    void settleLoads() {
        for (int i = 0; i < 2; ++i) {
            engine::TextureCache::getInstance()->waitForAsyncIdle();
            engine::WorkQueue::waitAllIdle(std::chrono::seconds(10));
            frame();
        }
    }
    DrawScene* openSettled(int category = 2, int page = 0) {
        if (!open(category, page)) return nullptr;
        settleLoads();
        settleSaves();
        return layer;
    }
    void stroke(Vec2 from, Vec2 to, int mode = PAINT_CRAYON, engine::Color3B colour = {200, 30, 30}) {
        layer->strokes().setPaintMode(mode);
        layer->strokes().setCrayonColor(colour);
        layer->strokes().setBrushColor(colour);
        // Through the dispatcher, all in one frame's time.
        events.down(onCanvas(from));
        for (int i = 1; i <= 8; ++i) events.move(onCanvas(from + (to - from) * (i / 8.f)));
        events.up(onCanvas(to));
    }
    void slowStroke(Vec2 from, Vec2 to, engine::Color3B colour = {200, 30, 30}) {
        stroke(from, to, PAINT_CRAYON, colour);
        settleSaves();
    }
    void undo() {
        layer->onUndoButton();
        settleLoads();
    }
    // A yellow square on the sticker layer, as a placed sticker leaves.
    void placeSticker() {
        layer->getStickerTexture()->begin();
        auto sticker = engine::Sprite::create("images/white.png");
        sticker->setColor({250, 200, 0});
        sticker->setScale(5);
        sticker->setPosition(20, 100);
        sticker->visit();
        layer->getStickerTexture()->end();
    }
    // Holds the store's worker until released (at the latest when it goes):
    // nothing saved meanwhile reaches the disk.
    struct HeldWriter {
        std::mutex m;
        std::condition_variable cv;
        bool open = false;
        engine::WorkQueue* held = nullptr;
        bool hold(engine::WorkQueue& writer) {
            held = &writer;
            return writer.post([this] {
                std::unique_lock<std::mutex> lock(m);
                cv.wait(lock, [this] { return open; });
            });
        }
        void release() {
            {
                std::lock_guard<std::mutex> lock(m);
                open = true;
            }
            cv.notify_all();
        }
        // The worker is out of the wait before the wait's state goes.
        ~HeldWriter() {
            release();
            if (held) held->waitUntilIdle(std::chrono::seconds(10));
        }
    };
    std::vector<uint8_t> paintBytes() const { return bytesOf(layer->getPaintTexture()); }
    std::vector<uint8_t> stickerBytes() const { return bytesOf(layer->getStickerTexture()); }
    static std::vector<uint8_t> bytesOf(engine::RenderTexture* t) {
        auto image = t->newImage();
        return image ? std::vector<uint8_t>(image->data(), image->data() + image->dataSize()) : std::vector<uint8_t>();
    }
    void leave() {
        layer->saveOnLeave();
        close();
    }
    // The scene gone without the save on leaving.
    void close() {
        scene = nullptr;
        layer = nullptr;
        engine::Director::resetForTesting();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
};

TEST_F(DrawSceneUndo, ThreeStrokesAndThreeUndosRestoreTheBlankPageAndAFourthDoesNothing) {
    ASSERT_TRUE(openSettled());
    EXPECT_EQ(layer->undoStore().index(), 0);
    EXPECT_TRUE(exists(data("undo_0_d.png")) && exists(data("undo_0_s.png")));
    const auto blank = paintBytes();

    std::vector<std::vector<uint8_t>> states{blank};
    const Vec2 lines[][2] = {{{10, 10}, {80, 10}}, {{10, 60}, {80, 60}}, {{10, 110}, {80, 110}}};
    for (const auto& l : lines) {
        slowStroke(l[0], l[1]);
        states.push_back(paintBytes());
    }
    EXPECT_EQ(layer->undoStore().index(), 3);
    EXPECT_NE(states[3], states[2]);

    for (int expected = 2; expected >= 0; --expected) {
        SCOPED_TRACE(expected);
        undo();
        EXPECT_EQ(layer->undoStore().index(), expected);
        EXPECT_EQ(paintBytes(), states[expected]);
        EXPECT_EQ(layer->getModalPopup(), nullptr);
    }
    undo();
    EXPECT_EQ(layer->undoStore().index(), 0);
    EXPECT_EQ(paintBytes(), blank);
    EXPECT_EQ(layer->getModalPopup(), nullptr);
}

TEST_F(DrawSceneUndo, ALongVisitKeepsABoundedHistoryThatStillUndoesEveryKeptStep) {
    // One visit once left 718 undo files behind; now the oldest states fold
    // into the oldest kept one.
    ASSERT_TRUE(openSettled());
    const int strokes = UndoStore::kMaxUndoSteps + 7;
    std::vector<std::vector<uint8_t>> states{paintBytes()};
    for (int i = 0; i < strokes; ++i) {
        const float y = 4.f + static_cast<float>(i % 60) * 2.f;
        slowStroke({4.f + static_cast<float>(i % 5) * 17.f, y}, {90, y},
                   {static_cast<uint8_t>(40 + i * 3), static_cast<uint8_t>(200 - i * 2), 90});
        states.push_back(paintBytes());
    }
    int undoFiles = 0;
    for (const std::string& name : engine::FileUtils::getInstance()->listDirectory(dir / "data")) {
        undoFiles += name.rfind("undo_", 0) == 0;
    }
    EXPECT_LE(undoFiles, 2 * (UndoStore::kMaxUndoSteps + 1));
    EXPECT_EQ(layer->undoStore().index(), strokes);
    EXPECT_EQ(layer->undoStore().oldestIndex(), strokes - UndoStore::kMaxUndoSteps);

    // Every kept step comes back exactly; past the oldest nothing happens.
    for (int expected = strokes - 1; expected >= strokes - UndoStore::kMaxUndoSteps; --expected) {
        undo();
        ASSERT_EQ(layer->undoStore().index(), expected);
        ASSERT_EQ(paintBytes(), states[expected]) << expected;
    }
    undo();
    EXPECT_EQ(layer->undoStore().index(), strokes - UndoStore::kMaxUndoSteps);
    EXPECT_EQ(paintBytes(), states[strokes - UndoStore::kMaxUndoSteps]);
    EXPECT_EQ(layer->getModalPopup(), nullptr);
    // The page has changed, so leaving saves it.
    leave();
    EXPECT_TRUE(exists(data("last_2_0_d.png")));
}

TEST_F(DrawSceneUndo, TheAnimatedDoneButtonShowsFromTheFirstStrokeUntilStateZero) {
    ASSERT_TRUE(openSettled());
    ASSERT_NE(layer->getAnimatedDoneButton(), nullptr);
    ASSERT_NE(layer->getStaticDoneButton(), nullptr);
    auto shown = [&] {
        return std::make_pair(layer->getAnimatedDoneButton()->isVisible(),
                              int(layer->getStaticDoneButton()->getOpacity()));
    };
    EXPECT_EQ(shown(), std::make_pair(false, 255));
    slowStroke({10, 10}, {80, 10});
    EXPECT_EQ(shown(), std::make_pair(true, 0));
    slowStroke({10, 60}, {80, 60});
    undo();
    EXPECT_EQ(shown(), std::make_pair(true, 0));
    undo();
    EXPECT_EQ(shown(), std::make_pair(false, 255));
}

TEST_F(DrawSceneUndo, ANewStrokeAfterAnUndoIsSavedOverTheUndoneState) {
    ASSERT_TRUE(openSettled());
    slowStroke({10, 10}, {80, 10});
    const auto one = paintBytes();
    slowStroke({10, 60}, {80, 60}, {30, 30, 200});
    const std::string undone = readFile(data("undo_2_d.png"));
    undo();
    EXPECT_EQ(paintBytes(), one);
    slowStroke({10, 110}, {80, 110}, {30, 200, 30});
    EXPECT_EQ(layer->undoStore().index(), 2);
    EXPECT_NE(readFile(data("undo_2_d.png")), undone);
    const auto two = paintBytes();
    EXPECT_FALSE(exists(data("undo_3_d.png")));
    // The history is a stack: one undo goes back to the first stroke.
    undo();
    EXPECT_EQ(paintBytes(), one);
    EXPECT_NE(two, one);
}

TEST_F(DrawSceneUndo, StrokesEndingWhileAStateIsWrittenMergeIntoTheNextState) {
    ASSERT_TRUE(openSettled());
    slowStroke({10, 10}, {80, 10});
    const auto one = paintBytes();
    // Three strokes in the same frame: the first starts a save, the others
    // find the saver busy.
    stroke({10, 40}, {80, 40});
    stroke({10, 70}, {80, 70});
    stroke({10, 100}, {80, 100});
    EXPECT_EQ(layer->undoStore().index(), 2);
    settleSaves();
    // The fourth stroke saves all three that were not saved yet.
    slowStroke({10, 120}, {80, 120});
    EXPECT_EQ(layer->undoStore().index(), 3);
    undo();
    undo();
    EXPECT_EQ(layer->undoStore().index(), 1);
    EXPECT_EQ(paintBytes(), one);
}

TEST_F(DrawSceneUndo, ANewVisitStartsWithoutTheUndoFilesOfTheLastOne) {
    dir.write("data/undo_7_d.png", solidPng(4, 4, {1, 2, 3, 255}));
    dir.write("data/undo_7_s.png", solidPng(4, 4, {1, 2, 3, 255}));
    dir.write("data/undo_notes.txt", "kept");
    ASSERT_TRUE(openSettled());
    EXPECT_FALSE(exists(data("undo_7_d.png")));
    EXPECT_FALSE(exists(data("undo_7_s.png")));
    EXPECT_TRUE(exists(data("undo_notes.txt")));
    slowStroke({10, 10}, {80, 10});
    leave();
    EXPECT_FALSE(exists(data("undo_0_d.png")));
    EXPECT_FALSE(exists(data("undo_1_s.png")));
    EXPECT_TRUE(exists(data("undo_notes.txt")));
}

TEST_F(DrawSceneUndo, AnUndoStateThatCannotBeLoadedKeepsTheCanvasAndRemovesThePopup) {
    ASSERT_TRUE(openSettled());
    layer->undoStore().setKeptLimit(1);  // undo reads the files
    slowStroke({10, 10}, {80, 10});
    slowStroke({10, 60}, {80, 60});
    const auto now = paintBytes();
    dir.write("data/undo_1_d.png", "not a picture");
    undo();
    EXPECT_EQ(layer->getModalPopup(), nullptr);
    EXPECT_EQ(paintBytes(), now);
    // The canvas stays usable.
    slowStroke({10, 110}, {80, 110});
    EXPECT_EQ(layer->undoStore().index(), 2);
}

TEST_F(DrawSceneUndo, ThePopupCoversTheCanvasUntilAStateFromDiskArrives) {
    ASSERT_TRUE(openSettled());
    layer->undoStore().setKeptLimit(1);  // undo reads the files
    slowStroke({10, 10}, {80, 10});
    layer->onUndoButton();
    auto* popup = dynamic_cast<Popups*>(layer->getModalPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getKind(), Popups::kLoading);
    // A stroke under the popup is not the canvas's: nothing queued, no state.
    stroke({10, 40}, {80, 40});
    EXPECT_EQ(layer->strokes().pendingCount(), 0u);
    EXPECT_EQ(layer->undoStore().index(), 0);
    settleLoads();
    EXPECT_EQ(layer->getModalPopup(), nullptr);
    stroke({10, 40}, {80, 40});
    EXPECT_EQ(layer->undoStore().index(), 1);
}

// Where an undo step finds its state: in memory it is on the canvas when the
// tap returns (no popup, no frame), from disk it comes behind the popup a
// few frames later. Either way the canvas shows exactly the state saved;
// strokes mix opaque crayon, soft brush edges and a sticker.
struct UndoCase {
    const char* name;
    int keptLimit;  // 0: the store's own bound
    bool reopen;    // the page saved and opened again first
    bool lostContext;
    bool instant;   // every step from memory
};

TEST_F(DrawSceneUndo, UndoRestoresTheSavedPixelsFromMemoryAndFromDisk) {
    const UndoCase cases[] = {
        {"within the memory bound", 0, false, false, true},
        {"beyond the memory bound", 1, false, false, false},
        {"after a lost context", 0, false, true, true},
        {"after reopening the page", 0, true, false, true},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(data("last_2_0_d.png").c_str());
        ::unlink(data("last_2_0_s.png").c_str());
        if (c.reopen) {
            ASSERT_TRUE(openSettled());
            stroke({10, 120}, {90, 100}, PAINT_BRUSH, {20, 180, 90});
            settleSaves();
            placeSticker();
            leave();
        }
        ASSERT_TRUE(openSettled());
        if (c.keptLimit) layer->undoStore().setKeptLimit(c.keptLimit);
        std::vector<std::pair<std::vector<uint8_t>, std::vector<uint8_t>>> states{{paintBytes(), stickerBytes()}};
        const Vec2 lines[][2] = {{{10, 10}, {80, 30}}, {{10, 60}, {80, 40}}, {{10, 90}, {80, 110}}};
        for (int i = 0; i < 3; ++i) {
            if (i == 2) placeSticker();  // saved with the stroke's state
            stroke(lines[i][0], lines[i][1], i == 1 ? PAINT_BRUSH : PAINT_CRAYON, {200, uint8_t(30 + 60 * i), 30});
            settleSaves();
            states.emplace_back(paintBytes(), stickerBytes());
        }
        ASSERT_NE(states[3].first, states[2].first);
        ASSERT_NE(states[3].second, states[2].second);
        if (c.lostContext) {
            engine::hostGLContextRecreated();
            EXPECT_EQ(paintBytes(), states[3].first);  // put back at once, from memory
            EXPECT_EQ(stickerBytes(), states[3].second);
        }
        for (int expected = 2; expected >= 0; --expected) {
            SCOPED_TRACE(expected);
            layer->onUndoButton();
            const bool atOnce = layer->getModalPopup() == nullptr;
            EXPECT_EQ(atOnce, c.instant);
            if (!atOnce) settleLoads();
            EXPECT_EQ(layer->getModalPopup(), nullptr);
            EXPECT_EQ(layer->undoStore().index(), expected);
            EXPECT_EQ(paintBytes(), states[expected].first);
            EXPECT_EQ(stickerBytes(), states[expected].second);
            // Let the next older state be decoded ahead, as a child's
            // pace between taps does.
            settleLoads();
        }
        leave();
    }
}

TEST_F(DrawSceneUndo, TheStatesInMemoryStayWithinTheirBoundAndTheirBuffersAreReused) {
    // The pack's pages keep four states; from 1536 x 2048 up a state alone
    // fills the bound, and still the one on the canvas and the one before
    // it stay.
    const struct {
        int w, h, states;
    } bounds[] = {{768, 1024, 4}, {1080, 1920, 2}, {1536, 2048, 2}, {2048, 2732, 2}, {kPageW, kPageH, 256}};
    for (const auto& b : bounds) EXPECT_EQ(UndoStore::keptStatesFor(b.w, b.h), b.states) << b.w << "x" << b.h;

    ASSERT_TRUE(openSettled());
    const int limit = 3;
    const size_t state = size_t(kPageW) * kPageH * 8;
    UndoStore& store = layer->undoStore();
    store.setKeptLimit(limit);
    for (int i = 0; i < 12; ++i) {
        const float y = 5.f + 9.f * static_cast<float>(i);
        slowStroke({5, y}, {90, y}, {uint8_t(20 * i), 90, 200});
        EXPECT_LE(store.keptStates(), limit);
        // States and spare buffers together: what the bound promises.
        EXPECT_LE(store.bytesHeld(), limit * state) << i;
    }
    EXPECT_EQ(store.keptStates(), limit);
    // Once memory is full the newest state is read back into the oldest
    // one's buffers: none is made after the first states'.
    EXPECT_EQ(store.buffersMade(), 2 * limit);
    for (int i = 0; i < 5; ++i) {
        undo();
        EXPECT_LE(store.keptStates(), limit);
        EXPECT_LE(store.bytesHeld(), limit * state) << i;
    }
    EXPECT_EQ(store.index(), 7);
}

// A texture that did not change since the last state is not read back
// again: the new state shares that state's rows (a sticker placed leaves
// the paint as it was; a pause right after a save reads neither texture).
// Shared rows must never be refilled while a state, a file or the canvas
// still stands for them: through strokes (both textures change: the paint
// cuts the stickers under it), stickers, undo steps from memory and from
// disk and pauses, the canvas shows each state exactly, every undo file
// holds its state and the page saved in the background holds the canvas.
struct ShareCase {
    const char* name;
    int keptLimit;       // 0: the store's own bound
    const char* script;  // s: stroke, k: sticker, u: undo, p: pause
};

TEST_F(DrawSceneUndo, StatesShareTheRowsOfAnUnchangedTextureAndEveryOneComesBackExactly) {
    const ShareCase cases[] = {
        {"kept in memory", 0, "skkpusukkuuksp"},
        {"only the state on the canvas kept", 1, "skkpusukkuuksp"},
        {"two kept, stickers in a row", 2, "kkkuukusskuuuk"},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(openSettled());
        UndoStore& store = layer->undoStore();
        if (c.keptLimit) store.setKeptLimit(c.keptLimit);
        using State = std::pair<std::vector<uint8_t>, std::vector<uint8_t>>;
        std::vector<State> states{{paintBytes(), stickerBytes()}};
        int step = 0;
        for (const char* op = c.script; *op; ++op, ++step) {
            SCOPED_TRACE(std::string("step ") + std::to_string(step) + " " + *op);
            const float y = 8.f + 9.f * static_cast<float>(step % 12);
            const int readsBefore = store.readBacks();
            if (*op == 's' || *op == 'k') {
                if (*op == 's') {
                    stroke({6, y}, {90, y + 6}, step % 2 ? PAINT_BRUSH : PAINT_CRAYON, {uint8_t(30 * step), 160, 60});
                } else {
                    // Under the next strokes' path, so that they cut it.
                    layer->getStickerTexture()->begin();
                    auto sticker = engine::Sprite::create("images/white.png");
                    sticker->setColor({250, uint8_t(20 * step), 0});
                    sticker->setScale(4);
                    sticker->setPosition(12.f + 7.f * static_cast<float>(step % 9), y + 4);
                    sticker->visit();
                    layer->getStickerTexture()->end();
                    layer->saveUndoTexture(false);
                }
                EXPECT_EQ(store.readBacks() - readsBefore, *op == 's' ? 2 : 1);
                settleSaves();
                states.resize(static_cast<size_t>(store.index()) + 1);
                states.back() = {paintBytes(), stickerBytes()};
            } else if (*op == 'u') {
                undo();
                settleSaves();
                ASSERT_LT(static_cast<size_t>(store.index()), states.size());
                EXPECT_EQ(paintBytes(), states[store.index()].first);
                EXPECT_EQ(stickerBytes(), states[store.index()].second);
            } else {
                engine::NotificationCenter::getInstance()->postNotification("come_to_background");
                ASSERT_TRUE(engine::WorkQueue::waitAllIdle(std::chrono::seconds(10)));
                frame();
                // A state restored from disk was put on the canvas from
                // rows it was not read back into; those count as known too.
                EXPECT_EQ(store.readBacks(), readsBefore);
                for (const auto& [name, expected] : {std::make_pair("last_2_0_d.png", paintBytes()),
                                                     std::make_pair("last_2_0_s.png", stickerBytes())}) {
                    engine::Image saved;
                    ASSERT_TRUE(saved.initWithFile(data(name))) << name;
                    EXPECT_EQ(std::vector<uint8_t>(saved.data(), saved.data() + saved.dataSize()), expected) << name;
                }
            }
            EXPECT_LE(store.keptStates(), store.keptLimit());
            EXPECT_LE(store.bytesHeld(), static_cast<size_t>(store.keptLimit()) * kPageW * kPageH * 8);
        }
        settleSaves();
        for (int i = store.oldestIndex(); i <= store.index(); ++i) {
            SCOPED_TRACE(i);
            for (const auto& [name, expected] :
                 {std::make_pair(FileUtil::undoPaintName(i), states[i].first),
                  std::make_pair(FileUtil::undoStickerName(i), states[i].second)}) {
                engine::Image written;
                ASSERT_TRUE(written.initWithFile(data(name))) << name;
                EXPECT_EQ(std::vector<uint8_t>(written.data(), written.data() + written.dataSize()), expected) << name;
            }
        }
        leave();
    }
}

// Pages saved by earlier versions (every row filtered with "up", as the
// encoder wrote them then) and by today's must resume to the same canvas,
// soft edges included: what the texture upload and the read-back make of
// the file's pixels.
TEST_F(DrawSceneUndo, SavedPagesOfEveryEncoderResumeExactly) {
    auto picture = [](uint8_t tint) {
        std::vector<uint8_t> px(size_t(kPageW) * kPageH * 4);
        for (int y = 0; y < kPageH; ++y) {
            for (int x = 0; x < kPageW; ++x) {
                uint8_t* p = &px[(size_t(y) * kPageW + x) * 4];
                p[0] = uint8_t(x * 2 + tint), p[1] = uint8_t(y * 2), p[2] = tint;
                p[3] = uint8_t((x + y * 3) * 5);  // every alpha level, 0 and 255 too
            }
        }
        return px;
    };
    // What the canvas shows after the upload and read-back of straight pixels.
    auto shown = [](std::vector<uint8_t> px) {
        engine::premultiplyPixels(px.data(), px.data(), px.size() / 4);
        engine::unpremultiplyPixels(px.data(), px.data(), px.size() / 4);
        return px;
    };
    using Encode = bool (*)(const std::vector<uint8_t>&, std::vector<uint8_t>&);
    const struct {
        const char* name;
        Encode encode;
    } encoders[] = {
        {"earlier: up at level 1",
         [](const std::vector<uint8_t>& px, std::vector<uint8_t>& out) {
             return engine::writePngOfFilteredRows(kPageW, kPageH, engine::filterPngRowsUp(kPageW, kPageH, px.data()), 1,
                                                   out);
         }},
        {"earlier: up at level 6",
         [](const std::vector<uint8_t>& px, std::vector<uint8_t>& out) {
             return engine::writePngOfFilteredRows(kPageW, kPageH, engine::filterPngRowsUp(kPageW, kPageH, px.data()), 6,
                                                   out);
         }},
        {"today's",
         [](const std::vector<uint8_t>& px, std::vector<uint8_t>& out) {
             return engine::encodePng(kPageW, kPageH, px.data(), out);
         }},
    };
    const std::vector<uint8_t> paint = picture(40), stickers = picture(200);
    for (const auto& e : encoders) {
        SCOPED_TRACE(e.name);
        std::vector<uint8_t> d, st;
        ASSERT_TRUE(e.encode(paint, d) && e.encode(stickers, st));
        dir.write("data/last_2_0_d.png", std::string(d.begin(), d.end()));
        dir.write("data/last_2_0_s.png", std::string(st.begin(), st.end()));
        ASSERT_TRUE(openSettled());
        EXPECT_EQ(layer->getModalPopup(), nullptr);
        EXPECT_EQ(paintBytes(), shown(paint));
        EXPECT_EQ(stickerBytes(), shown(stickers));
        // Its undo state 0, written again today, comes back from disk the
        // same.
        layer->undoStore().setKeptLimit(1);
        slowStroke({10, 10}, {80, 100});
        undo();
        EXPECT_EQ(paintBytes(), shown(paint));
        EXPECT_EQ(stickerBytes(), shown(stickers));
        close();
    }
}

TEST_F(DrawSceneUndo, StatesStillBeingWrittenUndoFromMemoryAndTheirFilesComeWhole) {
    ASSERT_TRUE(openSettled());
    const auto blank = paintBytes();
    // The worker is held: nothing of the next states reaches the disk yet.
    HeldWriter held;
    ASSERT_TRUE(held.hold(layer->undoStore().writer()));
    stroke({10, 10}, {80, 10});
    const auto one = paintBytes();
    const auto oneStickers = stickerBytes();
    for (int i = 0; i < 3; ++i) frame();
    stroke({10, 60}, {80, 60});  // the saver is busy: joins the next state
    EXPECT_EQ(layer->undoStore().index(), 1);
    EXPECT_FALSE(exists(data("undo_1_d.png")));
    layer->onUndoButton();
    EXPECT_EQ(layer->getModalPopup(), nullptr);
    EXPECT_EQ(layer->undoStore().index(), 0);
    EXPECT_EQ(paintBytes(), blank);
    held.release();
    settleSaves();
    // The state written while the canvas had moved on is the one read back
    // at its stroke's end, both files of it.
    for (const auto& [name, expected] : {std::make_pair("undo_1_d.png", one), std::make_pair("undo_1_s.png", oneStickers)}) {
        engine::Image written;
        ASSERT_TRUE(written.initWithFile(data(name))) << name;
        EXPECT_EQ(std::vector<uint8_t>(written.data(), written.data() + written.dataSize()), expected) << name;
    }
}

TEST_F(DrawSceneUndo, APageSavedInTheBackgroundNeverLandsOverTheNewerOneSavedOnLeaving) {
    ASSERT_TRUE(openSettled());
    slowStroke({10, 10}, {80, 10});
    std::vector<uint8_t> newer;
    {
        // The worker is held: the pause's save waits behind it, then the
        // child is back, colours on and leaves.
        HeldWriter held;
        ASSERT_TRUE(held.hold(layer->undoStore().writer()));
        engine::NotificationCenter::getInstance()->postNotification("come_to_background");
        stroke({10, 60}, {80, 90}, PAINT_BRUSH, {20, 180, 90});
        newer = paintBytes();
        std::thread later([&held] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            held.release();
        });
        layer->saveOnLeave();
        later.join();
    }
    ASSERT_TRUE(engine::WorkQueue::waitAllIdle(std::chrono::seconds(10)));
    engine::Image saved;
    ASSERT_TRUE(saved.initWithFile(data("last_2_0_d.png")));
    EXPECT_EQ(std::vector<uint8_t>(saved.data(), saved.data() + saved.dataSize()), newer);
    settleSaves();
    leave();
}

TEST_F(DrawSceneUndo, AStrokeEndsWithoutWaitingForItsStateToBeEncoded) {
    ASSERT_TRUE(openSettled());
    // Hold the store's worker: if the GL thread encoded the state itself,
    // its file would exist as soon as the stroke has ended.
    HeldWriter held;
    ASSERT_TRUE(held.hold(layer->undoStore().writer()));
    stroke({10, 10}, {80, 10});
    EXPECT_EQ(layer->undoStore().index(), 1);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_FALSE(exists(data("undo_1_d.png")));
    EXPECT_FALSE(layer->undoStore().isSaverIdle());
    held.release();
    settleSaves();
    engine::Image written;
    ASSERT_TRUE(written.initWithFile(data("undo_1_d.png")));
    EXPECT_EQ(written.width(), kPageW);
    EXPECT_TRUE(exists(data("undo_1_s.png")));
}

TEST_F(DrawSceneUndo, LeavingWhileAStateIsWrittenFreesTheSceneAndLeavesNoUndoFile) {
    ASSERT_TRUE(openSettled());
    slowStroke({10, 10}, {80, 10});
    leave();
    const long before = engine::Ref::liveCount();
    for (int frames : {0, 1, 2}) {
        SCOPED_TRACE(frames);
        ASSERT_TRUE(openSettled());
        stroke({10, 60}, {80, 60});  // its save is still running
        ASSERT_FALSE(layer->undoStore().isSaverIdle());
        for (int i = 0; i < frames; ++i) frame();
        leave();
        EXPECT_EQ(engine::Ref::liveCount(), before);
        EXPECT_EQ(FileUtil::deleteUndoFiles(), 0);
    }
}

TEST_F(DrawSceneUndo, AContextLostWithoutAPauseBringsBackTheCanvasFromTheLastState) {
    // Render textures keep their pixels only when a pause came first; a
    // context that dies without one once left a blank canvas.
    ASSERT_TRUE(openSettled());
    slowStroke({10, 10}, {80, 100});
    placeSticker();
    slowStroke({60, 10}, {90, 20});
    const auto paint = paintBytes();
    const auto stickers = stickerBytes();
    const int index = layer->undoStore().index();

    engine::ScopedLogCapture log;
    engine::hostGLContextRecreated();
    settleLoads();
    EXPECT_TRUE(log.contains("lost its pixels"));
    EXPECT_EQ(paintBytes(), paint);
    EXPECT_EQ(stickerBytes(), stickers);
    EXPECT_EQ(layer->undoStore().index(), index);
    // Undo still steps back over the same states.
    undo();
    EXPECT_EQ(layer->undoStore().index(), index - 1);

    // After a pause the textures keep their own pixels: nothing is loaded.
    engine::ScopedLogCapture quiet;
    engine::hostPause();
    engine::hostGLContextRecreated();
    engine::hostResume();
    EXPECT_FALSE(quiet.contains("lost its pixels"));
}

// --- saving and resume --------------------------------------------------------

TEST_F(DrawSceneUndo, SoftStrokesAndStickersSurviveTenVisits) {
    ASSERT_TRUE(openSettled());
    // Soft edges: a half transparent brush over an opaque crayon.
    slowStroke({10, 10}, {80, 100});
    layer->strokes().setBrushColor({20, 180, 90});
    layer->getPaintTexture()->begin();
    auto soft = engine::Sprite::create("images/white.png");
    soft->setColor({20, 180, 90});
    soft->setOpacity(90);
    soft->setScale(8);
    soft->setPosition(50, 70);
    soft->visit();
    layer->getPaintTexture()->end();
    placeSticker();
    slowStroke({60, 10}, {90, 20});
    const auto paint = paintBytes();
    const auto stickers = stickerBytes();

    for (int visit = 0; visit < 10; ++visit) {
        SCOPED_TRACE(visit);
        leave();
        ASSERT_TRUE(openSettled());
        EXPECT_EQ(layer->getModalPopup(), nullptr);
        EXPECT_EQ(layer->undoStore().index(), 0);
        EXPECT_EQ(layer->getListType(), 1);
        for (const auto& [now, before] : {std::make_pair(paintBytes(), paint), std::make_pair(stickerBytes(), stickers)}) {
            ASSERT_EQ(now.size(), before.size());
            int off = 0;
            for (size_t i = 0; i < now.size(); i += 4) {
                if (before[i + 3] < 16) continue;
                for (int c = 0; c < 4; ++c) off += std::abs(int(now[i + c]) - int(before[i + c])) > 1;
            }
            EXPECT_EQ(off, 0);
        }
        // Saved again each visit, as leaving after a stroke does.
        ASSERT_TRUE(layer->saveListThumb());
    }
}

TEST_F(DrawSceneUndo, LeavingWithoutAStrokeKeepsTheSavedFilesUntouched) {
    ASSERT_TRUE(openSettled());
    slowStroke({10, 10}, {80, 10});
    leave();
    const std::string names[] = {"last_2_0_d.png", "last_2_0_s.png", "customThumb_02_00.png"};
    struct stat before[3];
    std::string bytes[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(::stat(data(names[i]).c_str(), &before[i]), 0) << names[i];
        bytes[i] = readFile(data(names[i]));
    }
    ASSERT_TRUE(openSettled());
    leave();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        struct stat after {};
        ASSERT_EQ(::stat(data(names[i]).c_str(), &after), 0);
        EXPECT_EQ(readFile(data(names[i])), bytes[i]);
        EXPECT_EQ(after.st_mtim.tv_sec, before[i].st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before[i].st_mtim.tv_nsec);
        EXPECT_EQ(after.st_ino, before[i].st_ino);
    }
}

struct BrokenLast {
    const char* name;
    const char* paint;    // null: no file
    const char* sticker;  // null: no file
};

TEST_F(DrawSceneUndo, ASavedPageThatCannotBeReadOpensBlankWithThePopupGone) {
    const std::string good = solidPng(kPageW, kPageH, {9, 9, 200, 255});
    const std::string truncated = good.substr(0, good.size() / 2);
    const BrokenLast cases[] = {
        {"stickers without paint", nullptr, good.c_str()},
        {"truncated paint", truncated.c_str(), good.c_str()},
        {"corrupt stickers", good.c_str(), "\x89PNG garbage"},
    };
    for (const BrokenLast& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(data("last_2_0_d.png").c_str());
        ::unlink(data("last_2_0_s.png").c_str());
        if (c.paint) dir.write("data/last_2_0_d.png", c.paint);
        if (c.sticker) dir.write("data/last_2_0_s.png", c.sticker);
        ASSERT_TRUE(openSettled());
        EXPECT_EQ(layer->getModalPopup(), nullptr);
        EXPECT_EQ(Pixels(layer->getPaintTexture()).countIf([](const Rgba& p) { return p.a != 0; }), 0);
        EXPECT_EQ(Pixels(layer->getStickerTexture()).countIf([](const Rgba& p) { return p.a != 0; }), 0);
        EXPECT_EQ(layer->undoStore().index(), 0);
        EXPECT_TRUE(exists(data("undo_0_d.png")));
        // Still usable.
        slowStroke({10, 10}, {80, 10});
        EXPECT_EQ(layer->undoStore().index(), 1);
        close();
    }
}

TEST_F(DrawSceneUndo, APaintFileWithoutItsStickerFileResumesWithoutStickers) {
    // A crash between the two files once left a paint file that opened blank.
    ASSERT_TRUE(openSettled());
    slowStroke({10, 10}, {80, 100});
    const auto paint = paintBytes();
    leave();
    ASSERT_EQ(::unlink(data("last_2_0_s.png").c_str()), 0);
    engine::ScopedLogCapture log;
    ASSERT_TRUE(openSettled());
    EXPECT_TRUE(log.contains("no sticker file"));
    EXPECT_EQ(layer->getModalPopup(), nullptr);
    const auto now = paintBytes();
    ASSERT_EQ(now.size(), paint.size());
    int off = 0;
    for (size_t i = 0; i < now.size(); ++i) off += std::abs(int(now[i]) - int(paint[i])) > 1;
    EXPECT_EQ(off, 0);
    EXPECT_EQ(Pixels(layer->getStickerTexture()).countIf([](const Rgba& p) { return p.a != 0; }), 0);
    EXPECT_EQ(layer->undoStore().index(), 0);
}

TEST_F(DrawSceneUndo, SavingThePageLeavesNoStagedFile) {
    ASSERT_TRUE(openSettled());
    slowStroke({10, 10}, {80, 10});
    ASSERT_TRUE(layer->saveListThumb());
    for (const std::string& name : engine::FileUtils::getInstance()->listDirectory(dir / "data")) {
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
    for (const char* name : {"last_2_0_d.png", "last_2_0_s.png", "customThumb_02_00.png"}) {
        engine::Image image;
        EXPECT_TRUE(image.initWithFile(data(name))) << name;
    }
}

TEST_F(DrawSceneUndo, AFailedWriteKeepsTheEarlierSavedPage) {
    ASSERT_TRUE(openSettled());
    slowStroke({10, 10}, {80, 10});
    leave();
    const std::string before = readFile(data("last_2_0_d.png"));
    const std::string thumb = readFile(data("customThumb_02_00.png"));
    ASSERT_FALSE(before.empty());

    ASSERT_TRUE(openSettled());
    slowStroke({10, 60}, {80, 60});
    // Point the writable directory at a path under a plain file: no write
    // can succeed, as on a full or read-only disk.
    dir.write("blocked", "a file, not a folder");
    engine::FileUtils::getInstance()->setWritablePath(dir / "blocked/data");
    EXPECT_FALSE(layer->saveListThumb());
    slowStroke({10, 100}, {80, 100});  // the app goes on
    EXPECT_EQ(layer->undoStore().index(), 2);
    engine::FileUtils::getInstance()->setWritablePath(dir / "data");
    EXPECT_EQ(readFile(data("last_2_0_d.png")), before);
    EXPECT_EQ(readFile(data("customThumb_02_00.png")), thumb);
}

TEST_F(DrawSceneUndo, ADiskFillingUpMidWriteKeepsTheEarlierSavedPageWhole) {
    ASSERT_TRUE(openSettled());
    slowStroke({10, 10}, {80, 10});
    leave();
    const std::string names[] = {"last_2_0_d.png", "last_2_0_s.png", "customThumb_02_00.png"};
    std::string before[3];
    for (int i = 0; i < 3; ++i) before[i] = readFile(data(names[i]));
    ASSERT_GT(before[0].size(), 64u);

    ASSERT_TRUE(openSettled());
    slowStroke({10, 60}, {80, 60}, {30, 30, 200});
    // A file size limit stops every write after 64 bytes, as a full disk
    // would: each new file is cut off mid-write.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = layer->saveListThumb();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(readFile(data(names[i])), before[i]) << names[i];
    for (const std::string& name : engine::FileUtils::getInstance()->listDirectory(dir / "data")) {
        EXPECT_EQ(name.find("tmp"), std::string::npos) << name;  // no temporary file left
    }
    slowStroke({10, 100}, {80, 100});  // the app goes on
    EXPECT_EQ(layer->undoStore().index(), 2);
}

TEST_F(DrawSceneUndo, TheThumbnailShowsTheCanvasAtItsListSize) {
    ASSERT_TRUE(openSettled());
    slowStroke({10, 10}, {80, 10});
    ASSERT_TRUE(layer->saveListThumb());
    engine::Image thumb;
    ASSERT_TRUE(thumb.initWithFile(data("customThumb_02_00.png")));
    EXPECT_EQ(thumb.width(), 337);
    EXPECT_EQ(thumb.height(), 448);
    // The page (96 x 128) shrinks by 0.4375 into the bottom-left corner: white
    // paper there with the stroke across its bottom, nothing above it.
    auto at = [&](int x, int yFromBottom) {
        const uint8_t* p = thumb.data() + (static_cast<size_t>(thumb.height() - 1 - yFromBottom) * thumb.width() + x) * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    const Rgba paper = at(30, 30), stroke = at(20, 4), outside = at(200, 300);
    EXPECT_EQ(paper.a, 255);
    EXPECT_GT(paper.g, 240);
    EXPECT_EQ(stroke.a, 255);
    EXPECT_GT(stroke.r, 150);
    EXPECT_LT(stroke.g, 80);
    EXPECT_EQ(outside.a, 0);
    // The canvas is back where it was.
    EXPECT_EQ(layer->getCanvas()->getScaleX(), layer->getLayout().canvasScale);
}

}  // namespace
}  // namespace drawtest
