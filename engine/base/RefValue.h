// Plain values wrapped as reference-counted objects, so they can travel where
// the engine takes a Ref: a node's named user objects, an action's object.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A string, e.g. the command text a menu item carries.
class RefString : public Ref {
public:
    static RefPtr<RefString> create(std::string text) { return makeRef<RefString>(std::move(text)); }
    explicit RefString(std::string text) : text_(std::move(text)) {}
    const std::string& getString() const { return text_; }

private:
    std::string text_;
};

// A list of objects, each retained while in the list.
template <class T>
class RefArray : public Ref {
public:
    static RefPtr<RefArray> create() { return makeRef<RefArray>(); }
    void add(T* item) { items_.emplace_back(item); }
    size_t size() const { return items_.size(); }
    T* at(size_t index) const { return items_[index].get(); }
    const std::vector<RefPtr<T>>& items() const { return items_; }

private:
    std::vector<RefPtr<T>> items_;
};

}  // namespace engine
