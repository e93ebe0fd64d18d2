#pragma once
// A player database that failed: the operation and the database's own message (never the bound
// values). Every store throws one of these (or a kind of it) when the database does not answer.
#include <stdexcept>
#include <string>

namespace Backend {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Backend
