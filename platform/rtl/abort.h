#pragma once
// The silent abort: ends an action with no dialog. Every event dispatcher and every
// export treats it as "nothing went wrong, stop here".

#include <exception>

namespace rtl {

class EAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() { throw EAbort(); }

} // namespace rtl
