#pragma once
// Plain-object singleton: created with its parameterless constructor on first access.
namespace upshot {

template <typename T>
class Singleton {
public:
    static T& Instance() {
        if (!instance_) instance_ = new T();  // lives for the whole run
        return *instance_;
    }
    virtual void Init() {}
    virtual ~Singleton() = default;

private:
    static inline T* instance_ = nullptr;
};

}  // namespace upshot
