#pragma once
// The scene "Title": the game's picture and name on the background, shown at start-up until the
// lobby takes its place.
namespace Kelvane {

class TitleScene {
public:
    static constexpr const char* kName = "Title";
    static void Register();
};

} // namespace Kelvane
