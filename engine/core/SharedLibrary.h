#pragma once

#include <string>

namespace Engine {

// A shared library opened while the game runs rather than when it starts, for a dependency only
// some runs need or that is not needed before the first frame: the library and everything it
// brings stay out of the start until the first call that wants it. Once opened it stays open for
// the life of the process, so the functions taken from it never dangle.
class SharedLibrary {
public:
    // Opens the library of that soname; Opened() is false, and Error() says why, when it cannot.
    explicit SharedLibrary(const char* soname);

    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool Opened() const { return handle_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Points `function` at the library's function of that name; false (and Error() says which
    // name) when the library is not open or has no such function.
    template <class Function>
    bool Bind(Function*& function, const char* name)
    {
        function = reinterpret_cast<Function*>(Symbol(name));
        return function != nullptr;
    }

private:
    void* Symbol(const char* name);

    void* handle_ = nullptr; // never closed: see above
    std::string error_;
};

} // namespace Engine
