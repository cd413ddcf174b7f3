#pragma once
// QueuePool: a first-in-first-out queue of inactive scene objects, all copies of one
// template and children of the pool's object. The spawning obstacles take their released items
// from it; the items hand themselves back. It grows by `refillCount` whenever it runs dry and
// never destroys or shrinks.
#include <memory>

#include "core/SceneObjectQueue.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace upshot {

class QueuePool : public Component {
    UPSHOT_COMPONENT(QueuePool, Component)
public:
    static inline Ref<QueuePool> instance;  ///< the pool created last

    Ref<GameObject> prefab;  ///< the template of the pooled item (scene)
    int refillCount = 0;     ///< items one refill makes (scene); below 1 counts as 1

    /// Makes `refillCount` items from `prefab` under the pool and queues them, inactive.
    void Refill();
    /// The oldest queued item, active (after a refill if the queue was empty); nullptr without a
    /// template. The caller places it afterwards.
    GameObject* Get();
    /// Deactivates the item and queues it; false (and nothing done) when it already waits here.
    bool Release(GameObject* item);
    /// Items waiting in the queue now.
    int InactiveCount() const { return queue_ ? queue_->Count() : 0; }
    /// True when `item` is waiting in the queue.
    bool IsQueued(const GameObject* item) const;
    /// The pool `item` belongs to: the one it is a child of, else the pool created last.
    static QueuePool* PoolOf(const GameObject* item);
    /// Releases an item into the pool it belongs to; an error line when it has none.
    static void ReleaseToItsPool(GameObject* item);

protected:
    void Awake() override;

private:
    std::unique_ptr<SceneObjectQueue> queue_;  ///< inactive items ready to hand out; made on Awake
};

}  // namespace upshot
