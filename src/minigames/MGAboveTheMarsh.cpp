/*
 * Runs a pairs game on cards taken from a map. Show rebuilds the cards and the rules from the map
 * and the settings, and Update then plays one frame at a time. The rules in pairs_ know a card
 * only by its index in cards_. A click, or the end of the pause, yields a set of turns from the
 * rules, which Apply carries out on the pieces as flips, fades and changes of place. The pair
 * timer is started and stopped in step with the rules' pause.
 */
#include "minigames/MGAboveTheMarsh.h"

#include "core/DebugLog.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "engine/IND_Timer.h"
#include "minigames/GameMapLayer.h"
#include "minigames/MiniGameSettings.h"
#include "os/Random.h"
#include "scene/LMapNode.h"
#include "ui/MGPuzzleItem.h"

#include <algorithm>
#include <utility>

namespace {

using namespace ostrel::marsh;

const char* const kCardBack = "t_AM_Symbol_Back";

}  // namespace

MGAboveTheMarsh::MGAboveTheMarsh(const MiniGameServices& services, std::string mapFile)
    : BaseMiniGame(services, std::move(mapFile)), map_(services.windows.scene)
{
}


void MGAboveTheMarsh::Show()
{
    Reset();
    // Without the card back pairs_ stays empty, so nothing is shuffled and Update returns before
    // it touches the rules.
    if (Load())
        Shuffle();
    completed_ = false;
    BaseMiniGame::Show();
}

bool MGAboveTheMarsh::Load()
{
    map_.Load(GetMapFile());
    AdoptMapOntoLayer(map_, GetLayer());
    LMapNode* back = map_.FindNode(kCardBack);
    if (!back) {
        DebugLog::Instance()->Printf("!Warning: %s: no card back %s in %s; the game cannot be played", kGame, kCardBack,
                                     GetMapFile().c_str());
        return false;
    }
    // The node only lends its surface to the cards and is not itself part of the game.
    back->SetShow(false);

    std::vector<Card> rules;
    for (const auto& node : map_.GetLayer(0)) {
        if (!node->IsPickable())
            continue;
        const std::optional<int> kind = CardKind(node->GetName());
        if (!kind) {
            DebugLog::Instance()->Printf("!Warning: %s: the node %s is no card (its name holds no pair number)", kGame,
                                         node->GetName().c_str());
            continue;
        }
        auto card = std::make_shared<MGPuzzleItem>(services_, node.get(), &map_);
        // The z range is shared by the puzzle pieces; it is widened here until it takes in every
        // card's home z.
        MGPuzzleItem::topZ = std::max(MGPuzzleItem::topZ, card->homeZ);
        MGPuzzleItem::bottomZ = std::min(MGPuzzleItem::bottomZ, card->homeZ);
        card->Init();
        card->kind = *kind;
        card->backSurface = back->GetSurface();
        // Flipped means that the back shows, so the cards start face down.
        card->SetFlipped(true);
        cards_.push_back(card);
        // Added together with its card, while skipped nodes reach neither list: index i means the
        // same card in cards_ and in the rules.
        rules.push_back({*kind});
    }

    const VarDatabase& settings = services_.settings;
    const SettingTable& table = GameSettings(kGame);
    flipDelay_ = ReadCheckedSetting(settings, kGame, table, "MGAboveTheMarshFlipDelay");
    hideRate_ = HideRate(ReadCheckedSetting(settings, kGame, table, "MGAboveTheMarshHideTime"));
    mixInterval_ = ReadCheckedSetting(settings, kGame, table, "MGAboveTheMarshPairsSelectMix");
    pairs_.emplace(std::move(rules), mixInterval_);
    return true;
}

void MGAboveTheMarsh::Shuffle()
{
    SeedRandomStart();
    const int count = int(cards_.size());
    for (const auto& card : cards_) {
        // Every card swaps with a random one, which may be itself. With no cards the loop body
        // never runs, so the remainder by a count of 0 is not reached.
        MGPuzzleItem::SwapPlaces(*card, *cards_[os::Rand() % count], false);
        card->node->SetPickable(true);
        card->SetShow(true);
        card->SetPosition(card->node->Sprite().GetPosX(), card->node->Sprite().GetPosY(), 0.0f, card->homeZ);
        card->locked = false;
    }
}

void MGAboveTheMarsh::Remix()
{
    SeedRandomStart();
    const int count = int(cards_.size());
    // Vanished cards are still in cards_, so they take part in the swaps as well.
    for (const auto& card : cards_)
        MGPuzzleItem::SwapPlaces(*card, *cards_[os::Rand() % count], true);
}

