// Region tracing on the pixel grid. Distances are exact Euclidean distance
// transforms, so outlines come out evenly wide and round at their ends.
#include "content/src/pages/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "content/src/core/Error.h"

namespace contentgen {
namespace {

constexpr float kFar = 1e20f;

// One dimension of the squared distance transform (Felzenszwalb and
// Huttenlocher): d[q] = min over p of (q - p)^2 + f[p].
void distance1d(const float* f, int n, float* d, int* v, float* z) {
    int k = 0;
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    for (int q = 1; q < n; ++q) {
        float s;
        for (;;) {
            const int p = v[k];
            s = ((f[q] + float(q) * q) - (f[p] + float(p) * p)) / (2.0f * (q - p));
            if (s <= z[k] && k > 0) --k;
            else break;
        }
        if (s <= z[k]) {
            // k == 0 and the new parabola wins everywhere.
            v[0] = q;
            z[0] = -kFar;
            z[1] = kFar;
            continue;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        const float dq = float(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

// Euclidean distance from every pixel to the nearest pixel of the set; far
// (about 1e10) everywhere when the set is empty.
std::vector<float> distanceToSet(const std::vector<uint8_t>& inSet, int w, int h) {
    const int n = std::max(w, h);
    std::vector<float> grid(size_t(w) * h);
    for (size_t i = 0; i < grid.size(); ++i) grid[i] = inSet[i] ? 0.f : kFar;
    std::vector<float> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = grid[size_t(y) * w + x];
        distance1d(f.data(), h, d.data(), v.data(), z.data());
        for (int y = 0; y < h; ++y) grid[size_t(y) * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        float* row = grid.data() + size_t(y) * w;
        std::copy(row, row + w, f.begin());
        distance1d(f.data(), w, d.data(), v.data(), z.data());
        for (int x = 0; x < w; ++x) row[x] = std::sqrt(d[x]);
    }
    return grid;
}

// A quick approximation of the same (3-4 chamfer, within about 8%), for
// the thresholds of segmentation and merging; outlines use the exact one.
std::vector<float> roughDistanceToSet(const std::vector<uint8_t>& inSet, int w, int h) {
    constexpr int kFarInt = 1 << 28;
    std::vector<int> d(size_t(w) * h);
    for (size_t i = 0; i < d.size(); ++i) d[i] = inSet[i] ? 0 : kFarInt;
    for (int y = 0; y < h; ++y) {
        int* row = d.data() + size_t(y) * w;
        const int* up = y > 0 ? row - w : nullptr;
        for (int x = 0; x < w; ++x) {
            int v = row[x];
            if (v == 0) continue;
            if (x > 0) v = std::min(v, row[x - 1] + 3);
            if (up) {
                v = std::min(v, up[x] + 3);
                if (x > 0) v = std::min(v, up[x - 1] + 4);
                if (x + 1 < w) v = std::min(v, up[x + 1] + 4);
            }
            row[x] = v;
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        int* row = d.data() + size_t(y) * w;
        const int* down = y + 1 < h ? row + w : nullptr;
        for (int x = w - 1; x >= 0; --x) {
            int v = row[x];
            if (v == 0) continue;
            if (x + 1 < w) v = std::min(v, row[x + 1] + 3);
            if (down) {
                v = std::min(v, down[x] + 3);
                if (x > 0) v = std::min(v, down[x - 1] + 4);
                if (x + 1 < w) v = std::min(v, down[x + 1] + 4);
            }
            row[x] = v;
        }
    }
    std::vector<float> out(d.size());
    for (size_t i = 0; i < d.size(); ++i) out[i] = d[i] / 3.0f;
    return out;
}

struct UnionFind {
    std::vector<int> parent;
    explicit UnionFind(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    int find(int a) {
        while (parent[a] != a) {
            parent[a] = parent[parent[a]];
            a = parent[a];
        }
        return a;
    }
    bool unite(int a, int b) {
        a = find(a);
        b = find(b);
        if (a == b) return false;
        parent[std::max(a, b)] = std::min(a, b);
        return true;
    }
};

struct RegionStats {
    int area = 0;
    int colourPixels = 0;
    double r = 0, g = 0, b = 0;
    double radius = 0;  // largest distance to a boundary inside the region
    bool detail = false;
};

class Tracer {
public:
    Tracer(cairo_surface_t* source, const TraceOptions& options) : options_(options) {
        cairo_surface_flush(source);
        w_ = cairo_image_surface_get_width(source);
        h_ = cairo_image_surface_get_height(source);
        const int stride = cairo_image_surface_get_stride(source);
        const unsigned char* data = cairo_image_surface_get_data(source);
        if (w_ <= 2 || h_ <= 2 || !data) fatal("tracing needs a picture");
        pixels_.resize(size_t(w_) * h_);
        for (int y = 0; y < h_; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
            std::copy(row, row + w_, pixels_.begin() + size_t(y) * w_);
        }
    }

    TraceResult run() {
        // Regions are found and merged at half size, where it costs a quarter;
        // the outlines are then smoothed and drawn at full size.
        Tracer half(*this);
        half.segment();
        half.merge();
        regionCount_ = half.regionCount_;
        details_ = half.details_;
        labels_.assign(pixels_.size(), 0);
        ink_.assign(pixels_.size(), 0);
        for (int y = 0; y < h_; ++y) {
            const int hy = std::min(y / 2, half.h_ - 1);
            for (int x = 0; x < w_; ++x) {
                const size_t from = half.at(std::min(x / 2, half.w_ - 1), hy);
                labels_[at(x, y)] = half.labels_[from];
                ink_[at(x, y)] = half.ink_[from];
            }
        }
        smooth();
        smooth();
        smooth();
        // Smoothing can shave a region down to a sliver: merge once more.
        for (int pass = 0; pass < 6; ++pass) {
            if (!mergePass(true)) break;
        }
        markDetails();
        return render();
    }

private:
    // A copy at half the size (every other pixel: the picture has no
    // anti-aliasing, so no colour is lost), with sizes halved to match.
    Tracer(const Tracer& full) : options_(full.options_) {
        w_ = (full.w_ + 1) / 2;
        h_ = (full.h_ + 1) / 2;
        options_.lineWidth /= 2;
        options_.minArea /= 4;
        options_.minRadius /= 2;
        options_.minDetailArea = std::max(1, options_.minDetailArea / 4);
        pixels_.resize(size_t(w_) * h_);
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) pixels_[at(x, y)] = full.pixels_[full.at(x * 2, y * 2)];
        }
    }

    void merge() {
        // Cheap passes on area and colour first; the thinness test needs a
        // distance transform, so it runs once the regions have settled.
        for (int pass = 0; pass < 12; ++pass) {
            if (!mergePass(false)) break;
        }
        for (int pass = 0; pass < 8; ++pass) {
            if (!mergePass(true)) break;
        }
        markDetails();
        smooth();
        for (int pass = 0; pass < 4; ++pass) {
            if (!mergePass(true)) break;
        }
        markDetails();
    }

    // The detail marks for the current regions, when the last merge pass
    // changed them.
    void markDetails() {
        if (details_.size() == size_t(regionCount_)) return;
        const std::vector<float> distance = roughDistanceToSet(boundaries(), w_, h_);
        std::vector<RegionStats> s = stats(distance);
        flagDetails(s);
        details_.assign(regionCount_, 0);
        for (int l = 0; l < regionCount_; ++l) details_[l] = s[l].detail;
    }

    // Which small dark regions stay as inked spots: round ones (eyes, a
    // nose), not the long marks of fur, folds and thick source outlines,
    // which join their region; and only the biggest few, so a speckled coat
    // does not come out blotchy.
    void flagDetails(std::vector<RegionStats>& s) const {
        std::vector<int> spots;
        for (int l = 0; l < regionCount_; ++l) {
            RegionStats& r = s[l];
            const bool small = r.area < options_.minArea || r.radius < options_.minRadius;
            const bool round = r.area < 3.2 * M_PI * r.radius * r.radius;
            r.detail = r.area > 0 && small && r.area >= options_.minDetailArea && lum(r) < 70 &&
                       r.radius >= options_.lineWidth * 0.2 && round;
            if (r.detail) spots.push_back(l);
        }
        if (int(spots.size()) <= options_.maxDetails) return;
        std::stable_sort(spots.begin(), spots.end(), [&](int a, int b) { return s[a].area > s[b].area; });
        for (size_t i = size_t(options_.maxDetails); i < spots.size(); ++i) s[spots[i]].detail = false;
    }

    static int luminance(uint32_t p) {
        return (int((p >> 16) & 0xff) * 3 + int((p >> 8) & 0xff) * 6 + int(p & 0xff)) / 10;
    }
    // Outline black, not a deep red or blue.
    static bool nearBlack(uint32_t p) {
        return std::max({(p >> 16) & 0xffu, (p >> 8) & 0xffu, p & 0xffu}) < 64;
    }
    size_t at(int x, int y) const { return size_t(y) * w_ + x; }

    // Regions of one (slightly quantised) colour; thin dark strokes from the
    // source's own outlines belong to no region and go to their nearest one,
    // so they do not become slivers between two outlines.
    void segment() {
        const size_t n = pixels_.size();
        std::vector<uint8_t> dark(n), light(n);
        for (size_t i = 0; i < n; ++i) {
            dark[i] = luminance(pixels_[i]) < 64;
            light[i] = !dark[i];
        }
        const float half = float(options_.lineWidth) * 0.45f;
        const std::vector<float> depth = roughDistanceToSet(light, w_, h_);
        std::vector<uint8_t> core(n);
        for (size_t i = 0; i < n; ++i) core[i] = dark[i] && depth[i] > half;
        const std::vector<float> nearCore = roughDistanceToSet(core, w_, h_);
        ink_.assign(n, 0);
        for (size_t i = 0; i < n; ++i) ink_[i] = dark[i] && nearCore[i] > half + 0.5f;

        labels_.assign(n, -1);
        int next = 0;
        std::vector<size_t> stack;
        auto key = [&](size_t i) { return pixels_[i] & 0xf8f8f8u; };
        for (size_t start = 0; start < n; ++start) {
            if (ink_[start] || labels_[start] >= 0) continue;
            const uint32_t k = key(start);
            labels_[start] = next;
            stack.push_back(start);
            while (!stack.empty()) {
                const size_t i = stack.back();
                stack.pop_back();
                const int x = int(i % w_), y = int(i / w_);
                const size_t around[4] = {x > 0 ? i - 1 : i, x + 1 < w_ ? i + 1 : i, y > 0 ? i - w_ : i,
                                          y + 1 < h_ ? i + w_ : i};
                for (size_t j : around) {
                    if (labels_[j] < 0 && !ink_[j] && key(j) == k) {
                        labels_[j] = next;
                        stack.push_back(j);
                    }
                }
            }
            ++next;
        }
        if (next == 0) fatal("picture is all outline, nothing to colour");
        // Ink joins the region it is nearest to, growing outwards ring by ring.
        std::vector<size_t> frontier, grown;
        for (size_t i = 0; i < n; ++i) {
            if (labels_[i] >= 0) continue;
            const int x = int(i % w_), y = int(i / w_);
            if ((x > 0 && labels_[i - 1] >= 0) || (x + 1 < w_ && labels_[i + 1] >= 0) ||
                (y > 0 && labels_[i - w_] >= 0) || (y + 1 < h_ && labels_[i + w_] >= 0)) {
                frontier.push_back(i);
            }
        }
        while (!frontier.empty()) {
            grown.clear();
            std::vector<std::pair<size_t, int>> assign;
            for (size_t i : frontier) {
                if (labels_[i] >= 0) continue;
                const int x = int(i % w_), y = int(i / w_);
                int l = -1;
                if (x > 0 && labels_[i - 1] >= 0) l = labels_[i - 1];
                else if (x + 1 < w_ && labels_[i + 1] >= 0) l = labels_[i + 1];
                else if (y > 0 && labels_[i - w_] >= 0) l = labels_[i - w_];
                else if (y + 1 < h_ && labels_[i + w_] >= 0) l = labels_[i + w_];
                if (l >= 0) assign.emplace_back(i, l);
            }
            for (auto& [i, l] : assign) labels_[i] = l;
            for (auto& [i, l] : assign) {
                (void)l;
                const int x = int(i % w_), y = int(i / w_);
                if (x > 0 && labels_[i - 1] < 0) grown.push_back(i - 1);
                if (x + 1 < w_ && labels_[i + 1] < 0) grown.push_back(i + 1);
                if (y > 0 && labels_[i - w_] < 0) grown.push_back(i - w_);
                if (y + 1 < h_ && labels_[i + w_] < 0) grown.push_back(i + w_);
            }
            frontier.swap(grown);
        }
        regionCount_ = next;
    }

    // Boundary pixels: a 4-neighbour in another region, or the page edge.
    std::vector<uint8_t> boundaries() const {
        std::vector<uint8_t> b(pixels_.size(), 0);
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                const size_t i = at(x, y);
                const int l = labels_[i];
                if ((x + 1 < w_ && labels_[i + 1] != l) || (y + 1 < h_ && labels_[i + w_] != l)) {
                    b[i] = 1;
                    if (x + 1 < w_ && labels_[i + 1] != l) b[i + 1] = 1;
                    if (y + 1 < h_ && labels_[i + w_] != l) b[i + w_] = 1;
                }
                if (options_.frameEdges && (x == 0 || y == 0 || x == w_ - 1 || y == h_ - 1)) b[i] = 1;
            }
        }
        return b;
    }

    std::vector<RegionStats> stats(const std::vector<float>& distance) const {
        std::vector<RegionStats> s(regionCount_);
        for (size_t i = 0; i < pixels_.size(); ++i) {
            RegionStats& r = s[labels_[i]];
            ++r.area;
            r.radius = std::max(r.radius, double(distance[i]));
            if (!ink_[i]) {
                ++r.colourPixels;
                r.r += (pixels_[i] >> 16) & 0xff;
                r.g += (pixels_[i] >> 8) & 0xff;
                r.b += pixels_[i] & 0xff;
            }
        }
        for (RegionStats& r : s) {
            if (r.colourPixels) {
                r.r /= r.colourPixels;
                r.g /= r.colourPixels;
                r.b /= r.colourPixels;
            }
        }
        return s;
    }

    static double lum(const RegionStats& r) { return r.r * 0.3 + r.g * 0.6 + r.b * 0.1; }

    // One round of merging: every region a child could not colour (too small
    // or too thin) joins the neighbour it shares the longest border with, and
    // neighbours of almost the same colour become one. False when nothing
    // changed.
    bool mergePass(bool useRadius) {
        std::vector<float> distance;
        if (useRadius) distance = roughDistanceToSet(boundaries(), w_, h_);
        else distance.assign(pixels_.size(), float(options_.minRadius) + 1.f);
        std::vector<RegionStats> s = stats(distance);
        std::vector<uint64_t> touching;
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                const size_t i = at(x, y);
                const int l = labels_[i];
                const int right = x + 1 < w_ ? labels_[i + 1] : l;
                const int down = y + 1 < h_ ? labels_[i + w_] : l;
                for (int m : {right, down}) {
                    if (m == l) continue;
                    const uint64_t a = uint64_t(std::min(l, m)), b = uint64_t(std::max(l, m));
                    touching.push_back((a << 32) | b);
                }
            }
        }
        std::vector<int> bestNeighbour(regionCount_, -1), bestBorder(regionCount_, 0);
        // A speck enclosed by inked details only (a glint in an eye) joins
        // the detail.
        std::vector<int> anyNeighbour(regionCount_, -1), anyBorder(regionCount_, 0);
        UnionFind uf(regionCount_);
        bool changed = false;
        std::vector<uint8_t> kept(regionCount_, 0);
        if (options_.keepColour >= 0) {
            const Rgba key = rgb(uint32_t(options_.keepColour));
            for (int l = 0; l < regionCount_; ++l) {
                const double dr = s[l].r - key.r * 255, dg = s[l].g - key.g * 255, db = s[l].b - key.b * 255;
                kept[l] = s[l].area >= options_.minDetailArea * 4 && dr * dr + dg * dg + db * db < 20.0 * 20.0;
            }
        }
        flagDetails(s);
        std::sort(touching.begin(), touching.end());
        std::vector<std::pair<uint64_t, int>> pairs;
        for (uint64_t t : touching) {
            if (pairs.empty() || pairs.back().first != t) pairs.emplace_back(t, 0);
            ++pairs.back().second;
        }
        for (const auto& [key, count] : pairs) {
            const int a = int(key >> 32), b = int(key & 0xffffffffu);
            const RegionStats &ra = s[a], &rb = s[b];
            const double dr = ra.r - rb.r, dg = ra.g - rb.g, db = ra.b - rb.b;
            if (!ra.detail && !rb.detail && !kept[a] && !kept[b] && dr * dr + dg * dg + db * db < 14.0 * 14.0 &&
                count > 12) {
                changed |= uf.unite(a, b);
            }
            if (count > anyBorder[a]) {
                anyBorder[a] = count;
                anyNeighbour[a] = b;
            }
            if (count > anyBorder[b]) {
                anyBorder[b] = count;
                anyNeighbour[b] = a;
            }
            if (!rb.detail && count > bestBorder[a]) {
                bestBorder[a] = count;
                bestNeighbour[a] = b;
            }
            if (!ra.detail && count > bestBorder[b]) {
                bestBorder[b] = count;
                bestNeighbour[b] = a;
            }
        }
        for (int l = 0; l < regionCount_; ++l) {
            const RegionStats& r = s[l];
            if (r.area == 0 || r.detail || kept[l]) continue;
            const bool small = r.area < options_.minArea || r.radius < options_.minRadius;
            if (!small) continue;
            if (bestNeighbour[l] >= 0) changed |= uf.unite(l, bestNeighbour[l]);
            else if (anyNeighbour[l] >= 0) changed |= uf.unite(l, anyNeighbour[l]);
        }
        if (!changed) {
            details_.assign(regionCount_, 0);
            for (int l = 0; l < regionCount_; ++l) details_[l] = s[l].detail;
            return false;
        }
        // Renumber densely.
        std::vector<int> remap(regionCount_, -1);
        int next = 0;
        for (int l = 0; l < regionCount_; ++l) {
            const int root = uf.find(l);
            if (remap[root] < 0) remap[root] = next++;
            remap[l] = remap[root];
        }
        for (int& l : labels_) l = remap[l];
        regionCount_ = next;
        details_.clear();
        return true;
    }

    // A 3x3 majority vote on the labels: steps and one-pixel spurs along
    // borders go, so outlines run smoothly. Inked details are left alone.
    void smooth() {
        std::vector<int> out = labels_;
        for (int y = 1; y + 1 < h_; ++y) {
            for (int x = 1; x + 1 < w_; ++x) {
                const size_t i = at(x, y);
                const int l = labels_[i];
                const int* above = &labels_[i - w_];
                const int* below = &labels_[i + w_];
                if (above[-1] == l && above[0] == l && above[1] == l && labels_[i - 1] == l && labels_[i + 1] == l &&
                    below[-1] == l && below[0] == l && below[1] == l) {
                    continue;
                }
                int votes[9];
                int k = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) votes[k++] = labels_[at(x + dx, y + dy)];
                int best = labels_[i], bestCount = 0;
                for (int a = 0; a < 9; ++a) {
                    int c = 0;
                    for (int b = 0; b < 9; ++b) c += votes[b] == votes[a];
                    if (c > bestCount || (c == bestCount && votes[a] == labels_[i])) {
                        bestCount = c;
                        best = votes[a];
                    }
                }
                if (bestCount >= 5 && !details_[labels_[i]] && !details_[best]) out[i] = best;
            }
        }
        labels_.swap(out);
    }

