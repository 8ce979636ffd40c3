/*
 * Keeps sprites in numbered layers and draws a layer through the renderer in rising z order. The
 * sprites are not owned: each holds a pointer back to its manager and its layer number, and these
 * change together with the layer lists under one recursive lock. That pairing lets a sprite remove
 * itself when destroyed and lets the manager find its list without a search through all layers. A
 * separate set marks sprites whose bounds are outlined after they are drawn. Collision tests use
 * the sprites' own areas and transforms, not the layers.
 */
#include "engine/IND_Entity2dManager.h"

#include "engine/detail/CollisionTest.h"
#include "engine/IND_Entity2d.h"
#include "engine/IND_Render.h"
#include "engine/detail/SpriteTransform.h"

#include <algorithm>
#include <cmath>

namespace {

Quad AreaQuad(const Affine2d& toWorld, const IND_CollisionArea& area)
{
    // The corners run around the rectangle, so the quad's edges stay its sides after turning or
    // mirroring. Widening to double before adding keeps a large x plus width from overflowing int.
    const double x0 = area.x, y0 = area.y, x1 = area.x + double(area.width), y1 = area.y + double(area.height);
    Quad quad;
    toWorld.Apply(x0, y0, quad.x[0], quad.y[0]);
    toWorld.Apply(x1, y0, quad.x[1], quad.y[1]);
    toWorld.Apply(x1, y1, quad.x[2], quad.y[2]);
    toWorld.Apply(x0, y1, quad.x[3], quad.y[3]);
    return quad;
}

bool Matches(const IND_CollisionArea& area, const std::string& name)
{
    // An asterisk stands for every area of the sprite.
    return name == "*" || area.name == name;
}

}  // namespace

IND_Entity2dManager::~IND_Entity2dManager()
{
    End();
}

bool IND_Entity2dManager::Init(IND_Render* render)
{
    render_ = render;
    return render != nullptr;
}

void IND_Entity2dManager::End()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // Clears the back pointers so that sprites outliving the manager do not call into it from
    // their destructors.
    for (auto& layer : layers_)
        for (IND_Entity2d* entity : layer.second)
            entity->manager_ = nullptr;
    layers_.clear();
    gridShown_.clear();
    render_ = nullptr;
}

bool IND_Entity2dManager::Add(IND_Entity2d* entity)
{
    return Add(0, entity);
}

bool IND_Entity2dManager::Add(int layer, IND_Entity2d* entity)
{
    if (!entity)
        return false;
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // A sprite moving to another layer keeps its grid areas as they were.
    const bool gridShown = gridShown_.count(entity) != 0;
    // A sprite belongs to one manager and one layer at a time, so it leaves its old place first.
    // Adding it again to the same layer moves it to the end, in front of others with equal z.
    if (entity->manager_ == this)
        RemoveLocked(entity);
    else if (entity->manager_)
        entity->manager_->Delete(entity);
    // Removal erased the mark, which is why it was looked up beforehand.
    if (gridShown)
        gridShown_.insert(entity);
    layers_[layer].push_back(entity);
    entity->manager_ = this;
    entity->layer_ = layer;
    return true;
}

bool IND_Entity2dManager::Delete(IND_Entity2d* entity)
{
    if (!entity)
        return false;
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return RemoveLocked(entity);
}

// The caller must hold the lock. A sprite held by another manager, or by none, is left untouched
// and gives false.
bool IND_Entity2dManager::RemoveLocked(IND_Entity2d* entity)
{
    if (entity->manager_ != this)
        return false;
    auto layer = layers_.find(entity->layer_);
    if (layer != layers_.end()) {
        std::vector<IND_Entity2d*>& list = layer->second;
        list.erase(std::remove(list.begin(), list.end(), entity), list.end());
        // Empty layers are dropped, so a layer exists in the map only while it has sprites.
        if (list.empty())
            layers_.erase(layer);
    }
    entity->manager_ = nullptr;
    gridShown_.erase(entity);
    return true;
}

void IND_Entity2dManager::RenderEntities2d(int layer)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    auto found = layers_.find(layer);
    if (!render_ || found == layers_.end())
        return;
    // Sorts a copy, so the layer itself keeps the order in which sprites were added.
    drawOrder_ = found->second;
    // Stability makes equal z values draw in adding order: A, B and C with z 5, 1 and 5 draw as B,
    // A, C.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const IND_Entity2d* a, const IND_Entity2d* b) { return a->GetPosZ() < b->GetPosZ(); });
    for (IND_Entity2d* entity : drawOrder_) {
        render_->DrawEntity(*entity);
        if (!gridShown_.empty() && gridShown_.count(entity))
            DrawGridAreas(*entity);
    }
}

void IND_Entity2dManager::ShowGridAreas(const IND_Entity2d* entity, bool show)
{
    if (!entity)
        return;
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // Only sprites held here can be marked; asking to show any other just makes sure it is
    // unmarked.
    if (show && entity->manager_ == this)
        gridShown_.insert(entity);
    else
        gridShown_.erase(entity);
}

bool IND_Entity2dManager::IsShowingGridAreas(const IND_Entity2d* entity) const
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return gridShown_.count(entity) != 0;
}

void IND_Entity2dManager::DrawGridAreas(const IND_Entity2d& entity)
{
    // The whole drawn picture is treated as one area, so it takes the same transform path as the
    // collision areas.
    const IND_CollisionArea picture{"", 0, 0, entity.GetDrawnWidth(), entity.GetDrawnHeight()};
    if (picture.width <= 0 || picture.height <= 0)
        return;
    const Quad quad = AreaQuad(EntityToWorld(entity), picture);
    // The outline is upright: a turned sprite gets the smallest box around its four corners.
    const auto [left, right] = std::minmax({quad.x[0], quad.x[1], quad.x[2], quad.x[3]});
    const auto [top, bottom] = std::minmax({quad.y[0], quad.y[1], quad.y[2], quad.y[3]});
    // Rounds outwards to whole pixels, then takes 1 off the far edges to name the last pixel
    // covered: a span from 2.5 to 12.5 gives 2 to 12.
    render_->BlitRectangle(int(std::floor(left)), int(std::floor(top)), int(std::ceil(right)) - 1,
                           int(std::ceil(bottom)) - 1, 0, 255, 0, 255);
}

// Draws at once, regardless of layers, z order and outline marks; the sprite need not have been
// added.
void IND_Entity2dManager::RenderEntity2d(IND_Entity2d* entity)
{
    if (render_ && entity)
        render_->DrawEntity(*entity);
}

bool IND_Entity2dManager::IsCollision(const IND_Entity2d* entity1, const std::string& area1,
                                      const IND_Entity2d* entity2, const std::string& area2) const
{
    if (!entity1 || !entity2)
        return false;
    // Both transforms are worked out once, then applied to each area tested.
    const Affine2d toWorld1 = EntityToWorld(*entity1);
    const Affine2d toWorld2 = EntityToWorld(*entity2);
    // Tries each matching pair and stops at the first overlap. A sprite without areas never
    // collides, even when the asterisk is given.
    for (const IND_CollisionArea& first : entity1->GetCollisionAreas()) {
        if (!Matches(first, area1))
            continue;
        const Quad quad1 = AreaQuad(toWorld1, first);
        for (const IND_CollisionArea& second : entity2->GetCollisionAreas()) {
            if (Matches(second, area2) && QuadsOverlap(quad1, AreaQuad(toWorld2, second)))
                return true;
        }
    }
    return false;
}
