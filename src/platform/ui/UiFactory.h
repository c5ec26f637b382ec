#pragma once
// Builders for common widgets, for scene builders that lay screens out in code. Every builder puts the
// new object under `parent` (a root of the scene being built when null), centred on the parent's
// centre at `position` unless said otherwise, and returns its main component.
#include "platform/core/GameObject.h"
#include "platform/core/Sprite.h"
#include "platform/ui/UiMath.h"

#include <string>

namespace engine::ui {

class Button;
class Canvas;
class Image;
class ScrollRect;
class Slider;
class Text;
class TextField;
class Toggle;
class RectTransform;

GameObject* CreateUiObject(std::string name, GameObject* parent = nullptr);
RectTransform* CreateRect(std::string name, GameObject* parent, Vec2 size, Vec2 position = {});
// A screen canvas covering the whole canvas.
Canvas* CreateCanvas(std::string name, int sortingOrder = 0, GameObject* parent = nullptr);
Image* CreateImage(std::string name, GameObject* parent, Sprite sprite, Vec2 size, Vec2 position = {});
// A flat rounded rectangle (a rectangle when radius is 0).
Image* CreatePanel(std::string name, GameObject* parent, Color color, Vec2 size, Vec2 position = {}, float radius = 0);
Text* CreateText(std::string name, GameObject* parent, std::string text, int fontSize, Color color, Vec2 size,
                 Vec2 position = {});
// A button with a background picture (a flat rounded rectangle when the sprite is empty) and a
// centred label (child "Label"); pressed it darkens and shrinks a little.
Button* CreateButton(std::string name, GameObject* parent, Sprite background, std::string label, Vec2 size,
                     Vec2 position = {}, int fontSize = 44);
// A switch: the off track, the on track over it while on, and a knob that slides across.
Toggle* CreateToggle(std::string name, GameObject* parent, Sprite offTrack, Sprite onTrack, Sprite knob, Vec2 size,
                     Vec2 position = {});
// A horizontal slider: a track, a fill (a Filled bar) and a knob.
Slider* CreateSlider(std::string name, GameObject* parent, Sprite track, Sprite fill, Sprite knob, Vec2 size,
                     Vec2 position = {});
// A one-line field with a rounded background, the text (child "Text") and a placeholder.
TextField* CreateTextField(std::string name, GameObject* parent, std::string placeholder, Vec2 size, Vec2 position = {},
                           int fontSize = 40);
// A vertical scroll view: a clipping viewport (child "Viewport") and a content column (child
// "Viewport/Content") with a VerticalLayoutGroup that sizes itself to its children.
ScrollRect* CreateScrollView(std::string name, GameObject* parent, Vec2 size, Vec2 position = {}, float spacing = 12);

} // namespace engine::ui