    // Each region takes the colour most of it had, not the mean: a merged
    // speck must not tint the region it joined. Black marks merged into a
    // region (a thick source outline, fur) do not count where the region is
    // mostly coloured, so a shaded fill is not outvoted by its own outline.
    void dominantColours(std::vector<RegionStats>& s) const {
        std::vector<uint32_t> light(regionCount_, 0), all(regionCount_, 0);
        for (size_t i = 0; i < pixels_.size(); ++i) {
            if (ink_[i]) continue;
            ++all[labels_[i]];
            if (!nearBlack(pixels_[i])) ++light[labels_[i]];
        }
        std::unordered_map<uint64_t, uint32_t> counts;
        counts.reserve(size_t(regionCount_) * 8);
        for (size_t i = 0; i < pixels_.size(); ++i) {
            const int l = labels_[i];
            if (ink_[i] || (nearBlack(pixels_[i]) && light[l] * 4 >= all[l])) continue;
            ++counts[(uint64_t(l) << 32) | (pixels_[i] & 0xffffffu)];
        }
        std::vector<uint32_t> best(regionCount_, 0), bestColour(regionCount_, 0);
        for (const auto& [key, n] : counts) {
            const int l = int(key >> 32);
            const uint32_t colour = uint32_t(key & 0xffffffu);
            if (n > best[l] || (n == best[l] && colour < bestColour[l])) {
                best[l] = n;
                bestColour[l] = colour;
            }
        }
        for (int l = 0; l < regionCount_; ++l) {
            if (!best[l]) continue;
            s[l].r = (bestColour[l] >> 16) & 0xff;
            s[l].g = (bestColour[l] >> 8) & 0xff;
            s[l].b = bestColour[l] & 0xff;
        }
    }

