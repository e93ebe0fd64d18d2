#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace Engine {

// Local binding: the library's symbols serve only the functions bound from it and never take the
// place of another library's symbols of the same name.
SharedLibrary::SharedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL))
{
    if (handle_ == nullptr) {
        const char* reason = dlerror();
        error_ = std::string(soname) + " cannot be opened: " + (reason != nullptr ? reason : "unknown reason");
    }
}

void* SharedLibrary::Symbol(const char* name)
{
    if (handle_ == nullptr) return nullptr;
    void* symbol = dlsym(handle_, name);
    if (symbol == nullptr && error_.empty()) error_ = std::string("the library has no function ") + name;
    return symbol;
}

} // namespace Engine
