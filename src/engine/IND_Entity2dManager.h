#pragma once
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class IND_Entity2d;
class IND_Render;

// The sprites of the scene on numbered layers (any integer). A layer is drawn
// in ascending z, sprites of equal z in the order they were added. The loading
// thread may add and remove sprites while the main thread draws: every list
// operation holds the manager's lock.
class IND_Entity2dManager {
public:
    IND_Entity2dManager() = default;
    ~IND_Entity2dManager();
    IND_Entity2dManager(const IND_Entity2dManager&) = delete;
    IND_Entity2dManager& operator=(const IND_Entity2dManager&) = delete;

    bool Init(IND_Render* render);
    // Forgets every sprite; the sprites themselves belong to their owners.
    void End();

    // Adds the sprite on the layer; a sprite already held moves there.
    bool Add(IND_Entity2d* entity);
    bool Add(int layer, IND_Entity2d* entity);
    // False, and nothing else, when the manager does not hold the sprite.
    bool Delete(IND_Entity2d* entity);

    void RenderEntities2d(int layer);
    // Draws one sprite, whether the manager holds it or not.
    void RenderEntity2d(IND_Entity2d* entity);

    // True when an area of the first sprite named `area1` overlaps one of the
    // second named `area2`; "*" stands for every area of that sprite.
    bool IsCollision(const IND_Entity2d* entity1, const std::string& area1, const IND_Entity2d* entity2,
                     const std::string& area2) const;

    // Grid areas outline the picture of a held sprite (the bounds of its
    // turned picture, in green) after the sprite is drawn, for developers.
    // Hidden for every sprite until shown; a sprite the manager does not
    // hold cannot show them.
    void ShowGridAreas(const IND_Entity2d* entity, bool show);
    bool IsShowingGridAreas(const IND_Entity2d* entity) const;

private:
    void DrawGridAreas(const IND_Entity2d& entity);
    bool RemoveLocked(IND_Entity2d* entity);

    IND_Render* render_ = nullptr;
    std::map<int, std::vector<IND_Entity2d*>> layers_;
    std::vector<IND_Entity2d*> drawOrder_;
    std::set<const IND_Entity2d*> gridShown_;
    mutable std::recursive_mutex lock_;
};
