// The two matrix stacks.
#include "engine/render/MatrixStack.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

// Keeps one matrix stack per mode in function-local statics, each starting with one entry. pop()
// never removes the last entry, so the code can use back() without an empty check. push()
// duplicates the top, so a matching pop() undoes whatever was done in between.
std::vector<Mat4>& stack(MatrixMode mode) {
    static std::vector<Mat4> projection(1);
    static std::vector<Mat4> modelView(1);
    return mode == MatrixMode::Projection ? projection : modelView;
}

}  // namespace

void MatrixStack::push(MatrixMode mode) {
    auto& s = stack(mode);
    Mat4 copy = s.back();
    s.push_back(copy);
}

void MatrixStack::pop(MatrixMode mode) {
    auto& s = stack(mode);
    assert(s.size() > 1 && "matrix stack underflow");
    // With NDEBUG the assert is gone, and this test alone keeps the bottom entry.
    if (s.size() > 1) s.pop_back();
}

void MatrixStack::loadIdentity(MatrixMode mode) { stack(mode).back() = Mat4::identity(); }

void MatrixStack::load(MatrixMode mode, const Mat4& m) { stack(mode).back() = m; }

void MatrixStack::multiply(MatrixMode mode, const Mat4& m) {
    auto& top = stack(mode).back();
    top = top * m;
}

// A later push may move the storage and leave this reference dangling.
const Mat4& MatrixStack::top(MatrixMode mode) { return stack(mode).back(); }

size_t MatrixStack::depth(MatrixMode mode) { return stack(mode).size(); }

Mat4 MatrixStack::mvp() { return top(MatrixMode::Projection) * top(MatrixMode::ModelView); }

void MatrixStack::reset() {
    stack(MatrixMode::Projection).assign(1, Mat4::identity());
    stack(MatrixMode::ModelView).assign(1, Mat4::identity());
}

}  // namespace engine
