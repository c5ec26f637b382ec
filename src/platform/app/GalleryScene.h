#pragma once
// The development scene "Gallery": every widget of the presentation layer in the art kit's looks, a few
// animations, and every picture of assets/art (read from the folder when the scene is built).
//   ludo --scene Gallery
namespace engine::app {

void RegisterGalleryScene();

} // namespace engine::app
