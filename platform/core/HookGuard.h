#pragma once
// How the engine calls code it does not own: a behaviour's hooks and physics messages, Invoke timers,
// routines and their wait conditions, scene and template builds, tween and event callbacks.
//
// Rules:
//   G1. An exception thrown there goes no further. It is logged as one error naming the hook and the
//       object it ran on ("Exception in Update of 'Player': <what>"; "an exception that is not a
//       std::exception" stands for <what> when it is not one), with that object as the context.
//   G2. The engine then goes on as if the call had returned: the next behaviour of the walk, the next
//       handler of the event, the rest of the frame. A routine that threw, or whose wait condition
//       threw, ends; a template whose build threw makes no copy.
//   G3. A member reached through a dead or empty Ref throws MissingReferenceException (Ref.h), so it
//       is such an error too.
//   G4. The object is named as it was when the call began: one the call destroyed reads "a destroyed
//       object" instead of being read.
#include <string_view>
#include <utility>

#include "platform/core/Object.h"

namespace Platform {

namespace detail {
// Logs the exception being handled (call only from inside a catch block). `hook` names what ran,
// `who` the object it ran on (null for none) and `whoId` that object's id when the call began.
void LogHookException(std::string_view hook, const Object* who, ObjectId whoId) noexcept;
// The same where the id was not kept: `who` is named if its address is still a live object's.
void LogHookException(std::string_view hook, const Object* who) noexcept;
}  // namespace detail

// Runs `f`, the hook `hook` of `who` (null when it belongs to no object), under rule G1.
template <class F>
void CallHook(std::string_view hook, const Object* who, F&& f) {
    const ObjectId whoId = who ? who->id() : ObjectId{};
    try {
        std::forward<F>(f)();
    } catch (...) {
        detail::LogHookException(hook, who, whoId);
    }
}

}  // namespace Platform
