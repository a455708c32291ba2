// Intrusive reference counting for every engine object that is shared between
// owners (nodes, textures, actions). Owners hold RefPtr; delegates stay raw.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Keeps the object alive until the end of the current frame, then releases
    // one reference (see AutoreleasePool).
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

    // Number of Ref objects alive in this process; tests use it to prove that
    // leaving a scene frees it.
    static long liveCount();

private:
    unsigned refCount_ = 1;
};

// Owning pointer to a Ref. A freshly constructed Ref starts with a count of one,
// which RefPtr::adopt takes over without retaining again.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() { if (p_) p_->release(); }

    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    // Takes over the reference a new object was born with.
    static RefPtr adopt(T* p) { RefPtr r; r.p_ = p; return r; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Gives up ownership without releasing.
    T* detach() { T* p = p_; p_ = nullptr; return p; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

template <class T, class U>
bool operator==(const RefPtr<T>& a, const RefPtr<U>& b) { return a.get() == b.get(); }
template <class T, class U>
bool operator!=(const RefPtr<T>& a, const RefPtr<U>& b) { return a.get() != b.get(); }
template <class T, class U>
bool operator==(const RefPtr<T>& a, const U* b) { return a.get() == b; }
template <class T, class U>
bool operator!=(const RefPtr<T>& a, const U* b) { return a.get() != b; }
template <class T>
bool operator==(const RefPtr<T>& a, std::nullptr_t) { return !a; }
template <class T>
bool operator!=(const RefPtr<T>& a, std::nullptr_t) { return static_cast<bool>(a); }

// Creates a T and hands back the only reference to it.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

// Downcast that keeps a reference (null when the object is not a U).
template <class U, class T>
RefPtr<U> dynamicRefCast(const RefPtr<T>& p) { return RefPtr<U>(dynamic_cast<U*>(p.get())); }

}  // namespace engine