void MGAboveTheMarsh::TurnUp(MGPuzzleItem& card)
{
    // A face-up card has the flip angle 360 and a face-down one 0; Complete uses the same 360.
    card.flipAngle = 360.0f;
    card.SetFlipped(false);
    PlaySound("MGAboveTheMarshFlip", true);
}

void MGAboveTheMarsh::TurnDown(MGPuzzleItem& card)
{
    card.flipAngle = 0.0f;
    card.SetFlipped(true);
    PlaySound("MGAboveTheMarshFlip", true);
}

void MGAboveTheMarsh::Vanish(MGPuzzleItem& card)
{
    // A whole turn is added to the target, so the spin ends at the angle the card had: 0 becomes
    // 360.
    card.targetAngle += 360.0f;
    card.alphaTarget = 0.0f;
    card.alphaRate = hideRate_;
    card.SetFlipped(false);
    // Update takes no click on a disabled card.
    card.enabled = false;
    PlaySound("MGAboveTheMarshHide", true);
}

void MGAboveTheMarsh::Apply(const Turns& turns)
{
    // The order matters for a card in more than one list: Vanish comes after the turns, so such a
    // card ends face up and out of play. The change of places comes last.
    for (int i : turns.faceUp)
        TurnUp(*cards_[i]);
    for (int i : turns.faceDown)
        TurnDown(*cards_[i]);
    for (int i : turns.vanished)
        Vanish(*cards_[i]);
    if (turns.remix)
        Remix();
}

IND_Timer* MGAboveTheMarsh::PairTimer() const
{
    TimerManager* timers = GameServices().ui.timers;
    return timers ? &timers->GetTimer(kPairTimer) : nullptr;
}

void MGAboveTheMarsh::FollowPause(bool wasPausing)
{
    IND_Timer* timer = PairTimer();
    // Only a change of the pause touches the timer. Callers pass the state from before the rules'
    // step, since the step itself may start or end the pause.
    if (!timer || wasPausing == pairs_->Pausing())
        return;
    if (pairs_->Pausing())
        timer->Start();
    else
        timer->Stop();
}

void MGAboveTheMarsh::Update(int mouseX, int mouseY, int flag)
{
    if (!UpdateFrame(mouseX, mouseY, flag, map_) || !pairs_)
        return;

    const LogicalMouse mouse = Mouse(mouseX, mouseY);
    const LMapNode* node = PickNode(map_, mouse.x, mouse.y);
    int hovered = -1;
    // A picked node that is no card leaves the index at -1, which also clears the hover.
    for (size_t i = 0; node && i < cards_.size(); ++i)
        if (cards_[i]->node == node)
            hovered = int(i);
    hover_.Set(hovered >= 0 ? cards_[hovered] : nullptr);

    if (hovered >= 0 && mouse.leftPressed && !completed_ && cards_[hovered]->enabled) {
        const bool wasPausing = pairs_->Pausing();
        Apply(pairs_->Click(hovered));
        FollowPause(wasPausing);
        PlaySound("minigame_select", true);
    }
    IND_Timer* timer = PairTimer();
    // Without a timer the pause ends in the same frame. The lower bound of 0 matters because a
    // delay of -1 cast to uint32_t would be 4294967295.
    if (pairs_->Pausing() && (!timer || timer->GetTicks() >= uint32_t(std::max(0, flipDelay_)))) {
        Apply(pairs_->Compare());
        FollowPause(true);
    }

    for (const auto& card : cards_)
        card->Update();
    if (pairs_->Solved() && !completed_) {
        // Set before Complete, so that the next frame does not complete the game again.
        completed_ = true;
        Complete();
    }
}

void MGAboveTheMarsh::Complete()
{
    for (const auto& card : cards_) {
        card->SetShow(true);
        card->flipAngle = 360.0f;
        card->SetFlipped(false);
        PlaySound("MGAboveTheMarshFlip", true);
        // Brings the vanished cards back, at the rate at which they faded.
        card->alphaTarget = 1.0f;
        card->alphaRate = hideRate_;
        card->enabled = false;
    }
    BaseMiniGame::Complete();
}

void MGAboveTheMarsh::Reset()
{
    if (IND_Timer* timer = PairTimer())
        timer->Stop();
    // The hover and the cards refer to nodes of the map, so they are let go before the map is
    // cleared.
    hover_.Forget();
    cards_.clear();
    pairs_.reset();
    map_.Clear();
}
