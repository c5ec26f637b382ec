#pragma once
// The base of every record kept in the player document: its key.
#include <string>

namespace Persistence::Data {

class Base {
public:
    virtual ~Base() = default;
    std::string id;
};

} // namespace Persistence::Data
