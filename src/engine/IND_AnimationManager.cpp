/*
 * Fills an animation from its XML file in two passes: the frames are loaded onto surfaces first,
 * then the sequences are read, whose steps refer to those frames by name. A map from name to frame
 * index lives only during loading, and the steps keep the bare index. A visitor returning false
 * ends its walk, and any such failure empties the animation again, so a caller gets a complete
 * animation or none.
 */
#include "engine/IND_AnimationManager.h"

#include "engine/EngineXml.h"
#include "engine/IND_Animation.h"
#include "engine/IND_Surface.h"
#include "engine/IND_SurfaceManager.h"

#include <map>

bool IND_AnimationManager::Init(IND_ImageManager* imageManager, IND_SurfaceManager* surfaceManager)
{
    surfaceManager_ = surfaceManager;
    return imageManager && surfaceManager;
}

void IND_AnimationManager::End()
{
    surfaceManager_ = nullptr;
}

bool IND_AnimationManager::AddToSurface(IND_Animation* animation, const std::string& path, int type, int quality)
{
    if (!animation)
        return false;
    // Emptied before any check, so a failed load does not leave the old content behind.
    animation->Clear();
    TiXmlDocument document;
    const TiXmlElement* root = nullptr;
    if (!surfaceManager_ || !LoadEngineXml(document, path) || !(root = document.FirstChildElement("animation")))
        return false;

    const std::string folder = FolderOf(path);
    std::map<std::string, int> frameIndex;
    const bool framesRead = ForEachChildElement(root, "frame", [&](const TiXmlElement& frame) {
        const char* name = frame.Attribute("name");
        const char* file = frame.Attribute("file");
        auto surface = std::make_unique<IND_Surface>();
        // A repeated frame name fails the whole load, since steps could not tell the two apart.
        if (!name || !file || frameIndex.count(name) ||
            !surfaceManager_->Add(surface.get(), folder + file, type, quality))
            return false;
        // The index is taken before the push, so the first frame gets 0.
        frameIndex[name] = int(animation->frames_.size());
        animation->frames_.push_back(std::move(surface));
        return true;
    });

    const bool sequencesRead = framesRead && ForEachChildElement(root, "sequence", [&](const TiXmlElement& sequence) {
        IND_Animation::Sequence read;
        const bool stepsRead = ForEachChildElement(&sequence, "step", [&](const TiXmlElement& step) {
            const char* frame = step.Attribute("frame");
            const int time = IntAttribute(&step, "time", 0);
            // A missing frame attribute is treated like an unknown name.
            auto found = frame ? frameIndex.find(frame) : frameIndex.end();
            if (found == frameIndex.end() || time <= 0)
                return false;
            read.steps.push_back({found->second, uint32_t(time)});
            // The length is summed along with the steps, because playback takes its remainder by
            // it: times 120 and 80 give 200.
            read.length += uint32_t(time);
            return true;
        });
        // An empty sequence is refused because playback reads its last step unconditionally.
        if (!stepsRead || read.steps.empty())
            return false;
        animation->sequences_.push_back(std::move(read));
        return true;
    });
    // Also drops frames already loaded when a later frame or step was bad.
    if (!sequencesRead || animation->sequences_.empty()) {
        animation->Clear();
        return false;
    }
    return true;
}

bool IND_AnimationManager::Delete(IND_Animation* animation)
{
    if (!animation || !animation->IsLoaded())
        return false;
    animation->Clear();
    return true;
}