    TraceResult render() {
        const std::vector<uint8_t> edge = boundaries();
        const std::vector<float> distance = distanceToSet(edge, w_, h_);
        std::vector<RegionStats> s = stats(distance);
        dominantColours(s);
        TraceResult result;
        result.smallestArea = std::numeric_limits<int>::max();
        result.smallestRadius = 1e9;
        for (int l = 0; l < regionCount_; ++l) {
            if (s[l].area == 0) continue;
            if (details_[l]) {
                ++result.details;
                continue;
            }
            ++result.regions;
            result.smallestArea = std::min(result.smallestArea, s[l].area);
            result.smallestRadius = std::min(result.smallestRadius, s[l].radius);
        }
        if (result.regions == 0) fatal("picture has no region to colour");
        result.lineArt = newSurface(w_, h_);
        result.colour = newSurface(w_, h_);
        cairo_surface_flush(result.lineArt.get());
        cairo_surface_flush(result.colour.get());
        unsigned char* lineData = cairo_image_surface_get_data(result.lineArt.get());
        unsigned char* colourData = cairo_image_surface_get_data(result.colour.get());
        const int lineStride = cairo_image_surface_get_stride(result.lineArt.get());
        const int colourStride = cairo_image_surface_get_stride(result.colour.get());
        const double half = options_.lineWidth / 2;
        std::vector<uint8_t> alpha(pixels_.size());
        for (size_t i = 0; i < pixels_.size(); ++i) {
            const double a = details_[labels_[i]] ? 1.0 : std::clamp(half + 0.5 - distance[i], 0.0, 1.0);
            alpha[i] = uint8_t(std::lround(a * 255));
        }
        if (options_.drawStrokes) drawSourceStrokes(s, alpha);
        fillPockets(alpha);
        std::vector<uint8_t> clear(regionCount_, 0);
        if (options_.clearColour >= 0) {
            const Rgba key = rgb(uint32_t(options_.clearColour));
            for (int l = 0; l < regionCount_; ++l) {
                // Close, not exact: specks merged into the region shift its mean a little.
                const double dr = s[l].r - key.r * 255, dg = s[l].g - key.g * 255, db = s[l].b - key.b * 255;
                clear[l] = s[l].colourPixels > 0 && dr * dr + dg * dg + db * db < 30.0 * 30.0;
            }
        }
        for (int y = 0; y < h_; ++y) {
            auto* lineRow = reinterpret_cast<uint32_t*>(lineData + size_t(y) * lineStride);
            auto* colourRow = reinterpret_cast<uint32_t*>(colourData + size_t(y) * colourStride);
            for (int x = 0; x < w_; ++x) {
                const size_t i = at(x, y);
                const uint32_t a = alpha[i];
                lineRow[x] = a << 24;
                const RegionStats& r = s[labels_[i]];
                if (clear[labels_[i]]) {
                    colourRow[x] = a << 24;
                    continue;
                }
                const double keep = 1.0 - a / 255.0;
                const uint32_t cr = uint32_t(std::lround(r.r * keep)), cg = uint32_t(std::lround(r.g * keep)),
                               cb = uint32_t(std::lround(r.b * keep));
                colourRow[x] = 0xff000000u | (cr << 16) | (cg << 8) | cb;
            }
        }
        cairo_surface_mark_dirty(result.lineArt.get());
        cairo_surface_mark_dirty(result.colour.get());
        return result;
    }

