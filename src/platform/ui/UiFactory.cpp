/*
 * Builds ready-made widgets as small object trees, wires their parts together and returns the main
 * component. CreateUiObject and CreateRect lay the base, the image and text helpers add one
 * graphic each, and the larger builders combine those. Sizes and positions are in the parent's
 * layout, and children that only decorate are kept from taking presses meant for the root. A
 * switch also gets a SwitchKnob, which follows its toggle frame by frame.
 */
#include "platform/ui/UiFactory.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTweens.h"

namespace engine::ui {

namespace {

// Slides a switch's knob to the side its toggle is on (also when set without notification).
class SwitchKnob final : public Component {
public:
    Ref<Toggle> toggle;
    Ref<RectTransform> knob;
    // Distance of the knob from the centre, used as positive when on and negative when off.
    float travel = 0;

protected:
    // Compares the toggle's state with the one last shown instead of listening for onValueChanged,
    // which SetIsOnWithoutNotify does not raise.
    void LateUpdate() override {
        Toggle* t = toggle.Get();
        RectTransform* k = knob.Get();
        if (!t || !k) return;
        bool on = t->isOn();
        if (shown_ == int(on)) return;
        float x = on ? travel : -travel;
        // Stops a slide still under way, so that a quick second flip does not leave two tweens
        // pulling the knob in opposite directions.
        tween::Kill(k);
        // The first placement jumps straight to its side, so a switch created on does not animate
        // when it appears.
        if (shown_ < 0)
            k->SetAnchoredPosition({x, 0});
        else
            tween::AnchorPosX(*k, x, 0.15f).SetEase(tween::Ease::OutQuad).SetUpdate(true);
        shown_ = int(on);
    }

private:
    // The state last shown: -1 before the first placement, then 0 or 1.
    int shown_ = -1;
};

} // namespace

// The rect transform is added here, so callers can use the result of RectTransform::Of on the new
// object without a null check.
GameObject* CreateUiObject(std::string name, GameObject* parent) {
    GameObject* g = GameObject::Create(std::move(name), parent);
    g->AddComponent<RectTransform>();
    return g;
}

RectTransform* CreateRect(std::string name, GameObject* parent, Vec2 size, Vec2 position) {
    GameObject* g = CreateUiObject(std::move(name), parent);
    RectTransform* rt = RectTransform::Of(*g);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Canvas* CreateCanvas(std::string name, int sortingOrder, GameObject* parent) {
    GameObject* g = CreateUiObject(std::move(name), parent);
    RectTransform::Of(*g)->SetSizeDelta(CanvasSize());
    Canvas* c = g->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

Image* CreateImage(std::string name, GameObject* parent, Sprite sprite, Vec2 size, Vec2 position) {
    RectTransform* rt = CreateRect(std::move(name), parent, size, position);
    Image* image = rt->gameObject().AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    return image;
}

// An image with an empty sprite, drawn as a coloured shape. A radius of 0 or less gives square
// corners.
Image* CreatePanel(std::string name, GameObject* parent, Color color, Vec2 size, Vec2 position, float radius) {
    Image* image = CreateImage(std::move(name), parent, {}, size, position);
    image->SetColor(color);
    image->shape = radius > 0 ? Image::Shape::RoundedRect : Image::Shape::Rect;
    image->cornerRadius = radius;
    return image;
}

Text* CreateText(std::string name, GameObject* parent, std::string text, int fontSize, Color color, Vec2 size,
                 Vec2 position) {
    RectTransform* rt = CreateRect(std::move(name), parent, size, position);
    Text* t = rt->gameObject().AddComponent<Text>();
    t->SetText(std::move(text));
    t->SetFontSize(fontSize);
    t->SetColor(color);
    return t;
}

Button* CreateButton(std::string name, GameObject* parent, Sprite background, std::string label, Vec2 size,
                     Vec2 position, int fontSize) {
    Image* bg = CreateImage(std::move(name), parent, std::move(background), size, position);
    if (bg->sprite().empty()) {
        bg->shape = Image::Shape::RoundedRect;
        // Without a background picture the button becomes a pill: a height of 80 gives a corner
        // radius of 40.
        bg->cornerRadius = size.y * 0.5f;
    }
    GameObject& g = bg->gameObject();
    Button* b = g.AddComponent<Button>();
    b->pressedScale = 0.95f;
    // An empty label creates no text object, which suits a button that is only a picture.
    if (!label.empty()) {
        Text* t = CreateText("Label", &g, std::move(label), fontSize, Color::White(), size);
        RectTransform::Of(t->gameObject())->SetStretch(16, 8, 16, 14);
        t->SetBold(true);
        t->SetEffect(Text::Effect::Shadow, {0, 0, 0, 0.35f}, 3);
    }
    return b;
}

Toggle* CreateToggle(std::string name, GameObject* parent, Sprite offTrack, Sprite onTrack, Sprite knob, Vec2 size,
                     Vec2 position) {
    // The off track is the root image itself. It stays visible in both states, and the "On" image
    // is shown over it, so no off graphic is set.
    Image* off = CreateImage(std::move(name), parent, std::move(offTrack), size, position);
    GameObject& g = off->gameObject();
    Toggle* toggle = g.AddComponent<Toggle>();
    Image* on = CreateImage("On", &g, std::move(onTrack), size);
    on->raycastTarget = false;
    RectTransform::Of(on->gameObject())->SetStretch();
    float k = size.y;
    // A switch of 120 by 60 has a 60 knob and a travel of 30, so the knob's edge meets the track's
    // end on either side.
    float travel = (size.x - k) * 0.5f;
    Image* knobImage = CreateImage("Knob", &g, std::move(knob), {k, k}, {-travel, 0});
    knobImage->raycastTarget = false;
    // Applies the current state at once, so the "On" image is hidden from the start, as a new
    // toggle is off.
    toggle->SetGraphic(&on->gameObject());
    auto* slide = g.AddComponent<SwitchKnob>();
    slide->toggle = toggle;
    slide->knob = RectTransform::Of(knobImage->gameObject());
    slide->travel = travel;
    return toggle;
}

Slider* CreateSlider(std::string name, GameObject* parent, Sprite track, Sprite fill, Sprite knob, Vec2 size,
                     Vec2 position) {
    RectTransform* root = CreateRect(std::move(name), parent, size, position);
    GameObject& g = root->gameObject();
    // The bar is thinner than the knob: a slider 60 high has a bar of 27 and a knob of 60.
    float barH = size.y * 0.45f;
    Image* trackImage = CreateImage("Track", &g, std::move(track), {size.x, barH});
    // Anchored to the left and right edges at mid height, so the bar follows the slider's width.
    // The size is set again because, between these anchors, a width of 0 means no difference from
    // the parent.
    RectTransform::Of(trackImage->gameObject())->SetAnchors({0, 0.5f}, {1, 0.5f});
    RectTransform::Of(trackImage->gameObject())->SetSizeDelta({0, barH});
    // The slider takes presses on its whole area through a clear hit image.
    Image* hit = g.AddComponent<Image>();
    hit->SetColor(Color::Clear());
    Slider* slider = g.AddComponent<Slider>();
    slider->tint = false;
    Image* fillImage = CreateImage("Fill", &g, std::move(fill), {size.x, barH});
    RectTransform* fillRect = RectTransform::Of(fillImage->gameObject());
    fillRect->SetAnchors({0, 0.5f}, {1, 0.5f});
    fillRect->SetSizeDelta({0, barH});
    // Must be set before SetFillRect, which updates the visuals at once. For another image type
    // that update would move the anchors, and at value 0 the fill would collapse to no width.
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    fillImage->raycastTarget = false;
    // The knob travels over an area inset by half its size, so it never leaves the bar.
    float k = size.y;
    RectTransform* area = CreateRect("HandleArea", &g, size);
    // For a slider of 400 by 60 this leaves 340 for the knob's centre. Slider maps presses onto
    // the handle's parent, so a press 30 from the left edge gives 0 and one 30 from the right
    // gives 1.
    area->SetStretch(k * 0.5f, 0, k * 0.5f, 0);
    Image* knobImage = CreateImage("Knob", &area->gameObject(), std::move(knob), {k, k});
    knobImage->raycastTarget = false;
    // Each of these two calls places its part for the starting value, so the slider looks right
    // before its first update.
    slider->SetFillRect(fillRect);
    slider->SetHandleRect(RectTransform::Of(knobImage->gameObject()));
    return slider;
}

TextField* CreateTextField(std::string name, GameObject* parent, std::string placeholder, Vec2 size, Vec2 position,
                           int fontSize) {
    Image* bg = CreatePanel(std::move(name), parent, Color::White(), size, position, 24);
    bg->outlineWidth = 4;
    bg->outlineColor = Color::Hex(0xd5dbe8);
    GameObject& g = bg->gameObject();
    TextField* field = g.AddComponent<TextField>();
    Text* hint = CreateText("Placeholder", &g, std::move(placeholder), fontSize, Color::Hex(0x9aa3b5), size);
    RectTransform::Of(hint->gameObject())->SetStretch(32, 0, 32, 0);
    // Same insets and alignment as the text below, so typing starts where the hint stood.
    hint->SetAlignment(TextAnchor::MiddleLeft);
    Text* text = CreateText("Text", &g, "", fontSize, Color::Hex(0x27304a), size);
    RectTransform::Of(text->gameObject())->SetStretch(32, 0, 32, 0);
    text->SetAlignment(TextAnchor::MiddleLeft);
    // A child of the text object because TextField works out the caret's position in that text's
    // rectangle. At font size 40 it is 4 by 48.
    Image* caret = CreatePanel("Caret", &text->gameObject(), Color::Hex(0x3d7bf7), {4, fontSize * 1.2f});
    caret->raycastTarget = false;
    // Hidden until the field has focus, when TextField's LateUpdate starts to blink it.
    caret->gameObject().SetActive(false);
    // These setters only store references. The widgets are brought in line with the field by its
    // next LateUpdate.
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    field->SetCaret(RectTransform::Of(caret->gameObject()));
    return field;
}

ScrollRect* CreateScrollView(std::string name, GameObject* parent, Vec2 size, Vec2 position, float spacing) {
    RectTransform* root = CreateRect(std::move(name), parent, size, position);
    GameObject& g = root->gameObject();
    ScrollRect* scroll = g.AddComponent<ScrollRect>();
    Image* viewport = CreateImage("Viewport", &g, {}, size);
    viewport->SetColor(Color::Clear()); // takes the drags between the rows
    RectTransform* vr = RectTransform::Of(viewport->gameObject());
    vr->SetStretch();
    // Clips the rows to the viewport, since the content may grow taller than it.
    viewport->gameObject().AddComponent<RectMask2D>();
    RectTransform* content = CreateRect("Content", &viewport->gameObject(), {0, 0});
    // Anchors along the top edge with the pivot at the top, so the content keeps the viewport's
    // width and grows downwards as rows are added.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* column = content->gameObject().AddComponent<VerticalLayoutGroup>();
    column->spacing = spacing;
    // Rows take the column's width, while their heights are left to the rows themselves.
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    column->childAlignment = TextAnchor::UpperCenter;
    auto* fitter = content->gameObject().AddComponent<ContentSizeFitter>();
    // Sets the content's height from its rows, so callers add children to the content and need not
    // size it.
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(content);
    scroll->SetViewport(vr);
    return scroll;
}

} // namespace engine::ui
