#pragma once
// CrashBacktrace: the crashing thread's frames for the crash report, innermost first, each named by
// addr2line (function, and source line where the build has debug information) and placed as
// "<module>+0x<offset>", so that a frame addr2line could not name can be named later with the same
// build. See CrashReport.h for the rules it keeps (C1 to C3).
#include "SignalSafeText.h"

namespace Cinema::CrashBacktrace {

// Finds addr2line on the PATH and loads the unwinder. Call before a crash can happen (not
// signal-safe); again to look for addr2line again.
void Prepare();
// Whether addr2line was found.
[[nodiscard]] bool CanName();

// Signal-safe. Writes one line per frame ("  #<n> <function> at <file>:<line> [<module>+0x<offset>]",
// inlined callers on lines of their own below) of the thread the handler runs on, from the
// interrupted instruction outwards; `context` is the handler's ucontext (null: from the handler).
void Write(SignalSafeOut& out, void* context);

}  // namespace Cinema::CrashBacktrace
