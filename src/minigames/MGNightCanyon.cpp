/*
 * Runs a puzzle in which scattered stars are dragged back into a constellation. Show resets, loads
 * the map and lets Layout spread the stars clear of the moon and the frame. Update drags a star
 * and offers its position to Place, which locks it on a free spot of its kind and strengthens the
 * bridge. A place is known by the index of the star whose home it is, so stars_ must keep its
 * order while taken_ is in use. Complete also works with stars still unplaced, as it sends them
 * home itself.
 */
#include "minigames/MGNightCanyon.h"

#include "core/DebugLog.h"
#include "core/VarDatabase.h"
#include "minigames/GameMapLayer.h"
#include "minigames/GameMapTools.h"
#include "minigames/MiniGameSettings.h"
#include "scene/LMapNode.h"
#include "ui/MGPuzzleItem.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

using namespace ostrel::canyon;

bool Listed(const std::vector<LMapNode*>& nodes, const LMapNode* node)
{
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

// The middle and size of the node's picture as drawn (hot spot and scale,
// unturned).
std::pair<Point, Size> Picture(const LMapNode& node)
{
    const IND_Entity2d& sprite = node.Sprite();
    // The hot spot is a fraction of the picture, so the middle lies (0.5 - hot spot) sizes away
    // from the position. With a width of 40 at x 100, a hot spot of 0 gives a middle of 120 and
    // one of 0.5 gives 100.
    const Size size{float(ostrel::ImageWidth(node)) * sprite.GetScaleX(),
                    float(ostrel::ImageHeight(node)) * sprite.GetScaleY()};
    return {{sprite.GetPosX() + (0.5f - sprite.GetHotSpotX()) * size.width,
             sprite.GetPosY() + (0.5f - sprite.GetHotSpotY()) * size.height},
            size};
}

}  // namespace

MGNightCanyon::MGNightCanyon(const MiniGameServices& services, std::string mapFile)
    : BaseMiniGame(services, std::move(mapFile)), map_(services.windows.scene)
{
}

void MGNightCanyon::Show()
{
    // Load appends to stars_, so the old ones have to be gone first, and Layout needs the stars
    // and the moon that Load finds.
    Reset();
    Load();
    if (complete_)
        complete_->SetShow(false);
    completed_ = false;
    Layout();
    BaseMiniGame::Show();
}

void MGNightCanyon::Load()
{
    map_.Load(GetMapFile());
    AdoptMapOntoLayer(map_, GetLayer());
    // A node becomes a star only if it is pickable and has a star's name; its kind, also taken
    // from the name, decides which places will accept it.
    for (const auto& node : map_.GetLayer(0)) {
        if (!node->IsPickable() || !IsStar(node->GetName()))
            continue;
        auto star = std::make_shared<MGPuzzleItem>(services_, node.get(), &map_);
        star->kind = StarKind(node->GetName());
        stars_.push_back(star);
    }
    for (const auto& star : stars_)
        star->Init();

    // Without the bridge or the notes the game plays on without them; without
    // the moon the stars may fall anywhere in the sky.
    bridge_ = map_.FindNode("t_NC_Bridge");
    complete_ = map_.FindNode("t_Complete");
    moon_ = map_.FindNode("NC_Moon");
    for (const char* name : {"t_NC_Bridge", "t_Complete", "NC_Moon"})
        if (!map_.FindNode(name))
            DebugLog::Instance()->Printf("!Warning: %s: no node %s in %s", kGame, name, GetMapFile().c_str());
    if (complete_)
        complete_->SetShow(false);
    if (moon_)
        moon_->SetPickable(false);

    const VarDatabase& settings = services_.settings;
    // Below 0 no star would ever reach a place.
    const SettingTable& table = GameSettings(kGame);
    accuracy_ = ReadCheckedSetting(settings, kGame, table, "MGNightCanyonAccuracy");
    bigWeight_ = ReadCheckedSetting(settings, kGame, table, "MGNightCanyonBigStarWeight");
    smallWeight_ = ReadCheckedSetting(settings, kGame, table, "MGNightCanyonSmallStarWeight");
}

void MGNightCanyon::Layout()
{
    SeedRandomStart();
    // The frame's bands are drawn over the game: a star under them, even in
    // part, is hard to see or to grab. The notes show only once the game has
    // ended.
    std::vector<std::pair<Point, Size>> frame;
    // GetMap() supplies the frame, while the stars live in map_. The complete and error notes are
    // left out, so that they do not block parts of the sky.
    for (const auto& node : GetMap().GetLayer(0))
        if (node->IsShown() && !Listed(GetCompleteNodes(), node.get()) && !Listed(GetErrorNodes(), node.get()))
            frame.push_back(Picture(*node));
    const LMapNode* moon = moon_;
    // The moon is tested against the star's position alone, the frame against the star's whole
    // picture. A missing moon blocks nothing.
    const auto covered = [moon, &frame](Point p, Size star) {
        return (moon && moon->HitTest(p.x, p.y)) ||
               std::any_of(frame.begin(), frame.end(),
                           [p, star](const auto& band) { return Overlap(p, star, band.first, band.second); });
    };
    std::vector<Size> sizes;
    for (const auto& star : stars_)
        sizes.push_back({float(ostrel::ImageWidth(*star->node)), float(ostrel::ImageHeight(*star->node))});
    // Sizes go in and places come out in the order of stars_, which lets the loop below pair them
    // by index.
    const auto places = Scatter(sizes, covered);
    for (size_t i = 0; i < stars_.size(); ++i) {
        MGPuzzleItem& star = *stars_[i];
        star.node->SetPickable(true);
        star.SetShow(true);
        star.SetPosition(places[i].x, places[i].y, 0.0f, star.homeZ);
        star.locked = false;
        star.lit = false;
    }
    bridgeAlpha_ = 0.0f;
    if (bridge_) {
        bridge_->Sprite().SetTransparency(0);
        bridge_->SetShow(false);
    }
    taken_.clear();
}

