#pragma once
// Logs the device in when the game starts: reads the player document and, on the first start on
// this device, makes the player's record from the player template ("User_" and five digits).
// When the stored player id is lost the device's record is still the player's; when the device's
// identifier is lost (a new one is made) the record the stored player id names is the player's
// and takes the new identifier.
//
// The template is read from assets/content/player_template.json (a player record in the document's
// form; its id, name and device id are replaced). Without a usable file a built-in template with
// 2,500 coins is used (logged).
#include "platform/core/Component.h"
#include "profile/Player.h"

#include <memory>
#include <string>

namespace Kelvane::PlayerProfile {

class PlayerLogin : public engine::Component {
public:
    std::shared_ptr<Profile::Player> _playerDefault; // the template of a new player

    // Reads the template; false (built-in template, logged) when the file cannot be used.
    bool LoadTemplate(const std::string& path = DefaultTemplatePath());
    static std::string DefaultTemplatePath();
    static std::shared_ptr<Profile::Player> BuiltInTemplate();

    // Runs once when the object starts. Returns false when there is no player store.
    bool LoginWithDeviceId();
    bool LoggedIn() const { return loggedIn_; }

    static constexpr int kStartingCoins = 2500; // of the built-in template

protected:
    void Awake() override;
    void Start() override;

private:
    bool loggedIn_ = false;
};

} // namespace Kelvane::PlayerProfile
