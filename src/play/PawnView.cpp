/*
 * Builds the sprites of one pawn and keeps their drawing order in step with the pawn's
 * sortingOrder. Attach ends with a LateUpdate call, so the order is right before the first frame
 * update.
 */
#include "play/PawnView.h"

#include "match/Pawn.h"
#include "platform/core/GameObject.h"
#include "platform/ui/SpriteRenderer.h"

#include <algorithm>

namespace Kelvane::GamePlay {

using engine::ui::SpriteRenderer;

PawnView* PawnView::Attach(Pawn& pawn) {
    auto* view = pawn.gameObject().AddComponent<PawnView>();
    view->pawn_ = &pawn;
    // Sizes in the pawn's view units (100 per board cell); the picture stands on its point.
    engine::GameObject* viewRoot = pawn.m_PawnImage->Parent();
    engine::GameObject* shadow = engine::GameObject::Create("Shadow", viewRoot);
    shadow->transform().SetLocalPosition({0, -30, 0});
    view->shadow_ = shadow->AddComponent<SpriteRenderer>();
    view->shadow_->SetSprite("art/pawn_shadow.svg");
    view->shadow_->size = {84, 34};
    // The shadow is drawn before the picture: it comes first among the view's children.
    auto& kids = const_cast<std::vector<engine::GameObject*>&>(viewRoot->Children());
    // Moves the last child, the shadow just created, to the front and keeps the others in their
    // order.
    std::rotate(kids.begin(), kids.end() - 1, kids.end());

    view->body_ = pawn.m_PawnImage->AddComponent<SpriteRenderer>();
    view->body_->SetSprite(pawn.pawnSprite);
    view->body_->size = {78, 100};
    view->body_->pivot = {0.5f, 0.18f};
    view->ring_ = pawn.m_AtiveImage->AddComponent<SpriteRenderer>();
    view->ring_->SetSprite("art/ring_select.svg");
    view->ring_->size = {118, 118};
    view->LateUpdate();
    return view;
}

void PawnView::LateUpdate() {
    if (!pawn_) return;
    // A step of 4 keeps neighbouring pawns apart: sortingOrder 1 puts the body at 14, and
    // sortingOrder 2 puts shadow and ring at 17 and the body at 18.
    const int order = kSortingBase + pawn_->sortingOrder * 4;
    if (order == shownOrder_) return;
    shownOrder_ = order;
    if (shadow_) shadow_->sortingOrder = order - 1;
    if (ring_) ring_->sortingOrder = order - 1;
    if (body_) body_->sortingOrder = order;
}

} // namespace Kelvane::GamePlay
