/*
 * Keys states by bare class name and passes each update to the current one, if any.
 */
#include "core/FsmSystem.h"

#include <cxxabi.h>

#include <cstdlib>

namespace upshot {

std::string FsmSystem::PlainName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Cuts "upshot::Idle" to "Idle", so classes that differ only by namespace share a key.
    if (size_t colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

void FsmSystem::Add(std::shared_ptr<IState> state) {
    if (!state) return;
    const IState& s = *state;
    _stateDic.try_emplace(PlainName(typeid(s)), std::move(state));  // the first of a class stays
}

// Removing the current state does not stop it: _currentState still holds it until the next change.
void FsmSystem::Remove(const std::string& name) { _stateDic.erase(name); }

void FsmSystem::Update() {
    if (_currentState) _currentState->OnUpdate(owner, _currentStateParam);
}

}  // namespace upshot
