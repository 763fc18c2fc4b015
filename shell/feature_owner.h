#pragma once
// The shell holds each feature's state (the editors, the grid) without knowing its type: the
// feature makes its state on first use and hands over how to free it, so the shell never includes
// a feature's headers and a feature's fields never sit in the shell.
#include <memory>

template <class State>
using FeatureOwner = std::unique_ptr<State, void (*)(State*)>;

// Reaches the state in `owner`, making it first when it does not exist yet. Only the feature that
// defines `State` calls this, since only it can make and free one.
template <class State>
State& feature_state(FeatureOwner<State>& owner) {
    if (!owner) owner = FeatureOwner<State>(new State(), [](State* state) { delete state; });
    return *owner;
}
