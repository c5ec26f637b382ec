#pragma once
// Where the player document lives while the game runs, and how it is read and written. The data
// store's objects sit in the system scene: a ContextManager pointing at one data context, and the
// repositories that read their records through it.
#include "platform/core/Component.h"
#include "profile/Player.h"

#include <string>
#include <type_traits>
#include <vector>

namespace Persistence::Data {

class DataContext : public engine::Component {
public:
    Profile::GameData data; // an empty document until a load replaces it

    // Reads the document. Returns false when the stored document could not be used (the reason is
    // in the log); `data` then holds whatever could be saved from it, or is left as it was.
    virtual bool Load(const std::string& id) = 0;
    // Writes the whole document. False (logged) when it could not be written.
    virtual bool Save() = 0;

    // The stored records of type T: the players for Profile::Player, null for any other type.
    template <class T> std::vector<std::shared_ptr<T>>* Set() {
        if constexpr (std::is_same_v<T, Profile::Player>)
            return &data.players;
        else
            return nullptr;
    }
};

// Points the store at the data context in use.
class ContextManager : public engine::Service<ContextManager> {
public:
    engine::Ref<DataContext> dataContext;
};

} // namespace Persistence::Data
