// Shared helpers of the framework and the screens: scene-graph searches,
// geometry, time, random numbers and the device language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class LumoUtil {
public:
    // --- searching the scene graph: depth first, a node before its children.
    static engine::Node* findFirstChildByTag(engine::Node* node, int tag, bool includeSelf);
    static engine::Node* findFirstChildByTag(engine::Node* node, const std::string& tag, bool includeSelf);
    // Every match at any depth, the start node included.
    static void findAllChildsByTag(engine::Node* node, int tag, std::vector<engine::Node*>& out);
    static void findAllChildsByTag(engine::Node* node, const std::string& tag, std::vector<engine::Node*>& out);
    // Every node of class T down to depth (0: the start node only).
    template <class T>
    static void findAllChildsByClass(engine::Node* node, std::vector<T*>& out, int depth, bool includeSelf) {
        if (!node) return;
        if (includeSelf) {
            if (T* match = dynamic_cast<T*>(node)) out.push_back(match);
        }
        if (depth <= 0) return;
        for (const auto& child : node->getChildren()) findAllChildsByClass<T>(child.get(), out, depth - 1, true);
    }
    // Nodes that offer the touch (keypad) switch and report it on.
    static std::vector<engine::Node*> findAllTouchEnable(engine::Node* node, bool includeSelf);
    static std::vector<engine::Node*> findAllKeyPadEnable(engine::Node* node, bool includeSelf);
    static void setAllTouchEnable(const std::vector<engine::Node*>& nodes, bool enabled);
    static void setAllKeyPadEnable(const std::vector<engine::Node*>& nodes, bool enabled);

    // --- layout files
    // Reads a layout file over the shared loader registry; the owner answers
    // its member-variable and callback questions. Null when it cannot be read.
    static engine::RefPtr<engine::Node> loadLayout(const std::string& file, engine::Ref* owner,
                                                   const engine::Size& parentSize);
    // Measured against the window.
    static engine::RefPtr<engine::Node> loadLayout(const std::string& file, engine::Ref* owner);
    // Runs the named timeline of the node's layout file at once (no tween);
    // false when the node has no such timeline. The flag is kept for callers
    // that pass it; our timelines have no use for it.
    static bool runAnimationForSequenceName(engine::Node* node, const std::string& name, bool flag);

    // --- geometry
    // The point is in the node's own space; edges count as inside.
    static bool isPositionInsideNode(engine::Node* node, const engine::Vec2& point);
    static engine::Vec2 getCenterOfContentSize(engine::Node* node);
    // A rectangle (0, 0, size) of the node in world space: the corner
    // converted, the size scaled by the node and every ancestor, flipped to a
    // positive size under a mirroring scale. How clip layers and scroll views
    // measure their viewport.
    static engine::Rect getViewRect(const engine::Node* node, const engine::Size& size);
    // A new sprite showing the source's picture scaled to exactly width x
    // height, drawn once into a render texture.
    static engine::RefPtr<engine::Sprite> newResizedSprite(engine::Sprite* sprite, float width, float height);

    // --- time: only differences between two readings mean anything.
    static int64_t getMillisecondNow();

    // --- random numbers (WELL1024a, seeded from the time on first use)
    static double random_raw(double x);
    static float random(float x);
    static float random(float a, float b);
    static int random_int(int n);
    static uint64_t random_int_from_time(uint64_t n);
    // Tests: seed as the first use would with this many seconds.
    static void seedRandom(uint32_t seconds);

    // --- device language
    static void setCurrentLanguageCode(const std::string& code);
    static std::string getCurrentLanguageCode();
    static std::vector<std::string> getPreferredLanguageAndRegions();
    static bool isTranditionalChinese(const std::string& language, const std::string& region);
};
