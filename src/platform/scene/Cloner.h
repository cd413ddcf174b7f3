#pragma once
// Copies a tree of objects for Instantiate and template instances: the same objects, components
// and field values, with every reference into the copied tree pointing at the copy.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene/GameObject.h"

namespace upshot {

class Cloner {
public:
    /// Builds the copy of `original` and everything below it, not yet in any world.
    void CloneTree(const GameObject* original);
    /// Copies every reflected field (call after CloneTree, once the whole tree exists).
    void CopyFields();
    GameObject* root() const { return tree_.empty() ? nullptr : tree_.front().get(); }
    /// The copy of an object or component of the original tree, or nullptr.
    Object* CopyOf(const Object* original) const;
    std::vector<std::unique_ptr<GameObject>> TakeTree() { return std::move(tree_); }

private:
    GameObject* CloneNode(const GameObject* source, GameObject* parent);

    std::vector<std::unique_ptr<GameObject>> tree_;
    std::unordered_map<const Object*, Object*> remap_;
    std::vector<std::pair<const Component*, Component*>> pairs_;
};

}  // namespace upshot
