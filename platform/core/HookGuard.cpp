/*
 * Turns the exception being handled into one logged error line, and throws the exception for
 * access through a dead handle. LogHookException first decides from the id whether the object may
 * still be read, then joins hook, object name and exception text.
 */
#include "platform/core/HookGuard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Platform {

namespace {

// Rethrows the current exception to learn its type. With none being handled, the bare throw would
// end the program.
std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

// The name a person knows the object by: a component's object's name, else its own.
std::string NameOf(const Object& o) {
    if (const auto* c = dynamic_cast<const Component*>(&o)) {
        if (GameObject* go = &c->gameObject(); IsAlive(go)) return go->name;
    }
    return o.name;
}

// The demangler returns a malloc'd buffer, hence std::free as deleter. If it fails, the raw type
// name is used.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

}  // namespace

namespace detail {

void LogHookException(std::string_view hook, const Object* who, ObjectId whoId) noexcept {
    try {
        std::string line = "Exception in ";
        line.append(hook);
        // Until this check passes, who is just an address; NameOf and the log context may use it
        // afterwards.
        const bool alive = who && Object::IsAlive(whoId);
        if (alive) {
            line += " of '" + NameOf(*who) + "'";
        } else if (who) {
            line += " of a destroyed object";
        }
        line += ": " + CurrentExceptionText();
        Debug::LogError(line, alive ? who : nullptr);
    } catch (...) {
        // Out of memory while logging: nothing more can be said.
    }
}

void LogHookException(std::string_view hook, const Object* who) noexcept {
    // The address is checked before id() reads through it.
    LogHookException(hook, who, who && Object::IsLiveAddress(who) ? who->id() : ObjectId{});
}

[[noreturn]] void ThrowDeadHandle(ObjectId id, const std::type_info& type) {
    // Index 0 marks a handle that was never set, so it gets its own message.
    if (id.index == 0) {
        throw MissingReferenceException("A handle of type '" + TypeName(type) +
                                        "' that was never set was used to reach a member.");
    }
    throw MissingReferenceException("The object of type '" + TypeName(type) +
                                    "' has been destroyed but you are still trying to access it.");
}

}  // namespace detail

}  // namespace Platform
