#pragma once
// A failed SQLite call: the operation and SQLite's own message (never the bound values).
#include <stdexcept>
#include <string>

namespace Backend {

class SqliteError : public std::runtime_error {
public:
    SqliteError(const std::string& what, int resultCode);

    int ResultCode() const { return resultCode_; }

private:
    int resultCode_;
};

} // namespace Backend