// A star may fill the home of another star of its kind. If star 0 lands on the home of star 2,
// taken_ receives 2 and the home of star 0 stays free for another.
bool MGNightCanyon::Place(MGPuzzleItem& star)
{
    std::vector<Star> places;
    for (const auto& s : stars_)
        places.push_back({s->kind, {s->homeX, s->homeY}});
    // The sprite's current position is what counts, that is, where the star is drawn now.
    const IND_Entity2d& sprite = star.node->Sprite();
    const int place = FindPlace(places, star.kind, {sprite.GetPosX(), sprite.GetPosY()}, float(accuracy_), taken_);
    if (place < 0)
        return false;
    star.SetPosition(stars_[place]->homeX, stars_[place]->homeY, 0.0f, -1);
    star.Deselect();
    star.node->SetPickable(false);
    star.locked = true;
    taken_.insert(place);

    bridgeAlpha_ = ostrel::canyon::BridgeAlpha(bridgeAlpha_, star.kind, bigWeight_, smallWeight_);
    if (bridge_) {
        bridge_->Sprite().SetTransparency(int(bridgeAlpha_));
        bridge_->SetShow(true);
    }
    PlaySound("MGNightCanyonPlace", false);
    // taken_ is a set of place indices and there are as many places as stars, so equal sizes mean
    // a full constellation.
    if (taken_.size() == stars_.size() && !completed_) {
        completed_ = true;
        Complete();
    }
    return true;
}

void MGNightCanyon::Update(int mouseX, int mouseY, int flag)
{
    // The answer is acted on only after the bridge has been given its transparency, so the bridge
    // follows the fade in frames without play as well.
    const bool playing = UpdateFrame(mouseX, mouseY, flag, map_);
    // The bridge shows only as much as the placed stars have built, and fades
    // with the rest of the game.
    if (bridge_)
        bridge_->Sprite().SetTransparency(std::min(int(bridgeAlpha_), AlphaByte()));
    if (!playing)
        return;

    const LogicalMouse mouse = Mouse(mouseX, mouseY);
    const LMapNode* node = PickNode(map_, mouse.x, mouse.y);
    if (dragging_ && selection_) {
        const IND_Entity2d& sprite = selection_->node->Sprite();
        selection_->SetPosition(sprite.GetPosX() + float(mouse.x - lastX_), sprite.GetPosY() + float(mouse.y - lastY_), 0.0f, -1);
        // Tried on each frame of the drag, so a star snaps in as soon as it comes within reach,
        // without waiting for the button to be released.
        if (Place(*selection_))
            dragging_ = false;
    }
    if (!dragging_) {
        std::shared_ptr<MGPuzzleItem> star;
        for (const auto& candidate : stars_)
            if (node && candidate->node == node)
                star = candidate;
        // Select and Deselect run on a change of star only. A star placed just above can still be
        // the picked one here; being unchanged, it stays deselected.
        if (star != selection_) {
            if (selection_)
                selection_->Deselect();
            selection_ = star;
            if (selection_)
                selection_->Select();
        }
        // The locked test matters for that same star, which would otherwise be picked up again by
        // a press in the frame it was placed.
        if (selection_ && mouse.leftPressed && !selection_->locked && !completed_) {
            dragging_ = true;
            PlaySound("MGNightCanyonSelect", false);
        }
    }
    // A star let go outside a place stays where it is.
    if (mouse.leftReleased)
        dragging_ = false;
    lastX_ = mouse.x;
    lastY_ = mouse.y;
    for (const auto& star : stars_)
        star->Update();
}

void MGNightCanyon::Complete()
{
    if (complete_)
        complete_->SetShow(true);
    if (bridge_) {
        bridge_->SetShow(true);
        bridge_->Sprite().SetTransparency(255);
    }
    // Update derives the bridge's transparency from this value, so without it the next frame would
    // dim the bridge again.
    bridgeAlpha_ = kOpaqueBridge;
    for (const auto& star : stars_) {
        star->Deselect();
        star->node->SetPickable(false);
        star->locked = true;
        star->lit = true;
        // The target is the star's own home even if it was placed on another's, so stars of one
        // kind may trade places here. The sprite is left to follow through the star's updates.
        star->targetX = star->homeX;
        star->targetY = star->homeY;
    }
    BaseMiniGame::Complete();
}

void MGNightCanyon::Reset()
{
    selection_.reset();
    dragging_ = false;
    stars_.clear();
    taken_.clear();
    // These point into map_, so they are cleared along with its nodes, after the stars that refer
    // to them.
    bridge_ = complete_ = moon_ = nullptr;
    bridgeAlpha_ = 0.0f;
    map_.Clear();
}
