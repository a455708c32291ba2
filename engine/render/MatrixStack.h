// The projection and model-view matrix stacks (process-wide, GL thread only).
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

enum class MatrixMode { Projection, ModelView };

class MatrixStack {
public:
    // Pushes a copy of the current top.
    static void push(MatrixMode mode);
    // Popping the last entry is a programmer mistake (asserts); the bottom
    // entry always stays.
    static void pop(MatrixMode mode);
    static void loadIdentity(MatrixMode mode);
    static void load(MatrixMode mode, const Mat4& m);
    // top = top * m
    static void multiply(MatrixMode mode, const Mat4& m);
    static const Mat4& top(MatrixMode mode);
    static size_t depth(MatrixMode mode);
    // projection * model-view
    static Mat4 mvp();
    // Back to one identity matrix on each stack.
    static void reset();
};

// Pushes on construction, pops on destruction.
class ScopedMatrix {
public:
    explicit ScopedMatrix(MatrixMode mode) : mode_(mode) { MatrixStack::push(mode_); }
    ~ScopedMatrix() { MatrixStack::pop(mode_); }
    ScopedMatrix(const ScopedMatrix&) = delete;
    ScopedMatrix& operator=(const ScopedMatrix&) = delete;

private:
    MatrixMode mode_;
};

}  // namespace engine
