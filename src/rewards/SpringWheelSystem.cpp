/*
 * Draws the prize wheel, picks a prize and turns the wheel to it. Generate measures the pieces and
 * draws one per table row, so the table must be filled before it and Spin must come after it. Spin
 * fixes the result first, works out a resting angle inside that piece and leaves the motion to a
 * tween. During the turn IndicatorStep watches the angle and flicks the pointer. The end event
 * reports the piece that was picked, not one measured from where the wheel came to rest.
 */
#include "rewards/SpringWheelSystem.h"

#include "economy/KMBFormat.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

#include <fmt/format.h>

#include <cmath>

namespace Kelvane {

namespace {

namespace ui = engine::ui;
namespace tween = engine::tween;
using engine::GameObject;

// fmod keeps the sign of its input, so negative angles need one more turn: -30 becomes 330.
float Wrap360(float a) {
    float r = std::fmod(a, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

// A wedge centred on the holder's up direction, with the prize near the rim.
WheelPieceUI* StandardPiece(GameObject* parent, const WheelPieceData& data, float radius) {
    // The wedge, icon and amount are children of one holder as large as the wheel, so rotating the
    // holder about its centre moves the whole piece into place.
    ui::RectTransform* h = ui::CreateRect("Piece", parent, {radius * 2, radius * 2});
    GameObject* holder = &h->gameObject();
    WheelPieceUI* piece = holder->AddComponent<WheelPieceUI>();
    piece->holder = holder;
    ui::Image* wedge =
        ui::CreatePanel("Background", holder, engine::Color::White(), {radius * 2, radius * 2});
    wedge->shape = ui::Image::Shape::Circle;
    wedge->type = ui::Image::Type::Filled;
    wedge->fillMethod = ui::Image::FillMethod::Radial360;
    // With eight pieces this is 45 degrees: the wedge fills 45 / 360 = 0.125 of the circle and is
    // turned back by 22.5.
    const float pieceAngle = data.PieceAngle();
    wedge->SetFillAmount(pieceAngle / 360.0f);
    wedge->raycastTarget = false;
    // The sweep starts at 12 o'clock and runs clockwise; half a piece back centres it on "up".
    wedge->gameObject().transform().SetLocalEulerAngles({0, 0, pieceAngle * 0.5f});
    piece->background = wedge;
    ui::Image* icon = ui::CreateImage("Icon", holder, "art/coin.svg", {84, 84}, {0, radius * 0.7f});
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    piece->icon = icon;
    ui::Text* amount =
        ui::CreateText("Amount", holder, "", 46, engine::Color::White(), {200, 60}, {0, radius * 0.46f});
    amount->SetBold(true);
    amount->SetEffect(ui::Text::Effect::Outline, engine::Color::Hex(0x1E2150), 4);
    amount->raycastTarget = false;
    piece->amountText = amount;
    return piece;
}

} // namespace

// Parts that a custom template left unset are skipped, and an info without an icon leaves the
// present sprite alone.
void WheelPieceUI::Setup(const WheelPieceInfo& info) {
    if (auto* bg = background.Get()) bg->SetColor(info.backgroundColor);
    if (auto* i = icon.Get(); i && info.icon) i->SetSprite(info.icon);
    if (auto* t = amountText.Get()) t->SetText(KMBFormat::ToKMBString(info.amount));
}

// Draws the pieces unless Generate was already called, then fills them again, so colours, icons
// and amounts changed in the table since then are shown.
void SpringWheelSystem::Start() {
    if (wheelPieces.empty()) Generate();
    for (size_t i = 0; i < wheelPieces.size(); ++i)
        if (WheelPieceUI* piece = wheelPieces[i].Get()) piece->Setup(pieceData.GetPieceInfo(int(i)));
}

void SpringWheelSystem::OnDestroy() {
    spin_.Kill();
}

void SpringWheelSystem::Generate() {
    wheelPieces.clear();
    halfPieceAngle = pieceData.PieceAngle() * 0.5f;
    // Keeps a quarter of the half piece free on each side as a margin. With eight pieces the half
    // is 22.5 degrees, so the wheel stops within 16.875 of the centre, 5.625 short of the border.
    halfPieceAngleWithPaddings = halfPieceAngle - 0.25f * halfPieceAngle;
    const int n = pieceData.Count();
    // An unusual count is reported but still drawn.
    if (n < piecesMin || n > piecesMax)
        engine::Log::Warn("spin wheel: {} pieces (the wheel is drawn for {} to {})", n, piecesMin, piecesMax);
    for (const WheelPieceInfo& info : pieceData.wheelPieceInfos)
        DrawPiece(info);
}

// Draws one piece and appends it. GetWheelPieceUI looks pieces up by position, so they must be
// drawn in table order for that position to match the info's index.
void SpringWheelSystem::DrawPiece(const WheelPieceInfo& info) {
    GameObject* parent = wheelPiecesParent.Get();
    if (!parent) parent = wheelCircle.Get();
    if (!parent) parent = &gameObject();
    WheelPieceUI* piece =
        pieceTemplate ? pieceTemplate(parent, pieceData) : StandardPiece(parent, pieceData, wheelRadius);
    if (!piece) return;
    piece->gameObject().SetName(fmt::format("Piece{}", info.index));
    piece->Setup(info);
    // Piece i sits i piece-angles clockwise from the pointer's direction (positive angles turn
    // counter-clockwise on screen).
    if (GameObject* h = piece->holder.Get()) h->transform().SetLocalEulerAngles({0, 0, -info.angle});
    wheelPieces.emplace_back(piece);
}

// Gives null for an index outside the wheel and for a piece that has since been destroyed, so
// callers must check.
WheelPieceUI* SpringWheelSystem::GetWheelPieceUI(int index) const {
    if (index < 0 || index >= int(wheelPieces.size())) return nullptr;
    return wheelPieces[size_t(index)].Get();
}

float SpringWheelSystem::WheelAngle() const {
    GameObject* wheel = wheelCircle.Get();
    return wheel ? Wrap360(wheel->transform().localEulerAngles().z) : 0.0f;
}

// Finds the piece whose centre is nearest the pointer. With eight pieces and the wheel at 100
// degrees, piece 2 is 10 away and piece 3 is 35 away, so the answer is 2. On a tie the lower index
// wins, and an empty table gives -1.
int SpringWheelSystem::PieceUnderPointer() const {
    const int n = pieceData.Count();
    const float pieceAngle = pieceData.PieceAngle();
    if (n == 0 || pieceAngle <= 0) return -1;
    // Piece i points at (wheel angle - i * pieceAngle); the pointer is at 0.
    const float w = WheelAngle();
    int best = -1;
    float bestOff = 1e9f;
    for (int i = 0; i < n; ++i) {
        float off = Wrap360(w - float(i) * pieceAngle);
        // Measures the shorter way round: 325 degrees one way is 35 the other.
        if (off > 180) off = 360 - off;
        if (off < bestOff) {
            bestOff = off;
            best = i;
        }
    }
    return best;
}

// Starts a spin unless one is running; a call during a spin is ignored and its action is not run.
// The action is called after the end event, with the same piece.
void SpringWheelSystem::Spin(std::function<void(const WheelPieceInfo&)> action) {
    if (_isSpinning) return;
    GameObject* wheel = wheelCircle.Get();
    if (!wheel || pieceData.Count() == 0) {
        engine::Log::Warn("spin wheel: nothing to spin");
        return;
    }
    _isSpinning = true;
    OnSpinStartEvent.Invoke();

    // A copy, so the reported prize stays the same even if the table changes during the spin.
    const WheelPieceInfo piece = pieceData.GetRandomPieceInfo();
    const float a = piece.angle;
    const float p = halfPieceAngleWithPaddings;
    // The wheel turns by -r, so this range puts the resting angle within p of the piece's own
    // angle. For piece 2 of eight, a = 90 and p = 16.875, so r lies between -73.125 and -106.875.
    // With r = -80 the wheel rests at 80 and the piece is 10 degrees off the pointer.
    const float r = engine::Random::Range(std::fmod(p - a, 360.0f), std::fmod(-a - p, 360.0f));

    prevAngle_ = currentAngle_ = WheelAngle();
    isIndicatorOnTheLine_ = false;
    spinDurationCounter_ = 0;

    // Start from the wheel's angle within one turn, so the numbers stay small spin after spin.
    wheel->transform().SetLocalEulerAngles({0, 0, WheelAngle()});
    engine::Ref<SpringWheelSystem> self(this);
    // 720 times a whole number of seconds is a whole number of turns, so it adds motion without
    // changing the resting piece. That holds only while the added angle is a multiple of 360.
    spin_ = tween::LocalRotate(wheel->transform(), {0, 0, -(r + 720.0f * float(spinDuration))},
                               float(spinDuration), tween::RotateMode::FastBeyond360)
                .SetEase(rotationEase)
                .OnUpdate([self] {
                    if (auto* s = self.Get()) s->IndicatorStep();
                })
                .OnComplete([self, piece, action] {
                    SpringWheelSystem* s = self.Get();
                    if (!s) return;
                    // Cleared before the event and the action, so either of them may start the
                    // next spin.
                    s->_isSpinning = false;
                    s->OnSpinEndEvent.Invoke(piece);
                    if (action) action(piece);
                });
}

// Runs on each tween update. Every half piece of travel flips a flag, and every second flip counts
// as a hit, which gives about one flick per piece while the wheel is slow. A fast wheel gives at
// most one flip per update.
void SpringWheelSystem::IndicatorStep() {
    ++spinDurationCounter_;
    if (std::fabs(prevAngle_ - currentAngle_) >= halfPieceAngle) {
        if (isIndicatorOnTheLine_) {
            OnIndicatorHitEvent.Invoke();
            OnSpinIndicatorRotation(spinDurationCounter_);
            prevAngle_ = currentAngle_;
            isIndicatorOnTheLine_ = false;
        } else {
            prevAngle_ = currentAngle_;
            isIndicatorOnTheLine_ = true;
        }
    }
    // Read after the comparison, so the test above works with the angle of the previous update.
    currentAngle_ = WheelAngle();
}

// Swings the pointer out and then back to 0 in 0.1 s. The counter is the number of updates since
// the spin began, taken as milliseconds: after 100 updates the swing takes 0.1 s, after 500 it
// takes 0.5 s, so flicks grow slower as the spin goes on.
void SpringWheelSystem::OnSpinIndicatorRotation(int spinDurationCounter) {
    GameObject* indicator = spinIndicator.Get();
    if (!indicator) return;
    // A new flick replaces one still in progress, so two tweens do not fight over the pointer.
    tween::Kill(indicator->transform());
    auto seq = tween::LocalRotate(indicator->transform(), spinIndicatorRotation,
                                  float(spinDurationCounter) / 1000.0f);
    seq.OnComplete([ref = engine::Ref<GameObject>(indicator)] {
        if (GameObject* g = ref.Get()) tween::LocalRotate(g->transform(), {0, 0, 0}, 0.1f);
    });
}

} // namespace Kelvane
