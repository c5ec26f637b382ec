#pragma once
// A development scene for looking at the shell's popups: "ShellPreview" has one button per popup;
// "ShellPreview.Settings", ".MatchSettings", ".Confirm", ".Toast", ".RateUs", ".Interstitial" and
// ".Rewarded" open that popup by themselves (for screenshots). Each carries the shell's services.
#include "shell/ShellServices.h"

namespace Kelvane::Common {

void RegisterShellPreviewScenes(const ShellServicesOptions& options);

} // namespace Kelvane::Common
