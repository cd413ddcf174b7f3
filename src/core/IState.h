#pragma once
// A state of FsmSystem. `owner` is whatever object the machine serves; `param` the list of
// arguments given to the change that entered (or left) the state.
#include <any>
#include <vector>

namespace upshot {

using StateParams = std::vector<std::any>;

class IState {
public:
    virtual ~IState() = default;
    virtual void OnEnter(std::any owner, const StateParams& param) = 0;
    virtual void OnUpdate(std::any owner, const StateParams& param) = 0;
    virtual void OnExit(std::any owner, const StateParams& param) = 0;
};

/// A state that does nothing unless a concrete state overrides it.
class BaseState : public IState {
public:
    void OnEnter(std::any, const StateParams&) override {}
    void OnExit(std::any, const StateParams&) override {}
    void OnUpdate(std::any, const StateParams&) override {}

protected:
    BaseState() = default;
};

}  // namespace upshot