    // Calls visit(pixels) for every connected part of the set (4- or
    // 8-connected).
    template <typename Visit>
    void forEachPart(const std::vector<uint8_t>& inSet, bool diagonals, Visit visit) const {
        std::vector<uint8_t> seen(inSet.size(), 0);
        std::vector<size_t> stack, part;
        for (size_t start = 0; start < inSet.size(); ++start) {
            if (!inSet[start] || seen[start]) continue;
            part.clear();
            seen[start] = 1;
            stack.push_back(start);
            while (!stack.empty()) {
                const size_t i = stack.back();
                stack.pop_back();
                part.push_back(i);
                const int x = int(i % w_), y = int(i / w_);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if ((dx == 0 && dy == 0) || (!diagonals && dx != 0 && dy != 0)) continue;
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                        const size_t j = at(nx, ny);
                        if (inSet[j] && !seen[j]) {
                            seen[j] = 1;
                            stack.push_back(j);
                        }
                    }
                }
            }
            visit(part);
        }
    }

    // The drawing's own lines inside its regions (a mouth, a fold, a
    // whisker): the centre line of every dark stroke of the source, drawn at
    // the outline width, so strokes keep their shape whatever their width
    // was. Along region borders they fall on the outline already there.
    // Speckles (short centre lines) and the insides of dark regions (a
    // black nose to colour) draw nothing.
    void drawSourceStrokes(const std::vector<RegionStats>& s, std::vector<uint8_t>& alpha) const {
        const size_t n = pixels_.size();
        std::vector<uint8_t> light(n);
        bool anyDark = false;
        for (size_t i = 0; i < n; ++i) {
            light[i] = luminance(pixels_[i]) >= 64;
            anyDark |= !light[i];
        }
        if (!anyDark) return;
        const std::vector<float> depth = distanceToSet(light, w_, h_);
        const float widest = float(options_.maxStrokeWidth) / 2;
        std::vector<uint8_t> ridge(n, 0);
        for (int y = 1; y + 1 < h_; ++y) {
            for (int x = 1; x + 1 < w_; ++x) {
                const size_t i = at(x, y);
                const float d = depth[i];
                if (light[i] || d > widest || details_[labels_[i]] || lum(s[labels_[i]]) < 70) continue;
                // Along a curved stroke the centre varies by a fraction of
                // a pixel; across it, by a pixel a step.
                bool top = true;
                for (int dy = -1; dy <= 1 && top; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (depth[at(x + dx, y + dy)] > d + 0.5f) {
                            top = false;
                            break;
                        }
                ridge[i] = top;
            }
        }
        // Centre lines shorter than a small mark are speckles: dropped.
        std::vector<uint8_t> kept = ridge;
        forEachPart(ridge, true, [&](const std::vector<size_t>& part) {
            if (int(part.size()) < options_.minStrokeLength) {
                for (size_t i : part) kept[i] = 0;
            }
        });
        const std::vector<float> toRidge = distanceToSet(kept, w_, h_);
        const double half = options_.lineWidth / 2;
        for (size_t i = 0; i < n; ++i) {
            const double a = std::clamp(half + 0.5 - toRidge[i], 0.0, 1.0);
            alpha[i] = std::max(alpha[i], uint8_t(std::lround(a * 255)));
        }
    }

    // Where a region narrows to less than an outline's width, the outlines
    // leave a pocket cut off from the rest: a few pixels, or a sliver along
    // an outline; ink it, so every open part a child sees is big enough to
    // colour.
    void fillPockets(std::vector<uint8_t>& alpha) const {
        std::vector<uint8_t> inked(alpha.size());
        for (size_t i = 0; i < alpha.size(); ++i) inked[i] = alpha[i] != 0;
        const std::vector<float> depth = distanceToSet(inked, w_, h_);
        std::vector<uint8_t> open(alpha.size());
        for (size_t i = 0; i < alpha.size(); ++i) open[i] = !inked[i];
        forEachPart(open, false, [&](const std::vector<size_t>& part) {
            float widest = 0;
            for (size_t i : part) widest = std::max(widest, depth[i]);
            if (int(part.size()) < options_.minPocket || widest < options_.minPocketRadius) {
                for (size_t i : part) alpha[i] = 255;
            }
        });
    }

    TraceOptions options_;
    int w_ = 0, h_ = 0;
    std::vector<uint32_t> pixels_;
    std::vector<uint8_t> ink_;
    std::vector<int> labels_;
    std::vector<uint8_t> details_;
    int regionCount_ = 0;
};

}  // namespace

TraceResult tracePicture(cairo_surface_t* source, const TraceOptions& options) {
    return Tracer(source, options).run();
}

}  // namespace contentgen
