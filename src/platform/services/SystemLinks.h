#pragma once
// Handing things to the rest of the device: opening a web address in the browser and putting text
// on the clipboard. Both go to SDL on the desktop; a phone build or a test plugs its own in.
#include <functional>
#include <string>

namespace engine::services {

class SystemLinks {
public:
    using Handler = std::function<bool(const std::string&)>;

    // Opens an http or https address; anything else is refused (logged). False when it failed.
    static bool OpenURL(const std::string& url);
    // Puts UTF-8 text on the clipboard. False when it failed (no video subsystem, for example).
    static bool SetClipboardText(const std::string& text);

    // Empty handlers bring the SDL calls back.
    static void SetOpenUrlHandler(Handler handler);
    static void SetClipboardHandler(Handler handler);
};

} // namespace engine::services
