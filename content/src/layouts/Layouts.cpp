// The pack's layout files. Positions are in the units of the node the app
// puts each file into; the comments say what the screen expects.
#include "content/src/layouts/Layouts.h"

#include <cmath>
#include <cstdio>

#include "content/src/layouts/LayoutBuilder.h"

namespace contentgen::layouts {

namespace {
// Builds the layout files in memory: each function assembles a node tree and its timelines and
// returns a path with the JSON text, and layoutFiles gathers the results. Tracks find their nodes
// by id, so an id in the tree and in its track calls must match; tags are the numbers by which the
// screens find children. Some files refer to others by path: the bursts use the two spark files
// and the celebration uses the confetti file, so those paths must change together. Timelines chain
// through their next id, and one that names itself repeats.
constexpr double kPi = 3.141592653589793;

// The pattern must hold exactly one int conversion. Results longer than 127 characters are cut
// off; "spark%02d" with 3 gives "spark03".
std::string fmt(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// Shared settings for the particle systems; callers then set the position and override what
// differs. The variances of life, speed and sizes are 30% of their values, so a life of 0.7 gets
// 0.21.
JsonValue particles(const std::string& texture, double rate, double life, double speed, double angleVariance,
                      double startSize, double endSize, JsonValue gravity) {
    JsonValue p = JsonValue::object();
    p.set("texture", texture);
    p.set("totalParticles", 120);
    p.set("emissionRate", rate);
    p.set("duration", -1.0);
    p.set("life", life);
    p.set("lifeVariance", life * 0.3);
    p.set("angle", 90.0);
    p.set("angleVariance", angleVariance);
    p.set("speed", speed);
    p.set("speedVariance", speed * 0.3);
    p.set("gravity", gravity);
    p.set("startSize", startSize);
    p.set("startSizeVariance", startSize * 0.3);
    p.set("endSize", endSize);
    p.set("endSizeVariance", endSize * 0.3);
    p.set("startSpin", 0.0);
    p.set("endSpin", 180.0);
    p.set("endSpinVariance", 90.0);
    p.set("startColor", colour4(1, 1, 1, 1));
    p.set("startColorVariance", colour4(0, 0, 0, 0));
    p.set("endColor", colour4(1, 1, 1, 0));
    p.set("endColorVariance", colour4(0, 0, 0, 0));
    // This pair is the usual blend for pictures whose colours are already multiplied by their
    // alpha.
    JsonValue blend = JsonValue::array();
    blend.append("ONE");
    blend.append("ONE_MINUS_SRC_ALPHA");
    p.set("blendFunc", blend);
    p.set("positionType", "free");
    return p;
}

// A root node with one particle system tagged 1: the finger's sparkle and
// the wiper's sparkle (the colouring screen sets colours, rate and texture).
LayoutFile particleFile(const std::string& path, double rate, double speed, double angleVariance) {
    NodeDef system;
    system.cls = "ParticleSystem";
    system.id = "particles";
    // Life 0.7 s, shrinking from 14 to 4 with a gentle downward pull; rate, speed and spread are
    // what the two callers vary.
    system.properties = particles("animation/play/particle01.png", rate, 0.7, speed, angleVariance, 14, 4, point(0, -60));
    system.properties.set("tag", 1);
    system.properties.set("position", point(0, 0));
    NodeDef root;
    root.children.push_back(node(system));
    return {path, document(node(root), {})};
}

// 24 sparks around a centre, each a sub-file with its own "Default
// Timeline" (the screens run it on children 1-24 of child 1); this file's
// "effect" timeline throws them outwards and fades them.
LayoutFile burstFile(const std::string& path, double radius, double length) {
    NodeDef ring = plainNode("ring", 0, 0, 1);
    std::vector<JsonValue> tracks;
    for (int i = 1; i <= 24; ++i) {
        const std::string id = fmt("spark%02d", i);
        // Sparks stand 15 degrees apart, starting at the right: spark 1 has angle 0 and spark 7
        // has 90 degrees.
        const double a = (i - 1) * 2 * kPi / 24;
        // Odd sparks fly the full radius and even ones 0.7 of it, which gives two rings. With
        // radius 90, spark 7 ends at (0, 90) and spark 2, at 63, near (60.9, 16.3).
        const double r = radius * (i % 2 ? 1.0 : 0.7);
        // Numbers divisible by 3 get the pink file: 8 pink sparks and 16 plain ones. The tag is i,
        // because the screens look the sparks up as 1 to 24.
        NodeDef spark = subFile(id, i % 3 ? "animation/effect_spark.ccbi" : "animation/effect_spark_pink.ccbi", 0, 0, i);
        // Keeps the sparks hidden until "effect" is started, since that timeline does not play by
        // itself.
        spark.properties.set("opacity", 0);
        // The picture sits on a node inside the sub-file, so the fade set on this node has to be
        // passed down to it.
        spark.properties.set("cascadeOpacity", true);
        spark.properties.set("rotation", -a * 180 / kPi);
        ring.children.push_back(node(spark));
        tracks.push_back(track(id, "position", {{0.0, point(0, 0), "out"}, {length, point(r * std::cos(a), r * std::sin(a))}}));
        // Full opacity lasts for 60% of the flight: with length 0.6 the fade runs from 0.36 to 0.6
        // s.
        tracks.push_back(track(id, "opacity", {{0.0, 255}, {length * 0.6, 255}, {length, 0}}));
        tracks.push_back(track(id, "scale", {{0.0, 0.4, "out"}, {length * 0.4, 1.2}, {length, 0.6}}));
    }
    NodeDef root;
    root.children.push_back(node(ring));
    return {path, document(node(root), {timeline({0, "effect", length, false, -1, tracks})})};
}

LayoutFile sparkFile(const std::string& path, const std::string& picture) {
    NodeDef root;
    root.children.push_back(node(sprite("spark", picture, 0, 0)));
    // The fields are id, name, length, autoPlay, next and tracks. The half turn takes 0.6 s, as
    // long as the small burst's flight; the large burst flies on for another 0.2 s.
    TimelineDef t{0, "Default Timeline", 0.6, false, -1, {}};
    t.tracks.push_back(track("spark", "rotation", {{0.0, 0.0}, {0.6, 180.0}}));
    return {path, document(node(root), {timeline(t)})};
}

// The strip figures' eyes: "eye" blinks once.
LayoutFile eyeFile(int variant) {
    // The picture names use the plain number and the layout path pads it: variant 3 pairs
    // eye_3_open.png with play_crayon_eye_03.ccbi.
    const std::string open = "images/anim/eye_" + std::to_string(variant) + "_open.png";
    const std::string shut = "images/anim/eye_" + std::to_string(variant) + "_shut.png";
    NodeDef root;
    root.children.push_back(node(sprite("eyes", open, 0, 0)));
    TimelineDef t{0, "eye", 0.36, false, -1, {}};
    // The eyes are shut from 0.12 to 0.24 s. The last key puts the open picture back, so the blink
    // does not end with closed eyes.
    t.tracks.push_back(track("eyes", "picture", {{0.0, open}, {0.12, shut}, {0.24, open}}));
    return {fmt("animation/play_crayon_eye_%02d.ccbi", variant), document(node(root), {timeline(t)})};
}

// The strip figures' hands: "hand" waves both hands.
LayoutFile handFile() {
    NodeDef root;
    NodeDef left = sprite("left", "images/anim/hand.png", -70, -20);
    NodeDef right = sprite("right", "images/anim/hand.png", 70, -20);
    // One picture serves both hands. The right one is the mirror image, so its x positions and
    // rotations below carry the opposite sign; a change to one hand's keys needs the mirrored
    // change in the other's.
    right.properties.set("flipX", true);
    root.children.push_back(node(left));
    root.children.push_back(node(right));
    TimelineDef t{0, "hand", 0.8, false, -1, {}};
    t.tracks.push_back(track("left", "rotation", {{0.0, 0.0, "inOut"}, {0.2, -25.0, "inOut"}, {0.4, 10.0, "inOut"}, {0.6, -25.0, "inOut"}, {0.8, 0.0}}));
    t.tracks.push_back(track("right", "rotation", {{0.0, 0.0, "inOut"}, {0.2, 25.0, "inOut"}, {0.4, -10.0, "inOut"}, {0.6, 25.0, "inOut"}, {0.8, 0.0}}));
    // The hands rise by 30 and move apart by 5 each, then return to their places, so the wave can
    // be played again without a jump.
    t.tracks.push_back(track("left", "position", {{0.0, point(-70, -20), "out"}, {0.4, point(-75, 10), "in"}, {0.8, point(-70, -20)}}));
    t.tracks.push_back(track("right", "position", {{0.0, point(70, -20), "out"}, {0.4, point(75, 10), "in"}, {0.8, point(70, -20)}}));
    return {"animation/play_crayon_t.ccbi", document(node(root), {timeline(t)})};
}

// The animated done button: child 1 shows the done button (the screen sets
// its picture); it bounces and a star twinkles on it, for ever.
LayoutFile doneButtonFile() {
    NodeDef root;
    root.children.push_back(node(sprite("button", "images/ui/done/done_btn_en.png", -55, 65, 1)));
    root.children.push_back(node(sprite("star", "images/anim/sparkle.png", 30, 140)));
    // Plays by itself, and next is its own id 0, which makes it repeat. The button's keys
    // therefore end on the values they start with.
    TimelineDef t{0, "pulse", 1.2, true, 0, {}};
    // The bounce fills the first 0.6 s; the equal keys at 0.6 and 1.2 make a pause before the next
    // one.
    t.tracks.push_back(track("button", "scale", {{0.0, 1.0, "inOut"}, {0.3, 1.08, "inOut"}, {0.6, 1.0, "inOut"}, {1.2, 1.0}}));
    t.tracks.push_back(track("button", "rotation", {{0.0, 0.0, "inOut"}, {0.15, -4.0, "inOut"}, {0.45, 4.0, "inOut"}, {0.6, 0.0}}));
    // The star is back at 0.2 by 0.8 s and stays small to the end, so its rotation goes from 180
    // back to 0 at the repeat while it is tiny.
    t.tracks.push_back(track("star", "scale", {{0.0, 0.2, "out"}, {0.4, 1.3, "in"}, {0.8, 0.2}, {1.2, 0.2}}));
    t.tracks.push_back(track("star", "rotation", {{0.0, 0.0}, {1.2, 180.0}}));
    return {"animation/done_btn.ccbi", document(node(root), {timeline(t)})};
}

// Main menu icons: child 1 the category picture, child 2 a little star;
// button 1 also has child 3, the frame its photo shows through (hidden
// until there is a photo); "mainIcon" is a happy wobble.
LayoutFile mainIconFile(int category) {
    // Categories 1 and 2 have their star farther out, at (260, 260) instead of (170, 180).
    const bool big = category <= 2;
    NodeDef root;
    root.children.push_back(node(sprite("picture", fmt("images/mainmenu/main_btn_%02d.png", category), 0, 0, 1)));
    root.children.push_back(node(sprite("star", "images/anim/sparkle.png", big ? 260 : 170, big ? 260 : 180, 2)));
    if (category == 1) {
        NodeDef frame = sprite("photoFrame", "images/mainmenu/main_btn_01_frame.png", 0, 0, 3);
        frame.properties.set("visible", false);
        root.children.push_back(node(frame));
    }
    TimelineDef t{0, "mainIcon", 0.9, false, -1, {}};
    // A pair scales x and y apart and a single number scales both. The squash and stretch roughly
    // keep the picture's area: 1.08 * 0.93 is about 1.004 and 0.96 * 1.05 is 1.008.
    t.tracks.push_back(track("picture", "scale", {{0.0, 1.0, "out"}, {0.15, point(1.08, 0.93), "inOut"}, {0.35, point(0.96, 1.05), "inOut"}, {0.55, 1.02, "inOut"}, {0.9, 1.0}}));
    t.tracks.push_back(track("picture", "rotation", {{0.0, 0.0, "inOut"}, {0.2, -3.0, "inOut"}, {0.45, 3.0, "inOut"}, {0.7, 0.0}}));
    t.tracks.push_back(track("star", "rotation", {{0.0, 0.0}, {0.9, 144.0}}));
    t.tracks.push_back(track("star", "scale", {{0.0, 1.0, "out"}, {0.3, 1.6, "in"}, {0.9, 1.0}}));
    return {fmt("animation/main/main_icon_%02d.ccbi", category), document(node(root), {timeline(t)})};
}

// Zoom effect when a category opens: seven rays (children 1-7, each with a
// star tagged 1 that the menu tints) fly out while a ring grows; plays once.
LayoutFile zoomEffectFile() {
    NodeDef root;
    std::vector<JsonValue> tracks;
    NodeDef ring = sprite("ring", "images/anim/burst_ring.png", 0, 0);
    // Matches the first scale key, so the ring is small from the start.
    ring.properties.set("scale", 0.2);
    root.children.push_back(node(ring));
    tracks.push_back(track("ring", "scale", {{0.0, 0.2, "out"}, {0.8, 3.0}}));
    tracks.push_back(track("ring", "opacity", {{0.0, 255}, {0.4, 255}, {0.8, 0}}));
    for (int i = 1; i <= 7; ++i) {
        const std::string id = fmt("ray%d", i);
        // Seven rays are about 51.4 degrees apart. The added 0.3 radians turn the whole fan by
        // about 17 degrees, so ray 1 ends near (287, 89) instead of straight to the right.
        const double a = (i - 1) * 2 * kPi / 7 + 0.3;
        NodeDef ray = plainNode(id, 0, 0, i);
        // The ray is a plain node without a picture, so its fade has to reach the star below it.
        // The ray carries the movement, which leaves the star free to be tinted on its own.
        ray.properties.set("cascadeOpacity", true);
        ray.children.push_back(node(sprite(id + "star", "images/anim/star_white.png", 0, 0, 1)));
        root.children.push_back(node(ray));
        tracks.push_back(track(id, "position", {{0.0, point(0, 0), "out"}, {0.9, point(300 * std::cos(a), 300 * std::sin(a))}}));
        tracks.push_back(track(id, "rotation", {{0.0, 0.0}, {0.9, 200.0}}));
        tracks.push_back(track(id, "opacity", {{0.0, 255}, {0.6, 255}, {0.9, 0}}));
    }
    // The length of 1.0 s leaves a short rest after the last ray keys at 0.9 s. It starts by
    // itself and names no follower.
    return {"animation/main/main_icon_t.ccbi", document(node(root), {timeline({0, "zoom", 1.0, true, -1, tracks})})};
}

// A picture that pops in (open) or shrinks away (close), child 1; the
// closing files report their end so the screens can remove them.
LayoutFile popupFile(const std::string& path, const std::string& picture, JsonValue anchor, double x, double y,
                     bool open, const std::string& closeName) {
    NodeDef root;
    NodeDef panel = sprite("panel", picture, x, y, 1);
    // The anchor is the spot of the picture placed at (x, y), and the panel grows from and shrinks
    // to it: (0, 0) is its bottom left corner, (0.11, 1) a point on its top edge near the left.
    panel.properties.set("anchorPoint", anchor);
    root.children.push_back(node(panel));
    std::vector<JsonValue> timelines;
    if (open) {
        // The opening plays by itself and then hands over to timeline 1, whose next is itself, so
        // the panel keeps bobbing. closeName plays no part in this branch.
        TimelineDef t{0, "popupOpen", 0.4, true, 1, {}};
        t.tracks.push_back(track("panel", "scale", {{0.0, 0.2, "backOut"}, {0.4, 1.0}}));
        t.tracks.push_back(track("panel", "opacity", {{0.0, 0}, {0.15, 255}}));
        TimelineDef idle{1, "popupIdle", 1.6, false, 1, {}};
        // The bob starts and ends at (x, y), where the opening leaves the panel, so neither the
        // handover nor the repeat shows a jump.
        idle.tracks.push_back(track("panel", "position", {{0.0, point(x, y), "inOut"}, {0.8, point(x, y + 14), "inOut"}, {1.6, point(x, y)}}));
        timelines = {timeline(t), timeline(idle)};
    } else {
        // Starts from full size and full opacity, the state in which the opening file leaves its
        // panel, so one file can take the other's place unnoticed.
        TimelineDef t{0, closeName, 0.3, true, -1, {}};
        t.tracks.push_back(track("panel", "scale", {{0.0, 1.0, "in"}, {0.3, 0.1}}));
        t.tracks.push_back(track("panel", "opacity", {{0.0, 255}, {0.3, 0}}));
        timelines = {timeline(t)};
    }
    return {path, document(node(root), timelines)};
}

// The share hint: child 1 the bubble, child 2 the share button's picture,
// placed where the share button stands (its bottom-right corner).
LayoutFile shareHintFile(const std::string& path, bool open) {
    NodeDef root;
    NodeDef bubble = sprite("bubble", "images/done/popup/popup_01_en.png", -20, 210, 1);
    // Both pictures hang by their bottom right corner, which makes the root's origin the corner of
    // the share button. The bubble sits 210 above it and grows out of its own corner.
    bubble.properties.set("anchorPoint", point(1, 0));
    NodeDef button = sprite("button", "images/done/btn/share_btn_en.png", 0, 0, 2);
    button.properties.set("anchorPoint", point(1, 0));
    root.children.push_back(node(bubble));
    root.children.push_back(node(button));
    std::vector<JsonValue> timelines;
    if (open) {
        // Unlike the opening in popupFile, this one does not play by itself and has to be started
        // by name; it then goes on to the repeating idle.
        TimelineDef t{0, "popupOpen", 0.5, false, 1, {}};
        t.tracks.push_back(track("bubble", "scale", {{0.0, 0.1, "backOut"}, {0.5, 1.0}}));
        t.tracks.push_back(track("button", "scale", {{0.0, 1.0, "out"}, {0.25, 1.12, "in"}, {0.5, 1.0}}));
        TimelineDef idle{1, "popupIdle", 1.2, false, 1, {}};
        idle.tracks.push_back(track("bubble", "position", {{0.0, point(-20, 210), "inOut"}, {0.6, point(-20, 228), "inOut"}, {1.2, point(-20, 210)}}));
        idle.tracks.push_back(track("button", "scale", {{0.0, 1.0, "inOut"}, {0.6, 1.06, "inOut"}, {1.2, 1.0}}));
        timelines = {timeline(t), timeline(idle)};
    } else {
        // The closing plays by itself and has no track for the button, which stays in place while
        // the bubble shrinks and fades.
        TimelineDef t{0, "popupClose", 0.3, true, -1, {}};
        t.tracks.push_back(track("bubble", "scale", {{0.0, 1.0, "in"}, {0.3, 0.05}}));
        t.tracks.push_back(track("bubble", "opacity", {{0.0, 255}, {0.3, 0}}));
        timelines = {timeline(t)};
    }
    return {path, document(node(root), timelines)};
}

// The celebration's crayon character: child 2 the picture frame (the
// finished picture goes into it), child 1 the sparkle burst with
// "doneParticle", children 10 and 11 balloons at the sides.
LayoutFile doneCrayonFile() {
    // Bottom left, in front of the left balloons: at the right the share
    // hint's bubble would hide its face on a tablet.
    constexpr double kCrayonX = -400;
    NodeDef root;
    NodeDef burst = subFile("burst", "animation/done_particle.ccbi", 0, 150, 1);
    NodeDef frame = sprite("frame", "images/anim/done_frame.png", 0, 150, 2);
    NodeDef left = sprite("balloonsLeft", "images/anim/balloons_left.png", -560, -780, 10);
    NodeDef right = sprite("balloonsRight", "images/anim/balloons_right.png", 560, -470, 11);
    NodeDef crayon = sprite("crayon", "images/anim/done_crayon.png", kCrayonX, -900);
    // The order of adding sets what covers what: balloons at the back, then confetti, frame and
    // crayon, with the stars added last. It is separate from the tags, so the burst has tag 1
    // although it is added third.
    root.children.push_back(node(left));
    root.children.push_back(node(right));
    root.children.push_back(node(burst));
    root.children.push_back(node(frame));
    root.children.push_back(node(crayon));
    // Waits to be started by name, then passes to "doneDance", which repeats.
    TimelineDef jump{0, "doneCrayon", 1.2, false, 1, {}};
    // A ring of stars thrown out of the frame as the curtain opens.
    for (int i = 0; i < 12; ++i) {
        const std::string id = fmt("star%02d", i);
        // Twelve stars lie 30 degrees apart. They end on an ellipse around the frame's centre (0,
        // 150): star 0 at (760, 150) and star 3 at (0, 1050).
        const double a = i * 2 * kPi / 12;
        NodeDef s = sprite(id, i % 2 ? "images/anim/sparkle.png" : "images/anim/sparkle_pink.png", 0, 150);
        // Hides the stars behind zero opacity until the jump timeline starts.
        s.properties.set("opacity", 0);
        s.properties.set("scale", 2.0);
        root.children.push_back(node(s));
        jump.tracks.push_back(track(id, "position", {{0.0, point(0, 150), "out"}, {1.2, point(760 * std::cos(a), 150 + 900 * std::sin(a))}}));
        jump.tracks.push_back(track(id, "opacity", {{0.0, 255}, {0.9, 255}, {1.2, 0}}));
        jump.tracks.push_back(track(id, "rotation", {{0.0, 0.0}, {1.2, 360.0}}));
    }
    // The crayon comes up from 800 below its place. It lands at 0.7 s, the moment its tilt of -20
    // degrees reaches 0.
    jump.tracks.push_back(track("crayon", "position", {{0.0, point(kCrayonX, -1700), "backOut"}, {0.7, point(kCrayonX, -900)}}));
    jump.tracks.push_back(track("crayon", "rotation", {{0.0, -20.0, "out"}, {0.7, 0.0}}));
    jump.tracks.push_back(track("balloonsLeft", "position", {{0.0, point(-560, -1400), "out"}, {1.0, point(-560, -780)}}));
    jump.tracks.push_back(track("balloonsRight", "position", {{0.0, point(560, -1400), "out"}, {1.0, point(560, -470)}}));
    // The dance's first keys must equal the jump's last ones, such as -900 for the crayon and -780
    // and -470 for the balloons, or the figures would jump at the handover.
    TimelineDef dance{1, "doneDance", 1.6, false, 1, {}};
    dance.tracks.push_back(track("crayon", "rotation", {{0.0, 0.0, "inOut"}, {0.4, -8.0, "inOut"}, {1.2, 8.0, "inOut"}, {1.6, 0.0}}));
    // Two hops of 60 in 1.6 s. Easing "out" on the way up and "in" on the way down slows the
    // crayon at the top, as gravity would.
    dance.tracks.push_back(track("crayon", "position", {{0.0, point(kCrayonX, -900), "out"}, {0.4, point(kCrayonX, -840), "in"}, {0.8, point(kCrayonX, -900), "out"}, {1.2, point(kCrayonX, -840), "in"}, {1.6, point(kCrayonX, -900)}}));
    // The balloons bob in opposite directions, the left ones up by 30 while the right ones sink by
    // 30.
    dance.tracks.push_back(track("balloonsLeft", "position", {{0.0, point(-560, -780), "inOut"}, {0.8, point(-560, -750), "inOut"}, {1.6, point(-560, -780)}}));
    dance.tracks.push_back(track("balloonsRight", "position", {{0.0, point(560, -470), "inOut"}, {0.8, point(560, -500), "inOut"}, {1.6, point(560, -470)}}));
    return {"animation/done_crayon.ccbi", document(node(root), {timeline(jump), timeline(dance)})};
}

// Confetti falling over the celebration; "doneParticle" sways it.
LayoutFile doneParticleFile() {
    NodeDef root;
    NodeDef confetti;
    confetti.cls = "ParticleSystem";
    confetti.id = "confetti";
    // At 30 a second and a life of 3 s about 90 pieces are in the air, which fits the 120 that
    // particles sets.
    confetti.properties = particles("images/draw/particle/particle_010308.png", 30, 3.0, 160, 60, 40, 30, point(0, -120));
    confetti.properties.set("startColorVariance", colour4(0.5, 0.5, 0.5, 0));
    // Spreads the starting points by 600 to each side. With the sway of 200 below, they reach 800
    // from the middle, a little past half the curtain's width of 768.
    confetti.properties.set("positionVariance", point(600, 40));
    confetti.properties.set("position", point(0, 1100));
    // Has to come after particles, which sets 90 degrees, upwards; 270 sends the confetti down.
    confetti.properties.set("angle", 270.0);
    root.children.push_back(node(confetti));
    TimelineDef t{0, "doneParticle", 2.0, false, -1, {}};
    t.tracks.push_back(track("confetti", "position", {{0.0, point(-200, 1100), "inOut"}, {1.0, point(200, 1100), "inOut"}, {2.0, point(-200, 1100)}}));
    return {"animation/done_particle.ccbi", document(node(root), {timeline(t)})};
}

// The curtain: centred on its root, 2730 units high, 1536 wide; it opens
// with "doneCurtain".
LayoutFile doneCurtainFile() {
    NodeDef root;
    // Each half is held by its inner edge and reaches 32 past the middle, so the closed halves
    // overlap by 64 and show no gap.
    NodeDef left = sprite("left", "images/anim/curtain_left.png", 32, 0);
    left.properties.set("anchorPoint", point(1, 0.5));
    NodeDef right = sprite("right", "images/anim/curtain_right.png", -32, 0);
    right.properties.set("anchorPoint", point(0, 0.5));
    // The top piece hangs from 1365, half of the 2730 height. It is added last, in front of the
    // halves, and has no track, so it stays while they open.
    NodeDef top = sprite("top", "images/anim/curtain_top.png", 0, 1365);
    top.properties.set("anchorPoint", point(0.5, 1));
    root.children.push_back(node(left));
    root.children.push_back(node(right));
    root.children.push_back(node(top));
    TimelineDef t{0, "doneCurtain", 1.4, false, -1, {}};
    // Both halves hold still for 0.2 s, then draw aside. The inner edges stop at 660 from the
    // middle, which leaves 108 of each 768 wide side covered.
    t.tracks.push_back(track("left", "position", {{0.0, point(32, 0)}, {0.2, point(32, 0), "inOut"}, {1.4, point(-660, 0)}}));
    t.tracks.push_back(track("right", "position", {{0.0, point(-32, 0)}, {0.2, point(-32, 0), "inOut"}, {1.4, point(660, 0)}}));
    // Narrows the cloth to 0.8 of its width as it gathers, while the height stays full.
    t.tracks.push_back(track("left", "scale", {{0.0, 1.0}, {0.2, 1.0, "inOut"}, {1.4, point(0.8, 1.0)}}));
    t.tracks.push_back(track("right", "scale", {{0.0, 1.0}, {0.2, 1.0, "inOut"}, {1.4, point(0.8, 1.0)}}));
    return {"animation/done_curtain.ccbi", document(node(root), {timeline(t)})};
}

// The share panel behind the share targets, above the share button.
LayoutFile sharePanelFile(const std::string& path, bool open) {
    NodeDef root;
    NodeDef panel = sprite("panel", "images/done/share_popup02/popup_bg.png", -20, 250);
    panel.properties.set("anchorPoint", point(1, 0));
    root.children.push_back(node(panel));
    // Opening and closing both play by themselves and end without a follower. They share position
    // and anchor, so the closing panel starts where the opened one stood.
    TimelineDef t{0, open ? "popupOpen" : "popupClose", 0.3, true, -1, {}};
    if (open) {
        t.tracks.push_back(track("panel", "scale", {{0.0, 0.2, "backOut"}, {0.3, 1.0}}));
        t.tracks.push_back(track("panel", "opacity", {{0.0, 0}, {0.12, 255}}));
    } else {
        t.tracks.push_back(track("panel", "scale", {{0.0, 1.0, "in"}, {0.3, 0.1}}));
        t.tracks.push_back(track("panel", "opacity", {{0.0, 255}, {0.3, 0}}));
    }
    return {path, document(node(root), {timeline(t)})};
}

// The page list's crayon characters; "mainCrayon" is a jump with a wiggle.
// The list places the file's root 600 below its strip's top, so the
// character stands 310 above it, on the strip.
LayoutFile listCrayonFile(int n) {
    const double x = n == 1 ? -200 : 200;
    NodeDef root;
    NodeDef crayon = sprite("crayon", fmt("images/anim/main_crayon_%02d.png", n), x, 310);
    // The figure is held at the bottom centre, so squashing it keeps its feet on the strip.
    crayon.properties.set("anchorPoint", point(0.5, 0));
    root.children.push_back(node(crayon));
    TimelineDef t{0, "mainCrayon", 1.0, false, -1, {}};
    // A jump of 110 is followed by a small hop of 40, and both land at 310.
    t.tracks.push_back(track("crayon", "position", {{0.0, point(x, 310), "out"}, {0.3, point(x, 420), "in"}, {0.6, point(x, 310), "out"}, {0.8, point(x, 350), "in"}, {1.0, point(x, 310)}}));
    // Wide and low at the start and again at 0.6 s, the moment the big jump lands; the figure has
    // its normal shape at the top.
    t.tracks.push_back(track("crayon", "scale", {{0.0, point(1.1, 0.9), "out"}, {0.3, 1.0}, {0.6, point(1.15, 0.85), "out"}, {1.0, 1.0}}));
    // The two figures lean in opposite directions at the top of the jump, 12 degrees each.
    t.tracks.push_back(track("crayon", "rotation", {{0.0, 0.0}, {0.3, n == 1 ? -12.0 : 12.0}, {0.6, 0.0}}));
    return {fmt("animation/main_crayon_%02d.ccbi", n), document(node(root), {timeline(t)})};
}
}  // namespace

// Returns 39 files in a fixed order, with a different path for each. A new layout has to be added
// here to become part of the result.
std::vector<LayoutFile> layoutFiles() {
    std::vector<LayoutFile> files;
    // The rate of 0 leaves this sparkle without particles until the colouring screen sets one. Its
    // spread of 180 degrees covers all directions, where the wiper's sparkle stays within 20 of
    // straight up.
    files.push_back(particleFile("animation/particle.ccbi", 0, 60, 180));
    files.push_back(particleFile("animation/play_particle_02.ccbi", 10, 220, 20));
    files.push_back(sparkFile("animation/effect_spark.ccbi", "images/anim/sparkle.png"));
    files.push_back(sparkFile("animation/effect_spark_pink.ccbi", "images/anim/sparkle_pink.png"));
    files.push_back(burstFile("animation/play_crayon_t_effect.ccbi", 90, 0.6));
    files.push_back(burstFile("animation/list_t_effect.ccbi", 220, 0.8));
    for (int v = 1; v <= 4; ++v) files.push_back(eyeFile(v));
    files.push_back(handFile());
    files.push_back(doneButtonFile());
    // The count is written out here, so a further category needs this bound changed as well as the
    // theme table.
    for (int c = 1; c <= 11; ++c) files.push_back(mainIconFile(c));
    files.push_back(zoomEffectFile());
    // The opening and closing file of a popup must be given the same picture, anchor and position,
    // or the panel would jump when one replaces the other.
    files.push_back(popupFile("animation/main_camera_popup_open.ccbi", "images/mainmenu/cameraPopup/popup_01_en.png",
                              point(0.11, 1), -100, 260, true, ""));
    files.push_back(popupFile("animation/main_camera_popup_close.ccbi", "images/mainmenu/cameraPopup/popup_01_en.png",
                              point(0.11, 1), -100, 260, false, "popupClose"));
    files.push_back(popupFile("animation/main_dev_popup_open.ccbi", "images/anim/credit_panel.png", point(0, 0), -760, 0,
                              true, ""));
    files.push_back(popupFile("animation/main_dev_popup_close.ccbi", "images/anim/credit_panel.png", point(0, 0), -760, 0,
                              false, "creditClose"));
    files.push_back(listCrayonFile(1));
    files.push_back(listCrayonFile(2));
    files.push_back(doneCrayonFile());
    files.push_back(doneParticleFile());
    files.push_back(doneCurtainFile());
    files.push_back(shareHintFile("animation/done_share_popup_open.ccbi", true));
    files.push_back(shareHintFile("animation/done_share_popup_close.ccbi", false));
    files.push_back(sharePanelFile("animation/done_share_popup02_open.ccbi", true));
    files.push_back(sharePanelFile("animation/done_share_popup02_close.ccbi", false));
    // The zh files have the same contents as the two above and differ in their paths alone.
    files.push_back(sharePanelFile("animation/done_share_popup02_open_zh.ccbi", true));
    files.push_back(sharePanelFile("animation/done_share_popup02_close_zh.ccbi", false));
    return files;
}

}  // namespace contentgen::layouts
