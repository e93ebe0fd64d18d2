#pragma once
// A failed SQLite call: the operation and SQLite's own message (never the bound values).
#include <string>

#include "backend/StoreError.h"

namespace Backend {

class SqliteError : public StoreError {
public:
    SqliteError(const std::string& what, int resultCode);

    int ResultCode() const { return resultCode_; }

private:
    int resultCode_;
};

} // namespace Backend
