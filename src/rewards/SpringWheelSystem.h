#pragma once
// The prize wheel: pieces with weighted chances. A spin draws the prize by weight first, then turns
// the wheel about two whole turns a second for `spinDuration` seconds so that it stops with the drawn
// piece under the pointer (never on a border), flicking the pointer as pieces pass.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "rewards/WheelPieceData.h"
#include "rewards/WheelPieceUI.h"

#include <functional>
#include <vector>

namespace Kelvane {

class SpringWheelSystem : public engine::Component {
public:
    engine::tween::Ease rotationEase = engine::tween::Ease::OutCirc;
    int spinDuration = 10;
    engine::Ref<engine::GameObject> spinIndicator;
    engine::Vec3 spinIndicatorRotation{0, 0, 18};
    engine::Ref<engine::GameObject> wheelCircle;
    // Makes one drawn piece under the given parent. Unset: the standard wedge.
    std::function<WheelPieceUI*(engine::GameObject* parent, const WheelPieceData& data)> pieceTemplate;
    engine::Ref<engine::GameObject> wheelPiecesParent;
    WheelPieceData pieceData;
    int piecesMin = 2;
    int piecesMax = 12;
    float wheelRadius = 380; // the standard wedge's radius

    bool _isSpinning = false;
    float halfPieceAngle = 0;
    float halfPieceAngleWithPaddings = 0;
    std::vector<engine::Ref<WheelPieceUI>> wheelPieces;

    engine::Event<> OnSpinStartEvent;
    engine::Event<const WheelPieceInfo&> OnSpinEndEvent;
    engine::Event<> OnIndicatorHitEvent;

    bool IsSpinning() const { return _isSpinning; }
    void Generate();
    void DrawPiece(const WheelPieceInfo& info);
    void Spin(std::function<void(const WheelPieceInfo&)> action);
    void ForceSpin() { Spin({}); }
    WheelPieceUI* GetWheelPieceUI(int index) const;
    void OnSpinIndicatorRotation(int spinDurationCounter);

    // The piece under the pointer for the wheel's current rotation.
    int PieceUnderPointer() const;
    // The wheel's rotation, in degrees within [0, 360).
    float WheelAngle() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void IndicatorStep();
    float prevAngle_ = 0, currentAngle_ = 0;
    bool isIndicatorOnTheLine_ = false;
    int spinDurationCounter_ = 0;
    engine::tween::Tween spin_;
};

} // namespace Kelvane
