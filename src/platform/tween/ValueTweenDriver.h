#pragma once
// ValueTweenDriver: a value read through a getter at the tween's start and written through a
// setter at every step, travelling in a straight line to its end value. Serves floats, vectors
// and colours alike.
#include <functional>
#include <utility>

#include "platform/tween/TweenDriver.h"

namespace upshot {

template <typename V>
class ValueTweenDriver : public TweenDriver {
public:
    ValueTweenDriver(std::function<V()> getter, std::function<void(V)> setter, V end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    void Begin() override { start_ = getter_(); }
    void Apply(float eased) override { setter_(eased == 1 ? end_ : Mix(start_, end_, eased)); }

private:
    static V Mix(const V& a, const V& b, float t) {
        if constexpr (requires { V::Lerp(a, b, t); })
            return V::Lerp(a, b, t);
        else
            return a + (b - a) * t;
    }

    std::function<V()> getter_;
    std::function<void(V)> setter_;
    V start_{};
    V end_;
};

}  // namespace upshot
