#pragma once
// Plugs the real presentation layer into a headless harness: a headless renderer with the scene
// renderer, and the event system in the harness world. Then
//   Tap(object)    a pointer down and up at the object's centre on screen (a widget's rectangle, a world
//                  hit area, or its position through the camera), through the real hit test: a hidden
//                  object, one outside the canvas or one covered or blocked by a canvas group is not
//                  reached. True when the object (or one of its children) was hit and a willing handler
//                  took the press or the click.
//   PressBack()    raises Input::OnBack.
//   TypeText(s)    text for the focused text field ('\n' is Enter, '\b' Backspace); false without focus.
//   Screenshot(p)  draws the current frame and saves it as a PNG at the pixels of the window the
//                  renderer draws for: 1080 x 1920 unless a test sets another size
//                  (PresentationRenderer()->SetHeadlessOutputSize(w, h), a phone of that shape).
#include "platform/core/Math.h"
#include "platform/testing/Harness.h"

namespace engine::render {
class Renderer;
}

namespace engine::harness {

void AttachPresentation(Harness& harness);
// The presentation's renderer while a harness with it attached is current (null otherwise).
render::Renderer* PresentationRenderer();
// Draws the current frame into the presentation's renderer (no screenshot); false without one.
bool RenderPresentationFrame();
// Where a tap on this object lands, in canvas units; false when it has no place on screen.
bool ScreenPointOf(GameObject& object, Vec2& canvasPoint);

} // namespace engine::harness
