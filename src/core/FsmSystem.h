#pragma once
// A general finite-state machine: states registered by class name, created on the first change
// to their class and reused after that, updated by the owner once per tick.
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "core/IState.h"

namespace upshot {

class FsmSystem {
public:
    explicit FsmSystem(std::any owner) : owner(std::move(owner)) {}

    /// Registers `state` under its class name; a second state of a registered class is ignored.
    void Add(std::shared_ptr<IState> state);
    void Remove(const std::string& name);
    /// Runs the current state's update with the parameters it was entered with.
    void Update();

    template <typename T>
    void ChangeState(const StateParams& param = {}) {
        const std::string key = ClassName<T>();
        auto it = _stateDic.find(key);
        std::shared_ptr<IState> next;
        if (it != _stateDic.end()) next = it->second;
        else {
            next = std::make_shared<T>();
            Add(next);
        }
        if (_currentState) _currentState->OnExit(owner, param);
        next->OnEnter(owner, param);
        _currentStateName = key;
        _currentState = next;
        _currentStateParam = param;
    }

    /// The plain class name of T (no namespace), the key it is registered under.
    template <typename T>
    static std::string ClassName() { return PlainName(typeid(T)); }
    static std::string PlainName(const std::type_info& type);

    const std::string& currentStateName() const { return _currentStateName; }
    IState* currentState() const { return _currentState.get(); }
    bool Has(const std::string& name) const { return _stateDic.count(name) != 0; }

    std::any owner;

private:
    std::unordered_map<std::string, std::shared_ptr<IState>> _stateDic;
    std::string _currentStateName;
    std::shared_ptr<IState> _currentState;
    StateParams _currentStateParam;
};

}  // namespace upshot
