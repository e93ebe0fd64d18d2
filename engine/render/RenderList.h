#pragma once
// An unordered list of the drawable components of one kind that are enabled in the scene, with
// O(1) add and remove: each component keeps its slot in a RenderListNode.
#include <cstddef>
#include <vector>

namespace Engine {

struct RenderListNode {
    std::ptrdiff_t slot = -1;
};

template <class T>
class RenderList {
public:
    void Add(T& item)
    {
        RenderListNode& node = item.ListNode();
        if (node.slot >= 0) return;
        node.slot = static_cast<std::ptrdiff_t>(items_.size());
        items_.push_back(&item);
    }
    void Remove(T& item)
    {
        RenderListNode& node = item.ListNode();
        if (node.slot < 0) return;
        const auto slot = static_cast<std::size_t>(node.slot);
        T* last = items_.back();
        items_[slot] = last;
        last->ListNode().slot = static_cast<std::ptrdiff_t>(slot);
        items_.pop_back();
        node.slot = -1;
    }
    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    T* operator[](std::size_t i) const { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T*> items_;
};

} // namespace Engine
